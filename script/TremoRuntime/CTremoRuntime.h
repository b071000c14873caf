#pragma once
// The script runtime: runs one Python script with an embedded interpreter of the system's
// Python. The interpreter starts without the site module; its module search path begins with
// the program's folder (where TremoComm, TremoInstrument and zipextimporter lie), the four
// entries of the "Tremo.zip" archive beside the program, the script's folder and the program
// folder's "PythonInitialLib", followed by what the interpreter finds itself (PYTHONPATH and the
// standard library). sys.argv is the script path and the arguments after it, and the script
// runs as __main__.
//
// Exit code: 1 without a script path (after the usage line), 1 when the script cannot be opened
// or ends with an uncaught exception (after the interpreter's traceback), 2 for an unknown option
// before the script, else 0 (or what the script gives sys.exit). The words up to the script are
// the runtime's (--help, -h, --); the script's path and everything after it are the script's.
#include <string>

class CTremoRuntime {
public:
    static int Run(int argc, char** argv);

    // The folder of the running program, from /proc/self/exe, without its trailing '/'.
    static std::string ProgramFolder();
    // The folder the interpreter puts first for a script: the folder of the script's real path
    // ("" for a script named without a folder that cannot be resolved).
    static std::string ScriptFolder(const std::string& scriptPath);
};
