#include "items/general/CMmrfAfc.h"


#include "nvram/CCalDataIntegritySentry.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "QuilCoreItems.h"
#include "common/TIniFile.h"
#include "items/common/AfcSlopeText.h"

namespace {

const afc_slope_text::SRule kSlopeRule{[](double slope) -> std::int64_t {
                                           return FloatToInvQ12(static_cast<float>(slope));
                                       },
                                       [](std::int64_t slopeInv) {
                                           // Four decimals; a word of 0 as 1 (4096.0000).
                                           return QString::number(InvQ12ToFloat(int(slopeInv)), 'f', 4).toStdString();
                                       }};

// The Export's text of a slope word, which reads back as that word on any handset.
std::string SlopeText(std::int32_t slopeInv)
{
    return afc_slope_text::Text(slopeInv, kSlopeRule);
}

}  // namespace

CMmrfAfc::CMmrfAfc() = default;

CMmrfAfc::~CMmrfAfc() = default;

int CMmrfAfc::Generation() const
{
    const std::uint32_t version = m_mmrfCap.GetAfcCapVersion();
    return version == 3 ? 3 : version == 2 ? 2 : 1;
}

bool CMmrfAfc::IsDcxoConditionMet() const
{
    return Generation() > 1 && m_mmrfCap.IsAfcDcxoLpmSupported();
}

bool CMmrfAfc::IsAnyMmrfAfcSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}

bool CMmrfAfc::IsAnyAfcSectionExist(TIniFile* file)
{
    return HasSection(file, kOldAfcSection) && HasSection(file, kOldCrystalSection);
}

bool CMmrfAfc::IsAnyDcxoLpmSectionExist(TIniFile* file)
{
    return HasSection(file, kDcxoSection);
}

int CMmrfAfc::UploadFromFlash()
{
    // Deliberately not BeginUpload: an earlier operation's message stays.
    m_isDataValid = false;
    const QuilContext context = ConnectionContext();
    const int timeout = CQuilDeviceCall::kDefaultTimeoutMs;
    int result = 0;
    switch (Generation()) {
    case 3: {
        QUIL_MMRF_AfcData_V3 cnf{};
        result = QuilCore_MMRF_GetAfcDataV3(context, timeout, &cnf);
        if (result == 0) {
            m_initialValue = cnf.initValue;
            m_aac = cnf.aac;
            m_slopeInv = cnf.slopeInv;
            m_capId = cnf.capId;
            m_cload = cnf.cload;
        }
        break;
    }
    case 2: {
        QUIL_MMRF_AfcData_V2 cnf{};
        result = QuilCore_MMRF_GetAfcDataV2(context, timeout, &cnf);
        if (result == 0) {
            m_initialValue = cnf.initValue;
            m_slopeInv = cnf.slopeInv;
            m_capId = cnf.capId;
            m_cload = cnf.cload;
        }
        break;
    }
    default: {
        QUIL_MMRF_AfcData_V1 cnf{};
        result = QuilCore_MMRF_GetAfcData(context, timeout, &cnf);
        if (result == 0) {
            m_initialValue = cnf.initValue;
            m_slopeInv = cnf.slopeInv;
            m_capId = cnf.capId;
        }
        break;
    }
    }
    if (result != 0)
        return FailCommand(result);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMmrfAfc::DownloadToFlash()
{
    if (!m_isDataValid)
        return RefuseInvalidData();
    const QuilContext context = ConnectionContext();
    const int timeout = CQuilDeviceCall::kDefaultTimeoutMs;
    CCalDataIntegritySentry sentry;
    int result = 0;
    switch (Generation()) {
    case 3: {
        const QUIL_MMRF_AfcData_V3 req{m_initialValue, m_aac, m_slopeInv, m_capId, m_cload};
        result = QuilCore_MMRF_SetAfcDataV3(context, timeout, &req);
        break;
    }
    case 2: {
        const QUIL_MMRF_AfcData_V2 req{m_initialValue, 0, m_slopeInv, m_capId, IsDcxoConditionMet() ? m_cload : 0};
        result = QuilCore_MMRF_SetAfcDataV2(context, timeout, &req);
        break;
    }
    default: {
        const QUIL_MMRF_AfcData_V1 req{m_initialValue, 0, m_slopeInv, m_capId};
        result = QuilCore_MMRF_SetAfcData(context, timeout, &req);
        break;
    }
    }
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CMmrfAfc::ReadFromFile(TIniFile* file)
{
    // What the item holds before the file is laid over it (CFileOverHeld).
    const bool isHeld = m_isDataValid;
    const std::int32_t heldSlopeInv = m_slopeInv;
    if (const int code = BeginRead(file))
        return code;
    const bool dcxo = IsDcxoConditionMet();
    const char* mainSection = kSection;
    const char* capIdSection = kSection;
    if (!file->SectionExists(kSection)) {
        if (!file->SectionExists(kOldAfcSection) || !file->SectionExists(kOldCrystalSection) ||
            (dcxo && !file->SectionExists(kDcxoSection)))
            return EQuilAppStatusCode_File_SectionNonExist;
        mainSection = kOldAfcSection;
        capIdSection = kOldCrystalSection;
    }
    m_initialValue = static_cast<std::uint16_t>(file->ReadInteger(mainSection, "Initial value", kDefaultInitialValue));
    m_slopeInv = std::int32_t(afc_slope_text::WordOfSlope(file->ReadDouble(mainSection, "Slope", kDefaultSlope), kSlopeRule));
    afc_slope_text::KeepHeld(file, mainSection, "Slope", isHeld ? &heldSlopeInv : nullptr, kSlopeRule, &m_slopeInv);
    m_capId = file->ReadInteger(capIdSection, "cap_id", kDefaultCapId);
    if (dcxo)
        m_cload = file->ReadInteger(kDcxoSection, "cload", kDefaultCload);
    if (Generation() == 3)
        m_aac = static_cast<std::uint16_t>(file->ReadInteger(kSection, "aac", 0));
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMmrfAfc::WriteToFile(TIniFile* file)
{
    // Deliberately not BeginWrite: an earlier operation's message stays.
    if (const int code = CheckFile(file))
        return code;
    const std::string slope = SlopeText(m_slopeInv);
    if (slope.empty())
        return afc_slope_text::RefuseWord(&m_message, kSection, "Slope", m_slopeInv);
    file->WriteInteger(kSection, "Initial value", m_initialValue);
    file->WriteString(kSection, "Slope", slope.c_str());
    file->WriteInteger(kSection, "cap_id", m_capId);
    if (IsDcxoConditionMet())
        file->WriteInteger(kDcxoSection, "cload", m_cload);
    if (Generation() == 3)
        file->WriteInteger(kSection, "aac", m_aac);
    return EQuilAppStatusCode_Success;
}
