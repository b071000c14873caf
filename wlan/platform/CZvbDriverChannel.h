#pragma once

#include "wlan/platform/IDriverChannel.h"

#include <memory>
#include <string>

// The WLAN test driver's device interfaces on Linux: member <index> of the class usb, pcie,
// sdio or ndis is the Unix sequenced-packet socket ZVB_DRIVER_DIR/<class>/<index>.sock (else
// under /run/zvb-driver). The folders on the way must not be writable by others, and the peer
// must run as the same user or as root.
class CZvbDriverChannel : public IDriverChannel
{
public:
    ~CZvbDriverChannel() override;
    CZvbDriverChannel(const CZvbDriverChannel&) = delete;
    CZvbDriverChannel& operator=(const CZvbDriverChannel&) = delete;

    // The socket path of a member; empty for a class that is none of the four or a negative
    // index.
    static std::string MemberPath(const char* interfaceClass, int index);
    // Connects to the member: null with error set (ENOENT when there is no such member, EACCES
    // for a folder others may write into or a peer of another user).
    static std::unique_ptr<CZvbDriverChannel> Open(const char* interfaceClass, int index, int& error);

    bool Control(std::uint32_t code, const void* input, std::uint32_t inputLength, std::uint32_t outputCapacity,
                 std::vector<std::uint8_t>& output) override;

    // A driver that does not answer within this time has failed the I/O control.
    static constexpr int kReplyTimeoutMs = 30000;

private:
    explicit CZvbDriverChannel(int fd) : m_fd(fd) {}
    int m_fd = -1;
};
