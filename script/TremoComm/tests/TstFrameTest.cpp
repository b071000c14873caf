#include "TremoComm/TstCommandEncoder.h"
#include "TremoComm/TstStreamDecoder.h"

#include <gtest/gtest.h>

using tremo::TstCommandEncoder;
using tremo::TstStreamDecoder;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct Delivered {
    int type;
    Bytes frame;
    bool operator==(const Delivered& o) const { return type == o.type && frame == o.frame; }
};

std::ostream& operator<<(std::ostream& os, const Delivered& d)
{
    os << "{" << d.type << ":";
    for (std::uint8_t b : d.frame)
        os << " " << std::hex << int(b) << std::dec;
    return os << "}";
}

std::vector<Delivered> Decode(const Bytes& stream)
{
    std::vector<Delivered> out;
    TstStreamDecoder::DecodeAll(stream.data(), stream.size(), [&](int type, const std::uint8_t* frame, int length) {
        out.push_back({type, Bytes(frame, frame + length)});
    });
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct DecodeCase {
    const char* name;
    Bytes stream;
    std::vector<Delivered> expected;
};

const Bytes kValid60 = {0x55, 0x00, 0x02, 0x60, 0x11, 0x26};

Bytes LongA5Stream()
{
    Bytes s = {0xA5, 0x01, 0x20};  // 8193
    s.resize(s.size() + 8194, 0x00);
    return Concat({s, kValid60});
}

}  // namespace

TEST(TstFrameTest, ReceivedStreamsDeliverTheirFrames)
{
    const std::vector<DecodeCase> cases = {
        {"checksum 0x26 is valid", kValid60, {{7, kValid60}}},
        {"checksum 0x27 reports type 6", {0x55, 0x00, 0x02, 0x60, 0x11, 0x27}, {{6, {0x55, 0x00, 0x02, 0x60, 0x11, 0x27}}}},
        {"embedded 0xA5 frame is delivered first",
         {0x55, 0x00, 0x03, 0x60, 0xA5, 0x02, 0x00, 0x60, 0xAA, 0x6D, 0x11, 0x22, 0x05},
         {{7, {0xA5, 0x02, 0x00, 0x60, 0xAA, 0x6D}}, {7, {0x55, 0x00, 0x03, 0x60, 0x11, 0x22, 0x05}}}},
        {"embedded 0xA5 after an escaping 0x5A",
         {0x55, 0x00, 0x02, 0x60, 0x5A, 0xA5, 0x02, 0x00, 0x60, 0xAA, 0x6D, 0x5A, 0x6D},
         {{7, {0xA5, 0x02, 0x00, 0x60, 0xAA, 0x6D}}, {7, {0x55, 0x00, 0x02, 0x60, 0x5A, 0x6D}}}},
        {"modem payload stays escaped-looking", {0x55, 0x00, 0x03, 0xD5, 0x5A, 0x01, 0xD8},
         {{7, {0x55, 0x00, 0x03, 0xD5, 0x5A, 0x01, 0xD8}}}},
        {"AP payload is unescaped", {0x55, 0x00, 0x03, 0x60, 0x5A, 0x5A, 0x5A, 0x01, 0xC9},
         {{7, {0x55, 0x00, 0x03, 0x60, 0x5A, 0xA5, 0xC9}}}},
        {"unknown type reports 9", {0x55, 0x00, 0x02, 0x61, 0x11, 0x27}, {{9, {0x55, 0x00, 0x02, 0x61, 0x11, 0x27}}}},
        {"tunnelled type 0xF5 keeps its payload raw", {0x55, 0x00, 0x03, 0xF5, 0x5A, 0x01, 0xF8},
         {{7, {0x55, 0x00, 0x03, 0xF5, 0x5A, 0x01, 0xF8}}}},
        {"type 0xE5 lies between the tunnelled ranges: unknown, payload unescaped",
         {0x55, 0x00, 0x02, 0xE5, 0x5A, 0x01, 0x17}, {{9, {0x55, 0x00, 0x02, 0xE5, 0xA5, 0x17}}}},
        {"type 0x5E is dropped", Concat({{0x55, 0x00, 0x02, 0x5E, 0x11, 0x18}, kValid60}), {{7, kValid60}}},
        {"length 1 is dropped", Concat({{0x55, 0x00, 0x01, 0x60, 0x34}, kValid60}), {{7, kValid60}}},
        {"bad escape is dropped", Concat({{0x55, 0x00, 0x02, 0x60, 0x5A, 0x02}, kValid60}), {{7, kValid60}}},
        {"bytes between frames are skipped", Concat({{0x00, 0x11, 0x22}, kValid60, {0x33}, kValid60}),
         {{7, kValid60}, {7, kValid60}}},
        {"0xA5 frame above 8192 bytes is dropped", LongA5Stream(), {{7, kValid60}}},
        {"0xA5 frame with a bad checksum reports 6", {0xA5, 0x01, 0x00, 0x60, 0x00}, {{6, {0xA5, 0x01, 0x00, 0x60, 0x00}}}},
        {"frame cut short delivers nothing", {0x55, 0x00, 0x04, 0x60, 0x11}, {}},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(c.expected, Decode(c.stream)) << c.name;
}

TEST(TstFrameTest, CommandFramesAreEncodedAndEscaped)
{
    struct Case {
        const char* name;
        bool modem;
        Bytes payload;
        Bytes wire;
    };
    const std::vector<Case> cases = {
        {"AP command escapes its payload", false, {0x55, 0x5A}, {0x55, 0x00, 0x02, 0x66, 0x5A, 0x01, 0x5A, 0x5A, 0x3E}},
        {"modem command sends 0x55 raw", true, {0x55}, {0x55, 0x00, 0x01, 0xD0, 0x55, 0xD1}},
        {"empty AP command", false, {}, {0x55, 0x00, 0x00, 0x66, 0x33}},
        {"modem checksum 0x55 is escaped", true, {0xD2, 0x00}, {0x55, 0x00, 0x02, 0xD0, 0xD2, 0x00, 0x5A, 0x01}},
    };
    for (const Case& c : cases) {
        Bytes out(131082);
        const int n = c.modem ? TstCommandEncoder::EncodeModemCommand(c.payload.data(), int(c.payload.size()), out.data(), int(out.size()))
                              : TstCommandEncoder::EncodeApCommand(c.payload.data(), int(c.payload.size()), out.data(), int(out.size()));
        out.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(c.wire, out) << c.name;
    }
}

TEST(TstFrameTest, EncoderRefusesWhatDoesNotFit)
{
    Bytes big(65536, 0x55);
    Bytes out(131082);
    EXPECT_EQ(0, TstCommandEncoder::EncodeApCommand(big.data(), 65536, out.data(), int(out.size())));
    // Every payload byte escaped: 65535 of them still fit the device's frame buffer.
    EXPECT_EQ(1 + 2 + 1 + 2 * 65535 + 1, TstCommandEncoder::EncodeApCommand(big.data(), 65535, out.data(), int(out.size())));
    EXPECT_EQ(0, TstCommandEncoder::EncodeApCommand(big.data(), 4, out.data(), 5));
    EXPECT_EQ(0, TstCommandEncoder::EncodeModemCommand(big.data(), 4, nullptr, 100));
}
