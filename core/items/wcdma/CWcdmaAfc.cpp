/*
 * Moves the WCDMA AFC start value, the slope and the crystal cap id between the target's NVRAM,
 * the item and an ini file. An upload prepares the records, reads them and takes the fields out; a
 * download prepares them again, fills them from the members and writes them. Separate flags for
 * the DAC and crystal parts, set by an upload or by the sections of a file, decide what a download
 * sends, and the crystal record is used only where HasCrystal holds. The file gives the slope as
 * 4096 divided by the stored word, so both directions go through one conversion rule.
 */
#include "items/wcdma/CWcdmaAfc.h"

#include <cmath>
#include <limits>

#include "common/TIniFile.h"
#include "items/common/AfcSlopeText.h"
#include "items/wcdma/CWcdmaBandLids.h"
#include "items/wcdma/WcdmaItemTexts.h"

namespace {

// Used by both DecomposeData and ComposeData, so reading and writing cannot name different fields.
constexpr const char* kInitDacField = "afcDacData.initDac";
constexpr const char* kSlopeField = "afcDacData.slope";
constexpr const char* kCapIdField = "afcCapData.cap_id";

}  // namespace

CWcdmaAfc::CWcdmaAfc() = default;

CWcdmaAfc::~CWcdmaAfc() = default;

namespace {

// The two directions of the slope: file number to word, and word to text. A word of 1000 is
// written as 4.0960 and reads back as 1000. Four decimals are too few for large words: 100000 is
// 0.04096, written as 0.0410, which converts to 99902.
const afc_slope_text::SRule kSlopeRule{[](double slope) -> std::int64_t { return CWcdmaAfc::SlopeFromFile(slope); },
                                       [](std::int64_t slope) {
                                           // Four decimals; a word of 0 as 1 (4096.0000).
                                           const float value =
                                               static_cast<float>(4096.0 / static_cast<double>(slope == 0 ? 1 : slope));
                                           return QByteArray::number(static_cast<double>(value), 'f', 4).toStdString();
                                       }};

}  // namespace

// An empty result makes WriteToFile refuse the word.
std::string CWcdmaAfc::SlopeText(std::int32_t slope)
{
    return afc_slope_text::Text(slope, kSlopeRule);
}

// Divides 4096 by the slope and rounds halves away from zero: 4 gives 1024, 3 gives 1365 and -3
// gives -1365.
std::int32_t CWcdmaAfc::SlopeFromFile(double slope)
{
    float s = static_cast<float>(slope);
    // Avoids a division by zero. The quotient is then about 4.1e10, which ends at the largest word
    // below.
    if (s == 0.0f)
        s = 0.0000001f;
    const float q = 4096.0f / s;
    const double rounded = static_cast<double>(q) + (q >= 0.0f ? 0.5 : -0.5);
    const float truncated = std::trunc(static_cast<float>(rounded));
    // A quotient beyond the field (a slope of 0 or of a tiny magnitude) saturates like the GSM
    // and TD-SCDMA AFC slopes instead of an undefined conversion.
    if (std::isnan(truncated))
        return 0;
    // 2147483648 is the first value past the field and exact as a float, so it must saturate too.
    // The lower limit itself still fits, hence the strict comparison there.
    if (truncated >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (truncated < -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

// Has to run before fields are read or written. The crystal record is prepared only on a target
// that has one, and the first failing result is returned.
int CWcdmaAfc::InitLidBuffer()
{
    QUIL_RESULT result = m_dacRecord.Init();
    if (result != 0)
        return result;
    if (HasCrystal())
        result = m_capRecord.Init();
    return result;
}

// Stops at the first failing field, so the members may be partly new; UploadFromFlash sets its
// flags only after this succeeds.
int CWcdmaAfc::DecomposeData()
{
    QUIL_RESULT result = m_dacRecord.Read(kInitDacField, &m_initDac);
    if (result == 0)
        result = m_dacRecord.Read(kSlopeField, &m_slope);
    if (result == 0 && HasCrystal())
        result = m_capRecord.Read(kCapIdField, &m_capId);
    return result;
}

// Fills the records without looking at the flags; DownloadToFlash picks the ones to send.
int CWcdmaAfc::ComposeData()
{
    QUIL_RESULT result = m_dacRecord.Write(kInitDacField, m_initDac);
    if (result == 0)
        result = m_dacRecord.Write(kSlopeField, m_slope);
    if (result == 0 && HasCrystal())
        result = m_capRecord.Write(kCapIdField, m_capId);
    return result;
}

int CWcdmaAfc::UploadFromFlash()
{
    m_message.clear();
    // Cleared before the first step that can fail, so a failed upload leaves no data a download
    // would accept.
    m_isCapValid = false;
    m_isDacValid = false;
    m_isDataValid = false;
    QUIL_RESULT result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    CWcdmaRecordList records;
    records.Add(m_dacRecord);
    if (HasCrystal())
        records.Add(m_capRecord);
    result = records.Read(m_nvramMan);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    // Set even without a crystal, which is why the download asks HasCrystal again.
    m_isCapValid = true;
    m_isDacValid = true;
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CWcdmaAfc::DownloadToFlash()
{
    m_message.clear();
    if (!m_isCapValid && !m_isDacValid)
        return RefuseInvalidData();
    QUIL_RESULT result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    CWcdmaRecordList records;
    if (m_isDacValid)
        records.Add(m_dacRecord);
    // Both tests are needed: a file may hold a crystal section although the connected target has
    // no crystal.
    if (HasCrystal() && m_isCapValid)
        records.Add(m_capRecord);
    result = records.Write(m_nvramMan);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CWcdmaAfc::ReadFromFile(TIniFile* file)
{
    // Without a file the message of an earlier operation stays.
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    m_message.clear();
    // What the item holds before the file is laid over it (CFileOverHeld).
    const bool isHeld = m_isDacValid;
    // Must be taken before the flags are cleared and the slope is replaced. KeepHeld gets it
    // below, or null if the item held no DAC data.
    const std::int32_t heldSlope = m_slope;
    m_isCapValid = false;
    m_isDacValid = false;
    m_isDataValid = false;
    const bool hasDac = file->SectionExists(wcdma_texts::kAfcSection);
    const bool hasCap = file->SectionExists(wcdma_texts::kCrystalAfcSection);
    if (!hasDac && !hasCap)
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, wcdma_texts::kAfcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDacValid = hasDac;
    m_isCapValid = hasCap;
    m_isDataValid = hasDac || hasCap;
    // Values are read even for a section that is missing and then take their defaults; its flag
    // stays false, so a download leaves them out. A missing slope reads as 1.0, the word 4096.
    m_initDac = static_cast<std::uint16_t>(file->ReadInteger(wcdma_texts::kAfcSection, "Initial value", kDefaultInitDac));
    m_slope = std::int32_t(afc_slope_text::WordOfSlope(file->ReadDouble(wcdma_texts::kAfcSection, "Slope", 1.0), kSlopeRule));
    afc_slope_text::KeepHeld(file, wcdma_texts::kAfcSection, "Slope", isHeld ? &heldSlope : nullptr, kSlopeRule,
                             &m_slope);
    m_capId = file->ReadInteger(wcdma_texts::kCrystalAfcSection, "cap_id", kDefaultCapId);
    return EQuilAppStatusCode_Success;
}

int CWcdmaAfc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    // Made before the first key is written, so a refused word leaves no half-filled AFC section.
    const std::string slope = SlopeText(m_slope);
    if (slope.empty())
        return afc_slope_text::RefuseWord(&m_message, wcdma_texts::kAfcSection, "Slope", m_slope);
    m_rfCapSet.WriteWcdmaRfChipId(file, wcdma_texts::kAfcSection);
    file->WriteString(wcdma_texts::kAfcSection, "Initial value", QByteArray::number(m_initDac).constData());
    file->WriteString(wcdma_texts::kAfcSection, "Slope", slope.c_str());
    if (HasCrystal()) {
        m_rfCapSet.WriteWcdmaRfChipId(file, wcdma_texts::kCrystalAfcSection);
        file->WriteInteger(wcdma_texts::kCrystalAfcSection, "cap_id", m_capId);
    }
    return EQuilAppStatusCode_Success;
}

// Looks for the AFC section alone, while ReadFromFile also accepts a file with just the crystal
// section.
bool CWcdmaAfc::IsAnyAfcSectionExist(TIniFile* file)
{
    return HasSection(file, wcdma_texts::kAfcSection);
}

CWcdmaAfcV3::CWcdmaAfcV3() = default;

CWcdmaAfcV3::~CWcdmaAfcV3() = default;
