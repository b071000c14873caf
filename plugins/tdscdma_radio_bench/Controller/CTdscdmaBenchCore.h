#pragma once
// The TD-SCDMA core as the TDSCDMA Radio Bench builds it: the TD-SCDMA calibration-data core
// with the RF test half on top. It answers the page list of the connected target, the pages'
// data models (read from the plug-in's resources and fitted to the target), runs the pages'
// tests, the stops, the baseband register read and write and the UBIN set-up (UBIN mode where
// the target has it, then the TD-SCDMA L1 reset) on Qt's global thread pool, each answered by
// its request's own completion and a signal.
//
// Every page is one row of the page table (PageTable(), by test page index): its name toward
// the core, its model and the test it runs. A page or test name outside the table is refused
// (code 2, model "{}", nothing sent to the target); the stop keeps its own path, so an empty or
// unknown name still stops the running test.
//
// Device calls are serialised per core: a job holds the call lock for its whole sequence of
// device commands, so the jobs of different pages never interleave on the target.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "Controller/CTdscdmaCoreCmdBuilder.h"
#include "Controller/CTdscdmaDataModelCapUpdater.h"
#include "Controller/CTdscdmaDataModelResponseBuilder.h"
#include "cores/CTdscdmaCore.h"
#include "cores/TCoreInstance.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/TBenchCoreJobs.h"
#include "framework/model/TBenchPageTable.h"

class CTdscdmaBenchCore : public TBenchCoreJobs<CTdscdmaBenchCore, CTdscdmaCore>,
                          public IRfTest,
                          public TCoreInstance<CTdscdmaBenchCore> {
    Q_OBJECT
public:
    using TCoreInstance<CTdscdmaBenchCore>::GetInstance;

    // The test page indexes.
    enum EPage {
        kAfcPage = 0, kContTxPage = 1, kTpcPage = 2, kPathlossPage = 3, kTadcPage = 4, kContRxPage = 5,
        kDpchTxPage = 6, kRssiPage = 7, kBBRegPage = 8, kPageCount = 9
    };
    using Operation = void (CTdscdmaBenchCore::*)(const QJsonObject& request, SResult* result);
    using ModelFitting = void (CTdscdmaBenchCore::*)(QJsonObject& model);
    struct SPageExtra {
        int index;
        Operation operation;  // nullptr: nothing to send (code 2)
    };
    // The model resource, and the one of the later generation (TPC: NVRAM version two; path
    // loss: option bit 9) where the page has one; the class names come from the page list. A
    // fitting of nullptr takes the resource as it is.
    enum EModelColumn { kModel = 0, kModelLater = 1, kModelColumnCount = 2 };
    using Pages = TBenchPageTable<SPageExtra, 0, kModelColumnCount, ModelFitting>;
    using SPageRow = Pages::SRow;
    static const std::vector<SPageRow>& PageTable();
    // The row of a page name; nullptr outside the table.
    static const SPageRow* FindPage(const QString& pageName);
    using TBenchCoreJobs::GetTestPageName;
    using TBenchCoreJobs::UnknownPageMessage;
    // The calibration-item names, by id ("AFC" .. "Error Tdscdma Cal data").
    static QString GetCalItemName(int index);

    // Whether the pages need the modem database: false only with the multi-RAT AFC and TADC, the
    // L1 interface and NVRAM version two.
    bool IsNeedDb();

    // The jobs, run on the caller's thread; the queued forms below run them on the pool.
    SResult RunTest(const QString& pageName, const std::string& request);
    // Continuous TX and RX stop at the request's UARFCN; any other name (empty too) stops the test.
    SResult RunStop(const QString& pageName = QString(), const std::string& request = std::string());
    // true: UBIN mode 1 where the target has it, then the L1 reset; false: UBIN mode 0.
    SResult RunSetUbin(bool init);
    SResult RunRegRead(const std::string& request);
    SResult RunRegWrite(const std::string& request);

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
    // The page's own stop (continuous TX and RX switch off at their UARFCN).
    void TestStop(QString pageName, std::string request, StopDone done);
    void SetUbinStart(bool init, StopDone done = StopDone());
    void RegReadStart(std::string request, TestDone done = TestDone());
    void RegWriteStart(std::string request, TestDone done = TestDone());

    // The AFC and TADC pages' calibration data; neither talks to the target.
    std::string GetAfcCalibrationData(const std::string& pageJson);
    void SetAfcCalibrationData(const std::string& pageJson);
    std::string GetTadcCalibrationData(const std::string& pageJson);
    void SetTadcCalibrationData(const std::string& pageJson);

    // The RX path-loss page, one band (the model's band selector) at a time; a band text outside
    // the five reaches no item (Get answers the model as it came, Set changes nothing), in the item the target's generation names: the 8-level item with the L1
    // interface and option bit 9, the transfer item with the L1 interface, else the NVRAM item.
    std::string GetPathlossCalibrationData(const std::string& pageJson);
    void SetPathlossCalibrationData(const std::string& pageJson);
    // The TPC of the band the page names: the V3 item with NVRAM version two, else the plain one.
    std::string GetTpcCalibrationData(const std::string& pageJson);
    void SetTpcCalibrationData(const std::string& pageJson);


signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);
    void Signal_SetUbinDone(SEachItemOperationResult itemResult);
    void Signal_RegReadDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_RegWriteDone(SEachItemOperationResult itemResult, std::string resultModel);

protected:
    CTdscdmaBenchCore();
    ~CTdscdmaBenchCore() override;

private:

    // Model fittings of the page table.
    void FitTxTestModel(QJsonObject& model);
    void FitAfcModel(QJsonObject& model);
    void FitDpchTxModel(QJsonObject& model);
    void FitRssiModel(QJsonObject& model);
    void FitTpcModel(QJsonObject& model);
    void FitPathlossModel(QJsonObject& model);
    void FitTadcModel(QJsonObject& model);

    // Tests of the page table.
    void AfcTest(const QJsonObject& request, SResult* result);
    void ContTxTest(const QJsonObject& request, SResult* result);
    void TadcTest(const QJsonObject& request, SResult* result);
    void ContRxTest(const QJsonObject& request, SResult* result);
    void DpchTxTest(const QJsonObject& request, SResult* result);
    void RssiTest(const QJsonObject& request, SResult* result);

    CTdscdmaCoreCmdBuilder m_cmdBuilder;
    CTdscdmaDataModelResponseBuilder m_responseBuilder;
    CTdscdmaDataModelCapUpdater m_capUpdater;
    std::mutex m_callMutex;  // one device call sequence at a time
};
