#include "fyx_online/IService.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxResultCodes.h"
#include "fyx_online/FyxTrace.h"
#include "fyx_online/IServiceContainer.h"

#include <cstring>
#include <openssl/crypto.h>

CByteCopy::CByteCopy(const void* data, int size) : m_holder(new xsd__base64Binary)
{
    if (data && size > 0)
        m_bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    m_holder->__ptr = m_bytes.empty() ? nullptr : m_bytes.data();
    m_holder->__size = static_cast<int>(m_bytes.size());
    m_holder->id = m_holder->type = m_holder->options = nullptr;
}

CByteCopy::~CByteCopy()
{
    // Copies may hold authentication data: nothing of it stays in freed memory.
    if (!m_bytes.empty())
        OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
}

IService::IService(RUXINSTANCE* instance, CKitRenewConnection* connection, std::string name)
    : m_pSoap(connection), m_pInstance(instance), m_name(std::move(name))
{
    if (!connection || !instance)
        throw SrvInitException();
}

IService::~IService()
{
    if (m_soapConnect) {
        if (m_pSoap)
            m_pSoap->destroy();
        DebugPrint("Delete soapConnect(0x%08X)\n", TraceId(m_soapConnect.get()));
    }
}

int IService::Invoke()
{
    // A service that is run again after it handed its call to the fixed address (the upload's
    // SendBuffer, once per block) follows the instance to its connection of now: the one it
    // had may be gone.
    if (!m_pSoap) {
        if (!m_pInstance->service)
            throw SrvInitException();
        m_pSoap = m_pInstance->service;
        Bind(m_pSoap);
    }
    return m_soapConnect ? m_soapConnect->Run() : SOAP_OK;
}

void IService::PrintSoapStatus(int soapError)
{
    DebugPrint("soap_status(%d):%s", soapError, m_pSoap ? m_pSoap->FaultText().c_str() : "");
}

int IService::OnFailure(int soapError)
{
    PrintSoapStatus(soapError);
    DebugPrint("Fail to invoke %s \"%s\"(%d).\n", m_name.c_str(), GetResultName(S_INVOKE_SERVICE_ERROR),
               S_INVOKE_SERVICE_ERROR);
    // A substitute that fails in turn ends the call: one switch at most per failing call.
    if (m_isSubstitute || m_pInstance->bRetryEnable == 0 || !m_pInstance->service_fixIP)
        return S_INVOKE_SERVICE_ERROR;
    IService* substitute = MakeSubstitute(m_pInstance->service_fixIP);
    substitute->m_isSubstitute = true;
    return RetryWithService(substitute, soapError);
}

int IService::RetryWithService(IService* substitute, int soapError)
{
    if (!substitute || substitute == this) {
        DebugPrint("The retry service is NULL or same as the current service \"%s\"(%d).\n",
                   GetResultName(S_INVALID_SERVICE_PROXY_ERROR), S_INVALID_SERVICE_PROXY_ERROR);
        return S_INVALID_SERVICE_PROXY_ERROR;
    }
    if (!m_pInstance || !m_pSoap) {
        delete substitute;
        throw SrvInitException();
    }
    if (soapError != SOAP_TCP_ERROR) {
        delete substitute;
        return S_INVOKE_SERVICE_ERROR;
    }
    // Only a TCP failure of the primary connection, with retries permitted, switches the
    // instance to its fixed address; anything else keeps the failure.
    RUXINSTANCE* instance = m_pInstance;
    if (m_isSubstitute || instance->bRetryEnable == 0 || !instance->service_fixIP || m_pSoap != instance->service
        || substitute->m_pSoap != instance->service_fixIP) {
        DebugPrint("Exactly SOAP_TCP_ERROR\n");
        delete substitute;
        return S_INVOKE_SERVICE_ERROR;
    }
    DebugPrint("Connect to %s and try again\n", instance->service_fixIP->Endpoint().c_str());
    // This service lets go of its connection: it may be freed below.
    m_pSoap->destroy();
    m_pSoap = nullptr;
    int result;
    {
        IServiceContainer holder(substitute);
        result = holder.Run();
    }
    if (result != 0)
        return result;
    delete instance->service;
    instance->service = instance->service_fixIP;
    instance->service_fixIP = nullptr;
    instance->bRetryEnable = 0;
    return 0;
}

int IService::Cancel()
{
    if (!m_soapConnect)
        return 0;
    DebugPrint("%s is cancelling.\n", m_soapConnect->GetName());
    m_soapConnect->Cancel();
    if (m_pSoap)
        m_pSoap->soap_force_close_socket();
    return 1;
}

int IService::FailShortAnswer()
{
    PrintSoapStatus(SOAP_TYPE);
    DebugPrint("Fail to invoke %s \"%s\"(%d).\n", m_name.c_str(), GetResultName(S_INVOKE_SERVICE_ERROR),
               S_INVOKE_SERVICE_ERROR);
    return S_INVOKE_SERVICE_ERROR;
}

int IService::FailMissingResult()
{
    DebugPrint("%s has no result \"%s\"(%d).\n", m_name.c_str(), GetResultName(S_INVOKE_SERVICE_ERROR),
               S_INVOKE_SERVICE_ERROR);
    return S_INVOKE_SERVICE_ERROR;
}

int IService::TraceFailed(int code)
{
    DebugPrint("%s Failed \"%s\"(%d).\n", m_name.c_str(), GetResultName(code), code);
    return code;
}

int IService::PlainResult(const int* returnCode)
{
    if (!returnCode)
        return FailMissingResult();
    if (*returnCode != 0)
        return TraceFailed(*returnCode);
    DebugPrint("%s Success\n", m_name.c_str());
    return 0;
}

void IService::TraceFourBytes(const char* label, const void* data, int size)
{
    DebugPrint("%s", label);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; bytes && i < size && i < 4; ++i)
        DebugPrint("0x%02x ", bytes[i]);
    DebugPrint("\n");
}
