#include "fyx_online/CKitRenewConnection.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A reply head longer than this is not followed (nothing is sent ahead of it).
constexpr std::size_t kLongestHead = 16384;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int RecordClose(soap*, SOAP_SOCKET)
{
    return SOAP_OK;
}

int RecordShutdown(soap*, SOAP_SOCKET, int)
{
    return SOAP_OK;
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
    m_runtimeParseHeader = fparsehdr;
    fparsehdr = ParseHeader;
    m_runtimeReceive = frecv;
    frecv = Receive;
    m_runtimeSend = fsend;
    fsend = Send;
    g_fyxBadBase64Hook = NoteBadBase64;
    // A receive buffer that holds a download part's whole reply (the runtime would fix it at its
    // own buffer's 64 KiB, and the kernel's own sizing follows how fast we read, which is the
    // decoding's pace): the service's write of a part then never waits for the part to be
    // decoded, and the next part's request goes out as soon as the reply is in. The kernel
    // takes no more than its limit for a socket.
    rcvbuf = 4 << 20;
    connect_timeout = RuntimeTimeout(timeouts.connectMs);
    send_timeout = RuntimeTimeout(timeouts.sendMs);
    recv_timeout = RuntimeTimeout(timeouts.receiveMs);
    m_receiveMs = timeouts.receiveMs;
    if (m_endpoint.rfind("https://", 0) == 0) {
        // The server's certificate and host name are verified against the system's authorities.
        soap_ssl_client_context(this, SOAP_SSL_DEFAULT, nullptr, nullptr, nullptr, caPath.c_str(), nullptr);
    }
}

CKitRenewConnection::~CKitRenewConnection()
{
    destroy();
    for (const int fd : m_recordSockets) {
        if (fd >= 0)
            ::close(fd);
    }
}

int CKitRenewConnection::PostHeader(soap* context, const char* key, const char* value)
{
    if (key && std::strcmp(key, "Accept-Encoding") == 0)
        return SOAP_OK;
    return static_cast<CKitRenewConnection*>(context)->m_runtimePostHeader(context, key, value);
}

int CKitRenewConnection::ParseHeader(soap* context, const char* key, const char* value)
{
    // The client sets no cookie and sends none back: a cookie a service sets is not kept (the
    // runtime would keep it and send it with every later call).
    if (key && (soap_tag_cmp(key, "Set-Cookie") == 0 || soap_tag_cmp(key, "Set-Cookie2") == 0))
        return SOAP_OK;
    if (key && value && soap_tag_cmp(key, "Content-Length") == 0) {
        // The runtime reads the length as unsigned and, for a reply it reads whole (an error
        // status), asks for that much memory up front: "-51" would be a request for nearly
        // 2^64 bytes. A length that is no decimal number, or longer than a reply may be, is
        // refused as a bad reply.
        const char* digits = value;
        while (*digits == ' ' || *digits == '\t')
            ++digits;
        char* stop = nullptr;
        errno = 0;
        const unsigned long long length = std::strtoull(digits, &stop, 10);
        while (stop && (*stop == ' ' || *stop == '\t'))
            ++stop;
        if (*digits < '0' || *digits > '9' || errno == ERANGE || !stop || *stop != '\0'
            || (context->recv_maxlength > 0 && length > context->recv_maxlength)) {
            static_cast<CKitRenewConnection*>(context)->m_badLength = true;
            return context->error = SOAP_LENGTH;
        }
    }
    return static_cast<CKitRenewConnection*>(context)->m_runtimeParseHeader(context, key, value);
}

std::size_t CKitRenewConnection::Receive(soap* context, char* buffer, std::size_t length)
{
    auto* self = static_cast<CKitRenewConnection*>(context);
    // Past the reply's end the socket holds the next reply (of a request sent ahead): the
    // runtime never reads into it.
    if (self->m_replyEnd > 0)
        length = self->m_replyRead < self->m_replyEnd ? std::min(length, self->m_replyEnd - self->m_replyRead) : 0;
    if (length == 0)
        return 0;
    // Each wait is cut to what is left of the reply's time, and a reply past it ends here.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(self->m_replyDeadline -
                                                                          std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        self->m_timedOut = "Receive time-out";
        return 0;
    }
    const int kept = context->recv_timeout;
    if (left.count() < self->m_receiveMs)
        context->recv_timeout = RuntimeTimeout(int(left.count()));
    const std::size_t count = self->m_runtimeReceive(context, buffer, length);
    context->recv_timeout = kept;
    if (count == 0 && !SocketReady(context->socket, POLLIN))
        self->m_timedOut = "Receive time-out";
    self->NoteReceived(buffer, count);
    return count;
}

void CKitRenewConnection::NoteReceived(const char* bytes, std::size_t count)
{
    if (m_watch == EReplyWatch::Head) {
        m_head.append(bytes, count);
        const std::size_t end = m_head.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (m_head.size() > kLongestHead)
                m_watch = EReplyWatch::Unwatched;
            return;
        }
        // "HTTP/1.1 200 ..." with a length and without "Connection: close" is followed to its
        // end; anything else (an interim 1xx head, a chunked or unsized body, another status)
        // is read as the runtime reads it.
        const std::string head = Lower(m_head.substr(0, end + 2));
        m_watch = EReplyWatch::Unwatched;
        if (head.rfind("http/1.1 200 ", 0) != 0)
            return;
        long long length = -1;
        bool keeps = true;
        std::size_t at = head.find("\r\n");
        while (at != std::string::npos && at + 2 < head.size()) {
            const std::size_t next = head.find("\r\n", at + 2);
            const std::string line = head.substr(at + 2, next - at - 2);
            at = next;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            const std::string name = line.substr(0, colon);
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t") + 1);
            if (name == "content-length") {
                char* stop = nullptr;
                const long long parsed = std::strtoll(value.c_str(), &stop, 10);
                if (value.empty() || *stop != '\0' || parsed < 0 || length >= 0)
                    return;
                length = parsed;
            } else if (name == "transfer-encoding") {
                return;
            } else if (name == "connection" && value.find("close") != std::string::npos) {
                keeps = false;
            }
        }
        if (length < 0)
            return;
        m_watch = EReplyWatch::Body;
        m_replyEnd = end + 4 + static_cast<std::size_t>(length);
        m_replyRead = m_head.size();
        m_replyKeeps = keeps;
        m_head.clear();
    } else if (m_watch == EReplyWatch::Body) {
        m_replyRead += count;
    }
    if (m_watch != EReplyWatch::Body || m_offer.empty() || !m_replyKeeps || (m_offerStop && *m_offerStop))
        return;
    int waiting = 0;
    if (::ioctl(socket, FIONREAD, &waiting) == 0 && waiting >= 0
        && m_replyRead + static_cast<std::size_t>(waiting) >= m_replyEnd)
        SendAhead();
}

void CKitRenewConnection::SendAhead()
{
    const std::string request = std::move(m_offer);
    m_offer.clear();
    const char* at = request.data();
    std::size_t left = request.size();
    while (left > 0) {
        const ssize_t sent = ::send(socket, at, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            break;
        at += sent;
        left -= static_cast<std::size_t>(sent);
    }
    if (left == 0)
        m_aheadSocket = socket;
    else if (left < request.size())
        m_dropBeforeNext = true;
}

std::string CKitRenewConnection::RenderStartDownload(int part, int total)
{
    if (m_endpoint.rfind("http://", 0) != 0)
        return {};
    if (!m_recorder) {
        std::unique_ptr<CKitRenewConnection> recorder(new CKitRenewConnection(m_endpoint, m_namespace));
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, recorder->m_recordSockets) != 0)
            return {};
        m_recorder = std::move(recorder);
        m_recorder->fopen = RecordOpen;
        m_recorder->fsend = RecordSend;
        m_recorder->fclosesocket = RecordClose;
        m_recorder->fshutdownsocket = RecordShutdown;
        m_recorder->fpoll = nullptr;
    }
    m_recorder->m_recorded.clear();
    _ns1__StartDownload request;
    request.part = part;
    request.total = total;
    const std::string action = Action("StartDownload");
    const int status = m_recorder->send_StartDownload(nullptr, action.c_str(), &request);
    if (status != SOAP_OK)
        return {};
    return std::move(m_recorder->m_recorded);
}

SOAP_SOCKET CKitRenewConnection::RecordOpen(soap* context, const char*, const char*, int)
{
    return static_cast<CKitRenewConnection*>(context)->m_recordSockets[0];
}

int CKitRenewConnection::RecordSend(soap* context, const char* bytes, std::size_t length)
{
    static_cast<CKitRenewConnection*>(context)->m_recorded.append(bytes, length);
    return SOAP_OK;
}

void CKitRenewConnection::OfferAhead(std::string request, const std::atomic<std::uint8_t>* stop)
{
    m_offer = std::move(request);
    m_offerStop = stop;
}

void CKitRenewConnection::WithdrawOffer()
{
    m_offer.clear();
    m_offerStop = nullptr;
    m_aheadReady = m_aheadSocket >= 0;
}

bool CKitRenewConnection::TakeAheadReply()
{
    // Only the call after the one that sent the request takes its reply: a retry of the call
    // that sent it finds the connection dropped instead (BeginReply).
    if (!m_aheadReady || m_aheadSocket < 0 || m_aheadSocket != socket)
        return false;
    m_aheadSocket = -1;
    m_aheadReady = false;
    return true;
}

void CKitRenewConnection::BeginAheadReceive()
{
    // What the runtime sets up for an exchange before it sends.
    m_replyDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_receiveMs);
    soap_begin(this);
    soap_set_version(this, 2);
    encodingStyle = nullptr;
}

void CKitRenewConnection::DropAhead()
{
    if (m_aheadSocket >= 0 || m_dropBeforeNext) {
        soap_force_close_socket();
        m_aheadSocket = -1;
        m_aheadReady = false;
        m_dropBeforeNext = false;
    }
}

void CKitRenewConnection::NoteBadBase64(soap* context)
{
    static_cast<CKitRenewConnection*>(context)->m_badBytes = true;
}

int CKitRenewConnection::Send(soap* context, const char* bytes, std::size_t length)
{
    auto* self = static_cast<CKitRenewConnection*>(context);
    // A request goes out: the reply to follow is a new one, whoever started the exchange.
    self->m_watch = EReplyWatch::Head;
    self->m_head.clear();
    self->m_replyEnd = self->m_replyRead = 0;
    const int result = self->m_runtimeSend(context, bytes, length);
    if (result != SOAP_OK && !SocketReady(context->socket, POLLOUT))
        self->m_timedOut = "Send time-out";
    return result;
}

void CKitRenewConnection::BeginReply()
{
    m_badBytes = false;
    m_badLength = false;
    m_timedOut = nullptr;
    m_replyDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_receiveMs);
    m_watch = EReplyWatch::Head;
    m_head.clear();
    m_replyEnd = 0;
    m_replyRead = 0;
    m_replyKeeps = false;
    // A reply still waiting for a request sent ahead must not answer this exchange's request.
    DropAhead();
}

int CKitRenewConnection::CheckedStatus(int status)
{
    if (status != SOAP_OK && m_timedOut) {
        soap_force_close_socket();
        soap_set_receiver_error(this, m_timedOut, "the service did not answer in time", SOAP_TCP_ERROR);
        return error = SOAP_TCP_ERROR;
    }
    if (status != SOAP_OK && m_badLength) {
        // The rest of the reply cannot be told from what follows it: the connection goes.
        soap_force_close_socket();
        soap_set_receiver_error(this, "Invalid Content-Length", "the reply's length is no size", SOAP_LENGTH);
        return error = SOAP_LENGTH;
    }
    if (status == SOAP_OK && m_badBytes) {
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
