// Pages that could not show every value they read keep it all the same. Each row is a handset
// whose data one page once changed without an edit: the page, taken from the window's own
// `list-pages`, is read, written, exported, imported, written and exported again in the host, and
// what the simulated handset keeps must be what it held (a record first written in the run the
// starting data it served of it), the two exports alike.
// - the V1 TPC page shows 15 of the band record's 21 points;
// - the DPD V2 page shows one-decimal pRf texts that lie off single precision and DC-DC levels
//   its list does not offer;
// - the WCDMA TPC page meets PA modes its list does not name and phase words in the form the
//   handset keeps them;
// - the AFC pages meet a signed cap ID at the ends of its range (planted through the console).
#include "testsupport/HeldStateChanges.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <ostream>

namespace {

struct SKeepCase {
    const char* name;
    const char* plugin;
    const char* profile;
    const char* page;     // class name, as `list-pages` names it
    const char* section;  // planted: "[section]", key and value, or nullptr
    const char* key;
    const char* value;
};

const SKeepCase kKeepCases[] = {
    {"tpc_v1_lte_ca", "LTE Radio Bench", "lte-ca", "CLteTpcDockWidgetV1", nullptr, nullptr, nullptr},
    {"dpd_v2_lte_dpd_v2", "LTE Radio Bench", "lte-dpd-v2", "CLteDpdDockWidgetV2", nullptr, nullptr, nullptr},
    {"dpd_v2_lte_dpd_v3", "LTE Radio Bench", "lte-dpd-v3", "CLteDpdDockWidgetV2", nullptr, nullptr, nullptr},
    {"wcdma_tpc_l1", "WCDMA Radio Bench", "wcdma-tpc-l1", "CWcdmaTpcDockWidget", nullptr, nullptr, nullptr},
    {"wcdma_tpc_octlevel", "WCDMA Radio Bench", "wcdma-tpc-octlevel", "CWcdmaTpcDockWidget", nullptr, nullptr, nullptr},
    {"lte_afc_cap_minus_1", "LTE Radio Bench", "lte-ca-v5", "CLteAfcDockWidget", "[MMRF AFC control]", "cap_id", "-1"},
    {"gsm_crystal_afc_cap_min", "GSM Radio Bench", "gsm-rf", "CGsmCrystalAfcDockWidget", "[MMRF AFC control]", "cap_id",
     "-2147483648"},
    {"wcdma_afc_cap_minus_1", "WCDMA Radio Bench", "wcdma-rf", "CWcdmaAfcDockWidget", "[WCDMA Crystal AFC control]",
     "cap_id", "-1"},
    {"wcdma_nvram_afc_cap_max", "WCDMA Radio Bench", "wcdma-nvram", "CWcdmaAfcDockWidget",
     "[WCDMA Crystal AFC control]", "cap_id", "2147483647"},
};

void PrintTo(const SKeepCase& c, std::ostream* os)
{
    *os << c.name;
}



// The back-up with one entry replaced, as a hand-made file (its seal marks dropped); false when
// the back-up lacks the key.
bool KeptPlant(const QString& backup, const SKeepCase& c, const QString& into)
{
    QStringList kept;
    bool isInSection = false;
    bool isMark = false;
    bool isDone = false;
    for (QString line : hostrun::FileText(backup).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            isInSection = line.trimmed() == QLatin1String(c.section);
            isMark = line.trimmed() == QLatin1String("[CalibrationBackup]") ||
                     line.trimmed() == QLatin1String("[CalibrationBackupEnd]");
        } else if (isInSection && !isDone && line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String(c.key)) {
            line = QLatin1String(c.key) + QString::fromUtf8(" = ") + QLatin1String(c.value);
            isDone = true;
        }
        if (!isMark)
            kept << line;
    }
    QFile file(into);
    return isDone && file.open(QIODevice::WriteOnly) && file.write(kept.join(QLatin1Char('\n')).toUtf8()) > 0;
}

class HostCalDataKeepTest : public ::testing::TestWithParam<SKeepCase> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }

    // The console's back-up of `state`, after writing `restore` to the handset when one is given;
    // kept as `keepAs`, empty when the run failed (reported).
    QString Backup(const QString& state, const QString& restore, const QString& keepAs) const
    {
        CProgramRun console(hostrun::HandsetConsole());
        const int code = hostrun::ConsoleBackup(console, hostrun::ExampleProfile(GetParam().profile), state, restore);
        EXPECT_EQ(code, 0) << console.Output().toStdString() << console.ErrorOutput().toStdString();
        QFile::remove(keepAs);
        return code == 0 && QFile::copy(console.Path(QString::fromUtf8("out/backup.ini")), keepAs) ? keepAs : QString();
    }
};

TEST_P(HostCalDataKeepTest, ReadWriteAndTheFilesKeepWhatThePageCannotShow)
{
    const SKeepCase& c = GetParam();
    CTestFolders folders;
    const QString state = folders.StateDir();
    const QString files = folders.Path(QString::fromUtf8("files"));
    QDir().mkpath(files);

    // The handset first holds what is planted, written by the console.
    QString restore;
    if (c.section != nullptr) {
        const QString fresh = Backup(state, QString(), files + QString::fromUtf8("/fresh.ini"));
        ASSERT_FALSE(fresh.isEmpty());
        restore = files + QString::fromUtf8("/planted.ini");
        ASSERT_TRUE(KeptPlant(fresh, c, restore)) << c.section << " " << c.key;
    }
    // The planted value is on the handset: the back-up the restore ends with shows it.
    if (c.section != nullptr) {
        const QString before = Backup(state, restore, files + QString::fromUtf8("/before.ini"));
        ASSERT_FALSE(before.isEmpty());
        const auto all = [](const QString&) { return true; };
        ASSERT_EQ(hostrun::IniEntries(before, all).value(QLatin1String(c.section) + QLatin1Char(' ') + QLatin1String(c.key)),
                  QLatin1String(c.value));
    }

    // One window on the handset: its first turn lists the pages, the page's buttons as it lists
    // them on this handset.
    hostrun::CTurnWindow window(QLatin1String(c.plugin), QLatin1String(c.profile), state, {QString::fromUtf8("list-pages")},
                                {{QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1")}});
    QString output;
    ASSERT_TRUE(window.Wait(&output, hostrun::ScriptedRunMs({QString::fromUtf8("list-pages")}))) << window.Failure().toStdString();
    QMap<QString, QString> buttons;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts.at(0) != QLatin1String("Page") || parts.at(1) != QLatin1String(c.page))
            continue;
        for (int i = 2; i < parts.size(); ++i)
            buttons.insert(parts.at(i).section(QLatin1Char('='), 0, 0), parts.at(i).section(QLatin1Char('='), 1));
    }
    for (const char* role : {"Read", "Write", "Import", "Export"})
        ASSERT_FALSE(buttons.value(QLatin1String(role)).isEmpty() || buttons.value(QLatin1String(role)).endsWith(":off"))
            << c.page << " has no " << role << " on " << c.profile << "\n" << output.toStdString();

    const QString exported = files + QString::fromUtf8("/exported.ini");
    const QString again = files + QString::fromUtf8("/again.ini");
    const auto click = [&buttons](const char* role) { return QString::fromUtf8("click ") + buttons.value(QLatin1String(role)); };
    const QStringList steps = {QString::fromUtf8("page ") + QLatin1String(c.page),
                               click("Read"),
                               click("Write"),
                               QString::fromUtf8("file ") + exported,
                               click("Export"),
                               QString::fromUtf8("file ") + exported,
                               click("Import"),
                               click("Write"),
                               QString::fromUtf8("file ") + again,
                               click("Export")};
    const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());
    window.Give(steps);
    ASSERT_TRUE(window.Wait(&output, hostrun::ScriptedRunMs(steps))) << window.Failure().toStdString();
    ASSERT_EQ(window.Close(), 0) << window.Failure().toStdString();
    const QStringList changes = quiltest::HeldChanges(held, quilsim::ReadHeldState(state.toStdString()));
    EXPECT_TRUE(changes.isEmpty()) << changes.mid(0, 12).join(QString::fromUtf8("\n")).toStdString();
    EXPECT_FALSE(hostrun::FileText(exported).isEmpty());
    EXPECT_EQ(hostrun::FileText(again), hostrun::FileText(exported)) << hostrun::BackupChanges(exported, again).mid(0, 12).join(QString::fromUtf8("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, HostCalDataKeepTest, ::testing::ValuesIn(kKeepCases),
                         [](const ::testing::TestParamInfo<SKeepCase>& info) { return std::string(info.param.name); });

}  // namespace
