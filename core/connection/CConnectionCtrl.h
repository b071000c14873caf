#pragma once
#include <cstdint>
#include <mutex>

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include "connection/ConnectionSettings.h"
#include "QuilApp.h"

class CConnectionDataModel;
class CSlaCtrl;

// Connects and disconnects the target through the connection manager, owns the process-wide
// connection context, relays the connection manager's stage and message callbacks as
// signals, and answers questions about the modems of the connected target.
class CConnectionCtrl : public QObject {
    Q_OBJECT
public:
    using CapabilityCacheReset = void (*)();

    static constexpr int kPathCapacity = 260;  // wide characters of a path buffer, terminator included
    static constexpr int kMsgBoxTextCapacity = 1024;
    static constexpr int kDefaultPoolWaitTimeoutMs = 30000;

    // The instance every connection-manager callback reports through.
    static CConnectionCtrl* GetInstance();

    explicit CConnectionCtrl(QObject* parent = nullptr);
    ~CConnectionCtrl() override;

    // 0 connected; otherwise the connection manager's result (QUIL_CONN_INVALID_ARGUMENT for a
    // platform type this control does not know, without any call).
    int Connect(ConnectionSettings options);
    // 0 done; otherwise the connection manager's result (QUIL_CONN_BUFFER_TOO_SMALL when a log
    // path does not fit the request, without any call).
    int Disconnect(ConnectionSettings options);

    int SwitchMdInternal(int mdIndex);
    int SwitchMdTypeInternal(int mdIndex, int mdTypeIndex);

    // Each answers 0 (or false) when its call fails.
    int GetMdActiveIdx() const;
    int GetMdActiveMdTypeIdx() const;
    int GetMdChIdx(int mdIndex) const;
    int GetMdNum() const;
    int GetMdNumMdType(int mdIndex) const;
    // The same counts with the query's result (0 when answered); the count is 0 on failure.
    int QueryMdNum(int* count) const;
    int QueryMdNumMdType(int mdIndex, int* count) const;
    bool IsMdMultiSupported() const;
    bool IsMdMultiMdTypeSupported() const;
    // Whether the active modem is a C2K modem; a failed question answers no. The one place
    // that asks, for every caller of the shared code.
    static bool IsC2kModemActive();

    // Clears every capability cache that registered itself, so that the next connection asks
    // the target again. This is the one place the caches are reset at disconnect.
    static void ResetCapabilityCaches();
    // Called once by each cache (registering the same function twice keeps one entry).
    static void RegisterCapabilityCacheReset(CapabilityCacheReset reset);
    static void UnregisterCapabilityCacheReset(CapabilityCacheReset reset);

    static QuilContext GetConnectionContext();

    // The console programs' answer to SIGINT and SIGTERM (common/CStopSignals.h): the first

    // ends the device calls under way at once (from the signal watcher, without waiting for the

    // pool, so the run's own stop hooks and its disconnect follow), a second ends the process.

    // Called once near the start of main; UninstallInterruptStop (or CStopSignals::EndWatch) at its end.

    static bool InstallInterruptStop();

    static void UninstallInterruptStop();
    static QuilContext* GetConnectionContextRef();

    // Bound of the disconnect's wait for pool work after the blocking calls were cancelled.
    void SetPoolWaitTimeout(int milliseconds) { m_poolWaitTimeoutMs = milliseconds; }

    // The requests of the last connect and disconnect, as handed to the connection manager.
    const QUIL_Connect_Ex_Req& GetExRequest() const { return m_exRequest; }
    const QUIL_Connect_Report& GetReport() const { return m_report; }
    const SP_BOOT_ARG_S& GetSpBootArg() const { return m_spBootArg; }
    const QUIL_SP_Connect_Request& GetSpRequest() const { return m_spRequest; }
    const QUIL_FP_Connect_Request& GetFpRequest() const { return m_fpRequest; }
    const QUIL_Disconnect_Req& GetDisconnectRequest() const { return m_disconnectRequest; }
    QVector<QString> GetStageNames() const;

    // Handed to the connection manager, which may call them on its own threads; they report
    // through the process-wide instance.
    static void MsgBoxCallback(const char* msg, const char* title, int code);
    static void StageNamesCallback(const char* const* names, std::uint32_t mask);
    static void StageProgressCallback(int stage, int progress);

signals:
    void Signal_ConnectStageName(QVector<QString>* pStageNames);
    void Signal_ConnectStageProgress(int denseIndex, int current_stage_progress);
    // The receiver owns msg and title (new[] buffers of kMsgBoxTextCapacity bytes).
    void Signal_MsgBox(const char* msg, const char* title, int code);

private:
    void BuildExRequest(const ConnectionSettings& options);
    void FillCommonPtrs(QUIL_Connect_Ptrs& ptrs);
    int ConnectSp(const ConnectionSettings& options);
    int ConnectFp(const ConnectionSettings& options);
    bool BuildDisconnectRequest(const ConnectionSettings& options);
    void CancelAllBlockingCall();
    void LogExRequest() const;
    void LogSpBootArg() const;
    void LogReport() const;

    int m_stopFlag = 0;
    // The records are byte-packed; aligned members keep their fields naturally aligned here.
    alignas(8) QUIL_Connect_Ex_Req m_exRequest;
    alignas(8) QUIL_Connect_Report m_report;
    alignas(8) SP_BOOT_ARG_S m_spBootArg;
    alignas(8) SP_BOOT_ARG_S_Ptrs m_spBootArgPtrs;
    alignas(8) QUIL_SP_Connect_Request m_spRequest;
    alignas(8) QUIL_FP_Connect_Request m_fpRequest;
    QUIL_Disconnect_Req m_disconnectRequest;
    CSlaCtrl* m_slaCtrl;
    bool m_isSecurityFileEnabled = false;

    mutable std::mutex m_stageMutex;  // the stage callbacks run on the connection manager's threads
    QVector<QString> m_stageNames;
    QMap<int, int> m_stageIndex;      // connection-manager stage number -> position in m_stageNames

    CConnectionDataModel* m_dataModel;

    // 8-bit copies handed to the connection manager; they must live until the disconnect.
    QByteArray m_mdDumpFilePath;
    QByteArray m_commTraceFilePath;
    QByteArray m_filterBinPath;
    QByteArray m_apDbPath;

    int m_poolWaitTimeoutMs = kDefaultPoolWaitTimeoutMs;
};
