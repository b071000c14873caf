#pragma once
// The NVRAM database as a tree of nodes per record, behind the QuilCore_NvDb_* calls: opened
// databases, opened LIDs, node trees with their texts, value conversions and modified marks.
//
// An opened database holds a snapshot of the target's database description (the same
// description the record and field calls answer from), so a later profile change never pulls
// the tree away from under a caller. Each LID gets a template of its tree (names, kinds,
// offsets, texts) on first open; a record's nodes are one block copied from that template, so a
// tree of thousands of records costs one allocation per record. The node calls take no lock
// and are not journaled: they are look-ups inside the library, used by one thread per handle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QVector>

#include "sim/nvram/CSimNvramDatabase.h"
#include "QuilCoreNvram.h"

class CSimTarget;

struct SSimNvTemplate;

// Shared by all records of a LID.
struct SSimNvNodeDef {
    enum EKind { Leaf, Struct, Array, Union };
    enum EFormat { Integer, Real, Char, String, Bytes, Enum, None };

    EKind kind = Leaf;
    EFormat format = None;
    ESimNvramType type = ESimNvramType::UInt8;  // a leaf's value type (a string's: Char)
    QByteArray name;
    QByteArray typeText;
    QByteArray fixedText;  // the value text of structures and arrays
    int size = 0;
    int offset = 0;  // relative to the root of its template
    int firstChild = 0;
    int childCount = 0;
    QVector<QByteArray> alternativeNames;  // a union's alternatives, an enum's names
    QVector<qint64> enumValues;            // in the order of alternativeNames
    int alternativeSet = -1;               // a union: index of its alternative templates
    const std::vector<std::unique_ptr<SSimNvTemplate>>* alternatives = nullptr;  // a union's, set once built
};

// The tree of one structure: defs[0] is the root, a node's children are contiguous.
struct SSimNvTemplate {
    std::vector<SSimNvNodeDef> defs;
    // Per union of this template (SSimNvNodeDef::alternativeSet): one template per alternative.
    std::vector<std::vector<std::unique_ptr<SSimNvTemplate>>> alternatives;
};

// The named items of one enumeration of the message database (CSimMessageDatabase).
struct SSimMessageEnum {
    QVector<QByteArray> names;
    QVector<std::int32_t> values;
};

// A LID of an opened database; its description is the snapshot's database.Find(name), read
// when the LID is opened (a database of hundreds of LIDs is opened to walk a few).
struct SSimNvLidEntry {
    QByteArray name;
    int number = 0;
};

// What one opened database sees: the description and the order of its LIDs.
struct SSimNvSnapshot {
    CSimNvramDatabase database;
    QVector<QByteArray> sections;
    QVector<QVector<int>> sectionLids;  // indices into lids
    QVector<SSimNvLidEntry> lids;       // database order
    std::map<QByteArray, int> byName;
    std::map<QByteArray, std::shared_ptr<const SSimNvTemplate>> templates;  // built on first open
    // A message database: its LIDs are the message structures (one record each), and it has
    // enumerations of its own.
    bool isMessageDatabase = false;
    std::map<QByteArray, SSimMessageEnum> messageEnums;
};

struct QuilNvNodeObject {
    std::uint32_t magic = 0;
    const SSimNvNodeDef* def = nullptr;
    QuilNvLidObject* lid = nullptr;
    int record = 0;
    int offset = 0;  // in the record
    QuilNvNodeObject* children = nullptr;
    int childCount = 0;
    bool modified = false;
    char displayFormat = 0;  // 'D', 'H' or 'C' as a front end chose it; 0: the leaf's own
    int chosen = 0;                                        // a union's alternative
    std::unique_ptr<QuilNvNodeObject*[]> alternativeRoots;  // a union's instantiated alternatives
};

struct QuilNvLidObject {
    std::uint32_t magic = 0;
    std::uint64_t dbSerial = 0;  // the database handle that opened it
    std::shared_ptr<SSimNvSnapshot> snapshot;
    std::shared_ptr<const SSimNvTemplate> tmpl;
    const SSimNvramLid* lid = nullptr;
    std::vector<QuilNvNodeObject*> roots;  // per record, built on first use
    std::vector<std::unique_ptr<QuilNvNodeObject[]>> blocks;
    // A front end may walk one LID from its GUI thread and a worker at once: nodes built on
    // first use are built under this lock.
    std::mutex buildLock;
};

struct QuilNvDbObject {
    std::uint32_t magic = 0;
    std::uint64_t serial = 0;
    std::shared_ptr<SSimNvSnapshot> snapshot;
    QuilContext context = nullptr;
    int databaseId = 0;
    int modem = 0;
    int image = 0;
    int cursor = 0;  // next LID of the enumeration
    std::string text;  // the last value text
};

class CSimNvramNodes {
public:
    static constexpr std::uint32_t kDbMagic = 0x4E564442;    // "NVDB"
    static constexpr std::uint32_t kLidMagic = 0x4E564C44;   // "NVLD"
    static constexpr std::uint32_t kNodeMagic = 0x4E564E44;  // "NVND"

    // Needs CSimTarget::Lock() held. Null with *result and *detail set when the status does not
    // name the database loaded for the active modem and image of the live connection.
    static QuilNvDbObject* OpenDatabase(CSimTarget& target, int dbStatus, int* result, QString* detail);
    // The same for another description of that modem database (the message database of
    // sim/gprf): its snapshot made by makeSnapshot.
    static QuilNvDbObject* OpenDatabaseOf(CSimTarget& target, int dbStatus, int* result, QString* detail,
                                          const std::function<std::shared_ptr<SSimNvSnapshot>()>& makeSnapshot);
    // A snapshot of a description: its sections and LIDs in database order.
    static std::shared_ptr<SSimNvSnapshot> MakeSnapshot(const CSimNvramDatabase& database);
    static bool IsDatabaseValid(CSimTarget& target, const QuilNvDbObject* db);
    // False when the handle is not a live one (already released, never opened).
    static bool ReleaseDatabase(QuilNvDbObject* db);
    static bool IsLiveDatabase(const QuilNvDbObject* db);

    static QuilNvLidObject* OpenLid(QuilNvDbObject* db, const char* name);
    static bool CloseLid(QuilNvLidObject* lid);
    static bool IsLiveLid(const QuilNvLidObject* lid);

    static QuilNvNodeObject* RecordRoot(QuilNvLidObject* lid, int record);
    static QuilNvNodeObject* Child(QuilNvNodeObject* node, int index);
    static const char* ValueText(QuilNvDbObject* db, const QuilNvNodeObject* node, const std::uint8_t* buffer);
    static bool SetValue(std::uint8_t* buffer, std::uint8_t* structureChanged, QuilNvDbObject* db, QuilNvNodeObject* node,
                         const char* text);

    static bool IsNode(const QuilNvNodeObject* node) { return node != nullptr && node->magic == kNodeMagic; }
    static bool IsLid(const QuilNvLidObject* lid) { return lid != nullptr && lid->magic == kLidMagic; }
    static bool IsDb(const QuilNvDbObject* db) { return db != nullptr && db->magic == kDbMagic; }
};
