#include "cores/CParamUpdaterCore.h"
#include "cores/CoresLogging.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QThreadPool>
#include <QtConcurrentRun>

#include "capability/CC2kCapability.h"
#include "capability/CMmrfCapability.h"
#include "cores/CC2kCore.h"
#include "connection/CConnectionCtrl.h"
#include "cores/CGeneralCore.h"
#include "cores/CGsmCore.h"
#include "cores/CLteCore.h"
#include "cores/CNrCore.h"
#include "common/CSupportQueryScope.h"
#include "cores/CTdscdmaCore.h"
#include "cores/CWcdmaCore.h"
#include "common/QuilAssert.h"
#include "common/AtomicFileWrite.h"
#include "common/BackupSeal.h"
#include "common/TIniFile.h"

namespace {

// The caches the disconnect empties, and the multi-RAT record it keeps: a step may have switched
// to another modem since it was read, and a C2K modem read with the record of a multi-RAT one
// leaves its own AFC out (the multi-RAT AFC item, which would carry it, is not offered there).
void ResetCapabilitiesOfActiveModem()
{
    CConnectionCtrl::ResetCapabilityCaches();
    CMmrfCapability::Reset();
    // The C2K records too: a step may have read them before (whether the modem needs its
    // database), and a failed read kept from there would decide the items without a word.
    CC2kCapability::Reset();
}

// The order of the connections to the cores' progress signals.
constexpr int kProgressConnectOrder[kCalItemCategoryCount] = {
    ECalItemCategory_Gsm, ECalItemCategory_Wcdma, ECalItemCategory_Tdscdma, ECalItemCategory_Lte,
    ECalItemCategory_Nr,  ECalItemCategory_C2k,   ECalItemCategory_General,
};

// The order of the connections to the cores' done signals, and of clearing their stop flags.
constexpr int kDoneConnectOrder[kCalItemCategoryCount] = {
    ECalItemCategory_General, ECalItemCategory_Gsm, ECalItemCategory_Wcdma, ECalItemCategory_Tdscdma,
    ECalItemCategory_Lte,     ECalItemCategory_C2k, ECalItemCategory_Nr,
};

// What the file's text says about its closing mark; a file that cannot be read is left to the
// load, which says so.
EBackupSeal BackupSealOfFile(const QString& filePath)
{
    QFile file(filePath);
    const QFileInfo info(filePath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return EBackupSeal::Unsealed;
    return CheckBackupSeal(file.readAll());
}

std::unique_ptr<TIniFile> NewIniFile(const QString& filePath)
{
    const std::wstring name = filePath.toStdWString();
    return std::make_unique<TIniFile>(name.c_str());
}

}  // namespace

CParamUpdaterCore::SCoreSet CParamUpdaterCore::DefaultCores()
{
    SCoreSet set;
    set.cores[ECalItemCategory_General] = CGeneralCore::GetInstance();
    set.cores[ECalItemCategory_Gsm] = CGsmCore::GetInstance();
    set.cores[ECalItemCategory_Tdscdma] = CTdscdmaCore::GetInstance();
    set.cores[ECalItemCategory_Wcdma] = CWcdmaCore::GetInstance();
    set.cores[ECalItemCategory_Lte] = CLteCore::GetInstance();
    set.cores[ECalItemCategory_C2k] = CC2kCore::GetInstance();
    set.cores[ECalItemCategory_Nr] = CNrCore::GetInstance();
    set.postDownload = [] { CGeneralCore::GetInstance()->TriggerPostDownloadCommand(); };
    return set;
}

void CParamUpdaterCore::RegisterRecordTypes()
{
    IRfCoreCalDataOperation::RegisterRecordTypes();
    static const int quilResultId = qRegisterMetaType<QUIL_RESULT>("QUIL_RESULT");
    static const int opItemId = qRegisterMetaType<SUpdateParameteOperationItem>("SUpdateParameteOperationItem");
    static const int ratInfoId = qRegisterMetaType<SRatSupportInfo>("SRatSupportInfo");
    static const int opResultId = qRegisterMetaType<SAllItemOpResult>("SAllItemOpResult");
    Q_UNUSED(quilResultId);
    Q_UNUSED(opItemId);
    Q_UNUSED(ratInfoId);
    Q_UNUSED(opResultId);
}

CParamUpdaterCore::CParamUpdaterCore(QObject* parent) : CParamUpdaterCore(DefaultCores(), parent) {}

CParamUpdaterCore::CParamUpdaterCore(const SCoreSet& cores, QObject* parent) : QObject(parent), m_cores(cores)
{
    RegisterRecordTypes();
    for (int i = 0; i < kCalItemCategoryCount; ++i) {
        Q_ASSERT(m_cores.cores[i] != nullptr);
        m_rootNameIndexMap.insert(CalItemCategoryNames[i].first, CalItemCategoryNames[i].second);
    }
    for (int category : kProgressConnectOrder)
        connect(m_cores.cores[category], &IRfCoreCalDataOperation::Signal_FinishItemCount, this,
                &CParamUpdaterCore::Slot_FinishItemCount, Qt::QueuedConnection);
}

CParamUpdaterCore::~CParamUpdaterCore()
{
    m_future.waitForFinished();
    for (QFuture<void>& job : m_frontEndJobs)
        job.waitForFinished();
    // A core's load or save worker may still hold the file; it must end before the file goes.
    if (m_file) {
        for (IRfCoreCalDataOperation* core : CoresInConnectOrder())
            core->WaitForWorker();
    }
}

QVector<IRfCoreCalDataOperation*> CParamUpdaterCore::CoresInConnectOrder() const
{
    QVector<IRfCoreCalDataOperation*> cores;
    for (int category : kDoneConnectOrder)
        cores.append(m_cores.cores[category]);
    return cores;
}

IRfCoreCalDataOperation* CParamUpdaterCore::CoreOfEntry(int entry) const
{
    // A name outside the category table is handed to the general core.
    const int category = m_rootNameIndexMap.value(m_opItem.m_item[entry].m_calItemRootName, ECalItemCategory_General);
    return m_cores.cores[category];
}

void CParamUpdaterCore::ConnectAllSignalAndSlot()
{
    qCDebug(lcCores) << "CParamUpdaterCore::ConnectAllSignalAndSlot()";
    const Qt::ConnectionType type = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    for (IRfCoreCalDataOperation* core : CoresInConnectOrder()) {
        connect(core, &IRfCoreCalDataOperation::Signal_UploadFromFlashDone, this,
                &CParamUpdaterCore::Slot_UploadFromFlashDone, type);
        connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this,
                &CParamUpdaterCore::Slot_DownloadToFlashDone, type);
        connect(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone, this,
                &CParamUpdaterCore::Slot_LoadFromFileDone, type);
        connect(core, &IRfCoreCalDataOperation::Signal_SaveToFileDone, this, &CParamUpdaterCore::Slot_SaveToFileDone,
                type);
    }
}

void CParamUpdaterCore::DisconnectAllSignalAndSlot()
{
    qCDebug(lcCores) << "CParamUpdaterCore::DisconnectAllSignalAndSlot()";
    for (IRfCoreCalDataOperation* core : CoresInConnectOrder()) {
        disconnect(core, &IRfCoreCalDataOperation::Signal_UploadFromFlashDone, this,
                   &CParamUpdaterCore::Slot_UploadFromFlashDone);
        disconnect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this,
                   &CParamUpdaterCore::Slot_DownloadToFlashDone);
        disconnect(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone, this,
                   &CParamUpdaterCore::Slot_LoadFromFileDone);
        disconnect(core, &IRfCoreCalDataOperation::Signal_SaveToFileDone, this, &CParamUpdaterCore::Slot_SaveToFileDone);
    }
}

void CParamUpdaterCore::RequestStop()
{
    m_isStop.store(true);
    for (IRfCoreCalDataOperation* core : CoresInConnectOrder())
        core->SetStop(true);
}

void CParamUpdaterCore::BeginOperation()
{
    QUIL_CHECK(!m_isOperationActive.load());
    m_isOperationActive.store(true);
}

void CParamUpdaterCore::GetAllSupportItemStart()
{
    BeginOperation();
    m_future = QtConcurrent::run(QThreadPool::globalInstance(), [this] { GetAllSupportItemInternal(); });
}

void CParamUpdaterCore::GetAllSupportItemInternal()
{
    SUpdateParameteOperationItem item;
    // Asked afresh: a capability a cache holds from an earlier failed query would otherwise
    // drop its items without anything saying why.
    ResetCapabilitiesOfActiveModem();
    CSupportQueryScope queries;
    int k = 0;
    for (int category = 0; category < kCalItemCategoryCount; ++category) {
        const QStringList list = m_cores.cores[category]->GetAllSupportItem();
        if (list.isEmpty())
            continue;
        item.m_item[k].m_calItemRootName = CalItemCategoryNames[category].first;
        item.m_item[k].m_calItemLeafName = list;
        ++k;
    }
    item.m_itemCount = k;
    item.m_failedQueries = queries.Failures();
    if (!item.m_failedQueries.isEmpty())
        qCDebug(lcCores).noquote() << QStringLiteral("GetAllSupportItem: failed queries: ") +
                                  item.m_failedQueries.join(QStringLiteral(", "));
    m_isOperationActive.store(false);
    emit Signal_GetAllSupportItemDone(item);
}

void CParamUpdaterCore::GetAllSupportItemFromFileStart(QString filePath)
{
    BeginOperation();
    m_file = NewIniFile(filePath);
    // A back-up this tool wrote carries its closing mark: one whose mark is missing or does not
    // match was cut or changed and is refused before anything reaches the target.
    const EBackupSeal seal = BackupSealOfFile(filePath);
    if (seal == EBackupSeal::Broken || !m_file->LoadFile()) {
        qCDebug(lcCores).noquote() << QStringLiteral("[CParamUpdaterCore] load calibration file failed: ") + filePath;
        m_file.reset();
        SUpdateParameteOperationItem item;
        item.m_itemCount = -1;
        if (seal == EBackupSeal::Broken)
            item.m_fileProblem =
                QStringLiteral("Calibration file %1 is cut or changed after it was written: nothing of it was written "
                               "to the target. To restore an edited file as it is, take out its two mark sections, "
                               "[%2] at its start and [%3] at its end: it is then restored as a hand-written file.")
                    .arg(filePath, QLatin1String(kBackupOpeningSection), QLatin1String(kBackupClosingSection));
        m_isOperationActive.store(false);
        emit Signal_GetAllSupportItemFromFileDone(item);
        return;
    }
    m_fileWarning.clear();
    m_filePath = filePath;
    if (seal == EBackupSeal::Unsealed)
        m_fileWarning = QStringLiteral("Calibration file %1 has no closing mark of a whole back-up (an older or "
                                       "hand-written file): it is restored as it is.")
                            .arg(filePath);
    m_future = QtConcurrent::run(QThreadPool::globalInstance(), [this] { GetAllSupportItemFromFileInternal(); });
}

void CParamUpdaterCore::GetAllSupportItemFromFileInternal()
{
    SUpdateParameteOperationItem item;
    // Asked afresh as for the target's list: a cache read on another modem would decide which
    // items of the file this modem takes.
    ResetCapabilitiesOfActiveModem();
    // A failed query is no "not supported": the items behind it would be left out of the restore
    // without a word.
    CSupportQueryScope queries;
    int k = 0;
    for (int category = 0; category < kCalItemCategoryCount; ++category) {
        const QStringList list = m_cores.cores[category]->GetSupportItemFromFile(m_file.get());
        if (list.isEmpty())
            continue;
        item.m_item[k].m_calItemRootName = CalItemCategoryNames[category].first;
        item.m_item[k].m_calItemLeafName = list;
        ++k;
    }
    item.m_itemCount = k;
    item.m_failedQueries = queries.Failures();
    item.m_fileWarning = m_fileWarning;
    if (k == 0)
        item.m_sectionsNotTaken = NotRestoredLines(m_filePath, m_file->SectionNames());
    if (!item.m_failedQueries.isEmpty())
        qCDebug(lcCores).noquote() << QStringLiteral("GetAllSupportItemFromFile: failed queries: ") +
                                  item.m_failedQueries.join(QStringLiteral(", "));
    m_file.reset();
    m_isOperationActive.store(false);
    emit Signal_GetAllSupportItemFromFileDone(item);
}

void CParamUpdaterCore::UploadFromFlashStart(SUpdateParameteOperationItem items)
{
    qCDebug(lcCores) << "[CParamUpdaterCore] UploadFromFlashStart--rootCount " << items.m_itemCount;
    StartOperation(EOperation::Upload, items, QString());
    qCDebug(lcCores) << "[CParamUpdaterCore]UploadFromFlashStart--";
}

void CParamUpdaterCore::DownloadToFlashStart(SUpdateParameteOperationItem items)
{
    qCDebug(lcCores) << "[CParamUpdaterCore]DownloadToFlashStart" << items.m_itemCount;
    StartOperation(EOperation::Download, items, QString());
    qCDebug(lcCores) << "[CParamUpdaterCore]DownloadToFlashStart---";
}

void CParamUpdaterCore::LoadFromFileStart(SUpdateParameteOperationItem items, QString filePath)
{
    m_isLoadOverHandset = false;
    StartOperation(EOperation::Load, items, filePath);
}

void CParamUpdaterCore::LoadOverHandsetStart(SUpdateParameteOperationItem items, QString filePath)
{
    m_isLoadOverHandset = true;
    StartOperation(EOperation::Load, items, filePath);
}

void CParamUpdaterCore::SaveToFileStart(SUpdateParameteOperationItem items, QString filePath)
{
    StartOperation(EOperation::Save, items, filePath);
}

void CParamUpdaterCore::StartOperation(EOperation operation, const SUpdateParameteOperationItem& items,
                                       const QString& filePath)
{
    BeginOperation();
    // A count outside the entries (a failed collection's -1, or a corrupt record) means none.
    const int count = items.m_itemCount >= 0 && items.m_itemCount <= kCalItemCategoryCount ? items.m_itemCount : 0;
    m_opItem.m_itemCount = count;
    for (int k = 0; k < count; ++k)
        m_opItem.m_item[k] = items.m_item[k];
    m_opItemCount = 0;
    m_opResult.m_itemCount = 0;
    m_opResult.m_isStopped = false;
    m_opResult.m_isAllSuccess = true;
    m_opResult.m_message.clear();
    m_opResult.m_warnings.clear();
    if (operation == EOperation::Load || operation == EOperation::Save) {
        // Not loaded here: the first item that reads or writes loads it.
        m_file = NewIniFile(filePath);
        m_filePath = filePath;
        m_fileKeys = std::make_shared<CFileEcho::SFileKeys>();
        // Items that save the file themselves (the TD-SCDMA chip id) would rewrite the whole
        // back-up once per section, and leave a partial one on disk when a later step fails:
        // the file is written once, at the end.
        if (operation == EOperation::Save) {
            // The folder an output names is made when it is not there yet; one that cannot be
            // made fails the save before any item is written to the document, naming why.
            QString folderError;
            if (!QuilMakeFolderOf(filePath, &folderError)) {
                m_opResult.m_isAllSuccess = false;
                m_opResult.m_message =
                    QStringLiteral("Writing the calibration data file \"%1\" failed: %2.").arg(filePath, folderError);
                m_opItem.m_itemCount = 0;
            }
            m_file->HoldSaves();
        }
    }
    m_future = QtConcurrent::run(QThreadPool::globalInstance(), [this, operation] { RunStep(operation); });
}

void CParamUpdaterCore::RunStep(EOperation operation)
{
    switch (operation) {
    case EOperation::Upload:
        qCDebug(lcCores) << "[CParamUpdaterCore] count:" << m_opItem.m_itemCount << "current" << m_opItemCount;
        break;
    case EOperation::Download:
        qCDebug(lcCores) << "[CParamUpdaterCore]DownloadToFlashInternal";
        break;
    case EOperation::Save:
        qCDebug(lcCores) << "[CParamUpdaterCore]SaveToFileInternal" << m_opItem.m_itemCount << " " << m_opItemCount;
        break;
    case EOperation::Load:
        break;
    }

    if (m_opItemCount >= m_opItem.m_itemCount) {
        FinishOperation(operation);
        return;
    }

    ConnectAllSignalAndSlot();
    IRfCoreCalDataOperation* core = CoreOfEntry(m_opItemCount);
    const QStringList list = m_opItem.m_item[m_opItemCount].m_calItemLeafName;
    switch (operation) {
    case EOperation::Upload:
        core->UploadFromFlashStart(list);
        qCDebug(lcCores) << "[CParamUpdaterCore]UploadFromFlashInternal--";
        break;
    case EOperation::Download:
        core->DownloadToFlashStart(list);
        qCDebug(lcCores) << "[CParamUpdaterCore]DownloadToFlashInternal--";
        break;
    case EOperation::Load:
        if (m_isLoadOverHandset)
            core->LoadOverHandsetStart(m_file.get(), list, m_fileKeys);
        else
            core->LoadFromFileStart(m_file.get(), list);
        break;
    case EOperation::Save:
        core->SaveToFileStart(m_file.get(), list);
        qCDebug(lcCores) << "[CParamUpdaterCore]SaveToFileInternal---";
        break;
    }
}

void CParamUpdaterCore::FinishOperation(EOperation operation)
{
    if (m_isStop.load()) {
        m_opResult.m_isStopped = true;
        CompleteStop();
    }
    switch (operation) {
    case EOperation::Download:
        if (m_cores.postDownload)
            m_cores.postDownload();
        break;
    case EOperation::Load:
        if (m_isLoadOverHandset && m_opResult.IsWhole())
            RefuseSectionsNotRead();
        m_file.reset();
        m_fileKeys.reset();
        break;
    case EOperation::Save:
        // A file that was not written must not pass as saved: the items' data is not in it.
        m_file->ReleaseSaves();
        if (!m_opResult.IsWhole()) {
            // An item that failed to save may have left part of its text (or text made of a
            // failed query) in the document, and one a stop left out would keep the earlier
            // file's text beside this run's: the file on disk stays as it was.
            qCWarning(lcCores).noquote() << QStringLiteral("[CParamUpdaterCore] The calibration data file \"%1\" was left as it "
                                                   "was: items failed to save.")
                                        .arg(m_filePath);
            // Writes the document did not take fail their items; the file and why are said once.
            if (m_opResult.m_message.isEmpty() && m_file->WriteFailures() > 0)
                m_opResult.m_message = QStringLiteral("Writing the calibration data file \"%1\" failed: %2.")
                                           .arg(m_filePath, QString::fromStdString(m_file->WriteError()));
        } else {
            m_file->SealOnSave(SavedItemCount());
            if (!m_file->SaveFile()) {
                m_opResult.m_isAllSuccess = false;
                m_opResult.m_message = QStringLiteral("Writing the calibration data file \"%1\" failed: %2.")
                                           .arg(m_filePath, QString::fromStdString(m_file->SaveError()));
                qCWarning(lcCores).noquote() << QStringLiteral("[CParamUpdaterCore] ") + m_opResult.m_message;
            }
        }
        m_file.reset();
        break;
    case EOperation::Upload:
        break;
    }

    const SAllItemOpResult result = m_opResult;
    m_isOperationActive.store(false);
    switch (operation) {
    case EOperation::Upload:
        emit Signal_UploadFromFlashDone(result);
        break;
    case EOperation::Download:
        emit Signal_DownloadToFlashDone(result);
        break;
    case EOperation::Load:
        emit Signal_LoadFromFileDone(result);
        break;
    case EOperation::Save:
        emit Signal_SaveToFileDone(result);
        break;
    }
}

QStringList CParamUpdaterCore::NotRestoredLines(const QString& path, const std::vector<std::string>& sections)
{
    QStringList lines;
    for (const std::string& name : sections) {
        const QString section = QString::fromStdString(name);
        // The marks of a whole back-up carry no item's data.
        if (section.compare(QLatin1String(kBackupOpeningSection), Qt::CaseInsensitive) == 0 ||
            section.compare(QLatin1String(kBackupClosingSection), Qt::CaseInsensitive) == 0)
            continue;
        lines << QStringLiteral("Calibration file %1: section [%2] is not restored: no item of this target reads it.")
                     .arg(path, section);
    }
    return lines;
}

void CParamUpdaterCore::RefuseSectionsNotRead()
{
    // What the items took is what they read: a section none of them looked in (one a page's
    // Export writes for an item this target does not offer, a section of another handset) would
    // be passed over while the restore says it is done. Each is named, and nothing is written.
    QStringList lines = NotRestoredLines(m_filePath, m_file->SectionsNotRead());
    if (lines.isEmpty())
        return;
    // A whole back-up this tool wrote is restored as before: written into an earlier file, it
    // keeps that file's other sections (another handset's), which are named and left.
    if (BackupSealOfFile(m_filePath) == EBackupSeal::Whole) {
        m_opResult.m_warnings = lines;
        qCWarning(lcCores).noquote() << QStringLiteral("[CParamUpdaterCore] ") + lines.join(QLatin1Char('\n'));
        return;
    }
    lines << QStringLiteral("Calibration file %1 cannot be restored whole: nothing of it was written to the target.")
                 .arg(m_filePath);
    m_opResult.m_isAllSuccess = false;
    m_opResult.m_message = lines.join(QLatin1Char('\n'));
    qCWarning(lcCores).noquote() << QStringLiteral("[CParamUpdaterCore] ") + m_opResult.m_message;
}

int CParamUpdaterCore::SavedItemCount() const
{
    // The closing mark claims only the items whose save succeeded.
    int saved = 0;
    for (int k = 0; k < m_opResult.m_itemCount && k < kCalItemCategoryCount; ++k)
        for (const SEachItemOperationResult& item : m_opResult.m_item[k].m_itemResult)
            saved += item.m_resultCode == EQuilAppStatusCode_Success ? 1 : 0;
    return saved;
}

void CParamUpdaterCore::CompleteStop()
{
    WithdrawStop();
    emit Signal_StopAllOperationDone();
}

void CParamUpdaterCore::FinishCategory(EOperation operation, bool isAllSuccess,
                                       const QVector<SEachItemOperationResult>& itemResult)
{
    DisconnectAllSignalAndSlot();
    switch (operation) {
    case EOperation::Download:
        qCDebug(lcCores) << "[CParamUpdaterCore]Slot_DownloadToFlashDone isAllSuccess = " << isAllSuccess;
        break;
    case EOperation::Upload:
        qCDebug(lcCores) << "[CParamUpdaterCore]Slot_UploadFromFlashDone isAllSuccess = " << isAllSuccess;
        break;
    case EOperation::Load:
        qCDebug(lcCores) << "[CParamUpdaterCore]Slot_LoadFromFileDone isAllSuccess = " << isAllSuccess << m_isStop.load();
        break;
    case EOperation::Save:
        break;
    }

    const int k = m_opItemCount;
    if (k >= m_opItem.m_itemCount) {
        // No category of this object's operation is running: not ours to record.
        qCWarning(lcCores) << "[CParamUpdaterCore] done signal without a running category ignored";
        return;
    }
    m_opResult.m_item[k].m_rootName = m_opItem.m_item[k].m_calItemRootName;
    m_opResult.m_item[k].m_itemResult = itemResult;
    m_opItemCount = k + 1;
    m_opResult.m_itemCount = k + 1;
    if (!isAllSuccess)
        m_opResult.m_isAllSuccess = false;

    RunStep(operation);
    if (operation == EOperation::Download)
        qCDebug(lcCores) << "[CParamUpdaterCore]Slot_DownloadToFlashDone--";
}

void CParamUpdaterCore::Slot_SaveToFileDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    FinishCategory(EOperation::Save, isAllSuccess, itemResult);
}

void CParamUpdaterCore::Slot_LoadFromFileDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    FinishCategory(EOperation::Load, isAllSuccess, itemResult);
}

void CParamUpdaterCore::Slot_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    FinishCategory(EOperation::Upload, isAllSuccess, itemResult);
}

void CParamUpdaterCore::Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    FinishCategory(EOperation::Download, isAllSuccess, itemResult);
}

void CParamUpdaterCore::Slot_FinishItemCount(int itemFinshCount, SEachItemOperationResult itemResult)
{
    // Progress of a core that some other owner drives while no category of ours runs.
    if (m_opItemCount < 0 || m_opItemCount >= m_opItem.m_itemCount)
        return;
    const SOperationItemEntry& entry = m_opItem.m_item[m_opItemCount];
    const int size = entry.m_calItemLeafName.size();
    int percentage = 100;
    QString status;
    if (itemFinshCount == size) {
        status = QStringLiteral("All Item Finish");
    } else if (size != 0) {
        // The quotient first, as the progress has always been shown: 3 items give 0, 33, 66, 100.
        percentage = (100 / size) * itemFinshCount;
        status = entry.m_calItemRootName + QStringLiteral(": ") + entry.m_calItemLeafName.value(itemFinshCount) +
                 QStringLiteral(" start");
    } else {
        qCDebug(lcCores) << "m_opItem.m_item[m_opItemCount].m_calItemLeafName.length() == 0";
    }
    emit Signal_UpdateFormProgressAndStatus(percentage, status, entry.m_calItemRootName, itemResult);
}

#include "moc_CParamUpdaterCore.cpp"
