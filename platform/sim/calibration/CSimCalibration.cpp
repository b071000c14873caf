/*
 * Plays a calibration or tuning flow against the simulated target: items are selected by the
 * request's flags, pass or fail by injected fault or by the profile's list, and are reported
 * through the caller's callback. Start and BenchTunerStart take the same road: read the context
 * under the target's lock, claim the single run, check paths, files and testers, run the items and
 * finish the call. Init must come first, for the same context; m_mutex guards that context and the
 * running flag. Reports are also gathered for the result log.
 */
#include "sim/calibration/CSimCalibration.h"

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFiles.h"
#include "sim/calibration/CSimInstrument.h"
#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimText.h"

namespace {

const char kCalibrationSection[] = "Calibration";

// These numbers index a tester's cal and test arrays and are passed to CSimInstrument::RatName, so
// they have to agree with the order used there.
constexpr int kGsm = 0;
constexpr int kWcdma = 1;
constexpr int kTdscdma = 2;
constexpr int kLte = 3;
constexpr int kC2k = 4;
constexpr int kNr = 5;

// One item of the flow and the record flags that select it (any of them).
struct SItemRule {
    const char* category;
    const char* item;
    // One of the constants above, or -1 for an item that belongs to no single RAT. Start tests for
    // -1 before it uses the number as an index.
    int rat;
    bool isTest;
    // Byte offsets into the request's configuration record. Only the first flagCount count: the
    // others are zero from the initialiser, and offset 0 would read the record's first byte as a
    // flag.
    std::size_t flags[4];
    int flagCount;
};

// Turns a field name into its byte offset, so that SelectedItems can test the flags in a loop. It
// reads a single byte at each offset, so a field listed here has to be a one-byte flag.
#define AT(field) offsetof(QUILCalibrationLibrary_COMMON_CFG_TW, field)
// The order the flow runs items in: the common and crystal items first, then each RAT's
// calibration before its tests.
const SItemRule kItemRules[] = {
    {"Multi-RAT Common item", "Temperature ADC", -1, false, {AT(gsm_tadc), AT(wcdma_tadc), AT(tdscdma_tadc), AT(lte_tadc)}, 4},
    {"GSM", "AFC", kGsm, false, {AT(gsm_afc)}, 1},
    {"WCDMA", "AFC", kWcdma, false, {AT(wcdma_afc)}, 1},
    {"TDSCDMA", "AFC", kTdscdma, false, {AT(tdscdma_afc)}, 1},
    {"LTE", "AFC", kLte, false, {AT(lte_afc)}, 1},
    {"C2K", "AFC", kC2k, false, {AT(c2k_afc)}, 1},
    // Co-VLM's RAT follows the record's connection byte (below).
    {"X-tal item", "Co-VLM", kGsm, false, {AT(co_vlm)}, 1},
    {"GSM", "Path Loss", kGsm, false, {AT(gsm_path_loss)}, 1},
    {"GSM", "W Coefficient", kGsm, false, {AT(gsm_w_coefficient)}, 1},
    {"GSM", "TX FB DAC", kGsm, false, {AT(gsm_tx_fb_dac)}, 1},
    {"GSM", "TX PCL", kGsm, false,
     {AT(gsm_tx_pcl_gmsk), AT(gsm_tx_pcl_epsk), AT(gsm_tx_pcl_dc_offset), AT(gsm_tx_pcl_tx_comp)}, 4},
    {"GSM", "TX IQ", kGsm, false, {AT(gsm_tx_iq)}, 1},
    {"GSM", "TRX Offset", kGsm, false, {AT(gsm_trx_offset)}, 1},
    {"GSM", "GMSK TX", kGsm, true, {AT(gsm_test_gmsk_tx)}, 1},
    {"GSM", "EPSK TX", kGsm, true, {AT(gsm_test_epsk_tx)}, 1},
    {"GSM", "BER", kGsm, true, {AT(gsm_test_ber)}, 1},
    {"GSM", "TAS TX", kGsm, true, {AT(gsm_test_tas_tx)}, 1},
    {"GSM", "TAS RX", kGsm, true, {AT(gsm_test_tas_rx)}, 1},
    {"WCDMA", "Path Loss", kWcdma, false, {AT(wcdma_path_loss)}, 1},
    {"WCDMA", "TPC", kWcdma, false, {AT(wcdma_tpc)}, 1},
    {"WCDMA", "TX", kWcdma, true, {AT(wcdma_test_tx)}, 1},
    {"WCDMA", "BER", kWcdma, true, {AT(wcdma_test_ber)}, 1},
    {"WCDMA", "TX on/off test", kWcdma, true, {AT(wcdma_test_tx_on_off)}, 1},
    {"WCDMA", "HSDPA NSFT", kWcdma, true, {AT(wcdma_test_hsdpa_nsft)}, 1},
    {"WCDMA", "HSUPA NSFT", kWcdma, true, {AT(wcdma_test_hsupa_nsft)}, 1},
    {"WCDMA", "TAS TX", kWcdma, true, {AT(wcdma_test_tas_tx)}, 1},
    {"WCDMA", "TAS RX", kWcdma, true, {AT(wcdma_test_tas_rx)}, 1},
    {"TDSCDMA", "Path Loss", kTdscdma, false, {AT(tdscdma_path_loss)}, 1},
    {"TDSCDMA", "TPC", kTdscdma, false, {AT(tdscdma_tpc)}, 1},
    {"TDSCDMA", "TX", kTdscdma, true, {AT(tdscdma_test_tx)}, 1},
    {"TDSCDMA", "RX", kTdscdma, true, {AT(tdscdma_test_rx)}, 1},
    {"TDSCDMA", "TAS TX", kTdscdma, true, {AT(tdscdma_test_tas_tx)}, 1},
    {"TDSCDMA", "TAS RX", kTdscdma, true, {AT(tdscdma_test_tas_rx)}, 1},
    {"LTE", "Path Loss", kLte, false, {AT(lte_path_loss)}, 1},
    {"LTE", "TPC", kLte, false, {AT(lte_tpc)}, 1},
    {"LTE", "TX", kLte, true, {AT(lte_test_tx)}, 1},
    {"LTE", "RX", kLte, true, {AT(lte_test_rx)}, 1},
    {"LTE", "TAS TX", kLte, true, {AT(lte_test_tas_tx)}, 1},
    {"LTE", "TAS RX", kLte, true, {AT(lte_test_tas_rx)}, 1},
    {"NR", "Path Loss", kNr, false, {AT(nr_path_loss)}, 1},
    {"NR", "TPC", kNr, false, {AT(nr_tpc)}, 1},
    {"NR", "SRS", kNr, false, {AT(nr_srs)}, 1},
    {"NR", "TX", kNr, true, {AT(nr_test_tx)}, 1},
    {"NR", "RX", kNr, true, {AT(nr_test_rx)}, 1},
    {"NR", "TAS TX", kNr, true, {AT(nr_test_tas_tx)}, 1},
    {"NR", "TAS RX", kNr, true, {AT(nr_test_tas_rx)}, 1},
    {"C2K", "Tadc", kC2k, false, {AT(c2k_tadc)}, 1},
    {"C2K", "Main Path Loss", kC2k, false, {AT(c2k_main_path_loss)}, 1},
    {"C2K", "Diversity Path Loss && Check", kC2k, false, {AT(c2k_div_path_loss)}, 1},
    {"C2K", "TPC", kC2k, false, {AT(c2k_tpc)}, 1},
    {"C2K", "TX", kC2k, true, {AT(c2k_test_tx)}, 1},
    {"C2K", "FER", kC2k, true, {AT(c2k_test_fer)}, 1},
    {"C2K", "TAS TX", kC2k, true, {AT(c2k_test_tas_tx)}, 1},
    {"C2K", "TAS RX", kC2k, true, {AT(c2k_test_tas_rx)}, 1},
};
#undef AT

using simtext::ToInt;
using simtext::Trim;

// Each item of a flow may be failed on its own.
const CSimCommands::CFaultPrefix kItemFaults(CSimCalibration::kItemFaultPrefix);

// Position 0 makes rfind test only the start of the name. DecideFault passes over entries for
// names without one of these prefixes.
bool IsLibraryFunction(const std::string& name)
{
    return name.rfind("QUILCalibrationLibrary_", 0) == 0 || name.rfind("QUILInstrumentLibrary_", 0) == 0;
}

// The library's folder separators are "\" and "/" alike.
QString LocalPath(const QString& path)
{
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

// Everything the flow needs from the target and its profile, read under the target's lock so
// that the flow itself (and the callback) runs without it.
struct SFlowContext {
    QString targetName;
    int modem = 0;
    int image = 0;
    int serviceType = 0;
    QStringList modemRats;
    // Looked up by the request's tester indexes; an entry with an empty name counts as an unknown
    // tester.
    QVector<CSimInstrument::STester> testers;
    // Compared with an item's Key() without regard to case.
    QStringList failItems;
    int itemTimeMs = 0;  // how long each item runs
};

// [Calibration] ItemTime: milliseconds each item takes (0 to 600000), so that a run can be
// watched and stopped while an item is going on.
bool ReadItemTime(const CSimProfile& profile, int* ms, QString* error)
{
    // Without the key items take no time. Text that is no whole number is refused like one out of
    // range: "250" gives 250, while "fast", "1.5" and "600001" fail and are quoted in the error.
    const QString text =
        profile.Value(QString::fromLatin1(kCalibrationSection), QStringLiteral("ItemTime"), QStringLiteral("0"));
    bool isNumber = false;
    *ms = text.trimmed().toInt(&isNumber);
    if (isNumber && *ms >= 0 && *ms <= 600000)
        return true;
    *error = QStringLiteral("[%1] ItemTime expects 0 to 600000 milliseconds, not '%2'")
                 .arg(QString::fromLatin1(kCalibrationSection), text);
    return false;
}

// Waits out an item's time; false as soon as the caller asks the flow to stop.
bool RunItemTime(int ms, const std::atomic<std::int32_t>* stopWord)
{
    // The steady clock keeps the wait right when the system time is changed. With 0 milliseconds
    // the end is already reached and the stop word is not read here, only by RunItems before the
    // item.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (stopWord->load() == QUIL_CALLIB_STOP_REQUESTED)
            return false;
        // Short naps bound how late a stop is noticed: a 1000 ms item asked to stop after 400 ms
        // ends about 5 ms later and does not wait out the other 600.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Reports to the caller and keeps the line for the result log.
class CFlowReporter {
public:
    // With an empty log path the reporter calls back but writes no file, which serves for refusals
    // made before the log's path is known to be usable.
    CFlowReporter(QUILCalibrationLibrary_StatusCallback callback, QString logPath)
        : m_callback(callback), m_logPath(std::move(logPath))
    {
    }

    void Status(QuilCalLibStatusKind kind, bool isError, const QString& text)
    {
        // Zeroing the record leaves a terminator behind the text, as the copy below takes only the
        // text's own bytes.
        S_QUILCalibrationLibrary_STATUS_T status{};
        status.kind = kind;
        status.is_error = isError ? 1 : 0;
        QByteArray utf8 = text.toUtf8();
        // The field holds 255 bytes and the terminator; a cut never splits a character.
        if (utf8.size() > static_cast<int>(sizeof(status.text)) - 1) {
            int length = static_cast<int>(sizeof(status.text)) - 1;
            // A byte of the form 10xxxxxx continues a character, so the cut moves back until the
            // first byte left out starts one. With a two-byte character at 254 and 255, length
            // begins at 255, meets the continuation byte and stops at 254, which drops the
            // character whole.
            while (length > 0 && (static_cast<unsigned char>(utf8.at(length)) & 0xC0u) == 0x80u)
                --length;
            utf8.truncate(length);
        }
        std::memcpy(status.text, utf8.constData(), static_cast<std::size_t>(utf8.size()));
        // The log gets the uncut text, since only the callback's record has a fixed size.
        m_log += CSimFiles::TimeStamp() + (isError ? QStringLiteral(" ERROR ") : QStringLiteral(" ")) + text +
                 QLatin1Char('\n');
        m_callback(status);
    }

    // Appends what was reported to the result log, keeping the file whole at every moment.
    bool FlushLog()
    {
        // Having nothing to write counts as success, so a flow may flush on its way out even when
        // no log path was set.
        if (m_logPath.isEmpty() || m_log.isEmpty())
            return true;
        QByteArray content;
        QFile existing(m_logPath);
        if (existing.exists()) {
            // A log that exists but can't be read fails the flush; going on would replace its old
            // content with the new lines alone.
            if (!CSimFiles::IsRegularFile(m_logPath) || !existing.open(QIODevice::ReadOnly))
                return false;
            content = existing.readAll();
        }
        content += m_log.toUtf8();
        // Emptied so that a second flush does not append the same lines again.
        m_log.clear();
        return CSimFiles::WriteAtomically(m_logPath, content);
    }

private:
    QUILCalibrationLibrary_StatusCallback m_callback;
    QString m_logPath;
    QString m_log;
};

// One path of a configuration.
struct SPathField {
    const char* name;
    // Null when the caller gives no path; ReadPaths treats null and empty text alike.
    const char16_t* text;
    bool required;
};

// Reads the paths (as local paths); false with the call's result after a refusal. Nothing is
// written until every path is known to be whole.
bool ReadPaths(CSimCall& call, QUILCalibrationLibrary_StatusCallback callback, const SPathField* fields, int count,
               QString* paths, int* result)
{
    // paths needs room for count entries and is filled in the order of fields; callers pick their
    // paths out by that position.
    for (int i = 0; i < count; ++i) {
        bool present = false;
        const QString fieldName = QString::fromLatin1(fields[i].name);
        if (!CSimCalibration::ReadPath(fields[i].text, &paths[i], &present)) {
            // A reporter without a log, because log_path may itself be the refused path or may not
            // have been read yet.
            CFlowReporter(callback, QString())
                .Status(QUIL_CALLIB_STATUS_FLOW, true,
                        QStringLiteral("Path too long: %1 exceeds %2 characters").arg(fieldName).arg(QUIL_CALLIB_MAX_PATH_CHARS));
            *result = call.Finish(QUIL_CALLIB_PATH_TOO_LONG, QStringLiteral("path=") + fieldName);
            return false;
        }
        if (fields[i].required && (!present || paths[i].isEmpty())) {
            CFlowReporter(callback, QString())
                .Status(QUIL_CALLIB_STATUS_FLOW, true, QStringLiteral("Missing path: %1").arg(fieldName));
            *result = call.Finish(QUIL_CALLIB_INVALID_ARGUMENT, QStringLiteral("path=") + fieldName);
            return false;
        }
        paths[i] = LocalPath(paths[i]);
    }
    return true;
}

// A file the flow reads, and whether it must be given.
struct SInputFile {
    // Points to the caller's string, which has to outlive the check.
    const QString* path;
    const char* what;
    bool required;
};

// The result folder and the log's folder can be made and the input files read; false with the
// refusal reported through reporter (which then writes to the log).
bool CheckFiles(CFlowReporter* reporter, QUILCalibrationLibrary_StatusCallback callback, const QString& resultFolder,
                const QString& logPath, const SInputFile* files, int count, int* result, QString* detail)
{
    // Both folders are made before the reporter gets its log path. If that fails there is no file
    // to write to, and the refusal reaches the caller through the callback alone.
    if (!CSimFiles::EnsureFolder(resultFolder) || !CSimFiles::EnsureFolder(QFileInfo(logPath).absolutePath())) {
        reporter->Status(QUIL_CALLIB_STATUS_FLOW, true, QStringLiteral("Can't create result folder: ") + resultFolder);
        *result = QUIL_CALLIB_FILE_ERROR;
        *detail = QStringLiteral("folder=") + resultFolder;
        return false;
    }
    *reporter = CFlowReporter(callback, logPath);
    for (int i = 0; i < count; ++i) {
        const SInputFile& file = files[i];
        // An optional file that was not given is skipped, but one that was given must open just
        // like a required one.
        if (file.path->isEmpty() && !file.required)
            continue;
        // Opened only to learn whether it can be read; the probe closes the file when it goes out
        // of scope.
        QFile probe(*file.path);
        if (!CSimFiles::IsRegularFile(*file.path) || !probe.open(QIODevice::ReadOnly)) {
            reporter->Status(QUIL_CALLIB_STATUS_FLOW, true,
                             QStringLiteral("Can't open %1: %2").arg(QString::fromLatin1(file.what), *file.path));
            *result = QUIL_CALLIB_FILE_ERROR;
            *detail = QStringLiteral("file=") + *file.path;
            return false;
        }
    }
    return true;
}

// Runs the items in order: the stop word before each, its report, its time, its verdict.
// Answers QUIL_CALLIB_OK when every item passed, else the flow's result with *detail for the
// journal; the closing report of a stopped or failed flow is made here.
int RunItems(const QVector<CSimCalibration::SItem>& items, const SFlowContext& flow, CFlowReporter& reporter,
             const std::atomic<std::int32_t>* stopWord, int* passed, QString* detail)
{
    // With no items the loop is skipped and the flow counts as passed, with 0 of 0.
    const int total = items.size();
    *passed = 0;
    for (int k = 0; k < total; ++k) {
        const CSimCalibration::SItem& item = items.at(k);
        // Read before the item is announced, so an item stopped here leaves no progress report. A
        // stop seen before the third of five items gives passed=2;total=5.
        if (stopWord->load() == QUIL_CALLIB_STOP_REQUESTED) {
            reporter.Status(QUIL_CALLIB_STATUS_FLOW, false,
                            QStringLiteral("Calibration flow stopped by user before %1 %2").arg(item.category, item.item));
            *detail = QStringLiteral("stopped=1;passed=%1;total=%2").arg(*passed).arg(total);
            return QUIL_CALLIB_STOPPED;
        }
        // An item is a call of its own for the moments (CSimFaults) as for the faults.
        const std::string itemFunction = std::string(CSimCalibration::kItemFaultPrefix) + item.Key().toStdString();
        std::vector<std::function<void()>> before;
        std::vector<std::function<void()>> after;
        // The first list runs ahead of the progress report, the second once the verdict is in the
        // journal. An item stopped midway returns between the two, so it gets neither a journal
        // entry nor its second list.
        CSimTarget::Instance().Faults().TakeMoments(itemFunction, &before, &after);
        for (const auto& action : before)
            action();
        reporter.Status(QUIL_CALLIB_STATUS_PROGRESS, false,
                        QStringLiteral("[%1/%2] %3 %4").arg(k + 1).arg(total).arg(item.category, item.item));
        if (!RunItemTime(flow.itemTimeMs, stopWord)) {
            reporter.Status(QUIL_CALLIB_STATUS_FLOW, false,
                            QStringLiteral("Calibration flow stopped by user during %1 %2").arg(item.category, item.item));
            *detail = QStringLiteral("stopped=1;passed=%1;total=%2").arg(*passed).arg(total);
            return QUIL_CALLIB_STOPPED;
        }

        int itemResult = QUIL_CALLIB_OK;
        // The injected verdict wins over the profile's list, so an injected QUIL_CALLIB_OK lets an
        // item pass even though FailItems names it.
        if (CSimCalibration::DecideFault(itemFunction, &itemResult)) {
            // an injected verdict, taken as it is
        } else if (flow.failItems.contains(item.Key(), Qt::CaseInsensitive)) {
            itemResult = QUIL_CALLIB_ITEM_FAILED;
        }
        // Appended only after the verdict, because DecideFault counts earlier calls by the
        // journal. Made sooner, the entry would count the item as its own predecessor, and a fault
        // due from the second run would strike on the first.
        quilsim::JournalEntry entry;
        entry.function = itemFunction;
        entry.result = itemResult;
        entry.detail = QStringLiteral("index=%1;total=%2").arg(k + 1).arg(total).toStdString();
        CSimTarget::Instance().Journal().Append(entry);
        for (const auto& action : after)
            action();

        // The first failing item ends the flow and its result is answered as it is, so an injected
        // 7 comes out as 7 and not as QUIL_CALLIB_ITEM_FAILED.
        if (itemResult != QUIL_CALLIB_OK) {
            reporter.Status(QUIL_CALLIB_STATUS_RESULT, true,
                            QStringLiteral("%1 %2: FAIL (%3)").arg(item.category, item.item).arg(itemResult));
            reporter.Status(QUIL_CALLIB_STATUS_FLOW, true,
                            QStringLiteral("Calibration flow failed at %1 %2").arg(item.category, item.item));
            *detail = QStringLiteral("failed=%1;passed=%2;total=%3").arg(item.Key()).arg(*passed).arg(total);
            return itemResult;
        }
        ++*passed;
        reporter.Status(QUIL_CALLIB_STATUS_RESULT, false, QStringLiteral("%1 %2: PASS").arg(item.category, item.item));
    }
    return QUIL_CALLIB_OK;
}

// The tuning items of the tuning flags, in flag order (the multiport switch is no item).
struct STuningItemRule {
    // Index into the request's tuning_flags. The table is walked from top to bottom, so its order
    // is the order the items run in.
    int flag;
    const char* category;
    const char* item;
    // Makes ini_path a required path when the item is selected.
    bool needsIni;
};
// The crystal sweeps and the GSM noise floor item run without an INI file; a single selected row
// marked true is enough to require one.
const STuningItemRule kTuningItemRules[] = {
    {QUIL_BT_ET_LTE_GC_AND_DELAY_SEARCH, "ET", "LTE GC and Delay Search", true},
    {QUIL_BT_ET_LTE_PA_BIAS_TUNING, "ET", "LTE PA Bias Tuning", true},
    {QUIL_BT_APT_LTE_PA_BIAS_TUNING, "APT", "LTE PA Bias Tuning", true},
    {QUIL_BT_DPD_LTE_PA_BIAS_TUNING, "DPD", "LTE PA Bias Tuning", true},
    {QUIL_BT_ET_LTE_GC_SEARCH, "ET", "LTE GC Search", true},
    {QUIL_BT_ET_LTE_PATH_DELAY_SEARCH, "ET", "LTE Path Delay Search", true},
    {QUIL_BT_ET_LTE_RF_GAIN_INDEX_SEARCH, "ET", "LTE RF Gain Index Search", true},
    {QUIL_BT_DPD_LTE_PATH_DELAY_SEARCH, "DPD", "LTE Path Delay Search", true},
    {QUIL_BT_DPD_WCDMA_PATH_DELAY_SEARCH, "DPD", "WCDMA Path Delay Search", true},
    {QUIL_BT_DPD_C2K_PATH_DELAY_SEARCH, "DPD", "C2K Path Delay Search", true},
    {QUIL_BT_TPUT_WCDMA_TUNING, "T-Put", "Wcdma T-Put Tuning", true},
    {QUIL_BT_GSM_CRYSTAL_AFC_SWEEP, "GSM Tuning", "GSM Crystal AFC Sweep", false},
    {QUIL_BT_LTE_CRYSTAL_AFC_SWEEP, "LTE Tuning", "LTE Crystal AFC Sweep", false},
    {QUIL_BT_GSM_SATURATE_AND_NOISE_FLOOR, "GSM Tuning", "GSM Saturate and Noise Floor", false},
    {QUIL_BT_ET_NR_GC_SEARCH, "ET", "NR GC Search", true},
    {QUIL_BT_ET_NR_PATH_DELAY_SEARCH, "ET", "NR Path Delay Search", true},
    {QUIL_BT_ET_NR_PA_BIAS_TUNING, "ET", "NR PA Bias Tuning", true},
    {QUIL_BT_DPD_NR_PA_BIAS_TUNING, "DPD", "NR PA Bias Tuning", true},
};

// Reads the flow's context (SFlowContext). False with the call's result when
// the connection or the profile refuses the flow.
bool ReadFlowContext(CSimCall& call, QuilContext ctx, SFlowContext* flow, int* result)
{
    CSimTarget& target = CSimTarget::Instance();
    QString profileError;
    bool live = false;
    {
        // One lock covers all the reads, so modem, image and profile values belong to the same
        // moment. flow takes its own copies, as the target must not be read once the block has
        // ended.
        auto lock = target.Lock();
        live = target.IsLive(ctx);
        const CSimProfile& profile = target.Profile();
        flow->targetName = profile.Name();
        flow->modem = target.ActiveModem();
        flow->image = target.ActiveImage(flow->modem);
        flow->serviceType = profile.Modem(flow->modem).serviceType;
        flow->modemRats = profile.Modem(flow->modem).rats;
        // The readers run in turn and stop at the first failure, so the error names one problem
        // only.
        if (!CSimInstrument::ReadTesters(profile, &flow->testers, &profileError) ||
            !CSimCalibration::ReadFailItems(profile, &flow->failItems, &profileError) ||
            !ReadItemTime(profile, &flow->itemTimeMs, &profileError)) {
            profileError = QStringLiteral("profile=") + profileError;
        } else {
            profileError.clear();
        }
    }
    // The connection is judged before the profile: a stale context is answered as not connected
    // even when the profile has an error too.
    if (!live) {
        *result = call.Finish(QUIL_CALLIB_NOT_CONNECTED, QStringLiteral("context=stale"));
        return false;
    }
    if (!profileError.isEmpty()) {
        *result = call.Finish(QUIL_CALLIB_ERROR, profileError);
        return false;
    }
    return true;
}

}  // namespace

// C++ makes the first use of a local static thread-safe, so two first callers still share one
// object.
CSimCalibration& CSimCalibration::Instance()
{
    // Never destroyed: programs may call the library from their own static destructors.
    static CSimCalibration* const library = new CSimCalibration;
    return *library;
}

// Looks in QUIL_SIM_FAULTS for a comma-separated entry function=result or function=result@call,
// and answers true with the result once that call is reached. The variable is read anew each time,
// so a change within the process takes effect at once. Entries that don't parse are passed over,
// and *result stays untouched when the answer is false.
bool CSimCalibration::DecideFault(const std::string& function, int* result)
{
    const std::string list = qgetenv("QUIL_SIM_FAULTS").toStdString();
    std::size_t start = 0;
    // Setting start to size() + 1 after the last entry ends the loop. An empty list still makes
    // one pass, with an empty item that has no equals sign and is skipped.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string item = Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? list.size() + 1 : comma + 1;
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos || Trim(item.substr(0, equals)) != function || !IsLibraryFunction(function))
            continue;
        std::string value = Trim(item.substr(equals + 1));
        // In "5@3" the number after @ is the first call the fault applies to and 5 is the result;
        // without @ it applies from call 1.
        int fromCall = 1;
        const std::size_t at = value.find('@');
        if (at != std::string::npos) {
            if (!ToInt(Trim(value.substr(at + 1)), 1, INT_MAX, &fromCall))
                continue;
            value = Trim(value.substr(0, at));
        }
        int faultResult = 0;
        if (!ToInt(value, INT_MIN, INT_MAX, &faultResult))
            continue;
        // The present call is not in the journal yet, hence the added 1. With "F=5@3,F=2" for a
        // library function F, calls 1 and 2 pass over the first entry and get 2, and from call 3
        // on the first entry wins with 5.
        const int thisCall = CSimTarget::Instance().Journal().CallCount(function) + 1;
        if (thisCall >= fromCall) {
            *result = faultResult;
            return true;
        }
    }
    return false;
}

// The call record decides first; only a call it lets through is compared with the faults from the
// environment. After true the call already has its result, and *result is what is left to return.
bool CSimCalibration::Intercept(CSimCall& call, int* result)
{
    if (call.Intercepted()) {
        *result = call.Result();
        return true;
    }
    int fault = 0;
    if (!DecideFault(call.Function(), &fault))
        return false;
    *result = call.Finish(fault, QStringLiteral("fault=injected"));
    return true;
}

// Null is no error: it leaves out empty and present false, and the caller decides whether the path
// was needed. False means only that the text is too long.
bool CSimCalibration::ReadPath(const char16_t* text, QString* out, bool* present)
{
    out->clear();
    *present = text != nullptr;
    if (text == nullptr)
        return true;
    int length = 0;
    while (text[length] != u'\0') {
        // Reached only when another character is there, so a path of exactly
        // QUIL_CALLIB_MAX_PATH_CHARS characters passes and one more is refused. It also bounds how
        // far a text without a terminator is read.
        if (length == QUIL_CALLIB_MAX_PATH_CHARS)
            return false;
        ++length;
    }
    *out = QString::fromUtf16(text, length);
    return true;
}

// Walks the rules and not the record, so items come out in flow order whatever the order of the
// fields. A rule with several flags gives one item: with gsm_tx_pcl_gmsk and gsm_tx_pcl_epsk both
// set, TX PCL appears once.
QVector<CSimCalibration::SItem> CSimCalibration::SelectedItems(const QUILCalibrationLibrary_COMMON_CFG_TW& cfg)
{
    // The rules hold byte offsets, so the record is viewed as bytes; a nonzero byte counts as set.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&cfg);
    QVector<SItem> items;
    for (const SItemRule& rule : kItemRules) {
        bool selected = false;
        for (int i = 0; i < rule.flagCount; ++i)
            selected = selected || bytes[rule.flags[i]] != 0;
        if (!selected)
            continue;
        SItem item;
        item.category = QString::fromLatin1(rule.category);
        item.item = QString::fromLatin1(rule.item);
        item.rat = rule.rat;
        item.isTest = rule.isTest;
        // Found by its name, so the text here and in the table must stay the same. A
        // co_vlm_connection of 1 makes it an LTE item and other values a GSM one, which settles
        // the modem and tester support Start asks for.
        if (item.item == QLatin1String("Co-VLM"))
            item.rat = cfg.co_vlm_connection == 1 ? kLte : kGsm;
        items << item;
    }
    return items;
}

// Only the form of an entry is checked: a name that matches no item is kept and has no effect on
// the flow. On false, items may hold the entries read before the bad one. error may be null.
bool CSimCalibration::ReadFailItems(const CSimProfile& profile, QStringList* items, QString* error)
{
    items->clear();
    for (const QString& line : profile.Values(QString::fromLatin1(kCalibrationSection), QStringLiteral("FailItems"))) {
        for (const QString& raw : line.split(QLatin1Char(','))) {
            const QString entry = raw.trimmed();
            if (entry.isEmpty() || entry.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
                continue;
            const int slash = entry.indexOf(QLatin1Char('/'));
            // The first slash parts category from item, so "WCDMA/TX on/off test" is accepted. An
            // entry without a slash gives -1, "/AFC" gives 0, and "GSM/" has its slash at 3, the
            // last position; all three are refused.
            if (slash <= 0 || slash == entry.size() - 1) {
                if (error)
                    *error = QStringLiteral("[%1] FailItems expects '<category>/<item>', not '%2'")
                                 .arg(QString::fromLatin1(kCalibrationSection), entry);
                return false;
            }
            *items << entry;
        }
    }
    return true;
}

// Binds the library to one context. A second Init replaces the first and no count is kept, so a
// single DeInit releases it.
int CSimCalibration::Init(CSimCall& call, QuilContext ctx)
{
    CSimTarget& target = CSimTarget::Instance();
    {
        // The target's lock ends with this block, so it is not held together with m_mutex.
        auto lock = target.Lock();
        if (!target.IsLive(ctx))
            return call.Finish(QUIL_CALLIB_NOT_CONNECTED, QStringLiteral("context=stale"));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initialisedFor = ctx;
    return call.Finish(QUIL_CALLIB_OK);
}

// The context passed in is ignored; the release applies to the one Init recorded last.
int CSimCalibration::DeInit(CSimCall& call, QuilContext)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Releasing works whatever happened to the connection since; only a library that was never
    // initialised has nothing to release.
    if (m_initialisedFor == nullptr)
        return call.Finish(QUIL_CALLIB_NOT_INITIALISED, QStringLiteral("initialised=0"));
    m_initialisedFor = nullptr;
    return call.Finish(QUIL_CALLIB_OK);
}

// Claims the single run for Start or BenchTunerStart. The mutex covers test and set together, so
// only one of two simultaneous callers gets true. It is released on return, and m_running stands
// for the run from then on. After true the caller must make an SRunningGuard, which gives the
// claim back.
bool CSimCalibration::BeginRun(CSimCall& call, QuilContext ctx, QUILCalibrationLibrary_StatusCallback callback,
                               int* result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) {
        *result = call.Finish(QUIL_CALLIB_ERROR, QStringLiteral("running=1"));
        return false;
    }
    // Being initialised for a different context counts as not initialised.
    if (m_initialisedFor == nullptr || m_initialisedFor != ctx) {
        CFlowReporter(callback, QString())
            .Status(QUIL_CALLIB_STATUS_FLOW, true, QStringLiteral("Calibration library is not initialised"));
        *result = call.Finish(QUIL_CALLIB_NOT_INITIALISED, QStringLiteral("initialised=0"));
        return false;
    }
    m_running = true;
    return true;
}

// Gives the claim back on each way out of a flow, early returns included. It takes m_mutex, so the
// thread must not hold that mutex when the guard goes out of scope.
CSimCalibration::SRunningGuard::~SRunningGuard()
{
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_running = false;
}

// Runs the whole flow on the caller's thread and returns when it is over, so the request and the
// stop word have to stay valid until then. Each return goes through call.Finish once, either here
// or in the helper that refused.
int CSimCalibration::Start(CSimCall& call, QuilContext ctx, const QUILCalibrationLibrary_Start_Request* request,
                           QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord)
{
    if (request == nullptr || callback == nullptr || stopWord == nullptr)
        return call.Finish(QUIL_CALLIB_INVALID_ARGUMENT, QStringLiteral("argument=null"));

    SFlowContext flow;
    int refusedAtOpen = 0;
    // BeginRun is tried only with a live connection and a readable profile. Whichever helper
    // answers false has already finished the call, so its result is returned as it is.
    if (!ReadFlowContext(call, ctx, &flow, &refusedAtOpen) || !BeginRun(call, ctx, callback, &refusedAtOpen))
        return refusedAtOpen;
    // Made only after BeginRun has said yes: a guard around a refused start would clear the flag
    // of the flow that is already running.
    SRunningGuard runningGuard{this};

    const QUILCalibrationLibrary_COMMON_CFG_TW& cfg = request->cfg;
    const QUILCalibrationLibrary_COMMON_CFG_Ptrs& ptrs = request->ptrs;

    // Paths first: nothing is written until they are known to be whole.
    const SPathField fields[] = {
        {"cfg_path", ptrs.cfg_path, true},
        {"ini_path", ptrs.ini_path, true},
        {"log_path", ptrs.log_path, true},
        {"output_path", ptrs.output_path, true},
        {"cal_result_path", ptrs.cal_result_path, true},
        {"sp_nvram_database_path", ptrs.sp_nvram_database_path, false},
        {"md_nvram_database_path", ptrs.md_nvram_database_path, false},
    };
    // Filled in the order of fields, and the names below are bound by position. A path inserted in
    // the middle shifts the indexes after it and changes the counts.
    QString paths[7];
    int refused = 0;
    if (!ReadPaths(call, callback, fields, 7, paths, &refused))
        return refused;
    const QString& cfgPath = paths[0];
    const QString& iniPath = paths[1];
    const QString& logPath = paths[2];
    const QString& outputPath = paths[3];
    const QString& resultFolder = paths[4];
    const QString& spDbPath = paths[5];
    const QString& mdDbPath = paths[6];

    // The result log can take the refusals from here on, once its folder is there.
    CFlowReporter reporter(callback, QString());
    // The common way out for a refusal that still has to be reported. Whether the log could be
    // written does not change the result.
    auto refuse = [&](int result, const QString& text, const QString& detail) {
        reporter.Status(QUIL_CALLIB_STATUS_FLOW, true, text);
        reporter.FlushLog();
        return call.Finish(result, detail);
    };
    const SInputFile files[] = {{&cfgPath, "CFG file", true},
                                {&iniPath, "INI file", true},
                                {&spDbPath, "AP NVRAM database", false},
                                {&mdDbPath, "MD NVRAM database", false}};
    {
        int result = 0;
        QString detail;
        // CheckFiles has already reported the reason, so refuse is not used here; it would report
        // a second time.
        if (!CheckFiles(&reporter, callback, resultFolder, logPath, files, 4, &result, &detail)) {
            reporter.FlushLog();
            return call.Finish(result, detail);
        }
    }

    for (int i = 0; i < 6; ++i) {
        const int index = cfg.tester_index[i];
        // All six indexes must name a configured tester, although only the first one is used
        // below. The range is tested before at(), which must not be given an index outside the
        // vector.
        if (index < 0 || index >= CSimInstrument::kTesterCount || flow.testers.at(index).name.isEmpty())
            return refuse(QUIL_CALLIB_TESTER_ERROR, QStringLiteral("Unknown tester index %1").arg(index),
                          QStringLiteral("tester=%1").arg(index));
    }
    const CSimInstrument::STester& tester = flow.testers.at(cfg.tester_index[0]);

    const QVector<SItem> items = SelectedItems(cfg);
    // All items are checked against modem and tester before the first one runs, so a selection
    // that can't be carried out is refused whole and not halfway through.
    for (const SItem& item : items) {
        // An item with rat -1 has no RAT name or tester entry to look up. Only the C2K modem
        // refuses it, and the loop moves on before the arrays are indexed.
        if (item.rat < 0) {
            if (flow.serviceType == kC2kServiceType)
                return refuse(QUIL_CALLIB_ERROR,
                              QStringLiteral("%1 %2 is not available on the C2K modem").arg(item.category, item.item),
                              QStringLiteral("item=") + item.Key());
            continue;
        }
        const QString rat = CSimInstrument::RatName(item.rat);
        if (!flow.modemRats.contains(rat, Qt::CaseInsensitive))
            return refuse(QUIL_CALLIB_ERROR,
                          QStringLiteral("Modem %1 does not support %2 (%3 %4)").arg(flow.modem).arg(rat, item.category, item.item),
                          QStringLiteral("item=%1;modem=%2").arg(item.Key()).arg(flow.modem));
        // Testing and calibration are separate abilities: a tester may accept LTE Path Loss, a
        // calibration item, and still be refused for LTE TX, a test.
        if (!(item.isTest ? tester.test[item.rat] : tester.cal[item.rat]))
            return refuse(QUIL_CALLIB_TESTER_ERROR,
                          QStringLiteral("Tester %1 does not support %2 %3").arg(tester.name, rat,
                                                                                  item.isTest ? QStringLiteral("testing")
                                                                                              : QStringLiteral("calibration")),
                          QStringLiteral("item=%1;tester=%2").arg(item.Key()).arg(cfg.tester_index[0]));
    }

    const int total = items.size();
    reporter.Status(QUIL_CALLIB_STATUS_FLOW, false,
                    QStringLiteral("Start calibration flow: %1 item(s), tester %2, modem %3 image %4")
                        .arg(total)
                        .arg(tester.name)
                        .arg(flow.modem)
                        .arg(flow.image));
    // A nonzero tester_reset adds this line to the reports and the log.
    if (cfg.tester_reset != 0)
        reporter.Status(QUIL_CALLIB_STATUS_FLOW, false, QStringLiteral("Reset tester %1").arg(tester.name));

    int passed = 0;
    QString detail;
    const int outcome = RunItems(items, flow, reporter, stopWord, &passed, &detail);
    // A stopped or failed flow leaves here, before the output file is written. RunItems has
    // already made the closing report.
    if (outcome != QUIL_CALLIB_OK) {
        reporter.FlushLog();
        return call.Finish(outcome, detail);
    }

    QStringList keys;
    for (const SItem& item : items)
        keys << item.Key();
    // Tester, items and time go in with one arg call, which fills its markers together, so a
    // marker-like text in a tester's name is not replaced by a later value.
    const QString output = QStringLiteral("[Calibration]\nTarget=%1\nModem=%2\nImage=%3\nTester=%4\nItems=%5\nFinished=%6\n")
                               .arg(flow.targetName)
                               .arg(flow.modem)
                               .arg(flow.image)
                               .arg(tester.name, keys.join(QStringLiteral(", ")), CSimFiles::TimeStamp());
    if (!CSimFiles::WriteAtomically(outputPath, output.toUtf8()))
        return refuse(QUIL_CALLIB_FILE_ERROR, QStringLiteral("Can't write calibration output: ") + outputPath,
                      QStringLiteral("file=") + outputPath);
    reporter.Status(QUIL_CALLIB_STATUS_FLOW, false, QStringLiteral("Calibration flow done: %1 item(s) passed").arg(passed));
    // The output file is already in place at this point; a log that can't be written still turns
    // the call into a file error.
    if (!reporter.FlushLog())
        return call.Finish(QUIL_CALLIB_FILE_ERROR, QStringLiteral("file=") + logPath);
    return call.Finish(QUIL_CALLIB_OK, QStringLiteral("passed=%1;total=%2").arg(passed).arg(total));
}

// Items come in table order, and needsIni becomes true as soon as one selected rule asks for the
// INI file. With no flag set the list is empty and needsIni false.
QVector<CSimCalibration::SItem> CSimCalibration::SelectedTuningItems(const QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW& cfg,
                                                                     bool* needsIni)
{
    QVector<SItem> items;
    *needsIni = false;
    for (const STuningItemRule& rule : kTuningItemRules) {
        if (cfg.tuning_flags[rule.flag] == 0)
            continue;
        SItem item;
        item.category = QString::fromLatin1(rule.category);
        item.item = QString::fromLatin1(rule.item);
        items << item;
        *needsIni = *needsIni || rule.needsIni;
    }
    return items;
}

int CSimCalibration::BenchTunerStart(CSimCall& call, QuilContext ctx,
                                     const QUILCalibrationLibrary_BenchTuner_Request* request,
                                     QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord)
{
    if (request == nullptr || callback == nullptr || stopWord == nullptr)
        return call.Finish(QUIL_CALLIB_INVALID_ARGUMENT, QStringLiteral("argument=null"));
    const QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW& cfg = request->cfg;
    // Two hex digits per flag in array order, so the call's detail keeps the exact values: flags
    // 1, 0 and 10 give 01000a.
    QString flags;
    for (std::uint8_t flag : cfg.tuning_flags)
        flags += QStringLiteral("%1").arg(flag, 2, 16, QLatin1Char('0'));
    const QString settings =
        QStringLiteral("flags=%1;tester=%2;power=%3").arg(flags).arg(cfg.tester[0]).arg(cfg.powerSupply);

    SFlowContext flow;
    int refused = 0;
    if (!ReadFlowContext(call, ctx, &flow, &refused) || !BeginRun(call, ctx, callback, &refused))
        return refused;
    // As in Start, made only once BeginRun has granted the run.
    SRunningGuard runningGuard{this};

    bool needsIni = false;
    // Selected before the paths are read, because needsIni decides whether ini_path is required.
    // If one is given although no item needs it, CheckFiles still wants it to open.
    const QVector<SItem> items = SelectedTuningItems(cfg, &needsIni);
    const QUILCalibrationLibrary_BenchTuner_Paths& ptrs = request->paths;
    const SPathField fields[] = {
        {"cfg_path", ptrs.cfg_path, true},
        {"ini_path", ptrs.ini_path, needsIni},
        {"log_path", ptrs.log_path, true},
        {"output_path", ptrs.output_path, true},
        {"cal_result_path", ptrs.cal_result_path, true},
    };
    QString paths[5];
    if (!ReadPaths(call, callback, fields, 5, paths, &refused))
        return refused;
    const QString& logPath = paths[2];

    CFlowReporter reporter(callback, QString());
    const SInputFile files[] = {{&paths[0], "CFG file", true}, {&paths[1], "INI file", needsIni}};
    int result = QUIL_CALLIB_OK;
    QString detail;
    if (!CheckFiles(&reporter, callback, paths[4], logPath, files, 2, &result, &detail)) {
        reporter.FlushLog();
        return call.Finish(result, detail + QLatin1Char(';') + settings);
    }
    // Each tester slot has to name a configured tester. The settings are added to the detail, so a
    // refusal also shows what was asked for.
    for (std::int32_t index : cfg.tester) {
        if (index < 0 || index >= CSimInstrument::kTesterCount || flow.testers.at(index).name.isEmpty()) {
            reporter.Status(QUIL_CALLIB_STATUS_FLOW, true, QStringLiteral("Unknown tester index %1").arg(index));
            reporter.FlushLog();
            return call.Finish(QUIL_CALLIB_TESTER_ERROR, QStringLiteral("tester=%1;").arg(index) + settings);
        }
    }

    reporter.Status(QUIL_CALLIB_STATUS_FLOW, false,
                    QStringLiteral("Start tuning flow: %1 item(s), tester %2, power supply %3, multiport %4")
                        .arg(items.size())
                        .arg(flow.testers.at(cfg.tester[0]).name)
                        .arg(cfg.powerSupply)
                        .arg(cfg.tuning_flags[QUIL_BT_MULTIPORT_TUNING] != 0 ? 1 : 0));
    int passed = 0;
    result = RunItems(items, flow, reporter, stopWord, &passed, &detail);
    // For a stop or a failure RunItems has made the closing report and filled detail, so only
    // success is completed here.
    if (result == QUIL_CALLIB_OK) {
        reporter.Status(QUIL_CALLIB_STATUS_FLOW, false, QStringLiteral("Tuning flow done: %1 item(s) passed").arg(passed));
        detail = QStringLiteral("passed=%1;total=%2").arg(passed).arg(items.size());
    }
    // The log is written for each outcome, but failing to write it replaces only a success; a
    // stopped or failed flow keeps its own result.
    if (!reporter.FlushLog() && result == QUIL_CALLIB_OK) {
        result = QUIL_CALLIB_FILE_ERROR;
        detail = QStringLiteral("file=") + logPath;
    }
    return call.Finish(result, settings + QLatin1Char(';') + detail);
}
