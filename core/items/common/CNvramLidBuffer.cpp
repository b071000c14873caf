#include "items/common/CNvramLidBuffer.h"
#include "common/CSupportQueryScope.h"

#include <algorithm>

CNvramLidBuffer::CNvramLidBuffer(const char* lid) : m_lid(lid) {}

QUIL_RESULT CNvramLidBuffer::Init()
{
    return InitAs(m_lid.constData());
}

QUIL_RESULT CNvramLidBuffer::InitAs(const char* sizeLid)
{
    if (IsAllocated())
        return 0;
    int size = 0;
    const QUIL_RESULT result = CSupportQueryScope::Check("QuilCore_NVRAM_GetRecLen", QuilCore_NVRAM_GetRecLen(sizeLid, &size),
                                                         QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED);
    if (result != 0)
        return result;
    if (size <= 0 || size > QUIL_NVRAM_MAX_RECORD_SIZE)
        return QUIL_CORE_ERROR;  // a database answer no record could have
    m_size = size;
    m_buffer.assign(static_cast<std::size_t>(size), 0);
    return 0;
}

void CNvramLidBuffer::Release()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_size = 0;
}

void CNvramLidBuffer::Clear()
{
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
}

QUIL_RESULT CNvramLidBuffer::ReadField(const char* field, void* value, int valueSize) const
{
    if (!IsAllocated() || value == nullptr || valueSize <= 0)
        return QUIL_CORE_INVALID_ARGUMENT;
    return QuilCore_NVRAM_ReadField(m_lid.constData(), field, m_buffer.data(), m_size, value, valueSize);
}

QUIL_RESULT CNvramLidBuffer::WriteField(const char* field, const void* value, int valueSize)
{
    if (!IsAllocated() || value == nullptr || valueSize <= 0)
        return QUIL_CORE_INVALID_ARGUMENT;
    return QuilCore_NVRAM_WriteField(m_lid.constData(), field, m_buffer.data(), m_size, value, valueSize);
}
