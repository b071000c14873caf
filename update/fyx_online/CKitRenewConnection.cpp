#include "fyx_online/CKitRenewConnection.h"

#include <cstring>
#include <poll.h>
#include <sstream>

namespace {

// The runtime takes time-outs in seconds, or in microseconds when negative.
int RuntimeTimeout(int milliseconds)
{
    return milliseconds % 1000 == 0 ? milliseconds / 1000 : -milliseconds * 1000;
}

// Whether the socket is ready for the event right now. A receive that came back empty on a
// socket with nothing to read stopped at its time-out (a peer that closed leaves the socket
// readable, at its end); a send that failed on a socket that takes no bytes stalled likewise.
bool SocketReady(int fd, short event)
{
    if (fd < 0)
        return true;
    pollfd watched{fd, event, 0};
    return ::poll(&watched, 1, 0) != 0;
}

} // namespace

CKitRenewConnection::CKitRenewConnection(const std::string& endpoint, const std::string& serviceNamespace,
                                         const std::string& caPath, const SFyxTimeouts& timeouts)
    : KitRenewV1626SoapProxy(SOAP_IO_CHUNK | SOAP_IO_KEEPALIVE), m_endpoint(endpoint), m_namespace(serviceNamespace)
{
    const Namespace table[6] = {
        {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", "http://schemas.xmlsoap.org/soap/envelope/", nullptr},
        {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", "http://schemas.xmlsoap.org/soap/encoding/", nullptr},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
        {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
        {"ns1", m_namespace.c_str(), nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (int i = 0; i < 6; ++i)
        m_table[i] = table[i];
    soap_set_namespaces(this, m_table);
    soap_endpoint = m_endpoint.c_str();
    m_runtimePostHeader = fposthdr;
    fposthdr = PostHeader;
    m_runtimeReceive = frecv;
    frecv = Receive;
    m_runtimeSend = fsend;
    fsend = Send;
    user = &m_replyCheck;
    connect_timeout = RuntimeTimeout(timeouts.connectMs);
    send_timeout = RuntimeTimeout(timeouts.sendMs);
    recv_timeout = RuntimeTimeout(timeouts.receiveMs);
    if (m_endpoint.rfind("https://", 0) == 0) {
        // The server's certificate and host name are verified against the system's authorities.
        soap_ssl_client_context(this, SOAP_SSL_DEFAULT, nullptr, nullptr, nullptr, caPath.c_str(), nullptr);
    }
}

CKitRenewConnection::~CKitRenewConnection()
{
    destroy();
}

int CKitRenewConnection::PostHeader(soap* context, const char* key, const char* value)
{
    if (key && std::strcmp(key, "Accept-Encoding") == 0)
        return SOAP_OK;
    return static_cast<CKitRenewConnection*>(context)->m_runtimePostHeader(context, key, value);
}

std::size_t CKitRenewConnection::Receive(soap* context, char* buffer, std::size_t length)
{
    auto* self = static_cast<CKitRenewConnection*>(context);
    const std::size_t count = self->m_runtimeReceive(context, buffer, length);
    if (count == 0 && !SocketReady(context->socket, POLLIN))
        self->m_timedOut = "Receive time-out";
    return count;
}

int CKitRenewConnection::Send(soap* context, const char* bytes, std::size_t length)
{
    auto* self = static_cast<CKitRenewConnection*>(context);
    const int result = self->m_runtimeSend(context, bytes, length);
    if (result != SOAP_OK && !SocketReady(context->socket, POLLOUT))
        self->m_timedOut = "Send time-out";
    return result;
}

void CKitRenewConnection::BeginReply()
{
    m_replyCheck = SFyxReplyCheck();
    m_timedOut = nullptr;
}

int CKitRenewConnection::CheckedStatus(int status)
{
    if (status != SOAP_OK && m_timedOut) {
        soap_force_close_socket();
        soap_set_receiver_error(this, m_timedOut, "the service did not answer in time", SOAP_TCP_ERROR);
        return error = SOAP_TCP_ERROR;
    }
    if (status == SOAP_OK && m_replyCheck.badBytes) {
        soap_set_receiver_error(this, "Invalid base64 content", nullptr, SOAP_TYPE);
        return error = SOAP_TYPE;
    }
    return status;
}

std::string CKitRenewConnection::FaultText()
{
    std::ostringstream text;
    soap_stream_fault(text);
    return text.str();
}
