#pragma once
// Where the suite keeps its configuration and logs on this platform, and the one path join
// helper every folder/file composition goes through.
#include <QString>

// Default root of the tool log and of the target logs (with the final slash).
inline constexpr char kDefaultLogRoot[] = "/tmp/PeloQUIL_LOG/";

// The log root the settings start with: $QUIL_LOG_ROOT when set and not empty (with the final
// slash), else kDefaultLogRoot.
QString QuilDefaultLogRoot();

// The configuration folder: $QUIL_CONFIG_DIR when set and not empty (lets several programs or
// tests run side by side with their own settings), else applicationDirPath() + "/../configs".
QString QuilConfigDir();

// configs/KX_setup.txt: the connection settings file the connection manager reads.
QString QuilConnectionSettingsFile();
// configs/User_Latest_Settings.txt: the user's last settings.
QString QuilUserLatestSettingsFile();

// Joins two path pieces with exactly one "/" between them. An empty b gives a + "/", so
// QuilJoinPath(folder, "") is the folder with one trailing slash; an empty a gives b.
QString QuilJoinPath(const QString& a, const QString& b);
