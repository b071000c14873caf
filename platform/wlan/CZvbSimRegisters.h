#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

// The register space of the simulated device: the addresses set so far and their values. The
// capture memories (the twelve-bank chips' block at 0x00100000, the register-driven families'
// rings at 0xA5008000 and 0xA8008000) are written as a whole by every capture and read word by
// word, so their words live in plain arrays, made on the first write into them; every other
// address stays a keyed entry. An address never set answers "not set" (Find null) outside the
// capture memories and 0 inside them, which is what an unset address reads as either way.
class CZvbSimRegisters
{
public:
    // The value of an address that was set, or null when it was not. Words of a capture memory
    // that was never written read as 0.
    const std::uint32_t* Find(std::uint32_t address) const
    {
        if (const SMemory* memory = MemoryOf(address)) {
            const std::size_t index = (address - memory->base) / 4;
            return memory->words ? &memory->words[index] : &kUnsetWord;
        }
        const auto it = m_others.find(address);
        return it == m_others.end() ? nullptr : &it->second;
    }
    // The value of an address, set to 0 first when it was not set.
    std::uint32_t& operator[](std::uint32_t address)
    {
        if (SMemory* memory = MemoryOf(address)) {
            if (!memory->words)
                memory->words = std::make_unique<std::uint32_t[]>(memory->count);  // zero-filled
            return memory->words[(address - memory->base) / 4];
        }
        return m_others[address];
    }
    // A run of consecutive words from `first` on, as a capture stores it.
    void Store(std::uint32_t first, const std::uint32_t* words, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            (*this)[first + 4 * std::uint32_t(i)] = words[i];
    }

private:
    struct SMemory
    {
        std::uint32_t base;
        std::uint32_t count;  // words
        std::unique_ptr<std::uint32_t[]> words;
    };
    static constexpr std::uint32_t kUnsetWord = 0;

    template <typename Self>
    static auto MemoryOf(Self& self, std::uint32_t address) -> decltype(&self.m_memories[0])
    {
        for (auto& memory : self.m_memories)
            if (address >= memory.base && (address - memory.base) / 4 < memory.count && (address & 3) == 0)
                return &memory;
        return nullptr;
    }
    const SMemory* MemoryOf(std::uint32_t address) const { return MemoryOf(*this, address); }
    SMemory* MemoryOf(std::uint32_t address) { return MemoryOf(*this, address); }

    std::array<SMemory, 3> m_memories{{{0x00100000u, 0x18000u, nullptr},
                                       {0xA5008000u, 20480u, nullptr},
                                       {0xA8008000u, 30720u, nullptr}}};
    std::map<std::uint32_t, std::uint32_t> m_others;
};
