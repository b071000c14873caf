#include "items/gsm/CGsmTxIQ.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CFileOverHeld.h"

namespace {

// RF chips with high-band BB TX fields.
constexpr std::uint32_t kHighBandRfIds[] = {0x00020000, 0x00200000, 0x02000000, 0x10000000, 0x10000002, 0x10000007};
constexpr std::uint8_t kCalibratedMark = 191;
constexpr double kVoltageScale = 1000000.0;
constexpr double kTemperatureScale = 1000.0;
constexpr int kGsmTxIqDecimals = 5;

const char* const kExtendedKeys[8] = {
    "APC bat ultra low voltage",     "APC bat low voltage",     "APC bat high voltage",
    "APC bat ultra high voltage",    "APC bat ultra low temperature", "APC bat low temperature",
    "APC bat high temperature",      "APC bat ultra high temperature"};
const char* const kStandardKeys[4] = {"APC bat low voltage", "APC bat high voltage", "APC bat low temperature",
                                      "APC bat high temperature"};
const char* const kHighBandKeys[8] = {
    "High band BB TX common mode voltage", "High band BB TX gain", "High band BB TX calrcsel",
    "High band Trim I", "High band Trim Q", "High band Offset I", "High band Offset Q", "High band BB TX phasesel"};

// A scaled battery value, truncated toward zero and saturated into 32 bits.
std::int32_t ScaleBattery(double value, double scale)
{
    const double t = std::trunc(value * scale);
    if (!(t > -2147483648.0))
        return INT32_MIN;
    if (t > 2147483647.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(t);
}

// A three-bit field as the file's signed value: 4 to 7 are -4 to -1.
std::int8_t ThreeBitsToSigned(std::uint8_t v)
{
    const int bits = v & 7;
    return static_cast<std::int8_t>(bits >= 4 ? bits - 8 : bits);
}

std::uint8_t SignedToThreeBits(std::int8_t v)
{
    return static_cast<std::uint8_t>(v & 7);
}

std::int8_t ReadByte(TIniFile* file, const char* key)
{
    using namespace gsm_item_texts;
    return static_cast<std::int8_t>(file->ReadInteger(kTxIqSection, key, 0));
}

// The text of a real in the file.
void RealText(std::string* text, double value, int decimals)
{
    *text += FormatDouble(value, decimals).toStdString();
}

void WriteReal(TIniFile* file, const char* key, double value)
{
    using namespace gsm_item_texts;
    std::string text;
    RealText(&text, value, kGsmTxIqDecimals);
    file->WriteString(kTxIqSection, key, text.c_str());
}

}  // namespace

CGsmTxIQ::CGsmTxIQ() = default;

CGsmTxIQ::~CGsmTxIQ() = default;

bool CGsmTxIQ::IsAnyTxIqSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    return HasSection(file, kTxIqSection);
}

void CGsmTxIQ::QueryFormatVersions()
{
    if (m_isVersionAsked)
        return;
    m_configVersion = m_gsmCap.GetSetBBTxCfgVersion();
    m_recordFormat = m_nvramMan.GetGsmTxIqFormat();
    m_isVersionAsked = true;
}

bool CGsmTxIQ::IsHighBand() const
{
    const std::uint32_t rfId = m_gsmCap.GetRfId();
    for (std::uint32_t id : kHighBandRfIds) {
        if (rfId == id)
            return true;
    }
    return false;
}

void CGsmTxIQ::SplitOffset(int configVersion, std::int8_t offset, std::int8_t* coarse, std::int8_t* fine)
{
    *coarse = 0;
    *fine = offset;
    if (configVersion < 3)
        return;
    const int upper = configVersion < 5 ? 31 : 30;
    const int lower = configVersion < 5 ? -32 : -30;
    const int step = configVersion < 5 ? 32 : 30;
    if (offset > upper) {
        *coarse = 1;
        *fine = static_cast<std::int8_t>(offset - step);
    } else if (offset < lower) {
        *coarse = -1;
        *fine = static_cast<std::int8_t>(offset + step);
    }
}

std::int8_t CGsmTxIQ::JoinOffset(int configVersion, std::int8_t coarse, std::int8_t fine)
{
    if (configVersion < 3)
        return fine;
    const int step = configVersion < 5 ? 32 : 30;
    if (coarse == 1)
        return static_cast<std::int8_t>(fine + step);
    if (coarse == -1)
        return static_cast<std::int8_t>(fine - step);
    return fine;
}

int CGsmTxIQ::InitLidBuffer()
{
    if (m_buffer.IsAllocated())
        return 0;
    return m_buffer.Init();
}

int CGsmTxIQ::ConvertFields(bool write)
{
    struct SField {
        const char* name;
        void* value;
        int size;
    };
    QUIL_GsmBbTxRecord& r = m_record;
    std::vector<SField> fields = {
        {"BBTXParameters.bbtx_common_mode_voltage", &r.low.commonModeVoltage, 1},
        {"BBTXParameters.bbtx_gain", &r.low.gain, 1},
        {"BBTXParameters.bbtx_calrcsel", &r.low.calRcSel, 1},
        {"BBTXParameters.apc_bat_low_voltage", &r.batLowVoltage, 4},
        {"BBTXParameters.apc_bat_high_voltage", &r.batHighVoltage, 4},
        {"BBTXParameters.apc_bat_low_temperature", &r.batLowTemperature, 4},
        {"BBTXParameters.apc_bat_high_temperature", &r.batHighTemperature, 4},
        {"BBTXParameters.bbtx_trimI", &r.low.trimI, 1},
        {"BBTXParameters.bbtx_trimQ", &r.low.trimQ, 1},
        {"BBTXParameters.bbtx_offsetI", &r.low.offsetI, 1},
        {"BBTXParameters.bbtx_offsetQ", &r.low.offsetQ, 1},
        {"BBTXParameters.bbtx_isCalibrated", &r.isCalibrated, 1},
    };
    // A first-format record is the one without the RC select field: asking for it would fail
    // every conversion of such a target.
    if (m_recordFormat < 2)
        fields.erase(fields.begin() + 2);
    if (m_configVersion >= 2)
        fields.push_back({"BBTXParameters.bbtx_phsel", &r.phaseSel, 1});
    if (IsHighBand()) {
        fields.push_back({"BBTXParameters.bbtx_common_mode_voltage_h", &r.high.commonModeVoltage, 1});
        fields.push_back({"BBTXParameters.bbtx_gain_h", &r.high.gain, 1});
        fields.push_back({"BBTXParameters.bbtx_calrcsel_h", &r.high.calRcSel, 1});
        fields.push_back({"BBTXParameters.bbtx_trimI_h", &r.high.trimI, 1});
        fields.push_back({"BBTXParameters.bbtx_trimQ_h", &r.high.trimQ, 1});
        fields.push_back({"BBTXParameters.bbtx_offsetI_h", &r.high.offsetI, 1});
        fields.push_back({"BBTXParameters.bbtx_offsetQ_h", &r.high.offsetQ, 1});
        fields.push_back({"BBTXParameters.bbtx_phsel_h", &r.phaseSelHigh, 1});
    }
    for (const SField& f : fields) {
        const int result = write ? m_buffer.WriteField(f.name, f.value, f.size) : m_buffer.ReadField(f.name, f.value, f.size);
        if (result != 0)
            return result;
    }
    return 0;
}

int CGsmTxIQ::ComposeData()
{
    if (m_recordFormat == 3) {
        if (IsExtended())
            return QuilCore_NVRAM_ComposeGsmBbTxEx(ConnectionContext(), &m_recordEx, m_buffer.Data(), m_buffer.Size());
        return QuilCore_NVRAM_ComposeGsmBbTx(&m_record, m_buffer.Data(), m_buffer.Size());
    }
    return ConvertFields(true);
}

int CGsmTxIQ::DecomposeData()
{
    int result = 0;
    if (m_recordFormat == 3) {
        result = IsExtended()
                     ? QuilCore_NVRAM_DecomposeGsmBbTxEx(ConnectionContext(), &m_recordEx, m_buffer.Data(), m_buffer.Size())
                     : QuilCore_NVRAM_DecomposeGsmBbTx(&m_record, m_buffer.Data(), m_buffer.Size());
    } else {
        result = ConvertFields(false);
    }
    if (result != 0)
        return result;
    TargetToFile();
    return 0;
}

void CGsmTxIQ::FileToTarget()
{
    const SParameters& p = m_parameters;
    QUIL_GsmBbTxRecord& r = m_record;
    r.low.commonModeVoltage = SignedToThreeBits(p.commonModeVoltage);
    r.low.gain = SignedToThreeBits(p.gain);
    r.low.calRcSel = SignedToThreeBits(p.calRcSel);
    r.high.commonModeVoltage = SignedToThreeBits(p.high[0]);
    r.high.gain = SignedToThreeBits(p.high[1]);
    r.high.calRcSel = SignedToThreeBits(p.high[2]);
    r.low.trimI = p.trimI;
    r.low.trimQ = p.trimQ;
    r.high.trimI = p.high[3];
    r.high.trimQ = p.high[4];
    r.isCalibrated = static_cast<std::uint8_t>(p.calibrated * kCalibratedMark);
    r.phaseSel = p.phaseSel;
    r.phaseSelHigh = p.high[7];
    // Where the file holds the eight extended values, the standard record (which formats 1 and 2
    // convert field by field) takes their low and high ones.
    const bool extendedKeys = IsExtended();
    r.batLowVoltage = ScaleBattery(extendedKeys ? p.extended[1] : p.batLowVoltage, kVoltageScale);
    r.batHighVoltage = ScaleBattery(extendedKeys ? p.extended[2] : p.batHighVoltage, kVoltageScale);
    r.batLowTemperature = ScaleBattery(extendedKeys ? p.extended[5] : p.batLowTemperature, kTemperatureScale);
    r.batHighTemperature = ScaleBattery(extendedKeys ? p.extended[6] : p.batHighTemperature, kTemperatureScale);
    SplitOffset(m_configVersion, p.offsetI, &r.low.dcCoarseI, &r.low.offsetI);
    SplitOffset(m_configVersion, p.offsetQ, &r.low.dcCoarseQ, &r.low.offsetQ);
    if (IsHighBand()) {
        SplitOffset(m_configVersion, p.high[5], &r.high.dcCoarseI, &r.high.offsetI);
        SplitOffset(m_configVersion, p.high[6], &r.high.dcCoarseQ, &r.high.offsetQ);
    }
    // The extended record takes the same fields and the file's eight battery values, so that a
    // download after a file read sends what the file says.
    QUIL_GsmBbTxRecordEx& x = m_recordEx;
    x.low = r.low;
    x.isCalibrated = r.isCalibrated;
    x.high = r.high;
    x.phaseSel = r.phaseSel;
    x.phaseSelHigh = r.phaseSelHigh;
    for (int i = 0; i < 4; ++i) {
        x.batVoltage[i] = ScaleBattery(p.extended[i], kVoltageScale);
        x.batTemperature[i] = ScaleBattery(p.extended[4 + i], kTemperatureScale);
    }
}

std::uint8_t CGsmTxIQ::CalibratedByte() const
{
    // Only a format-3 conversion fills the extended record.
    return IsExtended() && m_recordFormat == 3 ? m_recordEx.isCalibrated : m_record.isCalibrated;
}

void CGsmTxIQ::TargetToFile()
{
    // Only a format-3 conversion fills the extended record.
    const bool extended = IsExtended() && m_recordFormat == 3;
    const QUIL_GsmBbTxHighBand& low = extended ? m_recordEx.low : m_record.low;
    const QUIL_GsmBbTxHighBand& high = extended ? m_recordEx.high : m_record.high;
    SParameters& p = m_parameters;
    p.commonModeVoltage = ThreeBitsToSigned(low.commonModeVoltage);
    p.gain = ThreeBitsToSigned(low.gain);
    p.calRcSel = ThreeBitsToSigned(low.calRcSel);
    p.high[0] = ThreeBitsToSigned(high.commonModeVoltage);
    p.high[1] = ThreeBitsToSigned(high.gain);
    p.high[2] = ThreeBitsToSigned(high.calRcSel);
    p.trimI = low.trimI;
    p.trimQ = low.trimQ;
    p.high[3] = high.trimI;
    p.high[4] = high.trimQ;
    p.phaseSel = extended ? m_recordEx.phaseSel : m_record.phaseSel;
    p.high[7] = extended ? m_recordEx.phaseSelHigh : m_record.phaseSelHigh;
    p.calibrated = static_cast<std::uint8_t>(CalibratedByte() / kCalibratedMark);
    if (extended) {
        for (int i = 0; i < 4; ++i) {
            p.extended[i] = m_recordEx.batVoltage[i] / kVoltageScale;
            p.extended[4 + i] = m_recordEx.batTemperature[i] / kTemperatureScale;
        }
    } else {
        p.batLowVoltage = m_record.batLowVoltage / kVoltageScale;
        p.batHighVoltage = m_record.batHighVoltage / kVoltageScale;
        p.batLowTemperature = m_record.batLowTemperature / kTemperatureScale;
        p.batHighTemperature = m_record.batHighTemperature / kTemperatureScale;
        // A field-by-field record on a target whose file holds the extended keys: the low and
        // high ones come from it.
        p.extended[1] = p.batLowVoltage;
        p.extended[2] = p.batHighVoltage;
        p.extended[5] = p.batLowTemperature;
        p.extended[6] = p.batHighTemperature;
    }
    p.offsetI = JoinOffset(m_configVersion, low.dcCoarseI, low.offsetI);
    p.offsetQ = JoinOffset(m_configVersion, low.dcCoarseQ, low.offsetQ);
    p.high[5] = JoinOffset(m_configVersion, high.dcCoarseI, high.offsetI);
    p.high[6] = JoinOffset(m_configVersion, high.dcCoarseQ, high.offsetQ);
}

void CGsmTxIQ::SetBatteryThresholds(const std::int32_t (&voltage)[4], const std::int32_t (&temperature)[4])
{
    m_record.batLowVoltage = voltage[1];
    m_record.batHighVoltage = voltage[2];
    m_record.batLowTemperature = temperature[1];
    m_record.batHighTemperature = temperature[2];
    SParameters& p = m_parameters;
    for (int i = 0; i < 4; ++i) {
        m_recordEx.batVoltage[i] = voltage[i];
        m_recordEx.batTemperature[i] = temperature[i];
        p.extended[i] = voltage[i] / kVoltageScale;
        p.extended[4 + i] = temperature[i] / kTemperatureScale;
    }
    p.batLowVoltage = p.extended[1];
    p.batHighVoltage = p.extended[2];
    p.batLowTemperature = p.extended[5];
    p.batHighTemperature = p.extended[6];
}

int CGsmTxIQ::UploadFromFlash()
{
    QueryFormatVersions();
    return StandardNvramUpload({&m_buffer}, EMessageForm::ResultPrefixed);
}

int CGsmTxIQ::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    QueryFormatVersions();
    // The target's record first: the fields a field-by-field compose does not write keep the
    // target's values, and so do the fields the file has no key for on this target (high band,
    // phase select), which a whole-record compose would otherwise clear.
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ReadRecords({&m_buffer});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    if (m_recordFormat == 3) {
        result = KeepTargetFieldsWithoutKeys();
        if (result != 0)
            return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    }
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    result = WriteRecords({&m_buffer});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CGsmTxIQ::KeepTargetFieldsWithoutKeys()
{
    const bool highBand = IsHighBand();
    const bool phaseSel = m_configVersion >= 2;
    if (highBand && phaseSel)
        return 0;
    // The same fields in either record.
    const auto keep = [&](auto* mine, const auto& target) {
        if (!highBand) {
            mine->high = target.high;
            mine->phaseSelHigh = target.phaseSelHigh;
        }
        if (!phaseSel)
            mine->phaseSel = target.phaseSel;
    };
    if (IsExtended()) {
        QUIL_GsmBbTxRecordEx target{};
        if (const int result = QuilCore_NVRAM_DecomposeGsmBbTxEx(ConnectionContext(), &target, m_buffer.Data(), m_buffer.Size()))
            return result;
        keep(&m_recordEx, target);
        return 0;
    }
    QUIL_GsmBbTxRecord target{};
    if (const int result = QuilCore_NVRAM_DecomposeGsmBbTx(&target, m_buffer.Data(), m_buffer.Size()))
        return result;
    keep(&m_record, target);
    return 0;
}

int CGsmTxIQ::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    // What the item holds before the file is laid over it (CFileOverHeld): five decimals of a
    // volt do not carry a voltage kept in microvolts, and the file carries of the flag byte only
    // whether it is the mark.
    const bool isHeld = m_isDataValid;
    const SParameters held = m_parameters;
    const std::uint8_t heldFlag = CalibratedByte();
    const std::string heldFlagText = std::to_string(m_parameters.calibrated);
    if (const int code = BeginRead(file))
        return code;
    QueryFormatVersions();
    if (!file->SectionExists(kTxIqSection))
        return EQuilAppStatusCode_File_SectionNonExist;
    m_isDataValid = true;
    SParameters& p = m_parameters;
    const auto readReal = [&](const char* key, const double& heldValue, double* value) {
        *value = file->ReadDouble(kTxIqSection, key, 0.0);
        CFileOverHeld::KeepHeldReals(file, kTxIqSection, key, isHeld ? &heldValue : nullptr, kGsmTxIqDecimals, value,
                                     1, RealText);
    };
    p.commonModeVoltage = ReadByte(file, "BB TX common mode voltage");
    p.gain = ReadByte(file, "BB TX gain");
    p.calRcSel = ReadByte(file, "BB TX calrcsel");
    if (IsExtended()) {
        for (int i = 0; i < 8; ++i)
            readReal(kExtendedKeys[i], held.extended[i], &p.extended[i]);
    } else {
        readReal(kStandardKeys[0], held.batLowVoltage, &p.batLowVoltage);
        readReal(kStandardKeys[1], held.batHighVoltage, &p.batHighVoltage);
        readReal(kStandardKeys[2], held.batLowTemperature, &p.batLowTemperature);
        readReal(kStandardKeys[3], held.batHighTemperature, &p.batHighTemperature);
    }
    p.trimI = ReadByte(file, "Trim I");
    p.trimQ = ReadByte(file, "Trim Q");
    p.offsetI = ReadByte(file, "Offset I");
    p.offsetQ = ReadByte(file, "Offset Q");
    p.calibrated = static_cast<std::uint8_t>(file->ReadInteger(kTxIqSection, "Calibrated flag", 0));
    if (m_configVersion >= 2)
        p.phaseSel = ReadByte(file, "BB TX phasesel");
    if (IsHighBand()) {
        for (int i = 0; i < 8; ++i)
            p.high[i] = ReadByte(file, kHighBandKeys[i]);
    }
    FileToTarget();
    std::uint8_t flag = m_record.isCalibrated;
    CFileOverHeld::KeepHeld(file, kTxIqSection, "Calibrated flag", isHeld ? &heldFlag : nullptr, heldFlagText, &flag);
    m_record.isCalibrated = flag;
    m_recordEx.isCalibrated = flag;
    return EQuilAppStatusCode_Success;
}

int CGsmTxIQ::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    QueryFormatVersions();
    m_rfCapSet.WriteGsmRfChipId(file, kTxIqSection);
    const SParameters& p = m_parameters;
    file->WriteInteger(kTxIqSection, "BB TX common mode voltage", p.commonModeVoltage);
    file->WriteInteger(kTxIqSection, "BB TX gain", p.gain);
    file->WriteInteger(kTxIqSection, "BB TX calrcsel", p.calRcSel);
    if (IsExtended()) {
        for (int i = 0; i < 8; ++i)
            WriteReal(file, kExtendedKeys[i], p.extended[i]);
    } else {
        WriteReal(file, kStandardKeys[0], p.batLowVoltage);
        WriteReal(file, kStandardKeys[1], p.batHighVoltage);
        WriteReal(file, kStandardKeys[2], p.batLowTemperature);
        WriteReal(file, kStandardKeys[3], p.batHighTemperature);
    }
    file->WriteInteger(kTxIqSection, "Trim I", p.trimI);
    file->WriteInteger(kTxIqSection, "Trim Q", p.trimQ);
    file->WriteInteger(kTxIqSection, "Offset I", p.offsetI);
    file->WriteInteger(kTxIqSection, "Offset Q", p.offsetQ);
    file->WriteInteger(kTxIqSection, "Calibrated flag", p.calibrated);
    if (m_configVersion >= 2)
        file->WriteInteger(kTxIqSection, "BB TX phasesel", p.phaseSel);
    if (IsHighBand()) {
        for (int i = 0; i < 8; ++i)
            file->WriteInteger(kTxIqSection, kHighBandKeys[i], p.high[i]);
    }
    return EQuilAppStatusCode_Success;
}
