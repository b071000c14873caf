// A calibration page never changes what the engineer did not change. On every example handset of
// the RF plug-ins, every page the window builds from its core's page table that reads and writes
// calibration data is driven in the host as a person would, and the console's whole-handset
// back-up is taken before and after:
// - Read then Write on every page leaves the back-up as it was;
// - Read, Export, Import, Write on every page leaves it as it was too, and an Export of what was
//   imported gives the file that was exported;
// - a fresh handset's Read shows nothing its page's limits and lists do not take;
// - on handsets holding planted values beyond the pages' limits and lists, both still hold: the
//   pages keep (and mark) what they cannot show.
// The pages are the ones the window lists (`list-pages`), never a list kept here.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

struct SRoundTripCase {
    const char* name;  // test name
    const char* plugin;
    const char* profile;
    // Values planted on the fresh handset before the first back-up, beyond the limits and
    // lists of the pages that show them: "[section]|key|value" entries joined by ";".
    const char* planted = nullptr;
};

const SRoundTripCase kRoundTripCases[] = {
    {"lte_ca_v3", "LTE Radio Bench", "lte-ca-v3"},
    {"lte_ca_v5", "LTE Radio Bench", "lte-ca-v5"},
    {"lte_v7", "LTE Radio Bench", "lte-v7"},
    {"lte_v7_tdd", "LTE Radio Bench", "lte-v7-tdd"},
    {"lte_ca_v5_planted", "LTE Radio Bench", "lte-ca-v5",
     "[LTE BAND1 RX loss]|DL Frequency|65535,1,6454,57721,0,65535,1,6454,57721,0,65535,1,6454,57721,0;"
     "[LTE BAND1 TPC]|Pa control prf|25.9,6.9,-4.6,-3.2,18.5,13.2,-28.6,-15.2"},
    {"lte_v7_planted", "LTE Radio Bench", "lte-v7",
     "[LTE BAND1 BW0 TPC]|Pa section number|251;[LTE BAND1 BW0 TPC]|Pa mode map|7,7,7,7,7,255,7,7,7,7"},
    {"nr_v7", "NR Radio Bench", "nr-v7"},
    {"nr_v7_planted", "NR Radio Bench", "nr-v7",
     "[NR n1 BW0 TPC]|Pa section number|251;[NR n1 BW0 TPC]|Pa mode map|7,7,7,7,7,255,7,7,7,7"},
    {"wcdma_rf", "WCDMA Radio Bench", "wcdma-rf"},
    {"wcdma_nvram", "WCDMA Radio Bench", "wcdma-nvram"},
    {"gsm_rf", "GSM Radio Bench", "gsm-rf"},
    {"gsm_rf_older", "GSM Radio Bench", "gsm-rf-older"},
    {"gsm_v5", "GSM Radio Bench", "gsm-v5"},
    {"gsm_l1_v3", "GSM Radio Bench", "gsm-l1-v3"},
    {"c2k", "C2K Radio Bench", "c2k"},
    {"c2k_older", "C2K Radio Bench", "c2k-older"},
    {"c2k_chip3", "C2K Radio Bench", "c2k-chip3"},
    {"tdscdma_rf", "TDSCDMA Radio Bench", "tdscdma-rf"},
    {"tdscdma_nvram", "TDSCDMA Radio Bench", "tdscdma-nvram"},
    {"mmrf", "MM Radio Bench", "mmrf"},
};

// Handsets whose fresh data still lie outside their pages' limits, or whose pages still rebuild
// records from what they show, until the simulated handset's seeds and those pages are mended
// (none now: a handset added before its pages keep what they read goes here). Their rows run
// all the same: a failure is reported as a skip naming what changed, a pass fails the row so
// that it is taken off this list.
const QSet<QString> kAwaitingSeedAndPageMends = {};

struct SCalPage {
    QString name;
    QMap<QString, QString> buttons;  // "Read" -> "m_btnUpload"
};

// The calibration-data pages of the host's `list-pages` output: those with a Read and a Write.
// A page that keeps Read or Write disabled on this handset (no such data on it) is named in
// `idle`.
QList<SCalPage> CalPages(const QString& output, QStringList* idle)
{
    QList<SCalPage> pages;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Page ")))
            continue;
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        SCalPage page;
        page.name = parts.value(1);
        for (int i = 2; i < parts.size(); ++i)
            page.buttons.insert(parts.at(i).section(QLatin1Char('='), 0, 0), parts.at(i).section(QLatin1Char('='), 1));
        const QString read = page.buttons.value(QString::fromUtf8("Read"));
        const QString write = page.buttons.value(QString::fromUtf8("Write"));
        if (read.isEmpty() || write.isEmpty())
            continue;
        if (read.endsWith(QLatin1String(":off")) || write.endsWith(QLatin1String(":off"))) {
            *idle << page.name;
            continue;
        }
        for (QString& button : page.buttons)
            button.remove(QRegularExpression(QString::fromUtf8(":off$")));
        pages.append(page);
    }
    return pages;
}

// The "Page ..." lines of a host run's output, in order.
QStringList PageLines(const QString& output)
{
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page ")))
            lines << line.trimmed();
    return lines;
}

// The `list-pages` output of every handset of the row's suite (the rows of its plug-in, planted
// or not as the row is), from one host run that lists the pages of the first handset, then swaps
// to each next one as a person would (handset, reset) and lists its pages: one window opened
// instead of one per row. The run has a handset state of its own; each row's first run lists the
// pages again on the row's own handset and compares (a window rebuilt for another handset must
// list what a fresh one does). Kept for the test program's life, failures too.
struct SPageLists {
    int code = -1;
    QString output;                        // of the whole run
    QMap<QString, QStringList> perProfile;  // profile -> its "Page" lines
};

const SPageLists& SuitePageLists(const SRoundTripCase& row, const CXvfb& xvfb)
{
    static QMap<QString, SPageLists> kept;
    const QString key = QLatin1String(row.plugin) + (row.planted != nullptr ? QString::fromUtf8("|planted") : QString());
    const auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    QStringList profiles;
    for (const SRoundTripCase& c : kRoundTripCases)
        if (QLatin1String(c.plugin) == QLatin1String(row.plugin) && (c.planted != nullptr) == (row.planted != nullptr) &&
            !profiles.contains(QLatin1String(c.profile)))
            profiles << QLatin1String(c.profile);
    QStringList steps = {QString::fromUtf8("list-pages")};
    for (int i = 1; i < profiles.size(); ++i)
        steps << QString::fromUtf8("handset ") + hostrun::ExampleProfile(profiles.at(i)) << QString::fromUtf8("reset")
              << QString::fromUtf8("list-pages");
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, profiles.first().toLatin1().constData(), xvfb, host.Folders().StateDir());
    // This test reads only the host's own lines.
    hostrun::DropTheTrace(host);
    SPageLists lists;
    lists.code = hostrun::RunPluginSteps(host, QLatin1String(row.plugin), steps, QString());
    lists.output = host.Output() + host.ErrorOutput();
    // The pages a handset lists come before the line of the swap to the next one.
    int at = 0;
    for (const QString& line : host.Output().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Target connected with ")))
            ++at;
        else if (line.startsWith(QLatin1String("Page ")) && at < profiles.size())
            lists.perProfile[profiles.at(at)] << line.trimmed();
    }
    return *kept.insert(key, lists);
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The entries in which two back-ups differ, "[section] key: before -> after".
QStringList BackupChanges(const QString& before, const QString& after)
{
    const auto all = [](const QString&) { return true; };
    const QMap<QString, QString> a = hostrun::IniEntries(before, all);
    const QMap<QString, QString> b = hostrun::IniEntries(after, all);
    QStringList changes;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key(), QString::fromUtf8("(missing)")) != it.value())
            changes << it.key() + QString::fromUtf8(": ") + it.value() + QString::fromUtf8(" -> ") +
                           b.value(it.key(), QString::fromUtf8("(missing)"));
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            changes << it.key() + QString::fromUtf8(": (missing) -> ") + it.value();
    return changes;
}

// The back-up with the planted entries in place of the ones it had, as a hand-made file (the
// back-up's opening and closing marks dropped, as an edited file no longer matches its seal);
// false when an entry names a key the back-up lacks.
bool PlantEntries(const QString& backup, const QString& planted, const QString& into, QString* missing)
{
    QStringList lines = ReadText(backup).split(QLatin1Char('\n'));
    for (const QString& entry : planted.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString section = entry.section(QLatin1Char('|'), 0, 0);
        const QString key = entry.section(QLatin1Char('|'), 1, 1);
        bool isInSection = false;
        bool isDone = false;
        for (QString& line : lines) {
            if (line.startsWith(QLatin1Char('[')))
                isInSection = line.trimmed() == section;
            else if (isInSection && !isDone && line.section(QLatin1Char('='), 0, 0).trimmed() == key) {
                line = key + QString::fromUtf8(" = ") + entry.section(QLatin1Char('|'), 2);
                isDone = true;
            }
        }
        if (!isDone) {
            *missing = entry;
            return false;
        }
    }
    QStringList kept;
    bool isMark = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            isMark = line.trimmed() == QLatin1String("[CalibrationBackup]") ||
                     line.trimmed() == QLatin1String("[CalibrationBackupEnd]");
        if (!isMark)
            kept << line;
    }
    QFile file(into);
    return file.open(QIODevice::WriteOnly) && file.write(kept.join(QLatin1Char('\n')).toUtf8()) > 0;
}

class HostCalDataRoundTripTest : public ::testing::TestWithParam<SRoundTripCase> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }

    // A host run of the plug-in on the row's handset in `state`; its exit code, the output kept.
    int RunHost(const QString& state, const QStringList& steps, QString* output)
    {
        const SRoundTripCase& c = GetParam();
        CProgramRun host(QString::fromUtf8("QuilHost"));
        hostrun::PrepareHost(host, c.profile, CXvfb::Shared(), state);
        // This test reads only the host's own lines.
        hostrun::DropTheTrace(host);
        const int code = hostrun::RunPluginSteps(host, QLatin1String(c.plugin), steps, QString());
        *output = host.Output() + host.ErrorOutput();
        return code;
    }

    // The console writes the file's items to the handset of `state` and then backs the handset
    // up, in one run: the back-up is read from the handset the restore wrote. It is kept as
    // `keepAs`; empty when the run failed (reported).
    QString RestoreAndBackup(const QString& state, const QString& file, const QString& keepAs)
    {
        CProgramRun console;
        console.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(GetParam().profile));
        console.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
        QDir(console.Path(QString())).mkpath(QString::fromUtf8("out"));
        const QString setting = console.WriteFile(
            QString::fromUtf8("restore.txt"),
            QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                           "[Log]\nToolLogPath = logs\n[Modem0Action1]\nDB = Load from target\n"
                           "CalibrationFilePath = ") + file +
                QString::fromUtf8("\nOutputCalibrationDataFilePath = out/backup.ini\n"));
        const int code = console.Run({QString::fromUtf8("-i"), setting});
        EXPECT_EQ(code, 0) << console.Output().toStdString() << console.ErrorOutput().toStdString();
        return code == 0 ? Keep(console, keepAs) : QString();
    }

    // The console's whole-handset back-up of `state`; empty when it failed (reported).
    QString Backup(const QString& state, const QString& keepAs)
    {
        CProgramRun console;
        const int code = hostrun::ConsoleBackup(console, hostrun::ExampleProfile(GetParam().profile), state);
        EXPECT_EQ(code, 0) << console.Output().toStdString() << console.ErrorOutput().toStdString();
        return code == 0 ? Keep(console, keepAs) : QString();
    }

    // The back-up the console run wrote, copied to `keepAs`; empty when there is none.
    static QString Keep(const CProgramRun& console, const QString& keepAs)
    {
        QFile::remove(keepAs);
        return QFile::copy(console.Path(QString::fromUtf8("out/backup.ini")), keepAs) ? keepAs : QString();
    }
};

TEST_P(HostCalDataRoundTripTest, ReadWriteAndImportWriteLeaveTheHandsetAsItWas)
{
    const SRoundTripCase& c = GetParam();
    const bool isAwaiting = kAwaitingSeedAndPageMends.contains(QLatin1String(c.name));
    CTestFolders folders;
    const QString state = folders.StateDir();
    const QString files = folders.Path(QString::fromUtf8("files"));
    QDir().mkpath(files);

    QString output;
    const SPageLists& lists = SuitePageLists(c, CXvfb::Shared());
    ASSERT_EQ(lists.code, 0) << lists.output.toStdString();
    const QStringList listed = lists.perProfile.value(QLatin1String(c.profile));
    QStringList idle;
    const QList<SCalPage> pages = CalPages(listed.join(QLatin1Char('\n')), &idle);
    if (!idle.isEmpty())
        std::printf("Pages without data on %s: %s\n", c.profile, qPrintable(idle.join(QString::fromUtf8(", "))));
    ASSERT_FALSE(pages.isEmpty()) << "no calibration page on " << c.profile << "\n" << lists.output.toStdString();

    // On a planted handset the back-up before is the one the restore of the planted values ends with.
    const QString planted = files + QString::fromUtf8("/planted.ini");
    if (c.planted != nullptr) {
        const QString fresh = Backup(state, files + QString::fromUtf8("/fresh.ini"));
        ASSERT_FALSE(fresh.isEmpty());
        QString missing;
        ASSERT_TRUE(PlantEntries(fresh, QLatin1String(c.planted), planted, &missing)) << missing.toStdString();
    }
    const QString beforeFile = files + QString::fromUtf8("/before.ini");
    const QString before =
        c.planted != nullptr ? RestoreAndBackup(state, planted, beforeFile) : Backup(state, beforeFile);
    ASSERT_FALSE(before.isEmpty());
    // What was planted is on the handset, so the pages meet it.
    if (c.planted != nullptr) {
        const auto all = [](const QString&) { return true; };
        const QMap<QString, QString> held = hostrun::IniEntries(before, all);
        for (const QString& entry : QString::fromLatin1(c.planted).split(QLatin1Char(';'))) {
            const QString key = entry.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + entry.section(QLatin1Char('|'), 1, 1);
            EXPECT_EQ(held.value(key), entry.section(QLatin1Char('|'), 2)) << key.toStdString();
        }
    }

    QStringList problems;
    // Read then Write, page after page; a fresh handset's Read shows every value within its
    // page's limits and lists. The run first lists the pages of the row's own handset.
    QStringList readWrite = {QString::fromUtf8("list-pages")};
    for (const SCalPage& page : pages) {
        readWrite << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read");
        if (c.planted == nullptr)
            readWrite << QString::fromUtf8("expect-unmarked");
        readWrite << QString::fromUtf8("click ") + page.buttons.value("Write");
    }
    // On a planted handset the same window then reads every page again: a planted value is kept
    // and marked where a page shows it, and a script is told so (the run stops at the first
    // marked page). Read and Write have no expect-unmarked step there, so a run that stopped at
    // one did all of them.
    if (c.planted != nullptr)
        for (const SCalPage& page : pages)
            readWrite << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read")
                      << QString::fromUtf8("expect-unmarked");
    const int readWriteCode = RunHost(state, readWrite, &output);
    EXPECT_EQ(PageLines(output), listed) << "the pages of " << c.profile << " differ from those listed after a swap";
    const bool isMarkedAfterReadWrite = output.contains(QLatin1String("step \"expect-unmarked\""));
    if (c.planted != nullptr) {
        EXPECT_NE(readWriteCode, 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String("the page keeps values outside its limits in"))) << output.toStdString();
    }
    if (readWriteCode != 0 && !(c.planted != nullptr && isMarkedAfterReadWrite))
        problems << QString::fromUtf8("Read, Write: ") + output.section(QString::fromUtf8("step \""), 1).left(600);
    const QString afterWrite = Backup(state, files + QString::fromUtf8("/after-write.ini"));
    if (!afterWrite.isEmpty() && ReadText(afterWrite) != ReadText(before))
        problems << QString::fromUtf8("Read, Write changed: ") + BackupChanges(before, afterWrite).mid(0, 12).join("; ");

    // Read, Export, Import, Write, Export on every page that has the files.
    QStringList throughFiles;
    QStringList exchanged;
    for (const SCalPage& page : pages) {
        throughFiles << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read");
        if (!page.buttons.contains(QString::fromUtf8("Import")) || !page.buttons.contains(QString::fromUtf8("Export"))) {
            throughFiles << QString::fromUtf8("click ") + page.buttons.value("Write");
            continue;
        }
        const QString exported = files + QLatin1Char('/') + page.name + QString::fromUtf8("-exported.ini");
        const QString again = files + QLatin1Char('/') + page.name + QString::fromUtf8("-again.ini");
        throughFiles << QString::fromUtf8("file ") + exported << QString::fromUtf8("click ") + page.buttons.value("Export")
                     << QString::fromUtf8("file ") + exported << QString::fromUtf8("click ") + page.buttons.value("Import")
                     << QString::fromUtf8("click ") + page.buttons.value("Write")
                     << QString::fromUtf8("file ") + again << QString::fromUtf8("click ") + page.buttons.value("Export");
        exchanged << page.name;
    }
    const bool isThroughFiles = RunHost(state, throughFiles, &output) == 0;
    if (!isThroughFiles)
        problems << QString::fromUtf8("Read, Export, Import, Write: ") +
                        output.section(QString::fromUtf8("step \""), 1).left(600);
    const QString afterImport = Backup(state, files + QString::fromUtf8("/after-import.ini"));
    if (!afterImport.isEmpty() && ReadText(afterImport) != ReadText(before))
        problems << QString::fromUtf8("Read, Export, Import, Write changed: ") +
                        BackupChanges(before, afterImport).mid(0, 12).join("; ");
    // The files of a run that stopped half-way say nothing more than its failed step.
    for (const QString& page : isThroughFiles ? exchanged : QStringList()) {
        const QString exported = ReadText(files + QLatin1Char('/') + page + QString::fromUtf8("-exported.ini"));
        const QString again = ReadText(files + QLatin1Char('/') + page + QString::fromUtf8("-again.ini"));
        if (exported.isEmpty() || exported != again)
            problems << page + QString::fromUtf8(": the Export of the imported file differs from it");
    }

    const std::string report = problems.join(QString::fromUtf8("\n")).toStdString();
    if (isAwaiting) {
        if (problems.isEmpty())
            ADD_FAILURE() << c.name << " keeps its handset now: take it off kAwaitingSeedAndPageMends";
        else
            GTEST_SKIP() << "awaiting the seed and page mends (kAwaitingSeedAndPageMends):\n" << report;
        return;
    }
    EXPECT_TRUE(problems.isEmpty()) << report;
}

std::vector<SRoundTripCase> RowsOf(const char* plugin)
{
    std::vector<SRoundTripCase> rows;
    for (const SRoundTripCase& c : kRoundTripCases)
        if (QLatin1String(c.plugin) == QLatin1String(plugin) && c.planted == nullptr)
            rows.push_back(c);
    return rows;
}

std::vector<SRoundTripCase> PlantedRows()
{
    std::vector<SRoundTripCase> rows;
    for (const SRoundTripCase& c : kRoundTripCases)
        if (c.planted != nullptr)
            rows.push_back(c);
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<SRoundTripCase>& info)
{
    return std::string(info.param.name);
}

// One suite per plug-in (its handsets as shipped): ctest runs each as a test of its own, the
// plug-ins side by side.
INSTANTIATE_TEST_SUITE_P(Lte, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("LTE Radio Bench")), RowName);
INSTANTIATE_TEST_SUITE_P(Nr, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("NR Radio Bench")), RowName);
INSTANTIATE_TEST_SUITE_P(Wcdma, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("WCDMA Radio Bench")), RowName);
INSTANTIATE_TEST_SUITE_P(Gsm, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("GSM Radio Bench")), RowName);
INSTANTIATE_TEST_SUITE_P(C2k, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("C2K Radio Bench")), RowName);
INSTANTIATE_TEST_SUITE_P(Tdscdma, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("TDSCDMA Radio Bench")),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Mmrf, HostCalDataRoundTripTest, ::testing::ValuesIn(RowsOf("MM Radio Bench")), RowName);
// The planted handsets of every plug-in in a suite of their own.
INSTANTIATE_TEST_SUITE_P(Planted, HostCalDataRoundTripTest, ::testing::ValuesIn(PlantedRows()), RowName);

}  // namespace
