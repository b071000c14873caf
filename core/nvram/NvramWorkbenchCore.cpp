#include "nvram/NvramWorkbenchCore.h"
#include "nvram/NvramLogging.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <QDebug>

#include "nvram/CNvramMan.h"
#include "nvram/NvramLidCategoryConfig.h"
#include "QuilCoreNvramView.h"

namespace {

std::atomic<int> g_markedRecords{0};

}  // namespace

NvramWorkbenchCore::NvramWorkbenchCore(QObject* parent) : QObject(parent) {}

NvramWorkbenchCore::~NvramWorkbenchCore()
{
    ClearLidList(&m_lidTree);
    QuilCore_NvDb_Release(&m_nvramDb);
}

int NvramWorkbenchCore::MarkedRecordCount()
{
    return g_markedRecords.load();
}

void NvramWorkbenchCore::Slot_YesNoMsgResult(bool isYes)
{
    m_isYes = isYes;
    emit Signal_YesNoMsgResult();
}

bool NvramWorkbenchCore::OpenNvramDb(int dbStatus)
{
    // The tree's LIDs belong to the database being released.
    ClearLidList(&m_lidTree);
    QuilCore_NvDb_Release(&m_nvramDb);
    m_nvramDb = QuilCore_NvDb_Open(dbStatus);
    return m_nvramDb != nullptr;
}

const QString& NvramWorkbenchCore::CachedText(const char* text)
{
    auto it = m_textCache.find(text);
    if (it == m_textCache.end())
        it = m_textCache.insert(text, QString::fromLatin1(text ? text : ""));
    return it.value();
}

const QString& NvramWorkbenchCore::SizeText(int size)
{
    if (size < 0)
        size = 0;
    if (size >= m_sizeTexts.size()) {
        const int old = m_sizeTexts.size();
        m_sizeTexts.resize(size + 1);
        for (int i = old; i <= size; ++i)
            m_sizeTexts[i] = QString::number(i);
    }
    return m_sizeTexts.at(size);
}

void NvramWorkbenchCore::ClearTextCache()
{
    m_textCache.clear();
}

void NvramWorkbenchCore::ClearLidList(QList<NvramTreeCategory*>* list)
{
    for (NvramTreeCategory* category : *list) {
        for (NvramTreeLid* lid : category->m_lids) {
            for (const auto& record : lid->m_records) {
                if (record->m_isMarked)
                    --g_markedRecords;
            }
            if (lid->m_lidHandle)
                QuilCore_NvDb_CloseLid(lid->m_lidHandle);
            delete lid;
        }
        delete category;
    }
    list->clear();
    m_lastCategoryIndex = 0;
    // Names and type texts of the closed LIDs may be freed now.
    if (list == &m_lidTree)
        ClearTextCache();
}

void NvramWorkbenchCore::RemoveEmptyCategories(QList<NvramTreeCategory*>* list)
{
    for (int i = list->size() - 1; i >= 0; --i) {
        if (list->at(i)->m_lids.isEmpty())
            delete list->takeAt(i);
    }
}

QList<NvramTreeCategory*>* NvramWorkbenchCore::InitLidTree()
{
    ClearLidList(&m_lidTree);
    if (m_nvramDb == nullptr || !QuilCore_NvDb_IsValid(m_nvramDb))
        return nullptr;

    const NvramLidCategoryConfig config;
    for (const QString& name : config.CustomListNames())
        m_lidTree << new NvramTreeCategory(name);
    const QStringList& internal = config.InternalCategories();
    for (int i = 0; i < internal.size(); ++i)
        m_lidTree << new NvramTreeCategory(i == 0 ? QStringLiteral("System related LID")
                                                  : internal.at(i) + QStringLiteral(" LID"));
    for (const QString& fragment : config.MoreInternalCategories())
        m_lidTree << new NvramTreeCategory(fragment + QStringLiteral(" LID"));
    for (const QString& fragment : config.CustomerCategories())
        m_lidTree << new NvramTreeCategory(fragment + QStringLiteral(" LID"));
    NvramTreeCategory* other = new NvramTreeCategory(QStringLiteral("Other LID"));
    m_lidTree << other;

    // Where each kind's categories begin in the tree.
    const int firstOf[] = {0, 0, config.CustomListNames().size(),
                           config.CustomListNames().size() + internal.size(),
                           config.CustomListNames().size() + internal.size() + config.MoreInternalCategories().size()};

    QuilCore_NvDb_RewindLids(m_nvramDb);
    int number = 0;
    while (const char* name = QuilCore_NvDb_NextLid(m_nvramDb, &number)) {
        int kind = NvramLidCategoryConfig::KindNone;
        const int index = config.Classify(name, &kind);
        NvramTreeCategory* category =
            (kind == NvramLidCategoryConfig::KindNone || index < 0) ? other : m_lidTree.at(firstOf[kind] + index);
        auto* lid = new NvramTreeLid;
        lid->m_name = QString::fromLatin1(name);
        lid->m_lidNumber = number;
        category->m_lids << lid;
    }
    RemoveEmptyCategories(&m_lidTree);
    return &m_lidTree;
}

void NvramWorkbenchCore::MakeStatusText(QString* out, const char* prefix, QString* lidName, int recIndex,
                                        const char* suffix)
{
    *out = prefix ? QString::fromUtf8(prefix) : QString();
    if (lidName) {
        if (!out->isEmpty())
            *out += QLatin1Char(' ');
        *out += *lidName;
    }
    if (recIndex >= 0) {
        if (!out->isEmpty())
            *out += QLatin1Char(' ');
        *out += QStringLiteral("record ") + QString::number(recIndex + 1);
    }
    if (suffix)
        *out += QString::fromUtf8(suffix);
}

void NvramWorkbenchCore::InitLid(NvramTreeLid* lid)
{
    bool openedNow = false;
    if (lid->m_lidHandle == nullptr) {
        QString text;
        MakeStatusText(&text, "Initializing", &lid->m_name, -1, "......");
        emit Signal_StatusText(text);
        lid->m_lidHandle = QuilCore_NvDb_OpenLid(m_nvramDb, lid->m_name.toLatin1().constData());
        openedNow = lid->m_lidHandle != nullptr;
    }
    if (lid->m_records.empty() && lid->m_lidHandle) {
        const int count = QuilCore_NvDb_GetRecordCount(lid->m_lidHandle);
        lid->m_records.reserve(static_cast<std::size_t>(qMax(count, 0)));
        for (int i = 0; i < count; ++i)
            lid->m_records.push_back(std::make_unique<NvramTreeRecord>());
    }
    if (openedNow)
        emit Signal_StatusText(lid->m_name + QStringLiteral(" has been initialized."));
}

void NvramWorkbenchCore::SetRecordMark(NvramTreeLid* lid, int recIndex, bool marked)
{
    if (lid == nullptr || recIndex < 0 || recIndex >= static_cast<int>(lid->m_records.size()))
        return;
    NvramTreeRecord& record = *lid->m_records[static_cast<std::size_t>(recIndex)];
    if (record.m_isMarked == marked)
        return;
    record.m_isMarked = marked;
    if (marked)
        ++g_markedRecords;
    else
        --g_markedRecords;
}

NvramTreeLid* NvramWorkbenchCore::FindLid(const QString& name)
{
    for (NvramTreeCategory* category : m_lidTree) {
        if (NvramTreeLid* lid = category->FindLidByName(name))
            return lid;
    }
    return nullptr;
}

std::uint8_t* NvramWorkbenchCore::BufferOf(NvramTreeLid* lid, int recIndex) const
{
    if (lid == nullptr || recIndex < 0 || recIndex >= static_cast<int>(lid->m_records.size()))
        return nullptr;
    return lid->m_records[static_cast<std::size_t>(recIndex)]->m_buffer.get();
}

int NvramWorkbenchCore::ReadLidRecord(NvramTreeLid* lid, int recIndex, bool force)
{
    if (lid == nullptr || recIndex < 0 || recIndex >= static_cast<int>(lid->m_records.size()))
        return QUIL_CORE_INVALID_ARGUMENT;
    NvramTreeRecord& record = *lid->m_records[static_cast<std::size_t>(recIndex)];
    if (record.m_buffer && !force)
        return kNothingToDo;

    QString text;
    MakeStatusText(&text, "Reading", &lid->m_name, recIndex, "......");
    emit Signal_StatusText(text);

    if (lid->m_recordSize < 0)
        lid->m_recordSize = QuilCore_NvDb_GetRecordSize(lid->m_lidHandle);
    std::unique_ptr<std::uint8_t[]> fresh;
    std::uint8_t* buffer = record.m_buffer.get();
    if (buffer == nullptr) {
        fresh.reset(new std::uint8_t[static_cast<std::size_t>(qMax(lid->m_recordSize, 1))]());
        buffer = fresh.get();
    }
    const QByteArray name = lid->m_name.toLatin1();
    const char* names[] = {name.constData()};
    const std::uint16_t indexes[] = {static_cast<std::uint16_t>(recIndex + 1)};
    const std::int32_t sizes[] = {lid->m_recordSize};
    std::uint8_t* const buffers[] = {buffer};
    CNvramMan nvramMan;
    const int result = nvramMan.ReadNvram(1, names, indexes, sizes, buffers);
    if (result != 0) {
        MakeStatusText(&text, "Failed to read", &lid->m_name, recIndex, nullptr);
        emit Signal_StatusText(text);
        qCDebug(lcNvram) << "[user] Read NVRAM Failed";
        return result;  // a new buffer is dropped with fresh
    }
    if (fresh)
        record.m_buffer = std::move(fresh);
    MakeStatusText(&text, nullptr, &lid->m_name, recIndex, " has been read.");
    emit Signal_StatusText(text);
    qCDebug(lcNvram) << "[user] Read NVRAM Done";
    emit Signal_ReadNvramEnd(lid, recIndex);
    return 0;
}

bool NvramWorkbenchCore::ReadAllLidRecords(bool onlyMarked)
{
    for (NvramTreeCategory* category : m_lidTree) {
        for (NvramTreeLid* lid : category->m_lids) {
            if (onlyMarked && lid->m_lidHandle == nullptr)
                continue;
            InitLid(lid);
            for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i) {
                if (onlyMarked && !lid->m_records[static_cast<std::size_t>(i)]->m_isMarked)
                    continue;
                if (IsStopping()) {
                    QString text;
                    MakeStatusText(&text, "ERROR: the read was stopped before", &lid->m_name, i, ".");
                    emit Signal_StatusText(text);
                    return false;
                }
                if (ReadLidRecord(lid, i, true) != 0)
                    return false;
            }
        }
    }
    return true;
}

bool NvramWorkbenchCore::SetFieldValue(const QString& value, QUIL_NVNODE node, NvramTreeLid* lid, int recIndex,
                                       bool* changed, unsigned char* extra)
{
    return SetFieldValueText(value.toUtf8().constData(), node, lid, recIndex, changed, extra);
}

bool NvramWorkbenchCore::SetFieldValueText(const char* value, QUIL_NVNODE node, NvramTreeLid* lid, int recIndex,
                                           bool* changed, unsigned char* extra)
{
    std::uint8_t* buffer = BufferOf(lid, recIndex);
    if (changed == nullptr || buffer == nullptr) {
        // Without a buffer the text is only checked and nothing can change.
        if (changed)
            *changed = false;
        return QuilCore_NvDb_SetValue(buffer, extra, m_nvramDb, node, value) != 0;
    }
    // A leaf's value text comes from its own bytes alone: bytes that stay the same keep the text,
    // and only bytes that differ need both texts (distinct bytes may read the same, as NaNs do).
    // An import sets every field of a file and most of them to what they held, so this saves
    // formatting each value twice. A union switches its alternative without a byte changing: it
    // is judged by its texts.
    const int offset = QuilCore_NvDb_GetNodeOffset(node);
    const int size = QuilCore_NvDb_GetNodeSize(m_nvramDb, node);
    if (QuilCore_NvDb_GetChildCount(node) != 0 || offset < 0 || size <= 0 || offset + size > lid->m_recordSize) {
        const std::string before = QuilCore_NvDb_GetValueText(m_nvramDb, node, buffer);
        const bool accepted = QuilCore_NvDb_SetValue(buffer, extra, m_nvramDb, node, value) != 0;
        *changed = accepted && before != QuilCore_NvDb_GetValueText(m_nvramDb, node, buffer);
        return accepted;
    }
    std::uint8_t inlineBytes[64];
    std::unique_ptr<std::uint8_t[]> moreBytes;
    std::uint8_t* before = inlineBytes;
    if (size > static_cast<int>(sizeof inlineBytes)) {
        moreBytes.reset(new std::uint8_t[static_cast<std::size_t>(size)]);
        before = moreBytes.get();
    }
    std::uint8_t* const field = buffer + offset;
    std::memcpy(before, field, static_cast<std::size_t>(size));
    const bool accepted = QuilCore_NvDb_SetValue(buffer, extra, m_nvramDb, node, value) != 0;
    *changed = false;
    if (accepted && std::memcmp(before, field, static_cast<std::size_t>(size)) != 0) {
        const std::string after = QuilCore_NvDb_GetValueText(m_nvramDb, node, buffer);
        for (int i = 0; i < size; ++i)
            std::swap(before[i], field[i]);
        *changed = after != QuilCore_NvDb_GetValueText(m_nvramDb, node, buffer);
        for (int i = 0; i < size; ++i)
            std::swap(before[i], field[i]);
    }
    return accepted;
}

int NvramWorkbenchCore::WriteLidRecord(NvramTreeLid* lid, int recIndex)
{
    std::uint8_t* buffer = BufferOf(lid, recIndex);
    if (buffer == nullptr)
        return kNothingToDo;
    QString text;
    MakeStatusText(&text, "Writing", &lid->m_name, recIndex, "......");
    emit Signal_StatusText(text);

    const QByteArray name = lid->m_name.toLatin1();
    const char* names[] = {name.constData()};
    const std::uint16_t indexes[] = {static_cast<std::uint16_t>(recIndex + 1)};
    const std::int32_t sizes[] = {lid->m_recordSize};
    std::uint8_t* const buffers[] = {buffer};
    CNvramMan nvramMan;
    const int result = nvramMan.WriteNvram(1, names, indexes, sizes, buffers);
    if (result != 0) {
        MakeStatusText(&text, "Failed to write", &lid->m_name, recIndex, nullptr);
        emit Signal_StatusText(text);
        qCDebug(lcNvram) << "[user] Write NVRAM Failed";
    } else {
        MakeStatusText(&text, nullptr, &lid->m_name, recIndex, " has been written.");
        emit Signal_StatusText(text);
        qCDebug(lcNvram) << "[user] Write NVRAM Done";
    }
    return result;
}

void NvramWorkbenchCore::ClearModifiedMarks(NvramTreeLid* lid, int recIndex, QUIL_NVNODE node)
{
    const int children = QuilCore_NvDb_GetChildCount(node);
    for (int i = 0; i < children; ++i)
        ClearModifiedMarks(lid, recIndex, QuilCore_NvDb_GetChild(node, i));
    QuilCore_NvDb_SetModifiedMark(lid->m_lidHandle, recIndex, node, 0);
}

bool NvramWorkbenchCore::WriteModifiedLids(int* count, int* toWrite)
{
    emit Signal_LockUI(true);
    *count = 0;
    if (toWrite != nullptr) {
        *toWrite = 0;
        for (NvramTreeCategory* category : m_lidTree)
            for (NvramTreeLid* lid : category->m_lids)
                for (int i = 0; lid->m_isModified && i < static_cast<int>(lid->m_records.size()); ++i)
                    *toWrite += QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, i,
                                                              QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, i)) != 0;
    }
    bool ok = true;
    for (NvramTreeCategory* category : m_lidTree) {
        for (NvramTreeLid* lid : category->m_lids) {
            if (!lid->m_isModified)
                continue;
            bool stillModified = false;
            for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i) {
                QUIL_NVNODE root = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, i);
                if (!ok || !QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, i, root))
                    continue;
                if (IsStopping()) {
                    // The records left keep their marks: a later write takes them up.
                    QString text;
                    MakeStatusText(&text, "ERROR: the write was stopped before", &lid->m_name, i, ".");
                    emit Signal_StatusText(text);
                    ok = false;
                    continue;
                }
                if (WriteLidRecord(lid, i) != 0) {
                    ok = false;
                    continue;
                }
                ClearModifiedMarks(lid, i, root);
                ++*count;
            }
            for (int i = 0; i < static_cast<int>(lid->m_records.size()) && !stillModified; ++i)
                stillModified = QuilCore_NvDb_GetModifiedMark(lid->m_lidHandle, i,
                                                              QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, i)) != 0;
            lid->m_isModified = stillModified;
        }
        if (!ok)
            break;
    }
    emit Signal_LockUI(false);
    return ok;
}

void NvramWorkbenchCore::CollectFields(QList<NvramFieldDesc*>* out, NvramTreeLid* lid, int recIndex, bool isTop,
                                       QList<int>* indexPath, QUIL_NVNODE node, QString prefix)
{
    CollectFieldsOf(out, lid, recIndex, isTop, indexPath, node, prefix, true);
}

void NvramWorkbenchCore::CollectFieldsOf(QList<NvramFieldDesc*>* out, NvramTreeLid* lid, int recIndex, bool isTop,
                                         QList<int>* indexPath, QUIL_NVNODE node, QString prefix, bool withValues,
                                         QList<NvramFieldDesc*>* spare, bool* alternatives)
{
    if (node == nullptr) {
        node = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, recIndex);
        if (node == nullptr)
            return;
    }
    const std::uint8_t* buffer = BufferOf(lid, recIndex);
    const int children = QuilCore_NvDb_GetChildCount(node);
    // Structures and arrays have fixed texts; a leaf's value is formatted only when wanted.
    const char* value = (withValues || children > 0) ? QuilCore_NvDb_GetValueText(m_nvramDb, node, buffer) : "";
    // The record's own structure and array nodes add no name: elements carry their own. Only a
    // node with elements is an array: a leaf whose value happens to read "array [" keeps its
    // name, or the file would not read back.
    const bool isArray = children > 0 && std::strncmp(value, "array [", 7) == 0;
    if (!isTop && !isArray) {
        if (!prefix.isEmpty())
            prefix += QLatin1Char('.');
        prefix += CachedText(QuilCore_NvDb_GetNodeName(node));
    }
    if (children > 0) {
        // A node with children and alternatives is a union (an enumeration is a leaf).
        if (alternatives && QuilCore_NvDb_GetAlternativeCount(node) > 0)
            *alternatives = true;
        for (int i = 0; i < children; ++i) {
            if (indexPath)
                indexPath->append(i);
            CollectFieldsOf(out, lid, recIndex, false, indexPath, QuilCore_NvDb_GetChild(node, i), prefix, withValues,
                            spare, alternatives);
            if (indexPath)
                indexPath->removeLast();
        }
        return;
    }
    NvramFieldDesc* field = nullptr;
    if (spare && !spare->isEmpty()) {
        field = spare->takeLast();
        if (!withValues)
            field->m_value.clear();
    } else {
        field = new NvramFieldDesc;
    }
    field->m_name = prefix;
    if (withValues)
        field->m_value = QString::fromLatin1(value);  // read before the next value text replaces it
    field->m_type = CachedText(QuilCore_NvDb_GetTypeText(m_nvramDb, node));
    field->m_size = SizeText(QuilCore_NvDb_GetNodeSize(m_nvramDb, node));
    if (indexPath)
        field->m_indexPath = *indexPath;
    else
        field->m_indexPath.clear();
    out->append(field);
}

QUIL_NVNODE NvramWorkbenchCore::NodeAt(NvramTreeLid* lid, int recIndex, const QList<int>& indexPath)
{
    QUIL_NVNODE node = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, recIndex);
    for (int i : indexPath)
        node = QuilCore_NvDb_GetChild(node, i);
    return node;
}
