#include "fyx_online/CKitRenewConnection.h"

#include <cstring>
#include <sstream>

CKitRenewConnection::CKitRenewConnection(const std::string& endpoint, const std::string& serviceNamespace,
                                         const std::string& caPath)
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

std::string CKitRenewConnection::FaultText()
{
    std::ostringstream text;
    soap_stream_fault(text);
    return text.str();
}
