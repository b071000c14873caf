#include <QDir>

#include "cli/SConsoleArgs.h"
#include "testsupport/CQuilTest.h"

namespace {

const char* kValidConnection =
    "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n";

class SettingFileTest : public CQuilTest {
protected:
    QString Write(const QString& text) { return WriteFile(QString::fromUtf8("setting.ini"), text.toUtf8()); }
    // Parses and checks, returning what the checks printed.
    std::string ParseAndCheck(const QString& text, bool* checkResult)
    {
        EXPECT_TRUE(m_args.Parse(Write(text)));
        ::testing::internal::CaptureStdout();
        *checkResult = m_args.Check();
        return ::testing::internal::GetCapturedStdout();
    }

    SConsoleArgs m_args;
};

TEST_F(SettingFileTest, MissingFileAndFolderAreParseErrors)
{
    EXPECT_FALSE(m_args.Parse(TempPath("missing.ini")));
    EXPECT_FALSE(m_args.Parse(TempPath()));  // a folder is not a setting file
}

TEST_F(SettingFileTest, ValidConnectionOnlyPasses)
{
    bool ok = false;
    const std::string out = ParseAndCheck(kValidConnection, &ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(m_args.modemAction.IsEmpty());
    EXPECT_FALSE(m_args.calibration.isSectionPresent);
    EXPECT_EQ(m_args.calibration.resultFileName, "0");
    EXPECT_TRUE(m_args.disconnection.backup);
    EXPECT_TRUE(m_args.disconnection.enableSwitchNormalMode);
}

struct CheckCase {
    const char* name;
    const char* text;
    bool ok;
    const char* expectedOutput;
};

class SettingFileCheckTest : public SettingFileTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SettingFileCheckTest, PrintsExactLines)
{
    bool ok = false;
    const std::string out = ParseAndCheck(GetParam().text, &ok);
    EXPECT_EQ(ok, GetParam().ok);
    EXPECT_EQ(out, GetParam().expectedOutput);
}

#define CONN "[Connection]\nPlatformType=Smart Phone\nComPortType=USB\nComPort=COM7\n"

const CheckCase kCheckCases[] = {
    {"BadConnection", "[Connection]\nPlatformType=smart phone\nComPortType=usb\nComPort=USB\n", false,
     "Error: Connection: The setting of PlatformType is not correct.\n"
     "Error: Connection: The setting of ComPortType is not correct.\n"
     "Error: Connection: The setting of ComPortNum is not correct.\n"
     "Error: Connection section check failed\n"},
    {"ComPortFirstThreeCharacters", "[Connection]\nPlatformType=Thin Modem\nComPortType=UART\nComPort=COMX\n"
     "EnableSwitchModemMode=1\n", true, ""},
    {"BadLog", CONN "[Log]\nModemLogto=Lurvex\nApLogto=wyx\nComportLogEnable=1\n", false,
     "Error: Log: The setting of ModemLogto is not correct.\n"
     "Error: Log: The setting of ApLogto is not correct.\n"
     "Error: Log: Must assign toolLogPath for enabling comport Log.\n"
     "Error: section check failed\n"},
    {"GoodLog", CONN "[Log]\nModemLogto=Lurvex / OZT\nApLogto=Dump to File\nComportLogEnable=1\nToolLogPath=logs\n",
     true, ""},
    {"BadModemItem", CONN "[Modem0Action1]\nMEID=12345678901G34\nIMEI=123456789012345,\nUnitTestList=1,x\n"
     "WriteNvram=1\nReadNvram=1\n", false,
     "Error: Modem0Action1: DB file path can't be empty\n"
     "Error: Modem0Action1: Invalid MEID, should be 14~15 characters in [0-9,A-F,a-f]\n"
     "Error: Modem0Action1: Invalid IMEI List. Each IMEI should be 14~15 characters\n"
     "Error: Modem0Action1: Invalid Unit Test List. Each Unit Test should be unsigned interger\n"
     "Error: Modem0Action1: ImportNvramFilePath must be assigned when WriteNvram is true\n"
     "Error: Modem0Action1: ExportNvramFilePath must be assigned when ReadNvram is true\n"
     "Error: ModemAction section check failed\n"},
    {"OnlyReadNvramNeedsImport", CONN "[Modem0Action1]\nDB=a.db\nReadNvram=1\nExportNvramFilePath=out.xml\n", false,
     "Error: Modem0Action1: ImportNvramFilePath must be assigned when only ReadNvram is true\n"
     "Error: ModemAction section check failed\n"},
    {"GoodModemItem", CONN "[Modem0Action1]\nDB=a.db\nMEID=abcdef0123456A\nIMEI=123456789012345, 12345678901234\n"
     "UnitTestList=3,7\n", true, ""},
    {"BadDisconnection", CONN "[Disconnection]\nAfterDisconnect=shutdown\nClearQuilBootModeFlag=1\n", false,
     "Error: Disconnection: The setting of AfterDisconnect is not correct.\n"
     "Error: Disconnection: The setting of ApDB is not correct. Tool need AP DB to clear quil boot mode flag.\n"
     "Error: Disconnection section check failed\n"},
    {"EmptyRadioCalRunner", CONN "[RadioCalRunner]\n", false,
     "Error: RadioCalRunner: The CFG file can't be empty.\n"
     "Error: RadioCalRunner: The INI file can't be empty.\n"
     "Error: RadioCalRunner: The CAL result folder can't be empty.\n"
     "Error: RadioCalRunner: The CAL result file name can't be empty.\n"
     "Error: RadioCalRunner: The calibration/test item exported file can't be empty.\n"
     "Error: RadioCalRunner section check failed\n"},
    {"FirstFailingSectionStops", "[Connection]\nPlatformType=x\nComPortType=USB\nComPort=USB COM\n"
     "[Disconnection]\nAfterDisconnect=x\n", false,
     "Error: Connection: The setting of PlatformType is not correct.\n"
     "Error: Connection section check failed\n"},
};

INSTANTIATE_TEST_SUITE_P(Rules, SettingFileCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingFileTest, ModemSlotsStopAtTheFirstGap)
{
    const QString text = QString(kValidConnection) +
                         "[Modem0Action1]\nDB=a\n[modem0action2]\nDB=b\n"
                         "[Modem1Action1]\nDB=c\n[Modem1Action3]\nDB=d\n"
                         "[Modem2Action2]\nDB=e\n[Modem8Action1]\nDB=f\n[Modem3Action11]\nDB=g\n";
    ASSERT_TRUE(m_args.Parse(Write(text)));
    ASSERT_EQ(m_args.modemAction.Slot(0).size(), 2u);
    EXPECT_EQ(m_args.modemAction.Slot(0)[1]->SectionName(), "Modem0Action2");
    EXPECT_EQ(m_args.modemAction.Slot(1).size(), 1u);
    EXPECT_EQ(m_args.modemAction.Slot(2).size(), 0u);
    EXPECT_EQ(m_args.modemAction.Slot(3).size(), 0u);
}

TEST_F(SettingFileTest, RelativePathsResolveAgainstTheSettingFolder)
{
    const QString text = QString(kValidConnection) +
                         "[Modem0Action1]\nDB=db/a.db\nCalibrationFilePath=cal/a.ini\nImportNvramFilePath=/abs/x.xml\n"
                         "[RadioCalRunner]\nCfgFilePath=cfg/a.cfg\nResultFolderPath=results\n"
                         "[Log]\nToolLogPath=logs\n";
    ASSERT_TRUE(m_args.Parse(Write(text)));
    const QString dir = QDir(TempPath()).absolutePath();
    const auto& item = *m_args.modemAction.Slot(0)[0];
    EXPECT_EQ(item.db, "db/a.db");  // DB keeps its text
    EXPECT_EQ(item.calibrationFilePath, dir + "/cal/a.ini");
    EXPECT_EQ(item.importNvramFilePath, "/abs/x.xml");
    EXPECT_EQ(m_args.calibration.cfgFilePath, dir + "/cfg/a.cfg");
    EXPECT_EQ(m_args.calibration.resultFolderPath, "results");
    EXPECT_EQ(m_args.calibration.resultFileName, "");
    EXPECT_EQ(m_args.log.toolLogPath, dir + "/logs");
}

TEST_F(SettingFileTest, ThinModemForcesModemModeSwitch)
{
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(m_args.Parse(Write("[Connection]\nPlatformType=Thin Modem\nComPortType=USB\nComPort=USB COM\n"
                                   "EnableSwitchModemMode=0\n")));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"EnableSwitchModemMode\" can't be set to false in Thin Modem mode.\n");
    EXPECT_TRUE(m_args.connection.enableSwitchModemMode);
}

TEST(PlatformTypeNumber, EightNamesOnly)
{
    const std::pair<const char*, int> cases[] = {
        {"Smart Phone", 0},       {"Modem Only", 1},        {"Dummy AP", 2},         {"VX9 Simulator", 3},
        {"Smart phone [TW]", 4},  {"Smart phone [GED]", 5}, {"DUT in QUIL Mode", 6}, {"Thin Modem", 8},
        {"Android Test Mode", -1}, {"smart phone", -1},     {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CArgConnection::PlatformTypeNumber(c.first), c.second) << c.first;
}

}  // namespace
