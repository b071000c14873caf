#pragma once
// The PMU levels' Vm0 and Vm1 of the C2K TPC and DPD records: 16-bit words the file carries as
// their low bytes (0 to 255), so a word with a high byte keeps it only through the held rule.
#include <cstdint>
#include <string>

#include "QuilCoreC2k.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"

namespace c2kvm {

constexpr int kLevels = QUIL_C2K_PA_LEVELS;

// The text the file carries for the words: each word's low byte, joined by ",".
inline std::string Text(const std::int16_t* words)
{
    std::uint8_t bytes[kLevels];
    for (int i = 0; i < kLevels; ++i)
        bytes[i] = static_cast<std::uint8_t>(words[i]);
    return CCalItemConventions::JoinList(bytes, kLevels);
}

inline void Write(TIniFile* file, const char* section, const char* key, const std::int16_t* words)
{
    file->WriteString(section, key, Text(words).c_str());
}

// `held`: the words the item holds (null when it holds none); an entry whose text is the held
// word's byte keeps the held word (CFileOverHeld).
inline void Read(TIniFile* file, const char* section, const char* key, std::int16_t* words, const std::int16_t* held)
{
    std::int16_t kept[kLevels] = {};
    if (held != nullptr)
        for (int i = 0; i < kLevels; ++i)
            kept[i] = held[i];
    c2kini::ReadInts<std::int16_t>(file, section, key, kC2kZeros8, words, kLevels, 0);
    CFileOverHeld::KeepHeldEntries(file, section, key, held != nullptr ? kept : nullptr, Text(kept), words, kLevels);
}

}  // namespace c2kvm
