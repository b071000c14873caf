#pragma once

#include <cstdint>

// The host callback of device type 6: command id, request bytes and their count, the library's
// 1024-byte reply buffer (zeroed before each call) and the host's own value. It writes a reply
// header without Magic (CmdType, CmdID, Length, Seq, Status: big-endian 16-bit words) and
// Length - 2 data bytes, and returns the number of bytes written.
extern "C" typedef int (*ZVBCallBack)(int cmdId, const void* request, int requestLength,
                                      unsigned char* reply, int userValue);

// The Tarn beamforming tag record that ZVB_Tarn_BFWriteTagByStructure takes by value: 14 bytes
// of tag fields, passed as three 32-bit words and one 16-bit word.
struct STarnTagRecord
{
    std::uint32_t m_word0;
    std::uint32_t m_word1;
    std::uint32_t m_word2;
    std::uint16_t m_word3;
};
static_assert(sizeof(STarnTagRecord) == 16, "three words, one half-word, padded to 16 bytes");
