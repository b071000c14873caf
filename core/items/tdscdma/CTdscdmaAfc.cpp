#include "items/tdscdma/CTdscdmaAfc.h"

#include <QString>

#include "QuilCoreNvram.h"
#include "common/TIniFile.h"
#include "items/common/AfcSlopeText.h"
#include "items/common/CalItemHelpers.h"
#include "common/CSupportQueryScope.h"

CTdscdmaAfc::CTdscdmaAfc() = default;

CTdscdmaAfc::~CTdscdmaAfc() = default;

const afc_slope_text::SRule CTdscdmaAfc::kSlopeRule{[](double slope) -> std::int64_t { return SlopeWordOf(slope); },
                                                    &CTdscdmaAfc::OlderSlopeText, 0, 0xFFFF};

bool CTdscdmaAfc::IsCapLidPresent()
{
    using namespace tdscdma_item_texts;
    return CSupportQueryScope::Check("QuilCore_NVRAM_FindLid", QuilCore_NVRAM_FindLid(kCapLid), QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) == 0;
}

bool CTdscdmaAfc::HasCapIdKey() const
{
    const int chip = m_tdsCap.GetChipId();
    return chip != 1 && chip != 2;
}

std::vector<CNvramLidBuffer*> CTdscdmaAfc::Records()
{
    std::vector<CNvramLidBuffer*> records = {&m_afcRecord};
    if (IsCapLidPresent())
        records.push_back(&m_capRecord);
    return records;
}

bool CTdscdmaAfc::IsAnyAfcSectionExist(TIniFile* file)
{
    using namespace tdscdma_item_texts;
    return HasSection(file, kAfcSection);
}

int CTdscdmaAfc::InitLidBuffer()
{
    const int result = m_afcRecord.Init();
    if (result != 0)
        return result;
    if (IsCapLidPresent())
        return m_capRecord.Init();
    return 0;
}

int CTdscdmaAfc::ComposeData()
{
    using namespace tdscdma_item_texts;
    const int result = QuilCore_NVRAM_ComposeTdsAfc(&m_afcData, m_afcRecord.Data(), m_afcRecord.Size());
    if (result != 0 || !IsCapLidPresent())
        return result;
    return m_capRecord.Write(kCapIdField, m_capId);
}

int CTdscdmaAfc::DecomposeData()
{
    using namespace tdscdma_item_texts;
    const int result = QuilCore_NVRAM_DecomposeTdsAfc(&m_afcData, m_afcRecord.Data(), m_afcRecord.Size());
    if (result != 0 || !IsCapLidPresent())
        return result;
    return m_capRecord.Read(kCapIdField, &m_capId);
}

int CTdscdmaAfc::UploadFromFlash()
{
    m_isCapValid = false;
    const int code = StandardNvramUpload(Records(), EMessageForm::ResultPrefixed);
    m_isCapValid = m_isDataValid;
    return code;
}

int CTdscdmaAfc::DownloadToFlash()
{
    m_message.clear();
    if (!m_isCapValid && !m_isDataValid)
        return RefuseInvalidData();
    std::vector<CNvramLidBuffer*> written;
    if (m_isDataValid)
        written.push_back(&m_afcRecord);
    if (IsCapLidPresent() && m_isCapValid)
        written.push_back(&m_capRecord);
    return MergingNvramDownload(Records(), written, EMessageForm::ResultPrefixed);
}

int CTdscdmaAfc::ReadFromFile(TIniFile* file)
{
    using namespace tdscdma_item_texts;
    m_message.clear();
    // What the item holds before the file is laid over it (CFileOverHeld).
    const bool isHeld = m_isDataValid;
    const std::uint16_t heldSlopeInv = m_afcData.slopeInv;
    m_isCapValid = false;
    m_isDataValid = false;
    if (const int code = CheckFile(file, kAfcSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kAfcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isCapValid = true;
    m_isDataValid = true;
    m_afcData.initValue = static_cast<std::uint16_t>(file->ReadInteger(kAfcSection, kInitialValueKey, kDefaultInitialValue));
    m_afcData.slopeInv = std::uint16_t(afc_slope_text::WordOfSlope(file->ReadDouble(kAfcSection, kSlopeKey, kDefaultSlope), kSlopeRule));
    afc_slope_text::KeepHeld(file, kAfcSection, kSlopeKey, isHeld ? &heldSlopeInv : nullptr, kSlopeRule,
                             &m_afcData.slopeInv);
    if (HasCapIdKey())
        m_capId = file->ReadInteger(kAfcSection, kCapIdKey, kDefaultCapId);
    return EQuilAppStatusCode_Success;
}

std::uint16_t CTdscdmaAfc::SlopeWordOf(double slope)
{
    if (slope == 0.0)
        slope = kZeroSlopeReplacement;
    // Rounded half away from zero; a quotient beyond 32 bits saturates before the record keeps
    // its low 16 bits.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(DoubleToInvQ12(slope)) & 0xFFFFu);
}

std::string CTdscdmaAfc::OlderSlopeText(std::int64_t slopeInv)
{
    // Four decimals; a word of 0 as 1 (4096.0000).
    const float slope = static_cast<float>(4096.0 / static_cast<double>(slopeInv == 0 ? 1 : slopeInv));
    return QString::number(slope, 'f', 4).toStdString();
}

std::string CTdscdmaAfc::SlopeText(std::uint16_t slopeInv)
{
    // Every 16-bit word has one (the words above some 2900 share four-decimal texts: 65534's
    // 0.0625 reads as 65536, so 0).
    return afc_slope_text::Text(slopeInv, kSlopeRule);
}

int CTdscdmaAfc::WriteToFile(TIniFile* file)
{
    using namespace tdscdma_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteTdscdmaRfChipId(file, kAfcSection);
    file->WriteInteger(kAfcSection, kInitialValueKey, m_afcData.initValue);
    file->WriteString(kAfcSection, kSlopeKey, SlopeText(m_afcData.slopeInv).c_str());
    if (HasCapIdKey())
        file->WriteInteger(kAfcSection, kCapIdKey, m_capId);
    return EQuilAppStatusCode_Success;
}
