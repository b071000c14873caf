#pragma once
// The C2K core as the C2K Radio Bench builds it: the C2K calibration-data core with the RF test
// half on top. It answers the page list of the connected target's data-model version (V0 to
// V3), the pages' data models (read from the plug-in's resources and fitted to the target) and
// runs the pages' tests and operations on Qt's global thread pool, each answered by its
// request's own completion and a signal. It also merges eight per-temperature calibration files
// into one (the framework's temperature-coefficient generation drives it).
//
// Every page is one row of the page table (PageTable(), by test page index 0 to 11), every test
// one row of the test table (TestTable(): the page tests and the RX and TX pages' sub-operations
// "GetRssi", "GetRxGain", "GetTxGain", "TxSweep"). A page or test name outside the tables is
// refused (code 2, model "{}", nothing sent to the target).
//
// Device calls are serialised per core: a test or operation holds the call lock for its whole
// sequence of device commands.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "Controller/CC2kCoreCmdBuilder.h"
#include "Controller/CC2kDataModelCapUpdater.h"
#include "Controller/CC2kDataModelResponseBuilder.h"
#include "Controller/CC2kMipi.h"
#include "Controller/CC2kTestItems.h"
#include "cores/CC2kCore.h"
#include "cores/TCoreInstance.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/ITempCoeffGenerator.h"
#include "framework/model/TBenchCoreJobs.h"
#include "framework/model/TBenchPageTable.h"

class CC2kAfc;
class CC2kDpd;
class CC2kPathLoss;
class CC2kTadc;
class CC2kTpc;

class CC2kBenchCore : public TBenchCoreJobs<CC2kBenchCore, CC2kCore>,
                      public IRfTest,
                      public TCoreInstance<CC2kBenchCore>,
                      public ITempCoeffGenerator {
    Q_OBJECT
public:
    using TCoreInstance<CC2kBenchCore>::GetInstance;

    // The test page indices.
    enum EPage {
        kAfcPage = 0, kRssiPage = 1, kRxPage = 2, kRxPathlossPage = 3, kTxPage = 4, kTpcPage = 5, kDpdPage = 6,
        kTadcPage = 7, kFhcPage = 8, kNsftPage = 9, kDebugPage = 10, kMipiPage = 11, kPageCount = 12
    };
    // The data-model version: V3 with the version-1 capability structure, else by the RF chip
    // id (4 V1, 5 V2, 3 V0; any other id V3).
    enum EVersion { kV0 = 0, kV1 = 1, kV2 = 2, kV3 = 3, kVersionCount = 4 };
    EVersion GetVersion() const;
    QString GetC2kVersionInfo() const;

    using ModelFitting = void (CC2kBenchCore::*)(EVersion version, QJsonObject& model);
    struct SPageExtra {
        int id;
        bool failureSpelledCannon;  // the model's failure text says "cannon", not "cannot"
    };
    // The model resource per version (V0 to V3; nullptr: "{}"); the class names come from the
    // page list, the tests from the test table. A fitting of nullptr takes the resource as it is.
    using Pages = TBenchPageTable<SPageExtra, 0, kVersionCount, ModelFitting>;
    using SPageRow = Pages::SRow;
    static const std::vector<SPageRow>& PageTable();
    // The row of a page name; nullptr outside the table.
    static const SPageRow* FindPage(const QString& pageName);
    using TBenchCoreJobs::GetTestPageName;
    using TBenchCoreJobs::UnknownPageMessage;

    using Operation = void (CC2kBenchCore::*)(const QJsonObject& request, SResult* result);
    struct STestRow {
        const char* testName;
        Operation operation;  // nullptr: nothing to send, code 0
        Operation stop;       // nullptr: the stop sends nothing
    };
    static const std::vector<STestRow>& TestTable();
    static const STestRow* FindTest(const QString& testName);

    // The page list of a version, as class names in tab order.
    static QStringList PageListOf(EVersion version, bool dpdProfile);

    // The tests and operations, run on the caller's thread; the queued forms below run them on
    // the pool.
    SResult RunTest(const QString& testName, const std::string& request);
    // Stops the test of a page ("AFC Control", "RX", "TX"); other pages send nothing (code 0).
    SResult RunStop(const QString& pageName, const std::string& request);
    // The stop of the page test started last (IRfTest's stop names no page).
    SResult RunStop();
    // The page test started last that has a stop; empty when none was.
    QString StoppableTest() const;
    SResult RunSetUbin(bool enter);
    // "Enter", "Exit", "Start", "Fetch"; any other step sends nothing (code 0).
    SResult RunNsft(const QString& step, const std::string& request);
    SResult RunConfig(const std::string& request);
    // The power-detector value with five decimals in "pdValue" ("Invalid" when it failed).
    SResult RunFetchPdValue(const std::string& request);
    // The FHC page's run: its RSSI and power-detector tables, all zero when the run failed.
    SResult RunStartFhc(const std::string& request);
    // The debug page's commands: 0 read BSI, 1 write BSI, 2 read MIPI, 3 write MIPI, 4
    // self-calibration (its debug messages as the message), 6 read BPI, 7 write BPI; any other
    // sends nothing (code 0). A read answers the model with the value.
    SResult RunDebugTest(int command, const std::string& request);
    // The debug page's IQ dump of a kind (0 RX, 1 TX, 2 TXK) into the file.
    SResult RunDumpIq(const QString& file, const std::string& request, int kind);

    // The AFC and TADC pages' calibration data; neither talks to the target.
    std::string GetAfcCalibrationData(const std::string& pageJson);
    void SetAfcCalibrationData(const std::string& pageJson);
    std::string GetTadcCalibrationData(const std::string& pageJson);
    void SetTadcCalibrationData(const std::string& pageJson);

    // The RX path-loss page's table of its band, temperature index and power mode ("HPM" or the
    // low power mode) for every path the target has, by version (V3: the version-1 records; V1,
    // V2: the older ones; V0's chip-type-3 tables come with their page). A selection outside the
    // records (band class, temperature index 0 to 7) answers the model unchanged with an
    // integrity record that says why, and stores nothing. Neither talks to the target.
    std::string GetRxPathlossCalibrationData(const std::string& pageJson);
    void SetRxPathlossCalibrationData(const std::string& pageJson);

    // The DPD and TPC pages' data of V3: the band's records of the page's RF mode and temperature
    // index. A band class outside 0 to 15 (or a temperature index outside 0 to 7) answers the model
    // with an integrity record that says why and stores nothing; another version has no such page
    // data yet (Get answers the model unchanged, Set stores nothing). Neither talks to the target.
    std::string GetDpdCalibrationData(const std::string& pageJson);
    void SetDpdCalibrationData(const std::string& pageJson);
    std::string GetTpcCalibrationData(const std::string& pageJson);
    void SetTpcCalibrationData(const std::string& pageJson);
    // The FHC page's PA levels and channel list, kept in the TPC item (V3; refused as the TPC
    // page's data).
    std::string GetFhcData(const std::string& pageJson);
    void SetFhcData(const std::string& pageJson);

    // The MIPI page's data: the record of the page's band ("BAND_A" to "BAND_E", the index of
    // the text in the band member's list), table tableIdx. A band text not in the list (-1) or a
    // table index outside 0 to 4 answers the model with an integrity record that says why and
    // stores nothing. Neither talks to the target; UploadMipiData and DownloadMipiData move the
    // five records between the target's NVRAM and the item (0, 2 or 3; GetMipiMessage says why).
    std::string GetMipiCalibrationData(const std::string& pageJson);
    void SetMipiCalibrationData(const std::string& pageJson);
    int UploadMipiData();
    int DownloadMipiData();
    QString GetMipiMessage() const;

    // The calibration-item names, by id ("AFC" .. "Error C2K Cal data").
    static QString CalItemName(int index);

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
    void SetUbin(bool enter);

    // ITempCoeffGenerator: the C2K core only merges; it lists no bands.
    EQuilAppStatusCode GetTempCoeffBandSupportInfo(TIniFile* target, TIniFile* adcFiles[kAdcFileCount],
                                                   SLteTepmSupportBand& out) override;
    // The eight per-temperature files into `output`, which holds the 25-degree file (index 4).
    EQuilAppStatusCode GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output) override;
    QString GetTempCoeffMessage() override { return GetLastMessage(); }
    // The merge's item result name.
    static constexpr const char* kTempCoeffItemName = "RX Path Loss/TPC/DPD Profile";

    // A folder whose <resource>.json files stand in for the built-in models when they exist.
    void SetModelFolder(const QString& folder);
    void TriggerResetAction() override;

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);
    void Signal_SetUbinDone(SEachItemOperationResult itemResult);

protected:
    CC2kBenchCore();
    ~CC2kBenchCore() override;
    // The calibration-data transfers' slot of an item; the MIPI item (row 8) takes part in the
    // upload and download only (it has no file form).
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;

private:
    QJsonObject ReadPageModel(const QString& resource);
    template <typename Item>
    Item* ItemOf(const char* slotClass);
    // The RX path-loss page's selection; false with the reason when it names no record.
    struct SPathlossSelection {
        int band = 0;
        int pathNum = 1;
        int tempIndex = 0;
        int powerMode = 0;
    };
    bool PathlossSelection(QJsonObject& page, SPathlossSelection* selection, QString* why) const;
    // The TPC and FHC pages' selection: the page's model, the TPC item, the version of the records
    // they move (V1 for V1 and V2, which share theirs) and the page's band.
    struct STpcSelection {
        QJsonObject model;
        CC2kTpc* tpc = nullptr;
        EVersion records = kV0;
        int band = 0;
    };
    // False, nothing to move, without the item or with a band outside the records (the model's
    // integrity record says why); else the entry line "<function> V<n>: band: <band>".
    bool SelectTpcBand(const char* function, const std::string& pageJson, STpcSelection* selection);

    // Model fittings of the page table.
    void FitAfcModel(EVersion version, QJsonObject& model);
    void FitRxModel(EVersion version, QJsonObject& model);
    void FitRxPathlossModel(EVersion version, QJsonObject& model);
    void FitTxModel(EVersion version, QJsonObject& model);
    void FollowSignalTypeInTxChannelBoxes(QJsonObject& model);
    void FitTpcModel(EVersion version, QJsonObject& model);
    void FitTadcModel(EVersion version, QJsonObject& model);
    void FitFhcModel(EVersion version, QJsonObject& model);
    void FitNsftModel(EVersion version, QJsonObject& model);
    void FitDebugModel(EVersion version, QJsonObject& model);

    // Tests of the test table.
    void AfcTest(const QJsonObject& request, SResult* result);
    void AfcStop(const QJsonObject& request, SResult* result);
    void RssiTest(const QJsonObject& request, SResult* result);
    void GetRssiTest(const QJsonObject& request, SResult* result);
    void ContRxTest(const QJsonObject& request, SResult* result);
    void ContRxStop(const QJsonObject& request, SResult* result);
    void GetRxGainTest(const QJsonObject& request, SResult* result);
    void TxTest(const QJsonObject& request, SResult* result);
    void TxStop(const QJsonObject& request, SResult* result);
    void TxSweepTest(const QJsonObject& request, SResult* result);
    void GetTxGainTest(const QJsonObject& request, SResult* result);
    void TadcTest(const QJsonObject& request, SResult* result);
    // The RSSI pages' report: the item's three readings written into the page's model.
    using RssiItem = int (*)(const CC2kTestItems::STarget& target, const C2kTestCmdRx& cmd, QString rssi[3],
                             QString* message);
    void RssiReport(RssiItem item, const QJsonObject& request, SResult* result);

    CC2kCoreCmdBuilder m_cmdBuilder;
    CC2kDataModelResponseBuilder m_responseBuilder;
    CC2kDataModelCapUpdater m_capUpdater;
    mutable std::mutex m_callMutex;  // one device call sequence at a time
    mutable CCoreItemSlot m_mipiSlot;  // holds the MIPI item
    CC2kMipi* m_mipi = nullptr;        // the slot's item; under m_callMutex outside the transfers
    QString m_modelFolder;   // under m_stateMutex
    QString m_stoppableTest;  // the page test started last that has a stop; under m_stateMutex
    // Set by a stop request as it comes (not when its turn in the queue comes): the TX sweep
    // ahead of it in the queue ends before its next step. Cleared when a sweep is started.
    std::atomic<bool> m_isTxSweepStopped{false};
    std::string m_stoppableRequest;
};
