// Whole-handset back-up and restore through the console on the world-mode handsets (newest and
// oldest layouts, C2K on the second modem): handset A is backed up, the files are written to a
// fresh handset B of other data, and B's back-up is A's byte for byte with the same stored records.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ParamUpdateTestHelpers.h"
#include "cli/CArgModemAction.h"
#include "common/BackupSeal.h"
#include "common/CalItemNames.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

const char* const kBackupProfiles[] = {"world-mode.ini", "legacy-world-mode.ini"};

// Texts of modem 0's back-up that show each profile reaches the form of every transmit, DPD, ET
// and V7 family it stands for (the newest forms, or the oldest).
struct SBackupFamilies {
    const char* profile;
    QStringList present;
    QStringList absent;
};
const SBackupFamilies kBackupFamilies[] = {
    {"world-mode.ini",
     {"[PA Vbias]", "[EPSK GSM850 level, ramp]", "APC bat ultra high temperature = ", "BB TX phasesel = ",
      "[WCDMA BAND1 DPD]", "[WCDMA BAND2 DPD]", "[LTE BAND3 BW0 DPD]", "[LTE BAND3 CA0 BW0 DPD]",
      "[LTE BAND7 BW0 ET]", "[LTE BAND3 BW2 TPC]", "[LTE BAND41 Route NCCA0 RX loss]", "[NR n78 BW1 DPD]",
      "[NR n41 BW1 ET]", "[NR n78 Route NCCA0 RX loss]"},
     {"[LTE BAND3 DPD]", "[LTE BAND3 CIM3]", "ETM LUT"}},
    {"legacy-world-mode.ini",
     {"[BB TX Parameters]", "[GSM900 level, ramp]", "[WCDMA BAND1 DPD]", "[WCDMA BAND8 DPD]", "[LTE BAND1 DPD]",
      "[LTE BAND3 DPD HRM]", "[LTE BAND3 DPD PA FILTER MODE]", "[LTE BAND7 CIM3]", "[LTE BAND20 ETM LUT1]",
      "[LTE BAND3 ETM HRM LUT0]"},
     {"[PA Vbias]", "APC bat ultra", "BB TX phasesel", "[WCDMA BAND2 DPD]", "[LTE BAND3 BW0 DPD]"}},
};

QString BackupExampleProfile(const char* name)
{
    return QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + name;
}

// Slot 1 works on modem 0, slot 2 on modem 1; each modem has a file of its own.
QString BackupSteps(const QString& prefix, bool restore, bool backup, const QString& logs = QString::fromUtf8("logs"))
{
    QString steps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                    "[Log]\nToolLogPath = " + logs + "\n";
    for (int md = 0; md < 2; ++md) {
        steps += QString::fromUtf8("[Modem%1Action1]\nDB = Load from target\n").arg(md + 1);
        if (restore)
            steps += QString::fromUtf8("CalibrationFilePath = a-md%1.ini\n").arg(md);
        if (backup)
            steps += QString::fromUtf8("OutputCalibrationDataFilePath = %1-md%2.ini\n").arg(prefix).arg(md);
    }
    return steps;
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    // A handset's state is hundreds of records in a few folders: each folder is made once.
    QSet<QString> made;
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString target = to + "/" + source.relativeFilePath(path);
        const QString folder = QFileInfo(target).path();
        if (!made.contains(folder)) {
            QDir().mkpath(folder);
            made.insert(folder);
        }
        QFile::copy(path, target);
    }
}

// What the back-up of a fresh handset A answered.
struct SBackUpOfA {
    int exit = -1;
    QString output;
};

// Several tests start by backing up a fresh handset A of the same profile with the same steps
// into the same folders: that run is made once per test program, in a folder of its own, and
// each test takes a copy of everything it left (the back-up files, logs, settings and the
// handset's state) into its own folder, as if it had made the run there.
SBackUpOfA BackUpFreshHandsetA(CProgramRun& run, const char* profile, const QString& state, const QString& steps)
{
    struct SMade {
        std::unique_ptr<CProgramRun> run;
        SBackUpOfA answer;
    };
    static std::map<std::string, SMade> made;
    SMade& backUp = made[std::string(profile) + "\n" + state.toStdString() + "\n" + steps.toStdString()];
    if (!backUp.run) {
        backUp.run = std::make_unique<CProgramRun>();
        backUp.run->SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        backUp.run->SetEnv("QUIL_SIM_STATE", backUp.run->Path(state));
        backUp.answer.exit = backUp.run->Run({"-i", backUp.run->WriteFile(steps, BackupSteps("a", false, true))});
        backUp.answer.output = backUp.run->Output();
    }
    CopyFolder(backUp.run->Folders().Path(), run.Folders().Path());
    return backUp.answer;
}

// Every stored record of a state folder, by its name in the folder.
QMap<QString, QByteArray> BackupStoredRecords(const QString& state)
{
    QMap<QString, QByteArray> records;
    const QDir root(state + "/records");
    for (QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        records.insert(root.relativeFilePath(path), ReadBytes(path));
    }
    return records;
}

// A profile of the same kind whose fresh data differ (the pattern follows the handset's name).
QString BackupOtherHandset(CProgramRun& run, const char* profile)
{
    QString other = QString::fromUtf8(ReadBytes(BackupExampleProfile(profile)));
    other.replace(QRegularExpression("^Name = (.*)$", QRegularExpression::MultilineOption), "Name = \\1 B");
    return run.WriteFile("handset-b.ini", other);
}

// Several tests back up a fresh handset B (the other data) into "fresh-md*.ini" with its state
// in "b-state" before restoring onto it: as with handset A, the run is made once per test
// program and each test takes a copy of everything it left. The run's settings point at B
// afterwards, as if it had made the back-up itself.
int BackUpFreshHandsetB(CProgramRun& run, const char* profile)
{
    struct SMade {
        std::unique_ptr<CProgramRun> run;
        int exit = -1;
    };
    static std::map<std::string, SMade> made;
    SMade& backUp = made[profile];
    if (!backUp.run) {
        backUp.run = std::make_unique<CProgramRun>();
        backUp.run->SetEnv("QUIL_SIM_PROFILE", BackupOtherHandset(*backUp.run, profile));
        backUp.run->SetEnv("QUIL_SIM_STATE", backUp.run->Path("b-state"));
        backUp.exit = backUp.run->Run({"-i", backUp.run->WriteFile("fresh.ini", BackupSteps("fresh", false, true))});
    }
    CopyFolder(backUp.run->Folders().Path(), run.Folders().Path());
    run.SetEnv("QUIL_SIM_PROFILE", BackupOtherHandset(run, profile));
    run.SetEnv("QUIL_SIM_STATE", run.Path("b-state"));
    return backUp.exit;
}

TEST(QuilCliBackupRestore, BackupOfAHandsetRestoresOntoAnotherOfTheSameKind)
{
    for (const char* profile : kBackupProfiles) {
        SCOPED_TRACE(profile);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
        const SBackUpOfA a = BackUpFreshHandsetA(run, profile, "a-state", "a.ini");
        ASSERT_EQ(a.exit, 0) << a.output.toStdString();
        EXPECT_FALSE(a.output.contains("Failed"));
        // The progress of hundreds of items stays one console line per category: every line a
        // progress line lands on names one category and ends with that category finished.
        int categoryLines = 0;
        for (const QString& line : a.output.split('\n')) {
            if (!line.contains("Category: "))
                continue;
            ++categoryLines;
            QSet<QString> categories;
            const QRegularExpression category("(Read|Write) Category: ([^(]*)\\(");
            for (auto it = category.globalMatch(line); it.hasNext();)
                categories << it.next().captured(2);
            EXPECT_EQ(categories.size(), 1) << line.toStdString();
            EXPECT_TRUE(line.trimmed().contains(QRegularExpression("\\(100\\)(- item: [^\\r]* Done)?$")))
                << line.toStdString();
        }
        EXPECT_EQ(categoryLines, a.output.count("(100)"));
        const QByteArray aFiles[] = {ReadBytes(run.Path("a-md0.ini")), ReadBytes(run.Path("a-md1.ini"))};
        ASSERT_FALSE(aFiles[0].isEmpty());
        ASSERT_TRUE(aFiles[1].contains("[C2K "));
        // The C2K modem has its own AFC, whatever the multi-RAT modem before it offered.
        EXPECT_TRUE(aFiles[1].contains("[C2K AFC control]"));
        EXPECT_FALSE(aFiles[0].contains("[C2K "));
        for (const SBackupFamilies& families : kBackupFamilies) {
            if (qstrcmp(families.profile, profile) != 0)
                continue;
            for (const QString& text : families.present)
                EXPECT_TRUE(aFiles[0].contains(text.toUtf8())) << text.toStdString();
            for (const QString& text : families.absent)
                EXPECT_FALSE(aFiles[0].contains(text.toUtf8())) << text.toStdString();
        }

        // B starts from other data, then takes A's files.
        ASSERT_EQ(BackUpFreshHandsetB(run, profile), 0);
        EXPECT_NE(ReadBytes(run.Path("fresh-md0.ini")), aFiles[0]);
        EXPECT_NE(ReadBytes(run.Path("fresh-md1.ini")), aFiles[1]);
        ASSERT_EQ(run.Run({"-i", run.WriteFile("b.ini", BackupSteps("b", true, true))}), 0)
            << run.Output().toStdString();
        EXPECT_FALSE(run.Output().contains("Failed"));
        EXPECT_EQ(ReadBytes(run.Path("b-md0.ini")), aFiles[0]);
        EXPECT_EQ(ReadBytes(run.Path("b-md1.ini")), aFiles[1]);
        // The restore read the back-up and left it as it was.
        EXPECT_EQ(ReadBytes(run.Path("a-md0.ini")), aFiles[0]);
        EXPECT_EQ(ReadBytes(run.Path("a-md1.ini")), aFiles[1]);

        // A keeps its data as a pattern until written: writing its own files stores its records,
        // which must be B's record for record.
        run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
        ASSERT_EQ(run.Run({"-i", run.WriteFile("a-self.ini", BackupSteps("a-again", true, true))}), 0);
        EXPECT_EQ(ReadBytes(run.Path("a-again-md0.ini")), aFiles[0]);
        const QMap<QString, QByteArray> aRecords = BackupStoredRecords(run.Path("a-state"));
        const QMap<QString, QByteArray> bRecords = BackupStoredRecords(run.Path("b-state"));
        EXPECT_FALSE(aRecords.isEmpty());
        EXPECT_EQ(aRecords.keys(), bRecords.keys());
        for (auto it = aRecords.cbegin(); it != aRecords.cend(); ++it)
            EXPECT_EQ(bRecords.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A restore asks the target to record the writes of the items that record theirs, and writes
// the C2K modem's calibration data outside any such recording.
TEST(QuilCliBackupRestore, ARestoreWritesTheC2kDataOutsideTheIntegrityRecording)
{
    const char* const profile = "legacy-world-mode.ini";
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
    run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
    const SBackUpOfA a = BackUpFreshHandsetA(run, profile, "a-state", "a.ini");
    ASSERT_EQ(a.exit, 0) << a.output.toStdString();
    ASSERT_EQ(BackUpFreshHandsetB(run, profile), 0);
    run.SetEnv("QUIL_SIM_JOURNAL", run.Path("journal.log"));
    ASSERT_EQ(run.Run({"-i", run.WriteFile("b.ini", BackupSteps("b", true, false))}), 0) << run.Output().toStdString();
    EXPECT_FALSE(run.Output().contains("Failed"));

    int depth = 0;
    int sessions = 0;
    int recordedWrites = 0;
    QStringList c2kWrites;
    QStringList c2kRecorded;
    for (const QString& line : quiltest::JournalFileLines(run.Path("journal.log"))) {
        const QString function = line.section(QLatin1Char(' '), 0, 0);
        if (function.startsWith(QLatin1String("QUIL_MISC_CalDataIntegrity_StartRec"))) {
            ++depth;
            ++sessions;
        } else if (function.startsWith(QLatin1String("QUIL_MISC_CalDataIntegrity_StopRec"))) {
            --depth;
        } else if (function.startsWith(QLatin1String("QuilCore_C2K_Set"))) {
            c2kWrites << line;
            if (depth > 0)
                c2kRecorded << line;
        } else if (depth > 0 && (function.contains(QLatin1String("_Set")) || function.contains(QLatin1String("Write")))) {
            ++recordedWrites;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(c2kWrites.isEmpty());
    EXPECT_EQ(c2kRecorded, QStringList()) << c2kRecorded.join(QLatin1Char('\n')).toStdString();
    // The other modem's items still record theirs.
    EXPECT_GT(sessions, 0);
    EXPECT_GT(recordedWrites, 0);
}

// Whether a profile's [Target] lets the handset hand its calibration data over ("Backup").
bool ProfileAllowsBackup(const QString& path)
{
    QString section;
    for (const QString& raw : QString::fromUtf8(ReadBytes(path)).split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            section = line;
        else if (section == "[Target]" && line.section('=', 0, 0).trimmed() == "Backup")
            return line.section('=', 1).trimmed() != "false";
    }
    return true;
}

// Every example handset is one a real handset could be: a fresh one's whole-handset back-up
// succeeds with every item read (or, on a handset that cannot hand its data over, is refused
// with the reason and writes no file).
TEST(QuilCliBackupRestore, EveryExampleHandsetBacksUpWhenFresh)
{
    const QDir examples(QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles");
    const QStringList profiles = examples.entryList({"*.ini"}, QDir::Files, QDir::Name);
    ASSERT_TRUE(profiles.contains("bench-tuner.ini"));
    const QString steps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                          "[Log]\nToolLogPath = logs\n[Modem1Action1]\nDB = Load from target\n"
                          "OutputCalibrationDataFilePath = backup.ini\n";
    // A few handsets at a time: each back-up is short and mostly waits on its own process.
    constexpr int kAtOnce = 4;
    for (int first = 0; first < profiles.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<CProgramRun>> runs;
        for (int k = first; k < profiles.size() && k < first + kAtOnce; ++k) {
            runs.push_back(std::make_unique<CProgramRun>());
            CProgramRun& run = *runs.back();
            run.SetEnv("QUIL_SIM_PROFILE", examples.filePath(profiles[k]));
            run.SetEnv("QUIL_SIM_STATE", run.Path("state"));
            run.Start({"-i", run.WriteFile("steps.ini", steps)});
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const QString& profile = profiles[first + static_cast<int>(r)];
            SCOPED_TRACE(profile.toStdString());
            CProgramRun& run = *runs[r];
            const int exit = run.Finish();
            if (!ProfileAllowsBackup(examples.filePath(profile))) {
                EXPECT_NE(exit, 0);
                EXPECT_TRUE(run.Output().contains("Load DB from target not support")) << run.Output().toStdString();
                EXPECT_FALSE(QFileInfo::exists(run.Path("backup.ini")));
                continue;
            }
            EXPECT_EQ(exit, 0) << run.Output().toStdString();
            EXPECT_FALSE(run.Output().contains("Failed")) << run.Output().toStdString();
            EXPECT_FALSE(run.Output().contains("Error")) << run.Output().toStdString();
            EXPECT_GT(QFileInfo(run.Path("backup.ini")).size(), 0);
        }
    }
}

// Two consoles at once on one handset, each restoring one modem of the world-mode handset: the
// modem one of them switches to is that console's own, so each modem's records stay on that
// modem and a later back-up gives back exactly the files restored.
// A back-up whose file cannot take the items' data: each modem's path holds what no back-up may
// be written over (a folder; an earlier file that cannot be read whole). Every item read from
// the handset, of every family of either modem, fails its save with the file and the reason; the
// step says the file and why, fails in step 2, and the run exits non-zero; what stood at the
// path stays as it was.
TEST(QuilCliBackupRestore, ItemsTheBackUpFileDoesNotTakeFailTheirSaveAndTheEarlierFileStays)
{
    struct SObstacle {
        QByteArray earlier;  // null: a folder at the path
        const char* reason;  // %1: the path
    };
    const SObstacle obstacles[] = {
        {QByteArray(), "%1 is not a regular file"},
        {QByteArray("\xff\xfe[\0I\0M\0E\0I\0]\0", 14), "the file there cannot be read whole, so it is not replaced"},
    };
    static const QRegularExpression itemLine("^(Read|Write) Category: (.+)\\(\\d+\\)- item: (.+) (Done|Failed)$");
    QSet<QString> families;
    for (const char* profile : kBackupProfiles) {
        SCOPED_TRACE(profile);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        run.SetEnv("QUIL_SIM_STATE", run.Path("state"));
        for (int md = 0; md < 2; ++md) {
            const QString path = run.Path(QString::fromUtf8("out-md%1.ini").arg(md));
            if (obstacles[md].earlier.isNull()) {
                ASSERT_TRUE(QDir().mkpath(path));
                continue;
            }
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            ASSERT_EQ(earlier.write(obstacles[md].earlier), obstacles[md].earlier.size());
        }
        EXPECT_EQ(run.Run({"-i", run.WriteFile("steps.ini", BackupSteps("out", false, true))}), 3);
        const QString output = run.Output();
        const int second = output.indexOf("Modem2Action1 start");
        ASSERT_GT(second, 0) << output.toStdString();
        for (int md = 0; md < 2; ++md) {
            SCOPED_TRACE(md);
            const QString path = run.Path(QString::fromUtf8("out-md%1.ini").arg(md));
            const QString why = QString::fromUtf8(obstacles[md].reason).replace("%1", path);
            const QString step = md == 0 ? output.left(second) : output.mid(second);
            QStringList read;
            QStringList failed;
            for (const QString& segment : step.split(QRegularExpression("[\r\n]"))) {
                const QRegularExpressionMatch m = itemLine.match(segment);
                if (!m.hasMatch())
                    continue;
                const QString item = m.captured(2) + " [" + m.captured(3) + "]";
                EXPECT_FALSE(m.captured(1) == "Write" && m.captured(4) == "Done") << segment.toStdString();
                if (m.captured(1) == "Read" && m.captured(4) == "Done")
                    read << item;
                if (m.captured(1) == "Write" && m.captured(4) == "Failed") {
                    failed << item;
                    families << m.captured(2);
                }
            }
            EXPECT_FALSE(read.isEmpty());
            EXPECT_EQ(failed, read);
            QStringList lines = {"Error: Writing the calibration data file \"" + path + "\" failed: " + why + ".",
                                 "Error: Backup flow failed in step2: save to file failed.",
                                 "Error: Upload and save calibration data failed"};
            for (const QString& item : failed)
                lines << "Error: " + item + " : Not saved: writing it into the calibration data file \"" + path +
                             "\" failed: " + why + ".";
            int from = 0;
            for (const QString& line : lines) {
                const int at = step.indexOf(line + "\n", from);
                EXPECT_GE(at, 0) << line.toStdString() << "\nin\n" << step.toStdString();
                from = at < 0 ? from : at;
            }
        }
        EXPECT_TRUE(QFileInfo(run.Path("out-md0.ini")).isDir());
        EXPECT_TRUE(QDir(run.Path("out-md0.ini")).isEmpty());
        EXPECT_EQ(ReadBytes(run.Path("out-md1.ini")), obstacles[1].earlier);
    }
    // Every family the item tables hold was among the items that failed.
    for (int category = 0; category < kCalItemCategoryCount; ++category)
        EXPECT_TRUE(families.contains(CalItemCategoryNames[category].first))
            << CalItemCategoryNames[category].first.toStdString();
}

TEST(QuilCliBackupRestore, TwoConsolesOnOneHandsetKeepEachModemsRecordsOnThatModem)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile("world-mode.ini"));
    run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
    const SBackUpOfA a = BackUpFreshHandsetA(run, "world-mode.ini", "a-state", "a.ini");
    ASSERT_EQ(a.exit, 0) << a.output.toStdString();

    CProgramRun other;
    for (CProgramRun* console : {&run, &other}) {
        console->SetEnv("QUIL_SIM_PROFILE", BackupOtherHandset(run, "world-mode.ini"));
        console->SetEnv("QUIL_SIM_STATE", run.Path("b-state"));
    }
    const QString restoreOne = QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\n"
                                              "ComPort = USB COM\n[Log]\nToolLogPath = logs\n"
                                              "[Modem%1Action1]\nDB = Load from target\nCalibrationFilePath = %2\n");
    run.Start({"-i", run.WriteFile("b-md0.txt", restoreOne.arg(1).arg(run.Path("a-md0.ini")))});
    other.Start({"-i", other.WriteFile("b-md1.txt", restoreOne.arg(2).arg(run.Path("a-md1.ini")))});
    ASSERT_EQ(run.Finish(), 0) << run.Output().toStdString();
    ASSERT_EQ(other.Finish(), 0) << other.Output().toStdString();

    ASSERT_EQ(run.Run({"-i", run.WriteFile("b.ini", BackupSteps("b", false, true))}), 0) << run.Output().toStdString();
    EXPECT_EQ(ReadBytes(run.Path("b-md0.ini")), ReadBytes(run.Path("a-md0.ini")));
    EXPECT_EQ(ReadBytes(run.Path("b-md1.ini")), ReadBytes(run.Path("a-md1.ini")));
}

// One item's device call failing during a restore fails that item alone, with its message in the
// log and exit 3; every other item is still written, and the back-up files stay as they were.
TEST(QuilCliBackupRestore, AFaultInOneItemOfARestoreFailsThatItemAlone)
{
    struct SCase {
        const char* fault;
        QStringList items;  // the items whose data travel through that call
    };
    const SCase cases[] = {
        // the V5 RX record carries the path loss and the W coefficients
        {"QUIL_Rf_SetRxCalDataV5_r=5", {"RX Path Loss", "W Coefficient"}},
        {"QuilCore_MMRF_SetAfcDataV2=5", {"MMRF AFC"}},
        {"JQD_Quil_NVRAM_Pathloss_8level_Write_r=5", {"RX Path Loss"}},
        // the grouped record carries the main and diversity path loss and the TPC
        {"QuilCore_WCDMA_SetGroupV7=5", {"RX Path Loss", "RX Diversity Path Loss", "TPC"}},
        {"QuilCore_C2K_SetDpdProfile=5", {"DPD Profile"}},
    };
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile("world-mode.ini"));
    run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
    const SBackUpOfA a = BackUpFreshHandsetA(run, "world-mode.ini", "a-state", "a.ini");
    ASSERT_EQ(a.exit, 0);
    const QByteArray aFiles[] = {ReadBytes(run.Path("a-md0.ini")), ReadBytes(run.Path("a-md1.ini"))};
    const int doneItems = a.output.count(" Done");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString call = QString::fromLatin1(c.fault).section('=', 0, 0);
        run.SetEnv("QUIL_SIM_STATE", run.Path("b-state-" + call));
        run.SetEnv("QUIL_SIM_FAULTS", c.fault);
        EXPECT_EQ(run.Run({"-i", run.WriteFile("b.ini", BackupSteps("b", true, false, "logs-" + call))}), 3);
        const QString output = run.Output();
        const QRegularExpression failed("- item: ([^\\r\\n]*) Failed");
        QStringList failedItems;
        for (auto it = failed.globalMatch(output); it.hasNext();)
            failedItems << it.next().captured(1);
        EXPECT_EQ(failedItems, c.items) << output.toStdString();
        // Every item of the back-up was loaded and every one but the failed ones written.
        EXPECT_EQ(output.count(" Done") + failedItems.size(), doneItems) << output.toStdString();
        for (const QString& item : failedItems)
            EXPECT_TRUE(run.ToolLog("logs-" + call).contains("[" + item + "] : ")) << item.toStdString();
        EXPECT_EQ(ReadBytes(run.Path("a-md0.ini")), aFiles[0]);
        EXPECT_EQ(ReadBytes(run.Path("a-md1.ini")), aFiles[1]);
    }
}

// A back-up cut in copying, at a byte inside a line or at a line end, is refused with the
// reason before anything reaches the handset; an older back-up without the closing mark (the
// same text with both mark sections taken out) restores as before, with a warning line.
TEST(QuilCliBackupRestore, ACutBackUpIsRefusedBeforeAnythingIsWrittenAndAnUnmarkedOneRestoresWithAWarning)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile("world-mode.ini"));
    run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
    ASSERT_EQ(BackUpFreshHandsetA(run, "world-mode.ini", "a-state", "a.ini").exit, 0);
    const QByteArray whole = ReadBytes(run.Path("a-md0.ini"));
    ASSERT_TRUE(whole.startsWith("[CalibrationBackup]\n"));
    ASSERT_TRUE(whole.contains("\n[CalibrationBackupEnd]\nItems="));

    // Handset B, with data of its own, restores modem 0 only.
    ASSERT_EQ(BackUpFreshHandsetB(run, "world-mode.ini"), 0);
    // The handset keeps only what was written to it: a restore that writes nothing leaves this.
    const QMap<QString, QByteArray> records = BackupStoredRecords(run.Path("b-state"));
    const QString steps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                          "[Log]\nToolLogPath = logs\n[Modem1Action1]\nDB = Load from target\n"
                          "CalibrationFilePath = restore.ini\n";

    // Ten cuts inside lines, ten at line ends, spread over the file.
    std::vector<int> cuts;
    for (int k = 1; k <= 10; ++k)
        cuts.push_back(static_cast<int>(static_cast<qint64>(whole.size()) * k / 11) | 1);
    std::vector<int> lineEnds;
    for (int at = whole.indexOf('\n'); at >= 0; at = whole.indexOf('\n', at + 1))
        lineEnds.push_back(at + 1);
    lineEnds.pop_back();  // the end of the file is no cut
    for (int k = 1; k <= 10; ++k)
        cuts.push_back(lineEnds[static_cast<std::size_t>(k) * (lineEnds.size() - 1) / 10]);
    // The cuts are restored a modem's whole list of actions at a time, an action each (an action
    // that fails leaves the next to run); each action's output runs from its start line to the
    // next one's.
    for (std::size_t first = 0; first < cuts.size(); first += CArgModemAction::kStepsPerSlot) {
        const std::size_t end = std::min(cuts.size(), first + CArgModemAction::kStepsPerSlot);
        QString cutSteps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                           "[Log]\nToolLogPath = logs\n";
        for (std::size_t k = first; k < end; ++k) {
            ASSERT_LT(cuts[k], whole.size());
            const QString file = QString::fromUtf8("cut-%1.ini").arg(cuts[k]);
            run.WriteFile(file, QString::fromUtf8(whole.left(cuts[k])));
            cutSteps += QString::fromUtf8("[Modem1Action%1]\nDB = Load from target\nCalibrationFilePath = %2\n")
                            .arg(k - first + 1)
                            .arg(file);
        }
        EXPECT_NE(run.Run({"-i", run.WriteFile("cut-steps.ini", cutSteps)}), 0) << run.Output().toStdString();
        const QString cutOutput = run.Output();
        for (std::size_t k = first; k < end; ++k) {
            SCOPED_TRACE(cuts[k]);
            const int from = cutOutput.indexOf(QString::fromUtf8("Modem1Action%1 start\n").arg(k - first + 1));
            ASSERT_GE(from, 0) << cutOutput.toStdString();
            const int to = cutOutput.indexOf(QString::fromUtf8("Modem1Action%1 start\n").arg(k - first + 2), from);
            const QString action = cutOutput.mid(from, to < 0 ? -1 : to - from);
            EXPECT_TRUE(action.contains(run.Path(QString::fromUtf8("cut-%1.ini").arg(cuts[k])) +
                                        " is cut or changed after it was written"))
                << action.toStdString();
            EXPECT_FALSE(action.contains("Category: ")) << action.toStdString();
        }
        EXPECT_EQ(BackupStoredRecords(run.Path("b-state")), records);
    }

    // The same back-up as an older version of the tool wrote it: no mark at either end.
    QByteArray unmarked = whole;
    unmarked.remove(0, unmarked.indexOf("\n\n") + 2);
    unmarked.truncate(unmarked.lastIndexOf("\n[CalibrationBackupEnd]") + 1);
    ASSERT_FALSE(unmarked.contains("CalibrationBackup"));
    run.WriteFile("restore.ini", QString::fromUtf8(unmarked));
    EXPECT_EQ(run.Run({"-i", run.WriteFile("restore-steps.ini", steps)}), 0) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("has no closing mark of a whole back-up")) << run.Output().toStdString();
    EXPECT_NE(BackupStoredRecords(run.Path("b-state")), records);

    // A back-up edited by hand is refused as a cut one, and the refusal says how to restore it
    // as it is; done as it says (its two mark sections taken out by name), it restores.
    QByteArray edited = whole;
    edited.insert(edited.indexOf("\n[", 1) + 1, "; checked by hand\n");
    const QMap<QString, QByteArray> restored = BackupStoredRecords(run.Path("b-state"));
    run.WriteFile("restore.ini", QString::fromUtf8(edited));
    EXPECT_NE(run.Run({"-i", run.WriteFile("restore-steps.ini", steps)}), 0) << run.Output().toStdString();
    const QString howTo = "To restore an edited file as it is, take out its two mark sections, [CalibrationBackup] at "
                          "its start and [CalibrationBackupEnd] at its end: it is then restored as a hand-written file.";
    EXPECT_TRUE(run.Output().contains(run.Path("restore.ini") + " is cut or changed after it was written: nothing of "
                                      "it was written to the target. " + howTo))
        << run.Output().toStdString();
    EXPECT_EQ(BackupStoredRecords(run.Path("b-state")), restored);
    QByteArray followed;
    bool inMark = false;
    for (const QByteArray& line : edited.split('\n')) {
        if (line.startsWith('['))
            inMark = line == "[CalibrationBackup]" || line == "[CalibrationBackupEnd]";
        if (!inMark)
            followed += line + '\n';
    }
    followed.chop(1);
    run.WriteFile("restore.ini", QString::fromUtf8(followed));
    EXPECT_EQ(run.Run({"-i", run.WriteFile("restore-steps.ini", steps)}), 0) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("has no closing mark of a whole back-up")) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("Write Category: ")) << run.Output().toStdString();
}

// A back-up written into an earlier file keeps that file's other sections: restored onto its own
// handset, the sections no item of that handset reads are named and left, and the rest is
// restored as before. A file without the mark of a whole back-up is refused instead.
TEST(QuilCliBackupRestore, AWholeBackUpInAnEarlierFileRestoresAndNamesTheSectionsItLeaves)
{
    CProgramRun run;
    ASSERT_EQ(BackUpFreshHandsetA(run, "world-mode.ini", "a-state", "a.ini").exit, 0);
    // The world-mode back-up is the earlier file; a GSM handset is backed up into it.
    run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile("gsm-rf.ini"));
    run.SetEnv("QUIL_SIM_STATE", run.Path("g-state"));
    const QString head = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                         "[Log]\nToolLogPath = logs\n[Modem1Action1]\nDB = Load from target\n";
    ASSERT_EQ(run.Run({"-i", run.WriteFile("g.ini", head + "OutputCalibrationDataFilePath = a-md0.ini\n")}), 0)
        << run.Output().toStdString();
    ASSERT_EQ(run.Run({"-i", run.WriteFile("g-own.ini", head + "OutputCalibrationDataFilePath = own.ini\n")}), 0)
        << run.Output().toStdString();
    const QByteArray both = ReadBytes(run.Path("a-md0.ini"));
    const QString left = QString::fromUtf8("[LTE BAND3 BW0 TPC]");
    ASSERT_TRUE(both.contains(left.toUtf8())) << "the earlier file's sections are not kept";
    ASSERT_TRUE(both.contains("\n[CalibrationBackupEnd]\nItems="));
    // What the handset holds once its own back-up alone is restored onto it.
    run.SetEnv("QUIL_SIM_STATE", run.Path("own-state"));
    ASSERT_EQ(run.Run({"-i", run.WriteFile("own-restore.ini", head + "CalibrationFilePath = own.ini\n")}), 0)
        << run.Output().toStdString();
    const QMap<QString, QByteArray> records = BackupStoredRecords(run.Path("own-state"));
    ASSERT_FALSE(records.isEmpty());
    run.SetEnv("QUIL_SIM_STATE", run.Path("g-state"));

    ASSERT_EQ(run.Run({"-i", run.WriteFile("g-restore.ini", head + "CalibrationFilePath = a-md0.ini\n")}), 0)
        << run.Output().toStdString();
    const QString named = "Calibration file " + run.Path("a-md0.ini") + ": section " + left +
                          " is not restored: no item of this target reads it.";
    EXPECT_TRUE(run.Output().contains(named)) << run.Output().toStdString();
    EXPECT_FALSE(run.Output().contains("cannot be restored whole")) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("Category: ")) << run.Output().toStdString();
    // Every record is as the handset's own back-up leaves it.
    EXPECT_EQ(BackupStoredRecords(run.Path("g-state")), records);

    // The same file without its marks is restored as a hand-written one: refused whole.
    QByteArray unmarked = both;
    unmarked.remove(0, unmarked.indexOf("\n\n") + 2);
    unmarked.truncate(unmarked.lastIndexOf("\n[CalibrationBackupEnd]") + 1);
    run.WriteFile("plain.ini", QString::fromUtf8(unmarked));
    EXPECT_EQ(run.Run({"-i", run.WriteFile("g-plain.ini", head + "CalibrationFilePath = plain.ini\n")}), 3)
        << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("cannot be restored whole")) << run.Output().toStdString();
    EXPECT_EQ(BackupStoredRecords(run.Path("g-state")), records);
}

}  // namespace

namespace {

// The back-up and restore example as it ships, with its files and logs in the run's folder.
QString BackupRestoreExample()
{
    QString steps = QString::fromUtf8(ReadBytes(QString::fromUtf8(quiltest::SourceDir()) + "/examples/backup-restore.ini"));
    steps.replace("../build/", "");
    return steps;
}

// The capability, support, count and version queries of a whole-handset back-up and restore on
// the world-mode handsets: each one failing (a time-out) must fail the run and change nothing.
const char* const kBackupQueries[] = {
    "QuilConn_GetMdNum", "QuilConn_GetMdNumMdType", "QuilConn_GetMdActiveIdx", "QuilConn_GetMdSrv",
    "QuilConn_SwitchModem", "QuilConn_isSupportedGetTargetNvDatabaseFile", "QuilCore_IsFunctionSupported",
    "JQD_CAL_QueryAPISupported_r", "JQD_CAL_get_capability_r", "JQD_CAL_get_chipid_r", "JQD_GetRfCapability_r",
    "QUIL_3Grf_GetRFID_r", "QUIL_3Grf_QueryCapability_r", "QUIL_3Grf_QueryCapabilityEx_r",
    "QUIL_C2K_GetCapabilityStructVersion", "QUIL_ERf_GetRfCapability_r", "QUIL_MMC2K_GetCapabilityV1_r",
    "QUIL_MMRf_GetRfCapability_r", "QUIL_MMRf_GetRxGainInfoV7_r", "QUIL_MMRf_GetTxRxBlkInfoV7_r",
    "QUIL_NRf_GetRfCapability_r", "QUIL_Rf_GetRFID_r", "QUIL_Rf_QueryMSCapabilityEx2_r",
    "QUIL_Rf_QueryMSCapabilityEx3_r", "QUIL_Rf_QueryTxCapability_r", "QUIL_Rf_QueryApcPackedFormat_r",
    "QUIL_Rf_GetGainRfCount_r", "QUIL_Util_QueryTargetOptionInfo", "QUIL_MISC_GetIMEIRecNum_r",
    "QuilCore_MMRf_GetDpdBwInfo_V7", "QuilCore_MMRf_GetEtBwInfo_V7", "QuilCore_NVRAM_FindLid",
    "QuilCore_NVRAM_GetRecNum", "QuilCore_NVRAM_GetRecLen", "QuilCore_NVRAM_HasField",
};

// The device calls a run made, as the simulated libraries logged them below its log folder.
QString BackupCallsOf(const CProgramRun& run, const QString& root = QString())
{
    QString calls;
    const QString folder = run.ToolLogFolder(root);
    for (const char* log : {"QUIL_DLL.log", "QUIL_APP.log"})
        calls += QString::fromUtf8(ReadBytes(folder + "/" + log));
    return calls;
}

// A run on a copy of another run's handset (its state folder), started at once: runs of a table
// go side by side, each in its own folder.
std::unique_ptr<CProgramRun> StartOnCopy(const CProgramRun& clean, const char* profile, const QString& faults,
                                         const QMap<QString, QByteArray>& files, const QString& steps)
{
    auto run = std::make_unique<CProgramRun>();
    CopyFolder(clean.Path("state"), run->Path("state"));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        run->Folders().WriteFile(it.key(), it.value());
    run->SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
    run->SetEnv("QUIL_SIM_STATE", run->Path("state"));
    if (!faults.isEmpty())
        run->SetEnv("QUIL_SIM_FAULTS", faults);
    run->Start({"-i", run->WriteFile("steps.ini", steps)});
    return run;
}

// Reads of item data on the world-mode handsets: each failing from the middle of its calls in
// the clean run on leaves a back-up of which a part was read.
const char* const kBackupReads[] = {
    "QuilCore_NVRAM_Read_r", "QuilCore_MMRF_GetDpd",        "QuilCore_MMRF_GetDpdPa",  "QuilCore_MMRF_GetEt",
    "QuilCore_MMRF_GetCim3", "QuilCore_LTE_GetRxPathLoss",  "QuilCore_LTE_GetTpc",     "QuilCore_C2K_GetCalData",
};

// A back-up of an earlier moment: the first and the last value of the file's items changed (a
// digit added), sealed again as the tool seals a back-up.
QByteArray EarlierBackUp(const QByteArray& file)
{
    QByteArray text = file.left(file.lastIndexOf("\n[CalibrationBackupEnd]") + 1);
    const QRegularExpression value("^[^\\[;\\n][^\\n]* = [^\\n]*\\d$", QRegularExpression::MultilineOption);
    const QString asText = QString::fromUtf8(text);
    QRegularExpressionMatch last;
    for (auto it = value.globalMatch(asText, asText.indexOf("\n\n")); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!last.hasMatch())
            text.insert(asText.left(match.capturedEnd()).toUtf8().size(), '7');
        last = match;
    }
    if (last.hasMatch())
        text.insert(asText.left(last.capturedEnd()).toUtf8().size() + 1, '7');
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    const int items = file.mid(file.lastIndexOf("\nItems=") + 7).split('\n').value(0).toInt();
    return text + BackupClosingText(items, digest);
}

// Each capability, support, count and version query of the example's run on the handset failing
// in turn (a time-out), and each read of item data (on back-ups of an earlier moment): the run fails with the query named (or the
// back-up refused), the back-up files stay byte for byte as they were and no record of the
// handset changes.
void ExpectEveryFailedQueryFailsTheExample(const char* profile)
{
    const QString example = BackupRestoreExample();
    {
        // One clean run gives the files and records every faulted run must leave as they are.
        CProgramRun clean;
        clean.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        clean.SetEnv("QUIL_SIM_STATE", clean.Path("state"));
        ASSERT_EQ(clean.Run({"-i", clean.WriteFile("example.ini", example)}), 0) << clean.Output().toStdString();
        const QByteArray files[] = {ReadBytes(clean.Path("backup-md0.ini")), ReadBytes(clean.Path("backup-md1.ini"))};
        ASSERT_FALSE(files[0].isEmpty());
        ASSERT_FALSE(files[1].isEmpty());
        const QMap<QString, QByteArray> records = BackupStoredRecords(clean.Path("state"));
        // The queries and reads this handset's run asks; the others have nothing to fail here.
        const QString calls = BackupCallsOf(clean);
        ASSERT_TRUE(calls.contains("QuilConn_GetMdNum("));
        std::vector<QString> faults;
        for (const char* query : kBackupQueries)
            if (calls.contains(QString::fromLatin1(query) + "("))
                faults.push_back(QString::fromLatin1(query) + "=5");
        const std::size_t queryCount = faults.size();
        for (const char* read : kBackupReads) {
            const int made = calls.count(QString::fromLatin1(read) + "(");
            if (made > 0)
                faults.push_back(QString::fromUtf8("%1=5@%2").arg(QString::fromLatin1(read)).arg(made / 4 + 1));
        }
        EXPECT_GT(faults.size(), queryCount);
        const QByteArray earlier[] = {EarlierBackUp(files[0]), EarlierBackUp(files[1])};
        ASSERT_NE(earlier[0], files[0]);
        ASSERT_EQ(CheckBackupSeal(earlier[0]), EBackupSeal::Whole);

        // The faulted runs go a few at a time, each in a folder of its own.
        constexpr int kParallel = 4;
        const int count = static_cast<int>(faults.size());
        for (int first = 0; first < count; first += kParallel) {
            std::vector<std::unique_ptr<CProgramRun>> runs;
            for (int i = first; i < count && i < first + kParallel; ++i) {
                const bool read = static_cast<std::size_t>(i) >= queryCount;
                runs.push_back(StartOnCopy(clean, profile, faults[i],
                                           {{"backup-md0.ini", read ? earlier[0] : files[0]},
                                            {"backup-md1.ini", read ? earlier[1] : files[1]}},
                                           example));
            }
            for (int k = 0; k < static_cast<int>(runs.size()); ++k) {
                CProgramRun& run = *runs[k];
                const QString& fault = faults[first + k];
                const QString query = fault.section('=', 0, 0);
                SCOPED_TRACE(fault.toStdString());
                EXPECT_NE(run.Finish(), 0) << run.Output().toStdString();
                if (static_cast<std::size_t>(first + k) < queryCount) {
                    // A failed support probe is named as the probe, with the function it asked about.
                    const QString named = query == "QuilCore_IsFunctionSupported"
                                              ? QString::fromUtf8("QuilCore_IsFunctionSupported(QUIL_")
                                              : query;
                    EXPECT_TRUE(run.Output().contains(named)) << run.Output().toStdString();
                    EXPECT_EQ(ReadBytes(run.Path("backup-md0.ini")), files[0]);
                    EXPECT_EQ(ReadBytes(run.Path("backup-md1.ini")), files[1]);
                } else {
                    // The failed back-up's file is the earlier one byte for byte; a step before it
                    // that succeeded wrote the handset's data whole.
                    EXPECT_TRUE(run.Output().contains(" was left as it was.")) << run.Output().toStdString();
                    for (int md = 0; md < 2; ++md) {
                        const QString name = QString::fromUtf8("backup-md%1.ini").arg(md);
                        const QByteArray now = ReadBytes(run.Path(name));
                        if (run.Output().contains(name + " was left as it was."))
                            EXPECT_EQ(now, earlier[md]) << md;
                        else
                            EXPECT_TRUE(now == earlier[md] || now == files[md]) << md;
                    }
                }
                const QMap<QString, QByteArray> after = BackupStoredRecords(run.Path("state"));
                EXPECT_EQ(after.keys(), records.keys());
                for (auto it = records.cbegin(); it != records.cend(); ++it)
                    EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        }
    }
}

// One test (and so one ctest entry) per handset: they run side by side.
TEST(QuilCliBackupFaultsWorldMode, AFailedQueryFailsTheExampleAndChangesNothing)
{
    ExpectEveryFailedQueryFailsTheExample("world-mode.ini");
}

TEST(QuilCliBackupFaultsLegacyWorldMode, AFailedQueryFailsTheExampleAndChangesNothing)
{
    ExpectEveryFailedQueryFailsTheExample("legacy-world-mode.ini");
}

// A back-up's text without its opening and closing marks, as an older or hand-written file has
// it: the restore checks its items one by one instead of refusing the edited file as a whole.
QString WithoutMarks(QString text)
{
    text.remove(QRegularExpression(QString::fromUtf8("^\\[CalibrationBackup\\]\\n[^\\[]*"),
                                   QRegularExpression::MultilineOption));
    text.remove(QRegularExpression(QString::fromUtf8("^\\[CalibrationBackupEnd\\]\\n[^\\[]*"),
                                   QRegularExpression::MultilineOption));
    return text;
}

// Handset A backed up and written back once from its own files (the restore's logs in
// "restore-logs"): the handset both bad-restore tests start from, made once per test program.
// The exit codes of the back-up and of the restore.
struct SWrittenBack {
    std::unique_ptr<CProgramRun> clean;
    int backUp = -1;
    int restore = -1;
};

const SWrittenBack& WrittenBackHandsetA(const char* profile)
{
    static std::map<std::string, SWrittenBack> made;
    SWrittenBack& handset = made[profile];
    if (!handset.clean) {
        handset.clean = std::make_unique<CProgramRun>();
        CProgramRun& clean = *handset.clean;
        clean.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        clean.SetEnv("QUIL_SIM_STATE", clean.Path("state"));
        handset.backUp = BackUpFreshHandsetA(clean, profile, "state", "backup.ini").exit;
        if (handset.backUp == 0)
            handset.restore =
                clean.Run({"-i", clean.WriteFile("restore.ini", BackupSteps("x", true, false, "restore-logs"))});
    }
    return handset;
}

// A restore file with values that do not read as what the item expects fails that item with
// the key named, and the file is not written. An IMEI section without the second SIM's key fails
// the IMEI item before it writes anything (the first SIM's record used to be written first).
TEST(QuilCliBadRestoreFile, ARestoreOfABadFileFailsItsItemAndKeepsTheHandsetsRecords)
{
    const char* const profile = "world-mode.ini";
    const SWrittenBack& handset = WrittenBackHandsetA(profile);
    const CProgramRun& clean = *handset.clean;
    ASSERT_EQ(handset.backUp, 0);
    // Written back once, the handset holds every record the restores below would write.
    ASSERT_EQ(handset.restore, 0);
    const QString good = WithoutMarks(QString::fromUtf8(ReadBytes(clean.Path("a-md0.ini"))));
    const QMap<QString, QByteArray> records = BackupStoredRecords(clean.Path("state"));

    struct SCase {
        const char* from;  // a line of the good file ...
        const char* to;    // ... and what the bad file has instead
        const char* message;
    };
    const SCase cases[] = {
        {"Trim I = -3", "Trim I = abc", "BB TX Parameters: Trim I: 'abc' is not a number"},
        {"APC bat low voltage = 3.40000", "APC bat low voltage = nan",
         "BB TX Parameters: APC bat low voltage: 'nan' is not a number"},
        {"APC bat high voltage = 4.20000", "APC bat high voltage = inf",
         "BB TX Parameters: APC bat high voltage: 'inf' is not a number"},
        {"BB TX gain = -3", "BB TX gain = 1,2", "BB TX Parameters: BB TX gain: '1,2' is not a number"},
        {"TX power level = 100,120,140,", "TX power level = 100,abc,140,", "TX power level: '100,abc,140,"},
        {"IMEI = 000000000000000\nIMEI2 = 000000000000000", "IMEI = 351234567890123",
         "IMEI: IMEI2 is missing; the target has 2 IMEI records."},
    };
    const QString steps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                          "[Log]\nToolLogPath = logs\n[Modem1Action1]\nDB = Load from target\n"
                          "CalibrationFilePath = bad.ini\n";
    std::vector<std::unique_ptr<CProgramRun>> runs;
    for (const SCase& c : cases) {
        QString bad = good;
        ASSERT_TRUE(bad.contains(QString::fromLatin1(c.from))) << c.from;
        bad.replace(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        runs.push_back(StartOnCopy(clean, profile, QString(), {{"bad.ini", bad.toUtf8()}}, steps));
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        CProgramRun& run = *runs[k];
        SCOPED_TRACE(cases[k].to);
        EXPECT_EQ(run.Finish(), 3) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains(QString::fromLatin1(cases[k].message))) << run.Output().toStdString();

        const QMap<QString, QByteArray> after = BackupStoredRecords(run.Path("state"));
        EXPECT_EQ(after.keys(), records.keys());
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A bad value in an item of any family (no number, or a text the item would hold as another
// number, as a page's Import refuses it) fails the restore before anything is written: the
// device library's log of the run holds none of the write commands a clean restore sends, and
// the handset keeps its records.
TEST(QuilCliBadRestoreFile, ABadValueInAnyFamilyWritesNothingToTheHandset)
{
    const char* const profile = "world-mode.ini";
    const SWrittenBack& handset = WrittenBackHandsetA(profile);
    const CProgramRun& clean = *handset.clean;
    ASSERT_EQ(handset.backUp, 0);
    ASSERT_EQ(handset.restore, 0);
    const QString good[] = {WithoutMarks(QString::fromUtf8(ReadBytes(clean.Path("a-md0.ini")))),
                            WithoutMarks(QString::fromUtf8(ReadBytes(clean.Path("a-md1.ini"))))};
    const QMap<QString, QByteArray> records = BackupStoredRecords(clean.Path("state"));
    // The write commands a restore of both files sends and a back-up does not.
    const QRegularExpression call(QString::fromUtf8("\\] (\\w*(?:Set|Write)\\w*)\\("));
    const auto namesIn = [&call](const QString& calls) {
        QSet<QString> names;
        for (auto it = call.globalMatch(calls); it.hasNext();)
            names.insert(it.next().captured(1));
        return names;
    };
    const QSet<QString> writes =
        namesIn(BackupCallsOf(clean, QString::fromUtf8("restore-logs"))) - namesIn(BackupCallsOf(clean));
    ASSERT_GE(writes.size(), 10);

    struct SCase {
        int modem;
        const char* from;  // text of the good file ...
        const char* to;    // ... and what the bad file has instead
        const char* message;
    };
    const SCase cases[] = {
        {0, "[WCDMA BAND1 TPC]\nRF Chip ID = QSIM_WCDMA_RF_27\nStart1 = 928",
         "[WCDMA BAND1 TPC]\nRF Chip ID = QSIM_WCDMA_RF_27\nStart1 = 9x28", "WCDMA BAND1 TPC: Start1: '9x28' is not a number"},
        {0, "Subband RX loss high mode = -2.000,-1.875,", "Subband RX loss high mode = -2.000,x,",
         "Subband RX loss high mode: '-2.000,x,"},
        {0, "[LTE BAND3 BW0 TPC]\nRF Chip ID = QSIM_LTE_RF_24976\nComp Route = 1\nTemperature Index = 25",
         "[LTE BAND3 BW0 TPC]\nRF Chip ID = QSIM_LTE_RF_24976\nComp Route = 1\nTemperature Index = one",
         "LTE BAND3 BW0 TPC: Temperature Index: 'one' is not a number"},
        {0, "[NR n78 BW1 DPD]\nRF Chip ID = QSIM_NR_RF_28673\nComp route = 0\nCal done = 20337",
         "[NR n78 BW1 DPD]\nRF Chip ID = QSIM_NR_RF_28673\nComp route = 0\nCal done = inf",
         "NR n78 BW1 DPD: Cal done: 'inf' is not a number"},
        {0, "Slope = 1.3007", "Slope = nan", "MMRF AFC control: Slope: 'nan' is not a number"},
        {0, "RFIC0 = 0,0,0,0,0,0,0,0", "RFIC0 = 0,0,zero,0,0,0,0,0", "RFIC0: '0,0,zero,0,0,0,0,0'"},
        {1, "InitDacValue = 4806", "InitDacValue = 4,806", "C2K AFC control: InitDacValue: '4,806' is not a number"},
        {1, "[C2K BC0 TX 1xRTT]\nStart0 = -38", "[C2K BC0 TX 1xRTT]\nStart0 = -3a",
         "C2K BC0 TX 1xRTT: Start0: '-3a' is not a number"},
        // Texts the item would hold as another number, named as a page's Import names them.
        {0, "Slope = 1.3007", "Slope = 10000", "[MMRF AFC control] Slope: \"10000\" is outside what its box takes"},
        {0, "[WCDMA BAND1 TPC]\nRF Chip ID = QSIM_WCDMA_RF_27\nStart1 = 928",
         "[WCDMA BAND1 TPC]\nRF Chip ID = QSIM_WCDMA_RF_27\nStart1 = 65536", "[WCDMA BAND1 TPC] Start1: \"65536\" is outside"},
        {1, "[C2K BC0 TX 1xRTT]\nStart0 = -38", "[C2K BC0 TX 1xRTT]\nStart0 = 200",
         "[C2K BC0 TX 1xRTT] Start0: \"200\" is outside what its box takes"},
    };
    std::vector<std::unique_ptr<CProgramRun>> runs;
    for (const SCase& c : cases) {
        QString bad = good[c.modem];
        ASSERT_TRUE(bad.contains(QString::fromLatin1(c.from))) << c.from;
        bad.replace(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        const QString steps = QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\n"
                                             "ComPort = USB COM\n[Log]\nToolLogPath = logs\n[Modem%1Action1]\n"
                                             "DB = Load from target\nCalibrationFilePath = bad.ini\n")
                                  .arg(c.modem + 1);
        runs.push_back(StartOnCopy(clean, profile, QString(), {{"bad.ini", bad.toUtf8()}}, steps));
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        CProgramRun& run = *runs[k];
        SCOPED_TRACE(cases[k].to);
        EXPECT_EQ(run.Finish(), 3) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains(QString::fromLatin1(cases[k].message))) << run.Output().toStdString();
        const QString calls = BackupCallsOf(run);
        ASSERT_FALSE(calls.isEmpty());
        for (const QString& name : writes)
            EXPECT_FALSE(calls.contains(name + QLatin1Char('('))) << name.toStdString();
        const QMap<QString, QByteArray> after = BackupStoredRecords(run.Path("state"));
        EXPECT_EQ(after.keys(), records.keys());
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

}  // namespace

#include "testsupport/HeldStateChanges.h"
#include "testsupport/PlantedBackup.h"

namespace {

// The modems of an example handset ([Target] Modems; one where the profile names none).
int ProfileModemCount(const QString& path)
{
    QString section;
    for (const QString& raw : QString::fromUtf8(ReadBytes(path)).split('\n')) {
        const QString line = raw.section(';', 0, 0).trimmed();
        if (line.startsWith('['))
            section = line;
        else if (section == "[Target]" && line.section('=', 0, 0).trimmed() == "Modems")
            return qMax(1, line.section('=', 1).trimmed().toInt());
    }
    return 1;
}

// What tells example handsets apart in the forms of their records: each capability section and
// general-item section, each of its keys and each feature it lists.
QSet<QString> ProfileForms(const QString& path)
{
    QSet<QString> forms;
    QString section;
    for (const QString& raw : QString::fromUtf8(ReadBytes(path)).split('\n')) {
        const QString line = raw.section(';', 0, 0).trimmed();
        if (line.startsWith('[')) {
            section = line;
            if (section.startsWith("[Capability") || section == "[GeneralItems]")
                forms << section;
            continue;
        }
        if (line.isEmpty() || !(section.startsWith("[Capability") || section == "[GeneralItems]"))
            continue;
        const QString key = line.section('=', 0, 0).trimmed();
        if (key != "Features") {
            forms << section + key;
            continue;
        }
        for (const QString& feature : line.section('=', 1).split(',', Qt::SkipEmptyParts))
            forms << section + "Features " + feature.trimmed();
    }
    return forms;
}

// The records a restore of a handset's own back-up wrote otherwise than the handset held them, or
// a fresh handset served otherwise than it keeps them, each on a handset that shows it: the file
// leaves a part of the record out, and the restore filled it with the file's defaults (alone) or
// kept what an earlier back-up of the run had read; the simulated handset kept its starting data
// without what its reply stamps into it, or with a count it does not answer.
struct SRestoreFault {
    const char* profile;
    const char* record;  // the start of the records' names
    const char* what;
};
const SRestoreFault kRestoreFaults[] = {
    {"gsm-rf.ini", "items/md0/gsm_rx_cal", "GSM RX path loss: middle TLF, middle and low columns"},
    {"gsm-tx-l1.ini", "nvram/md0/NVRAM_EF_L1_LNAPATHLOSS_LID/", "GSM LNA path-loss columns"},
    {"tdscdma-l1.ini", "nvram/md0/NVRAM_EF_JQD_TL1_PATHLOSS_BAND", "TD-SCDMA path-loss columns"},
    {"default.ini", "wcdma/md0/tpc_b", "WCDMA L1 TPC record: PA gains, VGA DAC entries, compensations"},
    {"legacy-world-mode.ini", "nvram/md0/NVRAM_EF_UL1_TXDAC_BAND", "WCDMA NVRAM TX DAC record"},
    {"world-mode.ini", "nvram/md0/NVRAM_EF_L1_GAINRF_LID/", "GSM gain RF count the handset answers"},
    {"lte-et-v2.ini", "lte/md0/et_v2_", "LTE ET V2 record header"},
    {"lte-et-v5.ini", "lte/md0/et_v5_", "LTE ET V5 record header"},
    {"lte-v7.ini", "v7/md0/lte_dpd_", "LTE V7 DPD entry"},
    {"nr-v7.ini", "v7/md0/nr_et_", "NR V7 ET entry"},
};

// The example handsets a restore round trip runs on: every one that can hand its data over with
// QUIL_TEST_RESTORE_FULL=1; otherwise a spread that meets every form any of them has, handsets
// taken in turn by how many forms not yet met they add, and the handsets of the fault table.
QStringList RestoreRoundTripProfiles()
{
    const QDir examples(QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles");
    QMap<QString, QSet<QString>> forms;
    for (const QString& name : examples.entryList({"*.ini"}, QDir::Files, QDir::Name))
        if (ProfileAllowsBackup(examples.filePath(name)))
            forms.insert(name, ProfileForms(examples.filePath(name)));
    if (qEnvironmentVariableIntValue("QUIL_TEST_RESTORE_FULL") != 0)
        return forms.keys();
    QStringList spread;
    QSet<QString> met;
    for (;;) {
        QString best;
        int adds = 0;
        for (auto it = forms.cbegin(); it != forms.cend(); ++it) {
            const int count = (it.value() - met).size();
            if (count > adds) {
                best = it.key();
                adds = count;
            }
        }
        if (best.isEmpty()) {
            // The handsets of the fault table run in any case: their round trips are made once.
            for (const SRestoreFault& fault : kRestoreFaults)
                if (!spread.contains(QString::fromUtf8(fault.profile)))
                    spread << QString::fromUtf8(fault.profile);
            return spread;
        }
        spread << best;
        met += forms.value(best);
    }
}

// Each modem's back-up into <backUp>-md<k>.ini and (after it) its restore from a-md<k>.ini.
QString RoundTripSteps(int modems, const QString& backUp, bool restore)
{
    QString steps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                    "[Log]\nToolLogPath = logs\n";
    for (int md = 0; md < modems; ++md) {
        int action = 0;
        if (!backUp.isEmpty())
            steps += QString::fromUtf8("[Modem%1Action%2]\nDB = Load from target\nOutputCalibrationDataFilePath = %3-md%4.ini\n")
                         .arg(md + 1)
                         .arg(++action)
                         .arg(backUp)
                         .arg(md);
        if (restore)
            steps += QString::fromUtf8("[Modem%1Action%2]\nDB = Load from target\nCalibrationFilePath = a-md%3.ini\n")
                         .arg(md + 1)
                         .arg(++action)
                         .arg(md);
    }
    return steps;
}

// What a restore of a handset's own back-up may change beside its data: an IMEI record the
// handset held blank (all zeros) comes back as the IMEI of fifteen zeros with the filler nibble
// after the last digit ...
bool IsRestoreAsideRecord(const std::string& name, const std::string& was, const std::string& is)
{
    if (name.find("/NVRAM_EF_IMEI_IMEISV_LID/") == std::string::npos || was.size() != is.size() || was.size() < 8 ||
        was.find_first_not_of('\0') != std::string::npos)
        return false;
    std::string filled = was;
    filled[7] = '\xf0';
    return is == filled;
}

// ... and a whole C2K download sets the C2K calibration flag.
bool IsRestoreAsideValue(const std::string& key)
{
    return QString::fromStdString(key).contains(QRegularExpression("^Capability\\.C2K/CalibrationFlag\\d+$"));
}

// A console run on a handset of the profile whose state is a copy of `from`, the starting data it
// serves kept; started at once.
std::unique_ptr<CProgramRun> StartRoundTripRun(const QString& profile, const QString& from, const QString& steps,
                                               const QStringList& files, const QString& filesFrom)
{
    auto run = std::make_unique<CProgramRun>();
    if (!from.isEmpty())
        CopyFolder(from, run->Path("state"));
    for (const QString& file : files)
        QFile::copy(filesFrom + "/" + file, run->Path(file));
    run->SetEnv("QUIL_SIM_PROFILE", profile);
    run->SetEnv("QUIL_SIM_STATE", run->Path("state"));
    run->SetEnv("QUIL_SIM_KEEP_SERVED", "1");
    run->Start({"-i", run->WriteFile("steps.ini", steps)});
    return run;
}

// What a restore of a handset's own back-up changed on it, for each way of running it: alone, and
// after a back-up in the same run (as the example back-up and restore runs them).
struct SRestoreWay {
    const char* name;
    bool backUpFirst;
};
const SRestoreWay kRestoreWays[] = {{"restore alone", false}, {"restore after a back-up in the same run", true}};

// The handset of the example profile backed up and its files restored onto it in the same run,
// then those files restored alone onto a fresh handset of the profile (a fresh handset serves
// what the first one held before its back-up); the changes of each way (kRestoreWays order),
// empty when it kept what it held. Both runs keep what the handset served of each record before
// it was first written, so a record's starting data is the fresh handset's and a fresh handset
// holds nothing written yet. A run that fails is a test failure.
std::vector<QStringList> RestoreRoundTripChanges(const QString& profileName)
{
    std::vector<QStringList> changes(std::size(kRestoreWays));
    const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + profileName;
    const int modems = ProfileModemCount(profile);
    std::unique_ptr<CProgramRun> backUp = StartRoundTripRun(profile, QString(), RoundTripSteps(modems, "a", true), {}, QString());
    const int backUpExit = backUp->Finish();
    QStringList files;
    for (int md = 0; md < modems; ++md)
        files << QString::fromUtf8("a-md%1.ini").arg(md);
    std::unique_ptr<CProgramRun> alone;
    if (QFileInfo::exists(backUp->Path(files.last())))
        alone = StartRoundTripRun(profile, QString(), RoundTripSteps(modems, QString(), true), files, backUp->Folders().Path());
    const quilsim::HeldState fresh;
    for (std::size_t k = 0; k < std::size(kRestoreWays); ++k) {
        SCOPED_TRACE(kRestoreWays[k].name);
        CProgramRun* run = kRestoreWays[k].backUpFirst ? backUp.get() : alone.get();
        if (run == nullptr) {
            ADD_FAILURE() << "the back-up wrote no file:\n" << backUp->Output().toStdString();
            continue;
        }
        const int exit = kRestoreWays[k].backUpFirst ? backUpExit : run->Finish();
        EXPECT_EQ(exit, 0) << run->Output().toStdString();
        const quilsim::HeldState after = quilsim::ReadHeldState(run->Path("state").toStdString());
        EXPECT_FALSE(after.records.empty());
        changes[k] = quiltest::HeldChanges(fresh, after, IsRestoreAsideRecord, IsRestoreAsideValue);
    }
    return changes;
}

// A handset's test name: its profile's file name without ".ini", in letters, digits and "_".
std::string HandsetTestName(const ::testing::TestParamInfo<QString>& info)
{
    QString name = info.param;
    name.chop(4);
    return name.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
}

// The changes of the records whose names start with `record`.
QStringList ChangesOfRecords(const QStringList& changes, const char* record)
{
    return changes.filter(QRegularExpression(
        QString::fromUtf8("^record %1").arg(QRegularExpression::escape(QString::fromUtf8(record)))));
}

// The round trip of each handset is made once per test program: the fault table's rows judge the
// run the handset's round trip judges.
const std::vector<QStringList>& RestoreRoundTripChangesOnce(const QString& profileName)
{
    static std::map<QString, std::vector<QStringList>> made;
    const auto found = made.find(profileName);
    if (found != made.end())
        return found->second;
    return made[profileName] = RestoreRoundTripChanges(profileName);
}

// A handset's back-up restored onto it, alone and after a back-up in the same run: the handset
// holds what it held before, record for record.
class QuilCliRestoreRoundTrip : public ::testing::TestWithParam<QString> {};

TEST_P(QuilCliRestoreRoundTrip, AHandsetsOwnBackUpRestoredLeavesItAsItWas)
{
    const std::vector<QStringList>& changes = RestoreRoundTripChangesOnce(GetParam());
    for (std::size_t k = 0; k < changes.size(); ++k)
        EXPECT_TRUE(changes[k].isEmpty()) << kRestoreWays[k].name << ":\n" << changes[k].join('\n').toStdString();
}

// The fault table's rows of the handset (a handset without one has nothing to show here): no
// record the row names changed, in either way.
TEST_P(QuilCliRestoreRoundTrip, TheRecordsARestoreOnceRewroteKeepWhatTheHandsetHeld)
{
    bool isRow = false;
    for (const SRestoreFault& c : kRestoreFaults) {
        if (GetParam() != QString::fromUtf8(c.profile))
            continue;
        isRow = true;
        SCOPED_TRACE(c.what);
        const std::vector<QStringList>& changes = RestoreRoundTripChangesOnce(QString::fromUtf8(c.profile));
        for (std::size_t k = 0; k < changes.size(); ++k) {
            const QStringList named = ChangesOfRecords(changes[k], c.record);
            EXPECT_TRUE(named.isEmpty()) << kRestoreWays[k].name << ":\n" << named.join('\n').toStdString();
        }
    }
    if (!isRow)
        GTEST_SKIP() << "no row of the fault table on this handset";
}

// A restore reads each item from the handset before it lays the file over it: a read that fails
// fails its item before anything is loaded, naming why, and nothing of the file reaches the
// handset (its records stay as they were).
TEST(QuilCliRestoreFaults, ARestoreWhoseReadOfTheHandsetFailsWritesNothing)
{
    const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/lte-v7.ini";
    std::unique_ptr<CProgramRun> backUp = StartRoundTripRun(profile, QString(), RoundTripSteps(1, "a", false), {}, QString());
    ASSERT_EQ(backUp->Finish(), 0) << backUp->Output().toStdString();
    // Written back once, the handset holds every record a restore writes.
    std::unique_ptr<CProgramRun> written =
        StartRoundTripRun(profile, backUp->Path("state"), RoundTripSteps(1, QString(), true), {"a-md0.ini"}, backUp->Folders().Path());
    ASSERT_EQ(written->Finish(), 0) << written->Output().toStdString();
    const QMap<QString, QByteArray> records = BackupStoredRecords(written->Path("state"));

    auto run = std::make_unique<CProgramRun>();
    CopyFolder(written->Path("state"), run->Path("state"));
    QFile::copy(backUp->Path("a-md0.ini"), run->Path("a-md0.ini"));
    run->SetEnv("QUIL_SIM_PROFILE", profile);
    run->SetEnv("QUIL_SIM_STATE", run->Path("state"));
    run->SetEnv("QUIL_SIM_FAULTS", "QUIL_MMRf_GetEtCalibrationResult_V7_r=5");
    EXPECT_EQ(run->Run({"-i", run->WriteFile("steps.ini", RoundTripSteps(1, QString(), true))}), 3) << run->Output().toStdString();
    EXPECT_TRUE(run->ToolLog().contains("[ET] : ")) << run->ToolLog().toStdString();
    EXPECT_TRUE(run->ToolLog().contains("Not loaded: reading what the handset holds of it failed")) << run->ToolLog().toStdString();
    EXPECT_FALSE(run->Output().contains("Write Category")) << run->Output().toStdString();
    // The file is not to blame.
    EXPECT_TRUE(run->Output().contains("Error: What the target holds of an item of the calibration file could not be "
                                       "read: nothing of the file was written."))
        << run->Output().toStdString();
    EXPECT_FALSE(run->Output().contains("The Calibration file is not correct")) << run->Output().toStdString();
    EXPECT_EQ(BackupStoredRecords(run->Path("state")), records);
}

// The back-up with the lowest bit of its first and last whole-number value flipped (a value every
// field of that width takes; an identity of many digits stays, its check digit would not hold),
// sealed again as the tool seals a back-up.
QByteArray ChangedBackUp(const QByteArray& file)
{
    QByteArray text = file.left(file.lastIndexOf("\n[CalibrationBackupEnd]") + 1);
    const QRegularExpression whole("^[^\\[;\\n][^\\n]* = (-?\\d{1,9})$", QRegularExpression::MultilineOption);
    QList<QRegularExpressionMatch> found;
    for (auto it = whole.globalMatch(QString::fromLatin1(text), text.indexOf("\n\n")); it.hasNext();)
        found << it.next();
    if (found.isEmpty())
        return QByteArray();
    for (const QRegularExpressionMatch& m : {found.last(), found.first()}) {
        const QByteArray flipped = QByteArray::number(m.captured(1).toLongLong() ^ 1);
        text.replace(m.capturedStart(1), m.capturedLength(1), flipped);
        if (found.size() == 1)
            break;
    }
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    const int items = file.mid(file.lastIndexOf("\nItems=") + 7).split('\n').value(0).toInt();
    return text + BackupClosingText(items, digest);
}

// One run backs the handset up, changes it (a restore of another file) and restores the back-up:
// the handset holds what it held before the run, the changed values too. The held values a
// restore keeps are those of the handset when it restores, not those of the back-up's moment.
TEST(QuilCliRestoreFaults, ABackUpRestoredAfterTheHandsetChangedInTheSameRunUndoesTheChange)
{
    const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/world-mode.ini";
    const int modems = ProfileModemCount(profile);
    std::unique_ptr<CProgramRun> first = StartRoundTripRun(profile, QString(), RoundTripSteps(modems, "a", false), {}, QString());
    ASSERT_EQ(first->Finish(), 0) << first->Output().toStdString();
    QString steps = RoundTripSteps(0, QString(), false);
    auto run = std::make_unique<CProgramRun>();
    for (int md = 0; md < modems; ++md) {
        const QByteArray changed = ChangedBackUp(ReadBytes(first->Path(QString::fromUtf8("a-md%1.ini").arg(md))));
        ASSERT_FALSE(changed.isEmpty());
        ASSERT_EQ(CheckBackupSeal(changed), EBackupSeal::Whole);
        run->WriteFile(QString::fromUtf8("changed-md%1.ini").arg(md), QString::fromUtf8(changed));
        steps += QString::fromUtf8("[Modem%1Action1]\nDB = Load from target\nOutputCalibrationDataFilePath = b-md%2.ini\n"
                                   "[Modem%1Action2]\nDB = Load from target\nCalibrationFilePath = changed-md%2.ini\n"
                                   "[Modem%1Action3]\nDB = Load from target\nCalibrationFilePath = b-md%2.ini\n")
                     .arg(md + 1)
                     .arg(md);
    }
    // The changed files alone change the handset.
    QString changeSteps = RoundTripSteps(0, QString(), false);
    QStringList changedFiles;
    for (int md = 0; md < modems; ++md)
        changedFiles << QString::fromUtf8("changed-md%1.ini").arg(md);
    for (int md = 0; md < modems; ++md)
        changeSteps += QString::fromUtf8("[Modem%1Action1]\nDB = Load from target\nCalibrationFilePath = changed-md%2.ini\n")
                           .arg(md + 1)
                           .arg(md);
    std::unique_ptr<CProgramRun> change = StartRoundTripRun(profile, QString(), changeSteps, changedFiles,
                                                            run->Folders().Path());
    run->SetEnv("QUIL_SIM_PROFILE", profile);
    run->SetEnv("QUIL_SIM_STATE", run->Path("state"));
    run->SetEnv("QUIL_SIM_KEEP_SERVED", "1");
    run->Start({"-i", run->WriteFile("steps.ini", steps)});
    ASSERT_EQ(change->Finish(), 0) << change->Output().toStdString();
    EXPECT_FALSE(quiltest::HeldChanges(quilsim::HeldState(), quilsim::ReadHeldState(change->Path("state").toStdString()),
                                       IsRestoreAsideRecord, IsRestoreAsideValue)
                     .isEmpty());
    ASSERT_EQ(run->Finish(), 0) << run->Output().toStdString();
    const quilsim::HeldState after = quilsim::ReadHeldState(run->Path("state").toStdString());
    EXPECT_FALSE(after.records.empty());
    const QStringList changes = quiltest::HeldChanges(quilsim::HeldState(), after, IsRestoreAsideRecord, IsRestoreAsideValue);
    EXPECT_TRUE(changes.isEmpty()) << changes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ExampleHandsets, QuilCliRestoreRoundTrip, ::testing::ValuesIn(RestoreRoundTripProfiles()),
                         HandsetTestName);

}  // namespace

namespace {

// ---- Restores of the states a restore makes ----
//
// A state a restore made: a fresh handset's back-up with every number planted at one end
// (quiltest::PlantedEnds), restored onto the handset by the console, which writes what its items
// take and refuses the rest. The handset's back-up of that state restored onto it, alone and after
// that back-up in the same run, must leave it as the planted restore left it.

// The records a restore of a restore-made state once rewrote, each on a handset and at an end that
// show it: the file carries the held value in a form that cannot give it back, or not at all.
struct SRestoreMadeFault {
    const char* profile;
    const char* end;
    const char* record;  // the start of the records' names
    const char* what;
};
const SRestoreMadeFault kRestoreMadeFaults[] = {
    {"world-mode.ini", "2147483647", "nvram/md0/NVRAM_EF_L1_TXIQ_LID/", "GSM TX IQ calibrated-flag byte"},
    {"legacy-world-mode.ini", "2147483647", "nvram/md0/NVRAM_EF_L1_TXIQ_LID/",
     "GSM TX IQ calibrated-flag byte of the extended record"},
    {"legacy-world-mode.ini", "2147483647", "nvram/md0/NVRAM_EF_L1_CRYSTAL_CAPDATA_LID/",
     "GSM crystal AFC table from its end mark on"},
    {"tdscdma-rf.ini", "-2147483648", "nvram/md0/NVRAM_EF_JQD_TL1_TXDAC_", "TD-SCDMA UPA max power offset word"},
    {"legacy-world-mode.ini", "2147483647", "wcdma/md0/dpd_v2_", "WCDMA DPD V2 phase words"},
    {"wcdma-dpd-v3.ini", "2147483647", "wcdma/md0/dpd_v3_", "WCDMA DPD V3 phase words"},
    {"world-mode.ini", "2147483647", "wcdma/md0/dpd_v5_", "WCDMA DPD V5 phase words"},
    {"world-mode.ini", "2147483647", "c2k/md1/bc", "C2K DPD V3 Vm0 and Vm1 words"},
    {"c2k.ini", "32767", "c2k/md0/bc", "C2K DPD V3 Vm0 and Vm1 words at 0x7FFF"},
    {"legacy-world-mode.ini", "2147483647", "c2k/md1/bc", "older C2K TPC PA settings' Vm0 and Vm1 words"},
    {"c2k-chip3.ini", "2147483647", "c2k/md0/bc", "chip-3 C2K TPC PA settings' Vm0 and Vm1 words"},
    {"world-mode.ini", "32767", "items/md0/gsm_apc", "GSM L1 APC subband max ARFCN held as 0x7FFF"},
    {"legacy-world-mode.ini", "32767", "nvram/md0/NVRAM_EF_L1_RAMPTABLE_", "GSM ramp table subband max ARFCN held as 0x7FFF"},
    {"legacy-world-mode.ini", "-2147483648", "lte/md0/tpc", "LTE TPC temperature index of the least integer"},
};

// The example handsets the restore-made round trip runs on: every one that can hand its data over
// with QUIL_TEST_RESTORE_FULL=1, each at every end; otherwise the handsets of the fault table at
// their rows' ends.
QStringList RestoreMadeProfiles()
{
    QStringList profiles;
    if (qEnvironmentVariableIntValue("QUIL_TEST_RESTORE_FULL") != 0) {
        const QDir examples(QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles");
        for (const QString& name : examples.entryList({"*.ini"}, QDir::Files, QDir::Name))
            if (ProfileAllowsBackup(examples.filePath(name)))
                profiles << name;
        return profiles;
    }
    for (const SRestoreMadeFault& fault : kRestoreMadeFaults)
        if (!profiles.contains(QString::fromUtf8(fault.profile)))
            profiles << QString::fromUtf8(fault.profile);
    return profiles;
}

QStringList RestoreMadeEnds(const QString& profileName)
{
    if (qEnvironmentVariableIntValue("QUIL_TEST_RESTORE_FULL") != 0)
        return quiltest::PlantedEnds();
    QStringList ends;
    for (const SRestoreMadeFault& fault : kRestoreMadeFaults)
        if (profileName == QString::fromUtf8(fault.profile) && !ends.contains(QString::fromUtf8(fault.end)))
            ends << QString::fromUtf8(fault.end);
    return ends;
}

// The changes of the round trip from the state the planted restore made, per way (kRestoreWays
// order), for each end; a run that fails is a test failure.
std::map<QString, std::vector<QStringList>> RestoreMadeChanges(const QString& profileName, const QStringList& ends)
{
    const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + profileName;
    const int modems = ProfileModemCount(profile);
    QStringList files;
    for (int md = 0; md < modems; ++md)
        files << QString::fromUtf8("a-md%1.ini").arg(md);
    std::map<QString, std::vector<QStringList>> changes;
    std::unique_ptr<CProgramRun> fresh = StartRoundTripRun(profile, QString(), RoundTripSteps(modems, "a", false), {}, QString());
    const int freshExit = fresh->Finish();
    EXPECT_EQ(freshExit, 0) << fresh->Output().toStdString();
    if (freshExit != 0)
        return changes;
    // Each end's planted files in a folder of the fresh run's.
    for (const QString& end : ends)
        for (const QString& file : files) {
            const QString planted = quiltest::PlantEveryNumber(QString::fromUtf8(ReadBytes(fresh->Path(file))), end);
            fresh->Folders().WriteFile("planted-" + end + "/" + file, planted.toUtf8());
        }
    // The ends side by side, a few at a time, each through its three runs.
    constexpr int kAtOnce = 4;
    for (int first = 0; first < ends.size(); first += kAtOnce) {
        const QStringList batch = ends.mid(first, kAtOnce);
        std::vector<std::unique_ptr<CProgramRun>> made;
        for (const QString& end : batch)
            made.push_back(StartRoundTripRun(profile, fresh->Path("state"), RoundTripSteps(modems, QString(), true), files,
                                             fresh->Path("planted-" + end)));
        // The planted restore refuses what its items do not take: its exit is not judged, but it
        // must end by refusing, never by a sanitizer's report of what a value did to the reader.
        for (auto& run : made) {
            run->Finish();
            EXPECT_FALSE(quiltest::HasSanitizerReport(run->ErrorOutput()))
                << "the planted restore of " << profileName.toStdString() << ":\n"
                << run->ErrorOutput().left(2000).toStdString();
        }
        std::vector<std::unique_ptr<CProgramRun>> after;
        for (auto& run : made)
            after.push_back(StartRoundTripRun(profile, run->Path("state"), RoundTripSteps(modems, "a", true), {}, QString()));
        for (auto& run : after)
            EXPECT_EQ(run->Finish(), 0) << run->Output().toStdString();
        std::vector<std::unique_ptr<CProgramRun>> alone;
        for (std::size_t k = 0; k < made.size(); ++k)
            alone.push_back(StartRoundTripRun(profile, made[k]->Path("state"), RoundTripSteps(modems, QString(), true), files,
                                              after[k]->Folders().Path()));
        for (auto& run : alone)
            EXPECT_EQ(run->Finish(), 0) << run->Output().toStdString();
        for (std::size_t k = 0; k < made.size(); ++k) {
            const quilsim::HeldState before = quilsim::ReadHeldState(made[k]->Path("state").toStdString());
            std::vector<QStringList>& ways = changes[batch.at(static_cast<int>(k))];
            ways.resize(std::size(kRestoreWays));
            for (std::size_t w = 0; w < std::size(kRestoreWays); ++w) {
                const CProgramRun& run = kRestoreWays[w].backUpFirst ? *after[k] : *alone[k];
                ways[w] = quiltest::HeldChanges(before, quilsim::ReadHeldState(run.Path("state").toStdString()),
                                                IsRestoreAsideRecord, IsRestoreAsideValue);
            }
        }
    }
    return changes;
}

// A handset's back-up of a state a restore made, restored onto it alone and after that back-up in
// the same run: the handset holds what it held before, record for record; and no record of the
// fault table's rows changed.
class QuilCliRestoreMadeRoundTrip : public ::testing::TestWithParam<QString> {};

TEST_P(QuilCliRestoreMadeRoundTrip, TheBackUpOfAStateARestoreMadeRestoresItExactly)
{
    const QStringList ends = RestoreMadeEnds(GetParam());
    const std::map<QString, std::vector<QStringList>> changes = RestoreMadeChanges(GetParam(), ends);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        SCOPED_TRACE(("planted at " + it->first).toStdString());
        for (std::size_t w = 0; w < it->second.size(); ++w) {
            EXPECT_TRUE(it->second[w].isEmpty()) << kRestoreWays[w].name << ":\n"
                                                 << it->second[w].join('\n').toStdString();
            for (const SRestoreMadeFault& fault : kRestoreMadeFaults) {
                if (GetParam() != QString::fromUtf8(fault.profile) || it->first != QString::fromUtf8(fault.end))
                    continue;
                const QStringList named = ChangesOfRecords(it->second[w], fault.record);
                EXPECT_TRUE(named.isEmpty()) << fault.what << ", " << kRestoreWays[w].name << ":\n"
                                             << named.join('\n').toStdString();
            }
        }
    }
    EXPECT_EQ(changes.size(), std::size_t(ends.size()));
}

INSTANTIATE_TEST_SUITE_P(ExampleHandsets, QuilCliRestoreMadeRoundTrip, ::testing::ValuesIn(RestoreMadeProfiles()),
                         HandsetTestName);

}  // namespace
