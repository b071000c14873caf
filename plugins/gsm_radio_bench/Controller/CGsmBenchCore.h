#pragma once
// The GSM core as the GSM Radio Bench builds it: the GSM calibration-data core with the RF test
// half on top. It answers the page list of the connected target, the pages' data models (read
// from the plug-in's resources and fitted to the target and the band table) and runs the pages'
// tests, the AFC DAC sweep and the AFC evaluation on Qt's global thread pool, each answered by
// its request's own completion and a signal.
//
// Every page is one row of the page table (PageTable(), by page id): its name toward the core,
// its model, whether it tells the target the band first, and the test it runs. A page or test
// name outside the table is refused (code 2, model "{}", nothing sent to the target).
//
// DCS1800 and PCS1900 share channel numbers, so the band-dependent tests first tell the target
// which of the two the request means. Device calls are serialised per core: a test holds the call
// lock for its whole sequence of commands; the sweep's stop request is an atomic flag the GUI
// thread sets and the sweep reads before each DAC.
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

#include "Controller/CGsmDataModelCapUpdater.h"
#include "Controller/CGsmMultiSlotTx.h"
#include "cores/CCoreItemSlot.h"
#include "QuilCoreGsmTxItems.h"
#include "cores/CGsmCore.h"
#include "cores/TCoreInstance.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/model/IRfTest.h"
#include "framework/model/TBenchCoreJobs.h"
#include "framework/model/TBenchPageTable.h"

class CGsmAfc;
class CGsmApcGmsk;
class CGsmTxIQ;
class CGsmApcEpsk;
class CGsmInterslotRampEpsk;

class CGsmBenchCore : public TBenchCoreJobs<CGsmBenchCore, CGsmCore>,
                      public IRfTest,
                      public TCoreInstance<CGsmBenchCore> {
    Q_OBJECT
public:
    using TCoreInstance<CGsmBenchCore>::GetInstance;

    enum EPage {
        kAfcPage = 0, kCrystalAfcPage = 1, kContTxPage = 2, kMultiSlotTxPage = 3, kTxLevelPage = 4,
        kInterSlotRampPage = 5, kContRxPage = 6, kGmskApcPage = 7, kRxPathlossPage = 8, kPmPage = 9,
        kGmskGraphicPage = 10, kEpskGraphicPage = 11, kEpskApcPage = 12, kRxGainCalculatorPage = 13,
        kAfcDacSweepPage = 14, kPageCount = 15
    };
    using Operation = void (CGsmBenchCore::*)(QJsonObject& request, const Progress& progress, SResult* result);
    struct SPageExtra {
        int id;
        bool selectsBand;     // the band selection goes first (not on V5 targets for the RX pages)
        bool uplink;          // the band and ARFCN members follow the uplink ranges
        Operation operation;  // nullptr: nothing to send
    };
    // One model resource a page (nullptr: "{}"), fitted by page id; the class names come from the
    // page list.
    using Pages = TBenchPageTable<SPageExtra, 0, 1>;
    using SPageRow = Pages::SRow;
    static const std::vector<SPageRow>& PageTable();
    // The row of a page name; nullptr outside the table.
    static const SPageRow* FindPage(const QString& pageName);
    using TBenchCoreJobs::GetTestPageName;
    using TBenchCoreJobs::UnknownPageMessage;

    // The tests, run on the caller's thread; the queued forms run them on the pool.
    SResult RunTest(const QString& pageName, const std::string& request, const Progress& progress = Progress());
    SResult RunStop();
    SResult RunAfcEvaluate(const std::string& model);
    // The temperature sensor of the TX level page: the average of 1000 temperature ADC readings
    // (or the single reading of the newer command) as decimal text in the model's tempSensorValue;
    // "Error" when the read fails, "Not Support" (code 2) on a target with neither command.
    SResult RunFetchTempSensorValue(const std::string& model);
    // The running sweep stops before its next DAC.
    void StopAfcDacSweep();

    // The AFC page's calibration values; neither talks to the target. The set refuses a slope
    // of 0 or one that is no number (code 5, the item unchanged).
    std::string GetAfcCalibrationData(const std::string& pageJson);
    SResult SetAfcCalibrationData(const std::string& pageJson);
    // The AFC page's values as a Write or an Export would store them: code 5 with the reason for
    // a slope of 0 or one that is no number, else 0.
    // `heldSlopeText`: the slope text of the word the item holds (HeldAfcSlopeText), which stands
    // for that word and is taken whatever its inverse.
    static SResult CheckAfcCalibrationData(const std::string& pageJson, const QString& heldSlopeText = QString());
    QString HeldAfcSlopeText();
    // The crystal AFC page's cap ID; neither talks to the target.
    std::string GetCrystalAfcCalibrationData(const std::string& pageJson);
    void SetCrystalAfcCalibrationData(const std::string& pageJson);

    // The graphic GMSK ramp page's PCL DACs and ramps of the band and PCL the model names; neither
    // talks to the target. A band text that names no band changes nothing: the get answers the
    // model as it came with the failure in its integrity record.
    std::string GetGmskRampCalibrationData(const std::string& pageJson);
    void SetGmskRampCalibrationData(const std::string& pageJson);
    // The inter-slot ramp page's four profiles of the band in the EPSK inter-slot ramp item; a
    // target without EPSK has none (the get answers the failure, the set changes nothing).
    std::string GetInterSlotRampCalibrationData(const std::string& pageJson);
    void SetInterSlotRampCalibrationData(const std::string& pageJson);
    // The same for the graphic EPSK ramp page and the EPSK level and ramp item.
    std::string GetEpskRampCalibrationData(const std::string& pageJson);
    void SetEpskRampCalibrationData(const std::string& pageJson);

    // The GMSK and EPSK APC pages' band in the level and ramp items (and the 5x5 battery
    // compensation where the target keeps it), with the battery thresholds of the "TX IQ" item
    // (volt and degree on the page, micro volt and milli degree in the item); a band text that
    // names no band changes nothing.
    static constexpr int kGmskApc5x5Group = 6;
    static constexpr int kEpskApc5x5Group = 7;
    std::string GetGmskApcCalibrationData(const std::string& pageJson);
    void SetGmskApcCalibrationData(const std::string& pageJson);
    std::string GetEpskApcCalibrationData(const std::string& pageJson);
    void SetEpskApcCalibrationData(const std::string& pageJson);

    // The RX path-loss page's band in the path-loss item of the target's version (the older
    // layout, V5 with both paths, V3, or V2); a band text that names no band changes nothing.
    std::string GetPathlossCalibrationData(const std::string& pageJson);
    void SetPathlossCalibrationData(const std::string& pageJson);

    // The multi-slot TX page's rollback of its request's band in the "TX Rollback" item: the get
    // shows both modulations (the EPSK values only where the target has EPSK), the set stores the
    // GMSK values and, with EPSK, the EPSK ones. A band text that names no band changes nothing
    // (the get answers the model with the failure in its integrity record).
    std::string GetTxRollbackCalibrationData(const std::string& pageJson);
    void SetTxRollbackCalibrationData(const std::string& pageJson);
    // The "TX Rollback" item; this build moves it by upload and download only.
    CGsmMultiSlotTx* MultiSlotTx();
    // Builds the GSM items and the "TX Rollback" item again.
    void InitAllItems() override;

    // The GSM calibration-item name of a row ("AFC" 0 .. "TX Rollback" 13); empty outside.
    static QString GetCalItemName(int index);
    // The largest crystal cap ID the target accepts: the Ex3 crystal word where the target has
    // the Ex3 record, else by its RF chip.
    static int GetMaxCapId();
    static int MaxCapIdOfRfChip(std::uint32_t rfId);

    // Models are read from this folder ("<resource>.json") instead of the resources; empty: the
    // resources. The console tool's --models.
    void SetModelFolder(const QString& folder);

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

signals:
    void Signal_TestDone(SEachItemOperationResult itemResult, std::string resultModel);
    void Signal_TestStopDone(SEachItemOperationResult itemResult);
    void Signal_AfcEvaluateDone(SEachItemOperationResult itemResult, std::string resultModel);

protected:
    CGsmBenchCore();
    ~CGsmBenchCore() override;
    // "TX Rollback" runs on its own slot for uploads and downloads; it has no file form.
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;

private:
    CGsmAfc* Afc();
    CGsmTxIQ* TxIq();
    CGsmApcGmsk* ApcGmsk();
    CGsmApcEpsk* ApcEpsk();
    CGsmInterslotRampEpsk* InterslotRampEpsk();
    // A graphic ramp page's band of the model through the item's table of that band.
    using RampTableGet = std::function<bool(int band, QUIL_GsmRampTable* table)>;
    using RampTableSet = std::function<void(int band, const QUIL_GsmRampTable& table)>;
    static std::string GetRampCalibrationData(const std::string& pageJson, const RampTableGet& get);
    static void SetRampCalibrationData(const std::string& pageJson, const RampTableGet& get, const RampTableSet& set);
    // The band's table of each level and ramp item; false for a band that names none.
    RampTableGet GmskRampTables();
    RampTableGet EpskRampTables();
    // The band of a calibration-data page's model (0 to 4); -1 when its text names none.
    static int CalDataBand(const QJsonObject& model);
    // The multi-RAT capability's AFC DAC range (0 to its largest DAC) on each member and its
    // initial DAC as their defaults, `spread` below it for the first member and above for the rest.
    static void FitCrystalCapId(QJsonObject& model);
    // The RX path-loss model of the target's layout, and its loss rows fitted to the target.
    static const char* PathlossResource();
    // The V5 RX pages' antennas and LNA modes per band, with the gain boundaries on request.
    static void FitRxGainInfoV5(QJsonObject& model, bool withGains);
    static void FitPmElnaTypesV5(QJsonObject& model);
    static void FitPathlossEnable(QJsonObject& model, const QString& resource);
    static void FitAfcDacLimits(QJsonObject& model, const QStringList& members, int spread);
    // The band selection of a request: PCS1900 or not; a failure's code with its message.
    int SelectBand(const QJsonObject& request, SResult* result);

    void AfcTest(QJsonObject& request, const Progress& progress, SResult* result);
    void CrystalAfcTest(QJsonObject& request, const Progress& progress, SResult* result);
    void AfcDacSweepTest(QJsonObject& request, const Progress& progress, SResult* result);
    void ContTxTest(QJsonObject& request, const Progress& progress, SResult* result);
    void ContRxTest(QJsonObject& request, const Progress& progress, SResult* result);
    // The rollbacks the slots' schemes ask for (GMSK first), then the transmission.
    void MultiSlotTxTest(QJsonObject& request, const Progress& progress, SResult* result);
    // EPSK: one slot of the multi-slot transmission; GMSK: a normal burst.
    void TxLevelTest(QJsonObject& request, const Progress& progress, SResult* result);
    void PmTest(QJsonObject& request, const Progress& progress, SResult* result);
    void RxGainCalculatorTest(QJsonObject& request, const Progress& progress, SResult* result);

    CGsmDataModelCapUpdater m_capUpdater;
    mutable CCoreItemSlot m_txRollbackSlot{QStringLiteral("CGsmMultiSlotTx")};
    std::atomic<bool> m_isAfcDacSweepStopped{false};
    std::mutex m_callMutex;  // one device call sequence at a time
    std::mutex m_stateMutex;
    QString m_modelFolder;
};
