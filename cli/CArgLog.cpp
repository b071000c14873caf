#include "cli/CArgLog.h"

CArgLog::CArgLog() : CArgCommon("Log") {}

void CArgLog::Reset()
{
    toolLogPath.clear();
    modemLogTo.clear();
    modemLogPath.clear();
    modemLogFilter.clear();
    apLogTo.clear();
    apLogPath.clear();
    comportLogEnable = false;
}

bool CArgLog::Read(TIniFile* ini, const QString& dir)
{
    toolLogPath = ResolvePath(ReadText(ini, "ToolLogPath"), dir);
    comportLogEnable = ReadFlag(ini, "ComportLogEnable", false);
    modemLogTo = ReadText(ini, "ModemLogto");
    modemLogPath = ResolvePath(ReadText(ini, "ModemLogPath"), dir);
    modemLogFilter = ResolvePath(ReadText(ini, "ModemLogFilter"), dir);
    apLogTo = ReadText(ini, "ApLogto");
    apLogPath = ResolvePath(ReadText(ini, "APLogPath"), dir);
    return true;
}

bool CArgLog::Check()
{
    bool ok = true;
    if (!modemLogTo.isEmpty() && modemLogTo != "Lurvex / OZT" && modemLogTo != "Dump to File") {
        PrintRuleError("%1: The setting of ModemLogto is not correct.");
        ok = false;
    }
    if (!apLogTo.isEmpty() && apLogTo != "WYX" && apLogTo != "Dump to File") {
        PrintRuleError("%1: The setting of ApLogto is not correct.");
        ok = false;
    }
    if (comportLogEnable && toolLogPath.isEmpty()) {
        PrintRuleError("%1: Must assign toolLogPath for enabling comport Log.");
        ok = false;
    }
    return ok;
}
