#include "ZvbTestSupport.h"

#include "wlan/apsession/CZvbDumpLog.h"

#include <fstream>

namespace {

std::string DumpTestRead(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ZvbDumpLogTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        m_engine = std::make_unique<ULMAX>();
        m_engine->ReadIniSettings();
    }
    void TearDown() override
    {
        m_engine.reset();
        CZvbTest::TearDown();
    }
    CZvbDumpLog& Dump() { return m_engine->DumpLog(); }
    std::unique_ptr<ULMAX> m_engine;
};

TEST_F(ZvbDumpLogTest, RxVectorWordsTakeLowerCaseHexOnly)
{
    const struct
    {
        const char* line;
        int word;
        std::uint32_t value;
    } cases[] = {
        {"<4>[RXVD[3]0000abcd\r", 2, 0xABCD},
        {"<4>[RXVD[3]0000ABCD\r", 2, 0},
        {"RXVD[9]ffffffff", 8, 0xFFFFFFFF},
        {"RXVD[1]0012 extra", 0, 0},
    };
    for (const auto& c : cases) {
        Dump().ProcessDumpLog("RXV DUMP START\n");
        Dump().RxvecBuf[c.word] = 0x5555;
        Dump().ProcessDumpLog(std::string(c.line) + "\n");
        EXPECT_EQ(Dump().RxvecBuf[c.word], c.value) << c.line;
    }
    // A word number outside 1 to 9 touches no word.
    Dump().ProcessDumpLog("RXV DUMP START\nRXVD[0]00000001\nRXVD[x]00000001\n");
    for (const std::uint32_t w : Dump().RxvecBuf)
        EXPECT_EQ(w, 0u);
    EXPECT_EQ(CZvbDumpLog::HexTextToValue("1f"), 0x1Fu);
    EXPECT_EQ(CZvbDumpLog::HexTextToValue("1F"), 0u);
    EXPECT_EQ(CZvbDumpLog::HexTextToValue(""), 0u);
}

TEST_F(ZvbDumpLogTest, RddSectionsGetTheirFileAndDoneMarkerOnlyWithPulses)
{
    const struct
    {
        const char* text;
        const char* file;
        bool done;
    } cases[] = {
        {"RDD DUMP START\n[RDD] p0\n[RDD] p1\nRDD DUMP END\n", "[RDD] p0\r\n[RDD] p1\r\n", true},
        {"RDD DUMP START\nRDD] bare\nRDD DUMP END\n", "[RDD] bare\r\n", true},
        {"RDD DUMP START\nnothing here\nRDD DUMP END\n", nullptr, false},
        {"[RDD] outside a section\n", nullptr, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Folder() / "rdd_pulse.hex");
        std::filesystem::remove(Folder() / "rdd_pulse_done.txt");
        Dump().ProcessDumpLog(c.text);
        EXPECT_EQ(std::filesystem::exists(Folder() / "rdd_pulse.hex"), c.file != nullptr) << c.text;
        if (c.file)
            EXPECT_EQ(DumpTestRead(Folder() / "rdd_pulse.hex"), c.file);
        EXPECT_EQ(std::filesystem::exists(Folder() / "rdd_pulse_done.txt"), c.done) << c.text;
    }
}

TEST_F(ZvbDumpLogTest, FilteredLinesGoToTheirFilterFile)
{
    Dump().SetDumpFilter("Err;;warn", 1);
    Dump().ProcessDumpLog("an ERR here\nwarn and err\nplain\n");
    EXPECT_EQ(DumpTestRead(Folder() / "err.txt"), "an ERR here\r\nwarn and err\r\n");
    EXPECT_EQ(DumpTestRead(Folder() / "warn.txt"), "warn and err\r\n");
    Dump().SetDumpFilter("err;warn", 0);
    Dump().ProcessDumpLog("warn and err\n");
    EXPECT_EQ(DumpTestRead(Folder() / "AllFilter.txt"), "warn and err\r\nwarn and err\r\n");
    // A filter text never names a file outside the output folder.
    std::filesystem::create_directory(Folder() / "sub");
    Dump().SetDumpFilter("../x;sub/y", 1);
    Dump().ProcessDumpLog("../x and sub/y\n");
    EXPECT_FALSE(std::filesystem::exists(Folder().parent_path() / "x.txt"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "sub" / "y.txt"));
}

TEST_F(ZvbDumpLogTest, RxVectorCellsDecodeSignedScaledAndPlainFields)
{
    const struct
    {
        CZvbDumpLog::SField field;
        std::uint32_t word;
        double value;
    } cases[] = {
        {{"s", 0, 4, 7, 1, 1}, 0xF0, -0.5},
        {{"u", 0, 4, 7, 0, 1}, 0xF0, 120.0},
        {{"p", 0, 4, 7, 0, 0}, 0xF0, 15.0},
        {{"whole", 0, 0, 31, 0, 0}, 0xFFFFFFFF, 4294967295.0},
        {{"signed whole", 0, 0, 31, 1, 0}, 0x80000000, -2147483648.0},
        {{"bad word", 9, 0, 3, 0, 0}, 0xF, 0.0},
        {{"bad bits", 0, 8, 40, 0, 0}, 0xF, 0.0},
    };
    for (const auto& c : cases) {
        std::uint32_t words[50] = {c.word};
        EXPECT_DOUBLE_EQ(CZvbDumpLog::FieldValue(c.field, words), c.value) << c.field.name;
    }
    WriteFile("def.csv", "header\ns,0,4,7,1,1\nu,0,4,7,0,1,ignored\np,0,4,7,0,0\n");
    WriteSettings("RxVectorSetting=def.csv\nRxVectorResult=out.csv\n");
    ULMAX engine;
    engine.DumpLog().ReadRxVectorSetting();
    engine.DumpLog().ProcessDumpLog("LOG DUMP START\nRXV DUMP START\nRXVD[1]000000f0\nRXV DUMP END\n"
                                    "RXV DUMP START\nRXV DUMP END\n");
    EXPECT_EQ(DumpTestRead(Folder() / "out.csv"), "Name,s,u,p,\n1,-0.50,120.00,15.00,\n2,0.00,0.00,0.00,\n");
}

TEST_F(ZvbDumpLogTest, RecalSectionsWriteOneLabelRowAndAValueRowPerDump)
{
    WriteSettings("CalID3=DCOC.txt\nRecalDumpStopCR=81000004\n");
    ULMAX engine;
    engine.ReadIniSettings();
    const std::string section = "RECAL DUMP START\n"
                                "[Recal] 00000008, 820700f4 0000001f\n"
                                "[Recal] 00000008, 810023a0 00000a5a\n"
                                "[Recal] 00000008, 820700f4 000000ff\n"
                                "RECAL DUMP END\n";
    engine.DumpLog().ProcessDumpLog(section);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "recal_done.txt"));
    engine.DumpLog().ProcessDumpLog(section);
    // The repeated register keeps its first value.
    EXPECT_EQ(DumpTestRead(Folder() / "DCOC.txt"),
              "DCOC.TXT\r\nPHY_00F4\tRF0_3A0 \t\r\n0000001F\t00000A5A\t\r\n0000001F\t00000A5A\t\r\n");
    EXPECT_EQ(engine.Device().RecalStopFlag, 0);
    EXPECT_EQ(engine.Device().DumpStatus, 0);
    engine.DumpLog().ProcessDumpLog("RECAL DUMP START\n[Recal] 00000003, 81000004 00000001\n"
                                    "[Recal] 00000003, 81000008 00000002\nRECAL DUMP END\n");
    EXPECT_EQ(DumpTestRead(Folder() / "00000003.txt"), "00000003.TXT\r\nRF0_004 \tRF0_008 \t\r\n00000001\t00000002\t\r\n");
    EXPECT_EQ(engine.Device().RecalStopFlag, 1);
    EXPECT_EQ(engine.Device().DumpStatus, 1) << "what the calibration dump's stop reports";
    // A short line gives empty fields, never a read past its end.
    engine.DumpLog().ProcessDumpLog("RECAL DUMP START\n[Recal] 1\nRECAL DUMP END\n");
}

TEST_F(ZvbDumpLogTest, CalibrationFileNamesAndLabels)
{
    const struct
    {
        const char* id;
        bool padded;
        const char* name;
    } names[] = {
        {"00000001", true, "CalID0"}, {"00000008", true, "CalID3"},   {"80000000", true, "CalID31"},
        {"00000003", true, "00000003.txt"}, {"8", true, "8.txt"},     {"100000", false, "CalID20"},
        {"00000008", false, "00000008.txt"},
    };
    for (const auto& c : names)
        EXPECT_EQ(Dump().CalibrationFileName(c.id, c.padded), c.name) << c.id;
    EXPECT_EQ(Dump().RegisterLabel("820700f4"), "PHY_00F4");
    EXPECT_EQ(Dump().RegisterLabel("810023a0"), "RF0_3A0 ");
    EXPECT_EQ(Dump().RegisterLabel("81"), "RF_ ");
}

TEST_F(ZvbDumpLogTest, CommandRecalDumpWritesTheFileOfTheLastId)
{
    const std::uint32_t entries[] = {0x100000, 0x820700f4, 0x1f, 0x100000, 0x810023a0, 0xa5a};
    EXPECT_EQ(Dump().ZVBCmdRecalDump(entries, 2), 1);
    EXPECT_EQ(DumpTestRead(Folder() / "CalID20"), "CALID20\r\nPHY_00F4\tRF0_3A0 \t\r\n0000001F\t00000A5A\t");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "recal_done.txt"));
    std::filesystem::remove(Folder() / "recal_done.txt");
    EXPECT_EQ(Dump().ZVBCmdRecalDump(entries, 0), 1);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "recal_done.txt"));
}

TEST_F(ZvbDumpLogTest, DriverDumpFilesAreReadAfterTheirDoneMarker)
{
    WriteSettings("DumpFileWait=0\n");
    ULMAX engine;
    // No marker: the fetch gives up and leaves the dump.
    WriteFile("RecalDump.txt", "RECAL DUMP START\n");
    engine.PLOX_RecalDumpFromFile();
    EXPECT_TRUE(TraceHas("Dump File does't Exist / not yet finish for long time!!!"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "RecalDump.txt"));
    // With the marker: parsed line by line, then both are gone.
    WriteFile("RecalDump.txt", "RECAL DUMP START\n[Recal] 00000001, 820700f4 00000001\nRECAL DUMP END\n");
    WriteFile("RecalDumpFinish.txt", "");
    engine.PLOX_RecalDumpFromFile();
    EXPECT_EQ(DumpTestRead(Folder() / "CalID0"), "CALID0\r\nPHY_00F4\t\r\n00000001\t\r\n");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "RecalDump.txt"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "RecalDumpFinish.txt"));
    // The RDD dump is moved, not parsed.
    WriteFile("WinRdd.hex", "raw pulses\n");
    WriteFile("WinRddDone.txt", "");
    WriteSettings("DumpFileWait=0\nWinRDDDump=WinRdd.hex\nWinRDDDumpDone=WinRddDone.txt\n");
    ULMAX second;
    second.PLOX_RDDDumpFromFile();
    EXPECT_EQ(DumpTestRead(Folder() / "rdd_pulse.hex"), "raw pulses\n");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "rdd_pulse_done.txt"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "WinRddDone.txt"));
    // I/Q text goes whole to the I/Q file, without the command echo and the prompts.
    WriteFile("IQDump.txt.drv", "cat /etc/IQDump.txt\r\n1 2#\n3 4\n");
    WriteFile("IQDone", "");
    WriteSettings("DumpFileWait=0\nWinIQDump=IQDump.txt.drv\nWinIQDumpDone=IQDone\n");
    ULMAX third;
    third.PLOX_IQDumpPrefix("iq.txt");
    third.PLOX_IQDumpFromFile();
    EXPECT_EQ(DumpTestRead(Folder() / "iq.txt"), "1 2\n3 4\n");
}

// A recalibration's register dump appends to what the file holds, except when the
// recalibration begins (status 1, no prefix): what an earlier run left is emptied and the header
// goes first again. Judged from the opened file itself, as each row's file shows.
TEST_F(ZvbDumpLogTest, ARecalDumpStartsItsFileAnewOnlyWhenTheRecalibrationBegins)
{
    const struct
    {
        int status;
        const char* earlier;  // nullptr: no file yet
        bool header;
        bool kept;
    } cases[] = {
        {0, nullptr, true, false},
        {0, "EARLIER\r\n", false, true},
        {1, "EARLIER\r\n", true, false},
        {1, nullptr, true, false},
    };
    const std::uint32_t entries[] = {0x100000, 0x820700f4, 0x1f};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + (c.earlier ? " over an earlier file" : " with no file"));
        const std::filesystem::path file = Folder() / "CalID20";
        std::filesystem::remove(file);
        if (c.earlier)
            WriteFile("CalID20", c.earlier);
        ULMAX engine;
        engine.ReadIniSettings();
        engine.Device().RecalStatus = c.status;
        ASSERT_EQ(engine.DumpLog().ZVBCmdRecalDump(entries, 1), 1);
        const std::string text = DumpTestRead(file);
        EXPECT_EQ(text.rfind("CALID20\r\n", 0) == 0, c.header) << text;
        EXPECT_EQ(text.find("EARLIER") != std::string::npos, c.kept) << text;
        EXPECT_NE(text.find("0000001F"), std::string::npos) << text;
    }
}

}  // namespace
