#pragma once
// The retry wrapper bound to one operation of the connection: its full call with the
// connection's endpoint and the operation's action.
#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/IRetryWrapper.h"
#include "fyx_online/SoapConnRetryImp.h"

#include <string>

template <class Request, class Response,
          int (KitRenewV1626SoapProxy::*Method)(const char*, const char*, Request*, Response&)>
class SoapConnRetry : public IRetryWrapper, public SoapConnRetryImp
{
public:
    SoapConnRetry(CKitRenewConnection* connection, Request* request, Response* response, const char* operation,
                  std::string name, bool retryEnable, int maxRetry, FyxRetryNotify notify)
        : SoapConnRetryImp(retryEnable, maxRetry, notify, connection), m_connection(connection), m_request(request),
          m_response(response), m_action(connection->Action(operation)), m_name(std::move(name))
    {
    }

    int Run() override { return RunTries(); }
    void Cancel() override { Stop(); }
    const char* GetName() const override { return m_name.empty() ? "No name" : m_name.c_str(); }

protected:
    int TryOnce() override
    {
        m_connection->BeginReply();
        return m_connection->CheckedStatus((m_connection->*Method)(nullptr, m_action.c_str(), m_request, *m_response));
    }

private:
    CKitRenewConnection* m_connection;
    Request* m_request;
    Response* m_response;
    std::string m_action;
    std::string m_name;
};
