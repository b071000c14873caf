#pragma once
// The checks and hand-over every capability query shares: a record buffer of the record's exact
// size, a request of the expected version and body length, and a record built into a local copy
// that reaches the caller only when everything succeeded.
#include <cstdint>
#include <cstring>

#include <QString>

#include "QuilCore.h"
#include "QuilCoreCapability.h"

// A record buffer of the exact size; a shorter one is too small, a longer one is not this record.
template <typename Record>
int CheckRecord(const Record* record, int recordLen, QString* detail)
{
    *detail += QStringLiteral(";length=%1").arg(recordLen);
    if (record == nullptr)
        return QUIL_CORE_INVALID_ARGUMENT;
    if (recordLen < static_cast<int>(sizeof(Record)))
        return QUIL_CORE_BUFFER_TOO_SMALL;
    if (recordLen != static_cast<int>(sizeof(Record)))
        return QUIL_CORE_INVALID_ARGUMENT;
    return QUIL_CORE_OK;
}

// version < 0: the first word is not looked at.
inline int CheckRequest(const QUIL_CapabilityRequest* request, int requestLen, long long version,
                        std::uint32_t bodyLength, QString* detail)
{
    if (request == nullptr || requestLen != static_cast<int>(sizeof(QUIL_CapabilityRequest))) {
        *detail += QStringLiteral(";request=invalid");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_CapabilityRequest copy;
    std::memcpy(&copy, request, sizeof(copy));
    *detail += QStringLiteral(";request=%1,%2").arg(copy.version).arg(copy.bodyLength);
    if ((version >= 0 && copy.version != version) || copy.bodyLength != bodyLength)
        return QUIL_CORE_INVALID_ARGUMENT;
    return QUIL_CORE_OK;
}

// Builds the record into a local copy and hands it over only when everything succeeded.
template <typename Record, typename Build>
int DeliverRecord(Record* out, int outLen, QString* detail, QString* problem, Build build)
{
    if (const int check = CheckRecord(out, outLen, detail))
        return check;
    Record record;
    if (!build(&record, problem))
        return QUIL_CORE_ERROR;
    std::memcpy(out, &record, sizeof(record));
    return QUIL_CORE_OK;
}

inline int ReadUInt32(std::uint32_t* out, std::uint32_t value, QString* detail, const char* name)
{
    if (out == nullptr) {
        *detail += QStringLiteral(";output=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *out = value;
    *detail += QStringLiteral(";%1=0x%2").arg(QLatin1String(name)).arg(value, 0, 16);
    return QUIL_CORE_OK;
}
