#pragma once
// Finds MUX frames (AC CA, source id, its complement, little-endian length, payload) in a byte
// stream and hands each payload with its source id and stream offset on. Bytes between frames
// are dumped to the module log, at most 31 batches per process.
#include <cstdint>
#include <functional>
#include <vector>

namespace tremo {

class MuxStreamDecoder {
public:
    static constexpr int kMuxIdSize = 256;
    static constexpr int kListSize = 12;
    static constexpr int kDropSlot = 11;

    // Reads up to n bytes into the destination; fewer means the stream ended or stopped.
    using Reader = std::function<int(std::uint8_t* destination, int n)>;
    // (source id, slot, payload, length, stream offset of the payload) -> accepted
    using PayloadSink = std::function<bool(int sourceId, int slot, const std::uint8_t* payload, int length, std::uint64_t offset)>;

    MuxStreamDecoder(Reader reader, PayloadSink sink);

    void Step();
    void Restart();
    std::uint64_t StreamOffset() const { return m_offset; }
    // Slot of a source id: 0 to 11, or 12 for a source no slot serves.
    static int SlotOf(int sourceId);
    static void ResetDumpCount();

    static void DecodeAll(const std::uint8_t* data, std::size_t size, const PayloadSink& sink);

private:
    bool ReadExact(std::uint8_t* destination, int n);
    bool SyncSearch();
    void PayloadStep();
    void Collect(const std::uint8_t* bytes, int count, std::uint64_t offset);
    void Dump();

    Reader m_reader;
    PayloadSink m_sink;
    int m_state = 1;
    std::uint64_t m_offset = 0;
    int m_source = 0;
    std::uint16_t m_length = 0;
    std::vector<std::uint8_t> m_payload;
    std::uint8_t m_unrecognised[256] = {};
    int m_unrecognisedCount = 0;
    std::uint64_t m_unrecognisedOffset = 0;
};

}  // namespace tremo
