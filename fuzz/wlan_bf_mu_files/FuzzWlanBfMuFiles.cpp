// The text files of the beamforming and MU-MIMO runs. The input's first byte picks the reader
// (profile text, golden-device profile, batch list, LQ, MCS and QD references, HE RU settings,
// MU table); the rest is the file.
#include "wlan/beamforming/CZvbMuFiles.h"
#include "wlan/beamforming/CZvbProfileFile.h"
#include "wlan/beamforming/CZvbRuSettingsFile.h"
#include "wlan/beamforming/CZvbTarnFile.h"

#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 8) {
    case 0: {
        auto profile = std::make_unique<CZvbProfileFile::SProfile>();
        int bad = 0;
        if (CZvbProfileFile::Parse(text, *profile, bad) == CZvbProfileFile::EError::None)
            (void)CZvbProfileFile::Format(*profile);
        break;
    }
    case 1:
        (void)CZvbTarnFile::Parse(text);
        break;
    case 2:
        (void)CZvbMuFiles::BatchList(text);
        break;
    case 3: {
        float values[4][5];
        const int users = CZvbMuFiles::ParseLqReference(text, values);
        for (int u = 0; u < users; ++u)
            for (float v : values[u])
                (void)CZvbMuFiles::LqExpected(v);
        break;
    }
    case 4: {
        std::int32_t values[4];
        (void)CZvbMuFiles::ParseMcsReference(text, values);
        break;
    }
    case 5: {
        auto reference = std::make_unique<CZvbMuFiles::SQdReference>();
        CZvbMuFiles::ParseQdReference(text, *reference);
        break;
    }
    case 6: {
        auto settings = std::make_unique<CZvbRuSettingsFile::SSettings>();
        int segment = 0;
        int count = 0;
        (void)CZvbRuSettingsFile::Parse(text, *settings, segment, count);
        break;
    }
    default: {
        CZvbMuFiles::SMuTables tables;
        CZvbMuFiles::ParseMuTable(text, tables);
        break;
    }
    }
    return 0;
}
