#pragma once

#include "wlan/platform/CZvbNamedMutex.h"

#include <cstdint>

class ULMAX;

// The command transport the engine sends every command through: the request leaves by the
// transport's own road and the reply header is checked and its data handed back here. Every
// exchange holds the named mutex "CTL_IFAC".
class ControlInterfaceRoot
{
public:
    // Payload room of the request buffer behind its 12-byte header.
    static constexpr int kMaxPayload = 6144;

    explicit ControlInterfaceRoot(ULMAX* engine);
    virtual ~ControlInterfaceRoot() = 0;
    ControlInterfaceRoot(const ControlInterfaceRoot&) = delete;
    ControlInterfaceRoot& operator=(const ControlInterfaceRoot&) = delete;

    virtual int Connect();
    virtual int Close();
    // One exchange: 1 when it succeeded and the reply's Status is 0. out and outLength may be
    // null; outLength holds out's capacity on entry and the bytes copied on return.
    virtual int Send(int cmdId, const void* payload, int length, void* out, int* outLength);
    virtual int Reserved();
    // Takes the reply header into the header copy and checks it. A reply whose data would end
    // past the 1024-byte reply buffer fails, as does (with checkLength) a Length outside 2..4096.
    virtual int ValidateResponse(const std::uint8_t* reply, int checkLength, int hasMagic);
    // Copies the reply data (Length - 2 bytes behind the header, at most *outLength) to out,
    // each whole 32-bit word converted from big-endian. Always 1.
    virtual int PrepareOutData(const std::uint8_t* reply, int replyLength, void* out, int* outLength,
                               int hasMagic);

    int IsConnected() const { return m_bConnected; }
    std::uint16_t Sequence() const { return m_Seq; }

    // The reply header copy, in host order after validation.
    struct SReplyHeader
    {
        std::uint32_t Magic = 0;
        std::uint16_t CmdType = 0;
        std::uint16_t CmdID = 0;
        std::uint16_t Length = 0;
        std::uint16_t Seq = 0;
        std::uint16_t Status = 0;
    };
    const SReplyHeader& ReplyHeader() const { return m_Header; }

protected:
    // A payload the request buffer can hold; otherwise traced, CmdFail set and false.
    bool AcceptPayload(const char* name, int length);

    ULMAX* m_pEngine;
    CZvbNamedMutex m_Mutex;
    int m_bConnected = 0;
    std::uint8_t m_Request[12 + kMaxPayload] = {};
    SReplyHeader m_Header;
    std::uint16_t m_Seq = 0;
};
