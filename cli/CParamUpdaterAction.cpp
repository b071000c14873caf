#include "cli/CParamUpdaterAction.h"
#include "cli/ConsoleLogging.h"

#include <QDebug>
#include <QFileInfo>

#include "cli/CConsoleLine.h"
#include "cli/MainThreadWait.h"
#include "common/CStopSignals.h"
#include "common/QuilErrorCode.h"

namespace {

const char* const kNoSupportItemText = "Get support Item is not correct. Please check the target is alive or not.";
const char* const kBadCalibrationFileText = "The Calibration file is not correct. Please check the file path.";
const char* const kHeldReadFailedText =
    "What the target holds of an item of the calibration file could not be read: nothing of the file was written.";
const char* const kUploadFailedText = "There are items reading from target failed";
const char* const kUploadStoppedText = "The upload was stopped before every item was read from the target";
const char* const kSupportQueryFailedText = "Cannot tell which items the target supports, a query failed: ";
const char* const kStep1FailedText = "Backup flow failed in step1: upload from target failed.";
const char* const kStep2FailedText = "Backup flow failed in step2: save to file failed.";

// What is wrong with a calibration file that gave the restore no item: said before the line
// that asks about the target, which alone would send the user looking at the handset.
QString CalibrationFileProblem(const QString& path, int itemCount)
{
    const QString head = QStringLiteral("Calibration file %1: ").arg(path);
    if (itemCount == 0)
        return head + QStringLiteral("it holds no section of an item this target supports.");
    const QFileInfo info(path);
    if (!info.exists())
        return head + QStringLiteral("it does not exist.");
    if (!info.isFile())
        return head + QStringLiteral("it is not a regular file.");
    if (!info.isReadable())
        return head + QStringLiteral("it cannot be read.");
    return head + QStringLiteral("it is not an INI text that can be read whole (UTF-16, or a zero byte inside).");
}

// Whether every item a restore's load failed is one whose read of the target failed: the file is
// not to blame then.
bool IsHandsetReadFailure(const SAllItemOpResult& result)
{
    bool isAny = false;
    for (int k = 0; k < result.m_itemCount && k < kCalItemCategoryCount; ++k)
        for (const SEachItemOperationResult& item : result.m_item[k].m_itemResult) {
            if (item.m_resultCode == EQuilAppStatusCode_Success ||
                item.m_resultCode == EQuilAppStatusCode_General_StoppedByUser)
                continue;
            if (!item.m_message.startsWith(QLatin1String(IRfCoreCalDataOperation::kHeldReadFailedMessage)))
                return false;
            isAny = true;
        }
    return isAny;
}

// Every connection of a flow is queued: a done signal then lands behind the progress signals
// that came before it, so the last progress lines are printed before the flow ends. A direct
// call would end the flow with them still waiting in the queue.
constexpr Qt::ConnectionType kQueued = Qt::QueuedConnection;

}  // namespace

int CParamUpdaterAction::s_lastProgressLength = 0;

CParamUpdaterAction::CParamUpdaterAction(QObject* parent) : QObject(parent)
{
    CParamUpdaterCore::RegisterRecordTypes();
}

CParamUpdaterAction::~CParamUpdaterAction()
{
    delete m_core;
}

void CParamUpdaterAction::BeginFlow()
{
    m_errorText.clear();
    m_failedItemLines.clear();
    m_isDone = false;
    m_isSuccess = false;
    m_isReadPhase = true;
    m_isUploadSuccess = false;
    m_isDownloadDone = false;
    m_lastDownload = SAllItemOpResult();
    m_opItem = SUpdateParameteOperationItem();
    connect(m_core, &CParamUpdaterCore::Signal_UpdateFormProgressAndStatus, this,
            &CParamUpdaterAction::Slot_UpdateFormProgressAndStatus, kQueued);
}

bool CParamUpdaterAction::WaitForFlow()
{
    {
        // An interrupt stops every core at its next item; the item under way ends with the
        // device call the program's cancel ends.
        const CStopSignals::CScopedHook stop([this] { m_core->RequestStop(); });
        ProcessEventsUntil(m_isDone);
    }
    qCDebug(lcConsole).noquote() << m_errorText;
    delete m_core;
    m_core = nullptr;
    return m_isSuccess;
}

void CParamUpdaterAction::DisconnectProgress()
{
    disconnect(m_core, &CParamUpdaterCore::Signal_UpdateFormProgressAndStatus, this,
               &CParamUpdaterAction::Slot_UpdateFormProgressAndStatus);
}

bool CParamUpdaterAction::StartLoadAndDownloadCalData(QString filePath)
{
    m_core = new CParamUpdaterCore(nullptr);
    qCDebug(lcConsole) << "CParamUpdaterForm ConsoleModeFlow.";
    BeginFlow();
    m_loadFilePath = filePath;
    connect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemFromFileDone, this,
            &CParamUpdaterAction::Slot_GetAllSupportItemFromFileConsoleDone, kQueued);
    m_core->GetAllSupportItemFromFileStart(filePath);
    return WaitForFlow();
}

void CParamUpdaterAction::Slot_GetAllSupportItemFromFileConsoleDone(SUpdateParameteOperationItem item)
{
    qCDebug(lcConsole) << "Slot_GetAllSupportItemFromFileConsoleDone.";
    m_opItem = item;
    disconnect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemFromFileDone, this,
               &CParamUpdaterAction::Slot_GetAllSupportItemFromFileConsoleDone);
    if (!item.m_fileProblem.isEmpty()) {
        // Cut or changed after it was written: refused before anything reaches the target.
        CConsoleLine::Print(EConsoleLevel::Error, item.m_fileProblem);
        m_errorText += item.m_fileProblem;
        DisconnectProgress();
        m_isDone = true;
        return;
    }
    if (RefuseAfterFailedQueries(item))
        return;
    if (!item.m_fileWarning.isEmpty())
        CConsoleLine::Print(EConsoleLevel::Warning, item.m_fileWarning);
    if (item.m_itemCount > 0) {
        connect(m_core, &CParamUpdaterCore::Signal_LoadFromFileDone, this,
                &CParamUpdaterAction::Slot_LoadFromFileConsoleDone, kQueued);
        // Each item starts from what the handset holds; the file changes only what it carries.
        m_core->LoadOverHandsetStart(m_opItem, m_loadFilePath);
        return;
    }
    for (const QString& line : item.m_sectionsNotTaken)
        CConsoleLine::Print(EConsoleLevel::Error, line);
    CConsoleLine::Print(EConsoleLevel::Error, CalibrationFileProblem(m_loadFilePath, item.m_itemCount));
    CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(kNoSupportItemText));
    m_errorText += QStringLiteral("Load from file failed.");
    DisconnectProgress();
    m_isDone = true;
}

void CParamUpdaterAction::Slot_LoadFromFileConsoleDone(SAllItemOpResult result)
{
    qCDebug(lcConsole) << "Slot_LoadFromFileConsoleDone.";
    m_isReadPhase = false;
    disconnect(m_core, &CParamUpdaterCore::Signal_LoadFromFileDone, this,
               &CParamUpdaterAction::Slot_LoadFromFileConsoleDone);
    CheckConsoleResult(result);
    for (const QString& line : result.m_warnings)
        CConsoleLine::Print(EConsoleLevel::Warning, line);
    if (result.IsWhole() && !CStopSignals::IsStopRequested()) {
        connect(m_core, &CParamUpdaterCore::Signal_DownloadToFlashDone, this,
                &CParamUpdaterAction::Slot_DownloadToFlashConsoleDone, kQueued);
        m_core->DownloadToFlashStart(m_opItem);
        return;
    }
    // Nothing reaches the target from a file that did not load completely. A stop is no fault of
    // the file: the interrupted line tells that nothing was written.
    if (!result.m_message.isEmpty()) {
        for (const QString& line : result.m_message.split(QLatin1Char('\n')))
            CConsoleLine::Print(EConsoleLevel::Error, line);
        m_errorText += result.m_message + QLatin1Char('\n');
    }
    if (!CStopSignals::IsStopRequested() || !result.m_isAllSuccess)
        CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(IsHandsetReadFailure(result) ? kHeldReadFailedText
                                                                                                    : kBadCalibrationFileText));
    m_errorText += QStringLiteral("Load from file failed.");
    qCDebug(lcConsole) << "Load from file failed.";
    DisconnectProgress();
    m_isDone = true;
}

void CParamUpdaterAction::Slot_DownloadToFlashConsoleDone(SAllItemOpResult result)
{
    qCDebug(lcConsole) << "Slot_DownloadToFlashConsoleDone.";
    disconnect(m_core, &CParamUpdaterCore::Signal_DownloadToFlashDone, this,
               &CParamUpdaterAction::Slot_DownloadToFlashConsoleDone);
    DisconnectProgress();
    CheckConsoleResult(result);
    m_lastDownload = result;
    m_isDownloadDone = true;
    // A stop leaves the items after it unwritten: no success, whatever the items written say.
    if (result.IsWhole()) {
        qCDebug(lcConsole) << "Finish download calibration data.";
        m_isSuccess = true;
    } else {
        m_errorText += QStringLiteral("Download to flash failed.");
        qCDebug(lcConsole) << "Download to flash failed.";
    }
    m_isDone = true;
}

bool CParamUpdaterAction::StartUploadAndSaveCalData(QString filePath)
{
    m_core = new CParamUpdaterCore(nullptr);
    qCDebug(lcConsole) << "CParamUpdaterForm start upload and save calibration data ConsoleModeFlow.";
    BeginFlow();
    m_saveFilePath = filePath;
    connect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemDone, this,
            &CParamUpdaterAction::Slot_GetAllSupportItemDone, kQueued);
    m_core->GetAllSupportItemStart();
    return WaitForFlow();
}

void CParamUpdaterAction::Slot_GetAllSupportItemDone(SUpdateParameteOperationItem item)
{
    qCDebug(lcConsole) << "Slot_GetAllSupportItemDone.";
    m_opItem = item;
    disconnect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemDone, this,
               &CParamUpdaterAction::Slot_GetAllSupportItemDone);
    if (RefuseAfterFailedQueries(item))
        return;
    if (item.m_itemCount > 0) {
        connect(m_core, &CParamUpdaterCore::Signal_UploadFromFlashDone, this,
                &CParamUpdaterAction::Slot_UploadFromFlashConsoleDone, kQueued);
        m_core->UploadFromFlashStart(m_opItem);
        return;
    }
    CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(kNoSupportItemText));
    m_errorText += QStringLiteral("Get all support item from DUT failed.");
    DisconnectProgress();
    m_isDone = true;
}

bool CParamUpdaterAction::RefuseAfterFailedQueries(const SUpdateParameteOperationItem& item)
{
    if (item.m_failedQueries.isEmpty())
        return false;
    // Items behind a failed query are not "not supported": a back-up without them would pass a
    // partial one off as whole, a restore would leave them out of the handset without a word.
    const QString text = QString::fromLatin1(kSupportQueryFailedText) + item.m_failedQueries.join(QStringLiteral(", "));
    CConsoleLine::Print(EConsoleLevel::Error, text);
    m_errorText += text;
    DisconnectProgress();
    m_isDone = true;
    return true;
}

void CParamUpdaterAction::Slot_UploadFromFlashConsoleDone(SAllItemOpResult result)
{
    qCDebug(lcConsole) << "Slot_UploadFromFlashConsoleDone.";
    m_isReadPhase = false;
    m_isUploadSuccess = true;
    disconnect(m_core, &CParamUpdaterCore::Signal_UploadFromFlashDone, this,
               &CParamUpdaterAction::Slot_UploadFromFlashConsoleDone);
    CheckConsoleResult(result);
    // A stop leaves the items after it unread: saved, they would be written with the values a
    // core holds for an item it never read.
    if (!result.IsWhole()) {
        m_isUploadSuccess = false;
        const char* const why = result.m_isAllSuccess ? kUploadStoppedText : kUploadFailedText;
        CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(why));
        qCDebug(lcConsole) << why;
        // A back-up of some items is no back-up of the handset: the file keeps the earlier one,
        // byte for byte, rather than a mix of that and the items read now.
        const QString kept = QStringLiteral("The back-up file %1 was left as it was.").arg(m_saveFilePath);
        CConsoleLine::Print(QStringLiteral("\n"));
        m_errorText = QString::fromLatin1(kStep1FailedText) + QLatin1Char('\n') + kept;
        CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(kStep1FailedText));
        CConsoleLine::Print(EConsoleLevel::Error, kept);
        DisconnectProgress();
        m_isDone = true;
        return;
    }
    CConsoleLine::Print(QStringLiteral("Start writing the data to file..."));
    connect(m_core, &CParamUpdaterCore::Signal_SaveToFileDone, this, &CParamUpdaterAction::Slot_SaveToFileConsoleDone,
            kQueued);
    m_core->SaveToFileStart(m_opItem, m_saveFilePath);
}

void CParamUpdaterAction::Slot_SaveToFileConsoleDone(SAllItemOpResult result)
{
    qCDebug(lcConsole) << "Slot_SaveToFileConsoleDone.";
    disconnect(m_core, &CParamUpdaterCore::Signal_SaveToFileDone, this, &CParamUpdaterAction::Slot_SaveToFileConsoleDone);
    DisconnectProgress();
    CheckConsoleResult(result);
    CConsoleLine::Print(QStringLiteral("\n"));
    if (!m_isUploadSuccess) {
        m_errorText = QString::fromLatin1(kStep1FailedText) + QLatin1Char('\n');
        CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(kStep1FailedText));
        qCDebug(lcConsole).noquote() << m_errorText;
    }
    // Not written when a stop or a failed item left an item out: the earlier file stays.
    if (!result.IsWhole()) {
        // The file that could not be written and why, before the step that failed for it.
        if (!result.m_message.isEmpty())
            CConsoleLine::Print(EConsoleLevel::Error, result.m_message);
        m_errorText += QString::fromLatin1(kStep2FailedText) + QLatin1Char('\n');
        CConsoleLine::Print(EConsoleLevel::Error, QString::fromLatin1(kStep2FailedText));
        qCDebug(lcConsole).noquote() << m_errorText;
    }
    if (m_isUploadSuccess && result.IsWhole()) {
        qCDebug(lcConsole) << "Finish upload and save calibration data.";
        m_isSuccess = true;
    }
    m_isDone = true;
}

void CParamUpdaterAction::Slot_UpdateFormProgressAndStatus(int percentage, QString statusMsg, QString category,
                                                           SEachItemOperationResult itemResult)
{
    Q_UNUSED(statusMsg);
    const QString word = m_isReadPhase ? QStringLiteral("Read") : QStringLiteral("Write");
    QString line = QStringLiteral("%1 Category: %2(%3)").arg(word, category, QString::number(percentage));
    const bool failed = itemResult.m_resultCode != EQuilAppStatusCode_Success;
    if (!itemResult.m_itemName.isEmpty())
        line += QStringLiteral("- item: %1 %2").arg(itemResult.m_itemName,
                                                     failed ? QStringLiteral("Failed") : QStringLiteral("Done"));
    CConsoleLine::Print(EConsoleLevel::Progress, QString(s_lastProgressLength, QLatin1Char(' ')));
    CConsoleLine::Print(EConsoleLevel::Progress, line);
    // Ends the console line so that this progress line stays on the screen.
    if (percentage == 100 || (!itemResult.m_itemName.isEmpty() && failed))
        CConsoleLine::Print(QString());
    s_lastProgressLength = line.length();
}

void CParamUpdaterAction::CheckConsoleResult(SAllItemOpResult result)
{
    qCDebug(lcConsole) << "CheckConsoleResult m_itemCount: " << result.m_itemCount;
    const int count = qMin(result.m_itemCount, kCalItemCategoryCount);
    for (int k = 0; k < count; ++k) {
        const QString& root = result.m_item[k].m_rootName;
        const QVector<SEachItemOperationResult>& items = result.m_item[k].m_itemResult;
        for (int j = 0; j < items.size(); ++j) {
            const SEachItemOperationResult& item = items.at(j);
            qCDebug(lcConsole).noquote() << QStringLiteral("CheckConsoleResult rootName:") + root + QStringLiteral(" childName: ")
                               << item.m_itemName << " childName.length" << items.size();
            if (item.m_resultCode != EQuilAppStatusCode_Success) {
                const SErrorCodeInfo& row = FindErrorCodeInfo(item.m_resultCode);
                const QString prefix = j == 0 ? QStringLiteral("\n") + root + QStringLiteral("--->") : QString();
                QString text = prefix + QStringLiteral("\n    [") + item.m_itemName + QStringLiteral("] : ") +
                               row.m_message + QStringLiteral("\n        ") + row.m_hint;
                if (!item.m_message.isEmpty()) {
                    text += QLatin1Char(' ') + item.m_message;
                    // Said on the console too, once the step's own lines are out: "Failed"
                    // alone does not tell what to mend.
                    m_failedItemLines << QStringLiteral("%1 [%2] : %3").arg(root, item.m_itemName, item.m_message);
                }
                qCDebug(lcConsole).noquote() << text;
                m_errorText += QLatin1Char('\n') + text;
            } else {
                qCDebug(lcConsole).noquote() << QStringLiteral("Success: CheckConsoleResult rootName:") + root +
                                          QStringLiteral(" childName: ")
                                   << item.m_itemName << " childName.length" << items.size();
                qCDebug(lcConsole).noquote() << root + QLatin1Char(':') + item.m_itemName + QStringLiteral(" Success.\n");
            }
        }
    }
    // A failure of the operation itself, such as a file that could not be written.
    if (!result.m_message.isEmpty()) {
        qCDebug(lcConsole).noquote() << result.m_message;
        m_errorText += QLatin1Char('\n') + result.m_message;
    }
}

QString CParamUpdaterAction::WriteSummary() const
{
    QStringList written;
    QStringList cutOff;
    QStringList notWritten;
    for (int k = 0; k < qMin(m_opItem.m_itemCount, kCalItemCategoryCount); ++k) {
        const QString& root = m_opItem.m_item[k].m_calItemRootName;
        const QStringList& names = m_opItem.m_item[k].m_calItemLeafName;
        const QVector<SEachItemOperationResult> results =
            m_isDownloadDone && k < m_lastDownload.m_itemCount ? m_lastDownload.m_item[k].m_itemResult
                                                               : QVector<SEachItemOperationResult>();
        for (int j = 0; j < names.size(); ++j) {
            // Named as the error lines name them: an item name may hold a comma, and several
            // categories have an item of the same name.
            const QString name = QStringLiteral("%1 [%2]").arg(root, names.at(j));
            const int code = j < results.size() ? results.at(j).m_resultCode : EQuilAppStatusCode_General_NotExecuted;
            if (code == EQuilAppStatusCode_Success)
                written << name;
            else if (code == EQuilAppStatusCode_General_StoppedByUser || code == EQuilAppStatusCode_General_NotExecuted)
                notWritten << name;
            else
                cutOff << name;  // ended by the cancelled call or a failure: maybe in part
        }
    }
    QStringList parts;
    if (!written.isEmpty())
        parts << QStringLiteral("written: ") + written.join(QStringLiteral(", "));
    if (!cutOff.isEmpty())
        parts << QStringLiteral("cut off: ") + cutOff.join(QStringLiteral(", "));
    if (!notWritten.isEmpty())
        parts << QStringLiteral("not written: ") + notWritten.join(QStringLiteral(", "));
    return written.isEmpty() && cutOff.isEmpty() ? QStringLiteral("nothing written") +
                                                       (notWritten.isEmpty() ? QString() : QStringLiteral("; ") + parts.join(QStringLiteral("; ")))
                                                 : parts.join(QStringLiteral("; "));
}
