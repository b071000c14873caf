// A calibration page never changes what the engineer did not change. Every example handset of
// examples/profiles/ is offered to the RF plug-ins (a plug-in that cannot serve it declines it),
// and every page the window builds from its core's page table that reads and writes calibration
// data is driven in the host as a person would, judged by what the simulated handset keeps
// around each run (a record first written against what the handset served of it):
// - Read then Write, at the page's first selector entries and at other selector combinations,
//   leaves the handset as it was;
// - Read, Export, Import, Write leaves it as it was too, and an Export of what was imported gives
//   the file that was exported;
// - a fresh handset's Read shows nothing its page's limits and lists do not take, and every number
//   it shows as the handset holds it, never rounded (`CellsNotAsHeld`: against the console's
//   back-up of the fresh handset; every cell of every table, each held value typed back and
//   written keeping the handset, on kHeldCellsInCi, every page of every handset with
//   QUIL_HELDCELLS_FULL=1, below);
// - on handsets holding planted values (beyond the pages' limits and lists, at the extremes of
//   their types), the pages keep (and mark) or refuse what they cannot show, and never change it;
// - every place a person can edit on a page (each box it keeps enabled, and one row of each
//   column of each table), edited on a fresh handset and written, changes what the handset keeps,
//   and a new Read in a window of its own shows each edit (`EditEveryPlace`); a place awaiting a
//   mend of its own is on kAwaitingEdits.
// The pages and their selectors are the ones the window lists (`list-page-selectors`), the
// handsets the folder's files, never a list kept here. All pages of a plug-in on a handset run in
// one window, and a fault is put to its cell (page x handset) (`RunRow`). A handset's tests (its
// own, its planted spread, the pages whose edits once never arrived) run in the suite of its
// family and share its listings; planted rows of one handset and the same flags share a run.
//
// By default a fixed spread runs: of each family suite the handsets that together meet every page
// class and every record form its handsets show (`CiSpread`: chosen in turn, each the one that
// adds the most, by the page classes of its listing and the forms of the records the console's
// back-up reads; the others are skipped, naming the chosen ones that meet theirs), each on the
// first plug-in of kRfPlugins that serves it with calibration pages, each page at its first
// entries and at one other combination (which selector and entry turn with the page's and the
// handset's place), and the edits of every place (of a table its first and last column) on each
// page class once in a test program, on the first handset of the spread that shows it. The whole
// set (every plug-in on every handset it serves, every entry of every selector and, after each
// such change, every entry of a second selector, the edits of every place of every page on every
// handset, plus checks that the fixed spread meets every page class and that the spread of the
// suites meets every page class and every record form the pages of the first plug-in that serves
// a handset read on it, of which each run writes only what its pages read) is
//   QUIL_ROUNDTRIP_FULL=1 QUIL_TEST_TIME_LIMIT=0 ctest --test-dir build/test -R HostCalDataRoundTrip --timeout 0
#include "testsupport/HeldStateChanges.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/PlantedBackup.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/SpreadChoice.h"

#include "QuilSimControl.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <set>
#include <utility>
#include <vector>

namespace {

struct SRoundTripCase {
    const char* name;  // test name
    const char* plugin;
    const char* profile;
    // Values planted on the fresh handset before the first back-up, beyond the limits and
    // lists of the pages that show them: "[section]|key|value" entries joined by ";". A key that
    // ends in "*" plants every key of the section it begins. A fourth field is the text the
    // back-up shows of the value where it reads it otherwise than it was planted (to fewer
    // decimals, an all-zero battery table as its neutral one): what the handset holds is judged
    // by its held state, the back-up only tells that the value arrived.
    const char* planted = nullptr;
    // The planted values lie beyond the pages' limits, so a page that shows one marks it; values at
    // their types' extremes a page may take as they are.
    bool isBeyondLimits = true;
    // The page's file carries the planted value to fewer digits than the record holds, so an
    // Import of its Export writes the file's value: what Export, Import, Write does to the held
    // state is printed, not judged (Read then Write is).
    bool isFinerThanItsFile = false;
};

// Handsets holding planted values: beyond the limits and lists of the pages that show them, and
// at the extremes of their fields' types (-1 and the least value of a signed 32-bit field).
const SRoundTripCase kRoundTripCases[] = {
    {"lte_ca_v5_planted", "LTE Radio Bench", "lte-ca-v5",
     "[LTE BAND1 RX loss]|DL Frequency|65535,1,6454,57721,0,65535,1,6454,57721,0,65535,1,6454,57721,0;"
     "[LTE BAND1 TPC]|Pa control prf|25.9,6.9,-4.6,-3.2,18.5,13.2,-28.6,-15.2"},
    {"lte_v7_planted", "LTE Radio Bench", "lte-v7",
     "[LTE BAND1 BW0 TPC]|Pa section number|251;[LTE BAND1 BW0 TPC]|Pa mode map|7,7,7,7,7,255,7,7,7,7"},
    {"nr_v7_planted", "NR Radio Bench", "nr-v7",
     "[NR n1 BW0 TPC]|Pa section number|251;[NR n1 BW0 TPC]|Pa mode map|7,7,7,7,7,255,7,7,7,7"},
    {"lte_ca_v5_cap_id", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|cap_id|-1", false},
    {"gsm_rf_cap_id", "GSM Radio Bench", "gsm-rf", "[MMRF AFC control]|cap_id|-1", false},
    {"wcdma_rf_cap_id", "WCDMA Radio Bench", "wcdma-rf", "[WCDMA Crystal AFC control]|cap_id|-1", false},
    {"wcdma_nvram_cap_id", "WCDMA Radio Bench", "wcdma-nvram", "[WCDMA Crystal AFC control]|cap_id|-2147483648", false},
    // A 0 in the count, level and index fields: a record that holds it is the handset's all the
    // same, never one it keeps none of (the DPD pages' PA control level of 0 came back as 8).
    {"wcdma_rf_zero_levels", "WCDMA Radio Bench", "wcdma-rf",
     "[WCDMA BAND1 DPD]|PA OCTLEVEL Sections|0;[WCDMA BAND2 DPD]|PA OCTLEVEL Sections|0;"
     "[WCDMA BAND5 DPD]|PA OCTLEVEL Sections|0;[WCDMA BAND8 DPD]|PA OCTLEVEL Sections|0",
     false},
    {"wcdma_tpc_octlevel_zero_levels", "WCDMA Radio Bench", "wcdma-tpc-octlevel",
     "[WCDMA BAND1 TPC]|PA OCTLEVEL Sections|0;[WCDMA BAND2 TPC]|PA OCTLEVEL Sections|0", false},
    {"c2k_zero_levels", "C2K Radio Bench", "c2k",
     "[C2K BC0 DPD 1xRTT]|PA OCTLEVEL Sections|0;[C2K BC0 DPD EVDO]|PA OCTLEVEL Sections|0;"
     "[C2K BC10 DPD 1xRTT]|PA OCTLEVEL Sections|0;[C2K BC10 DPD EVDO]|PA OCTLEVEL Sections|0;"
     "[C2K BC0 TX 1xRTT]|PA OCTLEVEL Sections|0;[C2K BC0 TX EVDO]|PA OCTLEVEL Sections|0;"
     "[C2K BC1 TX 1xRTT]|PA OCTLEVEL Sections|0;[C2K BC1 TX EVDO]|PA OCTLEVEL Sections|0;"
     "[C2K BC10 TX 1xRTT]|PA OCTLEVEL Sections|0;[C2K BC10 TX EVDO]|PA OCTLEVEL Sections|0",
     false},
    {"lte_v7_zero_counts", "LTE Radio Bench", "lte-v7",
     "[LTE BAND1 BW0 TPC]|Pa section number|0;[LTE BAND1 BW0 TPC]|Pa mode number|0;"
     "[LTE BAND1 BW0 TPC]|Pa mode prf_idx|0,0,0;[LTE BAND1 BW0 TPC]|Temperature Index|0;"
     "[LTE BAND1 BW0 ET]|PA section number|0;[LTE BAND1 BW0 ET]|LUT0_Txrf_gain_idx|0,0,0,0,0,0,0,0",
     false},
    {"nr_v7_zero_counts", "NR Radio Bench", "nr-v7",
     "[NR n1 BW0 TPC]|Pa section number|0;[NR n78 BW0 DPD]|PA section number|0", false},
    // Held values a page's box cannot tell apart from others, written back as held. An inverse
    // slope of 0 (what its Export's slope 2147483647 reads as; shown as a slope of 4096, which
    // stands for 1) and 0x80000000 (what the console writes for a slope of 0; six digits of its
    // slope stand for 0x80000600), through the AFC pages of each form of the multi-RAT AFC
    // record.
    {"lte_ca_v5_afc_slope_word_0", "LTE Radio Bench", "lte-ca-v5", "[MMRF AFC control]|Slope|2147483647.0000",
     false},
    {"wcdma_rf_mmrf_afc_slope_word_least", "WCDMA Radio Bench", "wcdma-rf-mmrf", "[MMRF AFC control]|Slope|0|-0.0000",
     false},
    {"gsm_rf_afc_slope_word_0", "GSM Radio Bench", "gsm-rf", "[MMRF AFC control]|Slope|2147483647.0000",
     false},
    {"gsm_rf_afc_slope_word_least", "GSM Radio Bench", "gsm-rf", "[MMRF AFC control]|Slope|0|-0.0000", false},
    // The largest word (what a slope finer than any word's reads as; shown "0.0000", written with
    // the decimals that give it back), which the GSM page's check once refused as a slope of 0 on
    // its way to the multi-RAT record.
    {"gsm_rf_afc_slope_word_top", "GSM Radio Bench", "gsm-rf", "[MMRF AFC control]|Slope|0.000001|0.0000019", false},
    // The same through the pages' own AFC records of the handsets without the multi-RAT one (GSM's
    // reads a slope of 0 as its largest word, whose slope text has no inverse of its own; WCDMA's
    // reads a slope of 2^31 - 1 as 0).
    {"lte_band_afc_slope_word_0", "LTE Radio Bench", "lte-band", "[LTE AFC CONTROL]|Slope|2147483647.0000",
     false},
    {"lte_band_afc_slope_word_least", "LTE Radio Bench", "lte-band", "[LTE AFC CONTROL]|Slope|0|-0.0000", false},
    {"gsm_nvram_afc_slope_word_0", "GSM Radio Bench", "gsm-nvram", "[AFC control]|Slope|2147483647.0000",
     false},
    {"gsm_rf_older_afc_slope_word_top", "GSM Radio Bench", "gsm-rf-older", "[AFC control]|Slope|0|0.0000", false},
    {"wcdma_rf_afc_slope_word_0", "WCDMA Radio Bench", "wcdma-rf",
     "[WCDMA AFC control]|Slope|2147483647|2147483647.0000", false},
    // A battery compensation table of zeros reads as its neutral table (0.25 or 0 dB in the L1
    // record's 5x5 tables, 1.0 in the NVRAM ramp table's 3x3 one) and goes back as zeros.
    {"gsm_rf_battery_zeros", "GSM Radio Bench", "gsm-rf",
     "[GSM900 level, ramp]|Battery compensate*|0|0.25000;[EPSK GSM900 level, ramp]|Battery compensate*|-512|0.00000",
     false},
    {"gsm_nvram_battery_zeros", "GSM Radio Bench", "gsm-nvram", "[GSM900 level, ramp]|Battery compensate*|0|1.00000",
     false},
    // The older AFC block's cap ID is an unsigned 32-bit field: its top values (which the console
    // reads from their signed texts) go back whole.
    {"c2k_older_cap_id_top_bit", "C2K Radio Bench", "c2k-older", "[C2K AFC control]|CapId|-2147483648|2147483648",
     false},
    {"c2k_older_cap_id_all_ones", "C2K Radio Bench", "c2k-older", "[C2K AFC control]|CapId|-1|4294967295", false},
    // A switching point's Q5 fraction, which its whole-dB box cannot show (in the records the
    // pages open on: band class 0, EVDO, temperature 3, high power).
    {"c2k_dpd_switch_fraction", "C2K Radio Bench", "c2k",
     "[C2K BC0 DPD EVDO]|APT to DPD|1023.96875|1023;[C2K BC0 DPD EVDO]|DPD to APT|-1.03125|-1", false},
    // Held doubles finer than the five decimals their boxes and cells show.
    {"c2k_fine_decimals", "C2K Radio Bench", "c2k",
     "[C2K BC0 RX High Power]|Temperature 3 RX loss mode0|56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345,56.562512345|56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251,56.56251;"
     "[C2K BC0 TX EVDO]|Coupler loss|56.562512345,-0.000000001,56.562512345|56.56251,-0.00000,56.56251",
     false},
    {"c2k_older_fine_decimals", "C2K Radio Bench", "c2k-older", "[C2K AFC control]|C0|56.562512345|56.562512", false},
    // The older TPC record's doubles.
    {"c2k_older_tpc_fine_decimals", "C2K Radio Bench", "c2k-older",
     "[C2K BC0 TX EVDO]|Start0|12.000000001|12.000000;"
     "[C2K BC0 TX EVDO]|Coupler loss|-62.187500001,47.90625,49.5625|-62.18750,47.90625,49.56250",
     false},
    // A -0 (sign byte 0x80) in the TPC records' doubles of every layout, which the back-up writes
    // with its sign (it once wrote it as +0) and the pages once wrote back as +0.
    {"c2k_tpc_negative_zero", "C2K Radio Bench", "c2k",
     "[C2K BC0 TX EVDO]|PA OCTLEVEL PMU Level PA Gain|-0,-0,-0,-0,-0,-0,-0,-0|-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000;"
     "[C2K BC0 TX EVDO]|Coupler loss|-0,-0,-0|-0.00000,-0.00000,-0.00000",
     false},
    {"c2k_older_tpc_negative_zero", "C2K Radio Bench", "c2k-older",
     "[C2K BC0 TX EVDO]|Start0|-0|-0.000000;[C2K BC0 TX EVDO]|PA OCTLEVEL PMU Level PA Gain|-0,-0,-0,-0,-0,-0,-0,-0|-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000;"
     "[C2K BC0 TX EVDO]|Coupler loss|-0,-0,-0|-0.00000,-0.00000,-0.00000",
     false},
    {"c2k_chip3_tpc_negative_zero", "C2K Radio Bench", "c2k-chip3",
     "[C2K BC0 TX]|End1|-0|-0.000000;[C2K BC0 TX]|PA OCTLEVEL PMU Level PA Gain|-0,-0,-0,-0,-0,-0,-0,-0|-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000,-0.00000;"
     "[C2K BC0 TX]|Coupler loss|-0,-0,-0|-0.00000,-0.00000,-0.00000",
     false},
};

// Cells ("<handset> <page class>") and planted rows whose pages still change the handset, or whose
// fresh data still lie outside their pages' limits, until the simulated handset's seeds and those
// pages are mended. They run all the same: a failure is reported as a skip naming what changed, a
// pass fails so that the entry is taken off this list.
const QSet<QString> kAwaitingSeedAndPageMends = {};

// Cells awaiting their mends that fail only at the whole set's selector combinations (the fixed
// spread passes them): taken as kAwaitingSeedAndPageMends there.
const QSet<QString> kAwaitingInTheWholeSet = {};

// The problem a run reports when what the handset keeps changed.
const char kHeldChanged[] = "what the handset keeps changed: ";

struct SCalPage {
    QString name;
    QMap<QString, QString> buttons;  // "Read" -> "m_btnUpload"
};

// The page exchanges files (its Import and Export): its edit check imports an edited export,
// where a page without them has a place of its data typed into.
bool HasFiles(const SCalPage& page)
{
    return page.buttons.contains(QString::fromUtf8("Import")) && page.buttons.contains(QString::fromUtf8("Export"));
}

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
    lists.output = host.Output() + host.ErrorOutput() + QLatin1Char('\n') + host.Ending();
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



// The back-up with the planted entries in place of the ones it had, as a hand-made file (the
// back-up's opening and closing marks dropped, as an edited file no longer matches its seal);
// false when an entry names a key the back-up lacks.
bool PlantEntries(const QString& backup, const QString& planted, const QString& into, QString* missing)
{
    QStringList lines = hostrun::FileText(backup).split(QLatin1Char('\n'));
    for (const QString& entry : planted.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString section = entry.section(QLatin1Char('|'), 0, 0);
        const QString key = entry.section(QLatin1Char('|'), 1, 1);
        const bool isEvery = key.endsWith(QLatin1Char('*'));
        const QString begins = key.chopped(isEvery ? 1 : 0);
        bool isInSection = false;
        bool isDone = false;
        for (QString& line : lines) {
            const QString name = line.section(QLatin1Char('='), 0, 0).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                isInSection = line.trimmed() == section;
            else if (isInSection && (isEvery || !isDone) && line.contains(QLatin1Char('=')) &&
                     (isEvery ? name.startsWith(begins) : name == key)) {
                line = name + QString::fromUtf8(" = ") + entry.section(QLatin1Char('|'), 2, 2);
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

// What the simulated handset of `state` keeps, its values and every record (the console's
// back-up holds only some of them): the records the window writes are compared whole, a record
// first written in the run with the starting data the handset served of it.
quilsim::HeldState Held(const QString& state)
{
    return quilsim::ReadHeldState(state.toStdString());
}

// What the handset of `after` holds otherwise than it did at `before` (quiltest::HeldChanges);
// empty when it kept every record and value.
QStringList HeldChanges(const quilsim::HeldState& before, const quilsim::HeldState& after)
{
    return quiltest::HeldChanges(before, after);
}

// The forms of the records a handset's state holds, "record <name> <size>": of each record it
// wrote, and (with `isServed`) of each size it served of a record from its starting data.
QSet<QString> RecordForms(const quilsim::HeldState& held, bool isServed)
{
    QSet<QString> forms;
    const auto form = [](const std::string& name, std::size_t size) {
        return QString::fromUtf8("record %1 %2").arg(QString::fromStdString(name)).arg(qulonglong(size));
    };
    for (const auto& record : held.records)
        forms << form(record.first, record.second.size());
    if (isServed)
        for (const auto& record : held.served)
            for (const std::string& data : record.second)
                forms << form(record.first, data.size());
    return forms;
}

// The line a failed host run's output ends with: how the run ended.
constexpr const char* kRunEnded = "Host run ended: ";

// A host run of the plug-in on the handset of `profile` in `state`; its exit code, the output kept.
// The handset keeps the starting data it serves of a record (what `HeldChanges` compares a record
// first written in the run with).
int RunHostOn(const QString& plugin, const QString& profile, const QString& state, const QStringList& steps,
              QString* output)
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, profile.toLatin1().constData(), CXvfb::Shared(), state);
    host.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
    // This test reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const int code = hostrun::RunPluginSteps(host, plugin, steps, QString());
    *output = host.Output() + host.ErrorOutput();
    if (code != 0)
        *output += QLatin1Char('\n') + QLatin1String(kRunEnded) + host.Ending() + QLatin1Char('\n');
    return code;
}

// How a failed run of `RunHostOn` ended, from its output: "exit 7", or how a run that gave no exit
// code ended (the signal that ended it, its time limit, or that it did not start).
QString RunEnd(int code, const QString& output)
{
    const int at = output.lastIndexOf(QLatin1String(kRunEnded));
    return at < 0 ? QString::fromUtf8("exit %1").arg(code)
                  : output.mid(at + int(std::strlen(kRunEnded))).section(QLatin1Char('\n'), 0, 0);
}

// The back-up the console run wrote, copied to `keepAs`; empty when there is none.
QString KeepBackup(const CProgramRun& console, const QString& keepAs)
{
    QFile::remove(keepAs);
    return QFile::copy(console.Path(QString::fromUtf8("out/backup.ini")), keepAs) ? keepAs : QString();
}

// The console writes the file's items to the handset of `state` and then backs the handset
// up, in one run: the back-up is read from the handset the restore wrote. It is kept as
// `keepAs`; empty when the run failed (reported).
QString RestoreAndBackup(const QString& profile, const QString& state, const QString& file, const QString& keepAs)
{
    CProgramRun console(hostrun::HandsetConsole());
    const int code = hostrun::ConsoleBackup(console, hostrun::ExampleProfile(profile), state, file);
    EXPECT_EQ(code, 0) << profile.toStdString() << ": " << console.Output().toStdString()
                       << console.ErrorOutput().toStdString();
    return code == 0 ? KeepBackup(console, keepAs) : QString();
}

// The console backs the handset of `state` up into out/backup.ini; the exit code. The action
// names the modem the RF pages work on (the first, as 1): the handset's back-up of a phone of two
// modems too, where the console's default modem is none of them. The second modem of such a phone
// (a C2K one) is left out: a back-up of it would leave the handset switched to it, which the
// plug-ins of the first then decline.
int ModemBackup(CProgramRun& console, const QString& profile, const QString& state)
{
    return hostrun::ConsoleBackup(console, hostrun::ExampleProfile(profile), state, QString(), "Modem1Action1");
}

// The console's whole-handset back-up of `state`; empty when it failed (reported, or told in
// `error` when one is given).
QString Backup(const QString& profile, const QString& state, const QString& keepAs, QString* error = nullptr)
{
    CProgramRun console(hostrun::HandsetConsole());
    const int code = error != nullptr ? ModemBackup(console, profile, state)
                                      : hostrun::ConsoleBackup(console, hostrun::ExampleProfile(profile), state);
    if (code != 0 && error != nullptr) {
        // The console's own lines about what it could not back up.
        QStringList said;
        for (const QString& line : (console.Output() + console.ErrorOutput()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("rror")) || line.contains(QLatin1String("fail")))
                said << line.trimmed();
        *error = QString::fromUtf8("the console's back-up failed (exit %1): ").arg(code) +
                 said.mid(0, 6).join(QString::fromUtf8(" | "));
    } else {
        EXPECT_EQ(code, 0) << profile.toStdString() << ": " << console.Output().toStdString()
                           << console.ErrorOutput().toStdString();
    }
    return code == 0 ? KeepBackup(console, keepAs) : QString();
}

// The console's back-up of a fresh handset of `profile`, written to `into`: one back-up in a test
// program for each handset (a fresh handset holds the same every time), failures too (reported
// where they happened). Empty when it failed.
QString FreshBackup(const QString& profile, const QString& into)
{
    static QMap<QString, QByteArray> kept;
    if (!kept.contains(profile)) {
        CTestFolders own;
        const QString file = Backup(profile, own.StateDir(), own.Path(QString::fromUtf8("fresh.ini")));
        kept.insert(profile, file.isEmpty() ? QByteArray() : CTestFolders::ReadFile(file));
    }
    if (kept.value(profile).isEmpty())
        return QString();
    QFile file(into);
    return file.open(QIODevice::WriteOnly) && file.write(kept.value(profile)) == kept.value(profile).size() ? into
                                                                                                            : QString();
}

// The files of the handset's state folder `from`, copied into `into` (emptied first): what the
// handset held at that moment, to run from again. False when a file could not be copied.
bool CopyState(const QString& from, const QString& into)
{
    QDir(into).removeRecursively();
    if (!QDir().mkpath(into))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = into + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(path, copy))
            return false;
    }
    return true;
}

void PrintTo(const SRoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostCalDataRoundTripTest : public ::testing::TestWithParam<SRoundTripCase> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }
};

// The round trip of a planted row on a handset of its own (or of rows planted together: `c` then
// carries the entries of them all): what went wrong with the handset, in `problems`; the other
// failures are the test's.
void RoundTrip(const SRoundTripCase& c, QStringList* problemsOut)
{
    CTestFolders folders;
    const QString state = folders.StateDir();
    const QString files = folders.Path(QString::fromUtf8("files"));
    QDir().mkpath(files);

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
        const QString fresh = FreshBackup(QLatin1String(c.profile), files + QString::fromUtf8("/fresh.ini"));
        ASSERT_FALSE(fresh.isEmpty());
        QString missing;
        ASSERT_TRUE(PlantEntries(fresh, QLatin1String(c.planted), planted, &missing)) << missing.toStdString();
    }
    const QString beforeFile = files + QString::fromUtf8("/before.ini");
    const QString before = c.planted != nullptr ? ::RestoreAndBackup(QLatin1String(c.profile), state, planted, beforeFile)
                                                : ::Backup(QLatin1String(c.profile), state, beforeFile);
    ASSERT_FALSE(before.isEmpty());
    // What was planted is on the handset, so the pages meet it.
    if (c.planted != nullptr) {
        const auto all = [](const QString&) { return true; };
        const QMap<QString, QString> held = hostrun::IniEntries(before, all);
        for (const QString& entry : QString::fromLatin1(c.planted).split(QLatin1Char(';'))) {
            const QString key = entry.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + entry.section(QLatin1Char('|'), 1, 1);
            const QString shown = entry.count(QLatin1Char('|')) > 2 ? entry.section(QLatin1Char('|'), 3, 3)
                                                                    : entry.section(QLatin1Char('|'), 2, 2);
            QStringList keys = {key};
            if (key.endsWith(QLatin1Char('*'))) {
                keys.clear();
                for (auto it = held.begin(); it != held.end(); ++it)
                    if (it.key().startsWith(key.chopped(1)))
                        keys << it.key();
                EXPECT_FALSE(keys.isEmpty()) << key.toStdString();
            }
            for (const QString& each : keys)
                EXPECT_EQ(held.value(each), shown) << each.toStdString();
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
    // On a handset planted beyond the pages' limits the window then reads every page again: a
    // planted value is kept and marked where a page shows it, and a script is told so (the run
    // stops at the first marked page). The steps before have no expect-unmarked step there, so a
    // run that stopped at one did all of them. Values at their types' extremes a page may take as
    // they are, marked or not: their pages' Reads are the ones before.
    QStringList marked;
    if (c.planted != nullptr && c.isBeyondLimits)
        for (const SCalPage& page : pages)
            marked << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read")
                   << QString::fromUtf8("expect-unmarked");
    // Read, Export, Import, Write, Export on every page that has the files.
    QStringList throughFiles;
    QStringList exchanged;
    for (const SCalPage& page : pages) {
        throughFiles << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read");
        if (!HasFiles(page)) {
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
    // Both in one window first (Read then Write, then through the files, then the marks): a run
    // that keeps the handset and stops nowhere but at a mark kept it in each. Otherwise each runs
    // in a window of its own from what the handset held before, so that what changed, or the step
    // that failed, is put to its stage; so from the start on a row whose file is known to carry
    // its values to fewer digits than the handset holds.
    const quilsim::HeldState held = Held(state);
    QString readWriteOutput;
    int readWriteCode = 0;
    QStringList heldAfterWrite;
    bool isMarkedAfterReadWrite = false;
    bool isThroughFiles = true;
    QStringList heldAfterImport;
    QString filesOutput;
    bool isApart = c.isFinerThanItsFile;
    if (!isApart) {
        const QString heldBefore = folders.Path(QString::fromUtf8("held-before"));
        ASSERT_TRUE(CopyState(state, heldBefore)) << state.toStdString();
        readWriteCode = RunHostOn(QLatin1String(c.plugin), QLatin1String(c.profile), state,
                                  QStringList(readWrite) << throughFiles << marked, &readWriteOutput);
        heldAfterWrite = HeldChanges(held, Held(state));
        isMarkedAfterReadWrite = readWriteOutput.contains(QLatin1String("step \"expect-unmarked\""));
        isApart = !heldAfterWrite.isEmpty() || !(readWriteCode == 0 || (c.planted != nullptr && isMarkedAfterReadWrite));
        if (isApart) {
            std::printf("%s: Read, Write and the files together did not keep the handset; each in a window of its own\n",
                        c.name);
            ASSERT_TRUE(CopyState(heldBefore, state)) << heldBefore.toStdString();
        }
    }
    if (isApart) {
        readWriteCode = RunHostOn(QLatin1String(c.plugin), QLatin1String(c.profile), state,
                                  QStringList(readWrite) << marked, &readWriteOutput);
        heldAfterWrite = HeldChanges(held, Held(state));
        isMarkedAfterReadWrite = readWriteOutput.contains(QLatin1String("step \"expect-unmarked\""));
        const quilsim::HeldState heldBeforeFiles = Held(state);
        isThroughFiles =
            RunHostOn(QLatin1String(c.plugin), QLatin1String(c.profile), state, throughFiles, &filesOutput) == 0;
        heldAfterImport = HeldChanges(heldBeforeFiles, Held(state));
    }
    if (!heldAfterWrite.isEmpty())
        problems << QString::fromUtf8("Read, Write changed what the handset keeps: ") + heldAfterWrite.mid(0, 12).join("; ");
    EXPECT_EQ(PageLines(readWriteOutput), listed) << "the pages of " << c.profile << " differ from those listed after a swap";
    if (c.planted != nullptr && c.isBeyondLimits) {
        EXPECT_NE(readWriteCode, 0) << readWriteOutput.toStdString();
        EXPECT_TRUE(readWriteOutput.contains(QLatin1String("the page keeps values outside its limits in")))
            << readWriteOutput.toStdString();
    }
    if (readWriteCode != 0 && !(c.planted != nullptr && isMarkedAfterReadWrite))
        problems << QString::fromUtf8("Read, Write: ") + readWriteOutput.section(QString::fromUtf8("step \""), 1).left(600);

    // What the file stage finds on a row whose planted values are finer than the page's file.
    const std::size_t judged = std::size_t(problems.size());
    if (!heldAfterImport.isEmpty())
        problems << QString::fromUtf8("Read, Export, Import, Write changed what the handset keeps: ") +
                        heldAfterImport.mid(0, 12).join("; ");
    if (!isThroughFiles)
        problems << QString::fromUtf8("Read, Export, Import, Write: ") +
                        filesOutput.section(QString::fromUtf8("step \""), 1).left(600);
    // The files of a run that stopped half-way say nothing more than its failed step.
    for (const QString& page : isThroughFiles ? exchanged : QStringList()) {
        const QString exported = hostrun::FileText(files + QLatin1Char('/') + page + QString::fromUtf8("-exported.ini"));
        const QString again = hostrun::FileText(files + QLatin1Char('/') + page + QString::fromUtf8("-again.ini"));
        if (exported.isEmpty() || exported != again)
            problems << page + QString::fromUtf8(": the Export of the imported file differs from it");
    }
    if (c.isFinerThanItsFile) {
        for (const QString& problem : problems.mid(int(judged)))
            std::printf("%s, through the page's file (finer than the file holds): %s\n", c.name, qPrintable(problem));
        problems = problems.mid(0, int(judged));
    }
    *problemsOut = problems;
}

// The planted rows of a handset that run together with `row` (itself among them): those of its
// plug-in, handset and flags whose entries name other keys than the rows before them in the
// table, a row on kAwaitingSeedAndPageMends alone.
QList<const SRoundTripCase*> PlantedTogether(const SRoundTripCase& row)
{
    const auto keys = [](const SRoundTripCase& c) {
        QStringList out;
        for (const QString& entry : QString::fromLatin1(c.planted).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            out << entry.section(QLatin1Char('|'), 0, 1);
        return out;
    };
    const auto isTouching = [](const QString& a, const QString& b) {
        const auto begins = [](const QString& key) { return key.endsWith(QLatin1Char('*')) ? key.chopped(1) : key; };
        return a == b || (a.endsWith(QLatin1Char('*')) && b.startsWith(begins(a))) ||
               (b.endsWith(QLatin1Char('*')) && a.startsWith(begins(b)));
    };
    const auto isAlone = [](const SRoundTripCase& c) {
        return c.planted == nullptr || kAwaitingSeedAndPageMends.contains(QLatin1String(c.name));
    };
    QList<QList<const SRoundTripCase*>> groups;
    for (const SRoundTripCase& c : kRoundTripCases) {
        QList<const SRoundTripCase*>* joined = nullptr;
        for (QList<const SRoundTripCase*>& group : groups) {
            const SRoundTripCase& first = *group.first();
            if (isAlone(c) || isAlone(first) || QLatin1String(first.plugin) != QLatin1String(c.plugin) ||
                QLatin1String(first.profile) != QLatin1String(c.profile) || first.isBeyondLimits != c.isBeyondLimits ||
                first.isFinerThanItsFile != c.isFinerThanItsFile)
                continue;
            bool isFree = true;
            for (const SRoundTripCase* other : group)
                for (const QString& a : keys(*other))
                    for (const QString& b : keys(c))
                        isFree = isFree && !isTouching(a, b);
            if (isFree) {
                joined = &group;
                break;
            }
        }
        if (joined != nullptr)
            joined->append(&c);
        else
            groups.append({&c});
    }
    for (const QList<const SRoundTripCase*>& group : groups)
        for (const SRoundTripCase* c : group)
            if (QLatin1String(c->name) == QLatin1String(row.name))
                return group;
    return {&row};
}

// Rows of one handset and the same flags are planted together on one handset, one run for them
// all; a run that did not keep it (or failed otherwise) has each row run on a handset of its own,
// so that what went wrong is put to its row's values.
TEST_P(HostCalDataRoundTripTest, ReadWriteAndImportWriteLeaveTheHandsetAsItWas)
{
    const SRoundTripCase& c = GetParam();
    const bool isAwaiting = kAwaitingSeedAndPageMends.contains(QLatin1String(c.name));
    const QList<const SRoundTripCase*> together = PlantedTogether(c);
    if (together.size() > 1) {
        static QMap<QString, bool> kept;  // the rows' names -> their run together kept the handset
        QStringList names;
        QStringList entries;
        for (const SRoundTripCase* row : together) {
            names << QLatin1String(row->name);
            entries << QLatin1String(row->planted);
        }
        const QString key = names.join(QString::fromUtf8(" + "));
        if (!kept.contains(key)) {
            const QByteArray name = key.toUtf8();
            const QByteArray planted = entries.join(QLatin1Char(';')).toUtf8();
            SRoundTripCase joined = *together.first();
            joined.name = name.constData();
            joined.planted = planted.constData();
            QStringList problems;
            ::testing::TestPartResultArray failures;
            {
                const ::testing::ScopedFakeTestPartResultReporter intercepted(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                RoundTrip(joined, &problems);
            }
            bool isKept = problems.isEmpty();
            for (int i = 0; i < failures.size(); ++i)
                isKept = isKept && !failures.GetTestPartResult(i).failed();
            kept.insert(key, isKept);
            if (!isKept)
                std::printf("%s planted together did not keep the handset; each row runs alone\n", name.constData());
        }
        if (kept.value(key)) {
            std::printf("%s: planted together (%s), the handset kept\n", c.name, qPrintable(key));
            return;
        }
    }
    QStringList problems;
    RoundTrip(c, &problems);
    if (HasFatalFailure())
        return;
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

// The planted handsets of every plug-in in a suite of their own.
INSTANTIATE_TEST_SUITE_P(Planted, HostCalDataRoundTripTest, ::testing::ValuesIn(PlantedRows()), RowName);

// ---- Every handset of examples/profiles/ on the RF plug-ins that serve it ----

// The RF plug-ins whose windows hold calibration pages, the narrowest first (the one that serves
// the fewest handsets): the fixed spread runs each handset on the first of them that serves it
// and shows a calibration page there, so the pages of the narrow plug-ins are met on their own
// handsets and not passed over for a broader one. Which handsets a plug-in serves is found by
// opening it on them (the host declines a handset the plug-in cannot serve, exit code 4).
const char* const kRfPlugins[] = {"C2K Radio Bench",   "NR Radio Bench",  "TDSCDMA Radio Bench", "WCDMA Radio Bench",
                                  "LTE Radio Bench",   "GSM Radio Bench", "MM Radio Bench"};

// The whole set (every plug-in on every handset it serves, every entry of every selector, and
// pairs of selectors) instead of the fixed spread.
bool IsFullSet()
{
    return qEnvironmentVariableIntValue("QUIL_ROUNDTRIP_FULL") != 0;
}

// The host's exit code for a handset the plug-in does not serve.
constexpr int kDeclined = 4;

struct SCalSelector {
    QString name;
    QString current;
    QStringList entries;
};

// A plug-in's window on a fresh handset: its calibration pages and each page's selectors
// (`list-page-selectors`).
struct SCalListing {
    int code = -1;
    QString output;
    QStringList pageLines;                     // the "Page ..." lines, in order
    QList<SCalPage> pages;                     // those with a Read and a Write
    QStringList idle;                          // those that keep Read or Write disabled here
    QMap<QString, QList<SCalSelector>> selectors;  // page -> its selectors
};

// Opened on a handset without pages, a window says so in a box (taken at its start) and shows
// none. The window's listing is the one every host test of the program shares
// (hostrun::FreshListing).
const SCalListing& CalListing(const QString& plugin, const QString& profile)
{
    static QMap<QString, SCalListing> kept;
    const QString key = plugin + QLatin1Char('|') + profile;
    const auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    SCalListing listing;
    const hostrun::SFreshListing& fresh = hostrun::FreshListing(plugin, profile);
    listing.code = fresh.code;
    listing.output = fresh.output;
    if (fresh.code != 0)
        listing.output += QLatin1Char('\n') + QLatin1String(kRunEnded) + fresh.ending + QLatin1Char('\n');
    listing.pageLines = PageLines(listing.output);
    listing.pages = CalPages(listing.pageLines.join(QLatin1Char('\n')), &listing.idle);
    QList<SCalSelector>* own = nullptr;
    for (const QString& line : listing.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Selectors "))) {
            own = &listing.selectors[line.mid(10).trimmed()];
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (own != nullptr && fields.size() > 3 && fields.first() == QLatin1String("Selector"))
            own->append(SCalSelector{fields.at(1), fields.at(2), fields.mid(3)});
    }
    return *kept.insert(key, listing);
}

// The example handsets, from the folder's listing.
QStringList ExampleHandsets()
{
    QStringList handsets;
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    for (const QString& file : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name))
        handsets << file.chopped(4);
    return handsets;
}

// A choice of selector entries the page is read and written at: `set` steps in order, then the
// steps that bring the page back to its first entries.
struct SCombination {
    QStringList sets;
    QStringList back;
};

QString SetStep(const QString& selector, const QString& entry)
{
    return QString::fromUtf8("set ") + selector + QLatin1Char(' ') + entry;
}

// The selector combinations of a page beyond its first entries. Each changes entries from the
// ones the window opened with, so each entry set is one the page offers there. The fixed spread
// moves one selector to one other entry, which selector and entry turning with the page's and the
// handset's place in their listings; the whole set moves every selector to each of its entries,
// and, after one selector's change (the lists the page then offers are read by `pairs`), a second
// selector to each entry it offers then.
QList<SCombination> Combinations(const QList<SCalSelector>& selectors, int turn,
                                 const QMap<QString, QList<SCalSelector>>& pairs = {})
{
    QList<SCalSelector> movable;
    for (const SCalSelector& selector : selectors)
        if (selector.entries.size() > 1)
            movable << selector;
    QList<SCombination> combinations;
    if (movable.isEmpty())
        return combinations;
    if (!IsFullSet()) {
        const SCalSelector& selector = movable.at(turn % movable.size());
        QStringList others = selector.entries;
        others.removeAll(selector.current);
        if (!others.isEmpty())
            combinations.append({{SetStep(selector.name, others.at(turn % others.size()))},
                                 {SetStep(selector.name, selector.current)}});
        return combinations;
    }
    for (const SCalSelector& selector : movable) {
        for (const QString& entry : selector.entries) {
            if (entry == selector.current)
                continue;
            const QString first = SetStep(selector.name, entry);
            combinations.append({{first}, {SetStep(selector.name, selector.current)}});
            for (const SCalSelector& second : pairs.value(first)) {
                if (second.name == selector.name)
                    continue;
                const SCalSelector* opened = nullptr;  // as the window opened
                for (const SCalSelector& s : selectors)
                    if (s.name == second.name)
                        opened = &s;
                // Back the way they came: the second selector to the entry it had after the first
                // change, then the first.
                const QStringList back = {SetStep(second.name, second.current), SetStep(selector.name, selector.current)};
                for (const QString& other : second.entries) {
                    if (other == second.current)
                        continue;
                    combinations.append({{first, SetStep(second.name, other)}, back});
                    // A second list that follows the first: the first then goes back while the
                    // second holds an entry only the change offered, and the page has to bring
                    // the second to one it offers again.
                    if (opened != nullptr && opened->entries != second.entries)
                        combinations.append({{first, SetStep(second.name, other), SetStep(selector.name, selector.current)},
                                             {SetStep(second.name, opened->current)}});
                }
            }
        }
    }
    return combinations;
}

// The lists each page offers after each one-selector change of the whole set (`Combinations`),
// read in one host run: "set ..." step -> the page's selectors then.
QMap<QString, QMap<QString, QList<SCalSelector>>> ListAfterChanges(const QString& plugin, const QString& profile,
                                                              const SCalListing& listing)
{
    QStringList steps;
    QList<QPair<QString, QString>> asked;  // page, set step
    for (const SCalPage& page : listing.pages) {
        steps << QString::fromUtf8("page ") + page.name;
        for (const SCombination& change : Combinations(listing.selectors.value(page.name), 0)) {
            if (change.sets.size() != 1)
                continue;
            // The list-pages lines open each change's block: a change after which the page shows
            // no selector still has its block.
            steps << change.sets << QString::fromUtf8("list-pages") << QString::fromUtf8("list-selectors") << change.back;
            asked.append({page.name, change.sets.first()});
        }
    }
    QMap<QString, QMap<QString, QList<SCalSelector>>> lists;
    if (asked.isEmpty())
        return lists;
    CTestFolders folders;
    QString output;
    const int code = RunHostOn(plugin, profile, folders.StateDir(), steps, &output);
    // Each change's block holds as many "Page" lines as the window lists; the lines of a page's
    // test, status messages and warnings come between them, so the blocks are told by that count.
    EXPECT_EQ(code, 0) << "listing the selectors after each change on " << profile.toStdString() << ": "
                       << output.section(QString::fromUtf8("step \""), 1).left(600).toStdString();
    const int perBlock = std::max(1, int(listing.pageLines.size()));
    int pageLines = 0;
    int at = -1;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Page ")))
            at = pageLines++ / perBlock;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (at >= 0 && at < asked.size() && fields.size() > 3 && fields.first() == QLatin1String("Selector"))
            lists[asked.at(at).first][asked.at(at).second].append(SCalSelector{fields.at(1), fields.at(2), fields.mid(3)});
    }
    // The lists read after a change show that change: any other were read from another page or
    // another change, and would drive the page through entries it does not offer.
    for (auto page = lists.begin(); page != lists.end(); ++page)
        for (auto change = page->begin(); change != page->end(); ++change) {
            const QString name = change.key().mid(4).section(QLatin1Char(' '), 0, 0);
            const QString entry = change.key().mid(4).section(QLatin1Char(' '), 1);
            const auto shows = [&](const SCalSelector& s) { return s.name == name && s.current == entry; };
            EXPECT_TRUE(std::any_of(change->begin(), change->end(), shows))
                << page.key().toStdString() << " on " << profile.toStdString() << ": the lists read after \""
                << change.key().toStdString() << "\" do not show it";
        }
    return lists;
}

struct SAwaitingEdit;

// One plug-in on one handset, and what its cells (page x handset) did.
struct SRowRun {
    QString plugin;
    QString profile;
    QMap<QString, QStringList> problems;  // page ("" for the run as a whole) -> what went wrong
    QStringList pages;
    QMap<QString, QStringList> awaitedEdits;  // page -> its edits awaiting their mends (kAwaitingEdits)
    QSet<QString> sweptPages;                 // the pages whose every place was edited
    QSet<const SAwaitingEdit*> metAwaiting;   // the kAwaitingEdits entries whose places still fail
    QSet<QString> written;                    // the forms of the records its runs of the pages wrote
};

// The steps of one page: Read and Write at each combination, then Read, `list-cells` (the places
// its edit checks edit), Export, Import, Write and Export again at the first entries (Read,
// `list-cells` and Write where the page has no files). The whole set also reads and writes at the first entries
// before the combinations; in the fixed spread the Read and Write around the files stand for
// them. On a fresh handset each Read shows nothing its limits and lists do not take
// (`isMarked`: the steps that say so are there).
QStringList PageSteps(const SCalPage& page, const QList<SCombination>& combinations, const QString& files,
                      bool isMarked, QStringList* exchanged)
{
    const QString read = QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Read"));
    const QString write = QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Write"));
    QStringList readShown = {read};
    if (isMarked)
        readShown << QString::fromUtf8("expect-unmarked");
    QStringList steps = {QString::fromUtf8("page ") + page.name};
    if (IsFullSet())
        steps << readShown << write;
    for (const SCombination& combination : combinations)
        steps << combination.sets << readShown << write << combination.back;
    if (!HasFiles(page))
        return steps << readShown << QString::fromUtf8("list-cells") << write;
    const QString exported = files + QLatin1Char('/') + page.name + QString::fromUtf8("-exported.ini");
    const QString again = files + QLatin1Char('/') + page.name + QString::fromUtf8("-again.ini");
    steps << readShown << QString::fromUtf8("list-cells") << QString::fromUtf8("file ") + exported
          << QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Export"))
          << QString::fromUtf8("file ") + exported
          << QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Import")) << write
          << QString::fromUtf8("file ") + again
          << QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Export"));
    *exchanged << page.name;
    return steps;
}

// What a run of pages in one window did.
struct SPagesRun {
    QStringList problems;  // all that went wrong, empty when the run kept the handset
    int failedAt = -1;     // the page (of those run) at whose step the run stopped
    bool isChanged = false;  // what the handset keeps changed
    QMap<QString, QString> badExports;  // page -> why its files differ
    QMap<QString, QString> exports;     // page -> the text of its Export
    QMap<QString, QStringList> cells;   // page -> its `list-cells` lines, after its Read at its first entries
    QSet<QString> written;              // the forms of the records the run wrote (`RecordForms`)
};

// The `list-cells` lines of a host run's output ("Cell", page, step, text), by page.
QMap<QString, QStringList> CellLines(const QString& output)
{
    QMap<QString, QStringList> cells;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Cell\t")))
            cells[line.section(QLatin1Char('\t'), 1, 1)] << line.trimmed();
    return cells;
}

// Runs the pages on a fresh handset of their own in one window: what the handset keeps must be
// what it held (a back-up after the run could only show the same, and took a console run a
// window), and every Export of an imported file that file. A `list-pages` step after each
// page's raise opens a block of lines of that page, so the page at whose step the run stopped is
// known. `listed`: the window's "Page" lines on its first opening (as many as each `list-pages`
// prints); `isListed`: the run lists them first, and they must be the same.
SPagesRun RunPages(const QString& plugin, const QString& profile, const QList<SCalPage>& pages,
                   const QMap<QString, QList<SCombination>>& combinations, const QStringList& listed,
                   bool isListed, bool isMarked = true)
{
    SPagesRun run;
    CTestFolders folders;
    const QString state = folders.StateDir();
    const QString files = folders.Path(QString::fromUtf8("files"));
    QDir().mkpath(files);
    QStringList steps;
    if (isListed)
        steps << QString::fromUtf8("list-pages");
    QStringList exchanged;
    for (const SCalPage& page : pages) {
        QStringList own = PageSteps(page, combinations.value(page.name), files, isMarked, &exchanged);
        own.insert(1, QString::fromUtf8("list-pages"));
        steps << own;
    }
    QString output;
    const quilsim::HeldState held = Held(state);
    const int code = RunHostOn(plugin, profile, state, steps, &output);
    const quilsim::HeldState heldAfter = Held(state);
    const QStringList heldChanges = HeldChanges(held, heldAfter);
    run.written = RecordForms(heldAfter, false);
    const QStringList printed = PageLines(output);
    if (isListed && printed.mid(0, int(listed.size())) != listed)
        run.problems << QString::fromUtf8("the window lists other pages than on its first opening");
    if (code != 0) {
        const int blocks = int(printed.size()) / std::max(1, int(listed.size()));
        run.failedAt = std::max(0, blocks - (isListed ? 2 : 1));
        run.problems << QString::fromUtf8("the run failed (%1) at: ").arg(RunEnd(code, output)) +
                            output.section(QString::fromUtf8("step \""), 1).left(600);
    }
    if (!heldChanges.isEmpty())
        run.problems << QString::fromUtf8(kHeldChanged) + heldChanges.mid(0, 12).join("; ");
    run.isChanged = !heldChanges.isEmpty();
    // Every page of a run that went well has its cells, none when it lists none.
    const QMap<QString, QStringList> listedCells = CellLines(output);
    for (const SCalPage& page : code == 0 ? pages : QList<SCalPage>())
        run.cells.insert(page.name, listedCells.value(page.name));
    for (const QString& page : code == 0 ? exchanged : QStringList()) {
        const QString exported = hostrun::FileText(files + QLatin1Char('/') + page + QString::fromUtf8("-exported.ini"));
        const QString again = hostrun::FileText(files + QLatin1Char('/') + page + QString::fromUtf8("-again.ini"));
        if (exported.isEmpty() || exported != again) {
            run.badExports.insert(page, QString::fromUtf8("the Export of the imported file differs from it"));
            run.problems << page + QString::fromUtf8(": the Export of the imported file differs from it");
        } else {
            run.exports.insert(page, exported);
        }
    }
    return run;
}

// A page's exported file with an edit a person could make: two neighbouring values of a list that
// differ, swapped (both are values of the same member, so within its limits), in the first list
// that is not in order (a list in order may have to stay so), else in the first list, else the
// first whole number moved by one (a single value, else the first entry of a list of equal whole
// numbers, as a fresh handset's temperature readings of 0). A file may carry one value of its record in several sections,
// the one read last deciding (the C2K version-1 path loss carries its sub-band channels in both
// power-mode sections): a list with the same key and the same values elsewhere in the file is
// swapped there too, so the edit reaches the record whichever copy decides. `what` names the edit;
// empty text when the file holds none.
QString EditedFile(const QString& text, QString* what)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const QRegularExpression number(QString::fromUtf8("^\\s*-?(0x)?[0-9A-Fa-f.]+\\s*$"));
    int chosen = -1;
    int at = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (int i = 0; i < lines.size() && chosen < 0; ++i) {
            const QString& line = lines.at(i);
            if (line.startsWith(QLatin1Char('[')) || !line.contains(QLatin1Char('=')))
                continue;
            const QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
            if (values.size() < 2 || !std::all_of(values.begin(), values.end(), [&](const QString& v) { return number.match(v).hasMatch(); }))
                continue;
            bool isRising = true;
            bool isFalling = true;
            for (int k = 1; k < values.size(); ++k) {
                const double a = values.at(k - 1).toDouble();
                const double b = values.at(k).toDouble();
                isRising = isRising && b >= a;
                isFalling = isFalling && b <= a;
            }
            if (pass == 0 && (isRising || isFalling))
                continue;
            for (int k = 1; k < values.size(); ++k)
                if (values.at(k - 1).trimmed() != values.at(k).trimmed()) {
                    chosen = i;
                    at = k;
                    break;
                }
        }
    }
    if (chosen < 0) {
        // No list to swap: the first whole number one step nearer to 0 (or 1 from 0), a value its
        // member's limits take wherever they hold it and 0; a single value first, then the first
        // entry of a list of whole numbers.
        const QRegularExpression whole(QString::fromUtf8("^\\s*(-?[0-9]+)\\s*$"));
        const QRegularExpression wholeList(QString::fromUtf8("^\\s*(-?[0-9]+)\\s*(,\\s*-?[0-9]+\\s*)+$"));
        for (const QRegularExpression& form : {whole, wholeList}) {
            for (int i = 0; i < lines.size(); ++i) {
                const QString& line = lines.at(i);
                const QRegularExpressionMatch m = form.match(line.section(QLatin1Char('='), 1));
                if (line.startsWith(QLatin1Char('[')) || !line.contains(QLatin1Char('=')) || !m.hasMatch())
                    continue;
                const qlonglong value = m.captured(1).toLongLong();
                const qlonglong edited = value > 0 ? value - 1 : value < 0 ? value + 1 : 1;
                const QString key = line.section(QLatin1Char('='), 0, 0);
                QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
                values[0] = QString::number(edited);
                lines[i] = key + QString::fromUtf8("= ") + values.join(QLatin1Char(','));
                QString section;
                for (int k = i; k >= 0 && section.isEmpty(); --k)
                    if (lines.at(k).startsWith(QLatin1Char('[')))
                        section = lines.at(k).trimmed();
                *what = QString::fromUtf8("%1 %2%3 %4 -> %5")
                            .arg(section, key.trimmed(), values.size() > 1 ? QString::fromUtf8(" entry 0") : QString())
                            .arg(value)
                            .arg(edited);
                return lines.join(QLatin1Char('\n'));
            }
        }
        return QString();
    }
    const QString key = lines.at(chosen).section(QLatin1Char('='), 0, 0);
    const QStringList shown = lines.at(chosen).section(QLatin1Char('='), 1).split(QLatin1Char(','));
    const auto isCopy = [&key, &shown](const QString& line) {
        if (line.startsWith(QLatin1Char('[')) || line.section(QLatin1Char('='), 0, 0).trimmed() != key.trimmed())
            return false;
        const QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        return values.size() == shown.size() &&
               std::equal(values.begin(), values.end(), shown.begin(),
                          [](const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); });
    };
    QStringList values = shown;
    values.swapItemsAt(at - 1, at);
    int copies = -1;  // the chosen list is one of them
    for (int i = 0; i < lines.size(); ++i) {
        if (!isCopy(lines.at(i)))
            continue;
        ++copies;
        lines[i] = lines.at(i).section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + values.join(QLatin1Char(','));
    }
    QString section;
    for (int i = chosen; i >= 0 && section.isEmpty(); --i)
        if (lines.at(i).startsWith(QLatin1Char('[')))
            section = lines.at(i).trimmed();
    *what = QString::fromUtf8("%1 %2 entries %3 and %4 swapped").arg(section, key.trimmed()).arg(at - 1).arg(at);
    if (copies > 0)
        *what += QString::fromUtf8(", and so in every other section carrying that list (%1)").arg(copies);
    return lines.join(QLatin1Char('\n'));
}

// A value a step away from a cell's text, as a person would type it: a number (whole, with
// decimals, or in hexadecimal digits) moved one unit of its last digit towards 0 (0 to one unit),
// in the same form, so a value its limits take wherever they hold the shown one and 0. Empty text
// when the cell shows no number.
QString SteppedCellText(const QString& shown)
{
    const QString text = shown.trimmed();
    const QRegularExpression decimal(QString::fromUtf8("^(-?)([0-9]+)(?:\\.([0-9]+))?$"));
    const QRegularExpression hex(QString::fromUtf8("^(0[xX])?([0-9A-Fa-f]+)$"));
    const auto step = [](qulonglong units, bool isNegative, bool* isNegativeAfter) {
        *isNegativeAfter = isNegative && units > 1;
        return units == 0 ? qulonglong(1) : units - 1;
    };
    if (const QRegularExpressionMatch m = decimal.match(text); m.hasMatch()) {
        const QString fraction = m.captured(3);
        bool isNegative = false;
        const qulonglong units = step((m.captured(2) + fraction).toULongLong(), !m.captured(1).isEmpty(), &isNegative);
        const QString digits = QString::number(units).rightJustified(int(m.captured(2).size() + fraction.size()), QLatin1Char('0'));
        const QString whole = digits.left(digits.size() - fraction.size());
        return (isNegative ? QString::fromUtf8("-") : QString()) + whole +
               (fraction.isEmpty() ? QString() : QString::fromUtf8(".") + digits.right(fraction.size()));
    }
    if (const QRegularExpressionMatch m = hex.match(text); m.hasMatch()) {
        bool isNegative = false;
        QString digits = QString::number(step(m.captured(2).toULongLong(nullptr, 16), false, &isNegative), 16)
                             .rightJustified(int(m.captured(2).size()), QLatin1Char('0'));
        if (m.captured(2) != m.captured(2).toLower())
            digits = digits.toUpper();
        return m.captured(1) + digits;
    }
    return QString();
}

// An edit a person could make on a page, written through it (`EditsShow`): what it is, and the
// steps between the page's Read and its Write. `problem`: why no edit could be made (no run).
struct SPageEdit {
    SCalPage page;
    QString what;
    QStringList steps;
    QString problem;
};

// The instrument is not blind: an edit a person could make, written through the page, must
// change what the handset keeps. The edits of a handset's pages are written in one window from a
// fresh handset, page after page (its page raised, Read, the edit, Write), what the handset keeps
// read between two pages while the window waits (`hostrun::CTurnWindow`): each page is judged by
// what its own Read, edit and Write changed. A run that stops at a page fails that page, and the
// pages after it are written in a window of their own; so is a page whose edit changed nothing
// after another page's (both may keep their data in one record), and judged there. What went wrong per page, empty when the
// edit showed.
QMap<QString, QStringList> EditsShow(const QString& plugin, const QString& profile, const QList<SPageEdit>& edits)
{
    QMap<QString, QStringList> problems;
    QList<SPageEdit> left;
    QList<SPageEdit> alone;  // to be written again in a window of their own
    for (const SPageEdit& edit : edits) {
        if (!edit.problem.isEmpty())
            problems[edit.page.name] << edit.problem;
        else
            left << edit;
    }
    while (!left.isEmpty()) {
        CTestFolders folders;
        const QString state = folders.StateDir();
        quilsim::HeldState before = Held(state);
        hostrun::CTurnWindow window(plugin, profile, state, {},
                                    {{QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1")}});
        int done = 0;  // the pages whose Write the window got through
        QString printed;
        bool isWaiting = window.Wait(&printed);
        for (; isWaiting && done < left.size(); ++done) {
            const SPageEdit& edit = left.at(done);
            window.Give(QStringList{QString::fromUtf8("page ") + edit.page.name,
                                    QString::fromUtf8("click ") + edit.page.buttons.value(QString::fromUtf8("Read"))}
                        << edit.steps << QString::fromUtf8("click ") + edit.page.buttons.value(QString::fromUtf8("Write")));
            isWaiting = window.Wait(&printed);
            if (!isWaiting)
                break;
            const quilsim::HeldState after = Held(state);
            const QStringList changes = HeldChanges(before, after);
            std::printf("%s on %s, %s: %s\n", qPrintable(edit.page.name), qPrintable(profile), qPrintable(edit.what),
                        qPrintable(changes.mid(0, 3).join(QString::fromUtf8("; "))));
            // Pages may keep their data in one record, and make the same edit there (the GSM APC and
            // graphic ramp pages): a page after the first whose edit changed nothing is written again
            // from a fresh handset, in a window of its own, and judged there.
            if (changes.isEmpty() && done > 0)
                alone << edit;
            else if (changes.isEmpty())
                problems[edit.page.name] << QString::fromUtf8(
                                                "an edit written through the page (%1) changed nothing the round trip compares")
                                                .arg(edit.what);
            before = after;
        }
        const int code = window.Close();
        if (done < left.size() && !isWaiting) {
            // The page the window stopped at.
            const QString output = window.Output() + (code != 0 ? QLatin1Char('\n') + QLatin1String(kRunEnded) +
                                                                      window.Ending() + QLatin1Char('\n')
                                                                : QString());
            problems[left.at(done).page.name]
                << QString::fromUtf8("an edit written through the page (%1) failed (%2) at: ")
                           .arg(left.at(done).what, RunEnd(code, output)) +
                       output.section(QString::fromUtf8("step \""), 1).left(600);
            ++done;
        } else if (code != 0 && done > 0) {
            // A window that failed once its pages were done fails its last page.
            const QString output = window.Output() + QLatin1Char('\n') + QLatin1String(kRunEnded) + window.Ending();
            problems[left.at(done - 1).page.name]
                << QString::fromUtf8("an edit written through the page (%1) failed (%2) at: ")
                           .arg(left.at(done - 1).what, RunEnd(code, output)) +
                       output.section(QString::fromUtf8("step \""), 1).left(600);
        }
        left = left.mid(done);
    }
    for (const SPageEdit& edit : alone)
        for (auto [page, said] : EditsShow(plugin, profile, {edit}).toStdMap())
            problems[page] << said;
    return problems;
}

// The edit of a page with files: its exported file with an edit (`EditedFile`), written into
// `folder` and imported. None (std::nullopt) when the file holds no value to edit.
std::optional<SPageEdit> FileEdit(const QString& profile, const SCalPage& page, const QString& exported,
                                  const CTestFolders& folder)
{
    SPageEdit edit{page, QString(), {}, QString()};
    const QString edited = EditedFile(exported, &edit.what);
    if (edited.isEmpty()) {
        std::printf("%s on %s: its file holds no value to edit\n", qPrintable(page.name), qPrintable(profile));
        return std::nullopt;
    }
    const QString file = folder.Path(page.name + QString::fromUtf8("-imported.ini"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(edited.toUtf8()) < 0) {
        edit.problem = QString::fromUtf8("the file to import cannot be written: ") + file;
        return edit;
    }
    edit.steps = QStringList{QString::fromUtf8("file ") + file,
                             QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Import"))};
    return edit;
}

// The edit of a page without files, as a person makes it: the first place of its data that
// `list-cells` names after its Read and that shows a number, typed a step away
// (`SteppedCellText`). Each line: "Cell", the page, the step without its text, what it shows.
// None (std::nullopt) when the page shows no place of its data at all (a table the handset keeps
// no entries of).
std::optional<SPageEdit> CellEdit(const QString& profile, const SCalPage& page, const QStringList& cells)
{
    if (cells.isEmpty()) {
        std::printf("%s on %s: the page shows no place of its data to edit\n", qPrintable(page.name), qPrintable(profile));
        return std::nullopt;
    }
    for (const QString& cell : cells) {
        const QStringList parts = cell.split(QLatin1Char('\t'));
        // A list takes its entries only.
        if (parts.value(4) == QLatin1String("list"))
            continue;
        const QString typed = SteppedCellText(parts.value(3));
        if (typed.isEmpty())
            continue;
        const QString step = parts.value(2) + QLatin1Char(' ') + typed;
        return SPageEdit{page, step + QString::fromUtf8(" (it showed %1)").arg(parts.value(3)), {step}, QString()};
    }
    return SPageEdit{page, QString(), {},
                     QString::fromUtf8("the page shows no place of its data a person can type a number into after its "
                                       "Read (%1), so no edit through it is written")
                         .arg(cells.join(QString::fromUtf8("; ")))};
}

// ---- Every place a person can edit ----

// A place of a page's data a person can edit, as a `list-cells` line names it after the page's
// Read: the step that edits there (without its text), what it shows, and what it takes ("range"
// and the limits of a spin box, "list" and the entries of a list or check box; nothing for a
// table cell that opens an editor of its own, or a line field); for a number place the range list
// it replaces a value it does not allow by ("ranges" and the list, where it is more than its
// limits), and whether it keeps only the values its record holds ("record-values": it shows the
// nearest of those to what was typed).
struct SEditPlace {
    QString page;
    QString step;
    QString shown;
    QString kind;
    QStringList takes;
    QString ranges;
    bool isRecordValues = false;
};

SEditPlace EditPlace(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    SEditPlace place{parts.value(1), parts.value(2), parts.value(3), parts.value(4), parts.mid(5)};
    if (place.kind == QLatin1String("list"))
        return place;
    QStringList rest = parts.mid(4);
    if (!rest.isEmpty() && rest.last() == QLatin1String("record-values")) {
        place.isRecordValues = true;
        rest.removeLast();
    }
    if (rest.size() >= 2 && rest.at(rest.size() - 2) == QLatin1String("ranges")) {
        place.ranges = rest.last();
        rest = rest.mid(0, rest.size() - 2);
    }
    place.kind = rest.value(0);
    place.takes = rest.mid(1);
    return place;
}

// The entries of a range list ("low~high" ranges and single values, comma separated), each as
// its low and high end.
QList<std::pair<double, double>> RangeEntries(const QString& ranges)
{
    QList<std::pair<double, double>> entries;
    for (const QString& entry : ranges.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString low = entry.section(QLatin1Char('~'), 0, 0).trimmed();
        const QString high = entry.contains(QLatin1Char('~')) ? entry.section(QLatin1Char('~'), 1, 1).trimmed() : low;
        entries << std::make_pair(low.toDouble(), high.toDouble());
    }
    return entries;
}

// The texts a person could put there in place of what it shows, in the order they are tried
// (the next when a box does not take one): a list's next entry; a number moved by one of its
// whole units towards 0 (from 0 to 1) and away from it, then a number with decimals by one unit
// of its last digit (values a record keeping a binary fraction holds too), a whole number by ten
// towards 0, each in the form it is shown and within the box's limits and its range list (where
// the list allows none of them, the value it allows nearest to the shown one); a hexadecimal text
// moved by one. None when the place shows nothing to move.
QStringList EditCandidates(const SEditPlace& place)
{
    if (place.kind == QLatin1String("list")) {
        if (place.takes.size() < 2)
            return {};
        const int at = int(place.takes.indexOf(place.shown));
        return {place.takes.at((at + 1) % int(place.takes.size()))};
    }
    const QString text = place.shown.trimmed();
    const QRegularExpression decimal(QString::fromUtf8("^(-?)([0-9]+)(?:\\.([0-9]+))?$"));
    const QRegularExpression hex(QString::fromUtf8("^(0[xX])?([0-9A-Fa-f]+)$"));
    QStringList candidates;
    if (const QRegularExpressionMatch m = decimal.match(text); m.hasMatch()) {
        const int decimals = int(m.captured(3).size());
        qlonglong scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const qlonglong units = (m.captured(1).isEmpty() ? 1 : -1) * (m.captured(2) + m.captured(3)).toLongLong();
        const auto shownAs = [decimals, scale](qlonglong value) {
            const qlonglong magnitude = value < 0 ? -value : value;
            QString out = (value < 0 ? QString::fromUtf8("-") : QString()) + QString::number(magnitude / scale);
            if (decimals > 0)
                out += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
            return out;
        };
        // A whole number last goes ten units towards 0: a box may take a set of values around the
        // shown one (PCL 5 to 19 beside the -1 of an unused entry).
        QList<qlonglong> steps = {scale, decimals > 0 ? 1 : 10 * scale};
        for (const qlonglong step : steps) {
            const qlonglong towards = units > 0 ? units - step : units < 0 ? units + step : step;
            const qlonglong away = units >= 0 ? units + step : units - step;
            for (const qlonglong value : decimals > 0 || step == scale ? QList<qlonglong>{towards, away}
                                                                       : QList<qlonglong>{towards}) {
                const double shown = double(value) / double(scale);
                const bool isWithin = place.kind != QLatin1String("range") ||
                                      (shown >= place.takes.value(0).toDouble() && shown <= place.takes.value(1).toDouble());
                if (isWithin && !candidates.contains(shownAs(value)))
                    candidates << shownAs(value);
            }
        }
        if (place.ranges.isEmpty())
            return candidates;
        // A range list puts its fallback in place of a value it does not allow.
        const QList<std::pair<double, double>> entries = RangeEntries(place.ranges);
        const auto isAllowed = [&entries](double value) {
            return std::any_of(entries.begin(), entries.end(),
                               [value](const std::pair<double, double>& e) { return value >= e.first && value <= e.second; });
        };
        QStringList allowed;
        for (const QString& candidate : candidates)
            if (isAllowed(candidate.toDouble()))
                allowed << candidate;
        if (!allowed.isEmpty())
            return allowed;
        // The allowed value nearest to the shown one, other than it, in its form and within its
        // box's limits.
        std::optional<qlonglong> nearest;
        const auto consider = [&](qlonglong value) {
            const double shown = double(value) / double(scale);
            const bool isWithin = place.kind != QLatin1String("range") ||
                                  (shown >= place.takes.value(0).toDouble() && shown <= place.takes.value(1).toDouble());
            if (value == units || !isWithin || !isAllowed(shown))
                return;
            const auto distance = [units](qlonglong v) { return v > units ? v - units : units - v; };
            if (!nearest || distance(value) < distance(*nearest))
                nearest = value;
        };
        for (const std::pair<double, double>& e : entries) {
            const qlonglong low = qlonglong(std::ceil(e.first * double(scale) - 1e-6));
            const qlonglong high = qlonglong(std::floor(e.second * double(scale) + 1e-6));
            if (low > high)
                continue;
            const qlonglong at = std::clamp(units, low, high);
            consider(at);
            if (at > low)
                consider(at - 1);
            if (at < high)
                consider(at + 1);
        }
        return nearest ? QStringList{shownAs(*nearest)} : QStringList();
    }
    if (const QRegularExpressionMatch m = hex.match(text); m.hasMatch()) {
        const qulonglong value = m.captured(2).toULongLong(nullptr, 16);
        for (const qulonglong moved : {value > 0 ? value - 1 : value + 1, value + 1}) {
            QString digits = QString::number(moved, 16).rightJustified(int(m.captured(2).size()), QLatin1Char('0'));
            if (m.captured(2) != m.captured(2).toLower())
                digits = digits.toUpper();
            if (!candidates.contains(m.captured(1) + digits))
                candidates << m.captured(1) + digits;
        }
    }
    return candidates;
}

// Whether a place shows the text put there: the same number (in whatever form the box shows it),
// the same hexadecimal value, else the same text.
bool ShowsText(const QString& shown, const QString& text)
{
    bool isNumber = false;
    bool isShownNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    const double shownValue = shown.trimmed().toDouble(&isShownNumber);
    if (isNumber && isShownNumber)
        return std::abs(value - shownValue) <= 1e-9 * std::max(1.0, std::abs(value));
    bool isHex = false;
    bool isShownHex = false;
    const qulonglong word = text.trimmed().toULongLong(&isHex, 16);
    const qulonglong shownWord = shown.trimmed().toULongLong(&isShownHex, 16);
    if (isHex && isShownHex)
        return word == shownWord;
    return shown.trimmed() == text.trimmed();
}

// Places awaiting mends of their own: their edit does not arrive yet. A place of a cell ("<handset>
// <page class>") that `cell` matches, whose step `place` matches and whose edit did not arrive, is
// reported as a skip naming the fault; an entry met on a page whose places all arrive fails, to be
// taken off the list.
struct SAwaitingEdit {
    const char* cell;   // a pattern of the cell
    const char* place;  // a pattern of the place's step
    const char* fault;
};
// None await their mends now; an entry is {"^<handset> <page class>$", "<step pattern>", "why"}.
const std::vector<SAwaitingEdit> kAwaitingEdits = {};

const SAwaitingEdit* AwaitingEdit(const QString& profile, const SEditPlace& place)
{
    for (const SAwaitingEdit& entry : kAwaitingEdits)
        if (QRegularExpression(QLatin1String(entry.cell)).match(profile + QLatin1Char(' ') + place.page).hasMatch() &&
            QRegularExpression(QLatin1String(entry.place)).match(place.step).hasMatch())
            return &entry;
    return nullptr;
}

// What the edit of every place of some pages did.
struct SEditSweep {
    QMap<QString, QStringList> problems;  // page -> the edits that did not arrive, or why a run failed
    QMap<QString, QStringList> awaited;   // page -> those on kAwaitingEdits
    QMap<QString, QSet<const SAwaitingEdit*>> met;  // page -> the kAwaitingEdits entries whose places did not arrive
    QMap<QString, int> edits;             // page -> its edits that arrived

    // What `other` found on the page, in place of what this one did.
    void Take(const QString& page, const SEditSweep& other)
    {
        problems.remove(page);
        awaited.remove(page);
        met.remove(page);
        edits.remove(page);
        if (other.problems.contains(page))
            problems.insert(page, other.problems.value(page));
        if (other.awaited.contains(page))
            awaited.insert(page, other.awaited.value(page));
        if (other.met.contains(page))
            met.insert(page, other.met.value(page));
        edits.insert(page, other.edits.value(page));
    }
    int Edits() const
    {
        int count = 0;
        for (const int each : edits)
            count += each;
        return count;
    }
};

// The `list-cells` lines of a host run's output by page and step.
QMap<QString, QMap<QString, SEditPlace>> PlacesOf(const QString& output)
{
    QMap<QString, QMap<QString, SEditPlace>> places;
    for (const QStringList& lines : CellLines(output))
        for (const QString& line : lines) {
            const SEditPlace place = EditPlace(line);
            places[place.page].insert(place.step, place);
        }
    return places;
}

// Each place of the pages (`cells`: their `list-cells` lines after a Read on a fresh handset) is
// edited as a person would: on a fresh handset every page is read, each of its places takes a
// text of its own (`EditCandidates`; its lists last), the page lists its places and is written;
// what the handset keeps must change, and a new Read in a window of its own must show every edit
// the boxes took. A box that did not take its text has the next one tried in the next round; a
// box that takes none of them is named, as is an edit that does not come back. An edit may turn
// off a place edited after it on its page (a level that leaves fewer modes in use): the edits
// before that place go to the next round, so each place is edited while the edits before it leave
// it on; a place that is off with no edit before it is named. Every column of a table
// (`isEveryColumn`), else its first and its last.
SEditSweep EditPlacesTogether(const QString& plugin, const QString& profile, const QList<SCalPage>& pages,
                              const QMap<QString, QStringList>& cells, bool isEveryColumn)
{
    SEditSweep sweep;
    struct STried {
        SEditPlace place;
        QStringList candidates;
        int next = 0;
    };
    // Page by page, the numbers and texts, then the lists (a list a box follows may change what
    // was typed there: that box is tried again in the next round, without the lists).
    QList<STried> group;
    for (const SCalPage& page : pages) {
        QStringList lines = cells.value(page.name);
        if (!isEveryColumn) {
            // A table's first and last column.
            QMap<QString, QStringList> columns;
            for (const QString& line : lines)
                if (EditPlace(line).step.startsWith(QLatin1String("edit ")))
                    columns[EditPlace(line).step.section(QLatin1Char(' '), 1, 1)] << line;
            for (const QStringList& table : columns)
                for (int i = 1; i + 1 < table.size(); ++i)
                    lines.removeOne(table.at(i));
        }
        QList<STried> lists;
        for (const QString& line : lines) {
            STried tried{EditPlace(line), {}, 0};
            tried.candidates = EditCandidates(tried.place);
            if (tried.candidates.isEmpty())
                continue;
            if (tried.place.kind == QLatin1String("list"))
                lists << tried;
            else
                group << tried;
        }
        group << lists;
    }
    const auto pageOf = [&pages](const QString& name) {
        for (const SCalPage& page : pages)
            if (page.name == name)
                return page;
        return SCalPage{};
    };
    const auto fault = [&](const SEditPlace& place, const QString& what) {
        if (const SAwaitingEdit* entry = AwaitingEdit(profile, place)) {
            sweep.met[place.page].insert(entry);
            sweep.awaited[place.page] << what + QString::fromUtf8(" (awaiting: %1)").arg(QLatin1String(entry->fault));
        } else {
            sweep.problems[place.page] << what;
        }
    };
    const auto pageIndex = [&pages](const QString& name) {
        for (int i = 0; i < pages.size(); ++i)
            if (pages.at(i).name == name)
                return i;
        return int(pages.size());
    };
    QList<STried> later;  // edits that turned off a place after them, for the next round
    while (!group.isEmpty()) {
        QStringList editSteps;
        QStringList readSteps;
        QString lastPage;
        for (const STried& tried : group) {
            const SCalPage page = pageOf(tried.place.page);
            if (page.name != lastPage) {
                if (!lastPage.isEmpty())
                    editSteps << QString::fromUtf8("list-cells") << QString::fromUtf8("click ") + pageOf(lastPage).buttons.value("Write");
                editSteps << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read");
                readSteps << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read")
                          << QString::fromUtf8("list-cells");
                lastPage = page.name;
            }
            editSteps << tried.place.step + QLatin1Char(' ') + tried.candidates.at(tried.next);
        }
        editSteps << QString::fromUtf8("list-cells") << QString::fromUtf8("click ") + pageOf(lastPage).buttons.value("Write");
        CTestFolders folders;
        const QString state = folders.StateDir();
        QString output;
        const quilsim::HeldState before = Held(state);
        const int code = RunHostOn(plugin, profile, state, editSteps, &output);
        const QStringList changes = HeldChanges(before, Held(state));
        if (code != 0) {
            const QString failed = output.section(QString::fromUtf8("step \""), 1).left(600);
            int at = -1;
            for (int i = 0; i < group.size(); ++i)
                if (failed.startsWith(group.at(i).place.step + QLatin1Char(' ')))
                    at = i;
            const QString page = at >= 0 ? group.at(at).place.page : group.first().place.page;
            // The Read left the place on: an edit before it on its page turned it off.
            int first = at;
            while (first > 0 && group.at(first - 1).place.page == page)
                --first;
            if (at > first && failed.section(QLatin1Char('\n'), 0, 0).contains(QLatin1String(" is disabled"))) {
                later << group.mid(first, at - first);
                group = group.mid(0, first) + group.mid(at);
                continue;
            }
            sweep.problems[page] << QString::fromUtf8("the edit of its places failed (%1) at: ").arg(RunEnd(code, output)) + failed;
            break;
        }
        const QMap<QString, QMap<QString, SEditPlace>> edited = PlacesOf(output);
        QString reread;
        const int readCode = RunHostOn(plugin, profile, state, readSteps, &reread);
        if (readCode != 0) {
            sweep.problems[group.first().place.page]
                << QString::fromUtf8("the new Read failed (%1) at: ").arg(RunEnd(readCode, reread)) +
                       reread.section(QString::fromUtf8("step \""), 1).left(600);
            break;
        }
        const QMap<QString, QMap<QString, SEditPlace>> shown = PlacesOf(reread);
        QList<STried> again;
        int taken = 0;
        for (STried& tried : group) {
            const QString typed = tried.candidates.at(tried.next);
            const QString what = tried.place.step + QLatin1Char(' ') + typed +
                                 QString::fromUtf8(" (it showed %1)").arg(tried.place.shown);
            const auto after = edited.value(tried.place.page).constFind(tried.place.step);
            // A box that keeps only its record's values shows the nearest of them to what was typed:
            // that is the value it took, where it moved from what it showed.
            const bool isTaken = after != edited.value(tried.place.page).constEnd() &&
                                 (ShowsText(after->shown, typed) ||
                                  (tried.place.isRecordValues && !ShowsText(after->shown, tried.place.shown)));
            if (!isTaken) {
                if (++tried.next < tried.candidates.size()) {
                    again << tried;
                    continue;
                }
                fault(tried.place, what + QString::fromUtf8(": the box takes none of %1, it shows %2")
                                              .arg(tried.candidates.join(QString::fromUtf8(", ")),
                                                   after == edited.value(tried.place.page).constEnd()
                                                       ? QString::fromUtf8("no such place after the edits")
                                                       : after->shown));
                continue;
            }
            ++taken;
            const auto back = shown.value(tried.place.page).constFind(tried.place.step);
            if (back == shown.value(tried.place.page).constEnd())
                fault(tried.place, what + QString::fromUtf8(": a new Read offers no such place"));
            else if (!ShowsText(back->shown, after->shown))
                fault(tried.place, what + QString::fromUtf8(": the box took %1, a new Read shows %2").arg(after->shown, back->shown));
            else
                ++sweep.edits[tried.place.page];
        }
        if (taken > 0 && changes.isEmpty())
            sweep.problems[group.first().place.page]
                << QString::fromUtf8("%1 edits the boxes took changed nothing the handset keeps").arg(taken);
        // Page by page as before: a page's edits that were tried again, then those that waited.
        group = again + later;
        later.clear();
        std::stable_sort(group.begin(), group.end(), [&pageIndex](const STried& a, const STried& b) {
            return pageIndex(a.place.page) < pageIndex(b.place.page);
        });
    }
    return sweep;
}

// The edits of every place of the pages in one window (`EditPlacesTogether`). Pages may write one
// record between them (a page's Write then carries its own Read of what another wrote before):
// a page with an edit that did not arrive so (and is not on kAwaitingEdits) is edited again in a
// window of its own, which decides.
SEditSweep EditEveryPlace(const QString& plugin, const QString& profile, const QList<SCalPage>& pages,
                          const QMap<QString, QStringList>& cells, bool isEveryColumn)
{
    SEditSweep sweep = EditPlacesTogether(plugin, profile, pages, cells, isEveryColumn);
    if (pages.size() < 2)
        return sweep;
    for (const SCalPage& page : pages)
        if (sweep.problems.contains(page.name))
            sweep.Take(page.name, EditPlacesTogether(plugin, profile, {page}, cells, isEveryColumn));
    return sweep;
}

// All pages of the plug-in on the handset in one window. When anything went wrong the fault is
// put to its cell: a run that stopped at a page's step, the handset unchanged, is that page's, and
// the pages after it run on in a window of their own; a changed handset has each page of the run
// run again alone.
// The places a person can edit on each page of a plug-in on a handset ("plug-in|handset" ->
// page -> its `list-cells` lines after its Read on a fresh handset), as the handset's own run
// (`RunRow`) found them, for the other tests of the program on that handset.
QMap<QString, QMap<QString, QStringList>>& KeptCells()
{
    static QMap<QString, QMap<QString, QStringList>> kept;
    return kept;
}

SRowRun RunRow(const QString& plugin, const QString& profile, const SCalListing& listing, int turn)
{
    SRowRun row{plugin, profile, {}, {}};
    const auto pairs = IsFullSet() ? ListAfterChanges(plugin, profile, listing)
                                   : QMap<QString, QMap<QString, QList<SCalSelector>>>();
    QMap<QString, QList<SCombination>> combinations;
    for (int p = 0; p < listing.pages.size(); ++p) {
        const SCalPage& page = listing.pages.at(p);
        row.pages << page.name;
        combinations.insert(page.name, Combinations(listing.selectors.value(page.name), turn + p, pairs.value(page.name)));
    }
    int count = 0;
    for (const QList<SCombination>& each : combinations)
        count += int(each.size());
    std::printf("%s on %s: %d pages, %d selector combinations beyond the first entries\n", qPrintable(profile),
                qPrintable(plugin), int(listing.pages.size()), count);
    QMap<QString, QString> exports;  // page -> its Export
    QMap<QString, QStringList> cells;  // page -> its places a person can edit
    const auto alone = [&](const SCalPage& page) {
        SPagesRun own = RunPages(plugin, profile, {page}, combinations, listing.pageLines, false);
        row.written += own.written;
        for (auto it = own.exports.begin(); it != own.exports.end(); ++it)
            exports.insert(it.key(), it.value());
        for (auto it = own.cells.begin(); it != own.cells.end(); ++it)
            cells.insert(it.key(), it.value());
        // A page that shows what it cannot take stops there: the whole set tells what its Write
        // and its files do with the handset too.
        if (IsFullSet() && own.failedAt == 0 && own.problems.first().contains(QLatin1String("at: expect-unmarked")))
            own.problems << RunPages(plugin, profile, {page}, combinations, listing.pageLines, false, false).problems;
        if (!own.problems.isEmpty())
            row.problems.insert(page.name, own.problems);
        return !own.problems.isEmpty();
    };
    QList<SCalPage> remaining = listing.pages;
    bool isFirst = true;
    while (!remaining.isEmpty()) {
        const SPagesRun run = RunPages(plugin, profile, remaining, combinations, listing.pageLines, isFirst);
        row.written += run.written;
        for (auto it = run.exports.begin(); it != run.exports.end(); ++it)
            exports.insert(it.key(), it.value());
        for (auto it = run.cells.begin(); it != run.cells.end(); ++it)
            cells.insert(it.key(), it.value());
        if (run.problems.isEmpty())
            break;
        if (isFirst && run.problems.first().startsWith(QLatin1String("the window lists other pages")))
            row.problems.insert(QString(), {run.problems.first()});
        isFirst = false;
        const int stopped = run.failedAt >= 0 ? std::min(run.failedAt, int(remaining.size()) - 1)
                                              : int(remaining.size()) - 1;
        if (!run.isChanged && run.failedAt >= 0) {
            row.problems[remaining.at(stopped).name] << run.problems.filter(QLatin1String("the run failed"));
        } else if (!run.isChanged) {
            for (auto it = run.badExports.begin(); it != run.badExports.end(); ++it)
                row.problems[it.key()] << it.value();
        } else {
            bool isPut = false;
            for (int p = 0; p <= stopped; ++p)
                isPut = alone(remaining.at(p)) || isPut;
            if (!isPut)
                row.problems[QString()] << run.problems;
        }
        remaining = remaining.mid(stopped + 1);
    }
    for (auto it = cells.begin(); it != cells.end(); ++it)
        KeptCells()[plugin + QLatin1Char('|') + profile].insert(it.key(), it.value());
    // An edit written through a page shows: through every page in the whole set (an edit of its
    // exported file, imported; a page without files has a cell typed into), in the fixed spread
    // through each page class once in a test program (the first handset of its suite's spread
    // that shows it, the suites being the test programs ctest runs; `CiSpread` meets every page
    // class of the suite).
    static QSet<QString> editedClasses;
    const CTestFolders editFiles;
    QList<SPageEdit> edits;
    for (const SCalPage& page : listing.pages) {
        const bool hasFiles = HasFiles(page);
        if (!(hasFiles ? exports.contains(page.name) : cells.contains(page.name)) || !row.problems.value(page.name).isEmpty() ||
            (!IsFullSet() && editedClasses.contains(page.name)))
            continue;
        const std::optional<SPageEdit> edit = hasFiles ? FileEdit(profile, page, exports.value(page.name), editFiles)
                                                       : CellEdit(profile, page, cells.value(page.name));
        // A handset whose page holds nothing to edit leaves the class to the next one.
        if (!edit)
            continue;
        editedClasses.insert(page.name);
        edits << *edit;
    }
    const QMap<QString, QStringList> editProblems = EditsShow(plugin, profile, edits);
    for (auto it = editProblems.begin(); it != editProblems.end(); ++it)
        row.problems[it.key()] << it.value();
    // Every place a person can edit on a page arrives: on every page in the whole set, in the
    // fixed spread on each page class once in a test program (the first handset of its suite's
    // spread whose page offers a place to edit).
    static QSet<QString> sweptClasses;
    QList<SCalPage> sweep;
    for (const SCalPage& page : listing.pages) {
        if (cells.value(page.name).isEmpty() || !row.problems.value(page.name).isEmpty() ||
            (!IsFullSet() && sweptClasses.contains(page.name)))
            continue;
        sweptClasses.insert(page.name);
        row.sweptPages.insert(page.name);
        sweep << page;
    }
    if (!sweep.isEmpty()) {
        QElapsedTimer took;
        took.start();
        const SEditSweep edits = EditEveryPlace(plugin, profile, sweep, cells, IsFullSet());
        std::printf("%s on %s: %d edits arrived on %d pages (%lld ms)\n", qPrintable(profile), qPrintable(plugin),
                    edits.Edits(), int(sweep.size()), qlonglong(took.elapsed()));
        for (auto it = edits.problems.begin(); it != edits.problems.end(); ++it)
            row.problems[it.key()] << it.value();
        row.awaitedEdits = edits.awaited;
        for (const QSet<const SAwaitingEdit*>& met : edits.met)
            row.metAwaiting += met;
    }
    return row;
}

// The verdict over a handset's rows: a cell on kAwaitingSeedAndPageMends that went wrong is
// reported as a skip, one that keeps its handset fails (to be taken off the list), any other
// cell that went wrong fails.
void Judge(const QString& profile, const QList<SRowRun>& rows)
{
    QStringList awaited;
    for (const SRowRun& row : rows) {
        for (const QString& page : row.pages) {
            const QString cell = profile + QLatin1Char(' ') + page;
            const bool isAwaiting =
                kAwaitingSeedAndPageMends.contains(cell) || (IsFullSet() && kAwaitingInTheWholeSet.contains(cell));
            const QStringList problems = row.problems.value(page);
            if (isAwaiting && problems.isEmpty())
                ADD_FAILURE() << cell.toStdString() << " (" << row.plugin.toStdString()
                              << ") keeps its handset now: take it off kAwaitingSeedAndPageMends";
            else if (isAwaiting)
                awaited << cell + QString::fromUtf8(" (") + row.plugin + QString::fromUtf8("): ") +
                               problems.join(QString::fromUtf8("\n  "));
            else
                EXPECT_TRUE(problems.isEmpty()) << cell.toStdString() << " (" << row.plugin.toStdString() << "):\n  "
                                                << problems.join(QString::fromUtf8("\n  ")).toStdString();
        }
        for (auto it = row.awaitedEdits.begin(); it != row.awaitedEdits.end(); ++it)
            awaited << profile + QLatin1Char(' ') + it.key() + QString::fromUtf8(" (") + row.plugin +
                           QString::fromUtf8("): ") + it.value().join(QString::fromUtf8("\n  "));
        // An entry of kAwaitingEdits whose cell was edited here and whose places all arrived.
        for (const SAwaitingEdit& entry : kAwaitingEdits) {
            const QRegularExpression cell(QLatin1String(entry.cell));
            for (const QString& page : row.sweptPages)
                if (cell.match(profile + QLatin1Char(' ') + page).hasMatch() && !row.metAwaiting.contains(&entry))
                    ADD_FAILURE() << profile.toStdString() << " " << page.toStdString() << " " << entry.place << " ("
                                  << row.plugin.toStdString() << "): its edits arrive now: take it off kAwaitingEdits";
        }
        EXPECT_TRUE(row.problems.value(QString()).isEmpty())
            << profile.toStdString() << " (" << row.plugin.toStdString() << "), all pages together:\n  "
            << row.problems.value(QString()).join(QString::fromUtf8("\n  ")).toStdString();
    }
    if (!awaited.isEmpty() && !::testing::Test::HasFailure())
        GTEST_SKIP() << "awaiting their mends (kAwaitingSeedAndPageMends, kAwaitingEdits):\n"
                     << awaited.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : awaited)
        std::printf("awaiting their mends: %s\n", qPrintable(line));
}

// The plug-ins of kRfPlugins that serve the handset with calibration pages, in order (with
// `isFirstOnly` the first of them only), and those whose window neither declined the handset nor
// opened on it (looked at up to the first that serves it, with `isFirstOnly`).
struct SServing {
    QStringList plugins;
    QStringList failed;
};

std::string FamilySuite(const QString& handset);

// The listings `Serving` reads on the handsets of the profile's family suite, asked of each
// plug-in at once for all of them (`hostrun::ListOnFreshHandsets`): with `isFirstOnly` those of
// the handsets no plug-in before it served.
void ListTheSuite(const QString& profile, bool isFirstOnly)
{
    static QSet<QString> listed;
    const std::string suite = FamilySuite(profile);
    const QString key = QString::fromStdString(suite) + (isFirstOnly ? QString::fromUtf8("|first") : QString());
    if (listed.contains(key))
        return;
    listed.insert(key);
    QStringList left;
    for (const QString& handset : ExampleHandsets())
        if (FamilySuite(handset) == suite)
            left << handset;
    left.removeAll(profile);
    left.prepend(profile);
    for (const char* plugin : kRfPlugins) {
        hostrun::ListOnFreshHandsets(QLatin1String(plugin), left);
        QStringList unserved;
        for (const QString& handset : left) {
            const SCalListing& listing = CalListing(QLatin1String(plugin), handset);
            if (!isFirstOnly || listing.code != 0 || listing.pages.isEmpty())
                unserved << handset;
        }
        left = unserved;
    }
}

SServing Serving(const QString& profile, bool isFirstOnly)
{
    ListTheSuite(profile, isFirstOnly);
    SServing serving;
    for (const char* plugin : kRfPlugins) {
        const SCalListing& listing = CalListing(QLatin1String(plugin), profile);
        if (listing.code == kDeclined)
            continue;
        if (listing.code != 0)
            serving.failed << QLatin1String(plugin);
        if (listing.code != 0 || listing.pages.isEmpty())
            continue;
        serving.plugins << QLatin1String(plugin);
        if (isFirstOnly)
            break;
    }
    return serving;
}

// The plug-ins that serve the handset with calibration pages, as listed; the fixed spread takes
// the first only. A window that did not open, or opened with problems, fails here.
QStringList ServingPlugins(const QString& profile, bool isFirstOnly)
{
    const SServing serving = Serving(profile, isFirstOnly);
    for (const QString& plugin : serving.failed) {
        const SCalListing& listing = CalListing(plugin, profile);
        EXPECT_EQ(listing.code, 0) << plugin.toStdString() << " on " << profile.toStdString() << ":\n"
                                   << listing.output.toStdString();
    }
    return serving.plugins;
}

// ---- The CI spread: the handsets whose runs together meet every page class and record form ----
//
// Outside the whole set a handset's test runs only when the spread of its suite needs it: the
// handsets of the suite are chosen in turn, each time the one whose key adds the most parts the
// ones chosen before do not meet (the earliest in the folder's order of those that add as many),
// until they meet every part of every handset of the suite. A handset's key is its page classes
// ("page <class>", of the first plug-in that serves it, as its listing shows them) and the forms
// of the records the console's back-up of a fresh handset reads from it ("record <name> <size>",
// served with QUIL_SIM_KEEP_SERVED). A window that only Reads each page names the very forms the
// handset's run writes (its Reads serve what its Writes write, at the first entries as at every
// other), but costs about as much as leaving the run out saves; the back-up, a fifth of that,
// reads most of the records the pages write, and others beside. The whole set checks that the
// spread meets every page class and every form the pages read on every handset
// (`TheCiSpreadMeetsEveryPageClassAndRecordForm`), and that each run writes only forms its Reads
// name. The spread is chosen per suite (a test program ctest runs), from the suite's handsets and
// their keys alone: the same whatever tests run and in whatever order.

// What a handset shows the spread, without its run.
struct SHandsetKey {
    bool isServed = false;  // a plug-in shows a calibration page on it
    bool isKnown = false;   // its listings and its back-up went well (else it runs whatever the others meet)
    QSet<QString> parts;    // "page <class>" and "record <name> <size>"
    QString backup;         // the text of the console's back-up of the fresh handset's modem
};

// The parts of a plug-in's listing: its calibration pages' classes.
QSet<QString> PageParts(const SCalListing& listing)
{
    QSet<QString> parts;
    for (const SCalPage& page : listing.pages)
        parts << QString::fromUtf8("page ") + page.name;
    return parts;
}

// A handset's key: the listings (`Serving`, the first plug-in that serves it; a failed one is
// reported by the handset's own test) and the console's back-up of a fresh handset.
const SHandsetKey& HandsetKey(const QString& profile)
{
    static QMap<QString, SHandsetKey> kept;
    const auto found = kept.constFind(profile);
    if (found != kept.constEnd())
        return *found;
    SHandsetKey key;
    const SServing serving = Serving(profile, true);
    key.isKnown = serving.failed.isEmpty();
    key.isServed = !serving.plugins.isEmpty();
    if (key.isServed) {
        key.parts = PageParts(CalListing(serving.plugins.first(), profile));
        CTestFolders own;
        CProgramRun console(hostrun::HandsetConsole());
        console.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        key.isKnown = ModemBackup(console, profile, own.StateDir()) == 0 && key.isKnown;
        key.backup = QString::fromUtf8(CTestFolders::ReadFile(console.Path(QString::fromUtf8("out/backup.ini"))));
        key.parts += RecordForms(Held(own.StateDir()), true);
    }
    return *kept.insert(profile, key);
}

using quiltest::ChooseSpread;
using quiltest::SSpread;

std::string FamilySuite(const QString& handset);

// The spread of a family suite's handsets that a plug-in serves, from their keys; a handset
// without a known key is always in it.
const SSpread& CiSpread(const std::string& suite)
{
    static std::map<std::string, SSpread> kept;
    const auto found = kept.find(suite);
    if (found != kept.end())
        return found->second;
    QList<QPair<QString, QSet<QString>>> handsets;
    QSet<QString> always;
    for (const QString& profile : ExampleHandsets()) {
        if (FamilySuite(profile) != suite)
            continue;
        const SHandsetKey& key = HandsetKey(profile);
        if (!key.isServed && key.isKnown)
            continue;
        handsets.append({profile, key.parts});
        if (!key.isKnown)
            always << profile;
    }
    const SSpread spread = ChooseSpread(handsets, always);
    QStringList left;
    for (auto it = spread.coveredBy.begin(); it != spread.coveredBy.end(); ++it)
        left << it.key();
    std::printf("The spread of %s: %s; left out: %s\n", suite.c_str(), qPrintable(spread.chosen.join(QString::fromUtf8(", "))),
                qPrintable(left.join(QString::fromUtf8(", "))));
    return kept.emplace(suite, spread).first->second;
}

// The forms of the records a window reads when it Reads each page of the plug-in's listing once,
// at its first entries, on a fresh handset (`RecordForms`): the forms the handset's run writes,
// at those entries and at every other.
const QSet<QString>& ReadForms(const QString& plugin, const QString& profile)
{
    static QMap<QString, QSet<QString>> kept;
    const QString name = plugin + QLatin1Char('|') + profile;
    const auto found = kept.constFind(name);
    if (found != kept.constEnd())
        return *found;
    QStringList steps;
    for (const SCalPage& page : CalListing(plugin, profile).pages)
        steps << QString::fromUtf8("page ") + page.name
              << QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Read"));
    CTestFolders own;
    QString output;
    const int code = RunHostOn(plugin, profile, own.StateDir(), steps, &output);
    EXPECT_EQ(code, 0) << "the Reads of " << plugin.toStdString() << " on " << profile.toStdString() << ": "
                       << output.section(QString::fromUtf8("step \""), 1).left(600).toStdString();
    return *kept.insert(name, RecordForms(Held(own.StateDir()), true));
}

// Which handsets the spread takes, and what it tells of the rest: the handsets in order, each
// with its parts, the ones always taken, what the spread chooses and which chosen handsets meet
// each one left out.
TEST(HostCalDataRoundTripSpread, ChoosesInTurnTheHandsetsThatMeetTheMostPartsNotMetYet)
{
    using SHandsets = QList<QPair<QString, QSet<QString>>>;
    const auto parts = [](const char* text) {
        QSet<QString> out;
        for (const QString& part : QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out << part;
        return out;
    };
    const auto handsets = [&parts](std::initializer_list<std::pair<const char*, const char*>> list) {
        SHandsets out;
        for (const auto& each : list)
            out.append({QString::fromUtf8(each.first), parts(each.second)});
        return out;
    };
    const auto names = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    struct SCase {
        const char* what;
        SHandsets handsets;
        const char* always;
        const char* chosen;
        std::map<std::string, const char*> coveredBy;
    };
    const SCase cases[] = {
        {"the one that adds the most first, a handset whose parts are met left out",
         handsets({{"a", "p1 r1"}, {"b", "p1 p2 r1 r2"}, {"c", "p2 r3"}, {"d", "p1 r2"}}), "", "b c", {{"a", "b"}, {"d", "b"}}},
        {"of those that add as many the earliest; one whose parts two others meet names both",
         handsets({{"a", "p1 r1"}, {"b", "p2 r2"}, {"c", "p1 r2"}}), "", "a b", {{"c", "a b"}}},
        {"the same parts twice: the first runs",
         handsets({{"x", "p1 r1"}, {"y", "p1 r1"}}), "", "x", {{"y", "x"}}},
        {"a handset without a known key runs first, and what it meets counts",
         handsets({{"a", "p1 r1 r2"}, {"b", "p1"}, {"c", "r2 r3"}}), "b", "b a c", {}},
        {"a handset that adds nothing to those always taken is left out",
         handsets({{"a", "p1"}, {"b", "p1 r1"}}), "b", "b", {{"a", "b"}}},
        {"no handsets", SHandsets(), "", "", {}},
    };
    for (const SCase& c : cases) {
        QSet<QString> always;
        for (const QString& name : names(c.always))
            always << name;
        const SSpread spread = ChooseSpread(c.handsets, always);
        EXPECT_EQ(spread.chosen, names(c.chosen)) << c.what;
        QMap<QString, QStringList> expected;
        for (const auto& each : c.coveredBy)
            expected.insert(QString::fromStdString(each.first), names(each.second));
        EXPECT_EQ(spread.coveredBy, expected) << c.what;
        // Together they meet every part of every handset.
        QSet<QString> every;
        QSet<QString> met;
        for (const auto& handset : c.handsets) {
            every += handset.second;
            if (spread.chosen.contains(handset.first))
                met += handset.second;
        }
        EXPECT_EQ(met, every) << c.what;
        // The choice depends on the handsets and their parts, not on the order of a part's set.
        SHandsets rebuilt;
        for (const auto& handset : c.handsets) {
            QStringList sorted = handset.second.values();
            std::sort(sorted.rbegin(), sorted.rend());
            QSet<QString> again;
            for (const QString& part : sorted)
                again << part;
            rebuilt.append({handset.first, again});
        }
        const SSpread again = ChooseSpread(rebuilt, always);
        EXPECT_EQ(again.chosen, spread.chosen) << c.what;
        EXPECT_EQ(again.coveredBy, spread.coveredBy) << c.what;
    }
}

// ---- Every cell a Read shows is the value the handset holds ----
//
// What the handset holds is what the console's back-up of the fresh handset reads from it, its
// records decoded by their items (not by a page's answer). A number a page's cell shows after its
// Read holds when the back-up carries it: the same number, or one the back-up writes to fewer
// digits than the cell shows. It is shown otherwise when the back-up carries a value with more
// digits that the cell's text only rounds to ("0.250" where the handset holds 0.25006), and none
// the cell shows whole. A cell no value of the back-up comes near (a page's own units, a text of
// its own) and a whole-number box are not judged here: the round trip and the edits judge those.

// A number of the back-up: the decimals its text is written with, and those that tell (trailing
// zeros left out).
struct SHeldNumber {
    double value = 0;
    int written = 0;
    int decimals = 0;
    QString text;
};

int ShownDecimals(const QString& text)
{
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (point < 0)
        return 0;
    int end = int(text.size());
    while (end > point + 1 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    return end - point - 1;
}

// The decimal numbers of the back-up's values (right of each key's "="), by value.
QVector<SHeldNumber> HeldNumbers(const QString& backup)
{
    static QMap<QString, QVector<SHeldNumber>> kept;
    const auto found = kept.constFind(backup);
    if (found != kept.constEnd())
        return *found;
    static const QRegularExpression number(QString::fromUtf8("(?<![\\w.])-?\\d+(?:\\.\\d+)?(?![\\w.])"));
    QVector<SHeldNumber> numbers;
    for (const QString& line : backup.split(QLatin1Char('\n'))) {
        const int equals = int(line.indexOf(QLatin1Char('=')));
        if (equals < 0 || line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char(';')))
            continue;
        for (auto it = number.globalMatch(line.mid(equals + 1)); it.hasNext();) {
            const QString text = it.next().captured(0);
            const int point = int(text.indexOf(QLatin1Char('.')));
            numbers.append({text.toDouble(), point < 0 ? 0 : int(text.size()) - point - 1, ShownDecimals(text), text});
        }
    }
    std::sort(numbers.begin(), numbers.end(),
              [](const SHeldNumber& a, const SHeldNumber& b) { return a.value < b.value; });
    return *kept.insert(backup, numbers);
}

// "page step shows 0.250 where the handset holds 0.25006" for each `list-cells` line whose
// number is shown otherwise than the handset holds it (`held`: HeldNumbers); `judged` counts the
// cells a value of the back-up came near; `typed` gets, by step, the text a person types for the
// value the handset holds there (the back-up's where the cell shows it rounded).
QStringList CellsNotAsHeld(const QStringList& cellLines, const QVector<SHeldNumber>& held, int* judged = nullptr,
                           QMap<QString, QString>* typed = nullptr)
{
    static const QRegularExpression decimal(QString::fromUtf8("^-?\\d+(?:\\.\\d+)?$"));
    QStringList problems;
    for (const QString& line : cellLines) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        const QString shown = parts.value(3).trimmed();
        if (parts.value(4) == QLatin1String("list") || !decimal.match(shown).hasMatch())
            continue;
        // A whole-number text is a box of whole numbers: the values of other fields near it tell
        // nothing of its own.
        const int decimals = shown.contains(QLatin1Char('.')) ? int(shown.size() - shown.indexOf(QLatin1Char('.'))) - 1 : 0;
        if (decimals == 0)
            continue;
        const double value = shown.toDouble();
        const auto near = std::lower_bound(held.begin(), held.end(), value - 0.5,
                                           [](const SHeldNumber& n, double v) { return n.value < v; });
        bool isHeld = false;
        const SHeldNumber* rounded = nullptr;
        for (auto it = near; it != held.end() && it->value <= value + 0.5 && !isHeld; ++it) {
            const double apart = std::fabs(it->value - value);
            const double slack = 1e-9 * std::max(1.0, std::fabs(value));
            // The same number, or a fraction the back-up writes to fewer digits than the cell shows.
            if (apart <= slack ||
                (it->written > 0 && decimals >= it->written && apart < 0.5 * std::pow(10.0, -it->written) + slack))
                isHeld = true;
            // The cell shows fewer digits than the handset holds, and only rounds to it.
            else if (decimals < it->decimals && apart <= 0.5 * std::pow(10.0, -decimals) + slack && rounded == nullptr)
                rounded = &*it;
        }
        if (judged != nullptr && (isHeld || rounded != nullptr))
            ++*judged;
        if (typed != nullptr && (isHeld || rounded != nullptr))
            typed->insert(parts.value(2), isHeld ? shown : rounded->text);
        if (!isHeld && rounded != nullptr)
            problems << QString::fromUtf8("%1 %2 shows %3 where the handset holds %4")
                            .arg(parts.value(1), parts.value(2), shown, rounded->text);
    }
    return problems;
}

TEST(HostCalDataHeldCells, NamesACellThatShowsTheHeldValueRoundedOnly)
{
    const QVector<SHeldNumber> held = HeldNumbers(QString::fromUtf8(
        "[GSM900 GMSK]\nVol Temp Weighting = 0.25006,0.25055,1\n[LTE BAND1 TX]\nPD = 23.09765625, 18050, -512\n"));
    const struct {
        const char* shown;
        const char* problem;  // empty: shown as held
    } cases[] = {
        {"0.250", "P set w0 shows 0.250 where the handset holds 0.25006"},
        {"0.251", "P set w0 shows 0.251 where the handset holds 0.25055"},
        {"0.25006", ""},
        {"0.25006103515625", ""},  // finer than the file writes: the record's own word
        {"23.0977", "P set w0 shows 23.0977 where the handset holds 23.09765625"},
        {"23.09765625", ""},
        {"1.000", ""},
        {"18050", ""},
        {"-512.000", ""},
        {"3.7", ""},  // nothing held near it: a page's own unit, not judged here
        {"0x1A", ""},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8("Cell\tP\tset w0\t%1\trange\t-10\t10").arg(QLatin1String(c.shown));
        EXPECT_EQ(CellsNotAsHeld({line}, held).join(QLatin1Char('|')), QLatin1String(c.problem)) << c.shown;
    }
    // A list's entry is one of its texts, never a value rounded.
    EXPECT_EQ(CellsNotAsHeld({QString::fromUtf8("Cell\tP\tset band\t0.2\tlist\t0.2\t0.3")}, held), QStringList());
}

class HostCalDataHandsetTest : public ::testing::Test {
public:
    HostCalDataHandsetTest(QString profile, int turn) : m_profile(std::move(profile)), m_turn(turn) {}

    void TestBody() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        const QStringList plugins = ServingPlugins(m_profile, !IsFullSet());
        if (plugins.isEmpty()) {
            std::printf("No RF plug-in shows a calibration page on %s\n", qPrintable(m_profile));
            return;
        }
        if (!IsFullSet()) {
            const SSpread& spread = CiSpread(FamilySuite(m_profile));
            if (!spread.chosen.contains(m_profile))
                GTEST_SKIP() << "the spread's " << spread.coveredBy.value(m_profile).join(QString::fromUtf8(", ")).toStdString()
                             << " meet its page classes and record forms (QUIL_ROUNDTRIP_FULL=1 runs it)";
        }
        QList<SRowRun> rows;
        for (const QString& plugin : plugins) {
            const SCalListing& listing = CalListing(plugin, m_profile);
            if (!listing.idle.isEmpty())
                std::printf("Pages of %s without data on %s: %s\n", qPrintable(plugin), qPrintable(m_profile),
                            qPrintable(listing.idle.join(QString::fromUtf8(", "))));
            rows << RunRow(plugin, m_profile, listing, m_turn);
            // Every cell its pages' Reads showed is the value the handset holds.
            const QMap<QString, QStringList> cells = KeptCells().value(plugin + QLatin1Char('|') + m_profile);
            for (auto it = cells.begin(); it != cells.end(); ++it)
                rows.last().problems[it.key()] << CellsNotAsHeld(it.value(), HeldNumbers(HandsetKey(m_profile).backup));
        }
        // The whole set's check of the spread judges the forms the pages read: a run writes none
        // they do not.
        for (const SRowRun& row : IsFullSet() ? rows : QList<SRowRun>()) {
            QStringList unread = (row.written - ReadForms(row.plugin, m_profile)).values();
            unread.sort();
            EXPECT_TRUE(unread.isEmpty()) << m_profile.toStdString() << " (" << row.plugin.toStdString()
                                          << "): the run wrote what the Reads of its pages do not read: "
                                          << unread.join(QString::fromUtf8(", ")).toStdString();
        }
        Judge(m_profile, rows);
    }

private:
    QString m_profile;
    int m_turn;
};

// The texts an edit tries at a place: a list's next entry (the first where it shows none of
// them); a number one whole unit towards 0 and away, then one unit of its last digit (a whole
// number ten units towards 0), in its form and within its box's limits and range list (where the
// list allows none of them, the value it allows nearest to the shown one); a hexadecimal text
// moved by one in its case. A place shows a text when it shows the same number or word, in
// whatever form.
TEST(HostCalDataEditPlace, TriesValuesNextToTheShownOneThatTheBoxTakes)
{
    struct SCase {
        const char* line;
        QStringList candidates;
    };
    const auto texts = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* text : list)
            out << QString::fromUtf8(text);
        return out;
    };
    const SCase cases[] = {
        {"Cell\tP\tset mode\tMiddle\tlist\tHigh\tMiddle\tLow", texts({"Low"})},
        {"Cell\tP\tset mode\tLow\tlist\tHigh\tMiddle\tLow", texts({"High"})},
        {"Cell\tP\tset mode\t3\tlist\tHigh\tMiddle\tLow", texts({"High"})},
        {"Cell\tP\tset mode\tHigh\tlist\tHigh", texts({})},
        {"Cell\tP\tset gain\t12.34375\trange\t0.00000\t60.00000", texts({"11.34375", "13.34375", "12.34374", "12.34376"})},
        {"Cell\tP\tset gain\t0.00000\trange\t0.00000\t60.00000", texts({"1.00000", "0.00001"})},
        {"Cell\tP\tset vm\t1\trange\t0\t1", texts({"0"})},
        {"Cell\tP\tset vm\t5\trange\t5\t5", texts({})},
        {"Cell\tP\tset prf\t-128\trange\t-128\t127", texts({"-127", "-118"})},
        {"Cell\tP\tedit t 0 0\t-1", texts({"0", "-2", "9"})},
        {"Cell\tP\tset n\t0\trange\t0\t100", texts({"1", "10"})},
        {"Cell\tP\tedit t 0 1\t-0.50", texts({"0.50", "-1.50", "-0.49", "-0.51"})},
        {"Cell\tP\tedit t 0 2\t0x1F", texts({"0x1E", "0x20"})},
        {"Cell\tP\tedit t 0 3\t00ff", texts({"00fe", "0100"})},
        {"Cell\tP\tedit t 0 4\t-", texts({})},
        // A range list keeps the candidates it allows, else gives the value it allows nearest to
        // the shown one (a V7 route's first free frequency: 0 for an unused point, else one of the
        // route's frequencies).
        {"Cell\tP\tedit t 0 15\t0\tranges\t0,18000~18599", texts({"18000"})},
        {"Cell\tP\tedit t 0 15\t18599\tranges\t0,18000~18599", texts({"18598", "18589"})},
        {"Cell\tP\tset f\t0\trange\t0\t65535\tranges\t0,600~700", texts({"600"})},
        {"Cell\tP\tset f\t0\trange\t0\t650\tranges\t0,700~800", texts({})},
        {"Cell\tP\tedit t 0 5\t5\tranges\t0~9", texts({"4", "6"})},
        {"Cell\tP\tedit t 0 6\t-0.50\tranges\t-3~-2.25,-0.5,1.5~2", texts({"-2.25"})},
        // A box that keeps only its record's values is offered the same neighbours.
        {"Cell\tP\tset slope\t1.75342\trange\t0.00000\t5.00000\trecord-values",
         texts({"0.75342", "2.75342", "1.75341", "1.75343"})},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(EditCandidates(EditPlace(QString::fromUtf8(c.line))), c.candidates) << c.line;
    const SEditPlace slope = EditPlace(QString::fromUtf8("Cell\tP\tset slope\t1.75342\trange\t0.00000\t5.00000\trecord-values"));
    EXPECT_TRUE(slope.isRecordValues);
    EXPECT_EQ(slope.takes, texts({"0.00000", "5.00000"}));
    EXPECT_FALSE(EditPlace(QString::fromUtf8("Cell\tP\tset f\t0\trange\t0\t9\tranges\t0,5~6")).isRecordValues);
    EXPECT_TRUE(ShowsText(QString::fromUtf8("-0.50000"), QString::fromUtf8("-0.5")));
    EXPECT_FALSE(ShowsText(QString::fromUtf8("12.31250"), QString::fromUtf8("12.34374")));
    EXPECT_TRUE(ShowsText(QString::fromUtf8("0x1e"), QString::fromUtf8("0x1E")));
    EXPECT_TRUE(ShowsText(QString::fromUtf8("3.4V"), QString::fromUtf8("3.4V")));
    EXPECT_FALSE(ShowsText(QString::fromUtf8("High"), QString::fromUtf8("Middle")));
}

// Pages whose edits once never arrived: every place a person can edit on the page, on that
// handset, reaches what it keeps and a new Read shows it, or the page does not offer the place.
struct SEditCase {
    const char* name;
    const char* plugin;
    const char* profile;
    const char* page;  // class name, as `list-pages` names it
};

const SEditCase kEditCases[] = {
    // Without the octave-level table no record keeps the octave levels, phase words and PGA
    // 12A/12B gains: their boxes are not offered. The NVRAM TX DAC record:
    {"wcdma_tpc_txdac_record", "WCDMA Radio Bench", "wcdma-dpd-v2", "CWcdmaTpcDockWidget"},
    // The L1 record (here in the interface-3 group records) without the octave-level part.
    {"wcdma_tpc_l1_record", "WCDMA Radio Bench", "wcdma-rf", "CWcdmaTpcDockWidget"},
    // The PGA 12A/12B page on the interface-3 record.
    {"wcdma_tpc_v2_interface3", "WCDMA Radio Bench", "wcdma-interface3", "CWcdmaTpcDockWidgetV2"},
    // The unpacked APC level word keeps no low DC offset.
    {"gsm_gmsk_apc_unpacked", "GSM Radio Bench", "gsm-l1-v2", "CGsmGmskApcDockWidget"},
};

// A row's test runs in the suite of its handset's family, beside the handset's own test, and takes
// its listing and, when that test found them, the page's places.
class HostCalDataEditTest : public ::testing::Test {
public:
    explicit HostCalDataEditTest(const SEditCase& c) : m_case(c) {}

    void TestBody() override
    {
        const SEditCase& c = m_case;
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        const SCalListing& listing = CalListing(QLatin1String(c.plugin), QLatin1String(c.profile));
        ASSERT_EQ(listing.code, 0) << listing.output.toStdString();
        const auto page = std::find_if(listing.pages.begin(), listing.pages.end(),
                                       [&c](const SCalPage& p) { return p.name == QLatin1String(c.page); });
        ASSERT_NE(page, listing.pages.end()) << c.page << " is no calibration page on " << c.profile;
        // Its places after a Read on a fresh handset.
        QMap<QString, QStringList> cells;
        const QMap<QString, QStringList> kept =
            KeptCells().value(QLatin1String(c.plugin) + QLatin1Char('|') + QLatin1String(c.profile));
        if (kept.contains(page->name)) {
            cells.insert(page->name, kept.value(page->name));
        } else {
            CTestFolders folders;
            QString output;
            ASSERT_EQ(RunHostOn(QLatin1String(c.plugin), QLatin1String(c.profile), folders.StateDir(),
                                {QString::fromUtf8("page ") + page->name,
                                 QString::fromUtf8("click ") + page->buttons.value(QString::fromUtf8("Read")),
                                 QString::fromUtf8("list-cells")},
                                &output),
                      0)
                << output.toStdString();
            cells = CellLines(output);
        }
        ASSERT_FALSE(cells.value(page->name).isEmpty()) << c.page << " offers no place to edit on " << c.profile;
        const SEditSweep sweep = EditEveryPlace(QLatin1String(c.plugin), QLatin1String(c.profile), {*page}, cells, true);
        EXPECT_GT(sweep.Edits(), 0);
        EXPECT_TRUE(sweep.problems.isEmpty() && sweep.awaited.isEmpty())
            << (sweep.problems.value(page->name) + sweep.awaited.value(page->name)).join(QString::fromUtf8("\n")).toStdString();
    }

private:
    SEditCase m_case;
};

// The edit of an exported file reaches a list wherever the file carries it again (the same key,
// the same values), whichever copy the page's reader takes; a list of another key, or of the same
// key with other values, is another value and stays as it was. A file without a list to swap has
// a whole number moved by one: a single value first, else the first entry of a list (a fresh
// handset's temperature readings are all 0); a file of neither holds no edit.
TEST(HostCalDataEditedFile, SwapsAListInEverySectionCarryingIt)
{
    struct SCase {
        const char* file;
        const char* edited;
        const char* what;
    };
    const SCase cases[] = {
        {"[A High]\nList=5,3,9\nT=1,2\n[A Low]\nList=5,3,9\n[B High]\nList=7,3,9\nOther=5,3,9\n",
         "[A High]\nList=3,5,9\nT=1,2\n[A Low]\nList=3,5,9\n[B High]\nList=7,3,9\nOther=5,3,9\n",
         "[A High] List entries 0 and 1 swapped, and so in every other section carrying that list (1)"},
        {"[A High]\nList=5,3,9\n[A Low]\nList=5,3,8\n", "[A High]\nList=3,5,9\n[A Low]\nList=5,3,8\n",
         "[A High] List entries 0 and 1 swapped"},
        {"[S]\nRFIC0 = 0,0,0\nLevel = -4\n", "[S]\nRFIC0 = 0,0,0\nLevel = -3\n", "[S] Level -4 -> -3"},
        {"[S]\nName = x\nRFIC0 = 0,0,0\nRFIC1 = 7,7\n", "[S]\nName = x\nRFIC0 = 1,0,0\nRFIC1 = 7,7\n",
         "[S] RFIC0 entry 0 0 -> 1"},
        {"[S]\nName = x\nGain = 1.5,1.5\n", "", ""},
    };
    for (const SCase& c : cases) {
        QString what;
        EXPECT_EQ(EditedFile(QString::fromUtf8(c.file), &what).toStdString(), c.edited) << c.file;
        EXPECT_EQ(what.toStdString(), c.what) << c.file;
    }
}

// The whole set checks that the fixed spread meets every page class (of every plug-in on every
// handset it serves) and every handset with a calibration page.
TEST(HostCalDataRoundTripSpread, TheFixedSpreadMeetsEveryPageClassAndHandset)
{
    if (!IsFullSet())
        GTEST_SKIP() << "runs with the whole set (QUIL_ROUNDTRIP_FULL=1)";
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QSet<QString> everyClass;
    QSet<QString> spread;
    int cells = 0;
    for (const QString& profile : ExampleHandsets()) {
        const QStringList plugins = ServingPlugins(profile, false);
        for (int i = 0; i < plugins.size(); ++i)
            for (const SCalPage& page : CalListing(plugins.at(i), profile).pages) {
                everyClass.insert(page.name);
                ++cells;
                if (i == 0)
                    spread.insert(page.name);
            }
    }
    std::printf("%d cells of %d page classes\n", cells, int(everyClass.size()));
    QStringList missed = (everyClass - spread).values();
    missed.sort();
    EXPECT_TRUE(missed.isEmpty()) << "the fixed spread meets no page of " << missed.join(", ").toStdString()
                                  << ": put the plug-in that shows it earlier in kRfPlugins";
}

// The whole set checks that the CI spread (the handsets `CiSpread` takes of each family suite, each
// on the first plug-in that serves it) meets every page class of every plug-in on every handset it
// serves, and every record form the pages read (`ReadForms`, all a run writes) on every handset
// of the first plug-in that serves it: all that the fixed spread of every handset met. The forms
// only a later plug-in's pages read on a handset (which no run outside the whole set meets, not
// even of every handset) are printed.
TEST(HostCalDataRoundTripSpread, TheCiSpreadMeetsEveryPageClassAndRecordForm)
{
    if (!IsFullSet())
        GTEST_SKIP() << "runs with the whole set (QUIL_ROUNDTRIP_FULL=1)";
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QMap<QString, QString> every;      // part -> the first handset and plug-in that show it
    QMap<QString, QString> laterOnly;  // record form of a later plug-in -> the first that reads it
    QSet<QString> spread;
    std::set<std::string> suites;
    for (const QString& profile : ExampleHandsets()) {
        const std::string suite = FamilySuite(profile);
        suites.insert(suite);
        const QStringList plugins = ServingPlugins(profile, false);
        const bool isChosen = !plugins.isEmpty() && CiSpread(suite).chosen.contains(profile);
        for (int i = 0; i < plugins.size(); ++i) {
            const QString where = profile + QString::fromUtf8(" (") + plugins.at(i) + QLatin1Char(')');
            const QSet<QString> forms = ReadForms(plugins.at(i), profile);
            const QSet<QString> parts = PageParts(CalListing(plugins.at(i), profile)) + (i == 0 ? forms : QSet<QString>());
            for (const QString& part : parts)
                if (!every.contains(part))
                    every.insert(part, where);
            for (const QString& form : i == 0 ? QSet<QString>() : forms)
                if (!laterOnly.contains(form))
                    laterOnly.insert(form, where);
            if (i == 0 && isChosen)
                spread += parts;
        }
    }
    QStringList later;
    for (auto it = laterOnly.begin(); it != laterOnly.end(); ++it)
        if (!spread.contains(it.key()) && !every.contains(it.key()))
            later << it.key() + QString::fromUtf8(" (on ") + it.value() + QLatin1Char(')');
    std::printf("Record forms only a later plug-in reads on its handsets: %s\n", qPrintable(later.join(QString::fromUtf8("; "))));
    QStringList chosen;
    for (const std::string& suite : suites)
        chosen << CiSpread(suite).chosen;
    std::printf("The CI spread runs %d handsets: %s; %d page classes and record forms\n", int(chosen.size()),
                qPrintable(chosen.join(QString::fromUtf8(", "))), int(every.size()));
    QStringList missed;
    for (auto it = every.begin(); it != every.end(); ++it)
        if (!spread.contains(it.key()))
            missed << it.key() + QString::fromUtf8(" (on ") + it.value() + QLatin1Char(')');
    EXPECT_TRUE(missed.isEmpty()) << "the CI spread meets no " << missed.join(QString::fromUtf8("; ")).toStdString();
}

// The suite of a handset's tests: by the family its name begins with (the text before its first
// "-"; a family of fewer than three example handsets goes with the others), so ctest runs the
// families side by side, and the tests of a handset share its listings (`CalListing`).
std::string FamilySuite(const QString& handset)
{
    return "Handsets" + hostrun::HandsetFamily(handset).toStdString() + "/HostCalDataRoundTripTest";
}

// The first test of a family suite chooses its spread (`CiSpread`), which reads the key of every
// handset of the family: that takes longer than most handsets' own test, and is a step of its own.
// Each handset left out is met by handsets of the spread.
class HostCalDataSpreadTest : public ::testing::Test {
public:
    explicit HostCalDataSpreadTest(std::string suite) : m_suite(std::move(suite)) {}

    void TestBody() override
    {
        if (IsFullSet())
            GTEST_SKIP() << "the whole set runs every handset (QUIL_ROUNDTRIP_FULL=1)";
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        const SSpread& spread = CiSpread(m_suite);
        EXPECT_FALSE(spread.chosen.isEmpty()) << "no handset of " << m_suite << " is run";
        for (auto it = spread.coveredBy.begin(); it != spread.coveredBy.end(); ++it) {
            EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString() << " is left out and met by none";
            for (const QString& by : it.value())
                EXPECT_TRUE(spread.chosen.contains(by)) << it.key().toStdString() << " is met by " << by.toStdString()
                                                        << ", which is not run";
        }
    }

private:
    const std::string m_suite;
};

// A test per example handset, in the suite of its family, after the one that chooses the
// family's spread.
bool RegisterHandsets()
{
    const QStringList handsets = ExampleHandsets();
    std::set<std::string> suites;
    for (int i = 0; i < handsets.size(); ++i) {
        const std::string suite = FamilySuite(handsets.at(i));
        if (suites.insert(suite).second)
            ::testing::RegisterTest(suite.c_str(), "TheSpreadIsChosen", nullptr, nullptr, __FILE__, __LINE__,
                                    [suite]() -> ::testing::Test* { return new HostCalDataSpreadTest(suite); });
        std::string name = handsets.at(i).toStdString();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        const QString profile = handsets.at(i);
        ::testing::RegisterTest(suite.c_str(), ("EveryPageKeepsTheHandset/" + name).c_str(), nullptr,
                                profile.toStdString().c_str(), __FILE__, __LINE__,
                                [profile, i]() -> ::testing::Test* { return new HostCalDataHandsetTest(profile, i); });
    }
    return true;
}

const bool kHandsetsRegistered = RegisterHandsets();

// The pages whose edits once never arrived, each after its handset's own test in its suite.
bool RegisterEditCases()
{
    for (const SEditCase& c : kEditCases)
        ::testing::RegisterTest(FamilySuite(QLatin1String(c.profile)).c_str(),
                                (std::string("EditsThatOnceNeverArrived/") + c.name).c_str(), nullptr, c.name, __FILE__,
                                __LINE__, [c]() -> ::testing::Test* { return new HostCalDataEditTest(c); });
    return true;
}

const bool kEditCasesRegistered = RegisterEditCases();

// ---- The planted spread: the ends of every number a handset's back-up carries ----
//
// Every number of every entry the console backs up (the records the pages write among them) is
// planted at one end at a time (quiltest::PlantedEnds): 0, -1, the greatest and the least value of
// a signed 32-bit field (a reader of a narrower field keeps what its cast makes of them), a
// fraction finer than the back-up shows (each decimal with four digits more), and the ends of the
// 16- and 8-bit widths. The console restores the file, and Read then Write on every calibration
// page of the first plug-in that serves the handset must keep the held state, and so must Read,
// Export, Import, Write on every page that has the files. Its tests go in the suite of their
// handset's family, beside the handset's own test, whose listings they share. By default the
// handsets the planted rows name run, each at one of the first five ends turning with its place;
// every handset of examples/profiles/ at every end is
//   QUIL_ROUNDTRIP_PLANTED_FULL=1 QUIL_TEST_TIME_LIMIT=0 build/test/bin/quil_host_tests --gtest_filter='Handsets*.PlantedSpread*'
// (the family suites' ctest tests run them too).

// The back-up with every number of every entry at `end`, as a hand-made file; false when it holds
// no number.
bool PlantEveryNumber(const QString& backup, const QString& end, const QString& into)
{
    const QString planted = quiltest::PlantEveryNumber(hostrun::FileText(backup), end);
    QFile file(into);
    return !planted.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(planted.toUtf8()) > 0;
}

bool IsPlantedSpreadFull()
{
    return qEnvironmentVariableIntValue("QUIL_ROUNDTRIP_PLANTED_FULL") != 0;
}

class HostCalDataPlantedSpreadTest : public ::testing::Test {
public:
    HostCalDataPlantedSpreadTest(QString profile, QString end) : m_profile(std::move(profile)), m_end(std::move(end)) {}

    void TestBody() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        const QStringList plugins = ServingPlugins(m_profile, true);
        if (plugins.isEmpty()) {
            std::printf("No RF plug-in shows a calibration page on %s\n", qPrintable(m_profile));
            return;
        }
        const SCalListing& listing = CalListing(plugins.first(), m_profile);
        CTestFolders folders;
        const QString state = folders.StateDir();
        const QString files = folders.Path(QString::fromUtf8("files"));
        QDir().mkpath(files);
        // The modem the RF pages work on, as the round trip backs it up (a phone of two modems too).
        QString error;
        const QString fresh = ::Backup(m_profile, state, files + QString::fromUtf8("/fresh.ini"), &error);
        ASSERT_FALSE(fresh.isEmpty()) << m_profile.toStdString() << ": " << error.toStdString();
        const QString planted = files + QString::fromUtf8("/planted.ini");
        ASSERT_TRUE(PlantEveryNumber(fresh, m_end, planted)) << m_profile.toStdString();
        // The console writes what its items take and refuses the rest (an IMEI of zeros, a slope
        // of 0 where the record has none): the pages then meet what the handset keeps.
        CProgramRun console;
        const int restored = hostrun::ConsoleBackup(console, hostrun::ExampleProfile(m_profile), state, planted, "Modem1Action1");
        EXPECT_FALSE(quiltest::HasSanitizerReport(console.ErrorOutput()))
            << m_profile.toStdString() << " at " << m_end.toStdString() << ", the console's restore:\n"
            << console.ErrorOutput().left(2000).toStdString();
        if (restored != 0) {
            QStringList refused;
            for (const QString& line : console.Output().split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("Error: ")) && line.contains(QLatin1String("Item [")))
                    refused << line.mid(7).trimmed();
            std::printf("%s at %s: the console's restore refused %s\n", qPrintable(m_profile), qPrintable(m_end),
                        qPrintable(refused.join(QString::fromUtf8("; "))));
        }
        // Read then Write on every page, then Read, Export, Import, Write on every page that has
        // the files: each must keep the state the restore made.
        QStringList readWrite;
        QStringList throughFiles;
        for (const SCalPage& page : listing.pages) {
            readWrite << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read")
                      << QString::fromUtf8("click ") + page.buttons.value("Write");
            if (!HasFiles(page))
                continue;
            const QString exported = files + QLatin1Char('/') + page.name + QString::fromUtf8("-exported.ini");
            throughFiles << QString::fromUtf8("page ") + page.name << QString::fromUtf8("click ") + page.buttons.value("Read")
                         << QString::fromUtf8("file ") + exported << QString::fromUtf8("click ") + page.buttons.value("Export")
                         << QString::fromUtf8("file ") + exported << QString::fromUtf8("click ") + page.buttons.value("Import")
                         << QString::fromUtf8("click ") + page.buttons.value("Write");
        }
        // Both in one window first; when it does not keep the handset (or fails), each runs in a
        // window of its own from what the handset held before, so that the change is put to its
        // stage.
        const quilsim::HeldState held = Held(state);
        const QString heldBefore = folders.Path(QString::fromUtf8("held-before"));
        ASSERT_TRUE(CopyState(state, heldBefore)) << state.toStdString();
        QString output;
        if (RunHostOn(plugins.first(), m_profile, state, QStringList(readWrite) << throughFiles, &output) == 0 &&
            HeldChanges(held, Held(state)).isEmpty())
            return;
        ASSERT_TRUE(CopyState(heldBefore, state)) << heldBefore.toStdString();
        const struct {
            const char* what;
            const QStringList& steps;
        } stages[] = {{"Read, Write", readWrite}, {"Read, Export, Import, Write", throughFiles}};
        for (const auto& stage : stages) {
            if (stage.steps.isEmpty())
                continue;
            const quilsim::HeldState before = Held(state);
            const int code = RunHostOn(plugins.first(), m_profile, state, stage.steps, &output);
            EXPECT_EQ(code, 0) << m_profile.toStdString() << " at " << m_end.toStdString() << ", " << stage.what << ": "
                               << output.section(QString::fromUtf8("step \""), 1).left(600).toStdString();
            const QStringList changes = HeldChanges(before, Held(state));
            EXPECT_TRUE(changes.isEmpty()) << m_profile.toStdString() << " (" << plugins.first().toStdString() << ") at "
                                           << m_end.toStdString() << ": " << stage.what
                                           << " changed what the handset keeps: "
                                           << changes.mid(0, 12).join(QString::fromUtf8("; ")).toStdString();
        }
    }

private:
    QString m_profile;
    QString m_end;
};

bool RegisterPlantedSpread()
{
    QStringList handsets;
    if (IsPlantedSpreadFull()) {
        handsets = ExampleHandsets();
    } else {
        for (const SRoundTripCase& c : kRoundTripCases)
            if (c.planted != nullptr && !handsets.contains(QLatin1String(c.profile)))
                handsets << QLatin1String(c.profile);
    }
    const QStringList& ends = quiltest::PlantedEnds();
    for (int i = 0; i < handsets.size(); ++i) {
        for (int e = 0; e < ends.size(); ++e) {
            if (!IsPlantedSpreadFull() && e != i % quiltest::kFirstPlantedEnds)
                continue;
            const QString end = ends.at(e);
            std::string name = handsets.at(i).toStdString() + "_at_" + end.toStdString();
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            const QString profile = handsets.at(i);
            ::testing::RegisterTest(FamilySuite(profile).c_str(), ("PlantedSpreadKeepsTheHandset/" + name).c_str(),
                                    nullptr, nullptr, __FILE__, __LINE__,
                                    [profile, end]() -> ::testing::Test* { return new HostCalDataPlantedSpreadTest(profile, end); });
        }
    }
    return true;
}

const bool kPlantedSpreadRegistered = RegisterPlantedSpread();

// ---- Every cell of every handset, as the handset holds it ----
//
// The handsets' own tests judge the cells of the spread's handsets as their runs show them. Every
// calibration page of every plug-in that serves every example handset, each Read once at its
// first entries in one window of the fresh handset and once in one of the handset the console
// restored with every decimal of its back-up four digits finer (quiltest::PlantEveryNumber), shows
// in every cell of its tables (`list-cells every`, not a column's first cell alone) what the
// handset holds, and each number with decimals it shows, typed back and written, leaves the
// handset as it was. In CI the handsets of kHeldCellsInCi (the GSM GMSK sub-band weights of rows
// 2 and 3 once showed 3 of their 5 decimals); every example handset with
//   QUIL_HELDCELLS_FULL=1 QUIL_TEST_TIME_LIMIT=0 build/test/bin/quil_host_tests --gtest_filter='Handsets*.EveryCellShowsWhatTheHandsetHolds*'

const char* const kHeldCellsInCi[] = {"gsm-l1-v2"};

bool IsHeldCellsFull()
{
    return qEnvironmentVariableIntValue("QUIL_HELDCELLS_FULL") != 0;
}

class HostCalDataHeldCellsTest : public ::testing::Test {
public:
    explicit HostCalDataHeldCellsTest(QString profile) : m_profile(std::move(profile)) {}

    void TestBody() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        const QStringList plugins = ServingPlugins(m_profile, false);
        if (plugins.isEmpty()) {
            std::printf("No RF plug-in shows a calibration page on %s\n", qPrintable(m_profile));
            return;
        }
        // The fresh handset, then the handset the console restored with every decimal of its
        // back-up four digits finer (what it keeps of them its own back-up reads).
        CTestFolders folders;
        const QString planted = folders.Path(QString::fromUtf8("planted"));
        const QString files = folders.Path(QString::fromUtf8("files"));
        QDir().mkpath(planted);
        QDir().mkpath(files);
        const QString finer = files + QString::fromUtf8("/finer.ini");
        const QString fresh = HandsetKey(m_profile).backup;
        ASSERT_FALSE(quiltest::PlantEveryNumber(fresh, QString::fromUtf8("finer")).isEmpty()) << m_profile.toStdString();
        {
            QFile file(finer);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(quiltest::PlantEveryNumber(fresh, QString::fromUtf8("finer")).toUtf8());
        }
        CProgramRun restore(hostrun::HandsetConsole());
        hostrun::ConsoleBackup(restore, hostrun::ExampleProfile(m_profile), planted, finer, "Modem1Action1");
        QString error;
        const QString kept = ::Backup(m_profile, planted, files + QString::fromUtf8("/kept.ini"), &error);
        ASSERT_FALSE(kept.isEmpty()) << m_profile.toStdString() << ": " << error.toStdString();
        const struct {
            const char* what;
            QString state;
            QString backup;
        } handsets[] = {{"fresh", folders.StateDir(), fresh},
                        {"finer", planted, QString::fromUtf8(CTestFolders::ReadFile(kept))}};
        for (const auto& handset : handsets) {
            const QVector<SHeldNumber> held = HeldNumbers(handset.backup);
            ASSERT_FALSE(held.isEmpty()) << m_profile.toStdString() << ": the console's back-up holds no number";
            for (const QString& plugin : plugins) {
                QStringList steps;
                for (const SCalPage& page : CalListing(plugin, m_profile).pages)
                    steps << QString::fromUtf8("page ") + page.name
                          << QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Read"))
                          << QString::fromUtf8("list-cells every");
                QString output;
                EXPECT_EQ(RunHostOn(plugin, m_profile, handset.state, steps, &output), 0)
                    << m_profile.toStdString() << " (" << plugin.toStdString() << ", " << handset.what << "): "
                    << output.section(QString::fromUtf8("step \""), 1).left(600).toStdString();
                const QMap<QString, QStringList> cells = CellLines(output);
                int judged = 0;
                QMap<QString, QString> typed;  // page \t step -> the held value's text
                for (auto it = cells.begin(); it != cells.end(); ++it) {
                    QMap<QString, QString> own;
                    const QStringList problems = CellsNotAsHeld(it.value(), held, &judged, &own);
                    for (auto t = own.begin(); t != own.end(); ++t)
                        typed.insert(it.key() + QLatin1Char('\t') + t.key(), t.value());
                    EXPECT_TRUE(problems.isEmpty()) << m_profile.toStdString() << " " << handset.what << " "
                                                    << it.key().toStdString() << " (" << plugin.toStdString() << "):\n  "
                                                    << problems.join(QString::fromUtf8("\n  ")).toStdString();
                }
                std::printf("%s (%s) on %s: %d pages, %d cells of decimals near a value the handset holds\n",
                            qPrintable(m_profile), handset.what, qPrintable(plugin), int(cells.size()), judged);
                ExpectTypedBackKept(plugin, handset.state, cells, typed, handset.what);
            }
        }
    }

private:
    // Each number with decimals a page shows (every cell of its tables) near a value the handset
    // holds, that value typed back as a person types it after the page's Read (`typed`: by page
    // and step) and written, leaves what the handset holds as it was.
    void ExpectTypedBackKept(const QString& plugin, const QString& state, const QMap<QString, QStringList>& cells,
                             const QMap<QString, QString>& typed, const char* what)
    {
        static const QRegularExpression decimal(QString::fromUtf8("^-?\\d+\\.\\d+$"));
        QStringList steps;
        int count = 0;
        for (const SCalPage& page : CalListing(plugin, m_profile).pages) {
            const QString write = page.buttons.value(QString::fromUtf8("Write"));
            if (write.isEmpty() || !cells.contains(page.name))
                continue;
            QStringList edits;
            for (const QString& line : cells.value(page.name)) {
                const QStringList parts = line.split(QLatin1Char('\t'));
                const QString step = parts.value(2);
                const QString value = typed.value(page.name + QLatin1Char('\t') + step);
                if ((step.startsWith(QLatin1String("edit ")) || step.startsWith(QLatin1String("set "))) &&
                    decimal.match(value).hasMatch())
                    edits << step + QLatin1Char(' ') + value;
            }
            if (edits.isEmpty())
                continue;
            count += int(edits.size());
            steps << QString::fromUtf8("page ") + page.name
                  << QString::fromUtf8("click ") + page.buttons.value(QString::fromUtf8("Read")) << edits
                  << QString::fromUtf8("click ") + write;
        }
        if (steps.isEmpty())
            return;
        const quilsim::HeldState before = Held(state);
        QString output;
        EXPECT_EQ(RunHostOn(plugin, m_profile, state, steps, &output), 0)
            << m_profile.toStdString() << " (" << plugin.toStdString() << ", " << what << ", typed back): "
            << output.section(QString::fromUtf8("step \""), 1).left(600).toStdString();
        const QStringList changes = HeldChanges(before, Held(state));
        EXPECT_TRUE(changes.isEmpty()) << m_profile.toStdString() << " (" << plugin.toStdString() << ", " << what << "): "
                                       << count << " held numbers typed back changed what the handset keeps: "
                                       << changes.mid(0, 12).join(QString::fromUtf8("; ")).toStdString();
    }

    QString m_profile;
};

bool RegisterHeldCells()
{
    QStringList handsets = ExampleHandsets();
    if (!IsHeldCellsFull())
        handsets = handsets.filter(QRegularExpression(QString::fromUtf8("^(%1)$").arg(
            QStringList(std::begin(kHeldCellsInCi), std::end(kHeldCellsInCi)).join(QLatin1Char('|')))));
    for (const QString& profile : handsets) {
        std::string name = profile.toStdString();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        ::testing::RegisterTest(FamilySuite(profile).c_str(), ("EveryCellShowsWhatTheHandsetHolds/" + name).c_str(),
                                nullptr, nullptr, __FILE__, __LINE__,
                                [profile]() -> ::testing::Test* { return new HostCalDataHeldCellsTest(profile); });
    }
    return true;
}

const bool kHeldCellsRegistered = RegisterHeldCells();

}  // namespace
