// The device command library's NVRAM record transfers (and the multi-RAT post-download command,
// which reports the records written) as the simulated target answers them.
#include <cstring>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/nvram/CSimNvram.h"
#include "sim/nvram/SimNvramCallFrame.h"
#include "QuilCoreNvram.h"

namespace {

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
