#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/FrameworkLogging.h"

#include "capability/CMmrfCapability.h"
#include "common/AtomicFileWrite.h"
#include "common/CSupportQueryScope.h"
#include "common/TIniFile.h"
#include "cores/IRfCoreCalDataOperation.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CFileEcho.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ImportJudge.h"
#include "framework/model/IRfTest.h"
#include "framework/model/ValueKinds.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

std::unique_ptr<TIniFile> OpenIni(const QString& path)
{
    return std::make_unique<TIniFile>(path.toStdWString().c_str());
}

// The eight ADC files of a temperature-coefficient operation, for as long as it runs.
struct SAdcFiles {
    explicit SAdcFiles(const QStringList& files)
    {
        for (int i = 0; i < ITempCoeffGenerator::kAdcFileCount; ++i) {
            owned[i] = OpenIni(files.at(i));
            pointers[i] = owned[i].get();
        }
    }
    std::array<std::unique_ptr<TIniFile>, ITempCoeffGenerator::kAdcFileCount> owned;
    TIniFile* pointers[ITempCoeffGenerator::kAdcFileCount] = {};
};

SEachItemOperationResult Result(int code, const QString& message, const QString& itemName = QString())
{
    SEachItemOperationResult result;
    result.m_itemName = itemName;
    result.m_resultCode = code;
    result.m_message = message;
    return result;
}

// An Export's file is the items' whole text or nothing: it is written (to a temporary beside it,
// renamed over it) only when every item wrote its part, and an item that wrote nothing leaves
// nothing to write. Otherwise the file stays as it was and the answer says why.
SEachItemOperationResult SavedExport(TIniFile* ini, const QString& file, const QVector<SEachItemOperationResult>& items,
                                     SEachItemOperationResult first)
{
    for (const SEachItemOperationResult& item : items)
        if (item.m_resultCode != EQuilAppStatusCode_Success)
            return item;
    if (first.m_resultCode != EQuilAppStatusCode_Success || ini == nullptr)
        return first;
    if (ini->WriteFailures() > 0)
        return Result(EQuilAppStatusCode_File_OperateFailed,
                      QStringLiteral("Cannot write the file ") + file + QStringLiteral(": ") +
                          QString::fromStdString(ini->WriteError()),
                      first.m_itemName);
    // The items of a page that holds no values of the handset write none.
    if (ini->Writes() == 0)
        return Result(EQuilAppStatusCode_General_NotExecuted, QString::fromUtf8(CCalItemConventions::kDataNotValidMessage),
                      first.m_itemName);
    if (!ini->SaveFile())
        return Result(EQuilAppStatusCode_File_OperateFailed, QStringLiteral("Cannot write the file ") + file,
                      first.m_itemName);
    return first;
}

// The path a file has or would have once created: links and "." / ".." resolved.
QString ResolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

}  // namespace

struct CRadioBenchCore::SCalRequest {
    ECalOperation operation = ECalOperation::Upload;
    SCalDataFamily family;
    QString file;
    std::string request;  // the page model of this request, copied on the GUI thread
    ModelDone modelDone;
    ResultDone resultDone;
    IRfCoreCalDataOperation* core = nullptr;  // the core that runs it, chosen by the job
    std::unique_ptr<TIniFile> ini;            // lent to the core until its done signal
    bool finished = false;                    // GUI thread only
    // A Read's or an Import's answer model, made on the thread the core told of its end on,
    // before the completion is queued to the GUI thread.
    std::string model;
    bool hasModel = false;
};

// The controller a request's completion reaches, or none once the controller is being deleted.
struct CRadioBenchCore::SRelay {
    std::mutex mutex;
    CRadioBenchCore* controller = nullptr;

    // Runs `answer` on the controller's thread when the controller still exists.
    template <typename Answer>
    void Post(Answer answer)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Posted while the controller is alive; Qt drops the call should it be deleted before
        // the call runs.
        if (controller)
            QMetaObject::invokeMethod(controller, std::move(answer), Qt::QueuedConnection);
    }
};

CRadioBenchCore::CRadioBenchCore(IRfTest* testCore, QObject* parent)
    : QObject(parent),
      m_testCore(testCore),
      m_relay(std::make_shared<SRelay>()),
      m_ratCore(dynamic_cast<IRfCoreCalDataOperation*>(testCore)),
      m_tempCoeff(dynamic_cast<ITempCoeffGenerator*>(testCore))
{
    RegisterFrameworkMetaTypes();
    qRegisterMetaType<SLteTepmSupportBand>("SLteTepmSupportBand");
    qRegisterMetaType<SRatSupportStatus>("SRatSupportStatus");
    m_relay->controller = this;
}

CRadioBenchCore::~CRadioBenchCore()
{
    {
        std::lock_guard<std::mutex> lock(m_relay->mutex);
        m_relay->controller = nullptr;
    }
    WaitForJobs();
    // A core still reading or writing an INI object of ours must end before the object goes.
    QList<IRfCoreCalDataOperation*> busy;
    {
        std::lock_guard<std::mutex> lock(m_jobsMutex);
        busy = m_busyCores;
    }
    for (IRfCoreCalDataOperation* core : busy)
        core->WaitForWorker();
}

void CRadioBenchCore::WaitForJobs()
{
    for (;;) {
        QList<QFuture<void>> jobs;
        {
            std::lock_guard<std::mutex> lock(m_jobsMutex);
            jobs.swap(m_jobs);
        }
        if (jobs.isEmpty())
            return;
        for (QFuture<void>& job : jobs)
            job.waitForFinished();
    }
}

void CRadioBenchCore::RunJob(std::function<void()> job)
{
    QFuture<void> future = QtConcurrent::run(QThreadPool::globalInstance(), std::move(job));
    m_future = future;
    std::lock_guard<std::mutex> lock(m_jobsMutex);
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(), [](const QFuture<void>& f) { return f.isFinished(); }),
                 m_jobs.end());
    m_jobs.append(future);
}

int CRadioBenchCore::PendingJobCount()
{
    std::lock_guard<std::mutex> lock(m_jobsMutex);
    return static_cast<int>(
        std::count_if(m_jobs.begin(), m_jobs.end(), [](const QFuture<void>& f) { return !f.isFinished(); }));
}

void CRadioBenchCore::MarkCoreBusy(IRfCoreCalDataOperation* core, bool busy)
{
    std::lock_guard<std::mutex> lock(m_jobsMutex);
    if (busy)
        m_busyCores.append(core);
    else
        m_busyCores.removeOne(core);
}

QString CRadioBenchCore::FailedQueriesText(const CSupportQueryScope& scope)
{
    QStringList failures = scope.Failures();
    for (const QString& failure : CSupportQueryScope::Remembered())
        if (!failures.contains(failure))
            failures << failure;
    if (failures.isEmpty())
        return QString();
    return QStringLiteral("A query failed: ") + failures.join(QStringLiteral(", "));
}

// --- Page list and data models

void CRadioBenchCore::GetInitPageListStart()
{
    RunJob([this] { GetInitPageListInternal(); });
}

void CRadioBenchCore::GetInitPageListInternal()
{
    CSupportQueryScope queries;
    const QStringList pages = m_testCore ? m_testCore->GetAllSupportPage() : QStringList();
    const QString failed = FailedQueriesText(queries);
    if (!failed.isEmpty()) {
        qCWarning(lcFrameworkShell).noquote() << "The page list cannot be told:" << failed;
        emit Signal_GetInitPageListFailed(failed);
        return;
    }
    emit Signal_GetInitPageListDone(pages);
}

void CRadioBenchCore::GetDataModelStart(QString pageName)
{
    RunJob([this, pageName] { GetDataModelInternal(pageName); });
}

void CRadioBenchCore::GetDataModelInternal(QString pageName)
{
    qCDebug(lcFrameworkShell).noquote() << "[CRadioBenchCore] GetDataModelInternal" << pageName;
    const std::string model = m_testCore ? m_testCore->GetDataModel(pageName) : std::string("{}");
    emit Signal_GetDataModelDone(pageName, model);
}

// --- Tests

void CRadioBenchCore::TestStart(QString pageName, std::string request)
{
    // Without a core nothing answers.
    if (m_testCore)
        ++m_testRequestsInFlight;
    RunJob([this, pageName, request] { TestStartInternal(pageName, request); });
    m_lastTestStart = m_future;
}

void CRadioBenchCore::TestStartInternal(QString pageName, std::string request)
{
    qCDebug(lcFrameworkShell).noquote() << "CRadioBenchCore::TestStartInternal" << pageName;
    if (!m_testCore)
        return;
    m_testCore->TestStart(pageName, request, [relay = m_relay](SEachItemOperationResult result, std::string model) {
        relay->Post([relay, result, model] {
            qCDebug(lcFrameworkShell).noquote() << "CRadioBenchCore test done" << result.m_itemName;
            if (CRadioBenchCore* controller = relay->controller) {
                controller->TestAnswered();
                emit controller->Signal_TestDone(result, model);
            }
        });
    });
}

void CRadioBenchCore::TestStop()
{
    if (m_testCore)
        ++m_testRequestsInFlight;
    // A stop reaches the core after the start it follows: the pool runs queued jobs in any
    // order, and a stop handed over first would find nothing to stop (or be undone by the start).
    RunJob([this, start = m_lastTestStart]() mutable {
        start.waitForFinished();
        TestStopInternal();
    });
}

void CRadioBenchCore::RunTestStop(std::function<SEachItemOperationResult()> stop)
{
    ++m_testRequestsInFlight;
    RunJob([relay = m_relay, stop = std::move(stop), start = m_lastTestStart]() mutable {
        start.waitForFinished();
        const SEachItemOperationResult result = stop();
        relay->Post([relay, result] {
            if (CRadioBenchCore* controller = relay->controller) {
                controller->TestAnswered();
                emit controller->Signal_TestStopDone(result);
            }
        });
    });
}

void CRadioBenchCore::TestStopInternal()
{
    if (!m_testCore)
        return;
    m_testCore->TestStop([relay = m_relay](SEachItemOperationResult result) {
        relay->Post([relay, result] {
            if (CRadioBenchCore* controller = relay->controller) {
                controller->TestAnswered();
                emit controller->Signal_TestStopDone(result);
            }
        });
    });
}

void CRadioBenchCore::TestAnswered()
{
    // A sweep answers each of its steps: only the first answer ends its request.
    if (m_testRequestsInFlight > 0)
        --m_testRequestsInFlight;
}

// --- Synchronous relays

SRatSupportStatus CRadioBenchCore::GetRatSupportStatus()
{
    if (!m_ratCore)
        return SRatSupportStatus{ERatSupportStatus_Supported, QStringLiteral("Support"), QString()};
    return m_ratCore->GetRatSupportStatus();
}

void CRadioBenchCore::TriggerResetAction()
{
    if (m_ratCore)
        m_ratCore->TriggerResetAction();
    CMmrfCapability::Reset();
}

// --- Calibration data

void CRadioBenchCore::UploadFromFlash(const SCalDataFamily& family, std::string request, ModelDone done)
{
    RunCalData(ECalOperation::Upload, family, QString(), std::move(request), std::move(done), ResultDone());
}

void CRadioBenchCore::DownloadToFlash(const SCalDataFamily& family, std::string request, ResultDone done)
{
    RunCalData(ECalOperation::Download, family, QString(), std::move(request), ModelDone(), std::move(done));
}

void CRadioBenchCore::LoadFromFile(const SCalDataFamily& family, QString file, std::string request, ModelDone done)
{
    RunCalData(ECalOperation::Load, family, std::move(file), std::move(request), std::move(done), ResultDone());
}

void CRadioBenchCore::SaveToFile(const SCalDataFamily& family, QString file, std::string request, ResultDone done)
{
    RunCalData(ECalOperation::Save, family, std::move(file), std::move(request), ModelDone(), std::move(done));
}

void CRadioBenchCore::SetCalData(const SCalDataFamily& family, const std::string& pageJson)
{
    if (family.setData && family.core)
        family.setData(family.core(), pageJson);
}

std::string CRadioBenchCore::GetCalData(const SCalDataFamily& family, const std::string& pageJson)
{
    return family.getData && family.core ? family.getData(family.core(), pageJson) : std::string();
}

std::string CRadioBenchCore::StoreCalData(const SCalDataFamily& family, const std::string& pageJson,
                                          const std::string& heldJson)
{
    IRfCoreCalDataOperation* core = family.setData && family.getData && family.core ? family.core() : nullptr;
    if (core == nullptr ||
        (family.checkData && family.checkData(core, pageJson).m_resultCode != EQuilAppStatusCode_Success))
        return std::string();
    family.setData(core, pageJson);
    std::string stored = family.getData(core, pageJson);
    if (!heldJson.empty())
        family.setData(core, heldJson);
    return stored;
}

QStringList CRadioBenchCore::ItemsOf(const SCalDataFamily& family, IRfCoreCalDataOperation* core, ECalOperation operation)
{
    if (operation == ECalOperation::Upload && family.uploadItems)
        return family.uploadItems(core);
    if (operation == ECalOperation::Load && family.loadItems)
        return family.loadItems(core);
    return family.items ? family.items(core) : QStringList();
}

QString CRadioBenchCore::CalDataRefusal(const SCalDataFamily& family, ECalTransfer transfer)
{
    if (family.refusal) {
        const QString own = family.refusal(transfer);
        if (!own.isEmpty())
            return own;
    }
    IRfCoreCalDataOperation* core = family.core ? family.core() : nullptr;
    if (core == nullptr || !family.items)
        return QString();
    using EOperation = IRfCoreCalDataOperation::EOperation;
    // Each transfer's operation, as the page's own buttons run it (RunCalData).
    static const std::pair<ECalOperation, EOperation> kOperations[] = {
        {ECalOperation::Upload, EOperation::Upload}, {ECalOperation::Download, EOperation::Download},
        {ECalOperation::Load, EOperation::Load}, {ECalOperation::Save, EOperation::Save}};
    const auto& [own, operation] = kOperations[static_cast<int>(transfer)];
    const QStringList items = ItemsOf(family, core, own);
    const int asked = transfer == ECalTransfer::Export ? int(items.size()) : std::min<int>(1, int(items.size()));
    for (int i = 0; i < asked; ++i) {
        const QString refusal = core->ItemRefusal(operation, items.at(i));
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

void CRadioBenchCore::RunCalData(ECalOperation operation, const SCalDataFamily& family, QString file,
                                 std::string request, ModelDone modelDone, ResultDone resultDone)
{
    auto calRequest = std::make_shared<SCalRequest>();
    calRequest->operation = operation;
    calRequest->family = family;
    calRequest->file = std::move(file);
    calRequest->request = std::move(request);
    calRequest->modelDone = std::move(modelDone);
    calRequest->resultDone = std::move(resultDone);
    if (m_isCalDataPending) {
        // Answered on the next turn of the event loop, as every answer is.
        QMetaObject::invokeMethod(
            this,
            [calRequest] {
                const SEachItemOperationResult refused = Result(EQuilAppStatusCode_General_InvalidParameter,
                                                                QLatin1String(kTransferPending), calRequest->family.name);
                if (calRequest->modelDone)
                    calRequest->modelDone(refused, calRequest->request);
                if (calRequest->resultDone)
                    calRequest->resultDone(refused);
            },
            Qt::QueuedConnection);
        return;
    }
    m_isCalDataPending = true;
    RunJob([this, calRequest] { CalDataInternal(calRequest); });
}

void CRadioBenchCore::CalDataInternal(std::shared_ptr<SCalRequest> request)
{
    const SCalDataFamily& family = request->family;
    IRfCoreCalDataOperation* core = family.core ? family.core() : nullptr;
    if (!core) {
        qCCritical(lcFrameworkShell).noquote() << "---> [Fail] no core holds the calibration data of" << family.name;
        QMetaObject::invokeMethod(
            this,
            [this, request] {
                FinishCalData(request, {Result(EQuilAppStatusCode_General_NotExecuted,
                                               QStringLiteral("No core holds this calibration data."),
                                               request->family.name)});
            },
            Qt::QueuedConnection);
        return;
    }
    if ((request->operation == ECalOperation::Download || request->operation == ECalOperation::Save) &&
        family.checkData) {
        const SEachItemOperationResult refusal = family.checkData(core, request->request);
        if (refusal.m_resultCode != EQuilAppStatusCode_Success) {
            QMetaObject::invokeMethod(
                this, [this, request, refusal] { FinishCalData(request, {refusal}); }, Qt::QueuedConnection);
            return;
        }
    }
    request->core = core;
    const QStringList items = ItemsOf(family, core, request->operation);
    if ((request->operation == ECalOperation::Download || request->operation == ECalOperation::Save) &&
        family.setData)
        family.setData(core, request->request);
    if (request->operation == ECalOperation::Load || request->operation == ECalOperation::Save)
        request->ini = OpenIni(request->file);

    using DoneSignal = void (IRfCoreCalDataOperation::*)(bool, QVector<SEachItemOperationResult>);
    DoneSignal signal = &IRfCoreCalDataOperation::Signal_UploadFromFlashDone;
    switch (request->operation) {
        case ECalOperation::Upload:
            break;
        case ECalOperation::Download:
            signal = &IRfCoreCalDataOperation::Signal_DownloadToFlashDone;
            break;
        case ECalOperation::Load:
            signal = &IRfCoreCalDataOperation::Signal_LoadFromFileDone;
            break;
        case ECalOperation::Save:
            signal = &IRfCoreCalDataOperation::Signal_SaveToFileDone;
            break;
    }
    MarkCoreBusy(core, true);
    if (request->operation == ECalOperation::Load) {
        LoadJudged(request, items);
        return;
    }
    // The answer's model is made off the GUI thread while the core is still this request's, as
    // the transfer itself was: the window's turn that shows the answer only shows it.
    if (request->operation == ECalOperation::Upload && family.getData) {
        auto made = std::make_shared<QMetaObject::Connection>();
        *made = connect(
            core, signal, this,
            [request, made](bool, QVector<SEachItemOperationResult>) {
                disconnect(*made);
                if (request->hasModel)
                    return;
                request->model = request->family.getData(request->core, request->request);
                request->hasModel = true;
            },
            Qt::DirectConnection);
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(core, signal, this,
                          [this, request, connection](bool, QVector<SEachItemOperationResult> itemResult) {
                              disconnect(*connection);
                              FinishCalData(request, itemResult);
                          });
    switch (request->operation) {
        case ECalOperation::Upload:
            core->UploadFromFlashStart(items);
            break;
        case ECalOperation::Download:
            core->DownloadToFlashStart(items);
            break;
        case ECalOperation::Load:
            core->LoadFromFileStart(request->ini.get(), items);
            break;
        case ECalOperation::Save:
            core->SaveToFileStart(request->ini.get(), items);
            break;
    }
}

namespace {

// One operation of a core run to its end on the calling job thread, its done signal's results
// heard directly.
QVector<SEachItemOperationResult> RunToEnd(IRfCoreCalDataOperation* core,
                                           void (IRfCoreCalDataOperation::*signal)(bool, QVector<SEachItemOperationResult>),
                                           const std::function<void()>& start)
{
    QVector<SEachItemOperationResult> results;
    const QMetaObject::Connection heard =
        QObject::connect(core, signal, core, [&results](bool, QVector<SEachItemOperationResult> itemResult) { results = itemResult; },
                         Qt::DirectConnection);
    start();
    core->WaitForWorker();
    QObject::disconnect(heard);
    return results;
}

bool AllSucceeded(const QVector<SEachItemOperationResult>& results)
{
    return !results.isEmpty() && std::all_of(results.begin(), results.end(), [](const SEachItemOperationResult& r) {
        return r.m_resultCode == EQuilAppStatusCode_Success;
    });
}

// The items' Export into a document of its own that nothing writes to disk; null when an item
// failed.
std::unique_ptr<TIniFile> ExportOf(IRfCoreCalDataOperation* core, const QStringList& items)
{
    auto document = std::make_unique<TIniFile>(L"");
    document->LoadText("", 0);
    document->HoldSaves();
    if (!AllSucceeded(RunToEnd(core, &IRfCoreCalDataOperation::Signal_SaveToFileDone,
                               [&] { core->SaveToFileStart(document.get(), items); })))
        return nullptr;
    return document;
}

// An entry of a key of the file: "section\x1f" "key\x1f" index.
using SFileKeys = QVector<QPair<QByteArray, QByteArray>>;
QString EntryId(const QPair<QByteArray, QByteArray>& key, int entry)
{
    return QString::fromUtf8(key.first + '\x1f' + key.second + '\x1f') + QString::number(entry);
}

// The entries of the file's keys whose texts differ between two documents (a key one of them
// lacks: all of its entries), each with the name a refusal gives it.
QMap<QString, QString> DifferingEntries(const SFileKeys& keys, TIniFile* a, TIniFile* b)
{
    static const char kAbsent[] = "\x01";
    QMap<QString, QString> differing;
    for (const auto& key : keys) {
        const std::string textA = a ? a->ReadString(key.first.constData(), key.second.constData(), kAbsent) : kAbsent;
        const std::string textB = b->ReadString(key.first.constData(), key.second.constData(), kAbsent);
        if (textA == textB)
            continue;
        const QList<QByteArray> entriesA = textA == kAbsent ? QList<QByteArray>() : CFileEcho::Entries(textA);
        const QList<QByteArray> entriesB = textB == kAbsent ? QList<QByteArray>() : CFileEcho::Entries(textB);
        const int count = int(std::max(entriesA.size(), entriesB.size()));
        for (int i = 0; i < count; ++i)
            if (i >= entriesA.size() || i >= entriesB.size() || entriesA.at(i) != entriesB.at(i))
                differing.insert(EntryId(key, i), CFileEcho::KeyName(key.first, key.second, i, count));
    }
    return differing;
}

}  // namespace

void CRadioBenchCore::LoadJudged(std::shared_ptr<SCalRequest> request, const QStringList& items)
{
    // An Import takes a file's text only where the item holds it as the number it says and the
    // page's box (a form box or a table cell, of any selection) takes it: a text beyond what the
    // record holds would be kept as another value (a wrapped word with the other sign, a clamped
    // one) and written so, one beyond its box would be written as no box can give it. The item's
    // own Export of what it took, key by key against the file, shows the first kind (the rule
    // the console's restore judges by too, CFileEcho); the page models the item then gives for
    // its selections show the second. The whole Import is then refused, naming the file, each
    // such key and why, and the item takes back what it held before.
    IRfCoreCalDataOperation* core = request->core;
    const SCalDataFamily& family = request->family;
    const QStringList heldItems = family.items ? family.items(core) : items;
    const std::unique_ptr<TIniFile> held = ExportOf(core, heldItems);
    QVector<SEachItemOperationResult> results = RunToEnd(
        core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone, [&] { core->LoadFromFileStart(request->ini.get(), items); });
    std::unique_ptr<TIniFile> echo;
    if (!results.isEmpty() && results.first().m_resultCode == EQuilAppStatusCode_Success)
        echo = ExportOf(core, items);
    if (echo) {
        QStringList reasons = CFileEcho::Refusals(request->file, request->ini.get(), echo.get());
        if (family.getData && family.setData) {
            request->model = family.getData(core, request->request);
            request->hasModel = true;
            reasons += BoxRefusals(request, items, held.get(), echo.get(), reasons);
        }
        if (!reasons.isEmpty()) {
            if (held)
                RunToEnd(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone,
                         [&] { core->LoadFromFileStart(held.get(), heldItems); });
            results = {Result(EQuilAppStatusCode_File_OperationProblem, CFileEcho::RefusalText(request->file, reasons),
                              family.name)};
            request->hasModel = false;
        }
    }
    if (!request->hasModel && family.getData) {
        request->model = family.getData(core, request->request);
        request->hasModel = true;
    }
    QMetaObject::invokeMethod(
        this, [this, request, results] { FinishCalData(request, results); }, Qt::QueuedConnection);
}

QStringList CRadioBenchCore::BoxRefusals(const std::shared_ptr<SCalRequest>& request, const QStringList& items,
                                         TIniFile* held, TIniFile* echo, const QStringList& refused)
{
    // Only what the Import changed is judged: a value beyond its box that the item held before
    // (a Read keeps it, marked, and the page's Export writes it back) stays.
    const SFileKeys keys = CFileEcho::FileKeys(request->file);
    const QMap<QString, QString> changed = DifferingEntries(keys, held, echo);
    if (changed.isEmpty())
        return {};
    IRfCoreCalDataOperation* core = request->core;
    const SCalDataFamily& family = request->family;
    const auto isRefused = [&refused](const QString& name, const QStringList& more) {
        const auto named = [&name](const QString& reason) { return reason.startsWith(name + QLatin1Char(':')); };
        return std::any_of(refused.begin(), refused.end(), named) || std::any_of(more.begin(), more.end(), named);
    };
    QStringList reasons;
    // Once every entry the Import changed is refused, no selection can refuse another.
    const auto isEveryChangeRefused = [&] {
        return std::all_of(changed.begin(), changed.end(), [&](const QString& name) { return isRefused(name, reasons); });
    };
    if (isEveryChangeRefused())
        return {};
    bool isMoved = false;
    const QVector<QJsonObject> selections =
        import_judge::Selections(ModelObjectOfText(request->request),
                                 kImportSelections);
    // One selection differs from the one before in a few choices: the rest keeps its text.
    CModelTextCache selectionTexts;
    for (int s = 0; s < selections.size() && reasons.size() <= CFileEcho::kNamedReasons && !isEveryChangeRefused(); ++s) {
        const std::string answerText =
            s == 0 ? request->model
                   : family.getData(core, ToCompactModelText(selections.at(s), selectionTexts));
        // The core reads the selection, and the judge its answer, as the objects they were made
        // from where those are still kept (a page's selection change the same).
        const QJsonObject answer = ModelObjectOfText(answerText);
        const QVector<import_judge::SBeyondPlace> places = import_judge::BeyondPlaces(answer);
        if (places.isEmpty())
            continue;
        // The entries the places stand for: those the item's Export writes otherwise once the
        // page hands it the places at their ends.
        isMoved = true;
        const auto exportWith = [&](const QVector<import_judge::SBeyondPlace>& atEnds) {
            family.setData(core, ToCompactModelText(import_judge::AsSent(answer, atEnds)));
            return ExportOf(core, items);
        };
        const std::unique_ptr<TIniFile> asShown = exportWith({});
        const std::unique_ptr<TIniFile> atEnds = asShown ? exportWith(places) : nullptr;
        if (!atEnds)
            continue;
        const auto changedOf = [&](TIniFile* moved) {
            QMap<QString, QString> entries = DifferingEntries(keys, asShown.get(), moved);
            for (auto it = entries.begin(); it != entries.end();)
                it = changed.contains(it.key()) && !isRefused(it.value(), reasons) ? std::next(it) : entries.erase(it);
            return entries;
        };
        const QMap<QString, QString> all = changedOf(atEnds.get());
        if (all.isEmpty())
            continue;
        for (const import_judge::SBeyondPlace& place : places) {
            const QMap<QString, QString> own = places.size() == 1 ? all : [&] {
                const std::unique_ptr<TIniFile> alone = exportWith({place});
                return alone ? changedOf(alone.get()) : QMap<QString, QString>();
            }();
            if (own.isEmpty())
                continue;
            if (reasons.size() == CFileEcho::kNamedReasons) {
                reasons << QStringLiteral("more texts beyond their boxes");
                break;
            }
            reasons << import_judge::Reason(place, own.first());
        }
    }
    // The item takes the file again, as the Import left it before a place was moved to its end.
    if (isMoved)
        RunToEnd(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone,
                 [&] { core->LoadFromFileStart(request->ini.get(), items); });
    return reasons;
}

CRadioBenchCore::SImportCover CRadioBenchCore::ImportCover(const SCalDataFamily& family, const std::string& page, int budget)
{
    SImportCover cover;
    IRfCoreCalDataOperation* core = family.core ? family.core() : nullptr;
    if (!core || !family.getData || !family.setData) {
        cover.unjudged << QStringLiteral("no item to judge");
        return cover;
    }
    const QJsonObject model = ModelObjectOfText(page);
    // Where the lists make no more combinations than the budget, the judge fills each.
    const int combinations = import_judge::CombinationCount(model, budget);
    if (combinations <= budget) {
        cover.judged = cover.selections = combinations;
        return cover;
    }
    const auto idOf = [](const QJsonObject& selection) { return QJsonDocument(selection).toJson(QJsonDocument::Compact); };
    const QVector<QJsonObject> taken = import_judge::Selections(model, budget);
    const QVector<QJsonObject> offered = import_judge::Selections(model, kCoverSelections);
    cover.judged = int(taken.size());
    cover.selections = int(offered.size());
    QSet<QByteArray> takenIds;
    for (const QJsonObject& selection : taken)
        takenIds.insert(idOf(selection));
    QVector<QJsonObject> left;
    for (const QJsonObject& selection : offered)
        if (!takenIds.contains(idOf(selection)))
            left << selection;
    cover.left = int(left.size());
    // A judge that fills every selection the page offers meets every entry one shows.
    if (left.isEmpty())
        return cover;
    const QStringList items = family.loadItems ? family.loadItems(core) : family.items ? family.items(core) : QStringList();
    // The item's Export as it stands, in a file of its own: its keys are the entries judged, and
    // the item takes it back at the end.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("held.ini"));
    TIniFile held(path.toStdWString().c_str());
    held.LoadText("", 0);
    if (!folder.isValid() ||
        !AllSucceeded(RunToEnd(core, &IRfCoreCalDataOperation::Signal_SaveToFileDone, [&] { core->SaveToFileStart(&held, items); })) ||
        !held.SaveFile()) {
        cover.unjudged << QStringLiteral("the item's Export failed");
        return cover;
    }
    const SFileKeys keys = CFileEcho::FileKeys(path);
    // The entries a selection shows: those its number places, each at its lower end and then at
    // its upper one, move in the Export.
    QMap<QString, QString> names;
    const auto shown = [&](const QJsonObject& selection) {
        QSet<QString> entries;
        const QJsonObject answer =
            ModelObjectOfText(family.getData(core, ToCompactModelText(selection)));
        const QVector<import_judge::SBeyondPlace> places = import_judge::NumberPlaces(answer);
        if (places.isEmpty())
            return entries;
        const auto exportWith = [&](const QVector<import_judge::SBeyondPlace>& atEnds) {
            family.setData(core, ToCompactModelText(import_judge::AsSent(answer, atEnds)));
            return ExportOf(core, items);
        };
        const std::unique_ptr<TIniFile> asShown = exportWith({});
        for (const bool isUpper : {false, true}) {
            QVector<import_judge::SBeyondPlace> atEnds = places;
            for (import_judge::SBeyondPlace& place : atEnds)
                place.value = isUpper ? place.maximum + 1 : place.minimum - 1;
            const std::unique_ptr<TIniFile> moved = asShown ? exportWith(atEnds) : nullptr;
            if (!moved)
                continue;
            const QMap<QString, QString> differing = DifferingEntries(keys, asShown.get(), moved.get());
            for (auto it = differing.begin(); it != differing.end(); ++it) {
                entries.insert(it.key());
                names.insert(it.key(), it.value());
            }
        }
        return entries;
    };
    QSet<QString> judged;
    for (const QJsonObject& selection : taken)
        judged.unite(shown(selection));
    QSet<QString> every = judged;
    for (const QJsonObject& selection : left)
        every.unite(shown(selection));
    cover.entries = int(every.size());
    for (const QString& entry : every)
        if (!judged.contains(entry))
            cover.unjudged << names.value(entry);
    cover.unjudged.sort();
    RunToEnd(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone, [&] { core->LoadFromFileStart(&held, items); });
    return cover;
}

void CRadioBenchCore::FinishCalData(std::shared_ptr<SCalRequest> request, QVector<SEachItemOperationResult> itemResult)
{
    // One answer per request, however often the core's signal was queued before the disconnect.
    if (request->finished)
        return;
    request->finished = true;
    m_isCalDataPending = false;
    if (request->core)
        MarkCoreBusy(request->core, false);
    SEachItemOperationResult first = itemResult.isEmpty()
                                         ? Result(EQuilAppStatusCode_General_Error,
                                                  QStringLiteral("The core reported no item result."),
                                                  request->family.name)
                                         : itemResult.first();
    // The page hears of the first item alone (a path loss answers by its main path); every item's
    // outcome is logged.
    for (const SEachItemOperationResult& item : itemResult)
        qCDebug(lcFrameworkShell).noquote() << "CRadioBenchCore calibration data item:" << request->family.name
                                            << item.m_itemName << item.m_resultCode << item.m_message;
    qCDebug(lcFrameworkShell).noquote() << "CRadioBenchCore calibration data done:" << request->family.name << first.m_itemName
                       << first.m_message << first.m_resultCode;
    switch (request->operation) {
        case ECalOperation::Upload:
        case ECalOperation::Load: {
            // The page decides by the code; the model is converted whatever it is.
            std::string model = request->request;
            if (request->hasModel)
                model = request->model;
            else if (request->core && request->family.getData)
                model = request->family.getData(request->core, request->request);
            request->ini.reset();
            if (request->modelDone)
                request->modelDone(first, model);
            break;
        }
        case ECalOperation::Download:
            if (request->resultDone)
                request->resultDone(first);
            break;
        case ECalOperation::Save:
            first = SavedExport(request->ini.get(), request->file, itemResult, first);
            request->ini.reset();
            if (request->resultDone)
                request->resultDone(first);
            break;
    }
}

// --- Temperature coefficients

void CRadioBenchCore::TempCoeffParseBandSupportStart(QString targetFile, QStringList adcFiles)
{
    RunJob([this, targetFile, adcFiles] { TempCoeffParseBandSupportInternal(targetFile, adcFiles); });
}

void CRadioBenchCore::TempCoeffParseBandSupportInternal(QString targetFile, QStringList adcFiles)
{
    qCDebug(lcFrameworkShell).noquote() << "TempCoeffParseBandSupportInternal";
    SLteTepmSupportBand band;
    SEachItemOperationResult result;
    if (adcFiles.size() != ITempCoeffGenerator::kAdcFileCount) {
        result = Result(EQuilAppStatusCode_File_OperationProblem, QString::fromLatin1(kWrongAdcCountParse));
    } else if (!m_tempCoeff) {
        result = Result(EQuilAppStatusCode_General_Error, QString::fromLatin1(kNoGenerator));
    } else {
        std::unique_ptr<TIniFile> target = OpenIni(targetFile);
        SAdcFiles adc(adcFiles);
        const int code = m_tempCoeff->GetTempCoeffBandSupportInfo(target.get(), adc.pointers, band);
        result = Result(code, code == 0 ? QString() : m_tempCoeff->GetTempCoeffMessage());
    }
    emit Signal_TempCoeffParseBandSupport(result, band);
}

void CRadioBenchCore::GenerateTempCoeffStart(QString targetFile, QString outputFile, QStringList adcFiles)
{
    RunJob([this, targetFile, outputFile, adcFiles] { GenerateTempCoeffInternal(targetFile, outputFile, adcFiles); });
}

void CRadioBenchCore::GenerateTempCoeffInternal(QString targetFile, QString outputFile, QStringList adcFiles)
{
    qCDebug(lcFrameworkShell).noquote() << "GenerateTempCoeffInternal";
    const auto finish = [this](int code, const QString& message) {
        emit Signal_GenerateTempCoeffDone(Result(code, message));
    };
    if (adcFiles.size() != ITempCoeffGenerator::kAdcFileCount)
        return finish(EQuilAppStatusCode_File_OperationProblem, QString::fromLatin1(kWrongAdcCountGenerate));
    // The output replaces its file: were it one of the inputs, the input would be lost.
    QStringList sources = adcFiles;
    sources.prepend(targetFile);
    for (const QString& source : sources) {
        if (IsSameFile(source, outputFile))
            return finish(EQuilAppStatusCode_File_OperationProblem, QString::fromLatin1(kSameOutputFile));
    }
    if (!m_tempCoeff)
        return finish(EQuilAppStatusCode_General_Error, QString::fromLatin1(kNoGenerator));
    // The output starts as the target's text and reaches its file once, whole, when the
    // coefficients are done: a refused or failed generation leaves a file already there as it was.
    QByteArray content;
    QString reason;
    std::unique_ptr<TIniFile> output = OpenIni(outputFile);
    bool copied = CopyTargetFile(targetFile, outputFile, &content, &reason);
    if (copied && !output->LoadText(content.constData(), std::size_t(content.size()))) {
        copied = false;
        reason = targetFile + QStringLiteral(" is not a calibration file");
    }
    // The old text stays the first line; the second says what went wrong.
    if (!copied)
        return finish(EQuilAppStatusCode_File_OperationProblem, QString::fromLatin1(kCopyFailed) + QLatin1Char('\n') + reason);
    SAdcFiles adc(adcFiles);
    const int code = m_tempCoeff->GenerateTempCoeff(adc.pointers, output.get());
    if (code != EQuilAppStatusCode_Success)
        return finish(code, m_tempCoeff->GetTempCoeffMessage());
    // TIniFile writes a temporary beside the file and renames it over the file.
    if (!output->SaveFile())
        return finish(EQuilAppStatusCode_File_OperateFailed, QStringLiteral("Cannot write the file ") + outputFile);
    finish(EQuilAppStatusCode_Success, QString());
}

bool CRadioBenchCore::CopyTargetFile(const QString& source, const QString& destination, QByteArray* content,
                                     QString* reason)
{
    const auto refuse = [reason](const QString& why) {
        if (reason != nullptr)
            *reason = why;
        return false;
    };
    const QFileInfo info(source);
    if (!info.isFile())
        return refuse(source + (info.exists() ? QStringLiteral(" is not a regular file") : QStringLiteral(" does not exist")));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return refuse(source + QStringLiteral(": ") + in.errorString());
    *content = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return refuse(source + QStringLiteral(": ") + in.errorString());
    // The copy is written with the coefficients; a folder it cannot be written to fails now.
    const QFileInfo folder(QFileInfo(destination).absolutePath());
    if (!folder.isDir() || !folder.isWritable() || QFileInfo(destination).isDir()) {
        qCCritical(lcFrameworkShell).noquote() << "---> [Fail] copy of" << source << "to" << destination
                                               << ": the folder cannot take it";
        return refuse(destination + QStringLiteral(" cannot be written in its folder"));
    }
    return true;
}

bool CRadioBenchCore::IsSameFile(const QString& existing, const QString& other)
{
    if (existing.isEmpty() || other.isEmpty())
        return false;
    return ResolvedPath(existing) == ResolvedPath(other);
}
