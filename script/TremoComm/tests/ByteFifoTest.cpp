#include "TremoComm/ByteFifo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using tremo::ByteFifo;

namespace {

std::vector<std::uint8_t> Sequence(int n, int start = 0)
{
    std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(start + i);
    return v;
}

}  // namespace

TEST(ByteFifoTest, CapacityEightHoldsSevenThenWriteBlocksUntilRead)
{
    ByteFifo fifo;
    ASSERT_TRUE(fifo.Allocate(8));
    const auto seven = Sequence(7);
    ASSERT_TRUE(fifo.Write(seven.data(), 7));
    EXPECT_TRUE(fifo.IsFull());
    EXPECT_EQ(7, fifo.Count());
    const std::uint8_t extra = 0x42;
    auto writer = std::async(std::launch::async, [&] { return fifo.Write(&extra, 1); });
    EXPECT_EQ(std::future_status::timeout, writer.wait_for(std::chrono::milliseconds(50)));
    std::uint8_t out[8] = {};
    ASSERT_EQ(7, fifo.Read(out, 8, 1000));
    ASSERT_EQ(std::future_status::ready, writer.wait_for(std::chrono::seconds(5)));
    EXPECT_TRUE(writer.get());
    ASSERT_EQ(1, fifo.Read(out, 8, 1000));
    EXPECT_EQ(0x42, out[0]);
}

TEST(ByteFifoTest, RefusesWritesAboveCapacityAtOnce)
{
    ByteFifo fifo;
    ASSERT_TRUE(fifo.Allocate(8));
    const auto nine = Sequence(9);
    EXPECT_FALSE(fifo.Write(nine.data(), 9));
    EXPECT_TRUE(fifo.IsEmpty());
    EXPECT_TRUE(fifo.Write(nine.data(), 0));
}

TEST(ByteFifoTest, ReadOnEmptyTimesOutWithZero)
{
    ByteFifo fifo;
    ASSERT_TRUE(fifo.Allocate(16));
    std::uint8_t out[4];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, fifo.Read(out, 4, 10));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9));
}

TEST(ByteFifoTest, ResetReleasesABlockedWriterWithFalse)
{
    ByteFifo fifo;
    ASSERT_TRUE(fifo.Allocate(4));
    const auto three = Sequence(3);
    ASSERT_TRUE(fifo.Write(three.data(), 3));
    auto writer = std::async(std::launch::async, [&] { return fifo.Write(three.data(), 2); });
    EXPECT_EQ(std::future_status::timeout, writer.wait_for(std::chrono::milliseconds(30)));
    fifo.Reset();
    ASSERT_EQ(std::future_status::ready, writer.wait_for(std::chrono::seconds(5)));
    EXPECT_FALSE(writer.get());
    EXPECT_FALSE(fifo.IsOpen());
    std::uint8_t out[4];
    EXPECT_EQ(0, fifo.Read(out, 4, 10));
}

TEST(ByteFifoTest, WrappedWriteReadsBackInOrder)
{
    ByteFifo fifo;
    ASSERT_TRUE(fifo.Allocate(8));
    const auto first = Sequence(6);
    ASSERT_TRUE(fifo.Write(first.data(), 6));
    std::uint8_t out[8];
    ASSERT_EQ(6, fifo.Read(out, 6, 100));
    const auto second = Sequence(5, 100);  // positions 6, 7, 0, 1, 2
    ASSERT_TRUE(fifo.Write(second.data(), 5));
    ASSERT_EQ(5, fifo.Read(out, 8, 100));
    EXPECT_EQ(second, std::vector<std::uint8_t>(out, out + 5));
}

TEST(ByteFifoTest, WaitForCountsBytes)
{
    ByteFifo fifo;
    EXPECT_FALSE(fifo.WaitFor(1, 10));
    ASSERT_TRUE(fifo.Allocate(32));
    const auto twelve = Sequence(12);
    ASSERT_TRUE(fifo.Write(twelve.data(), 11));
    EXPECT_FALSE(fifo.WaitFor(12, 10));
    ASSERT_TRUE(fifo.Write(twelve.data(), 1));
    EXPECT_TRUE(fifo.WaitFor(12, 10));
}
