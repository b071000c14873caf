#include "TremoComm/MuxStreamDecoder.h"

#include "TremoComm/ModuleLog.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace tremo {

namespace {

std::atomic<int> g_dumpCount{0};

constexpr int kMaxDumps = 31;

}  // namespace

MuxStreamDecoder::MuxStreamDecoder(Reader reader, PayloadSink sink)
    : m_reader(std::move(reader)), m_sink(std::move(sink)), m_payload(65535)
{
}

void MuxStreamDecoder::ResetDumpCount() { g_dumpCount = 0; }

int MuxStreamDecoder::SlotOf(int sourceId)
{
    if (sourceId == 0)
        return 0;
    if (sourceId == 129)
        return 1;
    if ((sourceId >= 1 && sourceId <= 19) || sourceId == 128 || (sourceId >= 130 && sourceId <= 140) || sourceId == 143
        || sourceId == 144 || sourceId == 145 || sourceId == 150 || sourceId == 152)
        return kDropSlot;
    return 12;
}

void MuxStreamDecoder::Restart()
{
    m_state = 1;
    m_offset = 0;
    m_length = 0;
    m_unrecognisedCount = 0;
}

bool MuxStreamDecoder::ReadExact(std::uint8_t* destination, int n)
{
    const int got = m_reader(destination, n);
    m_offset += static_cast<std::uint64_t>(got > 0 ? got : 0);
    return got == n;
}

void MuxStreamDecoder::Step()
{
    if (m_state == 1) {
        if (SyncSearch())
            m_state = 2;
    } else {
        PayloadStep();
        m_state = 1;
    }
}

void MuxStreamDecoder::Collect(const std::uint8_t* bytes, int count, std::uint64_t offset)
{
    for (int i = 0; i < count; ++i) {
        if (m_unrecognisedCount == 0)
            m_unrecognisedOffset = offset + static_cast<std::uint64_t>(i);
        m_unrecognised[m_unrecognisedCount++] = bytes[i];
        if (m_unrecognisedCount == static_cast<int>(sizeof m_unrecognised))
            Dump();
    }
}

void MuxStreamDecoder::Dump()
{
    if (m_unrecognisedCount == 0)
        return;
    const int dump = g_dumpCount.fetch_add(1) + 1;
    if (dump <= kMaxDumps) {
        ModuleLog::Log(1, "Demux can't recognized these data: (position: 0x%llX, Length: %d)",
                       static_cast<unsigned long long>(m_unrecognisedOffset), m_unrecognisedCount);
        for (int row = 0; row < m_unrecognisedCount; row += 16) {
            std::string line;
            char cell[8];
            for (int i = row; i < row + 16 && i < m_unrecognisedCount; ++i) {
                std::snprintf(cell, sizeof cell, i - row == 8 ? "- %02X " : "%02X ", m_unrecognised[i]);
                line += cell;
            }
            ModuleLog::Log(1, "%s", line.c_str());
        }
        if (dump == kMaxDumps)
            ModuleLog::Log(1, "[Demux] Above Demux error message has already been shown %d times.", 30);
    }
    m_unrecognisedCount = 0;
}

bool MuxStreamDecoder::SyncSearch()
{
    std::uint8_t w[4];
    std::uint64_t windowOffset = m_offset;
    if (!ReadExact(w, 4))
        return false;
    for (;;) {
        if (w[0] == 0xAC && w[1] == 0xCA && (w[2] ^ w[3]) == 0xFF) {
            m_source = w[2];
            std::uint8_t length[2];
            if (!ReadExact(length, 2)) {
                ModuleLog::Log(1, "[DEMUX] Port closed or reseted in MUX SYNC2");
                return false;
            }
            m_length = static_cast<std::uint16_t>(length[0] | (length[1] << 8));
            Dump();
            return true;
        }
        int k = 4;
        if (w[0] == 0xAC && w[1] == 0xCA)
            k = (w[2] == 0xAC && w[3] == 0xCA) ? 2 : (w[3] == 0xAC ? 3 : 4);
        else if (w[1] == 0xAC && w[2] == 0xCA)
            k = 1;
        else if (w[2] == 0xAC && w[3] == 0xCA)
            k = 2;
        else if (w[3] == 0xAC)
            k = 3;
        Collect(w, k, windowOffset);
        std::memmove(w, w + k, static_cast<std::size_t>(4 - k));
        windowOffset += static_cast<std::uint64_t>(k);
        if (!ReadExact(w + 4 - k, k)) {
            ModuleLog::Log(1, "[DEMUX] Port closed or reseted in MUX SYNC3");
            return false;
        }
    }
}

void MuxStreamDecoder::PayloadStep()
{
    const int slot = SlotOf(m_source);
    if (slot < 0 || slot >= kListSize) {
        ModuleLog::Log(1, "** Assert m_logSource < MUX_ID_SIZE && m_vQmuIdToLst[m_logSource] >= 0 && "
                          "m_vQmuIdToLst[m_logSource] < LST_SIZE [.\\Demux:247].\n");
        return;
    }
    if (m_length == 0)
        return;
    const std::uint64_t payloadOffset = m_offset;
    if (!ReadExact(m_payload.data(), m_length)) {
        m_length = 0;
        return;
    }
    m_sink(m_source, slot, m_payload.data(), m_length, payloadOffset);
    m_length = 0;
}

void MuxStreamDecoder::DecodeAll(const std::uint8_t* data, std::size_t size, const PayloadSink& sink)
{
    std::size_t position = 0;
    MuxStreamDecoder decoder(
        [&](std::uint8_t* destination, int n) {
            const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), size - position));
            if (count > 0)
                std::memcpy(destination, data + position, static_cast<std::size_t>(count));
            position += static_cast<std::size_t>(count);
            return count;
        },
        sink);
    while (position < size)
        decoder.Step();
    decoder.Step();
}

}  // namespace tremo
