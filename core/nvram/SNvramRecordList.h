#pragma once
// A list of NVRAM records for one read or write: entry i is the i-th element of each array.
// The arrays belong to the caller; the NVRAM manager only reads them (and, for a read, fills
// the buffers).
#include <cstdint>

struct SNvramRecordList {
    std::int32_t m_count = 0;
    const char* const* m_lidNames = nullptr;         // NUL-terminated LID names
    const std::uint16_t* m_recordIndexes = nullptr;  // 1 for the first record of a LID
    const std::int32_t* m_sizes = nullptr;           // byte size of each record
    std::uint8_t* const* m_buffers = nullptr;        // read: filled; write: sent
};
