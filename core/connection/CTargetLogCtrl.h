#pragma once
#include <atomic>
#include <mutex>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include "connection/ConnectionSettings.h"
#include "connection/EMessageBoxType.h"

class CConnectionDataModel;
class CSettingsCtrl;
class CToolLogCtrl;

// The target's own logs: prepares their folders, checks after connecting that the target
// logs as configured, sets modem log filters, redirects the modem logger per calibration
// iteration, fetches the latest logs, and collects a memory dump after a modem exception
// reported through the connection manager's system-trace callback.
class CTargetLogCtrl : public QObject {
    Q_OBJECT
public:
    static constexpr int kSysTraceListCapacity = 64;
    static constexpr int kDumpPollCount = 600;
    static constexpr int kDefaultDumpPollIntervalMs = 2000;

    // Status bits of REQ_UpdateTargetLogStatusAfterConnect.
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusMdModeNotPossible = 1;
    static constexpr int kStatusModeMismatch = 2;
    static constexpr int kStatusApDumpNotPossible = 16;

    static CTargetLogCtrl* GetInstance();

    ~CTargetLogCtrl() override;

    bool IsSupportMdLogger();
    bool IsMdLoggerUnsupported() const;
    int GetLoggerMode(bool enabled, int mdLogMode);
    bool IsLoggingModeMatched(const TargetLogOption& option);
    bool SetupTargetLogPath(TargetLogOption& option);
    int REQ_UpdateTargetLogStatusAfterConnect(const TargetLogOption& option);
    bool REQ_SetModemLogFilter(const QString& filterPath);
    void REQ_SetTrivcomLogger(const QString& folder, bool mdEnabled, bool apEnabled);
    void REQ_GetSdCardLog(const QString& folder);
    bool REQ_LoadLatestMDlog(const QString& folder);
    bool REQ_LoadLatestAPlog(const QString& folder);
    bool REQ_LoadLegacyMemoryDump(const QString& folder);
    void REQ_GetModemMemoryDumpAction(const QString& mdFolder, const QString& apFolder);

    // Handed to the connection manager with every connect request, context = the instance.
    // Runs on the connection manager's thread.
    static void SystemTraceCallback(const char* trace, void* context);

    int GetTargetLogStatus() const { return m_targetLogStatus; }
    bool IsExceptionHandling() const { return m_isExceptionHandling.load(); }
    QString GetExceptionText() const;
    QStringList GetSystemTraceList() const;
    QFuture<void> GetFuture() const { return m_future; }
    // Pause between two memory-dump progress readings of an older target.
    void SetDumpPollInterval(int milliseconds) { m_dumpPollIntervalMs = milliseconds; }

signals:
    void Signal_DetecModemEE(QString strSysTrace);
    void Signal_MemoryDumpStart();
    void Signal_MemoryDumpDone(bool result);
    void Signal_GetSystemTrace(QString sysTrace);
    void Signal_DownloadTargetDone();
    void Signal_ReturnLoadTargetDone();
    void Signal_ShowModemExceptionInfo();
    void Signal_TriggerBusyProgress(QString description);
    void Signal_HideBusyProgress();
    void Signal_ShowMsgBox(bool isInteraction, EMessageBoxType type, QString title, QString mainMsg, QString subMsg,
                           QString detailMsg);
    void Signal_SetMainProgressInfo(bool setBusy, QString text);
    void Signal_LockMainForm();
    void Signal_MainFormMemoryDumpDone(bool dump);

public slots:
    void Slot_MemoryDumpStart();
    void Slot_LoadTargetLogDone(bool result);

private:
    CTargetLogCtrl();

    void AskMdLoggerSupport();
    void OnSystemTrace(const QString& trace);
    bool REQ_WaitMDOnlyMemDump();
    bool REQ_WaitMdDumpModeMemDump();
    bool REQ_LoadTargetEELog(const QString& mdFolder, const QString& apFolder, const TargetLogOption& option);

    std::atomic<int> m_isSupportMdLogger{-1};  // -1 not asked, 0 not controllable, 1 controllable
    [[maybe_unused]] int m_reserved = 0;
    std::atomic<int> m_targetLogStatus{0};
    CConnectionDataModel* m_dataModel;  // process singletons, not owned
    CToolLogCtrl* m_toolLogCtrl;
    CSettingsCtrl* m_settingsCtrl;
    QFuture<void> m_future;
    std::atomic<bool> m_isExceptionHandling{false};
    mutable std::mutex m_traceMutex;  // the trace callback runs on the connection manager's thread
    QString m_exceptionText;
    QStringList m_sysTraceList;
    std::atomic<int> m_dumpPollIntervalMs{kDefaultDumpPollIntervalMs};
};
