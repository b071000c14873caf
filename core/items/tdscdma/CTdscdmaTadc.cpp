#include "items/tdscdma/CTdscdmaTadc.h"

#include <QByteArray>

#include "common/TIniFile.h"

using namespace tdscdma_item_texts;

namespace {

QByteArray AdcKey(int index)
{
    return QByteArray(kAdcKeyPrefix) + QByteArray::number(index);
}

}  // namespace

CTdscdmaTadc::CTdscdmaTadc() = default;

CTdscdmaTadc::~CTdscdmaTadc() = default;

bool CTdscdmaTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    return file != nullptr && file->SectionExists(kTadcSection);
}

int CTdscdmaTadc::InitLidBuffer()
{
    return m_record.Init();
}

int CTdscdmaTadc::ComposeData()
{
    return QuilCore_NVRAM_ComposeTdsTadc(&m_values, m_record.Data(), m_record.Size());
}

int CTdscdmaTadc::DecomposeData()
{
    return QuilCore_NVRAM_DecomposeTdsTadc(&m_values, m_record.Data(), m_record.Size());
}

int CTdscdmaTadc::UploadFromFlash()
{
    return StandardNvramUpload({&m_record}, &m_isDataValid, EMessageForm::ResultPrefixed);
}

int CTdscdmaTadc::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid)
        return RefuseInvalidData();
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(100, result, EMessageForm::ResultPrefixed);
    result = ReadRecords({&m_record});
    if (result != 0)
        return FailWith(3, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(102, result, EMessageForm::ResultPrefixed);
    result = WriteRecords({&m_record});
    if (result != 0)
        return FailWith(3, result, EMessageForm::ResultPrefixed);
    return 0;
}

int CTdscdmaTadc::ReadFromFile(TIniFile* file)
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
    for (int i = 0; i < QUIL_TDS_TADC_VALUES; ++i)
        m_values.adc[i] = static_cast<std::uint16_t>(file->ReadInteger(kTadcSection, AdcKey(i).constData(), 0));
    return 0;
}

int CTdscdmaTadc::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return 50;
    m_rfCapSet.WriteTdscdmaRfChipId(file, kTadcSection);
    for (int i = 0; i < QUIL_TDS_TADC_VALUES; ++i)
        file->WriteInteger(kTadcSection, AdcKey(i).constData(), m_values.adc[i]);
    return 0;
}
