// The control interface of the simulated target (tests and tools).
#include <chrono>
#include <thread>

#include <QRegularExpression>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimClock.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "QuilSimControl.h"

namespace quilsim {

namespace {

bool ApplyProfile(CSimProfile& profile, bool loaded, const QString& error, const QStringList& warnings,
                  std::string* errorOut, bool keepSession = false)
{
    for (const QString& warning : warnings)
        CSimTarget::Warn(warning);
    if (!loaded) {
        if (errorOut)
            *errorOut = error.toStdString();
        return false;
    }
    // A program naming its profile before its first call never needs the built-in one.
    CSimTarget& target = keepSession ? CSimTarget::Instance() : CSimTarget::Instance(profile);
    auto lock = target.Lock();
    if (keepSession)
        target.ReloadProfile(profile);
    else
        target.ApplyProfile(profile);
    return true;
}

}  // namespace

void Reset()
{
    CSimTarget::Instance().Reset();
}

bool LoadProfile(const std::string& path, std::string* error)
{
    CSimProfile profile(CSimProfile::EBlank::Blank);
    QString message;
    QStringList warnings;
    const bool loaded = profile.LoadFile(QString::fromStdString(path), &message, &warnings);
    return ApplyProfile(profile, loaded, message, warnings, error);
}

bool LoadProfileText(const std::string& text, std::string* error)
{
    CSimProfile profile(CSimProfile::EBlank::Blank);
    QString message;
    QStringList warnings;
    const bool loaded = profile.Parse(QByteArray::fromStdString(text), QStringLiteral("profile text"), &message, &warnings);
    return ApplyProfile(profile, loaded, message, warnings, error);
}

bool ReloadProfileText(const std::string& text, std::string* error)
{
    CSimProfile profile(CSimProfile::EBlank::Blank);
    QString message;
    QStringList warnings;
    const bool loaded = profile.Parse(QByteArray::fromStdString(text), QStringLiteral("profile text"), &message, &warnings);
    return ApplyProfile(profile, loaded, message, warnings, error, true);
}

void SetStateDir(const std::string& folder)
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    target.OpenState(QString::fromStdString(folder));
}

HeldState ReadHeldState(const std::string& folder)
{
    const CSimState::SHeld held = CSimState::Held(QString::fromStdString(folder));
    // The target's own bookkeeping (the state's format, the active modem, logging, the ending
    // and back-up count of the last session, the calibration-data integrity sessions and the
    // NVRAM post-download count) is no data of the handset's.
    static const QStringList kBookkeeping = {QStringLiteral("State"), QStringLiteral("Modems"), QStringLiteral("Logging"),
                                             QStringLiteral("Target"), QStringLiteral("CalDataIntegrity"),
                                             QStringLiteral("Nvram")};
    // ... and the counts of the TD-SCDMA L1 resets and UBIN entries, the UBIN mode (0 outside
    // it, as every session leaves it) and the count of C2K calibration-complete updates (the
    // C2K core sends one after every download that succeeded whole).
    static const QRegularExpression kCounted(QStringLiteral(
        "^(TdscdmaRfTest/L1Resets|TDSCDMA/UbinEntries\\d+|TDSCDMA/UbinMode\\d+|Capability\\.C2K/CalibrationComplete\\d+)$"));
    HeldState out;
    for (auto section = held.values.cbegin(); section != held.values.cend(); ++section)
        if (!kBookkeeping.contains(section.key()))
            for (auto key = section->cbegin(); key != section->cend(); ++key)
                if (!kCounted.match(section.key() + QLatin1Char('/') + key.key()).hasMatch())
            out.values[(section.key() + QLatin1Char('/') + key.key()).toStdString()] = key->toStdString();
    for (auto it = held.records.cbegin(); it != held.records.cend(); ++it)
        out.records[it.key().toStdString()] = it->toStdString();
    for (auto it = held.served.cbegin(); it != held.served.cend(); ++it)
        for (const QByteArray& data : *it)
            out.served[it.key().toStdString()].push_back(data.toStdString());
    return out;
}

bool SetFaults(const std::string& faultList, std::string* error)
{
    std::vector<std::string> warnings;
    std::vector<CSimFaults::SMoment> moments;
    auto entries = CSimFaults::Parse(faultList, &warnings, &moments);
    if (!warnings.empty()) {
        if (error) {
            error->clear();
            for (const std::string& warning : warnings)
                *error += (error->empty() ? "" : "; ") + warning;
        }
        return false;
    }
    CSimTarget::Instance().Faults().Set(std::move(entries), std::move(moments));
    return true;
}

bool AtCall(const std::string& function, int call, ECallMoment moment, std::function<void()> action)
{
    if (!CSimFaults::IsKnownFunction(function) || call < 1 || !action) {
        CSimTarget::Warn(QStringLiteral("AtCall: '%1' call %2 is no call of the target to act at")
                             .arg(QString::fromStdString(function))
                             .arg(call));
        return false;
    }
    CSimFaults::SMoment entry;
    entry.function = function;
    entry.call = call;
    entry.after = moment == ECallMoment::After;
    entry.action = std::move(action);
    CSimTarget::Instance().Faults().AddMoment(std::move(entry));
    return true;
}

void ClearFaults()
{
    CSimTarget::Instance().Faults().Clear();
}

void BlockUntilCancelled(const std::string& function)
{
    if (!CSimFaults::CanFail(function)) {
        CSimTarget::Warn(QStringLiteral("BlockUntilCancelled: '%1' is not a function of the target that can block")
                             .arg(QString::fromStdString(function)));
        return;
    }
    CSimFaults::SEntry entry;
    entry.function = function;
    entry.block = true;
    CSimTarget::Instance().Faults().Add(entry);
}

int BlockedCallCount()
{
    return CSimTarget::Instance().Faults().BlockedCount();
}

bool WaitForBlockedCalls(int count, int timeoutMs)
{
    return CSimTarget::Instance().Faults().WaitForBlocked(count, std::chrono::milliseconds(qMax(0, timeoutMs)));
}

std::vector<JournalEntry> Journal()
{
    return CSimTarget::Instance().Journal().Entries();
}

void ClearJournal()
{
    CSimTarget::Instance().Journal().Clear();
    CSimCall::ResetSpent();
}

void NoteInJournalFile(const std::string& text)
{
    CSimJournal::NoteInFile(text);
}

double SimulatorSeconds()
{
    return CSimCall::SpentSeconds();
}

void AdvanceClock(int ms)
{
    CSimClock::Advance(ms);
}

int CallCount(const std::string& function)
{
    return CSimTarget::Instance().Journal().CallCount(function);
}

bool EmitSystemTrace(const std::string& text)
{
    CSimTarget& target = CSimTarget::Instance();
    QUIL_SysTraceCallback callback = nullptr;
    void* context = nullptr;
    {
        auto lock = target.Lock();
        SSimSession& session = target.Session();
        if (session.context == nullptr)
            return false;
        session.traces << QString::fromStdString(text);
        while (session.traces.size() > CSimTarget::kMaxTraces)
            session.traces.removeFirst();
        callback = session.traceCallback;
        context = session.traceContext;
    }
    if (callback == nullptr)
        return false;
    // The connection manager reports traces from a thread of its own.
    std::thread reporter([&] { callback(text.c_str(), context); });
    reporter.join();
    return true;
}

std::string CurrentConnLogFolder()
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    return target.ConnLogFolder().toStdString();
}

std::string CurrentCoreLogFile()
{
    return CSimTarget::Instance().CoreLog().Path().toStdString();
}

}  // namespace quilsim
