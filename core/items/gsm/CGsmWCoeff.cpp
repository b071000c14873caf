#include "items/gsm/CGsmWCoeff.h"

#include "QuilCoreNvram.h"
#include "common/TIniFile.h"
#include "items/gsm/CGsmWCoeffLists.h"

CGsmWCoeff::CGsmWCoeff() = default;

CGsmWCoeff::~CGsmWCoeff() = default;

bool CGsmWCoeff::IsAnyWCoeffSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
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
    using namespace gsm_item_texts;
    const int result = QuilCore_NVRAM_CheckLid(kRfSpecialCoefLid);
    if (result != 0)
        return result;
    return QuilCore_NVRAM_ComposeGsmWCoefficient(&m_coefficients, m_record.Data(), m_record.Size());
}

int CGsmWCoeff::UploadFromFlash()
{
    return StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
}

int CGsmWCoeff::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    // The fields outside the coefficients keep the target's values.
    return MergingNvramDownload({&m_record}, {&m_record}, EMessageForm::ResultPrefixed);
}

int CGsmWCoeff::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginRead(file, kWCoeffSection))
        return code;
    m_isDataValid = true;
    CGsmWCoeffLists::Read(file, kWCoeffSection, kWImageKey, m_coefficients.image);
    CGsmWCoeffLists::Read(file, kWCoeffSection, kWRealKey, m_coefficients.real);
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeff::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteGsmRfChipId(file, kWCoeffSection);
    CGsmWCoeffLists::Write(file, kWCoeffSection, kWImageKey, m_coefficients.image);
    CGsmWCoeffLists::Write(file, kWCoeffSection, kWRealKey, m_coefficients.real);
    return EQuilAppStatusCode_Success;
}
