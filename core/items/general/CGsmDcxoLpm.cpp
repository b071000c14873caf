#include "items/general/CGsmDcxoLpm.h"

#include "common/TIniFile.h"

namespace {
constexpr const char* kField = "cload_freq_offset";
}

CGsmDcxoLpm::CGsmDcxoLpm() = default;

CGsmDcxoLpm::~CGsmDcxoLpm() = default;

int CGsmDcxoLpm::InitLidBuffer()
{
    return m_record.Init();
}

int CGsmDcxoLpm::DecomposeData()
{
    return m_record.Read(kField, &m_cload);
}

int CGsmDcxoLpm::ComposeData()
{
    return m_record.Write(kField, m_cload);
}

int CGsmDcxoLpm::UploadFromFlash()
{
    return StandardNvramUpload({&m_record}, &m_isDataValid, EMessageForm::ResultPrefixed);
}

int CGsmDcxoLpm::DownloadToFlash()
{
    return StandardNvramDownload({&m_record}, m_isDataValid, EMessageForm::ResultPrefixed);
}

int CGsmDcxoLpm::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    m_isDataValid = false;
    if (file == nullptr)
        return 50;
    m_isDataValid = file->SectionExists(kSection);
    m_cload = file->ReadInteger(kSection, "cload", kDefaultCload);
    return 0;
}

int CGsmDcxoLpm::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return 50;
    m_rfCapSet.WriteGsmRfChipId(file, kSection);
    file->WriteInteger(kSection, "cload", m_cload);
    return 0;
}

bool CGsmDcxoLpm::IsAnyDcxoLpmSectionExist(TIniFile* file)
{
    return file != nullptr && file->SectionExists(kSection);
}
