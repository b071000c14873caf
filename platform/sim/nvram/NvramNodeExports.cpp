// The device command library's NVRAM database nodes as the simulated target answers them.
// Opening a database or a LID is a call worth recording (journal, faults on request); the node
// look-ups and conversions are table work inside the library and are neither recorded nor
// failed on request, so walking a tree of thousands of records costs what a library would.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/nvram/CSimNvramNodes.h"
#include "QuilCoreNvram.h"

namespace {

// Calls that cannot report a result are still recorded, like the library's table look-ups.
void Record(const char* function, int result, const std::string& detail)
{
    quilsim::JournalEntry entry;
    entry.function = function;
    entry.result = result;
    entry.detail = detail;
    CSimTarget::Instance().Journal().Append(entry);
}

}  // namespace

QUILSIM_COMMAND(QUIL_NVDB, QuilCore_NvDb_Open, (int dbStatus))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return nullptr;
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    int result = 0;
    QString detail;
    QuilNvDbObject* db = CSimNvramNodes::OpenDatabase(target, dbStatus, &result, &detail);
    call.Finish(result, detail);
    return db;
}

QUILSIM_LOOKUP(void, QuilCore_NvDb_Release, (QUIL_NVDB* db))
{
    if (db == nullptr) {
        Record(__func__, QUIL_CORE_INVALID_ARGUMENT, "db=null");
        return;
    }
    if (*db == nullptr)
        return;
    const bool released = CSimNvramNodes::ReleaseDatabase(*db);
    *db = nullptr;
    Record(__func__, released ? QUIL_CORE_OK : QUIL_CORE_INVALID_ARGUMENT,
           released ? std::string() : std::string("handle=unknown"));
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_IsValid, (QUIL_NVDB db))
{
    CSimTarget& target = CSimTarget::Instance();
    bool valid = false;
    {
        auto lock = target.Lock();
        valid = CSimNvramNodes::IsDatabaseValid(target, db);
    }
    Record(__func__, valid ? QUIL_CORE_OK : QUIL_CORE_DB_NOT_LOADED, valid ? "valid=1" : "valid=0");
    return valid ? 1 : 0;
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_NextLid, (QUIL_NVDB db, int* lidNumber))
{
    if (!CSimNvramNodes::IsDb(db))
        return nullptr;
    const auto& lids = db->snapshot->lids;
    if (db->cursor >= lids.size()) {
        db->cursor = 0;  // the next enumeration starts again
        return nullptr;
    }
    const SSimNvLidEntry& entry = lids.at(db->cursor++);
    if (lidNumber)
        *lidNumber = entry.number;
    return entry.name.constData();
}

QUILSIM_LOOKUP(void, QuilCore_NvDb_RewindLids, (QUIL_NVDB db))
{
    if (CSimNvramNodes::IsDb(db))
        db->cursor = 0;
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetSectionCount, (QUIL_NVDB db))
{
    return CSimNvramNodes::IsDb(db) ? db->snapshot->sections.size() : 0;
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetSectionName, (QUIL_NVDB db, int section))
{
    if (!CSimNvramNodes::IsDb(db) || section < 0 || section >= db->snapshot->sections.size())
        return nullptr;
    return db->snapshot->sections.at(section).constData();
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetSectionLidCount, (QUIL_NVDB db, int section))
{
    if (!CSimNvramNodes::IsDb(db) || section < 0 || section >= db->snapshot->sectionLids.size())
        return 0;
    return db->snapshot->sectionLids.at(section).size();
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetSectionLid, (QUIL_NVDB db, int section, int index, int* lidNumber))
{
    if (!CSimNvramNodes::IsDb(db) || section < 0 || section >= db->snapshot->sectionLids.size())
        return nullptr;
    const QVector<int>& members = db->snapshot->sectionLids.at(section);
    if (index < 0 || index >= members.size())
        return nullptr;
    const SSimNvLidEntry& entry = db->snapshot->lids.at(members.at(index));
    if (lidNumber)
        *lidNumber = entry.number;
    return entry.name.constData();
}

QUILSIM_COMMAND(QUIL_NVLID, QuilCore_NvDb_OpenLid, (QUIL_NVDB db, const char* lidName))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return nullptr;
    if (lidName == nullptr || !CSimNvramNodes::IsLiveDatabase(db)) {
        call.Finish(QUIL_CORE_INVALID_ARGUMENT, lidName ? QStringLiteral("db=unknown") : QStringLiteral("lid=null"));
        return nullptr;
    }
    const QString detail = QStringLiteral("lid=") + QString::fromLatin1(lidName);
    QuilNvLidObject* lid = CSimNvramNodes::OpenLid(db, lidName);
    call.Finish(lid ? QUIL_CORE_OK : QUIL_CORE_NOT_FOUND, detail);
    return lid;
}

QUILSIM_LOOKUP(void, QuilCore_NvDb_CloseLid, (QUIL_NVLID lid))
{
    if (lid == nullptr)
        return;
    std::string detail;
    if (CSimNvramNodes::IsLid(lid) && CSimNvramNodes::IsLiveLid(lid))
        detail = "lid=" + lid->lid->name.toStdString();
    const bool closed = CSimNvramNodes::CloseLid(lid);
    Record(__func__, closed ? QUIL_CORE_OK : QUIL_CORE_INVALID_ARGUMENT,
           closed ? detail : std::string("handle=unknown"));
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetRecordSize, (QUIL_NVLID lid))
{
    return CSimNvramNodes::IsLid(lid) ? lid->lid->recordSize : 0;
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetRecordCount, (QUIL_NVLID lid))
{
    return CSimNvramNodes::IsLid(lid) ? lid->lid->recordCount : 0;
}

QUILSIM_LOOKUP(QUIL_NVNODE, QuilCore_NvDb_GetRecordRoot, (QUIL_NVLID lid, int recordIndex))
{
    return CSimNvramNodes::RecordRoot(lid, recordIndex);
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetChildCount, (QUIL_NVNODE node))
{
    return CSimNvramNodes::IsNode(node) ? node->childCount : 0;
}

QUILSIM_LOOKUP(QUIL_NVNODE, QuilCore_NvDb_GetChild, (QUIL_NVNODE node, int index))
{
    return CSimNvramNodes::Child(node, index);
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetNodeName, (QUIL_NVNODE node))
{
    return CSimNvramNodes::IsNode(node) ? node->def->name.constData() : "";
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetTypeText, (QUIL_NVDB db, QUIL_NVNODE node))
{
    if (!CSimNvramNodes::IsDb(db) || !CSimNvramNodes::IsNode(node))
        return "";
    return node->def->typeText.constData();
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetNodeSize, (QUIL_NVDB db, QUIL_NVNODE node))
{
    if (!CSimNvramNodes::IsDb(db) || !CSimNvramNodes::IsNode(node))
        return 0;
    return node->def->size;
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetAlternativeCount, (QUIL_NVNODE node))
{
    return CSimNvramNodes::IsNode(node) ? node->def->alternativeNames.size() : 0;
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetAlternativeName, (QUIL_NVNODE node, int index))
{
    if (!CSimNvramNodes::IsNode(node) || index < 0 || index >= node->def->alternativeNames.size())
        return nullptr;
    return node->def->alternativeNames.at(index).constData();
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetValueText, (QUIL_NVDB db, QUIL_NVNODE node, const std::uint8_t* buffer))
{
    return CSimNvramNodes::ValueText(db, node, buffer);
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_SetValue,
               (std::uint8_t* buffer, std::uint8_t* structureChanged, QUIL_NVDB db, QUIL_NVNODE node, const char* text))
{
    return CSimNvramNodes::SetValue(buffer, structureChanged, db, node, text) ? 1 : 0;
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetModifiedMark, (QUIL_NVLID lid, int recordIndex, QUIL_NVNODE node))
{
    if (!CSimNvramNodes::IsNode(node) || node->lid != lid || node->record != recordIndex)
        return 0;
    return node->modified ? 1 : 0;
}

QUILSIM_LOOKUP(void, QuilCore_NvDb_SetModifiedMark, (QUIL_NVLID lid, int recordIndex, QUIL_NVNODE node, int mark))
{
    if (!CSimNvramNodes::IsNode(node) || node->lid != lid || node->record != recordIndex)
        return;
    node->modified = mark != 0;
}
