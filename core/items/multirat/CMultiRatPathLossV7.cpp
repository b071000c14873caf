/*
 * Moves V7 receive path-loss records between the target, memory and a calibration file. Routes
 * come in two kinds, type 1 and type 2, each with its own record array, while one array of flags
 * over all route numbers says which records hold data. Each operation first loads the target's
 * route table, which fixes the routes, their order and the section names. A record covers 64
 * frequencies and travels in blocks of 16, packed into requests of limited size: a type-1 record
 * always stays whole, whereas a type-2 record may be split. In the file each route has two
 * sections, one per path.
 */
#include "items/multirat/CMultiRatPathLossV7.h"
#include "items/ItemsLogging.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <QDebug>
#include <QMap>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/V7RouteTable.h"
#include "items/multirat/V7TxRxTexts.h"
#include "items/multirat/V7Values.h"

namespace {

constexpr int kV7LossPoints = QUIL_V7_PL_POINTS;
constexpr int kType1BlocksPerRequest = QUIL_V7_TYPE1_BLOCKS_PER_REQUEST;
constexpr int kType2BlocksPerRequest = QUIL_V7_TYPE2_BLOCKS_PER_REQUEST;
// A record has room for 8 plain gain positions per path and power mode, although 7 gains with 3
// subs give 21 possible keys. The read and write loops therefore number just the supported ones
// and stop at a ninth.
constexpr int kV7LossGainSlots = 8;
constexpr int kV7LossGains = 7;
constexpr int kV7LossSubs = 3;
// 16 pairs for the partial-on losses (2 secondary states with 8 slots each) plus 126 for the gbg
// losses (7 gains x 2 x 3 x 3). V7LossGbgPair relies on this split.
constexpr int kV7LossPairsPerPath = 142;
// One flag for each of the 7 x 3 gain and sub combinations; the gbg flags start right behind them.
constexpr int kV7LossGainFlagBytes = 21;

void V7LossLog(const QString& line)
{
    qCDebug(lcItemsMultiRat).noquote() << line;
}

// Position of a loss in a frequency's values: per path the pairs {low, high power mode}.
int V7LossType1Value(int path, int slot, int pm)
{
    // Each path takes 16 values, 8 slots of two. Power mode 0 goes to the second value of a pair:
    // path 1, slot 2, mode 0 gives 16 + 4 + 1 = 21, and mode 1 gives 20.
    return path * 16 + slot * 2 + (pm == 0 ? 1 : 0);
}

int V7LossType2Value(int path, int pair, int pm)
{
    // Same pairing as for type 1, with 142 pairs per path: path 1, pair 17, mode 1 gives (142 +
    // 17) * 2 = 318.
    return (path * kV7LossPairsPerPath + pair) * 2 + (pm == 0 ? 1 : 0);
}

int V7LossGbgPair(int gain, int secondary, int sub, int second)
{
    // The gbg pairs follow the 16 partial-on pairs. Gain 2, secondary 1, sub 0, second 2 gives 16
    // + 36 + 9 + 0 + 2 = 63; the highest combination gives 141, the last pair of a path.
    return 16 + 18 * gain + 9 * secondary + 3 * sub + second;
}

// Block b of a record: the band, its 16 frequencies and their losses, the temperature offsets.
template <typename Block, typename Record>
void V7LossBlockOfRecord(const Record& record, int b, Block* block)
{
    // Cleared first so that bytes not set below do not carry content from an earlier use. The
    // block names its band but not its route, which the request's entry for the record supplies.
    std::memset(block, 0, sizeof(*block));
    block->band = record.band;
    std::memcpy(block->frequencies, record.frequencies + kV7LossPoints * b, sizeof(block->frequencies));
    // losses is indexed by frequency first, so adding 16 * b moves by whole rows: block 2 takes
    // the losses of frequencies 32 to 47, matching the frequencies copied above.
    std::memcpy(block->losses, record.losses + kV7LossPoints * b, sizeof(block->losses));
    std::memcpy(block->temperatureOffset, record.temperatureOffset, sizeof(block->temperatureOffset));
}

// Puts a received block back at position b of the record. Band, route and temperature offsets are
// the caller's task, as they belong to the record and not to one chunk.
template <typename Block, typename Record>
void V7LossChunkOfBlock(const Block& block, int b, Record* record)
{
    std::memcpy(record->frequencies + kV7LossPoints * b, block.frequencies, sizeof(block.frequencies));
    std::memcpy(record->losses + kV7LossPoints * b, block.losses, sizeof(block.losses));
}

// Zeroes bytes that are not all zero yet. The unused chunks of a record mostly never held
// anything: reading them leaves their pages untouched, writing zeros would make each take memory.
void ClearUnlessZero(void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i]) {
            std::memset(data, 0, size);
            return;
        }
    }
}

// Empties the 16 frequencies and their loss rows at position b, so that a record which now has
// fewer blocks keeps nothing from an earlier, longer one.
template <typename Record>
void ZeroV7LossChunk(int b, Record* record)
{
    ClearUnlessZero(record->frequencies + kV7LossPoints * b, sizeof(record->frequencies[0]) * kV7LossPoints);
    ClearUnlessZero(record->losses + kV7LossPoints * b, sizeof(record->losses[0]) * kV7LossPoints);
}

// The 64 values of one loss position of a record, as a key's float list.
template <typename Record>
void ReadV7LossColumn(TIniFile* file, const char* section, const std::string& key, int value, Record* record)
{
    // The record stores all losses of one frequency together, while a file key lists one loss over
    // all frequencies. The values therefore go through a contiguous column and are spread over the
    // rows.
    std::int16_t column[v7_values::kFrequencies];
    v7_values::ReadQ5List(file, section, key, v7_values::ZeroList(v7_values::kFrequencies), column,
                          v7_values::kFrequencies);
    for (int f = 0; f < v7_values::kFrequencies; ++f)
        record->losses[f][value] = column[f];
}

// Reverse of ReadV7LossColumn: collects one loss position from each frequency row and writes it as
// a single list.
template <typename Record>
void WriteV7LossColumn(TIniFile* file, const char* section, const std::string& key, int value, const Record& record)
{
    std::int16_t column[v7_values::kFrequencies];
    for (int f = 0; f < v7_values::kFrequencies; ++f)
        column[f] = record.losses[f][value];
    v7_values::WriteQ5List(file, section, key, column, v7_values::kFrequencies);
}

// Each arg call fills the lowest-numbered marker still open, so the calls must stay in the order
// of the markers in the key text.
std::string V7LossType1Key(int pm, int gain, int sub)
{
    return QString::fromLatin1(v7_txrx_texts::kPlType1LossKey)
        .arg(QLatin1String(v7_txrx_texts::kPlPowerModes[pm]))
        .arg(gain)
        .arg(sub)
        .toStdString();
}

// The secondary state is filled in first here, ahead of the power mode, unlike in the type-1 key.
std::string V7LossPartialOnKey(int secondary, int pm, int gain, int sub)
{
    return QString::fromLatin1(v7_txrx_texts::kPlPartialOnKey)
        .arg(secondary)
        .arg(QLatin1String(v7_txrx_texts::kPlPowerModes[pm]))
        .arg(gain)
        .arg(sub)
        .toStdString();
}

std::string V7LossGbgKey(int secondary, int pm, int gain, int sub, int second)
{
    return QString::fromLatin1(v7_txrx_texts::kPlGbgKey)
        .arg(secondary)
        .arg(QLatin1String(v7_txrx_texts::kPlPowerModes[pm]))
        .arg(gain)
        .arg(sub)
        .arg(second)
        .toStdString();
}

QString V7LossMissingKey(const std::string& key)
{
    return QLatin1String(v7_txrx_texts::kPlMissingKeyHead) + QString::fromStdString(key) +
           QLatin1String(v7_txrx_texts::kPlMissingKeyTail);
}

QString V7LossStatusText(const char* text)
{
    // One byte longer than the target's text and zeroed, so the copy is terminated even when the
    // text fills its whole field.
    char copy[QUIL_V7_STATUS_TEXT + 1] = {};
    std::memcpy(copy, text, QUIL_V7_STATUS_TEXT);
    return QString::fromUtf8(copy);
}

}  // namespace

// Type-2 records are stored from index 0, although their route numbers start at kType2FirstRoute,
// so they are reached with the offset subtracted. The flags use the full route number, and at the
// start no route is valid.
CMultiRatPathLossV7::CMultiRatPathLossV7(int ratType)
    : m_type1Data(static_cast<std::size_t>(kType1Routes)),
      m_type2Data(static_cast<std::size_t>(QUIL_V7_TYPE2_ROUTES)),
      m_ratType(ratType),
      m_isRouteValid(static_cast<std::size_t>(kRouteFlags), false)
{
}

CMultiRatPathLossV7::~CMultiRatPathLossV7() = default;

// A route outside the range gives a shared empty record instead of an error. A route within range
// gives its record even if nothing was loaded into it; IsRouteValid tells the difference.
const SPathLossType1Record& CMultiRatPathLossV7::GetType1Record(int route) const
{
    static const SPathLossType1Record kNone{};
    return route >= 0 && route < kType1Routes ? m_type1Data[static_cast<std::size_t>(route)] : kNone;
}

// Takes the full route number, not the array index. A type-1 route gives a negative slot and
// therefore the empty record.
const SPathLossType2Record& CMultiRatPathLossV7::GetType2Record(int route) const
{
    static const SPathLossType2Record kNone{};
    const int slot = route - kType2FirstRoute;
    return slot >= 0 && slot < QUIL_V7_TYPE2_ROUTES ? m_type2Data[static_cast<std::size_t>(slot)] : kNone;
}

bool CMultiRatPathLossV7::IsRouteValid(int route) const
{
    return route >= 0 && route < kRouteFlags && m_isRouteValid[static_cast<std::size_t>(route)];
}

// Stores a copy and returns false for a route without a slot. The route's valid flag is left as it
// is, and file writing and downloading go by that flag.
bool CMultiRatPathLossV7::SetType1Record(int route, const SPathLossType1Record& record)
{
    if (route < 0 || route >= kType1Routes)
        return false;
    m_type1Data[static_cast<std::size_t>(route)] = record;
    return true;
}

// Same rule as SetType1Record; the route is again the full number, and the valid flag does not
// change.
bool CMultiRatPathLossV7::SetType2Record(int route, const SPathLossType2Record& record)
{
    const int slot = route - kType2FirstRoute;
    if (slot < 0 || slot >= QUIL_V7_TYPE2_ROUTES)
        return false;
    m_type2Data[static_cast<std::size_t>(slot)] = record;
    return true;
}

// Loads the route table of the item's RAT and, when gains is given, unpacks which gain positions
// the target supports. Callers that only need routes pass null. On failure m_message holds the
// reason; on success it is left alone.
int CMultiRatPathLossV7::LoadTables(SRxRouteInfoV7* table, SGainModes* gains)
{
    QString message;
    if (v7_route_table::Load(m_ratType, m_lteCapObj, m_nrCapObj, false, table, &message) != v7_route_table::ELoad::Ok) {
        m_message = message;
        return EQuilAppStatusCode_General_Error;
    }
    if (gains == nullptr)
        return EQuilAppStatusCode_Success;
    for (int pm = 0; pm < 2; ++pm) {
        // Each power mode has its own flags, taken from the capability of the RAT this item was
        // made for.
        const std::uint8_t* entry = m_ratType == QUIL_V7_TXRX_RAT_NR ? m_nrCapObj.GetSupportRxGainInfoV7(pm)
                                                                : m_lteCapObj.GetSupportRxGainInfoV7(pm);
        if (entry == nullptr) {
            m_message = QLatin1String(v7_txrx_texts::kNoRouteInfo);
            return EQuilAppStatusCode_General_Error;
        }
        for (int g = 0; g < kV7LossGains; ++g) {
            for (int s = 0; s < kV7LossSubs; ++s) {
                // The flags lie flat: 21 gain flags, then 63 gbg flags. Gain 1, sub 2 is entry[5],
                // and its gbg flag for j = 0 is entry[21 + 9 + 6] = entry[36]. Only the value 1
                // counts as supported.
                gains->gain[pm][g][s] = entry[3 * g + s] == 1;
                for (int j = 0; j < kV7LossSubs; ++j)
                    gains->gbg[pm][g][s][j] = entry[kV7LossGainFlagBytes + 9 * g + 3 * s + j] == 1;
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

// Builds the section name of a table entry for path 0 or 1. The name depends on how many earlier
// entries share the band, so reading and writing find the same sections only while the table keeps
// its order.
QString CMultiRatPathLossV7::SectionName(const SRxRouteInfoV7& table, bool type2, int entry, int path) const
{
    using namespace v7_txrx_texts;
    const bool nr = m_ratType == QUIL_V7_TXRX_RAT_NR;
    const int band = type2 ? table.type2[entry].band : table.type1[entry].band;
    // Counts the entries of the same band and kind that come before this one.
    int number = 0;
    for (int i = 0; i < entry; ++i) {
        if ((type2 ? table.type2[i].band : table.type1[i].band) == band)
            ++number;
    }
    // Type-2 names carry the running number from the first entry on, starting at 0.
    if (type2)
        return QString::fromLatin1((nr ? kPlNccaSectionsNr : kPlNccaSectionsLte)[path]).arg(band).arg(number);
    const auto& names = nr ? kPlSectionsNr : kPlSectionsLte;
    // The first type-1 entry of a band is named by the band alone. Later ones use the second pair
    // of names and count from 0 again: the third entry of a band has number 2 and is written with
    // 1.
    if (number == 0)
        return QString::fromLatin1(names[path]).arg(band);
    return QString::fromLatin1(names[2 + path]).arg(band).arg(number - 1);
}

// Only the path 0 section of each route is looked for, as in ReadFromFile, which skips a route
// without it. False is also returned when the route table cannot be loaded.
bool CMultiRatPathLossV7::IsAnyPathLossSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    SRxRouteInfoV7 table;
    if (LoadTables(&table, nullptr) != EQuilAppStatusCode_Success)
        return false;
    for (int type = 0; type < 2; ++type) {
        const int count = type == 1 ? table.type2Count : table.type1Count;
        for (int i = 0; i < count; ++i) {
            if (file->SectionExists(SectionName(table, type == 1, i, 0).toLatin1().constData()))
                return true;
        }
    }
    return false;
}

// Loads the routes whose sections are in the file. The checks on slots, sections, route table and
// chip id come first, so a file refused by one of them leaves the held records and flags
// untouched.
int CMultiRatPathLossV7::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    // Routes the item has no slot for are refused before the file is looked at.
    if (v7_route_table::IsBeyondSlots(m_ratType, m_lteCapObj, m_nrCapObj, false, &m_message))
        return EQuilAppStatusCode_General_Error;
    SRxRouteInfoV7 table;
    SGainModes gains;
    if (!IsAnyPathLossSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (const int code = LoadTables(&table, &gains))
        return code;
    // A pass of its own over all routes, so that a chip mismatch in the last section is found
    // before the first record is overwritten.
    for (int type = 0; type < 2; ++type) {
        const int count = type == 1 ? table.type2Count : table.type1Count;
        for (int i = 0; i < count; ++i) {
            if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionName(table, type == 1, i, 0).toLatin1().constData(),
                                                &m_message))
                return EQuilAppStatusCode_Target_RfChipIdMismatch;
        }
    }
    // From here on the earlier data is given up. Records of routes missing from the file are not
    // erased, but their cleared flag keeps them out of later writes and downloads.
    m_isDataValid = false;
    std::fill(m_isRouteValid.begin(), m_isRouteValid.end(), false);
    for (int type = 0; type < 2; ++type) {
        const bool type2 = type == 1;
        const int count = type2 ? table.type2Count : table.type1Count;
        for (int i = 0; i < count; ++i) {
            const QByteArray rx = SectionName(table, type2, i, 0).toLatin1();
            const QByteArray rxd = SectionName(table, type2, i, 1).toLatin1();
            // A route may be missing from the file and is then passed over without error. A
            // missing second section is not skipped: it shows up as a missing key when its losses
            // are read.
            if (!file->SectionExists(rx.constData()))
                continue;
            if (!type2)
                V7LossLog(QStringLiteral("Read T1 file: ") + QLatin1String(rx) + QStringLiteral(", ") +
                          QLatin1String(rxd));
            // Route and band come from the target's table; the route number that WriteToFile
            // stores in the section is not read back.
            const int route = type2 ? table.type2[i].route : table.type1[i].route;
            const int band = type2 ? table.type2[i].band : table.type1[i].band;
            m_isDataValid = true;
            m_isRouteValid[static_cast<std::size_t>(route)] = true;
            // Both kinds share the head (band, route, block count, frequencies); the losses and the
            // temperature offsets lie where each record has them.
            const auto readHead = [&](auto* record) {
                record->band = static_cast<std::uint16_t>(band);
                record->route = static_cast<std::uint16_t>(route);
                // A new zeroed buffer for each record, so a list shorter than 64 leaves zeros at
                // the end and not the frequencies of an earlier load.
                std::uint32_t frequencies[v7_values::kFrequencies] = {};
                file->ParseUIntList(file->ReadString(rx.constData(), v7_txrx_texts::kPlDlFrequencyKey,
                                                     v7_values::ZeroList(v7_values::kFrequencies).c_str())
                                        .c_str(),
                                    frequencies, v7_values::kFrequencies);
                std::memcpy(record->frequencies, frequencies, sizeof(frequencies));
                // The block count is not in the file; it is worked out from the frequencies, which
                // therefore have to be stored before this line.
                record->blockCount = v7_values::BlockCountOfFrequencies(record->frequencies, 1);
                // At most 8 of the key's values are taken.
                v7_values::ReadQ5List(file, rx.constData(), v7_txrx_texts::kPlTemperatureOffsetKey,
                                      v7_values::ZeroList(10), record->temperatureOffset, QUIL_V7_PL_TEMPERATURES);
            };
            int code = EQuilAppStatusCode_Success;
            if (type2) {
                SPathLossType2Record& record = m_type2Data[static_cast<std::size_t>(route - kType2FirstRoute)];
                readHead(&record);
                // Path 0 takes its losses from the first section and path 1 from the second.
                // Frequencies and temperature offsets are in the first one only.
                code = ReadType2Losses(file, rx.constData(), gains, 0, &record);
                if (code == 0)
                    code = ReadType2Losses(file, rxd.constData(), gains, 1, &record);
            } else {
                SPathLossType1Record& record = m_type1Data[static_cast<std::size_t>(route)];
                readHead(&record);
                code = ReadType1Losses(file, rx.constData(), gains, 0, &record);
                if (code == 0)
                    code = ReadType1Losses(file, rxd.constData(), gains, 1, &record);
            }
            // Reading stops at the first incomplete route; the routes behind it stay invalid.
            if (code != 0)
                return code;
        }
    }
    return EQuilAppStatusCode_Success;
}

// Reads one path of a type-1 record. The supported gains are packed into slots in the order of
// gain and sub: if only gain 0 sub 1 and gain 3 sub 0 are supported, they take slots 0 and 1.
// WriteType1Losses has to count in the same way.
int CMultiRatPathLossV7::ReadType1Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                                         SPathLossType1Record* record)
{
    for (int pm = 0; pm < 2; ++pm) {
        // Counting restarts with each power mode, because both modes share the slot pairs and
        // differ only in the position within a pair.
        int slot = 0;
        for (int g = 0; g < kV7LossGains; ++g) {
            for (int s = 0; s < kV7LossSubs; ++s) {
                if (!gains.gain[pm][g][s])
                    continue;
                // Tested before the value index is computed; a ninth slot would land in the values
                // of the next path or outside the row.
                if (slot >= kV7LossGainSlots) {
                    m_message = QLatin1String(v7_txrx_texts::kPlType1OverReading);
                    return EQuilAppStatusCode_File_DataIncomplete;
                }
                const std::string key = V7LossType1Key(pm, g, s);
                // A missing key is an error here. Without this test the list's default would
                // quietly store zeros as losses.
                if (!file->KeyExists(section, key.c_str())) {
                    m_message = V7LossMissingKey(key);
                    return EQuilAppStatusCode_File_DataIncomplete;
                }
                ReadV7LossColumn(file, section, key, V7LossType1Value(path, slot, pm), record);
                ++slot;
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

// Reads one path of a type-2 record. Partial-on losses are packed into slots like the type-1
// gains, while gbg losses have a fixed place computed from their indexes, so unsupported ones
// leave gaps and shift nothing.
int CMultiRatPathLossV7::ReadType2Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                                         SPathLossType2Record* record)
{
    for (int pm = 0; pm < 2; ++pm) {
        for (int p = 0; p < 2; ++p) {
            int slot = 0;
            for (int g = 0; g < kV7LossGains; ++g) {
                for (int s = 0; s < kV7LossSubs; ++s) {
                    if (gains.gain[pm][g][s]) {
                        const std::string key = V7LossPartialOnKey(p, pm, g, s);
                        if (!file->KeyExists(section, key.c_str())) {
                            m_message = V7LossMissingKey(key);
                            return EQuilAppStatusCode_File_DataIncomplete;
                        }
                        if (slot >= kV7LossGainSlots) {
                            m_message = QLatin1String(v7_txrx_texts::kPlType2Over);
                            return EQuilAppStatusCode_File_DataIncomplete;
                        }
                        // The two secondary states have 8 slots each: state 1, slot 3 is pair 11.
                        // This keeps the partial-on pairs below 16, where the gbg pairs begin.
                        ReadV7LossColumn(file, section, key, V7LossType2Value(path, 8 * p + slot, pm), record);
                        ++slot;
                    }
                    // The gbg flags are tested on their own, so such a loss can be supported even
                    // where the plain gain of the same gain and sub is not.
                    for (int j = 0; j < kV7LossSubs; ++j) {
                        if (!gains.gbg[pm][g][s][j])
                            continue;
                        const std::string key = V7LossGbgKey(p, pm, g, s, j);
                        if (!file->KeyExists(section, key.c_str())) {
                            m_message = V7LossMissingKey(key);
                            return EQuilAppStatusCode_File_DataIncomplete;
                        }
                        ReadV7LossColumn(file, section, key, V7LossType2Value(path, V7LossGbgPair(g, p, s, j), pm),
                                         record);
                    }
                }
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

// Writes both sections of each valid route in table order. The names come from the same
// SectionName calls as in ReadFromFile, and routes without data are left out, which the reader
// accepts.
int CMultiRatPathLossV7::WriteToFile(TIniFile* file)
{
    using namespace v7_txrx_texts;
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    SRxRouteInfoV7 table;
    SGainModes gains;
    if (const int code = LoadTables(&table, &gains))
        return code;
    for (int type = 0; type < 2; ++type) {
        const bool type2 = type == 1;
        const int count = type2 ? table.type2Count : table.type1Count;
        for (int i = 0; i < count; ++i) {
            const int route = type2 ? table.type2[i].route : table.type1[i].route;
            if (!m_isRouteValid[static_cast<std::size_t>(route)])
                continue;
            const QByteArray rx = SectionName(table, type2, i, 0).toLatin1();
            const QByteArray rxd = SectionName(table, type2, i, 1).toLatin1();
            // Both path sections get the chip id, written in the form of the item's RAT;
            // ReadFromFile checks it in the first one.
            for (const QByteArray& section : {rx, rxd}) {
                if (m_ratType == QUIL_V7_TXRX_RAT_NR)
                    m_rfCapSet.WriteNrRfChipId(file, section.constData());
                else
                    m_rfCapSet.WriteLteRfChipId(file, section.constData());
            }
            for (const QByteArray& section : {rx, rxd})
                file->WriteInteger(section.constData(), kCompRouteKey, route);
            V7LossLog(QLatin1String(type2 ? "Write T2 file: " : "Write T1 file: ") + QLatin1String(rx) +
                      QStringLiteral(", ") + QLatin1String(rxd) + QStringLiteral(", route = ") +
                      QString::number(route));
            // Frequencies and temperature offsets are common to both paths and are written to the
            // first section only, where the reader expects them.
            const auto writeHead = [&](const auto& record) {
                char* text = nullptr;
                file->FormatUIntList(&text, record.frequencies, v7_values::kFrequencies, ',');
                file->WriteString(rx.constData(), kPlDlFrequencyKey, text);
                v7_values::WriteQ5List(file, rx.constData(), kPlTemperatureOffsetKey, record.temperatureOffset,
                                       QUIL_V7_PL_TEMPERATURES);
            };
            int code = EQuilAppStatusCode_Success;
            if (type2) {
                const SPathLossType2Record& record = m_type2Data[static_cast<std::size_t>(route - kType2FirstRoute)];
                writeHead(record);
                code = WriteType2Losses(file, rx.constData(), gains, 0, record);
                if (code == 0)
                    code = WriteType2Losses(file, rxd.constData(), gains, 1, record);
            } else {
                const SPathLossType1Record& record = m_type1Data[static_cast<std::size_t>(route)];
                writeHead(record);
                code = WriteType1Losses(file, rx.constData(), gains, 0, record);
                if (code == 0)
                    code = WriteType1Losses(file, rxd.constData(), gains, 1, record);
            }
            if (code != 0)
                return code;
        }
    }
    return EQuilAppStatusCode_Success;
}

// Mirrors ReadType1Losses: the same loop order and slot counting, so that a key gets the value its
// reader would store. More supported gains than slots ends the writing with an error.
int CMultiRatPathLossV7::WriteType1Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                                          const SPathLossType1Record& record)
{
    for (int pm = 0; pm < 2; ++pm) {
        int slot = 0;
        for (int g = 0; g < kV7LossGains; ++g) {
            for (int s = 0; s < kV7LossSubs; ++s) {
                if (!gains.gain[pm][g][s])
                    continue;
                if (slot >= kV7LossGainSlots) {
                    m_message = QLatin1String(v7_txrx_texts::kPlType1OverWriting);
                    return EQuilAppStatusCode_File_OperationProblem;
                }
                WriteV7LossColumn(file, section, V7LossType1Key(pm, g, s), V7LossType1Value(path, slot, pm), record);
                ++slot;
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

// Mirrors ReadType2Losses, with packed slots for the partial-on losses and computed pairs for the
// gbg ones. Keys are written only for supported positions, the same ones the reader insists on.
int CMultiRatPathLossV7::WriteType2Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                                          const SPathLossType2Record& record)
{
    for (int pm = 0; pm < 2; ++pm) {
        for (int p = 0; p < 2; ++p) {
            int slot = 0;
            for (int g = 0; g < kV7LossGains; ++g) {
                for (int s = 0; s < kV7LossSubs; ++s) {
                    if (gains.gain[pm][g][s]) {
                        if (slot >= kV7LossGainSlots) {
                            m_message = QLatin1String(v7_txrx_texts::kPlType2Over);
                            return EQuilAppStatusCode_File_OperationProblem;
                        }
                        WriteV7LossColumn(file, section, V7LossPartialOnKey(p, pm, g, s),
                                          V7LossType2Value(path, 8 * p + slot, pm), record);
                        ++slot;
                    }
                    for (int j = 0; j < kV7LossSubs; ++j) {
                        if (gains.gbg[pm][g][s][j])
                            WriteV7LossColumn(file, section, V7LossGbgKey(p, pm, g, s, j),
                                              V7LossType2Value(path, V7LossGbgPair(g, p, s, j), pm), record);
                    }
                }
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

// Sends one filled write request and checks both the command result and the status in the confirm.
// The fixed request fields are set here for each call because the caller clears the whole request
// after sending.
int CMultiRatPathLossV7::SendWrite(QUIL_V7TxRxWriteRequest* request, QUIL_V7TxRxWriteConfirm* confirm)
{
    request->ratType = m_ratType;
    request->one = 1;
    std::memset(confirm, 0, sizeof(*confirm));
    const int result =
        QUIL_MMRf_SetTxRxCalDataV7_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request, confirm);
    // A failed command leaves nothing in its confirm to look at.
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    // The command can succeed while the target still rejects the data; a zero status means that,
    // and its two texts go into the message.
    if (confirm->status.l1Status == 0) {
        // The two texts are filled in by a single arg call, so a percent marker inside the first
        // text is not mistaken for the place of the second.
        m_message = QString::fromLatin1(v7_txrx_texts::kL1StatusPathLoss)
                        .arg(0)
                        .arg(V7LossStatusText(confirm->status.type1Text), V7LossStatusText(confirm->status.type2Text));
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    return EQuilAppStatusCode_Success;
}

// Sends the valid routes to the target, all type-1 records first and then the type-2 ones. Blocks
// are collected in one request until the next does not fit; then the request is sent and filled
// anew. If no route is valid, nothing is sent and the not-executed code is returned. The first
// failed request ends the run.
int CMultiRatPathLossV7::DownloadToFlash()
{
    m_message.clear();
    SRxRouteInfoV7 table;
    if (const int code = LoadTables(&table, nullptr))
        return code;
    auto request = std::make_unique<QUIL_V7TxRxWriteRequest>();
    auto confirm = std::make_unique<QUIL_V7TxRxWriteConfirm>();
    std::memset(request.get(), 0, sizeof(*request));
    int result = EQuilAppStatusCode_General_NotExecuted;
    // Clears the request after each send, so the next one starts with zero entry counts and index
    // counts. The caller sets its running total back to 0 itself.
    const auto send = [&](int total) {
        V7LossLog(QStringLiteral("-----> total blk num: ") + QString::number(total) +
                  QStringLiteral(" start download...."));
        result = SendWrite(request.get(), confirm.get());
        std::memset(request.get(), 0, sizeof(*request));
        return result;
    };
    // A record without blocks is refused as well as one with too many: it would add an entry with
    // no data to a request.
    const auto checkBlocks = [&](int blocks) {
        if (blocks >= 1 && blocks <= v7_values::kMaxRecordBlocks)
            return true;
        m_message = v7_route_table::OverLimitMessage("RX path loss block count(", blocks, v7_values::kMaxRecordBlocks);
        return false;
    };
    // Every record's block count is checked before the first write, so a refused record leaves
    // the target as it was.
    for (int i = 0; i < table.type1Count; ++i) {
        const int route = table.type1[i].route;
        if (m_isRouteValid[static_cast<std::size_t>(route)] &&
            !checkBlocks(m_type1Data[static_cast<std::size_t>(route)].blockCount))
            return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < table.type2Count; ++i) {
        const int route = table.type2[i].route;
        if (m_isRouteValid[static_cast<std::size_t>(route)] &&
            !checkBlocks(m_type2Data[static_cast<std::size_t>(route - kType2FirstRoute)].blockCount))
            return EQuilAppStatusCode_General_Error;
    }

    // Number of blocks in the request being filled, which is also the position of the next free
    // block.
    int total = 0;
    for (int i = 0; i < table.type1Count; ++i) {
        const int route = table.type1[i].route;
        const bool valid = m_isRouteValid[static_cast<std::size_t>(route)];
        V7LossLog(QStringLiteral("add to download: route ") + QString::number(route));
        V7LossLog(QStringLiteral("    isValid = ") + QString::number(valid ? 1 : 0));
        if (!valid)
            continue;
        const SPathLossType1Record& record = m_type1Data[static_cast<std::size_t>(route)];
        const int blocks = record.blockCount;
        v7_route_table::LogBlockTotals(total, static_cast<int>(blocks));
        // A type-1 record is never divided, so the request goes out early if the whole record does
        // not fit: with two places left, a 3-block record opens a new request. After a send total
        // is 0, which leaves room for a complete record and ends the loop.
        while (total + blocks > kType1BlocksPerRequest) {
            v7_route_table::LogSwitchRoute(route);
            if (send(total) != 0)
                return result;
            total = 0;
        }
        // The entry tells the target whose blocks follow and how many. The blocks themselves carry
        // no route, so they must be added in the same order as the entries.
        const int entry = request->type1Count;
        request->type1[entry] = QUIL_V7Type1WriteInfo{static_cast<std::uint16_t>(blocks), static_cast<std::uint16_t>(route)};
        request->type1Count = static_cast<std::uint16_t>(entry + 1);
        V7LossLog(QStringLiteral("    [") + QString::number(entry) + QStringLiteral("][request] data info: route = ") +
                  QString::number(route) + QStringLiteral(", blknum = ") + QString::number(blocks));
        for (int b = 0; b < blocks; ++b) {
            V7LossLog(QStringLiteral("         [request] current blk data idx = ") + QString::number(total) +
                      QStringLiteral(", band = ") + QString::number(record.band));
            V7LossBlockOfRecord(record, b, &request->type1Blocks[total]);
            ++total;
        }
    }
    // Sends the last, partly filled type-1 request. It also empties the request before type 2
    // begins, so the two kinds are not mixed in one request.
    if (total > 0 && send(total) != 0)
        return result;

    total = 0;
    for (int i = 0; i < table.type2Count; ++i) {
        const int route = table.type2[i].route;
        const bool valid = m_isRouteValid[static_cast<std::size_t>(route)];
        V7LossLog(QStringLiteral("add to download: route ") + QString::number(route));
        V7LossLog(QStringLiteral("    isValid = ") + QString::number(valid ? 1 : 0));
        if (!valid)
            continue;
        const SPathLossType2Record& record = m_type2Data[static_cast<std::size_t>(route - kType2FirstRoute)];
        // -1 means that this route has no entry yet in the current request.
        int entry = -1;
        for (int b = 0; b < record.blockCount; ++b) {
            // Type-2 records are placed block by block and may be cut anywhere. Resetting entry
            // makes the remaining blocks open a second entry for the same route in the next
            // request.
            if (total + 1 > kType2BlocksPerRequest) {
                v7_route_table::LogSwitchRoute(route);
                if (send(total) != 0)
                    return result;
                total = 0;
                entry = -1;
            }
            // The route's entry of this request, opened by its first block here.
            if (entry < 0) {
                entry = request->type2Count;
                request->type2Count = static_cast<std::uint16_t>(entry + 1);
                // blockCount is the size of the whole record, whereas indexCount below counts the
                // blocks in this request. For a 4-block record with one place left, the first
                // entry has blockCount 4 and the single index 0.
                request->type2[entry].blockCount = static_cast<std::uint16_t>(record.blockCount);
                request->type2[entry].route = static_cast<std::uint16_t>(route);
            }
            QUIL_V7Type2WriteInfo& info = request->type2[entry];
            // The block's position in the record goes along with it, since after a split the order
            // within a request no longer shows it.
            info.indexes[info.indexCount] = static_cast<std::uint16_t>(b);
            info.indexCount = static_cast<std::uint16_t>(info.indexCount + 1);
            V7LossLog(QStringLiteral("    [") + QString::number(entry) +
                      QStringLiteral("][request] data info: route = ") + QString::number(route) +
                      QStringLiteral(", blknum = ") + QString::number(info.indexCount) + QStringLiteral(", idx = ") +
                      QString::number(b));
            V7LossBlockOfRecord(record, b, &request->type2Blocks[total]);
            ++total;
        }
    }
    // No valid type-2 route was found, so the result of the type-1 part stands: success if
    // something was sent, otherwise not executed.
    if (total == 0)
        return result;
    return send(total);
}

// Sends one read request and stores the confirmed blocks in the records, marking their routes
// valid. The block count of a record is not set here; UploadFromFlash has already taken it from
// the block information.
int CMultiRatPathLossV7::Receive(QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm)
{
    using namespace v7_txrx_texts;
    request->ratType = m_ratType;
    std::memset(confirm, 0, sizeof(*confirm));
    const int result =
        QUIL_MMRf_GetTxRxCalDataV7_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request, confirm);
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        V7LossLog(QLatin1String(kReceiveFailed) + m_message);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    // Only a status of exactly 1 is accepted as success when reading; any other value is reported
    // with the target's texts.
    if (confirm->status.l1Status != 1) {
        m_message = QString::fromLatin1(kL1StatusPathLoss)
                        .arg(confirm->status.l1Status)
                        .arg(V7LossStatusText(confirm->status.type1Text), V7LossStatusText(confirm->status.type2Text));
        V7LossLog(QLatin1String(kReceiveFailed) + m_message);
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    V7LossLog(QLatin1String(kReceiveOk));
    m_isDataValid = true;
    // What the confirm claims must lie inside its own areas and the item's slots.
    const auto refuse = [&](const char* head, int value, int limit) {
        m_message = v7_route_table::OverLimitMessage(head, value, limit);
        return EQuilAppStatusCode_General_Error;
    };
    // Each entry must bring at least one block, so more entries than blocks per request cannot be
    // right. The check comes before the entry arrays are walked.
    if (confirm->type1Count > kType1BlocksPerRequest)
        return refuse("Type1 entry count(", confirm->type1Count, kType1BlocksPerRequest);
    if (confirm->type2Count > kType2BlocksPerRequest)
        return refuse("Type2 entry count(", confirm->type2Count, kType2BlocksPerRequest);
    // Index of the next unread type-1 block in the confirm. Blocks are in entry order, so it runs
    // on across the entries.
    int counter = 0;
    for (int i = 0; i < confirm->type1Count; ++i) {
        const QUIL_V7Type1ReadInfo& info = confirm->type1[i];
        if (info.route >= kType1Routes)
            return refuse("Type1 route(", info.route, kType1Routes);
        // Besides the record's own limit this checks that the entry's blocks end inside the
        // confirm, since counter is used as an index without a further test.
        if (info.blockCount < 1 || info.blockCount > v7_values::kMaxRecordBlocks ||
            counter + info.blockCount > kType1BlocksPerRequest)
            return refuse("RX path loss block count(", info.blockCount, v7_values::kMaxRecordBlocks);
        m_isRouteValid[info.route] = true;
        V7LossLog(QStringLiteral("    [") + QString::number(i) + QStringLiteral("][confirm] data info: route = ") +
                  QString::number(info.route) + QStringLiteral(", blkNum = ") + QString::number(info.blockCount));
        SPathLossType1Record& record = m_type1Data[info.route];
        // Band and temperature offsets are repeated in each block, and the first block of the
        // entry supplies them for the record.
        const QUIL_V7PathLossType1Block& first = confirm->type1Blocks[counter];
        record.band = first.band;
        record.route = info.route;
        std::memcpy(record.temperatureOffset, first.temperatureOffset, sizeof(record.temperatureOffset));
        for (int b = 0; b < info.blockCount; ++b) {
            V7LossLog(QStringLiteral("         [confirm]blk_data_idx = ") + QString::number(counter) +
                      QStringLiteral(", band = ") + QString::number(confirm->type1Blocks[counter].band));
            V7LossChunkOfBlock(confirm->type1Blocks[counter], b, &record);
            ++counter;
        }
        // Chunks behind the received blocks are emptied, so a record that was longer before does
        // not keep old frequencies and losses.
        for (int b = info.blockCount; b < v7_values::kMaxRecordBlocks; ++b)
            ZeroV7LossChunk(b, &record);
    }
    // Type-2 blocks are in an array of their own, so counting starts again at 0.
    counter = 0;
    for (int i = 0; i < confirm->type2Count; ++i) {
        const QUIL_V7Type2ReadConfirmInfo& info = confirm->type2[i];
        // Computed as a signed number, so a route below the type-2 range becomes negative and is
        // refused by the next test.
        const int slot = info.route - kType2FirstRoute;
        if (slot < 0 || slot >= QUIL_V7_TYPE2_ROUTES)
            return refuse("Type2 route(", info.route, kRouteFlags);
        if (info.indexCount < 1 || info.indexCount > v7_values::kMaxRecordBlocks ||
            counter + info.indexCount > kType2BlocksPerRequest)
            return refuse("RX path loss block count(", info.indexCount, v7_values::kMaxRecordBlocks);
        // All indexes are checked before the record is changed, so an entry with a bad one leaves
        // the record as it was.
        for (int j = 0; j < info.indexCount; ++j) {
            if (info.indexes[j] >= v7_values::kMaxRecordBlocks)
                return refuse("RX path loss block index(", info.indexes[j], v7_values::kMaxRecordBlocks);
        }
        m_isRouteValid[info.route] = true;
        V7LossLog(QStringLiteral("    [") + QString::number(i) + QStringLiteral("][confirm] data info: route = ") +
                  QString::number(info.route) + QStringLiteral(", blkNum = ") + QString::number(info.indexCount));
        SPathLossType2Record& record = m_type2Data[static_cast<std::size_t>(slot)];
        const QUIL_V7PathLossType2Block& first = confirm->type2Blocks[counter];
        record.band = first.band;
        record.route = info.route;
        std::memcpy(record.temperatureOffset, first.temperatureOffset, sizeof(record.temperatureOffset));
        // Highest block position in this entry; everything behind it is emptied below.
        int last = 0;
        for (int j = 0; j < info.indexCount; ++j) {
            V7LossLog(QStringLiteral("         [confirm]blk_data_idx = ") + QString::number(counter) +
                      QStringLiteral(", band = ") + QString::number(confirm->type2Blocks[counter].band));
            V7LossChunkOfBlock(confirm->type2Blocks[counter], info.indexes[j], &record);
            last = std::max(last, static_cast<int>(info.indexes[j]));
            ++counter;
        }
        // Works for split records because blocks are requested in rising order. If blocks 0 and 1
        // come first and 2 and 3 with the next request, the first answer empties 2 and 3 and the
        // second fills them. In the opposite order the later answer would wipe blocks already
        // received.
        for (int b = last + 1; b < v7_values::kMaxRecordBlocks; ++b) {
            V7LossLog(QStringLiteral("UploadFromFlashInternal reset currblkIdx ") + QString::number(b));
            ZeroV7LossChunk(b, &record);
        }
    }
    return EQuilAppStatusCode_Success;
}

// Reads all routes of the target's table. The block information comes first, as it tells how many
// blocks each route has; then type-1 and type-2 routes are requested in batches, and Receive
// stores the answers. After a failure the routes already received keep their valid flag.
int CMultiRatPathLossV7::UploadFromFlash()
{
    m_message.clear();
    m_isDataValid = false;
    std::fill(m_isRouteValid.begin(), m_isRouteValid.end(), false);
    auto blockInfo = std::make_unique<QUIL_V7BlockInfoConfirm>();
    int result = v7_route_table::ReadBlockInfo(ConnectionContext(), m_ratType, v7_txrx_texts::kPlNoBlockInfo,
                                               blockInfo.get(), &m_message);
    if (result != 0)
        return result;
    // The confirm's type-2 area has room for 99 routes; a larger count would read the APT area.
    if (blockInfo->type1Count > QUIL_V7_TYPE1_ROUTES) {
        m_message = v7_route_table::OverLimitMessage("Type1 route count(", blockInfo->type1Count, QUIL_V7_TYPE1_ROUTES);
        return EQuilAppStatusCode_General_Error;
    }
    if (blockInfo->type2Count > QUIL_V7_BLOCK_INFO_TYPE2_ROOM) {
        m_message = v7_route_table::OverLimitMessage("Type2 route count(", blockInfo->type2Count,
                                                     QUIL_V7_BLOCK_INFO_TYPE2_ROOM);
        return EQuilAppStatusCode_General_Error;
    }
    // Counts by route number, so the block information need not be in the order of the route
    // table. If a route is listed twice, the later count replaces the earlier one.
    QMap<int, int> type1Blocks;
    QMap<int, int> type2Blocks;
    for (int i = 0; i < blockInfo->type1Count; ++i)
        type1Blocks.insert(blockInfo->type1[i].route, blockInfo->type1[i].blockCount);
    for (int i = 0; i < blockInfo->type2Count; ++i)
        type2Blocks.insert(blockInfo->type2[i].route, blockInfo->type2[i].blockCount);
    SRxRouteInfoV7 table;
    if (const int code = LoadTables(&table, nullptr))
        return code;

    auto request = std::make_unique<QUIL_V7TxRxReadRequest>();
    auto confirm = std::make_unique<QUIL_V7TxRxReadConfirm>();
    std::memset(request.get(), 0, sizeof(*request));
    // Stays the return value if the table has no routes and no request is ever sent.
    result = EQuilAppStatusCode_General_NotExecuted;
    // Passes the request on and clears it for the next batch, also when receiving failed. The
    // outcome is kept in result, which the callers below return.
    const auto receive = [&](int total) {
        V7LossLog(QStringLiteral(" -----> total blk num: ") + QString::number(total) +
                  QStringLiteral(" start upload...."));
        result = Receive(request.get(), confirm.get());
        std::memset(request.get(), 0, sizeof(*request));
        return result;
    };
    // The block count of a route from the block information, checked against the record's room.
    const auto blocksOf = [&](const QMap<int, int>& counts, int route, int* blocks) {
        const auto found = counts.constFind(route);
        // A route of the table without block information cannot be requested, and the upload ends
        // with an error instead of leaving the route out.
        if (found == counts.cend()) {
            m_message = QLatin1String(v7_txrx_texts::kNoBlockInfoForRoute) + QString::number(route);
            return static_cast<int>(EQuilAppStatusCode_Target_RfCapabilityProblem);
        }
        *blocks = found.value();
        if (*blocks < 1 || *blocks > v7_values::kMaxRecordBlocks) {
            m_message =
                v7_route_table::OverLimitMessage("RX path loss block count(", *blocks, v7_values::kMaxRecordBlocks);
            return static_cast<int>(EQuilAppStatusCode_General_Error);
        }
        return static_cast<int>(EQuilAppStatusCode_Success);
    };

    int total = 0;
    for (int i = 0; i < table.type1Count; ++i) {
        const int route = table.type1[i].route;
        int blocks = 0;
        if (const int code = blocksOf(type1Blocks, route, &blocks))
            return code;
        V7LossLog(QStringLiteral("add for upload: T1 current route ") + QString::number(route));
        // Stored before the request goes out, since Receive fills the chunks but does not set the
        // count. A later download goes by this value.
        m_type1Data[static_cast<std::size_t>(route)].blockCount = blocks;
        v7_route_table::LogBlockTotals(total, static_cast<int>(blocks));
        // As in the download, a type-1 record is requested whole. Here total counts the blocks the
        // answer will bring, so that the confirm's block area is not exceeded.
        while (total + blocks > kType1BlocksPerRequest) {
            v7_route_table::LogSwitchRoute(route);
            if (receive(total) != 0)
                return result;
            total = 0;
        }
        const int entry = request->type1Count;
        request->type1[entry] = QUIL_V7Type1ReadInfo{static_cast<std::uint16_t>(blocks), static_cast<std::uint16_t>(route)};
        request->type1Count = static_cast<std::uint8_t>(entry + 1);
        V7LossLog(QStringLiteral("        [") + QString::number(entry) +
                  QStringLiteral("][request] data info: route = ") + QString::number(route) +
                  QStringLiteral(", blknum = ") + QString::number(blocks));
        total += blocks;
    }
    // Collects the last type-1 batch before type-2 routes are added to the cleared request.
    if (total > 0 && receive(total) != 0)
        return result;

    total = 0;
    for (int i = 0; i < table.type2Count; ++i) {
        const int route = table.type2[i].route;
        V7LossLog(QStringLiteral("add for upload: T2 current route ") + QString::number(route));
        int blocks = 0;
        if (const int code = blocksOf(type2Blocks, route, &blocks))
            return code;
        m_type2Data[static_cast<std::size_t>(route - kType2FirstRoute)].blockCount = blocks;
        int entry = -1;
        for (int b = 0; b < blocks; ++b) {
            v7_route_table::LogBlockTotals(total, static_cast<int>(blocks));
            // The answer is full, so this batch is fetched first. The route then continues in a
            // new entry of the next request, with its block numbers running on.
            if (total + 1 > kType2BlocksPerRequest) {
                v7_route_table::LogSwitchRoute(route);
                if (receive(total) != 0)
                    return result;
                total = 0;
                entry = -1;
            }
            if (entry < 0) {
                entry = request->type2Count;
                request->type2Count = static_cast<std::uint8_t>(entry + 1);
                request->type2[entry].route = static_cast<std::uint16_t>(route);
            }
            QUIL_V7Type2ReadRequestInfo& info = request->type2[entry];
            // Blocks are asked for by position and in rising order, which the emptying of later
            // chunks in Receive depends on.
            info.indexes[info.indexCount] = static_cast<std::uint16_t>(b);
            info.indexCount = static_cast<std::uint16_t>(info.indexCount + 1);
            V7LossLog(QStringLiteral("        [") + QString::number(entry) +
                      QStringLiteral("][request] data info: route = ") + QString::number(route) +
                      QStringLiteral(", blknum = ") + QString::number(info.indexCount) +
                      QStringLiteral(", blk idx add = ") + QString::number(b));
            ++total;
        }
    }
    // The outcome needs no test here: receive puts it into result, which is returned next. Without
    // type-2 blocks the result of the type-1 part is returned.
    if (total > 0)
        receive(total);
    return result;
}
