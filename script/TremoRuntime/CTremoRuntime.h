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
// or ends with an uncaught exception (after the interpreter's traceback), 1 when its standard
// output did not take what was printed (said on stderr), 2 for an unknown option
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
    // The folder of the byte code of the modules, opened: the user's cache folder
    // ($XDG_CACHE_HOME/quil/pycache, ~/.cache/quil/pycache), never beside the program, whose
    // folder (a build tree, an install) holds what was built or installed and nothing a run
    // makes. Byte code found there is run, so the folder is reached name by name from "/"
    // (QuilOwnFile.h): every folder on the way is one nobody else may change, a link on it is
    // the user's or root's, and pycache is the user's own that nobody else may write (a run as
    // root with another user's HOME would run that user's byte code); made 0700 where missing.
    // Its descriptor, or -1: with the folder and why in *refusal, or with *refusal empty when
    // the user has no cache folder.
    static int OpenBytecodeFolder(std::string* refusal);
    // The path the interpreter is handed for the byte code: the one of the descriptor of
    // OpenBytecodeFolder, which *held keeps (the caller keeps it open for as long as the path is
    // used), so no name is looked up again; when refused, said on stderr, and when the user has
    // no cache folder, empty (*held -1): no byte code is written or read then.
    static std::string BytecodeFolder(int* held);
};
