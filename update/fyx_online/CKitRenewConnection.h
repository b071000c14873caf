#pragma once
// One connection to the update service: the generated proxy in chunked keep-alive mode, with
// the namespace table and the endpoint of the settings.
#include "fyx_online/CFyxSettings.h"
#include "fyx_online/FyxCheckedBase64.h"
#include "soapKitRenewV1626SoapProxy.h"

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
    // on the fixed address), and its socket is closed.
    int CheckedStatus(int status);

private:
    // The runtime's header writer without the compression offer: requests carry exactly the
    // binding's header lines.
    static int PostHeader(soap* context, const char* key, const char* value);

    static std::size_t Receive(soap* context, char* buffer, std::size_t length);
    static int Send(soap* context, const char* bytes, std::size_t length);

    int (*m_runtimePostHeader)(soap*, const char*, const char*) = nullptr;
    std::size_t (*m_runtimeReceive)(soap*, char*, std::size_t) = nullptr;
    int (*m_runtimeSend)(soap*, const char*, std::size_t) = nullptr;
    SFyxReplyCheck m_replyCheck;
    // The last exchange stopped because the service did not answer (or take bytes) in time.
    const char* m_timedOut = nullptr;
    std::string m_endpoint;
    std::string m_namespace;
    Namespace m_table[6];
};
