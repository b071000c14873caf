// The exports other than the transfers: instances, single calls, the debug hook and program
// start.
#include "fyx_online/FyxOnline.h"

#include "fyx_online/CFyxSettings.h"
#include <cstdio>
#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxResultCodes.h"
#include "fyx_online/FyxServices.h"
#include "fyx_online/FyxSiteProbe.h"
#include "fyx_online/FyxTrace.h"
#include "fyx_online/IServiceContainer.h"

#include <climits>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

// The site whose host name answers first, site 1 before site 2; -1 when none does. Site 2 is
// passed over, said in the trace, when the settings do not name it or it is weaker (plain http)
// than site 1; taking it when site 1 does not answer is said too.
int SelectServerSite(const CFyxSettings& settings)
{
    const SFyxSite& first = settings.m_sites[0];
    const SFyxSite& second = settings.m_sites[1];
    if (first.named && ProbeServerSite(first.host))
        return 0;
    if (!second.named) {
        DebugPrint("Site 2 is not named in the settings: it is not used.\n");
        return -1;
    }
    if (first.named && first.https && !second.https) {
        DebugPrint("Site 2 (%s) is not used: it is plain http, site 1 (%s) https.\n", second.host.c_str(),
                   first.host.c_str());
        return -1;
    }
    if (!ProbeServerSite(second.host))
        return -1;
    if (first.named)
        DebugPrint("Site 1 (%s) does not answer: site 2 (%s) is used.\n", first.host.c_str(), second.host.c_str());
    return 1;
}

// Asks a running worker to stop and waits until it has ended (a worker that ended by itself is
// only joined). A progress callback that cancels its own transfer only asks.
void StopWorker(const std::atomic<bool>& running, std::atomic<std::uint8_t>& stop, std::thread& worker,
                const char* trace)
{
    if (running) {
        DebugPrint("%s", trace);
        stop = 1;
    }
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
        worker.join();
}

// Runs a single-call service as the exports do and frees it.
int RunSingle(IService* service)
{
    DebugPrint("Set srv(0x%08X)\n", TraceId(service));
    service->OnAttach();
    service->Prepare();
    const int error = service->Invoke();
    const int result = error != 0 ? service->OnFailure(error) : service->OnResult();
    service->OnFinish();
    DebugPrint("Delete srv(0x%08X)\n", TraceId(service));
    delete service;
    return result;
}

} // namespace

extern "C" {

RUXINSTANCE* CreateConnectionInstance(const char* toolName)
{
    if (!toolName || !*toolName)
        return nullptr;
    int result = 0;
    RUXINSTANCE* instance = nullptr;
    try {
        const CFyxSettings settings = CFyxSettings::Load();
        if (!settings.m_problem.empty()) {
            DebugPrint("%s\n", settings.m_problem.c_str());
            std::fprintf(stderr, "fyx_online: %s; no connection is made\n", settings.m_problem.c_str());
            return nullptr;
        }
        const int site = SelectServerSite(settings);
        if (site < 0)
            return nullptr;
        const SFyxSite& chosen = settings.m_sites[site];
        instance = new RUXINSTANCE;
        instance->hSrvContainer = new IServiceContainer();
        instance->hDLSrvContainer = new IServiceContainer();
        instance->service = new CKitRenewConnection(settings.Endpoint(chosen, chosen.host), settings.m_namespace,
                                                    settings.m_caPath, settings.m_timeouts);
        instance->service_fixIP = new CKitRenewConnection(settings.Endpoint(chosen, chosen.address),
                                                          settings.m_namespace, settings.m_caPath,
                                                          settings.m_timeouts);
        instance->pfnRetryNotify = RetryNotify;
        std::string connString;
        IServiceContainer holder(
            new SrvInitConnection(instance, instance->service, "CreateConnectionInstance", toolName, &connString));
        result = holder.Run();
    } catch (...) {
        result = ReportException();
    }
    if (result != 0) {
        ReleaseInstance(instance);
        return nullptr;
    }
    return instance;
}

int DestroyConnectionInstance(RUXINSTANCE** handle)
{
    RUXINSTANCE* instance = handle ? *handle : nullptr;
    DebugPrint("Delete RUXINSTANCE(0x%08X) RUXINSTANCE\n", TraceId(instance));
    if (!instance)
        return 0;
    StopWorker(instance->downloadRunning, instance->bStopDownload, instance->hDownloadThread,
               "Terminate download thread! \n");
    StopWorker(instance->uploadRunning, instance->bStopUpload, instance->hUploadThread,
               "Terminate uploadfile thread! \n");
    ReleaseInstance(instance);
    *handle = nullptr;
    return 0;
}

int Authentication(RUXINSTANCE** handle, const char* data, int length, char** buffer, int* size)
{
    if (!handle || !*handle || !buffer || !size)
        return S_NULL_POINTER_ERROR;
    try {
        return RunSingle(new SrvAuthenticate(*handle, (*handle)->service, "Authentication", data, length, buffer, size));
    } catch (...) {
        return ReportException();
    }
}

int GetVersionInfoList(RUXINSTANCE** handle, char** buffer, int* size)
{
    if (!handle || !*handle || !buffer || !size)
        return S_NULL_POINTER_ERROR;
    try {
        return RunSingle(new SrvGetVersionInfoList(*handle, (*handle)->service, "GetLatestVersionInfo", buffer, size));
    } catch (...) {
        return ReportException();
    }
}

int InstantLog(RUXINSTANCE** handle, const char* text, int length)
{
    if (!handle || !*handle)
        return S_NULL_POINTER_ERROR;
    try {
        return RunSingle(new SrvInstantLog(*handle, (*handle)->service, "InstantLog", text, length));
    } catch (...) {
        return ReportException();
    }
}

int CancelDownload(RUXINSTANCE** handle)
{
    if (!handle || !*handle)
        return S_NULL_POINTER_ERROR;
    StopWorker((*handle)->downloadRunning, (*handle)->bStopDownload, (*handle)->hDownloadThread,
               "Terminate download thread! \n");
    return 0;
}

int CancelUploadFile(RUXINSTANCE** handle)
{
    if (!handle || !*handle)
        return S_NULL_POINTER_ERROR;
    StopWorker((*handle)->uploadRunning, (*handle)->bStopUpload, (*handle)->hUploadThread,
               "Terminate uploadfile thread! \n");
    return 0;
}

int f_setDebugPrint(FyxDebugPrintCallback callback)
{
    if (!callback) {
        DebugPrint("Set debug print failed \"%s\"(%d).\n", GetResultName(S_INVALID_PARAMETER_ERROR),
                   S_INVALID_PARAMETER_ERROR);
        return S_INVALID_PARAMETER_ERROR;
    }
    SetDebugPrintCallback(callback);
    return 0;
}

int f_startupA(const char* path)
{
    if (!path) {
        DebugPrint("\"%s\"(%d).\n", GetResultName(S_NULL_POINTER_ERROR), S_NULL_POINTER_ERROR);
        return S_NULL_POINTER_ERROR;
    }
    std::mbstate_t state{};
    const char* source = path;
    const std::size_t length = std::mbsrtowcs(nullptr, &source, 0, &state);
    if (length == static_cast<std::size_t>(-1))
        return f_startup(L"");
    std::vector<wchar_t> wide(length + 1, L'\0');
    source = path;
    state = std::mbstate_t{};
    std::mbsrtowcs(wide.data(), &source, length + 1, &state);
    return f_startup(wide.data());
}

int f_startup(const wchar_t* path)
{
    if (!path || !*path)
        return 0;
    std::mbstate_t state{};
    const wchar_t* source = path;
    const std::size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
    if (length == static_cast<std::size_t>(-1))
        return 0;
    std::string narrow(length, '\0');
    source = path;
    state = std::mbstate_t{};
    std::wcsrtombs(narrow.data(), &source, length, &state);
    // The path is the program and its only argument: no shell, no command line of its own.
    SpawnProgram({narrow}, false, false);
    return 0;
}

}
