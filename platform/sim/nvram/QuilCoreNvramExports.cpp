// The device command library's NVRAM functions as the simulated target answers them: record
// transfers, the NVRAM database, the calibration-data integrity recording, RF chip names and
// the multi-RAT post-download command.
#include <cstring>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/nvram/CSimNvram.h"
#include "sim/base/CSimTarget.h"
#include "QuilCoreNvram.h"
#include "sim/base/SimCallFrame.h"

namespace {

constexpr int kC2kServiceType = 3;

// A LID name inside a fixed-size request must be terminated within it.
bool ReadLidName(const char* field, std::size_t capacity, QString* name)
{
    const void* end = std::memchr(field, '\0', capacity);
    if (end == nullptr)
        return false;
    *name = QString::fromLatin1(field);
    return !name->isEmpty();
}

bool ActiveModemIsC2k(CSimTarget& target)
{
    return target.Profile().Modem(target.ActiveModem()).serviceType == kC2kServiceType;
}

// A command to the live connection that must carry a usable time-out.
template <typename Body>
int TimedCall(const char* function, QuilContext ctx, int timeoutMs, Body body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("timeout=%1").arg(timeoutMs));
        return body(call, target);
    });
}

// The common opening of a record call: live connection, time-out, the right kind of modem.
template <typename Body>
int RecordCall(const char* function, QuilContext ctx, int timeoutMs, bool c2kCall, Body body)
{
    return TimedCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (ActiveModemIsC2k(target) != c2kCall) {
            const int modem = target.ActiveModem();
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, QStringLiteral("md=%1;service=%2")
                                                            .arg(modem)
                                                            .arg(target.Profile().Modem(modem).serviceType));
        }
        return body(call, target);
    });
}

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

const char* ChipName(const char* function, const char* rat, std::uint32_t id, QuilContext ctx, bool needsContext)
{
    CSimTarget& target = CSimTarget::Instance();
    const char* name = "UNKNOWN";
    {
        auto lock = target.Lock();
        if (!needsContext || target.IsLive(ctx))
            name = CSimNvram::Instance().RfChipName(target.Profile(), rat, id);
    }
    // A table look-up inside the library: recorded, never failed.
    quilsim::JournalEntry entry;
    entry.function = function;
    entry.result = 0;
    entry.detail = "id=" + std::to_string(id) + ";name=" + name;
    target.Journal().Append(entry);
    return name;
}

int StartRecording(const char* function, QuilContext ctx, int timeoutMs, bool extended)
{
    return TimedCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail;
        const int result = CSimNvram::Instance().StartRecording(target, ctx, extended, &detail);
        return call.Finish(result, detail);
    });
}

int StopRecording(const char* function, QuilContext ctx, int timeoutMs, bool extended, std::uint32_t* stopStatus)
{
    return TimedCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail;
        std::uint32_t records = 0;
        const int result = CSimNvram::Instance().StopRecording(target, ctx, extended, &records, &detail);
        if (result == QUIL_CORE_OK && stopStatus)
            *stopStatus = records;
        return call.Finish(result, detail);
    });
}

}  // namespace

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_Read_r,
                (QuilContext ctx, int timeoutMs, const QUIL_NVRAM_READ_REQ* req, QUIL_NVRAM_READ_CNF* cnf,
                 std::uint8_t* buffer))
{
    return RecordCall(__func__, ctx, timeoutMs, false, [&](CSimCall& call, CSimTarget& target) {
        QString lid;
        if (req == nullptr || cnf == nullptr || buffer == nullptr || !ReadLidName(req->lid, sizeof(req->lid), &lid))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("request=invalid"));
        QByteArray record;
        QString detail;
        const int result = CSimNvram::Instance().ReadRecord(target, lid, req->recordIndex, &record, &detail);
        if (result != QUIL_CORE_OK)
            return call.Finish(result, detail);
        if (cnf->bufferSize < record.size())
            return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail + QStringLiteral(";buffer=%1").arg(cnf->bufferSize));
        std::memcpy(buffer, record.constData(), static_cast<std::size_t>(record.size()));
        cnf->recordSize = record.size();
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_NVRAM_Write_r,
                (QuilContext ctx, int timeoutMs, const QUIL_NVRAM_WRITE_REQ* req, const std::uint8_t* buffer))
{
    return RecordCall(__func__, ctx, timeoutMs, false, [&](CSimCall& call, CSimTarget& target) {
        QString lid;
        if (req == nullptr || buffer == nullptr || !ReadLidName(req->lid, sizeof(req->lid), &lid) ||
            req->recordSize <= 0 || req->recordSize > QUIL_NVRAM_MAX_RECORD_SIZE)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("request=invalid"));
        const QByteArray record(reinterpret_cast<const char*>(buffer), req->recordSize);
        QString detail;
        const int result = CSimNvram::Instance().WriteRecord(target, lid, req->recordIndex, record, &detail);
        return call.Finish(result, detail);
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_C2K_NVRAM_Read_r,
                (QuilContext ctx, int timeoutMs, const char* lid, std::uint16_t recordIndex, std::uint8_t* buffer,
                 std::int32_t size))
{
    return RecordCall(__func__, ctx, timeoutMs, true, [&](CSimCall& call, CSimTarget& target) {
        if (lid == nullptr || *lid == '\0' || buffer == nullptr || size <= 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("request=invalid"));
        QByteArray record;
        QString detail;
        const int result =
            CSimNvram::Instance().ReadRecord(target, QString::fromLatin1(lid), recordIndex, &record, &detail);
        if (result != QUIL_CORE_OK)
            return call.Finish(result, detail);
        if (size < record.size())
            return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail + QStringLiteral(";buffer=%1").arg(size));
        std::memcpy(buffer, record.constData(), static_cast<std::size_t>(record.size()));
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_C2K_NVRAM_Write_r,
                (QuilContext ctx, int timeoutMs, const char* lid, std::uint16_t recordIndex, const std::uint8_t* buffer,
                 std::int32_t size))
{
    return RecordCall(__func__, ctx, timeoutMs, true, [&](CSimCall& call, CSimTarget& target) {
        if (lid == nullptr || *lid == '\0' || buffer == nullptr || size <= 0 || size > QUIL_NVRAM_MAX_RECORD_SIZE)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("request=invalid"));
        const QByteArray record(reinterpret_cast<const char*>(buffer), size);
        QString detail;
        const int result =
            CSimNvram::Instance().WriteRecord(target, QString::fromLatin1(lid), recordIndex, record, &detail);
        return call.Finish(result, detail);
    });
}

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

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StartRec_Ex_r, (QuilContext ctx, int timeoutMs))
{
    return StartRecording(__func__, ctx, timeoutMs, true);
}

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StartRec_r, (QuilContext ctx, int timeoutMs))
{
    return StartRecording(__func__, ctx, timeoutMs, false);
}

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StopRec_Ex_r,
                (QuilContext ctx, int timeoutMs, std::uint32_t* stopStatus))
{
    return StopRecording(__func__, ctx, timeoutMs, true, stopStatus);
}

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StopRec_r,
                (QuilContext ctx, int timeoutMs, std::uint32_t* stopStatus))
{
    return StopRecording(__func__, ctx, timeoutMs, false, stopStatus);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetGsmRfChipName, (std::uint32_t rfId))
{
    return ChipName(__func__, "GSM", rfId, nullptr, false);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetWcdmaRfChipName, (std::uint32_t rfId))
{
    return ChipName(__func__, "WCDMA", rfId, nullptr, false);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetLteRfChipName, (std::uint32_t rfId))
{
    return ChipName(__func__, "LTE", rfId, nullptr, false);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetNrRfChipName, (QuilContext ctx, std::uint32_t rfId))
{
    return ChipName(__func__, "NR", rfId, ctx, true);
}

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_MMRF_PostDownload_r,
                (QuilContext ctx, int timeoutMs, QUIL_MMRF_POST_DOWNLOAD_CNF* cnf))
{
    return RunCoreCall(__func__, ctx, timeoutMs,
                       [&](CSimCall& call, CSimTarget& target) {
        if (cnf == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("record=null"));
        std::uint32_t records = 0;
        const int result = CSimNvram::Instance().PostDownload(target, &records);
        cnf->status = records;
        cnf->reserved = 0;
        return call.Finish(result, QStringLiteral("records=%1").arg(records));
    });
}
