// The run of a calibration selection: iterations, rounds, result logs and the iteration record,
// CCalibrationCtrl's flow.
#include <algorithm>
#include "calibration/CalibrationLogging.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "common/AtomicFileWrite.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "calibration/CCalibrationCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "connection/CTargetLogCtrl.h"
#include "connection/CToolLogCtrl.h"
#include "calibration/CalLibTables.h"
#include "connection/QuilPaths.h"
#include "common/TIniFile.h"

namespace {

const char kRoundTypeLegend[] = " (0:MD1, 1: MD1SW1, 2:MD1SW2, 3: MD3)";

SEachItemOperationResult Outcome(int code, const QString& message)
{
    SEachItemOperationResult result;
    result.m_resultCode = code;
    result.m_message = message;
    return result;
}

QString FlagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The paths handed around name folders with "\" as the library does; the files of this side are
// opened with "/".
QString LocalPath(const QString& path)
{
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

// A folder, device or pipe where a log file should be is not a log file: opening a pipe would
// block the run.
bool IsUsableFilePath(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && (!info.exists() || info.isFile());
}

// The iteration count of the CFG file: default 1; below 1 counts as 1.
int ReadIterationCount(const QString& cfgFilePath)
{
    int count = 1;
    {
        TIniFile reader(cfgFilePath.toStdWString().c_str());
        if (reader.LoadFile())
            count = reader.ReadInteger("tweaks", "iterative_calibration", 1);
    }
    if (count < 1) {
        // A negative count would otherwise run nothing and still end as a success.
        qCDebug(lcCalibration, "Iteration count == 0 in file, change to 1");
        count = 1;
    }
    return count;
}

QString RootBlock(const SEachRootInfoFromUI& root)
{
    QString text = QStringLiteral("  ") + root.m_rootName;
    if (!root.m_rootMode.isEmpty())
        text += QStringLiteral(", ") + root.m_rootMode;
    text += QLatin1Char('\n');

    auto withSetting = [](const QString& name, bool hasSetting, const QString& setting) {
        return hasSetting && !setting.isEmpty() ? name + QLatin1Char('(') + setting + QLatin1Char(')') : name;
    };
    QStringList items;
    for (const SCheckedItemInfoFromUI& item : root.m_checkedItems)
        items << withSetting(item.m_name, item.m_hasSetting, item.m_setting);
    text += QStringLiteral("    - Item: ") + items.join(QLatin1Char(',')) + QLatin1Char('\n');
    if (!root.m_checkedOptions.isEmpty()) {
        QStringList options;
        for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions)
            options << withSetting(option.m_name, option.m_hasSetting, option.m_setting);
        text += QStringLiteral("    - option: ") + options.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

void CCalibrationCtrl::CloseIterationRecord()
{
    m_stressRecordPath.clear();
    m_stressRecordText.clear();
}

SEachItemOperationResult CCalibrationCtrl::StartFlow(SCalTestInfoFromUI info)
{
    ClearLastLibError();
    m_resultFileError.clear();
    // The stop word was cleared when the run was asked for (ClearStopRequest): a stop that came
    // after that, while the library was still being initialised, stops this run.
    m_pendingSelection = info;
    m_isTwoPort = info.m_isTwoPort;
    CModemDbCtrl::ResetDbStatus();
    SEachItemOperationResult result;

    if (!CheckSelectionSupport(info))
        return Outcome(EQuilAppStatusCode_General_Error, QStringLiteral("Input has the problem"));
    if (m_connDataModel == nullptr) {
        qCDebug(lcCalibration, "ERROR: m_connDataModel is NULL");
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Check: input parameter incorrect"), false);
        return Outcome(EQuilAppStatusCode_General_Error, QStringLiteral("m_connDataModel is NULL"));
    }
    qCDebug(lcCalibration, "====================== StartFlow ============================== ");

    const SFileInfoFromUI& files = info.m_fileInfo;
    const int iterations = ReadIterationCount(files.m_cfgFilePath);
    emit Signal_IterationUpdate(SRuntimeIterationInfo{iterations, 0, 0, files.m_resultFileName});

    CloseIterationRecord();
    // The record lives in the result folder, which may not exist yet on a first run.
    if (!files.m_resultFolderPath.isEmpty())
        QDir().mkpath(LocalPath(files.m_resultFolderPath));
    const QString recordPath =
        QuilJoinPath(LocalPath(files.m_resultFolderPath), QString::fromLatin1(kIterationRecordFileName));
    if (IsUsableFilePath(recordPath) && QFileInfo(QFileInfo(recordPath).absolutePath()).isDir())
        m_stressRecordPath = recordPath;
    UpdateIterationInfoToFile(QStringLiteral("[File Name]\n"));

    ConnectionSettings& settings = m_connDataModel->GetConnectionSettings();
    TargetSdLogByIteration(settings.targetLogOption.mdStoredFilePath);
    qCDebug(lcCalibration).noquote() << QStringLiteral(">>> Logs are redirected to cal result path: ") + files.m_resultFolderPath;

    int success = 0;
    int failed = 0;
    QString name = files.m_resultFileName;
    for (int i = 1; i <= iterations; ++i) {
        bool ok = true;
        SFileInfoFromUI& working = m_pendingSelection.m_fileInfo;
        RedirectLogsForIteration(working.m_resultFolderPath, working.m_resultFileName);
        // The iteration's results stay inside the result folder even when the iteration folder
        // could not be made: never in a folder named by an empty text.
        if (!m_iterationFolderPath.isEmpty())
            working.m_resultFolderPath = m_iterationFolderPath;
        qCDebug(lcCalibration).noquote() << QStringLiteral("New iteration log path: ") + working.m_resultFolderPath;
        qCDebug(lcCalibration).noquote() << QStringLiteral("------ [ iteration:%1, total: %2 ] ------").arg(i).arg(iterations);

        const QString logPath =
            working.m_resultFolderPath + QLatin1Char('\\') + working.m_resultFileName + QStringLiteral(".log");
        PrintAllCalItemToLog(info, SRuntimeIterationInfo{iterations, success, failed, name}, i, logPath);

        bool runTadc = false;
        bool runAfc = false;
        CheckIndependentRuns(m_pendingSelection, runAfc, runTadc);
        qCDebug(lcCalibration).noquote() << "Run tadc independence = " << runTadc;
        qCDebug(lcCalibration).noquote() << "Run afc independence = " << runAfc;

        if (runTadc) {
            UpdateShareLibResultLog(logPath, QStringLiteral("\n<<< Round split >>> This round for TADC only. \n"));
            result = RunTadcIndependence();
            ok = ok && result.m_resultCode == EQuilAppStatusCode_Success;
        }
        if (runAfc && ok) {
            UpdateShareLibResultLog(logPath, QStringLiteral("\n<<< Round split >>> This round for AFC only. \n"));
            result = RunAfcIndependence();
            if (result.m_resultCode != EQuilAppStatusCode_Success)
                ok = false;
        }
        if (ok) {
            for (int type = ERootConnectionType_MD1; type <= ERootConnectionType_MD3; ++type) {
                qCDebug(lcCalibration, " ===== Run from extracting items ===== ");
                qCDebug(lcCalibration).noquote() << "Extract items for this type-> " << type << kRoundTypeLegend;
                const SCalTestInfoFromUI round =
                    ExtractThisRoundItems(m_pendingSelection, static_cast<ERootConnectionType>(type));
                if (round.m_calRoots.isEmpty() && round.m_testRoots.isEmpty())
                    continue;
                UpdateShareLibResultLog(
                    logPath, QStringLiteral("\n<<< Round split >>> This round for the items that is belong to the same "
                                            "connection: ") +
                                 QString::number(type) + QLatin1String(kRoundTypeLegend) + QStringLiteral(".\n "));
                result = RunByStep(round, static_cast<ERootConnectionType>(type));
                if (result.m_resultCode != EQuilAppStatusCode_Success) {
                    ok = false;
                    break;
                }
            }
        }

        QString record = name;
        QString summary;
        if (ok) {
            record += QStringLiteral("    ===>    Success\n");
            ++success;
            name = IncreaseTrailingNumber(name, files.m_increaseBarcodeOnSuccess);
            summary = QStringLiteral("<<< End >>> Finish all the Items from user selection.\n");
        } else if (IsStopByUser()) {
            record += QStringLiteral("    ===>    Terminated: Stop by user \n");
            summary = QStringLiteral("<<< Failed End >>> Calibration is terminated by user.\n");
            ++failed;
            name = IncreaseTrailingNumber(name, files.m_increaseBarcodeOnFailure);
        } else {
            summary = QStringLiteral("<<< Failed End >>> ") + result.m_message + QLatin1Char('\n');
            record += QStringLiteral("    ===>    Fail: ") + result.m_message + QLatin1Char('\n');
            if (info.m_isStopWhenFailed)
                record += QStringLiteral("It will stop the following flow because the stopping flag is selected.\n");
            ++failed;
            name = IncreaseTrailingNumber(name, files.m_increaseBarcodeOnFailure);
        }
        emit Signal_IterationUpdate(SRuntimeIterationInfo{iterations, success, failed, name});

        const bool stopped = IsStopByUser();
        if (iterations > 1) {
            const QString line = QStringLiteral("-----> Iterative Calibration Info: %1 success, %2 failed out of %3 "
                                                "iterations. <-----\n")
                                     .arg(success)
                                     .arg(failed)
                                     .arg(iterations);
            summary += line;
            if (i == iterations || stopped)
                record += line;
        }
        UpdateIterationInfoToFile(record);
        UpdateShareLibResultLog(logPath, summary);
        TargetSdLogByIteration(settings.targetLogOption.mdRedirectedFilePath);

        if (stopped || (info.m_isStopWhenFailed && result.m_resultCode != EQuilAppStatusCode_Success))
            break;
        m_pendingSelection = info;
        m_pendingSelection.m_fileInfo.m_resultFileName = name;
    }

    TargetLogOption& targetLog = settings.targetLogOption;
    const bool mdToTool = targetLog.isMdLogEnabled && targetLog.mdLogMode == 1;
    const bool apToTool = targetLog.isApLogEnabled && targetLog.apLogMode == 1;
    CTargetLogCtrl* targetLogCtrl = CTargetLogCtrl::GetInstance();
    if (targetLogCtrl->IsSupportMdLogger() && (mdToTool || apToTool))
        targetLogCtrl->REQ_SetTrivcomLogger(targetLog.mdStoredFilePath, mdToTool, apToTool);
    if (targetLog.isMdLogEnabled && targetLog.mdLogMode != 0)
        targetLog.mdRedirectedFilePath.clear();
    if (settings.toolLogOption.isToolLogEnabled) {
        CToolLogCtrl::GetInstance()->ResetLoggingDirection(settings.toolLogOption.toolLogStoredPath);
        settings.toolLogOption.toolLogRedirectedPath.clear();
    }
    qCDebug(lcCalibration, "<<< Logs are redirected to original path");

    CloseIterationRecord();
    if (IsStopByUser())
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("General: Calibration is terminated by user"), false);
    // Results that did not reach their files make no successful run.
    if (!m_resultFileError.isEmpty() && result.m_resultCode == EQuilAppStatusCode_Success)
        result = Outcome(EQuilAppStatusCode_General_Error, m_resultFileError);
    qCDebug(lcCalibration, "====================== StartFlow Done ============================== ");
    return result;
}

SEachItemOperationResult CCalibrationCtrl::RunByStep(SCalTestInfoFromUI round, ERootConnectionType type)
{
    SEachItemOperationResult result;
    if (IsStopByUser())
        return Outcome(EQuilAppStatusCode_General_StoppedByUser, QString());

    qCDebug(lcCalibration, "<<< Connection check >>>");
    const bool needSw1 = IsContainConnectionType(round.m_calRoots, ERootConnectionType_MD1SW1) ||
                         IsContainConnectionType(round.m_testRoots, ERootConnectionType_MD1SW1);
    const bool needSw2 = IsContainConnectionType(round.m_calRoots, ERootConnectionType_MD1SW2) ||
                         IsContainConnectionType(round.m_testRoots, ERootConnectionType_MD1SW2);
    int mdIndex = 0;
    int mdTypeIndex = 0;
    const bool switchNeeded = IsNeedToSwitchConnection(needSw1, needSw2, type, mdIndex, mdTypeIndex);
    qCDebug(lcCalibration).noquote() << "Switch connection = " << switchNeeded;
    if (switchNeeded && SwitchFlow(mdIndex, mdTypeIndex) != 0)
        return Outcome(EQuilAppStatusCode_Target_CalibrationFlowFailed, QStringLiteral("Switch connection failed"));
    if (IsStopByUser())
        return Outcome(EQuilAppStatusCode_General_StoppedByUser, QString());

    qCDebug(lcCalibration, "<<< Load DB check >>>");
    const bool needDb = IsNeedLoadDb(round.m_calRoots);
    qCDebug(lcCalibration).noquote() << "Load DB = " << needDb;
    if (needDb) {
        const int loaded = LoadDbFlow(round.m_fileInfo);
        if (loaded != 0 && loaded != kDbInconsistent)
            return Outcome(EQuilAppStatusCode_General_Error, QStringLiteral("Load DB failed"));
    }
    if (IsStopByUser())
        return Outcome(EQuilAppStatusCode_General_StoppedByUser, QString());

    qCDebug(lcCalibration, "<<< Build Command >>>");
    const SCalLibConfig config = BuildCmd(round);

    qCDebug(lcCalibration, "<<< Run ShareLib to start flow >>>");
    emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Start calibration..."), true);
    // The C2K modem records no calibration-data writes.
    std::unique_ptr<CCalDataIntegritySentry> integritySentry;
    if (GetCurrentRootConnectionType() != ERootConnectionType_MD3)
        integritySentry = std::make_unique<CCalDataIntegritySentry>();
    UpdateFlowStatus(QStringLiteral("Start calibration..."));
    UpdateShareLibResultLog(config.Path(SCalLibConfig::ePathLog),
                            QStringLiteral("\n\n") + QString(92, QLatin1Char('*')) + QLatin1Char('\n') +
                                QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz ")) +
                                QStringLiteral("ID (Result file name) = ") + round.m_fileInfo.m_resultFileName +
                                QLatin1Char('\n'));

    // A stop that came while the integrity record was opened starts no round.
    if (IsStopByUser())
        return Outcome(EQuilAppStatusCode_General_StoppedByUser, QString());
    result = Start(config, &CShareLibCtrl::RuntimeStatusCallback);

    if (IsStopByUser()) {
        result.m_resultCode = EQuilAppStatusCode_General_StoppedByUser;
    } else if (result.m_resultCode == EQuilAppStatusCode_Success && round.m_fileInfo.m_isBackupCalData &&
               !round.m_calRoots.isEmpty()) {
        qCDebug(lcCalibration, "<<< Back up flow >>>");
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: Back up calibration data..."), true);
        const int backup = m_backupMan.BackupToStorage();
        if (backup == CBackupMan::kBackupNotSupported) {
            emit Signal_CalibrationRuntimeStatusUpdate(
                QStringLiteral("Auto Flow: By pass back-up flow, due to not support in target."), true);
            qCDebug(lcCalibration, "Target does not support back-up flow");
        } else if (backup != CBackupMan::kBackupDone) {
            emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: Back up calibration data failed"),
                                                       false);
            result.m_resultCode = EQuilAppStatusCode_General_Error;
            result.m_message = QStringLiteral("Back up calibration data failed");
        }
        if (IsStopByUser())
            result.m_resultCode = EQuilAppStatusCode_General_StoppedByUser;
    }
    integritySentry.reset();
    return result;
}

SEachItemOperationResult CCalibrationCtrl::RunTadcIndependence()
{
    qCDebug(lcCalibration, " ===== Run TADC Independence ===== ");
    const QString commonName = GetCategoryName(ECalLibCategory_MultiRatCommon);
    const QString tadcName = QString::fromUtf8(GetCalItemById(ECalLibItem_TemperatureAdc).m_name);

    SEachRootInfoFromUI root;
    root.m_rootName = commonName;
    SCheckedItemInfoFromUI tadc;
    tadc.m_name = tadcName;
    root.m_checkedItems << tadc;

    SCalTestInfoFromUI round;
    round.m_calRoots << root;
    round.m_tester = m_pendingSelection.m_tester;
    round.m_spareText = m_pendingSelection.m_spareText;
    round.m_isTesterReset = m_pendingSelection.m_isTesterReset;
    round.m_isTwoPort = m_pendingSelection.m_isTwoPort;
    round.m_spareFlag = m_pendingSelection.m_spareFlag;
    round.m_fileInfo = m_pendingSelection.m_fileInfo;

    QVector<SEachRootInfoFromUI>& roots = m_pendingSelection.m_calRoots;
    for (int r = 0; r < roots.size(); ++r) {
        if (roots[r].m_rootName != commonName)
            continue;
        QVector<SCheckedItemInfoFromUI>& items = roots[r].m_checkedItems;
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const SCheckedItemInfoFromUI& item) { return item.m_name == tadcName; });
        if (found != items.end()) {
            if (items.size() == 1)
                roots.remove(r);
            else
                items.erase(found);
        }
        break;
    }
    const int connection = GetCategoryById(ECalLibCategory_MultiRatCommon).m_rootConnectionType;
    return RunByStep(round, static_cast<ERootConnectionType>(connection));
}

SEachItemOperationResult CCalibrationCtrl::RunAfcIndependence()
{
    qCDebug(lcCalibration, " ===== Run AFC Independence ===== ");
    const QString xtalName = GetCategoryName(ECalLibCategory_Xtal);
    const QString afcName = QString::fromUtf8(GetCalItemById(ECalLibItem_Afc).m_name);

    SCalTestInfoFromUI round = m_pendingSelection;
    round.m_calRoots.clear();
    round.m_testRoots.clear();
    QString ratName;

    QVector<SEachRootInfoFromUI>& roots = m_pendingSelection.m_calRoots;
    for (int r = 0; r < roots.size();) {
        SEachRootInfoFromUI& root = roots[r];
        bool rootRemoved = false;
        if (root.m_rootName == xtalName) {
            for (int k = 0; k < root.m_checkedItems.size();) {
                const SCheckedItemInfoFromUI item = root.m_checkedItems.at(k);
                if (item.m_name != afcName) {
                    ++k;
                    continue;
                }
                for (int o = 0; o < root.m_checkedOptions.size();) {
                    const SOptionNodeInfoFromUI option = root.m_checkedOptions.at(o);
                    if (option.m_parents.isEmpty() || option.m_parents.first() != item.m_name) {
                        ++o;
                        continue;
                    }
                    SEachRootInfoFromUI afcRoot;
                    afcRoot.m_rootName = xtalName;
                    afcRoot.m_checkedItems << item;
                    afcRoot.m_checkedOptions << option;
                    round.m_calRoots << afcRoot;
                    ratName = option.m_name;
                    root.m_checkedOptions.remove(o);
                }
                if (root.m_checkedItems.size() == 1) {
                    roots.remove(r);
                    rootRemoved = true;
                    break;
                }
                root.m_checkedItems.remove(k);
            }
        }
        if (!rootRemoved)
            ++r;
    }
    return RunByStep(round, static_cast<ERootConnectionType>(GetCategoryByName(ratName).m_rootConnectionType));
}

void CCalibrationCtrl::PrintAllCalItemToLog(SCalTestInfoFromUI info, SRuntimeIterationInfo iterationInfo,
                                            int iteration, QString path)
{
    const QString localPath = LocalPath(path);
    if (!IsUsableFilePath(localPath) || !QFileInfo(QFileInfo(localPath).absolutePath()).isDir()) {
        qCDebug(lcCalibration).noquote() << QStringLiteral("PrintAllCalItemToLog failed: cannot open the file. ") + path;
        return;
    }
    QString text = QLatin1Char('\n') + QString(56, QLatin1Char('=')) + QLatin1Char('\n');
    text += QStringLiteral("<<< Start >>>  iteration(") + QString::number(iteration) + QStringLiteral(")/total(") +
            QString::number(iterationInfo.m_iterationCount) + QStringLiteral("), file name(") +
            iterationInfo.m_resultFileName + QStringLiteral(")\n");
    text += QStringLiteral("[Common]Stop when failed(") + FlagText(info.m_isStopWhenFailed) + QStringLiteral(")") +
            QStringLiteral(", Intrument(") + info.m_tester + QStringLiteral(")") + QStringLiteral(", tester reset(") +
            FlagText(info.m_isTesterReset) + QStringLiteral(")") + QStringLiteral(", 2-Port Selection(") +
            FlagText(info.m_isTwoPort) + QStringLiteral(")\n");
    if (!info.m_calRoots.isEmpty()) {
        text += QStringLiteral("[Calibratin]\n");
        for (const SEachRootInfoFromUI& root : info.m_calRoots)
            text += RootBlock(root);
    }
    if (!info.m_testRoots.isEmpty()) {
        text += QStringLiteral("[Test]\n");
        for (const SEachRootInfoFromUI& root : info.m_testRoots)
            text += RootBlock(root);
    }
    text += QString(56, QLatin1Char('=')) + QLatin1Char('\n');
    QString error;
    if (!QuilAppendToFile(localPath, text.toLocal8Bit(), &error))
        NoteResultFileError(path, error);
}

bool CCalibrationCtrl::RedirectLogsForIteration(QString folder, QString name)
{
    m_iterationFolderPath.clear();
    if (m_connDataModel == nullptr)
        return false;
    ConnectionSettings& settings = m_connDataModel->GetConnectionSettings();
    TargetLogOption& targetLog = settings.targetLogOption;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    const QString iterationFolder = QuilJoinPath(LocalPath(folder), name + QLatin1Char('_') + stamp);
    const QString targetLogFolder = QuilJoinPath(iterationFolder, QStringLiteral("TargetLog"));

    // The iteration's result log lives in its folder whether or not the tool log follows it.
    if (!QDir().mkpath(iterationFolder))
        return false;
    m_iterationFolderPath = iterationFolder;

    CTargetLogCtrl* targetLogCtrl = CTargetLogCtrl::GetInstance();
    if (targetLog.isMdLogEnabled && targetLogCtrl->IsSupportMdLogger() && targetLog.mdLogMode != 0) {
        if (!QDir().mkpath(targetLogFolder))
            return false;
        targetLog.mdRedirectedFilePath = targetLogFolder;
    }
    if (settings.toolLogOption.isToolLogEnabled) {
        CToolLogCtrl::GetInstance()->SetLoggingDirection(iterationFolder);
        settings.toolLogOption.toolLogRedirectedPath = iterationFolder;
    }
    const bool mdToTool = targetLog.isMdLogEnabled && targetLog.mdLogMode == 1;
    const bool apToTool = targetLog.isApLogEnabled && targetLog.apLogMode == 1;
    if (mdToTool || apToTool)
        targetLogCtrl->REQ_SetTrivcomLogger(targetLogFolder, mdToTool, apToTool);
    return true;
}

void CCalibrationCtrl::TargetSdLogByIteration(QString path)
{
    qCDebug(lcCalibration).noquote() << QStringLiteral("CCalibrationCtrl::TargetSdLogByIteration. mdPath:") + path;
    if (m_connDataModel != nullptr && m_connDataModel->GetConnectionSettings().targetLogOption.mdLogMode == 2)
        CTargetLogCtrl::GetInstance()->REQ_GetSdCardLog(path);
}

void CCalibrationCtrl::UpdateIterationInfoToFile(QString text)
{
    qCDebug(lcCalibration).noquote() << QStringLiteral("UpdateIterationInfoToFile ") + text;
    if (m_stressRecordPath.isEmpty())
        return;
    m_stressRecordText += text.toLocal8Bit();
    QString error;
    if (!QuilWriteFileAtomically(m_stressRecordPath, m_stressRecordText, &error))
        NoteResultFileError(m_stressRecordPath, error);
}
