#include "sim/base/CSimProfile.h"

#include <algorithm>
#include <atomic>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "sim/base/SimIni.h"
#include "sim/base/SimCapabilityKeys.h"

namespace {

const char kDefaultProfileText[] = R"INI(; Target profile of the simulated handset: a smart phone with one LTE-capable modem.
; This is the profile the simulator uses when QUIL_SIM_PROFILE is not set.
; Section and key names are case-insensitive; comments stand on lines of their own.

[Target]
Name = Simulated smart phone
Kind = SmartPhone
ConnectModules = SP, FP
ConnectStages = Open port, Boot handshake, Target sync, Modem information, Ready
TargetVersion = 1.0.2450
RequiredToolVersion = 1
Modems = 1
MultiModem = false
MultiImage = false
DatabaseHandOver = true
Backup = true
LinkAuthRequired = false
LinkAuthKey =

[Modem0]
ServiceType = 1
ChannelIndex = 0
Rats = GSM, WCDMA, LTE
Images = 1
SoftwareVersion0 = QSIM.LR12A.MP1.W24.50.P3
DatabaseVersion = QSIM.LR12A.MP1.W24.50.P3

[Logging]
MdLoggerControllable = true
ApLoggerControllable = true
MdLoggingMode = 0
ApLoggingMode = 0
MemoryDumpSize = 1048576
MemoryDumpPolls = 4

[Functions]
Supported = *
)INI";

// The console reads version texts into buffers of 128 characters.
constexpr int kMaxVersionLength = 127;

using RawSection = QMap<QString, QStringList>;
using RawProfile = QMap<QString, RawSection>;

// Reads typed values out of the raw sections and remembers the first error.
class Reader {
public:
    Reader(const RawProfile& raw, const QString& origin, QStringList* warnings)
        : m_raw(raw), m_origin(origin), m_warnings(warnings)
    {
    }

    bool Ok() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }

    bool Has(const QString& section, const QString& key) const
    {
        return m_raw.value(section.toLower()).contains(key.toLower());
    }

    QString Text(const QString& section, const QString& key, const QString& def)
    {
        const QStringList values = m_raw.value(section.toLower()).value(key.toLower());
        if (values.isEmpty())
            return def;
        if (values.size() > 1)
            Warn(section, key, QStringLiteral("given more than once; the last value counts"));
        return values.last().trimmed();
    }

    bool Bool(const QString& section, const QString& key, bool def)
    {
        if (!Has(section, key))
            return def;
        const QString text = Text(section, key, QString()).toLower();
        bool value = def;
        if (CSimProfile::ParseSwitch(text, &value))
            return value;
        Fail(section, key, QStringLiteral("expects true or false, not '%1'").arg(text));
        return def;
    }

    qint64 Int(const QString& section, const QString& key, qint64 def, qint64 min, qint64 max)
    {
        if (!Has(section, key))
            return def;
        const QString text = Text(section, key, QString());
        bool ok = false;
        const qint64 value = text.toLongLong(&ok, 10);
        if (!ok || value < min || value > max) {
            Fail(section, key,
                 QStringLiteral("expects a whole number from %1 to %2, not '%3'").arg(min).arg(max).arg(text));
            return def;
        }
        return value;
    }

    // Comma-separated; every occurrence of the key adds its entries.
    QStringList List(const QString& section, const QString& key, const QStringList& def)
    {
        if (!Has(section, key))
            return def;
        QStringList out;
        for (const QString& value : m_raw.value(section.toLower()).value(key.toLower())) {
            for (const QString& part : value.split(QLatin1Char(','))) {
                const QString entry = part.trimmed();
                if (!entry.isEmpty())
                    out << entry;
            }
        }
        return out;
    }

    void Fail(const QString& section, const QString& key, const QString& problem)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1: [%2] %3 %4").arg(m_origin, section, key, problem);
    }

    void Warn(const QString& section, const QString& key, const QString& problem)
    {
        if (m_warnings)
            *m_warnings << QStringLiteral("%1: [%2] %3 %4").arg(m_origin, section, key, problem);
    }

    void WarnUnknownKeys(const QString& section, const QSet<QString>& known, const QRegularExpression& numbered)
    {
        const RawSection keys = m_raw.value(section.toLower());
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            if (known.contains(it.key()))
                continue;
            if (numbered.isValid() && !numbered.pattern().isEmpty() && numbered.match(it.key()).hasMatch())
                continue;
            Warn(section, it.key(), QStringLiteral("is not a known key; ignored"));
        }
    }

private:
    const RawProfile& m_raw;
    QString m_origin;
    QStringList* m_warnings;
    QString m_error;
};

// SimpleIni silently drops lines it cannot read; a profile with such a line is more likely a
// typo than intent, so it is refused with the line number.
int EditDistance(const QString& a, const QString& b)
{
    const QString x = a.toLower();
    const QString y = b.toLower();
    QVector<int> row(y.size() + 1);
    for (int j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= y.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// " (nearest: <name>)" for the known name closest to a misspelt one; empty when none is close.
QString NearestName(const QString& name, const QStringList& known)
{
    QString best;
    int bestDistance = 0;
    for (const QString& candidate : known) {
        const int distance = EditDistance(name, candidate);
        if (best.isEmpty() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best.isEmpty() || bestDistance * 2 > std::max(name.size(), best.size()))
        return QString();
    return QStringLiteral(" (nearest: %1)").arg(best);
}

// A [Capability.<RAT>] section and its keys as the capability readers' key table has them: a
// section or key outside it would be silently the default handset's.
bool CheckCapabilitySection(const CSimpleIniA& ini, const char* section, const QString& origin, QString* error)
{
    const QString name = QString::fromUtf8(section).trimmed();
    static const QString prefix = QStringLiteral("Capability.");
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return true;
    const SSimCapabilitySection* table = FindSimCapabilitySection(name.mid(prefix.size()));
    if (table == nullptr) {
        QStringList known;
        for (const SSimCapabilitySection& s : SimCapabilitySections())
            known << prefix + QLatin1String(s.rat);
        *error = QStringLiteral("%1: [%2] is no section of a profile%3").arg(origin, name, NearestName(name, known));
        return false;
    }
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section, keys);
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& key : keys) {
        const QString keyName = QString::fromUtf8(key.pItem).trimmed();
        if (SimCapabilityKeyKnown(*table, keyName))
            continue;
        QStringList known;
        for (const char* k : table->keys)
            known << QLatin1String(k);
        *error = QStringLiteral("%1: [%2] %3 is no key of this section%4").arg(origin, name, keyName, NearestName(keyName, known));
        return false;
    }
    return true;
}

bool CheckStructure(const QByteArray& text, const QString& origin, QString* error)
{
    // Told for what it is, as a setting file is: line 1 of UTF-16 text is no key of UTF-8.
    if (text.startsWith("\xff\xfe") || text.startsWith("\xfe\xff")) {
        *error = QStringLiteral("%1: UTF-16 text; a profile is UTF-8").arg(origin);
        return false;
    }
    const QList<QByteArray> lines = text.split('\n');
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        const QString where = QStringLiteral("%1: line %2: ").arg(origin).arg(i + 1);
        // The INI reader ends a name at a NUL byte: the rest of the line would be dropped unsaid.
        if (const int nul = line.indexOf('\0'); nul >= 0) {
            const int equals = line.indexOf('=');
            *error = where + (equals < 0 || nul < equals ? QStringLiteral("a NUL byte inside the name")
                                                          : QStringLiteral("a NUL byte inside the value"));
            return false;
        }
        if (line.startsWith('[')) {
            if (!line.endsWith(']') || line.size() < 3) {
                *error = where + QStringLiteral("a section name needs the form [Name]");
                return false;
            }
            inSection = true;
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals <= 0) {
            *error = where + QStringLiteral("expected 'Key = Value', a [Section] or a comment");
            return false;
        }
        if (!inSection) {
            *error = where + QStringLiteral("a key stands before the first [Section]");
            return false;
        }
        if (line.mid(equals + 1).trimmed().startsWith("<<<")) {
            *error = where + QStringLiteral("values that span several lines are not supported");
            return false;
        }
    }
    return true;
}

bool IsValidFunctionName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name == QLatin1String("*") || pattern.match(name).hasMatch();
}

QString KindName(CSimProfile::EKind kind)
{
    switch (kind) {
    case CSimProfile::EKind::SmartPhone:
        return QStringLiteral("SmartPhone");
    case CSimProfile::EKind::FeaturePhone:
        return QStringLiteral("FeaturePhone");
    case CSimProfile::EKind::ModemOnly:
        return QStringLiteral("ModemOnly");
    }
    return QString();
}

}  // namespace

namespace {

std::uint64_t NextProfileGeneration()
{
    static std::atomic<std::uint64_t> generations{0};
    return ++generations;
}

std::atomic<bool> g_builtInParsed{false};

}  // namespace

CSimProfile::CSimProfile(EBuiltIn)
{
    QString error;
    // The built-in text is part of this library; it always parses.
    g_builtInParsed = true;
    const bool ok = Parse(DefaultText(), QStringLiteral("built-in profile"), &error, nullptr);
    Q_ASSERT(ok);
    Q_UNUSED(ok);
}

CSimProfile::CSimProfile()
{
    // The built-in text is parsed once per process: every target, reset and loaded profile
    // starts from it, three times in each program's start. Each copy is a profile of its own, as
    // a parsed one is: what the target keeps per profile starts afresh with it.
    static const CSimProfile* const builtIn = new CSimProfile(EBuiltIn{});
    *this = *builtIn;
    m_generation = NextProfileGeneration();
}

CSimProfile::CSimProfile(EBlank) : m_generation(NextProfileGeneration()) {}

bool CSimProfile::BuiltInParsed()
{
    return g_builtInParsed;
}

QByteArray CSimProfile::DefaultText()
{
    return QByteArray(kDefaultProfileText);
}

bool CSimProfile::LoadFile(const QString& path, QString* error, QStringList* warnings)
{
    if (path.isEmpty()) {
        *error = QStringLiteral("the profile path is empty");
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        *error = QStringLiteral("%1: not an existing regular file (%2)")
                     .arg(path, !info.exists() ? QStringLiteral("it does not exist")
                                : info.isDir() ? QStringLiteral("it is a folder")
                                               : QStringLiteral("it is not a regular file"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return false;
    }
    return Parse(file.readAll(), path, error, warnings);
}

namespace {

// A profile's raw text as sections of keys of values, every name lower-case; the capability
// sections checked against their key table first.
bool ReadRawProfile(const QByteArray& file, const QString& origin, RawProfile* raw, QString* error)
{
    // An editor's UTF-8 byte-order mark is read as the setting files and the WLAN profile read it.
    const QByteArray text = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    if (!CheckStructure(text, origin, error))
        return false;

    CSimpleIniA ini(true /*UTF-8*/, true /*several values per key*/, false /*single-line values*/);
    if (ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0) {
        *error = QStringLiteral("%1: not readable as UTF-8 INI text").arg(origin);
        return false;
    }

    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& section : sections) {
        if (!CheckCapabilitySection(ini, section.pItem, origin, error))
            return false;
    }
    for (const auto& section : sections) {
        RawSection& rawSection = (*raw)[QString::fromUtf8(section.pItem).trimmed().toLower()];
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto& key : keys) {
            CSimpleIniA::TNamesDepend values;
            ini.GetAllValues(section.pItem, key.pItem, values);
            values.sort(CSimpleIniA::Entry::LoadOrder());
            QStringList& list = rawSection[QString::fromUtf8(key.pItem).trimmed().toLower()];
            for (const auto& value : values)
                list << QString::fromUtf8(value.pItem);
        }
    }
    return true;
}

// The profile being parsed and what earlier keys tell later ones.
struct SParse {
    CSimProfile& profile;
    int modemCount = 1;
    bool anyMultiImage = false;
    SSimModem modem;  // the [Modem<n>] being read
    int modemIndex = 0;
    int images = 1;
};

// One key of a section: its name as profiles spell it and what reads it.
using KeyReader = void (*)(Reader& reader, SParse& parse, const QString& section, const QString& key);
struct SKeyRow {
    const char* key;
    KeyReader read;
};

QSet<QString> KnownKeys(std::initializer_list<const std::vector<SKeyRow>*> tables)
{
    QSet<QString> known;
    for (const std::vector<SKeyRow>* table : tables) {
        for (const SKeyRow& row : *table)
            known.insert(QString::fromLatin1(row.key).toLower());
    }
    return known;
}

void ReadKeys(Reader& reader, SParse& parse, const QString& section, const std::vector<SKeyRow>& table)
{
    for (const SKeyRow& row : table)
        row.read(reader, parse, section, QString::fromLatin1(row.key));
}

}  // namespace

// The readers of the profile's sections and keys: each key a row of its section's table, the
// same table naming the keys a section knows, so a key that is read is never warned about.
struct SSimProfileReaders {
    static void ReadSections(Reader& reader, SParse& parse);

    static const std::vector<SKeyRow>& TargetKeys();
    static const std::vector<SKeyRow>& TargetKeysAfterModems();
    static const std::vector<SKeyRow>& ModemKeys();
    static const std::vector<SKeyRow>& LoggingKeys();
    static const std::vector<SKeyRow>& FunctionsKeys();

    static void ReadTarget(Reader& reader, SParse& parse);
    static void ReadModems(Reader& reader, SParse& parse);
    static void ReadLogging(Reader& reader, SParse& parse);
    static void ReadFunctions(Reader& reader, SParse& parse);

    static void Kind(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void ConnectModules(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void ConnectStages(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void TargetVersion(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void LinkAuthKey(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void Rats(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void ImageVersions(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void Supported(Reader& reader, SParse& parse, const QString& section, const QString& key);
    static void Unsupported(Reader& reader, SParse& parse, const QString& section, const QString& key);
};

void SSimProfileReaders::ReadSections(Reader& reader, SParse& parse)
{
    // In this order: the modems' count comes from [Target], and [Target]'s MultiModem and
    // MultiImage default to what the modems say.
    static const std::vector<void (*)(Reader&, SParse&)> sections = {&ReadTarget, &ReadModems, &ReadLogging,
                                                                     &ReadFunctions};
    for (const auto read : sections)
        read(reader, parse);
}

const std::vector<SKeyRow>& SSimProfileReaders::TargetKeys()
{
    static const std::vector<SKeyRow> rows = {
        {"Name", [](auto& r, auto& p, const auto& s,
                    const auto& k) { p.profile.m_name = r.Text(s, k, QStringLiteral("Simulated smart phone")); }},
        {"Kind", &Kind},
        {"ConnectModules", &ConnectModules},
        {"ConnectStages", &ConnectStages},
        {"TargetVersion", &TargetVersion},
        {"RequiredToolVersion",
         [](auto& r, auto& p, const auto& s, const auto& k) {
             p.profile.m_requiredToolVersion = static_cast<int>(r.Int(s, k, 1, 0, 0x7fffffff));
         }},
        {"Modems", [](auto& r, auto& p, const auto& s,
                      const auto& k) { p.modemCount = static_cast<int>(r.Int(s, k, 1, 1, CSimProfile::kMaxModems)); }},
        {"DatabaseHandOver",
         [](auto& r, auto& p, const auto& s, const auto& k) { p.profile.m_databaseHandOver = r.Bool(s, k, true); }},
        {"DatabaseFolderByName", [](auto& r, auto& p, const auto& s,
                                    const auto& k) { p.profile.m_databaseFolderByName = r.Bool(s, k, false); }},
        {"Backup", [](auto& r, auto& p, const auto& s, const auto& k) { p.profile.m_backup = r.Bool(s, k, true); }},
        {"OutOfRangeSeeds",
         [](auto& r, auto& p, const auto& s, const auto& k) { p.profile.m_outOfRangeSeeds = r.Bool(s, k, false); }},
        {"LinkAuthRequired",
         [](auto& r, auto& p, const auto& s, const auto& k) { p.profile.m_linkAuthRequired = r.Bool(s, k, false); }},
        {"LinkAuthKey", &LinkAuthKey},
    };
    return rows;
}

const std::vector<SKeyRow>& SSimProfileReaders::TargetKeysAfterModems()
{
    static const std::vector<SKeyRow> rows = {
        {"MultiModem", [](auto& r, auto& p, const auto& s,
                          const auto& k) { p.profile.m_multiModem = r.Bool(s, k, p.modemCount > 1); }},
        {"MultiImage", [](auto& r, auto& p, const auto& s,
                          const auto& k) { p.profile.m_multiImage = r.Bool(s, k, p.anyMultiImage); }},
    };
    return rows;
}

void SSimProfileReaders::ReadTarget(Reader& reader, SParse& parse)
{
    const QString target = QStringLiteral("Target");
    ReadKeys(reader, parse, target, TargetKeys());
    reader.WarnUnknownKeys(target, KnownKeys({&TargetKeys(), &TargetKeysAfterModems()}), QRegularExpression());
}

void SSimProfileReaders::Kind(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    const QString kind = reader.Text(section, key, QStringLiteral("SmartPhone")).toLower();
    if (kind == QLatin1String("smartphone"))
        parse.profile.m_kind = CSimProfile::EKind::SmartPhone;
    else if (kind == QLatin1String("featurephone"))
        parse.profile.m_kind = CSimProfile::EKind::FeaturePhone;
    else if (kind == QLatin1String("modemonly"))
        parse.profile.m_kind = CSimProfile::EKind::ModemOnly;
    else
        reader.Fail(section, key, QStringLiteral("expects SmartPhone, FeaturePhone or ModemOnly, not '%1'").arg(kind));
}

void SSimProfileReaders::ConnectModules(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    CSimProfile& parsed = parse.profile;
    const QStringList defaultModules = parsed.m_kind == CSimProfile::EKind::SmartPhone
                                           ? QStringList{QStringLiteral("SP"), QStringLiteral("FP")}
                                           : QStringList{QStringLiteral("FP")};
    parsed.m_connectModules.clear();
    for (const QString& module : reader.List(section, key, defaultModules)) {
        const QString upper = module.toUpper();
        if (upper == QLatin1String("SP") || module == QLatin1String(CSimProfile::kSpModule))
            parsed.m_connectModules << QString::fromLatin1(CSimProfile::kSpModule);
        else if (upper == QLatin1String("FP") || module == QLatin1String(CSimProfile::kFpModule))
            parsed.m_connectModules << QString::fromLatin1(CSimProfile::kFpModule);
        else
            reader.Fail(section, key, QStringLiteral("expects SP and/or FP, not '%1'").arg(module));
    }
}

void SSimProfileReaders::ConnectStages(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\s*:\\s*(.*)$"));
    parse.profile.m_stages.clear();
    QSet<int> used;
    int next = 0;
    const QStringList defaultStages = {QStringLiteral("Open port"), QStringLiteral("Boot handshake"),
                                       QStringLiteral("Target sync"), QStringLiteral("Modem information"),
                                       QStringLiteral("Ready")};
    for (const QString& entry : reader.List(section, key, defaultStages)) {
        SSimStage stage;
        const QRegularExpressionMatch match = numbered.match(entry);
        if (match.hasMatch()) {
            bool ok = false;
            stage.number = match.captured(1).toInt(&ok);
            if (!ok)
                stage.number = -1;
            stage.name = match.captured(2).trimmed();
        } else {
            stage.number = next;
            stage.name = entry;
        }
        if (stage.number < 0 || stage.number >= CSimProfile::kMaxStages || used.contains(stage.number) ||
            stage.name.isEmpty()) {
            reader.Fail(
                section, key,
                QStringLiteral("has a bad entry '%1' (stage numbers 0 to 31, each once, with a name)").arg(entry));
            break;
        }
        used.insert(stage.number);
        next = stage.number + 1;
        parse.profile.m_stages << stage;
    }
}

void SSimProfileReaders::TargetVersion(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    const QString version = reader.Text(section, key, QStringLiteral("1.0.2450"));
    const QStringList parts = version.split(QLatin1Char('.'));
    bool ok = parts.size() == 3;
    for (int i = 0; ok && i < 3; ++i)
        parse.profile.m_targetVersion[i] = parts.at(i).trimmed().toUInt(&ok, 10);
    if (!ok)
        reader.Fail(section, key, QStringLiteral("expects main.minor.build, not '%1'").arg(version));
}

void SSimProfileReaders::LinkAuthKey(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    const QString keyText = reader.Text(section, key, QString());
    if (!CSimProfile::ParseLinkKey(keyText, &parse.profile.m_linkAuthKey))
        reader.Fail(section, key, QStringLiteral("has malformed hexadecimal digits after 'hex:'"));
}

const std::vector<SKeyRow>& SSimProfileReaders::ModemKeys()
{
    static const std::vector<SKeyRow> rows = {
        {"ServiceType", [](auto& r, auto& p, const auto& s,
                           const auto& k) { p.modem.serviceType = static_cast<int>(r.Int(s, k, 1, 0, 15)); }},
        {"ChannelIndex",
         [](auto& r, auto& p, const auto& s, const auto& k) {
             p.modem.channelIndex = static_cast<int>(r.Int(s, k, p.modemIndex, 0, 15));
         }},
        {"Rats", &Rats},
        {"Images",
         [](auto& r, auto& p, const auto& s, const auto& k) {
             p.images = static_cast<int>(r.Int(s, k, 1, 1, CSimProfile::kMaxImages));
             p.anyMultiImage = p.anyMultiImage || p.images > 1;
         }},
        // With the numbered SoftwareVersion<i> and DatabaseVersion<i> of each image, which
        // default to it.
        {"DatabaseVersion", &ImageVersions},
    };
    return rows;
}

void SSimProfileReaders::ReadModems(Reader& reader, SParse& parse)
{
    static const QRegularExpression numberedModemKey(QStringLiteral("^(softwareversion|databaseversion)\\d+$"));
    parse.profile.m_modems.clear();
    for (int n = 0; n < parse.modemCount && reader.Ok(); ++n) {
        const QString section = QStringLiteral("Modem%1").arg(n);
        parse.modem = SSimModem();
        parse.modemIndex = n;
        ReadKeys(reader, parse, section, ModemKeys());
        reader.WarnUnknownKeys(section, KnownKeys({&ModemKeys()}), numberedModemKey);
        parse.profile.m_modems << parse.modem;
    }
    for (const QString& name : parse.profile.m_raw.keys()) {
        static const QRegularExpression modemSection(QStringLiteral("^modem(\\d+)$"));
        const QRegularExpressionMatch match = modemSection.match(name);
        if (match.hasMatch() && match.captured(1).toInt() >= parse.modemCount)
            reader.Warn(name, QString(), QStringLiteral("lies beyond the number of modems; ignored"));
    }
    ReadKeys(reader, parse, QStringLiteral("Target"), TargetKeysAfterModems());
}

void SSimProfileReaders::Rats(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    static const QSet<QString> knownRats = {QStringLiteral("GSM"), QStringLiteral("WCDMA"), QStringLiteral("TDSCDMA"),
                                            QStringLiteral("C2K"), QStringLiteral("LTE"), QStringLiteral("NR")};
    const QStringList defaultRats =
        parse.modem.serviceType == 3
            ? QStringList{QStringLiteral("C2K")}
            : QStringList{QStringLiteral("GSM"), QStringLiteral("WCDMA"), QStringLiteral("LTE")};
    for (const QString& rat : reader.List(section, key, defaultRats)) {
        if (!knownRats.contains(rat.toUpper()))
            reader.Fail(section, key,
                        QStringLiteral("names an unknown RAT '%1' (GSM, WCDMA, TDSCDMA, C2K, LTE, NR)").arg(rat));
        parse.modem.rats << rat.toUpper();
    }
}

void SSimProfileReaders::ImageVersions(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    const QString modemDbVersion = reader.Text(section, key, QString());
    for (int i = 0; i < parse.images; ++i) {
        const QString swKey = QStringLiteral("SoftwareVersion%1").arg(i);
        const QString sw =
            reader.Text(section, swKey, QStringLiteral("QSIM.MD%1.IMG%2.V1").arg(parse.modemIndex).arg(i));
        const QString dbKey = QStringLiteral("DatabaseVersion%1").arg(i);
        const QString db = reader.Text(section, dbKey, modemDbVersion.isEmpty() ? sw : modemDbVersion);
        if (sw.isEmpty() || sw.toUtf8().size() > kMaxVersionLength)
            reader.Fail(section, swKey, QStringLiteral("needs 1 to 127 bytes of text"));
        if (db.isEmpty() || db.toUtf8().size() > kMaxVersionLength)
            reader.Fail(section, dbKey, QStringLiteral("needs 1 to 127 bytes of text"));
        parse.modem.softwareVersions << sw;
        parse.modem.databaseVersions << db;
    }
}

const std::vector<SKeyRow>& SSimProfileReaders::LoggingKeys()
{
    static const std::vector<SKeyRow> rows = {
        {"MdLoggerControllable",
         [](auto& r, auto& p, const auto& s, const auto& k) { p.profile.m_mdLoggerControllable = r.Bool(s, k, true); }},
        {"ApLoggerControllable",
         [](auto& r, auto& p, const auto& s, const auto& k) { p.profile.m_apLoggerControllable = r.Bool(s, k, true); }},
        {"MdLoggingMode", [](auto& r, auto& p, const auto& s,
                             const auto& k) { p.profile.m_mdLoggingMode = static_cast<int>(r.Int(s, k, 0, 0, 3)); }},
        {"ApLoggingMode", [](auto& r, auto& p, const auto& s,
                             const auto& k) { p.profile.m_apLoggingMode = static_cast<int>(r.Int(s, k, 0, 0, 2)); }},
        {"MemoryDumpSize",
         [](auto& r, auto& p, const auto& s, const auto& k) {
             p.profile.m_memoryDumpSize = static_cast<std::uint32_t>(r.Int(s, k, 1048576, 1, 0x7fffffff));
         }},
        {"MemoryDumpPolls",
         [](auto& r, auto& p, const auto& s, const auto& k) {
             p.profile.m_memoryDumpPolls = static_cast<int>(r.Int(s, k, 4, 0, 1000000));
         }},
    };
    return rows;
}

void SSimProfileReaders::ReadLogging(Reader& reader, SParse& parse)
{
    const QString logging = QStringLiteral("Logging");
    ReadKeys(reader, parse, logging, LoggingKeys());
    reader.WarnUnknownKeys(logging, KnownKeys({&LoggingKeys()}), QRegularExpression());
}

const std::vector<SKeyRow>& SSimProfileReaders::FunctionsKeys()
{
    static const std::vector<SKeyRow> rows = {{"Supported", &Supported}, {"Unsupported", &Unsupported}};
    return rows;
}

void SSimProfileReaders::ReadFunctions(Reader& reader, SParse& parse)
{
    const QString functions = QStringLiteral("Functions");
    ReadKeys(reader, parse, functions, FunctionsKeys());
    reader.WarnUnknownKeys(functions, KnownKeys({&FunctionsKeys()}), QRegularExpression());
}

void SSimProfileReaders::Supported(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    parse.profile.m_allFunctions = false;
    parse.profile.m_supportedFunctions.clear();
    for (const QString& name : reader.List(section, key, {QStringLiteral("*")})) {
        if (!IsValidFunctionName(name))
            reader.Fail(section, key, QStringLiteral("has a bad name '%1'").arg(name));
        else if (name == QLatin1String("*"))
            parse.profile.m_allFunctions = true;
        else
            parse.profile.m_supportedFunctions << name;
    }
}

void SSimProfileReaders::Unsupported(Reader& reader, SParse& parse, const QString& section, const QString& key)
{
    parse.profile.m_unsupportedFunctions.clear();
    for (const QString& name : reader.List(section, key, QStringList())) {
        if (!IsValidFunctionName(name) || name == QLatin1String("*"))
            reader.Fail(section, key, QStringLiteral("has a bad name '%1'").arg(name));
        else
            parse.profile.m_unsupportedFunctions << name;
    }
}

bool CSimProfile::Parse(const QByteArray& text, const QString& origin, QString* error, QStringList* warnings)
{
    RawProfile raw;
    if (!ReadRawProfile(text, origin, &raw, error))
        return false;
    Reader reader(raw, origin, warnings);
    CSimProfile parsed(*this);
    parsed.m_raw = raw;
    SParse parse{parsed};
    SSimProfileReaders::ReadSections(reader, parse);
    if (!reader.Ok()) {
        *error = reader.Error();
        return false;
    }
    // The values other areas read from the profile later (the capability records): a wrong one
    // is refused here, with its section and key, rather than failing a query later with a code.
    for (const LoadCheck check : LoadChecks()) {
        QString problem;
        if (!check(parsed, &problem)) {
            *error = QStringLiteral("%1: %2").arg(origin, problem);
            return false;
        }
    }
    *this = parsed;
    m_generation = NextProfileGeneration();
    return true;
}

std::vector<CSimProfile::LoadCheck>& CSimProfile::LoadChecks()
{
    static std::vector<LoadCheck> checks;
    return checks;
}

bool CSimProfile::AddLoadCheck(LoadCheck check)
{
    LoadChecks().push_back(check);
    return true;
}

bool CSimProfile::AcceptsConnectModule(const QString& moduleName) const
{
    return m_connectModules.contains(moduleName);
}

bool CSimProfile::IsFunctionSupported(const QString& functionName) const
{
    if (functionName.isEmpty() || m_unsupportedFunctions.contains(functionName))
        return false;
    return m_allFunctions || m_supportedFunctions.contains(functionName);
}

QString CSimProfile::Value(const QString& section, const QString& key, const QString& def) const
{
    const QStringList values = Values(section, key);
    return values.isEmpty() ? def : values.last().trimmed();
}

QStringList CSimProfile::Values(const QString& section, const QString& key) const
{
    return m_raw.value(section.toLower()).value(key.toLower());
}

QStringList CSimProfile::Sections() const
{
    return m_raw.keys();
}

QString CSimProfile::Canonical() const
{
    QStringList lines;
    auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    lines << QStringLiteral("Name=") + m_name << QStringLiteral("Kind=") + KindName(m_kind)
          << QStringLiteral("ConnectModules=") + m_connectModules.join(QLatin1Char('|'));
    QStringList stages;
    for (const SSimStage& stage : m_stages)
        stages << QStringLiteral("%1:%2").arg(stage.number).arg(stage.name);
    lines << QStringLiteral("ConnectStages=") + stages.join(QLatin1Char('|'))
          << QStringLiteral("TargetVersion=%1.%2.%3").arg(m_targetVersion[0]).arg(m_targetVersion[1]).arg(m_targetVersion[2])
          << QStringLiteral("RequiredToolVersion=%1").arg(m_requiredToolVersion)
          << QStringLiteral("Modems=%1").arg(m_modems.size()) << QStringLiteral("MultiModem=") + flag(m_multiModem)
          << QStringLiteral("MultiImage=") + flag(m_multiImage)
          << QStringLiteral("DatabaseHandOver=") + flag(m_databaseHandOver)
          << QStringLiteral("DatabaseFolderByName=") + flag(m_databaseFolderByName) << QStringLiteral("Backup=") + flag(m_backup)
          << QStringLiteral("OutOfRangeSeeds=") + flag(m_outOfRangeSeeds)
          << QStringLiteral("LinkAuthRequired=") + flag(m_linkAuthRequired)
          << QStringLiteral("LinkAuthKey=") + QString::fromLatin1(m_linkAuthKey.toHex());
    for (int n = 0; n < m_modems.size(); ++n) {
        const SSimModem& modem = m_modems.at(n);
        lines << QStringLiteral("Modem%1.ServiceType=%2").arg(n).arg(modem.serviceType)
              << QStringLiteral("Modem%1.ChannelIndex=%2").arg(n).arg(modem.channelIndex)
              << QStringLiteral("Modem%1.Rats=%2").arg(n).arg(modem.rats.join(QLatin1Char('|')));
        for (int i = 0; i < modem.softwareVersions.size(); ++i)
            lines << QStringLiteral("Modem%1.Image%2=%3|%4")
                         .arg(n)
                         .arg(i)
                         .arg(modem.softwareVersions.at(i), modem.databaseVersions.at(i));
    }
    lines << QStringLiteral("MdLoggerControllable=") + flag(m_mdLoggerControllable)
          << QStringLiteral("ApLoggerControllable=") + flag(m_apLoggerControllable)
          << QStringLiteral("MdLoggingMode=%1").arg(m_mdLoggingMode)
          << QStringLiteral("ApLoggingMode=%1").arg(m_apLoggingMode)
          << QStringLiteral("MemoryDumpSize=%1").arg(m_memoryDumpSize)
          << QStringLiteral("MemoryDumpPolls=%1").arg(m_memoryDumpPolls)
          << QStringLiteral("Supported=") + (m_allFunctions ? QStringLiteral("*|") : QString()) +
                 m_supportedFunctions.join(QLatin1Char('|'))
          << QStringLiteral("Unsupported=") + m_unsupportedFunctions.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

bool CSimProfile::ParseSwitch(const QString& text, bool* value)
{
    const QString word = text.toLower();
    if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("on") ||
        word == QLatin1String("1")) {
        *value = true;
        return true;
    }
    if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("off") ||
        word == QLatin1String("0")) {
        *value = false;
        return true;
    }
    return false;
}

bool CSimProfile::ParseLinkKey(const QString& text, QByteArray* key)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        *key = trimmed.toUtf8();
        return true;
    }
    const QString digits = trimmed.mid(4).trimmed();
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hex.match(digits).hasMatch())
        return false;
    *key = QByteArray::fromHex(digits.toLatin1());
    return true;
}
