#include "sim/base/CSimTarget.h"

#include <cstdio>
#include <string>
#include <vector>

#include <QFileInfo>

#include "sim/base/CSimFiles.h"
#include "cli11/OutputFile.h"

namespace {
const char kModemsSection[] = "Modems";
const char kLoggingSection[] = "Logging";

QString EnvText(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}
}  // namespace

CSimTarget& CSimTarget::Instance()
{
    return Made(nullptr);
}

CSimTarget& CSimTarget::Instance(const CSimProfile& first)
{
    return Made(&first);
}

CSimTarget& CSimTarget::Made(const CSimProfile* first)
{
    // Never destroyed: programs may still call the target from their own static destructors.
    static CSimTarget* const target = new CSimTarget(first);
    return *target;
}

CSimTarget::CSimTarget(const CSimProfile* first) : m_profile(CSimProfile::EBlank::Blank)
{
    LoadFromEnvironment(first);
}

void CSimTarget::Reset()
{
    m_faults.Clear();
    m_journal.Clear();
    m_coreLog.Close();
    m_c2kLog.Close();
    m_connLog.Close();
    LoadFromEnvironment();
}

void CSimTarget::LoadFromEnvironment(const CSimProfile* first)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_session = SSimSession();
    m_msgBox = nullptr;
    m_connLogFolder.clear();

    m_profileUsable = true;
    m_profileError.clear();
    m_profileErrorReported = false;
    // The profile the environment names takes the place of the first one: the first (the
    // built-in text where none is given, parsed and checked once per process) is made only where
    // the environment names none or its file is refused.
    bool isLoaded = false;
    const QString profilePath = EnvText("QUIL_SIM_PROFILE");
    if (!profilePath.isEmpty()) {
        CSimProfile profile(CSimProfile::EBlank::Blank);
        QString error;
        QStringList warnings;
        if (profile.LoadFile(profilePath, &error, &warnings)) {
            m_profile = profile;
            isLoaded = true;
        } else {
            m_profileUsable = false;
            m_profileError = error;
        }
        for (const QString& warning : warnings)
            Warn(warning);
    }
    if (!isLoaded)
        m_profile = first != nullptr ? *first : CSimProfile();

    m_hasEnvLinkKey = false;
    m_envLinkKey.clear();
    if (qEnvironmentVariableIsSet("QUIL_SIM_LINK_KEY")) {
        if (CSimProfile::ParseLinkKey(EnvText("QUIL_SIM_LINK_KEY"), &m_envLinkKey))
            m_hasEnvLinkKey = true;
        else
            Warn(QStringLiteral("QUIL_SIM_LINK_KEY has malformed hexadecimal digits after 'hex:'; ignored"));
    }

    const QByteArray journal = qgetenv("QUIL_SIM_JOURNAL");
    m_journalRefusal = journal.isEmpty()
                           ? QString()
                           : QString::fromLocal8Bit(OutputRefusal("QUIL_SIM_JOURNAL", journal.toStdString()).c_str());
    // The refusal above makes the missing folders; what is written into is only what the open
    // found, checked on its descriptor.
    if (const std::string why =
            CSimJournal::UseFile(m_journalRefusal.isEmpty() ? journal.toStdString() : std::string());
        m_journalRefusal.isEmpty() && !why.empty())
        m_journalRefusal = QStringLiteral("QUIL_SIM_JOURNAL %1 cannot be written: %2")
                               .arg(QString::fromLocal8Bit(journal), QString::fromLocal8Bit(why.c_str()));
    m_journalRefusalReported = false;

    OpenState(EnvText("QUIL_SIM_STATE"));

    std::vector<std::string> warnings;
    std::vector<CSimFaults::SMoment> moments;
    auto entries = CSimFaults::Parse(qgetenv("QUIL_SIM_FAULTS").toStdString(), &warnings, &moments);
    for (const std::string& warning : warnings)
        Warn(QStringLiteral("QUIL_SIM_FAULTS: ") + QString::fromStdString(warning));
    m_faults.Set(std::move(entries), std::move(moments));
}

std::unique_lock<std::mutex> CSimTarget::Lock()
{
    return std::unique_lock<std::mutex>(m_mutex);
}

void CSimTarget::ReportUnusableProfileOnce()
{
    if (m_profileUsable || m_profileErrorReported)
        return;
    m_profileErrorReported = true;
    Warn(QStringLiteral("the target profile cannot be used, so every call to the target fails: ") + m_profileError);
}

void CSimTarget::ReportUnusableJournalOnce()
{
    if (m_journalRefusal.isEmpty() || m_journalRefusalReported)
        return;
    m_journalRefusalReported = true;
    Warn(m_journalRefusal + QStringLiteral("; every call to the target fails"));
}

void CSimTarget::ReportProfileProblemOnce(const char* function, const QString& problem)
{
    if (m_reportedProblems.contains(problem))
        return;
    m_reportedProblems << problem;
    Warn(QStringLiteral("%1 fails: the target profile's %2").arg(QLatin1String(function), problem));
}

void CSimTarget::ApplyProfile(const CSimProfile& profile)
{
    // Another handset: whatever was connected before is gone.
    m_session = SSimSession();
    m_profile = profile;
    m_profileUsable = true;
    m_profileError.clear();
    m_profileErrorReported = false;
    m_reportedProblems.clear();
}

void CSimTarget::ReloadProfile(const CSimProfile& profile)
{
    bool sameLayout = m_profileUsable && profile.ModemCount() == m_profile.ModemCount();
    for (int md = 0; sameLayout && md < profile.ModemCount(); ++md)
        sameLayout = profile.ImageCount(md) == m_profile.ImageCount(md);
    if (!sameLayout) {
        ApplyProfile(profile);
        return;
    }
    m_profile = profile;
    m_profileError.clear();
    m_profileErrorReported = false;
    m_reportedProblems.clear();
}

void CSimTarget::OpenState(const QString& folder)
{
    QString error;
    if (!m_state.Open(folder, &error))
        Warn(error + QStringLiteral("; the target state is kept in memory only"));
    // Another handset now: the connection works on the modem that handset's folder names.
    if (m_session.context)
        TakeActiveFromState(m_session);
}

void CSimTarget::TakeActiveFromState(SSimSession& session) const
{
    const QString section = QString::fromLatin1(kModemsSection);
    const int modem = m_state.IntValue(section, QStringLiteral("ActiveModem"), 0);
    session.activeModem = modem >= 0 && modem < m_profile.ModemCount() ? modem : 0;
    session.activeImages.clear();
    for (int md = 0; md < m_profile.ModemCount(); ++md) {
        const int image = m_state.IntValue(section, QStringLiteral("ActiveImage%1").arg(md), 0);
        session.activeImages.insert(md, image >= 0 && image < m_profile.ImageCount(md) ? image : 0);
    }
}

bool CSimTarget::IsLive(QuilContext context) const
{
    return context != nullptr && context == m_session.context;
}

QuilContext CSimTarget::OpenSession(SSimSession session)
{
    ++m_connectSerial;
    // A context is a token, never dereferenced; a new one per connection makes a context of
    // an earlier connection stale.
    session.context = reinterpret_cast<QuilContext>(static_cast<std::uintptr_t>(0x51A00000u) + (m_connectSerial << 4));
    TakeActiveFromState(session);
    m_session = std::move(session);
    return m_session.context;
}

void CSimTarget::CloseSession()
{
    m_session = SSimSession();
    m_state.Save();
}

int CSimTarget::ActiveModem() const
{
    const int modem = m_session.context && m_session.activeModem >= 0
                          ? m_session.activeModem
                          : m_state.IntValue(QString::fromLatin1(kModemsSection), QStringLiteral("ActiveModem"), 0);
    // State written for another profile may name a modem this one lacks.
    return modem >= 0 && modem < m_profile.ModemCount() ? modem : 0;
}

int CSimTarget::ActiveImage(int modem) const
{
    if (modem < 0 || modem >= m_profile.ModemCount())
        return 0;
    const int image =
        m_session.context && m_session.activeImages.contains(modem)
            ? m_session.activeImages.value(modem)
            : m_state.IntValue(QString::fromLatin1(kModemsSection), QStringLiteral("ActiveImage%1").arg(modem), 0);
    return image >= 0 && image < m_profile.ImageCount(modem) ? image : 0;
}

void CSimTarget::SetActive(int modem, int image)
{
    if (m_session.context) {
        m_session.activeModem = modem;
        m_session.activeImages.insert(modem, image);
    }
    // Kept in the state folder too: the next connection starts where this one left the handset.
    m_state.Update([&] {
        m_state.SetIntValue(QString::fromLatin1(kModemsSection), QStringLiteral("ActiveModem"), modem);
        m_state.SetIntValue(QString::fromLatin1(kModemsSection), QStringLiteral("ActiveImage%1").arg(modem), image);
    });
}

int CSimTarget::MdLoggingMode() const
{
    const int mode =
        m_state.IntValue(QString::fromLatin1(kLoggingSection), QStringLiteral("MdMode"), m_profile.InitialMdLoggingMode());
    return mode >= 0 && mode <= 3 ? mode : m_profile.InitialMdLoggingMode();
}

void CSimTarget::SetMdLoggingMode(int mode)
{
    m_state.SetIntValue(QString::fromLatin1(kLoggingSection), QStringLiteral("MdMode"), mode);
}

int CSimTarget::ApLoggingMode() const
{
    const int mode =
        m_state.IntValue(QString::fromLatin1(kLoggingSection), QStringLiteral("ApMode"), m_profile.InitialApLoggingMode());
    return mode >= 0 && mode <= 2 ? mode : m_profile.InitialApLoggingMode();
}

void CSimTarget::SetApLoggingMode(int mode)
{
    m_state.SetIntValue(QString::fromLatin1(kLoggingSection), QStringLiteral("ApMode"), mode);
}

QByteArray CSimTarget::LinkKey() const
{
    return m_hasEnvLinkKey ? m_envLinkKey : m_profile.LinkAuthKey();
}

QString CSimTarget::TargetLogText(const QString& kind) const
{
    const int modem = ActiveModem();
    QStringList lines;
    lines << kind << QStringLiteral("Target=") + m_profile.Name() << QStringLiteral("Modem=%1").arg(modem)
          << QStringLiteral("Image=%1").arg(ActiveImage(modem))
          << QStringLiteral("SoftwareVersion=") + m_profile.Modem(modem).softwareVersions.at(ActiveImage(modem))
          << QStringLiteral("MdLoggingMode=%1").arg(MdLoggingMode())
          << QStringLiteral("ApLoggingMode=%1").arg(ApLoggingMode())
          << QStringLiteral("Filter=") + m_state.Value(QString::fromLatin1(kLoggingSection), QStringLiteral("MdFilterPath"))
          << QStringLiteral("Written=") + CSimFiles::TimeStamp() << QStringLiteral("[Traces]");
    lines << m_session.traces;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CSimTarget::WriteModemLog(const QString& folder)
{
    if (!CSimFiles::EnsureFolder(folder))
        return QString();
    const QString path = CSimFiles::FreeFileName(folder, QStringLiteral("QuilSim_MDLog"), QStringLiteral(".log"));
    return CSimFiles::WriteAtomically(path, TargetLogText(QStringLiteral("QuilSim modem log")).toUtf8()) ? path
                                                                                                        : QString();
}

QString CSimTarget::WriteApLog(const QString& folder)
{
    if (!CSimFiles::EnsureFolder(folder))
        return QString();
    const QString path = CSimFiles::FreeFileName(folder, QStringLiteral("QuilSim_APLog"), QStringLiteral(".log"));
    return CSimFiles::WriteAtomically(path, TargetLogText(QStringLiteral("QuilSim AP log")).toUtf8()) ? path
                                                                                                     : QString();
}

bool CSimTarget::WriteMemoryDump(const QString& path)
{
    if (path.isEmpty() || !CSimFiles::EnsureFolder(QFileInfo(path).absolutePath()))
        return false;
    // A recognisable header, the traces that led to the dump, then memory contents standing
    // in for the modem's RAM (capped: the size only matters to the progress figures).
    QByteArray dump("QSIMDUMP");
    dump += TargetLogText(QStringLiteral("QuilSim modem memory dump")).toUtf8();
    const int fill = static_cast<int>(qMin<std::uint32_t>(m_profile.MemoryDumpSize(), 4096));
    for (int i = 0; i < fill; ++i)
        dump.append(static_cast<char>(i & 0xff));
    return CSimFiles::WriteAtomically(path, dump);
}

void CSimTarget::Warn(const QString& text)
{
    const QByteArray line = QByteArray("quilsim: ") + text.toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}
