// The device command library's modem message database as the simulated target answers it: the
// database is opened like the NVRAM database's nodes (from the host's database token) and a
// structure is a LID of one record of it, so fields share the nodes' texts, display formats,
// modified marks and choices. Opening is recorded (journal, faults on request); the look-ups
// are table work inside the library.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/gprf/CSimMessageDatabase.h"
#include "sim/nvram/CSimNvramNodes.h"
#include "QuilCoreGprf.h"
#include "QuilCoreNvramView.h"

namespace {

bool IsMessageDb(QUIL_MSGDB db)
{
    return CSimNvramNodes::IsDb(db) && CSimNvramNodes::IsLiveDatabase(db) && db->snapshot->isMessageDatabase;
}

bool IsMessageField(QUIL_MSGFIELD field)
{
    return CSimNvramNodes::IsNode(field) && field->lid->snapshot->isMessageDatabase;
}

bool BelongsTo(QUIL_MSGDB db, QUIL_MSGFIELD field)
{
    return IsMessageDb(db) && IsMessageField(field) && field->lid->dbSerial == db->serial;
}

const SSimMessageEnum* FindEnum(QUIL_MSGDB db, const char* name)
{
    if (!IsMessageDb(db) || name == nullptr)
        return nullptr;
    const auto it = db->snapshot->messageEnums.find(QByteArray(name));
    return it == db->snapshot->messageEnums.end() ? nullptr : &it->second;
}

const SSimNvramLid* FindStruct(QUIL_MSGDB db, const char* name)
{
    if (!IsMessageDb(db) || name == nullptr)
        return nullptr;
    return db->snapshot->database.Find(QString::fromLatin1(name));
}

bool ResolveField(QUIL_MSGDB db, const char* structName, const char* fieldName, SSimNvramFieldRef* ref)
{
    const SSimNvramLid* lid = FindStruct(db, structName);
    return lid != nullptr && fieldName != nullptr &&
           CSimNvramDatabase::ResolveField(*lid, QString::fromLatin1(fieldName), ref);
}

}  // namespace

QUILSIM_COMMAND(QUIL_MSGDB, QuilCore_MsgDb_Open, (std::uint32_t dbToken))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return nullptr;
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    int result = 0;
    QString detail;
    QuilNvDbObject* db =
        CSimNvramNodes::OpenDatabaseOf(target, static_cast<int>(dbToken), &result, &detail,
                                       [&] { return CSimMessageDatabase::Instance().Snapshot(target.Profile()); });
    call.Finish(result, detail);
    return db;
}

QUILSIM_LOOKUP(void, QuilCore_MsgDb_Close, (QUIL_MSGDB * db))
{
    if (db == nullptr || *db == nullptr)
        return;
    if (IsMessageDb(*db))
        CSimNvramNodes::ReleaseDatabase(*db);
    *db = nullptr;
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetMessageIdCount, (QUIL_MSGDB db, const char* enumName))
{
    const SSimMessageEnum* items = FindEnum(db, enumName);
    return items ? items->names.size() : 0;
}

QUILSIM_LOOKUP(const char*, QuilCore_MsgDb_GetMessageIdName, (QUIL_MSGDB db, const char* enumName, int index))
{
    const SSimMessageEnum* items = FindEnum(db, enumName);
    if (items == nullptr || index < 0 || index >= items->names.size())
        return nullptr;
    return items->names.at(index).constData();
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetEnumItemCount, (QUIL_MSGDB db, const char* enumName))
{
    return QuilCore_MsgDb_GetMessageIdCount(db, enumName);
}

QUILSIM_LOOKUP(const char*, QuilCore_MsgDb_GetEnumItemName, (QUIL_MSGDB db, const char* enumName, int index))
{
    return QuilCore_MsgDb_GetMessageIdName(db, enumName, index);
}

QUILSIM_LOOKUP(std::int32_t, QuilCore_MsgDb_GetEnumValue, (QUIL_MSGDB db, const char* enumName, const char* itemName))
{
    const SSimMessageEnum* items = FindEnum(db, enumName);
    if (items == nullptr || itemName == nullptr)
        return 0;
    const int index = items->names.indexOf(QByteArray(itemName));
    return index < 0 ? 0 : items->values.at(index);
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetStructSizeByName, (QUIL_MSGDB db, const char* structName))
{
    const SSimNvramLid* lid = FindStruct(db, structName);
    return lid ? lid->recordSize : 0;
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetFieldOffset, (QUIL_MSGDB db, const char* structName, const char* fieldName))
{
    SSimNvramFieldRef ref;
    return ResolveField(db, structName, fieldName, &ref) ? ref.offset : -1;
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetFieldSize, (QUIL_MSGDB db, const char* structName, const char* fieldName))
{
    SSimNvramFieldRef ref;
    return ResolveField(db, structName, fieldName, &ref) ? ref.size : 0;
}

QUILSIM_LOOKUP(QUIL_MSGSTRUCT, QuilCore_MsgDb_GetStructHandle, (QUIL_MSGDB db, const char* structName))
{
    if (FindStruct(db, structName) == nullptr)
        return nullptr;
    return CSimNvramNodes::OpenLid(db, structName);
}

QUILSIM_LOOKUP(void, QuilCore_MsgDb_ReleaseStruct, (QUIL_MSGSTRUCT * handle))
{
    if (handle == nullptr || *handle == nullptr)
        return;
    CSimNvramNodes::CloseLid(*handle);
    *handle = nullptr;
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetStructSize, (QUIL_MSGSTRUCT handle))
{
    return CSimNvramNodes::IsLid(handle) && CSimNvramNodes::IsLiveLid(handle) ? handle->lid->recordSize : 0;
}

QUILSIM_LOOKUP(QUIL_MSGFIELD, QuilCore_MsgDb_GetRootField, (QUIL_MSGSTRUCT handle, int reserved))
{
    (void)reserved;
    if (!CSimNvramNodes::IsLiveLid(handle))
        return nullptr;
    return CSimNvramNodes::RecordRoot(handle, 0);
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetChildCount, (QUIL_MSGFIELD field))
{
    return IsMessageField(field) ? field->childCount : 0;
}

QUILSIM_LOOKUP(QUIL_MSGFIELD, QuilCore_MsgDb_GetChildField, (QUIL_MSGFIELD field, int index))
{
    return IsMessageField(field) ? CSimNvramNodes::Child(field, index) : nullptr;
}

QUILSIM_LOOKUP(const char*, QuilCore_MsgDb_GetFieldName, (QUIL_MSGFIELD field))
{
    return IsMessageField(field) ? field->def->name.constData() : "";
}

QUILSIM_LOOKUP(char, QuilCore_MsgDb_GetFieldKind, (QUIL_MSGDB db, QUIL_MSGFIELD field))
{
    if (!BelongsTo(db, field))
        return 0;
    switch (field->def->kind) {
    case SSimNvNodeDef::Struct:
        return 'S';
    case SSimNvNodeDef::Array:
        return 'A';
    case SSimNvNodeDef::Union:
        return 'C';
    case SSimNvNodeDef::Leaf:
        break;
    }
    return field->def->format == SSimNvNodeDef::Enum ? 'C' : 'E';
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_GetFieldEnumCount, (QUIL_MSGFIELD field))
{
    return IsMessageField(field) ? field->def->alternativeNames.size() : 0;
}

QUILSIM_LOOKUP(const char*, QuilCore_MsgDb_GetFieldEnumItem, (QUIL_MSGFIELD field, int index))
{
    if (!IsMessageField(field) || index < 0 || index >= field->def->alternativeNames.size())
        return nullptr;
    return field->def->alternativeNames.at(index).constData();
}

QUILSIM_LOOKUP(const char*, QuilCore_MsgDb_GetFieldValueText,
               (QUIL_MSGDB db, QUIL_MSGFIELD field, const std::uint8_t* buffer))
{
    // Structures and arrays have no value of their own: their fields show it.
    if (!BelongsTo(db, field) || field->def->kind == SSimNvNodeDef::Struct ||
        field->def->kind == SSimNvNodeDef::Array)
        return "";
    return QuilCore_NvDb_GetDisplayText(db, field, buffer);
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_IsFieldModified, (QUIL_MSGFIELD field))
{
    return IsMessageField(field) && field->modified ? 1 : 0;
}

QUILSIM_LOOKUP(void, QuilCore_MsgDb_SetFieldModified, (QUIL_MSGFIELD field, int modified))
{
    if (IsMessageField(field))
        field->modified = modified != 0;
}

QUILSIM_LOOKUP(void, QuilCore_MsgDb_SetFieldDisplayFormat, (QUIL_MSGFIELD field, char format))
{
    if (IsMessageField(field))
        QuilCore_NvDb_SetDisplayFormat(field, format);
}

QUILSIM_LOOKUP(int, QuilCore_MsgDb_SetFieldValueText,
               (std::uint8_t * buffer, std::uint8_t* layoutChanged, QUIL_MSGDB db, QUIL_MSGFIELD field,
                const char* text))
{
    if (layoutChanged)
        *layoutChanged = 0;
    if (!BelongsTo(db, field) || buffer == nullptr)
        return 0;
    return QuilCore_NvDb_SetDisplayText(buffer, layoutChanged, db, field, text);
}
