// eFuse and EEPROM operations over the simulated driver with unified commands, and the host
// image of the store.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "CZvbSimDriver.h"
#include "testsupport/CTmpfsVolume.h"
#include "testsupport/OtherUser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

class ZvbStoreTest : public CZvbTest
{
protected:
    void TearDown() override
    {
        if (m_driver)
            m_driver->Stop();
        CZvbTest::TearDown();
    }
    std::unique_ptr<ULMAX> Open(const std::string& settings = "UNIFIEDCMD=1\n", const std::string& profile = "")
    {
        WriteSettings(settings);
        std::string error;
        EXPECT_TRUE(m_device.LoadProfileText(profile, error)) << error;
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        EXPECT_TRUE(m_driver->Start((Folder() / "driver").string(), {{"usb", 0}}, error)) << error;
        auto engine = std::make_unique<ULMAX>();
        engine->Device().SetSleep([](int) {});
        engine->PLOX_SetDeviceType(1);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
        engine->PLOX_GetChipID();
        m_device.ClearJournal();
        return engine;
    }
    std::vector<std::uint8_t> Image(std::uint32_t offset, std::size_t count) const
    {
        std::vector<std::uint8_t> bytes(count);
        EXPECT_TRUE(m_device.ReadImage(false, offset, bytes.data(), count));
        return bytes;
    }

    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
};

TEST_F(ZvbStoreTest, OddOffsetsGoThroughTheirAlignedBlock)
{
    auto engine = Open();
    std::uint16_t block[8];
    for (int i = 0; i < 8; ++i)
        block[i] = static_cast<std::uint16_t>(0x1100 + 0x0202 * i);  // bytes 00 11 02 13 04 15 ...
    ASSERT_EQ(engine->PLOX_WriteEEPROM(0x10, 16, block), 1);
    EXPECT_EQ(ZvbHex(Image(0x10, 16)), "00 11 02 13 04 15 06 17 08 19 0A 1B 0C 1D 0E 1F");

    std::uint16_t two = 0;
    EXPECT_EQ(engine->PLOX_ReadEEPROM(0x11, 16, &two), 1);
    EXPECT_EQ(two, 0x0211) << "only the two bytes at 0x11 and 0x12";

    std::uint16_t value = 0xBEEF;
    EXPECT_EQ(engine->PLOX_WriteEEPROM(0x13, 2, &value), 1);
    EXPECT_EQ(ZvbHex(Image(0x10, 16)), "00 11 02 EF BE 15 06 17 08 19 0A 1B 0C 1D 0E 1F")
        << "only the two target bytes of the block change";

    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_ReadEEPROM(0x11, 4, &two), 1);
    EXPECT_EQ(engine->PLOX_WriteEEPROM(0x11, 4, &value), 1);
    EXPECT_TRUE(m_device.Journal().empty()) << "odd offsets with other lengths are refused";
    EXPECT_TRUE(TraceHas("this is odd offset, length is not 2 or 16, return"));

    std::string error;
    ASSERT_TRUE(m_device.SetFaults("0x1307=status:3", error));
    EXPECT_EQ(engine->PLOX_ReadEEPROM(0x10, 2, &two), 0);
}

TEST_F(ZvbStoreTest, TheStoreImageIsCopiedLoadedAndSaved)
{
    auto engine = Open();
    std::vector<unsigned char> image(4097, 0x5A);
    EXPECT_EQ(engine->PLOX_CopyToEfuseBuffer(image.data(), 4096), 1);
    EXPECT_EQ(engine->Device().EEPROMBuffer[4095], 0x5A);
    EXPECT_EQ(engine->PLOX_CopyToEfuseBuffer(image.data(), 4097), -1);
    EXPECT_EQ(engine->PLOX_CopyToEfuseBuffer(image.data(), 0), -1);

    const std::string shortFile = WriteFile("short.bin", "\x01\x02\x03");
    EXPECT_EQ(engine->PLOX_LoadbinFile(const_cast<char*>(shortFile.c_str())), 1);
    EXPECT_EQ(ZvbHex(engine->Device().EEPROMBuffer, 5), "01 02 03 00 00") << "zeros after a short file";
    EXPECT_EQ(engine->Device().EEPROMBuffer[4095], 0);
    std::filesystem::create_directory(Folder() / "dir.bin");
    ::mkfifo((Folder() / "fifo.bin").c_str(), 0600);
    for (const char* name : {"dir.bin", "fifo.bin", "missing.bin"}) {
        const std::string path = (Folder() / name).string();
        EXPECT_EQ(engine->PLOX_LoadbinFile(const_cast<char*>(path.c_str())), 0) << name;
    }

    const std::string saved = (Folder() / "saved.bin").string();
    EXPECT_EQ(engine->PLOX_SaveEEPromBuffer(const_cast<char*>(saved.c_str())), 1);
    const int size = engine->PLOX_GetEfuseSize();
    ASSERT_GT(size, 0);
    EXPECT_EQ(std::filesystem::file_size(saved), std::uintmax_t(size));
    std::ifstream in(saved, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, Image(0, std::size_t(size))) << "byte n of the file is byte n of the store";
    EXPECT_EQ(engine->PLOX_SaveEEPromBuffer(nullptr), 0);
}

TEST_F(ZvbStoreTest, StoreModeAndEfuseBlocks)
{
    auto engine = Open();
    EXPECT_EQ(engine->PLOX_SetBufferBin(static_cast<unsigned char>(258)), 1);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "00000002") << "only the low 8 bits count";
    EXPECT_EQ(engine->Device().g_EFuseMode, 1);
    int mode = -1;
    EXPECT_EQ(engine->PLOX_CheckEfuseMode(&mode), 1);
    EXPECT_EQ(mode, 1);
    std::uint16_t version = 0x7777;
    EXPECT_EQ(engine->PLOX_GetEEPROMBinVersion(&version), 0);
    EXPECT_EQ(version, 0x7777) << "in eFuse mode nothing is read";

    unsigned char freeBlocks = 0, total = 0;
    EXPECT_EQ(engine->PLOX_GetFreeEfuseBlock(&freeBlocks), 1);
    EXPECT_EQ(freeBlocks, 64);
    EXPECT_EQ(engine->PLOX_eFusePhysicalWrite(0x01, 0, 0, 0, 0x20), 1);
    unsigned w[4] = {};
    EXPECT_EQ(engine->PLOX_eFusePhysicalRead(&w[0], &w[1], &w[2], &w[3], 0x20), 1);
    EXPECT_EQ(engine->PLOX_GetFreeTotalEfuseBlock(&freeBlocks, &total, 0), 1);
    EXPECT_EQ(freeBlocks, 63);

    int refused = -1;
    const std::uint8_t clear[2] = {0, 0};
    EXPECT_EQ(engine->PLOX_CheckEfuseAccess(0x20, clear, 2, &refused), 1);
    EXPECT_EQ(refused, 1) << "a burnt bit cannot go back to 0";
    const std::uint8_t keep[2] = {1, 0};
    EXPECT_EQ(engine->PLOX_CheckEfuseAccess(0x20, keep, 2, &refused), 1);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(engine->PLOX_CheckEfuseAccess(0x2F, keep, 2, &refused), 0) << "data crossing the block is refused";

    EXPECT_EQ(engine->PLOX_SetEEPROMToFW(), 1);
    EXPECT_EQ(engine->PLOX_SetPowerToBufferBin(20, 36, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "000000140000002400000001");
    EXPECT_EQ(engine->PLOX_SetFrequencyOffsetToBufferBin(5, 0, 0, 0, 0), 1);
    EXPECT_EQ(engine->PLOX_WriteBufferDone(1), 1);
    EXPECT_EQ(engine->PLOX_SetBuffermodeOrEeprom(), 1);
    EXPECT_EQ(engine->PLOX_Setefuse(), 1);
    EXPECT_EQ(engine->PLOX_SetForceLoadEE(1), 1);
    EXPECT_EQ(engine->PLOX_SetLoadBufferbinFileName(std::string(200, 'a').c_str()), 0);
    EXPECT_EQ(engine->PLOX_SetLoadBufferbinFileName("mine.bin"), 1);
    EXPECT_STREQ(engine->Device().eFuseBufferName, "mine.bin");
    int data = 0;
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessEEPROM(0x10, nullptr, 0, 2), 0);
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessEEPROM(0x10, &data, 0, 2), 1);

    std::string error;
    ASSERT_TRUE(m_device.SetFaults("0x1309=status:2,0x130A=status:2", error));
    EXPECT_EQ(engine->PLOX_GetFreeEfuseBlock(&freeBlocks), 0);
}

}  // namespace

namespace {

TEST_F(ZvbStoreTest, StoreImagesPersistInTheStateFolder)
{
    const std::filesystem::path state = Folder() / "state";
    std::filesystem::create_directory(state);
    {
        auto engine = Open();
        std::string error;
        ASSERT_TRUE(m_device.SetStateFolder(state.string(), error)) << error;
        std::uint16_t words[8] = {0x1111, 0x2222};
        ASSERT_EQ(engine->PLOX_WriteEEPROM(0x40, 16, words), 1);
        ASSERT_EQ(engine->PLOX_eFusePhysicalWrite(0x80, 0, 0, 0, 0x30), 1);
    }
    CZvbSimDevice fresh;
    std::string error;
    ASSERT_TRUE(fresh.SetStateFolder(state.string(), error)) << error;
    std::uint8_t bytes[4] = {};
    ASSERT_TRUE(fresh.ReadImage(false, 0x40, bytes, 4));
    EXPECT_EQ(ZvbHex(bytes, 4), "11 11 22 22") << "another run reads back what this one wrote";
    ASSERT_TRUE(fresh.ReadImage(true, 0x30, bytes, 1));
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_FALSE(std::filesystem::exists(state / "eeprom.bin.tmp"));
}

// A link in the place of the temporary copy (planted by another user who may write into the
// folder) never gets the image: the file it leads to stays as it was, and the image is saved.
TEST_F(ZvbStoreTest, ALinkInPlaceOfTheTemporaryImageIsNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    const fs::path state = Folder() / "state";
    fs::create_directory(state);
    const fs::path victim = Folder() / "victim";
    std::ofstream(victim) << "keep\n";
    auto engine = Open();
    std::string error;
    ASSERT_TRUE(m_device.SetStateFolder(state.string(), error)) << error;
    fs::create_symlink(victim, state / "eeprom.bin.tmp");
    std::uint16_t words[8] = {0x3333};
    ASSERT_EQ(engine->PLOX_WriteEEPROM(0x40, 16, words), 1);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep\n");
    EXPECT_FALSE(fs::is_symlink(state / "eeprom.bin"));
    EXPECT_EQ(fs::status(state / "eeprom.bin").permissions() & fs::perms::all, fs::perms(0600));
}

// What the device keeps decides what it answers, so its state folder is held to the settings
// rule: an image there that another user made, that others or a group of others may write, or
// a link, is refused with the file and the reason, and so is a folder others may write into (a
// shared one, sticky as /tmp) or another user's; the user's own folder and images are taken
// (StoreImagesPersistInTheStateFolder).
TEST_F(ZvbStoreTest, AStateImageOrFolderAnotherUserMayWriteIsRefused)
{
    namespace fs = std::filesystem;
    const fs::path own = Folder() / "own-image";
    std::ofstream(own) << std::string(16, 'w');
    int round = 0;
    for (const quiltest::SPlantedFile& planted : quiltest::PlantedFileCases()) {
        SCOPED_TRACE(planted.what);
        const fs::path state = Folder() / ("state-" + std::to_string(round++));
        fs::create_directory(state);
        const fs::path image = state / "eeprom.bin";
        if (const std::string why = quiltest::PlantFile(planted, image.string(), std::string(16, 'w'), own.string());
            !why.empty()) {
            ASSERT_EQ(why.rfind("cannot", 0), std::string::npos) << why;
            std::printf("skipped \"%s\": %s\n", planted.what, why.c_str());
            continue;
        }
        CZvbSimDevice device;
        std::string error;
        EXPECT_FALSE(device.SetStateFolder(state.string(), error));
        EXPECT_EQ(error, "cannot read " + image.string() + ": " + planted.why);
    }
    const struct
    {
        const char* what;
        mode_t mode;
        bool theirs;
        const char* why;
    } folders[] = {
        {"a shared folder", 01777, false, "others may write into it"},
        {"another user's folder", 0700, true, "it belongs to another user (uid 65534)"},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.what);
        if (f.theirs && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", f.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        const fs::path state = Folder() / ("state-" + std::to_string(round++));
        fs::create_directory(state);
        ASSERT_EQ(::chmod(state.c_str(), f.mode), 0);
        if (f.theirs)
            ASSERT_TRUE(quiltest::GiveToOtherUser(state.string()));
        CZvbSimDevice device;
        std::string error;
        EXPECT_FALSE(device.SetStateFolder(state.string(), error));
        EXPECT_EQ(error, "ZVB_SIM_STATE " + state.string() + " cannot be written: " + f.why);
    }
}

// A write the state folder cannot keep (a full disk) fails, says so with the file and the reason,
// leaves no half-written copy, and the device keeps what its folder holds.
TEST_F(ZvbStoreTest, AStoreWriteTheStateFolderCannotKeepFails)
{
    CTmpfsVolume volume(64);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    const std::string state = volume.Path().toStdString();
    auto engine = Open();
    std::string error;
    ASSERT_TRUE(m_device.SetStateFolder(state, error)) << error;
    std::uint16_t kept[8] = {0x1111, 0x2222};
    ASSERT_EQ(engine->PLOX_WriteEEPROM(0x40, 16, kept), 1);
    ASSERT_TRUE(volume.Fill());
    std::uint16_t lost[8] = {0x3333, 0x4444};
    testing::internal::CaptureStderr();
    // The library answers a write over the driver's path 1 whatever the device said; the burn
    // reports the device's answer.
    engine->PLOX_WriteEEPROM(0x40, 16, lost);
    EXPECT_NE(engine->PLOX_eFusePhysicalWrite(0x80, 0, 0, 0, 0x30), 1);
    const std::uint8_t word[2] = {0x55, 0x66};
    EXPECT_FALSE(m_device.WriteImage(false, 0x40, word, 2));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("zvb-sim: ZVB_SIM_STATE " + state + "/eeprom.bin cannot be written: No space left on device"),
              std::string::npos)
        << told;
    EXPECT_FALSE(std::filesystem::exists(state + "/eeprom.bin.tmp"));
    EXPECT_FALSE(std::filesystem::exists(state + "/efuse.bin.tmp"));
    std::uint8_t bytes[4] = {};
    ASSERT_TRUE(m_device.ReadImage(false, 0x40, bytes, 4));
    EXPECT_EQ(ZvbHex(bytes, 4), "11 11 22 22") << "the device holds what its folder keeps";
    ASSERT_TRUE(m_device.ReadImage(true, 0x30, bytes, 1));
    EXPECT_EQ(bytes[0], 0x00);
    CZvbSimDevice fresh;
    ASSERT_TRUE(fresh.SetStateFolder(state, error)) << error;
    ASSERT_TRUE(fresh.ReadImage(false, 0x40, bytes, 4));
    EXPECT_EQ(ZvbHex(bytes, 4), "11 11 22 22");
}

}  // namespace

namespace {

// The remaining single operations over unified commands: the command each sends and its result
// with the device answering and failing.
TEST_F(ZvbStoreTest, SingleOperationsReportTheDeviceAnswer)
{
    static unsigned char mac[6] = {1, 2, 3, 4, 5, 6};
    struct SCase
    {
        const char* what;
        std::function<int(ULMAX&)> call;
        int cmdId;  // the command sent, 0: none
        int ok, failed;
    };
    const SCase cases[] = {
        {"antenna swap capability", [](ULMAX& e) { int a = 0; return e.PLOX_AntSwapCap(1, &a) && a == 3 ? 1 : 0; },
         0x110D, 1, 0},
        {"eFuse mode type, 1 whatever the exchange", [](ULMAX& e) { int v = -1; return e.PLOX_CheckefuseModeType(&v); },
         0x1522, 1, 1},
        {"eFuse native mode type", [](ULMAX& e) { int v = -1; return e.PLOX_CheckefuseeNativModeType(&v); }, 0x1523, 1,
         1},
        {"MAC bulk read", [](ULMAX& e) { unsigned w[4]; return e.PLOX_MacRegBulkRead(0x10, w, 16); }, 0x1302, 1, 0},
        {"eFuse logical block", [](ULMAX& e) { int w[4]; return e.PLOX_eFuseLogicalRead(w, w + 1, w + 2, w + 3, 0x10); },
         0x150D, 1, 0},
        {"eFuse logical word", [](ULMAX& e) { int w = 0; return e.PLOX_eFuseLogicalRead1(&w, 0x10); }, 0x150D, 1, 0},
        {"eFuse physical word", [](ULMAX& e) { unsigned w = 0; return e.PLOX_eFusePhysicalRead1(&w, 0x10); }, 0x150C, 1,
         0},
        {"eFuse logical write", [](ULMAX& e) { unsigned short w = 1; return e.PLOX_eFuseLogicalWrite(0x10, 2, &w); },
         0x150E, 1, 0},
        {"eFuse physical word write", [](ULMAX& e) { return e.PLOX_eFusePhysicalWrite1(1, 2, 0x10); }, 0x150B, 1, 0},
        {"RX in-band RSSI by the RX OK read", [](ULMAX& e) { int v = 0; return e.PLOX_GetRxIBRSSI(&v); }, 0x1202, 1, 0},
        {"TX start with a host record: 1 whatever the device says", [](ULMAX& e) {
             std::uint8_t frames[170] = {10, 0, 0, 0, 0, 4, '8', '0'};
             return e.PLOX_StartTxExt(frames);
         },
         0x1003, 1, 1},
        {"DBDC channel frequencies are only stored", [](ULMAX& e) { return e.PLOX_DBDCSetChannelFreq(0, 2412, 0, 0, 0, 0); },
         0, 1, 1},
        {"DBDC RX start off the access point sends nothing", [](ULMAX& e) { return e.PLOX_DBDCStartRX(0, mac); }, 0, 1, 1},
        {"register script", [](ULMAX& e) { return e.PLOX_ExternalRegisterSetting(); }, 0, 1, 1},
        {"current address", [](ULMAX& e) { unsigned char a[6]; return e.PLOX_GetCurrentAddr(a); }, 0, 1, 1},
        {"eFuse block count", [](ULMAX& e) { unsigned short n = 0; return e.PLOX_GetEfuseBlockNr(&n); }, 0, 1, 1},
        {"chip settings record: refreshed by the TX power, band mode, offset and TSSI reads",
         [](ULMAX& e) { int r[7] = {}; return e.PLOX_GeteFuseSettings(r); }, 0x1314, 1, 1},
        {"build date without a patch header", [](ULMAX& e) { unsigned char d[8] = {}; return e.PLOX_GetFWBuildDate(d); },
         0, 1, 1},
        {"RX values of the driver", [](ULMAX& e) {
             int a = 0, b = 0, c = 0, d = 0;
             float f = 0;
             return e.PLOX_GetRSSI(&a, &b) + e.PLOX_GetRxU2MData(&c) + e.PLOX_GetRxAllPktCount(&d) + e.PLOX_GetRxRSSI(&d) +
                    e.PLOX_GetHwCounter(&a, &b, &f, &c) == 5;
         },
         0, 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool fail : {false, true}) {
            auto engine = Open();
            std::string error;
            ASSERT_TRUE(m_device.SetFaults(fail ? "*=status:3" : "", error));
            EXPECT_EQ(c.call(*engine), fail ? c.failed : c.ok);
            const auto journal = m_device.Journal();
            if (c.cmdId) {
                ASSERT_FALSE(journal.empty());
                EXPECT_EQ(journal.back().cmdId, c.cmdId);
            } else {
                EXPECT_TRUE(journal.empty());
            }
            m_driver->Stop();
        }
    }
}

TEST_F(ZvbStoreTest, BackEndStepsReachTheDriverOnTheDriverRoute)
{
    auto engine = Open("");
    static unsigned char mac[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, 0x03};
    const struct
    {
        const char* name;
        std::function<int(ULMAX&)> call;
        const char* note;  // what the simulated driver saw, or null when only its journal shows it
        const char* trace = nullptr;  // a step that sends nothing here shows in the trace instead
    } cases[] = {
        {"PLOX_SetLED", [](ULMAX& e) { return e.PLOX_SetLED(1, 1); }, "led 1"},
        {"PLOX_SetDeviceMacAddr", [](ULMAX& e) { return e.PLOX_SetDeviceMacAddr(mac); }, nullptr},
        {"PLOX_CalibrationBypass", [](ULMAX& e) { return e.PLOX_CalibrationBypass(1), 1; }, nullptr},
        {"PLOX_CalibrationRobustTest", [](ULMAX& e) { return e.PLOX_CalibrationRobustTest(1, 2), 1; }, nullptr},
        {"PLOX_ThermoCal", [](ULMAX& e) { return e.PLOX_ThermoCal(1, 1, 1, 0, 0); }, "thermal calibration 1"},
        {"PLOX_StartContiTxToneExt", [](ULMAX& e) { return e.PLOX_StartContiTxToneExt(0, 1, 1, 0, 0); }, "tx test"},
        {"PLOX_eFusePhysicalRead1", [](ULMAX& e) { unsigned v = 0; return e.PLOX_eFusePhysicalRead1(&v, 0x10); }, nullptr},
        {"PLOX_CalibrationOperation", [](ULMAX& e) { int p[2] = {1, 0}; return e.PLOX_CalibrationOperation(1, p, 2); }, nullptr,
         "==> R Calibration"},
        {"PLOX_RDDStart", [](ULMAX& e) { return e.PLOX_RDDStart(); }, "driver command 73 value 1"},
        {"PLOX_RDDStop", [](ULMAX& e) { return e.PLOX_RDDStop(); }, "driver command 73 value 0"},
        {"PLOX_RDDTest", [](ULMAX& e) { return e.PLOX_RDDTest(1); }, "driver command 73 value 1"},
        {"PLOX_CalDump", [](ULMAX& e) { return e.PLOX_CalDump(static_cast<unsigned char>(0x101)); }, "calibration dump 1"},
    };
    for (const auto& c : cases) {
        ClearTrace();
        const std::size_t sent = m_driver->Journal().size(), notes = m_device.Notes().size();
        EXPECT_EQ(c.call(*engine), 1) << c.name;
        EXPECT_FALSE(TraceHas(std::string(c.name) + " not available")) << c.name;
        if (c.trace)
            EXPECT_TRUE(TraceHas(c.trace)) << c.name;
        else
            EXPECT_GT(m_driver->Journal().size(), sent) << c.name << " reaches the driver";
        if (c.note) {
            const std::vector<std::string> all = m_device.Notes();
            ASSERT_GT(all.size(), notes) << c.name;
            bool seen = false;
            for (std::size_t i = notes; i < all.size(); ++i)
                seen = seen || all[i].find(c.note) != std::string::npos;
            EXPECT_TRUE(seen) << c.name << ": " << all.back();
        }
    }
    EXPECT_EQ(engine->PLOX_WriteEFuseFromBuffer(), 1) << "the write is reported as done";
}

// The radar test on the driver route: the driver writes the pulses of each run into its dump
// files, which the RDD fetch hands on as the RDD dump and its done marker.
TEST_F(ZvbStoreTest, ARadarTestRunLeavesItsPulsesInTheRddDump)
{
    auto engine = Open("", "[Calibration]\nRddPulses = 3\n");
    m_driver->SetDumpFolder(Folder().string());
    EXPECT_EQ(engine->PLOX_RDDStop(), 1);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "rdd_pulse_done.txt")) << "no run, no pulses";
    EXPECT_EQ(engine->PLOX_RDDTest(1), 1);
    EXPECT_EQ(engine->PLOX_RDDTest(0), 1);
    EXPECT_EQ(engine->PLOX_RDDDumpFromFile(), 1);
    std::ifstream in(Folder() / "rdd_pulse.hex", std::ios::binary);
    const std::string pulses((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pulses, "[RDD]00001000 00002000[RDD0]\r\n[RDD]00001001 00002001[RDD0]\r\n"
                      "[RDD]00001002 00002002[RDD0]\r\n");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "rdd_pulse_done.txt"));
    EXPECT_TRUE(TraceHas("ULMAX::RDDDumpFromFile"));
}

// A dump the dump folder cannot take whole (a full disk) gets no done marker, so the host never
// reads a cut one as complete; it is told with the file and the reason, and the radar test's
// stop that wrote it fails.
TEST_F(ZvbStoreTest, ADumpTheDumpFolderCannotTakeIsToldAndNotMarkedDone)
{
    CTmpfsVolume volume(64);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    const std::string dumps = volume.Path().toStdString();
    auto engine = Open("", "[Calibration]\nRddPulses = 3\n");
    m_driver->SetDumpFolder(dumps);
    EXPECT_EQ(engine->PLOX_RDDTest(1), 1);
    ASSERT_TRUE(volume.Fill());
    testing::internal::CaptureStderr();
    EXPECT_NE(engine->PLOX_RDDStop(), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("zvb-sim: ZVB_SIM_DUMP_DIR " + dumps + "/rdd_pulse.hex cannot be written: No space left on device"),
              std::string::npos)
        << told;
    EXPECT_FALSE(std::filesystem::exists(dumps + "/rdd_pulse_done.txt"));
}

// The eFuse writes and scans of the driver route, on the oldest family whose eFuse the library
// burns through the controller registers.
TEST_F(ZvbStoreTest, DriverRouteEfuseWritesBurnOnlyNewBits)
{
    WriteFile("FW_Nauv.bin", std::string(300, '\x11'));
    auto engine = Open("", "[Device]\nChipID=0x7601\n[Registers]\n0x2008=0x7601\n");
    ASSERT_TRUE(engine->IsChip(EZvbChipGroup::Nauv));
    ClearTrace();  // the open's own steps
    unsigned short word = 0xBEEF, back = 0;
    EXPECT_EQ(engine->PLOX_WriteEEPROM(0x40, 2, &word), 1);
    EXPECT_EQ(engine->PLOX_ReadEEPROM(0x40, 2, &back), 1);
    EXPECT_EQ(back, 0xBEEF) << "the store write of the back-end";
    unsigned char freeBlocks = 0, total = 0x77;
    EXPECT_EQ(engine->PLOX_GetFreeEfuseBlock(&freeBlocks), 1);
    EXPECT_EQ(freeBlocks, 30);

    // A logical block takes the last table entry: physical block 29, its table byte at 480 + 29.
    unsigned short data[8] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x0888};
    EXPECT_EQ(engine->PLOX_eFuseLogicalWrite(0x20, 16, data), 1);
    int w[4] = {};
    EXPECT_EQ(engine->PLOX_eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], 0x20), 1);
    EXPECT_EQ(unsigned(w[0]), 0x22221111u);
    EXPECT_EQ(unsigned(w[3]), 0x08887777u);
    unsigned tableWord = 0;
    EXPECT_EQ(engine->PLOX_eFusePhysicalRead1(&tableWord, 480 + 28), 1);
    EXPECT_NE(tableWord >> 8 & 0xFF, 0u) << "entry 29 is taken";
    EXPECT_EQ(engine->PLOX_GetFreeTotalEfuseBlock(&freeBlocks, &total, 0), 1);
    EXPECT_EQ(freeBlocks, 29);
    EXPECT_EQ(total, 0x77) << "the total is left as it was";

    // One physical word: bits only go from 0 to 1, and the length stays inside the word.
    const struct
    {
        int data;
        unsigned short length;
        int result;
        unsigned burnt;
    } words[] = {
        {0x00A5, 1, 1, 0xA5u},
        {0x00A5, 1, 1, 0xA5u},  // the same content: nothing to burn
        {0x00F5, 1, 1, 0xF5u},  // new 1 bits only
        {0x0005, 1, 0, 0xF5u},  // a 1 back to 0 is refused
        {0x7FFF, 6, 0, 0xF5u},  // longer than the data word
    };
    for (const auto& c : words) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(engine->PLOX_eFusePhysicalWrite1(c.data, c.length, 0x40), c.result);
        unsigned v = 0;
        EXPECT_EQ(engine->PLOX_eFusePhysicalRead1(&v, 0x40), 1);
        EXPECT_EQ(v & 0xFFFF, c.burnt);
    }

    // The host image is burnt block by block; blank (0xFF) blocks are skipped.
    std::vector<unsigned char> image(4096, 0xFF);
    for (int i = 0; i < 16; ++i)
        image[0x60 + i] = static_cast<unsigned char>(0x10 + i);
    EXPECT_EQ(engine->PLOX_CopyToEfuseBuffer(image.data(), unsigned(image.size())), 1);
    EXPECT_EQ(engine->PLOX_WriteEFuseFromBuffer(), 1);
    EXPECT_EQ(engine->PLOX_eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], 0x60), 1);
    EXPECT_EQ(unsigned(w[0]), 0x13121110u);
    EXPECT_EQ(engine->PLOX_eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], 0x70), -1) << "a blank block stays unwritten";
    EXPECT_EQ(engine->PLOX_GetFreeEfuseBlock(&freeBlocks), 1);
    EXPECT_EQ(freeBlocks, 28);
    EXPECT_FALSE(TraceHas("not available"));

    // With UNIFIEDCMD other than 1 the scan is the device's QA command, asked once.
    engine->Device().m_iUnifiedCmd = 2;
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_GetFreeEfuseBlock(&freeBlocks), 1);
    ASSERT_FALSE(m_device.Journal().empty());
    EXPECT_EQ(m_device.Journal().back().cmdId, 0x130A);
}

}  // namespace
