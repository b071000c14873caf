#pragma once
// Where the suite keeps its configuration, logs and dumps on this platform, where it finds its
// own libraries and plug-ins, and the one path join helper every folder/file composition goes
// through.
//
// Everything is found from the running program's own folder, so a build tree or an install
// works wherever it is moved to. The install (cmake/QuilInstall.cmake) and the build tree have
// the same shape but for the library folder: <P>/lib/quil/ in an install, <build>/lib/ in a
// build tree. Files the programs write beside themselves stay there while that folder can be
// written; otherwise they go to the user's own folders ($XDG_CONFIG_HOME/quil and
// $XDG_STATE_HOME/quil, by default ~/.config/quil and ~/.local/state/quil), and the program says
// so once, in one line on stderr.
#include <QString>

// Default root of the tool log and of the target logs (with the final slash).
inline constexpr char kDefaultLogRoot[] = "/tmp/PeloQUIL_LOG/";

// The log root the settings start with: $QUIL_LOG_ROOT when set and not empty (with the final
// slash), else kDefaultLogRoot.
QString QuilDefaultLogRoot();

// The folder of the running program (applicationDirPath(), links resolved).
QString QuilProgramDir();

// The suite's library folder: <program folder>/../lib/quil in an install, <program folder>/../lib
// in a build tree. Its plugins/ folder holds the GUI plug-ins.
QString QuilLibraryDir();
QString QuilPluginDir();

// The configuration folder: $QUIL_CONFIG_DIR when set and not empty (lets several programs or
// tests run side by side with their own settings), else <program folder>/../configs while that
// can be written, else $XDG_CONFIG_HOME/quil/configs.
QString QuilConfigDir();

// configs/KX_setup.txt: the connection settings file the connection manager reads.
QString QuilConnectionSettingsFile();
// configs/User_Latest_Settings.txt: the user's last settings.
QString QuilUserLatestSettingsFile();

// The folder of the programs' own run logs ("QuilLogs"): beside the configuration folder when
// $QUIL_CONFIG_DIR names one, else <program folder>/../QuilLogs while that can be written, else
// $XDG_STATE_HOME/quil/QuilLogs. Not created here.
QString QuilRunLogDir();

// The crash dump folder ("QuilDumps"): beside the program while its folder can be written, else
// $XDG_STATE_HOME/quil/QuilDumps. Not created here: the dump writer makes it for a dump.
QString QuilDumpDir();

// The user's own folders of the suite: $XDG_CONFIG_HOME/quil and $XDG_STATE_HOME/quil (an unset,
// empty or relative variable counts as unset: ~/.config, ~/.local/state).
QString QuilUserConfigDir();
QString QuilUserStateDir();

// Whether a folder can be written: it exists and this user may create files in it, or it is
// missing and the nearest folder above it that exists may be written. *reason, when given, gets
// why not ("Permission denied", "Read-only file system", "it is not a folder").
bool QuilCanWriteFolder(const QString& folder, QString* reason = nullptr);

// Joins two path pieces with exactly one "/" between them. An empty b gives a + "/", so
// QuilJoinPath(folder, "") is the folder with one trailing slash; an empty a gives b.
QString QuilJoinPath(const QString& a, const QString& b);
