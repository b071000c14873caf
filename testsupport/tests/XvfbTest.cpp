// The X server the host tests share: it keeps running between their runs as it was, rather than
// resetting (and compiling its keymap again) each time its last client leaves.
#include "testsupport/CXvfb.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A bare X client on the server's local socket, speaking just enough of the protocol to intern
// an atom, so the test needs no X library and no tool beyond the server.
class CBareXClient {
public:
    explicit CBareXClient(const QString& display)
    {
        const QByteArray path = "/tmp/.X11-unix/X" + display.mid(1).toLatin1();
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        // Little-endian, protocol 11.0, no authorisation.
        const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QByteArray head;
        if (!Send(QByteArray(reinterpret_cast<const char*>(setup), sizeof setup)) || !Receive(8, &head) ||
            head.at(0) != 1)
            return;
        const int rest = 4 * (std::uint8_t(head.at(6)) | std::uint8_t(head.at(7)) << 8);
        QByteArray details;
        m_isConnected = Receive(rest, &details);
    }
    ~CBareXClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CBareXClient(const CBareXClient&) = delete;
    CBareXClient& operator=(const CBareXClient&) = delete;

    bool IsConnected() const { return m_isConnected; }

    // InternAtom: the atom of the name (0 for none, -1 when the server did not answer).
    long InternAtom(const QByteArray& name, bool onlyIfExists)
    {
        QByteArray request(8, '\0');
        const int padded = (name.size() + 3) / 4 * 4;
        request[0] = 16;
        request[1] = onlyIfExists ? 1 : 0;
        request[2] = char((2 + padded / 4) & 0xff);
        request[3] = char((2 + padded / 4) >> 8);
        request[4] = char(name.size() & 0xff);
        request[5] = char(name.size() >> 8);
        request += name + QByteArray(padded - name.size(), '\0');
        QByteArray reply;
        if (!Send(request) || !Receive(32, &reply) || reply.at(0) != 1)
            return -1;
        return long(std::uint8_t(reply.at(8)) | std::uint8_t(reply.at(9)) << 8 | std::uint8_t(reply.at(10)) << 16 |
                    std::uint32_t(std::uint8_t(reply.at(11))) << 24);
    }

    // Leaves, and waits until the server has closed the connection on its side: it has then
    // handled the client's going (and, were it to reset, has done so before the next client).
    bool LeaveAndWaitForTheServer()
    {
        ::shutdown(m_fd, SHUT_WR);
        char byte = 0;
        for (;;) {
            pollfd ready {m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 10000) != 1)
                return false;
            const ssize_t got = ::recv(m_fd, &byte, 1, 0);
            if (got == 0)
                return true;
            if (got < 0)
                return false;
        }
    }

private:
    bool Send(const QByteArray& bytes) const
    {
        return ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    bool Receive(int size, QByteArray* bytes) const
    {
        bytes->clear();
        while (bytes->size() < size) {
            pollfd ready {m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 10000) != 1)
                return false;
            char chunk[4096];
            const ssize_t got = ::recv(m_fd, chunk, std::min<std::size_t>(sizeof chunk, std::size_t(size - bytes->size())), 0);
            if (got <= 0)
                return false;
            bytes->append(chunk, int(got));
        }
        return true;
    }

    int m_fd = -1;
    bool m_isConnected = false;
};

TEST(Xvfb, KeepsWhatAClientLeftWhenItsLastClientGoes)
{
    const CXvfb xvfb;
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QByteArray name = "QUIL_XVFB_KEEPS_ITS_STATE";
    long atom = 0;
    {
        CBareXClient first(xvfb.Display());
        ASSERT_TRUE(first.IsConnected());
        atom = first.InternAtom(name, false);
        ASSERT_GT(atom, 0);
        ASSERT_TRUE(first.LeaveAndWaitForTheServer());
    }
    // A server that reset when its only client went has forgotten the atom.
    CBareXClient second(xvfb.Display());
    ASSERT_TRUE(second.IsConnected());
    EXPECT_EQ(second.InternAtom(name, true), atom);
}

}  // namespace
