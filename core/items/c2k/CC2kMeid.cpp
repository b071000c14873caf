#include "items/c2k/CC2kMeid.h"

#include <cstring>
#include <string>

#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"
#include "common/TIniFile.h"

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

CC2kMeid::CC2kMeid() = default;

CC2kMeid::~CC2kMeid() = default;

QByteArray CC2kMeid::GetMeid() const
{
    return QByteArray(m_record.meid, static_cast<int>(strnlen(m_record.meid, sizeof(m_record.meid))));
}

QByteArray CC2kMeid::GetEsn() const
{
    return QByteArray(m_record.esn, static_cast<int>(strnlen(m_record.esn, sizeof(m_record.esn))));
}

bool CC2kMeid::IsAnyMeidSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}

int CC2kMeid::SetMeidValue(const char* meid)
{
    m_message.clear();
    if (meid == nullptr) {
        m_message = QStringLiteral("nullptr == meid");
        return EQuilAppStatusCode_General_Error;
    }
    // The record takes the 14 characters of the MEID proper; a 15th is its check digit, taken
    // without a test and not sent. A longer text is refused rather than written without its end.
    const std::size_t length = std::strlen(meid);
    if (length > static_cast<std::size_t>(kMeidLength + 1)) {
        m_message = QStringLiteral("MEID %1 has %2 characters; the target's MEID record takes %3.")
                        .arg(QString::fromUtf8(meid), QString::number(length), QString::number(kMeidLength));
        return EQuilAppStatusCode_General_Error;
    }
    std::memset(m_record.meid, 0, sizeof(m_record.meid));
    CCalItemConventions::CopyTextTruncated(m_record.meid, kMeidLength + 1, meid);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kMeid::GetMeidValue(char* meid, char* esn)
{
    m_message.clear();
    if (meid == nullptr || esn == nullptr) {
        m_message = QStringLiteral("nullptr == meid");
        return EQuilAppStatusCode_General_Error;
    }
    CCalItemConventions::CopyTextTruncated(meid, kMeidLength + 1, GetMeid().constData());
    CCalItemConventions::CopyTextTruncated(esn, kEsnLength + 1, GetEsn().constData());
    return EQuilAppStatusCode_Success;
}

int CC2kMeid::UploadFromFlash()
{
    BeginUpload();
    QUIL_C2K_MeidRecord record{};
    const int result = QuilCore_C2K_GetCalData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, kBandClass,
                                               QUIL_C2K_DATA_ID_MEID, &record, sizeof(record));
    if (result != 0)
        return FailCommand(result);
    m_record = record;
    // The texts stay C strings whatever the modem sent.
    m_record.meid[sizeof(m_record.meid) - 1] = '\0';
    m_record.esn[sizeof(m_record.esn) - 1] = '\0';
    m_isDataValid = true;
    m_isEsnKnown = true;
    return EQuilAppStatusCode_Success;
}

int CC2kMeid::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    if (!m_isEsnKnown) {
        // The record carries the ESN too: without the target's own ESN the write would replace
        // it with an empty one, so a failed read stops the write before anything is sent.
        QUIL_C2K_MeidRecord current{};
        const int read = QuilCore_C2K_GetCalData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, kBandClass,
                                                 QUIL_C2K_DATA_ID_MEID, &current, sizeof(current));
        if (read != 0)
            return FailCommand(read);
        std::memcpy(m_record.esn, current.esn, sizeof(m_record.esn));
        m_record.esn[sizeof(m_record.esn) - 1] = '\0';
    }
    m_record.head = 0;
    const int result = QuilCore_C2K_SetCalData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, kBandClass,
                                               QUIL_C2K_DATA_ID_MEID, &m_record, sizeof(m_record));
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CC2kMeid::ReadFromFile(TIniFile* file)
{
    m_isEsnKnown = false;
    if (const int code = BeginRead(file, kSection))
        return code;
    const std::string meid = file->ReadString(kSection, "MEID", "");
    std::memset(m_record.meid, 0, sizeof(m_record.meid));
    CCalItemConventions::CopyTextTruncated(m_record.meid, kMeidLength + 1, meid.c_str());
    const std::string esn = file->ReadString(kSection, "ESN", "");
    std::memset(m_record.esn, 0, sizeof(m_record.esn));
    CCalItemConventions::CopyTextTruncated(m_record.esn, kEsnLength + 1, esn.c_str());

    bool valid = strnlen(m_record.meid, sizeof(m_record.meid)) == static_cast<std::size_t>(kMeidLength);
    for (int i = 0; valid && i < kMeidLength; ++i)
        valid = IsHexDigit(m_record.meid[i]);
    if (!valid) {
        m_message = QStringLiteral("C2K MEID is invalid");
        return EQuilAppStatusCode_General_Error;
    }
    m_isDataValid = true;
    m_isEsnKnown = true;
    return EQuilAppStatusCode_Success;
}

int CC2kMeid::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    file->WriteString(kSection, "MEID", GetMeid().constData());
    file->WriteString(kSection, "ESN", GetEsn().constData());
    return EQuilAppStatusCode_Success;
}
