#pragma once
// The user settings file the lab tuning keeps its two groups in, and how its panels open it.
#include <QString>

#include <memory>

class TIniFile;

// configs/User_Latest_Settings.txt of the suite (QUIL_CONFIG_DIR names another folder).
QString BenchTunerUserSettingsFile();

// The file at path, loaded for a change of the panels' groups. A missing file is created empty
// first (so the person's choices survive a restart); null, with the log line
// "pFile->LoadIni() failed", when the file cannot be loaded: nothing is then written.
std::unique_ptr<TIniFile> LoadBenchTunerSettings(const QString& path);
