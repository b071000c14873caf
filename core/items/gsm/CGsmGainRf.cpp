#include "items/gsm/CGsmGainRf.h"

#include <string>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CalItemHelpers.h"
#include "common/CSupportQueryScope.h"

namespace {

constexpr int kCountTimeoutMs = 5000;
constexpr int kGainDecimals = 5;
constexpr double kGainUnitsPerDb = 32.0;

}  // namespace

CGsmGainRf::CGsmGainRf() = default;

CGsmGainRf::~CGsmGainRf() = default;

bool CGsmGainRf::IsAnyGainRfSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    return HasSection(file, kGainRfSection);
}

void CGsmGainRf::RefreshBands()
{
    m_gsmCap.GetSupportBands(m_isBandSupported);
}

int CGsmGainRf::QueryCount()
{
    if (!m_isCountQueried) {
        std::uint8_t count = 0;
        const int result = CSupportQueryScope::Check("QUIL_Rf_GetGainRfCount_r",
                                                     QUIL_Rf_GetGainRfCount_r(ConnectionContext(), kCountTimeoutMs, &count));
        if (result != 0)
            count = 0;
        m_gainRfCount = count;
        // A count that could not be asked is asked again by the next operation.
        m_isCountQueried = result == 0 || result == QUIL_CORE_NOT_SUPPORTED;
    }
    if (m_gainRfCount > QUIL_GSM_GAIN_RF_MAX_ENTRIES) {
        m_message = QStringLiteral("The target keeps %1 gain RF values per band; the record holds at most %2.")
                        .arg(m_gainRfCount)
                        .arg(static_cast<int>(QUIL_GSM_GAIN_RF_MAX_ENTRIES));
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmGainRf::InitLidBuffer()
{
    return m_record.Init();
}

int CGsmGainRf::ComposeData()
{
    m_gainRf.count = m_gainRfCount;
    return QuilCore_NVRAM_ComposeGsmGainRf(&m_gainRf, m_record.Data(), m_record.Size());
}

int CGsmGainRf::DecomposeData()
{
    m_gainRf.count = m_gainRfCount;
    return QuilCore_NVRAM_DecomposeGsmGainRf(&m_gainRf, m_record.Data(), m_record.Size());
}

int CGsmGainRf::UploadFromFlash()
{
    m_message.clear();
    if (const int code = QueryCount())
        return code;
    m_isDownload = false;
    m_isDataValid = false;
    for (bool& present : m_isBandPresent)
        present = false;
    return ReadFromTarget();
}

int CGsmGainRf::DownloadToFlash()
{
    m_message.clear();
    if (const int code = QueryCount())
        return code;
    m_isDownload = true;
    if (!m_isDataValid)
        return RefuseInvalidData();
    return ReadFromTarget();
}

int CGsmGainRf::ReadFromTarget()
{
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ReadRecords({&m_record});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return CheckNextActionAfterUploadDone();
}

int CGsmGainRf::CheckNextActionAfterUploadDone()
{
    using namespace gsm_item_texts;
    if (!m_isDownload) {
        if (const int result = DecomposeData())
            return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
        m_isDataValid = true;
        for (bool& present : m_isBandPresent)
            present = true;
        return EQuilAppStatusCode_Success;
    }
    m_targetGainRf.count = m_gainRfCount;
    if (const int result = QuilCore_NVRAM_DecomposeGsmGainRf(&m_targetGainRf, m_record.Data(), m_record.Size()))
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    RefreshBands();
    for (int band = 0; band < kBandCount; ++band) {
        // A band the item holds keeps its gains in use; the rest of the record is the target's.
        const int kept = m_isBandPresent[band] ? m_gainRfCount : 0;
        for (int k = kept; k < QUIL_GSM_GAIN_RF_MAX_ENTRIES; ++k)
            m_gainRf.gains[band][k] = m_targetGainRf.gains[band][k];
    }
    return WriteToTarget();
}

int CGsmGainRf::WriteToTarget()
{
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    result = WriteRecords({&m_record});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CGsmGainRf::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    RefreshBands();
    for (bool& present : m_isBandPresent)
        present = false;
    if (const int code = BeginRead(file, kGainRfSection))
        return code;
    m_isDataValid = true;
    if (const int code = QueryCount()) {
        m_isDataValid = false;
        return code;
    }
    m_gainRf.count = m_gainRfCount;
    for (int band = 1; band < kBandCount; ++band) {
        if (!m_isBandSupported[band] || !file->KeyExists(kGainRfSection, kGainRfKeys[band]))
            continue;
        const std::string text = file->ReadString(kGainRfSection, kGainRfKeys[band], kGainRfDefault);
        double gains[QUIL_GSM_GAIN_RF_MAX_ENTRIES];
        const int read = ParseDoubleList(text.c_str(), gains, m_gainRfCount);
        // Positions past the numbers given keep their values.
        for (int k = 0; k < read; ++k)
            m_gainRf.gains[band][k] = static_cast<std::int16_t>(DoubleToQ5(gains[k]));
        m_isBandPresent[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmGainRf::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    RefreshBands();
    if (const int code = QueryCount())
        return code;
    m_gainRf.count = m_gainRfCount;
    for (int band = 1; band < kBandCount; ++band) {
        if (!m_isBandSupported[band])
            continue;
        m_rfCapSet.WriteGsmRfChipId(file, kGainRfSection);
        double gains[QUIL_GSM_GAIN_RF_MAX_ENTRIES];
        for (int k = 0; k < m_gainRfCount; ++k)
            gains[k] = m_gainRf.gains[band][k] / kGainUnitsPerDb;
        char text[QUIL_GSM_GAIN_RF_MAX_ENTRIES * 16 + 1];
        text[0] = '\0';
        FormatDoubleList(text, sizeof(text), gains, m_gainRfCount, ',', kGainDecimals);
        file->WriteString(kGainRfSection, kGainRfKeys[band], text);
    }
    return EQuilAppStatusCode_Success;
}
