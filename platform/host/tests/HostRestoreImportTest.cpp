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
// for, and an Export after a refused Import writes what the page shows.
#include "testsupport/HeldStateChanges.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <functional>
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

TEST(HostRestoreImportTest, TheConsoleRestoreAndThePagesImportOfOneFileWriteTheSameRecords)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const char* handset : kRestoreImportHandsets) {
        SCOPED_TRACE(handset);
        const QString profile = hostrun::ExampleProfile(handset);
        CProgramRun backUp;
        backUp.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        ASSERT_EQ(hostrun::ConsoleBackup(backUp, profile, backUp.Path(QString::fromUtf8("state"))), 0)
            << backUp.Output().toStdString();
        const QString tpc = RestoreImportTpcFile(backUp.Path(QString::fromUtf8("out/backup.ini")));
        ASSERT_FALSE(tpc.isEmpty());
        const QString file = backUp.WriteFile(QString::fromUtf8("tpc.ini"), tpc);
        const quilsim::HeldState before = quilsim::ReadHeldState(backUp.Path(QString::fromUtf8("state")).toStdString());

        CProgramRun console;
        RestoreImportCopyFolder(backUp.Path(QString::fromUtf8("state")), console.Path(QString::fromUtf8("state")));
        console.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
        console.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), console.Path(QString::fromUtf8("state")));
        console.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        const QString steps = console.WriteFile(
            QString::fromUtf8("restore.txt"),
            QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                              "[Log]\nToolLogPath = logs\n[Modem0Action1]\nDB = Load from target\n"
                              "CalibrationFilePath = ") + file + QLatin1Char('\n'));
        ASSERT_EQ(console.Run({QString::fromUtf8("-i"), steps}), 0) << console.Output().toStdString();

        CProgramRun host(QString::fromUtf8("QuilHost"));
        RestoreImportCopyFolder(backUp.Path(QString::fromUtf8("state")), host.Path(QString::fromUtf8("page-state")));
        hostrun::PrepareHost(host, handset, xvfb, host.Path(QString::fromUtf8("page-state")));
        host.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        hostrun::DropTheTrace(host);
        const QStringList pageSteps = {
            QString::fromUtf8("list-pages"),
        };
        ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"), pageSteps, QString()), 0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();
        const QRegularExpressionMatch page =
            QRegularExpression(QString::fromUtf8("^Page (CWcdmaTpcDockWidget\\w*) Read="), QRegularExpression::MultilineOption)
                .match(host.Output());
        ASSERT_TRUE(page.hasMatch()) << host.Output().toStdString();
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
        ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"), importSteps, QString()), 0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();

        const quilsim::HeldState restored = quilsim::ReadHeldState(console.Path(QString::fromUtf8("state")).toStdString());
        const quilsim::HeldState imported =
            quilsim::ReadHeldState(host.Path(QString::fromUtf8("page-state")).toStdString());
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
    // A slope word the slope text of several words stands for: 0 (what a slope of 10000 reads as)
    // is written as the slope 4096, which reads as 1.
    {"multi-RAT AFC slope word", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|10000",
     "[MMRF AFC control]|Slope|2.0000", "Afc"},
    {"LTE AFC slope word", "LTE Radio Bench", "lte-band", "[LTE AFC CONTROL]|Slope|10000", "[LTE AFC CONTROL]|Slope|2",
     "Afc"},
    {"GSM AFC slope word", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|10000", "[AFC control]|Slope|2.0000",
     "^CGsmAfcDockWidget$"},
    {"WCDMA AFC slope word", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA AFC control]|Slope|2147483647",
     "[WCDMA AFC control]|Slope|2.0000", "^CWcdmaAfcDockWidget"},
    {"TD-SCDMA AFC slope word", "TDSCDMA Radio Bench", "tdscdma-rf", "[TDSCDMA AFC control]|Slope|10000",
     "[TDSCDMA AFC control]|Slope|2.0000", "Afc"},
    // A switching point's Q5 fraction, written as its whole dB.
    {"C2K DPD switching point", "C2K Radio Bench", "c2k", "[C2K BC0 DPD EVDO]|APT to DPD|1023.96875",
     "[C2K BC0 DPD EVDO]|APT to DPD|1000", "Dpd"},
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

// The steps of `stepsOf` on each page (a list-pages line: the page's name and its buttons), in
// one window on the handset of `state`. False when the run failed (reported).
bool RunOnPages(const QString& plugin, const char* profile, const QString& state, const QStringList& pages,
                const std::function<QStringList(const QString& name, const QMap<QString, QString>& buttons)>& stepsOf)
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, profile, CXvfb::Shared(), state);
    host.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
    hostrun::DropTheTrace(host);
    QStringList steps;
    for (const QString& line : pages) {
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        steps << QString::fromUtf8("page ") + name << stepsOf(name, PageButtons(line));
    }
    const int code = hostrun::RunPluginSteps(host, plugin, steps, QString());
    EXPECT_EQ(code, 0) << profile << ": " << host.Output().toStdString() << host.ErrorOutput().toStdString();
    return code == 0;
}

// Read, Import of the file `fileOf` names for the page, Write on each page.
bool ImportOnPages(const QString& plugin, const char* profile, const QString& state, const QStringList& pages,
                   const std::function<QString(const QString& name)>& fileOf)
{
    return RunOnPages(plugin, profile, state, pages,
                      [&fileOf](const QString& name, const QMap<QString, QString>& buttons) {
                          return QStringList{QString::fromUtf8("click ") + buttons.value("Read"),
                                             QString::fromUtf8("file ") + fileOf(name),
                                             QString::fromUtf8("click ") + buttons.value("Import"),
                                             QString::fromUtf8("expect-status Import data from file successfully."),
                                             QString::fromUtf8("click ") + buttons.value("Write")};
                      });
}

// The same file on each page.
bool ImportOnPages(const QString& plugin, const char* profile, const QString& state, const QStringList& pages,
                   const QString& file)
{
    return ImportOnPages(plugin, profile, state, pages, [&file](const QString&) { return file; });
}

// What the plug-in's window's list-pages prints on a fresh handset of `profile`; empty when the
// run failed (reported). A fresh handset lists the same each time: asked once per plug-in and
// handset in a test program.
QString RestoreImportListedPages(const QString& plugin, const char* profile)
{
    static QHash<QString, QString> listings;
    const QString listed = plugin + QLatin1Char('\n') + QLatin1String(profile);
    if (!listings.contains(listed)) {
        CProgramRun lister(QString::fromUtf8("QuilHost"));
        hostrun::PrepareHost(lister, profile, CXvfb::Shared(), lister.Path(QString::fromUtf8("state")));
        hostrun::DropTheTrace(lister);
        const int code = hostrun::RunPluginSteps(lister, plugin, {QString::fromUtf8("list-pages")}, QString());
        EXPECT_EQ(code, 0) << profile << ": " << lister.Output().toStdString();
        if (code != 0)
            return QString();
        listings.insert(listed, lister.Output());
    }
    return listings.value(listed);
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
        CProgramRun fresh;
        const QString state = fresh.Path(QString::fromUtf8("state"));
        const QString freshBackup = RestoreThenBackUp(fresh, profile, state, QString());
        ASSERT_FALSE(freshBackup.isEmpty());
        QStringList missing;
        const QString plantedFile =
            fresh.WriteFile(QString::fromUtf8("planted.ini"), WithEntries(freshBackup, planted, true, &missing));
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        CProgramRun plant;
        const QString own = RestoreThenBackUp(plant, profile, state, plantedFile);
        ASSERT_FALSE(own.isEmpty());
        const QString edit = plant.WriteFile(QString::fromUtf8("edited.ini"), WithEntries(own, edited, true, &missing));
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());

        // The pages of the forms, as the window lists them.
        const QString listed = RestoreImportListedPages(plugin, first.profile);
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

        // The handset's own back-up, restored by the console and imported by the pages, each onto a
        // copy of the handset, keeps what it holds.
        CProgramRun restore;
        RestoreImportCopyFolder(state, restore.Path(QString::fromUtf8("state")));
        ASSERT_FALSE(RestoreThenBackUp(restore, profile, restore.Path(QString::fromUtf8("state")), own).isEmpty());
        CProgramRun import;
        RestoreImportCopyFolder(state, import.Path(QString::fromUtf8("state")));
        ASSERT_TRUE(ImportOnPages(plugin, first.profile, import.Path(QString::fromUtf8("state")), pages, own));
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

        // The person's edits arrive, and the console and the pages write the same records.
        CProgramRun restoreEdit;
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
        CProgramRun importEdit;
        RestoreImportCopyFolder(state, importEdit.Path(QString::fromUtf8("state")));
        ASSERT_TRUE(ImportOnPages(plugin, first.profile, importEdit.Path(QString::fromUtf8("state")), pages, edit));
        const quilsim::HeldState restored =
            quilsim::ReadHeldState(restoreEdit.Path(QString::fromUtf8("state")).toStdString());
        const quilsim::HeldState imported =
            quilsim::ReadHeldState(importEdit.Path(QString::fromUtf8("state")).toStdString());
        const QStringList changed = quiltest::HeldChanges(held, restored);
        EXPECT_EQ(changed.size(), int(forms.size())) << changed.join(QString::fromUtf8("; ")).toStdString();
        const QStringList apart = quiltest::HeldChanges(imported, restored) + quiltest::HeldChanges(restored, imported);
        EXPECT_TRUE(apart.isEmpty()) << apart.join(QString::fromUtf8("; ")).toStdString();
    }
}

// A value a handset holds at an end of its box, or with a sign a number drops: planted ("[section]
// |key|value" entries joined by ";") on one handset, carried by that handset's files to a fresh
// one of the same kind, where the pages (a pattern of their class names) Import it.
struct SCarried {
    const char* form;
    const char* plugin;
    const char* profile;
    const char* planted;
    const char* pages;
};

const SCarried kCarried[] = {
    // The word 0 (any slope above 8192) and the box's minimum, the word 65534.
    {"TD-SCDMA AFC without a slope", "TDSCDMA Radio Bench", "tdscdma-rf", "[TDSCDMA AFC control]|Slope|10000", "Afc"},
    {"TD-SCDMA AFC at the slope box's minimum", "TDSCDMA Radio Bench", "tdscdma-rf",
     "[TDSCDMA AFC control]|Slope|0.062502", "Afc"},
    // The word 0 and a word whose four decimals the words beside it share (0.1000 is the word
    // 40960, 0.09999 the word 40964), of each family's own AFC record and of the multi-RAT one.
    {"GSM AFC without a slope", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|10000", "^CGsmAfcDockWidget$"},
    {"GSM AFC beside a shared text", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|0.09999",
     "^CGsmAfcDockWidget$"},
    {"WCDMA AFC without a slope", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA AFC control]|Slope|10000",
     "^CWcdmaAfcDockWidget"},
    {"WCDMA AFC beside a shared text", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA AFC control]|Slope|0.09999",
     "^CWcdmaAfcDockWidget"},
    {"LTE AFC without a slope", "LTE Radio Bench", "lte-band", "[LTE AFC CONTROL]|Slope|10000", "Afc"},
    {"multi-RAT AFC without a slope", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|10000", "Afc"},
    {"multi-RAT AFC beside a shared text", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|0.09999", "Afc"},
    {"C2K TPC V3 coupler loss -0", "C2K Radio Bench", "c2k-older", "[C2K BC0 TX EVDO]|Coupler loss|-0.0,1.5,-0.0", "Tpc"},
};

// The pages of the plug-in's window on `profile` whose class names match `pattern` and that have
// an Import, as list-pages lists them.
QStringList PagesWithFiles(const QString& plugin, const char* profile, const QString& pattern)
{
    QStringList pages;
    for (const QString& line : RestoreImportListedPages(plugin, profile).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Page ")) && line.contains(QLatin1String(" Import=")) &&
            !line.contains(QLatin1String(":off")) && line.section(QLatin1Char(' '), 1, 1).contains(QRegularExpression(pattern)))
            pages << line.trimmed();
    }
    return pages;
}

// Read and Export on each page, into <folder>/<page>.ini.
bool ExportOnPages(const QString& plugin, const char* profile, const QString& state, const QStringList& pages,
                   const QString& folder)
{
    return RunOnPages(plugin, profile, state, pages, [&folder](const QString& name, const QMap<QString, QString>& buttons) {
        return QStringList{QString::fromUtf8("click ") + buttons.value("Read"),
                           QString::fromUtf8("file ") + folder + QLatin1Char('/') + name + QString::fromUtf8(".ini"),
                           QString::fromUtf8("click ") + buttons.value("Export"),
                           QString::fromUtf8("expect-status Export data to file successfully.")};
    });
}

// Every value a handset holds has a file text that brings it back on another handset: the
// console's back-up restored onto a fresh handset, and each page's Export imported and written
// there, leave it holding what the first one holds, bit for bit.
TEST(HostRestoreImportTest, AHeldValueCarriedByItsFileToAFreshHandsetArrivesAsHeld)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const SCarried& c : kCarried) {
        SCOPED_TRACE(c.form);
        const QString profile = QLatin1String(c.profile);
        const QString plugin = QLatin1String(c.plugin);
        CProgramRun first;
        const QString state = first.Path(QString::fromUtf8("state"));
        const QString freshBackup = RestoreThenBackUp(first, profile, state, QString());
        ASSERT_FALSE(freshBackup.isEmpty());
        QStringList missing;
        const QString planted = first.WriteFile(
            QString::fromUtf8("planted.ini"),
            WithEntries(freshBackup, QString::fromUtf8(c.planted).split(QLatin1Char(';')), true, &missing));
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        CProgramRun plant;
        const QString own = RestoreThenBackUp(plant, profile, state, planted);
        ASSERT_FALSE(own.isEmpty());
        const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());
        const QStringList pages = PagesWithFiles(plugin, c.profile, QLatin1String(c.pages));
        ASSERT_FALSE(pages.isEmpty());
        const QString exported = plant.Path(QString::fromUtf8("exported"));
        ASSERT_TRUE(QDir().mkpath(exported));
        ASSERT_TRUE(ExportOnPages(plugin, c.profile, state, pages, exported));

        CProgramRun restore;
        ASSERT_FALSE(RestoreThenBackUp(restore, profile, restore.Path(QString::fromUtf8("state")), own).isEmpty());
        // The fresh handset first takes a fresh handset's own back-up, so it has written every
        // record (as the restored one has) with the values it starts with.
        CProgramRun import;
        ASSERT_FALSE(
            RestoreThenBackUp(import, profile, import.Path(QString::fromUtf8("state")), freshBackup).isEmpty());
        // Each page imports its own Export, one page after another in one window.
        ASSERT_TRUE(ImportOnPages(plugin, c.profile, import.Path(QString::fromUtf8("state")), pages,
                                  [&exported](const QString& name) {
                                      return exported + QLatin1Char('/') + name + QString::fromUtf8(".ini");
                                  }));
        for (const CProgramRun* way : {&restore, &import}) {
            const QStringList changes =
                quiltest::HeldChanges(held, quilsim::ReadHeldState(way->Path(QString::fromUtf8("state")).toStdString()));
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
        const QStringList pages = PagesWithFiles(plugin, profile, QString::fromUtf8("^CC2k(Tpc|Dpd|RxPathloss|Tadc|Afc)"));
        ASSERT_FALSE(pages.isEmpty());
        CProgramRun run;
        const QString other = run.WriteFile(QString::fromUtf8("other.ini"), QString::fromUtf8("[LTE AFC CONTROL]\nSlope = 2\n"));
        const auto exported = [&run](const QString& name, const char* when) {
            return run.Path(name + QLatin1Char('-') + QLatin1String(when) + QString::fromUtf8(".ini"));
        };
        ASSERT_TRUE(RunOnPages(plugin, profile, run.Path(QString::fromUtf8("state")), pages,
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
    const QStringList pages = PagesWithFiles(plugin, profile, QString::fromUtf8("AptV7|Apt.*V7"));
    ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    CProgramRun run;
    const QString state = run.Path(QString::fromUtf8("state"));
    const QString folder = run.Path(QString::fromUtf8("exported"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(ExportOnPages(plugin, profile, state, pages, folder));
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
        ASSERT_TRUE(RunOnPages(plugin, profile, state, pages, [&](const QString&, const QMap<QString, QString>& buttons) {
            return QStringList{QString::fromUtf8("click ") + buttons.value("Read"), QString::fromUtf8("file ") + edited,
                               QString::fromUtf8("click ") + buttons.value("Import"),
                               QString::fromUtf8("expect-box ") + reason,
                               QString::fromUtf8("click ") + buttons.value("Write")};
        }));
        const QStringList changes = quiltest::HeldChanges(before, quilsim::ReadHeldState(state.toStdString()));
        EXPECT_TRUE(changes.isEmpty()) << changes.join(QString::fromUtf8("; ")).toStdString();
    }
}

// The example handsets of each plug-in's family, by the start of their names.
struct SBeyondFamily {
    const char* prefix;
    const char* plugin;
};

const SBeyondFamily kBeyondFamilies[] = {
    {"lte-", "LTE Radio Bench"},   {"nr-", "NR Radio Bench"},     {"wcdma-", "WCDMA Radio Bench"},
    {"gsm-", "GSM Radio Bench"},   {"c2k", "C2K Radio Bench"},    {"tdscdma-", "TDSCDMA Radio Bench"},
    {"mmrf", "MM Radio Bench"},
};

// Each page class of the plug-in with a Read, an Export and an Import, as list-pages lists it on
// the first of `profiles` that has it, by handset: one window lists every handset in turn.
QMap<QString, QStringList> BeyondPagesByHandset(const QString& plugin, const QStringList& profiles)
{
    QStringList steps = {QString::fromUtf8("list-pages")};
    for (const QString& profile : profiles.mid(1))
        steps << QString::fromUtf8("handset ") + hostrun::ExampleProfile(profile) << QString::fromUtf8("reset")
              << QString::fromUtf8("list-pages");
    CTestFolders folders;
    QString output;
    const int code = hostrun::RunHandsetSteps(profiles.value(0), plugin, folders.StateDir(), steps, &output);
    const QStringList listings = output.split(QString::fromUtf8("\nTarget connected with "));
    EXPECT_EQ(code, 0) << output.right(3000).toStdString();
    EXPECT_EQ(listings.size(), profiles.size()) << output.right(3000).toStdString();
    QMap<QString, QStringList> byHandset;
    QSet<QString> met;
    for (int i = 0; i < profiles.size() && i < listings.size(); ++i) {
        for (const QString& raw : listings.at(i).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (!line.startsWith(QLatin1String("Page ")))
                continue;
            const QMap<QString, QString> buttons = PageButtons(line);
            const QString name = line.section(QLatin1Char(' '), 1, 1);
            bool usable = !met.contains(name);
            for (const char* kind : {"Read", "Import", "Export"})
                usable = usable && buttons.contains(QLatin1String(kind)) && !buttons.value(kind).endsWith(QLatin1String(":off"));
            if (!usable)
                continue;
            met << name;
            byHandset[profiles.at(i)] << line;
        }
    }
    return byHandset;
}

// The page's Export with its first number beyond every box and record, in a text no Export
// writes, in place of what it had:
// the first entry of the first key that holds numbers and is no chip's name. The key it put it
// in ("[section] key"), empty when the file has none.
QString WithABeyondText(const QString& exported, QString* text)
{
    QStringList lines = hostrun::FileText(exported).split(QLatin1Char('\n'));
    QString section;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            section = line.trimmed();
            continue;
        }
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        bool isNumber = false;
        value.section(QLatin1Char(','), 0, 0).trimmed().toDouble(&isNumber);
        if (section.isEmpty() || key.isEmpty() || !isNumber || key == QLatin1String("RF Chip ID"))
            continue;
        const int comma = value.indexOf(QLatin1Char(','));
        line = key + QString::fromUtf8(" = 99999999.5") + (comma < 0 ? QString() : value.mid(comma));
        *text = lines.join(QLatin1Char('\n'));
        return section + QLatin1Char(' ') + key;
    }
    return QString();
}

// The steps of `stepsOf` on each page of each handset in turn, in one window that starts on the
// first and swaps to each further one (`handset`, `reset`). False when the run failed (reported).
bool RunOnHandsets(const QString& plugin, const QMap<QString, QStringList>& pagesByHandset,
                   const std::function<QStringList(const QString& handset, const QString& name,
                                                   const QMap<QString, QString>& buttons)>& stepsOf)
{
    QStringList steps;
    for (auto it = pagesByHandset.constBegin(); it != pagesByHandset.constEnd(); ++it) {
        if (it != pagesByHandset.constBegin())
            steps << QString::fromUtf8("handset ") + hostrun::ExampleProfile(it.key()) << QString::fromUtf8("reset");
        for (const QString& line : it.value()) {
            const QString name = line.section(QLatin1Char(' '), 1, 1);
            steps << QString::fromUtf8("page ") + name << stepsOf(it.key(), name, PageButtons(line));
        }
    }
    CTestFolders folders;
    QString output;
    const int code = hostrun::RunHandsetSteps(pagesByHandset.firstKey(), plugin, folders.StateDir(), steps, &output);
    EXPECT_EQ(code, 0) << output.right(4000).toStdString();
    return code == 0;
}

// On every page class with an Import, a text beyond its box in the page's own Export is refused,
// naming the file, the key and why, and the item keeps what it held: the page's Export after it
// writes what the Export before it wrote. Three windows a family: the listing, the Exports and
// the Imports, each over the handsets in turn.
class HostImportBeyondTest : public ::testing::TestWithParam<SBeyondFamily> {};

void PrintTo(const SBeyondFamily& family, std::ostream* os)
{
    *os << family.plugin;
}

TEST_P(HostImportBeyondTest, AnImportRefusesATextBeyondItsBoxOnEveryPageClass)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const SBeyondFamily& family = GetParam();
    {
        const QString plugin = QLatin1String(family.plugin);
        QStringList profiles;
        for (const QString& profile : hostrun::ExampleProfileNames())
            if (profile.startsWith(QLatin1String(family.prefix)))
                profiles << profile;
        ASSERT_FALSE(profiles.isEmpty());
        const QMap<QString, QStringList> byHandset = BeyondPagesByHandset(plugin, profiles);
        ASSERT_FALSE(byHandset.isEmpty());
        for (auto it = byHandset.constBegin(); it != byHandset.constEnd(); ++it)
            std::printf("%s on %s: %d pages\n", family.plugin, qPrintable(it.key()), int(it.value().size()));
        CTestFolders files;
        const QString folder = files.StateDir() + QString::fromUtf8("/files");
        QDir().mkpath(folder);
        const auto path = [&folder](const QString& handset, const QString& name, const char* kind) {
            return folder + QLatin1Char('/') + handset + QLatin1Char('-') + name + QLatin1Char('-') + QLatin1String(kind) +
                   QString::fromUtf8(".ini");
        };
        if (!RunOnHandsets(plugin, byHandset, [&](const QString& handset, const QString& name, const QMap<QString, QString>& b) {
                return QStringList{QString::fromUtf8("click ") + b.value("Read"),
                                   QString::fromUtf8("file ") + path(handset, name, "before"),
                                   QString::fromUtf8("click ") + b.value("Export")};
            }))
            return;
        QMap<QString, QString> keys;
        QMap<QString, QStringList> beyond;
        for (auto it = byHandset.constBegin(); it != byHandset.constEnd(); ++it) {
            for (const QString& line : it.value()) {
                const QString name = line.section(QLatin1Char(' '), 1, 1);
                QString text;
                const QString key = WithABeyondText(path(it.key(), name, "before"), &text);
                EXPECT_FALSE(key.isEmpty()) << it.key().toStdString() << " " << name.toStdString()
                                            << ": the Export holds no number";
                if (key.isEmpty())
                    continue;
                QFile out(path(it.key(), name, "beyond"));
                if (out.open(QIODevice::WriteOnly))
                    out.write(text.toUtf8());
                keys.insert(it.key() + QLatin1Char(' ') + name, key);
                beyond[it.key()] << line;
            }
        }
        RunOnHandsets(plugin, beyond, [&](const QString& handset, const QString& name, const QMap<QString, QString>& b) {
            return QStringList{QString::fromUtf8("click ") + b.value("Read"),
                               QString::fromUtf8("file ") + path(handset, name, "beyond"),
                               QString::fromUtf8("click ") + b.value("Import"),
                               QStringLiteral("expect-box The file \"%1\" cannot be read: %2")
                                   .arg(path(handset, name, "beyond"), keys.value(handset + QLatin1Char(' ') + name)),
                               QString::fromUtf8("file ") + path(handset, name, "after"),
                               QString::fromUtf8("click ") + b.value("Export")};
        });
        for (auto it = beyond.constBegin(); it != beyond.constEnd(); ++it)
            for (const QString& line : it.value()) {
                const QString name = line.section(QLatin1Char(' '), 1, 1);
                EXPECT_EQ(hostrun::FileText(path(it.key(), name, "after")).toStdString(),
                          hostrun::FileText(path(it.key(), name, "before")).toStdString())
                    << it.key().toStdString() << " " << name.toStdString() << ": the refused Import changed the item";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, HostImportBeyondTest, ::testing::ValuesIn(kBeyondFamilies),
                         [](const ::testing::TestParamInfo<SBeyondFamily>& info) {
                             return std::string(info.param.prefix).substr(0, std::strcspn(info.param.prefix, "-"));
                         });

}  // namespace
