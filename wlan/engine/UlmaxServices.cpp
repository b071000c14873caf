#include "wlan/engine/ULMAX.h"

#include "wlan/platform/CZvbDeviceInterface.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

unsigned ULMAX::vqzusb_physical_addr_map(unsigned a)
{
    if (a < 0x2000)
        return a + 0x80020000u;
    if (a < 0x4000)
        return a + 0x7FFFE000u;
    if (a < 0x8000)
        return a + 0x4FFFC000u;
    if (a < 0x10000)
        return a + 0x9FFF8000u;
    if (a < 0x20000)
        return a + 0x601F0000u;
    if (a >= 0x40000)
        return a;
    struct SWindow
    {
        unsigned physical, start, size;
    };
    static const SWindow kWindows[] = {
        {0x60000000, 0x20000, 0x200},  {0x60100000, 0x21000, 0x200}, {0x60110000, 0x21200, 0x200},
        {0x60120000, 0x21400, 0x200},  {0x60130000, 0x21600, 0x200}, {0x60140000, 0x21800, 0x200},
        {0x60150000, 0x21A00, 0x200},  {0x60160000, 0x21C00, 0x200}, {0x60170000, 0x21E00, 0x200},
        {0x60180000, 0x22000, 0x1000}, {0x60190000, 0x23000, 0x200}, {0x601A0000, 0x23200, 0x200},
        {0x60300000, 0x24000, 0x400},  {0x60310000, 0x24400, 0x200}, {0x60320000, 0x28000, 0x4000},
        {0x60330000, 0x2C000, 0x200},  {0x60400000, 0x2D000, 0x200},
    };
    for (const SWindow& w : kWindows)
        if (a >= w.start && a < w.start + w.size)
            return w.physical + (a - w.start);
    PrintMessage(3, "%s unknow addr range = %x !!!\n", "ULMAX::vqzusb_physical_addr_map", a);
    return 0;
}

int ULMAX::TransferBWDefineToValue(int code)
{
    static const int kValues[] = {20, 40, 80, 20, 5, 160, 160, 5, 1, 6, 7, 8};
    if (code >= 0 && code < int(sizeof kValues / sizeof kValues[0]))
        return kValues[code];
    PrintMessage(3, "%s no define this BW deine !!!, BWDefine %d, set to BW 20 as default \n",
                 "ULMAX::TransferBWDefineToValue", code);
    return 20;
}

std::vector<std::uint8_t> ULMAX::CalRUSetting(int band, int seg0Count, int seg1Count, const void* seg0,
                                              const int* seg0Length, const void* seg1, const int* seg1Length)
{
    static const char* const kName = "ULMAX::CalRUSetting";
    const int length0 = seg0Count && seg0Length && seg0 ? std::max(*seg0Length, 0) : 0;
    const int length1 = seg1Count && seg1Length && seg1 ? std::max(*seg1Length, 0) : 0;
    std::vector<std::uint8_t> block(12 + std::size_t(length0) + std::size_t(length1), 0);
    zvbwire::StoreBe32(block.data(), std::uint32_t(band));
    zvbwire::StoreBe32(block.data() + 4, std::uint32_t(seg0Count));
    zvbwire::StoreBe32(block.data() + 8, std::uint32_t(seg1Count));
    std::size_t offset = 12;
    auto segment = [&](const void* data, int length, const char* heading) {
        if (length == 0)
            return;
        PrintMessage(3, heading, kName);
        std::memcpy(block.data() + offset, data, std::size_t(length));
        for (int i = 0; i + 4 <= length; i += 4) {
            std::uint32_t word;
            std::memcpy(&word, block.data() + offset + i, 4);
            PrintMessage(3, " %x ", word);
            zvbwire::StoreBe32(block.data() + offset + i, word);
        }
        PrintMessage(3, "\n");
        offset += std::size_t(length);
    };
    segment(seg0, length0, "%s Seg0 values\n");
    segment(seg1, length1, "%s Seg1 values\n");
    return block;
}

int ULMAX::Ping(const char* address)
{
    static const char* const kName = "ULMAX::Ping";
    PrintMessage(3, "%s : usage: %s IP address \n", kName, address);
    in_addr target {};
    const int converted = ::inet_pton(AF_INET, address, &target);
    if (converted != 1)
        PrintMessage(3, "%s : usage: %d IP address \n", kName, converted);
    // A datagram ICMP socket needs no privilege (net.ipv4.ping_group_range).
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        PrintMessage(3, "%s : Unable to open handle. \n", kName);
        return 0;
    }
    std::uint8_t request[8 + 32] = {};
    request[0] = ICMP_ECHO;
    std::memcpy(request + 8, "Data Buffer", 12);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    int result = 0;
    if (converted == 1 &&
        ::sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == ssize_t(sizeof request)) {
        const auto start = std::chrono::steady_clock::now();
        pollfd p {fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) == 1) {
            std::uint8_t reply[60];
            sockaddr_in from {};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n >= 8 && from.sin_addr.s_addr == target.s_addr && reply[0] == ICMP_ECHOREPLY) {
                const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
                PrintMessage(3, "%s : Ping to %s Sucess. \n", kName, address);
                PrintMessage(3, "%s : Roundtrip time = %ld milliseconds \n", kName, ms);
                result = 1;
            } else {
                PrintMessage(3, "%s : Call to IcmpSendEcho failed. \n", kName);
            }
        } else {
            PrintMessage(3, "%s : Ping to %s failed. \n", kName, address);
        }
    } else {
        PrintMessage(3, "%s : Call to IcmpSendEcho failed. \n", kName);
    }
    ::close(fd);
    return result;
}

int ULMAX::GetTxwiSize(int)
{
    return 32;
}

unsigned ULMAX::GetComboHex(const char* selectedText)
{
    return ParseHexText(selectedText);
}

void ULMAX::PrintSetSecurityHeader(const char* prefix, const unsigned char* r)
{
    // Only the 16 header bytes: the key material behind them never reaches the trace.
    PrintMessage(3,
                 "%sucAddRemove = 0x%x, ucTxKey = 0x%x,ucKeyType = 0x%x, ucIsAuthenticator = 0x%x,"
                 "aucPeerAddr = %02x%02x%02x%02x%02x%02x,ucBssIndex = 0x%x, ucAlgorithmId = 0x%x,"
                 "ucKeyId = 0x%x, ucKeyLen = 0x%x,ucWlanIndex = 0x%x,ucReverved = 0x%x\n",
                 prefix, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14],
                 r[15]);
}

void ULMAX::PrintSetSecurityInfo(const char* prefix, const unsigned char* record)
{
    PrintSetSecurityHeader(prefix, record);
    PrintMessage(3, "%s =====================\n", prefix);
}

int ULMAX::PrintInputData(const int* words, int count)
{
    if (!words)
        return 1;
    for (int i = 0; i < count; ++i)
        PrintMessage(3, "==> %s, data %d = 0x%08X\n", "ULMAX::PrintInputData", i, unsigned(words[i]));
    return 1;
}

int ULMAX::OpenDeviceInterface(const char* interfaceClass, int memberIndex, int* found, int deviceType)
{
    if (deviceType == 2 || deviceType == 6)
        return -1;
    std::string path;
    const bool present = CZvbDeviceInterface::MemberPath(interfaceClass, memberIndex, path);
    if (found)
        *found = present ? 1 : 0;
    if (!present)
        return -1;
    // No O_CREAT: a member whose device is gone is not made anew.
    return ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}
