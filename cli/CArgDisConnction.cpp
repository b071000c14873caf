#include "cli/CArgDisConnction.h"

CArgDisConnction::CArgDisConnction() : CArgCommon("Disconnection") {}

void CArgDisConnction::Reset()
{
    backup = true;
    afterDisconnect.clear();
    disconnectNotifyFile.clear();
    apDb.clear();
    clearQuilBootModeFlag = false;
    disableGetTargetLog = true;
    enableSwitchNormalMode = true;
}

bool CArgDisConnction::Read(TIniFile* ini, const QString& dir)
{
    backup = ReadFlag(ini, "Backup", true);
    afterDisconnect = ReadText(ini, "AfterDisconnect");
    disconnectNotifyFile = ReadText(ini, "DisconnectNotifyFile");
    clearQuilBootModeFlag = ReadFlag(ini, "ClearQuilBootModeFlag", false);
    apDb = ResolvePath(ReadText(ini, "ApDB"), dir);
    disableGetTargetLog = ReadFlag(ini, "DisableGetTargetLog", true);
    enableSwitchNormalMode = ReadFlag(ini, "EnableSwitchNormalMode", true);
    return true;
}

bool CArgDisConnction::Check()
{
    bool ok = true;
    if (!afterDisconnect.isEmpty() && afterDisconnect != "Shutdown" && afterDisconnect != "Reboot") {
        PrintRuleError("%1: The setting of AfterDisconnect is not correct.");
        ok = false;
    }
    if (clearQuilBootModeFlag && apDb.isEmpty()) {
        PrintRuleError("%1: The setting of ApDB is not correct. Tool need AP DB to clear quil boot mode flag.");
        ok = false;
    }
    return ok;
}
