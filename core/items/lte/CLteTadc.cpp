#include "items/lte/CLteTadc.h"

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

using namespace lte_texts;

CLteTadc::CLteTadc() = default;

CLteTadc::~CLteTadc() = default;

bool CLteTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    return file != nullptr && file->SectionExists(kTadcSection);
}

int CLteTadc::UploadFromFlash()
{
    m_message.clear();
    m_isDataValid = false;
    SLteTadcRecord record = m_tadcRecord;
    const int result = QuilCore_LTE_GetTadcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record);
    if (result != 0)
        return FailCommand(result);
    m_tadcRecord = record;
    m_isDataValid = true;
    return 0;
}

int CLteTadc::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid)
        return RefuseInvalidData();
    CCalDataIntegritySentry sentry;
    const int result = QuilCore_LTE_SetTadcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &m_tadcRecord);
    return result != 0 ? FailCommand(result) : 0;
}

int CLteTadc::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    m_isDataValid = false;
    if (file == nullptr)
        return 50;
    if (!file->SectionExists(kTadcSection))
        return 51;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kTadcSection, &m_message))
        return 200;
    m_isDataValid = true;
    for (int i = 0; i < kPoints; ++i) {
        const QByteArray key = lte_values::Name("%s%d", kTadcKeyPrefix, i);
        m_tadcRecord.adc[i] = static_cast<std::uint16_t>(file->ReadInteger(kTadcSection, key.constData(), 0));
    }
    return 0;
}

int CLteTadc::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return 50;
    m_rfCapSet.WriteLteRfChipId(file, kTadcSection);
    for (int i = 0; i < kPoints; ++i) {
        const QByteArray key = lte_values::Name("%s%d", kTadcKeyPrefix, i);
        file->WriteInteger(kTadcSection, key.constData(), m_tadcRecord.adc[i]);
    }
    return 0;
}
