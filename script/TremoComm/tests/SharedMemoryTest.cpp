/*
 * Passes data through shared memory between two ends, covering the single-block V1 channel, the V2
 * ring and the channels built on them. In the ring the producer creates first and the consumer
 * opens with the same sizes; a block is taken, filled and committed, then taken by the consumer
 * and released. Some tests also map the raw region and change its header, to see that an end
 * bounds what it reads there. The last tests plant an object under a name about to be opened and
 * expect a refusal that gives the name and the reason.
 */
#include "CTestReceiver.h"
#include "CTremoLogCapture.h"

#include "TremoComm/CTransactionRelayer.h"
#include "TremoComm/LogToolChannel.h"
#include "TremoComm/PostmanSharedMemoryChannel.h"
#include "TremoComm/SharedMemoryChannelV1.h"
#include "TremoComm/SharedMemoryClient.h"
#include "TremoComm/SharedMemoryError.h"
#include "TremoComm/SharedMemoryServer.h"

#include "TremoComm/MarkerLock.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"
#include "winapi/SharedEvent.h"
#include "winapi/SharedRegion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ByteArray = std::vector<std::uint8_t>;

namespace {

// The process id keeps parallel runs apart and the counter keeps calls apart: if the third call in
// process 4711 passes "postman_send", it yields "postman_send_4711_3". Shared objects can outlive
// a process, so a fixed name could meet remains of an earlier run.
std::string Unique(const char* base)
{
    static int counter = 0;
    return std::string(base) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

// Returns 0 when the ring opens, else the code of the error thrown. The client is destroyed on
// return, so a successful call does not keep the consumer's place occupied.
int ErrorOfClient(const std::string& base, std::uint32_t blockSize, std::uint32_t queueSize)
{
    try {
        tremo::SharedMemoryClientImpl client(base, blockSize, queueSize);
        return 0;
    } catch (const tremo::SharedMemoryError& e) {
        return e.code();
    }
}

// The producer's counterpart: the server lives only for the call, and 0 means that the ring could
// be created.
int ErrorOfServer(const std::string& base, std::uint32_t blockSize, std::uint32_t queueSize)
{
    try {
        tremo::SharedMemoryServer server;
        server.create(base, blockSize, queueSize, "");
        return 0;
    } catch (const tremo::SharedMemoryError& e) {
        return e.code();
    }
}

}  // namespace

TEST(SharedMemoryV1Test, RelaySendSplitsAtTheBlockCapacity)
{
    const std::string name = Unique("TREMO_V1");
    tremo::SharedMemoryChannelV1 reader;
    ASSERT_TRUE(reader.Open(name, 65536));
    tremo::CTransactionRelayer relayer;
    ASSERT_TRUE(relayer.Start(name, Unique("TREMO_V1_UNUSED"), nullptr));
    // A region of 65536 bytes leaves 65532 for data after a header of 4, so this message is one
    // byte too long for a single block and has to arrive as 65532 and 1.
    ByteArray message(65533);
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = std::uint8_t(i);
    std::vector<int> sizes;
    ByteArray received;
    // The reader needs a thread of its own, since the second piece can use the one block only
    // after the first has been taken. The vectors are read after the join and need no lock.
    std::thread peer([&] {
        ByteArray buffer(65536);
        for (int i = 0; i < 2; ++i) {
            const int n = reader.Receive(buffer.data(), int(buffer.size()));
            sizes.push_back(n);
            received.insert(received.end(), buffer.begin(), buffer.begin() + n);
        }
    });
    // The result is 1 for success, not a number of bytes or pieces; the empty message below gives
    // 0.
    EXPECT_EQ(1, relayer.Send(message.data(), int(message.size())));
    peer.join();
    EXPECT_EQ(std::vector<int>({65532, 1}), sizes);
    EXPECT_EQ(message, received);
    EXPECT_EQ(0, relayer.Send(message.data(), 0));
    relayer.Stop();
}

TEST(SharedMemoryV1Test, AnnouncedLengthAboveTheCapacityCopiesOnlyTheCapacity)
{
    const std::string name = Unique("TREMO_V1");
    tremo::SharedMemoryChannelV1 writer;
    tremo::SharedMemoryChannelV1 reader;
    ASSERT_TRUE(writer.Open(name, 64));
    ASSERT_TRUE(reader.Open(name, 64));
    tremo::SharedRegion raw;
    // Maps the same memory the two channels use, whose object is the channel name plus "_Map".
    // OpenExisting requires that a channel has created it before.
    ASSERT_TRUE(raw.Open(name + "_Map", 64, tremo::SharedRegion::Mode::OpenExisting));
    // The buffer is far larger than the region, so a result within 60 comes from the region's
    // capacity and not from the buffer size.
    auto future = std::async(std::launch::async, [&] {
        ByteArray buffer(1000);
        return reader.Receive(buffer.data(), int(buffer.size()));
    });
    const ByteArray small = {1, 2, 3};
    writer.SetSendTimeout(5000);
    std::thread sender([&] { writer.Send(small.data(), 3); });
    // The peer lies about the length after writing.
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        auto* header = static_cast<std::uint8_t*>(raw.Data());
        // On a little-endian machine this turns the length 3 into 0xFFFF, or 65535, while the
        // 64-byte region holds 60 bytes of data. It is repeated until the receive ends, because
        // the sender writes the true length at a moment the test does not know.
        header[0] = 0xFF;
        header[1] = 0xFF;
        std::this_thread::yield();
    }
    sender.join();
    // A bound rather than an exact value: the reader may see the true length 3 before it is
    // overwritten, or the false one and stop at 60.
    EXPECT_LE(future.get(), 60);
}

TEST(SharedMemoryV1Test, StoppingAWaitingRelayerReturnsPromptly)
{
    tremo::CTransactionRelayer relayer;
    ASSERT_TRUE(relayer.Start(Unique("TREMO_TX"), Unique("TREMO_RX"), nullptr));
    // Runs on another thread so that the wait can be limited. The future joins that thread when
    // destroyed, so a Stop that never returned would be reported here and then still hold the test
    // at its end.
    auto stopping = std::async(std::launch::async, [&] { relayer.Stop(); });
    EXPECT_EQ(std::future_status::ready, stopping.wait_for(std::chrono::seconds(5)));
}

TEST(SharedMemoryV2Test, ConsumerChecksTheRingItOpens)
{
    const std::string base = Unique("Tremo_Ring");
    // No producer has created the ring yet, so there is nothing to open, however valid the sizes
    // are.
    EXPECT_EQ(tremo::SharedMemoryError::OpenFailed, ErrorOfClient(base, 100, 10));
    tremo::SharedMemoryServer server;
    server.create(base, 100, 10, "");
    struct Case {
        std::uint32_t blockSize;
        std::uint32_t queueSize;
        int error;
    };
    // Sizes that no ring can have are told apart from sizes that differ from this ring's. Rings of
    // 9 blocks or of 90 bytes a block would fit into the existing mapping and count as unmatched;
    // 11 blocks need more memory than the producer mapped and end in a different error.
    const std::vector<Case> cases = {
        {100, 10, 0},
        {100, 3, tremo::SharedMemoryError::InvalidParameter},
        {0, 10, tremo::SharedMemoryError::InvalidParameter},
        {100, 9, tremo::SharedMemoryError::UnmatchedParameter},
        {90, 10, tremo::SharedMemoryError::UnmatchedParameter},
        {100, 11, tremo::SharedMemoryError::UnknownError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error, ErrorOfClient(base, c.blockSize, c.queueSize)) << c.blockSize << "x" << c.queueSize;
    // Mixed case names the same ring; a second consumer or producer is refused.
    tremo::SharedMemoryClientImpl first(base.substr(0, 6) + "RING" + base.substr(10), 100, 10);
    // The client above still holds the ring under its other spelling, so the very sizes accepted
    // in the table now fail.
    EXPECT_EQ(tremo::SharedMemoryError::OpenFailed, ErrorOfClient(base, 100, 10));
    // The producer's side is marked as open whatever the second one asks for.
    for (const std::string& name : {base, base.substr(0, 6) + "RING" + base.substr(10)})
        for (const std::uint32_t blockSize : {100u, 90u})
            EXPECT_EQ(tremo::SharedMemoryError::OpenFailed, ErrorOfServer(name, blockSize, 10)) << name << " " << blockSize;
    // Code 2 has a name of its own; 9 has none and falls back to UnknownError.
    EXPECT_STREQ("UnmatchedParameter", tremo::SharedMemoryError(2).what());
    EXPECT_STREQ("UnknownError", tremo::SharedMemoryError(9).what());
}

TEST(SharedMemoryV2Test, SmallestRingHoldsThreeBlocks)
{
    const std::string base = Unique("tremo_ring");
    tremo::SharedMemoryServer server;
    // Four slots hold three blocks: one stays empty, so that equal indexes can mean an empty ring.
    // Counted from 0, three commits bring the write index to 3, and a fourth would wrap it to 0,
    // where the read index stands.
    server.create(base, 8, 4, "");
    tremo::SharedMemoryClient client;
    client.open(base, 8, 4);
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* block = server.takeFreeBlock();
        ASSERT_TRUE(block) << i;
        // The lengths 1, 2 and 3 tell the blocks apart, so the reading loop also proves their
        // order.
        block->length = i + 1;
        server.commitBlock(block);
    }
    EXPECT_FALSE(server.takeFreeBlock());
    std::uint32_t size = 0;
    for (std::uint32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(client.take(10, &size));
        EXPECT_EQ(i + 1, size);
        EXPECT_FALSE(client.take(10, &size));  // one block at a time
        // Ends the hold on the current block; until then take yields nothing, even with further
        // blocks committed.
        client.release();
    }
    EXPECT_FALSE(client.take(10, &size));
    // The producer was refused while three blocks were waiting; the releases have given it room
    // again.
    EXPECT_TRUE(server.takeFreeBlock());
}

TEST(SharedMemoryV2Test, PostmanCommitsPiecesOfAHundredBytes)
{
    const std::string sendName = Unique("postman_send");
    const std::string receiveName = Unique("postman_receive");
    tremo::SharedMemoryServer peer;
    // The channel consumes this ring, so it has to exist before Open. Its sizes have to be those
    // the channel expects, since a consumer with other sizes is refused.
    peer.create(receiveName, 300, 50000, "");
    tremo::PostmanSharedMemoryChannel channel;
    // The names are seen from the channel: first the ring it sends on, then the one it receives
    // from.
    const char* names[2] = {sendName.c_str(), receiveName.c_str()};
    ASSERT_EQ(0, channel.Control(0x2002, names, nullptr));
    CTestReceiver sink;
    channel.SetSink(&sink);
    ASSERT_TRUE(channel.Open());
    tremo::SharedMemoryClient reader;
    // Possible only after Open, which creates the sending ring.
    reader.open(sendName, 100, 660);
    struct Case {
        int size;
        std::vector<std::uint32_t> pieces;
    };
    // A piece shorter than 100 bytes ends a message. 250 bytes give 100, 100 and 50; exactly 100
    // need an empty piece after them, and an empty message is a single empty piece.
    const std::vector<Case> cases = {{0, {0}}, {100, {100, 0}}, {250, {100, 100, 50}}};
    ByteArray message(250, 0x42);
    for (const Case& c : cases) {
        // Send takes the size through a pointer to a plain int, so it gets a copy and the constant
        // table stays as it is.
        int size = c.size;
        ASSERT_TRUE(channel.Send(message.data(), &size));
        std::vector<std::uint32_t> pieces;
        std::uint32_t length = 0;
        // The loop ends at the first take that finds nothing within its wait, so it collects the
        // pieces of one message and leaves the ring empty for the next case.
        while (reader.take(10, &length)) {
            pieces.push_back(length);
            reader.release();
        }
        EXPECT_EQ(c.pieces, pieces) << c.size;
    }
    // What the peer sends reaches the sink block by block.
    auto* block = peer.takeFreeBlock();
    ASSERT_TRUE(block);
    block->length = 3;
    block->payload[0] = 'a';
    block->payload[1] = 'b';
    block->payload[2] = 'c';
    peer.commitBlock(block);
    EXPECT_TRUE(sink.WaitForBytes(3));
    channel.Close();
}

TEST(SharedMemoryV2Test, PostmanOpenWithoutThePeerRingFailsAndCanBeRetried)
{
    CTremoLogCapture log;
    const std::string receiveName = Unique("postman_late");
    tremo::PostmanSharedMemoryChannel channel;
    const std::string sendName = Unique("postman_send");
    const char* names[2] = {sendName.c_str(), receiveName.c_str()};
    channel.Control(0x2002, names, nullptr);
    CTestReceiver sink;
    channel.SetSink(&sink);
    EXPECT_FALSE(channel.Open());
    EXPECT_TRUE(log.HasContaining("[PostmanSharedMemoryChannel] Exception occurred when create SharedMemoryClient: OpenFailed."));
    tremo::SharedMemoryServer peer;
    peer.create(receiveName, 300, 50000, "");
    // The same channel is opened again without repeating the names. A second producer of an open
    // ring is refused, so the failed attempt must not have left the sending ring marked as open.
    EXPECT_TRUE(channel.Open());
    channel.Close();
}

TEST(LogToolChannelTest, WrapsMessagesIntoMuxFramesOfSourceZero)
{
    const std::string toolSend = Unique("TOOL_TO_MODULE");
    const std::string moduleSend = Unique("MODULE_TO_TOOL");
    tremo::LogToolChannel channel(true);
    // A null entry leaves that direction alone, so the two names can be set in separate calls.
    const char* names[2] = {moduleSend.c_str(), nullptr};
    ASSERT_EQ(0, channel.Control(0x2002, names, nullptr));
    const char* receive[2] = {nullptr, toolSend.c_str()};
    ASSERT_EQ(0, channel.Control(0x2002, receive, nullptr));
    CTestReceiver sink;
    channel.SetSink(&sink);
    ASSERT_TRUE(channel.Open());
    tremo::SharedMemoryChannelV1 tool;
    ASSERT_TRUE(tool.Open(toolSend, 65536, false));
    const ByteArray message = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(10, tool.Write(message.data(), 10));
    // Sixteen bytes are the 10 of the message behind a header of 6.
    ASSERT_TRUE(sink.WaitForBytes(16));
    const ByteArray bytes = sink.Bytes();
    // The last two header bytes are the message length 10, low byte first.
    EXPECT_EQ(ByteArray({0xAC, 0xCA, 0x00, 0xFF, 0x0A, 0x00}), ByteArray(bytes.begin(), bytes.begin() + 6));
    EXPECT_EQ(message, ByteArray(bytes.begin() + 6, bytes.end()));
    // Nobody takes what the module sends: it is withdrawn after the time-out.
    std::int32_t timeout = 50;
    // Keeps the Send below, which has no taker, from holding up the test.
    channel.Control(0x2001, &timeout, nullptr);
    int length = 3;
    EXPECT_FALSE(channel.Send(message.data(), &length));
    channel.Close();
}

TEST(SharedMemoryV2Test, IndexesAndLengthsFromThePeerAreCheckedBeforeUse)
{
    const std::string base = Unique("tremo_checked");
    tremo::SharedMemoryServer server;
    server.create(base, 8, 4, "");
    tremo::SharedMemoryClient client;
    client.open(base, 8, 4);
    tremo::SharedRegion raw;
    // Uses the ring's own rules for object name and mapping size, so the header changed below is
    // the one both ends read.
    ASSERT_TRUE(raw.Open(tremo::RingObjectName(base, "_MapV2"), tremo::RingMappingSize(8, 4), tremo::SharedRegion::Mode::OpenExisting));
    auto* header = static_cast<tremo::SharedMemoryHeaderV2*>(raw.Data());
    // A block whose length claims more than the block holds is cut to the block.
    auto* block = server.takeFreeBlock();
    ASSERT_TRUE(block);
    // Claims 16777215 bytes for a block that holds 8.
    block->length = 0xFFFFFF;
    server.commitBlock(block);
    std::uint32_t size = 0;
    ASSERT_TRUE(client.take(10, &size));
    EXPECT_EQ(8u, size);
    // While a block is held take yields nothing anyway; without this release the next check would
    // pass whatever the write index was.
    client.release();
    // A write index out of the ring reads as empty; a read index out of it as full.
    header->writeIndex = 99999;
    EXPECT_FALSE(client.take(10, &size));
    // Back to 1, where the single commit left it, so that only the read index is out of range in
    // the last check.
    header->writeIndex = 1;
    header->readIndex = 77777;
    EXPECT_FALSE(server.takeFreeBlock());
}

TEST(LogToolChannelTest, NamesTooLongForTheEventNamesAreRefused)
{
    tremo::LogToolChannel channel(false);
    // The limit lies exactly between these two: 121 characters are accepted and 122 refused. A
    // null instead of the pair of names is refused as well.
    const std::string longest(121, 'N');
    const std::string tooLong(122, 'N');
    const char* fits[2] = {longest.c_str(), nullptr};
    const char* refused[2] = {nullptr, tooLong.c_str()};
    EXPECT_EQ(0, channel.Control(0x2002, fits, nullptr));
    EXPECT_EQ(-1, channel.Control(0x2002, refused, nullptr));
    EXPECT_EQ(-1, channel.Control(0x2002, nullptr, nullptr));
}

namespace {

// An object planted under a name the module and its peers will open: made first by another user,
// or the user's own but open to others.
struct SPlantedObjectCase {
    const char* what;
    bool otherUser;
    // Applied to the user's own objects; the one made by the other user gets mode 600 from the
    // shell command.
    mode_t mode;
    const char* why;  // the start of the refusal's reason
};

std::vector<SPlantedObjectCase> CasesOfPlantedObject()
{
    // The first object is closed to others, so its owner alone has to be the reason. The other two
    // texts stop before the uid, which depends on who runs the test.
    return {
        {"made by another user", true, 0600, "it belongs to another user (uid 65534)"},
        {"others may read it", false, 0644, "others may use it (mode 644, owner uid "},
        {"open to the group", false, 0660, "others may use it (mode 660, owner uid "},
    };
}

// Plants the shared object systemName as the case says; empty, or why the case cannot run here.
std::string PlantObject(const SPlantedObjectCase& c, const std::string& systemName)
{
    if (c.otherUser) {
        if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
            return why;
        // On Linux shared memory objects appear as files in /dev/shm, so a shell running as the
        // other user can make one with a plain write.
        const std::string file = "/dev/shm" + systemName;
        if (quiltest::RunAsOtherUser("echo planted > " + file + " && chmod 600 " + file) != 0)
            return "the other user could not make " + file;
        return std::string();
    }
    // O_EXCL makes sure the object is created here and not one found under the name.
    const int fd = ::shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    // The umask can reduce the mode given at creation, 0660 to 0640 with a umask of 022, so it is
    // set afterwards. The size of 4096 exceeds the 64 bytes asked for below, so the object is not
    // too small for them.
    if (fd < 0 || ::fchmod(fd, c.mode) != 0 || ::ftruncate(fd, 4096) != 0)
        return "cannot plant " + systemName;
    ::close(fd);
    return std::string();
}

}  // namespace

// What the module and its peers open by a predictable name is theirs alone: an object that is
// there already (the region, its companion count, an event, a ring's marker) is refused with its
// name and the reason when another user owns it or others may use it, so nothing that passes
// through it reaches them.
TEST(SharedMemoryTrustTest, AnObjectNotTheUsersAloneIsRefusedWithItsNameAndTheReason)
{
    struct SOpener {
        const char* what;
        const char* suffix;  // the object planted: the opened name's system name plus this
        std::function<std::string(const std::string& name)> open;  // the refusal, empty when opened
    };
    const std::vector<SOpener> openers = {
        {"a region", "",
         [](const std::string& name) {
             tremo::SharedRegion region;
             if (region.Open(name, 64, tremo::SharedRegion::Mode::CreateOrOpen))
                 return std::string();
             // The kind of failure is checked besides the text, so that a caller can tell a
             // foreign object from other errors.
             EXPECT_EQ(region.LastFailure(), tremo::SharedRegion::Failure::Foreign);
             return region.LastError();
         }},
        {"a region's companion", ".life",
         [](const std::string& name) {
             // The region's own name is free here and only the companion is planted, so the
             // refusal has to name the object ending in .life.
             tremo::SharedRegion region;
             return region.Open(name, 64, tremo::SharedRegion::Mode::CreateOrOpen) ? std::string() : region.LastError();
         }},
        {"an event", "",
         [](const std::string& name) {
             tremo::SharedEvent event;
             return event.Open(name, true) ? std::string() : event.LastError();
         }},
        {"a ring's marker", "",
         [](const std::string& name) {
             tremo::MarkerLock marker;
             return marker.Acquire(name) ? std::string() : marker.Error();
         }},
    };
    for (const SPlantedObjectCase& c : CasesOfPlantedObject()) {
        for (const SOpener& opener : openers) {
            SCOPED_TRACE(std::string(c.what) + ", " + opener.what);
            // A new name for each combination keeps what one opener leaves behind from deciding
            // the result of the next.
            const std::string name = Unique("TREMO_PLANTED");
            const std::string planted = tremo::SharedRegion::SystemName(name) + opener.suffix;
            if (const std::string why = PlantObject(c, planted); !why.empty()) {
                std::printf("skipped \"%s\": %s\n", c.what, why.c_str());
                // Whether the case can be planted does not depend on the opener, so one message
                // stands for all of them.
                break;
            }
            const std::string refusal = opener.open(name);
            // A search allowed to match only at position 0 is a test for a prefix: the refusal has
            // to begin with the object's name and the reason, and may go on with details such as
            // the uid.
            EXPECT_EQ(refusal.rfind(planted + ": " + c.why, 0), 0u) << refusal;
            struct stat st {};
            // A refusal must not remove the object, so it has to be there still before the test
            // itself unlinks it.
            EXPECT_EQ(::stat(("/dev/shm" + planted).c_str(), &st), 0) << "another's object stays where it is";
            ::shm_unlink(planted.c_str());
            ::shm_unlink((tremo::SharedRegion::SystemName(name) + ".life").c_str());
        }
    }
}

// The relaying peer maps the blocks the module reads: one planted first is refused before anything
// is relayed, and the peer says which and why.
TEST(SharedMemoryTrustTest, TheRelayPeerRefusesABlockNotTheUsersAlone)
{
    for (const SPlantedObjectCase& c : CasesOfPlantedObject()) {
        SCOPED_TRACE(c.what);
        const std::string rx = Unique("TREMO_PLANTED_RX"), tx = Unique("TREMO_PLANTED_TX");
        const std::string planted = tremo::SharedRegion::SystemName(rx + "_Map");
        if (const std::string why = PlantObject(c, planted); !why.empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, why.c_str());
            continue;
        }
        // A peer that opened the blocks could go on running, so timeout ends it after 10 seconds.
        // The pipe carries standard output alone, hence the redirection that brings the error text
        // along.
        const std::string command = "timeout 10 " + std::string(quiltest::BinDir()) + "/tremo-relaypeer /dev/null " + rx +
                                    " " + tx + " 2>&1";
        std::string output;
        // Should popen fail, -1 does not count as a normal exit, and the check below fails instead
        // of passing unnoticed.
        int status = -1;
        if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            std::size_t n;
            // Reads until the peer closes its output, so pclose does not cut off a peer that is
            // still writing.
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                output.append(buffer, n);
            status = ::pclose(pipe);
        }
        // The status 1 has to come from the peer itself; a run ended by timeout would give 124.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
        EXPECT_EQ(output.find("READY"), std::string::npos) << output;
        EXPECT_NE(output.find("tremo-relaypeer: cannot open the blocks: " + planted + ": " + c.why), std::string::npos)
            << output;
        ::shm_unlink(planted.c_str());
    }
}
