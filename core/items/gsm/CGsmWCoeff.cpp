#include "items/gsm/CGsmWCoeff.h"

#include "QuilCoreNvram.h"
#include "common/TIniFile.h"
#include "items/gsm/CGsmWCoeffLists.h"

using namespace gsm_item_texts;

CGsmWCoeff::CGsmWCoeff() = default;

CGsmWCoeff::~CGsmWCoeff() = default;

bool CGsmWCoeff::IsAnyWCoeffSectionExist(TIniFile* file)
{
    return file != nullptr && file->SectionExists(kWCoeffSection);
}

int CGsmWCoeff::InitLidBuffer()
{
    return m_record.Init();
}

int CGsmWCoeff::DecomposeData()
{
    return QuilCore_NVRAM_DecomposeGsmWCoefficient(&m_coefficients, m_record.Data(), m_record.Size());
}

int CGsmWCoeff::ComposeData()
{
    const int result = QuilCore_NVRAM_CheckLid(kRfSpecialCoefLid);
    if (result != 0)
        return result;
    return QuilCore_NVRAM_ComposeGsmWCoefficient(&m_coefficients, m_record.Data(), m_record.Size());
}

int CGsmWCoeff::UploadFromFlash()
{
    BeginUpload();
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ReadRecords({&m_record});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeff::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    // The fields outside the coefficients keep the target's values.
    result = ReadRecords({&m_record});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    result = WriteRecords({&m_record});
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeff::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file, kWCoeffSection))
        return code;
    m_isDataValid = true;
    CGsmWCoeffLists::Read(file, kWCoeffSection, kWImageKey, m_coefficients.image);
    CGsmWCoeffLists::Read(file, kWCoeffSection, kWRealKey, m_coefficients.real);
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeff::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteGsmRfChipId(file, kWCoeffSection);
    CGsmWCoeffLists::Write(file, kWCoeffSection, kWImageKey, m_coefficients.image);
    CGsmWCoeffLists::Write(file, kWCoeffSection, kWRealKey, m_coefficients.real);
    return EQuilAppStatusCode_Success;
}
