#pragma once
#include "cli/CArgCommon.h"

// Section "Log": tool log and target log settings.
class CArgLog : public CArgCommon {
public:
    CArgLog();
    void Reset() override;
    bool Check() override;
    bool Read(TIniFile* ini, const QString& settingFileDir) override;

    QString toolLogPath;
    QString modemLogTo;
    QString modemLogPath;
    QString modemLogFilter;
    QString apLogTo;
    QString apLogPath;
    bool comportLogEnable = false;
};
