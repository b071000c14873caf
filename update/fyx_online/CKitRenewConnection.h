#pragma once
// One connection to the update service: the generated proxy in chunked keep-alive mode, with
// the namespace table and the endpoint of the settings.
#include <chrono>
#include "fyx_online/CFyxSettings.h"
#include "fyx_online/FyxCheckedBase64.h"
#include "soapKitRenewV1626SoapProxy.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class CKitRenewConnection : public KitRenewV1626SoapProxy
{
public:
    // caPath: certificates that verify an https endpoint's server.
    CKitRenewConnection(const std::string& endpoint, const std::string& serviceNamespace,
                        const std::string& caPath = "/etc/ssl/certs", const SFyxTimeouts& timeouts = {});
    ~CKitRenewConnection() override;

    const std::string& Endpoint() const { return m_endpoint; }
    // The operation's action: the service namespace URI followed by the operation name.
    std::string Action(const char* operation) const { return m_namespace + operation; }
    // The fault of the last call in the runtime's stream form, "" after a success.
    std::string FaultText();

    // Starts watching the next reply: its byte fields and its time-outs.
    void BeginReply();
    // The call's status, with a reply that read as success but carried a character outside
    // the base64 alphabet in one of its byte fields turned into SOAP_TYPE (the runtime's reader
    // passes over such characters without saying so; ours notes them while it decodes, in the
    // one pass over the reply), and a send or a reply that stalled past its time-out turned
    // into SOAP_TCP_ERROR: a silent service is a lost connection (the call is tried again, then
    // on the fixed address), and its socket is closed. A reply whose Content-Length is no size
    // fails with SOAP_LENGTH, and its socket is closed too.
    int CheckedStatus(int status);

    // The transport under the connection's reply watch (the runtime's socket reader by
    // default); a reader of replies from memory puts its own here.
    void SetReplyTransport(std::size_t (*receive)(soap*, char*, std::size_t)) { m_runtimeReceive = receive; }

    // Sending ahead. A download asks for its parts one after another on this connection; while
    // the reply to one part is still being read and decoded, the request for the next may
    // already go out, so that the service prepares and sends the next part meanwhile. The
    // request is sent only once the reply being read has arrived whole (status 200, its length
    // given, the connection kept), with no stop asked for: a reply that fails on the way (cut,
    // stalled, a fault, a closed connection) is tried again before anything else is asked for.
    //
    // The bytes of a StartDownload request exactly as this connection sends them ("" on an
    // https endpoint, where nothing is sent ahead).
    std::string RenderStartDownload(int part, int total);
    // Offers the request for the rest of the current call; stop: the flag that withholds it.
    void OfferAhead(std::string request, const std::atomic<std::uint8_t>* stop);
    // Ends the offer of the current call (an offer not sent by now is not sent); a request it
    // sent is now the next call's to take.
    void WithdrawOffer();
    // Whether a request went out ahead and its reply is the next on the socket; the caller then
    // reads that reply without sending anything (ReceiveAheadReply). Clears the mark.
    bool TakeAheadReply();
    // Prepares the runtime for a reply to a request that went out ahead.
    void BeginAheadReceive();
    // A request that went out ahead and is no longer wanted: the connection is closed, so its
    // reply is never taken for the answer to another request.
    void DropAhead();

private:
    // The runtime's header writer without the compression offer: requests carry exactly the
    // binding's header lines.
    static int PostHeader(soap* context, const char* key, const char* value);

    // The runtime's header reader behind a check of the reply's Content-Length.
    static int ParseHeader(soap* context, const char* key, const char* value);
    static std::size_t Receive(soap* context, char* buffer, std::size_t length);
    static int Send(soap* context, const char* bytes, std::size_t length);

    int (*m_runtimePostHeader)(soap*, const char*, const char*) = nullptr;
    int (*m_runtimeParseHeader)(soap*, const char*, const char*) = nullptr;
    std::size_t (*m_runtimeReceive)(soap*, char*, std::size_t) = nullptr;
    int (*m_runtimeSend)(soap*, const char*, std::size_t) = nullptr;
    static void NoteBadBase64(soap* context);
    // Follows the reply through its bytes: its end once the head is read, and the moment it
    // has arrived whole.
    void NoteReceived(const char* bytes, std::size_t count);
    void SendAhead();
    // The recorder's transport: its bytes go to the recording; its socket is one end of a pair
    // that nothing reads (the runtime wants a socket to write to).
    static SOAP_SOCKET RecordOpen(soap* context, const char* endpoint, const char* host, int port);
    static int RecordSend(soap* context, const char* bytes, std::size_t length);

    enum class EReplyWatch { Head, Body, Unwatched };
    EReplyWatch m_watch = EReplyWatch::Head;
    std::string m_head;
    // Bytes of the reply up to its end (head and body) and those read so far; 0: not known.
    std::size_t m_replyEnd = 0;
    std::size_t m_replyRead = 0;
    // The reply leaves the connection open for the next exchange.
    bool m_replyKeeps = false;
    std::string m_offer;
    const std::atomic<std::uint8_t>* m_offerStop = nullptr;
    // The socket a request went out ahead on, while its reply waits there; -1: none. Ready:
    // the call that sent it has ended, the next call takes the reply.
    int m_aheadSocket = -1;
    bool m_aheadReady = false;
    // A request went out ahead only in part: the next exchange starts on a new connection.
    bool m_dropBeforeNext = false;
    // Renders requests (RenderStartDownload): a context like this one whose bytes are kept.
    std::unique_ptr<CKitRenewConnection> m_recorder;
    std::string m_recorded;
    int m_recordSockets[2] = {-1, -1};

    // A byte field of the reply held a character outside the base64 alphabet.
    bool m_badBytes = false;
    // The reply's Content-Length was no size (negative, not a number, too long).
    bool m_badLength = false;
    // The last exchange stopped because the service did not answer (or take bytes) in time.
    const char* m_timedOut = nullptr;
    // The receive time-out bounds a whole reply, not only each pause: a service that sends a
    // byte now and then never ends an exchange otherwise. Set by BeginReply.
    int m_receiveMs = 30000;
    std::chrono::steady_clock::time_point m_replyDeadline = std::chrono::steady_clock::time_point::max();
    std::string m_endpoint;
    std::string m_namespace;
    Namespace m_table[6];
};
