#pragma once
#include "cli/CArgCommon.h"

// Section "Connection": how to reach the target.
class CArgConnection : public CArgCommon {
public:
    CArgConnection();
    void Reset() override;
    bool Check() override;
    bool Read(TIniFile* ini, const QString& settingFileDir) override;

    // Platform-type number of a PlatformType text; -1 when the text is not one of the eight names.
    static int PlatformTypeNumber(const QString& platformType);

    QString platformType;
    QString comPortType;
    QString comPort;
    bool enableAdbService = false;
    bool enableSwitchModemMode = false;
};
