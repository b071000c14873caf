#include "sim/nvram/CSimNvram.h"

#include <set>
#include <string>
#include <utility>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/items/CSimGsmItems.h"
#include "sim/items/CSimGsmTxItems.h"
#include "sim/items/CSimTdscdmaItems.h"
#include "sim/items/CSimWcdmaItems.h"
#include "QuilCore.h"

namespace {

const char* const kLidKeys[] = {"section", "size", "records", "field", "struct", "default", "remove", "union", "enum"};

bool TextIsTrue(const QString& text, bool def)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("on") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("off") ||
        t == QLatin1String("0"))
        return false;
    return def;
}

}  // namespace

CSimNvram& CSimNvram::Instance()
{
    static CSimNvram instance;
    return instance;
}

QString CSimNvram::Fingerprint(const CSimProfile& profile)
{
    QString text;
    const QString prefix = QLatin1String(CSimNvramDatabase::kLidSectionPrefix);
    for (const QString& section : profile.Sections()) {
        if (section == QLatin1String(kDatabaseSection)) {
            text += QStringLiteral("[db]") + profile.Values(section, QStringLiteral("BuiltIn")).join(QLatin1Char('\n')) +
                    QLatin1Char('|') + profile.Values(section, QStringLiteral("NeedsLoad")).join(QLatin1Char('\n'));
            continue;
        }
        if (!section.startsWith(prefix))
            continue;
        text += QLatin1Char('[') + section + QLatin1Char(']');
        for (const char* key : kLidKeys)
            text += QLatin1String(key) + QLatin1Char('=') +
                    profile.Values(section, QLatin1String(key)).join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return text;
}

const CSimNvramDatabase& CSimNvram::Database(const CSimProfile& profile)
{
    // Every record read and write asks: the profile's sections are compared only when the
    // profile is another one than last time.
    if (m_built && profile.Generation() == m_generation)
        return m_database;
    m_generation = profile.Generation();
    const QString fingerprint = Fingerprint(profile);
    if (m_built && fingerprint == m_fingerprint)
        return m_database;

    CSimNvramDatabase database;
    QStringList warnings;
    const QString dbSection = QLatin1String(kDatabaseSection);
    if (TextIsTrue(profile.Value(dbSection, QStringLiteral("BuiltIn"), QStringLiteral("true")), true)) {
        // The built-in texts are the same for every profile: applied once per process (hundreds
        // of LIDs, which took a test program's start and every profile change a while), each
        // LID read when first asked for (a run asks for a few dozen).
        static const std::pair<CSimNvramDatabase, QStringList> builtIn = [] {
            std::pair<CSimNvramDatabase, QStringList> parsed;
            for (int text = 0; text < CSimNvramDatabase::BuiltInPieceCount(); ++text)
                parsed.first.ApplyOnDemand(CSimNvramDatabase::BuiltInPiece(text), &parsed.second);
            return parsed;
        }();
        database = builtIn.first;
        warnings = builtIn.second;
    }
    CSimNvramDatabase::RawSections overlay;
    const QString prefix = QLatin1String(CSimNvramDatabase::kLidSectionPrefix);
    for (const QString& section : profile.Sections()) {
        if (!section.startsWith(prefix))
            continue;
        QMap<QString, QStringList>& keys = overlay[section];
        for (const char* key : kLidKeys) {
            QStringList values = profile.Values(section, QLatin1String(key));
            if (values.isEmpty())
                continue;
            for (QString& value : values)
                value = value.trimmed();
            keys.insert(QLatin1String(key), values);
        }
    }
    database.Apply(overlay, &warnings);
    for (const QString& warning : warnings)
        CSimTarget::Warn(QStringLiteral("profile NVRAM database: ") + warning);

    m_database = database;
    m_needsLoad = TextIsTrue(profile.Value(dbSection, QStringLiteral("NeedsLoad"), QStringLiteral("false")), false);
    m_fingerprint = fingerprint;
    m_built = true;
    return m_database;
}

bool CSimNvram::NeedsLoadedDatabase(const CSimProfile& profile)
{
    Database(profile);
    return m_needsLoad;
}

int CSimNvram::CheckDatabaseAvailable(CSimTarget& target)
{
    // The database belongs to a connection: without one the library holds none.
    if (target.Session().context == nullptr)
        return QUIL_CORE_DB_NOT_LOADED;
    if (NeedsLoadedDatabase(target.Profile())) {
        const int modem = target.ActiveModem();
        if (!target.Session().databases.contains(qMakePair(modem, target.ActiveImage(modem))))
            return QUIL_CORE_DB_NOT_LOADED;
    }
    return QUIL_CORE_OK;
}

QString CSimNvram::RecordName(int modem, const QString& lid, int recordIndex)
{
    return QStringLiteral("nvram/md%1/%2/%3").arg(modem).arg(lid).arg(recordIndex);
}

int CSimNvram::ReadRecord(CSimTarget& target, const QString& lid, int recordIndex, QByteArray* record,
                          QString* detail)
{
    const int modem = target.ActiveModem();
    *detail = QStringLiteral("md=%1;lid=%2;rid=%3").arg(modem).arg(lid).arg(recordIndex);
    const SSimNvramLid* entry = Database(target.Profile()).Find(lid);
    if (entry == nullptr)
        return QUIL_CORE_NOT_FOUND;
    if (recordIndex < 1 || recordIndex > entry->recordCount) {
        *detail += QStringLiteral(";records=%1").arg(entry->recordCount);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QByteArray stored;
    if (target.State().ReadRecord(RecordName(modem, lid, recordIndex), &stored)) {
        if (stored.size() != entry->recordSize) {
            // The description changed since the record was written: keep what still fits.
            const QByteArray written = stored.left(entry->recordSize);
            stored = entry->defaultRecord;
            stored.replace(0, written.size(), written);
        }
    } else {
        stored = CSimGsmTxItems::FreshLidRecord(
            target, lid,
            CSimTdscdmaItems::FreshLidRecord(
                target.Profile(), lid,
                CSimWcdmaItems::FreshLidRecord(target.Profile(), lid,
                                               CSimGsmItems::FreshLidRecord(target.Profile(), lid, entry->defaultRecord))));
        target.State().KeepServed(RecordName(modem, lid, recordIndex), stored);
    }
    *record = stored;
    *detail += QStringLiteral(";size=%1").arg(entry->recordSize);
    return QUIL_CORE_OK;
}

int CSimNvram::WriteRecord(CSimTarget& target, const QString& lid, int recordIndex, const QByteArray& record,
                           QString* detail)
{
    const int modem = target.ActiveModem();
    *detail = QStringLiteral("md=%1;lid=%2;rid=%3;size=%4").arg(modem).arg(lid).arg(recordIndex).arg(record.size());
    const SSimNvramLid* entry = Database(target.Profile()).Find(lid);
    if (entry == nullptr)
        return QUIL_CORE_NOT_FOUND;
    if (recordIndex < 1 || recordIndex > entry->recordCount) {
        *detail += QStringLiteral(";records=%1").arg(entry->recordCount);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    if (record.size() != entry->recordSize) {
        *detail += QStringLiteral(";expected=%1").arg(entry->recordSize);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QString error;
    if (!target.State().WriteRecord(RecordName(modem, lid, recordIndex), record, &error)) {
        *detail += QStringLiteral(";error=") + error;
        return QUIL_CORE_FILE_ERROR;
    }
    if (IsRecording(target)) {
        ++m_sessionRecords;
        const QString name = QStringLiteral("%1:%2").arg(lid).arg(recordIndex);
        if (!m_sessionLids.contains(name))
            m_sessionLids << name;
        *detail += QStringLiteral(";recorded=1");
    }
    FollowConnection(target);
    ++m_recordsSincePostDownload;
    return QUIL_CORE_OK;
}

bool CSimNvram::IsRecording(const CSimTarget& target) const
{
    // A session belongs to its connection; a new connection (the target restarted its link)
    // finds no session open.
    return m_recordingContext != nullptr && target.IsLive(m_recordingContext);
}

int CSimNvram::StartRecording(CSimTarget& target, QuilContext context, bool extended, QString* detail)
{
    *detail = QStringLiteral("ex=%1").arg(extended ? 1 : 0);
    if (IsRecording(target)) {
        *detail += QStringLiteral(";recording=1");
        return QUIL_CORE_ERROR;
    }
    m_recordingContext = context;
    m_recordingExtended = extended;
    m_sessionRecords = 0;
    m_sessionLids.clear();
    CSimState& state = target.State();
    const QString section = QLatin1String(kIntegritySection);
    state.Update([&] {
        state.SetIntValue(section, QStringLiteral("Recording"), 1);
        state.AddToIntValue(section, QStringLiteral("Starts"), 1);
    });
    return QUIL_CORE_OK;
}

int CSimNvram::StopRecording(CSimTarget& target, QuilContext, bool extended, std::uint32_t* records, QString* detail)
{
    *detail = QStringLiteral("ex=%1").arg(extended ? 1 : 0);
    if (!IsRecording(target)) {
        *detail += QStringLiteral(";recording=0");
        return QUIL_CORE_ERROR;
    }
    if (m_recordingExtended != extended) {
        // A session is closed by the stop call of the generation that opened it.
        *detail += QStringLiteral(";startedEx=%1").arg(m_recordingExtended ? 1 : 0);
        return QUIL_CORE_ERROR;
    }
    CSimState& state = target.State();
    const QString section = QLatin1String(kIntegritySection);
    state.Update([&] {
        state.SetIntValue(section, QStringLiteral("Recording"), 0);
        state.AddToIntValue(section, QStringLiteral("Sessions"), 1);
        state.SetIntValue(section, QStringLiteral("LastRecords"), m_sessionRecords);
        state.SetValue(section, QStringLiteral("LastLids"), m_sessionLids.join(QLatin1Char(',')));
    });
    if (records)
        *records = static_cast<std::uint32_t>(m_sessionRecords);
    *detail += QStringLiteral(";records=%1").arg(m_sessionRecords);
    m_recordingContext = nullptr;
    m_sessionRecords = 0;
    m_sessionLids.clear();
    return QUIL_CORE_OK;
}

void CSimNvram::FollowConnection(CSimTarget& target)
{
    if (!target.IsLive(m_postDownloadContext)) {
        m_postDownloadContext = target.Session().context;
        m_recordsSincePostDownload = 0;
    }
}

int CSimNvram::PostDownload(CSimTarget& target, std::uint32_t* recordsSinceLast)
{
    FollowConnection(target);
    CSimState& state = target.State();
    const QString section = QLatin1String(kNvramStateSection);
    state.AddToIntValue(section, QStringLiteral("PostDownloads"), 1);
    if (recordsSinceLast)
        *recordsSinceLast = static_cast<std::uint32_t>(m_recordsSincePostDownload);
    m_recordsSincePostDownload = 0;
    return QUIL_CORE_OK;
}

const char* CSimNvram::RfChipName(const CSimProfile& profile, const char* rat, std::uint32_t id)
{
    // Names handed out stay valid: the set only grows and its nodes never move.
    static std::set<std::string> interned;
    if (id == 0)
        return "UNKNOWN";
    const QString key = QLatin1String(rat) + QString::number(id);
    QString name = profile.Value(QStringLiteral("RfChipNames"), key);
    if (name.isEmpty())
        name = QStringLiteral("QSIM_%1_RF_%2").arg(QLatin1String(rat)).arg(id);
    return interned.insert(name.toStdString()).first->c_str();
}
