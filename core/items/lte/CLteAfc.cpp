#include "items/lte/CLteAfc.h"

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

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
    m_isCrystalValid = false;
    if (const int code = BeginRead(file, kAfcSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kAfcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    // The crystal part counts as loaded whenever the file has it, whatever the target keeps.
    m_isCrystalValid = file->SectionExists(kCrystalSection);
    m_afcRecord.initAfcDac = static_cast<std::uint16_t>(file->ReadInteger(kAfcSection, kInitAfcKey, kDefaultInitAfc));
    const float slope = lte_values::SaturateToFloat(file->ReadDouble(kAfcSection, kSlopeKey, 1.0));
    m_afcRecord.slopeInvQ12 = FloatToInvQ12(slope);
    if (m_lteCapObj.IsCrystalCapDataSupported())
        m_afcRecord.capId = static_cast<std::uint8_t>(file->ReadInteger(kCrystalSection, kCapIdKey, 0));
    return EQuilAppStatusCode_Success;
}

int CLteAfc::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    const bool crystal = m_lteCapObj.IsCrystalCapDataSupported();
    m_rfCapSet.WriteLteRfChipId(file, kAfcSection);
    if (crystal)
        m_rfCapSet.WriteLteRfChipId(file, kCrystalSection);
    file->WriteInteger(kAfcSection, kInitAfcKey, m_afcRecord.initAfcDac);
    const float slope = InvQ12ToFloat(m_afcRecord.slopeInvQ12);
    char text[64];
    FormatFloatListG(text, sizeof text, &slope, 1, ',');
    file->WriteString(kAfcSection, kSlopeKey, text);
    if (crystal)
        file->WriteInteger(kCrystalSection, kCapIdKey, m_afcRecord.capId);
    return EQuilAppStatusCode_Success;
}
