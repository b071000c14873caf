#include "sim/nvram/CSimNvramLidParser.h"

#include <algorithm>

#include <QRegularExpression>

namespace {

bool ParseNonNegative(const QString& text, int max, int* value)
{
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 0);  // decimal, or 0x... hexadecimal
    if (!ok || parsed < 0 || parsed > max)
        return false;
    *value = parsed;
    return true;
}

// Hex bytes, with or without blanks between them.
bool ParseHexBytes(const QString& text, QByteArray* bytes)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    if (digits.size() % 2 != 0)
        return false;
    for (const QChar c : digits) {
        // Plain hexadecimal digits decided at once: a record's default runs to hundreds of them,
        // and every run parses the built-in database.
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))
            continue;
        if (u < 0x80 || (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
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

SSimNvramField* FindParsedChild(QVector<SSimNvramField>& fields, const QString& name)
{
    for (SSimNvramField& field : fields) {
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
        SSimNvramField* node = FindParsedChild(*level, segments.at(i));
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
    if (FindParsedChild(*parent, field.name) != nullptr) {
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
        if (!CSimNvramLidParser::IsIdentifier(segment)) {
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
        if (!CSimNvramLidParser::IsIdentifier(enumerator.name))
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

}  // namespace

bool CSimNvramLidParser::IsIdentifier(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(text).hasMatch();
}

bool CSimNvramLidParser::Parse(const QString& name, const QMap<QString, QStringList>& keys, SSimNvramLid* lid,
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
        !ParseNonNegative(last("size"), CSimNvramDatabase::kMaxRecordSize, &result.recordSize) || result.recordSize == 0) {
        *error = QStringLiteral("Size must be a record size from 1 to %1 bytes").arg(CSimNvramDatabase::kMaxRecordSize);
        return false;
    }
    if (keys.contains(QStringLiteral("records")) &&
        (!ParseNonNegative(last("records"), CSimNvramDatabase::kMaxRecordCount, &result.recordCount) || result.recordCount == 0)) {
        *error = QStringLiteral("Records must be a record count from 1 to %1").arg(CSimNvramDatabase::kMaxRecordCount);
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
        if (!ParseNonNegative(args.at(1), CSimNvramDatabase::kMaxRecordSize, &field.offset) ||
            (args.size() == 3 && (!ParseNonNegative(args.at(2), CSimNvramDatabase::kMaxRecordSize, &field.elementSize) ||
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
        if (!ParseNonNegative(args.at(1), CSimNvramDatabase::kMaxRecordSize, &field.offset) ||
            (args.size() == 4 && (!ParseNonNegative(args.at(2), CSimNvramDatabase::kMaxRecordSize, &field.count) || field.count == 0 ||
                                  !ParseNonNegative(args.at(3), CSimNvramDatabase::kMaxRecordSize, &field.elementSize) ||
                                  field.elementSize == 0))) {
            *error = QStringLiteral("Struct '%1' has a bad offset, count or stride").arg(value);
            return false;
        }
        QVector<SSimNvramField>* parent = ParentOf(&result.fields, segments, error);
        if (parent == nullptr)
            return false;
        if (SSimNvramField* existing = FindParsedChild(*parent, field.name)) {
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
        if (!CSimNvramDatabase::ParseType(args.at(1), &field.type)) {
            *error = QStringLiteral("Field '%1' has an unknown type '%2'").arg(args.at(0), args.at(1));
            return false;
        }
        field.elementSize = CSimNvramDatabase::TypeSize(field.type);
        if (!ParseNonNegative(args.at(2), CSimNvramDatabase::kMaxRecordSize, &field.offset) ||
            (args.size() == 4 && (!ParseNonNegative(args.at(3), CSimNvramDatabase::kMaxRecordSize, &field.count) || field.count == 0))) {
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
        if (!CSimNvramDatabase::ParseType(args.at(1), &field.type) || !CSimNvramDatabase::IsIntegerType(field.type)) {
            *error = QStringLiteral("Enum '%1' needs an integer type, not '%2'").arg(args.at(0), args.at(1));
            return false;
        }
        field.elementSize = CSimNvramDatabase::TypeSize(field.type);
        if (!ParseNonNegative(args.at(2), CSimNvramDatabase::kMaxRecordSize, &field.offset)) {
            *error = QStringLiteral("Enum '%1' has a bad offset").arg(args.at(0));
            return false;
        }
        if (!ParseEnumerators(args.at(3), field.type, &field.enumerators)) {
            *error = QStringLiteral("Enum '%1' has bad enumerators: NAME=value pairs joined by '|', each value "
                                    "fitting %2, each name once")
                         .arg(args.at(0), CSimNvramDatabase::TypeName(field.type));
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
