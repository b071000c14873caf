#include "items/tdscdma/CTdscdmaTadc.h"

#include <QByteArray>

#include "common/TIniFile.h"

namespace {

QByteArray TdscdmaAdcKey(int index)
{
    using namespace tdscdma_item_texts;
    return QByteArray(kAdcKeyPrefix) + QByteArray::number(index);
}

}  // namespace

CTdscdmaTadc::CTdscdmaTadc() = default;

CTdscdmaTadc::~CTdscdmaTadc() = default;

bool CTdscdmaTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    using namespace tdscdma_item_texts;
    return HasSection(file, kTadcSection);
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
    return StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
}

int CTdscdmaTadc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    return MergingNvramDownload({&m_record}, {&m_record}, EMessageForm::ResultPrefixed);
}

int CTdscdmaTadc::ReadFromFile(TIniFile* file)
{
    using namespace tdscdma_item_texts;
    if (const int code = BeginRead(file, kTadcSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kTadcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    for (int i = 0; i < QUIL_TDS_TADC_VALUES; ++i)
        m_values.adc[i] = static_cast<std::uint16_t>(file->ReadInteger(kTadcSection, TdscdmaAdcKey(i).constData(), 0));
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTadc::WriteToFile(TIniFile* file)
{
    using namespace tdscdma_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteTdscdmaRfChipId(file, kTadcSection);
    for (int i = 0; i < QUIL_TDS_TADC_VALUES; ++i)
        file->WriteInteger(kTadcSection, TdscdmaAdcKey(i).constData(), m_values.adc[i]);
    return EQuilAppStatusCode_Success;
}
