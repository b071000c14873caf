#include "common/TIniFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* PortableFileOpen(const wchar_t* fileName, const char* mode)
{
    if (!fileName || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    const std::string path = WideToAnsiString(fileName);
    if (path.empty()) {
        errno = ENOENT;
        return nullptr;
    }

    int access = 0;
    int flags = O_CLOEXEC;
    switch (mode[0]) {
    case 'r': access = O_RDONLY; break;
    case 'w': access = O_WRONLY; flags |= O_CREAT | O_TRUNC; break;
    case 'a': access = O_WRONLY; flags |= O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    bool update = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+')
            update = true;
        else if (*m == 'x')
            flags |= O_EXCL;
    }
    if (update)
        access = O_RDWR;

    // Non-blocking so that a FIFO cannot hang the open; anything but a regular file is refused
    // right after, before a byte is read or written.
    const int fd = ::open(path.c_str(), access | flags | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);

    // Other processes may read and write the file at the same time: POSIX has no deny modes,
    // so nothing more is needed for sharing.
    char fdMode[4] = {mode[0], 0, 0, 0};
    if (update)
        fdMode[1] = '+';
    FILE* file = ::fdopen(fd, fdMode);
    if (!file)
        ::close(fd);
    return file;
}
