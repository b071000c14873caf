// DownloadFile and UploadFile with their workers.
#include "fyx_online/FyxOnline.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/CUploadFileTable.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxMd5.h"
#include "fyx_online/FyxResultCodes.h"
#include "fyx_online/FyxServices.h"
#include "fyx_online/FyxTrace.h"
#include "fyx_online/IServiceContainer.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"

namespace {

constexpr int kParts = 100;
constexpr int kBlockSize = 4096;
constexpr unsigned int kInfoCapacity = 2048;

// Why a read gave no bytes: 1010 on a read error, 0 at the end of the file, 1999 otherwise.
int ReadStopResult(std::FILE* file)
{
    if (std::ferror(file)) {
        DebugPrint("The readbytes is zero \"%s\"(%d)\n", GetResultName(S_FILE_READ_ERROR), S_FILE_READ_ERROR);
        return S_FILE_READ_ERROR;
    }
    if (std::feof(file)) {
        DebugPrint("End of line reached\n");
        return 0;
    }
    DebugPrint("The readbytes is zero \"%s\"(%d)\n", GetResultName(S_UNKNOWN_ERROR), S_UNKNOWN_ERROR);
    return S_UNKNOWN_ERROR;
}

// Size of an open file (files stay below 2 GiB); the position is back at the start.
long FileSize(std::FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return size;
}

// The MD5 text of the local copy; an absent copy hashes no bytes. Nonzero when the copy
// could not be read completely.
int HashLocalCopy(const char* path, std::string& hash)
{
    CFyxMd5 md5;
    int result = 0;
    if (std::FILE* file = std::fopen(path, "rb")) {
        const long size = FileSize(file);
        long total = 0;
        unsigned char block[kBlockSize];
        for (;;) {
            std::memset(block, 0, sizeof block);
            const std::size_t count = std::fread(block, 1, sizeof block, file);
            if (count == 0) {
                result = ReadStopResult(file);
                break;
            }
            md5.Add(block, count);
            total += static_cast<long>(count);
        }
        if (result == 0 && total != size) {
            DebugPrint("the total size of file may be not correct file_size(%d), total_bytes(%d) \"%s\"(%d)\n",
                       static_cast<int>(size), static_cast<int>(total), GetResultName(S_FILE_READ_ERROR),
                       S_FILE_READ_ERROR);
            result = S_FILE_READ_ERROR;
        }
        std::fclose(file);
    }
    hash = md5.HexDigest();
    return result;
}

// The file the parts are written to, beside the target: the target itself is only replaced
// by a download that arrived whole, so a failed, stopped or killed one (or a full disk) leaves
// the earlier copy as it was and the parts written so far here for the next try.
std::string PartsPathOf(const char* target)
{
    return std::string(target) + ".part";
}

// The parts file, written from its start, opened from the target folder's checked descriptor
// (QuilOwnFile.h), which *folder keeps for the rename: a folder another user may write into or
// change is refused, and in the user's own folder whatever is at the path (a link, the parts of
// an earlier try) is removed first and the file made anew, never followed (the file may be run
// afterwards): what a link pointed at stays as it was.
std::FILE* OpenForWriting(const std::string& path, int* folder)
{
    std::string folderPath;
    std::string name;
    quilfiles::SplitOwnPath(path, &folderPath, &name);
    std::string why;
    *folder = quilfiles::OpenOwnFolder(folderPath, &why);
    int fd = -1;
    if (*folder >= 0 && (::unlinkat(*folder, name.c_str(), 0) == 0 || errno == ENOENT))
        fd = quilfiles::OpenOwnFileAt(*folder, name, O_WRONLY | O_CREAT | O_EXCL, 0666, &why);
    else if (*folder >= 0)
        why = std::strerror(errno);
    else
        why = "the folder " + folderPath + " is refused: " + why;
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file)
        return file;
    DebugPrint("The download cannot be written to %s: %s\n", path.c_str(), why.c_str());
    if (fd >= 0)
        ::close(fd);
    if (*folder >= 0)
        ::close(*folder);
    *folder = -1;
    return nullptr;
}

// The trace of a download the disk did not take: the file and why, besides the result's name.
void TellLostDownload(const char* path, int error)
{
    DebugPrint("The download cannot be written to %s: %s\n", path, std::strerror(error != 0 ? error : EIO));
}

// The whole download on the disk, then moved over the target in one step within the checked
// folder (a link at the target is replaced, not followed). Nonzero when any of it failed; the
// target is then untouched.
int FinishWholeFile(std::FILE* file, int folder, const std::string& partsPath, const char* target)
{
    std::string folderPath;
    std::string partName;
    std::string targetName;
    quilfiles::SplitOwnPath(partsPath, &folderPath, &partName);
    quilfiles::SplitOwnPath(target, &folderPath, &targetName);
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    int error = flushed ? 0 : errno;
    const bool closed = std::fclose(file) == 0;
    if (!closed && error == 0)
        error = errno;
    const char* lost = partsPath.c_str();
    if (flushed && closed && ::renameat(folder, partName.c_str(), folder, targetName.c_str()) != 0) {
        error = errno;
        lost = target;
    }
    if (!flushed || !closed || error != 0) {
        DebugPrint("Fail to write file. ferror(%d) \"%s\"(%d).\n", error, GetResultName(S_FILE_WRITE_ERROR),
                   S_FILE_WRITE_ERROR);
        TellLostDownload(lost, error);
        return S_FILE_WRITE_ERROR;
    }
    return 0;
}

void DownloadThreadProc(RUXINSTANCE* instance)
{
    int result = 0;
    int written = 0;
    const std::string partsPath = PartsPathOf(instance->szLocalPath);
    int folder = -1;
    std::FILE* file = OpenForWriting(partsPath, &folder);
    if (!file) {
        DebugPrint("Fail to open file err(%d) \"%s\"(%d)\n", errno, GetResultName(S_FILE_OPEN_ERROR), S_FILE_OPEN_ERROR);
        result = S_FILE_OPEN_ERROR;
    } else {
        // Each part goes to the file from the reply's decoded field, unbuffered: a copy into a
        // part buffer and another through the stream's buffer cost as much as the write.
        std::setvbuf(file, nullptr, _IONBF, 0);
        SrvStartDownload::SPartSink part;
        part.file = file;
        bool ended = false;
        for (int i = 0; i < kParts && !ended; ++i) {
            if (instance->bStopDownload) {
                result = S_STOP;
                ended = true;
                break;
            }
            if (instance->pfnProgress)
                instance->pfnProgress(0, i);
            // While this part's reply is read and decoded, the next part's request may go out
            // (once the reply has arrived whole), so the service sends the next part meanwhile.
            CKitRenewConnection* connection = instance->service;
            try {
                if (connection && i + 1 < kParts)
                    connection->OfferAhead(connection->RenderStartDownload(i + 1, kParts), &instance->bStopDownload);
                instance->hDLSrvContainer->Reset(
                    new SrvStartDownload(instance, instance->service, "Download", i, kParts, &part));
                result = instance->hDLSrvContainer->Run();
            } catch (...) {
                result = ReportException();
            }
            // A switch to the fixed address during the call freed the connection it started on.
            if (connection && connection == instance->service)
                connection->WithdrawOffer();
            if (result != 0) {
                DebugPrint("Download failed \"%s\"(%d)\n", GetResultName(result), result);
                ended = true;
            } else if (part.size < 1) {
                DebugPrint("Get file partition fail \"%s\"(%d).\n", GetResultName(S_GET_FILE_SIZE_IS_ZERO),
                           S_GET_FILE_SIZE_IS_ZERO);
                result = S_GET_FILE_SIZE_IS_ZERO;
                ended = true;
            } else if (part.writeFailed) {
                DebugPrint("Fail to write file. ferror(%d) \"%s\"(%d).\n", std::ferror(file),
                           GetResultName(S_FILE_WRITE_ERROR), S_FILE_WRITE_ERROR);
                TellLostDownload(partsPath.c_str(), part.writeError);
                result = S_FILE_WRITE_ERROR;
                ended = true;
            } else {
                written = i + 1;
            }
            part.size = 0;
        }
        // A part's request sent ahead of a part that is no longer fetched is dropped with the
        // connection, so its reply never answers anything else.
        if (instance->service)
            instance->service->DropAhead();
        if (!ended) {
            try {
                instance->hDLSrvContainer->Reset(new SrvDownloadComplete(
                    instance, instance->service, "Download", instance->downloadInfo, instance->nDownloadInfoSize));
                result = instance->hDLSrvContainer->Run();
            } catch (...) {
                result = ReportException();
            }
        }
        if (result == 0 && !ended) {
            result = FinishWholeFile(file, folder, partsPath, instance->szLocalPath);
        } else if (std::fclose(file) != 0 && result == 0) {
            DebugPrint("Fail to write file. ferror(%d) \"%s\"(%d).\n", 1, GetResultName(S_FILE_WRITE_ERROR),
                       S_FILE_WRITE_ERROR);
            TellLostDownload(partsPath.c_str(), errno);
            result = S_FILE_WRITE_ERROR;
        }
        ::close(folder);
    }
    const FyxProgressCallback progress = instance->pfnProgress;
    instance->downloadRunning = false;
    if (progress) {
        DebugPrint("Close download\"%s\"(%d) at %d%%\n", GetResultName(result), result, written);
        progress(result, written);
    }
}

void UploadThreadProc(RUXINSTANCE* instance)
{
    CUploadFileTable& table = CUploadFileTable::Instance();
    const std::uint32_t fileId = instance->uUploadFileId;
    std::FILE* file = table.GetUploadFilePointer(instance, fileId);
    const FyxProgressCallback progress = table.GetUploadCallback(instance, fileId);
    instance->hUploadLock.Release();

    unsigned char block[kBlockSize] = {};
    int blockLength = 0;
    unsigned char checkSum = 0;
    std::int64_t sent = 0;
    std::int64_t size = 0;
    int lastPercent = -1;
    CFyxMd5 md5;
    int result = 0;
    if (!file) {
        result = S_FILE_OPEN_ERROR;
        DebugPrint("Fail to get FILE Pointer \"%s\"(%d)\n", GetResultName(S_FILE_OPEN_ERROR), S_FILE_OPEN_ERROR);
    } else if ((size = FileSize(file)) <= 0) {
        size = 0;
        result = S_FILE_READ_ERROR;
        DebugPrint("The file is zero size  \"%s\"(%d)\n", GetResultName(S_FILE_READ_ERROR), S_FILE_READ_ERROR);
    } else {
        try {
            bool stopped = false;
            {
                IServiceContainer holder(new SrvSendBuffer(instance, instance->service, "UploadFile", fileId, block,
                                                           &blockLength, &checkSum));
                while (!std::feof(file)) {
                    if (instance->bStopUpload) {
                        result = S_STOP;
                        stopped = true;
                        break;
                    }
                    const int percent = static_cast<int>(sent * 99 / size);
                    if (progress && percent > lastPercent) {
                        lastPercent = percent;
                        progress(0, percent);
                    }
                    std::memset(block, 0, sizeof block);
                    blockLength = static_cast<int>(std::fread(block, 1, sizeof block, file));
                    if (blockLength > 0) {
                        sent += blockLength;
                        md5.Add(block, static_cast<std::size_t>(blockLength));
                        result = holder.Run();
                        if (result != 0) {
                            DebugPrint("Service error \"%s\"(%d)\n", GetResultName(result), result);
                            break;
                        }
                    } else {
                        result = ReadStopResult(file);
                        break;
                    }
                }
                if (!stopped) {
                    if (sent != size) {
                        result = S_FILE_READ_ERROR;
                        DebugPrint("the total size of file may be not correct file_size(%d),sent_bytes(%d) \"%s\"(%d)\n",
                                   static_cast<int>(size), static_cast<int>(sent), GetResultName(S_FILE_READ_ERROR),
                                   S_FILE_READ_ERROR);
                    } else if (progress) {
                        lastPercent = static_cast<int>(sent * 99 / size);
                        progress(result, lastPercent);
                    }
                }
            }
            if (!stopped && result == 0) {
                const std::string hash = md5.HexDigest();
                DebugPrint("_hashInfo=%s\n_hashInfoLength=%d\n", hash.c_str(), static_cast<int>(hash.size()));
                char info[kInfoCapacity];
                const int infoSize = table.GetUploadInfo(instance, fileId, info);
                IServiceContainer holder(new SrvUploadComplete(instance, instance->service, "UploadFile", fileId,
                                                               hash.c_str(), static_cast<int>(hash.size()), info,
                                                               infoSize < 0 ? 0 : infoSize));
                result = holder.Run();
            }
        } catch (...) {
            result = ReportException();
        }
    }
    table.RemoveUploadFile(instance, fileId);
    instance->uploadRunning = false;
    if (progress) {
        const int percent = size > 0 ? static_cast<int>(sent * 99 / size) + 1 : lastPercent;
        DebugPrint("Close upload\"%s\"(%d) at %d%%\n", GetResultName(result), result, percent);
        progress(result, percent);
    }
}

} // namespace

extern "C" {

int DownloadFile(RUXINSTANCE** handle, const void* info, unsigned int infoSize, const char* localPath,
                 FyxProgressCallback progress, bool background)
{
    if (infoSize > kInfoCapacity)
        return S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR;
    if (!handle || !*handle || !localPath || (!info && infoSize > 0))
        return S_NULL_POINTER_ERROR;
    RUXINSTANCE* instance = *handle;
    // The target path must fit the instance's 260 characters with its terminating NUL.
    const std::size_t pathLength = std::strlen(localPath);
    if (pathLength >= sizeof instance->szLocalPath)
        return S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR;
    // One set of download fields per instance: an earlier download ends before they change.
    if (instance->hDownloadThread.joinable())
        instance->hDownloadThread.join();
    if (infoSize > 0)
        std::memcpy(instance->downloadInfo, info, infoSize);
    instance->nDownloadInfoSize = static_cast<std::int32_t>(infoSize);

    std::string hash;
    int result = HashLocalCopy(localPath, hash);
    if (result != 0)
        return result;
    DebugPrint("_hashInfo=%s\n_hashInfoLength=%d\n", hash.c_str(), static_cast<int>(hash.size()));
    try {
        IServiceContainer holder(new SrvDownloadRequest(instance, instance->service, "DownloadFile",
                                                        instance->downloadInfo, instance->nDownloadInfoSize,
                                                        hash.c_str(), static_cast<int>(hash.size())));
        result = holder.Run();
    } catch (...) {
        result = ReportException();
    }
    if (result == S_SERVER_HASH_MATCH) {
        if (progress)
            progress(0, 100);
        return 0;
    }
    if (result != 0)
        return result;
    instance->pfnProgress = progress;
    std::memcpy(instance->szLocalPath, localPath, pathLength + 1);
    instance->bStopDownload = 0;
    instance->downloadRunning = true;
    instance->hDownloadThread = std::thread(DownloadThreadProc, instance);
    if (!background)
        instance->hDownloadThread.join();
    return 0;
}

int UploadFile(RUXINSTANCE** handle, const char* info, int infoSize, const char* localPath,
               FyxProgressCallback progress, bool background)
{
    if (infoSize > static_cast<int>(kInfoCapacity))
        return S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR;
    if (!handle || !*handle || infoSize < 0 || (!info && infoSize > 0))
        return S_NULL_POINTER_ERROR;
    RUXINSTANCE* instance = *handle;
    if (instance->hUploadThread.joinable())
        instance->hUploadThread.join();
    std::uint32_t fileId = 0;
    int result = 0;
    try {
        IServiceContainer holder(new SrvUploadRequest(instance, instance->service, "UploadFile", info, infoSize, &fileId));
        result = holder.Run();
    } catch (...) {
        result = ReportException();
    }
    if (result != 0)
        return result;
    instance->hUploadLock.Acquire();
    instance->uUploadFileId = fileId;
    instance->bStopUpload = 0;
    CUploadFileTable& table = CUploadFileTable::Instance();
    const int added = table.AddUploadFile(instance, localPath, fileId, progress);
    if (added != 0) {
        if (added != -2)
            table.RemoveUploadFile(instance, fileId);
        DebugPrint("Fail to open file err(%d) \"%s\"(%d)\n", added, GetResultName(S_FILE_OPEN_ERROR), S_FILE_OPEN_ERROR);
        instance->hUploadLock.Release();
        return S_FILE_OPEN_ERROR;
    }
    table.SetUploadInfo(instance, fileId, info, static_cast<std::uint32_t>(infoSize));
    instance->uploadRunning = true;
    instance->hUploadThread = std::thread(UploadThreadProc, instance);
    if (!background)
        instance->hUploadThread.join();
    return 0;
}

}
