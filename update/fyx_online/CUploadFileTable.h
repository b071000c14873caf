#pragma once
// The running uploads of the process. Entries are keyed by instance and file id and guarded by
// one lock, so instances that upload at the same time never touch each other's entries, and
// clearing the uploads of one instance leaves the others' alone. An entry's file is used only
// by its instance's worker and closed only when that entry is removed.
#include "fyx_online/FyxOnline.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

class CUploadFileTable
{
public:
    static CUploadFileTable& Instance();

    // 0; -1 no path (no entry); -2 the id is taken (entry untouched); errno when the file does
    // not open (the entry stays until removed).
    int AddUploadFile(const RUXINSTANCE* owner, const char* path, std::uint32_t fileId, FyxProgressCallback progress);
    // The file for reading when it is a regular file; null (errno set) otherwise, without
    // waiting on a FIFO or a device.
    static std::FILE* OpenRegularFile(const char* path);
    // 0; -1 no entry; -2 more than 2048 bytes.
    int SetUploadInfo(const RUXINSTANCE* owner, std::uint32_t fileId, const void* bytes, std::uint32_t length);
    // Copies the upload info out (at most 2048 bytes); -1 when there is no entry.
    int GetUploadInfo(const RUXINSTANCE* owner, std::uint32_t fileId, char (&info)[2048]);
    int GetUploadInfoSize(const RUXINSTANCE* owner, std::uint32_t fileId);
    std::FILE* GetUploadFilePointer(const RUXINSTANCE* owner, std::uint32_t fileId);
    FyxProgressCallback GetUploadCallback(const RUXINSTANCE* owner, std::uint32_t fileId);
    void RemoveUploadFile(const RUXINSTANCE* owner, std::uint32_t fileId);
    // Every upload of one instance.
    void ClearUploadFiles(const RUXINSTANCE* owner);
    int Count();

private:
    struct SEntry {
        std::FILE* file = nullptr;
        char info[2048] = {};
        std::int32_t infoSize = 0;
        FyxProgressCallback progress = nullptr;
    };
    using TKey = std::pair<const RUXINSTANCE*, std::uint32_t>;

    std::mutex m_mutex;
    std::map<TKey, SEntry> m_entries;
};
