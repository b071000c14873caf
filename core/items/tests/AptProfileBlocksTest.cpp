// The APT profile record and the target's blocks: which values each block carries and that a
// record comes back whole from its blocks.
#include <cstring>

#include <gtest/gtest.h>

#include <QByteArray>

#include "items/multirat/SAptProfileRecord.h"

namespace {

// A record whose every carried value differs from its neighbours; the unused bytes stay zero
// and the chunks from blockCount on are zero, as a record read from the target has them.
SAptProfileRecord Sample(int blockCount)
{
    SAptProfileRecord r{};
    int next = 1;
    const auto fill16 = [&](std::int16_t* values, int count) {
        for (int i = 0; i < count; ++i)
            values[i] = static_cast<std::int16_t>(next++ * (i % 2 ? -1 : 1));
    };
    r.band = 41;
    r.route = 7;
    r.temperatureIndex = 3;
    r.paSectionNumber = 8;
    r.paModeNumber = 3;
    for (QUIL_V7AptPaModeEntry& mode : r.paModes) {
        mode.modeMap = static_cast<std::uint8_t>(next++);
        mode.dcdcLevel = static_cast<std::uint8_t>(next++);
        mode.qam256Usage = static_cast<std::uint8_t>(next++ % 2);
        mode.prf = static_cast<std::int16_t>(-next++);
        mode.paGain = static_cast<std::int16_t>(next++);
    }
    for (int pa = 0; pa < QUIL_V7_APT_PAS; ++pa) {
        fill16(r.temperatureOffsetPaGain[pa], QUIL_V7_APT_TEMPERATURES);
        fill16(r.temperatureOffsetPowerDetector[pa], QUIL_V7_APT_TEMPERATURES);
        r.prfIndex[pa] = static_cast<std::uint8_t>(next++);
        r.couplerLoss[pa] = static_cast<std::int16_t>(-next++);
        fill16(r.txCompPaGain[pa], 16 * blockCount);
        fill16(r.txCompPowerDetector[pa], 16 * blockCount);
    }
    r.blockCount = blockCount;
    for (int i = 0; i < 16 * blockCount; ++i)
        r.frequencies[i] = 1920000u + 100u * static_cast<unsigned>(i);
    return r;
}

QByteArray Bytes(const SAptProfileRecord& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof(r));
}

TEST(AptProfileBlocksTest, BlockBCarriesItsSixteenPointsAndTheScalars)
{
    const SAptProfileRecord r = Sample(4);
    const QUIL_V7AptBlock block = apt_blocks::BlockOf(r, 2);
    EXPECT_EQ(block.band, 41);
    EXPECT_EQ(block.paSectionNumber, 8);
    EXPECT_EQ(block.paModes[9].paGain, r.paModes[9].paGain);
    EXPECT_EQ(block.couplerLoss[2], r.couplerLoss[2]);
    EXPECT_EQ(block.frequencies[0], r.frequencies[32]);
    EXPECT_EQ(block.frequencies[15], r.frequencies[47]);
    EXPECT_EQ(block.pa[1].prfIndex, r.prfIndex[1]);
    EXPECT_EQ(block.pa[2].txCompPaGain[0], r.txCompPaGain[2][32]);
    EXPECT_EQ(block.pa[0].txCompPowerDetector[15], r.txCompPowerDetector[0][47]);
    EXPECT_EQ(block.pa[2].temperatureOffsetPaGain[7], r.temperatureOffsetPaGain[2][7]);
    EXPECT_EQ(block.pa[1].temperatureOffsetPowerDetector[0], r.temperatureOffsetPowerDetector[1][0]);
    EXPECT_EQ(block.reserved450[0], 0);
}

TEST(AptProfileBlocksTest, ARecordComesBackWholeFromItsBlocks)
{
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        const SAptProfileRecord r = Sample(count);
        QUIL_V7AptBlock blocks[4];
        for (int b = 0; b < 4; ++b)
            blocks[b] = apt_blocks::BlockOf(Sample(4), b);  // blocks beyond the count hold data
        for (int b = 0; b < count; ++b)
            blocks[b] = apt_blocks::BlockOf(r, b);
        SAptProfileRecord back;
        std::memset(&back, 0xA5, sizeof(back));  // nothing of what was there before may stay
        apt_blocks::RecordFromBlocks(blocks, count, 7, &back);
        EXPECT_EQ(Bytes(back), Bytes(r));
    }
}

}  // namespace
