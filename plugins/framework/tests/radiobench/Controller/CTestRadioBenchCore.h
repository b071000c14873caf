#pragma once
// The core of the test radio bench: a small RF test and calibration-data core whose answers the
// tests set. Its RAT support asks the connected target's connection manager (a C2K modem is not
// supported), so the launch requirement follows the simulated target's profile.
#include "cores/IRfCoreCalDataOperation.h"
#include "cores/TCoreInstance.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/IRfTest.h"
#include "framework/model/ITempCoeffGenerator.h"
#include "framework/model/TBenchPageTable.h"

#include <QFutureSynchronizer>
#include <QMap>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class CTestRadioBenchCore : public IRfCoreCalDataOperation,
                            public IRfTest,
                            public ITempCoeffGenerator,
                            public TCoreInstance<CTestRadioBenchCore> {
    Q_OBJECT
public:
    static constexpr const char* kItemName = "Test Item";
    static constexpr const char* kSecondItemName = "Second Item";
    static constexpr const char* kRxPageName = "Test RX";
    static constexpr const char* kCalPageName = "Test Cal";
    // The bench's pages, one row each: the name a page uses towards the core, its class name
    // (nullptr for a page the tests build on a fixture form), its model file of Resource/
    // (EModel::File), whether it has a model, and whether it runs a test. A test of a name
    // outside the table is refused with EQuilAppStatusCode_General_NotExecuted and the model "{}".
    enum class EModel { None, Rx, Cal, File };
    struct SPageExtra {
        EModel model;
        bool test;
    };
    using Pages = TBenchPageTable<SPageExtra, 1, 1>;
    using SPageRow = Pages::SRow;
    static const std::vector<SPageRow>& PageTable();
    static const SPageRow* FindPage(const QString& pageName);
    // Pages of the list when none were set: QUIL_TEST_BENCH_PAGES (comma-separated class names)
    // or the RX and calibration-data pages.
    static QStringList DefaultPages();
    // The calibration data of the test item as a page moves it.
    static CRadioBenchCore::SCalDataFamily ItemFamily();

    ~CTestRadioBenchCore() override;

    // IRfTest
    QStringList GetAllSupportPage() override;
    std::string GetDataModel(QString pageName) override;
    using IRfTest::TestStart;
    using IRfTest::TestStop;
    void TestStart(QString pageName, std::string request, TestDone done) override;
    void TestStop(StopDone done) override;

    // Calibration data
    QStringList GetAllSupportItem() override;
    QStringList GetSupportItemFromFile(TIniFile* file) override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    void InitAllItems() override {}

    // Temperature coefficients: band lists from the target file's [Target] Bands and Dpd keys,
    // coefficients from each ADC file's [ADC] Value.
    EQuilAppStatusCode GetTempCoeffBandSupportInfo(TIniFile* target, TIniFile* adcFiles[kAdcFileCount],
                                                   SLteTepmSupportBand& out) override;
    EQuilAppStatusCode GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output) override;
    QString GetTempCoeffMessage() override { return GetLastMessage(); }

    // What the tests set and read.
    void SetPages(const QStringList& pages);
    // The page list then rests on a support query that failed with `result` (0: none fails).
    void SetFailedQuery(int result) { m_failedQuery = result; }
    void SetTestResult(int code, const QString& message);
    void SetItemFailure(int code) { m_itemFailure = code; }
    // The operations the test item has no data format for on this target (none by default):
    // its run refuses them and ItemRefusal says so.
    void SetFormatlessOperations(const QList<EOperation>& operations);
    QString ItemRefusal(EOperation operation, const QString& name) const override;
    void SetTempCoeffFailure(int code) { m_tempCoeffFailure = code; }
    void SetFlashValue(int value);
    int FlashValue();
    void SetItemValue(int value);
    int ItemValue();
    int ResetCount() const { return m_resetCount; }
    int TestStartCount() const { return m_testStarts; }
    // While held, queued tests wait before they answer; releasing lets them all answer.
    void HoldTests(bool hold);
    // Emits the test's done signal once more, as a stray completion would.
    void EmitStrayTestDone();
    // Waits for the core's own test jobs.
    void WaitForTests();
    // Back to the state after construction.
    void Clear();

    // Page model conversions of the test item.
    void SetItemData(const std::string& pageJson);
    std::string GetItemData(const std::string& pageJson);

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);

protected:
    CTestRadioBenchCore();
    int RunItem(EOperation operation, const QString& name) override;

private:
    std::mutex m_mutex;
    QStringList m_pages;
    bool m_hasPages = false;
    int m_testCode = 0;
    std::atomic<int> m_failedQuery{0};
    QString m_testMessage;
    std::atomic<int> m_itemFailure{0};
    std::atomic<unsigned> m_formatless{0};  // a bit per EOperation
    std::atomic<int> m_tempCoeffFailure{0};
    int m_flashValue = 0;
    int m_itemValue = 0;
    std::atomic<int> m_resetCount{0};
    std::atomic<int> m_testStarts{0};
    std::mutex m_testsMutex;  // guards m_tests
    std::condition_variable m_holdChanged;
    bool m_hold = false;  // under m_mutex
    QFutureSynchronizer<void> m_tests;
};
