#include "sim/gprf/CSimMessageDatabase.h"

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/nvram/CSimNvramLidParser.h"
#include "sim/nvram/CSimNvramNodes.h"

namespace {

const char* const kStructKeys[] = {"size", "field", "struct", "default", "union", "enum"};

// The example database: one request category with a parameter and a PDU structure per command
// type, little-endian fields, request and confirm of the same shapes.
const char kBuiltIn[] = R"([MessageDatabase]
Enum = FT_MESSAGE_ID: FT_ABC_REQ_ID=100 | FT_ABC_CNF_ID=101 | FT_LOOP=102
Enum = ft_abc_req_id_cmd_enum_type: ABC_GET=0 | ABC_SET=1

[MessageStruct ft_abc_req_id_struct]
Size = 24
Field = header, bytes, 0, 8
Field = type, uint16, 8
Field = param, bytes, 12, 12

[MessageStruct ft_abc_cnf_id_struct]
Size = 24
Field = header, bytes, 0, 8
Field = type, uint16, 8
Field = param, bytes, 12, 12

[MessageStruct abc_get_req_param_struct]
Size = 12
Enum = mode, uint8, 0, MODE=0 | MODE_B=1 | MODE_BX=2
Field = channel, uint16, 2
Field = power, int32, 4
Field = count, uint32, 8

[MessageStruct abc_get_req_pdu_struct]
Size = 10
Field = data, uint8, 0, 10

[MessageStruct abc_get_cnf_param_struct]
Size = 12
Enum = mode, uint8, 0, MODE=0 | MODE_B=1 | MODE_BX=2
Field = channel, uint16, 2
Field = power, int32, 4
Field = count, uint32, 8

[MessageStruct abc_get_cnf_pdu_struct]
Size = 10
Field = data, uint8, 0, 10

[MessageStruct abc_set_req_param_struct]
Size = 4
Field = value, uint32, 0

[MessageStruct abc_set_cnf_param_struct]
Size = 4
Field = value, uint32, 0
)";

bool IsOff(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("off") ||
           t == QLatin1String("0");
}

}  // namespace

CSimMessageDatabase& CSimMessageDatabase::Instance()
{
    static CSimMessageDatabase instance;
    return instance;
}

QByteArray CSimMessageDatabase::BuiltInText()
{
    return QByteArray(kBuiltIn);
}

bool CSimMessageDatabase::ParseEnum(const QString& text, QByteArray* name, SSimMessageEnum* items, QString* error)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString enumName = text.left(colon).trimmed();
    if (colon < 0 || !CSimNvramLidParser::IsIdentifier(enumName)) {
        *error = QStringLiteral("Enum '%1' expects: NAME: ITEM=value | ITEM=value ...").arg(text);
        return false;
    }
    SSimMessageEnum parsed;
    const QString list = text.mid(colon + 1).trimmed();
    for (const QString& pair : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString itemName = pair.section(QLatin1Char('='), 0, 0).trimmed();
        bool ok = false;
        const qint64 value = pair.section(QLatin1Char('='), 1).trimmed().toLongLong(&ok, 0);
        if (!pair.contains(QLatin1Char('=')) || !ok || value < INT32_MIN || value > UINT32_MAX ||
            !CSimNvramLidParser::IsIdentifier(itemName) || parsed.names.contains(itemName.toLatin1())) {
            *error = QStringLiteral("Enum '%1' has a bad item '%2'").arg(enumName, pair.trimmed());
            return false;
        }
        parsed.names << itemName.toLatin1();
        parsed.values << static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    *name = enumName.toLatin1();
    *items = parsed;
    return true;
}

void CSimMessageDatabase::Build(const CSimProfile& profile)
{
    // The built-in text is the same for every profile: parsed once per process.
    static const CSimNvramDatabase::RawSections builtIn = [] {
        CSimNvramDatabase::RawSections parsed;
        CSimNvramDatabase::ParseIniText(BuiltInText(), &parsed);
        return parsed;
    }();
    const QString dbSection = QLatin1String(kDatabaseSection);
    const QString prefix = QLatin1String(kStructSectionPrefix);
    const bool useBuiltIn = !IsOff(profile.Value(dbSection, QStringLiteral("BuiltIn"), QStringLiteral("true")));

    // The built-in sections first, then the profile's, which replace those of the same name.
    CSimNvramDatabase::RawSections raw;
    if (useBuiltIn)
        raw = builtIn;
    QStringList enumLines = useBuiltIn ? builtIn.value(dbSection).value(QStringLiteral("enum")) : QStringList();
    for (const QString& section : profile.Sections()) {
        if (section == dbSection) {
            for (const QString& line : profile.Values(section, QStringLiteral("Enum")))
                enumLines << line.trimmed();
            continue;
        }
        if (!section.startsWith(prefix))
            continue;
        QMap<QString, QStringList> keys;
        for (const char* key : kStructKeys) {
            QStringList values = profile.Values(section, QLatin1String(key));
            for (QString& value : values)
                value = value.trimmed();
            if (!values.isEmpty())
                keys.insert(QLatin1String(key), values);
        }
        raw[section] = keys;
    }

    QStringList warnings;
    m_structures = CSimNvramDatabase();
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QString name = it.key().mid(prefix.size()).trimmed();
        SSimNvramLid lid;
        QString error;
        if (!CSimNvramLidParser::IsIdentifier(name)) {
            warnings << QStringLiteral("[MessageStruct %1]: not a structure name").arg(name);
            continue;
        }
        if (!CSimNvramLidParser::Parse(name, it.value(), &lid, &error)) {
            warnings << QStringLiteral("[MessageStruct %1]: %2").arg(name, error);
            continue;
        }
        lid.name = name;
        lid.section = QStringLiteral("Messages");
        lid.recordCount = 1;
        m_structures.Add(lid);
    }
    m_enums.clear();
    for (const QString& line : enumLines) {
        QByteArray name;
        SSimMessageEnum items;
        QString error;
        if (ParseEnum(line, &name, &items, &error))
            m_enums[name] = items;  // a later line of the same name replaces the earlier
        else
            warnings << QStringLiteral("[MessageDatabase]: ") + error;
    }
    for (const QString& warning : warnings)
        CSimTarget::Warn(QStringLiteral("profile message database: ") + warning);
}

const CSimNvramDatabase& CSimMessageDatabase::Structures(const CSimProfile& profile)
{
    if (!m_built || profile.Generation() != m_generation) {
        Build(profile);
        m_generation = profile.Generation();
        m_built = true;
    }
    return m_structures;
}

const SSimMessageEnum* CSimMessageDatabase::FindEnum(const CSimProfile& profile, const QByteArray& name)
{
    Structures(profile);
    const auto it = m_enums.find(name);
    return it == m_enums.end() ? nullptr : &it->second;
}

std::shared_ptr<SSimNvSnapshot> CSimMessageDatabase::Snapshot(const CSimProfile& profile)
{
    auto snapshot = CSimNvramNodes::MakeSnapshot(Structures(profile));
    snapshot->isMessageDatabase = true;
    for (const auto& [name, items] : m_enums)
        snapshot->messageEnums[name] = items;
    return snapshot;
}
