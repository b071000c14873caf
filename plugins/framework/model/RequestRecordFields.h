#pragma once
// What the request builders of the RF plug-ins share to turn a page's values into the fields of a
// device record: page texts in record units, counts kept within a record's room, and fields
// stored little-endian with their low bits kept, whatever the host's byte order.
#include <cstddef>
#include <cstdint>

#include <QJsonArray>
#include <QString>

#include "framework/model/CRequestReader.h"
#include "QuilByteOrder.h"

// A count read from a request, kept within 0 and the record's room.
inline int ClampCount(int count, int capacity)
{
    return count < 0 ? 0 : (count > capacity ? capacity : count);
}

// Page texts scaled to 1/32 units (truncated toward zero) and element texts of a page array.
inline std::int64_t DoubleTimes32(const QString& text)
{
    return CRequestReader::Truncate(text.toDouble() * 32.0);
}

inline QString ArrayText(const QJsonArray& array, int index)
{
    return index < array.size() ? array.at(index).toString() : QString();
}

// Base-10 16-bit texts: out of range or not a whole number gives 0.
inline std::int64_t U16Text(const QString& text)
{
    bool ok = false;
    const unsigned short value = text.toUShort(&ok, 10);
    return ok ? value : 0;
}

inline std::int64_t S16Text(const QString& text)
{
    bool ok = false;
    const short value = text.toShort(&ok, 10);
    return ok ? value : 0;
}

inline std::int64_t U32Text(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? value : 0;
}

// Stores the low width bytes of value at offset, little-endian. Out-of-record writes are
// refused (the tables are checked at compile time; computed offsets are checked here).
inline void StoreLe(std::uint8_t* record, std::size_t recordSize, std::size_t offset, int width, std::int64_t value)
{
    quilbytes::StoreLeField(record, recordSize, offset, width, value);
}
