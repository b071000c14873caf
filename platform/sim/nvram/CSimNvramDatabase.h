#pragma once
// The NVRAM database of the simulated handset: every LID with its record size, record count,
// the section it belongs to, the content of a record never written, and its field tree (names,
// types, offsets, sizes, arrays, structures). Built from the built-in description, extended or
// overridden by the profile's [NvramLid <name>] sections (format in the README).
//
// Field names follow the database's rules: an array element is "name[index]", a structure
// member "struct.member", an element of an array of structures "name[index].member", a member
// of a union's alternative "union.alternative.member".
#include <memory>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Bytes: an opaque byte block (always an array). Union: its children are the alternatives
// (structures), all starting at the union's offset.
enum class ESimNvramType { UInt8, Int8, UInt16, Int16, UInt32, Int32, UInt64, Int64, Float, Double, Char, Struct,
                           Bytes, Union };

// One named value of an enumerated integer field.
struct SSimNvramEnumerator {
    QString name;
    qint64 value = 0;
};

struct SSimNvramField {
    QString name;  // one path segment
    ESimNvramType type = ESimNvramType::UInt8;
    QVector<SSimNvramEnumerator> enumerators;  // an enumerated integer field: its names
    int offset = 0;       // from the start of the enclosing structure element (or the record)
    int elementSize = 0;  // bytes of one element (a structure: its stride)
    int count = 0;        // array length; 0 for a single value
    QVector<SSimNvramField> children;  // members of a structure

    int TotalSize() const { return count > 0 ? elementSize * count : elementSize; }
};

struct SSimNvramLid {
    QString name;
    QString section;  // the group the LID is listed under
    int recordSize = 0;
    int recordCount = 1;
    QByteArray defaultRecord;  // content of a record never written (recordSize bytes)
    QVector<SSimNvramField> fields;
};

// Where one named field lies in a record.
struct SSimNvramFieldRef {
    ESimNvramType type = ESimNvramType::UInt8;
    int offset = 0;
    int size = 0;
    bool isScalar = false;  // a single value of a numeric or char type (not an array or structure)
};

class CSimNvramDatabase {
public:
    // Section and key values by lower-case section and key names, every occurrence of a key.
    using RawSections = QMap<QString, QMap<QString, QStringList>>;

    static constexpr int kMaxRecordSize = 65535;
    static constexpr int kMaxRecordCount = 65535;
    static constexpr const char* kLidSectionPrefix = "nvramlid ";

    // The built-in description, in the profile's format, in texts that describe LIDs of their
    // own. A database applied on demand keeps the texts it was made from.
    static int BuiltInPieceCount();
    static QByteArray BuiltInPiece(int index);
    static bool ParseIniText(const QByteArray& text, RawSections* raw);

    // Applies every [NvramLid <name>] section of raw: adds or replaces the LID, or removes it
    // ("Remove = true"). A section that cannot be used is skipped and described in warnings;
    // the LIDs before and after it still apply.
    void Apply(const RawSections& raw, QStringList* warnings);
    // The same for the sections of a text read as ParseIniText reads it, with each LID's keys
    // read and checked only when Find first asks for that LID: a console or host run asks for
    // a few dozen of the built-in database's hundreds. Names, sections and removals apply at
    // once, so the list of LIDs and their sections is the one Apply makes. Only for texts whose
    // every LID section can be used (the built-in ones are checked by the tests): one that
    // cannot is not found when asked for, where Apply would have kept an earlier LID of its name.
    void ApplyOnDemand(const QByteArray& text, QStringList* warnings);

    // Adds or replaces a LID described elsewhere (already checked).
    void Add(const SSimNvramLid& lid);

    // Safe from several threads at once, also on copies of one database.
    const SSimNvramLid* Find(const QString& lid) const;
    QStringList LidNames() const { return m_lids.keys(); }
    int LidCount() const { return m_lids.size(); }

    // LIDs grouped by section: sections in name order, LIDs by name within each.
    QStringList Sections() const;
    QStringList LidsOfSection(const QString& section) const;

    static bool ResolveField(const SSimNvramLid& lid, const QString& fieldName, SSimNvramFieldRef* ref);
    static bool IsIntegerType(ESimNvramType type);
    static bool IsSignedType(ESimNvramType type);
    static int TypeSize(ESimNvramType type);
    static bool ParseType(const QString& text, ESimNvramType* type);
    static QString TypeName(ESimNvramType type);

    // One LID as the database keeps it (internal; public for the helpers that make entries).
    struct SEntry;

private:
    // Entries never change once made (an entry read on demand fills itself in once), so copies
    // of a database share them.
    QMap<QString, std::shared_ptr<const SEntry>> m_lids;  // by LID name
};
