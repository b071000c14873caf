// What a chip answers to a capture: the first byte chooses the device type (serial adapter or
// not) and the node type; the rest is a list of replies, each a little-endian 32-bit sample count
// followed by as many words as the input still holds. The default reader takes them in, the
// packing functions take every word apart, and the spectrum and measures run over the result.
// The same bytes then come back as the data of the engine's 0x1580 replies (status and sample
// chunks), whose counts the engine checks before copying. A reply counts at most 2048 samples.
#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/ZvbCapturePacking.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const std::uint8_t* g_reply = nullptr;
std::size_t g_replySize = 0;

// A reply counts at most this many samples: a full buffer takes a run of replies, so the
// spectrum and measures of most runs go over a few thousand samples instead of 400 000, and the
// reader's limits stay within reach.
constexpr std::int32_t kMaxReplyCount = 2048;

// The host callback: a reply header (status from the first input byte) and the input as data,
// cut to the reply buffer.
int replyCallback(int cmdId, const void*, int, unsigned char* reply, int)
{
    const std::size_t data = std::min<std::size_t>(g_replySize, 1014);
    const std::uint16_t fields[5] = {0x8008, static_cast<std::uint16_t>(cmdId), static_cast<std::uint16_t>(data + 2), 0,
                                     static_cast<std::uint16_t>(g_replySize ? g_reply[0] % 3 : 0)};
    for (int k = 0; k < 5; ++k) {
        reply[2 * k] = static_cast<unsigned char>(fields[k] >> 8);
        reply[2 * k + 1] = static_cast<unsigned char>(fields[k]);
    }
    if (data)
        std::memcpy(reply + 10, g_reply, data);
    return static_cast<int>(10 + data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int deviceType = (data[0] & 1) ? 5 : 0;
    const int type = (data[0] >> 1) & 3;
    std::size_t at = 1;
    static CFftCapture capture;  // 30 MB of buffers: made once
    capture.m_settings.m_nFFTTOTWIFI = 1 + ((data[0] >> 3) & 3);
    capture.m_iTypeSelect = type;
    capture.GetCaptureData_Halm(
        [&](int, int, std::uint32_t* dest, std::size_t capacityWords) {
            if (at + 4 > size)
                return 0;
            std::int32_t count = 0;
            std::memcpy(&count, data + at, 4);
            at += 4;
            const std::size_t words = std::min<std::size_t>((size - at) / 4, capacityWords);
            std::memcpy(dest, data + at, words * 4);
            at += words * 4;
            return static_cast<int>(std::min(count, kMaxReplyCount));
        },
        deviceType);

    for (std::size_t w = 1; w + 12 <= size; w += 12) {
        std::uint32_t words[5] = {};
        std::memcpy(words, data + w, 12);
        ZvbCapture::SIQ paths[8];
        ZvbCapture::DecodeKorvRow(type, words[0], words[1], words[2], paths);
        ZvbCapture::Unpack160MRow(words, paths);
        int bits = 0;
        ZvbCapture::DecodeWemp(words[0], {type + 6, type, (words[1] & 1) != 0, (words[1] & 2) != 0}, bits);
    }
    capture.CalFrequencyN(0, 512);
    capture.Wrap_cw_irr_cal(static_cast<int>(data[0]) * 100 - 12800, 20);
    capture.CopyPathToIRRBuffer(0);
    capture.CopyPathToIRRBuffer(1);
    capture.Wrap_irr_cal_in_pos_neg(20);

    static ULMAX engine;
    static const bool registered = engine.PLOX_RegisterCallBack(&replyCallback, 0) != 0;
    (void)registered;
    g_reply = data;
    g_replySize = size;
    int addr[6] = {};
    engine.PLOX_SetWiFiSpectrumV2(2, 0, 0, 0, 0, 0, 0, 0, &addr[0], &addr[1], reinterpret_cast<float*>(&addr[2]),
                                  &addr[3], &addr[4], &addr[5], 0, nullptr, 0, 0, 0, 0);
    static std::vector<int> dest(1999);
    unsigned count = 0;
    engine.PLOX_GetWiFiSpectrumData(0, 0, &count, dest.data(), 0, 0, 0);
    return 0;
}
