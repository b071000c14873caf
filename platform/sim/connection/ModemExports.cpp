// The connection manager's modem queries and switches, the NVRAM database hand-over and the
// back-up, as the simulated target answers them.
#include <QDir>
#include <QFileInfo>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "sim/connection/SimConnCallFrame.h"
#include "QuilApp.h"

namespace {

// QuilConn_Backup's answer for a target that cannot back its calibration data up.
constexpr int kBackupNotSupported = 31;

bool ModemInRange(const CSimTarget& target, int modem)
{
    return modem >= 0 && modem < target.Profile().ModemCount();
}

// The queries that hand one value of a modem back; a null output or an unknown modem is refused.
template <typename Read>
int ReadModemValue(const char* function, QuilContext ctx, int mdIndex, int* out, const char* key, Read read)
{
    return ConnCall(function, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (out == nullptr || !ModemInRange(target, mdIndex))
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("md=%1").arg(mdIndex));
        *out = read(target, mdIndex);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("md=%1;").arg(mdIndex) + QString::fromLatin1(key) +
                                             QLatin1Char('=') + QString::number(*out));
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilConn_GetMdActiveIdx, (QuilContext ctx, int* mdIndex))
{
    return ReadConnValue(__func__, ctx, mdIndex, "md",
                         [](CSimTarget& target) { return target.ActiveModem(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdActiveMdTypeIdxByMdIdx, (QuilContext ctx, int mdIndex, int* mdTypeIndex))
{
    return ReadModemValue(__func__, ctx, mdIndex, mdTypeIndex, "image",
                          [](CSimTarget& target, int md) { return target.ActiveImage(md); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdChIdx, (QuilContext ctx, int mdIndex, int* channelIndex))
{
    return ReadModemValue(__func__, ctx, mdIndex, channelIndex, "channel",
                          [](CSimTarget& target, int md) { return target.Profile().Modem(md).channelIndex; });
}

QUILSIM_COMMAND(int, QuilConn_GetMdNum, (QuilContext ctx, int* count))
{
    return ReadConnValue(__func__, ctx, count, "count",
                         [](CSimTarget& target) { return target.Profile().ModemCount(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdNumMdType, (QuilContext ctx, int mdIndex, int* count))
{
    return ReadModemValue(__func__, ctx, mdIndex, count, "count",
                          [](CSimTarget& target, int md) { return target.Profile().ImageCount(md); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdMultiSup, (QuilContext ctx, bool* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().MultiModem(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdMultiMdTypeSup, (QuilContext ctx, bool* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().MultiImage(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdSrv, (QuilContext ctx, int mdIndex, int* serviceType))
{
    return ReadModemValue(__func__, ctx, mdIndex, serviceType, "service",
                          [](CSimTarget& target, int md) { return target.Profile().Modem(md).serviceType; });
}

QUILSIM_COMMAND(int, QuilConn_SwitchModem, (QuilContext ctx, int mdIndex))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("md=%1").arg(mdIndex);
        if (!ModemInRange(target, mdIndex))
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
        if (mdIndex != target.ActiveModem() && !target.Profile().MultiModem())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        target.SetActive(mdIndex, target.ActiveImage(mdIndex));
        return call.Finish(QUIL_CONN_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilConn_SwitchModemType, (QuilContext ctx, int mdIndex, int mdTypeIndex))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("md=%1;image=%2").arg(mdIndex).arg(mdTypeIndex);
        if (!ModemInRange(target, mdIndex) || mdTypeIndex < 0 || mdTypeIndex >= target.Profile().ImageCount(mdIndex))
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
        if (mdIndex != target.ActiveModem() && !target.Profile().MultiModem())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        if (mdTypeIndex != target.ActiveImage(mdIndex) && !target.Profile().MultiImage())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        target.SetActive(mdIndex, mdTypeIndex);
        return call.Finish(QUIL_CONN_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilConn_isSupportedGetTargetNvDatabaseFile, (QuilContext ctx, bool* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().DatabaseHandOver(); });
}

QUILSIM_COMMAND(int, QuilConn_GetTargetNvDatabaseFile, (QuilContext ctx, wchar_t* pathInOut, int* flag))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const CSimProfile& profile = target.Profile();
        if (!profile.DatabaseHandOver())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED);
        if (pathInOut == nullptr || flag == nullptr)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("argument=null"));
        QString folder;
        if (!CSimFiles::ReadWide(pathInOut, kPathCapacity, &folder) || folder.isEmpty())
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("folder=unterminated-or-empty"));
        if (!CSimFiles::IsFolder(folder))
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("folder=") + folder);

        const int modem = target.ActiveModem();
        const int image = target.ActiveImage(modem);
        // The folder as the system resolves it: a textual clean-up of the name would take
        // "link/.." for the link's own folder, not its target's parent. A target whose profile
        // says so does just that, and so writes outside the folder it was given.
        const QString resolved =
            profile.DatabaseFolderByName() ? QDir::cleanPath(folder) : QFileInfo(folder).canonicalFilePath();
        const QString path = CSimFiles::Join(resolved,
                                             QStringLiteral("NVRAM_DB_MD%1_IMG%2.ini").arg(modem).arg(image));
        if (static_cast<std::size_t>(path.toStdWString().size()) + 1 > kPathCapacity)
            return call.Finish(QUIL_CONN_BUFFER_TOO_SMALL, QStringLiteral("path=") + path);

        const SSimModem& md = profile.Modem(modem);
        const QString text = QStringLiteral("; NVRAM database handed over by the simulated target\n"
                                            "[Database]\n"
                                            "Target=%1\n"
                                            "Modem=%2\n"
                                            "Image=%3\n"
                                            "ServiceType=%4\n"
                                            "Version=%5\n")
                                 .arg(profile.Name())
                                 .arg(modem)
                                 .arg(image)
                                 .arg(md.serviceType)
                                 .arg(md.databaseVersions.at(image));
        QString error;
        if (!CSimFiles::WriteAtomically(path, text.toUtf8(), &error))
            return call.Finish(QUIL_CONN_FILE_ERROR,
                               QStringLiteral("path=") + path + QStringLiteral(";error=") + error);
        CSimFiles::WriteWide(path, pathInOut, kPathCapacity);
        *flag = 1;
        return call.Finish(QUIL_CONN_OK, QStringLiteral("md=%1;image=%2;path=").arg(modem).arg(image) + path);
    });
}

QUILSIM_COMMAND(int, QuilConn_Backup, (QuilContext ctx))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (!target.Profile().BackupSupported())
            return call.Finish(kBackupNotSupported);
        CSimState& state = target.State();
        int count = 0;
        state.Update([&] {
            state.AddToIntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"), 1);
            count = state.IntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"), 0);
        });
        return call.Finish(QUIL_CONN_OK, QStringLiteral("count=%1").arg(count));
    });
}
