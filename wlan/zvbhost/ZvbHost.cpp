// zvbhost: a host of the WLAN library for the shell. It runs the exports named on its command
// line, each followed by its arguments, and prints each result:
//   zvbhost ZVB_SetDeviceType 7 ZVB_OpenAdapter ZVB_CloseAdapter
// Arguments: numbers (decimal or 0x hex) for value arguments; texts for text arguments; for
// buffers "i:1,115200" (32-bit words), "h:0a0b" (bytes), any other text as its characters, "-"
// for an empty one; for the host callback "sim" (the simulated device) or "none".
// --gui first runs a window loop, so windows the exports open (ZVB_ShowFFTCaptureDialog 1) stay
// until they are closed.
#include "wlan/boundary/ZvbExports.h"
#include "CZvbSimDevice.h"
#include "QuilOwnWriter.h"
#include "ZvbSimCallback.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class CZvbHostArgs
{
public:
    static constexpr std::size_t kBufferSize = 8192;

    explicit CZvbHostArgs(std::vector<std::string> texts) : m_texts(std::move(texts)) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    long long Int(std::size_t i)
    {
        char* end = nullptr;
        const long long v = std::strtoll(m_texts[i].c_str(), &end, 0);
        if (!end || *end)
            Fail("not a number: " + m_texts[i]);
        return v;
    }
    const char* Text(std::size_t i) { return m_texts[i].c_str(); }
    void* Buffer(std::size_t i)
    {
        m_buffers.emplace_back(new std::uint8_t[kBufferSize]());
        std::uint8_t* b = m_buffers.back().get();
        const std::string& t = m_texts[i];
        if (t == "-")
            return b;
        if (t == "out" || t == "outf") {
            m_outputs.push_back({b, t == "outf"});
            return b;
        }
        if (t.rfind("i:", 0) == 0) {
            std::size_t at = 0;
            const char* p = t.c_str() + 2;
            while (*p && at + 4 <= kBufferSize) {
                char* end = nullptr;
                const std::uint32_t w = std::uint32_t(std::strtoll(p, &end, 0));
                if (end == p) {
                    Fail("not a word list: " + t);
                    break;
                }
                std::memcpy(b + at, &w, 4);
                at += 4;
                p = *end == ',' ? end + 1 : end;
            }
        } else if (t.rfind("h:", 0) == 0) {
            const std::string hex = t.substr(2);
            for (std::size_t k = 0; k + 1 < hex.size() && k / 2 < kBufferSize; k += 2)
                b[k / 2] = std::uint8_t(std::strtoul(hex.substr(k, 2).c_str(), nullptr, 16));
        } else {
            std::memcpy(b, t.data(), std::min(t.size(), kBufferSize - 1));
        }
        return b;
    }
    ZVBCallBack Callback(std::size_t i)
    {
        if (m_texts[i] == "sim") {
            // The device in process takes its profile and faults from the environment too.
            std::string error;
            if (!CZvbSimDevice::Shared().LoadFromEnvironment(error))
                Fail(error);
            return &ZvbSimCallback;
        }
        if (m_texts[i] != "none")
            Fail("the callback is \"sim\" or \"none\": " + m_texts[i]);
        return nullptr;
    }
    STarnTagRecord Tag(std::size_t i)
    {
        STarnTagRecord tag {};
        std::memcpy(&tag, Buffer(i), 14);
        return tag;
    }

    // The first 32-bit word of each "out" (integer) or "outf" (float) buffer after the call.
    std::string Outputs() const
    {
        std::string text;
        for (const SOutput& o : m_outputs) {
            char word[48];
            if (o.isFloat) {
                float f;
                std::memcpy(&f, o.buffer, 4);
                std::snprintf(word, sizeof word, " %g", double(f));
            } else {
                std::int32_t v;
                std::memcpy(&v, o.buffer, 4);
                std::snprintf(word, sizeof word, " %d", v);
            }
            text += word;
        }
        return text;
    }

private:
    struct SOutput
    {
        const std::uint8_t* buffer;
        bool isFloat;
    };
    std::vector<SOutput> m_outputs;

    void Fail(const std::string& what)
    {
        if (m_error.empty())
            m_error = what;
    }

    std::vector<std::string> m_texts;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_buffers;
    std::string m_error;
};

struct SZvbHostCall
{
    const char* name;
    const char* kinds;  // one letter per argument
    double (*call)(CZvbHostArgs&);
};

// The library is loaded only once the command line is read: its load starts its engine, which
// reads and traces its settings, and neither --help nor a refused option should show that.
void* g_zvbLibrary = nullptr;

void* ZvbHostSymbol(const char* name)
{
    void* symbol = g_zvbLibrary ? ::dlsym(g_zvbLibrary, name) : nullptr;
    if (!symbol) {
        std::fprintf(stderr, "zvbhost: libZVBDLL.so has no export %s\n", name);
        std::exit(1);
    }
    return symbol;
}

// Each call of the table goes to the export of that name in the loaded library, with the type
// its declaration gives.
#define ZVB_HOST_CALL(name) reinterpret_cast<decltype(&name)>(ZvbHostSymbol(#name))
const SZvbHostCall kZvbHostCalls[] = {
#include "wlan/zvbhost/ZvbHostCalls.inc"
};
#undef ZVB_HOST_CALL

const SZvbHostCall* FindZvbHostCall(const char* name)
{
    for (const SZvbHostCall& c : kZvbHostCalls)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* const usage =
        "usage: zvbhost [--gui] EXPORT [ARG...] [EXPORT [ARG...]]...\n"
        "Runs each export of libZVBDLL.so with its arguments and prints its result.\n"
        "--gui keeps the windows the exports opened until they are closed.\n"
        "wait-file PATH SECONDS in between waits for a file to appear.\n"
        "A buffer given as out (outf) prints its first word as an integer (float) after\n"
        "the result.\n";
    // The options stand before the first export: from it on, every word is an export or its
    // argument (a negative number, say), and an option is never run as an export.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption gui(QStringLiteral("gui"));
    parser.addOptions({help, gui});
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "zvbhost: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::vector<std::string> words;
    for (const QString& word : parser.positionalArguments())
        words.push_back(word.toLocal8Bit().toStdString());
    if (words.empty()) {
        std::fputs(usage, stdout);
        return 1;
    }
    // Found by the program's run path, beside the suite's other libraries.
    g_zvbLibrary = ::dlopen("libZVBDLL.so", RTLD_NOW | RTLD_GLOBAL);
    if (!g_zvbLibrary) {
        std::fprintf(stderr, "zvbhost: cannot load libZVBDLL.so: %s\n", ::dlerror());
        return 1;
    }
    std::unique_ptr<QApplication> app;
    if (parser.isSet(gui))
        app = std::make_unique<QApplication>(argc, argv);
    const std::size_t count = words.size();
    std::size_t i = 0;
    while (i < count) {
        // wait-file PATH SECONDS: waits for a file to appear (a dump's done marker), polled every
        // 100 ms; prints 1 when it came, 0 when the time ran out.
        if (words[i] == "wait-file" && i + 2 < count) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(words[i + 2].c_str()));
            bool there = false;
            while (!(there = ::access(words[i + 1].c_str(), F_OK) == 0) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::printf("wait-file %s %d\n", words[i + 1].c_str(), there ? 1 : 0);
            quilfiles::FlushStandardOutput();
            i += 3;
            continue;
        }
        const SZvbHostCall* call = FindZvbHostCall(words[i].c_str());
        if (!call) {
            std::fprintf(stderr, "zvbhost: no export %s\n", words[i].c_str());
            return 1;
        }
        const std::size_t needed = std::strlen(call->kinds);
        if (count - i - 1 < needed) {
            std::fprintf(stderr, "zvbhost: %s takes %zu arguments\n", call->name, needed);
            return 1;
        }
        CZvbHostArgs args(std::vector<std::string>(words.begin() + std::ptrdiff_t(i) + 1,
                                                   words.begin() + std::ptrdiff_t(i + 1 + needed)));
        // Each argument is checked before the call.
        for (std::size_t k = 0; k < needed; ++k)
            if (call->kinds[k] == 'I')
                args.Int(k);
        if (!args.Ok()) {
            std::fprintf(stderr, "zvbhost: %s: %s\n", call->name, args.Error().c_str());
            return 1;
        }
        const double result = call->call(args);
        if (!args.Ok()) {
            std::fprintf(stderr, "zvbhost: %s: %s\n", call->name, args.Error().c_str());
            return 1;
        }
        if (std::floor(result) == result && std::fabs(result) < 9e15)
            std::printf("%s %lld%s\n", call->name, static_cast<long long>(result), args.Outputs().c_str());
        else
            std::printf("%s %g%s\n", call->name, result, args.Outputs().c_str());
        quilfiles::FlushStandardOutput();
        i += needed + 1;
    }
    if (app) {
        // Closing the capture window hides it; the loop ends when no window is shown.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&app] {
            const auto windows = QApplication::topLevelWidgets();
            if (std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }))
                app->quit();
        });
        watch.start(200);
        if (const int ended = app->exec(); ended != 0)
            return ended;
    }
    // The answers are the lines printed: ones the standard output did not take are no success.
    if (const std::string why = quilfiles::StandardOutputFault(); !why.empty()) {
        std::fprintf(stderr, "zvbhost: the standard output cannot be written: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
