#include "items/lte/CLtePoc.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "items/lte/LteItemTexts.h"

CLtePoc::CLtePoc() : m_record(lte_texts::kPocLid) {}

CLtePoc::~CLtePoc() = default;

bool CLtePoc::IsAnyPocSectionExist(TIniFile* file)
{
    using namespace lte_texts;
    return HasSection(file, kPocSection);
}

int CLtePoc::InitLidBuffer()
{
    return m_record.Init();
}

int CLtePoc::UploadFromFlash()
{
    return StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
}

int CLtePoc::DownloadToFlash()
{
    return StandardNvramDownload({&m_record}, EMessageForm::ResultPrefixed);
}

int CLtePoc::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginRead(file, kPocSection))
        return code;
    if (!m_rfCapSet.CheckRfChipIdInFile(file, kPocSection, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    const int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    const std::string text = file->ReadString(kPocSection, kPocLid, "");
    if (text.empty()) {
        m_message = QString::fromLatin1(kPocFileProblem);
        return EQuilAppStatusCode_General_Error;
    }
    // Converted into a copy first: a text that fails half way leaves the record as it was.
    std::vector<unsigned char> bytes(m_record.Data(), m_record.Data() + m_record.Size());
    if (!SpacedHexToBytes(text.c_str(), static_cast<unsigned>(text.size()), bytes.data(),
                          static_cast<unsigned>(bytes.size()))) {
        m_message = QString::fromLatin1(kPocTextToBinaryFailed);
        return EQuilAppStatusCode_General_Error;
    }
    std::memcpy(m_record.Data(), bytes.data(), bytes.size());
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CLtePoc::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    const int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    if (m_record.Data() == nullptr || m_record.Size() <= 0) {
        m_message = QString::fromLatin1(kPocBufferProblem);
        return EQuilAppStatusCode_General_Error;
    }
    m_rfCapSet.WriteLteRfChipId(file, kPocSection);
    std::vector<char> text(static_cast<std::size_t>(m_record.Size()) * 3);
    if (!BytesToSpacedHex(m_record.Data(), static_cast<unsigned>(m_record.Size()), text.data(),
                          static_cast<unsigned>(text.size()))) {
        m_message = QString::fromLatin1(kPocBinaryToTextFailed);
        return EQuilAppStatusCode_General_Error;
    }
    file->WriteString(kPocSection, kPocLid, text.data());
    return EQuilAppStatusCode_Success;
}
