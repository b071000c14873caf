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
    m_message.clear();
    m_isDataValid = false;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(100, result, EMessageForm::ResultPrefixed);
    result = ReadRecords({&m_record});
    if (result != 0)
        return FailWith(3, result, EMessageForm::ResultPrefixed);
    result = DecomposeData();
    if (result != 0)
        return FailWith(101, result, EMessageForm::ResultPrefixed);
    m_isDataValid = true;
    return 0;
}

int CGsmWCoeff::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid)
        return RefuseInvalidData();
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(100, result, EMessageForm::ResultPrefixed);
    // The fields outside the coefficients keep the target's values.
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

int CGsmWCoeff::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    m_isDataValid = false;
    if (file == nullptr)
        return 50;
    if (!file->SectionExists(kWCoeffSection))
        return 51;
    m_isDataValid = true;
    CGsmWCoeffLists::Read(file, kWCoeffSection, kWImageKey, m_coefficients.image);
    CGsmWCoeffLists::Read(file, kWCoeffSection, kWRealKey, m_coefficients.real);
    return 0;
}

int CGsmWCoeff::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return 50;
    m_rfCapSet.WriteGsmRfChipId(file, kWCoeffSection);
    CGsmWCoeffLists::Write(file, kWCoeffSection, kWImageKey, m_coefficients.image);
    CGsmWCoeffLists::Write(file, kWCoeffSection, kWRealKey, m_coefficients.real);
    return 0;
}
