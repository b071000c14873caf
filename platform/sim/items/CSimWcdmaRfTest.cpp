/*
 * Plays the handset's side of the WCDMA transmit, AFC, temperature ADC, RSCP and UBIN test
 * commands, with answers computed from profile values. A handler typically loads the settings,
 * refuses a command whose interface generation does not fit the capability records, checks the
 * request, and then writes its outputs and changes state. That state is kept per connection, so
 * order matters: TadcStart issues the handle TadcRead consumes, and DpchTx must have been accepted
 * before TxPowerStep can move the power. Stop ends the transmission and also the reception that
 * CSimWcdmaRx tracks. A refusal named in BadStatus still returns QUIL_CORE_OK, with status 0.
 */
#include "sim/items/CSimWcdmaRfTest.h"

#include <cmath>
#include <cstring>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimWcdmaCapability.h"
#include "sim/items/CSimWcdmaRx.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"
#include "QuilCoreWcdmaTest.h"

namespace {

namespace wcdma_rf {
const CSimRfTestSection kSection(QStringLiteral("WcdmaRfTest"));
}  // namespace wcdma_rf

// What the target keeps while connected: a new connection or another profile starts afresh.
struct WcdmaRfSState {
    // Stays -1 until SetCapId accepts an ID; valid IDs start at 0.
    int capId = -1;
    bool ubin = false;
    int tadcHandle = -1;  // the first TADC version's started measurement, -1 when none
    // A byte, so it wraps from 0xFF to 0 after many starts; the handle kept above is an int, which
    // keeps -1 distinct from each of the 256 handles.
    std::uint8_t nextHandle = 0x41;
    // Set by an accepted PRACH or DPCH start and cleared by Stop. The power step needs this and
    // dpch together.
    bool transmitting = false;
    bool dpch = false;    // a DPCH transmission runs
    int txPowerDbm = 0;   // what it transmits
};

WcdmaRfSState& WcdmaRfStateOf(SSimCallScope& s)
{
    return SimConnectionStateOf<WcdmaRfSState>(s);
}

bool WcdmaRfReadDouble(const CSimProfile& profile, const char* key, double* value, QString* problem)
{
    return wcdma_rf::kSection.ReadDouble(profile, key, value, problem, 1e9);
}

// Callers that need not know whether the key was given pass nullptr for present; ReadSettings asks
// for it with MaxCapId alone, where absence means the query does not exist.
bool WcdmaRfReadInt(const CSimProfile& profile, const char* key, long long low, long long high, int* value, bool* present,
             QString* problem)
{
    return wcdma_rf::kSection.ReadInt(profile, key, low, high, value, problem, present);
}

// Reads one flag byte by its position in the extension record, so offset must lie inside
// QUIL_WcdmaCapabilityEx. The handlers test bit 0 of the byte they get.
bool WcdmaRfExtensionByte(const CSimProfile& profile, int offset, std::uint8_t* value, QString* problem)
{
    QUIL_WcdmaCapabilityEx ext;
    if (!CSimWcdmaCapability::BuildEx(profile, &ext, problem))
        return false;
    std::memcpy(value, reinterpret_cast<const unsigned char*>(&ext) + offset, 1);
    return true;
}

// The TADC version of the extension's word 16 (bit 0 valid, value >> 2); 0 when not valid.
bool WcdmaRfTadcVersion(const CSimProfile& profile, int* version, QString* problem)
{
    QUIL_WcdmaCapabilityEx ext;
    if (!CSimWcdmaCapability::BuildEx(profile, &ext, problem))
        return false;
    std::uint32_t word = 0;
    // Copying the bytes reads the word without any alignment concern. A word of 9 (binary 1001) is
    // valid and gives version 2; a word of 8 has bit 0 clear and gives 0.
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&ext) + 16, sizeof word);
    *version = (word & 1u) != 0 ? int(word >> 2) : 0;
    return true;
}

// The WCDMA interface version (the path-loss version word 84 of the extension: bit 0 valid,
// value >> 2); 0 when not valid.
bool WcdmaRfInterfaceVersion(const CSimProfile& profile, int* version, QString* problem)
{
    QUIL_WcdmaCapabilityEx ext;
    if (!CSimWcdmaCapability::BuildEx(profile, &ext, problem))
        return false;
    std::uint32_t word = 0;
    // Here the version is just the eight bits above the two lowest, while the TADC version takes
    // all the upper bits. A word of 13 (binary 1101) gives interface 3.
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&ext) + 84, sizeof word);
    *version = (word & 1u) != 0 ? int((word >> 2) & 0xFFu) : 0;
    return true;
}

// Turns a reading count into the 32-bit sum both TADC versions answer: 10 readings of 2000 give
// 20000, and 3 readings of 2000.5 give 6001.
std::uint32_t WcdmaRfTadcSum(const CSimWcdmaRfTest::SSettings& settings, std::uint16_t count)
{
    // Each reading is a whole ADC count: the sum of count readings, the product truncated.
    const double sum = std::trunc(double(count) * settings.tadcReading);
    if (sum <= 0)
        return 0;
    // Converting a double beyond the 32-bit range is undefined in C++, hence the cap. With
    // readings held to 65535 by ReadSettings and a 16-bit count, the largest product is
    // 4294836225, just below it.
    return sum >= 4294967295.0 ? 0xFFFFFFFFu : std::uint32_t(sum);
}

}  // namespace

// Works on a local copy that starts from the struct's defaults and is handed over at the end, so
// *settings is untouched when any key fails.
bool CSimWcdmaRfTest::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem)
{
    SSettings s;
    if (!WcdmaRfReadInt(profile, "AfcCenterDac", 0, 65535, &s.afcCenterDac, nullptr, problem) ||
        !WcdmaRfReadDouble(profile, "AfcHzPerDac", &s.afcHzPerDac, problem) ||
        !WcdmaRfReadInt(profile, "MaxCapId", 0, 2147483647LL, &s.maxCapId, &s.hasMaxCapId, problem) ||
        !WcdmaRfReadDouble(profile, "TadcReading", &s.tadcReading, problem) ||
        !WcdmaRfReadInt(profile, "TxPowerDbm", -100, 100, &s.txPowerDbm, nullptr, problem) ||
        !WcdmaRfReadInt(profile, "PdRaw", -32768, 32767, &s.pdRaw, nullptr, problem) ||
        !WcdmaRfReadInt(profile, "RssiDbm", -150, 0, &s.rssiDbm, nullptr, problem) ||
        !WcdmaRfReadInt(profile, "Cells", 0, 255, &s.cells, nullptr, problem) ||
        !WcdmaRfReadInt(profile, "LatencyMs", 0, 60000, &s.latencyMs, nullptr, problem))
        return false;
    // The reading is bounded here because the double reader takes no lower and upper limit of its
    // own from this code. The bound also keeps the TADC sums within 32 bits.
    if (s.tadcReading < 0 || s.tadcReading > 65535) {
        *problem = wcdma_rf::kSection.Name() + QStringLiteral("/TadcReading");
        return false;
    }
    const QString bad = wcdma_rf::kSection.Text(profile, "BadStatus");
    // Names are separated by commas, empty pieces are dropped and blanks around a name are
    // trimmed, so that Status can compare whole names.
    for (const QString& name : bad.split(QLatin1Char(','), Qt::SkipEmptyParts))
        s.badStatus << name.trimmed();
    *settings = s;
    return true;
}

// The comparison is exact and case-sensitive, so the function string a handler receives must be
// spelled as in BadStatus.
std::uint8_t CSimWcdmaRfTest::Status(const SSettings& settings, const char* function)
{
    return settings.badStatus.contains(QLatin1String(function)) ? 0 : 1;
}

// The request is journaled before any check, so a refused call still shows what was asked. The
// frequency error is computed from the DAC word and reported as 0 when the command is refused.
int CSimWcdmaRfTest::AfcControl(SSimCallScope& s, const char* function, bool v3, const QByteArray& request,
                                std::uint8_t* status, std::int32_t* freqErrorHz, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    // The third AFC generation's command exists only where the capability reports it.
    std::uint8_t afcV3 = 0;
    if (!WcdmaRfExtensionByte(s.profile, 96, &afcV3, problem))
        return QUIL_CORE_ERROR;
    // The gate works both ways: the older command is refused on a third-generation target just as
    // the newer one is refused on an older target.
    if (((afcV3 & 1) != 0) != v3) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    std::uint16_t dac = 0;
    // The DAC occupies bytes 2 and 3 of the request, in the host's byte order.
    std::memcpy(&dac, request.constData() + 2, sizeof dac);
    *status = Status(settings, function);
    // With the default centre 4100 and 2.5 Hz per step, DAC 4000 gives (4100 - 4000) x 2.5 = 250
    // Hz and DAC 4200 gives -250 Hz.
    const double error = std::round((double(settings.afcCenterDac) - double(dac)) * settings.afcHzPerDac);
    *freqErrorHz = *status != 0 ? std::int32_t(error) : 0;
    *detail += QStringLiteral(";status=%1;error=%2").arg(*status).arg(*freqErrorHz);
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::SetCapId(SSimCallScope& s, std::int32_t capId, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";cap=%1").arg(capId);
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    // Without MaxCapId in the profile there is no upper bound, and any ID from 0 up is accepted. A
    // rejected ID leaves the stored one as it was.
    if (capId < 0 || (settings.hasMaxCapId && capId > settings.maxCapId))
        return QUIL_CORE_INVALID_ARGUMENT;
    WcdmaRfStateOf(s).capId = capId;
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::GetMaxCapId(SSimCallScope& s, std::int32_t* maxCapId, QString* detail, QString* problem)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    if (!settings.hasMaxCapId)
        return QUIL_CORE_NOT_SUPPORTED;
    *maxCapId = settings.maxCapId;
    *detail += QStringLiteral(";max=%1").arg(*maxCapId);
    return QUIL_CORE_OK;
}

// First step of the two-step measurement. It exists for TADC version 1; version 2 measures in a
// single call through TadcMeasureV2.
int CSimWcdmaRfTest::TadcStart(SSimCallScope& s, std::uint8_t* handle, QString* detail, QString* problem)
{
    int version = 0;
    if (!WcdmaRfTadcVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    if (version != 1)
        return QUIL_CORE_NOT_SUPPORTED;
    WcdmaRfSState& state = WcdmaRfStateOf(s);
    // One measurement can be pending at a time. A second start overwrites the handle, so after
    // handles 0x41 and 0x42 were issued a read with 0x41 is refused.
    state.tadcHandle = state.nextHandle;
    state.nextHandle = std::uint8_t(state.nextHandle + 1);
    *handle = std::uint8_t(state.tadcHandle);
    *detail += QStringLiteral(";handle=%1").arg(*handle);
    return QUIL_CORE_OK;
}

// Second step of the version 1 measurement: checks the handle from TadcStart, then answers the sum
// for the requested count. There is no status byte, so BadStatus has no effect here.
int CSimWcdmaRfTest::TadcRead(SSimCallScope& s, std::uint8_t handle, std::uint16_t count, std::uint32_t* sum,
                              QString* detail, QString* problem)
{
    *detail += QStringLiteral(";handle=%1;count=%2").arg(handle).arg(count);
    SSettings settings;
    int version = 0;
    if (!ReadSettings(s.profile, &settings, problem) || !WcdmaRfTadcVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    if (version != 1)
        return QUIL_CORE_NOT_SUPPORTED;
    WcdmaRfSState& state = WcdmaRfStateOf(s);
    // Only the measurement the first step started, once, and of at least one reading.
    if (state.tadcHandle != int(handle) || count == 0)
        return QUIL_CORE_INVALID_ARGUMENT;
    // Clearing the handle makes a repeated read fail. It happens after the checks, so a wrong
    // handle or a zero count leaves the measurement pending for a correct read.
    state.tadcHandle = -1;
    *sum = WcdmaRfTadcSum(settings, count);
    *detail += QStringLiteral(";sum=%1").arg(*sum);
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::TadcMeasureV2(SSimCallScope& s, const char* function, std::uint32_t count,
                                   std::uint8_t* status, std::uint32_t* sum, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";count=%1").arg(count);
    SSettings settings;
    int version = 0;
    if (!ReadSettings(s.profile, &settings, problem) || !WcdmaRfTadcVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    if (version != 2)
        return QUIL_CORE_NOT_SUPPORTED;
    // The count arrives as 32 bits but must fit 16, which makes the narrowing in the sum below
    // lossless.
    if (count == 0 || count > 65535)
        return QUIL_CORE_INVALID_ARGUMENT;
    *status = Status(settings, function);
    *sum = *status != 0 ? WcdmaRfTadcSum(settings, std::uint16_t(count)) : 0;
    *detail += QStringLiteral(";status=%1;sum=%2").arg(*status).arg(*sum);
    return QUIL_CORE_OK;
}

// The request bytes are journaled but not interpreted.
int CSimWcdmaRfTest::PrachTx(SSimCallScope& s, const char* function, const QByteArray& request,
                             std::uint8_t* status, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    *status = Status(settings, function);
    // Sets transmitting but not dpch, so a PRACH transmission alone does not let TxPowerStep
    // through.
    if (*status != 0)
        WcdmaRfStateOf(s).transmitting = true;
    *detail += QStringLiteral(";status=%1").arg(*status);
    return QUIL_CORE_OK;
}

// Starts the transmission that TxPowerStep later adjusts. Form and interface must agree, then the
// fixed bytes and the power are checked; a bad request is an argument error even when BadStatus
// names the command.
int CSimWcdmaRfTest::DpchTx(SSimCallScope& s, const char* function, bool v7, const QByteArray& request,
                            std::uint8_t* status, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    SSettings settings;
    int version = 0;
    if (!ReadSettings(s.profile, &settings, problem) || !WcdmaRfInterfaceVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    // The V7 form belongs to interface 3 and the other form to every other interface version,
    // including 0.
    if ((version == 3) != v7) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // The record: UL UARFCN at 0, the fixed bytes 1, 8, 15 at 8, 14, 15, the TPC index or target
    // power (int16) at 10, the band at 16.
    const auto byteAt = [&request](int offset) { return std::uint8_t(request.at(offset)); };
    if (byteAt(8) != 1 || byteAt(14) != 8 || byteAt(15) != 15)
        return QUIL_CORE_INVALID_ARGUMENT;
    std::int16_t power = 0;
    std::memcpy(&power, request.constData() + 10, sizeof power);
    // Bytes 10 and 11 are a power in dBm in the V7 form alone, so the range test is limited to it;
    // in the other form the word is not used as a power.
    if (v7 && (power < -100 || power > 100))
        return QUIL_CORE_INVALID_ARGUMENT;
    *status = Status(settings, function);
    if (*status != 0) {
        WcdmaRfSState& state = WcdmaRfStateOf(s);
        state.transmitting = true;
        state.dpch = true;
        // A V7 request for 23 starts at 23 dBm, and a following step of -1 gives 22. The older
        // form starts at the profile's TxPowerDbm whatever the request holds.
        state.txPowerDbm = v7 ? int(power) : settings.txPowerDbm;
        *detail += QStringLiteral(";power=%1").arg(state.txPowerDbm);
    }
    *detail += QStringLiteral(";status=%1").arg(*status);
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::SetFixPgaGain(SSimCallScope& s, bool v3, int gainIndex, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";gain=%1").arg(gainIndex);
    int version = 0;
    if (!WcdmaRfInterfaceVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    // The v3 form goes with interface 1, the other form with any other version. The gain is
    // checked and journaled but leaves no trace in the state.
    if ((version == 1) != v3) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // "debug TX", "Fix PGA 12B", "Fix PGA 12A", "normal TX".
    if (gainIndex < 0 || gainIndex > 3)
        return QUIL_CORE_INVALID_ARGUMENT;
    return QUIL_CORE_OK;
}

// The answer does not depend on the request, which is only journaled. PdRaw is read within the
// int16 range, so the cast keeps its value.
int CSimWcdmaRfTest::GetPdValue(SSimCallScope& s, const QByteArray& request, std::int16_t* pdValue, QString* detail,
                                QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    *pdValue = std::int16_t(settings.pdRaw);
    *detail += QStringLiteral(";pd=%1").arg(*pdValue);
    return QUIL_CORE_OK;
}

// Moves the power of the running DPCH transmission by one dB and answers the new value. The change
// accumulates in the connection's state until another DpchTx sets the power again.
int CSimWcdmaRfTest::TxPowerStep(SSimCallScope& s, std::int32_t step, std::int32_t* curPower, QString* detail,
                                 QString* problem)
{
    *detail += QStringLiteral(";step=%1").arg(step);
    int version = 0;
    if (!WcdmaRfInterfaceVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    if (version != 3)
        return QUIL_CORE_NOT_SUPPORTED;
    // The step is a signed byte: +1 or -1 (0xFF) only, and only while a DPCH transmission runs.
    const std::int8_t signedStep = std::int8_t(std::uint8_t(step & 0xFF));
    WcdmaRfSState& state = WcdmaRfStateOf(s);
    // Both flags must be set, so a step before any DPCH start or after an accepted Stop is an
    // argument error.
    if ((signedStep != 1 && signedStep != -1) || !state.dpch || !state.transmitting)
        return QUIL_CORE_INVALID_ARGUMENT;
    state.txPowerDbm += signedStep;
    *curPower = state.txPowerDbm;
    *detail += QStringLiteral(";power=%1").arg(*curPower);
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::Rscp(SSimCallScope& s, const char* function, bool v3, const QByteArray& request,
                          URfTestResultRscp* result, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    SSettings settings;
    std::uint8_t afcV3 = 0;
    if (!ReadSettings(s.profile, &settings, problem) || !WcdmaRfExtensionByte(s.profile, 96, &afcV3, problem))
        return QUIL_CORE_ERROR;
    // This command follows the AFC generation flag in byte 96, not the interface version that
    // DpchTx and TxPowerStep go by.
    if (((afcV3 & 1) != 0) != v3) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // The first generation's record: the sample count at byte 4.
    const std::uint8_t samples = v3 ? 0 : std::uint8_t(request.at(4));
    // Zeroing first means a refused command, and cells past the reported ones, read as zeros.
    std::memset(result, 0, sizeof *result);
    result->status = Status(settings, function);
    if (result->status != 0) {
        result->cellNum = std::uint8_t(settings.cells);
        // cellNum can exceed the cells filled: with Cells=40 the answer says 40 while the array
        // holds the first 32.
        for (int i = 0; i < settings.cells && i < 32; ++i) {
            URfTestRscpCell& cell = result->cells[i];
            cell.psc = std::uint16_t(8 * i);
            cell.tm = 256 * i;
            cell.sampleNum = samples;
            // With the default RssiDbm of -60 the cells read -63, -64, -65 and so on, so the first
            // cell is the strongest.
            cell.rscpNum = std::int16_t(settings.rssiDbm - 3 - i);
        }
    }
    *detail += QStringLiteral(";status=%1;cells=%2").arg(result->status).arg(result->cellNum);
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::Stop(SSimCallScope& s, const char* function, std::uint8_t* status, QString* detail,
                          QString* problem)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    *status = Status(settings, function);
    // A refused stop changes nothing: the transmission and any continuous reception go on.
    // txPowerDbm is left alone because the next DPCH start writes it anew.
    if (*status != 0) {
        WcdmaRfStateOf(s).transmitting = false;
        WcdmaRfStateOf(s).dpch = false;
        CSimWcdmaRx::StopReception(s);
    }
    *detail += QStringLiteral(";status=%1").arg(*status);
    return QUIL_CORE_OK;
}

int CSimWcdmaRfTest::SetUbin(SSimCallScope& s, std::uint8_t enter, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";enter=%1").arg(enter);
    std::uint8_t ubin = 0;
    if (!WcdmaRfExtensionByte(s.profile, 44, &ubin, problem))
        return QUIL_CORE_ERROR;
    // The capability is tested before the argument, so a target without UBIN answers "not
    // supported" even for an out-of-range enter value.
    if ((ubin & 1) == 0)
        return QUIL_CORE_NOT_SUPPORTED;
    if (enter > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    WcdmaRfStateOf(s).ubin = enter == 1;
    return QUIL_CORE_OK;
}

void CSimWcdmaRfTest::Latency()
{
    wcdma_rf::kSection.Latency();
}
