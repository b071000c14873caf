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
    return StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
}

int CGsmDcxoLpm::DownloadToFlash()
{
    return StandardNvramDownload({&m_record}, EMessageForm::ResultPrefixed);
}

int CGsmDcxoLpm::ReadFromFile(TIniFile* file)
{
    // No refusal of a missing section: the data just stay invalid, so a download refuses.
    if (const int code = BeginRead(file))
        return code;
    m_isDataValid = file->SectionExists(kSection);
    m_cload = file->ReadInteger(kSection, "cload", kDefaultCload);
    return EQuilAppStatusCode_Success;
}

int CGsmDcxoLpm::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteGsmRfChipId(file, kSection);
    file->WriteInteger(kSection, "cload", m_cload);
    return EQuilAppStatusCode_Success;
}

bool CGsmDcxoLpm::IsAnyDcxoLpmSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}
