#pragma once
// The simulated handset as one process-wide object: its profile, its persistent state, the
// live connection, the loaded modem databases, the libraries' logs, the injected faults and
// the journal of calls. Read from the environment at first use and by Reset().
//
// Locking: Lock() guards everything except the faults, the journal and the logs, which lock
// themselves. No user callback ever runs while Lock() is held, so callbacks may call back
// into the target.
#include <cstdint>
#include <mutex>

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include "sim/base/CSimDebugLog.h"
#include "sim/base/CSimFaults.h"
#include "sim/base/CSimJournal.h"
#include "sim/base/CSimProfile.h"
#include "sim/base/CSimState.h"
#include "QuilApp.h"

struct SSimDatabase {
    int id = 0;
    QString version;
    QString path;
};

struct SSimSession {
    QuilContext context = nullptr;
    QString module;
    QUIL_SysTraceCallback traceCallback = nullptr;
    void* traceContext = nullptr;
    QString mdDumpFolder;  // trace dump path of the connect request
    int exceptionStopFlag = 0;
    std::uint32_t memoryDumpPolls = 0;
    QStringList traces;  // latest system traces, oldest first
    QMap<QPair<int, int>, SSimDatabase> databases;  // (modem, image) -> loaded database
    // The modem and images this connection works on, taken from the state folder when it opens:
    // another program's switch on the same handset must not move this one's writes.
    int activeModem = -1;
    QMap<int, int> activeImages;  // modem -> image
};

class CSimTarget {
public:
    static constexpr int kMaxTraces = 64;

    static CSimTarget& Instance();
    // The same target; where none exists yet it starts with first instead of the built-in
    // profile, for a program about to apply first anyway (it still applies it, and
    // QUIL_SIM_PROFILE is still read and reported as at every start).
    static CSimTarget& Instance(const CSimProfile& first);

    // Back to a fresh target configured by the environment (QUIL_SIM_PROFILE, QUIL_SIM_STATE,
    // QUIL_SIM_FAULTS, QUIL_SIM_LINK_KEY): blocked calls are released, the journal emptied,
    // the connection dropped and the logs closed.
    void Reset();

    std::unique_lock<std::mutex> Lock();

    // --- The following need Lock() held.
    const CSimProfile& Profile() const { return m_profile; }
    bool ProfileUsable() const { return m_profileUsable; }
    // Prints why the profile cannot be used, the first time only after each load.
    void ReportUnusableProfileOnce();
    // False when the journal file QUIL_SIM_JOURNAL names cannot be written: the target then
    // fails every call, as it does with a profile it cannot use, so a run whose journal goes
    // nowhere never passes for the one asked for.
    bool JournalUsable() const { return m_journalRefusal.isEmpty(); }
    // Prints why, the first time only after each load.
    void ReportUnusableJournalOnce();
    // Prints, once per profile, a value of it that a call cannot read (the section and key the
    // problem names): the call itself can only answer a result code.
    void ReportProfileProblemOnce(const char* function, const QString& problem);
    void ApplyProfile(const CSimProfile& profile);
    // The same handset with another profile: the connection stays when the modems and their
    // images are the same, else it is dropped as by ApplyProfile.
    void ReloadProfile(const CSimProfile& profile);
    void OpenState(const QString& folder);
    CSimState& State() { return m_state; }

    bool IsLive(QuilContext context) const;
    SSimSession& Session() { return m_session; }
    QuilContext OpenSession(SSimSession session);
    void CloseSession();

    int ActiveModem() const;
    int ActiveImage(int modem) const;
    void SetActive(int modem, int image);
    // The modem and images the state folder names, for a connection to start from.
    void TakeActiveFromState(SSimSession& session) const;
    int MdLoggingMode() const;
    void SetMdLoggingMode(int mode);
    int ApLoggingMode() const;
    void SetApLoggingMode(int mode);
    // The link key of this target and of the link-authentication library beside it: the
    // environment's QUIL_SIM_LINK_KEY when set, else the profile's LinkAuthKey.
    QByteArray LinkKey() const;
    int NextDatabaseId() { return ++m_lastDatabaseId; }

    // Target-side files, written atomically. Return the path written, empty on failure.
    QString WriteModemLog(const QString& folder);
    QString WriteApLog(const QString& folder);
    bool WriteMemoryDump(const QString& path);

    QUIL_MsgBoxCallback MsgBoxCallback() const { return m_msgBox; }
    void SetMsgBoxCallback(QUIL_MsgBoxCallback callback) { m_msgBox = callback; }
    void SetAppExeName(const QString& path) { m_appExeName = path; }
    void SetCfgFileName(const QString& path) { m_cfgFileName = path; }
    QString ConnLogFolder() const { return m_connLogFolder; }
    void SetConnLogFolder(const QString& folder) { m_connLogFolder = folder; }

    // --- These lock themselves.
    CSimFaults& Faults() { return m_faults; }
    CSimJournal& Journal() { return m_journal; }
    CSimDebugLog& CoreLog() { return m_coreLog; }
    CSimDebugLog& C2kLog() { return m_c2kLog; }
    CSimDebugLog& ConnLog() { return m_connLog; }
    // Serialises connects; held across the connect's callbacks, unlike Lock().
    std::mutex& ConnectMutex() { return m_connectMutex; }

    static void Warn(const QString& text);

private:
    explicit CSimTarget(const CSimProfile* first);
    static CSimTarget& Made(const CSimProfile* first);
    void LoadFromEnvironment(const CSimProfile* first = nullptr);
    QString TargetLogText(const QString& kind) const;

    std::mutex m_mutex;
    std::mutex m_connectMutex;
    CSimProfile m_profile;
    bool m_profileUsable = true;
    QString m_profileError;
    bool m_profileErrorReported = false;
    QString m_journalRefusal;
    bool m_journalRefusalReported = false;
    QStringList m_reportedProblems;
    QByteArray m_envLinkKey;
    bool m_hasEnvLinkKey = false;
    CSimState m_state;
    SSimSession m_session;
    std::uintptr_t m_connectSerial = 0;
    int m_lastDatabaseId = 0;
    QUIL_MsgBoxCallback m_msgBox = nullptr;
    QString m_appExeName;
    QString m_cfgFileName;
    QString m_connLogFolder;

    CSimFaults m_faults;
    CSimJournal m_journal;
    CSimDebugLog m_coreLog;
    CSimDebugLog m_c2kLog;
    CSimDebugLog m_connLog;
};
