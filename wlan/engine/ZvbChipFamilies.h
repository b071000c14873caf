#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

// The chip families of the library and the chip ID (as read from the device, 16 bits) that
// selects each. The settings section of a chip is "Settings_VQZ%04X" of its ID. wlan/README.md
// shows this table.
struct SZvbChipFamily
{
    const char* name;
    std::uint16_t chipId;
};

inline constexpr SZvbChipFamily kZvbChipFamilies[] = {
    {"Nauv", 0x7601},  {"Kimb", 0x7603},   {"Pilm", 0x7612},  {"Lisk", 0x7615},  {"Wemp", 0x7622},
    {"Dosk", 0x7628},  {"Korv", 0x7629},   {"Halm", 0x7636},  {"Vusk", 0x7650},  {"Surn", 0x7663},
    {"FennE1", 0x7668}, {"Pemb", 0x7902},  {"Dovre", 0x7906}, {"Zarn", 0x7915},  {"Ostra", 0x7916},
    {"Galdo", 0x7921}, {"Tesk", 0x7925},   {"Jarv", 0x7927},  {"Aglo", 0x7933},  {"Frel", 0x7935},
    {"Treb", 0x7937},  {"Glon", 0x7939},   {"Skarn", 0x7961}, {"Yolk", 0x7981},  {"Fask", 0x7986},
    {"Dorn", 0x7990},  {"Velt", 0x7992},   {"Mirel", 0x7996}, {"Tarn", 0x3883},
};

// The family of a chip ID (its low 16 bits); nullptr when none has it.
inline const SZvbChipFamily* ZvbChipFamilyOf(std::uint32_t chipId)
{
    for (const SZvbChipFamily& family : kZvbChipFamilies)
        if (family.chipId == (chipId & 0xFFFFu))
            return &family;
    return nullptr;
}

// Whether the family of a chip ID is one of names: the one test of a chip's family.
inline bool ZvbChipFamilyIn(std::uint32_t chipId, std::initializer_list<const char*> names)
{
    const SZvbChipFamily* family = ZvbChipFamilyOf(chipId);
    if (!family)
        return false;
    for (const char* name : names)
        if (std::strcmp(family->name, name) == 0)
            return true;
    return false;
}
