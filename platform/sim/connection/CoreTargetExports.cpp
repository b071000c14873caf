// The device command library's general functions as the simulated target answers them: the
// support probe, the texts of result codes, the modem database and the software versions.
#include <functional>
#include <vector>
#include <QFile>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/base/SimIni.h"
#include "sim/capability/CSimCapability.h"
#include "QuilCore.h"

namespace {

// Reads the version line of a database file; false when the file is not a database.
bool ReadDatabaseVersion(const QString& path, QString* version)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    CSimpleIniA ini(true, false, false);
    if (ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0)
        return false;
    const char* value = ini.GetValue("Database", "Version", nullptr);
    if (value == nullptr)
        return false;
    *version = QString::fromUtf8(value).trimmed();
    return !version->isEmpty();
}

int TargetVersion(const char* function, QuilContext ctx, int timeoutMs, char* buffer, int bufferLen, bool c2k)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (timeoutMs < 0 || buffer == nullptr || bufferLen <= 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("buffer=%1").arg(bufferLen));
        const int modem = target.ActiveModem();
        const SSimModem& md = target.Profile().Modem(modem);
        if (c2k && md.serviceType != 3)
            return call.Finish(QUIL_CORE_NOT_SUPPORTED,
                               QStringLiteral("md=%1;service=%2").arg(modem).arg(md.serviceType));
        const int image = target.ActiveImage(modem);
        const QString version = md.softwareVersions.at(image);
        const QString detail = QStringLiteral("md=%1;image=%2;version=").arg(modem).arg(image) + version;
        if (!CSimFiles::WriteNarrow(version.toUtf8(), buffer, bufferLen))
            return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail);
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

// The RAT whose RF commands a name belongs to (by its family prefix); null for other names.
const char* RfQueryRat(const QString& name)
{
    static const struct {
        const char* prefix;
        const char* rat;
    } kFamilies[] = {{"QUIL_Rf_", "GSM"}, {"QUIL_3Grf_", "WCDMA"}, {"QUIL_ERf_", "LTE"}, {"QUIL_NRf_", "NR"}};
    for (const auto& family : kFamilies)
        if (name.startsWith(QLatin1String(family.prefix)))
            return family.rat;
    return nullptr;
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_IsFunctionSupported, (QuilContext ctx, const char* functionName, int timeoutMs))
{
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (functionName == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("name=null"));
        const QString name = QString::fromUtf8(functionName);
        // The RF queries of a RAT the active modem lacks answer 4, and the probe says the same.
        const char* rat = RfQueryRat(name);
        bool supported = target.Profile().IsFunctionSupported(name) &&
                         (rat == nullptr || CSimCapability::HasRat(target.Profile().Modem(target.ActiveModem()), rat));
        // The largest crystal cap ID exists on a target whose profile gives one.
        if (name == QLatin1String("QUIL_3Grf_GetMaxCapId_r") &&
            target.Profile().Value(QStringLiteral("WcdmaRfTest"), QStringLiteral("MaxCapId")).isEmpty())
            supported = false;
        return call.Finish(supported ? QUIL_CORE_OK : QUIL_CORE_NOT_SUPPORTED, QStringLiteral("name=") + name);
    });
}

QUILSIM_LOOKUP(const char*, QuilCore_GetErrorText, (int result))
{
    const char* text = "Unknown error";
    switch (result) {
    case 0:
        text = "Success";
        break;
    case 1:
        text = "General error";
        break;
    case 2:
        text = "Invalid argument";
        break;
    case 3:
        text = "Target not connected";
        break;
    case 4:
        text = "Function not supported by the target";
        break;
    case 5:
        text = "Target did not answer in time";
        break;
    case 6:
        text = "Call cancelled";
        break;
    case 7:
        text = "Link authentication failed";
        break;
    case 8:
        text = "Buffer too small";
        break;
    case 9:
        text = "File error";
        break;
    case 10:
        text = "Not found";
        break;
    case 11:
        text = "No modem database loaded";
        break;
    case 31:
        text = "Back-up not supported by the target";
        break;
    case 39:
        text = "Modem database does not match the target software";
        break;
    default:
        break;
    }
    // A table look-up: no profile, fault or block applies, but the call is recorded (and is a
    // call for the moments of CSimFaults).
    std::vector<std::function<void()>> before;
    std::vector<std::function<void()>> after;
    CSimTarget::Instance().Faults().TakeMoments(__func__, &before, &after);
    for (const auto& action : before)
        action();
    quilsim::JournalEntry entry;
    entry.function = __func__;
    entry.result = 0;
    entry.detail = "code=" + std::to_string(result);
    CSimTarget::Instance().Journal().Append(entry);
    for (const auto& action : after)
        action();
    return text;
}

QUILSIM_COMMAND(int, QuilCore_LoadModemDatabase,
                (QuilContext ctx, const char* path, int mdIndex, int mdTypeIndex, int* status))
{
    return RunCoreCall(__func__, ctx, -1, [&](CSimCall& call, CSimTarget& target) {
        const QString file = path ? QString::fromUtf8(path) : QString();
        QString detail = QStringLiteral("md=%1;image=%2;path=").arg(mdIndex).arg(mdTypeIndex) + file;
        const CSimProfile& profile = target.Profile();
        if (file.isEmpty() || status == nullptr || mdIndex < 0 || mdIndex >= profile.ModemCount() || mdTypeIndex < 0 ||
            mdTypeIndex >= profile.ImageCount(mdIndex))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        QString version;
        if (!CSimFiles::IsRegularFile(file) || !ReadDatabaseVersion(file, &version))
            return call.Finish(QUIL_CORE_FILE_ERROR, detail);

        SSimDatabase database;
        database.id = target.NextDatabaseId();
        database.version = version;
        database.path = file;
        target.Session().databases.insert(qMakePair(mdIndex, mdTypeIndex), database);
        *status = database.id;
        const bool matches = version == profile.Modem(mdIndex).softwareVersions.at(mdTypeIndex);
        detail += QStringLiteral(";id=%1;version=").arg(database.id) + version;
        return call.Finish(matches ? QUIL_CORE_OK : QUIL_CORE_DB_MISMATCH, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_RefreshDatabaseTables, (QuilContext ctx))
{
    return RunCoreCall(__func__, ctx, -1, [&](CSimCall& call, CSimTarget& target) {
        const int modem = target.ActiveModem();
        const int image = target.ActiveImage(modem);
        const QString detail = QStringLiteral("md=%1;image=%2").arg(modem).arg(image);
        if (!target.Session().databases.contains(qMakePair(modem, image)))
            return call.Finish(QUIL_CORE_DB_NOT_LOADED, detail);
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_GetDatabaseVersion, (QuilContext ctx, char* buffer, int bufferLen))
{
    return RunCoreCall(__func__, ctx, -1, [&](CSimCall& call, CSimTarget& target) {
        if (buffer == nullptr || bufferLen <= 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("buffer=%1").arg(bufferLen));
        const int modem = target.ActiveModem();
        const int image = target.ActiveImage(modem);
        const auto it = target.Session().databases.constFind(qMakePair(modem, image));
        if (it == target.Session().databases.cend())
            return call.Finish(QUIL_CORE_DB_NOT_LOADED, QStringLiteral("md=%1;image=%2").arg(modem).arg(image));
        const QString detail = QStringLiteral("md=%1;image=%2;version=").arg(modem).arg(image) + it->version;
        if (!CSimFiles::WriteNarrow(it->version.toUtf8(), buffer, bufferLen))
            return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail);
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_GetTargetVersion, (QuilContext ctx, int timeoutMs, char* buffer, int bufferLen))
{
    return TargetVersion(__func__, ctx, timeoutMs, buffer, bufferLen, false);
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetTargetVersion, (QuilContext ctx, int timeoutMs, char* buffer, int bufferLen))
{
    return TargetVersion(__func__, ctx, timeoutMs, buffer, bufferLen, true);
}
