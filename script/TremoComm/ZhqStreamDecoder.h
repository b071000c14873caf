#pragma once
// Finds ZHQ frames (flags, type, little-endian length, optional 4-byte extension, body) and
// sync markers AC DB CF E5 in the continuous payload stream of one MUX source. Bytes that
// belong to no frame are delivered as unrecognised data (callback type 0).
#include <cstdint>
#include <functional>
#include <vector>

namespace tremo {

class ZhqStreamDecoder {
public:
    static constexpr std::uint64_t kNoOffset = ~std::uint64_t(0);
    static constexpr int kFrameBufferSize = 196608;
    static constexpr int kUnrecognisedLimit = 131070;

    // One byte and its stream offset; false when the stream ended or stopped.
    using ByteSource = std::function<bool(std::uint8_t& b, std::uint64_t& offset)>;
    // (callback type, frame bytes, length, stream offset of the first byte)
    using FrameSink = std::function<void(int callbackType, const std::uint8_t* frame, int length, std::uint64_t offset)>;

    ZhqStreamDecoder(ByteSource source, FrameSink sink);

    void SetSyncFirst(bool syncFirst) { m_syncFirst = syncFirst; }
    void Restart();
    void Step();

    // 1 deliver, 2 read and skip, 0 not a frame type.
    static int FrameTypeAction(int frameType);
    static int CallbackTypeOf(int frameType);

    static void DecodeAll(const std::uint8_t* data, std::size_t size, bool syncFirst, const FrameSink& sink);

private:
    bool ReadByte(std::uint8_t& b);
    bool SyncSearch();
    bool ReadFrame();
    void DeliverUnrecognised();
    void Deliver(int length, int frameType, bool skipped, std::uint64_t offset);

    ByteSource m_source;
    FrameSink m_sink;
    bool m_syncFirst = false;
    int m_state = 2;
    std::vector<std::uint8_t> m_buffer;
    int m_fill = 0;
    std::uint64_t m_lastOffset = 0;
};

}  // namespace tremo
