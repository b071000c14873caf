#include "items/lte/CLteTadc.h"

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

CLteTadc::CLteTadc() = default;

CLteTadc::~CLteTadc() = default;

bool CLteTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    using namespace lte_texts;
    return HasSection(file, kTadcSection);
}

int CLteTadc::UploadFromFlash()
{
    BeginUpload();
    SLteTadcRecord record = m_tadcRecord;
    const int result = QuilCore_LTE_GetTadcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record);
    if (result != 0)
        return FailCommand(result);
    m_tadcRecord = record;
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CLteTadc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    CCalDataIntegritySentry sentry;
    const int result = QuilCore_LTE_SetTadcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &m_tadcRecord);
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CLteTadc::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginRead(file, kTadcSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kTadcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    for (int i = 0; i < kPoints; ++i) {
        const QByteArray key = lte_values::Name("%s%d", kTadcKeyPrefix, i);
        m_tadcRecord.adc[i] = static_cast<std::uint16_t>(file->ReadInteger(kTadcSection, key.constData(), 0));
    }
    return EQuilAppStatusCode_Success;
}

int CLteTadc::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteLteRfChipId(file, kTadcSection);
    for (int i = 0; i < kPoints; ++i) {
        const QByteArray key = lte_values::Name("%s%d", kTadcKeyPrefix, i);
        file->WriteInteger(kTadcSection, key.constData(), m_tadcRecord.adc[i]);
    }
    return EQuilAppStatusCode_Success;
}
