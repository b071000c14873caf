// The NVRAM workbench core's additions for its window: look-ups, field texts and formats,
// modified marks, the read queue, the write-all job, the question protocol and the stress test.
#include "nvram/NvramWorkbenchCore.h"
#include "nvram/NvramLogging.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThreadPool>

#include "QuilCoreNvramView.h"

NvramTreeCategory* NvramWorkbenchCore::FindCategory(const QString& name)
{
    const int count = m_lidTree.size();
    for (int step = 0; step < count; ++step) {
        const int i = (m_lastCategoryIndex + step) % count;
        if (m_lidTree.at(i)->m_name == name) {
            m_lastCategoryIndex = i;
            return m_lidTree.at(i);
        }
    }
    return nullptr;
}

NvramTreeLid* NvramWorkbenchCore::FindLid(const QString& categoryName, const QString& lidName)
{
    NvramTreeCategory* category = FindCategory(categoryName);
    return category ? category->FindLidByName(lidName) : nullptr;
}

NvramTreeCategory* NvramWorkbenchCore::CategoryAt(int i) const
{
    return i >= 0 && i < m_lidTree.size() ? m_lidTree.at(i) : nullptr;
}

QUIL_NVNODE NvramWorkbenchCore::GetRecordRoot(NvramTreeLid* lid, int recIndex) const
{
    if (lid == nullptr || lid->m_lidHandle == nullptr)
        return nullptr;
    return QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, recIndex);
}

int NvramWorkbenchCore::GetChildCount(QUIL_NVNODE field)
{
    return field ? QuilCore_NvDb_GetChildCount(field) : 0;
}

QUIL_NVNODE NvramWorkbenchCore::GetChild(QUIL_NVNODE field, int i)
{
    return field ? QuilCore_NvDb_GetChild(field, i) : nullptr;
}

QString NvramWorkbenchCore::GetFieldName(QUIL_NVNODE field)
{
    return field ? QString::fromLatin1(QuilCore_NvDb_GetNodeName(field)) : QString();
}

QString NvramWorkbenchCore::GetFieldType(QUIL_NVNODE field) const
{
    return field ? QString::fromLatin1(QuilCore_NvDb_GetTypeText(m_nvramDb, field)) : QString();
}

QString NvramWorkbenchCore::GetFieldDescription(QUIL_NVNODE)
{
    return QString();
}

QString NvramWorkbenchCore::GetFieldOffset(QUIL_NVNODE field)
{
    return field ? QString::number(QuilCore_NvDb_GetNodeOffset(field)) : QString();
}

QString NvramWorkbenchCore::GetFieldValueText(QUIL_NVNODE field, NvramTreeLid* lid, int recIndex) const
{
    if (field == nullptr)
        return QString();
    return QString::fromLatin1(QuilCore_NvDb_GetDisplayText(m_nvramDb, field, BufferOf(lid, recIndex)));
}

char NvramWorkbenchCore::GetEditKind(QUIL_NVNODE field)
{
    if (field == nullptr)
        return 'N';
    if (QuilCore_NvDb_GetAlternativeCount(field) > 0)
        return 'C';
    return QuilCore_NvDb_GetChildCount(field) == 0 ? 'E' : 'N';
}

QStringList NvramWorkbenchCore::GetFieldOptions(QUIL_NVNODE field)
{
    QStringList options;
    const int count = field ? QuilCore_NvDb_GetAlternativeCount(field) : 0;
    for (int i = 0; i < count; ++i)
        options << QString::fromLatin1(QuilCore_NvDb_GetAlternativeName(field, i));
    return options;
}

bool NvramWorkbenchCore::IsFieldModified(NvramTreeLid* lid, int recIndex, QUIL_NVNODE field) const
{
    return lid && field && QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, recIndex, field) != 0;
}

char NvramWorkbenchCore::GetDisplayFormat(QUIL_NVNODE field)
{
    if (field == nullptr)
        return 'N';
    const int children = QuilCore_NvDb_GetChildCount(field);
    if (children == 0 || GetEditKind(field) == 'E')
        return QuilCore_NvDb_GetDisplayFormat(field);
    char common = 0;
    for (int i = 0; i < children; ++i) {
        const char format = GetDisplayFormat(QuilCore_NvDb_GetChild(field, i));
        if (format == 'N' || format == 0 || (common != 0 && format != common))
            return 'N';
        common = format;
    }
    return common ? common : 'N';
}

void NvramWorkbenchCore::SetDisplayFormat(QUIL_NVNODE field, char format)
{
    if (field == nullptr)
        return;
    const int children = QuilCore_NvDb_GetChildCount(field);
    if (children == 0) {
        QuilCore_NvDb_SetDisplayFormat(field, format);
        return;
    }
    for (int i = 0; i < children; ++i)
        SetDisplayFormat(QuilCore_NvDb_GetChild(field, i), format);
}

bool NvramWorkbenchCore::SetFieldDisplayValue(const QString& text, QUIL_NVNODE field, NvramTreeLid* lid,
                                              int recIndex, bool* changed, bool* enclosing)
{
    std::uint8_t* buffer = BufferOf(lid, recIndex);
    const std::string before = QuilCore_NvDb_GetValueText(m_nvramDb, field, buffer);
    std::uint8_t structureChanged = 0;
    const bool accepted =
        QuilCore_NvDb_SetDisplayText(buffer, &structureChanged, m_nvramDb, field, text.toUtf8().constData()) != 0;
    if (changed)
        *changed = accepted && before != QuilCore_NvDb_GetValueText(m_nvramDb, field, buffer);
    // The database has no bit fields: a change never reaches the enclosing field.
    if (enclosing)
        *enclosing = false;
    return accepted;
}

QUIL_NVNODE NvramWorkbenchCore::GetFieldByPath(NvramTreeLid* lid, int recIndex, const QList<int>& path,
                                               bool dropLast) const
{
    QUIL_NVNODE node = GetRecordRoot(lid, recIndex);
    const int steps = dropLast ? path.size() - 1 : path.size();
    for (int i = 0; i < steps && node; ++i)
        node = QuilCore_NvDb_GetChild(node, path.at(i));
    return node;
}

void NvramWorkbenchCore::MarkFieldModified(NvramTreeLid* lid, int recIndex, const QList<int>& path)
{
    if (lid == nullptr || lid->m_lidHandle == nullptr)
        return;
    lid->m_isModified = true;
    QUIL_NVNODE node = GetRecordRoot(lid, recIndex);
    QuilCore_NvDb_SetModifiedMark(lid->m_lidHandle, recIndex, node, 1);
    for (int index : path) {
        node = QuilCore_NvDb_GetChild(node, index);
        if (node == nullptr)
            break;
        QuilCore_NvDb_SetModifiedMark(lid->m_lidHandle, recIndex, node, 1);
    }
}

void NvramWorkbenchCore::UpdateModifiedFlag(NvramTreeLid* lid)
{
    if (lid == nullptr)
        return;
    lid->m_isModified = false;
    if (lid->m_lidHandle == nullptr)
        return;
    for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i) {
        if (QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, i, QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, i))) {
            lid->m_isModified = true;
            return;
        }
    }
}

void NvramWorkbenchCore::ResetLidTree()
{
    ClearLidList(&m_lidTree);
}

void NvramWorkbenchCore::QueueRecordRead(NvramTreeLid* lid, int recIndex, bool force)
{
    {
        QMutexLocker locker(&m_mutex);
        m_pendingReads.append({lid, recIndex, force});
        // The job serves requests until it finds the queue empty under the mutex, so one that
        // arrives while the job is ending is still its own: a second job would unlock the
        // buttons during the first one's read, and would outlive WaitForReadQueue.
        if (m_isServingReads)
            return;
        m_isServingReads = true;
    }
    QThreadPool::globalInstance()->start([this] { ServeReadQueue(); });
}

void NvramWorkbenchCore::ServeReadQueue()
{
    emit Signal_LockButtons(true);
    for (;;) {
        SReadRequest request;
        {
            QMutexLocker locker(&m_mutex);
            request = m_pendingReads.first();
        }
        if (ReadLidRecord(request.lid, request.recIndex, request.force) == 0) {
            // Cleared here, before the read returns: marks an import sets afterwards stay.
            ClearModifiedMarks(request.lid, request.recIndex, GetRecordRoot(request.lid, request.recIndex));
            UpdateModifiedFlag(request.lid);
        }
        {
            QMutexLocker locker(&m_mutex);
            m_pendingReads.removeFirst();
            if (!m_pendingReads.isEmpty())
                continue;
        }
        emit Signal_UpdateLidTreeModifiedColor();
        QMutexLocker locker(&m_mutex);
        if (!m_pendingReads.isEmpty())
            continue;  // queued while the colours went out: still this job's
        // Unlocked under the mutex: a request after this starts a new job, whose lock comes
        // after this unlock.
        emit Signal_LockButtons(false);
        m_isServingReads = false;
        m_readsServed.wakeAll();
        return;
    }
}

void NvramWorkbenchCore::WaitForReadQueue()
{
    QMutexLocker locker(&m_mutex);
    while (m_isServingReads)
        m_readsServed.wait(&m_mutex);
}

void NvramWorkbenchCore::WriteAllModifications()
{
    int count = 0;
    const bool isOk = WriteModifiedLids(&count);
    emit Signal_WriteAllEnd(isOk, count);
}

bool NvramWorkbenchCore::AskContinue(NvramTreeLid* lid, int recIndex, bool isRead)
{
    QString text;
    MakeStatusText(&text, isRead ? "Failed to read" : "Failed to write", &lid->m_name, recIndex,
                   ". Do you want to continue?");
    {
        QEventLoop loop;
        connect(this, &NvramWorkbenchCore::Signal_YesNoMsgResult, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        emit Signal_AskYesNoMsg(text);
        loop.exec();
    }
    if (!m_isYes) {
        emit Signal_LockUI(false);
        emit Signal_StressTestEnd();
    }
    return m_isYes;
}

void NvramWorkbenchCore::RunStressTest()
{
    emit Signal_LockUI(true);
    QElapsedTimer timer;
    timer.start();
    for (NvramTreeCategory* category : m_lidTree) {
        for (NvramTreeLid* lid : category->m_lids) {
            InitLid(lid);
            for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i) {
                if (ReadLidRecord(lid, i, true) != 0) {
                    if (!AskContinue(lid, i, true)) {
                        qCDebug(lcNvram) << "[user] NVRAM Stress Test Failed";
                        return;
                    }
                    // Only what was read now goes back: a buffer from before may hold edits.
                    continue;
                }
                ClearModifiedMarks(lid, i, GetRecordRoot(lid, i));
                UpdateModifiedFlag(lid);
                if (WriteLidRecord(lid, i) != 0 && !AskContinue(lid, i, false)) {
                    qCDebug(lcNvram) << "[user] NVRAM Stress Test Failed";
                    return;
                }
            }
        }
    }
    emit Signal_StatusText(QStringLiteral("Stress test has been finished. (") + QString::number(timer.elapsed() / 1000) +
                           QStringLiteral(" sec.)"));
    qCDebug(lcNvram) << "[user] NVRAM Stress Test Done";
    emit Signal_LockUI(false);
    emit Signal_StressTestEnd();
}
