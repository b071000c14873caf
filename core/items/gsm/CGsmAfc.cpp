#include "items/gsm/CGsmAfc.h"

#include <QByteArray>
#include <QString>

#include <string>

#include "QuilCoreNvram.h"
#include "common/TIniFile.h"
#include "items/common/AfcSlopeText.h"
#include "items/common/CFileOverHeld.h"
#include "items/common/CalItemHelpers.h"

namespace {

constexpr int kTableEntries = QUIL_GSM_CRYSTAL_AFC_ENTRIES;
constexpr std::int16_t kTableEnd = -1;

QByteArray TableKey(const char* prefix, int entry)
{
    return QByteArray(prefix) + QByteArray::number(entry) + ' ';
}

// What the Export writes for each entry of a table: from the first end mark on, every entry is an
// end mark with no frequency error, whatever the handset holds there.
struct STableTexts {
    std::string dac[kTableEntries];
    std::string freqError[kTableEntries];
};

STableTexts TableTexts(const QUIL_GsmCrystalAfcTable& table)
{
    STableTexts texts;
    bool ended = false;
    for (int n = 0; n < kTableEntries; ++n) {
        const QUIL_GsmCrystalAfcEntry& entry = table.entries[n];
        ended = ended || entry.dac == kTableEnd;
        texts.dac[n] = std::to_string(ended ? kTableEnd : entry.dac);
        texts.freqError[n] = std::to_string(ended ? 0 : entry.freqError);
    }
    return texts;
}

}  // namespace

CGsmAfc::CGsmAfc() = default;

CGsmAfc::~CGsmAfc() = default;

std::vector<CNvramLidBuffer*> CGsmAfc::Records()
{
    std::vector<CNvramLidBuffer*> records = {&m_afcRecord, &m_capRecord};
    if (IsTableSupported())
        records.push_back(&m_tableRecord);
    return records;
}

bool CGsmAfc::IsAnyAfcSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    return HasSection(file, kAfcSection);
}

int CGsmAfc::InitLidBuffer()
{
    int result = m_afcRecord.Init();
    if (result != 0)
        return result;
    result = m_capRecord.Init();
    if (result != 0)
        return result;
    if (IsTableSupported())
        return m_tableRecord.Init();
    return 0;
}

int CGsmAfc::DecomposeData()
{
    using namespace gsm_item_texts;
    int result = m_afcRecord.Read(kDacValueField, &m_initialValue);
    if (result == 0)
        result = m_afcRecord.Read(kSlopeInvField, &m_slopeInv);
    if (result == 0)
        result = m_capRecord.Read(kCapIdField, &m_capId);
    if (result != 0)
        return result;
    if (IsTableSupported())
        return QuilCore_NVRAM_DecomposeGsmCrystalAfc(&m_crystalAfcTable, m_tableRecord.Data(), m_tableRecord.Size());
    return 0;
}

bool CGsmAfc::HasRepeatedFrequencyError() const
{
    for (int n = 0; n < kTableEntries - 1; ++n) {
        const QUIL_GsmCrystalAfcEntry& entry = m_crystalAfcTable.entries[n];
        if (entry.dac == kTableEnd)
            return false;
        if (entry.freqError == m_crystalAfcTable.entries[n + 1].freqError)
            return true;
    }
    return false;
}

int CGsmAfc::ComposeData()
{
    using namespace gsm_item_texts;
    int result = QuilCore_NVRAM_CheckLid(kAfcDataLid);
    if (result != 0)
        return result;
    if (m_isDataValid) {
        result = m_afcRecord.Write(kDacValueField, m_initialValue);
        if (result == 0)
            result = m_afcRecord.Write(kSlopeInvField, m_slopeInv);
        if (result != 0)
            return result;
    }
    if (m_isCapDataValid) {
        result = m_capRecord.Write(kCapIdField, m_capId);
        // The table record is record 1 of the same LID and is written after the cap record: it
        // must carry the cap id too, or it would put back the one the buffer held before.
        if (result == 0 && IsTableSupported() && m_tableRecord.IsAllocated())
            result = m_tableRecord.Write(kCapIdField, m_capId);
        if (result != 0)
            return result;
    }
    if (IsTableSupported()) {
        if (HasRepeatedFrequencyError())
            return QUIL_CORE_ERROR;
        return QuilCore_NVRAM_ComposeGsmCrystalAfc(&m_crystalAfcTable, m_tableRecord.Data(), m_tableRecord.Size());
    }
    return 0;
}

int CGsmAfc::UploadFromFlash()
{
    m_isCapDataValid = false;
    const int code = StandardNvramUpload(Records(), EMessageForm::ResultPrefixed);
    m_isCapDataValid = m_isDataValid;
    return code;
}

int CGsmAfc::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid && !m_isCapDataValid && !m_isTableDataValid)
        return RefuseInvalidData();
    std::vector<CNvramLidBuffer*> written;
    if (m_isDataValid)
        written.push_back(&m_afcRecord);
    if (m_isCapDataValid)
        written.push_back(&m_capRecord);
    if (IsTableSupported() && m_isTableDataValid)
        written.push_back(&m_tableRecord);
    return MergingNvramDownload(Records(), written, EMessageForm::ResultPrefixed);
}

const afc_slope_text::SRule CGsmAfc::kSlopeRule{[](double slope) -> std::int64_t { return SlopeWordOf(slope); },
                                                [](std::int64_t slopeInv) {
                                                    // Four decimals; a word of 0 as 1 (4096.0000).
                                                    return QString::number(InvQ12ToFloat(int(slopeInv)), 'f', 4)
                                                        .toStdString();
                                                }};

std::int32_t CGsmAfc::SlopeWordOf(double fileSlope)
{
    float slope = static_cast<float>(fileSlope);
    if (slope == 0.0f)
        slope = kZeroSlopeReplacement;
    // Rounded half away from zero in single precision; a quotient beyond the field saturates.
    return FloatToInvQ12(slope);
}

std::string CGsmAfc::SlopeText(std::int32_t slopeInv)
{
    return afc_slope_text::Text(slopeInv, kSlopeRule);
}

int CGsmAfc::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    // What the item holds before the file is laid over it (CFileOverHeld).
    const bool isHeld = m_isDataValid;
    const std::int32_t heldSlopeInv = m_slopeInv;
    m_isTableDataValid = false;
    m_isCapDataValid = false;
    if (const int code = BeginRead(file, kAfcSection))
        return code;
    m_isDataValid = true;
    if (file->SectionExists(kCrystalAfcSection)) {
        m_isTableDataValid = true;
        m_isCapDataValid = true;
    }
    m_initialValue = static_cast<std::uint16_t>(file->ReadInteger(kAfcSection, kInitialValueKey, kDefaultInitialValue));
    m_slopeInv = std::int32_t(afc_slope_text::WordOfSlope(file->ReadDouble(kAfcSection, kSlopeKey, kDefaultSlope), kSlopeRule));
    afc_slope_text::KeepHeld(file, kAfcSection, kSlopeKey, isHeld ? &heldSlopeInv : nullptr, kSlopeRule, &m_slopeInv);
    m_capId = file->ReadInteger(kCrystalAfcSection, kCapIdKey, kDefaultCapId);
    if (IsTableSupported()) {
        // The entries the Export shows as the table's end (or a word a text cannot give back)
        // keep what the handset holds there.
        const QUIL_GsmCrystalAfcTable heldTable = m_crystalAfcTable;
        const STableTexts heldTexts = TableTexts(heldTable);
        for (int n = 0; n < kTableEntries; ++n) {
            QUIL_GsmCrystalAfcEntry& entry = m_crystalAfcTable.entries[n];
            const QByteArray dacKey = TableKey(kAfcDacKeyPrefix, n);
            const QByteArray freqErrorKey = TableKey(kFreqErrKeyPrefix, n);
            // The record's fields are copied in and out: they need not be aligned.
            std::int16_t dac = static_cast<std::int16_t>(file->ReadInteger(kCrystalAfcSection, dacKey.constData(), kTableEnd));
            std::int32_t freqError = file->ReadInteger(kCrystalAfcSection, freqErrorKey.constData(), 0);
            const std::int16_t heldDac = heldTable.entries[n].dac;
            const std::int32_t heldFreqError = heldTable.entries[n].freqError;
            CFileOverHeld::KeepHeld(file, kCrystalAfcSection, dacKey.constData(), isHeld ? &heldDac : nullptr,
                                    heldTexts.dac[n], &dac);
            CFileOverHeld::KeepHeld(file, kCrystalAfcSection, freqErrorKey.constData(), isHeld ? &heldFreqError : nullptr,
                                    heldTexts.freqError[n], &freqError);
            entry.dac = dac;
            entry.freqError = freqError;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CGsmAfc::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    const std::string slope = SlopeText(m_slopeInv);
    if (slope.empty())
        return afc_slope_text::RefuseWord(&m_message, kAfcSection, kSlopeKey, m_slopeInv);
    m_rfCapSet.WriteGsmRfChipId(file, kAfcSection);
    m_rfCapSet.WriteGsmRfChipId(file, kCrystalAfcSection);
    file->WriteInteger(kAfcSection, kInitialValueKey, static_cast<std::int16_t>(m_initialValue));
    file->WriteString(kAfcSection, kSlopeKey, slope.c_str());
    file->WriteInteger(kCrystalAfcSection, kCapIdKey, m_capId);
    if (IsTableSupported()) {
        const STableTexts texts = TableTexts(m_crystalAfcTable);
        for (int n = 0; n < kTableEntries; ++n) {
            file->WriteString(kCrystalAfcSection, TableKey(kAfcDacKeyPrefix, n).constData(), texts.dac[n].c_str());
            file->WriteString(kCrystalAfcSection, TableKey(kFreqErrKeyPrefix, n).constData(), texts.freqError[n].c_str());
        }
    }
    return EQuilAppStatusCode_Success;
}
