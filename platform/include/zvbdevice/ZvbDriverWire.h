#pragma once

#include <cstddef>
#include <cstdint>

#include "QuilByteOrder.h"

// The WLAN test driver as the library reaches it on Linux: each device interface is a Unix
// sequenced-packet socket $ZVB_DRIVER_DIR/<usb|pcie|sdio|ndis>/<index>.sock. One I/O control is
// one request message and one reply message, all words 32-bit little-endian:
//   request  {code, input length, input bytes, output capacity}
//   reply    {ok (1 success, 0 failure), output length, output bytes}
// The I/O control codes are those of the driver (device type 0x22, buffered, any access).
namespace zvbdriver {

constexpr std::size_t kRequestHead = 8;    // code, input length
constexpr std::size_t kRequestTail = 4;    // output capacity
constexpr std::size_t kReplyHead = 8;      // ok, output length
constexpr std::uint32_t kMaxInput = 81920;
constexpr std::uint32_t kMaxOutput = 81920;

// Register access.
constexpr std::uint32_t kReadPcie = 0x223404;
constexpr std::uint32_t kWritePcie = 0x223408;
constexpr std::uint32_t kReadWindow = 0x22351C;    // USB and SDIO, offsets with bit 22 set
constexpr std::uint32_t kReadBus = 0x22358C;       // USB and SDIO
constexpr std::uint32_t kWriteBus = 0x223598;
constexpr std::uint32_t kReadSdioLow = 0x223AC0;   // SDIO, offsets up to 0x300
constexpr std::uint32_t kWriteSdioLow = 0x223AC4;
// Transmit path (firmware download and firmware packet commands travel on it).
constexpr std::uint32_t kLoadTxBuffer = 0x22364C;
constexpr std::uint32_t kStartBulkOut = 0x223650;
constexpr std::uint32_t kStopTx = 0x223648;
constexpr std::uint32_t kStartRx = 0x223660;
constexpr std::uint32_t kStopRx0 = 0x223664;
constexpr std::uint32_t kStopRx1 = 0x223684;
constexpr std::uint32_t kUsbInit = 0x223680;
constexpr std::uint32_t kResetCounters = 0x223694;
// PCIe descriptor rings and RX control.
constexpr std::uint32_t kRingBuffer = 0x22342C;
constexpr std::uint32_t kRingDescriptor = 0x223430;
constexpr std::uint32_t kRingKick = 0x22343C;
constexpr std::uint32_t kRxControl = 0x223440;
// Firmware download events and firmware packet command answers.
constexpr std::uint32_t kFwDownloadSeq = 0x22346C;
constexpr std::uint32_t kFwDownloadStatus = 0x223470;
constexpr std::uint32_t kPacketCmdSeq = 0x223474;
constexpr std::uint32_t kPacketCmdResponse = 0x223478;
// Driver commands: the command number first, then its payload.
constexpr std::uint32_t kDriverCommand = 0x223688;
// The EEPROM image and its source (0 buffer, 1 eFuse, 2 EEPROM) to the driver.
constexpr std::uint32_t kEepromContent = 0x22368C;
constexpr std::uint32_t kEepromSource = 0x223690;
// Driver download of firmware files.
constexpr std::uint32_t kFwData = 0x223698;
constexpr std::uint32_t kFwClear = 0x22369C;
constexpr std::uint32_t kFwStart = 0x2236A0;
constexpr std::uint32_t kSuspend = 0x2236A4;
constexpr std::uint32_t kResume = 0x2236A8;
// QA command packets in host order (4108 bytes each way).
constexpr std::uint32_t kQaCommand = 0x2236AC;
constexpr std::uint32_t kUartConfig = 0x2236B0;
constexpr std::uint32_t kUartOpen = 0x2236B4;
constexpr std::uint32_t kUartClose = 0x2236B8;

constexpr std::uint32_t kFwDataMax = 4224;         // chunk bytes behind {offset, count}
constexpr std::uint32_t kFwImageMax = 5120000;     // largest firmware image
constexpr std::uint32_t kQaPacketSize = 4108;
constexpr std::uint32_t kTxBufferSize = 80000;
constexpr std::uint32_t kPacketResponseSize = 1024;

// The firmware status register: bit 0 ROM code ready, bit 1 RAM code running. Seen at 0x1134
// through PCIe and at 0x80021134 through USB and SDIO.
constexpr std::uint32_t kFwStatusRegister = 0x1134;
constexpr std::uint32_t kFwStatusRegisterBus = 0x80021134;

// Extended commands of the firmware packet command (0xED) for the clock switch and the keys.
constexpr std::uint8_t kPacketClockSwitch = 36;
constexpr std::uint8_t kPacketSecurity = 16;

// The clock-switch payload: one little-endian 32-bit disable flag.
struct SClockSwitchPayload
{
    std::uint8_t disable[4];
};
static_assert(sizeof(SClockSwitchPayload) == 4, "clock-switch payload is 4 bytes");

// The security command's key record, 64 bytes, all single bytes, so the layout is the wire's.
// The key material is secret: neither side ever writes it to a trace or a note.
struct SSecurityKeyRecord
{
    std::uint8_t ucAddRemove;  // 0 installs the key, nonzero removes it
    std::uint8_t ucTxKey;
    std::uint8_t ucKeyType;
    std::uint8_t ucIsAuthenticator;
    std::uint8_t aucPeerAddr[6];
    std::uint8_t ucBssIndex;
    std::uint8_t ucAlgorithmId;
    std::uint8_t ucKeyId;
    std::uint8_t ucKeyLen;
    std::uint8_t ucWlanIndex;
    std::uint8_t ucReverved;
    std::uint8_t aucFurther[16];  // passed on unchanged
    std::uint8_t aucKeyMaterial[32];
};
static_assert(sizeof(SSecurityKeyRecord) == 64, "key record is 64 bytes");

using quilbytes::LoadLe32;
using quilbytes::StoreLe32;

}  // namespace zvbdriver
