#pragma once
// The LTE core as the LTE Radio Bench builds it: the LTE calibration-data core with the RF test
// half on top. It answers the page list of the target's LTE test generation, the pages' data
// models (read from the plug-in's resources, not yet fitted to the target) and runs the tests
// and operations of the pages on Qt's global thread pool, each answered by one signal.
//
// Device calls are serialised per core: a test or operation holds the core's call lock for its
// whole sequence of device commands, so two queued requests never interleave their commands or
// share an operation's message; a stop takes no lock and reaches the target while a test still
// waits for its command. Every result record carries the message of its own request.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QFutureSynchronizer>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "Controller/CLteBenchCapability.h"
#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "Controller/CLteDataModelCapUpdaterV7.h"
#include "Controller/CLteDpdTempCoeffGenerateV5.h"
#include "Controller/CLteTempCoeffGenerateV5.h"
#include "common/QuilErrorCode.h"
#include "cores/CLteCore.h"
#include "cores/TCoreInstance.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/ITempCoeffGenerator.h"
#include "framework/model/TBenchCoreJobs.h"
#include "framework/model/TBenchPageTable.h"

class CLteBenchCore : public TBenchCoreJobs<CLteBenchCore, CLteCore>,
                      public IRfTest,
                      public TCoreInstance<CLteBenchCore>,
                      public ITempCoeffGenerator {
    Q_OBJECT
public:
    using TCoreInstance<CLteBenchCore>::GetInstance;

    // The LTE test generation of the connected target, from the capability version: 0 gives V0
    // (V1 with CA support), 2 V2, 3 V3, 4 V5, 5 V7; kNoGeneration for any other version.
    enum EGeneration { kNoGeneration = -1, kV0 = 0, kV1 = 1, kV2 = 2, kV3 = 3, kV5 = 5, kV7 = 7 };
    EGeneration GetGeneration() const;
    // "V0", "V1", "V2", "V3", "V5" or "V7" ("V0" for a version without a generation of its own).
    QString GetLteVersionInfo() const;


    // The plug-in's pages, one row each, in tab order. A row gives the name the page uses
    // towards the core, and per generation (V0, V1, V2, V3, V5, V7) the page's class name and
    // its model resource; then the test id that keys the model-fitting tables, when the page
    // is offered beyond its generation, how its model is fitted and the test it runs. A page
    // whose generations differ in kind (the TPC page, the APT profile of V7) has a row per
    // kind under one name.
    enum EColumn { kColumnV0, kColumnV1, kColumnV2, kColumnV3, kColumnV5, kColumnV7, kColumnCount };
    static constexpr int kNoTest = -1;
    enum class EOffer {
        Always,
        DpdVersion,  // when the target's DPD version is the generation's (V2: 1, V3: 2, V5: 3)
        PaBias,      // when the target supports PA bias
    };
    enum class EFitting {
        None,        // the model is used as the resource has it
        Tables,      // the fitting tables' updates of the test id for the generation
    };
    using Operation = void (CLteBenchCore::*)(int testId, EGeneration generation, const QJsonObject& request,
                                              SResult* result);
    struct SPageExtra {
        int testId;
        EOffer offer;
        Operation operation;  // nullptr: nothing to send (the data moves through transfers)
    };
    // Class names and models by column (nullptr: not on that generation; no model is "{}").
    using Pages = TBenchPageTable<SPageExtra, kColumnCount, kColumnCount, EFitting>;
    using SPageRow = Pages::SRow;
    static const std::vector<SPageRow>& PageTable();
    // The row of a page name for the generation: the one that has the page there, else the
    // first of that name; nullptr for a name outside the table.
    static const SPageRow* FindPage(const QString& pageName, EGeneration generation);
    // The column of a generation; -1 for kNoGeneration.
    static int ColumnOf(EGeneration generation);
    // The text a test of a page outside the table is refused with.
    using TBenchCoreJobs::UnknownPageMessage;

    // The page tests and the report, route and power-detector operations, run on the caller's
    // thread; the queued forms below run them on the pool.
    SResult RunTest(const QString& pageName, const std::string& request);
    SResult RunStop();
    SResult RunMMStop();
    SResult RunRouteCalculation(const std::string& request);
    SResult RunFetchPdValue(const std::string& request);
    // The label's text of a power-detector reading of that generation.
    static QString PdValueText(std::int16_t raw, EGeneration generation);
    SResult RunRssiSeqSrh(const std::string& request);
    // The RSRP/RSRQ report operations: fetch (normal and forced page), clean (no command), the
    // target's report counter reset; and the TX second path.
    SResult RunFetchMixRxReport(const std::string& request);
    SResult RunFetchRsrpRsrqRxForce(const std::string& request);
    SResult RunCleanMixRxReport(const std::string& request);
    SResult RunResetMixRxCounter();
    SResult RunTxSecondPath();

    // The AFC page's calibration data: the page model with the AFC item's data, and the page's
    // values stored into the item. Neither talks to the target.
    std::string GetAfcCalibrationData(const std::string& pageJson);
    void SetAfcCalibrationData(const std::string& pageJson);
    // The temperature ADC page's eight values: the page model with the item's values, and the
    // page's values stored into the item (each the low 16 bits of its decimal text).
    std::string GetTadcCalibrationData(const std::string& pageJson);
    void SetTadcCalibrationData(const std::string& pageJson);
    // The TPC page's calibration data (the APT profile on V7 targets), by the capability
    // version: the page model filled from the record the page's selection names, and the
    // page's values stored into that record (the PA-gain and power-detector rows the page does
    // not show are kept). A selection that names no record (temperature index outside 1 to 8,
    // band outside the band table, route or BW region outside the item) gives the error model,
    // or stores nothing and answers false with the text as last message. Neither talks to the
    // target; a version without a TPC page gives the empty text and stores nothing.
    std::string GetTpcCalibrationData(const std::string& pageJson);
    bool SetTpcCalibrationData(const std::string& pageJson);
    // The DPD page's data of its route and path type (item by the DPD capability version; the
    // empty text for a version without one) and the MIPI PA page's codewords of its route and
    // TPC type; the Set forms store the page's values into the item. None talks to the target.
    std::string GetDpdCalibrationData(const std::string& pageJson);
    void SetDpdCalibrationData(const std::string& pageJson);
    std::string GetMipiCalibrationData(const std::string& pageJson);
    void SetMipiCalibrationData(const std::string& pageJson);
    // The RX path-loss page's table of its band (and temperature index) or route (type, power
    // mode, frequency index, path), by the target's capability version. A selection outside the
    // item's record gives the error model from Get and stores nothing; a route the item does not
    // hold reads as zeros. Clear zeroes a V2 route's tables after its frequencies.
    std::string GetRxPathlossCalibrationData(const std::string& pageJson);
    void SetRxPathlossCalibrationData(const std::string& pageJson);
    void ClearRxPathlossCalibrationData(const std::string& pageJson);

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
    // Also reloads the band table and drops the V7 route maps of the target connected before.
    void TriggerResetAction() override;
    using IRfTest::TestStart;
    using IRfTest::TestStop;
    void TestStart(QString pageName, std::string request, TestDone done) override;
    void TestStop(StopDone done) override;
    void MMTestStop();
    void ContRxCalculateRouteStart(std::string request);
    void FetchPDValueStart(std::string request);
    void RssiSeqSrhStart(std::string request);
    void FetchMixRxReportStart(std::string request);
    void FetchRsrpRsrqRxForceStart(std::string request);
    void CleanMixRxReportStart(std::string request);
    void ResetMixRxCounterStart();
    void TxSecondPathStart();

    // The page's model resource name for the generation ("LteAfc", "LteAfcV7"...), empty when
    // the generation has none for it or the name is outside the page table.
    static QString PageResourceName(const QString& pageName, EGeneration generation);
    // A folder whose <resource name>.json files stand in for the built-in resources when they
    // exist (empty: the built-in resources only).
    void SetModelFolder(const QString& folder);
    // The test page id of a name, kNoTest for a name the page table lacks.
    static int TestPageId(const QString& pageName);
    // Whether the band's route of the CA band scenario (the text after the first colon of the
    // CA category, or the whole text) has path category 3; false when none matches.
    bool IsNccaRouteV1(const QString& band, const QString& caCategory);
    // The page name of a test page id (0 to 15), empty outside the page table.
    static QString GetTestPageName(int pageId);

    // ITempCoeffGenerator: the bands the nine files support and the coefficients, by the
    // target's generation (V3; V5 with the DPD sections where its DPD capability is version 3);
    // another generation is refused with its capability version. The message is the last one.
    EQuilAppStatusCode GetTempCoeffBandSupportInfo(TIniFile* target, TIniFile* adcFiles[kAdcFileCount],
                                                   SLteTepmSupportBand& out) override;
    EQuilAppStatusCode GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output) override;
    QString GetTempCoeffMessage() override { return GetLastMessage(); }

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);
    void Signal_FetchPDValueDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_ContRxCalculateRouteDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_RssiSeqSrhDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_FetchMixRxReportDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_CleanMixRxReportDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_ResetMixRxCounterDone(SEachItemOperationResult itemResult);
    void Signal_TxSecondPathDone(SEachItemOperationResult itemResult);

protected:
    CLteBenchCore();
    ~CLteBenchCore() override;

private:
    std::string ReadPageModel(const QString& resourceName) const;
    // The RX path-loss relays of V7 targets (capability version 5).
    std::string GetRxPathlossCalibrationDataV7(const QJsonObject& page);
    void SetRxPathlossCalibrationDataV7(const QJsonObject& page);

    // The tests of the page table's rows.
    void AfcTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    void ContRxTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    void TadcTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    void RssiTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    void RsrpRsrqRxTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    void ForcedRsrpRsrqRxTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    void TxTest(int testId, EGeneration generation, const QJsonObject& request, SResult* result);
    int SetTxCalModeV1(const QJsonObject& request, QString* message);

    CLteCoreCmdBuilder m_cmdBuilder;
    CLteCoreCmdBuilderV7 m_cmdBuilderV7;
    CLteBenchCapability m_cmdCapability;
    CLteDataModelCapUpdaterV7 m_capUpdaterV7;
    std::mutex m_callMutex;  // one device call sequence at a time
    QString m_modelFolder;  // under m_stateMutex
    CLteTempCoeffGenerateV3 m_tempCoeffV3;
    CLteTempCoeffGenerateV5 m_tempCoeffV5;
    CLteDpdTempCoeffGenerateV5 m_dpdTempCoeffV5;
};
