#pragma once
// The calibration controller: the process-wide object a front end asks what the connected target
// offers and through which it runs a calibration selection. It is also the object the
// calibration library's status reports go to.
//
// It collects what the target and the instrument library offer (switching through every modem
// and modem image), checks a selection against the chosen tester, cuts it into rounds per
// connection, builds the library's configuration of each round, and runs the rounds for the
// configured number of iterations with their result logs and iteration record.
//
// Runs on its caller's thread and takes no lock; only the stop word may be written from another
// thread while a flow runs.
#include <memory>

#include <QFile>
#include <QString>
#include <QStringList>

#include "cores/CBackupMan.h"
#include "capability/CC2kCapability.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "calibration/CShareLibCtrl.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "calibration/CalibrationRecords.h"
#include "common/QuilErrorCode.h"
#include "calibration/SCalLibConfig.h"

class CConnectionDataModel;

class CCalibrationCtrl : public CShareLibCtrl {
    Q_OBJECT
public:
    // Built on first use (thread-safe), destroyed at process exit.
    static CCalibrationCtrl* GetInstance();

    // ---- Table look-ups. Each answers the table row itself; failed look-ups answer the
    // table's "End" row. Names compare case-sensitively.
    static SCalLibCategory& GetCategoryById(int id);
    static SCalLibCategory& GetCategoryByName(const QString& name);
    // The name of categories 0 .. 13; "Not Root Name" for any other id.
    static QString GetCategoryName(int id);
    static const SCalLibItem& GetCalItemById(int id);
    static const SCalLibItem& GetTestItemById(int id);
    // The row of that name within the category's block of ids.
    static const SCalLibItem& GetCalItemByName(const QString& name, int categoryId);
    static const SCalLibItem& GetTestItemByName(const QString& name, int categoryId);
    // "[ a b ]"; "[ ]" for an empty list.
    static QString ListToString(const QStringList& list);

    // ---- Entries of the offer
    static SAllItemByRoot MakeCategoryInfo(const QString& name);
    static SCalItemNodeInfo MakeCalItem(const QString& name, const QStringList& settings);
    static SOptionNodeInfo MakeTestItem(const QStringList& parents, const QString& name, const QStringList& settings);

    // ---- The library's configuration of one round
    SCalLibConfig BuildCmd(const SCalTestInfoFromUI info);
    void BuildFileConfigCmd(const SFileInfoFromUI info, SCalLibConfig& config);
    void BuildTesterCmd(const QString tester, const bool isReset, SCalLibConfig& config);
    void BuildMultiRatCommonCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildXCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildGsmCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildGsmTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildWcdmaCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildWcdmaTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildTdscdmaCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildTdscdmaTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildLteCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildLteTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildNrCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildNrTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildC2kCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildC2kTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);

    // ---- What the target offers (blocks until collected; may switch modem and image)
    SCalTestInfo GetInfo();
    // One collection pass on the active modem and image.
    void InfoCollection(ERootConnectionType type);
    void CollectCommonItems();
    void CollectXtalItems();
    void AddAfcOption(const SOptionNodeInfo& option);
    SAllItemByRoot CollectGsmCalItems();
    SAllItemByRoot CollectGsmTestItems();
    SAllItemByRoot CollectWcdmaCalItems();
    SAllItemByRoot CollectWcdmaTestItems();
    SAllItemByRoot CollectTdscdmaCalItems();
    SAllItemByRoot CollectTdscdmaTestItems();
    SAllItemByRoot CollectLteCalItems();
    SAllItemByRoot CollectLteTestItems();
    SAllItemByRoot CollectNrCalItems();
    SAllItemByRoot CollectNrTestItems();
    SAllItemByRoot CollectC2kCalItems();
    SAllItemByRoot CollectC2kTestItems();

    // ---- Rounds of a selection
    // False (after a status line saying why) when the chosen tester cannot serve a chosen RAT,
    // or "Co-VLM" needs the AP database and none is given.
    bool CheckSelectionSupport(const SCalTestInfoFromUI info);
    // Whether the AFC of one RAT, and with it the temperature ADC, run in rounds of their own.
    void CheckIndependentRuns(const SCalTestInfoFromUI info, bool& runAfc, bool& runTadc);
    // The round on connection type; what later rounds must run is left in the pending selection.
    SCalTestInfoFromUI ExtractThisRoundItems(const SCalTestInfoFromUI info, ERootConnectionType type);
    void ExtractXtalItems(const SEachRootInfoFromUI root, const ERootConnectionType type, const bool includeSw1,
                          const bool includeSw2, SEachRootInfoFromUI& thisPart, SEachRootInfoFromUI& laterPart);

    // ---- The run
    // The whole run; returns when it has ended. Code 0, 1 (input or step failure), 4 (stopped)
    // or 206 (library or connection switch failure): the result of the last round run.
    SEachItemOperationResult StartFlow(SCalTestInfoFromUI info);
    SEachItemOperationResult RunByStep(SCalTestInfoFromUI round, ERootConnectionType type);
    SEachItemOperationResult RunTadcIndependence();
    SEachItemOperationResult RunAfcIndependence();
    void PrintAllCalItemToLog(SCalTestInfoFromUI info, SRuntimeIterationInfo iterationInfo, int iteration,
                              QString path);
    // Creates the iteration's folder (and its "TargetLog" folder while the modem log is on) and
    // moves the logs into it.
    bool RedirectLogsForIteration(QString folder, QString name);
    void TargetSdLogByIteration(QString path);
    void UpdateIterationInfoToFile(QString text);

    // The process data model; the flow refuses to run without it. Not owned.
    void SetConnDataModel(CConnectionDataModel* model) { m_connDataModel = model; }
    CConnectionDataModel* GetConnDataModel() const { return m_connDataModel; }

    // What the last collection found; the selection still to run.
    const SCalTestInfo& GetLastInfo() const { return m_initInfo; }
    const SCalTestInfoFromUI& GetPendingSelection() const { return m_pendingSelection; }
    void SetPendingSelection(const SCalTestInfoFromUI& selection) { m_pendingSelection = selection; }

    // The two-port request of the run, taken from the selection when a flow starts; read by the
    // configuration builders.
    bool GetTwoPortFlag() const { return m_isTwoPort; }
    void SetTwoPortFlag(bool isTwoPort) { m_isTwoPort = isTwoPort; }

    // The name of the record file kept in the result folder of a run.
    static constexpr const char* kIterationRecordFileName = "StressTestRecord.log";

protected:
    CCalibrationCtrl();
    ~CCalibrationCtrl() override;

    // A new root of the offer, filled by the RAT collectors.
    static SAllItemByRoot NewOfferRoot(int categoryId);
    // The "X-tal item" root of the offer, created (and appended) when missing.
    SAllItemByRoot& XtalOfferRoot();
    int ActiveModemServiceType() const;
    // Switches the target back to a modem and image after the collection visited the others.
    bool ReturnToModem(int modem, int image);
    void CloseIterationRecord();

    bool m_isTwoPort = false;
    bool m_isTwoPortSupported = false;
    SCalTestInfo m_initInfo;
    SCalTestInfoFromUI m_pendingSelection;

    // Views of the process-wide capability caches.
    CGsmCapability m_gsmCapability;
    CMmrfCapability m_mmrfCapability;
    CLteCapability m_lteCapability;
    CTdscdmaCapability m_tdscdmaCapability;
    CWcdmaCapability m_wcdmaCapability;
    CC2kCapability m_c2kCapability;

    CBackupMan m_backupMan;
    // The iteration record of the running flow: its path (empty when none) and everything
    // written to it so far. Each update rewrites the file whole, so that a failed write (a full
    // disk) leaves the last complete record rather than a cut one.
    QString m_stressRecordPath;
    QByteArray m_stressRecordText;
    // The folder RedirectLogsForIteration made for the current iteration; empty when it could
    // not be made.
    QString m_iterationFolderPath;
    CConnectionDataModel* m_connDataModel = nullptr;
};
