// The console restore and a page's Import read a file by one rule: they change what the file
// carries and keep what the handset holds. The WCDMA TPC file leaves parts of each band's record
// out (the L1 record's PA gains and VGA DAC entries, the NVRAM record's compensations); the same
// file, with one value edited, written onto copies of one handset by the console and by the TPC
// page (Read, Import, Write) leaves both handsets holding the same records, and the edit arrives.
// A value the file carries to fewer digits than the handset holds it (a slope word, a Q5
// fraction, a double beyond the file's decimals), written back with the text the back-up gave it,
// is kept as the handset holds it, bit for bit, both ways; a value the person changed in the file
// arrives, both ways alike. Carried to a fresh handset, a handset's files bring every value back
// as it was held (a slope word at its box's ends, a -0); an Import refuses a text no word stands
// for, and an Export after a refused Import writes what the page shows. On every page class with
// an Import, texts one unit past the ends of a table cell, a box and a place of another selection
// in the page's own Export are refused together, each named; that Export of a fresh handset,
// restored by the console, restores whole or names each section no item of the handset takes.
#include "testsupport/HeldStateChanges.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolSendSweep.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

void RestoreImportCopyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

// The console restores `file` onto a copy of the handset of `state` (the profile file's), in
// the state folder of its own run; the exit code.
int RestoreOntoCopy(CProgramRun& console, const QString& profile, const QString& state, const QString& file)
{
    RestoreImportCopyFolder(state, console.Path(QString::fromUtf8("state")));
    console.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
    console.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), console.Path(QString::fromUtf8("state")));
    console.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
    const QString steps = console.WriteFile(
        QString::fromUtf8("restore.txt"),
        QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                          "[Log]\nToolLogPath = logs\n[Modem0Action1]\nDB = Load from target\n"
                          "CalibrationFilePath = ") + file + QLatin1Char('\n'));
    return console.Run({QString::fromUtf8("-i"), steps});
}

// The WCDMA TPC sections of a back-up, as a hand-made file (no marks), with the first band's
// Start1 set to 123.
QString RestoreImportTpcFile(const QString& backup)
{
    QStringList kept;
    bool isTpc = false;
    bool isEdited = false;
    for (const QString& line : hostrun::FileText(backup).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            isTpc = line.contains(QRegularExpression(QString::fromUtf8("^\\[WCDMA (DUMMY )?BAND\\d+ TPC\\]")));
        if (!isTpc)
            continue;
        if (!isEdited && line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Start1")) {
            kept << QString::fromUtf8("Start1 = 123");
            isEdited = true;
            continue;
        }
        kept << line;
    }
    return isEdited ? kept.join(QLatin1Char('\n')) + QLatin1Char('\n') : QString();
}

// Handsets of each TPC record form: the L1 band record, the NVRAM TX DAC and octave-level records,
// and the grouped L1 records.
const char* const kRestoreImportHandsets[] = {"default", "wcdma-nvram", "wcdma-tpc-octlevel", "wcdma-interface3"};

// A record form whose file rounds what the handset holds: the values planted on the handset
// ("[section]|key|value" entries joined by ";", finer than the back-up writes them), the person's
// edit of one of them in the handset's own back-up ("[section]|key|value") and the pages (a
// pattern of their class names) that Import that data.
struct SFinerThanTheFile {
    const char* form;
    const char* plugin;
    const char* profile;
    const char* planted;
    const char* edited;
    const char* pages;
};

const SFinerThanTheFile kFinerThanTheFile[] = {
    // A slope word the slope text of several words stands for: 0 (what its Export's slope
    // 2147483647 reads as) is written as the slope 4096, which reads as 1.
    {"multi-RAT AFC slope word", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|2147483647.0000",
     "[MMRF AFC control]|Slope|2.0000", "Afc"},
    {"LTE AFC slope word", "LTE Radio Bench", "lte-band", "[LTE AFC CONTROL]|Slope|2147483647.0000",
     "[LTE AFC CONTROL]|Slope|2", "Afc"},
    {"GSM AFC slope word", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|2147483647.0000",
     "[AFC control]|Slope|2.0000", "^CGsmAfcDockWidget$"},
    {"WCDMA AFC slope word", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA AFC control]|Slope|2147483647",
     "[WCDMA AFC control]|Slope|2.0000", "^CWcdmaAfcDockWidget"},
    {"TD-SCDMA AFC slope word", "TDSCDMA Radio Bench", "tdscdma-rf", "[TDSCDMA AFC control]|Slope|2147483647.0000",
     "[TDSCDMA AFC control]|Slope|2.0000", "Afc"},
    // A switching point's Q5 fraction, written as its whole dB.
    {"C2K DPD switching point", "C2K Radio Bench", "c2k", "[C2K BC0 DPD EVDO]|APT to DPD|1023.96875",
     "[C2K BC0 DPD EVDO]|APT to DPD|20", "Dpd"},
    // Doubles beyond the five or six decimals of their file.
    {"C2K RX path loss", "C2K Radio Bench", "c2k",
     "[C2K BC0 RX High Power]|Temperature 3 RX loss mode0|56.562512345,56.562512345,56.562512345,56.562512345,"
     "56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,"
     "56.562512345,56.562512345,56.562512345,56.562512345",
     "[C2K BC0 RX High Power]|Temperature 3 RX loss mode0|56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,"
     "56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,57.00000",
     "RxPathloss"},
    {"C2K TPC coupler loss", "C2K Radio Bench", "c2k", "[C2K BC0 TX EVDO]|Coupler loss|56.562512345,-0.000000001,56.562512345",
     "[C2K BC0 TX EVDO]|Coupler loss|56.56251,-1.00000,56.56251", "Tpc"},
    {"C2K older AFC coefficient", "C2K Radio Bench", "c2k-older", "[C2K AFC control]|C0|56.562512345",
     "[C2K AFC control]|C0|56.000000", "Afc"},
    {"C2K older TPC threshold", "C2K Radio Bench", "c2k-older", "[C2K BC0 TX EVDO]|Start0|12.000000001",
     "[C2K BC0 TX EVDO]|Start0|13.000000", "Tpc"},
};

// The back-up's text with the "[section]|key|value" entries in place of the values it had (a key
// it lacks is named in `missing`); without the back-up's opening and closing marks when `isHandMade`
// (an edited file no longer matches its seal).
QString WithEntries(const QString& backup, const QStringList& entries, bool isHandMade, QStringList* missing)
{
    QStringList lines = hostrun::FileText(backup).split(QLatin1Char('\n'));
    for (const QString& entry : entries) {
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
        if (!isDone)
            *missing << entry;
    }
    QStringList kept;
    bool isMark = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            isMark = isHandMade && (line.trimmed() == QLatin1String("[CalibrationBackup]") ||
                                    line.trimmed() == QLatin1String("[CalibrationBackupEnd]"));
        if (!isMark)
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

// The console writes `file` onto the handset of `state` and backs it up (out/backup.ini of its
// folder); the back-up's path, empty when the run failed (reported).
QString RestoreThenBackUp(CProgramRun& console, const QString& profile, const QString& state, const QString& file)
{
    console.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
    const int code = hostrun::ConsoleBackup(console, hostrun::ExampleProfile(profile), state, file);
    EXPECT_EQ(code, 0) << profile.toStdString() << ": " << console.Output().toStdString()
                       << console.ErrorOutput().toStdString();
    return code == 0 ? console.Path(QString::fromUtf8("out/backup.ini")) : QString();
}

// The buttons of a list-pages line, by their names ("Read", "Import", ...).
QMap<QString, QString> PageButtons(const QString& line)
{
    QMap<QString, QString> buttons;
    for (const QString& part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(2))
        buttons.insert(part.section(QLatin1Char('='), 0, 0), part.section(QLatin1Char('='), 1));
    return buttons;
}

// The Page lines of a list-pages output, trimmed, by the page's name in the listing's order.
QList<QPair<QString, QString>> ListedPageLines(const QString& printed)
{
    QList<QPair<QString, QString>> pages;
    for (const QString& raw : printed.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("Page ")))
            pages.append({line.section(QLatin1Char(' '), 1, 1), line});
    }
    return pages;
}

// The reasons a listing gives for the exchange buttons its pages keep off ("Off NAME
// Export=m_btnSave: why"), by page and exchange ("CGsmInterSlotRampDockWidget Export").
QMap<QString, QString> OffReasons(const QString& printed)
{
    QMap<QString, QString> reasons;
    for (const QString& raw : printed.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1String("Off ")))
            continue;
        const QString entry = line.section(QLatin1Char(' '), 2, 2);
        reasons.insert(line.section(QLatin1Char(' '), 1, 1) + QLatin1Char(' ') + entry.section(QLatin1Char('='), 0, 0),
                       line.section(QString::fromUtf8(": "), 1));
    }
    return reasons;
}

// A window's page list on a handset judged as a person meets it: every exchange a page keeps off
// because the handset cannot take it says why, the reason printed beside an off button only, and
// every file exchange (Import, Export) a page keeps off says so. Which exchanges are on exactly
// where they work the proofs below find by pressing them.
void ExpectOffExchangesSayWhy(const QString& handset, const QString& printed)
{
    const QMap<QString, QString> reasons = OffReasons(printed);
    QSet<QString> offered;
    for (const auto& [name, line] : ListedPageLines(printed)) {
        const QMap<QString, QString> buttons = PageButtons(line);
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            const QString key = name + QLatin1Char(' ') + it.key();
            offered << key;
            const bool isOff = it.value().endsWith(QLatin1String(":off"));
            if (reasons.contains(key)) {
                EXPECT_TRUE(isOff) << handset.toStdString() << ": " << key.toStdString()
                                   << " is on and says why it is off: " << reasons.value(key).toStdString();
                EXPECT_FALSE(reasons.value(key).trimmed().isEmpty()) << handset.toStdString() << ": " << key.toStdString();
            } else if (isOff && (it.key() == QLatin1String("Import") || it.key() == QLatin1String("Export"))) {
                ADD_FAILURE() << handset.toStdString() << ": " << key.toStdString() << " is off and does not say why";
            }
        }
    }
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        EXPECT_TRUE(offered.contains(it.key())) << handset.toStdString() << ": a reason for no button of a page: "
                                                << it.key().toStdString();
}

// The steps of a page (a list-pages line: the page's name and its buttons).
using RestoreImportPageSteps = std::function<QStringList(const QString& name, const QMap<QString, QString>& buttons)>;

// What the plug-in's window's list-pages printed on a handset of a profile, by plug-in and
// profile. A window lists the pages of its handset's kind whatever values the handset holds: the
// test program's first window on such a handset lists them in its first turn, the others take
// that listing.
QHash<QString, QString>& RestoreImportListings()
{
    static QHash<QString, QString> listings;
    return listings;
}

// A window of the plug-in on the handset of `profile` and `state`, driven a turn at a time
// (hostrun::CTurnWindow), that knows the pages its handset's kind lists. A turn or the close that
// fails is reported; a window left open closes at its end.
class CRestoreImportWindow {
public:
    CRestoreImportWindow(const QString& plugin, const char* profile, const QString& state)
        : m_key(plugin + QLatin1Char('\n') + QLatin1String(profile)),
          m_profile(profile),
          m_isListed(RestoreImportListings().contains(m_key)),
          m_window(plugin, QLatin1String(profile), state,
                   m_isListed ? QStringList() : QStringList{QString::fromUtf8("list-pages")},
                   {{QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1")}})
    {
        QString printed;
        m_isOpen = m_window.Wait(&printed, hostrun::ScriptedRunMs({QString::fromUtf8("list-pages")}));
        EXPECT_TRUE(m_isOpen) << m_profile << ": " << m_window.Failure().toStdString();
        if (m_isOpen && !m_isListed)
            RestoreImportListings().insert(m_key, printed);
    }
    ~CRestoreImportWindow()
    {
        if (!m_isClosed)
            Close();
    }

    // What list-pages printed; empty when no window listed it.
    QString Listed() const { return RestoreImportListings().value(m_key); }
    // The listed pages whose class names match `pattern` and that have an Import.
    QStringList PagesWithFiles(const QString& pattern) const
    {
        QStringList pages;
        for (const QString& line : Listed().split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Page ")) && line.contains(QLatin1String(" Import=")) &&
                !line.contains(QLatin1String(":off")) &&
                line.section(QLatin1Char(' '), 1, 1).contains(QRegularExpression(pattern)))
                pages << line.trimmed();
        }
        return pages;
    }
    // One turn of the steps; false when the window ended (reported).
    bool Turn(const QStringList& steps)
    {
        if (!m_isOpen)
            return false;
        m_window.Give(steps);
        QString printed;
        m_isOpen = m_window.Wait(&printed, hostrun::ScriptedRunMs(steps));
        EXPECT_TRUE(m_isOpen) << m_profile << ": " << m_window.Failure().toStdString();
        return m_isOpen;
    }
    // One turn of the steps of `stepsOf` on each page, each opened first.
    bool OnPages(const QStringList& pages, const RestoreImportPageSteps& stepsOf)
    {
        QStringList steps;
        for (const QString& line : pages) {
            const QString name = line.section(QLatin1Char(' '), 1, 1);
            steps << QString::fromUtf8("page ") + name << stepsOf(name, PageButtons(line));
        }
        return Turn(steps);
    }
    // Closes the window: whether every turn went well and it ended with exit code 0 (reported).
    bool Close()
    {
        m_isClosed = true;
        const int code = m_window.Close();
        EXPECT_EQ(code, 0) << m_profile << ": " << m_window.Failure().toStdString();
        return m_isOpen && code == 0;
    }

private:
    QString m_key;
    const char* m_profile;
    bool m_isListed;
    hostrun::CTurnWindow m_window;
    bool m_isOpen = false;
    bool m_isClosed = false;
};

// Read, Import of the file `fileOf` names for the page, Write on each page: one turn of the
// window.
bool ImportOnPages(CRestoreImportWindow& window, const QStringList& pages,
                   const std::function<QString(const QString& name)>& fileOf)
{
    return window.OnPages(pages, [&fileOf](const QString& name, const QMap<QString, QString>& buttons) {
        return QStringList{QString::fromUtf8("click ") + buttons.value("Read"), QString::fromUtf8("file ") + fileOf(name),
                           QString::fromUtf8("click ") + buttons.value("Import"),
                           QString::fromUtf8("expect-status Import data from file successfully."),
                           QString::fromUtf8("click ") + buttons.value("Write")};
    });
}

// The same file on each page.
bool ImportOnPages(CRestoreImportWindow& window, const QStringList& pages, const QString& file)
{
    return ImportOnPages(window, pages, [&file](const QString&) { return file; });
}

// Read and Export on each page, into <folder>/<page>.ini: one turn of the window.
bool ExportOnPages(CRestoreImportWindow& window, const QStringList& pages, const QString& folder)
{
    return window.OnPages(pages, [&folder](const QString& name, const QMap<QString, QString>& buttons) {
        return QStringList{QString::fromUtf8("click ") + buttons.value("Read"),
                           QString::fromUtf8("file ") + folder + QLatin1Char('/') + name + QString::fromUtf8(".ini"),
                           QString::fromUtf8("click ") + buttons.value("Export"),
                           QString::fromUtf8("expect-status Export data to file successfully.")};
    });
}
TEST(HostRestoreImportTest, TheConsoleRestoreAndThePagesImportOfOneFileWriteTheSameRecords)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const char* handset : kRestoreImportHandsets) {
        SCOPED_TRACE(handset);
        const QString profile = hostrun::ExampleProfile(handset);
        CProgramRun backUp(hostrun::HandsetConsole());
        backUp.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        ASSERT_EQ(hostrun::ConsoleBackup(backUp, profile, backUp.Path(QString::fromUtf8("state"))), 0)
            << backUp.Output().toStdString();
        const QString tpc = RestoreImportTpcFile(backUp.Path(QString::fromUtf8("out/backup.ini")));
        ASSERT_FALSE(tpc.isEmpty());
        const QString file = backUp.WriteFile(QString::fromUtf8("tpc.ini"), tpc);
        const quilsim::HeldState before = quilsim::ReadHeldState(backUp.Path(QString::fromUtf8("state")).toStdString());

        CProgramRun console(hostrun::HandsetConsole());
        ASSERT_EQ(RestoreOntoCopy(console, profile, backUp.Path(QString::fromUtf8("state")), file), 0)
            << console.Output().toStdString();

        CProgramRun pageRun;
        const QString pageState = pageRun.Path(QString::fromUtf8("page-state"));
        RestoreImportCopyFolder(backUp.Path(QString::fromUtf8("state")), pageState);
        CRestoreImportWindow window(QString::fromUtf8("WCDMA Radio Bench"), handset, pageState);
        const QRegularExpressionMatch page =
            QRegularExpression(QString::fromUtf8("^Page (CWcdmaTpcDockWidget\\w*) Read="), QRegularExpression::MultilineOption)
                .match(window.Listed());
        ASSERT_TRUE(page.hasMatch()) << window.Listed().toStdString();
        const QStringList importSteps = {
            QString::fromUtf8("page ") + page.captured(1),
            QString::fromUtf8("click m_btnUpload"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("file ") + file,
            QString::fromUtf8("click m_btnLoad"),
            QString::fromUtf8("expect-status Import data from file successfully."),
            QString::fromUtf8("click m_btnDownload"),
            QString::fromUtf8("expect-status Write data to target successfully."),
        };
        ASSERT_TRUE(window.Turn(importSteps));
        ASSERT_TRUE(window.Close());

        const quilsim::HeldState restored = quilsim::ReadHeldState(console.Path(QString::fromUtf8("state")).toStdString());
        const quilsim::HeldState imported =
            quilsim::ReadHeldState(pageState.toStdString());
        // The edit arrived on both (only band 1's record changed, at Start1) ...
        for (const quilsim::HeldState* after : {&restored, &imported}) {
            const QStringList changes = quiltest::HeldChanges(before, *after);
            ASSERT_EQ(changes.size(), 1) << changes.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(changes.first().contains(QRegularExpression(QString::fromUtf8(": [12] bytes in "))))
                << changes.first().toStdString();
        }
        // ... and nothing else differs between them.
        const QStringList apart = quiltest::HeldChanges(imported, restored) + quiltest::HeldChanges(restored, imported);
        EXPECT_TRUE(apart.isEmpty()) << apart.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(HostRestoreImportTest, AValueFinerThanItsFileStaysAsTheHandsetHoldsItUnlessThePersonChangedIt)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    // The forms of one handset run together: planted together, restored and imported together.
    QStringList profiles;
    for (const SFinerThanTheFile& c : kFinerThanTheFile)
        if (!profiles.contains(QLatin1String(c.profile)))
            profiles << QLatin1String(c.profile);
    for (const QString& profile : profiles) {
        SCOPED_TRACE(profile.toStdString());
        std::vector<const SFinerThanTheFile*> forms;
        QStringList planted;
        QStringList edited;
        for (const SFinerThanTheFile& c : kFinerThanTheFile) {
            if (QLatin1String(c.profile) != profile)
                continue;
            forms.push_back(&c);
            planted << QString::fromUtf8(c.planted).split(QLatin1Char(';'));
            edited << QString::fromUtf8(c.edited);
        }
        const SFinerThanTheFile& first = *forms.front();
        const QString plugin = QLatin1String(first.plugin);

        // The handset holds the planted values; its own back-up writes them to fewer digits.
        CProgramRun fresh(hostrun::HandsetConsole());
        const QString state = fresh.Path(QString::fromUtf8("state"));
        const QString freshBackup = RestoreThenBackUp(fresh, profile, state, QString());
        ASSERT_FALSE(freshBackup.isEmpty());
        QStringList missing;
        const QString plantedFile =
            fresh.WriteFile(QString::fromUtf8("planted.ini"), WithEntries(freshBackup, planted, true, &missing));
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        CProgramRun plant(hostrun::HandsetConsole());
        const QString own = RestoreThenBackUp(plant, profile, state, plantedFile);
        ASSERT_FALSE(own.isEmpty());
        const QString edit = plant.WriteFile(QString::fromUtf8("edited.ini"), WithEntries(own, edited, true, &missing));
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());

        // The handset's own back-up, restored by the console and imported by the pages, each onto a
        // copy of the handset, keeps what it holds.
        CProgramRun restore(hostrun::HandsetConsole());
        RestoreImportCopyFolder(state, restore.Path(QString::fromUtf8("state")));
        ASSERT_FALSE(RestoreThenBackUp(restore, profile, restore.Path(QString::fromUtf8("state")), own).isEmpty());
        CProgramRun import(hostrun::HandsetConsole());
        const QString importState = import.Path(QString::fromUtf8("state"));
        RestoreImportCopyFolder(state, importState);
        CRestoreImportWindow window(plugin, first.profile, importState);

        // The pages of the forms, as the window lists them.
        const QString listed = window.Listed();
        ASSERT_FALSE(listed.isEmpty());
        QStringList pages;
        for (const QString& line : listed.split(QLatin1Char('\n'))) {
            const QString name = line.section(QLatin1Char(' '), 1, 1);
            if (!line.startsWith(QLatin1String("Page ")) || !line.contains(QLatin1String(" Import=")) ||
                line.contains(QLatin1String(":off")))
                continue;
            for (const SFinerThanTheFile* c : forms)
                if (name.contains(QRegularExpression(QLatin1String(c->pages))) && !pages.contains(line.trimmed()))
                    pages << line.trimmed();
        }
        ASSERT_FALSE(pages.isEmpty()) << listed.toStdString();

        ASSERT_TRUE(ImportOnPages(window, pages, own));
        const QString formNames = [&] {
            QStringList names;
            for (const SFinerThanTheFile* c : forms)
                names << QLatin1String(c->form);
            return names.join(QString::fromUtf8(", "));
        }();
        for (const CProgramRun* way : {&restore, &import}) {
            const QStringList changes = quiltest::HeldChanges(
                held, quilsim::ReadHeldState(way->Path(QString::fromUtf8("state")).toStdString()));
            EXPECT_TRUE(changes.isEmpty()) << (way == &restore ? "the console restore" : "the pages' Import")
                                           << " of the handset's own back-up changed " << formNames.toStdString()
                                           << ": " << changes.join(QString::fromUtf8("; ")).toStdString();
        }

        // The person's edits arrive, and the console and the pages write the same records: the
        // pages in the same window, on the handset that took its own back-up (it holds what it
        // held, as the check above found), each page read again first.
        CProgramRun restoreEdit(hostrun::HandsetConsole());
        RestoreImportCopyFolder(state, restoreEdit.Path(QString::fromUtf8("state")));
        const QString after =
            RestoreThenBackUp(restoreEdit, profile, restoreEdit.Path(QString::fromUtf8("state")), edit);
        ASSERT_FALSE(after.isEmpty());
        const auto all = [](const QString&) { return true; };
        const QMap<QString, QString> shown = hostrun::IniEntries(after, all);
        for (const QString& entry : edited)
            EXPECT_EQ(shown.value(entry.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') +
                                  entry.section(QLatin1Char('|'), 1, 1)),
                      entry.section(QLatin1Char('|'), 2))
                << entry.toStdString();
        ASSERT_TRUE(ImportOnPages(window, pages, edit));
        ASSERT_TRUE(window.Close());
        const quilsim::HeldState restored =
            quilsim::ReadHeldState(restoreEdit.Path(QString::fromUtf8("state")).toStdString());
        const quilsim::HeldState imported = quilsim::ReadHeldState(importState.toStdString());
        const QStringList changed = quiltest::HeldChanges(held, restored);
        EXPECT_EQ(changed.size(), int(forms.size())) << changed.join(QString::fromUtf8("; ")).toStdString();
        const QStringList apart = quiltest::HeldChanges(imported, restored) + quiltest::HeldChanges(restored, imported);
        EXPECT_TRUE(apart.isEmpty()) << apart.join(QString::fromUtf8("; ")).toStdString();
    }
}

// A value a handset holds at an end of its box, or with a sign a number drops: planted ("[section]
// |key|value" entries joined by ";") on one handset, carried by that handset's files to a fresh
// one of the same kind, where the pages (a pattern of their class names) Import it. Where the
// page shows the held value beyond its box, the page's Import on the fresh handset refuses the
// text naming `refused` ("[section] key"), and the console's back-up alone carries it.
struct SCarried {
    const char* form;
    const char* plugin;
    const char* profile;
    const char* planted;
    const char* pages;
    const char* refused = nullptr;
};

const SCarried kCarried[] = {
    // The word 0 (any slope above 8192, as the Export writes it) and the box's minimum, the word
    // 65534.
    {"TD-SCDMA AFC without a slope", "TDSCDMA Radio Bench", "tdscdma-rf", "[TDSCDMA AFC control]|Slope|2147483647.0000",
     "Afc"},
    {"TD-SCDMA AFC at the slope box's minimum", "TDSCDMA Radio Bench", "tdscdma-rf",
     "[TDSCDMA AFC control]|Slope|0.062502", "Afc"},
    // The word 0 and a word whose four decimals the words beside it share (0.1000 is the word
    // 40960, 0.09999 the word 40964), of each family's own AFC record and of the multi-RAT one.
    {"GSM AFC without a slope", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|2147483647.0000", "^CGsmAfcDockWidget$",
     "[AFC control] Slope"},
    {"GSM AFC beside a shared text", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|0.09999",
     "^CGsmAfcDockWidget$"},
    {"WCDMA AFC without a slope", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA AFC control]|Slope|2147483647.0000",
     "^CWcdmaAfcDockWidget", "[WCDMA AFC control] Slope"},
    {"WCDMA AFC beside a shared text", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA AFC control]|Slope|0.09999",
     "^CWcdmaAfcDockWidget"},
    {"LTE AFC without a slope", "LTE Radio Bench", "lte-band", "[LTE AFC CONTROL]|Slope|2147483647.0000", "Afc"},
    {"multi-RAT AFC without a slope", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|2147483647.0000",
     "Afc"},
    {"multi-RAT AFC beside a shared text", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|0.09999", "Afc"},
    {"C2K TPC V3 coupler loss -0", "C2K Radio Bench", "c2k-older", "[C2K BC0 TX EVDO]|Coupler loss|-0.0,1.5,-0.0", "Tpc"},
};

// Every value a handset holds has a file text that brings it back on another handset: the
// console's back-up restored onto a fresh handset, and each page's Export imported and written
// there, leave it holding what the first one holds, bit for bit. A value the page shows beyond
// its box is the console's to carry: the page's Import refuses it where the handset did not hold
// it, and writes nothing.
TEST(HostRestoreImportTest, AHeldValueCarriedByItsFileToAFreshHandsetArrivesAsHeld)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const SCarried& c : kCarried) {
        SCOPED_TRACE(c.form);
        const QString profile = QLatin1String(c.profile);
        const QString plugin = QLatin1String(c.plugin);
        CProgramRun first(hostrun::HandsetConsole());
        const QString state = first.Path(QString::fromUtf8("state"));
        const QString freshBackup = RestoreThenBackUp(first, profile, state, QString());
        ASSERT_FALSE(freshBackup.isEmpty());
        QStringList missing;
        const QString planted = first.WriteFile(
            QString::fromUtf8("planted.ini"),
            WithEntries(freshBackup, QString::fromUtf8(c.planted).split(QLatin1Char(';')), true, &missing));
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        CProgramRun plant(hostrun::HandsetConsole());
        const QString own = RestoreThenBackUp(plant, profile, state, planted);
        ASSERT_FALSE(own.isEmpty());
        const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());
        CRestoreImportWindow exporting(plugin, c.profile, state);
        const QStringList pages = exporting.PagesWithFiles(QLatin1String(c.pages));
        ASSERT_FALSE(pages.isEmpty()) << exporting.Listed().toStdString();
        const QString exported = plant.Path(QString::fromUtf8("exported"));
        ASSERT_TRUE(QDir().mkpath(exported));
        ASSERT_TRUE(ExportOnPages(exporting, pages, exported));
        ASSERT_TRUE(exporting.Close());

        CProgramRun restore(hostrun::HandsetConsole());
        ASSERT_FALSE(RestoreThenBackUp(restore, profile, restore.Path(QString::fromUtf8("state")), own).isEmpty());
        // The fresh handset first takes a fresh handset's own back-up, so it has written every
        // record (as the restored one has) with the values it starts with.
        CProgramRun import(hostrun::HandsetConsole());
        ASSERT_FALSE(
            RestoreThenBackUp(import, profile, import.Path(QString::fromUtf8("state")), freshBackup).isEmpty());
        const quilsim::HeldState fresh = quilsim::ReadHeldState(import.Path(QString::fromUtf8("state")).toStdString());
        const auto fileOf = [&exported](const QString& name) {
            return exported + QLatin1Char('/') + name + QString::fromUtf8(".ini");
        };
        // Each page imports its own Export, one page after another in one window; a text beyond
        // the page's box is refused there, and the fresh handset keeps what it held.
        CRestoreImportWindow importing(plugin, c.profile, import.Path(QString::fromUtf8("state")));
        if (c.refused == nullptr)
            ASSERT_TRUE(ImportOnPages(importing, pages, fileOf));
        else
            ASSERT_TRUE(importing.OnPages(pages,
                                   [&](const QString& name, const QMap<QString, QString>& buttons) {
                                       return QStringList{QString::fromUtf8("click ") + buttons.value("Read"),
                                                          QString::fromUtf8("file ") + fileOf(name),
                                                          QString::fromUtf8("click ") + buttons.value("Import"),
                                                          QString::fromUtf8("expect-box cannot be read: ") +
                                                              QLatin1String(c.refused) + QLatin1Char(':')};
                                   }));
        ASSERT_TRUE(importing.Close());
        for (const CProgramRun* way : {&restore, &import}) {
            const quilsim::HeldState& expected = way == &import && c.refused != nullptr ? fresh : held;
            const QStringList changes =
                quiltest::HeldChanges(expected, quilsim::ReadHeldState(way->Path(QString::fromUtf8("state")).toStdString()));
            EXPECT_TRUE(changes.isEmpty()) << (way == &restore ? "the console back-up restored" : "the pages' Export imported")
                                           << " onto a fresh handset: " << changes.join(QString::fromUtf8("; ")).toStdString();
        }
    }
}

// An Import that fails leaves the page as it showed it, and the Export after it writes that, as
// the Export after the Read did: never an empty file behind a success. Every C2K page with the
// files, those of items with band-valid flags (TPC, DPD, RX path loss) and the others.
TEST(HostRestoreImportTest, AnExportAfterAFailedImportWritesWhatThePageShows)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString plugin = QString::fromUtf8("C2K Radio Bench");
    for (const char* profile : {"c2k-chip3", "c2k"}) {
        SCOPED_TRACE(profile);
        CProgramRun run;
        CRestoreImportWindow window(plugin, profile, run.Path(QString::fromUtf8("state")));
        const QStringList pages = window.PagesWithFiles(QString::fromUtf8("^CC2k(Tpc|Dpd|RxPathloss|Tadc|Afc)"));
        ASSERT_FALSE(pages.isEmpty()) << window.Listed().toStdString();
        const QString other = run.WriteFile(QString::fromUtf8("other.ini"), QString::fromUtf8("[LTE AFC CONTROL]\nSlope = 2\n"));
        const auto exported = [&run](const QString& name, const char* when) {
            return run.Path(name + QLatin1Char('-') + QLatin1String(when) + QString::fromUtf8(".ini"));
        };
        ASSERT_TRUE(window.OnPages(pages,
                               [&](const QString& name, const QMap<QString, QString>& buttons) {
                                   return QStringList{
                                       QString::fromUtf8("click ") + buttons.value("Read"),
                                       QString::fromUtf8("file ") + exported(name, "read"),
                                       QString::fromUtf8("click ") + buttons.value("Export"),
                                       QString::fromUtf8("expect-status Export data to file successfully."),
                                       QString::fromUtf8("file ") + other,
                                       QString::fromUtf8("click ") + buttons.value("Import"),
                                       QString::fromUtf8("expect-box from file failed."),
                                       QString::fromUtf8("file ") + exported(name, "after"),
                                       QString::fromUtf8("click ") + buttons.value("Export"),
                                       QString::fromUtf8("expect-status Export data to file successfully.")};
                               }));
        ASSERT_TRUE(window.Close());
        for (const QString& line : pages) {
            const QString name = line.section(QLatin1Char(' '), 1, 1);
            const QString read = hostrun::FileText(exported(name, "read"));
            EXPECT_TRUE(read.startsWith(QLatin1Char('['))) << name.toStdString() << ": " << read.toStdString();
            EXPECT_EQ(hostrun::FileText(exported(name, "after")).toStdString(), read.toStdString()) << name.toStdString();
        }
    }
}

// An LTE APT V7 PA gain no word stands for is refused by the page's Import, naming the file, the
// key and why; the Write after it keeps what the handset holds.
TEST(HostRestoreImportTest, AnImportRefusesAPaGainNoWordStandsFor)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString plugin = QString::fromUtf8("LTE Radio Bench");
    const char* profile = "lte-v7-tdd";
    CProgramRun run;
    const QString state = run.Path(QString::fromUtf8("state"));
    // One window: the Export, then each refused Import and the Write after it.
    CRestoreImportWindow window(plugin, profile, state);
    const QStringList pages = window.PagesWithFiles(QString::fromUtf8("AptV7|Apt.*V7"));
    ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    const QString folder = run.Path(QString::fromUtf8("exported"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(ExportOnPages(window, pages, folder));
    const QString exported = folder + QLatin1Char('/') + pages.first().section(QLatin1Char(' '), 1, 1) + QString::fromUtf8(".ini");
    for (const char* gain : {"2048.00000", "-1025.00000"}) {
        SCOPED_TRACE(gain);
        QStringList lines = hostrun::FileText(exported).split(QLatin1Char('\n'));
        QString section;
        for (QString& line : lines) {
            if (line.startsWith(QLatin1Char('[')))
                section = line.trimmed();
            if (line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Pa control pa gain")) {
                line = QString::fromUtf8("Pa control pa gain = ") + QLatin1String(gain) +
                       line.mid(line.indexOf(QLatin1Char(','))).trimmed();
                break;
            }
        }
        ASSERT_FALSE(section.isEmpty());
        const QString edited = run.WriteFile(QString::fromUtf8("edited.ini"), lines.join(QLatin1Char('\n')));
        const quilsim::HeldState before = quilsim::ReadHeldState(state.toStdString());
        const QString reason = QStringLiteral("The file \"%1\" cannot be read: %2 Pa control pa gain: \"%3\" is outside")
                                   .arg(edited, section, QLatin1String(gain));
        ASSERT_TRUE(window.OnPages(pages, [&](const QString&, const QMap<QString, QString>& buttons) {
            return QStringList{QString::fromUtf8("click ") + buttons.value("Read"), QString::fromUtf8("file ") + edited,
                               QString::fromUtf8("click ") + buttons.value("Import"),
                               QString::fromUtf8("expect-box ") + reason,
                               QString::fromUtf8("click ") + buttons.value("Write")};
        }));
        const QStringList changes = quiltest::HeldChanges(before, quilsim::ReadHeldState(state.toStdString()));
        EXPECT_TRUE(changes.isEmpty()) << changes.join(QString::fromUtf8("; ")).toStdString();
    }
    EXPECT_TRUE(window.Close());
}

// ---- An Import of texts beyond their boxes ----

// The example handsets of each plug-in's family, by the start of their names, and the family's
// console tool, which lists a handset's pages without a window.
struct SBeyondFamily {
    const char* prefix;
    const char* plugin;
    const char* tool;
};

const SBeyondFamily kBeyondFamilies[] = {
    {"lte-", "LTE Radio Bench", "quil-lte-core"},       {"nr-", "NR Radio Bench", "quil-nr-core"},
    {"wcdma-", "WCDMA Radio Bench", "quil-wcdma-core"}, {"gsm-", "GSM Radio Bench", "quil-gsm-core"},
    {"c2k", "C2K Radio Bench", "quil-c2k-core"},        {"tdscdma-", "TDSCDMA Radio Bench", "quil-tdscdma-core"},
    {"mmrf", "MM Radio Bench", "quil-mmrf-core"},
};

// The host's exit code for a handset the plug-in does not serve.
constexpr int kImportCoverDeclined = 4;

// A place of a page a person types a number into, as list-cells prints it: the step that types
// there (without its text), what it shows and the largest value it takes.
struct SBeyondPlace {
    QString step;
    QString shown;
    double maximum = 0;
    bool IsCell() const { return step.startsWith(QLatin1String("edit ")); }
};

QVector<SBeyondPlace> BeyondPlaces(const QString& printed)
{
    QVector<SBeyondPlace> places;
    for (const QString& line : printed.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char('\t'));
        if (parts.size() < 6 || parts.at(0) != QLatin1String("Cell") || parts.at(2).startsWith(QLatin1String("type ")))
            continue;
        SBeyondPlace place{parts.at(2), parts.at(3)};
        bool isNumber = false;
        place.shown.toDouble(&isNumber);
        bool hasEnd = false;
        if (parts.at(4) == QLatin1String("range") && parts.size() >= 7) {
            place.maximum = parts.at(6).toDouble(&hasEnd);
        } else if (parts.at(4) == QLatin1String("ranges")) {
            // The tool tip's range list: its largest end.
            for (const QString& entry : parts.at(5).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const double end = entry.section(QLatin1Char('~'), -1).toDouble(&ok);
                if (ok && (!hasEnd || end > place.maximum))
                    place.maximum = end;
                hasEnd = hasEnd || ok;
            }
        }
        if (isNumber && hasEnd)
            places.append(place);
    }
    return places;
}

// The step that types `value` there, a table cell's step its row and column.
QString BeyondTyping(const SBeyondPlace& place, double value)
{
    return place.step + QLatin1Char(' ') + QString::number(value, 'g', 15);
}

// A number of an exported file: its key, its place in the key's list and the list's length.
struct SBeyondEntry {
    QString section;
    QString key;
    int index = 0;
    int count = 0;
    QString text;
    // As a refusal names it: "[SECTION] KEY item N", without the item of a single number.
    QString Name() const
    {
        return QStringLiteral("[%1] %2").arg(section, key) + (count > 1 ? QStringLiteral(" item %1").arg(index + 1) : QString());
    }
    // Whether the two have one name, without writing it: an Export holds thousands of numbers.
    bool IsNamedAs(const SBeyondEntry& other) const
    {
        return section == other.section && key == other.key && (count > 1) == (other.count > 1) &&
               (count <= 1 || index == other.index);
    }
};

QVector<SBeyondEntry> BeyondEntries(const QString& text)
{
    QVector<SBeyondEntry> entries;
    QString section;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        if (section.isEmpty() || !line.contains(QLatin1Char('=')))
            continue;
        const QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        for (int i = 0; i < values.size(); ++i)
            entries.append({section, line.section(QLatin1Char('='), 0, 0).trimmed(), i, int(values.size()), values.at(i).trimmed()});
    }
    return entries;
}

// The number a person's edit moved in the file (the entries of the page's Exports around it,
// `was` before and `now` after): of the entries that differ, the one nearest the value typed; none when none differs.
bool BeyondMovedEntry(const QVector<SBeyondEntry>& was, const QVector<SBeyondEntry>& now, double typed, SBeyondEntry* moved)
{
    bool isFound = false;
    for (int i = 0; i < was.size() && i < now.size(); ++i) {
        bool isNumber = false;
        const double value = now.at(i).text.toDouble(&isNumber);
        if (!isNumber || was.at(i).text == now.at(i).text || !now.at(i).IsNamedAs(was.at(i)))
            continue;
        if (!isFound || std::fabs(value - typed) < std::fabs(moved->text.toDouble() - typed))
            *moved = now.at(i);
        isFound = true;
    }
    return isFound;
}

// The file with each planted entry at one unit past the end its place was typed to, written as
// the Export writes that entry.
QString BeyondPlanted(const QString& text, const QVector<SBeyondEntry>& plants)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    QString section;
    for (QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1Char('['))) {
            section = line.trimmed().mid(1, line.trimmed().size() - 2).trimmed();
            continue;
        }
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        bool isPlanted = false;
        for (const SBeyondEntry& plant : plants) {
            if (plant.section != section || plant.key != key || plant.index >= values.size())
                continue;
            const int point = int(plant.text.indexOf(QLatin1Char('.')));
            const int decimals = point < 0 ? 0 : int(plant.text.size()) - point - 1;
            values[plant.index] = QString::number(plant.text.toDouble() + 1, 'f', decimals);
            isPlanted = true;
        }
        if (isPlanted)
            line = key + QString::fromUtf8(" = ") + values.join(QLatin1Char(','));
    }
    return lines.join(QLatin1Char('\n'));
}

// The window of a page's proof: its pages listed first (hostrun::CTurnWindow).
class CBeyondWindow : public hostrun::CTurnWindow {
public:
    CBeyondWindow(const QString& plugin, const QString& profile, const QString& state)
        : CTurnWindow(plugin, profile, state, {QString::fromUtf8("list-pages")})
    {
    }
};

// The Selector lines a list-selectors step printed: the list, its current entry and its entries.
QList<QStringList> BeyondSelectors(const QString& printed)
{
    QList<QStringList> selectors;
    for (const QString& line : printed.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Selector\t")))
            selectors << line.trimmed().split(QLatin1Char('\t')).mid(1);
    return selectors;
}

// What a list-import-cover step printed of a page: how many selections its lists offer, how
// many the Import's judge fills, the judge's budget, how many it leaves out, the file entries the
// selections show (where some are left out) and those only the selections left out show.
struct SImportCover {
    bool isListed = false;
    int selections = 0;
    int judged = 0;
    int budget = 0;
    int left = 0;
    int entries = 0;
    QString unjudged;
};

SImportCover ImportCoverOf(const QString& printed)
{
    SImportCover cover;
    for (const QString& line : printed.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 8 || parts.at(0) != QLatin1String("Cover"))
            continue;
        cover = {true,
                 parts.at(2).toInt(),
                 parts.at(3).toInt(),
                 parts.at(4).toInt(),
                 parts.at(5).toInt(),
                 parts.at(6).toInt(),
                 parts.at(7).trimmed()};
    }
    return cover;
}

// Every file entry a page's selections show is shown by one the Import's judge fills; the
// figures are printed.
void ExpectImportCover(const QString& page, const QString& handset, const SImportCover& cover)
{
    SCOPED_TRACE((handset + QLatin1Char(' ') + page).toStdString());
    ASSERT_TRUE(cover.isListed) << "no cover was listed";
    std::printf("%s on %s: %d selections, %d judged (budget %d)%s\n", qPrintable(page), qPrintable(handset),
                cover.selections, cover.judged, cover.budget,
                cover.left == 0 ? ""
                                : qPrintable(QString::fromUtf8(", %1 left out, %2 entries shown, %3 only by those left out")
                                                 .arg(cover.left)
                                                 .arg(cover.entries)
                                                 .arg(cover.unjudged.count(QLatin1Char('[')))));
    EXPECT_GT(cover.selections, 0);
    EXPECT_TRUE(cover.unjudged.isEmpty()) << "the Import's judge fills no selection that shows "
                                          << cover.unjudged.left(2000).toStdString();
}

// What one page's proof planted and why it stands as it does.
struct SBeyondPage {
    QString handset;
    QString name;
    QStringList plants;  // the planted entries' names
    QString refusal;     // the box the Import opened
    QString before;
    QString after;
    QString missing;     // a plant the page could not be given, and why
    QString exported;    // the page's Export after its first Read, of the fresh handset
    SImportCover cover;  // after that Read
};

// Each page class of the plug-in with a Read, an Export and an Import, drawn from the window's
// page list on the handsets of its family (those whose tool lists a class no handset visited
// before lists), in one window: the page's own Export, with texts one unit past the ends of a
// table cell and a box of the page's selection, of a box (or cell) another selection shows and,
// where two or more lists offer a choice, of one a deep selection shows (every list at its last
// entry at once: a combination no judge taking each list alone fills) (each place typed to its
// end, exported, the key it moved taken, then the page read again), is imported. The Import must be refused, naming every planted key, and the page's Export after it
// writes what the Export before it wrote. Every class's Export of the fresh handset, also one of a
// class with no Read or Import a person can use, is restored by the console (below).
class HostImportBeyondTest : public ::testing::TestWithParam<SBeyondFamily> {};

void PrintTo(const SBeyondFamily& family, std::ostream* os)
{
    *os << family.plugin;
}

// The turns of one page: its places typed to their ends, and the planted file imported. False
// when the window ended.
bool ProveBeyondOnPage(CBeyondWindow& window, const QString& line, SBeyondPage* page)
{
    const QMap<QString, QString> buttons = PageButtons(line);
    int exports = 0;
    // Each page's files in a folder of their own: the page's file dialog lists the folder it
    // shows at every Export and Import, and the window's own folder gains a file every turn.
    const QString folder = window.Path(page->handset + QLatin1Char('-') + page->name);
    QDir().mkpath(folder);
    const auto file = [&](const QString& what) { return folder + QLatin1Char('/') + what + QString::fromUtf8(".ini"); };
    const auto exported = [&](const QString& what) {
        return QStringList{QString::fromUtf8("file ") + file(what), QString::fromUtf8("click ") + buttons.value("Export")};
    };
    QString printed;
    window.Give(QStringList{QString::fromUtf8("page ") + page->name, QString::fromUtf8("click ") + buttons.value("Read")}
                << exported(QString::fromUtf8("before")) << QString::fromUtf8("list-cells") << QString::fromUtf8("list-selectors")
                << QString::fromUtf8("list-import-cover"));
    if (!window.Wait(&printed))
        return false;
    page->cover = ImportCoverOf(printed);
    page->before = hostrun::FileText(file(QString::fromUtf8("before")));
    page->exported = file(QString::fromUtf8("before"));
    QString previous = page->before;
    // Each Export read into its numbers once: it is the later file of one comparison and the
    // earlier of the next.
    QVector<SBeyondEntry> previousEntries = BeyondEntries(previous);
    QVector<SBeyondEntry> plants;
    // Each list's places typed to their ends one after the other, each exported, until one moves
    // a number of the Export: the entry that place stands for is planted.
    const auto probe = [&](const QList<QPair<QString, QVector<SBeyondPlace>>>& lists) {
        QList<QPair<QString, QVector<SBeyondPlace>>> left = lists;
        for (int round = 0; round < 3 && !left.isEmpty(); ++round) {
            QStringList steps;
            QList<QPair<QString, QString>> files;  // what each typed place was, and its export
            for (const auto& list : left) {
                if (round >= list.second.size())
                    continue;
                const SBeyondPlace& place = list.second.at(round);
                const QString name = QString::fromUtf8("probe-%1").arg(++exports);
                steps << BeyondTyping(place, place.maximum) << exported(name);
                files.append({list.first, name});
            }
            if (steps.isEmpty())
                break;
            window.Give(steps);
            if (!window.Wait(&printed))
                return false;
            for (int k = 0; k < files.size(); ++k) {
                const QString now = hostrun::FileText(file(files.at(k).second));
                QVector<SBeyondEntry> nowEntries = BeyondEntries(now);
                const auto list = std::find_if(left.begin(), left.end(), [&](const auto& l) { return l.first == files.at(k).first; });
                SBeyondEntry moved;
                if (BeyondMovedEntry(previousEntries, nowEntries, list->second.at(round).maximum, &moved)) {
                    plants.append(moved);
                    page->plants << moved.Name();
                    left.erase(list);
                }
                previous = now;
                previousEntries = std::move(nowEntries);
            }
        }
        for (const auto& list : left)
            page->missing += QString::fromUtf8("no %1 moved a number of the Export; ").arg(list.first);
        return true;
    };
    const QVector<SBeyondPlace> here = BeyondPlaces(printed);
    const QList<QStringList> selectors = BeyondSelectors(printed);
    QVector<SBeyondPlace> cells;
    QVector<SBeyondPlace> boxes;
    for (const SBeyondPlace& place : here)
        (place.IsCell() ? cells : boxes).append(place);
    QList<QPair<QString, QVector<SBeyondPlace>>> lists;
    if (!cells.isEmpty())
        lists.append({QString::fromUtf8("table cell"), cells});
    if (!boxes.isEmpty())
        lists.append({QString::fromUtf8("box"), boxes});
    if (!probe(lists))
        return false;
    // The places of what the window printed that show another value than at the page's selection.
    const auto shownOtherwise = [&here](const QString& listed) {
        QVector<SBeyondPlace> there;
        for (const SBeyondPlace& place : BeyondPlaces(listed)) {
            const auto same = std::find_if(here.begin(), here.end(), [&](const SBeyondPlace& p) { return p.step == place.step; });
            if (same == here.end() || same->shown != place.shown)
                there.append(place);
        }
        return there;
    };
    // Another selection: the first list with another entry, there the places that show another
    // value than at the page's selection.
    const auto other = std::find_if(selectors.begin(), selectors.end(), [](const QStringList& s) { return s.size() > 3; });
    if (other != selectors.end()) {
        const QString entry = other->at(2) != other->at(1) ? other->at(2) : other->at(3);
        window.Give({QString::fromUtf8("choose %1 %2").arg(other->at(0), entry), QString::fromUtf8("list-cells")});
        if (!window.Wait(&printed))
            return false;
        if (!probe({{QString::fromUtf8("place of another selection"), shownOtherwise(printed)}}))
            return false;
    }
    // On a page where two or more lists offer a choice, also a deep selection: each list in the
    // page's order at the last entry it then offers, so they all stand away from the page's
    // selection at once (the record's choice among them), a combination a judge that fills each
    // list's entries alone never meets; there the places that show another value.
    bool isDeep = false;
    const auto choices = std::count_if(selectors.begin(), selectors.end(), [](const QStringList& s) { return s.size() > 3; });
    if (choices > 1) {
        QList<QStringList> now = selectors;
        for (int i = 0; i < now.size(); ++i) {
            const QStringList list = now.at(i);
            if (list.size() < 4 || list.last() == list.at(1))
                continue;
            window.Give({QString::fromUtf8("choose %1 %2").arg(list.at(0), list.last()), QString::fromUtf8("list-selectors")});
            if (!window.Wait(&printed))
                return false;
            isDeep = true;
            now = BeyondSelectors(printed);
        }
        if (isDeep) {
            window.Give({QString::fromUtf8("list-cells")});
            if (!window.Wait(&printed))
                return false;
            if (!probe({{QString::fromUtf8("place of a deep selection"), shownOtherwise(printed)}}))
                return false;
        }
    }
    if (plants.isEmpty())
        return true;
    // Back at the page's selection, the page's last Export with the texts planted is imported:
    // it changes only the planted entries. The Export after the refused Import writes what the
    // Export before it wrote.
    const QString planted = file(QString::fromUtf8("planted"));
    QFile out(planted);
    if (out.open(QIODevice::WriteOnly))
        out.write(BeyondPlanted(previous, plants).toUtf8());
    out.close();
    page->before = previous;
    QStringList steps;
    if (isDeep) {
        // Every list back at the page's entry, in the page's order: a list offers what those
        // before it choose.
        for (const QStringList& list : selectors)
            if (list.size() >= 4)
                steps << QString::fromUtf8("choose %1 %2").arg(list.at(0), list.at(1));
    } else if (other != selectors.end()) {
        steps << QString::fromUtf8("choose %1 %2").arg(other->at(0), other->at(1));
    }
    window.Give(steps << QString::fromUtf8("file ") + planted << QString::fromUtf8("click ") + buttons.value("Import")
                      << QString::fromUtf8("expect-box cannot be read: ") << exported(QString::fromUtf8("after")));
    if (!window.Wait(&printed))
        return false;
    for (const QString& told : printed.split(QLatin1Char('\n')))
        if (told.startsWith(QLatin1String("QuilHost: box closed: ")))
            page->refusal += told;
    page->after = hostrun::FileText(file(QString::fromUtf8("after")));
    return true;
}

// A page with an Export but no Read or Import a person can use: its Export (after its Read where
// it has one) of a fresh handset, which the console's restore proof judges as every other. Each
// handset that lists the class is tried in a window of its own until one exports it: a handset
// whose window keeps the Export off must say why and is passed over; an Export that is on must
// write its file. False where no handset exported it.
bool ExportOfPage(const QString& plugin, const QString& line, const QStringList& handsets, const QString& folder,
                  SBeyondPage* page)
{
    const QMap<QString, QString> buttons = PageButtons(line);
    for (const QString& handset : handsets) {
        CTestFolders state;
        CBeyondWindow window(plugin, handset, state.StateDir());
        QString printed;
        if (!window.Wait(&printed)) {
            ADD_FAILURE() << handset.toStdString() << ": the window did not open: " << window.Failure().toStdString();
            return false;
        }
        ExpectOffExchangesSayWhy(handset, printed);
        QString listed;
        for (const auto& [name, pageLine] : ListedPageLines(printed))
            if (name == page->name)
                listed = pageLine;
        const QMap<QString, QString> own = PageButtons(listed);
        if (!own.contains(QLatin1String("Export")) || own.value("Export").endsWith(QLatin1String(":off"))) {
            std::printf("%s on %s: the Export is off: %s\n", qPrintable(page->name), qPrintable(handset),
                        qPrintable(OffReasons(printed).value(page->name + QString::fromUtf8(" Export"))));
            window.Close();
            continue;
        }
        const QString file = folder + QLatin1Char('/') + handset + QLatin1Char('-') + page->name + QString::fromUtf8(".ini");
        QStringList steps{QString::fromUtf8("page ") + page->name};
        if (own.contains(QLatin1String("Read")) && !own.value("Read").endsWith(QLatin1String(":off")))
            steps << QString::fromUtf8("click ") + buttons.value("Read");
        window.Give(steps << QString::fromUtf8("file ") + file << QString::fromUtf8("click ") + buttons.value("Export"));
        const bool isDone = window.Wait(&printed);
        const int closed = window.Close();
        // An Export that is on works: it writes the file.
        EXPECT_TRUE(isDone && closed == 0 && QFileInfo::exists(file))
            << page->name.toStdString() << " on " << handset.toStdString() << ": its Export is on and failed: "
            << window.Failure().toStdString();
        if (isDone && closed == 0 && QFileInfo::exists(file)) {
            page->handset = handset;
            page->exported = file;
            return true;
        }
    }
    return false;
}

// The section names of an INI file, in lower case (names compare without case).
QStringList RestoreSectionsOf(const QString& path)
{
    QStringList sections;
    for (const QString& line : hostrun::FileText(path).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            sections << trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
    }
    return sections;
}

// Each page's own Export of a fresh handset, restored by the console onto a fresh handset of its
// kind. The sections the console's items take are those its back-up of that handset writes:
// where the Export holds only such sections, the restore ends in success and the handset keeps
// what it held (the Export is of what it holds); otherwise the restore names each section it does
// not take, fails, and writes nothing.
// A fresh handset's back-up by the console: the sections it wrote (lower case), what the handset
// held after it and the state folder that holds it.
struct SRestoreBaseline {
    std::unique_ptr<CProgramRun> run;
    QStringList sections;
    quilsim::HeldState held;
    QString state;
};

void ExpectConsoleRestoresOfExports(const QVector<SBeyondPage>& pages)
{
    std::map<QString, SRestoreBaseline> baselines;
    for (const SBeyondPage& page : pages) {
        SCOPED_TRACE((page.handset + QLatin1Char(' ') + page.name).toStdString());
        if (page.exported.isEmpty() || !QFileInfo::exists(page.exported))
            continue;
        SRestoreBaseline& baseline = baselines[page.handset];
        if (!baseline.run) {
            baseline.run = std::make_unique<CProgramRun>(hostrun::HandsetConsole());
            baseline.run->SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
            baseline.state = baseline.run->Path(QString::fromUtf8("state"));
            ASSERT_EQ(hostrun::ConsoleBackup(*baseline.run, hostrun::ExampleProfile(page.handset), baseline.state), 0)
                << baseline.run->Output().toStdString();
            baseline.sections = RestoreSectionsOf(baseline.run->Path(QString::fromUtf8("out/backup.ini")));
            baseline.held = quilsim::ReadHeldState(baseline.state.toStdString());
        }
        const QStringList& taken = baseline.sections;
        const quilsim::HeldState& held = baseline.held;
        QStringList left;
        for (const QString& section : RestoreSectionsOf(page.exported))
            if (!taken.contains(section))
                left << section;
        CProgramRun console(hostrun::HandsetConsole());
        const int code = RestoreOntoCopy(console, hostrun::ExampleProfile(page.handset), baseline.state, page.exported);
        std::printf("console restore of the Export of %s on %s: exit %d%s\n", qPrintable(page.name), qPrintable(page.handset),
                    code, left.isEmpty() ? "" : qPrintable(QString::fromUtf8(", sections no item takes: ") + left.join(QString::fromUtf8(", "))));
        const QString told = (console.Output() + console.ErrorOutput()).toLower();
        if (left.isEmpty()) {
            EXPECT_EQ(code, 0) << "the restore of the page's Export failed: " << console.Output().toStdString();
        } else {
            EXPECT_NE(code, 0) << "the restore passed over " << left.join(QString::fromUtf8(", ")).toStdString();
            for (const QString& section : left)
                EXPECT_TRUE(told.contains(QString::fromUtf8("section [%1] is not restored").arg(section)))
                    << section.toStdString() << " is not named: " << console.Output().toStdString();
        }
        const QStringList changes =
            quiltest::HeldChanges(held, quilsim::ReadHeldState(console.Path(QString::fromUtf8("state")).toStdString()));
        EXPECT_TRUE(changes.isEmpty()) << changes.join(QString::fromUtf8("; ")).toStdString();
    }
}

TEST_P(HostImportBeyondTest, AnImportRefusesEveryTextBeyondItsBoxOnEveryPageClass)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const SBeyondFamily& family = GetParam();
    const QString plugin = QLatin1String(family.plugin);
    QStringList handsets;
    QMap<QString, QStringList> classes;
    for (const QString& profile : hostrun::ExampleProfileNames()) {
        if (!profile.startsWith(QLatin1String(family.prefix)))
            continue;
        handsets << profile;
        // The page classes a handset offers, as the family's console tool lists them (the release
        // build's where it is current).
        const quiltest::SFreshToolRun& pages =
            quiltest::FreshToolRun(quiltest::ReleaseProgramWhereCurrent(QLatin1String(family.tool)),
                                   {QString::fromUtf8("--profile"), hostrun::ExampleProfile(profile), QString::fromUtf8("pages")});
        ASSERT_EQ(pages.exit, 0) << profile.toStdString() << ": " << pages.errors.toStdString();
        classes.insert(profile, pages.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
    ASSERT_FALSE(handsets.isEmpty());
    CTestFolders folders;
    CBeyondWindow window(plugin, handsets.first(), folders.StateDir());
    QSet<QString> listed;
    QVector<SBeyondPage> pages;
    QList<QPair<QString, QString>> exportsOnly;  // the handset that listed the class first, its page line
    QString printed;
    bool isOpen = window.Wait(&printed);
    for (int h = 0; h < handsets.size() && isOpen; ++h) {
        const QString& handset = handsets.at(h);
        const QStringList offered = classes.value(handset);
        if (h > 0) {
            // A handset whose pages all were listed on one before adds no class.
            if (std::all_of(offered.begin(), offered.end(), [&](const QString& c) { return listed.contains(c.trimmed()); }))
                continue;
            window.Give({QString::fromUtf8("handset ") + hostrun::ExampleProfile(handset), QString::fromUtf8("reset"),
                         QString::fromUtf8("list-pages")});
            if (!(isOpen = window.Wait(&printed)))
                break;
        }
        ExpectOffExchangesSayWhy(handset, printed);
        for (const auto& [name, line] : ListedPageLines(printed)) {
            const QMap<QString, QString> buttons = PageButtons(line);
            const auto has = [&buttons](const char* kind) {
                return buttons.contains(QLatin1String(kind)) && !buttons.value(kind).endsWith(QLatin1String(":off"));
            };
            // A class whose Export this handset keeps off (and says why) is met again on the next
            // handset that offers it.
            const bool isNew = !listed.contains(name);
            if (has("Export") || !buttons.contains(QLatin1String("Export")))
                listed << name;
            if (!isNew || !has("Export"))
                continue;
            if (!has("Read") || !has("Import")) {
                // No Import to refuse a text: the page's Export still restores (below).
                exportsOnly.append({handset, line});
                continue;
            }
            pages.append({handset, name});
            if (!(isOpen = ProveBeyondOnPage(window, line, &pages.last())))
                break;
        }
    }
    EXPECT_EQ(window.Close(), 0) << window.Failure().toStdString();
    ASSERT_FALSE(pages.isEmpty());
    QVector<SBeyondPage> exported;
    for (const auto& [first, line] : exportsOnly) {
        SBeyondPage page{first, line.section(QLatin1Char(' '), 1, 1)};
        QStringList offering;
        for (const QString& handset : handsets.mid(int(handsets.indexOf(first))))
            if (std::any_of(classes.value(handset).begin(), classes.value(handset).end(),
                            [&](const QString& c) { return c.trimmed() == page.name; }))
                offering << handset;
        std::printf("%s: an Export without a usable Read and Import\n", qPrintable(page.name));
        const QString folder = folders.Path(QString::fromUtf8("exports"));
        QDir().mkpath(folder);
        if (ExportOfPage(plugin, line, offering, folder, &page))
            exported.append(page);
        else
            std::printf("%s: no handset of the family exports it\n", qPrintable(page.name));
    }
    ExpectConsoleRestoresOfExports(pages + exported);
    for (const SBeyondPage& page : pages) {
        SCOPED_TRACE((page.handset + QLatin1Char(' ') + page.name).toStdString());
        std::printf("%s on %s: planted %s%s\n", qPrintable(page.name), qPrintable(page.handset),
                    qPrintable(page.plants.join(QString::fromUtf8(", "))),
                    page.missing.isEmpty() ? "" : qPrintable(QString::fromUtf8(" (") + page.missing + QLatin1Char(')')));
        ExpectImportCover(page.name, page.handset, page.cover);
        // Every page has a number to plant beyond its end.
        EXPECT_FALSE(page.plants.isEmpty()) << page.missing.toStdString();
        if (page.plants.isEmpty())
            continue;
        EXPECT_TRUE(page.refusal.contains(QString::fromUtf8("cannot be read: "))) << page.refusal.toStdString();
        for (const QString& plant : page.plants)
            EXPECT_TRUE(page.refusal.contains(plant + QLatin1Char(':'))) << plant.toStdString() << " is not named in "
                                                                         << page.refusal.toStdString();
        EXPECT_EQ(page.after.toStdString(), page.before.toStdString()) << "the refused Import changed the item";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, HostImportBeyondTest, ::testing::ValuesIn(kBeyondFamilies),
                         [](const ::testing::TestParamInfo<SBeyondFamily>& info) {
                             return std::string(info.param.prefix).substr(0, std::strcspn(info.param.prefix, "-"));
                         });

// The cover of the Import's judge on every page class with a Read and an Import of every example
// handset the plug-in serves (those of its family, and those of no one family it does not decline),
// each handset in a window of its own: each page read, then its cover listed. The proof above
// judges each class on the first handset that lists it; this one, behind QUIL_IMPORTCOVER_FULL=1,
// every handset.
class HostImportCoverTest : public ::testing::TestWithParam<SBeyondFamily> {};

TEST_P(HostImportCoverTest, TheImportsJudgeFillsASelectionShowingEveryFileEntryOnEveryHandset)
{
    if (qEnvironmentVariableIntValue("QUIL_IMPORTCOVER_FULL") == 0)
        GTEST_SKIP() << "every handset with QUIL_IMPORTCOVER_FULL=1";
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const SBeyondFamily& family = GetParam();
    const auto ofAFamily = [](const QString& profile) {
        return std::any_of(std::begin(kBeyondFamilies), std::end(kBeyondFamilies),
                           [&](const SBeyondFamily& f) { return profile.startsWith(QLatin1String(f.prefix)); });
    };
    int judgedPages = 0;
    for (const QString& handset : hostrun::ExampleProfileNames()) {
        const bool isOwn = handset.startsWith(QLatin1String(family.prefix));
        if (!isOwn && ofAFamily(handset))
            continue;
        CTestFolders folders;
        CBeyondWindow window(QLatin1String(family.plugin), handset, folders.StateDir());
        QString printed;
        if (!window.Wait(&printed)) {
            const int code = window.Close();
            if (!isOwn && code == kImportCoverDeclined)
                continue;
            ADD_FAILURE() << handset.toStdString() << ": " << window.Failure().toStdString();
            continue;
        }
        QStringList steps;
        QStringList names;
        for (const QString& raw : printed.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            const QMap<QString, QString> buttons = PageButtons(line);
            const auto has = [&buttons](const char* kind) {
                return buttons.contains(QLatin1String(kind)) && !buttons.value(kind).endsWith(QLatin1String(":off"));
            };
            if (!line.startsWith(QLatin1String("Page ")) || !has("Read") || !has("Import"))
                continue;
            names << line.section(QLatin1Char(' '), 1, 1);
            steps << QString::fromUtf8("page ") + names.last() << QString::fromUtf8("click ") + buttons.value("Read")
                  << QString::fromUtf8("list-import-cover");
        }
        if (steps.isEmpty()) {
            EXPECT_EQ(window.Close(), 0) << window.Failure().toStdString();
            continue;
        }
        window.Give(steps);
        const bool isDone = window.Wait(&printed, 600000);
        EXPECT_TRUE(isDone) << handset.toStdString() << ": " << window.Failure().toStdString();
        EXPECT_EQ(window.Close(), 0) << window.Failure().toStdString();
        if (!isDone)
            continue;
        // The Cover lines in the pages' order, one a page.
        const QStringList covers = printed.split(QLatin1Char('\n')).filter(QRegularExpression(QString::fromUtf8("^Cover\t")));
        ASSERT_EQ(covers.size(), names.size()) << handset.toStdString() << ": " << printed.toStdString();
        for (int i = 0; i < names.size(); ++i) {
            ExpectImportCover(names.at(i), handset, ImportCoverOf(covers.at(i)));
            ++judgedPages;
        }
    }
    EXPECT_GT(judgedPages, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, HostImportCoverTest, ::testing::ValuesIn(kBeyondFamilies),
                         [](const ::testing::TestParamInfo<SBeyondFamily>& info) {
                             return std::string(info.param.prefix).substr(0, std::strcspn(info.param.prefix, "-"));
                         });

}  // namespace
