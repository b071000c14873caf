#include "CPtyPair.h"

#include "TremoComm/DeviceObject.h"
#include "TremoComm/IoChannel.h"
#include "TremoComm/Link.h"
#include "TremoComm/MuxLink.h"
#include "TremoComm/SharedMemoryChannelV1.h"
#include "TremoComm/TstLink.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <thread>

using tremo::DeviceObject;
using tremo::MessageRecord;
using ByteVector = std::vector<std::uint8_t>;

namespace {

// No COM ports at all unless a test makes some.
class DeviceObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("TREMO_SYSFS_ROOT", m_emptySysfs.path().toUtf8().constData(), 1); }
    void TearDown() override { ::unsetenv("TREMO_SYSFS_ROOT"); }
    QTemporaryDir m_emptySysfs;
};

// A ZHQ frame of type 9 carrying one modem primitive with the given local bytes.
ByteVector ModemPrimitiveFrame(const ByteVector& local, const ByteVector& peer = {}, std::uint32_t src = 7)
{
    ByteVector body = {std::uint8_t(src), 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
    body.push_back(std::uint8_t(local.size()));
    body.push_back(std::uint8_t(local.size() >> 8));
    body.push_back(std::uint8_t(peer.size()));
    body.push_back(std::uint8_t(peer.size() >> 8));
    body.insert(body.end(), local.begin(), local.end());
    body.insert(body.end(), peer.begin(), peer.end());
    ByteVector frame = {0x00, 0x09, std::uint8_t(body.size()), std::uint8_t(body.size() >> 8)};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

ByteVector LocalWithKeys(std::uint16_t key1, std::uint16_t key2, std::uint8_t tag)
{
    return {tag, 0, 0, 0, std::uint8_t(key1), std::uint8_t(key1 >> 8), std::uint8_t(key2), std::uint8_t(key2 >> 8)};
}

void DeliverModem(DeviceObject& device, const ByteVector& frame)
{
    DeviceObject::ZhqFrameCallback(4, frame.data(), int(frame.size()), nullptr, &device);
}

std::string UniqueName(const char* base)
{
    return std::string(base) + "_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand());
}

}  // namespace

TEST_F(DeviceObjectTest, ConnectStringsSetTheParameters)
{
    struct Case {
        const char* text;
        int deviceType;
        int mode;
        int comPort;
        int baudRate;
        int flowControl;
        bool tstLink;
    };
    const std::vector<Case> cases = {
        {"mode=usb;comport=auto", 0, 8, 0, 1500000, 0, true},
        {"DEVICE=MD;MODE=RS232;COMPORT=7;BAUDRATE=921600", 1, 0, 7, 921600, 0, false},
        {"device=md;mode=rs232;comport=7;baudrate=921600", 1, 0, 7, 921600, 0, false},
        {"FLOWCONTROL=2", 0, 8, 0, 1500000, 2, true},
        {" MODE=IPC", 0, 8, 0, 1500000, 0, true},
        {"MODE;DEVICE=TMD", 2, 8, 0, 1500000, 0, false},
        {"DEVICE=XYZ;MODE=FOO", 0, 8, 0, 1500000, 0, true},
        {"MODE=IPC;MODE=RS232;COMPORT=abc", 0, 0, 0, 1500000, 0, true},
        {"mode=wprs232;comport=12x", 0, 8, 12, 1500000, 0, true},
    };
    for (const Case& c : cases) {
        DeviceObject device;
        EXPECT_TRUE(device.connect(c.text)) << c.text;
        EXPECT_EQ(c.deviceType, device.DeviceType()) << c.text;
        EXPECT_EQ(c.mode, device.Params().mode) << c.text;
        EXPECT_EQ(c.comPort, device.Params().comPort) << c.text;
        EXPECT_EQ(c.baudRate, device.Params().baudRate) << c.text;
        EXPECT_EQ(c.flowControl, device.Params().flowControl) << c.text;
        EXPECT_EQ(c.tstLink, dynamic_cast<tremo::TstLink*>(device.PrimaryLink()) != nullptr) << c.text;
        EXPECT_FALSE(device.HasRelayer()) << c.text;
    }
}

TEST_F(DeviceObjectTest, RelayConnectTakesUpperCaseNamesAndMakesARelayer)
{
    DeviceObject device;
    EXPECT_EQ("TREMO_IPC_PORT1", device.TxName());
    EXPECT_EQ("TREMO_IPC_PORT0", device.RxName());
    ASSERT_TRUE(device.connect("mode=relay;tx=a;rx=b"));
    EXPECT_EQ(7, device.Params().mode);
    EXPECT_EQ("A", device.TxName());
    EXPECT_EQ("B", device.RxName());
    EXPECT_TRUE(device.HasRelayer());
}

TEST_F(DeviceObjectTest, ModemQueueKeepsAtMost301AndDropsTheOldest)
{
    DeviceObject device;
    for (int i = 0; i < 302; ++i)
        DeliverModem(device, ModemPrimitiveFrame(LocalWithKeys(0x10, 0x20, std::uint8_t(i))));
    EXPECT_EQ(301u, device.QueueSize(MessageRecord::kModemPrimitive));
    auto oldest = device.takeModemMessage(0x10, 0x20);
    ASSERT_TRUE(oldest);
    EXPECT_EQ(1, oldest->localBuffer[0]);
    EXPECT_EQ(300u, device.QueueSize(MessageRecord::kModemPrimitive));
}

TEST_F(DeviceObjectTest, TakingMatchesKeysAndRemovesTheMessage)
{
    DeviceObject device;
    DeliverModem(device, ModemPrimitiveFrame({}));  // no local bytes: never matches
    DeliverModem(device, ModemPrimitiveFrame(LocalWithKeys(0x10, 0x01, 1)));
    DeliverModem(device, ModemPrimitiveFrame(LocalWithKeys(0x10, 0x02, 2), {0xEE}));
    DeliverModem(device, ModemPrimitiveFrame(LocalWithKeys(0x11, 0x02, 3)));
    EXPECT_FALSE(device.takeModemMessage(0x12, 0xFFFFFFFF));
    auto any = device.takeModemMessage(0x10, 0xFFFFFFFF);
    ASSERT_TRUE(any);
    EXPECT_EQ(1, any->localBuffer[0]);
    auto exact = device.takeModemMessage(0x10, 0x02);
    ASSERT_TRUE(exact);
    EXPECT_EQ(2, exact->localBuffer[0]);
    EXPECT_EQ(7u, exact->src);
    EXPECT_EQ(4u, exact->messageId);
    EXPECT_EQ(ByteVector({0xEE}), exact->peerBuffer);
    EXPECT_FALSE(device.takeModemMessage(0x10, 0x02));
    EXPECT_EQ(2u, device.QueueSize(MessageRecord::kModemPrimitive));
}

TEST_F(DeviceObjectTest, DecodersNeverReachBeyondTheFrame)
{
    ByteVector frame = ModemPrimitiveFrame(LocalWithKeys(1, 2, 3), {9, 9});
    // Declared peer size larger than what arrived.
    ByteVector overlong = frame;
    overlong[4 + 18] = 0x40;
    EXPECT_FALSE(DeviceObject::DecodeModemFrame(overlong.data(), int(overlong.size()), 0));
    EXPECT_FALSE(DeviceObject::DecodeModemFrame(frame.data(), 20, 0));
    ASSERT_TRUE(DeviceObject::DecodeModemFrame(frame.data(), int(frame.size()), 0));
    // With the extension flag the record starts 4 bytes later.
    ByteVector extended = {0x20, 0x09, 0, 0, 0xA, 0xB, 0xC, 0xD};
    extended.insert(extended.end(), frame.begin() + 4, frame.end());
    auto record = DeviceObject::DecodeModemFrame(extended.data(), int(extended.size()), 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(7u, record->src);
    // A text frame is cut at 2047 bytes.
    ByteVector text = {0x00, 0x03, 0, 0, 0, 0, 0, 0};
    text.resize(text.size() + 3000, 'x');
    auto textRecord = DeviceObject::DecodeModemFrame(text.data(), int(text.size()), 1);
    ASSERT_TRUE(textRecord);
    EXPECT_EQ(2047u, textRecord->text.size());
    // AP primitive with local size beyond the frame.
    const ByteVector ap = {0x55, 0x00, 0x08, 0x60, 0x10, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00};
    EXPECT_FALSE(DeviceObject::DecodeApPrimitive(ap.data(), int(ap.size())));
    const ByteVector apText = {0x55, 0, 0, 0x65, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 'h', 'i', 0, 'x', 0};
    auto apTextRecord = DeviceObject::DecodeApText(apText.data(), int(apText.size()));
    ASSERT_TRUE(apTextRecord);
    EXPECT_EQ("hi", apTextRecord->text);
}

TEST_F(DeviceObjectTest, ReceivedTstStreamFillsTheApAndTunnelledModemQueues)
{
    DeviceObject device;
    const std::string rx = UniqueName("TREMO_TEST_RX");
    ASSERT_TRUE(device.connect("mode=relay;tx=" + UniqueName("TREMO_TEST_TX") + ";rx=" + rx));
    ASSERT_TRUE(device.start());
    // An AP primitive with keys 0x0102 / 0x0304 and no peer bytes.
    const ByteVector local = {0x02, 0x01, 0x04, 0x03};
    ByteVector ap = {0x55, 0x00, 0x00, 0x60, 0x04, 0x00, 0x00, 0x00};
    ap.insert(ap.end(), local.begin(), local.end());
    ap[2] = std::uint8_t(ap.size() - 3);
    std::uint8_t checksum = 0;
    for (std::uint8_t b : ap)
        checksum ^= b;
    ap.push_back(checksum);
    // A modem primitive tunnelled as MUX source 0 in a TST frame of type 0xD5.
    ByteVector zhq = {0xAC, 0xDB, 0xCF, 0xE5};
    const ByteVector primitive = ModemPrimitiveFrame(LocalWithKeys(0x44, 0x55, 9));
    zhq.insert(zhq.end(), primitive.begin(), primitive.end());
    ByteVector mux = {0xAC, 0xCA, 0x00, 0xFF, std::uint8_t(zhq.size()), 0x00};
    mux.insert(mux.end(), zhq.begin(), zhq.end());
    ByteVector tunnel = {0x55, 0x00, std::uint8_t(mux.size() + 1), 0xD5};
    tunnel.insert(tunnel.end(), mux.begin(), mux.end());
    checksum = 0;
    for (std::uint8_t b : tunnel)
        checksum ^= b;
    tunnel.push_back(checksum);
    ByteVector stream = ap;
    stream.insert(stream.end(), tunnel.begin(), tunnel.end());
    // What the relaying process received from the handset.
    tremo::SharedMemoryChannelV1 peer;
    ASSERT_TRUE(peer.Open(rx, 65536));
    ASSERT_EQ(int(stream.size()), peer.Send(stream.data(), int(stream.size())));
    ASSERT_TRUE(QuilWaitFor([&] { return device.QueueSize(MessageRecord::kApPrimitive) == 1; }));
    ASSERT_TRUE(QuilWaitFor([&] { return device.QueueSize(MessageRecord::kModemPrimitive) == 1; }));
    auto apRecord = device.takeApMessage(0x0102, 0x0304);
    ASSERT_TRUE(apRecord);
    EXPECT_EQ(local, apRecord->localBuffer);
    EXPECT_TRUE(device.takeModemMessage(0x44, 0x55));
    EXPECT_EQ(0, device.disconnect());
}

TEST_F(DeviceObjectTest, RelaySendsGoToTheTxBlock)
{
    DeviceObject device;
    const std::string tx = UniqueName("TREMO_TEST_TX");
    ASSERT_TRUE(device.connect("mode=relay;rx=" + UniqueName("TREMO_TEST_RX") + ";tx=" + tx));
    ASSERT_TRUE(device.start());
    tremo::SharedMemoryChannelV1 peer;
    ASSERT_TRUE(peer.Open(tx, 65536));
    ByteVector received(65536);
    std::thread reader([&] { received.resize(static_cast<std::size_t>(peer.Receive(received.data(), int(received.size())))); });
    const ByteVector payload = {0x55, 0x5A};
    EXPECT_TRUE(device.sendApCommand(payload.data(), 2));
    reader.join();
    EXPECT_EQ(ByteVector({0x55, 0x00, 0x02, 0x66, 0x5A, 0x01, 0x5A, 0x5A, 0x3E}), received);
}

namespace {

// A TST frame of the type (0xD5 unless given) carrying one MUX frame of source 0.
ByteVector TunnelFrame(const ByteVector& zhq, std::uint8_t type = 0xD5)
{
    ByteVector mux = {0xAC, 0xCA, 0x00, 0xFF, std::uint8_t(zhq.size()), 0x00};
    mux.insert(mux.end(), zhq.begin(), zhq.end());
    ByteVector frame = {0x55, 0x00, std::uint8_t(mux.size() + 1), type};
    frame.insert(frame.end(), mux.begin(), mux.end());
    std::uint8_t checksum = 0;
    for (std::uint8_t b : frame)
        checksum ^= b;
    frame.push_back(checksum);
    return frame;
}

}  // namespace

TEST_F(DeviceObjectTest, WhatTheHandsetSendsAtOnceReachesTheTunnelledModemLink)
{
    CPtyPair pty(91);
    // The handset answers the port's handshake at once with the modem log's first sync marker.
    std::thread handset([&] {
        if (CPtyPair::Contains(pty.ReadUntil({0xAC, 0xDB, 0xCF, 0xE5}), {0xAC, 0xDB, 0xCF, 0xE5}))
            pty.Write(TunnelFrame({0xAC, 0xDB, 0xCF, 0xE5}));
    });
    DeviceObject device;
    ASSERT_TRUE(device.connect("mode=usb;comport=91"));
    ASSERT_TRUE(device.start());
    handset.join();
    pty.Write(TunnelFrame(ModemPrimitiveFrame(LocalWithKeys(0x31, 0x32, 1))));
    EXPECT_TRUE(QuilWaitFor([&] { return device.QueueSize(MessageRecord::kModemPrimitive) == 1; }));
    EXPECT_EQ(0, device.disconnect());
}

TEST_F(DeviceObjectTest, OnlyTheTwoTunnelledTypeRangesReachTheModemLog)
{
    DeviceObject device;
    ASSERT_TRUE(device.connect("mode=relay;tx=" + UniqueName("TREMO_TEST_TX") + ";rx=" + UniqueName("TREMO_TEST_RX")));
    ASSERT_TRUE(device.start());
    auto deliver = [&](std::uint8_t type, std::uint16_t key) {
        ByteVector zhq = {0xAC, 0xDB, 0xCF, 0xE5};
        const ByteVector primitive = ModemPrimitiveFrame(LocalWithKeys(key, 1, 0));
        zhq.insert(zhq.end(), primitive.begin(), primitive.end());
        const ByteVector frame = TunnelFrame(zhq, type);
        // Delivered as a complete frame of a known type, so only the device's own classes decide.
        DeviceObject::TstFrameCallback(7, frame.data(), int(frame.size()), nullptr, &device);
    };
    // Each frame is injected in order: once a later frame's record is there, an earlier one's
    // would be too.
    const struct
    {
        std::uint8_t type;
        bool reaches;
    } cases[] = {{0xE5, false}, {0xD0, true}, {0xEF, false}, {0xDF, true}, {0xE0, false}, {0xF0, true}, {0xFF, true}};
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        deliver(c.type, c.type);
        if (!c.reaches)
            continue;
        ++expected;
        ASSERT_TRUE(QuilWaitFor([&] { return device.QueueSize(MessageRecord::kModemPrimitive) == expected; }));
    }
    for (const auto& c : cases)
        EXPECT_EQ(bool(device.takeModemMessage(c.type, 1)), c.reaches) << int(c.type);
    EXPECT_EQ(0, device.disconnect());
}

TEST_F(DeviceObjectTest, AReconnectReplacesTheLinkTheRelayerFeeds)
{
    DeviceObject device;
    const std::string rx = UniqueName("TREMO_TEST_RX");
    const std::string connectString = "mode=relay;tx=" + UniqueName("TREMO_TEST_TX") + ";rx=" + rx;
    ASSERT_TRUE(device.connect(connectString));
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.connect("mode=wprs232;comport=1"));
    EXPECT_TRUE(device.HasRelayer());
    ASSERT_TRUE(device.connect(connectString));
    ASSERT_TRUE(device.start());
    const ByteVector local = {0x07, 0x00, 0x08, 0x00};
    ByteVector ap = {0x55, 0x00, 0x09, 0x60, 0x04, 0x00, 0x00, 0x00};
    ap.insert(ap.end(), local.begin(), local.end());
    std::uint8_t checksum = 0;
    for (std::uint8_t b : ap)
        checksum ^= b;
    ap.push_back(checksum);
    tremo::SharedMemoryChannelV1 peer;
    ASSERT_TRUE(peer.Open(rx, 65536));
    ASSERT_EQ(int(ap.size()), peer.Send(ap.data(), int(ap.size())));
    EXPECT_TRUE(QuilWaitFor([&] { return device.QueueSize(MessageRecord::kApPrimitive) == 1; }));
}
