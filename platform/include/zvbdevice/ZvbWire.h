#pragma once

#include <cstddef>
#include <cstdint>

#include "QuilByteOrder.h"

// The WLAN command protocol as both ends speak it: a request is a 12-byte header (Magic,
// CmdType, CmdID, Length, Seq) and Length payload bytes; a reply a 14-byte header (the same
// fields and Status) and Length - 2 data bytes. Header fields are big-endian, except the Seq of
// a UART request, which the library writes in its own little-endian order. The host callback's
// reply carries no Magic (10-byte header).
namespace zvbwire {

constexpr std::uint32_t kMagic = 0x18142880u;
constexpr std::size_t kRequestHeaderSize = 12;
constexpr std::size_t kReplyHeaderSize = 14;
constexpr std::size_t kCallbackReplyHeaderSize = 10;
constexpr std::size_t kReplyBufferSize = 1024;  // the library's reply buffer per exchange
constexpr std::uint16_t kMaxReplyLength = 4096;  // largest well-formed Length of a reply

// Offsets of a request header.
constexpr std::size_t kReqMagic = 0, kReqCmdType = 4, kReqCmdId = 6, kReqLength = 8, kReqSeq = 10;
// Offsets of a reply header with Magic; without Magic subtract 4.
constexpr std::size_t kRepMagic = 0, kRepCmdType = 4, kRepCmdId = 6, kRepLength = 8, kRepSeq = 10,
                      kRepStatus = 12;

using quilbytes::LoadBe16;
using quilbytes::LoadBe32;
using quilbytes::LoadLe16;
using quilbytes::StoreBe16;
using quilbytes::StoreBe32;
using quilbytes::StoreLe16;

}  // namespace zvbwire
