#include "Controller/CGprfMan.h"

int CGprfMan::SendGprfRequest(SGprfRequest* request, SGprfConfirm* confirm)
{
    const int result = QuilCore_Gprf_SendRequest(ConnectionContext(), QUIL_GPRF_TIMEOUT_MS, request, confirm);
    return result == 0 ? 0 : FailCommand(result);
}
