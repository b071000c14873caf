#include "items/multirat/CMultiRatAptProfileV7.h"
#include "items/ItemsLogging.h"

#include <cstring>
#include <memory>
#include <string>

#include <QDebug>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/V7RouteTable.h"
#include "items/multirat/V7TxRxTexts.h"
#include "items/multirat/V7Values.h"

namespace {

constexpr int kAptPaModes = QUIL_V7_APT_PA_MODES;
constexpr int kAptPas = QUIL_V7_APT_PAS;
constexpr int kAptTemperatures = QUIL_V7_APT_TEMPERATURES;
constexpr char kAptListSeparator = ',';

void AptLog(const QString& line)
{
    qCDebug(lcItemsMultiRat).noquote() << line;
}

std::string AptKey(const char* pattern, int index)
{
    return QString::fromLatin1(pattern).arg(index).toStdString();
}

void ReadAptByteList(TIniFile* file, const char* section, const char* key, int count, std::uint8_t* out)
{
    std::vector<std::int8_t> values(static_cast<std::size_t>(count), 0);
    file->ParseInt8List(file->ReadString(section, key, v7_values::ZeroList(count).c_str()).c_str(), values.data(),
                        count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(values[static_cast<std::size_t>(i)]);
}

void WriteAptByteList(TIniFile* file, const char* section, const char* key, const std::uint8_t* values, int count)
{
    char* text = nullptr;
    file->FormatUInt8List(&text, values, count, kAptListSeparator);
    file->WriteString(section, key, text);
}

}  // namespace

CMultiRatAptProfileV7::CMultiRatAptProfileV7(int ratType)
    : m_aptData(static_cast<std::size_t>(kRoutes * kBandwidths)),
      m_ratType(ratType),
      m_isSectionValid(static_cast<std::size_t>(kRoutes * kBandwidths), false)
{
}

CMultiRatAptProfileV7::~CMultiRatAptProfileV7() = default;

int CMultiRatAptProfileV7::SlotOf(int route, int bandwidthIndex)
{
    if (route < 0 || route >= kRoutes || bandwidthIndex < 0 || bandwidthIndex >= kBandwidths)
        return -1;
    return route * kBandwidths + bandwidthIndex;
}

const SAptProfileRecord& CMultiRatAptProfileV7::GetRecord(int route, int bandwidthIndex) const
{
    static const SAptProfileRecord kNone{};
    const int slot = SlotOf(route, bandwidthIndex);
    return slot < 0 ? kNone : m_aptData[static_cast<std::size_t>(slot)];
}

bool CMultiRatAptProfileV7::SetRecord(int route, int bandwidthIndex, const SAptProfileRecord& record)
{
    const int slot = SlotOf(route, bandwidthIndex);
    if (slot < 0)
        return false;
    m_aptData[static_cast<std::size_t>(slot)] = record;
    return true;
}

bool CMultiRatAptProfileV7::IsSectionValid(int route, int bandwidthIndex) const
{
    const int slot = SlotOf(route, bandwidthIndex);
    return slot >= 0 && m_isSectionValid[static_cast<std::size_t>(slot)];
}

int CMultiRatAptProfileV7::LoadRouteTable(SRxRouteInfoV7* table)
{
    QString message;
    if (v7_route_table::Load(m_ratType, m_lteCapObj, m_nrCapObj, true, table, &message) == v7_route_table::ELoad::Ok)
        return EQuilAppStatusCode_Success;
    m_message = message;
    return EQuilAppStatusCode_General_Error;
}

QString CMultiRatAptProfileV7::SectionName(const SRxRouteInfoV7& table, int entry, int bandwidthIndex) const
{
    using namespace v7_txrx_texts;
    const int band = table.apt[entry].band;
    int ordinal = 0;
    for (int i = 0; i < entry; ++i) {
        if (table.apt[i].band == band)
            ++ordinal;
    }
    const bool nr = m_ratType == QUIL_V7_TXRX_RAT_NR;
    if (ordinal == 0)
        return QString::fromLatin1(nr ? kAptSectionNr : kAptSectionLte).arg(band).arg(bandwidthIndex);
    return QString::fromLatin1(nr ? kAptSectionNrCa : kAptSectionLteCa).arg(band).arg(ordinal - 1).arg(bandwidthIndex);
}

bool CMultiRatAptProfileV7::IsAnyTpcSectionExist(TIniFile* file)
{
    if (file == nullptr) {
        m_message = QLatin1String(v7_txrx_texts::kIniNull);
        return false;
    }
    SRxRouteInfoV7 table;
    if (LoadRouteTable(&table) != EQuilAppStatusCode_Success)
        return false;
    for (int i = 0; i < table.aptCount; ++i) {
        for (int k = 0; k < table.apt[i].bandwidthCount; ++k) {
            if (file->SectionExists(SectionName(table, i, k).toLatin1().constData()))
                return true;
        }
    }
    return false;
}

int CMultiRatAptProfileV7::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    // Routes the item has no slot for are refused before the file is looked at.
    if (v7_route_table::IsBeyondSlots(m_ratType, m_lteCapObj, m_nrCapObj, true, &m_message))
        return EQuilAppStatusCode_General_Error;
    SRxRouteInfoV7 table;
    if (!IsAnyTpcSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (const int code = LoadRouteTable(&table))
        return code;
    for (int i = 0; i < table.aptCount; ++i) {
        for (int k = 0; k < table.apt[i].bandwidthCount; ++k) {
            if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionName(table, i, k).toLatin1().constData(), &m_message))
                return EQuilAppStatusCode_Target_RfChipIdMismatch;
        }
    }
    m_isDataValid = false;
    std::fill(m_isSectionValid.begin(), m_isSectionValid.end(), false);
    for (int i = 0; i < table.aptCount; ++i) {
        const QUIL_V7AptRouteEntry& entry = table.apt[i];
        for (int k = 0; k < entry.bandwidthCount; ++k) {
            const QByteArray section = SectionName(table, i, k).toLatin1();
            if (!file->SectionExists(section.constData()))
                continue;
            AptLog(QStringLiteral("Read File: ") + QLatin1String(section));
            const int slot = SlotOf(entry.route, k);
            m_isDataValid = true;
            m_isSectionValid[static_cast<std::size_t>(slot)] = true;
            // Every field comes from its key or its default; a DC-DC level token of one character
            // keeps the level held before.
            SAptProfileRecord& record = m_aptData[static_cast<std::size_t>(slot)];
            record.band = entry.band;
            record.route = entry.route;
            if (const int code = ReadSection(file, section.constData(), &record))
                return code;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatAptProfileV7::ReadSection(TIniFile* file, const char* section, SAptProfileRecord* record)
{
    using namespace v7_txrx_texts;
    record->paSectionNumber = static_cast<std::uint8_t>(file->ReadInteger(section, kPaSectionNumberKey, 8));
    record->paModeNumber = static_cast<std::uint8_t>(file->ReadInteger(section, kPaModeNumberKey, 3));
    record->temperatureIndex = static_cast<std::uint8_t>(file->ReadInteger(section, kTemperatureIndexKey, 3));
    ReadAptByteList(file, section, kPaModePrfIdxKey, kAptPas, record->prfIndex);

    file->ParseUIntList(
        file->ReadString(section, kTxCompFrequencyKey, v7_values::ZeroList(v7_values::kFrequencies).c_str()).c_str(),
        record->frequencies, v7_values::kFrequencies);
    record->blockCount = v7_values::BlockCountOfFrequencies(record->frequencies, 0);
    AptLog(QStringLiteral("section blk count ") + QString::number(record->blockCount));

    std::uint8_t modeMap[kAptPaModes] = {};
    ReadAptByteList(file, section, kPaModeMapKey, kAptPaModes, modeMap);
    std::string levels[kAptPaModes];
    file->ParseStringList(
        file->ReadString(section, kDcDcLevelKey, "0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V").c_str(), levels,
        kAptPaModes);
    std::int32_t prf[kAptPaModes] = {};
    ParseIntList(file->ReadString(section, kPaControlPrfKey, v7_values::ZeroList(kAptPaModes).c_str()).c_str(), prf,
                 kAptPaModes);
    std::int16_t paGain[kAptPaModes] = {};
    std::string outside;
    if (!v7_values::ReadUnsignedQ5List(file, section, kPaControlPaGainKey, v7_values::ZeroList(kAptPaModes), paGain,
                                       kAptPaModes, &outside)) {
        m_message = QStringLiteral("The file \"%1\" cannot be read: [%2] %3: \"%4\" is outside %5.")
                        .arg(QString::fromStdWString(file->FileName()), QLatin1String(section),
                             QLatin1String(kPaControlPaGainKey), QString::fromStdString(outside),
                             QLatin1String(v7_values::kUnsignedQ5Range));
        return EQuilAppStatusCode_File_OperationProblem;
    }
    std::uint8_t qam256[kAptPaModes] = {};
    ReadAptByteList(file, section, kQam256UsageKey, kAptPaModes, qam256);
    for (int m = 0; m < kAptPaModes; ++m) {
        QUIL_V7AptPaModeEntry& mode = record->paModes[m];
        mode.modeMap = modeMap[m];
        if (!v7_values::ParseDcDcLevelText(levels[m], &mode.dcdcLevel)) {
            m_message = QStringLiteral("[%1] %2: \"%3\" is not a voltage")
                            .arg(QLatin1String(section), QLatin1String(kDcDcLevelKey), QString::fromStdString(levels[m]));
            return EQuilAppStatusCode_File_OperationProblem;
        }
        // The 16-bit field keeps what a whole number of 1/32 units of the file's integer gives.
        mode.prf = static_cast<std::int16_t>(static_cast<std::uint32_t>(prf[m]) * 32u);
        mode.paGain = paGain[m];
        mode.qam256Usage = qam256[m] != 0 ? 1 : 0;
    }

    for (int pa = 0; pa < kAptPas; ++pa)
        v7_values::ReadQ5List(file, section, AptKey(kCouplerLossKey, pa), "0", &record->couplerLoss[pa], 1);
    for (int pa = 0; pa < kAptPas; ++pa) {
        v7_values::ReadQ5List(file, section, AptKey(kTempOffsetPaGainKey, pa), v7_values::ZeroList(kAptTemperatures),
                              record->temperatureOffsetPaGain[pa], kAptTemperatures);
        v7_values::ReadQ5List(file, section, AptKey(kTempOffsetPowerDetectorKey, pa),
                              v7_values::ZeroList(kAptTemperatures), record->temperatureOffsetPowerDetector[pa],
                              kAptTemperatures);
    }
    for (int pa = 0; pa < kAptPas; ++pa) {
        v7_values::ReadQ5List(file, section, AptKey(kTxCompPaGainKey, pa), v7_values::ZeroList(v7_values::kFrequencies),
                              record->txCompPaGain[pa], v7_values::kFrequencies);
        v7_values::ReadQ5List(file, section, AptKey(kTxCompPowerDetectorKey, pa),
                              v7_values::ZeroList(v7_values::kFrequencies), record->txCompPowerDetector[pa],
                              v7_values::kFrequencies);
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatAptProfileV7::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    SRxRouteInfoV7 table;
    if (const int code = LoadRouteTable(&table))
        return code;
    for (int i = 0; i < table.aptCount; ++i) {
        const QUIL_V7AptRouteEntry& entry = table.apt[i];
        for (int k = 0; k < entry.bandwidthCount; ++k) {
            const int slot = SlotOf(entry.route, k);
            if (!m_isSectionValid[static_cast<std::size_t>(slot)])
                continue;
            const QByteArray section = SectionName(table, i, k).toLatin1();
            if (m_ratType == QUIL_V7_TXRX_RAT_NR)
                m_rfCapSet.WriteNrRfChipId(file, section.constData());
            else
                m_rfCapSet.WriteLteRfChipId(file, section.constData());
            SAptProfileRecord& record = m_aptData[static_cast<std::size_t>(slot)];
            record.route = entry.route;
            WriteSection(file, section.constData(), record);
        }
    }
    return EQuilAppStatusCode_Success;
}

void CMultiRatAptProfileV7::WriteSection(TIniFile* file, const char* section, const SAptProfileRecord& record)
{
    using namespace v7_txrx_texts;
    file->WriteInteger(section, kCompRouteKey, record.route);
    file->WriteInteger(section, kTemperatureIndexKey, record.temperatureIndex);
    file->WriteInteger(section, kPaSectionNumberKey, record.paSectionNumber);
    file->WriteInteger(section, kPaModeNumberKey, record.paModeNumber);
    WriteAptByteList(file, section, kPaModePrfIdxKey, record.prfIndex, kAptPas);
    AptLog(QStringLiteral("Write file: ") + QLatin1String(section));

    char* text = nullptr;
    file->FormatUIntList(&text, record.frequencies, v7_values::kFrequencies, kAptListSeparator);
    file->WriteString(section, kTxCompFrequencyKey, text);

    std::uint8_t modeMap[kAptPaModes];
    std::string levels;
    std::int16_t prf[kAptPaModes];
    std::int16_t paGain[kAptPaModes];
    std::uint8_t qam256[kAptPaModes];
    for (int m = 0; m < kAptPaModes; ++m) {
        const QUIL_V7AptPaModeEntry& mode = record.paModes[m];
        modeMap[m] = mode.modeMap;
        levels += (m == 0 ? "" : ",") + v7_values::DcDcLevelText(mode.dcdcLevel);
        prf[m] = static_cast<std::int16_t>(mode.prf / 32);
        paGain[m] = mode.paGain;
        qam256[m] = mode.qam256Usage;
    }
    WriteAptByteList(file, section, kPaModeMapKey, modeMap, kAptPaModes);
    file->WriteString(section, kDcDcLevelKey, levels.c_str());
    file->FormatShortList(&text, prf, kAptPaModes, kAptListSeparator);
    file->WriteString(section, kPaControlPrfKey, text);
    v7_values::WriteUnsignedQ5List(file, section, kPaControlPaGainKey, paGain, kAptPaModes);
    WriteAptByteList(file, section, kQam256UsageKey, qam256, kAptPaModes);

    for (int pa = 0; pa < kAptPas; ++pa)
        file->WriteDouble(section, AptKey(kCouplerLossKey, pa).c_str(), record.couplerLoss[pa] / 32.0);
    for (int pa = 0; pa < kAptPas; ++pa) {
        v7_values::WriteQ5List(file, section, AptKey(kTempOffsetPaGainKey, pa), record.temperatureOffsetPaGain[pa],
                               kAptTemperatures);
        v7_values::WriteQ5List(file, section, AptKey(kTempOffsetPowerDetectorKey, pa),
                               record.temperatureOffsetPowerDetector[pa], kAptTemperatures);
    }
    for (int pa = 0; pa < kAptPas; ++pa) {
        v7_values::WriteQ5List(file, section, AptKey(kTxCompPaGainKey, pa), record.txCompPaGain[pa],
                               v7_values::kFrequencies);
        v7_values::WriteQ5List(file, section, AptKey(kTxCompPowerDetectorKey, pa), record.txCompPowerDetector[pa],
                               v7_values::kFrequencies);
    }
}

int CMultiRatAptProfileV7::SendWrite(QUIL_V7TxRxWriteRequest* request, QUIL_V7TxRxWriteConfirm* confirm)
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
    if (confirm->status.l1Status == 0) {
        char text[QUIL_V7_STATUS_TEXT + 1] = {};
        std::memcpy(text, confirm->status.aptText, QUIL_V7_STATUS_TEXT);
        m_message = QString::fromLatin1(v7_txrx_texts::kL1StatusApt).arg(0).arg(QString::fromUtf8(text));
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatAptProfileV7::DownloadToFlash()
{
    m_message.clear();
    SRxRouteInfoV7 table;
    if (const int code = LoadRouteTable(&table))
        return code;
    // About 174 KB: kept off the worker thread's stack.
    auto request = std::make_unique<QUIL_V7TxRxWriteRequest>();
    auto confirm = std::make_unique<QUIL_V7TxRxWriteConfirm>();
    std::memset(request.get(), 0, sizeof(*request));
    // Every record's block count is checked before the first write, so a refused record leaves
    // the target as it was.
    for (int i = 0; i < table.aptCount; ++i) {
        const QUIL_V7AptRouteEntry& entry = table.apt[i];
        for (int k = 0; k < entry.bandwidthCount; ++k) {
            const std::size_t slot = static_cast<std::size_t>(SlotOf(entry.route, k));
            const int blocks = m_aptData[slot].blockCount;
            if (m_isSectionValid[slot] && (blocks < 1 || blocks > v7_values::kMaxRecordBlocks)) {
                m_message = v7_route_table::OverLimitMessage(v7_txrx_texts::kAptOverMaxBlocksHead, blocks,
                                                             v7_values::kMaxRecordBlocks);
                return EQuilAppStatusCode_General_Error;
            }
        }
    }
    int total = 0;
    int result = EQuilAppStatusCode_General_NotExecuted;
    for (int i = 0; i < table.aptCount; ++i) {
        const QUIL_V7AptRouteEntry& entry = table.apt[i];
        for (int k = 0; k < entry.bandwidthCount; ++k) {
            const int slot = SlotOf(entry.route, k);
            const bool valid = m_isSectionValid[static_cast<std::size_t>(slot)];
            AptLog(QStringLiteral("add to download: route ") + QString::number(entry.route) + QStringLiteral(" bw") +
                   QString::number(entry.bandwidths[k]));
            AptLog(QStringLiteral("    isValid = ") + QString::number(valid ? 1 : 0));
            if (!valid)
                continue;
            const SAptProfileRecord& record = m_aptData[static_cast<std::size_t>(slot)];
            const int blocks = record.blockCount;
            v7_route_table::LogBlockTotals(total, static_cast<int>(blocks));
            while (total + blocks > kBlocksPerRequest) {
                v7_route_table::LogSwitchRoute(entry.route);
                AptLog(QStringLiteral("-----> total blk num: ") + QString::number(total) +
                       QStringLiteral(" start download...."));
                result = SendWrite(request.get(), confirm.get());
                if (result != 0)
                    return result;
                std::memset(request.get(), 0, sizeof(*request));
                total = 0;
            }
            const int info = request->aptCount;
            request->apt[info].bandwidth = entry.bandwidths[k];
            request->apt[info].blockCount = static_cast<std::uint16_t>(blocks);
            request->apt[info].route = record.route;
            request->aptCount = static_cast<std::uint16_t>(info + 1);
            AptLog(QStringLiteral("    [") + QString::number(info) + QStringLiteral("][request] data info: route = ") +
                   QString::number(record.route) + QStringLiteral(", bw[") + QString::number(k) +
                   QStringLiteral("] = ") + QString::number(entry.bandwidths[k]) + QStringLiteral(", blknum = ") +
                   QString::number(blocks));
            for (int b = 0; b < blocks; ++b) {
                AptLog(QStringLiteral("         [request] current blk data idx = ") + QString::number(total) +
                       QStringLiteral(", band = ") + QString::number(record.band));
                request->aptBlocks[total] = apt_blocks::BlockOf(record, b);
                ++total;
            }
        }
    }
    if (total > 0) {
        AptLog(QStringLiteral("-----> total blk num: ") + QString::number(total) +
               QStringLiteral(" start download...."));
        return SendWrite(request.get(), confirm.get());
    }
    return result;
}

int CMultiRatAptProfileV7::Receive(QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm,
                                   const SRxRouteInfoV7& table, const QMap<int, int>& tableIndexOfRoute)
{
    using namespace v7_txrx_texts;
    request->ratType = m_ratType;
    std::memset(confirm, 0, sizeof(*confirm));
    const int result =
        QUIL_MMRf_GetTxRxCalDataV7_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request, confirm);
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        AptLog(QLatin1String(kReceiveFailed) + m_message);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    if (confirm->status.l1Status != 1) {
        char text[QUIL_V7_STATUS_TEXT + 1] = {};
        std::memcpy(text, confirm->status.aptText, QUIL_V7_STATUS_TEXT);
        m_message = QString::fromLatin1(kL1StatusApt).arg(confirm->status.l1Status).arg(QString::fromUtf8(text));
        AptLog(QLatin1String(kReceiveFailed) + m_message);
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    AptLog(QLatin1String(kReceiveOk));
    m_isDataValid = true;
    if (confirm->aptCount > kBlocksPerRequest) {
        m_message = v7_route_table::OverLimitMessage("APT entry count(", confirm->aptCount, kBlocksPerRequest);
        return EQuilAppStatusCode_General_Error;
    }
    int counter = 0;
    for (int i = 0; i < confirm->aptCount; ++i) {
        const QUIL_V7AptReadInfo& info = confirm->apt[i];
        int k = -1;
        const auto found = tableIndexOfRoute.constFind(info.route);
        if (found != tableIndexOfRoute.cend()) {
            const QUIL_V7AptRouteEntry& entry = table.apt[found.value()];
            for (int j = 0; j < entry.bandwidthCount && k < 0; ++j) {
                if (entry.bandwidths[j] == info.bandwidth)
                    k = j;
            }
        }
        if (k < 0) {
            m_message = QLatin1String(kAptNoBandwidthIndex) + QString::number(info.route) + QStringLiteral("  bandwidth") +
                        QString::number(info.bandwidth);
            return EQuilAppStatusCode_Target_RfCapabilityProblem;
        }
        // The blocks an entry claims must lie in the confirm's block area.
        if (info.blockCount < 1 || info.blockCount > v7_values::kMaxRecordBlocks ||
            counter + info.blockCount > kBlocksPerRequest) {
            m_message =
                v7_route_table::OverLimitMessage(kAptOverMaxBlocksHead, info.blockCount, v7_values::kMaxRecordBlocks);
            return EQuilAppStatusCode_General_Error;
        }
        AptLog(QStringLiteral("    [") + QString::number(i) + QStringLiteral("][confirm] data info: route = ") +
               QString::number(info.route) + QStringLiteral(", bw[") + QString::number(k) + QStringLiteral("] = ") +
               QString::number(info.bandwidth) + QStringLiteral(", blkNum = ") + QString::number(info.blockCount));
        const int slot = SlotOf(info.route, k);
        m_isSectionValid[static_cast<std::size_t>(slot)] = true;
        SAptProfileRecord& record = m_aptData[static_cast<std::size_t>(slot)];
        apt_blocks::RecordFromBlocks(&confirm->aptBlocks[counter], info.blockCount, info.route, &record);
        for (int b = 0; b < info.blockCount; ++b) {
            AptLog(QStringLiteral("         [confirm]blk_data_idx = ") + QString::number(counter) +
                   QStringLiteral(", band = ") + QString::number(confirm->aptBlocks[counter].band));
            ++counter;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatAptProfileV7::UploadFromFlash()
{
    using namespace v7_txrx_texts;
    m_message.clear();
    m_isDataValid = false;
    std::fill(m_isSectionValid.begin(), m_isSectionValid.end(), false);
    auto blockInfo = std::make_unique<QUIL_V7BlockInfoConfirm>();
    int result = v7_route_table::ReadBlockInfo(ConnectionContext(), m_ratType, kAptNoBlockInfo, blockInfo.get(), &m_message);
    if (result != 0)
        return result;
    if (blockInfo->aptCount > QUIL_V7_APT_ROUTES) {
        m_message = v7_route_table::OverLimitMessage("APT route count(", blockInfo->aptCount, QUIL_V7_APT_ROUTES);
        return EQuilAppStatusCode_General_Error;
    }
    QMap<int, int> blockInfoOfRoute;
    for (int i = 0; i < blockInfo->aptCount; ++i)
        blockInfoOfRoute.insert(blockInfo->apt[i].route, i);
    SRxRouteInfoV7 table;
    if (const int code = LoadRouteTable(&table))
        return code;

    auto request = std::make_unique<QUIL_V7TxRxReadRequest>();
    auto confirm = std::make_unique<QUIL_V7TxRxReadConfirm>();
    std::memset(request.get(), 0, sizeof(*request));
    int total = 0;
    result = EQuilAppStatusCode_General_NotExecuted;
    QMap<int, int> tableIndexOfRoute;
    for (int i = 0; i < table.aptCount; ++i) {
        const QUIL_V7AptRouteEntry& entry = table.apt[i];
        tableIndexOfRoute.insert(entry.route, i);
        const auto info = blockInfoOfRoute.constFind(entry.route);
        if (info == blockInfoOfRoute.cend()) {
            m_message = QLatin1String(kNoBlockInfoForRoute) + QString::number(entry.route);
            return EQuilAppStatusCode_Target_RfCapabilityProblem;
        }
        AptLog(QStringLiteral("add to upload: current route ") + QString::number(entry.route));
        for (int k = 0; k < entry.bandwidthCount; ++k) {
            const std::uint32_t blocks = blockInfo->apt[info.value()].blockCounts[k];
            // A bandwidth without blocks has nothing to read.
            if (blocks == 0)
                continue;
            if (blocks > static_cast<std::uint32_t>(v7_values::kMaxRecordBlocks)) {
                m_message = v7_route_table::OverLimitMessage(
                    kAptOverMaxBlocksHead, static_cast<int>(std::min<std::uint32_t>(blocks, 0x7FFFFFFFu)),
                    v7_values::kMaxRecordBlocks);
                return EQuilAppStatusCode_General_Error;
            }
            v7_route_table::LogBlockTotals(total, static_cast<int>(blocks));
            while (total + static_cast<int>(blocks) > kBlocksPerRequest) {
                v7_route_table::LogSwitchRoute(entry.route);
                AptLog(QStringLiteral(" -----> total blk num: ") + QString::number(total) +
                       QStringLiteral(" start upload...."));
                result = Receive(request.get(), confirm.get(), table, tableIndexOfRoute);
                if (result != 0)
                    return result;
                std::memset(request.get(), 0, sizeof(*request));
                total = 0;
            }
            const int index = request->aptCount;
            request->apt[index].blockCount = static_cast<std::uint16_t>(blocks);
            request->apt[index].route = entry.route;
            request->apt[index].bandwidth = entry.bandwidths[k];
            request->aptCount = static_cast<std::uint8_t>(index + 1);
            AptLog(QStringLiteral("        [") + QString::number(index) +
                   QStringLiteral("][request] data info: route = ") + QString::number(entry.route) +
                   QStringLiteral(", bw[") + QString::number(k) + QStringLiteral("] = ") +
                   QString::number(entry.bandwidths[k]) + QStringLiteral(", blknum = ") + QString::number(blocks));
            total += static_cast<int>(blocks);
        }
    }
    if (total > 0) {
        AptLog(QStringLiteral("-----> total blk num: ") + QString::number(total) + QStringLiteral(" start upload...."));
        result = Receive(request.get(), confirm.get(), table, tableIndexOfRoute);
    }
    return result;
}
