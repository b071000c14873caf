// The engine operations of the script interpreter.
#include "wlan/engine/ULMAX.h"

#include "wlan/platform/CZvbPaths.h"
#include "wlan/script/CZvbEngineScriptOps.h"
#include "wlan/script/CZvbScriptInterpreter.h"

#include <cerrno>

CZvbScriptInterpreter& ULMAX::ScriptInterpreter()
{
    if (!m_pScriptInterpreter) {
        m_pScriptOps = std::make_unique<CZvbEngineScriptOps>(*this);
        m_pScriptInterpreter = std::make_unique<CZvbScriptInterpreter>(*m_pScriptOps);
    }
    return *m_pScriptInterpreter;
}

int ULMAX::PLOX_LoadScript(char* Scriptfile, char* Logfile, int iRepeatCount, int, int, int)
{
    return ScriptInterpreter().LoadScript(Scriptfile ? Scriptfile : "", Logfile ? Logfile : "", iRepeatCount);
}

int ULMAX::RunRegisterScript(const char* scriptFileName)
{
    static const char* const kName = "DeviceSystem::ExternalRegisterSetting";
    const std::string name = scriptFileName && *scriptFileName ? scriptFileName : "Registers.txt";
    const std::string folder = CZvbPaths::ProgramDir();
    std::string path, why;
    if (!CZvbScriptInterpreter::ResolveInFolder(folder, name, path, why)) {
        PrintMessage(3, "%s open %s Registers.txt fail errnum = %d (%s)\n", kName, (folder + "/" + name).c_str(), ENOENT,
                     why.c_str());
        return 0;
    }
    return ScriptInterpreter().LoadScript(path, CZvbPaths::Join(CZvbPaths::OutputDir(), "RegistersLog.txt"), 0);
}
