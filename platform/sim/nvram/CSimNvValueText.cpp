#include "sim/nvram/CSimNvValueText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "sim/nvram/CSimNvramDatabase.h"

namespace {

bool IsSigned(ESimNvramType type)
{
    return CSimNvramDatabase::IsSignedType(type);
}

// Little endian, as on the target.
std::uint64_t LoadUnsigned(const std::uint8_t* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

std::int64_t LoadSigned(const std::uint8_t* bytes, int size)
{
    std::uint64_t value = LoadUnsigned(bytes, size);
    if (size < 8 && (value >> (size * 8 - 1)) & 1u)
        value |= ~std::uint64_t(0) << (size * 8);
    return static_cast<std::int64_t>(value);
}

void StoreUnsigned(std::uint8_t* bytes, int size, std::uint64_t value)
{
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

void AppendNumber(std::string* out, std::int64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, r.ptr);
}

void AppendNumber(std::string* out, std::uint64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, r.ptr);
}

template <typename T>
void AppendReal(std::string* out, T value)
{
    if (std::isnan(value)) {
        out->append(std::signbit(value) ? "-nan" : "nan");
        return;
    }
    char buffer[40];
    // The shortest text that reads back to the same value, never in the locale's form.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, r.ptr);
}

const char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string* out, const std::uint8_t* bytes, int size)
{
    int end = size;
    while (end > 0 && bytes[end - 1] == 0)
        --end;
    for (int i = 0; i < end; ++i) {
        const std::uint8_t c = bytes[i];
        if (c == '\\') {
            out->append("\\\\");
        } else if (c >= 0x20 && c < 0x7F) {
            out->push_back(static_cast<char>(c));
        } else {
            out->append("\\x");
            out->push_back(kHex[c >> 4]);
            out->push_back(kHex[c & 0xF]);
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decimal with an optional sign, or 0x hexadecimal; the whole text.
bool ParseInteger(const char* text, ESimNvramType type, int size, std::uint64_t* bits)
{
    const char* p = text;
    const char* end = text + std::strlen(text);
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == end)
        return false;
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(p, end, magnitude, base);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    const int bitsWide = size * 8;
    if (IsSigned(type)) {
        const std::uint64_t maxPositive = (std::uint64_t(1) << (bitsWide - 1)) - 1;
        if (negative) {
            if (magnitude > maxPositive + 1)
                return false;
            *bits = ~magnitude + 1;
        } else {
            if (magnitude > maxPositive)
                return false;
            *bits = magnitude;
        }
    } else {
        if (negative && magnitude != 0)
            return false;
        if (bitsWide < 64 && magnitude > (std::uint64_t(1) << bitsWide) - 1)
            return false;
        *bits = magnitude;
    }
    return true;
}

template <typename T>
bool ParseReal(const char* text, T* value)
{
    const char* end = text + std::strlen(text);
    if (text == end || *text == '+')
        return false;
    const auto r = std::from_chars(text, end, *value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

bool Unescape(const char* text, int capacity, std::string* out)
{
    for (const char* p = text; *p; ++p) {
        if (*p != '\\') {
            out->push_back(*p);
        } else if (p[1] == '\\') {
            out->push_back('\\');
            ++p;
        } else if (p[1] == 'x' && p[2] && p[3] && HexDigit(p[2]) >= 0 && HexDigit(p[3]) >= 0) {
            out->push_back(static_cast<char>(HexDigit(p[2]) * 16 + HexDigit(p[3])));
            p += 3;
        } else {
            return false;
        }
        if (static_cast<int>(out->size()) > capacity)
            return false;
    }
    return true;
}

bool ParseHexBlock(const char* text, int size, std::uint8_t* bytes)
{
    int count = 0;
    const char* p = text;
    while (*p) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        const int high = HexDigit(p[0]);
        const int low = high >= 0 ? HexDigit(p[1]) : -1;
        if (low < 0 || count >= size)
            return false;
        bytes[count++] = static_cast<std::uint8_t>(high * 16 + low);
        p += 2;
    }
    return count == size;
}

}  // namespace

std::string CSimNvValueText::Format(const SSimNvNodeDef& def, const std::uint8_t* bytes)
{
    std::string out;
    switch (def.format) {
    case SSimNvNodeDef::Integer:
        if (IsSigned(def.type))
            AppendNumber(&out, LoadSigned(bytes, def.size));
        else
            AppendNumber(&out, LoadUnsigned(bytes, def.size));
        break;
    case SSimNvNodeDef::Enum: {
        const std::int64_t value = IsSigned(def.type) ? LoadSigned(bytes, def.size)
                                                      : static_cast<std::int64_t>(LoadUnsigned(bytes, def.size));
        const int index = def.enumValues.indexOf(value);
        if (index >= 0 && (IsSigned(def.type) || def.size < 8 || value >= 0))
            out.append(def.alternativeNames.at(index).constData());
        else if (IsSigned(def.type))
            AppendNumber(&out, value);
        else
            AppendNumber(&out, LoadUnsigned(bytes, def.size));
        break;
    }
    case SSimNvNodeDef::Real:
        if (def.size == 4) {
            float value;
            std::memcpy(&value, bytes, 4);
            AppendReal(&out, value);
        } else {
            double value;
            std::memcpy(&value, bytes, 8);
            AppendReal(&out, value);
        }
        break;
    case SSimNvNodeDef::Char:
    case SSimNvNodeDef::String:
        AppendEscaped(&out, bytes, def.size);
        break;
    case SSimNvNodeDef::Bytes:
        for (int i = 0; i < def.size; ++i) {
            if (i)
                out.push_back(' ');
            out.push_back(kHex[bytes[i] >> 4]);
            out.push_back(kHex[bytes[i] & 0xF]);
        }
        break;
    case SSimNvNodeDef::None:
        break;
    }
    return out;
}

bool CSimNvValueText::Parse(const SSimNvNodeDef& def, const char* text, std::uint8_t* bytes)
{
    switch (def.format) {
    case SSimNvNodeDef::Enum: {
        const int index = def.alternativeNames.indexOf(QByteArray(text));
        if (index >= 0) {
            StoreUnsigned(bytes, def.size, static_cast<std::uint64_t>(def.enumValues.at(index)));
            return true;
        }
        std::uint64_t bits = 0;
        if (!ParseInteger(text, def.type, def.size, &bits))
            return false;
        StoreUnsigned(bytes, def.size, bits);
        return true;
    }
    case SSimNvNodeDef::Integer: {
        std::uint64_t bits = 0;
        if (!ParseInteger(text, def.type, def.size, &bits))
            return false;
        StoreUnsigned(bytes, def.size, bits);
        return true;
    }
    case SSimNvNodeDef::Real:
        if (def.size == 4) {
            float value = 0;
            if (!ParseReal(text, &value))
                return false;
            std::memcpy(bytes, &value, 4);
        } else {
            double value = 0;
            if (!ParseReal(text, &value))
                return false;
            std::memcpy(bytes, &value, 8);
        }
        return true;
    case SSimNvNodeDef::Char:
    case SSimNvNodeDef::String: {
        std::string raw;
        if (!Unescape(text, def.size, &raw))
            return false;
        std::memset(bytes, 0, static_cast<std::size_t>(def.size));
        std::memcpy(bytes, raw.data(), raw.size());
        return true;
    }
    case SSimNvNodeDef::Bytes: {
        std::vector<std::uint8_t> parsed(static_cast<std::size_t>(def.size));
        if (!ParseHexBlock(text, def.size, parsed.data()))
            return false;
        std::memcpy(bytes, parsed.data(), parsed.size());
        return true;
    }
    case SSimNvNodeDef::None:
        break;
    }
    return false;
}
