#pragma once
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

#include "cli/CArgCalibration.h"
#include "cli/CArgConnection.h"
#include "cli/CArgDisConnction.h"
#include "cli/CArgLog.h"
#include "cli/CArgModemAction.h"

class TIniFile;

// The whole console setting file.
struct SConsoleArgs {
    SConsoleArgs();
    ~SConsoleArgs();

    // False only when the INI file cannot be loaded (missing, unreadable, not a regular file).
    bool Parse(QString settingFilePath);
    // The same over the file's text already read; the path's folder still roots relative paths.
    // False when the text cannot be parsed.
    bool ParseText(const char* data, std::size_t size, QString settingFilePath);
    // Runs the section checks in order and stops at the first failing section.
    bool Check();
    // The section readers of the file: the fixed sections and every modem step read.
    std::vector<const CArgCommon*> Readers() const;

    CArgConnection connection;
    CArgModemAction modemAction;
    CArgLog log;
    CArgDisConnction disconnection;
    CArgCalibration calibration;
    std::unique_ptr<TIniFile> ini;
    QString settingFileDir;

private:
    void Open(QString path);
    void ReadSections();
};
