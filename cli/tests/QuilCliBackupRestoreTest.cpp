// Whole-handset back-up and restore through the console on the world-mode handsets (newest and
// oldest layouts, C2K on the second modem): handset A is backed up, the files are written to a
// fresh handset B of other data, and B's back-up is A's byte for byte with the same stored records.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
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
QString BackupSteps(const QString& prefix, bool restore, bool backup, const QString& logs = QStringLiteral("logs"))
{
    QString steps = "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                    "[Log]\nToolLogPath = " + logs + "\n";
    for (int md = 0; md < 2; ++md) {
        steps += QStringLiteral("[Modem%1Action1]\nDB = Load from target\n").arg(md + 1);
        if (restore)
            steps += QStringLiteral("CalibrationFilePath = a-md%1.ini\n").arg(md);
        if (backup)
            steps += QStringLiteral("OutputCalibrationDataFilePath = %1-md%2.ini\n").arg(prefix).arg(md);
    }
    return steps;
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

TEST(QuilCliBackupRestore, BackupOfAHandsetRestoresOntoAnotherOfTheSameKind)
{
    for (const char* profile : kBackupProfiles) {
        SCOPED_TRACE(profile);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", BackupExampleProfile(profile));
        run.SetEnv("QUIL_SIM_STATE", run.Path("a-state"));
        ASSERT_EQ(run.Run({"-i", run.WriteFile("a.ini", BackupSteps("a", false, true))}), 0)
            << run.Output().toStdString();
        EXPECT_FALSE(run.Output().contains("Failed"));
        // The progress of hundreds of items stays one console line per category: every line a
        // progress line lands on names one category and ends with that category finished.
        int categoryLines = 0;
        for (const QString& line : run.Output().split('\n')) {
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
        EXPECT_EQ(categoryLines, run.Output().count("(100)"));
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
        run.SetEnv("QUIL_SIM_PROFILE", BackupOtherHandset(run, profile));
        run.SetEnv("QUIL_SIM_STATE", run.Path("b-state"));
        ASSERT_EQ(run.Run({"-i", run.WriteFile("fresh.ini", BackupSteps("fresh", false, true))}), 0);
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
    ASSERT_EQ(run.Run({"-i", run.WriteFile("a.ini", BackupSteps("a", false, true))}), 0);
    const QByteArray aFiles[] = {ReadBytes(run.Path("a-md0.ini")), ReadBytes(run.Path("a-md1.ini"))};
    const int doneItems = QString(run.Output()).count(" Done");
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

}  // namespace
