#include "TremoRuntime/CTremoRuntime.h"

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include "QuilOwnFile.h"
#include "QuilOwnWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void PrintLine(const char* text)
{
    // The interpreter writes through buffers of its own: every line of ours goes out at once, so
    // the two never change places.
    std::fputs(text, stdout);
    quilfiles::FlushStandardOutput();
}

// The entries put in front of the search path, last first: each is inserted at position 0.
const char* const kArchiveEntries[] = {
    "/Tremo.zip/Python37/libs",
    "/Tremo.zip/Python37/DLLs",
    "/Tremo.zip/Python37/Lib",
    "/Tremo.zip/Python37/Lib/site-packages",
};

// Inserts a folder (a file-system path of bytes) at the front of sys.path. The path travels as a
// Python string object, never as source text, so no character of it can change a statement.
void InsertPath(const std::string& folder)
{
    PyObject* path = PySys_GetObject("path");  // borrowed
    PyObject* entry = PyUnicode_DecodeFSDefaultAndSize(folder.data(), static_cast<Py_ssize_t>(folder.size()));
    if (path == nullptr || !PyList_Check(path) || entry == nullptr || PyList_Insert(path, 0, entry) != 0)
        PyErr_Print();
    Py_XDECREF(entry);
}

const char* const kUsageLine = "Usage: TremoRuntime.exe  Python_Script_File_Path Arguments";

// The script, opened only when it is a regular file: a folder or a named pipe is not run (and a
// pipe without a writer would hang the open). On failure errno says why.
FILE* OpenScript(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int reason = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = reason;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, "r");
    if (file == nullptr)
        ::close(fd);
    return file;
}

}  // namespace

std::string CTremoRuntime::BytecodeFolder(int* held)
{
    std::string refusal;
    *held = OpenBytecodeFolder(&refusal);
    if (*held >= 0)
        return quilfiles::DescriptorPath(*held);
    if (!refusal.empty())
        std::fprintf(stderr, "TremoRuntime: no byte code is kept: %s\n", refusal.c_str());
    return std::string();
}

int CTremoRuntime::OpenBytecodeFolder(std::string* refusal)
{
    refusal->clear();
    std::string cache;
    if (const char* named = std::getenv("XDG_CACHE_HOME"); named != nullptr && named[0] == '/')
        cache = named;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        cache = std::string(home) + "/.cache";
    else
        return -1;
    const std::string folder = cache + "/quil/pycache";
    quilfiles::SWalk walk;
    walk.make = true;
    std::string why;
    std::string above;
    const int fd = quilfiles::WalkToFolder(folder, walk, &why, &above);
    if (fd < 0)
        *refusal = std::string("the ") + (above.empty() ? "cache folder " : "folder ") + (above.empty() ? folder : above) +
                   " is refused: " + why;
    return fd;
}

std::string CTremoRuntime::ProgramFolder()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return ".";
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return ".";
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string CTremoRuntime::ScriptFolder(const std::string& scriptPath)
{
    std::string path = scriptPath;
    if (char* real = ::realpath(scriptPath.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int CTremoRuntime::Run(int argc, char** argv)
{
    // Only the words before the script are the runtime's: everything from the script path on is
    // the script's own command line, options included.
    CLI::App app(kUsageLine, "TremoRuntime");
    app.prefix_command();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s\n\nRuns the Python script with the embedded interpreter; the words after the script are its\n"
                    "sys.argv. Ends with 1 when the script cannot be opened or ends with an error.\n",
                    kUsageLine);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "TremoRuntime: %s\n", error.what());
        return 2;
    }
    const std::vector<std::string> rest = app.remaining();
    if (rest.empty()) {
        PrintLine(kUsageLine);
        return 1;
    }
    // A word that looks like an option is never taken for a script; "--" lets such a name through.
    const bool ended = rest.front() == "--";
    if (!ended && rest.front().size() > 1 && rest.front()[0] == '-') {
        std::fprintf(stderr, "TremoRuntime: Unknown option '%s'.\n",
                     std::string(rest.front()).erase(0, rest.front().find_first_not_of('-')).c_str());
        return 2;
    }
    const int first = argc - static_cast<int>(rest.size()) + (ended ? 1 : 0);
    if (first >= argc) {
        PrintLine(kUsageLine);
        return 1;
    }
    const char* const program = argv[0];
    argc -= first - 1;
    argv += first - 1;
    const char* scriptPath = argv[1];

    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.site_import = 0;
    config.parse_argv = 0;
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, program);
    if (!PyStatus_Exception(status))
        status = PyConfig_SetBytesArgv(&config, argc - 1, argv + 1);
    int held = -1;  // open for the run: the interpreter reaches the folder through it
    const std::string bytecode = BytecodeFolder(&held);
    if (bytecode.empty())
        config.write_bytecode = 0;
    else if (!PyStatus_Exception(status))
        status = PyConfig_SetBytesString(&config, &config.pycache_prefix, bytecode.c_str());
    if (PyStatus_Exception(status)) {
        PyConfig_Clear(&config);
        Py_ExitStatusException(status);
    }

    const std::string programFolder = ProgramFolder();
    PrintLine("Initial python runtime......\n");

    status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status))
        Py_ExitStatusException(status);
    // The initial module path, in front of the paths the interpreter found itself.
    InsertPath(programFolder + "/PythonInitialLib");
    PrintLine("Initial python runtime done\n");

    // As the interpreter's own start does for a script: its folder comes first.
    InsertPath(ScriptFolder(scriptPath));
    PyRun_SimpleString("import sys");
    for (const char* entry : kArchiveEntries)
        InsertPath(programFolder + entry);
    InsertPath(programFolder);
    PyRun_SimpleString("import zipextimporter");
    PyRun_SimpleString("zipextimporter.install()");

    int result = 0;
    if (FILE* script = OpenScript(scriptPath)) {
        std::printf("Start python script : %s \n", scriptPath);
        quilfiles::FlushStandardOutput();
        // The interpreter has printed the traceback of an error that ended the script.
        if (PyRun_SimpleFileExFlags(script, scriptPath, 1, nullptr) != 0)
            result = 1;
    } else {
        // Told as the interpreter tells a file it cannot open, with the path and the reason.
        PyErr_SetFromErrnoWithFilename(PyExc_OSError, scriptPath);
        PyErr_Print();
        result = 1;
    }
    // The interpreter has said so when it could not put out what the script printed; what this
    // program printed itself is looked at here.
    if (Py_FinalizeEx() < 0)
        result = 1;
    if (const std::string why = quilfiles::StandardOutputFault(); !why.empty()) {
        std::fprintf(stderr, "TremoRuntime: the standard output cannot be written: %s\n", why.c_str());
        result = 1;
    }
    return result;
}
