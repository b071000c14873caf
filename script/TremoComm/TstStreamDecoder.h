#pragma once
// Decodes the handset's TST byte stream: escaped 0x55 frames and raw 0xA5 frames, which may be
// embedded anywhere inside a 0x55 frame (the embedded one is delivered first). Bytes are pulled
// from a source; a source that fails (stop, abort, end of input) drops the frame being read.
#include <cstdint>
#include <functional>
#include <vector>

namespace tremo {

class TstStreamDecoder {
public:
    enum CallbackType { kChecksumError = 6, kKnownFrame = 7, kOtherFrame = 9 };
    static constexpr int kMaxA5Length = 8192;

    using ByteSource = std::function<bool(std::uint8_t&)>;
    // (callback type, frame: marker, two length bytes, type, payload, checksum; its length)
    using FrameSink = std::function<void(int type, const std::uint8_t* frame, int length)>;

    TstStreamDecoder(ByteSource source, FrameSink sink);

    // One pass of the state machine.
    void Step();
    // Back to the search for a frame start, with empty buffers.
    void Restart() { m_state = 1; }
    // True once the source has failed since the last call.
    bool TakeSourceFailure();

    static bool IsKnownType(std::uint8_t type);
    // The two ranges of tunnelled modem data (0xD0-0xDF, 0xF0-0xFF): their payload travels raw.
    // 0xE0-0xEF belong to neither: unknown types, read escaped.
    static bool IsRawType(std::uint8_t type) { return (type >= 0xD0 && type <= 0xDF) || type >= 0xF0; }

    // Decodes a whole buffer (tests and fuzzing).
    static void DecodeAll(const std::uint8_t* data, std::size_t size, const FrameSink& sink);

private:
    bool ReadByte(std::uint8_t& b);
    bool ReadEscaped(std::uint8_t& result, bool raw);
    bool Read55Frame();
    bool ReadA5Frame();

    ByteSource m_source;
    FrameSink m_sink;
    int m_state = 1;
    bool m_sourceFailed = false;
    std::vector<std::uint8_t> m_frame55;
    std::vector<std::uint8_t> m_frameA5;
};

}  // namespace tremo
