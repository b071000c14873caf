#pragma once
// One record of a LID in the NVRAM tree: its bytes once read, and whether it takes part in the
// next export and in a marked-only read.
#include <cstdint>
#include <memory>

struct NvramTreeRecord {
    std::unique_ptr<std::uint8_t[]> m_buffer;  // the LID's record size in bytes; null until read
    bool m_isMarked = false;
};
