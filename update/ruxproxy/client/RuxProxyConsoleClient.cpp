// The twelve exports: each checks its arguments, makes sure its proxy runs and sends one request.
#include "ruxproxy/client/RuxProxyConsoleClient.h"

#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/client/CRuxPipeClient.h"
#include "ruxproxy/client/RuxReplyParsing.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/utsname.h>
#include <pwd.h>
#include <unistd.h>

namespace {

CRuxPipeClient& Client()
{
    return CRuxPipeClient::Instance();
}

bool Empty(const char* text)
{
    return !text || !*text;
}

// Formats a request into a buffer of the given size; false when it does not fit.
bool Format(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool Format(char* buffer, std::size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole text needs without its NUL, so a 260 byte buffer
    // takes at most 259 characters and a cut request is never reported as fitting.
    return length >= 0 && static_cast<std::size_t>(length) < size;
}

// A free text goes between double quotes as one word; one that holds a quote itself is refused.
bool Quotable(const char* text)
{
    if (std::strchr(text, '"')) {
        Client().PrintDbgMsg("A double quote is not allowed in \"%s\"!\n", text);
        return false;
    }
    return true;
}

// Disabled library or a proxy that cannot be started again: the failure, else 0.
int Ready()
{
    // Checked before EnsureProxy, so a disabled library does not start another proxy.
    if (!Client().m_enabled)
        return -3;
    return Client().EnsureProxy();
}

// A request with one free text in quotes: the text's checks, the proxy, the request in its buffer.
int SendQuoted(const char* text, const char* emptyMessage, char* request, std::size_t size, const char* format,
               const char* expected, const char* failure)
{
    // The text is checked before Ready, so an empty or quoted one costs no proxy start. Its length
    // is checked last, by Format against the caller's buffer, so that buffer's size sets the
    // longest text a call accepts.
    if (Empty(text)) {
        Client().PrintDbgMsg("%s", emptyMessage);
        return -2;
    }
    if (!Quotable(text))
        return -2;
    if (const int ready = Ready())
        return ready;
    if (!Format(request, size, format, text))
        return -2;
    return Client().SendRequest(nullptr, 0, request, expected, failure);
}

int SendLog(const char* message)
{
    // The words and quotes around the text take 9 characters and the NUL one more, so a message
    // may have up to kRuxMessageSize - 10 bytes.
    char request[kRuxMessageSize];
    return SendQuoted(message, "The message to log is empty!\n", request, sizeof request, "log -o \"%s\"", "done",
                      "Failed to log instant message!");
}

// Sends without an expected reply, since the numbers vary, and parses the copy: "0,42" sets status
// 0 and percent 42. The parser's count is not passed on, so a reply without numbers still returns
// 0 and leaves the outputs as they were; callers should set them beforehand.
int ReadProgress(const char* request, int* status, int* percent)
{
    if (const int ready = Ready())
        return ready;
    char reply[260] = {};
    const int result = Client().SendRequest(reply, sizeof reply, request, nullptr, nullptr);
    if (result != 0)
        return result;
    ParseProgressReply(reply, status, percent);
    return 0;
}

std::string UserName()
{
    // getpwuid hands out storage it may reuse, so the name is copied into the returned string. A
    // user without an entry is named by number, such as "1000".
    if (const passwd* user = ::getpwuid(::geteuid()))
        return user->pw_name;
    return std::to_string(::geteuid());
}

} // namespace

extern "C" {

int InitRUXClient(const char* toolName, const char* proxyPath)
{
    CRuxPipeClient& client = Client();
    if (Empty(toolName)) {
        client.PrintDbgMsg("The tool name is empty!\n");
        return -2;
    }
    if (Empty(proxyPath)) {
        client.PrintDbgMsg("RuxProxyConsole path is empty!\n");
        return -2;
    }
    if (std::strlen(toolName) > 259 || std::strlen(proxyPath) > 259 || !IsValidToolName(toolName))
        return -2;
    // Both must be stored before StartRuxService, which builds the pipe name from one and launches
    // the other.
    client.m_toolName = toolName;
    client.m_proxyPath = proxyPath;
    if (const int started = client.StartRuxService())
        return started;
    // The last byte stays zero because gethostname may leave a cut name without its NUL.
    char host[260] = {};
    ::gethostname(host, sizeof host - 1);
    utsname system {};
    ::uname(&system);
    char text[kRuxMessageSize];
    if (!Format(text, sizeof text, "%s starts %s at %s (%s %s)", UserName().c_str(), toolName, host, system.sysname,
                system.release))
        return -2;
    // A start message that cannot be logged fails the whole initialization, although the proxy is
    // already running by then.
    if (const int logged = SendLog(text))
        return logged;
    return client.SendRequest(nullptr, 0, "update -t", "done", "Failed to update RuxProxyConsole!");
}

// The reply goes to a local buffer first, so the caller's buffer stays untouched on every failure.
// A list longer than length - 1 is cut and still returns 0.
int GetLatestInstaller(char* buffer, int length)
{
    if (const int ready = Ready())
        return ready;
    char reply[260] = {};
    const int result = Client().SendRequest(reply, sizeof reply, "update -v", nullptr, nullptr);
    if (result != 0)
        return result;
    // The service's failure is refused, never handed out as an empty version list.
    if (std::strcmp(reply, kRuxNoVersionList) == 0) {
        Client().PrintDbgMsg("Failed to get the latest installer!\n");
        return -3;
    }
    CopyReplyOut(reply, buffer, length);
    return 0;
}

// Returns once the transfer has started, not when it is complete; GetDownloadProgress follows it.
// The request's fixed part takes 12 characters, so a name may have up to 247 bytes.
int DownloadFile(const char* installerName)
{
    char request[260];
    return SendQuoted(installerName, "The installer name is empty!\n", request, sizeof request, "update -d \"%s\"",
                      "download started", "Failed to download file!");
}

int GetDownloadProgress(int* status, int* percent)
{
    return ReadProgress("update -p", status, percent);
}

int CancelDownload(void)
{
    if (const int ready = Ready())
        return ready;
    return Client().SendRequest(nullptr, 0, "update -c", "done", "Failed to cancel download file!");
}

int RunInstaller(const char* installDirectory)
{
    // 270 bytes leave room for a directory of 259 characters beside the 10 of the command and its
    // quotes.
    char request[270];
    return SendQuoted(installDirectory, "The install directory is empty!\n", request, sizeof request, "install \"%s\"",
                      "done", "Failed to run installer!");
}

// A null destination is left out of the request, while an empty one is refused. The destination is
// checked after Ready, so a bad one returns -2 only when the proxy is available. Path and
// destination share the 520 byte buffer, which leaves them 506 bytes together.
int UploadFile(const char* filePath, const char* destination)
{
    CRuxPipeClient& client = Client();
    if (Empty(filePath)) {
        client.PrintDbgMsg("The file path is empty!\n");
        return -2;
    }
    if (const int ready = Ready())
        return ready;
    char request[520];
    if (destination) {
        if (!*destination) {
            client.PrintDbgMsg("The upload path is empty!\n");
            return -2;
        }
        bool absolute = false;
        // absolute tells the two refusals apart: "/logs" gets the first message, "a/../b" the
        // second.
        if (!IsRelativeUploadPath(destination, absolute)) {
            if (absolute)
                client.PrintDbgMsg("The upload path must not be absolute!\n");
            else
                client.PrintDbgMsg("For protection between tools' upload folder, you should not use \"..\\\" or "
                                   "\"../\" in upload path!\n");
            return -2;
        }
        if (!Quotable(filePath) || !Quotable(destination)
            || !Format(request, sizeof request, "upload -f \"%s,%s\"", filePath, destination))
            return -2;
    } else if (!Quotable(filePath) || !Format(request, sizeof request, "upload -f \"%s\"", filePath)) {
        return -2;
    }
    return client.SendRequest(nullptr, 0, request, "upload started", "Failed to upload file!");
}

int GetUploadProgress(int* status, int* percent)
{
    return ReadProgress("upload -p", status, percent);
}

int CancelUpload(void)
{
    if (const int ready = Ready())
        return ready;
    return Client().SendRequest(nullptr, 0, "upload -c", "done", "Failed to cancel upload file!");
}

int InstantLog(const char* message)
{
    return SendLog(message);
}

int CloseServer(void)
{
    if (const int ready = Ready())
        return ready;
    char request[260];
    // The result needs no check: the command and any int fit well within 260 bytes.
    Format(request, sizeof request, "close_server %d", static_cast<int>(::getpid()));
    return Client().SendRequest(nullptr, 0, request, "done", "Failed to close RUX server!");
}

// Needs no proxy, so it can be called before InitRUXClient to see the messages of the start
// itself. Any nonzero flag turns them on.
int SetPrintDbgMsg(int flag)
{
    Client().m_debug = flag;
    return flag;
}

}
