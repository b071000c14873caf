#pragma once
// One connection to the update service: the generated proxy in chunked keep-alive mode, with
// the namespace table and the endpoint of the settings.
#include "soapKitRenewV1626SoapProxy.h"

#include <string>

class CKitRenewConnection : public KitRenewV1626SoapProxy
{
public:
    // caPath: certificates that verify an https endpoint's server.
    CKitRenewConnection(const std::string& endpoint, const std::string& serviceNamespace,
                        const std::string& caPath = "/etc/ssl/certs");
    ~CKitRenewConnection() override;

    const std::string& Endpoint() const { return m_endpoint; }
    // The operation's action: the service namespace URI followed by the operation name.
    std::string Action(const char* operation) const { return m_namespace + operation; }
    // The fault of the last call in the runtime's stream form, "" after a success.
    std::string FaultText();

private:
    // The runtime's header writer without the compression offer: requests carry exactly the
    // binding's header lines.
    static int PostHeader(soap* context, const char* key, const char* value);

    int (*m_runtimePostHeader)(soap*, const char*, const char*) = nullptr;
    std::string m_endpoint;
    std::string m_namespace;
    Namespace m_table[6];
};
