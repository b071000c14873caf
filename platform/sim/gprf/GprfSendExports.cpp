// The general-purpose RF request as the simulated target answers it: a loop-back test command.
// The request message and its PDU header are checked against the message database, the confirm
// carries the request's "param" bytes in the confirm message's "param" field and the request
// PDU as the confirm PDU.
#include <algorithm>
#include <cstring>

#include "sim/base/SimCallFrame.h"
#include "sim/base/CSimCommands.h"
#include "sim/gprf/CSimMessageDatabase.h"
#include "QuilCoreGprf.h"
#include "QuilByteOrder.h"

namespace {

std::uint32_t ReadLittle(const std::uint8_t* bytes, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The structure of a message ID: lower case of its name in "FT_MESSAGE_ID" + "_struct".
const SSimNvramLid* MessageStruct(CSimMessageDatabase& db, const CSimProfile& profile, std::uint32_t id)
{
    const SSimMessageEnum* ids = db.FindEnum(profile, CSimMessageDatabase::kMessageIdEnum);
    if (ids == nullptr)
        return nullptr;
    const int index = ids->values.indexOf(static_cast<std::int32_t>(id));
    if (index < 0)
        return nullptr;
    const QString name = QString::fromLatin1(ids->names.at(index)).toLower() + QStringLiteral("_struct");
    return db.Structures(profile).Find(name);
}

}  // namespace

QUILSIM_COMMAND(QUIL_RESULT, QuilCore_Gprf_SendRequest,
                (QuilContext ctx, int timeoutMs, const SGprfRequest* request, SGprfConfirm* confirm))
{
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) -> int {
        if (timeoutMs < 0 || request == nullptr || confirm == nullptr || request->localParam == nullptr ||
            confirm->localParam == nullptr)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("request=incomplete"));
        QString detail = QStringLiteral("req=%1;cnf=%2;type=%3;local=%4;peer=%5")
                             .arg(request->reqId)
                             .arg(request->cnfId)
                             .arg(request->cmdType)
                             .arg(request->localParamLen)
                             .arg(request->peerBufLen);
        const bool hasPdu = request->peerBuf != nullptr && request->peerBufLen > 0;
        detail += QStringLiteral(";peerhdr=") +
                  (hasPdu && request->peerBufLen >= QUIL_GPRF_HEADER_SIZE
                       ? QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(request->peerBuf),
                                                        QUIL_GPRF_HEADER_SIZE)
                                                 .toHex())
                       : QStringLiteral("0000000000000000"));

        CSimMessageDatabase& db = CSimMessageDatabase::Instance();
        const CSimProfile& profile = target.Profile();
        const SSimNvramLid* reqStruct = MessageStruct(db, profile, request->reqId);
        const SSimNvramLid* cnfStruct = MessageStruct(db, profile, request->cnfId);
        if (reqStruct == nullptr || cnfStruct == nullptr)
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";problem=unknown message"));

        // The request message: its size, header and command type as the database has them.
        const std::uint8_t* local = request->localParam;
        if (request->localParamLen != static_cast<std::uint32_t>(reqStruct->recordSize) ||
            request->localParamLen < QUIL_GPRF_HEADER_SIZE || local[0] != 1 ||
            quilbytes::LoadLe16(local + 2) != (request->localParamLen & 0xFFFF) || quilbytes::LoadLe16(local + 6) != (request->reqId & 0xFFFF))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";problem=request header"));
        SSimNvramFieldRef type;
        SSimNvramFieldRef reqParam;
        SSimNvramFieldRef cnfParam;
        if (!CSimNvramDatabase::ResolveField(*reqStruct, QStringLiteral("type"), &type) ||
            !CSimNvramDatabase::ResolveField(*reqStruct, QStringLiteral("param"), &reqParam) ||
            !CSimNvramDatabase::ResolveField(*cnfStruct, QStringLiteral("param"), &cnfParam) || type.size > 4)
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";problem=message layout"));
        const std::uint32_t mask = type.size >= 4 ? 0xFFFFFFFFu : ((1u << (8 * type.size)) - 1);
        if (ReadLittle(local + type.offset, type.size) != (request->cmdType & mask))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";problem=type"));

        // The PDU: its header names its length.
        if (hasPdu && (request->peerBufLen < QUIL_GPRF_HEADER_SIZE || request->peerBufLen > QUIL_GPRF_BUFFER_SIZE ||
                       static_cast<std::uint32_t>(quilbytes::LoadLe16(request->peerBuf)) + QUIL_GPRF_HEADER_SIZE != request->peerBufLen ||
                       request->peerBuf[2] != 1))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";problem=pdu header"));
        if (confirm->localParamLen < static_cast<std::uint32_t>(cnfStruct->recordSize) ||
            (hasPdu && confirm->peerBuf != nullptr && confirm->peerBufLen < request->peerBufLen))
            return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail + QStringLiteral(";problem=confirm buffer"));

        // The loop-back confirm.
        std::uint8_t* out = confirm->localParam;
        std::memset(out, 0, static_cast<std::size_t>(cnfStruct->recordSize));
        out[0] = 1;
        quilbytes::StoreLe16(out + 2, static_cast<std::uint16_t>(cnfStruct->recordSize));
        quilbytes::StoreLe16(out + 6, static_cast<std::uint16_t>(request->cnfId));
        SSimNvramFieldRef cnfType;
        if (CSimNvramDatabase::ResolveField(*cnfStruct, QStringLiteral("type"), &cnfType))
            std::memcpy(out + cnfType.offset, local + type.offset,
                        static_cast<std::size_t>(std::min(type.size, cnfType.size)));
        std::memcpy(out + cnfParam.offset, local + reqParam.offset,
                    static_cast<std::size_t>(std::min(reqParam.size, cnfParam.size)));
        if (hasPdu && confirm->peerBuf != nullptr)
            std::memcpy(confirm->peerBuf, request->peerBuf, request->peerBufLen);
        return call.Finish(QUIL_CORE_OK, detail);
    });
}
