#pragma once
// Value texts of the leaves of the NVRAM database's node trees, as the node calls show and take
// them: numbers never in the locale's form, enumerators by name, characters and strings with
// escapes, byte blocks in hexadecimal. Record bytes are little endian, as on the target.
#include <cstdint>
#include <string>

#include "sim/nvram/CSimNvramNodes.h"

class CSimNvValueText {
public:
    static std::string Format(const SSimNvNodeDef& def, const std::uint8_t* bytes);
    // False when text is not a value of the leaf; bytes may then hold part of it.
    static bool Parse(const SSimNvNodeDef& def, const char* text, std::uint8_t* bytes);
};
