#pragma once
// The retry wrapper bound to one operation of the connection: its full call with the
// connection's endpoint and the operation's action. An operation whose request the connection
// may send ahead (Receive given) takes the reply waiting for such a request on its first try
// instead of asking again.
#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/IRetryWrapper.h"
#include "fyx_online/SoapConnRetryImp.h"

#include <string>

template <class Request, class Response,
          int (KitRenewV1626SoapProxy::*Method)(const char*, const char*, Request*, Response&),
          int (KitRenewV1626SoapProxy::*Receive)(Response&) = nullptr>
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
        bool sentAhead = false;
        if constexpr (Receive != nullptr)
            sentAhead = m_connection->TakeAheadReply();
        m_connection->BeginReply();
        if constexpr (Receive != nullptr) {
            if (sentAhead) {
                m_connection->BeginAheadReceive();
                return m_connection->CheckedStatus((m_connection->*Receive)(*m_response));
            }
        }
        return m_connection->CheckedStatus((m_connection->*Method)(nullptr, m_action.c_str(), m_request, *m_response));
    }

private:
    CKitRenewConnection* m_connection;
    Request* m_request;
    Response* m_response;
    std::string m_action;
    std::string m_name;
};
