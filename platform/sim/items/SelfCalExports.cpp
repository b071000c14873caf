// The device command library's multi-RAT self-calibration LID commands of both generations as
// the simulated target answers them. Each journal detail starts with the ordinal and the RAT
// mask.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/items/CSimSelfCal.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreSelfCal.h"

namespace {

using SLid = CSimSelfCal::SLid;

using TSelfCalBody = TSimCallBody<int(CSimCall&, CSimTarget&, CSimSelfCal::SSettings&, QVector<SLid>&, QString&)>;

// The frame: a live context, a usable time-out, request and reply, a readable description and
// a RAT mask of one RAT. The body gets the LIDs of that RAT (generation 1 or 2).
int SelfCalCall(const char* function, int ordinal, QuilContext ctx, int timeoutMs, const void* req, const void* cnf,
                std::uint16_t ratMask, bool v2, TSelfCalBody body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("ord=%1").arg(ordinal);
        if (req == nullptr || cnf == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";record=null"));
        CSimSelfCal::SSettings settings;
        QString problem;
        if (!CSimSelfCal::ReadSettings(target.Profile(), &settings, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
        detail += QStringLiteral(";mask=0x%1").arg(ratMask, 0, 16);
        QVector<SLid> lids;
        if (!CSimSelfCal::LidsOf(v2 ? settings.v2 : settings.v1, ratMask, &lids))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        return body(call, target, settings, lids, detail);
    });
}

int NamesCount(const CSimSelfCal::SSettings& settings, int count)
{
    return settings.namesCount >= 0 ? settings.namesCount : count;
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_SelfCal_GetCount,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Req* req, QUIL_SELFCAL_V1_Count_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V1_COUNT, ctx, timeoutMs, req, cnf, req ? req->ratMask : 0, false,
                       [&](CSimCall& call, CSimTarget&, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           std::memset(cnf, 0, sizeof(*cnf));
                           cnf->count = static_cast<std::uint16_t>(lids.size());
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";count=%1").arg(cnf->count));
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_GetNames,
                (QuilContext ctx, int timeoutMs, std::uint16_t ratMask, QUIL_SELFCAL_V1_Names_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V1_NAMES, ctx, timeoutMs, &ratMask, cnf, ratMask, false,
                       [&](CSimCall& call, CSimTarget&, const CSimSelfCal::SSettings& s, const QVector<SLid>& lids,
                           QString& detail) {
                           std::memset(cnf, 0, sizeof(*cnf));
                           cnf->count = static_cast<std::uint16_t>(NamesCount(s, lids.size()));
                           for (int i = 0; i < lids.size() && i < QUIL_SELFCAL_V1_MAX_LIDS; ++i)
                               std::memcpy(cnf->names[i], lids[i].name.constData(), static_cast<std::size_t>(lids[i].name.size()));
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";count=%1").arg(cnf->count));
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_GetInfo,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Req* req, QUIL_SELFCAL_V1_Info_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V1_INFO, ctx, timeoutMs, req, cnf, req ? req->ratMask : 0, false,
                       [&](CSimCall& call, CSimTarget&, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           detail += QStringLiteral(";index=%1").arg(req->index);
                           if (req->index >= lids.size())
                               return call.Finish(QUIL_CORE_NOT_FOUND, detail);
                           std::memset(cnf, 0, sizeof(*cnf));
                           cnf->size = static_cast<std::uint16_t>(lids[req->index].size);
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";size=%1").arg(cnf->size));
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_ReadLid,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Req* req, QUIL_SELFCAL_V1_Data* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V1_READ, ctx, timeoutMs, req, cnf, req ? req->ratMask : 0, false,
                       [&](CSimCall& call, CSimTarget& target, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           detail += QStringLiteral(";index=%1").arg(req->index);
                           if (req->index >= lids.size())
                               return call.Finish(QUIL_CORE_NOT_FOUND, detail);
                           const SLid& lid = lids[req->index];
                           // The reply's data area holds 16384 bytes; a larger LID reports its
                           // size and only what fits (an item must not trust the size).
                           const QByteArray data = CSimSelfCal::Load(target, CSimSelfCal::V1Name(lid), lid.size);
                           const int reported = lid.readSize >= 0 ? lid.readSize : lid.size;
                           std::memset(cnf, 0, sizeof(*cnf));
                           cnf->size = static_cast<std::uint16_t>(reported);
                           std::memcpy(cnf->data, data.constData(),
                                       static_cast<std::size_t>(qMin(qMin(lid.size, reported), int{QUIL_SELFCAL_V1_MAX_DATA})));
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";size=%1").arg(reported));
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_WriteLid,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Data* req, QUIL_SELFCAL_V1_Write_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V1_WRITE, ctx, timeoutMs, req, cnf, req ? req->word0 : 0, false,
                       [&](CSimCall& call, CSimTarget& target, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           detail += QStringLiteral(";index=%1;size=%2").arg(req->word2).arg(req->size);
                           if (req->word2 >= lids.size())
                               return call.Finish(QUIL_CORE_NOT_FOUND, detail);
                           const SLid& lid = lids[req->word2];
                           if (req->size != lid.size || lid.size > QUIL_SELFCAL_V1_MAX_DATA)
                               return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";expected=%1").arg(lid.size));
                           std::memset(cnf, 0, sizeof(*cnf));
                           const QByteArray data(reinterpret_cast<const char*>(req->data), req->size);
                           return FinishStore(call, target, CSimSelfCal::Store(target, CSimSelfCal::V1Name(lid), data), detail);
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_GetLidListV2,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_RatHeader* req, QUIL_SELFCAL_V2_List_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V2_LIST, ctx, timeoutMs, req, cnf, req ? req->ratMask : 0, true,
                       [&](CSimCall& call, CSimTarget&, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           std::memset(cnf, 0, sizeof(*cnf));
                           cnf->count = static_cast<std::uint16_t>(lids.size());
                           for (int i = 0; i < lids.size() && i < QUIL_SELFCAL_V2_MAX_LIDS; ++i) {
                               cnf->id[i] = static_cast<std::uint16_t>(lids[i].id);
                               cnf->size[i] = static_cast<std::uint16_t>(lids[i].size);
                           }
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";count=%1").arg(cnf->count));
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_GetLidNamesV2,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_RatHeader* req, QUIL_SELFCAL_V2_Names_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V2_NAMES, ctx, timeoutMs, req, cnf, req ? req->ratMask : 0, true,
                       [&](CSimCall& call, CSimTarget&, const CSimSelfCal::SSettings& s, const QVector<SLid>& lids,
                           QString& detail) {
                           std::memset(cnf, 0, sizeof(*cnf));
                           cnf->count = static_cast<std::uint16_t>(NamesCount(s, lids.size()));
                           for (const SLid& lid : lids)
                               std::memcpy(cnf->names[lid.id], lid.name.constData(), static_cast<std::size_t>(lid.name.size()));
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";count=%1").arg(cnf->count));
                       });
}

namespace {

// List indexes of a batch: 1 to 16, each a position of the list.
bool AcceptBatch(int count, const std::uint16_t* indexes, int lidCount, QString* detail)
{
    *detail += QStringLiteral(";n=%1;lids=").arg(count);
    if (count < 1 || count > QUIL_SELFCAL_V2_BATCH_LIDS)
        return false;
    for (int i = 0; i < count; ++i) {
        *detail += (i ? QStringLiteral(" ") : QString()) + QString::number(indexes[i]);
        if (indexes[i] >= lidCount)
            return false;
    }
    return true;
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_SelfCal_ReadBatchV2,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_Read_Req* req, QUIL_SELFCAL_V2_Read_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V2_READ, ctx, timeoutMs, req, cnf, req ? req->header.ratMask : 0, true,
                       [&](CSimCall& call, CSimTarget& target, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           if (!AcceptBatch(req->count, req->listIndex, lids.size(), &detail))
                               return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
                           std::memset(cnf, 0, sizeof(*cnf));
                           int offset = 0;
                           for (int i = 0; i < req->count; ++i) {
                               const SLid& lid = lids[req->listIndex[i]];
                               if (offset + lid.size > QUIL_SELFCAL_V2_DATA_AREA)
                                   return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail);
                               const QByteArray data = CSimSelfCal::Load(target, CSimSelfCal::V2Name(lid), lid.size);
                               cnf->listIndex[i] = req->listIndex[i];
                               cnf->length[i] = static_cast<std::uint16_t>(lid.size);
                               cnf->offset[i] = static_cast<std::uint16_t>(offset);
                               std::memcpy(cnf->data + offset, data.constData(), static_cast<std::size_t>(lid.size));
                               offset += lid.size;
                           }
                           return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";bytes=%1").arg(offset));
                       });
}

QUILSIM_COMMAND(int, QuilCore_SelfCal_WriteBatchV2,
                (QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_Write_Req* req, QUIL_SELFCAL_V2_Write_Cnf* cnf))
{
    return SelfCalCall(__func__, QUIL_SELFCAL_ORD_V2_WRITE, ctx, timeoutMs, req, cnf, req ? req->header.ratMask : 0, true,
                       [&](CSimCall& call, CSimTarget& target, const CSimSelfCal::SSettings&, const QVector<SLid>& lids,
                           QString& detail) {
                           if (!AcceptBatch(req->count, req->listIndex, lids.size(), &detail))
                               return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
                           // The whole batch is checked before anything is kept.
                           for (int i = 0; i < req->count; ++i) {
                               const SLid& lid = lids[req->listIndex[i]];
                               if (req->length[i] != lid.size || req->offset[i] + req->length[i] > QUIL_SELFCAL_V2_DATA_AREA)
                                   return call.Finish(QUIL_CORE_INVALID_ARGUMENT,
                                                      detail + QStringLiteral(";entry=%1;expected=%2").arg(i).arg(lid.size));
                           }
                           for (int i = 0; i < req->count; ++i) {
                               const SLid& lid = lids[req->listIndex[i]];
                               const QByteArray data(reinterpret_cast<const char*>(req->data + req->offset[i]), req->length[i]);
                               if (!CSimSelfCal::Store(target, CSimSelfCal::V2Name(lid), data))
                                   return FinishStore(call, target, false, detail);
                           }
                           std::memset(cnf, 0, sizeof(*cnf));
                           return call.Finish(QUIL_CORE_OK, detail);
                       });
}
