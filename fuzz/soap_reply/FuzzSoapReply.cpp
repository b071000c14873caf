// Update-service replies (HTTP header, envelope, faults, result records) read by the generated
// binding through an in-memory transport, then handed to the services' readers as a caller
// would see them. The first byte picks the operation; the rest is the reply as it arrives.
#include "fyx_online/CKitRenewConnection.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct SInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

std::size_t ReceiveFromMemory(soap* context, char* buffer, std::size_t length)
{
    auto* input = static_cast<SInput*>(context->user);
    const std::size_t count = std::min(length, input->size - input->position);
    std::memcpy(buffer, input->data + input->position, count);
    input->position += count;
    return count;
}

// Touches every byte a reader of the record may use, within what was decoded.
std::size_t Sum(const xsd__base64Binary* bytes)
{
    std::size_t sum = 0;
    if (bytes && bytes->__ptr)
        for (int i = 0; i < bytes->__size; ++i)
            sum += bytes->__ptr[i];
    return sum;
}

template <class Response, class Reader>
void Read(CKitRenewConnection& connection, int (KitRenewV1626SoapProxy::*receive)(Response&), Reader reader)
{
    Response response;
    connection.BeginReply();
    if (connection.CheckedStatus((connection.*receive)(response)) == SOAP_OK)
        reader(response);
    else
        connection.FaultText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    SInput input{data + 1, size - 1, 0};
    CKitRenewConnection connection("http://127.0.0.1:9/KitRenewV1626.asmx", "http://update.quil.invalid/KitRenewV1626/");
    connection.user = &input;
    // Under the connection's own reader, which follows each reply's head to its end.
    connection.SetReplyTransport(ReceiveFromMemory);
    // The connection refuses a Content-Length over this (and one that is no size at all) before
    // the runtime asks for that much memory up front. No input here is longer than this cap.
    connection.recv_maxlength = 1u << 24;
    volatile std::size_t sink = 0;
    switch (data[0] % 10) {
    case 0:
        Read(connection, &KitRenewV1626SoapProxy::recv_InitConnection, [&](_ns1__InitConnectionResponse& r) {
            if (r.InitConnectionResult && r.InitConnectionResult->connString)
                sink += r.InitConnectionResult->connString->size();
        });
        break;
    case 1:
        Read(connection, &KitRenewV1626SoapProxy::recv_Authenticate, [&](_ns1__AuthenticateResponse& r) {
            if (r.AuthenticateResult)
                sink += Sum(r.AuthenticateResult->exchangeInfo) + r.AuthenticateResult->exchangeInfoSize;
        });
        break;
    case 2:
        Read(connection, &KitRenewV1626SoapProxy::recv_GetVersionInfoList, [&](_ns1__GetVersionInfoListResponse& r) {
            if (r.GetVersionInfoListResult)
                sink += Sum(r.GetVersionInfoListResult->clientVersionInfoList);
        });
        break;
    case 3:
        Read(connection, &KitRenewV1626SoapProxy::recv_StartDownload, [&](_ns1__StartDownloadResponse& r) {
            if (r.StartDownloadResult)
                sink += Sum(r.StartDownloadResult->chunk) + r.StartDownloadResult->chunkSize;
        });
        break;
    case 4:
        Read(connection, &KitRenewV1626SoapProxy::recv_UploadRequest, [&](_ns1__UploadRequestResponse& r) {
            if (r.UploadRequestResult)
                sink += r.UploadRequestResult->fID;
        });
        break;
    case 5:
        Read(connection, &KitRenewV1626SoapProxy::recv_SendBuffer, [&](_ns1__SendBufferResponse& r) {
            if (r.SendBufferResult)
                sink += r.SendBufferResult->checkSum;
        });
        break;
    case 6:
        Read(connection, &KitRenewV1626SoapProxy::recv_DownloadRequest, [&](_ns1__DownloadRequestResponse& r) {
            if (r.DownloadRequestResult)
                sink += static_cast<std::size_t>(r.DownloadRequestResult->returnCode);
        });
        break;
    case 7:
        Read(connection, &KitRenewV1626SoapProxy::recv_GetSessionID, [&](_ns1__GetSessionIDResponse& r) {
            if (r.GetSessionIDResult)
                sink += r.GetSessionIDResult->size();
        });
        break;
    case 8:
        Read(connection, &KitRenewV1626SoapProxy::recv_UploadComplete, [&](_ns1__UploadCompleteResponse& r) {
            if (r.UploadCompleteResult)
                sink += static_cast<std::size_t>(r.UploadCompleteResult->returnCode);
        });
        break;
    default:
        Read(connection, &KitRenewV1626SoapProxy::recv_InstantLog, [&](_ns1__InstantLogResponse& r) {
            if (r.InstantLogResult)
                sink += static_cast<std::size_t>(r.InstantLogResult->returnCode);
        });
        break;
    }
    (void)sink;
    return 0;
}
