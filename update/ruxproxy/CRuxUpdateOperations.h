#pragma once
// What stands behind the proxy's commands: the three update-service connections (general,
// download, upload) of libfyx_online, made on demand, and the operations over them. Downloaded
// programs run only after their signature checks out.
#include "fyx_online/FyxOnline.h"
#include "ruxproxy/CRuxSettings.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class CRuxUpdateOperations
{
public:
    enum EConnection { kGeneral, kDownload, kUpload, kConnectionCount };

    CRuxUpdateOperations(std::string toolName, std::string folder, CRuxSettings settings);
    ~CRuxUpdateOperations();
    CRuxUpdateOperations(const CRuxUpdateOperations&) = delete;
    CRuxUpdateOperations& operator=(const CRuxUpdateOperations&) = delete;

    // Makes the connection anew (an earlier one is destroyed first) and authenticates it.
    int ConnectWebServer(EConnection connection);
    int Trace(const std::string& text);
    int GetLatestVersion(std::string& text);
    int DownloadInstaller(const std::string& name);
    int UploadLogFile(const std::string& file, const std::string& destination);
    int InstallUpdate(const std::string& directory);
    int DownloadRuxProxyConsole(const std::string& version);
    int CancelDownload();
    int CancelUpload();
    // Waits for running transfers, then destroys the three connections.
    void CloseConnections();
    // Whether a transfer started here has not reported its end yet.
    bool TransfersRunning() const;

    // The upload's name on the service for a destination (empty: the dated name alone, a
    // destination without "." gets the dated name below it); false when the destination is
    // absolute, holds a ".." step or the name does not fit 256 characters.
    static bool RemoteUploadName(const std::string& destination, std::string& name);

    bool m_downloadBusy = false;
    bool m_uploadBusy = false;

    // Progress of the last transfer of each direction, written by the transfer threads.
    static std::atomic<std::int32_t> s_downloadStatus;
    static std::atomic<std::int32_t> s_downloadPercent;
    static std::atomic<std::int32_t> s_uploadStatus;
    static std::atomic<std::int32_t> s_uploadPercent;

    // Called between a download's signature check and its start, with its path: where the tests
    // put a file swapped in after the check (what runs is still the checked copy).
    static void (*s_afterSignatureCheck)(const std::string& path);

    std::string InstallerPath() const { return m_folder + "/Tool_update.exe"; }
    std::string SelfUpdatePath() const { return m_folder + "/RUX_update.exe"; }

private:
    // Connects the connection when it is empty; 0 or the failure.
    int Ensure(EConnection connection);
    int AuthenticateConnection(EConnection connection);
    // Fetches "<name>.sig" beside the local file; a fetch that fails leaves no signature file.
    void FetchSignature(EConnection connection, const void* info, unsigned int infoSize, const std::string& localPath);
    // Verifies the downloaded program and starts exactly the bytes verified (OpenSignedProgram)
    // with the arguments; a program whose signature does not check out is renamed aside and not
    // run. 0 or -1. The self-update runs detached, as without a window.
    int RunVerified(const char* label, const std::string& path, const std::vector<std::string>& arguments,
                    bool detached);

    std::string m_toolName;
    std::string m_folder;
    CRuxSettings m_settings;
    RUXINSTANCE* m_handles[kConnectionCount] = {};
    std::vector<pid_t> m_children;
};
