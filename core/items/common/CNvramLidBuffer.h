#pragma once
// One record buffer of an NVRAM item: the LID, its record size from the NVRAM database and a
// zero-filled buffer of that size. Allocated by the first successful Init, then kept and reused
// for the item's lifetime. Field access goes through the NVRAM database by field name and
// refuses values wider than the field or fields outside the buffer (never copies past the end).
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "QuilCoreNvram.h"

class CNvramLidBuffer {
public:
    explicit CNvramLidBuffer(const char* lid);

    // Asks the record size and allocates the buffer when it does not exist yet; 0 or the size
    // query's result. A buffer that exists is kept.
    QUIL_RESULT Init();
    // The same with the record size of another LID: band records of one layout kept under
    // several LIDs, sized by the first LID the database holds.
    QUIL_RESULT InitAs(const char* sizeLid);
    // Drops the buffer, so that the next Init asks the database again.
    void Release();

    bool IsAllocated() const { return !m_buffer.empty(); }
    const char* Lid() const { return m_lid.constData(); }
    std::int32_t Size() const { return m_size; }
    std::uint8_t* Data() { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    const std::uint8_t* Data() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    void Clear();  // zero-fills the buffer

    // One named field, through the NVRAM database. QUIL_CORE_INVALID_ARGUMENT without a buffer.
    QUIL_RESULT ReadField(const char* field, void* value, int valueSize) const;
    QUIL_RESULT WriteField(const char* field, const void* value, int valueSize);
    template <typename T>
    QUIL_RESULT Read(const char* field, T* value) const
    {
        return ReadField(field, value, static_cast<int>(sizeof(T)));
    }
    template <typename T>
    QUIL_RESULT Write(const char* field, const T& value)
    {
        return WriteField(field, &value, static_cast<int>(sizeof(T)));
    }

private:
    QByteArray m_lid;
    std::int32_t m_size = 0;
    std::vector<std::uint8_t> m_buffer;
};
