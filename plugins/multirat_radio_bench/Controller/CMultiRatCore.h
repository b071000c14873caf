#pragma once
// The MM Radio Bench's one core, process-wide: as a calibration-data core it moves its two items,
// "MultiRat Tadc" (the temperature ADC table) and "MultiRat Mipi" (one RF MIPI register), between
// the target, files and the pages; as an RF test core it lists the pages the target's multi-RAT
// RF capability offers, answers each page's model fitted to the target and runs the page tests
// (the TADC measurement, the TAS setting, the car-kit mapping report query). The TAS pages ask
// for the state of one RAT, and the report page for another RAT's rows, from what the last query
// kept, without a target call.
//
// Device calls are serialised: a test, a query or an item transfer holds the core's call lock for
// its whole sequence of device commands. A page or item name outside the core's tables is
// refused (code 2, model "{}") and nothing reaches the target.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QMap>
#include <QString>
#include <QStringList>

#include "Controller/CMmrfBenchCapability.h"
#include "Controller/CMultiRatBenchTadc.h"
#include "Controller/CMultiRatCmr.h"
#include "Controller/CMultiRatCoreCmdBuilder.h"
#include "Controller/CMultiRatDataModelCapUpdater.h"
#include "Controller/CMultiRatDataModelResponseBuilder.h"
#include "Controller/CMultiRatMipi.h"
#include "Controller/CMultiRatTas.h"
#include "cores/IRfCoreCalDataOperation.h"
#include "cores/TCoreInstance.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/TBenchCoreJobs.h"

class CMultiRatCore : public TBenchCoreJobs<CMultiRatCore, IRfCoreCalDataOperation>,
                      public IRfTest,
                      public TCoreInstance<CMultiRatCore> {
    Q_OBJECT
public:
    using TCoreInstance<CMultiRatCore>::GetInstance;

    enum EItem { kItemTadc = 0, kItemMipi = 1 };
    enum EPage { kPageTadc = 0, kPageTas = 1, kPageMipi = 2, kPageCmr = 3 };

    // "MultiRat Tadc", "MultiRat Mipi"; empty outside the table.
    static QString GetItemName(int index);
    // "Multi-Rat TADC", "Tas", "Mipi", "Cmr"; empty outside the table.
    static QString GetPageName(int index);
    // The page's index; -1 outside the table.
    static int PageIndex(const QString& pageName);
    // The text a page or item name outside the tables is refused with.
    static QString UnknownNameMessage(const QString& name);

    // The pages' tests, run on the caller's thread; TestStart queues them.
    SResult RunTest(const QString& pageName, const std::string& request);
    SResult RunStop();
    // The TAS states of every RAT the capability's TAS mask names, read into the core.
    SResult RunQueryUtasInfo();
    void QueryUtasInfoStart(TestDone done);

    // The pages' data relays (no target call).
    void SetTadcCalibrationData(const std::string& request);
    std::string GetTadcCalibrationData(const std::string& request);
    // False, and nothing stored, when the request's USID or address does not fit the record; the
    // next MIPI read or write is then refused with that text.
    bool SetMipiCalibrationData(const std::string& request);
    std::string GetMipiCalibrationData(const std::string& request);
    std::string GetUtasState(const std::string& request);
    std::string GetCmrResultForRat(const std::string& request);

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

    // IRfCoreCalDataOperation
    void UploadFromFlashInternal() override;
    void SaveToFileInternal() override;
    void LoadFromFileInternal() override;
    void DownloadToFlashInternal() override;
    QStringList GetAllSupportItem() override;
    QStringList GetSupportItemFromFile(TIniFile* file) override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    void ResetOperationState() override;
    void InitAllItems() override;

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);
    void Signal_QueryUtasInfoDone(SEachItemOperationResult result);

protected:
    CMultiRatCore();
    ~CMultiRatCore() override;

    int RunItem(EOperation operation, const QString& name) override;

private:
    static QJsonObject ParseModel(const std::string& text);
    void RunItemLoop(EOperation operation, const char* start, const char* item, const char* end);

    CMmrfBenchCapability m_mmrfCap;
    QMap<QString, int> m_itemMap;
    CMultiRatBenchTadc m_tadc;
    CMultiRatMipi m_mipi;
    QMap<QString, int> m_pageMap;
    std::unique_ptr<CMultiRatTas> m_tas;
    std::unique_ptr<CMultiRatCmr> m_cmr;
    CMultiRatDataModelCapUpdater m_capUpdater;
    CMultiRatCoreCmdBuilder m_cmdBuilder;
    CMultiRatDataModelResponseBuilder m_responseBuilder;
    std::recursive_mutex m_callMutex;  // one device call sequence at a time
    QString m_mipiRefusal;             // under m_callMutex
    int m_previousItemCode = 0;        // the worker's last item result
};
