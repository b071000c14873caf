#include "cli/CCalibrationAction.h"
#include "common/CStopSignals.h"
#include "cli/ConsoleLogging.h"

#include <algorithm>
#include <memory>

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "calibration/CCalibrationCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "cli/CConsoleLine.h"
#include "calibration/CShareLibInitSentry.h"

namespace {

const QString kHeader = QStringLiteral("RadioCalRunnerSettings");
const QString kCalItem = QStringLiteral("CalItem");
const QString kTestItem = QStringLiteral("TestItem");
const QString kOption = QStringLiteral("Option");
const QString kCheck = QStringLiteral("Check");
const QString kChosen = QStringLiteral("1");
const QString kNoMode = QStringLiteral("None");
const QString kAfc = QStringLiteral("AFC");
const QString kGsm = QStringLiteral("GSM");
const QString kLoadFromTarget = QStringLiteral("Load from target");

// The parse memory of the console: one item file per process.
SCalItemFileMemory s_parseMemory;

QString Slashes(const QString& path)
{
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

// An option's check line: the option is chosen below the item named by the key.
void ApplyOptionLine(const QStringList& parts, const QString& value, SCalTestInfoFromUI& info,
                     SEachRootInfoFromUI& root, SCalItemFileMemory& memory)
{
    const QString& item = parts.at(2);
    const QString& option = parts.at(4);
    if (parts.last() != kCheck) {
        memory.m_lastOptionSetting = value;
        memory.m_lastOptionName = option;
        return;
    }
    if (value != kChosen)
        return;
    SOptionNodeInfoFromUI node;
    node.m_parents = QStringList{item};
    node.m_name = option;
    node.m_hasSetting = option == memory.m_lastOptionName;
    node.m_setting = node.m_hasSetting ? memory.m_lastOptionSetting : QString();
    root.m_checkedOptions << node;

    // The GSM AFC is calibrated in the method chosen for the GSM root.
    if (option == kGsm && item == kAfc && memory.m_afcRoot >= 0) {
        QVector<SEachRootInfoFromUI>& roots = memory.m_afcInCalRoots ? info.m_calRoots : info.m_testRoots;
        if (memory.m_afcRoot < roots.size() && memory.m_afcItem >= 0 &&
            memory.m_afcItem < roots[memory.m_afcRoot].m_checkedItems.size()) {
            SCheckedItemInfoFromUI& afc = roots[memory.m_afcRoot].m_checkedItems[memory.m_afcItem];
            afc.m_hasSetting = true;
            afc.m_setting = memory.m_gsmRootMode;
        }
    }
}

// One selection line of the calibration roots (isCal) or the test roots; false when it fits no
// form.
bool ApplySelectionLine(const QStringList& parts, const QString& value, SCalTestInfoFromUI& info, bool isCal,
                        SCalItemFileMemory& memory)
{
    QVector<SEachRootInfoFromUI>& roots = isCal ? info.m_calRoots : info.m_testRoots;
    const int count = parts.size();
    if (count == 2) {
        SEachRootInfoFromUI root;
        root.m_rootName = parts.at(1);
        root.m_rootMode = value == kNoMode ? QString() : value;
        if (root.m_rootName == kGsm)
            memory.m_gsmRootMode = root.m_rootMode;
        roots << root;
        return true;
    }
    if (roots.isEmpty()) {
        CConsoleLine::Print(QStringLiteral("No root item"));
        return false;
    }
    SEachRootInfoFromUI& root = roots.last();
    if (count <= 4) {
        if (parts.last() != kCheck) {
            memory.m_lastItemSetting = value;
            memory.m_lastItemName = parts.last();
            return true;
        }
        if (value != kChosen) {
            memory.m_isOptionAccepted = false;
            return true;
        }
        memory.m_isOptionAccepted = true;
        SCheckedItemInfoFromUI item;
        item.m_name = parts.value(2);
        item.m_hasSetting = item.m_name == memory.m_lastItemName;
        item.m_setting = item.m_hasSetting ? memory.m_lastItemSetting : QString();
        root.m_checkedItems << item;
        if (item.m_name == kAfc) {
            memory.m_afcInCalRoots = isCal;
            memory.m_afcRoot = roots.size() - 1;
            memory.m_afcItem = root.m_checkedItems.size() - 1;
        }
        return true;
    }
    if (parts.at(3) == kOption) {
        // The options of an item that was not chosen are not chosen either.
        if (memory.m_isOptionAccepted)
            ApplyOptionLine(parts, value, info, root, memory);
        return true;
    }
    CConsoleLine::Print(QStringLiteral("Unrecgonized format."));
    return false;
}

void RemoveRootsWithoutItems(QVector<SEachRootInfoFromUI>& roots)
{
    roots.erase(std::remove_if(roots.begin(), roots.end(),
                               [](const SEachRootInfoFromUI& root) { return root.m_checkedItems.isEmpty(); }),
                roots.end());
}

// One line of the file without its line end.
QString ReadLine(QIODevice& file)
{
    QByteArray bytes = file.readLine();
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromLocal8Bit(bytes);
}

}  // namespace

CCalibrationAction::CCalibrationAction(const CArgCalibration& args, const QString& logFolderPath, QObject* parent)
    : QObject(parent), m_calibrationArgs(args), m_logFolderPath(logFolderPath)
{
    m_statusConnection = connect(CCalibrationCtrl::GetInstance(), &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate,
                                 this, &CCalibrationAction::Slot_CalibrationRuntimeStatusUpdate);
}

CCalibrationAction::~CCalibrationAction()
{
    disconnect(m_statusConnection);
}

bool CCalibrationAction::Start()
{
    SCalTestInfoFromUI info;
    if (!ReadExportedFile(m_calibrationArgs.calTestExportedFilePath, info, s_parseMemory))
        return false;
    FillFileInfo(info);
    info.m_fileInfo.m_logFolderPath = m_logFolderPath;
    info.m_isStopWhenFailed = m_calibrationArgs.stopWhenFailed;

    bool result = false;
    // The run asked for starts with a clean stop word; the flow leaves it as it finds it.
    CCalibrationCtrl::GetInstance()->ClearStopRequest();
    auto sentry = std::make_unique<CShareLibInitSentry>();
    const SEachItemOperationResult& init = sentry->GetResult();
    if (init.m_resultCode != EQuilAppStatusCode_Success) {
        PrintLog(QStringLiteral("Calibration status: ") + init.m_itemName + QLatin1Char(' ') + init.m_message, false);
    } else {
        CCalibrationCtrl* ctrl = CCalibrationCtrl::GetInstance();
        ctrl->SetConnDataModel(CConnectionDataModel::GetInstance());
        // Collects what the target offers; the flow reads it from the control.
        ctrl->GetInfo();
        // An interrupt asks the flow to stop as the window's Stop does: the library ends the
        // test under way on the handset and the flow ends after it.
        const CStopSignals::CScopedHook stop([ctrl] { ctrl->RequestStop(); });
        const SEachItemOperationResult flow = ctrl->StartFlow(info);
        if (flow.m_resultCode != EQuilAppStatusCode_Success) {
            PrintLog(QStringLiteral("Calibration failed"), false);
        } else {
            PrintLog(QStringLiteral("Calibration done"), true);
            result = true;
        }
    }
    sentry.reset();
    return result;
}

bool CCalibrationAction::ReadExportedFile(const QString& path, SCalTestInfoFromUI& info, SCalItemFileMemory& memory)
{
    QFile file(path);
    const QFileInfo fileInfo(path);
    // A pipe or device would block the run, a folder holds no lines.
    if (path.isEmpty() || !fileInfo.isFile() || !file.open(QIODevice::ReadOnly)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Can't open exported file. ") + path);
        return false;
    }
    return ReadExportedLines(file, info, memory);
}

bool CCalibrationAction::ReadExportedLines(QIODevice& file, SCalTestInfoFromUI& info, SCalItemFileMemory& memory)
{
    if (!file.atEnd() && !ReadLine(file).contains(kHeader)) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("No Radio Cal Runner section"));
        return false;
    }

    for (int number = 2; !file.atEnd(); ++number) {
        const QString line = ReadLine(file);
        const int equals = line.lastIndexOf(QLatin1Char('='));
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed();

        // Settings lines are known by a text anywhere in the line, before any selection form.
        if (line.contains(QLatin1String("Tester Equipment"))) {
            info.m_tester = value;
            continue;
        }
        if (line.contains(QLatin1String("2-Port calibration / testing"))) {
            info.m_isTwoPort = value == kChosen;
            continue;
        }
        if (line.contains(QLatin1String("Tester Reset"))) {
            info.m_isTesterReset = value == kChosen;
            continue;
        }

        const QStringList parts = SplitKey(key);
        bool accepted = false;
        if (!parts.isEmpty() && (parts.first() == kCalItem || parts.first() == kTestItem))
            accepted = ApplySelectionLine(parts, value, info, parts.first() == kCalItem, memory);
        if (!accepted)
            CConsoleLine::Print(QStringLiteral("Unknown format: Line ") + QString::number(number) +
                                QStringLiteral(": ") + line);
    }

    RemoveRootsWithoutItems(info.m_calRoots);
    RemoveRootsWithoutItems(info.m_testRoots);
    return true;
}

QStringList CCalibrationAction::SplitKey(const QString& key)
{
    const QStringList pieces = key.split(QLatin1Char('/'));
    if (pieces.size() <= 3)
        return pieces;
    // The pieces between the root and the "Option"/"Check" markers are one name with "/" in
    // it. Built in one pass: a key of many thousand pieces must not take quadratic time.
    QStringList parts = pieces.mid(0, 2);
    QString current = pieces.at(2);
    for (int next = 3; next < pieces.size(); ++next) {
        const QString& piece = pieces.at(next);
        if (current == kOption || piece == kOption || piece == kCheck) {
            parts << current;
            current = piece;
        } else {
            current += QLatin1Char('/');
            current += piece;
        }
    }
    parts << current;
    return parts;
}

void CCalibrationAction::FillFileInfo(SCalTestInfoFromUI& info) const
{
    const CArgCalibration& args = m_calibrationArgs;
    SFileInfoFromUI& files = info.m_fileInfo;
    files.m_cfgFilePath = Slashes(args.cfgFilePath);
    files.m_iniFilePath = Slashes(args.iniFilePath);
    files.m_resultFolderPath = Slashes(args.resultFolderPath);
    if (files.m_resultFolderPath.endsWith(QLatin1Char('/')))
        files.m_resultFolderPath.chop(1);
    files.m_resultFileName = Slashes(args.resultFileName);
    files.m_isBackupCalData = args.backupCalData;
    files.m_increaseBarcodeOnSuccess = args.increaseBarCodeWhenSuccess;
    files.m_increaseBarcodeOnFailure = args.increaseBarCodeWhenFailed;
    files.m_apDbFilePath = Slashes(args.apDbPath);

    SMdDbFileInfoFromUI md;
    if (args.md1DbPath.isEmpty() || args.md1DbPath == kLoadFromTarget) {
        md.m_label = QStringLiteral("MD DB file(MD1)-Auto loading");
        md.m_source = 0;
    } else {
        md.m_label = QStringLiteral("MD DB file(MD1)-From file...");
        md.m_source = 1;
        md.m_path = Slashes(args.md1DbPath);
    }
    files.m_mdDbFiles << md;
}

void CCalibrationAction::Slot_CalibrationRuntimeStatusUpdate(QString calStatus, bool isInfo)
{
    PrintLog(QStringLiteral("Calibration status: ") + calStatus, isInfo);
}

void CCalibrationAction::PrintLog(const QString& message, bool isInfo)
{
    CConsoleLine::Print(isInfo ? EConsoleLevel::Info : EConsoleLevel::Error, message);
    qCDebug(lcConsole).noquote() << message;
}
