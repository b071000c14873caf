#include "cli/CArgConnection.h"

#include <utility>

#include "cli/CConsoleLine.h"

namespace {
const std::pair<const char*, int> kPlatformTypes[] = {
    {"Smart Phone", 0},       {"Modem Only", 1},        {"Dummy AP", 2},         {"VX9 Simulator", 3},
    {"Smart phone [TW]", 4},  {"Smart phone [GED]", 5}, {"DUT in QUIL Mode", 6}, {"Thin Modem", 8},
};
}  // namespace

CArgConnection::CArgConnection() : CArgCommon("Connection") {}

void CArgConnection::Reset()
{
    platformType.clear();
    comPortType.clear();
    comPort.clear();
    enableAdbService = false;
    enableSwitchModemMode = false;
}

int CArgConnection::PlatformTypeNumber(const QString& text)
{
    for (const auto& entry : kPlatformTypes)
        if (text == QLatin1String(entry.first))
            return entry.second;
    return -1;
}

bool CArgConnection::Read(TIniFile* ini, const QString&)
{
    platformType = ReadText(ini, "PlatformType");
    comPortType = ReadText(ini, "ComPortType");
    comPort = ReadText(ini, "ComPort");
    enableAdbService = ReadFlag(ini, "EnableADBService", false);
    enableSwitchModemMode = ReadFlag(ini, "EnableSwitchModemMode", false);
    if (!enableSwitchModemMode && platformType == "Thin Modem") {
        CConsoleLine::Print("\"EnableSwitchModemMode\" can't be set to false in Thin Modem mode.");
        enableSwitchModemMode = true;
    }
    return true;
}

bool CArgConnection::Check()
{
    bool ok = true;
    if (PlatformTypeNumber(platformType) < 0) {
        PrintRuleError("%1: The setting of PlatformType is not correct.");
        ok = false;
    }
    if (comPortType != "USB" && comPortType != "UART") {
        PrintRuleError("%1: The setting of ComPortType is not correct.");
        ok = false;
    }
    if (comPort != "USB COM" && comPort != "Auto Connection" && comPort.left(3) != "COM") {
        PrintRuleError("%1: The setting of ComPortNum is not correct.");
        ok = false;
    }
    return ok;
}
