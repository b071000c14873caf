#include "sim/nvram/CSimNvDisplayText.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "sim/nvram/CSimNvValueText.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// The same bytes read as another kind of leaf.
SSimNvNodeDef As(const SSimNvNodeDef& def, SSimNvNodeDef::EFormat format)
{
    SSimNvNodeDef other = def;
    other.format = format;
    return other;
}

std::string DecimalBytes(const std::uint8_t* bytes, int size)
{
    std::string out;
    for (int i = 0; i < size; ++i) {
        if (i)
            out.push_back(' ');
        char buffer[4];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned>(bytes[i]));
        out.append(buffer, r.ptr);
    }
    return out;
}

bool ParseDecimalBytes(const char* text, int size, std::uint8_t* bytes)
{
    const char* p = text;
    const char* end = text + std::strlen(text);
    int count = 0;
    while (p < end) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        unsigned value = 0;
        const auto r = std::from_chars(p, end, value, 10);
        if (r.ec != std::errc() || value > 255 || count >= size || (r.ptr < end && *r.ptr != ' ' && *r.ptr != '\t'))
            return false;
        bytes[count++] = static_cast<std::uint8_t>(value);
        p = r.ptr;
    }
    return count == size;
}

bool IsNumber(const SSimNvNodeDef& def)
{
    return def.format == SSimNvNodeDef::Integer || def.format == SSimNvNodeDef::Enum;
}

}  // namespace

char CSimNvDisplayText::DefaultFormat(const SSimNvNodeDef& def)
{
    if (def.kind != SSimNvNodeDef::Leaf)
        return 0;
    switch (def.format) {
    case SSimNvNodeDef::Char:
    case SSimNvNodeDef::String:
        return 'C';
    case SSimNvNodeDef::Bytes:
        return 'H';
    default:
        return 'D';
    }
}

std::string CSimNvDisplayText::Format(const SSimNvNodeDef& def, char format, const std::uint8_t* bytes)
{
    if (format == 0 || format == DefaultFormat(def) || def.format == SSimNvNodeDef::Real)
        return CSimNvValueText::Format(def, bytes);
    if (IsNumber(def)) {
        if (format == 'H') {
            std::string out = "0x";
            for (int i = def.size - 1; i >= 0; --i) {
                out.push_back(kHexDigits[bytes[i] >> 4]);
                out.push_back(kHexDigits[bytes[i] & 0xF]);
            }
            return out;
        }
        // Characters of a number: its bytes, lowest first; an enumeration keeps its name.
        return def.format == SSimNvNodeDef::Enum ? CSimNvValueText::Format(def, bytes)
                                                 : CSimNvValueText::Format(As(def, SSimNvNodeDef::String), bytes);
    }
    if (format == 'D')
        return DecimalBytes(bytes, def.size);
    if (format == 'H')
        return CSimNvValueText::Format(As(def, SSimNvNodeDef::Bytes), bytes);
    return CSimNvValueText::Format(As(def, SSimNvNodeDef::String), bytes);
}

bool CSimNvDisplayText::Parse(const SSimNvNodeDef& def, char format, const char* text, std::uint8_t* bytes)
{
    if (format == 0 || format == DefaultFormat(def) || def.format == SSimNvNodeDef::Real)
        return CSimNvValueText::Parse(def, text, bytes);
    if (IsNumber(def)) {
        // An item of an enumeration's own list reads as that item in every number format.
        if (def.format == SSimNvNodeDef::Enum && def.alternativeNames.contains(QByteArray(text)))
            return CSimNvValueText::Parse(def, text, bytes);
        if (format == 'H') {
            // The bits of the field's width, as they are shown: a negative number reads back.
            const char* p = std::strncmp(text, "0x", 2) == 0 || std::strncmp(text, "0X", 2) == 0 ? text + 2 : text;
            const char* end = p + std::strlen(p);
            std::uint64_t value = 0;
            const auto r = std::from_chars(p, end, value, 16);
            if (p == end || r.ec != std::errc() || r.ptr != end || (def.size < 8 && value >> (def.size * 8) != 0))
                return false;
            for (int i = 0; i < def.size; ++i)
                bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
            return true;
        }
        return def.format == SSimNvNodeDef::Enum ? CSimNvValueText::Parse(def, text, bytes)
                                                 : CSimNvValueText::Parse(As(def, SSimNvNodeDef::String), text, bytes);
    }
    if (format == 'D') {
        std::vector<std::uint8_t> parsed(static_cast<std::size_t>(def.size));
        if (!ParseDecimalBytes(text, def.size, parsed.data()))
            return false;
        std::memcpy(bytes, parsed.data(), parsed.size());
        return true;
    }
    if (format == 'H')
        return CSimNvValueText::Parse(As(def, SSimNvNodeDef::Bytes), text, bytes);
    return CSimNvValueText::Parse(As(def, SSimNvNodeDef::String), text, bytes);
}
