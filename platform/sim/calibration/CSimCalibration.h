#pragma once
// The calibration flow library beside the simulated target. It keeps the library's one
// process-wide state (initialised for a connection, or not), checks a configuration as the real
// library would (paths within the library's limit, files present, a known tester that serves
// the chosen RATs, RATs the active modem has), then runs the chosen items in a fixed order:
// before each item it reads the caller's stop word, reports "[k/n] <category> <item>", decides
// the item's verdict (the profile's [Calibration] FailItems and QUIL_SIM_FAULTS entries
// "QUILCalibrationLibrary_Item:<category>/<item>" make items fail) and reports it. The flow ends
// at the first failed item. Every step is appended to the configuration's result log; a passed
// flow also writes the calibration output file. Item runs appear in the journal as
// "QUILCalibrationLibrary_Item:<category>/<item>".
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include <QString>
#include <QStringList>
#include <QVector>

#include "QUILCalibrationLibrary.h"
#include "QuilApp.h"

class CSimCall;
class CSimProfile;

class CSimCalibration {
public:
    static constexpr const char* kItemFaultPrefix = "QUILCalibrationLibrary_Item:";

    // One item the configuration selects.
    struct SItem {
        QString category;  // "GSM", "Multi-RAT Common item", "X-tal item" ...
        QString item;      // "Path Loss", "Temperature ADC" ...
        int rat = -1;      // instrument RAT index; -1 for the common temperature ADC
        bool isTest = false;
        QString Key() const { return category + QLatin1Char('/') + item; }
    };

    static CSimCalibration& Instance();

    // The library's calls, recorded through call once Intercept let them through.
    int Init(CSimCall& call, QuilContext ctx);
    int DeInit(CSimCall& call, QuilContext ctx);
    int Start(CSimCall& call, QuilContext ctx, const QUILCalibrationLibrary_Start_Request* request,
              QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord);

    // The lab-tuning flow: the checks of Start that apply to its record (the INI path only when
    // a chosen item needs one; the four tester slots), then one item per set tuning flag.
    int BenchTunerStart(CSimCall& call, QuilContext ctx, const QUILCalibrationLibrary_BenchTuner_Request* request,
                        QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord);

    // The items a configuration selects, in the order the flow runs them.
    static QVector<SItem> SelectedItems(const QUILCalibrationLibrary_COMMON_CFG_TW& cfg);
    // The tuning items of a tuning record, in flag order; *needsIni when one of them needs the
    // INI file.
    static QVector<SItem> SelectedTuningItems(const QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW& cfg, bool* needsIni);

    // The items the profile's [Calibration] FailItems names ("<category>/<item>", compared
    // without regard to case). False with error for a malformed entry.
    static bool ReadFailItems(const CSimProfile& profile, QStringList* items, QString* error);

    // Faults of the calibration and instrument libraries, read from QUIL_SIM_FAULTS at every call
    // ("function=result[@k]"). The k-th call is counted as the journal counts the function's
    // calls, so quilsim::Reset and quilsim::ClearJournal start the count afresh.
    static bool DecideFault(const std::string& function, int* result);
    // The opening of every call of the calibration and instrument libraries: the target's fault
    // table (and blocks), then the libraries' own faults. True when these decided the call;
    // *result is then its result, already recorded.
    static bool Intercept(CSimCall& call, int* result);

    // A path of the configuration: null stays null; a text longer than the library's limit
    // gives false.
    static bool ReadPath(const char16_t* text, QString* out, bool* present);

private:
    CSimCalibration() = default;

    // Marks the library running for one flow; false with the call's result when it is running
    // already or not initialised for ctx.
    bool BeginRun(CSimCall& call, QuilContext ctx, QUILCalibrationLibrary_StatusCallback callback, int* result);
    struct SRunningGuard {
        CSimCalibration* self;
        ~SRunningGuard();
    };

    std::mutex m_mutex;
    QuilContext m_initialisedFor = nullptr;  // the connection the library was initialised for
    bool m_running = false;
};
