/*
 * Keeps one record per owner and file id in a process-wide map: the open file, up to 2048 bytes of
 * upload info and the progress callback. AddUploadFile comes first, since the setter and getters
 * only look a record up and report its absence. The methods that touch the map take the same
 * non-recursive mutex, so none of them may call another. Removing or clearing closes the file
 * along with its record, which ends the life of a pointer GetUploadFilePointer gave out.
 */
#include "fyx_online/CUploadFileTable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CUploadFileTable& CUploadFileTable::Instance()
{
    static CUploadFileTable table;
    return table;
}

int CUploadFileTable::AddUploadFile(const RUXINSTANCE* owner, const char* path, std::uint32_t fileId,
                                    FyxProgressCallback progress)
{
    if (!path)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Nothing is inserted for a key already present, so a second add returns before it opens a
    // file or replaces the callback.
    auto [it, added] = m_entries.try_emplace({owner, fileId});
    if (!added)
        return -2;
    it->second.progress = progress;
    it->second.file = OpenRegularFile(path);
    return it->second.file ? 0 : errno;
}

std::FILE* CUploadFileTable::OpenRegularFile(const char* path)
{
    // Opened without waiting (a FIFO would wait for a writer for ever), then refused unless it
    // is a regular file: an upload reads a file's bytes to its end.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself. A directory, for example, opens for
        // reading but fails S_ISREG and ends here.
        errno = EINVAL;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    // fdopen takes over the descriptor only when it succeeds.
    if (!file)
        ::close(fd);
    return file;
}

int CUploadFileTable::SetUploadInfo(const RUXINSTANCE* owner, std::uint32_t fileId, const void* bytes,
                                    std::uint32_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({owner, fileId});
    if (it == m_entries.end())
        return -1;
    if (length > sizeof it->second.info)
        return -2;
    // With length 0 the pointer is not read, so it may be null.
    if (length > 0)
        std::memcpy(it->second.info, bytes, length);
    it->second.infoSize = static_cast<std::int32_t>(length);
    return 0;
}

int CUploadFileTable::GetUploadInfo(const RUXINSTANCE* owner, std::uint32_t fileId, char (&info)[2048])
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({owner, fileId});
    if (it == m_entries.end())
        return -1;
    // The whole array is copied; only the first infoSize bytes, the returned count, belong to the
    // latest info.
    std::memcpy(info, it->second.info, sizeof info);
    return it->second.infoSize;
}

int CUploadFileTable::GetUploadInfoSize(const RUXINSTANCE* owner, std::uint32_t fileId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({owner, fileId});
    return it == m_entries.end() ? -1 : it->second.infoSize;
}

std::FILE* CUploadFileTable::GetUploadFilePointer(const RUXINSTANCE* owner, std::uint32_t fileId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({owner, fileId});
    // Null means either no entry or an entry whose file did not open.
    return it == m_entries.end() ? nullptr : it->second.file;
}

FyxProgressCallback CUploadFileTable::GetUploadCallback(const RUXINSTANCE* owner, std::uint32_t fileId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({owner, fileId});
    return it == m_entries.end() ? nullptr : it->second.progress;
}

void CUploadFileTable::RemoveUploadFile(const RUXINSTANCE* owner, std::uint32_t fileId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({owner, fileId});
    if (it == m_entries.end())
        return;
    if (it->second.file)
        std::fclose(it->second.file);
    m_entries.erase(it);
}

void CUploadFileTable::ClearUploadFiles(const RUXINSTANCE* owner)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first.first == owner) {
            if (it->second.file)
                std::fclose(it->second.file);
            // erase yields the next entry, so only the other branch advances.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

int CUploadFileTable::Count()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_entries.size());
}
