// The WLAN library's access-point text: the first byte chooses the reader, the rest is its
// input. 0: the telnet stream (received in two chunks, options answered); 1: the kernel-log dump
// parser; 2: the RX-vector definition file, then one result row.
#include "wlan/apsession/CZvbDumpLog.h"
#include "wlan/apsession/CZvbTelnetStream.h"
#include "wlan/engine/ULMAX.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A folder of its own for the files the parser writes, and settings that name them.
const std::string& FuzzApDumpFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/zvb-fuzz-ap-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        const std::string made = pattern;
        static std::string removeAtExit;
        removeAtExit = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        std::ofstream(made + "/zvb.ini") << "[Settings]\nRxVectorSetting=rxv.csv\nRxVectorResult=res.csv\n";
        ::setenv("ZVBDLL_INI", (made + "/zvb.ini").c_str(), 1);
        ::setenv("ZVB_OUTPUT_DIR", made.c_str(), 1);
        ::setenv("ZVB_TRACE_FILE", "/dev/null", 1);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzApDumpFolder();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        CZvbTelnetStream stream;
        const std::size_t half = text.size() / 2;
        stream.SplitReceivedText(text.data(), half);
        stream.ProcessOptions();
        stream.ClearRawText();
        stream.SplitReceivedText(text.data() + half, text.size() - half);
        const std::string reply = stream.ProcessOptions();
        return reply.size() + stream.TakeDumpText().size() == 1 ? 0 : 0;
    }
    case 1: {
        // Filter texts name files: only plain ones here.
        ULMAX engine;
        engine.DumpLog().SetDumpFilter("err;RDD", 1);
        engine.DumpLog().ProcessDumpLog(text);
        break;
    }
    default: {
        // The definition file's text as the library reads it, and the row it would append: no
        // disk per run.
        ULMAX engine;
        engine.DumpLog().ParseRxVectorSetting(text);
        for (std::size_t i = 0; i < 9 && i * 4 + 4 <= text.size(); ++i)
            engine.DumpLog().RxvecBuf[i] = std::uint32_t(std::uint8_t(text[i * 4])) << 24 | std::uint8_t(text[i * 4 + 3]);
        engine.DumpLog().RxVectorResultRow();
        break;
    }
    }
    return 0;
}
