#include "RuxTestSupport.h"
#include "testsupport/QuilWaitFor.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

CRuxTestKey::CRuxTestKey()
    : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
}

CRuxTestKey::~CRuxTestKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key));
}

bool CRuxTestKey::WritePublicKey(const QString& path) const
{
    std::FILE* file = std::fopen(path.toUtf8().constData(), "w");
    if (!file)
        return false;
    // The proxy takes a key only from a file of the user's own that no one else may write (0600).
    const bool written = ::fchmod(::fileno(file), 0600) == 0 && PEM_write_PUBKEY(file, static_cast<EVP_PKEY*>(m_key)) == 1;
    std::fclose(file);
    return written;
}

QByteArray CRuxTestKey::Sign(const QByteArray& bytes) const
{
    QByteArray signature(64, '\0');
    std::size_t length = static_cast<std::size_t>(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool signed_ = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(m_key)) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                          reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size())) == 1;
    EVP_MD_CTX_free(context);
    return signed_ ? signature.toHex() + '\n' : QByteArray();
}

int RuxRawConnect(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RuxRawSend(int fd, const QByteArray& message)
{
    return ::send(fd, message.constData(), static_cast<std::size_t>(message.size()), MSG_NOSIGNAL) == message.size();
}

std::string RuxRawReceive(int fd, int milliseconds)
{
    pollfd watched {fd, POLLIN, 0};
    if (::poll(&watched, 1, milliseconds) <= 0)
        return "<none>";
    char reply[8192] = {};
    const ssize_t length = ::recv(fd, reply, sizeof reply - 1, 0);
    if (length <= 0)
        return "<closed>";
    return std::string(reply);
}

std::string RuxRawRequest(int fd, const std::string& request)
{
    if (!RuxRawSend(fd, QByteArray(request.c_str(), static_cast<int>(request.size() + 1))))
        return "<send failed>";
    return RuxRawReceive(fd);
}

bool WriteFileWithMode(const QString& path, const QByteArray& bytes, int mode)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return ::chmod(path.toUtf8().constData(), static_cast<mode_t>(mode)) == 0;
}

bool WaitForFile(const QString& path)
{
    return QuilWaitFor([&] { return QFileInfo::exists(path); });
}
