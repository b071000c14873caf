// Every key of the setting file lands in its own field: a file that gives each text and number
// key a value no other key has is read back field by field, and each switch is turned away from
// its default alone, so that a key read for another, or a field filled from the wrong key, shows.
// The modem slots and their steps are read up to their last one and no further.
#include "cli/SConsoleArgs.h"
#include "testsupport/CQuilTest.h"

#include <QDir>

#include <functional>
#include <map>

namespace settingfilefields {

// Writes setting files, has SConsoleArgs parse them and compares the parsed fields with what was
// written. The tests go through the fixture's Parse(), which replaces the one settings object in
// m_args, so a reference from an earlier call is dead after the next one. One test checks texts
// and numbers key by key, one turns switches singly over a table of getters, and one writes
// numbered step sections around the limits of CArgModemAction. The constant here is the connection
// section the last two start from.
const char* kValidConnection =
    "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n";

// GoogleTest builds a new fixture for each test, so m_args starts out null and no settings pass
// from one test to another.
class SettingFileFieldsTest : public CQuilTest {
protected:
    // A failed parse is recorded with EXPECT_TRUE, since a fatal ASSERT needs a function returning
    // void. The test therefore goes on and compares whatever the failed parse left in the fields.
    SConsoleArgs& Parse(const QString& text)
    {
        // A new object for each file: with a reused one, a switch turned by the file before could
        // still be set and blur which key turned it.
        m_args = std::make_unique<SConsoleArgs>();
        EXPECT_TRUE(m_args->Parse(WriteFile(QStringLiteral("setting.ini"), text.toUtf8())));
        return *m_args;
    }
    // Ends in a slash so that a name can be appended directly: Dir() + "cal-e" is the value
    // expected of a path key that is resolved to an absolute path.
    QString Dir() const { return QDir(TempPath()).absolutePath() + "/"; }

    std::unique_ptr<SConsoleArgs> m_args;
};

TEST_F(SettingFileFieldsTest, EveryTextAndNumberKeyLandsInItsOwnField)
{
    const SConsoleArgs& a = Parse(
        "[Connection]\nPlatformType=plat-a\nComPortType=ctype-b\nComPort=port-c\n"
        "[Modem0Action1]\nSoftWareType=17\nDB=db-d\nCalibrationFilePath=cal-e\nOutputCalibrationDataFilePath=out-f\n"
        "IMEI=imei-g\nMEID=meid-h\nImportNvramFilePath=imp-i\nExportNvramFilePath=exp-j\nDumpRamDiskFilePath=dump-k\n"
        "UnitTestList=tests-l\n"
        "[Log]\nToolLogPath=tool-m\nModemLogto=mto-n\nModemLogPath=mpath-o\nModemLogFilter=mfilter-p\n"
        "ApLogto=ato-q\nAPLogPath=apath-r\n"
        "[Disconnection]\nAfterDisconnect=after-s\nDisconnectNotifyFile=notify-t\nApDB=apdb-u\n"
        "[RadioCalRunner]\nCfgFilePath=cfg-v\nIniFilePath=ini-w\nResultFolderPath=res-x\nResultFileName=name-y\n"
        "CalTestExportedFilePath=exported-z\nApDbPath=apdbpath-1\nMd1DbPath=md1-2\n"
        "IncreaseBarCodeWhenSuccess=3\nIncreaseBarCodeWhenFailed=4\n");
    const QString dir = Dir();
    // Each entry pairs the parsed value with the expected one, numbers as text so that they fit
    // the same map. A dir prefix marks the keys whose relative path is made absolute; DB,
    // DisconnectNotifyFile, ResultFolderPath, ApDbPath and Md1DbPath are expected as written. A
    // map keeps only the first of two entries with the same key, so a repeated name would go
    // unchecked.
    const std::map<std::string, std::pair<QString, QString>> fields = {
        {"PlatformType", {a.connection.platformType, "plat-a"}},
        {"ComPortType", {a.connection.comPortType, "ctype-b"}},
        {"ComPort", {a.connection.comPort, "port-c"}},
        {"SoftWareType", {QString::number(a.modemAction.Slot(0).at(0)->softWareType), "17"}},
        {"DB", {a.modemAction.Slot(0).at(0)->db, "db-d"}},
        {"CalibrationFilePath", {a.modemAction.Slot(0).at(0)->calibrationFilePath, dir + "cal-e"}},
        {"OutputCalibrationDataFilePath", {a.modemAction.Slot(0).at(0)->outputCalibrationDataFilePath, dir + "out-f"}},
        {"IMEI", {a.modemAction.Slot(0).at(0)->imei, "imei-g"}},
        {"MEID", {a.modemAction.Slot(0).at(0)->meid, "meid-h"}},
        {"ImportNvramFilePath", {a.modemAction.Slot(0).at(0)->importNvramFilePath, dir + "imp-i"}},
        {"ExportNvramFilePath", {a.modemAction.Slot(0).at(0)->exportNvramFilePath, dir + "exp-j"}},
        {"DumpRamDiskFilePath", {a.modemAction.Slot(0).at(0)->dumpRamDiskFilePath, dir + "dump-k"}},
        {"UnitTestList", {a.modemAction.Slot(0).at(0)->unitTestList, "tests-l"}},
        {"ToolLogPath", {a.log.toolLogPath, dir + "tool-m"}},
        {"ModemLogto", {a.log.modemLogTo, "mto-n"}},
        {"ModemLogPath", {a.log.modemLogPath, dir + "mpath-o"}},
        {"ModemLogFilter", {a.log.modemLogFilter, dir + "mfilter-p"}},
        {"ApLogto", {a.log.apLogTo, "ato-q"}},
        {"APLogPath", {a.log.apLogPath, dir + "apath-r"}},
        {"AfterDisconnect", {a.disconnection.afterDisconnect, "after-s"}},
        {"DisconnectNotifyFile", {a.disconnection.disconnectNotifyFile, "notify-t"}},
        {"ApDB", {a.disconnection.apDb, dir + "apdb-u"}},
        {"CfgFilePath", {a.calibration.cfgFilePath, dir + "cfg-v"}},
        {"IniFilePath", {a.calibration.iniFilePath, dir + "ini-w"}},
        {"ResultFolderPath", {a.calibration.resultFolderPath, "res-x"}},
        {"ResultFileName", {a.calibration.resultFileName, "name-y"}},
        {"CalTestExportedFilePath", {a.calibration.calTestExportedFilePath, dir + "exported-z"}},
        {"ApDbPath", {a.calibration.apDbPath, "apdbpath-1"}},
        {"Md1DbPath", {a.calibration.md1DbPath, "md1-2"}},
        {"IncreaseBarCodeWhenSuccess", {QString::number(a.calibration.increaseBarCodeWhenSuccess), "3"}},
        {"IncreaseBarCodeWhenFailed", {QString::number(a.calibration.increaseBarCodeWhenFailed), "4"}},
    };
    // EXPECT_EQ lets the loop go on, so one run lists all wrong fields; the key in the message
    // tells them apart, as they fail at the same line.
    for (const auto& [key, field] : fields)
        EXPECT_EQ(field.first, field.second) << key;
}

// Each switch, named by its section and key, and where the parsed settings keep it.
struct SSwitch {
    // Without brackets; the test adds them to find the section's line in the text.
    const char* section;
    const char* key;
    // Takes the settings as an argument, so that one table reads the result of every new parse.
    std::function<bool(const SConsoleArgs&)> field;
    // The value expected while the key is absent; the test writes its opposite.
    bool byDefault;
};

// Eleven switches give eleven files with one key turned in each, and all eleven fields are read
// after each parse: 121 comparisons.
TEST_F(SettingFileFieldsTest, EachSwitchTurnsItsOwnFieldAlone)
{
    // Needs a first step in slot 0, which the [Modem0Action1] section in each file provides.
    const auto item = [](const SConsoleArgs& a) -> const CArgModemActionItem& { return *a.modemAction.Slot(0).at(0); };
    // Thin Modem would force the modem mode switch on: the connection is a smart phone's.
    const std::vector<SSwitch> switches = {
        {"Connection", "EnableADBService", [](const SConsoleArgs& a) { return a.connection.enableAdbService; }, false},
        {"Connection", "EnableSwitchModemMode",
         [](const SConsoleArgs& a) { return a.connection.enableSwitchModemMode; }, false},
        {"Modem0Action1", "ReadNvram", [&](const SConsoleArgs& a) { return item(a).readNvram; }, false},
        {"Modem0Action1", "WriteNvram", [&](const SConsoleArgs& a) { return item(a).writeNvram; }, false},
        {"Log", "ComportLogEnable", [](const SConsoleArgs& a) { return a.log.comportLogEnable; }, false},
        {"Disconnection", "Backup", [](const SConsoleArgs& a) { return a.disconnection.backup; }, true},
        {"Disconnection", "ClearQuilBootModeFlag",
         [](const SConsoleArgs& a) { return a.disconnection.clearQuilBootModeFlag; }, false},
        {"Disconnection", "DisableGetTargetLog",
         [](const SConsoleArgs& a) { return a.disconnection.disableGetTargetLog; }, true},
        {"Disconnection", "EnableSwitchNormalMode",
         [](const SConsoleArgs& a) { return a.disconnection.enableSwitchNormalMode; }, true},
        {"RadioCalRunner", "StopWhenFailed", [](const SConsoleArgs& a) { return a.calibration.stopWhenFailed; }, false},
        {"RadioCalRunner", "BackupCalData", [](const SConsoleArgs& a) { return a.calibration.backupCalData; }, true},
    };
    // Both loops must bind references: the inner one recognises the turned switch by its address,
    // which a copy would not share.
    for (const SSwitch& turned : switches) {
        // Every section named in the table must stand here, since the key is inserted by replacing
        // its section line; without that line the text would stay unchanged.
        QString text = QString(kValidConnection) + "[Modem0Action1]\nDB=a\n[Log]\n[Disconnection]\n[RadioCalRunner]\n";
        const QString section = QStringLiteral("[%1]\n").arg(QLatin1String(turned.section));
        // The negated bool is written as 0 or 1: Backup, on by default, gives
        // "[Disconnection]\nBackup=0\n", and ComportLogEnable gives "[Log]\nComportLogEnable=1\n".
        text.replace(section, section + QStringLiteral("%1=%2\n").arg(QLatin1String(turned.key)).arg(!turned.byDefault));
        const SConsoleArgs& a = Parse(text);
        for (const SSwitch& other : switches)
            EXPECT_EQ(other.field(a), &other == &turned ? !turned.byDefault : other.byDefault)
                << other.key << " with only " << turned.key << " turned";
    }
}

TEST_F(SettingFileFieldsTest, SlotsAndStepsAreReadUpToTheLastAndNoFurther)
{
    QString text = kValidConnection;
    const int slotCount = CArgModemAction::kModemSlots;
    const int stepCount = CArgModemAction::kStepsPerSlot;
    // Slot 0 has one step past the last; the last slot has every step; the slot past the last one
    // a step too.
    for (int m = 1; m <= stepCount + 1; ++m)
        text += QStringLiteral("[Modem0Action%1]\nDB=first-%1\n").arg(m);
    // Both %2 take the step number. This relies on more than one slot: with a single one, these
    // sections would bear the same names as those of slot 0.
    for (int m = 1; m <= stepCount; ++m)
        text += QStringLiteral("[Modem%1Action%2]\nDB=last-%2\n").arg(slotCount - 1).arg(m);
    // Slots count from 0, so this number is one past the last.
    text += QStringLiteral("[Modem%1Action1]\nDB=past\n").arg(slotCount);
    const SConsoleArgs& a = Parse(text);
    // ASSERT, because the loop below indexes up to stepCount - 1 and must not run on a shorter
    // slot. The exact size also shows that step stepCount + 1 was dropped.
    ASSERT_EQ(a.modemAction.Slot(0).size(), std::size_t(stepCount));
    ASSERT_EQ(a.modemAction.Slot(slotCount - 1).size(), std::size_t(stepCount));
    for (int m = 1; m <= stepCount; ++m) {
        // Steps count from 1 in the file and from 0 in the slot: Action3 is at index 2 and holds
        // "first-3".
        EXPECT_EQ(a.modemAction.Slot(0)[m - 1]->db, QStringLiteral("first-%1").arg(m));
        EXPECT_EQ(a.modemAction.Slot(slotCount - 1)[m - 1]->db, QStringLiteral("last-%1").arg(m));
    }
}

}  // namespace settingfilefields
