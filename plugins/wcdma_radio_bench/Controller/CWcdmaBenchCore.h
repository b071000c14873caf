#pragma once
// The WCDMA core as the WCDMA Radio Bench builds it: the WCDMA calibration-data core with the RF
// test half on top. It answers the page list of the connected target, the pages' data models
// (read from the plug-in's resources and fitted to the target) and runs the pages' tests, the
// AFC evaluation and the UBIN mode set-up on Qt's global thread pool, each answered by its
// request's own completion and a signal.
//
// Every page is one row of the page table (PageTable(), by test page id): its name toward the
// core, its model and the test it runs. A page or test name outside the table is refused (code
// 2, model "{}", nothing sent to the target).
//
// The per-band calibration data of the TPC, DPD, MIPI and path-loss items is touched by one
// transfer or one page's band exchange at a time (the item lock).
//
// Device calls are serialised per core: a test or operation holds the call lock for its whole
// sequence of device commands. The AFC sweep's stop request is an atomic flag the GUI thread
// sets and the sweep reads before each point.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QFutureSynchronizer>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/CWcdmaDataModelCapUpdater.h"
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "cores/CWcdmaCore.h"
#include "cores/TCoreInstance.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/TBenchCoreJobs.h"
#include "framework/model/TBenchPageTable.h"

class CWcdmaBenchCore : public TBenchCoreJobs<CWcdmaBenchCore, CWcdmaCore>,
                        public IRfTest,
                        public TCoreInstance<CWcdmaBenchCore> {
    Q_OBJECT
public:
    using TCoreInstance<CWcdmaBenchCore>::GetInstance;


    // The test page ids.
    enum EPage {
        kAfcPage = 0, kRssiPage = 1, kContRxPage = 2, kRscpPage = 3, kDpchRxPage = 4, kDpchTxPage = 5,
        kPrachTxPage = 6, kTadcPageOld = 7, kNsftPage = 8, kTpcPage = 9, kMipiPage = 10, kDpdPage = 11,
        kTadcPage = 12, kPathlossPage = 13, kAfcSweepPage = 14, kPageCount = 15
    };
    using Operation = void (CWcdmaBenchCore::*)(QJsonObject& request, const Progress& progress, SResult* result);
    using ModelFitting = void (CWcdmaBenchCore::*)(QJsonObject& model);
    struct SPageExtra {
        int id;
        Operation operation;  // nullptr: nothing to send
    };
    // The model resource, and the V3 AFC generation's where it has one (nullptr in the first
    // column: the page has no model, "{}"); the class names come from the page list. A fitting
    // of nullptr takes the resource as it is.
    enum EModelColumn { kModel = 0, kModelAfcV3 = 1, kModelColumnCount = 2 };
    using Pages = TBenchPageTable<SPageExtra, 0, kModelColumnCount, ModelFitting>;
    using SPageRow = Pages::SRow;
    // The fifteen rows, by id. "Temperature ADC" is id 12: the name maps to the row with the
    // model, not to the old id's.
    static const std::vector<SPageRow>& PageTable();
    // The row of a page name; nullptr outside the table.
    static const SPageRow* FindPage(const QString& pageName);
    using TBenchCoreJobs::GetTestPageName;
    using TBenchCoreJobs::UnknownPageMessage;

    // The calibration-item names, by id ("AFC" .. "Error Wcdma Cal data").
    static QString GetCalItemName(int index);

    // Whether the pages need the modem database: false only when the multi-RAT AFC and TADC,
    // the L1 path loss and its bits 3 and 4 are all reported.
    bool IsNeedDb();

    // The tests and operations, run on the caller's thread; the queued forms below run them on
    // the pool. `progress` receives a sweep's answers before its final one.
    SResult RunTest(const QString& pageName, const std::string& request, const Progress& progress = Progress());
    SResult RunStop();
    SResult RunAfcEvaluate(const std::string& model);
    SResult RunSetUbin(bool enter);
    // The DPCH TX V7 page's power step (+1 or -1 dB) and the DPCH TX pages' power-detector read:
    // the model with the current power or the PD value in dB ("Invalid" when the target failed).
    SResult RunDpchTxPowerStep(const std::string& model, int step);
    SResult RunFetchPdValue(const std::string& model);
    // The RSSI V3, V5 and V7 pages' RX gain calculation: the model with the calculated gains, or
    // an empty model when the target failed or has no such calculation (interface 0: code 0).
    SResult RunRxGainCalculation(const std::string& model);
    // The running sweep stops before its next point (a request while none runs is dropped by
    // the next sweep).
    void AfcSweepTestStop();

    // The AFC and TADC pages' calibration data; neither talks to the target.
    std::string GetAfcCalibrationData(const std::string& pageJson);
    void SetAfcCalibrationData(const std::string& pageJson);
    std::string GetTadcCalibrationData(const std::string& pageJson);
    void SetTadcCalibrationData(const std::string& pageJson);

    // The per-band calibration-data pages, one band (the model's band selector) at a time; none
    // talks to the target. The item follows the target's TPC generation. A band outside 1 to 19
    // reaches no item: Get answers the model as it came, Set changes nothing.
    std::string GetTpcCalibrationData(const std::string& pageJson);
    void SetTpcCalibrationData(const std::string& pageJson);
    // DPD by the target's DPD version (2: the V3 items, 3: the V5 items; other versions: Get
    // answers "" and Set changes nothing); MIPI.
    std::string GetDpdCalibrationData(const std::string& pageJson);
    void SetDpdCalibrationData(const std::string& pageJson);
    std::string GetMipiCalibrationData(const std::string& pageJson);
    void SetMipiCalibrationData(const std::string& pageJson);
    // RX path loss of both paths, by the layout the target's interface version (else its L1
    // path-loss bits) names; Set stores a path only where the band is one of that path's bands.
    std::string GetPathlossCalibrationData(const std::string& pageJson);
    void SetPathlossCalibrationData(const std::string& pageJson);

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
    using IRfTest::TestStart;
    using IRfTest::TestStop;
    void TestStart(QString pageName, std::string request, TestDone done) override;
    void TestStop(StopDone done) override;
    void AfcEvaluateStart(std::string model);
    void SetUbin(bool init);
    void DpchTxPowerUpStart(std::string model);
    void DpchTxPowerDownStart(std::string model);
    void FetchPDValueStart(std::string model);
    void RxGainCalculationStart(std::string model);

    void TriggerResetAction() override;

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);
    void Signal_AfcEvaluateDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_SetUbinDone(SEachItemOperationResult itemResult);
    void Signal_DpchTxPowerAdjustDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_FetchPDValueDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_GetRxGainCalculationDone(SEachItemOperationResult itemResult, std::string resultModel);

protected:
    CWcdmaBenchCore();
    ~CWcdmaBenchCore() override;
    // Every item transfer holds the item lock, as the per-band exchanges of the pages do.
    int RunSlot(int index, EOperation operation, CCoreItemSlot& slot) override;

private:

    // Model fittings of the page table.
    void FitAfcModel(QJsonObject& model);
    void FitAfcSweepModel(QJsonObject& model);
    void FitTadcModel(QJsonObject& model);
    // The DPCH TX page's model follows the interface (V7 on interface 3).
    void FitDpchTxModel(QJsonObject& model);
    void FitPrachTxModel(QJsonObject& model);
    // The TPC page's model: V2 where the capability's byte 72 asks for the PGA 12A and 12B
    // members (CWcdmaBenchCoreCalData.cpp).
    void FitTpcModel(QJsonObject& model);
    void FitDpdModel(QJsonObject& model);
    void FitMipiModel(QJsonObject& model);
    // The RX path-loss page's model follows the interface, else the L1 path-loss bits.
    void FitPathlossModel(QJsonObject& model);
    // The receive pages (CWcdmaBenchCoreRx.cpp); the RSSI page's model follows the interface.
    void FitRssiModel(QJsonObject& model);
    void FitContRxModel(QJsonObject& model);
    void FitRscpModel(QJsonObject& model);

    // Tests of the page table.
    void AfcTest(QJsonObject& request, const Progress& progress, SResult* result);
    void TadcTest(QJsonObject& request, const Progress& progress, SResult* result);
    void PrachTxTest(QJsonObject& request, const Progress& progress, SResult* result);
    void DpchTxTest(QJsonObject& request, const Progress& progress, SResult* result);
    void RscpTest(QJsonObject& request, const Progress& progress, SResult* result);
    void RssiTest(QJsonObject& request, const Progress& progress, SResult* result);
    void ContRxTest(QJsonObject& request, const Progress& progress, SResult* result);
    // The RX path (where the target has diversity) and bandwidth settings before an interface-0
    // RX test; false with the failing code in *result.
    bool SetRxPathAndBandwidth(QJsonObject& request, bool path, SResult* result);
    void AfcSweepTest(QJsonObject& request, const Progress& progress, SResult* result);

    CWcdmaCoreCmdBuilder m_cmdBuilder;
    CWcdmaDataModelResponseBuilder m_responseBuilder;
    CWcdmaDataModelCapUpdater m_capUpdater;
    std::atomic<bool> m_isAfcSweepStop{false};
    std::mutex m_callMutex;           // one device call sequence at a time
    std::mutex m_itemMutex;           // the per-band item data: a transfer or one band exchange
};
