#pragma once

#include <cstdio>
// The ten services of the update operations the client calls. Each keeps the caller's inputs
// (values, or addresses of the caller's variables), owns copies of its byte inputs, and copies
// what it hands back before the connection's answer data is freed.
#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/IService.h"
#include "fyx_online/SoapConnRetry.h"

#include <cstdint>
#include <string>
#include <vector>

template <class Request, class Response,
          int (KitRenewV1626SoapProxy::*Method)(const char*, const char*, Request*, Response&),
          int (KitRenewV1626SoapProxy::*Receive)(Response&) = nullptr>
class TSoapService : public IService
{
protected:
    TSoapService(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                 const char* operation)
        : IService(instance, connection, caller + "::" + operation), m_caller(caller), m_operation(operation)
    {
        Bind(connection);
    }

    void Bind(CKitRenewConnection* connection) override
    {
        m_soapConnect.reset(new SoapConnRetry<Request, Response, Method, Receive>(
            connection, &m_request, &m_response, m_operation, m_name, m_pInstance->bRetryEnable == 1,
            m_pInstance->nRetryTimes, m_pInstance->pfnRetryNotify));
    }

    std::string m_caller;
    const char* m_operation;
    Request m_request;
    Response m_response;
};

class SrvInitConnection
    : public TSoapService<_ns1__InitConnection, _ns1__InitConnectionResponse, &KitRenewV1626SoapProxy::InitConnection>
{
public:
    SrvInitConnection(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                      std::string toolName, std::string* connString);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    std::string m_toolName;
    std::string* m_connString;
};

class SrvAuthenticate
    : public TSoapService<_ns1__Authenticate, _ns1__AuthenticateResponse, &KitRenewV1626SoapProxy::Authenticate>
{
public:
    SrvAuthenticate(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                    const char* data, int length, char** buffer, int* size);
    ~SrvAuthenticate() override;
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    const char* m_data;
    int m_length;
    char** m_buffer;
    int* m_size;
    CByteCopy m_authInfo;
};

class SrvGetVersionInfoList : public TSoapService<_ns1__GetVersionInfoList, _ns1__GetVersionInfoListResponse,
                                                  &KitRenewV1626SoapProxy::GetVersionInfoList>
{
public:
    SrvGetVersionInfoList(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                          char** buffer, int* size);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    char** m_buffer;
    int* m_size;
};

class SrvDownloadRequest : public TSoapService<_ns1__DownloadRequest, _ns1__DownloadRequestResponse,
                                               &KitRenewV1626SoapProxy::DownloadRequest>
{
public:
    SrvDownloadRequest(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                       const void* info, int infoSize, const char* hash, int hashSize);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    const void* m_info;
    int m_infoSize;
    const char* m_hash;
    int m_hashSize;
    CByteCopy m_infoCopy;
    CByteCopy m_hashCopy;
};

// The download asks for its parts one after another and may send the next part's request ahead
// (CKitRenewConnection::OfferAhead). A part's bytes go into the download's one buffer, which
// keeps its memory from part to part (empty before each part).
class SrvStartDownload : public TSoapService<_ns1__StartDownload, _ns1__StartDownloadResponse,
                                             &KitRenewV1626SoapProxy::StartDownload,
                                             &KitRenewV1626SoapProxy::recv_StartDownload>
{
public:
    // Where a part's bytes go: written to `file` straight from the reply's decoded field (no copy
    // between), `size` the part's size and `writeFailed` whether the file refused them (and
    // `writeError` why). The size is 0 before each part.
    struct SPartSink {
        std::FILE* file = nullptr;
        int size = 0;
        bool writeFailed = false;
        int writeError = 0;
    };
    SrvStartDownload(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller, int part,
                     int total, SPartSink* sink);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    int m_part;
    int m_total;
    SPartSink* m_sink;
};

class SrvDownloadComplete : public TSoapService<_ns1__DownloadComplete, _ns1__DownloadCompleteResponse,
                                                &KitRenewV1626SoapProxy::DownloadComplete>
{
public:
    SrvDownloadComplete(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                        const void* info, int infoSize);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    const void* m_info;
    int m_infoSize;
    CByteCopy m_infoCopy;
};

class SrvUploadRequest
    : public TSoapService<_ns1__UploadRequest, _ns1__UploadRequestResponse, &KitRenewV1626SoapProxy::UploadRequest>
{
public:
    SrvUploadRequest(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                     const void* info, int infoSize, std::uint32_t* fileId);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    const void* m_info;
    int m_infoSize;
    std::uint32_t* m_fileId;
    CByteCopy m_infoCopy;
};

class SrvSendBuffer
    : public TSoapService<_ns1__SendBuffer, _ns1__SendBufferResponse, &KitRenewV1626SoapProxy::SendBuffer>
{
public:
    SrvSendBuffer(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                  std::uint32_t fileId, const unsigned char* block, const int* blockLength, unsigned char* checkSum);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    std::uint32_t m_fileId;
    const unsigned char* m_block;
    const int* m_blockLength;
    unsigned char* m_checkSum;
    std::unique_ptr<CByteCopy> m_chunk;
};

class SrvUploadComplete : public TSoapService<_ns1__UploadComplete, _ns1__UploadCompleteResponse,
                                              &KitRenewV1626SoapProxy::UploadComplete>
{
public:
    SrvUploadComplete(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                      std::uint32_t fileId, const char* hash, int hashSize, const void* info, int infoSize);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    std::uint32_t m_fileId;
    const char* m_hash;
    int m_hashSize;
    const void* m_info;
    int m_infoSize;
    CByteCopy m_hashCopy;
    CByteCopy m_infoCopy;
};

class SrvInstantLog
    : public TSoapService<_ns1__InstantLog, _ns1__InstantLogResponse, &KitRenewV1626SoapProxy::InstantLog>
{
public:
    SrvInstantLog(RUXINSTANCE* instance, CKitRenewConnection* connection, const std::string& caller,
                  const char* text, int length);
    void Prepare() override;
    int OnResult() override;

protected:
    IService* MakeSubstitute(CKitRenewConnection* connection) override;

private:
    const char* m_text;
    int m_length;
    CByteCopy m_textCopy;
};
