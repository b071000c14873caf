// What a chip answers to a capture: the first byte chooses the device type (serial adapter or
// not) and the node type; the rest is a list of replies, each a little-endian 32-bit sample count
// followed by as many words as the input still holds. The default reader takes them in, the
// packing functions take every word apart, and the spectrum and measures run over the result.
#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/ZvbCapturePacking.h"

#include <cstdint>
#include <cstring>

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
            return static_cast<int>(count);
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
    return 0;
}
