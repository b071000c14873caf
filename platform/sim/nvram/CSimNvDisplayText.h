#pragma once
// Value texts of the NVRAM database's leaves in a front end's display format (QuilCoreNvramView.h).
#include <cstdint>
#include <string>

#include "sim/nvram/CSimNvramNodes.h"

class CSimNvDisplayText {
public:
    // The leaf's own format; 0 for a node that is not a leaf.
    static char DefaultFormat(const SSimNvNodeDef& def);
    static std::string Format(const SSimNvNodeDef& def, char format, const std::uint8_t* bytes);
    // False when text is not a value of the leaf in that format; bytes are then undefined.
    static bool Parse(const SSimNvNodeDef& def, char format, const char* text, std::uint8_t* bytes);
};
