#include "fyx_online/FyxInstance.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/CUploadFileTable.h"
#include "fyx_online/FyxTrace.h"
#include "fyx_online/IServiceContainer.h"

#include <exception>

void RetryNotify(int error, int attempt, void* connection)
{
    DebugPrint("Execute %d times err(%d)\n", attempt, error);
    auto* soap = static_cast<CKitRenewConnection*>(connection);
    DebugPrint("soap_status(%d):%s", 0, soap ? soap->FaultText().c_str() : "");
}

void ReleaseInstance(RUXINSTANCE* instance)
{
    if (!instance)
        return;
    DebugPrint("Delete hSrvContainer(0x%08X)\n", TraceId(instance->hSrvContainer));
    delete instance->hSrvContainer;
    DebugPrint("Delete hDLSrvContainer(0x%08X)\n", TraceId(instance->hDLSrvContainer));
    delete instance->hDLSrvContainer;
    if (instance->service) {
        DebugPrint("Delete service(0x%08X)\n", TraceId(instance->service));
        delete instance->service;
    }
    if (instance->service_fixIP) {
        DebugPrint("Delete service_fixIP(0x%08X)\n", TraceId(instance->service_fixIP));
        delete instance->service_fixIP;
    }
    CUploadFileTable::Instance().ClearUploadFiles(instance);
    if (instance->hDownloadThread.joinable())
        instance->hDownloadThread.join();
    if (instance->hUploadThread.joinable())
        instance->hUploadThread.join();
    delete instance;
}

int ReportException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        DebugPrint("exception: %s\n", e.what());
        return 1009;
    } catch (...) {
        DebugPrint("Unknown error occured!\n");
        return 1999;
    }
}
