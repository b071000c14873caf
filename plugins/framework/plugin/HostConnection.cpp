#include "framework/plugin/HostConnection.h"

#include "connection/CConnectionCtrl.h"

QuilContext AdoptHostConnectionContext()
{
    QuilContext context = nullptr;
    if (QuilConn_GetActiveContext(&context) != QUIL_CONN_OK)
        context = nullptr;
    *CConnectionCtrl::GetConnectionContextRef() = context;
    return context;
}
