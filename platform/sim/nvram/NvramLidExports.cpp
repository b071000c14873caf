// The device command library's look-ups in the NVRAM database by LID name, and the field
// calls that compose and decompose records, as the simulated target answers them.
#include <cstring>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/nvram/CSimNvram.h"
#include "QuilCoreNvram.h"

namespace {

// The look-ups in the NVRAM database by LID name: the names and outputs given, the database
// available and the LID in it. field, when given, joins the detail.
template <typename Body>
int LidCall(const char* function, const char* lid, const char* field, bool outputsGiven, Body body)
{
    return RunLockedCall(function, -1, [&](CSimCall& call, CSimTarget& target) {
        if (lid == nullptr || !outputsGiven)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("lid=null"));
        const QString name = QString::fromLatin1(lid);
        const QString detail = field ? QStringLiteral("lid=%1;field=%2").arg(name, QString::fromLatin1(field))
                                     : QStringLiteral("lid=") + name;
        CSimNvram& nvram = CSimNvram::Instance();
        if (const int available = nvram.CheckDatabaseAvailable(target))
            return call.Finish(available, detail);
        const SSimNvramLid* entry = nvram.Database(target.Profile()).Find(name);
        if (entry == nullptr)
            return call.Finish(QUIL_CORE_NOT_FOUND, detail);
        return body(call, *entry, detail);
    });
}

// Record bytes of a field are little endian, as on the target (and on this host).
void WidenInto(std::uint8_t* dest, int destSize, const std::uint8_t* src, int srcSize, bool signExtend)
{
    std::memcpy(dest, src, static_cast<std::size_t>(srcSize));
    const bool negative = signExtend && srcSize > 0 && (src[srcSize - 1] & 0x80) != 0;
    std::memset(dest + srcSize, negative ? 0xFF : 0x00, static_cast<std::size_t>(destSize - srcSize));
}

bool IsReal(ESimNvramType type)
{
    return type == ESimNvramType::Float || type == ESimNvramType::Double;
}

// Looks up the LID and field of a field call; the result and the reference to use.
int ResolveFieldCall(CSimTarget& target, const char* lid, const char* field, const std::uint8_t* buffer,
                     int bufferSize, const void* value, int valueSize, SSimNvramFieldRef* ref, QString* detail)
{
    if (lid == nullptr || field == nullptr) {
        *detail = QStringLiteral("lid=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *detail = QStringLiteral("lid=%1;field=%2;size=%3").arg(QString::fromLatin1(lid), QString::fromLatin1(field)).arg(valueSize);
    CSimNvram& nvram = CSimNvram::Instance();
    if (const int available = nvram.CheckDatabaseAvailable(target))
        return available;
    const SSimNvramLid* entry = nvram.Database(target.Profile()).Find(QString::fromLatin1(lid));
    if (entry == nullptr)
        return QUIL_CORE_NOT_FOUND;
    if (!CSimNvramDatabase::ResolveField(*entry, QString::fromLatin1(field), ref))
        return QUIL_CORE_NOT_FOUND;
    if (buffer == nullptr || value == nullptr || valueSize <= 0 || bufferSize != entry->recordSize) {
        *detail += QStringLiteral(";buffer=%1;record=%2").arg(bufferSize).arg(entry->recordSize);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *detail += QStringLiteral(";offset=%1;width=%2").arg(ref->offset).arg(ref->size);
    return QUIL_CORE_OK;
}

// The field calls: the LID and field resolved against the given record buffer.
template <typename Body>
int FieldCall(const char* function, const char* lid, const char* field, const std::uint8_t* buffer, int bufferSize,
              const void* value, int valueSize, Body body)
{
    return RunLockedCall(function, -1, [&](CSimCall& call, CSimTarget& target) {
        SSimNvramFieldRef ref;
        QString detail;
        if (const int check =
                ResolveFieldCall(target, lid, field, buffer, bufferSize, value, valueSize, &ref, &detail))
            return call.Finish(check, detail);
        return body(call, ref, detail);
    });
}

}  // namespace

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_GetRecNum, (const char* lid, int* count))
{
    return LidCall(__func__, lid, nullptr, count != nullptr,
                   [&](CSimCall& call, const SSimNvramLid& entry, const QString& detail) {
        *count = entry.recordCount;
        return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";count=%1").arg(entry.recordCount));
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_GetRecLen, (const char* lid, int* size))
{
    return LidCall(__func__, lid, nullptr, size != nullptr,
                   [&](CSimCall& call, const SSimNvramLid& entry, const QString& detail) {
        *size = entry.recordSize;
        return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";size=%1").arg(entry.recordSize));
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_FindLid, (const char* lid))
{
    return LidCall(__func__, lid, nullptr, true,
                   [&](CSimCall& call, const SSimNvramLid&, const QString& detail) {
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_HasField, (const char* lid, const char* field, bool* exists))
{
    return LidCall(__func__, lid, field, field != nullptr && exists != nullptr,
                   [&](CSimCall& call, const SSimNvramLid& entry, const QString& detail) {
        SSimNvramFieldRef ref;
        *exists = CSimNvramDatabase::ResolveField(entry, QString::fromLatin1(field), &ref);
        return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";exists=%1").arg(*exists ? 1 : 0));
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_CheckLid, (const char* lid))
{
    return LidCall(__func__, lid, nullptr, true,
                   [&](CSimCall& call, const SSimNvramLid& entry, const QString& detail) {
        // A LID described without fields can be moved whole but not composed.
        return call.Finish(entry.fields.isEmpty() ? QUIL_CORE_NOT_SUPPORTED : QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_WriteField,
                (const char* lid, const char* field, std::uint8_t* buffer, int bufferSize, const void* value,
                 int valueSize))
{
    return FieldCall(__func__, lid, field, buffer, bufferSize, value, valueSize,
                     [&](CSimCall& call, const SSimNvramFieldRef& ref, const QString& detail) {
        // A value wider than its field would spill into the next one: refused, nothing is copied.
        if (valueSize > ref.size || (IsReal(ref.type) && ref.isScalar && valueSize != ref.size))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        const bool signExtend = ref.isScalar && CSimNvramDatabase::IsSignedType(ref.type);
        WidenInto(buffer + ref.offset, ref.size, static_cast<const std::uint8_t*>(value), valueSize, signExtend);
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_ReadField,
                (const char* lid, const char* field, const std::uint8_t* buffer, int bufferSize, void* value,
                 int valueSize))
{
    return FieldCall(__func__, lid, field, buffer, bufferSize, value, valueSize,
                     [&](CSimCall& call, const SSimNvramFieldRef& ref, const QString& detail) {
        if (IsReal(ref.type) && ref.isScalar && valueSize != ref.size)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        auto* out = static_cast<std::uint8_t*>(value);
        if (valueSize <= ref.size) {
            std::memcpy(out, buffer + ref.offset, static_cast<std::size_t>(valueSize));
        } else {
            const bool signExtend = ref.isScalar && CSimNvramDatabase::IsSignedType(ref.type);
            WidenInto(out, valueSize, buffer + ref.offset, ref.size, signExtend);
        }
        return call.Finish(QUIL_CORE_OK, detail);
    });
}
