#include "items/lte/CLteAfc.h"

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/AfcSlopeText.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

const afc_slope_text::SRule kSlopeRule{[](double slope) -> std::int64_t {
                                           return FloatToInvQ12(lte_values::SaturateToFloat(slope));
                                       },
                                       [](std::int64_t slopeInvQ12) {
                                           // Six digits; a word of 0 as 1 (4096).
                                           const float slope = InvQ12ToFloat(int(slopeInvQ12));
                                           char text[64];
                                           FormatFloatListG(text, sizeof text, &slope, 1, ',');
                                           return std::string(text);
                                       }};

// The Export's text of a slope word, which reads back as that word on any handset.
std::string SlopeText(std::int32_t slopeInvQ12)
{
    return afc_slope_text::Text(slopeInvQ12, kSlopeRule);
}

}  // namespace

CLteAfc::CLteAfc() = default;

CLteAfc::~CLteAfc() = default;

bool CLteAfc::IsAnyAfcSectionExist(TIniFile* file)
{
    using namespace lte_texts;
    return HasSection(file, kAfcSection);
}

void CLteAfc::SetRecord(const SLteAfcRecord& record)
{
    m_afcRecord = record;
    m_isDataValid = true;
    m_isCrystalValid = true;
}

int CLteAfc::UploadFromFlash()
{
    BeginUpload();
    m_isCrystalValid = false;
    SLteAfcRecord record{};
    const int result = QuilCore_LTE_GetAfcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record);
    if (result != 0)
        return FailCommand(result);
    m_afcRecord = record;
    m_isDataValid = true;
    m_isCrystalValid = true;
    return EQuilAppStatusCode_Success;
}

int CLteAfc::DownloadToFlash()
{
    // Either part loaded is enough to write the record.
    m_message.clear();
    if (!m_isDataValid && !m_isCrystalValid)
        return RefuseInvalidData();
    CCalDataIntegritySentry sentry;
    const int result = QuilCore_LTE_SetAfcData(ConnectionContext(), &m_afcRecord, CQuilDeviceCall::kDefaultTimeoutMs);
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CLteAfc::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    // What the item holds before the file is laid over it (CFileOverHeld).
    const bool isHeld = m_isDataValid;
    const std::int32_t heldSlopeInv = m_afcRecord.slopeInvQ12;
    m_isCrystalValid = false;
    if (const int code = BeginRead(file, kAfcSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kAfcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    // The crystal part counts as loaded whenever the file has it, whatever the target keeps.
    m_isCrystalValid = file->SectionExists(kCrystalSection);
    m_afcRecord.initAfcDac = static_cast<std::uint16_t>(file->ReadInteger(kAfcSection, kInitAfcKey, kDefaultInitAfc));
    m_afcRecord.slopeInvQ12 = std::int32_t(afc_slope_text::WordOfSlope(file->ReadDouble(kAfcSection, kSlopeKey, 1.0), kSlopeRule));
    afc_slope_text::KeepHeld(file, kAfcSection, kSlopeKey, isHeld ? &heldSlopeInv : nullptr, kSlopeRule,
                             &m_afcRecord.slopeInvQ12);
    if (m_lteCapObj.IsCrystalCapDataSupported())
        m_afcRecord.capId = static_cast<std::uint8_t>(file->ReadInteger(kCrystalSection, kCapIdKey, 0));
    return EQuilAppStatusCode_Success;
}

int CLteAfc::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    const std::string slope = SlopeText(m_afcRecord.slopeInvQ12);
    if (slope.empty())
        return afc_slope_text::RefuseWord(&m_message, kAfcSection, kSlopeKey, m_afcRecord.slopeInvQ12);
    const bool crystal = m_lteCapObj.IsCrystalCapDataSupported();
    m_rfCapSet.WriteLteRfChipId(file, kAfcSection);
    if (crystal)
        m_rfCapSet.WriteLteRfChipId(file, kCrystalSection);
    file->WriteInteger(kAfcSection, kInitAfcKey, m_afcRecord.initAfcDac);
    file->WriteString(kAfcSection, kSlopeKey, slope.c_str());
    if (crystal)
        file->WriteInteger(kCrystalSection, kCapIdKey, m_afcRecord.capId);
    return EQuilAppStatusCode_Success;
}
