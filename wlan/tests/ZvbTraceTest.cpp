#include "ZvbTestSupport.h"

#include "wlan/platform/CZvbTrace.h"

namespace {

class ZvbTraceTest : public CZvbTest
{
};

TEST_F(ZvbTraceTest, LinesCarryThePrefixOfTheDeviceTypeAndRole)
{
    const struct
    {
        int type;
        int golden;
        const char* prefix;
    } cases[] = {
        {0, 1, "PCIe_G:"}, {0, 0, "PCIe_D:"},   {1, 1, "USB_G:"},    {1, 0, "USB_D:"},   {2, 1, "APSOC_G:"},
        {2, 0, "APSOC_D:"}, {3, 1, "SDIO_G:"},  {3, 0, "SDIO_D:"},   {5, 0, "UNKNOW:"},  {7, 1, "UNKNOW:"},
        {-1, 0, "UNKNOW:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        ULMAX engine;
        engine.PLOX_SetGolden(c.golden, 0, 0);
        engine.PLOX_SetDeviceType(c.type);
        ClearTrace();
        engine.PrintMessage(3, "%s %d\n", "line", 7);
        EXPECT_EQ(Trace(), std::string(c.prefix) + "line 7\n");
    }
}

TEST_F(ZvbTraceTest, ALongLineIsCutTo511CharactersWithItsPrefix)
{
    ULMAX engine;
    ClearTrace();
    const std::string text(600, 'x');
    engine.PrintMessage(3, "%s", text.c_str());
    const std::string line = Trace();
    EXPECT_EQ(line.size(), 511u);
    EXPECT_EQ(line.substr(0, 7), "UNKNOW:");
}

TEST_F(ZvbTraceTest, TheLevelComesFromDebugModeButEveryLookupShowsTheSettingsPath)
{
    const struct
    {
        const char* settings;
        bool level1, level3;
    } cases[] = {
        {"[Settings]\nDebugMode=0\n", false, false},
        {"[Other]\nDebugMode=3\n", false, false},
        {"[Settings]\nDebugMode=1\n", true, false},
        {"[Settings]\nDebugMode=3\n", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        ULMAX engine;
        ClearTrace();
        engine.PrintMessage(1, "one\n");
        engine.PrintMessage(3, "three\n");
        EXPECT_EQ(TraceHas("one\n"), c.level1);
        EXPECT_EQ(TraceHas("three\n"), c.level3);
        ClearTrace();
        engine.GetIniInt("Settings", "Anything", 0, "ini");
        EXPECT_EQ(Trace(), "Show DLL Path\r\n" + (Folder() / "ZVBDLL.ini").string() + "\n");
    }
}

TEST_F(ZvbTraceTest, AnOperationWithTheOpenCheckTracesItsEntryAndStopsWhileTheAdapterIsClosed)
{
    ULMAX engine;
    engine.EtherQA().SetOpenStatus(0);
    ClearTrace();
    EXPECT_EQ(engine.PLOX_RDDStart(), 0);
    EXPECT_EQ(Trace(), "UNKNOW:==> ULMAX::PLOX_RDDStart\n") << "the entry trace only, then nothing";
}

}  // namespace
