#pragma once
// The NR core as the NR Radio Bench builds it: the NR calibration-data core with the RF test half
// on top. It answers the page list of the connected target, the pages' data models (read from
// the plug-in's resources and fitted to the target) and runs the pages' tests and the stops on
// Qt's global thread pool, each answered by its request's own completion and a signal.
//
// Every operation needs NR modem generation 1 (the V7 interface): with another generation the
// page list is empty, every data model is "" and no device command is sent (code 2).
//
// Every page is one row of the page table (PageTable(), the 16 test pages by id); a page or test
// name outside the table is refused (code 2, model "{}", nothing sent to the target).
// Device calls are serialised per core: a test holds the call lock for its device commands.
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "Controller/CNrBenchCapability.h"
#include "Controller/CNrCoreCmdBuilder.h"
#include "Controller/CNrDataModelCapUpdater.h"
#include "Controller/CNrDataModelResponseBuilder.h"
#include "cores/CNrCore.h"
#include "cores/TCoreInstance.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/TBenchCoreJobs.h"
#include "framework/model/TBenchPageTable.h"

class CNrBenchCore : public TBenchCoreJobs<CNrBenchCore, CNrCore>,
                     public IRfTest,
                     public TCoreInstance<CNrBenchCore> {
    Q_OBJECT
public:
    using TCoreInstance<CNrBenchCore>::GetInstance;

    enum EPage {
        kRssiPage = 0, kRssiScanPage = 1, kContRxPage = 2, kRouteCalculatorPage = 3, kRxPathLossPage = 4,
        kRsrpForcePage = 5, kRsrpNormalPage = 6, kSingleToneTxPage = 7, kPuschTxForcePage = 8,
        kPuschTxNormalPage = 9, kPrachTxPage = 10, kPucchTxPage = 11, kSrsTxPage = 12, kAptProfilePage = 13,
        kCcaBwCalculatorPage = 14, kErrorPage = 15, kPageCount = 16
    };
    using Operation = void (CNrBenchCore::*)(const QJsonObject& request, SResult* result);
    using ModelFitting = bool (CNrDataModelCapUpdater::*)(QJsonObject& model);
    struct SPageExtra {
        int id;
        Operation operation;  // nullptr: nothing to send (code 2)
    };
    // One class name (nullptr: no NR page) and one model (nullptr: "{}") a page; a fitting of
    // nullptr takes the resource as it is.
    using Pages = TBenchPageTable<SPageExtra, 1, 1, ModelFitting>;
    using SPageRow = Pages::SRow;
    // The 16 rows, by id; "Error Page" is not a page the core serves.
    static const std::vector<SPageRow>& PageTable();
    // The row of a page name among rows 0 to 14; nullptr outside them.
    static const SPageRow* FindPage(const QString& pageName);
    using TBenchCoreJobs::GetTestPageName;

    // The generation gate of every operation.
    int ModemGeneration() const;

    // The tests and stops, run on the caller's thread; the queued forms run them on the pool.
    SResult RunTest(const QString& pageName, const std::string& request);
    // IRfTest's stop is not the NR pages' one: code 2, nothing sent.
    SResult RunStop();
    // The NR stop (15003) or the multi-RAT V7 stop with the RAT 1 (13192).
    SResult RunNrTestStop(bool isNrStop);
    // The PUSCH pages' DL frequency of their set-up: the model with "dlFrequency" in kHz
    // ("ERROR" and the integrity message when the target failed).
    SResult RunDlFrequency(const QString& pageName, const std::string& model);
    // The RSRP pages' report fetch (the model with the new rows; the page name says which
    // page), counter reset and clean.
    SResult RunFetchMixRxReport(const QString& pageName, const std::string& model);
    SResult RunResetMixRxCounter();
    SResult RunCleanMixRxReport(const std::string& model);
    // The RSSI page's gain calculator: the model with the proposed gains.
    SResult RunRssiGainCalculator(const std::string& model);
    // The single-tone page's power-detector reading: the model with "pdValue" in dB ("Error"
    // and the integrity message when the target failed).
    SResult RunPdValue(const std::string& model);
    // A raw reading (1/256 dB) as the page shows it: six significant digits in the C locale.
    static QString PdValueText(std::int16_t raw);
    // The target's answers of the two queries written into their page's model: the reading or
    // "Error", the DL frequency (kHz) or "ERROR", a failed query's message in the integrity
    // record, and "Update ... result failed" there when the model has no such member.
    static void WritePdValue(QJsonObject& model, int code, const QString& message, std::int16_t raw);
    static void WriteDlFrequency(QJsonObject& model, int code, const QString& message, std::uint32_t kHz);

    // IRfTest
    QStringList GetAllSupportPage() override;
    // The page class names GetAllSupportPage lists, each with the page name that page uses
    // towards the core, and the core's page names: the console tool's `model` takes either.
    static std::vector<std::pair<QString, QString>> PageClassNames();
    static QStringList PageNames();
    // The names RunTest runs a test for (the pages with a test of their own, and tests of no
    // page); the console tool's `test` refuses any other.
    static QStringList TestNames();
    std::string GetDataModel(QString pageName) override;
    std::string GetDataModelV7(const QString& pageName);
    using IRfTest::TestStart;
    using IRfTest::TestStop;
    void TestStart(QString pageName, std::string request, TestDone done) override;
    void TestStop(StopDone done) override;
    void NrTestStop(bool isNrStop, StopDone done = StopDone());

    void TriggerResetAction() override;

    // The RX path-loss page's selected record (route type "Type1"/"Type2", route) moved between
    // the page model and the NR path-loss item; neither talks to the target. Get answers "" with
    // another generation; a route the item does not hold reads as zeros and is never written.
    // The APT profile record of the page's TX route and bandwidth region ("BW1" is region 1)
    // moved between the page and the NR APT item; a selection outside the item's routes or
    // regions reads and stores nothing (logged).
    std::string GetAptCalibrationData(const std::string& pageJson);
    void SetAptCalibrationData(const std::string& pageJson);
    std::string GetPathLossCalibrationData(const std::string& pageJson);
    void SetPathLossCalibrationData(const std::string& pageJson);

    // A folder whose <resource>.json files stand in for the built-in models when they exist.
    void SetModelFolder(const QString& folder);

    // The updater the models are fitted with (tests give it a band table of their own).
    CNrDataModelCapUpdater& CapUpdater() { return m_capUpdater; }

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);

protected:
    CNrBenchCore();
    ~CNrBenchCore() override;

private:
    class CRouteType;

    void ContRxTest(const QJsonObject& request, SResult* result);
    void RssiTest(const QJsonObject& request, SResult* result);
    void SingleToneTxTest(const QJsonObject& request, SResult* result);
    void PuschTxForceTest(const QJsonObject& request, SResult* result);
    void PuschTxNormalTest(const QJsonObject& request, SResult* result);
    void PuschTx(const QUIL_NrPuschTxReq& record, SResult* result);
    void RsrpForceTest(const QJsonObject& request, SResult* result);
    void RsrpNormalTest(const QJsonObject& request, SResult* result);
    void Rsrp(const QUIL_NrRsrpReq& record, SResult* result);
    // Whether the generation is served; if not, *result is code 2 with the model unchanged.
    bool IsServed(const QJsonObject& model, SResult* result) const;
    // Writes a query's value at the path, recording `failure` in the model when it cannot.
    static void WriteQueryValue(QJsonObject& model, const QString& path, const QString& value, const char* failure);

    CNrDataModelCapUpdater m_capUpdater;
    CNrCoreCmdBuilder m_cmdBuilder;
    CNrDataModelResponseBuilder m_responseBuilder;
    std::mutex m_callMutex;  // one device call sequence at a time
    QString m_modelFolder;   // under m_stateMutex
};
