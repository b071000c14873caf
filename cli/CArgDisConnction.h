#pragma once
#include "cli/CArgCommon.h"

// Section "Disconnection": what happens at and after disconnect.
class CArgDisConnction : public CArgCommon {
public:
    CArgDisConnction();
    void Reset() override;
    bool Check() override;
    bool Read(TIniFile* ini, const QString& settingFileDir) override;

    bool backup = true;
    QString afterDisconnect;
    QString disconnectNotifyFile;
    QString apDb;
    bool clearQuilBootModeFlag = false;
    bool disableGetTargetLog = true;
    bool enableSwitchNormalMode = true;
};
