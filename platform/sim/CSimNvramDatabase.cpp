#include "sim/CSimNvramDatabase.h"

#include <algorithm>

#include <QRegularExpression>

#include "sim/CSimGsmItems.h"
#include "sim/CSimNvramCatalog.h"
#include "sim/CSimTdscdmaItems.h"

#define SI_NO_CONVERSION  // UTF-8 in, UTF-8 out: no wide conversion needed
#define SI_IMPLEMENTATION  // the packaged header keeps the template bodies behind this switch
#include <SimpleIni.h>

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
Size = 40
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
)INI";

const QRegularExpression& IdentifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

bool ParseNonNegative(const QString& text, int max, int* value)
{
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 0);  // decimal, or 0x... hexadecimal
    if (!ok || parsed < 0 || parsed > max)
        return false;
    *value = parsed;
    return true;
}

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

// Hex bytes, with or without blanks between them.
bool ParseHexBytes(const QString& text, QByteArray* bytes)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    if (digits.size() % 2 != 0)
        return false;
    for (const QChar c : digits) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    *bytes = QByteArray::fromHex(digits.toLatin1());
    return true;
}

QStringList SplitArgs(const QString& value)
{
    QStringList parts = value.split(QLatin1Char(','));
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

SSimNvramField* FindChild(QVector<SSimNvramField>& fields, const QString& name)
{
    for (SSimNvramField& field : fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

const SSimNvramField* FindChild(const QVector<SSimNvramField>& fields, const QString& name)
{
    for (const SSimNvramField& field : fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

// The structure that holds the last segment of path, created (at offset 0, single) where the
// profile did not declare it. Null with error when a segment names a value, not a structure.
QVector<SSimNvramField>* ParentOf(QVector<SSimNvramField>* top, const QStringList& segments, QString* error)
{
    QVector<SSimNvramField>* level = top;
    for (int i = 0; i + 1 < segments.size(); ++i) {
        SSimNvramField* node = FindChild(*level, segments.at(i));
        if (node == nullptr) {
            SSimNvramField created;
            created.name = segments.at(i);
            created.type = ESimNvramType::Struct;
            level->append(created);
            node = &level->last();
        } else if (node->type != ESimNvramType::Struct && node->type != ESimNvramType::Union) {
            *error = QStringLiteral("'%1' is a value, not a structure").arg(segments.mid(0, i + 1).join(QLatin1Char('.')));
            return nullptr;
        }
        level = &node->children;
    }
    return level;
}

// Adds a field declared once at path; a second declaration of the name is an error.
bool AddField(QVector<SSimNvramField>* top, const QStringList& segments, const SSimNvramField& field,
              const QString& path, QString* error)
{
    QVector<SSimNvramField>* parent = ParentOf(top, segments, error);
    if (parent == nullptr)
        return false;
    if (FindChild(*parent, field.name) != nullptr) {
        *error = QStringLiteral("'%1' is declared twice").arg(path);
        return false;
    }
    parent->append(field);
    return true;
}

bool SplitPath(const QString& path, QStringList* segments, QString* error)
{
    *segments = path.split(QLatin1Char('.'));
    for (const QString& segment : *segments) {
        if (!IdentifierPattern().match(segment).hasMatch()) {
            *error = QStringLiteral("'%1' is not a field name (letters, digits and '_', members joined by '.')").arg(path);
            return false;
        }
    }
    return true;
}

// Sizes the structures whose stride was not given, then checks that every member lies inside
// its structure element. Returns the extent of the level.
bool Settle(QVector<SSimNvramField>* fields, const QString& prefix, int* extent, QString* error)
{
    int end = 0;
    for (SSimNvramField& field : *fields) {
        const QString path = prefix.isEmpty() ? field.name : prefix + QLatin1Char('.') + field.name;
        if (field.type == ESimNvramType::Struct || field.type == ESimNvramType::Union) {
            int childExtent = 0;
            if (!Settle(&field.children, path, &childExtent, error))
                return false;
            if (field.type == ESimNvramType::Union) {
                // The alternatives are views of the same bytes: each must be a structure.
                for (const SSimNvramField& alternative : field.children) {
                    if (alternative.type != ESimNvramType::Struct || alternative.count > 0) {
                        *error = QStringLiteral("'%1.%2' is not an alternative: a union holds single structures")
                                     .arg(path, alternative.name);
                        return false;
                    }
                }
            }
            if (field.elementSize == 0)
                field.elementSize = childExtent;
            else if (childExtent > field.elementSize) {
                *error = QStringLiteral("members of '%1' reach byte %2, beyond its stride of %3")
                             .arg(path)
                             .arg(childExtent)
                             .arg(field.elementSize);
                return false;
            }
            if (field.elementSize == 0) {
                *error = QStringLiteral("structure or union '%1' has no members").arg(path);
                return false;
            }
        }
        end = std::max(end, field.offset + field.TotalSize());
    }
    *extent = end;
    return true;
}

// "NAME=value | NAME=value ...": at least one, names unique, values fitting the base type.
bool ParseEnumerators(const QString& text, ESimNvramType type, QVector<SSimNvramEnumerator>* out)
{
    const int bits = CSimNvramDatabase::TypeSize(type) * 8;
    const bool isSigned = CSimNvramDatabase::IsSignedType(type);
    QVector<SSimNvramEnumerator> result;
    for (const QString& part : text.split(QLatin1Char('|'))) {
        const int equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            return false;
        SSimNvramEnumerator enumerator;
        enumerator.name = part.left(equals).trimmed();
        if (!IdentifierPattern().match(enumerator.name).hasMatch())
            return false;
        for (const SSimNvramEnumerator& seen : result) {
            if (seen.name == enumerator.name)
                return false;
        }
        bool ok = false;
        enumerator.value = part.mid(equals + 1).trimmed().toLongLong(&ok, 0);
        if (!ok)
            return false;
        if (bits < 64) {
            const qint64 min = isSigned ? -(qint64(1) << (bits - 1)) : 0;
            const qint64 max = isSigned ? (qint64(1) << (bits - 1)) - 1 : (qint64(1) << bits) - 1;
            if (enumerator.value < min || enumerator.value > max)
                return false;
        } else if (!isSigned && enumerator.value < 0) {
            return false;
        }
        result.append(enumerator);
    }
    *out = result;
    return !result.isEmpty();
}

void CollectRaw(const CSimpleIniA& ini, CSimNvramDatabase::RawSections* raw)
{
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        const QString sectionName = QString::fromUtf8(section.pItem).trimmed().toLower();
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& key : keys) {
            CSimpleIniA::TNamesDepend values;
            ini.GetAllValues(section.pItem, key.pItem, values);
            values.sort(CSimpleIniA::Entry::LoadOrder());
            QStringList& list = (*raw)[sectionName][QString::fromUtf8(key.pItem).trimmed().toLower()];
            for (const auto& value : values)
                list << QString::fromUtf8(value.pItem).trimmed();
        }
    }
}

}  // namespace

QByteArray CSimNvramDatabase::BuiltInText()
{
    // The LIDs the items use are written out; the rest of a realistic database is generated.
    return QByteArray(kBuiltInDatabase) + CSimGsmItems::NvramLidText() + CSimTdscdmaItems::NvramLidText() +
           CSimNvramCatalog::GeneratedText();
}

bool CSimNvramDatabase::ParseIniText(const QByteArray& text, RawSections* raw)
{
    CSimpleIniA ini(true, true, false);  // UTF-8, repeated keys kept, no multi-line values
    if (ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0)
        return false;
    CollectRaw(ini, raw);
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

bool CSimNvramDatabase::ParseLid(const QString& name, const QMap<QString, QStringList>& keys, SSimNvramLid* lid,
                                 QString* error)
{
    auto last = [&](const char* key) { return keys.value(QLatin1String(key)).value(keys.value(QLatin1String(key)).size() - 1); };
    static const QStringList known = {QStringLiteral("section"), QStringLiteral("size"),   QStringLiteral("records"),
                                      QStringLiteral("field"),   QStringLiteral("struct"), QStringLiteral("default"),
                                      QStringLiteral("remove"),  QStringLiteral("union"),  QStringLiteral("enum")};
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (!known.contains(it.key())) {
            *error = QStringLiteral("unknown key '%1'").arg(it.key());
            return false;
        }
    }

    SSimNvramLid result;
    result.name = name;
    result.section = keys.contains(QStringLiteral("section")) ? last("section") : QStringLiteral("General");
    if (!keys.contains(QStringLiteral("size")) ||
        !ParseNonNegative(last("size"), kMaxRecordSize, &result.recordSize) || result.recordSize == 0) {
        *error = QStringLiteral("Size must be a record size from 1 to %1 bytes").arg(kMaxRecordSize);
        return false;
    }
    if (keys.contains(QStringLiteral("records")) &&
        (!ParseNonNegative(last("records"), kMaxRecordCount, &result.recordCount) || result.recordCount == 0)) {
        *error = QStringLiteral("Records must be a record count from 1 to %1").arg(kMaxRecordCount);
        return false;
    }

    // Unions first, then structures, so alternatives and members may be declared in any order.
    for (const QString& value : keys.value(QStringLiteral("union"))) {
        const QStringList args = SplitArgs(value);
        QStringList segments;
        if (args.size() != 2 && args.size() != 3) {
            *error = QStringLiteral("Union '%1' expects: path, offset[, size]").arg(value);
            return false;
        }
        if (!SplitPath(args.at(0), &segments, error))
            return false;
        SSimNvramField field;
        field.name = segments.last();
        field.type = ESimNvramType::Union;
        if (!ParseNonNegative(args.at(1), kMaxRecordSize, &field.offset) ||
            (args.size() == 3 && (!ParseNonNegative(args.at(2), kMaxRecordSize, &field.elementSize) ||
                                  field.elementSize == 0))) {
            *error = QStringLiteral("Union '%1' has a bad offset or size").arg(value);
            return false;
        }
        if (!AddField(&result.fields, segments, field, args.at(0), error))
            return false;
    }

    for (const QString& value : keys.value(QStringLiteral("struct"))) {
        const QStringList args = SplitArgs(value);
        QStringList segments;
        if (args.size() != 2 && args.size() != 4) {
            *error = QStringLiteral("Struct '%1' expects: path, offset[, count, stride]").arg(value);
            return false;
        }
        if (!SplitPath(args.at(0), &segments, error))
            return false;
        SSimNvramField field;
        field.name = segments.last();
        field.type = ESimNvramType::Struct;
        if (!ParseNonNegative(args.at(1), kMaxRecordSize, &field.offset) ||
            (args.size() == 4 && (!ParseNonNegative(args.at(2), kMaxRecordSize, &field.count) || field.count == 0 ||
                                  !ParseNonNegative(args.at(3), kMaxRecordSize, &field.elementSize) ||
                                  field.elementSize == 0))) {
            *error = QStringLiteral("Struct '%1' has a bad offset, count or stride").arg(value);
            return false;
        }
        QVector<SSimNvramField>* parent = ParentOf(&result.fields, segments, error);
        if (parent == nullptr)
            return false;
        if (SSimNvramField* existing = FindChild(*parent, field.name)) {
            if (existing->type != ESimNvramType::Struct) {
                *error = QStringLiteral("'%1' is declared twice").arg(args.at(0));
                return false;
            }
            existing->offset = field.offset;
            existing->count = field.count;
            existing->elementSize = field.elementSize;
        } else {
            parent->append(field);
        }
    }

    for (const QString& value : keys.value(QStringLiteral("field"))) {
        const QStringList args = SplitArgs(value);
        if (args.size() != 3 && args.size() != 4) {
            *error = QStringLiteral("Field '%1' expects: path, type, offset[, count]").arg(value);
            return false;
        }
        QStringList segments;
        if (!SplitPath(args.at(0), &segments, error))
            return false;
        SSimNvramField field;
        field.name = segments.last();
        if (!ParseType(args.at(1), &field.type)) {
            *error = QStringLiteral("Field '%1' has an unknown type '%2'").arg(args.at(0), args.at(1));
            return false;
        }
        field.elementSize = TypeSize(field.type);
        if (!ParseNonNegative(args.at(2), kMaxRecordSize, &field.offset) ||
            (args.size() == 4 && (!ParseNonNegative(args.at(3), kMaxRecordSize, &field.count) || field.count == 0))) {
            *error = QStringLiteral("Field '%1' has a bad offset or count").arg(args.at(0));
            return false;
        }
        if (field.type == ESimNvramType::Bytes && field.count == 0) {
            *error = QStringLiteral("Field '%1' of type bytes needs a count").arg(args.at(0));
            return false;
        }
        if (!AddField(&result.fields, segments, field, args.at(0), error))
            return false;
    }

    for (const QString& value : keys.value(QStringLiteral("enum"))) {
        const QStringList args = SplitArgs(value);
        if (args.size() != 4) {
            *error = QStringLiteral("Enum '%1' expects: path, integer type, offset, NAME=value | NAME=value ...").arg(value);
            return false;
        }
        QStringList segments;
        if (!SplitPath(args.at(0), &segments, error))
            return false;
        SSimNvramField field;
        field.name = segments.last();
        if (!ParseType(args.at(1), &field.type) || !IsIntegerType(field.type)) {
            *error = QStringLiteral("Enum '%1' needs an integer type, not '%2'").arg(args.at(0), args.at(1));
            return false;
        }
        field.elementSize = TypeSize(field.type);
        if (!ParseNonNegative(args.at(2), kMaxRecordSize, &field.offset)) {
            *error = QStringLiteral("Enum '%1' has a bad offset").arg(args.at(0));
            return false;
        }
        if (!ParseEnumerators(args.at(3), field.type, &field.enumerators)) {
            *error = QStringLiteral("Enum '%1' has bad enumerators: NAME=value pairs joined by '|', each value "
                                    "fitting %2, each name once")
                         .arg(args.at(0), TypeName(field.type));
            return false;
        }
        if (!AddField(&result.fields, segments, field, args.at(0), error))
            return false;
    }

    int extent = 0;
    if (!Settle(&result.fields, QString(), &extent, error))
        return false;
    if (extent > result.recordSize) {
        *error = QStringLiteral("fields reach byte %1, beyond the record size %2").arg(extent).arg(result.recordSize);
        return false;
    }

    result.defaultRecord = QByteArray(result.recordSize, '\0');
    if (keys.contains(QStringLiteral("default"))) {
        QByteArray bytes;
        if (!ParseHexBytes(last("default"), &bytes) || bytes.size() > result.recordSize) {
            *error = QStringLiteral("Default must be at most %1 hexadecimal bytes").arg(result.recordSize);
            return false;
        }
        result.defaultRecord.replace(0, bytes.size(), bytes);
    }
    *lid = result;
    return true;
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
        if (!IdentifierPattern().match(name).hasMatch()) {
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
        if (!ParseLid(name, it.value(), &lid, &error)) {
            if (warnings)
                *warnings << QStringLiteral("[NvramLid %1] ignored: %2").arg(name, error);
            continue;
        }
        m_lids.insert(name, lid);
    }
}

const SSimNvramLid* CSimNvramDatabase::Find(const QString& lid) const
{
    const auto it = m_lids.constFind(lid);
    return it == m_lids.cend() ? nullptr : &it.value();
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
        const SSimNvramField* node = FindChild(*level, match.captured(1));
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
    for (const SSimNvramLid& lid : m_lids) {
        if (!sections.contains(lid.section))
            sections << lid.section;
    }
    sections.sort();
    return sections;
}

QStringList CSimNvramDatabase::LidsOfSection(const QString& section) const
{
    QStringList lids;
    for (const SSimNvramLid& lid : m_lids) {  // by name
        if (lid.section == section)
            lids << lid.name;
    }
    return lids;
}
