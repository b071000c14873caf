#include "sim/nvram/CSimNvramDatabase.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

#include <QRegularExpression>

#include "sim/items/CSimGsmItems.h"
#include "sim/items/CSimGsmTxItems.h"
#include "sim/items/CSimTdscdmaItems.h"
#include "sim/items/CSimWcdmaItems.h"
#include "sim/nvram/CSimNvramCatalog.h"
#include "sim/nvram/CSimNvramLidParser.h"

namespace {

// The LIDs every simulated handset has unless its profile says otherwise. Same format as the
// profile's sections (the README, "NVRAM database").
const char kBuiltInDatabase[] = R"INI(
[NvramLid NVRAM_EF_IMEI_IMEISV_LID]
Section = General
Size = 10
Records = 2
; 15 IMEI digits as packed BCD, low nibble first, 0xF after the last digit
Field = imei, uint8, 0, 8
Field = svn, uint8, 8
Field = reserved, uint8, 9

[NvramLid NVRAM_EF_BARCODE_NUM_LID]
Section = General
Size = 64
Field = nvram_ef_barcode_num, char, 0, 64

[NvramLid NVRAM_EF_GPS_CO_CLOCK_DATA_LID]
Section = General
Size = 24
Field = C0, float, 0
Field = C1, float, 4
Field = initU, float, 8
Field = lastU, float, 12
Field = reserved, uint8, 16, 8

[NvramLid NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID]
Section = GSM
Size = 4
Field = cload_freq_offset, int32, 0

[NvramLid NVRAM_EF_L1_TXIQ_LID]
Section = GSM
Size = 56
Struct = BBTXParameters, 0
Field = BBTXParameters.bbtx_common_mode_voltage, uint8, 0
Field = BBTXParameters.bbtx_gain, uint8, 1
Field = BBTXParameters.bbtx_calrcsel, uint8, 2
Field = BBTXParameters.bbtx_trimI, int8, 3
Field = BBTXParameters.bbtx_trimQ, int8, 4
Field = BBTXParameters.bbtx_dccoarseI, int8, 5
Field = BBTXParameters.bbtx_dccoarseQ, int8, 6
Field = BBTXParameters.bbtx_offsetI, int8, 7
Field = BBTXParameters.bbtx_offsetQ, int8, 8
Field = BBTXParameters.bbtx_isCalibrated, uint8, 9
Field = BBTXParameters.reserved10, uint8, 10, 2
Field = BBTXParameters.apc_bat_low_voltage, int32, 12
Field = BBTXParameters.apc_bat_high_voltage, int32, 16
Field = BBTXParameters.apc_bat_low_temperature, int32, 20
Field = BBTXParameters.apc_bat_high_temperature, int32, 24
Field = BBTXParameters.bbtx_common_mode_voltage_h, uint8, 28
Field = BBTXParameters.bbtx_gain_h, uint8, 29
Field = BBTXParameters.bbtx_calrcsel_h, uint8, 30
Field = BBTXParameters.bbtx_trimI_h, int8, 31
Field = BBTXParameters.bbtx_trimQ_h, int8, 32
Field = BBTXParameters.bbtx_dccoarseI_h, int8, 33
Field = BBTXParameters.bbtx_dccoarseQ_h, int8, 34
Field = BBTXParameters.bbtx_offsetI_h, int8, 35
Field = BBTXParameters.bbtx_offsetQ_h, int8, 36
Field = BBTXParameters.bbtx_phsel, int8, 37
Field = BBTXParameters.bbtx_phsel_h, int8, 38
Field = BBTXParameters.reserved39, uint8, 39
Struct = BBTXExtension, 40
Field = BBTXExtension.apc_bat_ultra_low_voltage, int32, 0
Field = BBTXExtension.apc_bat_ultra_high_voltage, int32, 4
Field = BBTXExtension.apc_bat_ultra_low_temperature, int32, 8
Field = BBTXExtension.apc_bat_ultra_high_temperature, int32, 12
Default = 03 05 02 fd 04 01 ff 08 fb bf 00 00 40 e1 33 00 40 16 40 00 f0 d8 ff ff 60 ea 00 00 02 06 01 fe 03 00 01 f9 04 03 fe 00 a0 5a 32 00 30 60 42 00 e0 b1 ff ff 70 11 01 00

[NvramLid NVRAM_EF_L1_GMSK_TX_POWER_ROLLBACK_TABLE_LID]
Section = GSM
Size = 20
; per band GSM450 .. PCS1900 the rollback for 2, 3, 4 and 5 TX slots, one signed byte each
Field = tx_power_rollback, uint32, 0, 5

[NvramLid NVRAM_EF_L1_EPSK_TX_POWER_ROLLBACK_TABLE_LID]
Section = GSM
Size = 20
Field = tx_power_rollback, uint32, 0, 5
)INI";

bool ParseBool(const QString& text, bool* value)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("on") || t == QLatin1String("1")) {
        *value = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("off") ||
        t == QLatin1String("0")) {
        *value = false;
        return true;
    }
    return false;
}

const SSimNvramField* FindNamedField(const QVector<SSimNvramField>& fields, const QString& name)
{
    for (const SSimNvramField& field : fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

const char* IniEnd(const QByteArray& text)
{
    const int nul = text.indexOf('\0');
    return text.constData() + (nul < 0 ? text.size() : nul);
}

// The text between two pointers, white space taken off both ends.
QString IniText(const char* begin, const char* end)
{
    return QString::fromUtf8(begin, static_cast<int>(end - begin)).trimmed();
}

// Where the lines of an INI text start and end: after a UTF-8 byte-order mark, and at the first
// NUL (the text ends there, as it does for the INI reader).
const char* IniBegin(const QByteArray& text)
{
    const char* p = text.constData();
    if (text.size() >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    return std::min(p, IniEnd(text));
}

// Reads the lines from p to end as the profile's INI reader reads a file (comment lines, no
// multi-line values), without building its case-insensitive tree: a test program and every
// console and host run read the built-in texts, hundreds of LIDs, on their first NVRAM call,
// and that tree took most of it. onSection(line, next line, name begin, name end) for each
// section line; onKey(key begin, key end, value begin, value end) for each key line, both
// untrimmed; other lines are skipped.
template <typename OnSection, typename OnKey>
void ScanIniLines(const char* p, const char* const end, OnSection onSection, OnKey onKey)
{
    while (p < end) {
        const char* const line = p;
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        const char* c = p;
        p = lineEnd < end ? lineEnd + 1 : end;
        while (c < lineEnd && (*c == ' ' || *c == '\t'))
            ++c;
        if (c == lineEnd || *c == ';' || *c == '#')
            continue;
        if (*c == '[') {
            const char* close = c + 1;
            while (close < lineEnd && *close != ']')
                ++close;
            if (close == lineEnd)
                continue;  // no closing bracket: not a section line
            onSection(line, p, c + 1, close);
            continue;
        }
        const char* equals = c;
        while (equals < lineEnd && *equals != '=')
            ++equals;
        if (equals == lineEnd || equals == c)
            continue;  // no value, or no key
        onKey(c, equals, equals + 1, lineEnd);
    }
}

// Whether an untrimmed key names word (lower case), as IniText(key).toLower() == word decides.
bool IsIniKey(const char* begin, const char* end, const char* word)
{
    for (const char* c = begin; c < end; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80)
            return IniText(begin, end).toLower() == QLatin1String(word);
    }
    // ASCII: the white space QString::trimmed takes, and only A to Z change case.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (begin < end && isSpace(*begin))
        ++begin;
    while (end > begin && isSpace(end[-1]))
        --end;
    const std::size_t length = std::strlen(word);
    return static_cast<std::size_t>(end - begin) == length && qstrnicmp(begin, word, static_cast<uint>(length)) == 0;
}

}  // namespace

namespace {

using TBuiltInPiece = QByteArray (*)();

QByteArray WrittenOutLids()
{
    return QByteArray(kBuiltInDatabase);
}

// The LIDs the items use are written out; the rest of a realistic database is generated.
constexpr TBuiltInPiece kBuiltInPieces[] = {WrittenOutLids,           CSimGsmItems::NvramLidText,
                                            CSimGsmTxItems::NvramLidText, CSimTdscdmaItems::NvramLidText,
                                            CSimWcdmaItems::LidText,  CSimNvramCatalog::GeneratedText};

}  // namespace

int CSimNvramDatabase::BuiltInPieceCount()
{
    return static_cast<int>(std::size(kBuiltInPieces));
}

QByteArray CSimNvramDatabase::BuiltInPiece(int index)
{
    return index >= 0 && index < BuiltInPieceCount() ? kBuiltInPieces[index]() : QByteArray();
}

bool CSimNvramDatabase::ParseIniText(const QByteArray& text, RawSections* raw)
{
    QString section;  // keys before the first section belong to the unnamed one
    QMap<QString, QStringList>* keys = nullptr;
    ScanIniLines(
        IniBegin(text), IniEnd(text),
        [&](const char*, const char*, const char* nameBegin, const char* nameEnd) {
            section = IniText(nameBegin, nameEnd).toLower();
            keys = nullptr;
        },
        [&](const char* keyBegin, const char* keyEnd, const char* valueBegin, const char* valueEnd) {
            if (keys == nullptr)
                keys = &(*raw)[section];
            (*keys)[IniText(keyBegin, keyEnd).toLower()] << IniText(valueBegin, valueEnd);
        });
    return true;
}

bool CSimNvramDatabase::ParseType(const QString& text, ESimNvramType* type)
{
    static const QMap<QString, ESimNvramType> names = {
        {QStringLiteral("uint8"), ESimNvramType::UInt8},   {QStringLiteral("int8"), ESimNvramType::Int8},
        {QStringLiteral("uint16"), ESimNvramType::UInt16}, {QStringLiteral("int16"), ESimNvramType::Int16},
        {QStringLiteral("uint32"), ESimNvramType::UInt32}, {QStringLiteral("int32"), ESimNvramType::Int32},
        {QStringLiteral("uint64"), ESimNvramType::UInt64}, {QStringLiteral("int64"), ESimNvramType::Int64},
        {QStringLiteral("float"), ESimNvramType::Float},   {QStringLiteral("double"), ESimNvramType::Double},
        {QStringLiteral("char"), ESimNvramType::Char},     {QStringLiteral("bytes"), ESimNvramType::Bytes},
    };
    const auto it = names.constFind(text.trimmed().toLower());
    if (it == names.cend())
        return false;
    *type = it.value();
    return true;
}

QString CSimNvramDatabase::TypeName(ESimNvramType type)
{
    switch (type) {
    case ESimNvramType::UInt8:
        return QStringLiteral("uint8");
    case ESimNvramType::Int8:
        return QStringLiteral("int8");
    case ESimNvramType::UInt16:
        return QStringLiteral("uint16");
    case ESimNvramType::Int16:
        return QStringLiteral("int16");
    case ESimNvramType::UInt32:
        return QStringLiteral("uint32");
    case ESimNvramType::Int32:
        return QStringLiteral("int32");
    case ESimNvramType::UInt64:
        return QStringLiteral("uint64");
    case ESimNvramType::Int64:
        return QStringLiteral("int64");
    case ESimNvramType::Float:
        return QStringLiteral("float");
    case ESimNvramType::Double:
        return QStringLiteral("double");
    case ESimNvramType::Char:
        return QStringLiteral("char");
    case ESimNvramType::Struct:
        return QStringLiteral("struct");
    case ESimNvramType::Bytes:
        return QStringLiteral("bytes");
    case ESimNvramType::Union:
        return QStringLiteral("union");
    }
    return QString();
}

int CSimNvramDatabase::TypeSize(ESimNvramType type)
{
    switch (type) {
    case ESimNvramType::UInt8:
    case ESimNvramType::Int8:
    case ESimNvramType::Char:
    case ESimNvramType::Bytes:
        return 1;
    case ESimNvramType::UInt16:
    case ESimNvramType::Int16:
        return 2;
    case ESimNvramType::UInt32:
    case ESimNvramType::Int32:
    case ESimNvramType::Float:
        return 4;
    case ESimNvramType::UInt64:
    case ESimNvramType::Int64:
    case ESimNvramType::Double:
        return 8;
    case ESimNvramType::Struct:
    case ESimNvramType::Union:
        return 0;
    }
    return 0;
}

bool CSimNvramDatabase::IsIntegerType(ESimNvramType type)
{
    switch (type) {
    case ESimNvramType::UInt8:
    case ESimNvramType::Int8:
    case ESimNvramType::UInt16:
    case ESimNvramType::Int16:
    case ESimNvramType::UInt32:
    case ESimNvramType::Int32:
    case ESimNvramType::UInt64:
    case ESimNvramType::Int64:
        return true;
    default:
        return false;
    }
}

bool CSimNvramDatabase::IsSignedType(ESimNvramType type)
{
    return type == ESimNvramType::Int8 || type == ESimNvramType::Int16 || type == ESimNvramType::Int32 ||
           type == ESimNvramType::Int64;
}

// A LID of the database. Made whole (by Apply and Add), or read from its lines of a text on
// the first Find (by ApplyOnDemand): the reading happens once, whichever thread or copy of the
// database asks first, and never changes the entry for those that asked before.
struct CSimNvramDatabase::SEntry {
    QString name;
    QString section;
    QByteArray text;                // on demand: the text the LID's lines are in ...
    QVector<QPair<int, int>> lines;  // ... and where (from, to), in the order of the text
    bool onDemand = false;
    mutable std::once_flag read;
    mutable SSimNvramLid lid;
    mutable bool usable = false;
};

namespace {

std::shared_ptr<const CSimNvramDatabase::SEntry> WholeEntry(const SSimNvramLid& lid)
{
    auto entry = std::make_shared<CSimNvramDatabase::SEntry>();
    entry->name = lid.name;
    entry->section = lid.section;
    entry->lid = lid;
    entry->usable = true;
    return entry;
}

// What Apply looks at before it reads a LID's keys, gathered from the lines of one section.
struct SSectionLines {
    QVector<QPair<int, int>> lines;
    bool hasKeys = false;  // a section without keys is no section to the INI reader
    QStringList sectionValues;
    QStringList removeValues;
};

}  // namespace

void CSimNvramDatabase::Add(const SSimNvramLid& lid)
{
    m_lids.insert(lid.name, WholeEntry(lid));
}

void CSimNvramDatabase::Apply(const RawSections& raw, QStringList* warnings)
{
    const QString prefix = QLatin1String(kLidSectionPrefix);
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        // Sections arrive lower-cased; LID names are upper case by convention.
        const QString name = it.key().mid(prefix.size()).trimmed().toUpper();
        QString error;
        if (!CSimNvramLidParser::IsIdentifier(name)) {
            if (warnings)
                *warnings << QStringLiteral("[NvramLid %1] ignored: not a LID name").arg(name);
            continue;
        }
        bool remove = false;
        const QStringList removeValues = it.value().value(QStringLiteral("remove"));
        if (!removeValues.isEmpty()) {
            if (!ParseBool(removeValues.last(), &remove)) {
                if (warnings)
                    *warnings << QStringLiteral("[NvramLid %1] ignored: Remove expects true or false").arg(name);
                continue;
            }
            if (remove) {
                m_lids.remove(name);
                continue;
            }
        }
        SSimNvramLid lid;
        if (!CSimNvramLidParser::Parse(name, it.value(), &lid, &error)) {
            if (warnings)
                *warnings << QStringLiteral("[NvramLid %1] ignored: %2").arg(name, error);
            continue;
        }
        m_lids.insert(name, WholeEntry(lid));
    }
}

void CSimNvramDatabase::ApplyOnDemand(const QByteArray& text, QStringList* warnings)
{
    // The sections as ParseIniText gathers them (by lower-case name, the lines of every
    // occurrence in order), with the keys Apply decides on before reading the rest.
    QMap<QString, SSectionLines> sections;
    SSectionLines* current = nullptr;
    const char* const base = text.constData();
    ScanIniLines(
        IniBegin(text), IniEnd(text),
        [&](const char* line, const char* next, const char* nameBegin, const char* nameEnd) {
            if (current != nullptr)
                current->lines.last().second = static_cast<int>(line - base);
            current = &sections[IniText(nameBegin, nameEnd).toLower()];
            const int from = static_cast<int>(next - base);
            current->lines.append(qMakePair(from, from));
        },
        [&](const char* keyBegin, const char* keyEnd, const char* valueBegin, const char* valueEnd) {
            if (current == nullptr)
                return;  // the unnamed section names no LID
            current->hasKeys = true;
            if (IsIniKey(keyBegin, keyEnd, "section"))
                current->sectionValues << IniText(valueBegin, valueEnd);
            else if (IsIniKey(keyBegin, keyEnd, "remove"))
                current->removeValues << IniText(valueBegin, valueEnd);
        });
    if (current != nullptr)
        current->lines.last().second = static_cast<int>(IniEnd(text) - base);

    const QString prefix = QLatin1String(kLidSectionPrefix);
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!it.value().hasKeys || !it.key().startsWith(prefix))
            continue;
        const QString name = it.key().mid(prefix.size()).trimmed().toUpper();
        if (!CSimNvramLidParser::IsIdentifier(name)) {
            if (warnings)
                *warnings << QStringLiteral("[NvramLid %1] ignored: not a LID name").arg(name);
            continue;
        }
        bool remove = false;
        if (!it.value().removeValues.isEmpty()) {
            if (!ParseBool(it.value().removeValues.last(), &remove)) {
                if (warnings)
                    *warnings << QStringLiteral("[NvramLid %1] ignored: Remove expects true or false").arg(name);
                continue;
            }
            if (remove) {
                m_lids.remove(name);
                continue;
            }
        }
        auto entry = std::make_shared<SEntry>();
        entry->name = name;
        // As the LID parser takes it.
        entry->section =
            it.value().sectionValues.isEmpty() ? QStringLiteral("General") : it.value().sectionValues.last();
        entry->text = text;
        entry->lines = it.value().lines;
        entry->onDemand = true;
        m_lids.insert(name, entry);
    }
}

const SSimNvramLid* CSimNvramDatabase::Find(const QString& lid) const
{
    const auto it = m_lids.constFind(lid);
    if (it == m_lids.cend())
        return nullptr;
    const SEntry& entry = **it;
    if (entry.onDemand) {
        std::call_once(entry.read, [&entry] {
            QMap<QString, QStringList> keys;
            for (const QPair<int, int>& lines : entry.lines) {
                const char* const from = entry.text.constData() + lines.first;
                ScanIniLines(
                    from, entry.text.constData() + lines.second, [](const char*, const char*, const char*, const char*) {},
                    [&keys](const char* keyBegin, const char* keyEnd, const char* valueBegin, const char* valueEnd) {
                        keys[IniText(keyBegin, keyEnd).toLower()] << IniText(valueBegin, valueEnd);
                    });
            }
            QString error;
            entry.usable = CSimNvramLidParser::Parse(entry.name, keys, &entry.lid, &error);
        });
    }
    return entry.usable ? &entry.lid : nullptr;
}

bool CSimNvramDatabase::ResolveField(const SSimNvramLid& lid, const QString& fieldName, SSimNvramFieldRef* ref)
{
    static const QRegularExpression segmentPattern(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\[(\\d+)\\])?$"));
    const QStringList segments = fieldName.split(QLatin1Char('.'));
    const QVector<SSimNvramField>* level = &lid.fields;
    int offset = 0;
    for (int i = 0; i < segments.size(); ++i) {
        const QRegularExpressionMatch match = segmentPattern.match(segments.at(i));
        if (!match.hasMatch())
            return false;
        const SSimNvramField* node = FindNamedField(*level, match.captured(1));
        if (node == nullptr)
            return false;
        const bool last = i + 1 == segments.size();
        const bool indexed = match.capturedLength(2) > 0;
        offset += node->offset;
        if (indexed) {
            bool ok = false;
            const int index = match.captured(2).toInt(&ok);
            if (node->count == 0 || !ok || index < 0 || index >= node->count)
                return false;
            offset += index * node->elementSize;
        } else if (node->count > 0 && !last) {
            return false;  // a member of which element?
        }
        if (last) {
            ref->type = node->type;
            ref->offset = offset;
            ref->size = indexed ? node->elementSize : node->TotalSize();
            ref->isScalar = node->type != ESimNvramType::Struct && node->type != ESimNvramType::Union &&
                            (indexed || node->count == 0);
            return true;
        }
        if (node->type != ESimNvramType::Struct && node->type != ESimNvramType::Union)
            return false;
        level = &node->children;
    }
    return false;
}

QStringList CSimNvramDatabase::Sections() const
{
    QStringList sections;
    for (const auto& entry : m_lids) {
        if (!sections.contains(entry->section))
            sections << entry->section;
    }
    sections.sort();
    return sections;
}

QStringList CSimNvramDatabase::LidsOfSection(const QString& section) const
{
    QStringList lids;
    for (const auto& entry : m_lids) {  // by name
        if (entry->section == section)
            lids << entry->name;
    }
    return lids;
}
