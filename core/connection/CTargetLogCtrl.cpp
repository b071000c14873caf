#include "connection/CTargetLogCtrl.h"
#include "connection/ConnectionLogging.h"
#include "common/ModemServiceType.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <QDebug>
#include <QDir>
#include <QThread>
#include <QtConcurrentRun>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CSettingsCtrl.h"
#include "connection/CToolLogCtrl.h"
#include "QuilCore.h"
#include "connection/QuilPaths.h"
#include "connection/TargetCallDefaults.h"

namespace {

constexpr int kMdLoggingModeTimeoutMs = 3000;
constexpr int kPathCapacity = 260;
constexpr int kExceptionStopFlag = 0xEEEE;

// Modem logger modes of the connection manager.
constexpr int kMdLoggerDumpFile = 2;
constexpr int kMdLoggerSdCard = 3;
constexpr int kApLoggerDumpFile = 2;

QuilContext Handle()
{
    return CConnectionCtrl::GetConnectionContext();
}

int ApLoggerModeForOption(const TargetLogOption& option)
{
    if (!option.isApLogEnabled)
        return 0;
    return (option.apLogMode == 0 || option.apLogMode == 1) ? option.apLogMode + 1 : 0;
}

void EnsureFolder(const QString& folder)
{
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
}

}  // namespace

CTargetLogCtrl* CTargetLogCtrl::GetInstance()
{
    static CTargetLogCtrl instance;
    return &instance;
}

CTargetLogCtrl::CTargetLogCtrl()
    : QObject(nullptr),
      m_dataModel(CConnectionDataModel::GetInstance()),
      m_toolLogCtrl(CToolLogCtrl::GetInstance()),
      m_settingsCtrl(CSettingsCtrl::GetInstance())
{
    qRegisterMetaType<EMessageBoxType>("EMessageBoxType");
}

CTargetLogCtrl::~CTargetLogCtrl() = default;

QString CTargetLogCtrl::GetExceptionText() const
{
    std::lock_guard<std::mutex> lock(m_traceMutex);
    return m_exceptionText;
}

QStringList CTargetLogCtrl::GetSystemTraceList() const
{
    std::lock_guard<std::mutex> lock(m_traceMutex);
    return m_sysTraceList;
}

void CTargetLogCtrl::AskMdLoggerSupport()
{
    m_isSupportMdLogger = 0;
    int answer = 0;
    if (QuilConn_isSupportedControlMDLogger(Handle(), &answer) == 0) {
        m_isSupportMdLogger = answer != 0 ? 1 : 0;
        qCDebug(lcConnection) << "Support Md Logger:" << m_isSupportMdLogger.load();
    }
}

bool CTargetLogCtrl::IsSupportMdLogger()
{
    if (m_isSupportMdLogger.load() == -1)
        AskMdLoggerSupport();
    return m_isSupportMdLogger.load() == 1;
}

bool CTargetLogCtrl::IsMdLoggerUnsupported() const
{
    return m_isSupportMdLogger.load() == 0;
}

int CTargetLogCtrl::GetLoggerMode(bool enabled, int mdLogMode)
{
    if (!enabled)
        return 0;
    switch (mdLogMode) {
    case 0:
        return 1;
    case 1:
        return kMdLoggerDumpFile;
    case 2:
        // Only a controllable modem logger can log to the SD card.
        return IsSupportMdLogger() ? kMdLoggerSdCard : 0;
    default:
        return 0;
    }
}

bool CTargetLogCtrl::IsLoggingModeMatched(const TargetLogOption& option)
{
    int current = 0;
    if (IsSupportMdLogger()) {
        if (QuilConn_GetMDLoggingMode(Handle(), &current) != 0)
            return false;
    } else {
        std::uint8_t mode = 0;
        if (QuilCore_GetMdLoggingMode(Handle(), kMdLoggingModeTimeoutMs, &mode) != 0)
            return false;
        current = mode;
    }
    return current == GetLoggerMode(option.isMdLogEnabled, option.mdLogMode);
}

bool CTargetLogCtrl::SetupTargetLogPath(TargetLogOption& option)
{
    QString runFolder = m_toolLogCtrl->GetLogFolderName();
    if (runFolder.isEmpty()) {
        qCDebug(lcConnection, "Tool Log Folder name is empty.");
        runFolder = m_toolLogCtrl->CreateLogFolderName();
        m_toolLogCtrl->SetLogFolderName(runFolder);
    }

    if (!option.mdUserAssignedFilePath.endsWith(QLatin1Char('/')))
        option.mdUserAssignedFilePath += QLatin1Char('/');
    if (!option.apUserAssignedFilePath.endsWith(QLatin1Char('/')))
        option.apUserAssignedFilePath += QLatin1Char('/');

    QString folder;
    if ((option.isMdLogEnabled && option.mdLogMode != 0) || (option.isApLogEnabled && option.apLogMode == 1)) {
        const QString root = option.isMdLogEnabled ? option.mdUserAssignedFilePath : option.apUserAssignedFilePath;
        folder = QuilJoinPath(QuilJoinPath(root, runFolder), QStringLiteral("TargetLog"));
        if (!QDir().mkpath(folder)) {
            qCDebug(lcConnection, "[user] Create TargetLog folder failed!");
            return false;
        }
    } else {
        folder = m_dataModel->GetConnectionSettings().toolLogOption.toolLogStoredPath;
    }

    m_settingsCtrl->SetMdStoredFilePath(folder);
    m_settingsCtrl->SetApStoredFilePath(folder);
    return true;
}

int CTargetLogCtrl::REQ_UpdateTargetLogStatusAfterConnect(const TargetLogOption& option)
{
    qCDebug(lcConnection, "enter REQ_UpdateTargetLogStatusAfterConnect");
    AskMdLoggerSupport();

    const auto finish = [this](int status) {
        m_targetLogStatus = status;
        return status;
    };

    int mdIndex = 0;
    int serviceType = 0;
    if (QuilConn_GetMdActiveIdx(Handle(), &mdIndex) == 0 && QuilConn_GetMdSrv(Handle(), mdIndex, &serviceType) == 0 &&
        serviceType == EModemServiceType_C2k) {
        qCDebug(lcConnection, "c2k not support logging mode.");
        return finish(kStatusMdModeNotPossible);
    }

    if (!IsSupportMdLogger()) {
        if (option.isMdLogEnabled && option.mdLogMode == 2) {
            qCDebug(lcConnection, "GenK0 ~ GenK2 not support SD card mode.");
            return finish(kStatusMdModeNotPossible);
        }
        if (option.isApLogEnabled && option.apLogMode == 1) {
            qCDebug(lcConnection, "GenK0 ~ GenK2 not support dump file mode.");
            return finish(kStatusApDumpNotPossible);
        }
    }

    if (!IsLoggingModeMatched(option)) {
        qCDebug(lcConnection, "target log mode missmatch. reset it now.");
        const int mdMode = GetLoggerMode(option.isMdLogEnabled, option.mdLogMode);
        int ret;
        if (IsSupportMdLogger()) {
            ret = QuilConn_ControlMDLogger(Handle(), mdMode, option.isMdLogEnabled, ApLoggerModeForOption(option),
                                           option.isApLogEnabled, nullptr);
        } else {
            ret = QuilCore_SetMdLoggingMode(Handle(), kMdLoggingModeTimeoutMs, option.isMdLogEnabled ? mdMode : 0);
        }
        if (ret != 0) {
            qCDebug(lcConnection, "REQ_UpdateTargetLogStatusAfterConnect end");
            return finish(kStatusModeMismatch);
        }
    }

    const bool matched = IsLoggingModeMatched(option);
    qCDebug(lcConnection, "REQ_UpdateTargetLogStatusAfterConnect end");
    return finish(matched ? kStatusOk : kStatusModeMismatch);
}

bool CTargetLogCtrl::REQ_SetModemLogFilter(const QString& filterPath)
{
    if (filterPath.isEmpty())
        return false;

    const QByteArray path = filterPath.toUtf8();
    int ret;
    if (IsSupportMdLogger()) {
        const ConnectionSettings& settings = m_dataModel->GetConnectionSettings();
        if (!(settings.targetLogOption.isMdLogEnabled && settings.targetLogOption.mdLogMode == 1 &&
              settings.connectOption.isSwitchToQuilMode)) {
            qCDebug(lcConnection, "Smartphone logging control by mdlogger is not support modem filters setting.");
            return false;
        }
        ret = QuilConn_SetFilterToTarget(Handle(), path.constData());
    } else {
        ret = QuilCore_SetModemLogFilter(Handle(), kTargetCallTimeoutMs, path.constData());
    }
    if (ret != 0) {
        qCDebug(lcConnection, "REQ_SetModemLogFilter: Setting modem filter failed.");
        return false;
    }
    return true;
}

void CTargetLogCtrl::REQ_SetTrivcomLogger(const QString& folder, bool mdEnabled, bool apEnabled)
{
    qCDebug(lcConnection, "enter REQ_SetTrivcomLogger.");
    if (IsSupportMdLogger()) {
        qCDebug(lcConnection) << Handle() << "TrivcomLogger pause.";
        QuilConn_ControlMDLogger(Handle(), kMdLoggerDumpFile, false, kApLoggerDumpFile, false, nullptr);
        QuilConn_ControlMDLogger(Handle(), kMdLoggerDumpFile, mdEnabled, kApLoggerDumpFile, apEnabled,
                                 folder.toStdWString().c_str());
    }
    qCDebug(lcConnection, "enter REQ_SetTrivcomLogger done.");
}

void CTargetLogCtrl::REQ_GetSdCardLog(const QString& folder)
{
    qCDebug(lcConnection, "enter REQ_GetSdCardLog.");
    if (IsSupportMdLogger()) {
        REQ_LoadLatestMDlog(folder);
        QuilConn_ControlMDLogger(Handle(), kMdLoggerSdCard, false, 0, false, nullptr);
        QuilConn_ControlMDLogger(Handle(), kMdLoggerSdCard, true, 0, false, nullptr);
    }
    qCDebug(lcConnection, "enter REQ_GetSdCardLog done.");
}

bool CTargetLogCtrl::REQ_LoadLatestMDlog(const QString& folder)
{
    qCDebug(lcConnection).noquote() << QStringLiteral("enter REQ_LoadLatestMDlog. path: ") + folder;
    const bool controllable = IsSupportMdLogger();
    EnsureFolder(folder);
    bool ok = true;
    if (controllable && QuilConn_LoadLatestMDlog(Handle(), folder.toStdWString().c_str()) != 0) {
        qCDebug(lcConnection, "REQ_LoadLatestMDlog FAILED");
        ok = false;
    }
    qCDebug(lcConnection, "REQ_LoadLatestMDlog end.");
    return ok;
}

bool CTargetLogCtrl::REQ_LoadLatestAPlog(const QString& folder)
{
    qCDebug(lcConnection, "enter REQ_LoadLatestAPlog.");
    if (m_isSupportMdLogger.load() == 0) {
        qCDebug(lcConnection, "REQ_LoadLatestAPlog end.");
        return true;
    }
    int supported = 0;
    if (QuilConn_isSupportedControlAPLogger(Handle(), &supported) != 0 || supported == 0) {
        qCDebug(lcConnection, "Not support control mobile log. don't load AP log. ");
        return true;
    }
    EnsureFolder(folder);
    QuilConn_ControlAPLogger(Handle(), 2, 0);
    if (QuilConn_LoadLatestAPlog(Handle(), folder.toStdWString().c_str()) != 0) {
        qCDebug(lcConnection, "REQ_LoadLatestAPlog FAILED.");
        return false;
    }
    qCDebug(lcConnection, "REQ_LoadLatestAPlog end.");
    return true;
}

bool CTargetLogCtrl::REQ_LoadLegacyMemoryDump(const QString& folder)
{
    qCDebug(lcConnection, "enter REQ_LoadLegacyMemoryDump.");
    const std::wstring folderText = QuilJoinPath(folder, QString()).toStdWString();
    if (static_cast<int>(folderText.size()) >= kPathCapacity) {
        qCWarning(lcConnection).noquote() << QStringLiteral("REQ_LoadLegacyMemoryDump: folder path is longer than %1 characters: %2")
                                    .arg(kPathCapacity - 1)
                                    .arg(folder);
        return false;
    }
    wchar_t folderBuffer[kPathCapacity] = {};
    std::copy(folderText.begin(), folderText.end(), folderBuffer);
    const std::wstring filePath = QuilJoinPath(folder, QStringLiteral("QUIL_MemoryDump.bin")).toStdWString();

    bool done = true;
    const int ret = QuilConn_GetModemMemorydumpFile(Handle(), folderBuffer, filePath.c_str(), &done);
    if (ret != 0) {
        qCDebug(lcConnection, "REQ_LoadLegacyMemoryDump ERROR.");
        return false;
    }
    if (!done) {
        qCDebug(lcConnection, "REQ_LoadLegacyMemoryDump FAILED.");
        return false;
    }
    qCDebug(lcConnection, "REQ_LoadLegacyMemoryDump end.");
    return true;
}

void CTargetLogCtrl::REQ_GetModemMemoryDumpAction(const QString& mdFolder, const QString& apFolder)
{
    qCDebug(lcConnection, "enter REQ_GetModemMemoryDumpAction.");
    emit Signal_ShowModemExceptionInfo();
    AskMdLoggerSupport();

    const ConnectionSettings& settings = m_dataModel->GetConnectionSettings();
    const TargetLogOption option = settings.targetLogOption;
    const QString busyText = QStringLiteral("Memory Dump ...");

    if (option.isMdLogEnabled) {
        if (option.mdLogMode == 0) {
            emit Signal_MainFormMemoryDumpDone(false);
            qCDebug(lcConnection, "MD log mode is Relay or USB.");
            return;
        }
        if (option.mdLogMode == 1 && settings.connectOption.isSwitchToQuilMode) {
            qCDebug(lcConnection, "Modem Only: MD auto dump to file.");
            emit Signal_TriggerBusyProgress(busyText);
            m_future = QtConcurrent::run([this] { emit Signal_MemoryDumpDone(REQ_WaitMDOnlyMemDump()); });
            return;
        }
        if (option.mdLogMode == 1 && IsSupportMdLogger()) {
            qCDebug(lcConnection, "Smart Phone: MD auto dump to file.");
            emit Signal_TriggerBusyProgress(busyText);
            m_future = QtConcurrent::run([this] { emit Signal_MemoryDumpDone(REQ_WaitMdDumpModeMemDump()); });
            return;
        }
    }

    qCDebug(lcConnection, "tool trigger MD auto dump to file.");
    emit Signal_TriggerBusyProgress(busyText);
    m_future = QtConcurrent::run([this, mdFolder, apFolder, option] {
        emit Signal_MemoryDumpDone(REQ_LoadTargetEELog(mdFolder, apFolder, option));
    });
}

bool CTargetLogCtrl::REQ_WaitMDOnlyMemDump()
{
    const bool result = QuilConn_LoadMemDumpViaTrivcomLogger(Handle()) == 0;
    qCDebug(lcConnection, "REQ_WaitMDOnlyMemDump end.");
    return result;
}

bool CTargetLogCtrl::REQ_WaitMdDumpModeMemDump()
{
    bool result = false;
    if (m_isSupportMdLogger.load() == 1) {
        result = QuilConn_LoadMemDumpViaTrivcomLogger(Handle()) == 0;
    } else {
        // The dump has finished when two readings in a row agree.
        std::uint32_t lastDone = 0;
        std::uint32_t lastTotal = 0;
        for (int poll = 0; poll < kDumpPollCount; ++poll) {
            std::uint32_t done = 0;
            std::uint32_t total = 0;
            if (QuilCore_GetMemoryDumpProgress(Handle(), kTargetCallTimeoutMs, &done, &total) != 0)
                break;
            if (done == lastDone && total == lastTotal) {
                result = true;
                break;
            }
            lastDone = done;
            lastTotal = total;
            QThread::msleep(static_cast<unsigned long>(std::max(0, m_dumpPollIntervalMs.load())));
        }
    }
    qCDebug(lcConnection, "REQ_WaitMdDumpModeMemDump end.");
    return result;
}

bool CTargetLogCtrl::REQ_LoadTargetEELog(const QString& mdFolder, const QString& apFolder,
                                         const TargetLogOption& option)
{
    qCDebug(lcConnection, "enter REQ_LoadTargetEELog.");
    if (QuilConn_SetMdExceptionStopFlag(Handle(), kExceptionStopFlag) != 0)
        qCDebug(lcConnection, "REQ_GetModemMemoryDump -> QuilConn_SetMdExceptionStopFlag Failed.");
    AskMdLoggerSupport();

    bool result;
    if (m_isSupportMdLogger.load() == 1) {
        if (!option.isMdLogEnabled) {
            qCDebug(lcConnection, "enable SD card logging for memorydump.");
            QuilConn_ControlMDLogger(Handle(), kMdLoggerSdCard, true, 0, false, nullptr);
        } else {
            qCDebug(lcConnection, "already enable SD card logging for memorydump.");
        }
        REQ_LoadLatestAPlog(apFolder);
        result = REQ_LoadLatestMDlog(mdFolder);
    } else {
        result = REQ_LoadLegacyMemoryDump(mdFolder);
    }
    qCDebug(lcConnection, "REQ_LoadTargetEELog end.");
    return result;
}

void CTargetLogCtrl::SystemTraceCallback(const char* trace, void* context)
{
    if (!context)
        return;
    static_cast<CTargetLogCtrl*>(context)->OnSystemTrace(QString::fromUtf8(trace ? trace : ""));
}

void CTargetLogCtrl::OnSystemTrace(const QString& trace)
{
    emit Signal_GetSystemTrace(trace);
    const bool isException =
        trace.contains(QLatin1String("Assert")) || trace.contains(QLatin1String("Fatal Error"));
    {
        std::lock_guard<std::mutex> lock(m_traceMutex);
        m_sysTraceList.append(trace);
        while (m_sysTraceList.size() > kSysTraceListCapacity)
            m_sysTraceList.removeFirst();
        if (isException)
            m_exceptionText += trace + QLatin1Char('\n');
    }
    if (!isException)
        return;

    // Only the first exception of the process starts a memory dump, even when the connection
    // manager reports several at once from different threads.
    if (m_isExceptionHandling.exchange(true))
        return;
    connect(this, &CTargetLogCtrl::Signal_MemoryDumpStart, this, &CTargetLogCtrl::Slot_MemoryDumpStart);
    connect(this, &CTargetLogCtrl::Signal_MemoryDumpDone, this, &CTargetLogCtrl::Slot_LoadTargetLogDone);
    qCDebug(lcConnection, "Detect MD EE and start to somethings do for memorydump.");
    emit Signal_MemoryDumpStart();
    qCDebug(lcConnection, "[user] Detect MD Exception");
}

void CTargetLogCtrl::Slot_MemoryDumpStart()
{
    qCDebug(lcConnection, "enter Slot_LoadTargetLogStart.");
    disconnect(this, &CTargetLogCtrl::Signal_MemoryDumpStart, this, &CTargetLogCtrl::Slot_MemoryDumpStart);
    const TargetLogOption& option = m_dataModel->GetConnectionSettings().targetLogOption;
    const QString mdFolder =
        option.mdRedirectedFilePath.isEmpty() ? option.mdStoredFilePath : option.mdRedirectedFilePath;
    const QString apFolder =
        option.apRedirectedFilePath.isEmpty() ? option.apStoredFilePath : option.apRedirectedFilePath;
    emit Signal_LockMainForm();
    REQ_GetModemMemoryDumpAction(mdFolder, apFolder);
}

void CTargetLogCtrl::Slot_LoadTargetLogDone(bool result)
{
    qCDebug(lcConnection, "enter Slot_LoadTargetLogDone.");
    emit Signal_HideBusyProgress();
    emit Signal_SetMainProgressInfo(false, QStringLiteral("Load target log succeeded"));
    if (m_isExceptionHandling.load()) {
        disconnect(this, &CTargetLogCtrl::Signal_MemoryDumpDone, this, &CTargetLogCtrl::Slot_LoadTargetLogDone);
        if (result)
            qCDebug(lcConnection, "[user] Memory Dump Done");
        else
            qCDebug(lcConnection, "[user] Memory Dump Failed");
        emit Signal_MainFormMemoryDumpDone(true);
        return;
    }
    if (!result)
        emit Signal_ShowMsgBox(false, EMessageBoxType_Warning, QStringLiteral("Download Target Log"),
                               QStringLiteral("download target log failed."), QString(), QString());
    emit Signal_ReturnLoadTargetDone();
}
