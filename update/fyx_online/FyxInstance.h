#pragma once
// A connection instance: two connections to the selected site (host name, fixed address),
// the service holders, the retry settings and the state of one download and one upload.
#include "fyx_online/CBinarySemaphore.h"
#include "fyx_online/FyxOnline.h"
#include "fyx_online/SoapConnRetryImp.h"

#include <atomic>
#include <cstdint>
#include <thread>

class CKitRenewConnection;
class IServiceContainer;

struct RUXINSTANCE {
    CKitRenewConnection* service = nullptr;
    CKitRenewConnection* service_fixIP = nullptr;
    IServiceContainer* hSrvContainer = nullptr;
    IServiceContainer* hDLSrvContainer = nullptr;
    CBinarySemaphore hUploadLock;
    std::uint8_t bRetryEnable = 1;
    std::int16_t nRetryTimes = 3;
    FyxRetryNotify pfnRetryNotify = nullptr;
    FyxProgressCallback pfnProgress = nullptr;
    char downloadInfo[2048] = {};
    std::int32_t nDownloadInfoSize = 0;
    char szLocalPath[260] = {};
    std::atomic<std::uint8_t> bStopDownload{0};
    // The worker runs while the flag is set; it clears the flag as its last step.
    std::thread hDownloadThread;
    std::atomic<bool> downloadRunning{false};
    std::uint32_t uUploadFileId = 0;
    std::atomic<std::uint8_t> bStopUpload{0};
    std::thread hUploadThread;
    std::atomic<bool> uploadRunning{false};
};

// The default retry notification: "Execute %d times err(%d)" and the connection's last fault.
void RetryNotify(int error, int attempt, void* connection);
// Frees an instance and everything it holds; the workers must have ended.
void ReleaseInstance(RUXINSTANCE* instance);
// Turns the exception being handled into 1009 or 1999 with its trace line.
int ReportException();
