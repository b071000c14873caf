#include "CTremoLogCapture.h"

#include "TremoComm/MuxStreamDecoder.h"
#include "TremoComm/ZhqStreamDecoder.h"

#include <gtest/gtest.h>

using tremo::MuxStreamDecoder;
using tremo::ZhqStreamDecoder;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct Payload {
    int source;
    int slot;
    Bytes bytes;
    std::uint64_t offset;
    bool operator==(const Payload& o) const
    {
        return source == o.source && slot == o.slot && bytes == o.bytes && offset == o.offset;
    }
};

std::ostream& operator<<(std::ostream& os, const Payload& p)
{
    return os << "{src " << p.source << " slot " << p.slot << " n " << p.bytes.size() << " @" << p.offset << "}";
}

std::vector<Payload> Demultiplex(const Bytes& stream)
{
    std::vector<Payload> out;
    MuxStreamDecoder::DecodeAll(stream.data(), stream.size(),
                                [&](int source, int slot, const std::uint8_t* p, int n, std::uint64_t offset) {
                                    out.push_back({source, slot, Bytes(p, p + n), offset});
                                    return true;
                                });
    return out;
}

struct Zhq {
    int type;
    Bytes frame;
    bool operator==(const Zhq& o) const { return type == o.type && frame == o.frame; }
};

std::ostream& operator<<(std::ostream& os, const Zhq& z) { return os << "{" << z.type << " n " << z.frame.size() << "}"; }

std::vector<Zhq> ParseZhq(const Bytes& stream, bool syncFirst)
{
    std::vector<Zhq> out;
    ZhqStreamDecoder::DecodeAll(stream.data(), stream.size(), syncFirst,
                                [&](int type, const std::uint8_t* f, int n, std::uint64_t) {
                                    out.push_back({type, Bytes(f, f + n)});
                                });
    return out;
}

}  // namespace

TEST(MuxDemuxTest, FramesReachTheSlotOfTheirSource)
{
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<Payload> expected;
        const char* logged;  // a fragment the log must hold, or null for no dump
    };
    const std::vector<Case> cases = {
        {"source 0 to parser core 0", {0xAC, 0xCA, 0x00, 0xFF, 0x03, 0x00, 0x11, 0x22, 0x33}, {{0, 0, {0x11, 0x22, 0x33}, 6}}, nullptr},
        {"bad complement is skipped and dumped at the next header",
         {0xAC, 0xCA, 0x00, 0xFE, 0x00, 0xAC, 0xCA, 0x00, 0xFF, 0x01, 0x00, 0x44},
         {{0, 0, {0x44}, 11}}, "Length: 5)"},
        {"found one byte late", {0xAC, 0xAC, 0xCA, 0x05, 0xFA, 0x01, 0x00, 0x77}, {{5, 11, {0x77}, 7}}, "(position: 0x0, Length: 1)"},
        {"source 129 goes to slot 1", {0xAC, 0xCA, 0x81, 0x7E, 0x01, 0x00, 0x99}, {{129, 1, {0x99}, 6}}, nullptr},
        {"source 200 asserts and its payload is rescanned",
         {0xAC, 0xCA, 0xC8, 0x37, 0x06, 0x00, 0xAC, 0xCA, 0x00, 0xFF, 0x01, 0x00, 0x99},
         {{0, 0, {0x99}, 12}}, "** Assert m_logSource < MUX_ID_SIZE"},
        {"empty payload delivers nothing", {0xAC, 0xCA, 0x00, 0xFF, 0x00, 0x00}, {}, nullptr},
        {"payload cut short delivers nothing", {0xAC, 0xCA, 0x00, 0xFF, 0x05, 0x00, 0x01}, {}, nullptr},
    };
    for (const Case& c : cases) {
        MuxStreamDecoder::ResetDumpCount();
        CTremoLogCapture log;
        EXPECT_EQ(c.expected, Demultiplex(c.stream)) << c.name;
        if (c.logged)
            EXPECT_TRUE(log.HasContaining(c.logged)) << c.name;
        else
            EXPECT_FALSE(log.HasContaining("Demux can't recognized")) << c.name;
    }
}

TEST(MuxDemuxTest, DumpRowsShowSixteenBytesWithADashBeforeTheNinth)
{
    MuxStreamDecoder::ResetDumpCount();
    CTremoLogCapture log;
    Bytes stream(17, 0x01);
    stream.insert(stream.end(), {0xAC, 0xCA, 0x00, 0xFF, 0x00, 0x00});
    Demultiplex(stream);
    EXPECT_TRUE(log.HasContaining("01 01 01 01 01 01 01 01 - 01 01 01 01 01 01 01 01 "));
}

TEST(MuxDemuxTest, UnrecognisedDataIsDumpedAtMost31Times)
{
    MuxStreamDecoder::ResetDumpCount();
    CTremoLogCapture log;
    Bytes junk(256 * 40, 0x00);
    Demultiplex(junk);
    EXPECT_EQ(31, log.CountContaining("Demux can't recognized these data"));
    EXPECT_EQ(1, log.CountContaining("[Demux] Above Demux error message has already been shown 30 times."));
}

TEST(ZhqParserTest, StreamsDeliverFramesMarkersAndJunk)
{
    const Bytes frame9 = {0x00, 0x09, 0x02, 0x00, 0xAA, 0xBB};
    const Bytes marker = {0xAC, 0xDB, 0xCF, 0xE5};
    Bytes extended = {0x20, 0x02, 0x0A, 0x00};
    extended.resize(18, 0x07);
    struct Case {
        const char* name;
        Bytes stream;
        bool syncFirst;
        std::vector<Zhq> expected;
    };
    const std::vector<Case> cases = {
        {"junk, marker, type 9", [&] { Bytes s = {0x01, 0x02, 0x03}; s.insert(s.end(), marker.begin(), marker.end()); s.insert(s.end(), frame9.begin(), frame9.end()); return s; }(),
         true, {{0, {0x01, 0x02, 0x03}}, {5, marker}, {4, frame9}}},
        {"flags 0x20 adds 4 extension bytes", extended, false, {{2, extended}}},
        {"type 4 is read and skipped", {0x00, 0x04, 0x01, 0x00, 0xFF, 0x00, 0x09, 0x02, 0x00, 0xAA, 0xBB}, false, {{4, frame9}}},
        {"type 25 resynchronises", {0x00, 0x19, 0x01, 0x00, 0xFF, 0xAC, 0xDB, 0xCF, 0xE5, 0x00, 0x09, 0x02, 0x00, 0xAA, 0xBB}, false,
         {{0, {0x00, 0x19, 0x01, 0x00, 0xFF}}, {5, marker}, {4, frame9}}},
        {"length 0 resynchronises", {0x00, 0x02, 0x00, 0x00, 0xAC, 0xDB, 0xCF, 0xE5}, false, {{0, {0x00, 0x02, 0x00, 0x00}}, {5, marker}}},
        {"marker between frames", {0xAC, 0xDB, 0xCF, 0xE5, 0x00, 0x09, 0x02, 0x00, 0xAA, 0xBB}, false, {{5, marker}, {4, frame9}}},
        {"repeated 0xAC before the marker", {0xAC, 0xAC, 0xDB, 0xCF, 0xE5}, true, {{0, {0xAC}}, {5, marker}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParseZhq(c.stream, c.syncFirst)) << c.name;
}

TEST(ZhqParserTest, TablesMatchTheFrameTypes)
{
    EXPECT_EQ(1, ZhqStreamDecoder::FrameTypeAction(0));
    EXPECT_EQ(2, ZhqStreamDecoder::FrameTypeAction(1));
    EXPECT_EQ(2, ZhqStreamDecoder::FrameTypeAction(19));
    EXPECT_EQ(0, ZhqStreamDecoder::FrameTypeAction(20));
    EXPECT_EQ(1, ZhqStreamDecoder::FrameTypeAction(0xAC));
    EXPECT_EQ(4, ZhqStreamDecoder::CallbackTypeOf(9));
    EXPECT_EQ(2, ZhqStreamDecoder::CallbackTypeOf(3));
    EXPECT_EQ(0, ZhqStreamDecoder::CallbackTypeOf(4));
}
