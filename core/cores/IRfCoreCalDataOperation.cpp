/*
 * Runs a list of named calibration items through one upload, download, save or load on a pool
 * thread and reports a result for each. A start call stores the list, the file and the load mode
 * in members, then queues a virtual worker, which by default goes through RunItemsWorker into the
 * RunWorker loop and from there to the core's RunItem. Item code hands its text back through
 * m_lastMessage, which the loop copies into the item's result before the next item overwrites it.
 * EmitDone closes the operation, and until then those members belong to the worker. Separately,
 * RunRatSupportCascade asks several sources in a fixed order whether the target has the core's
 * radio technology and keeps the answer.
 */
#include "cores/IRfCoreCalDataOperation.h"

#include "common/CStopSignals.h"
#include "cores/CoresLogging.h"

#include <exception>
#include <memory>

#include <QDebug>
#include <QMetaType>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrentRun>

#include "common/CSupportQueryScope.h"
#include "common/CValueParseScope.h"
#include "common/TIniFile.h"
#include "items/common/CFileEcho.h"
#include "QuilApp.h"
#include "common/QuilAssert.h"

namespace {

QString UnexpectedFailureText(const QString& name, const char* what)
{
    QString text = QStringLiteral("Item \"%1\" failed unexpectedly").arg(name);
    // A null or empty reason leaves the bare sentence. With the name "A" and the reason "bad
    // value" the text is: Item "A" failed unexpectedly: bad value.
    if (what && *what)
        text += QStringLiteral(": ") + QString::fromLocal8Bit(what);
    return text + QLatin1Char('.');
}

}  // namespace

IRfCoreCalDataOperation::IRfCoreCalDataOperation(QObject* parent) : IRfCoreCalDataOperation(SCoreTexts(), parent) {}

IRfCoreCalDataOperation::IRfCoreCalDataOperation(const SCoreTexts& texts, QObject* parent)
    : QObject(parent), m_texts(texts)
{
    // Queued signals can only carry types the meta-type system knows, so the registration comes
    // before anyone can connect to this object.
    RegisterRecordTypes();
    m_lastMessage.clear();
    m_itemList.clear();
}

IRfCoreCalDataOperation::~IRfCoreCalDataOperation()
{
    // Cores wait before their items go (the RAT cores' item tables do it for them); this is the
    // last guard.
    WaitForWorker();
}

void IRfCoreCalDataOperation::RegisterRecordTypes()
{
    // Function-local statics are initialised once, even when several threads arrive together, so
    // repeated calls cost nothing.
    static const int resultId = qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
    static const int resultsId =
        qRegisterMetaType<QVector<SEachItemOperationResult>>("QVector<SEachItemOperationResult>");
    static const int ratId = qRegisterMetaType<SRatSupportStatus>("SRatSupportStatus");
    Q_UNUSED(resultId);
    Q_UNUSED(resultsId);
    Q_UNUSED(ratId);
}

void IRfCoreCalDataOperation::WaitForWorker()
{
    // Returns at once when no worker was ever started.
    m_future.waitForFinished();
}

QString IRfCoreCalDataOperation::GetLastMessage()
{
    return m_lastMessage;
}

// Called at the start of each run. A standing stop request is deliberately not part of this state:
// it survives and ends the new run before its first item.
void IRfCoreCalDataOperation::ResetOperationState()
{
    m_isAllSuccess = true;
    m_itemResults.resize(0);  // keeps the capacity for the next operation
    m_lastMessage = QString();
}

void IRfCoreCalDataOperation::AppendItemResult(SEachItemOperationResult result)
{
    m_itemResults.append(result);
}

SEachItemOperationResult IRfCoreCalDataOperation::GetItemResult(int index)
{
    // With three results the valid indexes are 0 to 2; -1 or 3 gets a filled-in error record
    // instead of an out-of-range access.
    if (index < 0 || index >= m_itemResults.size()) {
        SEachItemOperationResult none;
        none.m_resultCode = EQuilAppStatusCode_General_InvalidParameter;
        none.m_message = QStringLiteral("No item result at index %1.").arg(index);
        return none;
    }
    return m_itemResults.at(index);
}

QString IRfCoreCalDataOperation::UnknownItemText(const QString& name)
{
    return QStringLiteral("\"%1\" is not an item of this category.").arg(name);
}

QString IRfCoreCalDataOperation::ItemWithoutObjectText(const QString& name)
{
    return QStringLiteral("Item \"%1\" is not available in this tool version; nothing was done.").arg(name);
}

QString IRfCoreCalDataOperation::NoDataFormatText(const QString& name)
{
    return QStringLiteral("Item \"%1\" has no data format for this target; nothing was done.").arg(name);
}

QString IRfCoreCalDataOperation::NotInFilesText(const QString& name)
{
    return QStringLiteral("Item \"%1\" is not kept in calibration files; nothing was done.").arg(name);
}

// An unknown name is the caller's error and gets the invalid-parameter code. The three Record
// methods below concern names the core does know, and answer "not executed" instead.
int IRfCoreCalDataOperation::RecordUnknownItem(const QString& name)
{
    m_lastMessage = UnknownItemText(name);
    return EQuilAppStatusCode_General_InvalidParameter;
}

int IRfCoreCalDataOperation::RecordItemWithoutObject(const QString& name)
{
    m_lastMessage = ItemWithoutObjectText(name);
    return EQuilAppStatusCode_General_NotExecuted;
}

int IRfCoreCalDataOperation::RecordNoDataFormat(const QString& name)
{
    m_lastMessage = NoDataFormatText(name);
    return EQuilAppStatusCode_General_NotExecuted;
}

int IRfCoreCalDataOperation::RecordNotInFiles(const QString& name)
{
    m_lastMessage = NotInFilesText(name);
    return EQuilAppStatusCode_General_NotExecuted;
}

// The map's value is the entry's own m_itemId, not its position in the loop. Should a name occur
// twice, the later entry replaces the earlier one.
QMap<QString, int> IRfCoreCalDataOperation::ItemIndexMapOf(ECalItemCategory category)
{
    const SCalItemListView list = CalItemListOf(category);
    QMap<QString, int> map;
    for (int i = 0; i < list.m_itemCount; ++i)
        map.insert(list.m_items[i].m_itemName, list.m_items[i].m_itemId);
    return map;
}

// The NR and C2K caches are not emptied here; a core that relies on them has to reset them itself.
void IRfCoreCalDataOperation::ResetCommonCapabilityCaches()
{
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CTdscdmaCapability::Reset();
    CWcdmaCapability::Reset();
}

bool IRfCoreCalDataOperation::IsC2kModem(int modemIndex) const
{
    // Starts at 0 and is 0 again after a failed query, so the comparison below answers false when
    // the target gave no answer.
    int serviceType = 0;
    QueryModemServiceType(modemIndex, &serviceType);
    return serviceType == EModemServiceType_C2k;
}

bool IRfCoreCalDataOperation::IsC2kModemActive() const
{
    int serviceType = 0;
    QueryActiveModemServiceType(&serviceType);
    return serviceType == EModemServiceType_C2k;
}

int IRfCoreCalDataOperation::QueryModemServiceType(int modemIndex, int* serviceType) const
{
    *serviceType = 0;
    // The output is put back to 0 on an error, so a value the call may have left behind is not
    // taken for a service type.
    const int result = QuilConn_GetMdSrv(m_connectionAccessor.GetConnectionContext(), modemIndex, serviceType);
    if (result != 0)
        *serviceType = 0;
    // A modem index the target does not have is answered with "invalid argument".
    return CSupportQueryScope::Check("QuilConn_GetMdSrv", result, QUIL_CONN_INVALID_ARGUMENT);
}

int IRfCoreCalDataOperation::QueryActiveModemServiceType(int* serviceType) const
{
    *serviceType = 0;
    int modemIndex = 0;
    const int result = CSupportQueryScope::Check(
        "QuilConn_GetMdActiveIdx", QuilConn_GetMdActiveIdx(m_connectionAccessor.GetConnectionContext(), &modemIndex));
    // Without the active index there is no modem to ask about: the first error is returned and the
    // second query is not sent for index 0 by mistake.
    return result != 0 ? result : QueryModemServiceType(modemIndex, serviceType);
}

SRatSupportStatus IRfCoreCalDataOperation::RatSupport(int status, const char* reason, const char* hint)
{
    SRatSupportStatus record;
    record.m_status = status;
    record.m_reason = QString::fromLatin1(reason);
    record.m_hint = QString::fromLatin1(hint);
    return record;
}

// Both overloads end here, so m_ratSupportStatus holds the same answer the caller receives.
SRatSupportStatus IRfCoreCalDataOperation::DecideRatSupport(const SRatSupportStatus& status)
{
    m_ratSupportStatus = status;
    return m_ratSupportStatus;
}

SRatSupportStatus IRfCoreCalDataOperation::DecideRatSupport(int status, const char* reason, const char* hint)
{
    return DecideRatSupport(RatSupport(status, reason, hint));
}

// The order of the sources matters: the first one that carries an identity decides alone, and
// later ones are not asked. A source that is not supported, or has no world mode identity, passes
// the question on; one that is supported but whose query failed ends the search as undetermined.
// The cascade's byCapability must be set, and rfIdKnown too wherever rfIdStatus is, since they are
// called without a null check.
SRatSupportStatus IRfCoreCalDataOperation::RunRatSupportCascade(const SRatSupportCascade& cascade)
{
    // Clears the previous target's answer before any query runs.
    m_ratSupportStatus = SRatSupportStatus();
    // Opened before the first query, so that it covers the probes made on the whole way down and
    // the last step can tell "no" from "not answered".
    CSupportQueryScope scope;

    if (IsC2kModemActive())
        return DecideRatSupport(ERatSupportStatus_NotSupported, "It is C2K modem now.");

    const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
    if (mmrf.supported) {
        if (!mmrf.ok)
            return DecideRatSupport(ERatSupportStatus_Undetermined,
                                    "We cannot get its support status: Failed to get multi-RAT world mode ID info.",
                                    kConnectionHint);
        if (m_mmrfCapObj.HasWorldModeId()) {
            // One common bit is enough. With worldModeBits 0x6 and a mask of 0x4 the result is
            // 0x4, so the RAT is there; with a mask of 0x9 it is 0 and the RAT is ruled out.
            if ((m_mmrfCapObj.GetWorldModeRatMask() & cascade.worldModeBits) == 0)
                return DecideRatSupport(ERatSupportStatus_NotSupported,
                                        "Not support this RAT from SW multi-RAT world mode ID info.");
            return DecideRatSupport(cascade.byCapability(ERatFoundBy::MultiRatWorldMode));
        }
    }

    if (cascade.askGsmWorldMode) {
        const SCapabilityQueryStatus gsm = m_gsmCapObj.GetMsCapabilityStatus();
        if (gsm.supported) {
            if (!gsm.ok)
                return DecideRatSupport(ERatSupportStatus_Undetermined,
                                        "We cannot get its support status: Failed to get GSM world mode ID info.",
                                        kConnectionHint);
            if (m_gsmCapObj.HasWorldModeId()) {
                if ((m_gsmCapObj.GetWorldModeId() & cascade.worldModeBits) == 0)
                    return DecideRatSupport(ERatSupportStatus_NotSupported,
                                            "Not support this RAT from SW GSM world mode ID info.");
                return DecideRatSupport(cascade.byCapability(ERatFoundBy::GsmWorldMode));
            }
        }
    }

    // Without a chip identity query nothing else can tell of the RAT.
    const SCapabilityQueryStatus rfId = cascade.rfIdStatus ? cascade.rfIdStatus() : SCapabilityQueryStatus();
    if (!rfId.supported) {
        // "Not offered" only stands when every probe of the way here was answered: a probe that
        // failed (a time-out) leaves the RAT's support unknown.
        QStringList failed = scope.Failures();
        // Failures remembered from outside this scope count as well, each named once.
        for (const QString& failure : CSupportQueryScope::Remembered())
            if (!failed.contains(failure))
                failed << failure;
        if (!failed.isEmpty()) {
            // The byte array has to be a named local: the call below receives only a pointer into
            // it, and RatSupport copies the text into the record before it goes.
            const QByteArray reason = QStringLiteral("We cannot get its support status: %1.")
                                          .arg(failed.join(QStringLiteral(", ")))
                                          .toUtf8();
            return DecideRatSupport(ERatSupportStatus_Undetermined, reason.constData(), kConnectionHint);
        }
        return DecideRatSupport(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW.");
    }
    // From here on the target does offer the chip query, so a failure or an unknown identity means
    // "undetermined" and not "not supported".
    if (!rfId.ok)
        return DecideRatSupport(ERatSupportStatus_Undetermined, cascade.rfIdFailure, kConnectionHint);
    if (!cascade.rfIdKnown())
        return DecideRatSupport(ERatSupportStatus_Undetermined, "Support this RAT but its RF ID is unknown status.",
                                kToolVersionHint);
    return DecideRatSupport(cascade.byCapability(ERatFoundBy::RfId));
}

void IRfCoreCalDataOperation::UploadFromFlashInternal()
{
    RunItemsWorker(EOperation::Upload);
}

void IRfCoreCalDataOperation::DownloadToFlashInternal()
{
    RunItemsWorker(EOperation::Download);
}

void IRfCoreCalDataOperation::SaveToFileInternal()
{
    RunItemsWorker(EOperation::Save);
}

void IRfCoreCalDataOperation::LoadFromFileInternal()
{
    RunItemsWorker(EOperation::Load);
}

int IRfCoreCalDataOperation::RunItem(EOperation, const QString& name)
{
    return RecordUnknownItem(name);
}

QString IRfCoreCalDataOperation::ItemRefusal(EOperation, const QString&) const
{
    // A core that does not tell runs each item and says what it found.
    return QString();
}

void IRfCoreCalDataOperation::UploadFromFlashStart(QStringList items)
{
    StartWorker(EOperation::Upload, items, nullptr);
}

void IRfCoreCalDataOperation::DownloadToFlashStart(QStringList items)
{
    StartWorker(EOperation::Download, items, nullptr);
}

void IRfCoreCalDataOperation::LoadFromFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Load, items, file);
}

void IRfCoreCalDataOperation::SaveToFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Save, items, file);
}

void IRfCoreCalDataOperation::LoadOverHandsetStart(TIniFile* file, QStringList items,
                                                   std::shared_ptr<CFileEcho::SFileKeys> keys)
{
    StartWorker(EOperation::Load, items, file, true, std::move(keys));
}

// Both conditions are needed. EmitDone clears the flag before its signal, so the receiver may
// start the next operation while the old pool task is still returning; a finished future covers a
// worker that ended without reaching EmitDone.
bool IRfCoreCalDataOperation::IsWorkerBusy() const
{
    return m_isWorkerActive.load() && !m_future.isFinished();
}

void IRfCoreCalDataOperation::WaitForUnfinishedWorker()
{
    // From inside the worker (a slot connected directly to its progress) waiting would never end.
    if (QThread::currentThread() != m_workerThread.load())
        WaitForWorker();
}

// Everything the worker reads is stored before the task is queued, and the owner must leave it
// alone until the done signal.
void IRfCoreCalDataOperation::StartWorker(EOperation operation, const QStringList& items, TIniFile* file,
                                          bool isOverHandset, std::shared_ptr<CFileEcho::SFileKeys> keys)
{
    // One operation at a time: the list, the file and the results below belong to the worker.
    QUIL_ASSERT(!IsWorkerBusy(), WaitForUnfinishedWorker());
    // Set before queuing: a short operation could otherwise clear the flag first and have it set
    // again afterwards, leaving the core busy for good.
    m_isWorkerActive.store(true);
    m_isLoadOverHandset = operation == EOperation::Load && isOverHandset;
    // Never null after this line, which JudgeLoadedItem relies on when it dereferences it. Without
    // keys from the caller a fresh, unread set is made for this operation alone.
    m_loadedFileKeys = keys ? std::move(keys) : std::make_shared<CFileEcho::SFileKeys>();
    m_lastMessage = QString();
    m_itemList = items;
    // An upload or download leaves m_file as the last load or save set it, so code for those two
    // operations must not use it.
    if (operation == EOperation::Load || operation == EOperation::Save)
        m_file = file;
    // The task holds a bare pointer to this object, which is why destruction has to wait for it.
    // The calls inside are virtual, so a core's own worker override runs here.
    m_future = QtConcurrent::run(QThreadPool::globalInstance(), [this, operation] {
        // Lets WaitForUnfinishedWorker recognise a call made from inside the worker, which would
        // otherwise wait for itself.
        m_workerThread.store(QThread::currentThread());
        switch (operation) {
        case EOperation::Upload:
            UploadFromFlashInternal();
            break;
        case EOperation::Download:
            DownloadToFlashInternal();
            break;
        case EOperation::Save:
            SaveToFileInternal();
            break;
        case EOperation::Load:
            LoadFromFileInternal();
            break;
        }
    });
}

void IRfCoreCalDataOperation::RunItemsWorker(EOperation operation, const Tail& tail)
{
    // Starts at the upload texts, so the pointer is valid on every path.
    const SWorkerTexts* texts = &m_texts.upload;
    switch (operation) {
    case EOperation::Upload:
        break;
    case EOperation::Download:
        texts = &m_texts.download;
        break;
    case EOperation::Save:
        texts = &m_texts.save;
        break;
    case EOperation::Load:
        texts = &m_texts.load;
        break;
    }
    if (operation == EOperation::Load && m_isLoadOverHandset) {
        // Items an earlier operation of this process left data in would keep it where the
        // handset's read leaves a part untouched: they start as new ones.
        InitAllItems();
        RunWorker(operation, *texts, [this](const QString& name) { return LoadItemOverHandset(name); }, tail);
        return;
    }
    RunWorker(operation, *texts, [this, operation](const QString& name) { return RunItem(operation, name); }, tail);
}

// Runs two operations for one list entry: the upload fills the item with the handset's data, then
// the load lays the file over it. Reversing them would let the handset's values overwrite the
// file's. The loop sees only one code, from whichever step ended it.
int IRfCoreCalDataOperation::LoadItemOverHandset(const QString& name)
{
    const int read = RunItem(EOperation::Upload, name);
    // Any code but success counts, including "not executed". The item's own text is kept after the
    // fixed beginning, as in "Not loaded: reading what the handset holds of it failed: timeout".
    if (read != EQuilAppStatusCode_Success) {
        // What the file leaves out would be written as the format's defaults: nothing of the
        // item is loaded, so nothing of the restore is written.
        m_lastMessage = QString::fromLatin1(kHeldReadFailedMessage) +
                        (m_lastMessage.isEmpty() ? QString() : QStringLiteral(": ") + m_lastMessage);
        return read;
    }
    return RunItem(EOperation::Load, name);
}

// Saves the freshly loaded item into an empty document in memory and lets CFileEcho compare that
// echo with the file. It runs only after a successful load, and its return value replaces the
// item's code.
int IRfCoreCalDataOperation::JudgeLoadedItem(const QString& name)
{
    // A restore reads a file as a page's Import does: a text the item would hold as another
    // number refuses the file, so nothing of it is written.
    TIniFile echo(L"");
    echo.LoadText("", 0);
    echo.HoldSaves();
    // RunItem saves into whatever m_file points to, so the echo takes the real file's place for
    // this one call; otherwise the save would write into the file being restored.
    TIniFile* const file = m_file;
    // The trial save leaves its own text in m_lastMessage; the load's text is put back so that it
    // reaches the result.
    const QString message = m_lastMessage;
    m_file = &echo;
    const int saved = RunItem(EOperation::Save, name);
    m_file = file;
    m_lastMessage = message;
    // An item that cannot be saved gives no echo to compare, so its successful load stands.
    if (saved != EQuilAppStatusCode_Success)
        return EQuilAppStatusCode_Success;
    const QString path = QString::fromStdWString(file->FileName());
    // Filled through the shared pointer, so later items, and other cores given the same keys, find
    // them already read.
    if (!m_loadedFileKeys->isRead)
        *m_loadedFileKeys = CFileEcho::IndexedKeys(CFileEcho::FileKeys(path));
    const QStringList refusals = CFileEcho::Refusals(*m_loadedFileKeys, file, &echo);
    if (refusals.isEmpty())
        return EQuilAppStatusCode_Success;
    m_lastMessage = CFileEcho::RefusalText(path, refusals);
    qCWarning(lcCores).noquote() << QStringLiteral("Item \"%1\": ").arg(name) + m_lastMessage;
    return EQuilAppStatusCode_File_OperationProblem;
}

// Produces one result per list entry, in list order, whether the entry ran, was refused, was
// stopped or came after an unexpected failure. Exceptions from items and from the tail are caught
// here, so the done signal goes out in those cases too.
void IRfCoreCalDataOperation::RunWorker(EOperation operation, const SWorkerTexts& texts, const ItemRunner& runItem,
                                        const Tail& tail)
{
    qCDebug(lcCores).noquote() << texts.start << m_itemList.size();
    ResetOperationState();

    // Ended by a stop request or by an item that failed unexpectedly: the tail and the closing
    // line are left out, the done signal still goes out.
    bool endedEarly = false;
    for (int i = 0; i < m_itemList.size(); ++i) {
        const QString name = m_itemList.at(i);
        // A console program's stop signal counts at once, before its hook reaches the cores:
        // no item starts after it.
        if (m_isStop.load() || CStopSignals::IsStopRequested()) {
            qCDebug(lcCores).noquote() << texts.stop << name;
            // The current item and all after it are marked as stopped. A stop seen at index 2 of 5
            // items gives three such results, and no progress signal is sent for them.
            for (int j = i; j < m_itemList.size(); ++j)
                AppendItemResult({m_itemList.at(j), EQuilAppStatusCode_General_StoppedByUser,
                                  QString::fromLatin1(kStoppedMessage)});
            endedEarly = true;
            break;
        }
        if (i == 0)
            emit Signal_FinishItemCount(0, SEachItemOperationResult());
        qCDebug(lcCores).noquote() << texts.item << name;

        int code = EQuilAppStatusCode_Success;
        bool threw = false;
        // The scopes below live for one pass of the loop, so what they collect belongs to this
        // item.
        try {
            // A value of the file that is no number fails the item: it would otherwise reach
            // the handset as 0 or -1.
            std::unique_ptr<CValueParseScope> values;
            if (operation == EOperation::Load)
                values = std::make_unique<CValueParseScope>();
            // A capability or support query that failed while the item ran leaves its form (or
            // whether it has data at all) unknown: the item fails with the query named, whatever
            // it made of the missing answer.
            CSupportQueryScope queries;
            const auto unread = m_unreadValueItems.constFind(name);
            // A write that depends on a query that already failed would fail after it reached
            // the handset: it is not sent at all.
            const QStringList failedBefore =
                operation == EOperation::Download ? CSupportQueryScope::Remembered() : QStringList();
            // Refused here before runItem is reached, so nothing is sent to the handset. An unread
            // file value is checked first and gives the more specific message.
            if (operation == EOperation::Download && unread != m_unreadValueItems.constEnd()) {
                code = EQuilAppStatusCode_General_NotExecuted;
                m_lastMessage = QStringLiteral("Not written: the file loaded last has a value that is not a number (") +
                                unread.value() + QStringLiteral(").");
            } else if (!failedBefore.isEmpty()) {
                code = EQuilAppStatusCode_General_NotExecuted;
                m_lastMessage = QStringLiteral("Not written:");
            } else {
                // A value the document did not take is not in the file the save writes: the
                // item is not saved, whatever it made of its own writes.
                const int writeFailures = operation == EOperation::Save && m_file ? m_file->WriteFailures() : 0;
                code = runItem(name);
                // The count runs over the whole document, so only its growth points at this item.
                // With 2 failures before and 3 after, this item fails; with 2 and 2 it does not,
                // although an earlier one did.
                if (operation == EOperation::Save && m_file && m_file->WriteFailures() > writeFailures) {
                    const QString text = WriteFailureText();
                    qCWarning(lcCores).noquote() << QStringLiteral("Item \"%1\": ").arg(name) + text;
                    if (code == EQuilAppStatusCode_Success) {
                        code = EQuilAppStatusCode_File_OperateFailed;
                        m_lastMessage = text;
                    } else {
                        // The item's own error code and text come first; the write failure is only
                        // added.
                        m_lastMessage += (m_lastMessage.isEmpty() ? QString() : QStringLiteral(" ")) + text;
                    }
                }
            }
            if (values && values->HasFailure()) {
                // Noted even when the item already failed for another reason, because it may still
                // hold the wrongly read value and a later download must be refused.
                m_unreadValueItems.insert(name, values->Failure());
                if (code == EQuilAppStatusCode_Success) {
                    code = EQuilAppStatusCode_General_Error;
                    m_lastMessage = values->Failure();
                    qCWarning(lcCores).noquote() << QStringLiteral("Item \"%1\": ").arg(name) + m_lastMessage;
                }
            } else if ((operation == EOperation::Load || operation == EOperation::Upload) &&
                       code == EQuilAppStatusCode_Success) {
                // A clean load or an upload has replaced the doubtful value, so the item may be
                // downloaded again.
                m_unreadValueItems.remove(name);
                // Judged only when the load succeeded and no value was unreadable; the verdict may
                // still turn the code into a failure.
                if (operation == EOperation::Load && m_isLoadOverHandset && m_file != nullptr)
                    code = JudgeLoadedItem(name);
            }
            // Checked after every item, the refused ones included. A remembered failure counts
            // against the item even when the query failed before it ran, and turns a success into
            // an error.
            QStringList failures = queries.Failures();
            for (const QString& failure : CSupportQueryScope::Remembered())
                if (!failures.contains(failure))
                    failures << failure;
            if (!failures.isEmpty()) {
                const QString text = QStringLiteral("A query failed: ") + failures.join(QStringLiteral(", "));
                if (code == EQuilAppStatusCode_Success) {
                    code = EQuilAppStatusCode_General_Error;
                    m_lastMessage = text;
                } else {
                    m_lastMessage += (m_lastMessage.isEmpty() ? QString() : QStringLiteral(" ")) + text;
                }
                qCWarning(lcCores).noquote() << QStringLiteral("Item \"%1\": ").arg(name) + text;
            }
        } catch (const std::exception& e) {
            threw = true;
            m_lastMessage = UnexpectedFailureText(name, e.what());
        } catch (...) {
            threw = true;
            m_lastMessage = UnexpectedFailureText(name, nullptr);
        }
        // An exception overrides whatever code was set before it; the message was already written
        // in the handler.
        if (threw) {
            code = EQuilAppStatusCode_General_Error;
            qCWarning(lcCores).noquote() << m_lastMessage;
        }
        if (code != EQuilAppStatusCode_Success)
            m_isAllSuccess = false;
        // Earlier passes added exactly one result each, so this one lands at index i, where the
        // next line reads it back.
        AppendItemResult({name, code, m_lastMessage});
        emit Signal_FinishItemCount(i + 1, GetItemResult(i));

        if (threw) {
            // Whatever the item left behind is unknown: the rest of the list does not run.
            const QString notRun = QStringLiteral("Not executed: item \"%1\" failed unexpectedly before it.").arg(name);
            // If the third of 5 items throws, results 0 and 1 keep their own codes, 2 holds the
            // failure and 3 and 4 read "not executed". The last progress count sent is 3.
            for (int j = i + 1; j < m_itemList.size(); ++j)
                AppendItemResult({m_itemList.at(j), EQuilAppStatusCode_General_NotExecuted, notRun});
            endedEarly = true;
            break;
        }
    }

    // Runs even when items failed in the ordinary way; only a stop or an exception skips it.
    if (!endedEarly && tail) {
        try {
            tail();
        } catch (const std::exception& e) {
            endedEarly = true;
            // A failing tail belongs to no item, so it shows only in the overall flag and in
            // m_lastMessage, while the item results stay as they are.
            m_isAllSuccess = false;
            m_lastMessage = QStringLiteral("The final step of the operation failed unexpectedly: ") +
                            QString::fromLocal8Bit(e.what());
        } catch (...) {
            endedEarly = true;
            m_isAllSuccess = false;
            m_lastMessage = QStringLiteral("The final step of the operation failed unexpectedly.");
        }
    }

    // Comes last because the owner may start the next operation as soon as it is told. After this
    // call the loop must not touch the result members again.
    EmitDone(operation);
    if (!endedEarly)
        qCDebug(lcCores).noquote() << texts.end;
}

// Uses m_file without a check, so it may be called only during a save that has a file.
QString IRfCoreCalDataOperation::WriteFailureText() const
{
    return QStringLiteral("Not saved: writing it into the calibration data file \"%1\" failed: %2.")
        .arg(QString::fromStdWString(m_file->FileName()), QString::fromStdString(m_file->WriteError()));
}

void IRfCoreCalDataOperation::EmitDone(EOperation operation)
{
    // Copied before the flag is cleared: a start made from then on resets the members, while the
    // signal still has to carry this operation's outcome.
    const QVector<SEachItemOperationResult> results = m_itemResults;
    const bool isAllSuccess = m_isAllSuccess;
    // From here on the owner may start the next operation: it is told by the signal below.
    m_isWorkerActive.store(false);
    switch (operation) {
    case EOperation::Upload:
        emit Signal_UploadFromFlashDone(isAllSuccess, results);
        break;
    case EOperation::Download:
        emit Signal_DownloadToFlashDone(isAllSuccess, results);
        break;
    case EOperation::Save:
        emit Signal_SaveToFileDone(isAllSuccess, results);
        break;
    case EOperation::Load:
        emit Signal_LoadFromFileDone(isAllSuccess, results);
        break;
    }
}

#include "moc_IRfCoreCalDataOperation.cpp"
