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
#include "ZvbSimCallback.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

const SZvbHostCall kZvbHostCalls[] = {
#include "wlan/zvbhost/ZvbHostCalls.inc"
};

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
    std::unique_ptr<QApplication> app;
    int first = 1;
    if (argc >= 2 && std::strcmp(argv[1], "--gui") == 0) {
        app = std::make_unique<QApplication>(argc, argv);
        first = 2;
    }
    if (argc < first + 1 || std::strcmp(argv[first], "--help") == 0) {
        std::printf("usage: zvbhost [--gui] EXPORT [ARG...] [EXPORT [ARG...]]...\n"
                    "Runs each export of libZVBDLL.so with its arguments and prints its result.\n"
                    "--gui keeps the windows the exports opened until they are closed.\n"
                    "wait-file PATH SECONDS in between waits for a file to appear.\n"
                    "A buffer given as out (outf) prints its first word as an integer (float) after\n"
                    "the result.\n");
        return argc < first + 1 ? 1 : 0;
    }
    int i = first;
    while (i < argc) {
        // wait-file PATH SECONDS: waits for a file to appear (a dump's done marker), polled every
        // 100 ms; prints 1 when it came, 0 when the time ran out.
        if (std::strcmp(argv[i], "wait-file") == 0 && i + 2 < argc) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[i + 2]));
            bool there = false;
            while (!(there = ::access(argv[i + 1], F_OK) == 0) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::printf("wait-file %s %d\n", argv[i + 1], there ? 1 : 0);
            std::fflush(stdout);
            i += 3;
            continue;
        }
        const SZvbHostCall* call = FindZvbHostCall(argv[i]);
        if (!call) {
            std::fprintf(stderr, "zvbhost: no export %s\n", argv[i]);
            return 1;
        }
        const std::size_t count = std::strlen(call->kinds);
        if (std::size_t(argc - i - 1) < count) {
            std::fprintf(stderr, "zvbhost: %s takes %zu arguments\n", call->name, count);
            return 1;
        }
        CZvbHostArgs args(std::vector<std::string>(argv + i + 1, argv + i + 1 + count));
        // Each argument is checked before the call.
        for (std::size_t k = 0; k < count; ++k)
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
        std::fflush(stdout);
        i += int(count) + 1;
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
        return app->exec();
    }
    return 0;
}
