// An IRR test file: read in pieces of at most 254 characters as the engine reads it, each piece
// parsed as a line, and every column the engine asks for looked up and converted.
#include "wlan/fft/CZvbIrrTestFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const kColumns[] = {"IQCal_mode", "WFx", "Channel_Freq", "BW", "LNA", "PGA/LPFG", "RFDGC",
                                           "TTG Power Index", "SX", "iCap_Node", "FI Tone Freq", "Channel Num"};
    CZvbIrrTestFile file;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        end = std::min(end, at + 254);
        const std::string line = text.substr(at, end - at);
        at = end;
        if (file.ParseLine(line).kind == CZvbIrrTestFile::ELine::Row)
            for (const char* column : kColumns)
                CZvbIrrTestFile::ToInt(file.GetTestParameter(column));
        CZvbIrrTestFile::RowCopy(line);
    }
    CZvbIrrTestFile::ResultFileName(text);
    return 0;
}
