#include "ruxproxy/CRuxUpdateOperations.h"

#include "ruxproxy/RuxConsole.h"
#include "ruxproxy/RuxProcess.h"
#include "ruxproxy/RuxSignature.h"

#include "QuilOwnFile.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

std::atomic<std::int32_t> CRuxUpdateOperations::s_downloadStatus{0};
std::atomic<std::int32_t> CRuxUpdateOperations::s_downloadPercent{0};
std::atomic<std::int32_t> CRuxUpdateOperations::s_uploadStatus{0};
std::atomic<std::int32_t> CRuxUpdateOperations::s_uploadPercent{0};

namespace {

std::atomic<std::int32_t> g_signatureStatus{-1};
std::atomic<std::int32_t> g_signaturePercent{0};

int OnDownloadProgress(int status, int percent)
{
    RuxPrint("Download %d %%  status(%d)\n", percent, status);
    CRuxUpdateOperations::s_downloadPercent = percent;
    CRuxUpdateOperations::s_downloadStatus = status;
    return 0;
}

int OnUploadProgress(int status, int percent)
{
    RuxPrint("Upload %d %%  status(%d)\n", percent, status);
    CRuxUpdateOperations::s_uploadPercent = percent;
    CRuxUpdateOperations::s_uploadStatus = status;
    return 0;
}

int OnSignatureProgress(int status, int percent)
{
    g_signaturePercent = percent;
    g_signatureStatus = status;
    return 0;
}

void TraceResult(const char* label, int result)
{
    RuxPrint("%s: return value(%d) \n", label, result);
}

bool HasControlCharacter(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    return false;
}

// Whether the downloaded file at path is there to be read through the one check; else why not.
bool FileReadable(const std::string& path, std::string* why)
{
    const int fd = quilfiles::OpenOwnFileIn(path, O_RDONLY, 0, why);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Running(bool busy, const std::atomic<std::int32_t>& status, const std::atomic<std::int32_t>& percent)
{
    return busy && status == 0 && percent < 100;
}

void WaitWhileRunning(bool busy, const std::atomic<std::int32_t>& status, const std::atomic<std::int32_t>& percent)
{
    while (Running(busy, status, percent))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

CRuxUpdateOperations::CRuxUpdateOperations(std::string toolName, std::string folder, CRuxSettings settings)
    : m_toolName(std::move(toolName)), m_folder(std::move(folder)), m_settings(std::move(settings))
{
}

CRuxUpdateOperations::~CRuxUpdateOperations()
{
    for (RUXINSTANCE*& handle : m_handles)
        if (handle)
            DestroyConnectionInstance(&handle);
    RuxReapEnded(m_children);
}

int CRuxUpdateOperations::ConnectWebServer(EConnection connection)
{
    RUXINSTANCE*& handle = m_handles[connection];
    // A connection that is made anew replaces the old one, which would otherwise be left behind.
    if (handle)
        DestroyConnectionInstance(&handle);
    handle = CreateConnectionInstance(m_toolName.c_str());
    RuxPrint("HANDLE(0x%08X)\n", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle)));
    if (!handle) {
        RuxPrint("Fail to create connection\n");
        return -1;
    }
    RuxPrint("Web server is connected\n");
    return AuthenticateConnection(connection);
}

int CRuxUpdateOperations::AuthenticateConnection(EConnection connection)
{
    const SRuxAuthInfo info = m_settings.AuthInfo();
    RuxPrint("size of request: %d \n", static_cast<int>(sizeof info));
    char output[4] = {};
    char* outputPointer = output;
    int outputLength = sizeof output;
    const int result = Authentication(&m_handles[connection], reinterpret_cast<const char*>(&info),
                                      static_cast<int>(sizeof info), &outputPointer, &outputLength);
    TraceResult("Authenticate", result);
    return result;
}

int CRuxUpdateOperations::Ensure(EConnection connection)
{
    return m_handles[connection] ? 0 : ConnectWebServer(connection);
}

int CRuxUpdateOperations::Trace(const std::string& text)
{
    int result = Ensure(kGeneral);
    if (result == 0)
        result = InstantLog(&m_handles[kGeneral], text.c_str(), static_cast<int>(text.size()));
    TraceResult("Trace", result);
    return result;
}

int CRuxUpdateOperations::GetLatestVersion(std::string& text)
{
    const int connected = Ensure(kGeneral);
    if (connected != 0)
        return connected;
    char buffer[260] = {};
    char* pointer = buffer;
    int length = sizeof buffer;
    const int result = GetVersionInfoList(&m_handles[kGeneral], &pointer, &length);
    if (length < 0)
        length = 0;
    if (length > static_cast<int>(sizeof buffer) - 1)
        length = sizeof buffer - 1;
    buffer[length] = '\0';
    text = buffer;
    RuxPrint("%s: return value(%d)(%s) \n", "GetLatestVersion", result, buffer);
    return result;
}

void CRuxUpdateOperations::FetchSignature(EConnection connection, const void* info, unsigned int infoSize,
                                          const std::string& localPath)
{
    const std::string signaturePath = localPath + ".sig";
    g_signatureStatus = -1;
    g_signaturePercent = 0;
    const int result = DownloadFile(&m_handles[connection], info, infoSize, signaturePath.c_str(),
                                    OnSignatureProgress, false);
    if (result != 0 || g_signatureStatus != 0 || g_signaturePercent < 100)
        ::unlink(signaturePath.c_str());
}

int CRuxUpdateOperations::DownloadInstaller(const std::string& name)
{
    const int connected = Ensure(kDownload);
    if (connected != 0)
        return connected;
    s_downloadStatus = 0;
    s_downloadPercent = 0;
    const std::string signatureName = name + ".sig";
    FetchSignature(kDownload, signatureName.data(), static_cast<unsigned>(signatureName.size()), InstallerPath());
    const int result = DownloadFile(&m_handles[kDownload], name.data(), static_cast<unsigned>(name.size()),
                                    InstallerPath().c_str(), OnDownloadProgress, true);
    TraceResult("DownloadFile", result);
    return result;
}

bool CRuxUpdateOperations::RemoteUploadName(const std::string& destination, std::string& name)
{
    if (!destination.empty() && (destination[0] == '/' || destination[0] == '\\'))
        return false;
    std::size_t start = 0;
    while (start <= destination.size()) {
        const std::size_t end = destination.find_first_of("/\\", start);
        const std::size_t stop = end == std::string::npos ? destination.size() : end;
        if (destination.compare(start, stop - start, "..") == 0)
            return false;
        start = stop + 1;
    }
    timeval now {};
    ::gettimeofday(&now, nullptr);
    std::tm local {};
    ::localtime_r(&now.tv_sec, &local);
    char dated[64];
    std::snprintf(dated, sizeof dated, "%04d%02d%02d\\LOG_%02d%02d%02d%03d.txt", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(now.tv_usec / 1000));
    char buffer[256];
    int length;
    if (destination.empty())
        length = std::snprintf(buffer, sizeof buffer, "%s", dated);
    else if (destination.find('.') == std::string::npos)
        length = std::snprintf(buffer, sizeof buffer, "%s\\%s", destination.c_str(), dated);
    else
        length = std::snprintf(buffer, sizeof buffer, "%s", destination.c_str());
    if (length < 0 || length >= static_cast<int>(sizeof buffer))
        return false;
    name = buffer;
    return true;
}

int CRuxUpdateOperations::UploadLogFile(const std::string& file, const std::string& destination)
{
    const int connected = Ensure(kUpload);
    if (connected != 0)
        return connected;
    s_uploadStatus = 0;
    s_uploadPercent = 0;
    std::string remote;
    int result;
    if (!RemoteUploadName(destination, remote)) {
        RuxPrint("UploadLogFile: destination \"%s\" refused\n", destination.c_str());
        result = -2;
    } else {
        result = UploadFile(&m_handles[kUpload], remote.c_str(), static_cast<int>(remote.size()), file.c_str(),
                            OnUploadProgress, true);
    }
    TraceResult("UploadLogFile", result);
    return result;
}

void (*CRuxUpdateOperations::s_afterSignatureCheck)(const std::string& path) = nullptr;

int CRuxUpdateOperations::RunVerified(const char* label, const std::string& path,
                                      const std::vector<std::string>& arguments, bool detached)
{
    std::string reason;
    int folder = -1;
    const int program = OpenSignedProgram(path, m_settings.m_publicKeyPath, reason, &folder);
    if (program < 0) {
        // Set aside from the folder's checked descriptor; a refused folder is left alone.
        std::string folderPath, name;
        quilfiles::SplitOwnPath(path, &folderPath, &name);
        const std::string aside = path + ".rejected";
        if (folder >= 0 && ::renameat(folder, name.c_str(), folder, (name + ".rejected").c_str()) == 0)
            RuxPrint("%s: %s not run, %s; the file is kept as %s\n", label, path.c_str(), reason.c_str(), aside.c_str());
        else
            RuxPrint("%s: %s not run, %s\n", label, path.c_str(), reason.c_str());
        if (folder >= 0)
            ::close(folder);
        return -1;
    }
    ::close(folder);
    if (s_afterSignatureCheck)
        s_afterSignatureCheck(path);
    RuxReapEnded(m_children);
    const pid_t child = RuxStartProgramFrom(program, arguments, detached);
    ::close(program);
    if (child > 0)
        m_children.push_back(child);
    std::string commandLine;
    for (const std::string& argument : arguments)
        commandLine += (commandLine.empty() ? "" : " ") + argument;
    RuxPrint("%s: execute command \"%s\"\n", label, commandLine.c_str());
    return 0;
}

int CRuxUpdateOperations::InstallUpdate(const std::string& directory)
{
    if (directory.empty() || HasControlCharacter(directory)) {
        RuxPrint("InstallUpdate: install directory \"%s\" refused\n", directory.c_str());
        return -1;
    }
    const std::string path = InstallerPath();
    std::string why;
    if (!FileReadable(path, &why)) {
        RuxPrint("InstallUpdate: %s not run, %s\n", path.c_str(), why.c_str());
        return -1;
    }
    return RunVerified("InstallUpdate", path, {path, "/D=" + directory}, false);
}

int CRuxUpdateOperations::DownloadRuxProxyConsole(const std::string& version)
{
    const int connected = Ensure(kGeneral);
    if (connected != 0)
        return connected;
    char name[128] = {};
    std::snprintf(name, sizeof name, "RuxProxyConsole_v%s", version.c_str());
    const std::string path = SelfUpdatePath();
    const int result = DownloadFile(&m_handles[kGeneral], name, sizeof name, path.c_str(), nullptr, false);
    TraceResult("DownloadRuxProxyConsole", result);
    std::string why;
    if (result != 0 || !FileReadable(path, &why))
        return result;
    // The signature's name in the same 128-byte form; a name that leaves no room gets none.
    char signatureName[128] = {};
    const std::size_t nameLength = std::strlen(name);
    if (nameLength + 4 < sizeof signatureName) {
        std::memcpy(signatureName, name, nameLength);
        std::memcpy(signatureName + nameLength, ".sig", 4);
        FetchSignature(kGeneral, signatureName, sizeof signatureName, path);
    } else {
        ::unlink((path + ".sig").c_str());
    }
    return RunVerified("DownloadRuxProxyConsole", path, {path, "/S", "/D=" + m_folder}, true);
}

int CRuxUpdateOperations::CancelDownload()
{
    return ::CancelDownload(&m_handles[kDownload]);
}

int CRuxUpdateOperations::CancelUpload()
{
    return CancelUploadFile(&m_handles[kUpload]);
}

void CRuxUpdateOperations::CloseConnections()
{
    WaitWhileRunning(m_downloadBusy, s_downloadStatus, s_downloadPercent);
    WaitWhileRunning(m_uploadBusy, s_uploadStatus, s_uploadPercent);
    for (RUXINSTANCE*& handle : m_handles)
        if (handle)
            DestroyConnectionInstance(&handle);
}

bool CRuxUpdateOperations::TransfersRunning() const
{
    return Running(m_downloadBusy, s_downloadStatus, s_downloadPercent)
        || Running(m_uploadBusy, s_uploadStatus, s_uploadPercent);
}
