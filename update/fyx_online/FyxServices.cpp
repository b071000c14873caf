#include "fyx_online/FyxServices.h"

#include "fyx_online/FyxResultCodes.h"
#include "fyx_online/FyxTrace.h"

#include <cstring>
#include <openssl/crypto.h>

namespace {

// Hands n answer bytes to the caller's buffer: never partially, never past its capacity.
int CopyToCaller(const unsigned char* bytes, int n, char** buffer, int* size)
{
    if (*size < n) {
        *size = n;
        DebugPrint("\"%s\"(%d).\n", GetResultName(S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR), S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR);
        return S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR;
    }
    if (!buffer || (!*buffer && *size > 0)) {
        DebugPrint("\"%s\"(%d).\n", GetResultName(S_NULL_POINTER_ERROR), S_NULL_POINTER_ERROR);
        return S_NULL_POINTER_ERROR;
    }
    if (*size > 0)
        std::memset(*buffer, 0, static_cast<std::size_t>(*size));
    *size = n;
    if (n > 0)
        std::memcpy(*buffer, bytes, static_cast<std::size_t>(n));
    return 0;
}

void TraceNoMessage()
{
    DebugPrint("There's No client message from server.\n");
}

} // namespace

// InitConnection

SrvInitConnection::SrvInitConnection(RUXINSTANCE* instance, CKitRenewConnection* connection,
                                     const std::string& caller, std::string toolName, std::string* connString)
    : TSoapService(instance, connection, caller, "InitConnection"), m_toolName(std::move(toolName)),
      m_connString(connString)
{
}

void SrvInitConnection::Prepare()
{
    m_request.initInfo = &m_toolName;
    DebugPrint("Init: %s \n", m_toolName.c_str());
}

int SrvInitConnection::OnResult()
{
    const ns1__TInitConnection* result = m_response.InitConnectionResult;
    if (!result)
        return FailMissingResult();
    if (result->returnCode != 0)
        return TraceFailed(result->returnCode);
    DebugPrint("%s Success\n", m_name.c_str());
    if (m_connString)
        *m_connString = result->connString ? *result->connString : std::string();
    return 0;
}

IService* SrvInitConnection::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvInitConnection(m_pInstance, connection, m_caller, m_toolName, m_connString);
}

// Authenticate

SrvAuthenticate::SrvAuthenticate(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                                 const char* data, int length, char** buffer, int* size)
    : TSoapService(instance, connection, caller, "Authenticate"), m_data(data), m_length(length), m_buffer(buffer),
      m_size(size), m_authInfo(data, length)
{
}

SrvAuthenticate::~SrvAuthenticate()
{
    // Neither the exchange data the answer carried nor the raw message stays behind in the
    // connection's memory.
    if (m_pSoap) {
        const ns1__TAuthenticate* result = m_response.AuthenticateResult;
        if (result && result->exchangeInfo && result->exchangeInfo->__ptr && result->exchangeInfo->__size > 0)
            OPENSSL_cleanse(result->exchangeInfo->__ptr, static_cast<std::size_t>(result->exchangeInfo->__size));
        OPENSSL_cleanse(m_pSoap->buf, sizeof m_pSoap->buf);
    }
}

void SrvAuthenticate::Prepare()
{
    m_request.authInfo = m_authInfo.Holder();
    m_request.authInfoSize = m_length;
    // The authentication data is never written to the debug output.
    DebugPrint("Auth:");
    DebugPrint("\n");
}

int SrvAuthenticate::OnResult()
{
    const ns1__TAuthenticate* result = m_response.AuthenticateResult;
    if (!result)
        return FailMissingResult();
    if (result->exchangeInfo && result->exchangeInfoSize != 0) {
        const int n = result->exchangeInfoSize;
        if (n < 0 || n > result->exchangeInfo->__size)
            return FailShortAnswer();
        const int copied = CopyToCaller(result->exchangeInfo->__ptr, n, m_buffer, m_size);
        if (copied != 0)
            return copied;
    } else {
        TraceNoMessage();
    }
    if (result->returnCode != 0) {
        DebugPrint("%s communicated  \"%s\"(%d).\n", m_name.c_str(), GetResultName(result->returnCode),
                   result->returnCode);
        return result->returnCode;
    }
    DebugPrint("%s Success\n", m_name.c_str());
    return 0;
}

IService* SrvAuthenticate::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvAuthenticate(m_pInstance, connection, m_caller, m_data, m_length, m_buffer, m_size);
}

// GetVersionInfoList

SrvGetVersionInfoList::SrvGetVersionInfoList(RUXINSTANCE* instance, CKitRenewConnection* connection,
                                             const std::string& caller, char** buffer, int* size)
    : TSoapService(instance, connection, caller, "GetVersionInfoList"), m_buffer(buffer), m_size(size)
{
}

void SrvGetVersionInfoList::Prepare()
{
    DebugPrint("GetVersionInfoList: no input\n");
}

int SrvGetVersionInfoList::OnResult()
{
    const ns1__TGetVersionInfoList* result = m_response.GetVersionInfoListResult;
    if (!result)
        return FailMissingResult();
    if (result->returnCode != 0)
        return TraceFailed(result->returnCode);
    DebugPrint("%s Success\n", m_name.c_str());
    if (!result->clientVersionInfoList) {
        TraceNoMessage();
        return 0;
    }
    return CopyToCaller(result->clientVersionInfoList->__ptr, result->clientVersionInfoList->__size, m_buffer, m_size);
}

IService* SrvGetVersionInfoList::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvGetVersionInfoList(m_pInstance, connection, m_caller, m_buffer, m_size);
}

// DownloadRequest

SrvDownloadRequest::SrvDownloadRequest(RUXINSTANCE* instance, CKitRenewConnection* connection,
                                       const std::string& caller, const void* info, int infoSize, const char* hash,
                                       int hashSize)
    : TSoapService(instance, connection, caller, "DownloadRequest"), m_info(info), m_infoSize(infoSize), m_hash(hash),
      m_hashSize(hashSize), m_infoCopy(info, infoSize), m_hashCopy(hash, hashSize)
{
}

void SrvDownloadRequest::Prepare()
{
    m_request.clientDownloadInfo = m_infoCopy.Holder();
    m_request.clientDownloadInfoSize = m_infoSize;
    m_request.hashInfo = m_hashCopy.Holder();
    m_request.hashInfoSize = m_hashSize;
    TraceFourBytes("DownloadRequest:", m_info, m_infoSize);
}

int SrvDownloadRequest::OnResult()
{
    const ns1__TDownloadRequest* result = m_response.DownloadRequestResult;
    if (!result)
        return FailMissingResult();
    if (result->returnCode == 0)
        DebugPrint("%s Success\n", m_name.c_str());
    else if (result->returnCode == S_SERVER_HASH_MATCH)
        DebugPrint("%s Skipped, desired file was already downloaded!\n", m_name.c_str());
    else
        TraceFailed(result->returnCode);
    return result->returnCode;
}

IService* SrvDownloadRequest::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvDownloadRequest(m_pInstance, connection, m_caller, m_info, m_infoSize, m_hash, m_hashSize);
}

// StartDownload

SrvStartDownload::SrvStartDownload(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                                   int part, int total, SPartSink* sink)
    : TSoapService(instance, connection, caller, "StartDownload"), m_part(part), m_total(total), m_sink(sink)
{
}

void SrvStartDownload::Prepare()
{
    m_request.part = m_part;
    m_request.total = m_total;
    DebugPrint("Get partition %d/%d\n", m_part, m_total);
}

int SrvStartDownload::OnResult()
{
    const ns1__TStartDownload* result = m_response.StartDownloadResult;
    if (!result)
        return FailMissingResult();
    if (result->returnCode != 0)
        return TraceFailed(result->returnCode);
    DebugPrint("%s Success\n", m_name.c_str());
    if (m_sink->size != 0) {
        DebugPrint("\"%s\"(%d).\n", GetResultName(S_DOWNLOAD_CHUNK_NOT_DELETED_ERROR),
                   S_DOWNLOAD_CHUNK_NOT_DELETED_ERROR);
        return S_DOWNLOAD_CHUNK_NOT_DELETED_ERROR;
    }
    const int n = result->chunkSize;
    if (n > 0 && (!result->chunk || n > result->chunk->__size))
        return FailShortAnswer();
    m_sink->size = n;
    if (n > 0) {
        errno = 0;
        std::fwrite(result->chunk->__ptr, 1, static_cast<std::size_t>(n), m_sink->file);
        m_sink->writeError = errno;
        m_sink->writeFailed = std::ferror(m_sink->file) != 0;
    }
    return 0;
}

IService* SrvStartDownload::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvStartDownload(m_pInstance, connection, m_caller, m_part, m_total, m_sink);
}

// DownloadComplete

SrvDownloadComplete::SrvDownloadComplete(RUXINSTANCE* instance, CKitRenewConnection* connection,
                                         const std::string& caller, const void* info, int infoSize)
    : TSoapService(instance, connection, caller, "DownloadComplete"), m_info(info), m_infoSize(infoSize),
      m_infoCopy(info, infoSize)
{
}

void SrvDownloadComplete::Prepare()
{
    m_request.clientDownloadInfo = m_infoCopy.Holder();
    m_request.clientDownloadInfoSize = m_infoSize;
    TraceFourBytes("DownloadComplete:", m_info, m_infoSize);
}

int SrvDownloadComplete::OnResult()
{
    const ns1__TDownloadComplete* result = m_response.DownloadCompleteResult;
    return PlainResult(result ? &result->returnCode : nullptr);
}

IService* SrvDownloadComplete::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvDownloadComplete(m_pInstance, connection, m_caller, m_info, m_infoSize);
}

// UploadRequest

SrvUploadRequest::SrvUploadRequest(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                                   const void* info, int infoSize, std::uint32_t* fileId)
    : TSoapService(instance, connection, caller, "UploadRequest"), m_info(info), m_infoSize(infoSize),
      m_fileId(fileId), m_infoCopy(info, infoSize)
{
}

void SrvUploadRequest::Prepare()
{
    m_request.clientUploadInfo = m_infoCopy.Holder();
    m_request.clientUploadInfoSize = m_infoSize;
    TraceFourBytes("UploadRequest:", m_info, m_infoSize);
}

int SrvUploadRequest::OnResult()
{
    const ns1__TUploadRequest* result = m_response.UploadRequestResult;
    if (!result) {
        *m_fileId = 0;
        return FailMissingResult();
    }
    if (result->returnCode != 0) {
        *m_fileId = 0;
        return TraceFailed(result->returnCode);
    }
    *m_fileId = result->fID;
    DebugPrint("%s Success\n", m_name.c_str());
    return 0;
}

IService* SrvUploadRequest::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvUploadRequest(m_pInstance, connection, m_caller, m_info, m_infoSize, m_fileId);
}

// SendBuffer

SrvSendBuffer::SrvSendBuffer(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                             std::uint32_t fileId, const unsigned char* block, const int* blockLength,
                             unsigned char* checkSum)
    : TSoapService(instance, connection, caller, "SendBuffer"), m_fileId(fileId), m_block(block),
      m_blockLength(blockLength), m_checkSum(checkSum)
{
}

void SrvSendBuffer::Prepare()
{
    // The block length is taken anew for every block: one service sends the whole file.
    m_chunk.reset(new CByteCopy(m_block, *m_blockLength));
    m_request.fID = m_fileId;
    m_request.chunk = m_chunk->Holder();
}

int SrvSendBuffer::OnResult()
{
    const ns1__TSendBuffer* result = m_response.SendBufferResult;
    if (!result)
        return FailMissingResult();
    if (result->returnCode != 0)
        return TraceFailed(result->returnCode);
    *m_checkSum = result->checkSum;
    return 0;
}

IService* SrvSendBuffer::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvSendBuffer(m_pInstance, connection, m_caller, m_fileId, m_block, m_blockLength, m_checkSum);
}

// UploadComplete

SrvUploadComplete::SrvUploadComplete(RUXINSTANCE* instance, CKitRenewConnection* connection,
                                     const std::string& caller, std::uint32_t fileId, const char* hash, int hashSize,
                                     const void* info, int infoSize)
    : TSoapService(instance, connection, caller, "UploadComplete"), m_fileId(fileId), m_hash(hash),
      m_hashSize(hashSize), m_info(info), m_infoSize(infoSize), m_hashCopy(hash, hashSize), m_infoCopy(info, infoSize)
{
}

void SrvUploadComplete::Prepare()
{
    m_request.fID = m_fileId;
    m_request.hashInfo = m_hashCopy.Holder();
    m_request.hashInfoSize = m_hashSize;
    m_request.clientUploadInfo = m_infoCopy.Holder();
    m_request.clientUploadInfoSize = m_infoSize;
    DebugPrint("UploadComplete:");
    for (int i = 0; m_hash && i < m_hashSize; ++i)
        DebugPrint("0x%02x ", static_cast<unsigned char>(m_hash[i]));
    DebugPrint("\n");
    TraceFourBytes("", m_info, m_infoSize);
}

int SrvUploadComplete::OnResult()
{
    const ns1__TUploadComplete* result = m_response.UploadCompleteResult;
    return PlainResult(result ? &result->returnCode : nullptr);
}

IService* SrvUploadComplete::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvUploadComplete(m_pInstance, connection, m_caller, m_fileId, m_hash, m_hashSize, m_info, m_infoSize);
}

// InstantLog

SrvInstantLog::SrvInstantLog(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                             const char* text, int length)
    : TSoapService(instance, connection, caller, "InstantLog"), m_text(text), m_length(length),
      m_textCopy(text, length)
{
}

void SrvInstantLog::Prepare()
{
    m_request.clientLogInfo = m_textCopy.Holder();
    m_request.clientLogInfoSize = m_length;
    TraceFourBytes("InstantLog:", m_text, m_length);
}

int SrvInstantLog::OnResult()
{
    const ns1__TInstantLog* result = m_response.InstantLogResult;
    return PlainResult(result ? &result->returnCode : nullptr);
}

IService* SrvInstantLog::MakeSubstitute(CKitRenewConnection* connection)
{
    return new SrvInstantLog(m_pInstance, connection, m_caller, m_text, m_length);
}
