#pragma once
// A name field of a handset's record (an IO port, a route usage) as the pages show it: its bytes
// up to the first NUL, or the whole field without one. A name holding a byte outside printable
// ASCII is no name the handset wrote there: the pages show "NA", their text for a value that is
// not known, and never the bytes themselves.
#include <QString>

inline QString RecordNameText(const void* field, int length)
{
    const auto* bytes = static_cast<const unsigned char*>(field);
    int n = 0;
    while (n < length && bytes[n] != 0) {
        if (bytes[n] < 0x20 || bytes[n] > 0x7E)
            return QStringLiteral("NA");
        ++n;
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes), n);
}
