#pragma once
// What the proxy's tests share: an Ed25519 key that signs test installers, and a raw client of
// the proxy's socket.
#include <QByteArray>
#include <QString>

#include <string>

class CRuxTestKey
{
public:
    CRuxTestKey();
    ~CRuxTestKey();
    CRuxTestKey(const CRuxTestKey&) = delete;
    CRuxTestKey& operator=(const CRuxTestKey&) = delete;

    // Writes the public key as PEM.
    bool WritePublicKey(const QString& path) const;
    // The signature file's text for the bytes: 128 hex digits and a line end.
    QByteArray Sign(const QByteArray& bytes) const;

private:
    void* m_key = nullptr;
};

// A raw connection to the proxy's socket; -1 when it cannot be made.
int RuxRawConnect(const std::string& path);
// Sends the bytes as one message (a text request includes its NUL).
bool RuxRawSend(int fd, const QByteArray& message);
// The reply text; "<closed>" when the proxy closed the connection without one, "<none>" when no
// reply came within the time (milliseconds).
std::string RuxRawReceive(int fd, int milliseconds = 20000);
// One request with its NUL and its reply.
std::string RuxRawRequest(int fd, const std::string& request);

// Writes the file with the mode.
bool WriteFileWithMode(const QString& path, const QByteArray& bytes, int mode);
// Waits (up to 20 s) until the file exists.
bool WaitForFile(const QString& path);
