#include "sim/nvram/CSimNvramNodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <set>

#include "sim/nvram/CSimNvram.h"
#include "sim/base/CSimTarget.h"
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

// --- Templates ---------------------------------------------------------------------------

QByteArray LeafTypeText(const SSimNvramField& field, bool isArrayOfChars)
{
    if (!field.enumerators.isEmpty())
        return "enum " + CSimNvramDatabase::TypeName(field.type).toLatin1();
    if (field.type == ESimNvramType::Char)
        return isArrayOfChars ? QByteArray("string") : QByteArray("char");
    return CSimNvramDatabase::TypeName(field.type).toLatin1();
}

SSimNvNodeDef::EFormat LeafFormat(const SSimNvramField& field, bool whole)
{
    if (!field.enumerators.isEmpty())
        return SSimNvNodeDef::Enum;
    switch (field.type) {
    case ESimNvramType::Float:
    case ESimNvramType::Double:
        return SSimNvNodeDef::Real;
    case ESimNvramType::Char:
        return whole ? SSimNvNodeDef::String : SSimNvNodeDef::Char;
    case ESimNvramType::Bytes:
        return SSimNvNodeDef::Bytes;
    default:
        return SSimNvNodeDef::Integer;
    }
}

// How the children of a def come about, while the template is laid out breadth first.
struct SPending {
    int def = 0;
    const QVector<SSimNvramField>* members = nullptr;  // a structure's members
    const SSimNvramField* array = nullptr;             // an array's elements
    int base = 0;                                      // offset of the def in the template
};

class CTemplateBuilder {
public:
    explicit CTemplateBuilder(SSimNvTemplate* tmpl) : m_tmpl(tmpl) {}

    // The root: a structure named name over members, at offset rootOffset.
    void Build(const QByteArray& name, const QVector<SSimNvramField>& members, int rootOffset, int size)
    {
        SSimNvNodeDef root;
        root.kind = SSimNvNodeDef::Struct;
        root.name = name;
        root.typeText = "struct";
        root.fixedText = "struct";
        root.offset = rootOffset;
        root.size = size;
        m_tmpl->defs.push_back(root);
        SPending first;
        first.def = 0;
        first.members = &members;
        first.base = rootOffset;
        m_queue.push_back(first);
        while (!m_queue.empty()) {
            const SPending pending = m_queue.front();
            m_queue.pop_front();
            Expand(pending);
        }
        // Only now do the containers stay where they are.
        for (SSimNvNodeDef& def : m_tmpl->defs) {
            if (def.alternativeSet >= 0)
                def.alternatives = &m_tmpl->alternatives[static_cast<std::size_t>(def.alternativeSet)];
        }
    }

private:
    void Expand(const SPending& pending)
    {
        const int first = static_cast<int>(m_tmpl->defs.size());
        if (pending.members) {
            // The record's order: by offset (the description may declare members in any order).
            std::vector<const SSimNvramField*> members;
            for (const SSimNvramField& field : *pending.members)
                members.push_back(&field);
            std::stable_sort(members.begin(), members.end(),
                             [](const SSimNvramField* a, const SSimNvramField* b) { return a->offset < b->offset; });
            for (const SSimNvramField* field : members)
                AddField(*field, field->name.toLatin1(), pending.base + field->offset, true);
        } else {
            const SSimNvramField& field = *pending.array;
            for (int i = 0; i < field.count; ++i) {
                const QByteArray name = field.name.toLatin1() + '[' + QByteArray::number(i) + ']';
                AddField(field, name, pending.base + i * field.elementSize, false);
            }
        }
        SSimNvNodeDef& parent = m_tmpl->defs[static_cast<std::size_t>(pending.def)];
        parent.firstChild = first;
        parent.childCount = static_cast<int>(m_tmpl->defs.size()) - first;
    }

    // whole: the field as declared (an array stays an array); else one element of it.
    void AddField(const SSimNvramField& field, const QByteArray& name, int offset, bool whole)
    {
        SSimNvNodeDef def;
        def.name = name;
        def.offset = offset;
        def.type = field.type;
        const bool isArray = whole && field.count > 0;
        const int index = static_cast<int>(m_tmpl->defs.size());
        SPending pending;
        pending.def = index;
        pending.base = offset;
        if (isArray && (field.type == ESimNvramType::Char || field.type == ESimNvramType::Bytes)) {
            def.kind = SSimNvNodeDef::Leaf;
            def.format = LeafFormat(field, true);
            def.typeText = LeafTypeText(field, true);
            def.size = field.TotalSize();
        } else if (isArray) {
            def.kind = SSimNvNodeDef::Array;
            def.typeText = "array";
            def.fixedText = "array [" + QByteArray::number(field.count) + ']';
            def.size = field.TotalSize();
            pending.array = &field;
            m_queue.push_back(pending);
        } else if (field.type == ESimNvramType::Struct) {
            def.kind = SSimNvNodeDef::Struct;
            def.typeText = "struct";
            def.fixedText = "struct";
            def.size = field.elementSize;
            pending.members = &field.children;
            m_queue.push_back(pending);
        } else if (field.type == ESimNvramType::Union) {
            def.kind = SSimNvNodeDef::Union;
            def.typeText = "union";
            def.size = field.elementSize;
            def.alternativeSet = static_cast<int>(m_tmpl->alternatives.size());
            std::vector<std::unique_ptr<SSimNvTemplate>> set;
            for (const SSimNvramField& alternative : field.children) {
                def.alternativeNames << alternative.name.toLatin1();
                auto tmpl = std::make_unique<SSimNvTemplate>();
                // Alternative templates count offsets from the union's start.
                CTemplateBuilder(tmpl.get())
                    .Build(alternative.name.toLatin1(), alternative.children, alternative.offset, alternative.elementSize);
                set.push_back(std::move(tmpl));
            }
            m_tmpl->alternatives.push_back(std::move(set));
        } else {
            def.kind = SSimNvNodeDef::Leaf;
            def.format = LeafFormat(field, false);
            def.typeText = LeafTypeText(field, false);
            def.size = field.elementSize;
            for (const SSimNvramEnumerator& enumerator : field.enumerators) {
                def.alternativeNames << enumerator.name.toLatin1();
                def.enumValues << enumerator.value;
            }
        }
        m_tmpl->defs.push_back(def);
    }

    SSimNvTemplate* m_tmpl;
    std::deque<SPending> m_queue;
};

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

// --- Values --------------------------------------------------------------------------------

bool IsSigned(ESimNvramType type)
{
    return CSimNvramDatabase::IsSignedType(type);
}

// Little endian, as on the target.
std::uint64_t LoadUnsigned(const std::uint8_t* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

std::int64_t LoadSigned(const std::uint8_t* bytes, int size)
{
    std::uint64_t value = LoadUnsigned(bytes, size);
    if (size < 8 && (value >> (size * 8 - 1)) & 1u)
        value |= ~std::uint64_t(0) << (size * 8);
    return static_cast<std::int64_t>(value);
}

void StoreUnsigned(std::uint8_t* bytes, int size, std::uint64_t value)
{
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

void AppendNumber(std::string* out, std::int64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, r.ptr);
}

void AppendNumber(std::string* out, std::uint64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, r.ptr);
}

template <typename T>
void AppendReal(std::string* out, T value)
{
    if (std::isnan(value)) {
        out->append(std::signbit(value) ? "-nan" : "nan");
        return;
    }
    char buffer[40];
    // The shortest text that reads back to the same value, never in the locale's form.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, r.ptr);
}

const char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string* out, const std::uint8_t* bytes, int size)
{
    int end = size;
    while (end > 0 && bytes[end - 1] == 0)
        --end;
    for (int i = 0; i < end; ++i) {
        const std::uint8_t c = bytes[i];
        if (c == '\\') {
            out->append("\\\\");
        } else if (c >= 0x20 && c < 0x7F) {
            out->push_back(static_cast<char>(c));
        } else {
            out->append("\\x");
            out->push_back(kHex[c >> 4]);
            out->push_back(kHex[c & 0xF]);
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decimal with an optional sign, or 0x hexadecimal; the whole text.
bool ParseInteger(const char* text, ESimNvramType type, int size, std::uint64_t* bits)
{
    const char* p = text;
    const char* end = text + std::strlen(text);
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == end)
        return false;
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(p, end, magnitude, base);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    const int bitsWide = size * 8;
    if (IsSigned(type)) {
        const std::uint64_t maxPositive = (std::uint64_t(1) << (bitsWide - 1)) - 1;
        if (negative) {
            if (magnitude > maxPositive + 1)
                return false;
            *bits = ~magnitude + 1;
        } else {
            if (magnitude > maxPositive)
                return false;
            *bits = magnitude;
        }
    } else {
        if (negative && magnitude != 0)
            return false;
        if (bitsWide < 64 && magnitude > (std::uint64_t(1) << bitsWide) - 1)
            return false;
        *bits = magnitude;
    }
    return true;
}

template <typename T>
bool ParseReal(const char* text, T* value)
{
    const char* end = text + std::strlen(text);
    if (text == end || *text == '+')
        return false;
    const auto r = std::from_chars(text, end, *value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

bool Unescape(const char* text, int capacity, std::string* out)
{
    for (const char* p = text; *p; ++p) {
        if (*p != '\\') {
            out->push_back(*p);
        } else if (p[1] == '\\') {
            out->push_back('\\');
            ++p;
        } else if (p[1] == 'x' && p[2] && p[3] && HexDigit(p[2]) >= 0 && HexDigit(p[3]) >= 0) {
            out->push_back(static_cast<char>(HexDigit(p[2]) * 16 + HexDigit(p[3])));
            p += 3;
        } else {
            return false;
        }
        if (static_cast<int>(out->size()) > capacity)
            return false;
    }
    return true;
}

bool ParseHexBlock(const char* text, int size, std::uint8_t* bytes)
{
    int count = 0;
    const char* p = text;
    while (*p) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        const int high = HexDigit(p[0]);
        const int low = high >= 0 ? HexDigit(p[1]) : -1;
        if (low < 0 || count >= size)
            return false;
        bytes[count++] = static_cast<std::uint8_t>(high * 16 + low);
        p += 2;
    }
    return count == size;
}

}  // namespace

// --- Databases and LIDs -------------------------------------------------------------------

QuilNvDbObject* CSimNvramNodes::OpenDatabase(CSimTarget& target, int dbStatus, int* result, QString* detail)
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

    auto snapshot = std::make_shared<SSimNvSnapshot>();
    snapshot->database = CSimNvram::Instance().Database(target.Profile());
    for (const QString& section : snapshot->database.Sections()) {
        QVector<int> members;
        for (const QString& name : snapshot->database.LidsOfSection(section)) {
            SSimNvLidEntry entry;
            entry.name = name.toLatin1();
            entry.lid = snapshot->database.Find(name);
            // LID numbers count from 1 in database order.
            entry.number = snapshot->lids.size() + 1;
            snapshot->byName[entry.name] = snapshot->lids.size();
            members << snapshot->lids.size();
            snapshot->lids << entry;
        }
        snapshot->sections << section.toLatin1();
        snapshot->sectionLids << members;
    }

    auto* db = new QuilNvDbObject;
    db->magic = kDbMagic;
    db->serial = NextSerial();
    db->snapshot = std::move(snapshot);
    db->context = target.Session().context;
    db->databaseId = dbStatus;
    db->modem = modem;
    db->image = image;
    Register(db);
    *result = QUIL_CORE_OK;
    *detail += QStringLiteral(";lids=%1").arg(db->snapshot->lids.size());
    return db;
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
    const SSimNvramLid* entry = snapshot.lids.at(found->second).lid;
    std::shared_ptr<const SSimNvTemplate>& tmpl = snapshot.templates[key];
    if (!tmpl) {
        auto built = std::make_shared<SSimNvTemplate>();
        CTemplateBuilder(built.get()).Build(key, entry->fields, 0, entry->recordSize);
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

std::string CSimNvramNodes::FormatLeaf(const SSimNvNodeDef& def, const std::uint8_t* bytes)
{
    std::string out;
    switch (def.format) {
    case SSimNvNodeDef::Integer:
        if (IsSigned(def.type))
            AppendNumber(&out, LoadSigned(bytes, def.size));
        else
            AppendNumber(&out, LoadUnsigned(bytes, def.size));
        break;
    case SSimNvNodeDef::Enum: {
        const std::int64_t value = IsSigned(def.type) ? LoadSigned(bytes, def.size)
                                                      : static_cast<std::int64_t>(LoadUnsigned(bytes, def.size));
        const int index = def.enumValues.indexOf(value);
        if (index >= 0 && (IsSigned(def.type) || def.size < 8 || value >= 0))
            out.append(def.alternativeNames.at(index).constData());
        else if (IsSigned(def.type))
            AppendNumber(&out, value);
        else
            AppendNumber(&out, LoadUnsigned(bytes, def.size));
        break;
    }
    case SSimNvNodeDef::Real:
        if (def.size == 4) {
            float value;
            std::memcpy(&value, bytes, 4);
            AppendReal(&out, value);
        } else {
            double value;
            std::memcpy(&value, bytes, 8);
            AppendReal(&out, value);
        }
        break;
    case SSimNvNodeDef::Char:
    case SSimNvNodeDef::String:
        AppendEscaped(&out, bytes, def.size);
        break;
    case SSimNvNodeDef::Bytes:
        for (int i = 0; i < def.size; ++i) {
            if (i)
                out.push_back(' ');
            out.push_back(kHex[bytes[i] >> 4]);
            out.push_back(kHex[bytes[i] & 0xF]);
        }
        break;
    case SSimNvNodeDef::None:
        break;
    }
    return out;
}

bool CSimNvramNodes::ParseLeaf(const SSimNvNodeDef& def, const char* text, std::uint8_t* bytes)
{
    switch (def.format) {
    case SSimNvNodeDef::Enum: {
        const int index = def.alternativeNames.indexOf(QByteArray(text));
        if (index >= 0) {
            StoreUnsigned(bytes, def.size, static_cast<std::uint64_t>(def.enumValues.at(index)));
            return true;
        }
        std::uint64_t bits = 0;
        if (!ParseInteger(text, def.type, def.size, &bits))
            return false;
        StoreUnsigned(bytes, def.size, bits);
        return true;
    }
    case SSimNvNodeDef::Integer: {
        std::uint64_t bits = 0;
        if (!ParseInteger(text, def.type, def.size, &bits))
            return false;
        StoreUnsigned(bytes, def.size, bits);
        return true;
    }
    case SSimNvNodeDef::Real:
        if (def.size == 4) {
            float value = 0;
            if (!ParseReal(text, &value))
                return false;
            std::memcpy(bytes, &value, 4);
        } else {
            double value = 0;
            if (!ParseReal(text, &value))
                return false;
            std::memcpy(bytes, &value, 8);
        }
        return true;
    case SSimNvNodeDef::Char:
    case SSimNvNodeDef::String: {
        std::string raw;
        if (!Unescape(text, def.size, &raw))
            return false;
        std::memset(bytes, 0, static_cast<std::size_t>(def.size));
        std::memcpy(bytes, raw.data(), raw.size());
        return true;
    }
    case SSimNvNodeDef::Bytes: {
        std::vector<std::uint8_t> parsed(static_cast<std::size_t>(def.size));
        if (!ParseHexBlock(text, def.size, parsed.data()))
            return false;
        std::memcpy(bytes, parsed.data(), parsed.size());
        return true;
    }
    case SSimNvNodeDef::None:
        break;
    }
    return false;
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
    db->text = FormatLeaf(def, record + node->offset);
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
    if (!ParseLeaf(def, text, target))
        return false;
    if (buffer)
        std::memcpy(buffer + node->offset, target, static_cast<std::size_t>(def.size));
    return true;
}
