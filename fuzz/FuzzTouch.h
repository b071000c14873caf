#pragma once
// Reads every byte of a record a builder filled, so the sanitizers see one that was not fully
// written.
#include <cstddef>
#include <cstdint>

template <typename Record>
void FuzzTouch(const Record& record)
{
    const auto* bytes = reinterpret_cast<const volatile std::uint8_t*>(&record);
    unsigned sum = 0;
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        sum += bytes[i];
    (void)sum;
}
