#include "TremoComm/CommIoRs232Channel.h"

#include "TremoComm/ModuleLog.h"

#include <dlfcn.h>
#include <string>

namespace tremo {

namespace {

// The entry points are module-wide, shared by every channel; each construction resolves them again.
struct CommIoEntries {
    QzvCommIOInitFn init = nullptr;
    QzvCommIODeInitFn deInit = nullptr;
    QzvCommIOCreateFn create = nullptr;
    QzvCommIOCloseHandleFn closeHandle = nullptr;
    QzvCommIOWriteFn write = nullptr;
    QzvCommIOReadFn read = nullptr;
    QzvCommIOClearCommErrorFn clearCommError = nullptr;
    QzvCommIOSetupCommFn setupComm = nullptr;
    QzvCommIOPurgeCommFn purgeComm = nullptr;
    QzvCommIOGetCommTimeoutsFn getCommTimeouts = nullptr;
    QzvCommIOSetCommTimeoutsFn setCommTimeouts = nullptr;
    QzvCommIOGetCommStateFn getCommState = nullptr;
    QzvCommIOSetCommStateFn setCommState = nullptr;
    QzvCommIOGetCommModemStatusFn getCommModemStatus = nullptr;
    QzvCommIOCancelIoFn cancelIo = nullptr;
    QzvCommIOGetLastErrorFn getLastError = nullptr;
    QzvCommIGetCommPropertiesFn getCommProperties = nullptr;
    bool loaded = false;
};

CommIoEntries g_commIo;

std::string ModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

template <typename F>
void Resolve(void* library, const char* name, F& entry)
{
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (!entry)
        ModuleLog::Log(1, "%s: Load %s failed", "CommIoRs232Channel::CommIoRs232Channel", name);
}

bool Low(int result) { return (result & 0xFF) != 0; }

void LogPrimitive(const char* name, bool result) { ModuleLog::Log(1, "%s(%d)", name, result ? 1 : 0); }

}  // namespace

CommIoRs232Channel::CommIoRs232Channel(int comNumber, int baudRate, int flowControl, int rxReadTimeout)
    : Rs232Channel(comNumber, baudRate, flowControl, rxReadTimeout)
{
    const std::string folder = ModuleFolder();
    if (!folder.empty())
        m_library = dlopen((folder + kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        m_library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    g_commIo = CommIoEntries{};
    if (!m_library)
        return;
    g_commIo.loaded = true;
    Resolve(m_library, "QzvCommIOInit", g_commIo.init);
    Resolve(m_library, "QzvCommIODeInit", g_commIo.deInit);
    Resolve(m_library, "QzvCommIOCreate", g_commIo.create);
    Resolve(m_library, "QzvCommIOCloseHandle", g_commIo.closeHandle);
    Resolve(m_library, "QzvCommIOWrite", g_commIo.write);
    Resolve(m_library, "QzvCommIORead", g_commIo.read);
    Resolve(m_library, "QzvCommIOClearCommError", g_commIo.clearCommError);
    Resolve(m_library, "QzvCommIOSetupComm", g_commIo.setupComm);
    Resolve(m_library, "QzvCommIOPurgeComm", g_commIo.purgeComm);
    Resolve(m_library, "QzvCommIOGetCommTimeouts", g_commIo.getCommTimeouts);
    Resolve(m_library, "QzvCommIOSetCommTimeouts", g_commIo.setCommTimeouts);
    Resolve(m_library, "QzvCommIOGetCommState", g_commIo.getCommState);
    Resolve(m_library, "QzvCommIOSetCommState", g_commIo.setCommState);
    Resolve(m_library, "QzvCommIOGetCommModemStatus", g_commIo.getCommModemStatus);
    Resolve(m_library, "QzvCommIOCancelIo", g_commIo.cancelIo);
    Resolve(m_library, "QzvCommIOGetLastError", g_commIo.getLastError);
    Resolve(m_library, "QzvCommIGetCommProperties", g_commIo.getCommProperties);
}

CommIoRs232Channel::~CommIoRs232Channel()
{
    Close();
    if (g_commIo.deInit) {
        ModuleLog::Log(1, "QZV COMM IO DeInit");
        g_commIo.deInit();
    }
    // The library stays loaded: other channels of the process share its entry points.
}

bool CommIoRs232Channel::LibraryLoaded() { return g_commIo.loaded; }

QzvHandle CommIoRs232Channel::OpenComPort(int comNumber)
{
    ModuleLog::Log(1, "CommIoRs232Channel::OpenComPort");
    if (g_commIo.init) {
        ModuleLog::Log(1, "QZV COMM IO Init");
        if (!Low(g_commIo.init()))
            return -1;
    }
    if (g_commIo.create)
        return g_commIo.create(comNumber, 0);
    return Rs232Channel::OpenComPort(comNumber);
}

void CommIoRs232Channel::CloseComPort(QzvHandle& handle)
{
    ModuleLog::Log(1, "CommIoRs232Channel::CloseComPort");
    if (g_commIo.closeHandle) {
        g_commIo.closeHandle(handle);
        handle = -1;
        return;
    }
    Rs232Channel::CloseComPort(handle);
}

bool CommIoRs232Channel::WritePort(QzvHandle h, const void* data, std::uint32_t size, std::uint32_t* written)
{
    if (!g_commIo.write)
        return Rs232Channel::WritePort(h, data, size, written);
    const bool result = Low(g_commIo.write(h, data, size, written, nullptr));
    if (m_txRxDebug || !result)
        ModuleLog::Log(1, "%s write size: %d (%d)", "CommIoRs232Channel::CommIoWriteFile", static_cast<int>(*written), result ? 1 : 0);
    return result;
}

bool CommIoRs232Channel::ReadPort(QzvHandle h, void* data, std::uint32_t size, std::uint32_t* read)
{
    if (!g_commIo.read)
        return Rs232Channel::ReadPort(h, data, size, read);
    const bool result = Low(g_commIo.read(h, data, size, read, nullptr));
    if (*read > 0 && (m_txRxDebug || !result))
        ModuleLog::Log(1, "%s read size: %d (%d)", "CommIoRs232Channel::CommIoReadFile", static_cast<int>(*read), result ? 1 : 0);
    return result;
}

#define TREMO_COMMIO_PRIMITIVE(entry, name, base, ...)            \
    if (!g_commIo.entry)                                          \
        return Rs232Channel::base(__VA_ARGS__);                   \
    const bool result = Low(g_commIo.entry(__VA_ARGS__));         \
    LogPrimitive("CommIoRs232Channel::" name, result);            \
    return result;

bool CommIoRs232Channel::SetCommState(QzvHandle h, const QzvDcb& dcb)
{
    if (!g_commIo.setCommState)
        return Rs232Channel::SetCommState(h, dcb);
    const bool result = Low(g_commIo.setCommState(h, &dcb));
    LogPrimitive("CommIoRs232Channel::CommIoSetCommState", result);
    return result;
}

bool CommIoRs232Channel::SetCommTimeouts(QzvHandle h, const QzvCommTimeouts& timeouts)
{
    if (!g_commIo.setCommTimeouts)
        return Rs232Channel::SetCommTimeouts(h, timeouts);
    const bool result = Low(g_commIo.setCommTimeouts(h, &timeouts));
    LogPrimitive("CommIoRs232Channel::CommIoSetCommTimeouts", result);
    return result;
}

bool CommIoRs232Channel::GetCommState(QzvHandle h, QzvDcb& dcb)
{
    if (!g_commIo.getCommState)
        return Rs232Channel::GetCommState(h, dcb);
    const bool result = Low(g_commIo.getCommState(h, &dcb));
    LogPrimitive("CommIoRs232Channel::CommIoGetCommState", result);
    return result;
}

bool CommIoRs232Channel::GetCommTimeouts(QzvHandle h, QzvCommTimeouts& timeouts)
{
    if (!g_commIo.getCommTimeouts)
        return Rs232Channel::GetCommTimeouts(h, timeouts);
    const bool result = Low(g_commIo.getCommTimeouts(h, &timeouts));
    LogPrimitive("CommIoRs232Channel::CommIoGetCommTimeouts", result);
    return result;
}

bool CommIoRs232Channel::PurgeComm(QzvHandle h, std::uint32_t flags)
{
    TREMO_COMMIO_PRIMITIVE(purgeComm, "CommIoPurgeComm", PurgeComm, h, flags)
}

bool CommIoRs232Channel::ClearCommError(QzvHandle h, std::uint32_t* errors, QzvComStat* status)
{
    TREMO_COMMIO_PRIMITIVE(clearCommError, "CommIoClearCommError", ClearCommError, h, errors, status)
}

bool CommIoRs232Channel::SetupComm(QzvHandle h, std::uint32_t rxSize, std::uint32_t txSize)
{
    TREMO_COMMIO_PRIMITIVE(setupComm, "CommIoSetupComm", SetupComm, h, rxSize, txSize)
}

bool CommIoRs232Channel::GetCommModemStatus(QzvHandle h, std::uint32_t* status)
{
    TREMO_COMMIO_PRIMITIVE(getCommModemStatus, "CommIoGetCommModemStatus", GetCommModemStatus, h, status)
}

#undef TREMO_COMMIO_PRIMITIVE

}  // namespace tremo
