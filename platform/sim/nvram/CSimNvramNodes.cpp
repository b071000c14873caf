#include "sim/nvram/CSimNvramNodes.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <set>

#include "sim/base/CSimTarget.h"
#include "sim/nvram/CSimNvTemplateBuilder.h"
#include "sim/nvram/CSimNvValueText.h"
#include "sim/nvram/CSimNvram.h"
#include "QuilCore.h"

namespace {


// Handles the library gave out and has not taken back, so a second release or close of the
// same handle is recognised instead of freeing twice.
std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<const void*>& Registry()
{
    static std::set<const void*> live;
    return live;
}

void Register(const void* handle)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().insert(handle);
}

bool Unregister(const void* handle)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return Registry().erase(handle) > 0;
}

bool IsRegistered(const void* handle)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return Registry().count(handle) > 0;
}

std::uint64_t NextSerial()
{
    static std::uint64_t serial = 0;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return ++serial;
}

// --- Record trees ------------------------------------------------------------------------

QuilNvNodeObject* Instantiate(QuilNvLidObject* lid, const SSimNvTemplate& tmpl, int base, int record)
{
    const std::size_t count = tmpl.defs.size();
    std::unique_ptr<QuilNvNodeObject[]> block(new QuilNvNodeObject[count]);
    QuilNvNodeObject* nodes = block.get();
    lid->blocks.push_back(std::move(block));
    for (std::size_t i = 0; i < count; ++i) {
        const SSimNvNodeDef& def = tmpl.defs[i];
        QuilNvNodeObject& node = nodes[i];
        node.magic = CSimNvramNodes::kNodeMagic;
        node.def = &def;
        node.lid = lid;
        node.record = record;
        node.offset = base + def.offset;
        node.children = def.childCount > 0 ? nodes + def.firstChild : nullptr;
        node.childCount = def.childCount;
    }
    for (std::size_t i = 0; i < count; ++i) {
        QuilNvNodeObject& node = nodes[i];
        if (node.def->kind != SSimNvNodeDef::Union)
            continue;
        const auto& set = *node.def->alternatives;
        node.alternativeRoots.reset(new QuilNvNodeObject*[set.size()]());
        if (set.empty())
            continue;
        node.alternativeRoots[0] = Instantiate(lid, *set[0], node.offset, record);
        node.children = node.alternativeRoots[0];
        node.childCount = 1;
    }
    return nodes;
}

}  // namespace

// --- Databases and LIDs -------------------------------------------------------------------

namespace {

// Null with *result set when the status does not name the database loaded for the active modem
// and image of the live connection.
QuilNvDbObject* OpenSnapshot(CSimTarget& target, int dbStatus, int* result, QString* detail,
                             const std::function<std::shared_ptr<SSimNvSnapshot>()>& makeSnapshot)
{
    const int modem = target.ActiveModem();
    const int image = target.ActiveImage(modem);
    *detail = QStringLiteral("status=%1;md=%2;image=%3").arg(dbStatus).arg(modem).arg(image);
    if (target.Session().context == nullptr) {
        *result = QUIL_CORE_NOT_CONNECTED;
        return nullptr;
    }
    const auto it = target.Session().databases.constFind(qMakePair(modem, image));
    if (dbStatus == 0 || it == target.Session().databases.cend() || it->id != dbStatus) {
        *result = QUIL_CORE_DB_NOT_LOADED;
        return nullptr;
    }
    auto* db = new QuilNvDbObject;
    db->magic = CSimNvramNodes::kDbMagic;
    db->serial = NextSerial();
    db->snapshot = makeSnapshot();
    db->context = target.Session().context;
    db->databaseId = dbStatus;
    db->modem = modem;
    db->image = image;
    Register(db);
    *result = QUIL_CORE_OK;
    *detail += QStringLiteral(";lids=%1").arg(db->snapshot->lids.size());
    return db;
}

}  // namespace

std::shared_ptr<SSimNvSnapshot> CSimNvramNodes::MakeSnapshot(const CSimNvramDatabase& database)
{
    auto snapshot = std::make_shared<SSimNvSnapshot>();
    snapshot->database = database;
    for (const QString& section : snapshot->database.Sections()) {
        QVector<int> members;
        for (const QString& name : snapshot->database.LidsOfSection(section)) {
            SSimNvLidEntry entry;
            entry.name = name.toLatin1();
            // LID numbers count from 1 in database order.
            entry.number = snapshot->lids.size() + 1;
            snapshot->byName[entry.name] = snapshot->lids.size();
            members << snapshot->lids.size();
            snapshot->lids << entry;
        }
        snapshot->sections << section.toLatin1();
        snapshot->sectionLids << members;
    }
    return snapshot;
}

QuilNvDbObject* CSimNvramNodes::OpenDatabase(CSimTarget& target, int dbStatus, int* result, QString* detail)
{
    return OpenSnapshot(target, dbStatus, result, detail,
                        [&] { return MakeSnapshot(CSimNvram::Instance().Database(target.Profile())); });
}

QuilNvDbObject* CSimNvramNodes::OpenDatabaseOf(CSimTarget& target, int dbStatus, int* result, QString* detail,
                                               const std::function<std::shared_ptr<SSimNvSnapshot>()>& makeSnapshot)
{
    return OpenSnapshot(target, dbStatus, result, detail, makeSnapshot);
}

bool CSimNvramNodes::IsLiveDatabase(const QuilNvDbObject* db)
{
    return db != nullptr && IsRegistered(db);
}

bool CSimNvramNodes::IsDatabaseValid(CSimTarget& target, const QuilNvDbObject* db)
{
    if (!IsLiveDatabase(db) || !target.IsLive(db->context))
        return false;
    const auto it = target.Session().databases.constFind(qMakePair(db->modem, db->image));
    return it != target.Session().databases.cend() && it->id == db->databaseId;
}

bool CSimNvramNodes::ReleaseDatabase(QuilNvDbObject* db)
{
    if (db == nullptr || !Unregister(db))
        return false;
    db->magic = 0;
    delete db;
    return true;
}

bool CSimNvramNodes::IsLiveLid(const QuilNvLidObject* lid)
{
    return lid != nullptr && IsRegistered(lid);
}

QuilNvLidObject* CSimNvramNodes::OpenLid(QuilNvDbObject* db, const char* name)
{
    const QByteArray key(name);
    SSimNvSnapshot& snapshot = *db->snapshot;
    const auto found = snapshot.byName.find(key);
    if (found == snapshot.byName.end())
        return nullptr;
    const SSimNvramLid* entry = snapshot.database.Find(QString::fromLatin1(key));
    if (entry == nullptr)
        return nullptr;
    std::shared_ptr<const SSimNvTemplate>& tmpl = snapshot.templates[key];
    if (!tmpl) {
        auto built = std::make_shared<SSimNvTemplate>();
        CSimNvTemplateBuilder(built.get()).Build(key, entry->fields, 0, entry->recordSize);
        tmpl = std::move(built);
    }
    auto* lid = new QuilNvLidObject;
    lid->magic = kLidMagic;
    lid->dbSerial = db->serial;
    lid->snapshot = db->snapshot;
    lid->tmpl = tmpl;
    lid->lid = entry;
    lid->roots.assign(static_cast<std::size_t>(entry->recordCount), nullptr);
    Register(lid);
    return lid;
}

bool CSimNvramNodes::CloseLid(QuilNvLidObject* lid)
{
    if (lid == nullptr || !Unregister(lid))
        return false;
    lid->magic = 0;
    delete lid;
    return true;
}

// --- Nodes ---------------------------------------------------------------------------------

QuilNvNodeObject* CSimNvramNodes::RecordRoot(QuilNvLidObject* lid, int record)
{
    if (!IsLid(lid) || record < 0 || record >= static_cast<int>(lid->roots.size()))
        return nullptr;
    std::lock_guard<std::mutex> lock(lid->buildLock);
    QuilNvNodeObject*& root = lid->roots[static_cast<std::size_t>(record)];
    if (root == nullptr)
        root = Instantiate(lid, *lid->tmpl, 0, record);
    return root;
}

QuilNvNodeObject* CSimNvramNodes::Child(QuilNvNodeObject* node, int index)
{
    if (!IsNode(node) || index < 0 || index >= node->childCount)
        return nullptr;
    return node->children + index;
}

const char* CSimNvramNodes::ValueText(QuilNvDbObject* db, const QuilNvNodeObject* node, const std::uint8_t* buffer)
{
    if (!IsDb(db) || !IsNode(node) || node->lid->dbSerial != db->serial)
        return "";
    const SSimNvNodeDef& def = *node->def;
    switch (def.kind) {
    case SSimNvNodeDef::Struct:
    case SSimNvNodeDef::Array:
        return def.fixedText.constData();
    case SSimNvNodeDef::Union:
        return def.alternativeNames.isEmpty() ? "" : def.alternativeNames.at(node->chosen).constData();
    case SSimNvNodeDef::Leaf:
        break;
    }
    const std::uint8_t* record =
        buffer ? buffer : reinterpret_cast<const std::uint8_t*>(node->lid->lid->defaultRecord.constData());
    db->text = CSimNvValueText::Format(def, record + node->offset);
    return db->text.c_str();
}

bool CSimNvramNodes::SetValue(std::uint8_t* buffer, std::uint8_t* structureChanged, QuilNvDbObject* db,
                              QuilNvNodeObject* node, const char* text)
{
    if (structureChanged)
        *structureChanged = 0;
    if (!IsDb(db) || !IsNode(node) || text == nullptr || node->lid->dbSerial != db->serial)
        return false;
    const SSimNvNodeDef& def = *node->def;
    if (def.kind == SSimNvNodeDef::Union) {
        const int index = def.alternativeNames.indexOf(QByteArray(text));
        if (index < 0)
            return false;
        if (index != node->chosen) {
            // The other alternative's nodes stay alive (callers may hold them), only unlinked.
            std::lock_guard<std::mutex> lock(node->lid->buildLock);
            QuilNvNodeObject*& root = node->alternativeRoots[static_cast<std::size_t>(index)];
            if (root == nullptr)
                root = Instantiate(node->lid, *(*def.alternatives)[static_cast<std::size_t>(index)], node->offset,
                                   node->record);
            node->children = root;
            node->childCount = 1;
            node->chosen = index;
            if (structureChanged)
                *structureChanged = 1;
        }
        return true;
    }
    if (def.kind != SSimNvNodeDef::Leaf)
        return false;
    // Parse into a scratch copy first: a refused text leaves the buffer as it was.
    std::uint8_t scratch[64];
    std::vector<std::uint8_t> large;
    std::uint8_t* target = scratch;
    if (def.size > static_cast<int>(sizeof scratch)) {
        large.resize(static_cast<std::size_t>(def.size));
        target = large.data();
    }
    if (!CSimNvValueText::Parse(def, text, target))
        return false;
    if (buffer)
        std::memcpy(buffer + node->offset, target, static_cast<std::size_t>(def.size));
    return true;
}
