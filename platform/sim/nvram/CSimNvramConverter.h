#pragma once
// The device library's record conversions of the calibration-data items: one structure of the
// library to or from its region of a LID's record buffer. The region is a named field of the
// LID in the NVRAM database (a structure or an array), so a conversion touches exactly its own
// bytes and a compose followed by a decompose gives the structure back. Shared by the RAT
// families whose items convert whole records.
#include <cstdint>

#include <QStringList>

class CSimNvramConverter {
public:
    enum class EDirection { Compose, Decompose };

    // Runs and journals one conversion (no context, no time-out): the detail names the ordinal,
    // the LID, the region's offset and size. A null region is the record's first bytes (a record
    // whose own fields follow the structure). lids: the LIDs whose records carry the region, the
    // first one the database holds is used (records of one layout for several bands). Results:
    // 2 for a null pointer or a buffer that is not the LID's record size, 11 without a database,
    // 10 when no listed LID or the region is unknown, 1 when the region's size is not the
    // structure's.
    static int Run(const char* function, int ordinal, const QStringList& lids, const char* region,
                   EDirection direction, void* data, int dataSize, const std::uint8_t* input,
                   std::uint8_t* output, int bufferSize);

    // Compose: data -> the region of buffer; decompose: the region of buffer -> data.
    template <typename T>
    static int Compose(const char* function, int ordinal, const QStringList& lids, const char* region,
                       const T* data, std::uint8_t* buffer, int bufferSize)
    {
        return Run(function, ordinal, lids, region, EDirection::Compose, const_cast<T*>(data),
                   static_cast<int>(sizeof(T)), buffer, buffer, bufferSize);
    }
    template <typename T>
    static int Decompose(const char* function, int ordinal, const QStringList& lids, const char* region, T* data,
                         const std::uint8_t* buffer, int bufferSize)
    {
        return Run(function, ordinal, lids, region, EDirection::Decompose, data, static_cast<int>(sizeof(T)), buffer,
                   nullptr, bufferSize);
    }
};
