#include "framework/plugin/HostConnection.h"

#include "connection/CConnectionCtrl.h"

#include <atomic>

namespace {

std::atomic<int> g_connectionSerial{0};
// The context taken last (GUI thread): each connection has one of its own.
QuilContext g_adopted = nullptr;

}  // namespace

QuilContext AdoptHostConnectionContext()
{
    QuilContext context = nullptr;
    if (QuilConn_GetActiveContext(&context) != QUIL_CONN_OK)
        context = nullptr;
    if (context != g_adopted)
        ++g_connectionSerial;
    g_adopted = context;
    *CConnectionCtrl::GetConnectionContextRef() = context;
    return context;
}

int HostConnectionSerial()
{
    return g_connectionSerial;
}
