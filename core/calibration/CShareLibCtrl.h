#pragma once
// The program's binding to the calibration flow library and the instrument library: starts a
// flow and turns the library's status reports into Qt signals, keeps the stop word the library
// watches, switches the target to the modem or modem image a calibration round needs, loads
// the modem database the library needs, answers questions about the testers, and appends to
// the calibration result log.
//
// The calibration library keeps one process-wide state, so the binding holds no library object
// of its own: every object of this class drives the same library.
//
// Runs on its caller's thread and takes no lock; only the stop word may be written from another
// thread while a flow runs.
#include <atomic>
#include <cstdint>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "connection/CConnectionCtrl.h"
#include "connection/CModemDbCtrl.h"
#include "calibration/CalibrationRecords.h"
#include "QUILCalibrationLibrary.h"
#include "common/QuilErrorCode.h"
#include "calibration/SCalLibConfig.h"

class CShareLibCtrl : public QObject {
    Q_OBJECT
public:
    static constexpr std::int32_t kStopRequested = QUIL_CALLIB_STOP_REQUESTED;  // 39030 (0x9876)
    static constexpr int kTesterCount = 17;          // tester indices 0 .. 16
    static constexpr int kAlwaysOfferedTester = 16;  // offered whatever it supports
    static constexpr int kSupportQueryRats = 6;      // RAT indices 0 .. 5 of the support query
    // LoadDbFlow's answer for a database that loaded but does not match the target's software.
    static constexpr int kDbInconsistent = 39;

    CShareLibCtrl();
    ~CShareLibCtrl() override;

    // ---- Calibration library

    // Runs one flow with config; returns when the flow has ended. Name
    // "QUILCalibrationLibrary_Start"; code 0, or 206 with "Start calibration failed - " and the
    // last error the library reported. A path the library cannot take is refused before the
    // library is called, with the reason as the last error.
    SEachItemOperationResult Start(const SCalLibConfig& config, QUILCalibrationLibrary_StatusCallback callback);

    // The status callback handed to the library: forwards to the process-wide calibration
    // control (a report arriving while none exists is dropped).
    static void RuntimeStatusCallback(S_QUILCalibrationLibrary_STATUS_T status);

    void UpdateCalibrationRuntimeStatusUpdate(S_QUILCalibrationLibrary_STATUS_T status);
    QString GetLastLibError() const { return m_lastLibError; }

    // ---- Stop word, shared with the library while a flow runs

    // True when a stop was requested (and logs "Stop flag trigger").
    bool IsStopByUser() const;
    // Asks the running flow, and the steps of the calibration control, to end. Any thread.
    void RequestStop();
    // Withdraws a stop request. The front end calls it when a run is asked for, before anything
    // of the run starts on another thread; the flow itself never does, so a stop that lands
    // between the request and the flow's start stops the flow.
    void ClearStopRequest() { m_stopFlag.store(0); }

    // ---- Flow status and result log

    void UpdateFlowStatus(const QString& text);
    // Appends text (local 8-bit encoding, as data) to the file at path, creating it when missing.
    // "\" counts as a folder separator, as in the paths the library is given. A path where no
    // file can be opened is logged and passed over; a file that took the text only in part
    // (a full disk) is a result-file failure (GetResultFileError).
    void UpdateShareLibResultLog(const QString& path, const QString& text);
    // The first result file of the run that could not be written completely; empty when none.
    QString GetResultFileError() const { return m_resultFileError; }

    // ---- Connection

    ERootConnectionType GetCurrentRootConnectionType();
    bool IsNeedToSwitchConnection(bool needMd1Sw1, bool needMd1Sw2, ERootConnectionType type, int& mdIndex,
                                  int& mdTypeIndex);
    // 0 switched; otherwise the connection manager's result.
    int SwitchFlow(int mdIndex, int mdTypeIndex);
    // 0 loaded; 39 loaded but inconsistent; 1 failure of this control; other values are the
    // result of fetching the database from the target.
    int LoadDbFlow(const SFileInfoFromUI& fileInfo);
    static bool IsContainConnectionType(const QVector<SEachRootInfoFromUI>& roots, ERootConnectionType type);
    static bool IsNeedLoadDb(const QVector<SEachRootInfoFromUI>& roots);
    static ERootConnectionType GetRootConnectionTypeByName(const QString& label);

    // ---- Testers

    QStringList GetSupportInstrument(bool withSupport);
    int GetTesterFromString(const QString& text);
    bool IsRatSupportedByTester(int tester, const QString& categoryName);
    // The instrument library's name of a tester; empty when it has none or the call fails.
    QString GetTesterName(int tester) const;

    // ---- Text

    // Adds step to the number that ends text (see the result file names of iterative runs).
    static QString IncreaseTrailingNumber(const QString& text, int step);

signals:
    void Signal_CalibrationRuntimeStatusUpdate(QString calStatus, bool isInfo);
    void Signal_FlowStatusUpdate(QString flowStatus);
    void Signal_IterationUpdate(SRuntimeIterationInfo info);
    void Signal_SwitchConnectionDone();

protected:
    // The object the library's status reports go to; the calibration control registers itself.
    static void SetStatusTarget(CShareLibCtrl* target);
    static void ClearStatusTarget(CShareLibCtrl* target);

    void ClearLastLibError() { m_lastLibError.clear(); }
    // Records a result file that was not written completely and reports it once per run.
    void NoteResultFileError(const QString& path, const QString& error);

    // Both flags of the support query; false (both false) when the query fails.
    bool QueryTesterSupport(int tester, int ratIndex, bool* calSupported, bool* testSupported) const;

    // The word's address goes to the library, which reads it while the flow runs.
    std::atomic<std::int32_t> m_stopFlag{0};
    CConnectionCtrl m_connCtrl;
    CModemDbCtrl m_modemDbCtrl;
    QString m_lastLibError;
    QString m_resultFileError;
};
