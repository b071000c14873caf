#include "ruxproxy/RuxLocalPipe.h"

#include "ruxproxy/RuxPipeProtocol.h"
#include "QuilOwnFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A socket for the path's address; -1 with the error.
int NewSocket(const std::string& path, sockaddr_un& address, int& error)
{
    if (!FillAddress(path, address)) {
        error = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        error = errno;
    return fd;
}

int ConnectOnce(const std::string& path, int& error)
{
    sockaddr_un address;
    const int fd = NewSocket(path, address, error);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string RuxPipeFolder(std::string& error)
{
    std::string folder;
    if (const char* named = std::getenv("RUXPIPE_DIR"); named && *named)
        folder = named;
    else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        folder = std::string(runtime) + "/ruxpipe";
    else
        folder = "/tmp/ruxpipe-" + std::to_string(::geteuid());
    // The suite's one check of a place others may share (QuilOwnFile.h): made 0700 where
    // missing, reached name by name through folders and links nobody else may change, the
    // user's own with no group or other write. Its path then names the checked folder for as long
    // as the socket lives there. Client and proxy meet at this name, so it is refused, not
    // replaced, when another user holds it.
    quilfiles::SWalk walk;
    walk.make = true;
    std::string why;
    std::string above;
    if (const int fd = quilfiles::WalkToFolder(folder, walk, &why, &above); fd >= 0) {
        ::close(fd);
    } else {
        error = folder + ": " + quilfiles::RefusalText(why, above);
        return {};
    }
    return folder;
}

std::string RuxPipeName(const std::string& tool, int pid)
{
    if (tool.empty())
        return std::string("ruxpipe_") + kRuxDefaultTool;
    if (pid < 0)
        return "ruxpipe_" + tool;
    return "ruxpipe_" + tool + "_" + std::to_string(pid);
}

bool IsValidToolName(const std::string& tool)
{
    if (tool.size() > 259)
        return false;
    for (const char c : tool)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

int RuxCreateListener(const std::string& path, int& error)
{
    sockaddr_un address;
    const int fd = NewSocket(path, address, error);
    if (fd < 0)
        return -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0)
                break;
            return fd;
        }
        if (errno != EADDRINUSE || attempt > 0)
            break;
        // Another proxy may serve the name; a socket file nobody listens on is a leftover.
        int probeError = 0;
        const int probe = ConnectOnce(path, probeError);
        if (probe >= 0) {
            ::close(probe);
            errno = EADDRINUSE;
            break;
        }
        struct stat info {};
        if (probeError != ECONNREFUSED || ::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
            errno = EADDRINUSE;
            break;
        }
        ::unlink(path.c_str());
    }
    error = errno;
    ::close(fd);
    return -1;
}

int RuxConnectPipe(const std::string& path, int& error)
{
    const int fd = ConnectOnce(path, error);
    if (fd < 0)
        return -1;
    pid_t pid = 0;
    uid_t uid = 0;
    if (!RuxPeerCredentials(fd, pid, uid) || uid != ::geteuid()) {
        error = EPERM;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RuxPeerCredentials(int fd, pid_t& pid, uid_t& uid)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    pid = credentials.pid;
    uid = credentials.uid;
    return true;
}

int RuxReceiveMessage(int fd, char* buffer)
{
    ssize_t length;
    do {
        length = ::recv(fd, buffer, kRuxMessageSize, MSG_TRUNC);
    } while (length < 0 && errno == EINTR);
    if (length <= 0 || length > kRuxMessageSize)
        return -1;
    if (!std::memchr(buffer, '\0', static_cast<std::size_t>(length)))
        return -1;
    return static_cast<int>(length);
}

bool RuxSendMessage(int fd, const char* text)
{
    const std::size_t length = std::strlen(text) + 1;
    if (length > static_cast<std::size_t>(kRuxMessageSize))
        return false;
    ssize_t sent;
    do {
        sent = ::send(fd, text, length, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(length);
}
