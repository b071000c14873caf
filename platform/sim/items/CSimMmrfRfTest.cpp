/*
 * Answers the MMRF commands of the simulated handset: temperature ADC, MIPI registers, TAS states
 * and car-kit mapping. A command journals what was asked in detail, builds the capability record
 * and refuses what that record does not allow; only then does it use the profile's section or the
 * blocks kept by the target. The TAS setters and getters share one kept block, while each MIPI
 * register written has a block of its own that later reads find. A refusal shows in detail and the
 * result code, whereas an unreadable profile entry is named in problem with QUIL_CORE_ERROR.
 * Commands that return a record build it locally and hand it over only on success.
 */
#include "sim/items/CSimMmrfRfTest.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <QStringList>
#include <QVector>

#include "sim/capability/CSimMmrfCapability.h"
#include "sim/capability/SimMmrfRats.h"
#include "sim/items/SimItemCallFrame.h"
#include "sim/items/SimRfTestSection.h"

namespace {

const CSimRfTestSection kMmrfRfSection(QStringLiteral("MmrfRfTest"));
const QString kMmrfTasBlock = QStringLiteral("mmrf_tas");

// The TAS settings the target keeps per RAT: the older interface's state and the V7 force flag
// with its TX and RX states.
struct STasKept {
    // Zero-based, although SetTas receives states counted from 1. The other three arrays belong to
    // the V7 commands; as all four share one block, a setter must load it before changing its own
    // part.
    std::uint8_t state[simmmrf::kRatCount];
    std::uint8_t forced[simmmrf::kRatCount];
    std::uint8_t tx[simmmrf::kRatCount];
    std::uint8_t rx[simmmrf::kRatCount];
};

// A kept register: written flag, then the two data words.
struct SMipiKept {
    // Tells a register that was written with 0 from one never written, which reads from the
    // profile instead.
    std::uint32_t written;
    std::uint32_t data;
    std::uint32_t data2;
};

// Names the block of one register; port is zero-based, not the request's number. Port 1, USID 0x0f
// and address 0x1c give "mmrf_mipi_1_0f_001c". Reads and writes must both come through here to
// meet at the same block.
QString MmrfMipiBlock(int port, int usid, int address)
{
    return QStringLiteral("mmrf_mipi_%1_%2_%3")
        .arg(port)
        .arg(usid, 2, 16, QLatin1Char('0'))
        .arg(address, 4, 16, QLatin1Char('0'));
}

QString MmrfProblem(const char* key)
{
    return kMmrfRfSection.Name() + QLatin1Char('/') + QLatin1String(key);
}

bool MmrfCapabilityOf(SSimCallScope& s, QUIL_MmrfCapability* record, QString* problem)
{
    return CSimMmrfCapability::Build(s.profile, s.modem, record, problem);
}

// A whole number from a text (decimal or 0x hexadecimal) within low to high.
bool MmrfNumber(const QString& text, long long low, long long high, long long* value)
{
    // Base 0 follows the C prefixes, so "0x10" reads as 16 and "010" as octal 8. On failure *value
    // stays as it was, which lets callers preset a default.
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok, 0);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// The comma-separated entries of a key, each split at ':'.
QVector<QStringList> MmrfEntries(const CSimProfile& profile, const char* key, bool* present)
{
    // An empty text counts as absent and lets callers use their defaults. A lone "," is present
    // but gives no entries, which is how a profile asks for an empty list. Fields are not trimmed
    // here; MmrfNumber trims the numeric ones.
    QVector<QStringList> out;
    const QString text = kMmrfRfSection.Text(profile, key);
    *present = !text.isEmpty();
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(entry.trimmed().split(QLatin1Char(':')));
    return out;
}

// One RAT bit of a mask; -1 when the mask holds none or several, or a bit beyond the RATs.
int MmrfSingleRat(std::uint32_t mask)
{
    // Comparing the whole mask with one bit refuses empty and mixed masks in one test: 0x08 gives
    // 3, 0x50 gives -1.
    for (int r = 0; r < simmmrf::kRatCount; ++r) {
        if (mask == (1u << r))
            return r;
    }
    return -1;
}

// The count sits in bits 17 to 24 of the word: 0x60000 means 3 states. It is at most 255, so a
// state below it fits the bytes of STasKept.
std::uint32_t MmrfTasStateCount(std::uint32_t word)
{
    return (word >> 17) & 0xFFu;
}

// The bands of one RAT's TAS state, from TasBands (GSM and TDSCDMA as band-name indexes).
bool MmrfTasBands(const CSimProfile& profile, int rat, QVector<std::uint16_t>* bands, QString* problem)
{
    bool present = false;
    QVector<QStringList> entries = MmrfEntries(profile, "TasBands", &present);
    if (!present) {
        static const char* const kDefault[] = {"GSM:1", "GSM:2",      "TDSCDMA:0",  "C2K:0",  "WCDMA:1",
                                               "LTE_TDD:38", "LTE_FDD:1", "LTE_FDD:3", "NR:78"};
        for (const char* entry : kDefault)
            entries.append(QString::fromLatin1(entry).split(QLatin1Char(':')));
    }
    // Each entry is checked before the RAT is compared, so a malformed entry for one RAT also
    // fails the query for another. A band listed twice is reported twice.
    for (const QStringList& entry : entries) {
        long long band = 0;
        const int entryRat = entry.size() == 2 ? simmmrf::RatIndex(entry.at(0)) : -1;
        if (entryRat < 0 || !MmrfNumber(entry.at(1), 0, 65535, &band)) {
            *problem = MmrfProblem("TasBands");
            return false;
        }
        if (entryRat != rat)
            continue;
        // Callers write the bands into the fixed array of their result without a further check, so
        // the limit has to hold here. It counts the bands of the asked RAT alone.
        if (bands->size() == MMRF_TAS_BAND_MAX) {
            *problem = MmrfProblem("TasBands") + QStringLiteral(" holds more than 32 bands of a RAT");
            return false;
        }
        bands->append(static_cast<std::uint16_t>(band));
    }
    return true;
}

STasKept MmrfLoadTas(SSimCallScope& s)
{
    return LoadStruct<STasKept>(s.target, kMmrfTasBlock);
}

// The whole block is replaced, so kept must come from MmrfLoadTas with only the wanted RATs
// changed. When the store fails, its error goes to the journal and the caller returns
// QUIL_CORE_ERROR.
bool MmrfStoreTas(SSimCallScope& s, const STasKept& kept, QString* detail)
{
    if (StoreStruct(s.target, kMmrfTasBlock, kept))
        return true;
    *detail += QStringLiteral(";state=") + s.target.State().LastError();
    return false;
}

// The RATs of a TAS set: a mask without RATs, or one naming a RAT the target has no TAS for, is
// refused.
bool MmrfCheckTasMask(std::uint32_t mask, std::uint32_t tasRats, QString* detail)
{
    // One foreign bit refuses the whole set, so no RAT is changed in part: with tasRats 0x70, a
    // mask of 0x11 fails because of bit 0.
    if (mask == 0 || (mask & ~tasRats) != 0) {
        *detail += QStringLiteral(";rats=0x%1:refused").arg(mask, 0, 16);
        return false;
    }
    return true;
}

}  // namespace

bool CSimMmrfRfTest::TadcTemperatures(const CSimProfile& profile, std::int16_t points[8], QString* problem)
{
    static const std::int16_t kDefault[8] = {-20, 0, 20, 35, 50, 65, 80, 95};
    // points is a pointer here, so the size must come from kDefault. The defaults stand when the
    // key is absent; after a false return, points may hold a mix of defaults and parsed values and
    // is not to be used.
    std::memcpy(points, kDefault, sizeof(kDefault));
    const QString text = kMmrfRfSection.Text(profile, "TadcTemperatures");
    if (text.isEmpty())
        return true;
    // Empty parts are kept, so a trailing comma makes nine values and is refused.
    const QStringList values = text.split(QLatin1Char(','));
    if (values.size() != 8) {
        *problem = MmrfProblem("TadcTemperatures");
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        long long v = 0;
        if (!MmrfNumber(values.at(i), -32768, 32767, &v)) {
            *problem = MmrfProblem("TadcTemperatures");
            return false;
        }
        points[i] = static_cast<std::int16_t>(v);
    }
    return true;
}

int CSimMmrfRfTest::TadcMeasure(SSimCallScope& s, const MMRfTestCmdGetRfTemp& req, MMRfTestResultGetRfTemp* result,
                                QString* detail, QString* problem)
{
    *detail += SimRequestDetail(QByteArray(reinterpret_cast<const char*>(&req), sizeof(req)));
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem))
        return QUIL_CORE_ERROR;
    // Bit 0 of the word says that the ADC is there, and the bits from 2 up give the number of
    // sensors: 0x0D means present with 3 sensors.
    if ((cap.tadc & 1u) == 0) {
        *detail += QStringLiteral(";tadc=none");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // A count of 0 is accepted and gives sums of 0.
    if (req.measureCount < 0) {
        *detail += QStringLiteral(";count=%1:refused").arg(req.measureCount);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // One reading serves all sensors unless the profile lists its own. The list cannot become
    // empty, since a text that is not empty splits into at least one part and a part without a
    // number fails; the lookup below depends on that.
    QVector<long long> readings{2000};
    const QString text = kMmrfRfSection.Text(s.profile, "TadcReadings");
    if (!text.isEmpty()) {
        readings.clear();
        for (const QString& value : text.split(QLatin1Char(','))) {
            long long v = 0;
            if (!MmrfNumber(value, 0, 65535, &v) || readings.size() == MMRF_TADC_SENSOR_MAX) {
                *problem = MmrfProblem("TadcReadings");
                return QUIL_CORE_ERROR;
            }
            readings.append(v);
        }
    }
    const int sensors = static_cast<int>(std::min<std::uint32_t>(cap.tadc >> 2, MMRF_TADC_SENSOR_MAX));
    MMRfTestResultGetRfTemp out{};
    QStringList sums;
    for (int i = 0; i < sensors; ++i) {
        // Sensors beyond the list repeat its last reading. With readings 1900 and 2000, three
        // sensors and a count of 8, the sums are 15200, 16000 and 16000.
        const long long reading = readings.at(std::min<int>(i, readings.size() - 1));
        out.adcSum[i] = static_cast<std::uint32_t>(reading * req.measureCount);
        sums << QString::number(out.adcSum[i]);
    }
    *result = out;
    *detail += QStringLiteral(";count=%1;sums=%2").arg(req.measureCount).arg(sums.join(QLatin1Char('/')));
    return QUIL_CORE_OK;
}

namespace {

// The port, type, USID and address a register access names; false (2) when the target has no such
// port or type.
bool MmrfCheckMipiAccess(SSimCallScope& s, const MMRfTestCmdMipiCtrlData& record, QString* detail, QString* problem,
                     int* result)
{
    *detail += QStringLiteral(";port=%1;type=%2;usid=0x%3;addr=0x%4")
                   .arg(record.mipiPort)
                   .arg(record.rwType)
                   .arg(record.usid, 0, 16)
                   .arg(record.address, 0, 16);
    // The access is journalled before this point, so a refused one can still be seen there.
    // *result is set only when false is returned.
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem)) {
        *result = QUIL_CORE_ERROR;
        return false;
    }
    if ((cap.mipiPorts & 1u) == 0) {
        *detail += QStringLiteral(";mipi=none");
        *result = QUIL_CORE_NOT_SUPPORTED;
        return false;
    }
    const int ports = static_cast<int>((cap.mipiPorts >> 2) & 0xFFu);
    // Requests number the ports from 3. A word of 0x11 means present with 4 ports, which accepts 3
    // to 6; after this check, taking 3 from the port cannot go below 0.
    if (record.mipiPort < 3 || record.mipiPort >= 3 + ports || record.rwType > 4) {
        *detail += QStringLiteral(";refused");
        *result = QUIL_CORE_INVALID_ARGUMENT;
        return false;
    }
    return true;
}

}  // namespace

// Finds a register's value in three steps: what was last written, else the profile's MipiRegisters
// entry, else a computed pattern. Reading stores nothing, so an unwritten register keeps following
// the profile.
int CSimMmrfRfTest::MipiRead(SSimCallScope& s, const QByteArray& request, MMRfTestCmdMipiCtrlData* record,
                             QString* detail, QString* problem)
{
    MMRfTestCmdMipiCtrlData asked{};
    // The request carries port, type and USID in bytes 0 to 2 and the address from byte 4; byte 3
    // is passed over. The address is copied because the bytes need not be aligned for it.
    asked.mipiPort = static_cast<std::uint8_t>(request.at(0));
    asked.rwType = static_cast<std::uint8_t>(request.at(1));
    asked.usid = static_cast<std::uint8_t>(request.at(2));
    std::memcpy(&asked.address, request.constData() + 4, sizeof(asked.address));
    int result = QUIL_CORE_OK;
    if (!MmrfCheckMipiAccess(s, asked, detail, problem, &result))
        return result;
    // From here on the port is zero-based, as in the block names and in the MipiRegisters entries.
    const int port = asked.mipiPort - 3;
    SMipiKept kept = LoadStruct<SMipiKept>(s.target, MmrfMipiBlock(port, asked.usid, asked.address));
    // Skipped for a written register, so a write outranks the profile and a malformed
    // MipiRegisters goes unnoticed there.
    if (kept.written == 0) {
        // Never written: the profile's value, else a pattern of the register's identity.
        kept.data = static_cast<std::uint32_t>((asked.address ^ (asked.usid << 4) ^ port) & 0xFF);
        bool present = false;
        // An entry is port:usid:address:value. The loop does not stop at a match, so later entries
        // are still checked and the last of several for one register wins.
        for (const QStringList& entry : MmrfEntries(s.profile, "MipiRegisters", &present)) {
            long long p = 0, usid = 0, addr = 0, value = 0;
            if (entry.size() != 4 || !MmrfNumber(entry.at(0), 0, 7, &p) || !MmrfNumber(entry.at(1), 0, 255, &usid) ||
                !MmrfNumber(entry.at(2), 0, 65535, &addr) || !MmrfNumber(entry.at(3), 0, 0xFFFFFFFFLL, &value)) {
                *problem = MmrfProblem("MipiRegisters");
                return QUIL_CORE_ERROR;
            }
            if (p == port && usid == asked.usid && addr == asked.address)
                kept.data = static_cast<std::uint32_t>(value);
        }
    }
    asked.data = kept.data;
    asked.data2 = kept.data2;
    asked.targetWord = 1;
    *record = asked;
    *detail += QStringLiteral(";data=0x%1;data2=0x%2").arg(kept.data, 0, 16).arg(kept.data2, 0, 16);
    return QUIL_CORE_OK;
}

int CSimMmrfRfTest::MipiWrite(SSimCallScope& s, const MMRfTestCmdMipiCtrlData& record, QString* detail,
                              QString* problem)
{
    int result = QUIL_CORE_OK;
    if (!MmrfCheckMipiAccess(s, record, detail, problem, &result))
        return result;
    // Setting the flag makes later reads return these words, even when both are 0.
    const SMipiKept kept{1, record.data, record.data2};
    *detail += QStringLiteral(";data=0x%1;data2=0x%2").arg(record.data, 0, 16).arg(record.data2, 0, 16);
    if (!StoreStruct(s.target, MmrfMipiBlock(record.mipiPort - 3, record.usid, record.address), kept)) {
        *detail += QStringLiteral(";state=") + s.target.State().LastError();
        return QUIL_CORE_ERROR;
    }
    return QUIL_CORE_OK;
}

int CSimMmrfRfTest::SetTas(SSimCallScope& s, const MMRfTestCmdSetTas& req, QString* detail, QString* problem)
{
    *detail += SimRequestDetail(QByteArray(reinterpret_cast<const char*>(&req), sizeof(req)));
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem))
        return QUIL_CORE_ERROR;
    // Bit 0 marks the older TAS interface as present, and bits 2 to 8 hold its RATs: 0x1FD offers
    // all seven. The V7 commands test cap.tas in the same way.
    if ((cap.ratMask40 & 1u) == 0) {
        *detail += QStringLiteral(";generation=V7");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    if (!MmrfCheckTasMask(req.ratMask, (cap.ratMask40 >> 2) & 0x7Fu, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    // State 1 is the first TAS state.
    if (req.tasState < 1 || req.tasState > MmrfTasStateCount(cap.utas)) {
        *detail += QStringLiteral(";state=%1:refused").arg(req.tasState);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // Loading first keeps the RATs outside the mask and the V7 settings as they were.
    STasKept kept = MmrfLoadTas(s);
    for (int r = 0; r < simmmrf::kRatCount; ++r) {
        if ((req.ratMask >> r) & 1u)
            kept.state[r] = static_cast<std::uint8_t>(req.tasState - 1);
    }
    return MmrfStoreTas(s, kept, detail) ? QUIL_CORE_OK : QUIL_CORE_ERROR;
}

int CSimMmrfRfTest::SetTasV7(SSimCallScope& s, const MMRfTestCmdSetTasV7& req, QString* detail, QString* problem)
{
    *detail += SimRequestDetail(QByteArray(reinterpret_cast<const char*>(&req), sizeof(req)));
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem))
        return QUIL_CORE_ERROR;
    if ((cap.tas & 1u) == 0) {
        *detail += QStringLiteral(";generation=older");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    if (!MmrfCheckTasMask(req.ratMask, (cap.tas >> 2) & 0x7Fu, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    // Here the states count from 0, so 3 states allow 0 to 2. They are checked only when forcing,
    // because a release ignores them.
    const std::uint32_t states = MmrfTasStateCount(cap.tas);
    if (req.forceTas > 1 || (req.forceTas == 1 && (req.txState >= states || req.rxState >= states))) {
        *detail += QStringLiteral(";force=%1;tx=%2;rx=%3:refused").arg(req.forceTas).arg(req.txState).arg(req.rxState);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    STasKept kept = MmrfLoadTas(s);
    for (int r = 0; r < simmmrf::kRatCount; ++r) {
        if ((req.ratMask >> r) & 1u) {
            kept.forced[r] = req.forceTas;
            // Releasing the force also clears the pair, so GetTasStateV7 then reports 0 and 0 and
            // not the states last forced.
            kept.tx[r] = req.forceTas == 1 ? req.txState : 0;
            kept.rx[r] = req.forceTas == 1 ? req.rxState : 0;
        }
    }
    return MmrfStoreTas(s, kept, detail) ? QUIL_CORE_OK : QUIL_CORE_ERROR;
}

int CSimMmrfRfTest::GetTasState(SSimCallScope& s, std::uint16_t ratMask, MMRfTestCmdGetTasStateCfgV5Cnf* cnf,
                                QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rats=0x%1").arg(ratMask, 0, 16);
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem))
        return QUIL_CORE_ERROR;
    if ((cap.ratMask40 & 1u) == 0) {
        *detail += QStringLiteral(";generation=V7");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // A query answers for one RAT, unlike the setters, which take several at once.
    const int rat = MmrfSingleRat(ratMask);
    if (rat < 0 || (((cap.ratMask40 >> 2) >> rat) & 1u) == 0) {
        *detail += QStringLiteral(":refused");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QVector<std::uint16_t> bands;
    if (!MmrfTasBands(s.profile, rat, &bands, problem))
        return QUIL_CORE_ERROR;
    // Cut to the room of the state lists, as the capability may count more states than an entry
    // holds.
    const int states = static_cast<int>(std::min<std::uint32_t>(MmrfTasStateCount(cap.utas), MMRF_TAS_STATE_MAX));
    const std::uint8_t state = MmrfLoadTas(s).state[rat];
    // Built apart on the heap and copied at the end, so a failure leaves *cnf alone and entries
    // beyond the band count read as zero.
    auto out = std::make_unique<MMRfTestCmdGetTasStateCfgV5Cnf>();
    std::memset(out.get(), 0, sizeof(*out));
    out->bandCount = static_cast<std::uint16_t>(bands.size());
    for (int b = 0; b < bands.size(); ++b) {
        MMRfTestTasBandEntryV5& e = out->bands[b];
        e.band = bands.at(b);
        e.defaultState = state;
        e.validStateCount = static_cast<std::uint8_t>(states);
        int toggles = 0;
        // The toggle list is the valid states without the current one: with 3 states and state 1
        // kept, the valid states are 0, 1, 2 and the toggles 0, 2. The same lists go into every
        // band.
        for (int v = 0; v < states; ++v) {
            e.validStates[v] = static_cast<std::uint16_t>(v);
            if (v != state)
                e.toggleList[toggles++] = static_cast<std::uint16_t>(v);
        }
        e.toggleStateCount = static_cast<std::uint8_t>(toggles);
    }
    std::memcpy(cnf, out.get(), sizeof(*cnf));
    *detail += QStringLiteral(";bands=%1;state=%2").arg(bands.size()).arg(state);
    return QUIL_CORE_OK;
}

int CSimMmrfRfTest::GetTasStateV7(SSimCallScope& s, std::uint16_t ratMask, MMRfTestResultGetTasStateCfgV7* cnf,
                                  QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rats=0x%1").arg(ratMask, 0, 16);
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem))
        return QUIL_CORE_ERROR;
    if ((cap.tas & 1u) == 0) {
        *detail += QStringLiteral(";generation=older");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    const int rat = MmrfSingleRat(ratMask);
    if (rat < 0 || (((cap.tas >> 2) >> rat) & 1u) == 0) {
        *detail += QStringLiteral(":refused");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QVector<std::uint16_t> bands;
    if (!MmrfTasBands(s.profile, rat, &bands, problem))
        return QUIL_CORE_ERROR;
    // Not cut to the list's room as in GetTasState; the pair loops below stop at that limit
    // themselves.
    const int states = static_cast<int>(MmrfTasStateCount(cap.tas));
    const STasKept kept = MmrfLoadTas(s);
    auto out = std::make_unique<MMRfTestResultGetTasStateCfgV7>();
    std::memset(out.get(), 0, sizeof(*out));
    out->bandCount = static_cast<std::uint16_t>(bands.size());
    out->currentForced = kept.forced[rat];
    out->currentTxState = kept.tx[rat];
    out->currentRxState = kept.rx[rat];
    for (int b = 0; b < bands.size(); ++b) {
        MMRfTestTasBandEntryV7& e = out->bands[b];
        e.band = bands.at(b);
        int pairs = 0;
        // Lists the pairs with RX running fastest: 2 states give (0,0), (0,1), (1,0), (1,1). Both
        // loops test the room, since the inner one can fill the list before the outer one ends,
        // and the pairs that do not fit are left out.
        for (int tx = 0; tx < states && pairs < MMRF_TAS_STATE_MAX; ++tx) {
            for (int rx = 0; rx < states && pairs < MMRF_TAS_STATE_MAX; ++rx) {
                e.validPairs[pairs][0] = static_cast<std::uint8_t>(tx);
                e.validPairs[pairs][1] = static_cast<std::uint8_t>(rx);
                ++pairs;
            }
        }
        e.validPairCount = static_cast<std::uint8_t>(pairs);
    }
    std::memcpy(cnf, out.get(), sizeof(*cnf));
    *detail += QStringLiteral(";bands=%1;forced=%2;tx=%3;rx=%4")
                   .arg(bands.size())
                   .arg(out->currentForced)
                   .arg(out->currentTxState)
                   .arg(out->currentRxState);
    return QUIL_CORE_OK;
}

// Serves both report generations from one V7 record: the older report fills only its base part.
// The whole V7 record is copied either way, so report must have that size even when v7 is false.
int CSimMmrfRfTest::QueryCarKitMapping(SSimCallScope& s, bool v7, const MMRfTestCmdQueryCarKitMapping& req,
                                       MMRfTestCmdQueryCarKitMappingInfoCnfV7* report, QString* detail,
                                       QString* problem)
{
    *detail += SimRequestDetail(QByteArray(reinterpret_cast<const char*>(&req), sizeof(req)));
    QUIL_MmrfCapability cap{};
    if (!MmrfCapabilityOf(s, &cap, problem))
        return QUIL_CORE_ERROR;
    // Bit 0 marks the word as valid and the version starts at bit 2: 5 means version 1, 9 means
    // version 2. An invalid word counts as version 0, which neither form of the query accepts.
    const std::uint32_t version = (cap.cmr & 1u) != 0 ? cap.cmr >> 2 : 0;
    if (version != (v7 ? 2u : 1u)) {
        *detail += QStringLiteral(";version=%1").arg(version);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    const std::uint32_t tasWord = v7 ? cap.tas : cap.utas;
    // The state counts from 0 here, unlike in SetTas, and is checked only when the default is not
    // asked for. The mask and state decide whether the query is accepted; they do not filter the
    // entries reported.
    if (req.useDefault > 1 || MmrfSingleRat(req.ratMask) < 0 ||
        (req.useDefault == 0 && req.tasState >= MmrfTasStateCount(tasWord))) {
        *detail += QStringLiteral(";refused");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    auto out = std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>();
    std::memset(out.get(), 0, sizeof(*out));
    MMRfTestCmdQueryCarKitMappingInfoCnf& base = out->base;

    QStringList names = {QStringLiteral("ANT_MAIN"), QStringLiteral("ANT_DIV"), QStringLiteral("ANT_MIMO"),
                         QStringLiteral("ANT_AUX")};
    const QString namesText = kMmrfRfSection.Text(s.profile, "CarKitNames");
    // Empty parts are kept, so an empty name still takes its place and the values of the names
    // after it do not shift.
    if (!namesText.isEmpty())
        names = namesText.split(QLatin1Char(','));
    if (names.size() > MMRF_CARKIT_NAME_MAX) {
        *problem = MmrfProblem("CarKitNames") + QStringLiteral(" holds more than 32 names");
        return QUIL_CORE_ERROR;
    }
    for (int i = 0; i < names.size(); ++i) {
        // The limit applies to UTF-8 bytes, not characters. No terminating zero is copied: a
        // shorter name ends in the zeros set above, and one of full length has none.
        const QByteArray name = names.at(i).trimmed().toUtf8();
        if (name.size() > MMRF_CARKIT_NAME_SIZE) {
            *problem = MmrfProblem("CarKitNames") + QStringLiteral(" names one of more than 16 bytes");
            return QUIL_CORE_ERROR;
        }
        base.carKitNames[i].value = static_cast<std::uint8_t>(i);
        std::memcpy(base.carKitNames[i].name, name.constData(), static_cast<std::size_t>(name.size()));
    }
    base.carKitNameCount = static_cast<std::uint32_t>(names.size());

    bool present = false;
    QVector<QStringList> entries = MmrfEntries(s.profile, "CmrEntries", &present);
    if (!present) {
        static const char* const kDefault[] = {"GSM:1:0:0:1",   "GSM:2:0:0:1",     "TDSCDMA:0:0:0:1",
                                               "WCDMA:1:0:0:1", "LTE_FDD:1:0:0:1", "LTE_FDD:3:2:0:1",
                                               "NR:78:0:2:3"};
        for (const char* entry : kDefault)
            entries.append(QString::fromLatin1(entry).split(QLatin1Char(':')));
    }
    struct SShortList {
        std::uint8_t* count;
        MMRfTestCarKitShortEntry* entries;
        int room;
    };
    // Indexed by RAT number, so the order must match the numbers 0 to 3 from RatIndex. The
    // pointers lead into the record being built, so filling a list fills the report.
    SShortList shortLists[] = {{&base.gsmCount, base.gsm, MMRF_CMR_GSM_MAX},
                               {&base.tdscdmaCount, base.tdscdma, MMRF_CMR_TDSCDMA_MAX},
                               {&base.c2kCount, base.c2k, MMRF_CMR_C2K_MAX},
                               {&base.wcdmaCount, base.wcdma, MMRF_CMR_WCDMA_MAX}};
    for (const QStringList& entry : entries) {
        // A route of -1 marks an entry without the optional sixth field. An entry is
        // RAT:band:tx:prx:drx, then the route.
        long long band = 0, tx = 0, prx = 0, drx = 0, route = -1;
        const int rat = entry.size() >= 5 && entry.size() <= 6 ? simmmrf::RatIndex(entry.at(0)) : -1;
        if (rat < 0 || !MmrfNumber(entry.at(1), 0, 65535, &band) || !MmrfNumber(entry.at(2), 0, 255, &tx) ||
            !MmrfNumber(entry.at(3), 0, 255, &prx) || !MmrfNumber(entry.at(4), 0, 255, &drx) ||
            (entry.size() == 6 && !MmrfNumber(entry.at(5), 0, 65535, &route))) {
            *problem = MmrfProblem("CmrEntries");
            return QUIL_CORE_ERROR;
        }
        const bool roomless = [&] {
            if (rat <= 3) {
                SShortList& list = shortLists[rat];
                // These lists keep the band in one byte, so a larger band is reported as lack of
                // room too. A route given for such a RAT is checked above but not used.
                if (*list.count >= list.room || band > 255)
                    return true;
                // The report's order differs from the profile's, with TX last: "GSM:1:0:0:1"
                // becomes 1, 0, 1, 0.
                list.entries[*list.count] = {static_cast<std::uint8_t>(band), static_cast<std::uint8_t>(prx),
                                             static_cast<std::uint8_t>(drx), static_cast<std::uint8_t>(tx)};
                ++*list.count;
                return false;
            }
            // The entry has been checked by now and is dropped without an error, so one profile
            // serves both generations.
            if (rat == 6 && !v7)
                return false;  // the older report has no NR routes
            // RATs 4 and 5 share the LTE lists, and RAT 6 has its own in the V7 part.
            std::uint8_t& txCount = rat == 6 ? out->nrTxCount : base.lteTxCount;
            std::uint8_t& rxCount = rat == 6 ? out->nrRxCount : base.lteRxCount;
            MMRfTestCarKitTxEntry* txList = rat == 6 ? out->nrTx : base.lteTx;
            MMRfTestCarKitRxEntry* rxList = rat == 6 ? out->nrRx : base.lteRx;
            if (txCount >= MMRF_CMR_TX_MAX || rxCount >= MMRF_CMR_RX_MAX)
                return true;
            // Without a route the entry gets ten times its band, cut to 16 bits: band 3 gives 30
            // and band 7000 gives 4464. The TX and RX entries carry the same number, which ties
            // them together.
            const auto r = static_cast<std::uint16_t>(route >= 0 ? route : (band * 10) & 0xFFFF);
            txList[txCount++] = {r, static_cast<std::uint16_t>(band), static_cast<std::uint8_t>(tx), 0};
            rxList[rxCount++] = {r, static_cast<std::uint16_t>(band), static_cast<std::uint8_t>(prx),
                                 static_cast<std::uint8_t>(drx)};
            return false;
        }();
        // Too many entries fail the query rather than being cut off, so the profile's list is
        // never reported in part.
        if (roomless) {
            *problem = MmrfProblem("CmrEntries") + QStringLiteral(" holds more entries of a RAT than the report has room for");
            return QUIL_CORE_ERROR;
        }
    }
    std::memcpy(report, out.get(), sizeof(*report));
    *detail += QStringLiteral(";names=%1;gsm=%2;lte=%3/%4")
                   .arg(names.size())
                   .arg(base.gsmCount)
                   .arg(base.lteTxCount)
                   .arg(base.lteRxCount);
    return QUIL_CORE_OK;
}
