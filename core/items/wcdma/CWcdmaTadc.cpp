/*
 * Holds one table of eight ADC readings and moves it between an NVRAM record and a section of the
 * data file. The transfers pass m_record to the base class's standard routines, while
 * DecomposeData and ComposeData convert between that raw record and m_data. File access works on
 * m_data alone.
 */
#include "items/wcdma/CWcdmaTadc.h"

#include <QByteArray>

#include "common/TIniFile.h"
#include "items/wcdma/WcdmaItemTexts.h"

namespace {

QByteArray WcdmaAdcKey(int i)
{
    return QByteArray("ADC") + QByteArray::number(i);
}

}  // namespace

CWcdmaTadc::CWcdmaTadc() = default;

CWcdmaTadc::~CWcdmaTadc() = default;

int CWcdmaTadc::InitLidBuffer()
{
    // Prepares the raw buffer whose address and size the two conversions below use, so it has to
    // come before them.
    return m_record.Init();
}

int CWcdmaTadc::DecomposeData()
{
    return QuilCore_WCDMA_DecomposeTempDac(&m_data, m_record.Data(), m_record.Size());
}

int CWcdmaTadc::ComposeData()
{
    return QuilCore_WCDMA_ComposeTempDac(&m_data, m_record.Data(), m_record.Size());
}

int CWcdmaTadc::UploadFromFlash()
{
    return StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
}

int CWcdmaTadc::DownloadToFlash()
{
    return StandardNvramDownload({&m_record}, EMessageForm::ResultPrefixed);
}

int CWcdmaTadc::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file, wcdma_texts::kTadcSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, wcdma_texts::kTadcSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    // Reached only after the section and chip id checks, so a refused file leaves the held table
    // as it was.
    m_isDataValid = true;
    for (int i = 0; i < 8; ++i)
        m_data.adc[i] =
            static_cast<std::int16_t>(file->ReadInteger(wcdma_texts::kTadcSection, WcdmaAdcKey(i).constData(), 0));
    return EQuilAppStatusCode_Success;
}

int CWcdmaTadc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteWcdmaRfChipId(file, wcdma_texts::kTadcSection);
    // The field is signed but the file shows the reading unsigned: 40000 is held as -25536 and
    // written as 40000 again. The cast in ReadFromFile reverses this.
    for (int i = 0; i < 8; ++i)
        file->WriteInteger(wcdma_texts::kTadcSection, WcdmaAdcKey(i).constData(),
                           static_cast<std::uint16_t>(m_data.adc[i]));
    return EQuilAppStatusCode_Success;
}

bool CWcdmaTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    return HasSection(file, wcdma_texts::kTadcSection);
}
