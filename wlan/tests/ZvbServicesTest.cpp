/*
 * Checks the ULMAX helper functions for address mapping, code and hex conversion, device opening,
 * output paths and the power check, and also the chip family table and the flash loader. The ULMAX
 * tests build their own engine and look at return values, trace text and files in the test folder.
 * Trace text accumulates, so a test clears it before the call whose message, or silence, it
 * checks. Settings are written to a file first and then read by the engine through its own
 * functions.
 */
#include "ZvbTestSupport.h"

#include <unistd.h>

namespace {

class ZvbServicesTest : public CZvbTest
{
};

// Inside a known range the offset is kept and the base replaced: 0x4010 becomes 0x50000000 + 0x10.
// Pairs such as 0x1FFC and 0x2000 sit on both sides of a boundary, where a wrong comparison would
// show. 0x50000 comes back unchanged.
TEST_F(ZvbServicesTest, UsbAddressesMapByRangeAndWindow)
{
    ULMAX engine;
    const struct
    {
        unsigned in, out;
    } cases[] = {
        {0x1FFC, 0x80021FFC}, {0x2000, 0x80000000}, {0x4010, 0x50000010}, {0x8004, 0xA0000004},
        {0x10020, 0x60200020}, {0x20000, 0x60000000}, {0x21204, 0x60110004}, {0x22FFC, 0x60180FFC},
        {0x2D1FC, 0x604001FC}, {0x50000, 0x50000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.vqzusb_physical_addr_map(c.in), c.out) << std::hex << c.in;
    ClearTrace();
    // Belongs to no range, although the higher 0x50000 is accepted. The answer is 0 with a trace
    // line, so a caller has to take 0 as "not mapped".
    EXPECT_EQ(engine.vqzusb_physical_addr_map(0x2E000), 0u);
    EXPECT_TRUE(TraceHas("unknow addr range = 2e000 !!!"));
}

TEST_F(ZvbServicesTest, BandwidthCodesGiveTheirMegahertz)
{
    ULMAX engine;
    // The position is the code, so code 5 is 160 MHz and code 4 is 5 MHz. Several codes share a
    // width, which means a width cannot be turned back into one code.
    const int expected[] = {20, 40, 80, 20, 5, 160, 160, 5, 1, 6, 7, 8};
    for (int code = 0; code < 12; ++code)
        EXPECT_EQ(engine.TransferBWDefineToValue(code), expected[code]) << code;
    ClearTrace();
    // 12 is the first code past the table and -1 lies before it; both fall back to 20.
    EXPECT_EQ(engine.TransferBWDefineToValue(12), 20);
    EXPECT_EQ(engine.TransferBWDefineToValue(-1), 20);
    EXPECT_TRUE(TraceHas("BWDefine 12, set to BW 20 as default"));
}

// A character that is no hex digit counts as 255 and raises no error: "zz" is 255 * 16 + 255 =
// 4335 = 0x10EF, of which the low byte 0xEF stays.
TEST_F(ZvbServicesTest, HexTextBecomesBytes)
{
    const struct
    {
        const char* text;
        int n;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"0aF9", 2, ZvbBytes({0x0A, 0xF9})},
        {"zz", 1, ZvbBytes({0xEF})},
        {"221111111111", 6, ZvbBytes({0x22, 0x11, 0x11, 0x11, 0x11, 0x11})},
        {"1g", 1, ZvbBytes({0x0F})},  // 16 + 255, kept to 8 bits
    };
    for (const auto& c : cases) {
        // Sized to the byte count, and the text holds two characters for each byte.
        std::vector<std::uint8_t> out(std::size_t(c.n));
        HexStringToBytes(out.data(), c.text, c.n);
        EXPECT_EQ(out, c.bytes) << c.text;
    }
}

// The block is three 32-bit words, high byte first, followed by the segments' words. The second
// and third arguments are the counts for segment 0 and segment 1, and the sizes behind the
// pointers are in bytes: 8 means two words, 12 + 8 = 20 bytes in all.
TEST_F(ZvbServicesTest, TheResourceUnitBlockHoldsTheSegmentsThatHaveACount)
{
    ULMAX engine;
    const std::uint32_t seg1[2] = {0x01020304, 0x0A0B0C0D};
    const int zero = 0, eight = 8;
    // Segment 0 may be null here, as its count and size are 0.
    EXPECT_EQ(ZvbHex(engine.CalRUSetting(1, 0, 2, nullptr, &zero, seg1, &eight)),
              "00 00 00 01 00 00 00 00 00 00 00 02 01 02 03 04 0A 0B 0C 0D");
    const std::uint32_t seg0[1] = {7};
    const int four = 4;
    // Segment 1 has data and a size of 8, but its count is 0, so it is left out.
    EXPECT_EQ(ZvbHex(engine.CalRUSetting(2, 1, 0, seg0, &four, seg1, &eight)),
              "00 00 00 02 00 00 00 01 00 00 00 00 00 00 00 07");
}

TEST_F(ZvbServicesTest, TheTransmitDescriptorIs32BytesWhateverTheArgument)
{
    ULMAX engine;
    for (int argument : {0, 1, -1, 0x7961})
        EXPECT_EQ(engine.GetTxwiSize(argument), 32) << argument;
}

// Reading stops at the first character that is no hex digit, so a list entry may carry a
// description after its number: "3 - band" gives 3. Text without a leading number, and null for no
// selection, give 0.
TEST_F(ZvbServicesTest, ACodedListItemIsReadAsHexFromItsStart)
{
    ULMAX engine;
    const struct
    {
        const char* text;
        unsigned value;
    } cases[] = {
        {"0x2000:OwnMac", 0x2000}, {"1F", 0x1F},        {"0XfF", 0xFF}, {"ffffffff", 0xFFFFFFFF},
        {"3 - band", 3},           {"zz", 0},           {"0x", 0},      {"", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.GetComboHex(c.text), c.value) << (c.text ? c.text : "(no selection)");
    WriteSettings("[Settings]\nDebugMode=3\nMask=0x2000:OwnMac\n");
    EXPECT_EQ(engine.GetIniHex("Settings", "Mask", "0", "ini"), 0x2000u) << "the settings read hex alike";
    // The default is text and is read as hex too: "1F" gives 31.
    EXPECT_EQ(engine.GetIniHex("Settings", "Missing", "1F", "ini"), 0x1Fu);
}

TEST_F(ZvbServicesTest, InputWordsAreTracedWithTheirIndex)
{
    ULMAX engine;
    // The third word must stay out of the trace when the count is 2.
    const int words[] = {0x12, -1, 0x7FFFFFFF};
    ClearTrace();
    EXPECT_EQ(engine.PrintInputData(words, 2), 1);
    EXPECT_TRUE(TraceHas("==> ULMAX::PrintInputData, data 0 = 0x00000012\n"));
    EXPECT_TRUE(TraceHas("==> ULMAX::PrintInputData, data 1 = 0xFFFFFFFF\n"));
    EXPECT_FALSE(TraceHas("data 2 =")) << "only count words are read";
    ClearTrace();
    // A null array or a negative count is no error: the answer is still 1, and nothing is read or
    // traced.
    EXPECT_EQ(engine.PrintInputData(nullptr, 3), 1);
    EXPECT_EQ(engine.PrintInputData(words, -1), 1);
    EXPECT_FALSE(TraceHas("PrintInputData"));
}

TEST_F(ZvbServicesTest, ADeviceIsOpenedByItsInterfaceClassAndMemberIndex)
{
    const std::filesystem::path devices = Folder() / "devices";
    const std::filesystem::path wlan = devices / "{5B7B0F4C-WLAN}";
    std::filesystem::create_directories(wlan);
    // Makes the path "x/../{5B7B0F4C-WLAN}" a real one on disk, so its refusal comes from the
    // check on the class name and not from a missing folder.
    std::filesystem::create_directories(devices / "x");
    // Created before a-dev, so index 0 giving "A" shows that members go by name.
    WriteFile("devices/{5B7B0F4C-WLAN}/b-dev", "B");
    WriteFile("devices/{5B7B0F4C-WLAN}/a-dev", "A");
    // A link to nothing stands for a member that is listed while its device is gone: found becomes
    // 1, but no descriptor comes back.
    std::filesystem::create_symlink(Folder() / "gone", wlan / "c-gone");
    ::setenv("ZVB_DEVICE_DIR", devices.c_str(), 1);
    ULMAX engine;
    const struct
    {
        const char* interfaceClass;
        int index, deviceType;
        const char* device;  // what the opened member holds; null: none opened
        int found;           // 7: left alone
    } cases[] = {
        {"{5B7B0F4C-WLAN}", 0, 0, "A", 1},         // members in name order
        {"{5B7B0F4C-WLAN}", 1, 7, "B", 1},
        {"{5B7B0F4C-WLAN}", 2, 1, nullptr, 1},     // present, but its device is gone
        {"{5B7B0F4C-WLAN}", 3, 0, nullptr, 0},
        {"{5B7B0F4C-WLAN}", -1, 0, nullptr, 0},
        {"{5B7B0F4C-WLAN}", 0, 2, nullptr, 7},     // the access point SoC and the host callback
        {"{5B7B0F4C-WLAN}", 0, 6, nullptr, 7},     // open no device
        {"{0000-OTHER}", 0, 0, nullptr, 0},
        {"x/../{5B7B0F4C-WLAN}", 0, 0, nullptr, 0}, // a class is one folder name
        {"..", 0, 0, nullptr, 0},
        {"", 0, 0, nullptr, 0},
        {nullptr, 0, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.interfaceClass ? c.interfaceClass : "(null)") + " " + std::to_string(c.index) +
                     " type " + std::to_string(c.deviceType));
        // 7 is neither of the two answers, so it shows when the call left the flag untouched, as
        // device types 2 and 6 do.
        int found = 7;
        const int fd = engine.OpenDeviceInterface(c.interfaceClass, c.index, &found, c.deviceType);
        EXPECT_EQ(found, c.found);
        if (!c.device) {
            EXPECT_EQ(fd, -1);
            continue;
        }
        ASSERT_GE(fd, 0);
        char first = 0;
        EXPECT_EQ(::read(fd, &first, 1), 1);
        EXPECT_EQ(std::string(1, first), c.device);
        // A read and a write on the same descriptor show it was opened for both.
        EXPECT_EQ(::write(fd, "w", 1), 1) << "opened for writing too";
        ::close(fd);
    }
    // The open must not create the link's target, or a missing device would turn into a plain
    // file.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "gone")) << "a missing device is not made";
    const int fd = engine.OpenDeviceInterface("{5B7B0F4C-WLAN}", 0, nullptr, 0);
    EXPECT_GE(fd, 0) << "the found flag is optional";
    ::close(fd);
}

TEST_F(ZvbServicesTest, APingOfAnAddressThatIsNoneFails)
{
    ULMAX engine;
    EXPECT_EQ(engine.Ping("not an address"), 0);
}

}  // namespace

#include "wlan/engine/ZvbChipFamilies.h"

#include <set>

namespace {

// Names and IDs go into sets, which drop duplicates; a set as large as the table means no value
// occurs twice.
TEST(ZvbChipFamilyTest, EveryFamilyHasItsOwnChipId)
{
    std::set<std::string> names;
    std::set<int> ids;
    for (const SZvbChipFamily& family : kZvbChipFamilies) {
        names.insert(family.name);
        ids.insert(family.chipId);
    }
    EXPECT_EQ(names.size(), std::size(kZvbChipFamilies));
    EXPECT_EQ(ids.size(), std::size(kZvbChipFamilies));
    // Has to be changed together with the table when a family is added or removed.
    EXPECT_EQ(names.size(), 29u);
    // The lookup uses the low 16 bits, so 0x10007961 finds the same family as 0x7961.
    ASSERT_NE(ZvbChipFamilyOf(0x10007961), nullptr);
    EXPECT_STREQ(ZvbChipFamilyOf(0x7961)->name, "Skarn");
    EXPECT_EQ(ZvbChipFamilyOf(0x1234), nullptr);
}

// The chip ID is first turned into its family, then the family's name is looked for in the list.
// An ID without a family and an empty list both give false.
TEST(ZvbChipFamilyTest, AChipIsInAListByItsFamilysName)
{
    struct SCase {
        std::uint32_t chipId;
        std::initializer_list<const char*> names;
        bool in;
    };
    const SCase cases[] = {
        {0x7601, {"Nauv", "Kimb"}, true},
        {0x10007603, {"Nauv", "Kimb"}, true},  // the ID's low 16 bits
        {0x7615, {"Nauv", "Kimb"}, false},
        {0x1234, {"Nauv"}, false},              // no family
        {0x7601, {}, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ZvbChipFamilyIn(c.chipId, c.names), c.in) << std::hex << c.chipId;
}

}  // namespace

#include "wlan/platform/CZvbFlashLoader.h"

namespace {

TEST_F(ZvbServicesTest, FullPathsLieInTheOutputFolderWhenTheyFit)
{
    ULMAX engine;
    char out[128] = {};
    EXPECT_EQ(engine.GetFullPath(out, sizeof out, "CalResult.txt"), 1);
    EXPECT_EQ(std::string(out), (Folder() / "CalResult.txt").string());
    char small[8] = {};
    ClearTrace();
    // The answer is 1 even when the path does not fit, so a caller has to look at the buffer: it
    // stays empty rather than holding a cut path.
    EXPECT_EQ(engine.GetFullPath(small, sizeof small, "CalResult.txt"), 1);
    EXPECT_EQ(small[0], 0) << "nothing copied";
    EXPECT_TRUE(TraceHas("ULMAX::GetFullPath iLen is too short\n"));
}

// A failed Load leaves the function pointers null, so IsLoaded has to be asked before they are
// called. Unload after a failed Load is allowed.
TEST_F(ZvbServicesTest, TheFlashLoaderHoldsNothingWithoutItsLibrary)
{
    CZvbFlashLoader loader;
    EXPECT_EQ(loader.Load(), 0);
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.m_serialSyncOpen, nullptr);
    EXPECT_EQ(loader.Unload(), 0);
}

}  // namespace

namespace {

TEST_F(ZvbServicesTest, ThePowerCheckRunsItsProgramWithoutAShellAndPingsTheAccessPoint)
{
    // Two words with a semicolon at the end of the first. A shell would end the command there and
    // touch "ran"; split at spaces, touch gets both words and creates "ran;" and "second".
    const std::string marker = (Folder() / "ran;").string() + " " + (Folder() / "second").string();
    WriteSettings("[Settings]\nDebugMode=3\nWiFiOnCommand=touch " + (Folder() / "on").string() +
                  "\nWiFiOffCommand=touch " + marker + "\nAPIP=not-an-address\n");
    ULMAX engine;
    ClearTrace();
    // 1 runs the WiFiOnCommand and 0 the WiFiOffCommand. The return value comes from the ping that
    // follows, so it is 0 although the program ran; the files show that it did.
    EXPECT_EQ(engine.PLOX_CheckDevicePowerOn(1), 0) << "the address cannot answer";
    EXPECT_TRUE(std::filesystem::exists(Folder() / "on"));
    EXPECT_EQ(engine.PLOX_CheckDevicePowerOn(0), 0);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "ran;")) << "the words are arguments, not shell text";
    EXPECT_TRUE(std::filesystem::exists(Folder() / "second"));
    EXPECT_TRUE(TraceHas("IP=not-an-address Ping 0"));
}

}  // namespace
