#include "connection/CModemDbCtrl.h"
#include "connection/ConnectionLogging.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilCore.h"
#include "connection/QuilPaths.h"
#include "connection/TargetCallDefaults.h"

namespace {

constexpr int kC2kVersionTimeoutMs = 5000;
constexpr int kTargetVersionCapacity = 256;
constexpr int kDbVersionCapacity = 129;  // up to 128 characters and the terminator
const char kUnknownVersion[] = "Unknow SW Version";

QString FromBuffer(const char* buffer, int capacity)
{
    return QString::fromUtf8(buffer, static_cast<int>(strnlen(buffer, static_cast<std::size_t>(capacity))));
}

// The target writes the file itself; accept it only inside the folder we asked for, so a
// confused or hostile answer cannot point the database load somewhere else.
bool IsInsideFolder(const QString& filePath, const QString& folder)
{
    const QString canonicalFolder = QDir(folder).canonicalPath();
    const QString canonicalFile = QFileInfo(filePath).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalFile.isEmpty())
        return false;
    const QString prefix = canonicalFolder.endsWith(QLatin1Char('/')) ? canonicalFolder
                                                                        : canonicalFolder + QLatin1Char('/');
    return canonicalFile.startsWith(prefix) && QFileInfo(canonicalFile).isFile();
}

}  // namespace

int CModemDbCtrl::s_dbStatus[CModemDbCtrl::kMaxModems][CModemDbCtrl::kMaxImages] = {};

CModemDbCtrl::CModemDbCtrl()
    : m_connectionCtrl(CConnectionCtrl::GetInstance()), m_dataModel(CConnectionDataModel::GetInstance())
{
}

CModemDbCtrl::~CModemDbCtrl() = default;

int CModemDbCtrl::ActiveModemIndex() const
{
    return m_connectionCtrl->GetMdActiveIdx();
}

int CModemDbCtrl::ActiveImageIndex() const
{
    return m_connectionCtrl->GetMdActiveMdTypeIdx();
}

bool CModemDbCtrl::IsInTable(int modem, int image)
{
    return modem >= 0 && modem < kMaxModems && image >= 0 && image < kMaxImages;
}

bool CModemDbCtrl::IsGetTargetDbSupported() const
{
    bool supported = false;
    return QueryGetTargetDbSupported(&supported) == 0 && supported;
}

int CModemDbCtrl::QueryGetTargetDbSupported(bool* supported) const
{
    *supported = false;
    const int result = QuilConn_isSupportedGetTargetNvDatabaseFile(CConnectionCtrl::GetConnectionContext(), supported);
    if (result != 0)
        *supported = false;
    return result;
}

int CModemDbCtrl::GetDbFileFromTarget(wchar_t* pathOut)
{
    if (!pathOut)
        return QUIL_CONN_INVALID_ARGUMENT;
    if (!IsGetTargetDbSupported()) {
        qCWarning(lcConnection, "GetDbFileFromTarget: the target cannot hand over its database file");
        return QUIL_CONN_NOT_SUPPORTED;
    }

    const QString folder = m_dataModel->GetConnectionSettings().toolLogOption.toolLogStoredPath;
    const std::wstring folderW = QuilJoinPath(folder, QString()).toStdWString();
    if (static_cast<int>(folderW.size()) >= kPathCapacity) {
        qCWarning(lcConnection).noquote() << QStringLiteral("GetDbFileFromTarget: folder path is longer than %1 characters: %2")
                                    .arg(kPathCapacity - 1)
                                    .arg(folder);
        return QUIL_CONN_BUFFER_TOO_SMALL;
    }
    std::fill(pathOut, pathOut + kPathCapacity, L'\0');
    std::copy(folderW.begin(), folderW.end(), pathOut);

    int flag = 0;
    const int ret = QuilConn_GetTargetNvDatabaseFile(CConnectionCtrl::GetConnectionContext(), pathOut, &flag);
    if (ret != 0)
        return ret;
    qCDebug(lcConnection) << "QUIL_SUCCESS" << flag;

    const wchar_t* end = std::find(pathOut, pathOut + kPathCapacity, L'\0');
    const QString returned = (end == pathOut + kPathCapacity)
                                 ? QString()
                                 : QString::fromWCharArray(pathOut, static_cast<int>(end - pathOut));
    if (returned.isEmpty() || !IsInsideFolder(returned, folder)) {
        qCWarning(lcConnection).noquote() << QStringLiteral("GetDbFileFromTarget: database file is not inside %1: %2")
                                    .arg(folder, returned);
        std::fill(pathOut, pathOut + kPathCapacity, L'\0');
        return QUIL_CONN_FILE_ERROR;
    }
    return 0;
}

bool CModemDbCtrl::LoadDbFromFile(const wchar_t* path)
{
    if (!path)
        return false;
    return LoadDbFromFile(QString::fromWCharArray(path));
}

bool CModemDbCtrl::LoadDbFromFile(const QString& path)
{
    const int modem = ActiveModemIndex();
    const int image = ActiveImageIndex();
    m_isDbConsistent = false;
    if (!IsInTable(modem, image)) {
        qCWarning(lcConnection, "LoadDbFromFile: modem %d image %d is outside the database table", modem, image);
        return false;
    }
    s_dbStatus[modem][image] = 0;

    QuilContext context = CConnectionCtrl::GetConnectionContext();
    int status = 0;
    const int ret = QuilCore_LoadModemDatabase(context, path.toUtf8().constData(), modem, image, &status);
    if (ret == QUIL_CORE_OK) {
        m_isDbConsistent = true;
    } else if (ret != QUIL_CORE_DB_MISMATCH) {
        s_dbStatus[modem][image] = 0;
        return false;
    }
    s_dbStatus[modem][image] = status;
    QuilCore_RefreshDatabaseTables(context);
    return true;
}

int CModemDbCtrl::GetActiveMdDbStatus() const
{
    const int modem = ActiveModemIndex();
    const int image = ActiveImageIndex();
    return IsInTable(modem, image) ? s_dbStatus[modem][image] : 0;
}

void CModemDbCtrl::ResetDbStatus()
{
    for (auto& row : s_dbStatus)
        std::fill(std::begin(row), std::end(row), 0);
}

bool CModemDbCtrl::GetSWVersionFromDB(QString* message)
{
    qCDebug(lcConnection, "CheckDbConsistent");
    if (m_isDbConsistent)
        return true;

    QuilContext context = CConnectionCtrl::GetConnectionContext();
    char targetVersion[kTargetVersionCapacity] = {};
    const int targetRet = m_connectionCtrl->IsC2kModemActive()
                              ? QuilCore_C2K_GetTargetVersion(context, kC2kVersionTimeoutMs, targetVersion,
                                                              kTargetVersionCapacity)
                              : QuilCore_GetTargetVersion(context, kTargetCallTimeoutMs, targetVersion,
                                                          kTargetVersionCapacity);
    const QString targetText = targetRet == 0 ? FromBuffer(targetVersion, kTargetVersionCapacity)
                                              : QString::fromLatin1(kUnknownVersion);
    qCDebug(lcConnection, "GetSWVersionFromDB()");

    char dbVersion[kDbVersionCapacity] = {};
    const int dbRet = QuilCore_GetDatabaseVersion(context, dbVersion, kDbVersionCapacity);
    const QString dbText =
        dbRet == 0 ? FromBuffer(dbVersion, kDbVersionCapacity) : QString::fromLatin1(kUnknownVersion);

    if (message)
        *message = QStringLiteral("Database is inconsistent!\n\nTarget SW version->\n  ") + targetText +
                   QStringLiteral("\nNvram Db Version->\n  ") + dbText;
    return false;
}
