#include "common/IniDocument.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>

std::size_t QuilUtf8ToWide(const char* in, std::size_t inLen, wchar_t* out, std::size_t outSize)
{
    std::size_t n = 0;
    // Plain ASCII is by far the common case for calibration files; only the rest goes
    // through Qt's validating decoder.
    while (n < inLen && n < outSize && static_cast<unsigned char>(in[n]) < 0x80) {
        out[n] = static_cast<wchar_t>(in[n]);
        ++n;
    }
    if (n == inLen || n == outSize)
        return n;
    if (inLen - n > static_cast<std::size_t>(INT_MAX))
        return static_cast<std::size_t>(-1);
    const QString rest = QString::fromUtf8(in + n, static_cast<int>(inLen - n));
    const QVector<uint> ucs4 = rest.toUcs4();
    for (uint cp : ucs4) {
        if (n == outSize)
            break;
        out[n++] = static_cast<wchar_t>(cp);
    }
    return n;
}

std::string QuilCleanUtf8(const char* text, std::size_t len)
{
    const std::size_t end = strnlen(text, len);
    std::size_t n = 0;
    while (n < end && static_cast<unsigned char>(text[n]) < 0x80)
        ++n;
    std::string out(text, n);
    if (n < end) {
        // The rest goes through the same decoder as QuilUtf8ToWide, so the replacements agree.
        const QByteArray rest = QString::fromUtf8(text + n, static_cast<int>(std::min<std::size_t>(end - n, INT_MAX))).toUtf8();
        out.append(rest.constData(), static_cast<std::size_t>(rest.size()));
    }
    return out;
}

std::size_t QuilUtf8SizeOf(const wchar_t* in)
{
    std::size_t len = 0;
    while (in[len])
        ++len;
    return 4 * len + 1;
}

bool QuilWideToUtf8(const wchar_t* in, char* out, std::size_t outSize)
{
    std::size_t n = 0;
    for (;; ++in) {
        auto cp = static_cast<std::uint32_t>(*in);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            cp = 0xFFFD;
        const std::size_t need = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (outSize - n < need)
            return false;
        switch (need) {
        case 1:
            out[n++] = static_cast<char>(cp);
            break;
        case 2:
            out[n++] = static_cast<char>(0xC0 | (cp >> 6));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
            break;
        case 3:
            out[n++] = static_cast<char>(0xE0 | (cp >> 12));
            out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
            break;
        default:
            out[n++] = static_cast<char>(0xF0 | (cp >> 18));
            out[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
            break;
        }
        if (cp == 0)
            return true;
    }
}
