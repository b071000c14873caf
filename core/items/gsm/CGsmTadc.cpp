#include "items/gsm/CGsmTadc.h"

#include <QByteArray>

#include "common/TIniFile.h"

namespace {

QByteArray GsmAdcKey(int index)
{
    using namespace gsm_item_texts;
    return QByteArray(kAdcKeyPrefix) + QByteArray::number(index);
}

}  // namespace

CGsmTadc::CGsmTadc() = default;

CGsmTadc::~CGsmTadc() = default;

bool CGsmTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    return HasSection(file, kTadcSection);
}

int CGsmTadc::InitLidBuffer()
{
    return m_record.Init();
}

int CGsmTadc::ComposeData()
{
    return QuilCore_NVRAM_ComposeGsmTadc(&m_values, m_record.Data(), m_record.Size());
}

int CGsmTadc::DecomposeData()
{
    return QuilCore_NVRAM_DecomposeGsmTadc(&m_values, m_record.Data(), m_record.Size());
}

int CGsmTadc::UploadFromFlash()
{
    const int code = StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
    // A failed conversion has no text of its own here.
    if (code == EQuilAppStatusCode_NvramDb_DecomposeFailed)
        m_message.clear();
    return code;
}

int CGsmTadc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    return MergingNvramDownload({&m_record}, {&m_record}, EMessageForm::ResultPrefixed);
}

int CGsmTadc::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginRead(file, kTadcSection))
        return code;
    m_isDataValid = true;
    for (int i = 0; i < QUIL_GSM_TADC_VALUES; ++i)
        m_values.adc[i] = static_cast<std::uint16_t>(file->ReadInteger(kTadcSection, GsmAdcKey(i).constData(), 0));
    return EQuilAppStatusCode_Success;
}

int CGsmTadc::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteGsmRfChipId(file, kTadcSection);
    for (int i = 0; i < QUIL_GSM_TADC_VALUES; ++i)
        file->WriteInteger(kTadcSection, GsmAdcKey(i).constData(), m_values.adc[i]);
    return EQuilAppStatusCode_Success;
}
