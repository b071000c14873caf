#include "cli/CCLProcess.h"

#include <cstdio>

#include "cli/CSettingFileReport.h"
#include "cli/ConsoleLogging.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtDebug>

#include <memory>

#include "cli/CCalibrationAction.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "cli/CConsoleLine.h"
#include "cli/CCrashDumpWriter.h"
#include "cli/CEarlyMessages.h"
#include "common/CStopSignals.h"
#include "connection/CSettingsCtrl.h"
#include "connection/CTargetLogCtrl.h"
#include "connection/CToolLogCtrl.h"
#include "QuilApp.h"
#include "connection/QuilPaths.h"

CCLProcess::CCLProcess(QObject* parent) : QObject(parent)
{
    m_connectionCtrl = CConnectionCtrl::GetInstance();
    m_dataModel = CConnectionDataModel::GetInstance();
    m_targetLogCtrl = CTargetLogCtrl::GetInstance();
    m_settingsCtrl = CSettingsCtrl::GetInstance();
    m_toolLogCtrl = CToolLogCtrl::GetInstance();
}

CCLProcess::~CCLProcess() = default;

int CCLProcess::Run(int& argc, char** argv)
{
    // Debug lines belong in the tool log file, not on stderr: until it opens they wait.
    CEarlyMessages::Hold();
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("Quil Console Tool");
    QCoreApplication::setApplicationVersion("");
    // "QuilDumps" beside the program, or the user's own where the program's folder is read-only.
    CCrashDumpWriter::Install(QuilDumpDir());

    int result = ExitSuccess;
    if (!ParseCommandLine(*app)) {
        result = ExitSettingFile;
    } else if (!ConnectTarget()) {
        result = ExitConnect;
    } else if (!RunModemActions()) {
        result = ExitModemAction;
    } else if (m_args.calibration.isSectionPresent && !CStopSignals::IsStopRequested()) {
        auto action = std::make_unique<CCalibrationAction>(
            m_args.calibration, m_dataModel->GetConnectionSettings().toolLogOption.toolLogStoredPath, nullptr);
        const bool calibrated = action->Start();
        if (!calibrated)
            result = ExitCalibration;
        m_calibrationEnd = calibrated ? QStringLiteral("calibration done") : QStringLiteral("calibration failed");
        if (CStopSignals::IsStopRequested())
            m_calibrationState = calibrated ? QStringLiteral("calibration done") : QStringLiteral("calibration stopped");
        action.reset();
    }
    if (CStopSignals::IsStopRequested() && m_args.calibration.isSectionPresent && m_calibrationState.isEmpty())
        m_calibrationState = QStringLiteral("calibration not run");

    if (!m_args.disconnection.disconnectNotifyFile.isEmpty() && !CStopSignals::IsStopRequested())
        WaitForDisconnectNotifyFile(m_args.disconnection.disconnectNotifyFile);

    // The target is left as after any run: the interrupt only cut the work short.
    const bool interrupted = CStopSignals::IsStopRequested();
    if (interrupted) {
        CConsoleLine::Print(InterruptedLine());
        m_isInterruptTold = true;
    }
    if (m_isConnected && !DisconnectTarget())
        result = ExitDisconnect;
    // A signal that came during the disconnect (or at the end of the run) still ends it as
    // interrupted: its code replaces every other, and a line says when it came.
    if (!interrupted && CStopSignals::IsStopRequested())
        CConsoleLine::Print(LateInterruptedLine(m_isConnected ? QStringLiteral("came in the disconnect")
                                                              : QStringLiteral("came at the end of the run")));
    app.reset();
    if (CStopSignals::IsStopRequested() && !m_isLateLinePrinted && !interrupted)
        CConsoleLine::Print(LateInterruptedLine(QStringLiteral("came after the disconnect")));
    if (CStopSignals::IsStopRequested())
        result = CStopSignals::ExitCode();
    return result;
}

QString CCLProcess::LateInterruptedLine(const QString& when)
{
    m_isLateLinePrinted = true;
    return LateLine(QString::fromStdString(CStopSignals::SignalName()), DoneText(), when);
}

QString CCLProcess::LateLine(const QString& signalName, const QString& done, const QString& when)
{
    return QStringLiteral("Interrupted by %1: ").arg(signalName) + done + when;
}

QString CCLProcess::DoneText() const
{
    QStringList parts;
    if (!m_doneSteps.isEmpty())
        parts << QStringLiteral("done: ") + m_doneSteps.join(QStringLiteral(", "));
    if (!m_calibrationState.isEmpty() || !m_calibrationEnd.isEmpty())
        parts << (m_calibrationState.isEmpty() ? m_calibrationEnd : m_calibrationState);
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("; ")) + QStringLiteral("; ");
}

bool CCLProcess::ParseCommandLine(QCoreApplication& app)
{
    QCommandLineParser parser;
    QCommandLineOption initFile(QStringList() << "i" << "init-file", "Initial setting file.", "file path");
    parser.addOption(initFile);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    // The whole command line is the options: a word beside them would be silently dropped.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "QuilCLI: unexpected argument(s): %s (the setting file is given with -i)\n",
                     qPrintable(parser.positionalArguments().join(QLatin1Char(' '))));
        return false;
    }
    const QString path = parser.value(initFile);
    if (path.isEmpty()) {
        CConsoleLine::Print("Setting file can't be empty");
        return false;
    }
    if (!m_args.Parse(path)) {
        CConsoleLine::Print("Setting file is parsed error");
        std::fprintf(stderr, "QuilCLI: %s\n", qPrintable(CSettingFileReport::LoadProblem(path)));
        return false;
    }
    for (const QString& line : CSettingFileReport::UnknownNames(path, m_args))
        std::fprintf(stderr, "QuilCLI: %s\n", qPrintable(line));
    if (!m_args.Check()) {
        CConsoleLine::Print("Setting file check error");
        return false;
    }
    return true;
}

void CCLProcess::ApplySettingsToDataModel()
{
    const CArgConnection& conn = m_args.connection;
    const CArgLog& log = m_args.log;
    const CArgDisConnction& disc = m_args.disconnection;
    CSettingsCtrl* s = m_settingsCtrl;

    s->SetPlatformType(CArgConnection::PlatformTypeNumber(conn.platformType));
    s->SetBaudrate(5);
    s->SetIsUSBConnect(conn.comPortType);
    s->SetComportNum(conn.comPort);
    s->SetIsComPortLogEnabled(log.comportLogEnable);
    s->SetChannelType(0);
    s->SetServiceType(1);
    s->SetActiveMd(1);
    s->SetIsAutoControlPowerSupply(false);
    s->SetIsEnableAdbService(conn.enableAdbService);
    s->SetIsSwitchToQuilMode(conn.enableSwitchModemMode);
    s->SetIsClearQuilBootModeFlag(disc.clearQuilBootModeFlag);
    s->SetApDbFilePath(disc.apDb);
    s->SetIsBackup(disc.backup);
    s->SetIsSwitchToNormalMode(disc.enableSwitchNormalMode);
    if (disc.afterDisconnect == "Shutdown")
        s->SetIsShutDown(true);
    else if (disc.afterDisconnect == "Reboot")
        s->SetIsReboot(true);
    else
        s->SetIsShutDown(false);
    if (!log.apLogTo.isEmpty()) {
        s->SetIsApLogEnabled(true);
        s->SetApLogMode(log.apLogTo == "WYX" ? 0 : 1);
    }
    if (!log.apLogPath.isEmpty())
        s->SetApUserAssignedFilePath(log.apLogPath);
    if (!log.modemLogTo.isEmpty()) {
        s->SetIsMdLogEnabled(true);
        s->SetMdLogMode(log.modemLogTo == "Lurvex / OZT" ? 0 : 1);
    }
    if (!log.modemLogPath.isEmpty())
        s->SetMdUserAssignedFilePath(log.modemLogPath);
    if (!log.modemLogFilter.isEmpty())
        s->SetMdFilterBinPath(log.modemLogFilter);
    if (!log.toolLogPath.isEmpty())
        s->SetToolLogUserAssignedPath(log.toolLogPath);
}

bool CCLProcess::ConnectTarget()
{
    ApplySettingsToDataModel();

    ConnectionSettings& settings = m_dataModel->GetConnectionSettings();
    if (QString why; settings.toolLogOption.isToolLogEnabled &&
                     !m_toolLogCtrl->EnableDebugLog(settings.toolLogOption.toolLogUserAssignedPath, &why)) {
        CConsoleLine::Print(" EnableLog tool log failed");
        CConsoleLine::Print(EConsoleLevel::Error, why);
        return false;
    }
    CEarlyMessages::HandOver();
    if (!m_targetLogCtrl->SetupTargetLogPath(settings.targetLogOption))
        CConsoleLine::Print(" SetupTargetLogPath() failed");

    QuilConn_SetAppExeName(QCoreApplication::applicationFilePath().toStdWString().c_str());
    QuilConn_SetCfgFileName(QuilJoinPath(QuilConfigDir(), "KX_setup.txt").toStdWString().c_str());

    connect(m_connectionCtrl, &CConnectionCtrl::Signal_ConnectStageName, this, &CCLProcess::Slot_ConnectStageNames);
    connect(m_connectionCtrl, &CConnectionCtrl::Signal_ConnectStageProgress, this,
            &CCLProcess::Slot_ConnectStageProgress);
    const ConnectionSettings options = m_dataModel->GetConnectionSettings();
    m_settingsCtrl->DumpConnectionSettings();
    const int result = m_connectionCtrl->Connect(options);
    // Stage signals from the connection manager's threads arrive queued: deliver them before
    // the connections go away.
    QCoreApplication::processEvents();
    disconnect(m_connectionCtrl, &CConnectionCtrl::Signal_ConnectStageName, this,
               &CCLProcess::Slot_ConnectStageNames);
    disconnect(m_connectionCtrl, &CConnectionCtrl::Signal_ConnectStageProgress, this,
               &CCLProcess::Slot_ConnectStageProgress);

    if (result != 0) {
        CConsoleLine::Print(EConsoleLevel::Error, "Connect target failed");
        qCDebug(lcConsole) << "[user] Connect Failed";
        m_toolLogCtrl->DisableDebugLog();
        return false;
    }
    CConsoleLine::Print("Connect target success");
    qCDebug(lcConsole) << "[user] Connect Done";
    m_settingsCtrl->SetConnectionState(1);
    m_isConnected = true;
    bool multiImage = false;
    int modems = 0;
    const int countResult = m_connectionCtrl->QueryMdNum(&modems);
    if (countResult != 0)
        m_modemQueryFailure = QStringLiteral("QuilConn_GetMdNum failed: %1").arg(countResult);
    for (int md = 0; md < modems; ++md) {
        int images = 0;
        const int imageResult = m_connectionCtrl->QueryMdNumMdType(md, &images);
        if (imageResult != 0 && m_modemQueryFailure.isEmpty())
            m_modemQueryFailure = QStringLiteral("QuilConn_GetMdNumMdType failed: %1").arg(imageResult);
        multiImage = multiImage || images > 1;
    }
    m_isMultiModem = modems > 1 || multiImage;
    CheckLoggingStatus();
    return true;
}

void CCLProcess::Slot_ConnectStageNames(QVector<QString>* pStageNames)
{
    if (pStageNames)
        m_stageNames += *pStageNames;
    CConsoleLine::Print("Connect target start");
}

void CCLProcess::Slot_ConnectStageProgress(int index, int)
{
    // The connection manager may report a stage it never named (-1 among them).
    if (index < 0 || index >= m_stageNames.size())
        return;
    // It reports a stage's progress several times: the console names each stage once.
    if (index == m_lastReportedStage)
        return;
    m_lastReportedStage = index;
    CConsoleLine::Print("Connect status: " + m_stageNames[index] + " ...");
}

void CCLProcess::CheckLoggingStatus()
{
    if (m_dataModel->GetConnectionState() != 1)
        return;
    const TargetLogOption& option = m_dataModel->GetConnectionSettings().targetLogOption;
    const int status = m_targetLogCtrl->REQ_UpdateTargetLogStatusAfterConnect(option);
    if (status == 16) {
        CConsoleLine::Print("Not Support AP " + m_args.log.apLogTo + " mode");
        qCDebug(lcConsole) << "[user] Target Log Status(AP): Not Support";
    }
    if ((status & 0xF) != 0) {
        CConsoleLine::Print("Not Support MD " + m_args.log.modemLogTo + " mode");
        qCDebug(lcConsole) << "[user] Target Log Status(MD): Not Support";
    }
    if (option.isMdLogEnabled && option.mdLogMode == 1)
        m_targetLogCtrl->REQ_SetModemLogFilter(m_args.log.modemLogFilter);
}

bool CCLProcess::RunModemActions()
{
    bool ok = true;
    for (int slot = 0; slot < CArgModemAction::kModemSlots; ++slot) {
        for (const auto& step : m_args.modemAction.Slot(slot)) {
            if (CStopSignals::IsStopRequested()) {
                m_notRunSteps << step->SectionName();
                continue;
            }
            m_isStepSaved = false;
            ok = RunModemStep(slot, *step) && ok;
            if (!CStopSignals::IsStopRequested())
                m_doneSteps << step->SectionName();
            else if (m_interruptedStep.isEmpty())
                m_interruptedStep = step->SectionName();  // after its last action
            // A back-up this run failed to write holds what an earlier run saved: no later step
            // may take it for this handset's data.
            const QString& output = step->outputCalibrationDataFilePath;
            if (!output.isEmpty() && !m_isStepSaved)
                m_unwrittenFiles.insert(QFileInfo(output).absoluteFilePath(), step->SectionName());
        }
    }
    return ok;
}

bool CCLProcess::RunModemStep(int slot, const CArgModemActionItem& step)
{
    const QString& section = step.SectionName();
    CConsoleLine::Print(section + QStringLiteral(" start"));

    if (!m_modemQueryFailure.isEmpty()) {
        // Without the modem count no step can tell whether it needs a switch: run on whatever
        // modem is active, it would read or write another modem's data.
        qCDebug(lcConsole).noquote() << QStringLiteral("[user] ") + m_modemQueryFailure;
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("%1: Switch Modem failed").arg(section));
        CConsoleLine::Print(EConsoleLevel::Error,
                            QStringLiteral("%1: cannot tell the target's modems, %2").arg(section, m_modemQueryFailure));
        return false;
    }
    if (m_isMultiModem) {
        const int switched = SwitchMD(slot, step.softWareType);
        if (switched != 0) {
            qCDebug(lcConsole) << "[user] Switch MD Failed";
            CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("%1: Switch Modem failed").arg(section));
            CConsoleLine::Print(EConsoleLevel::Error,
                                QStringLiteral("%1: %2 failed: %3")
                                    .arg(section,
                                         step.softWareType == 0 ? QStringLiteral("QuilConn_SwitchModem")
                                                                : QStringLiteral("QuilConn_SwitchModemType"))
                                    .arg(switched));
            return false;
        }
        if (step.softWareType == 0)
            qCDebug(lcConsole, "[user] Switch to MD%d Done", slot);
        else
            qCDebug(lcConsole, "[user] Switch to MD Type%d Done", step.softWareType);
    }

    const bool fromTarget = step.db == QLatin1String(CArgModemActionItem::kLoadFromTarget);
    if (m_connectionCtrl->IsC2kModemActive() && m_c2kCapObj.IsRfChipType3()) {
        CConsoleLine::Print(QStringLiteral("This MD is not need to load DB"));
    } else if (!RunAction(section, QStringLiteral("Load DB"), [&] { return m_modemAction.LoadDB(step.db, fromTarget); })) {
        return false;
    }

    // Every action runs even after an earlier one failed; the step fails if any did. An
    // interrupt ends the step after the action under way.
    bool ok = true;
    ok = RunAction(section, QStringLiteral("Write IMEI"), [&] { return m_modemAction.WriteIMEI(step.imei); }) && ok;
    ok = RunAction(section, QStringLiteral("Write MEID"), [&] { return m_modemAction.WriteMEID(step.meid); }) && ok;
    ok = RunAction(section, QStringLiteral("Write calibration file"),
                   [&] { return RestoreCalibrationFile(section, step.calibrationFilePath); }) &&
         ok;
    if (RunAction(section, QStringLiteral("Upload and save calibration data"),
                  [&] { return m_modemAction.UpdateParemeterUploadAndSave(step.outputCalibrationDataFilePath); }))
        m_isStepSaved = true;
    else
        ok = false;
    if (step.readNvram || step.writeNvram) {
        ok = RunAction(section, QStringLiteral("Init NVRAM"), [&] { return m_modemAction.InitNVRAM(); }) && ok;
        ok = RunAction(section, QStringLiteral("Import NVRAM file"),
                       [&] { return m_modemAction.ImportNVRAMFile(step.importNvramFilePath); }) &&
             ok;
        ok = RunAction(section, QStringLiteral("Write NVRAM"), [&] { return m_modemAction.WriteNVRAM(step.writeNvram); }) &&
             ok;
        ok = RunAction(section, QStringLiteral("Read NVRAM"), [&] { return m_modemAction.ReadNVRAM(step.readNvram); }) &&
             ok;
        ok = RunAction(section, QStringLiteral("Export NVRAM file"),
                       [&] { return m_modemAction.ExportNVRAMFile(step.exportNvramFilePath); }) &&
             ok;
    }
    ok = RunAction(section, QStringLiteral("Unit test"), [&] { return m_modemAction.UnitTest(step.unitTestList); }) && ok;
    ok = RunAction(section, QStringLiteral("Dump ram disk"),
                   [&] { return m_modemAction.DumpRamDisk(step.dumpRamDiskFilePath); }) &&
         ok;
    return ok;
}

template <typename Action>
bool CCLProcess::RunAction(const QString& section, const QString& name, Action action)
{
    if (CStopSignals::IsStopRequested()) {
        if (m_interruptedStep.isEmpty()) {
            m_interruptedStep = section;
            m_interruptedAction = name;
        }
        return false;
    }
    const bool ok = action();
    if (CStopSignals::IsStopRequested() && m_interruptedStep.isEmpty()) {
        // Every action fails what a stop cut short (a back-up not written, records not
        // written): one that succeeds under a stop ran to its end, and the line says so.
        m_interruptedStep = section;
        m_interruptedAction = name;
        m_isInterruptedInAction = !ok;
        m_isStoppedAfterAction = ok;
    }
    return ok;
}

QString CCLProcess::InterruptedLine() const
{
    QStringList parts;
    if (!m_isConnected)
        parts << QStringLiteral("the target was not connected, nothing was done");
    if (!m_doneSteps.isEmpty())
        parts << QStringLiteral("done: ") + m_doneSteps.join(QStringLiteral(", "));
    if (!m_interruptedStep.isEmpty()) {
        QString text = m_interruptedStep;
        if (m_interruptedAction.isEmpty())
            text += QStringLiteral(" stopped after its last action");
        else if (m_isStoppedAfterAction)
            text += QStringLiteral(" stopped after ") + m_interruptedAction;
        else if (!m_isInterruptedInAction)
            text += QStringLiteral(" stopped before ") + m_interruptedAction;
        else
            text += QStringLiteral(" stopped in ") + m_interruptedAction;
        if (m_isInterruptedInAction && m_interruptedAction == QLatin1String("Write calibration file"))
            text += QStringLiteral(" (") + m_modemAction.CalibrationWriteSummary() + QLatin1Char(')');
        else if (m_isInterruptedInAction && m_interruptedAction == QLatin1String("Write NVRAM"))
            text += QStringLiteral(" (%1 of %2 NVRAM records written)")
                        .arg(m_modemAction.NvramWrittenCount())
                        .arg(m_modemAction.NvramToWriteCount());
        parts << text;
    }
    if (!m_notRunSteps.isEmpty())
        parts << QStringLiteral("not run: ") + m_notRunSteps.join(QStringLiteral(", "));
    if (!m_calibrationState.isEmpty())
        parts << m_calibrationState;
    return QStringLiteral("Interrupted by %1: ").arg(QString::fromStdString(CStopSignals::SignalName())) +
           parts.join(QStringLiteral("; "));
}

bool CCLProcess::RestoreCalibrationFile(const QString& section, const QString& file)
{
    if (!file.isEmpty()) {
        const auto failed = m_unwrittenFiles.constFind(QFileInfo(file).absoluteFilePath());
        if (failed != m_unwrittenFiles.cend()) {
            CConsoleLine::Print(EConsoleLevel::Error,
                                QStringLiteral("%1: %2 was not restored: %3 failed to write it in this run")
                                    .arg(section, file, failed.value()));
            CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Write calibration file failed"));
            return false;
        }
    }
    return m_modemAction.UpdateParemeterLoadAndDownload(file);
}

int CCLProcess::SwitchMD(int slot, int softWareType)
{
    // Slot 0 passes modem index -1 on as it is; what it means is the connection manager's affair.
    if (softWareType == 0)
        return m_connectionCtrl->SwitchMdInternal(slot - 1);
    return m_connectionCtrl->SwitchMdTypeInternal(slot - 1, softWareType - 1);
}

void CCLProcess::WaitForDisconnectNotifyFile(const QString& path)
{
    CConsoleLine::Print(" Wait for disconnection notification.");
    // The notify file comes from another program; there is no time-out by design.
    while (!QFileInfo(path).isFile() && !CStopSignals::IsStopRequested())
        QThread::msleep(1000);
}

bool CCLProcess::DisconnectTarget()
{
    m_settingsCtrl->SetIsApGetTargetLog(false);
    m_settingsCtrl->SetIsMdGetTargetLog(false);
    const DisconnectOption& disc = m_dataModel->GetConnectionSettings().disconnectOption;
    if (disc.apDbFilePath.isEmpty() && disc.isClearQuilBootModeFlag) {
        CConsoleLine::Print("Clear quil boot mode flag after disconnect need AP DB,");
        CConsoleLine::Print("please set the DB file path.");
        m_settingsCtrl->SetIsClearQuilBootModeFlag(false);
    }
    CConsoleLine::Print("DisConnect target start");
    const ConnectionSettings options = m_dataModel->GetConnectionSettings();
    m_settingsCtrl->DumpDisconnectionSettings();
    const int result = m_connectionCtrl->Disconnect(options);
    m_settingsCtrl->SetConnectionState(0);
    m_connectionCtrl->ResetCapabilityCaches();

    if (result != 0) {
        CConsoleLine::Print(EConsoleLevel::Error, "DisConnect target failed");
        qCDebug(lcConsole) << "[user] Disconnect Failed";
        m_toolLogCtrl->DisableDebugLog();
        return false;
    }
    CConsoleLine::Print("DisConnect target success");
    qCDebug(lcConsole) << "[user] Disconnect Done";
    m_toolLogCtrl->DisableDebugLog();
    return true;
}
