#include "wlan/platform/CZvbDriverChannel.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder the library trusts: a real folder of the user or of root that others cannot write.
bool DriverFolderTrusted(const std::string& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? true : false;  // a missing folder yields "no member" below
    if (!S_ISDIR(st.st_mode) || (st.st_mode & S_IWOTH))
        return false;
    return st.st_uid == ::getuid() || st.st_uid == 0;
}

}  // namespace

CZvbDriverChannel::~CZvbDriverChannel()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string CZvbDriverChannel::MemberPath(const char* interfaceClass, int index)
{
    if (!interfaceClass || index < 0)
        return {};
    bool known = false;
    for (const char* name : {"usb", "pcie", "sdio", "ndis"})
        known = known || std::strcmp(name, interfaceClass) == 0;
    if (!known)
        return {};
    const char* root = std::getenv("ZVB_DRIVER_DIR");
    return std::string(root && *root ? root : "/run/zvb-driver") + "/" + interfaceClass + "/" +
           std::to_string(index) + ".sock";
}

std::unique_ptr<CZvbDriverChannel> CZvbDriverChannel::Open(const char* interfaceClass, int index, int& error)
{
    const std::string path = MemberPath(interfaceClass, index);
    error = ENOENT;
    if (path.empty())
        return nullptr;
    const std::string classFolder = path.substr(0, path.rfind('/'));
    const std::string root = classFolder.substr(0, classFolder.rfind('/'));
    if (!DriverFolderTrusted(root) || !DriverFolderTrusted(classFolder)) {
        error = EACCES;
        return nullptr;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        error = ENAMETOOLONG;
        return nullptr;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = errno == ECONNREFUSED ? ENOENT : errno;
        ::close(fd);
        return nullptr;
    }
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || (peer.uid != ::getuid() && peer.uid != 0)) {
        error = EACCES;
        ::close(fd);
        return nullptr;
    }
    error = 0;
    return std::unique_ptr<CZvbDriverChannel>(new CZvbDriverChannel(fd));
}

bool CZvbDriverChannel::Control(std::uint32_t code, const void* input, std::uint32_t inputLength,
                                std::uint32_t outputCapacity, std::vector<std::uint8_t>& output)
{
    output.clear();
    if (inputLength > zvbdriver::kMaxInput || (inputLength > 0 && !input))
        return false;
    if (outputCapacity > zvbdriver::kMaxOutput)
        outputCapacity = zvbdriver::kMaxOutput;
    std::vector<std::uint8_t> request(zvbdriver::kRequestHead + inputLength + zvbdriver::kRequestTail);
    zvbdriver::StoreLe32(request.data(), code);
    zvbdriver::StoreLe32(request.data() + 4, inputLength);
    if (inputLength > 0)
        std::memcpy(request.data() + zvbdriver::kRequestHead, input, inputLength);
    zvbdriver::StoreLe32(request.data() + zvbdriver::kRequestHead + inputLength, outputCapacity);
    if (::send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return false;
    pollfd p {m_fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&p, 1, kReplyTimeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return false;
    // One byte more than the caller allows shows a reply that is too long; it is cut to the
    // caller's capacity, never copied beyond it.
    std::vector<std::uint8_t> reply(zvbdriver::kReplyHead + std::size_t(outputCapacity) + 1);
    const ssize_t got = ::recv(m_fd, reply.data(), reply.size(), 0);
    if (got < ssize_t(zvbdriver::kReplyHead))
        return false;
    const std::uint32_t ok = zvbdriver::LoadLe32(reply.data());
    std::size_t length = zvbdriver::LoadLe32(reply.data() + 4);
    length = std::min({length, std::size_t(got) - zvbdriver::kReplyHead, std::size_t(outputCapacity)});
    output.assign(reply.begin() + zvbdriver::kReplyHead, reply.begin() + std::ptrdiff_t(zvbdriver::kReplyHead + length));
    return ok == 1;
}
