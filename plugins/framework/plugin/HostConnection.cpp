#include "framework/plugin/HostConnection.h"

#include "connection/CConnectionCtrl.h"

#include <atomic>

namespace {

std::atomic<int> g_connectionSerial{0};
// The context of the connection the plug-in saw last (GUI thread), taken or found live: each
// connection has one of its own.
QuilContext g_seen = nullptr;

// A connection other than the one seen last moves the count.
void SeeConnection(QuilContext context)
{
    if (context != g_seen)
        ++g_connectionSerial;
    g_seen = context;
}

}  // namespace

QuilContext AdoptHostConnectionContext()
{
    QuilContext context = nullptr;
    if (QuilConn_GetActiveContext(&context) != QUIL_CONN_OK)
        context = nullptr;
    SeeConnection(context);
    *CConnectionCtrl::GetConnectionContextRef() = context;
    return context;
}

int HostConnectionSerial()
{
    // The host may take another connection (a handset swapped, a reconnect) without telling the
    // plug-in before its next reset: the live one is asked, so that what a page filled on the
    // connection before is not taken for the handset's now.
    QuilContext live = nullptr;
    if (QuilConn_GetActiveContext(&live) != QUIL_CONN_OK)
        live = nullptr;
    SeeConnection(live);
    return g_connectionSerial;
}
