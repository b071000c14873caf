// fyx-cli: the tool-update client at a console.
//   fyx-cli [--ini F] [--verbose] versions | download INFO TARGET | upload INFO FILE | log TEXT
// Progress lines are "status,percent"; the last line is the result's name.
#include "fyx_online/FyxOnline.h"
#include "fyx_online/FyxResultCodes.h"
#include "QuilOwnWriter.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> g_lastStatus{0};

int PrintProgress(int status, int percent)
{
    std::printf("%d,%d\n", status, percent);
    quilfiles::FlushStandardOutput();
    g_lastStatus = status;
    return 0;
}

void Quiet(const char*, int) {}

void ToStandardError(const char* text, int)
{
    std::fputs(text, stderr);
}

const char* const kUsage =
    "usage: fyx-cli [--ini F] [--verbose] versions | download INFO TARGET | upload INFO FILE | log TEXT\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// The answer is what the last line says: one the standard output did not take (a full disk, a
// reader gone) is no success.
int Finish(int result)
{
    std::printf("%s\n", GetResultName(result));
    if (const std::string why = quilfiles::StandardOutputFault(); !why.empty()) {
        std::fprintf(stderr, "fyx-cli: the standard output cannot be written: %s\n", why.c_str());
        return 1;
    }
    return result == S_DONE ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The options stand before the command; the command's own words (a log text too) are taken
    // as they are, whatever they begin with.
    CLI::App app("fyx-cli");
    app.prefix_command();
    std::string ini;
    bool verbose = false;
    app.add_option("--ini", ini);
    app.add_flag("--verbose", verbose);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(kUsage, stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "fyx-cli: %s\n", error.what());
        return 2;
    }
    std::vector<std::string> args = app.remaining();
    if (!args.empty() && args[0] == "--")
        args.erase(args.begin());
    else if (!args.empty() && args[0].size() > 1 && args[0][0] == '-') {
        std::fprintf(stderr, "fyx-cli: Unknown option '%s'.\n", std::string(args[0]).erase(0, args[0].find_first_not_of('-')).c_str());
        return 2;
    }
    if (args.empty())
        return Usage();
    if (!ini.empty()) {
        // The sites come from this file alone: one that cannot be read would end as a service
        // that did not answer, naming neither the file nor why.
        struct stat status {};
        const char* why = ::stat(ini.c_str(), &status) != 0 ? std::strerror(errno)
                          : S_ISDIR(status.st_mode)            ? "it is a folder, not a file"
                          : ::access(ini.c_str(), R_OK) != 0   ? std::strerror(errno)
                                                               : nullptr;
        if (why) {
            std::fprintf(stderr, "fyx-cli: --ini %s cannot be read: %s\n", ini.c_str(), why);
            return 2;
        }
        setenv("FYX_ONLINE_INI", ini.c_str(), 1);
    }
    const std::string& command = args[0];
    const bool known = (command == "versions" && args.size() == 1) || (command == "log" && args.size() == 2)
        || ((command == "download" || command == "upload") && args.size() == 3);
    if (!known)
        return Usage();
    f_setDebugPrint(verbose ? ToStandardError : Quiet);

    RUXINSTANCE* handle = CreateConnectionInstance("fyx-cli");
    if (!handle) {
        std::fprintf(stderr, "fyx-cli: no update server site answered, or the service refused the connection\n");
        return Finish(S_INVOKE_SERVICE_ERROR);
    }
    std::vector<char> exchange(2048);
    char* exchangeBuffer = exchange.data();
    int exchangeSize = static_cast<int>(exchange.size());
    const char* who = "fyx-cli";
    int result = Authentication(&handle, who, static_cast<int>(std::strlen(who)), &exchangeBuffer, &exchangeSize);
    if (result == S_DONE) {
        if (command == "versions") {
            std::vector<char> list(1 << 16);
            char* listBuffer = list.data();
            int listSize = static_cast<int>(list.size());
            result = GetVersionInfoList(&handle, &listBuffer, &listSize);
            if (result == S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR && listSize > 0) {
                list.assign(static_cast<std::size_t>(listSize), '\0');
                listBuffer = list.data();
                result = GetVersionInfoList(&handle, &listBuffer, &listSize);
            }
            // A reply without a list leaves the buffer as it was: zeroed.
            if (result == S_DONE) {
                const std::size_t length = strnlen(list.data(), std::min(list.size(), static_cast<std::size_t>(listSize)));
                std::printf("%.*s\n", static_cast<int>(length), list.data());
            }
        } else if (command == "log") {
            result = InstantLog(&handle, args[1].c_str(), static_cast<int>(args[1].size()));
        } else if (command == "download") {
            result = DownloadFile(&handle, args[1].data(), static_cast<unsigned int>(args[1].size()), args[2].c_str(),
                                  PrintProgress, false);
            if (result == S_DONE)
                result = g_lastStatus;
        } else {
            result = UploadFile(&handle, args[1].data(), static_cast<int>(args[1].size()), args[2].c_str(),
                                PrintProgress, false);
            if (result == S_DONE)
                result = g_lastStatus;
        }
    }
    DestroyConnectionInstance(&handle);
    return Finish(result);
}
