// The device command library's WCDMA calibration-data commands as the simulated target answers
// them: the NVRAM record converters, the per-band and grouped L1 path-loss and TPC records, and
// the MIPI tables.
#include <cstring>
#include <type_traits>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimState.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/items/CSimWcdmaItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreWcdma.h"

namespace {

// --- converters: the record holds the structure's bytes at its start; the rest of the record
// belongs to the database and is left as it is.

template <typename T>
int Compose(const char* function, int ordinal, const T* data, std::uint8_t* buffer, int size)
{
    CSimCall call(function);
    if (call.Intercepted())
        return call.Result();
    const QString detail = QStringLiteral("ord=%1;size=%2").arg(ordinal).arg(size);
    if (data == nullptr || buffer == nullptr || size < static_cast<int>(sizeof(T)))
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
    std::memcpy(buffer, data, sizeof(T));
    return call.Finish(QUIL_CORE_OK, detail);
}

template <typename T>
int Decompose(const char* function, int ordinal, T* data, const std::uint8_t* buffer, int size)
{
    CSimCall call(function);
    if (call.Intercepted())
        return call.Result();
    const QString detail = QStringLiteral("ord=%1;size=%2").arg(ordinal).arg(size);
    if (data == nullptr || buffer == nullptr || size < static_cast<int>(sizeof(T)))
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
    std::memcpy(data, buffer, sizeof(T));
    return call.Finish(QUIL_CORE_OK, detail);
}

// --- target commands

struct SWcdmaTarget {
    QUIL_WcdmaCapability cap{};
    QUIL_WcdmaCapabilityEx ext{};
};

bool ActiveModemHasWcdma(CSimTarget& target)
{
    return target.Profile().Modem(target.ActiveModem()).rats.contains(QStringLiteral("WCDMA"), Qt::CaseInsensitive);
}

using TWcdmaItemBody = TSimCallBody<int(CSimCall&, CSimTarget&, SWcdmaTarget&, QString&)>;

// The context, the records, a modem with WCDMA and a readable capability description.
int WcdmaCall(const char* function, int ordinal, QuilContext ctx, int timeoutMs, bool recordsGiven, TWcdmaItemBody body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("ord=%1").arg(ordinal);
        if (!recordsGiven || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";record=null"));
        if (!ActiveModemHasWcdma(target))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";md=%1;rat=WCDMA").arg(target.ActiveModem()));
        SWcdmaTarget wcdma;
        QString problem;
        if (!CSimWcdmaItems::Capability(target.Profile(), &wcdma.cap, &wcdma.ext, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
        return body(call, target, wcdma, detail);
    });
}

int FinishStored(CSimCall& call, CSimTarget& target, bool stored, const QString& detail)
{
    return FinishStore(call, target, stored, detail);
}

QString WcdmaPathLossName(const char* form, int path, int band)
{
    return QStringLiteral("pl_%1_p%2_b%3").arg(QLatin1String(form)).arg(path).arg(band);
}

QString WcdmaTpcName(int band)
{
    return QStringLiteral("tpc_b%1").arg(band);
}

QString BandList(const std::uint8_t* bands, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(bands[i]);
    return list.join(QLatin1Char(','));
}

QByteArray LoadTpc(CSimTarget& target, const SWcdmaTarget& wcdma, int band)
{
    QByteArray stored;
    const QString name = WcdmaTpcName(band);
    if (target.State().ReadRecord(QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) + name, &stored) &&
        stored.size() == QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE)
        return stored;
    stored = CSimWcdmaItems::TpcRecordPattern(name, band, target.Profile().OutOfRangeSeeds());
    if (!target.Profile().OutOfRangeSeeds()) {
        CSimWcdmaItems::KeepOctLevelDcdc(target.Profile(), &stored, QUIL_WCDMA_TPC_L1_OCT_LEVEL);
        CSimWcdmaItems::KeepOctLevelPhase(target.Profile(), &stored, QUIL_WCDMA_TPC_L1_OCT_LEVEL);
    }
    // A handset without the PA octave-level table keeps nothing in its part of the record (the
    // octave levels and the two PGA gains): the TPC item writes it as 0 there.
    if ((wcdma.cap.flags & 1u) == 0)
        stored.replace(QUIL_WCDMA_TPC_L1_OCT_LEVEL, QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE - QUIL_WCDMA_TPC_L1_OCT_LEVEL,
                       QByteArray(QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE - QUIL_WCDMA_TPC_L1_OCT_LEVEL, '\0'));
    target.State().KeepServed(QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) + name, stored);
    return stored;
}

// The grouped records: their band record type, the form name of the stored records and the
// number of records per region.
template <typename TRecord, typename TBand, int kBands>
struct SGroupForm {
    using Record = TRecord;
    using Band = TBand;
    static constexpr int bands = kBands;
};

template <typename Form>
int SetGroup(const char* function, int ordinal, const char* form, QuilContext ctx, int timeoutMs,
             const typename Form::Record* req)
{
    return WcdmaCall(function, ordinal, ctx, timeoutMs, req != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        const int counts[3] = {req->head[1], req->head[2], req->head[3]};
        detail += QStringLiteral(";head=%1;main=%2;div=%3;tpc=%4").arg(req->head[0]).arg(counts[0]).arg(counts[1]).arg(counts[2]);
        if (req->head[0] != 1 || counts[0] > Form::bands || counts[1] > Form::bands || counts[2] > Form::bands)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        // Every record is checked before any is kept: a refused record leaves the target as it was.
        QStringList bands[3];
        for (int path = 1; path <= 2; ++path) {
            const auto* records = path == 1 ? req->main : req->diversity;
            for (int i = 0; i < counts[path - 1]; ++i) {
                const int band = records[i].band;
                bands[path - 1] << QString::number(band);
                if (!CSimWcdmaItems::IsPathBand(wcdma.cap, path, band))
                    return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";band=%1").arg(band));
            }
        }
        for (int i = 0; i < counts[2]; ++i) {
            const int band = req->tpc[i][0];
            bands[2] << QString::number(band);
            if (!CSimWcdmaItems::IsPathBand(wcdma.cap, 1, band))
                return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";band=%1").arg(band));
        }
        detail += QStringLiteral(";bands=%1/%2/%3").arg(bands[0].join(QLatin1Char(','))).arg(bands[1].join(QLatin1Char(',')))
                      .arg(bands[2].join(QLatin1Char(',')));
        bool stored = true;
        for (int path = 1; path <= 2; ++path) {
            const auto* records = path == 1 ? req->main : req->diversity;
            for (int i = 0; i < counts[path - 1]; ++i) {
                typename Form::Band band = records[i];
                band.readFlag = static_cast<std::uint8_t>(path);
                const QByteArray bytes(reinterpret_cast<const char*>(&band), sizeof(band));
                stored = stored && CSimWcdmaItems::Store(target, WcdmaPathLossName(form, path, band.band), bytes);
            }
        }
        for (int i = 0; i < counts[2]; ++i) {
            QByteArray record(reinterpret_cast<const char*>(req->tpc[i]), QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE);
            record[1] = 0;
            stored = stored && CSimWcdmaItems::Store(target, WcdmaTpcName(req->tpc[i][0]), record);
        }
        return FinishStored(call, target, stored, detail);
    });
}

template <typename Form, typename TReq>
int GetGroup(const char* function, int ordinal, const char* form, QuilContext ctx, int timeoutMs, const TReq* req,
             typename Form::Record* cnf)
{
    return WcdmaCall(function, ordinal, ctx, timeoutMs, req != nullptr && cnf != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        const int counts[3] = {req->count[0], req->count[1], req->count[2]};
        const std::uint8_t* lists[3] = {req->mainBands, req->divBands, req->tpcBands};
        detail += QStringLiteral(";bands=%1/%2/%3")
                      .arg(BandList(lists[0], qMin(counts[0], Form::bands)))
                      .arg(BandList(lists[1], qMin(counts[1], Form::bands)))
                      .arg(BandList(lists[2], qMin(counts[2], Form::bands)));
        if (counts[0] > Form::bands || counts[1] > Form::bands || counts[2] > Form::bands)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        for (int region = 0; region < 3; ++region) {
            for (int i = 0; i < counts[region]; ++i) {
                if (!CSimWcdmaItems::IsPathBand(wcdma.cap, region == 1 ? 2 : 1, lists[region][i]))
                    return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
            }
        }
        int replyBand = -1;
        QString problem;
        if (!CSimWcdmaItems::ReplyBand(target.Profile(), &replyBand, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
        std::memset(cnf, 0, sizeof(*cnf));
        for (int region = 0; region < 3; ++region)
            cnf->head[region] = static_cast<std::uint8_t>(counts[region]);
        for (int path = 1; path <= 2; ++path) {
            auto* records = path == 1 ? cnf->main : cnf->diversity;
            for (int i = 0; i < counts[path - 1]; ++i) {
                const int band = lists[path - 1][i];
                const QByteArray data =
                    CSimWcdmaItems::Load(target, WcdmaPathLossName(form, path, band), sizeof(typename Form::Band), band);
                std::memcpy(&records[i], data.constData(), sizeof(typename Form::Band));
                records[i].band = static_cast<std::uint8_t>(replyBand >= 0 ? replyBand : band);
                records[i].readFlag = static_cast<std::uint8_t>(path);
                // Of a record never written the handset served the band's data with its band and path.
                target.State().KeepServed(QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) +
                                              WcdmaPathLossName(form, path, band),
                                          QByteArray(reinterpret_cast<const char*>(&records[i]), sizeof(records[i])));
            }
        }
        for (int i = 0; i < counts[2]; ++i) {
            const int band = lists[2][i];
            const QByteArray data = LoadTpc(target, wcdma, band);
            std::memcpy(cnf->tpc[i], data.constData(), QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE);
            cnf->tpc[i][0] = static_cast<std::uint8_t>(replyBand >= 0 ? replyBand : band);
            cnf->tpc[i][1] = 0;
        }
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

using SGroupV3 = SGroupForm<QUIL_WCDMA_GroupV3Record, QUIL_WCDMA_PathLossV3Band, QUIL_WCDMA_GROUP_V3_BANDS>;
using SGroupV5 = SGroupForm<QUIL_WCDMA_GroupV5Record, QUIL_WCDMA_PathLossV3Band, QUIL_WCDMA_GROUP_V5_BANDS>;
using SGroupV7 = SGroupForm<QUIL_WCDMA_GroupV7Record, QUIL_WCDMA_PathLossV7Band, QUIL_WCDMA_GROUP_V7_BANDS>;

// The versioned interfaces 1 and 2 carry the same band records.
constexpr const char kFormV3[] = "g460";
constexpr const char kFormV7[] = "g768";

}  // namespace

// --- NVRAM converters

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposeTempDac, (const QUIL_WCDMA_TempDacData* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_TEMP_DAC, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposeTempDac, (QUIL_WCDMA_TempDacData* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_TEMP_DAC, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposePathLoss, (const QUIL_WCDMA_PathLossBand* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_PATHLOSS, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposePathLoss, (QUIL_WCDMA_PathLossBand* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_PATHLOSS, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposePathLossRxD,
                (const QUIL_WCDMA_PathLossOffsetBand* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_PATHLOSS_RXD, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposePathLossRxD,
                (QUIL_WCDMA_PathLossOffsetBand* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_PATHLOSS_RXD, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposePaDrift, (const QUIL_WCDMA_PaDriftBandData* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_PA_DRIFT, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposePaDrift, (QUIL_WCDMA_PaDriftBandData* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_PA_DRIFT, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposePrachTempComp,
                (const QUIL_WCDMA_PrachTempCompBandData* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_PRACH, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposePrachTempComp,
                (QUIL_WCDMA_PrachTempCompBandData* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_PRACH, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposeTxDac, (const QUIL_WCDMA_TxDacBand* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_TXDAC, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposeTxDac, (QUIL_WCDMA_TxDacBand* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_TXDAC, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_ComposePaOctLevel, (const QUIL_WCDMA_PaOctLevel* data, std::uint8_t* buffer, int size))
{
    return Compose(__func__, QUIL_WCDMA_ORD_COMPOSE_PA_OCT_LEVEL, data, buffer, size);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_DecomposePaOctLevel, (QUIL_WCDMA_PaOctLevel* data, const std::uint8_t* buffer, int size))
{
    return Decompose(__func__, QUIL_WCDMA_ORD_DECOMPOSE_PA_OCT_LEVEL, data, buffer, size);
}

// --- TPC by L1 commands and the VPA voltages

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetTpcL1, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_TpcL1SetReq* req))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_TPC_L1_SET, ctx, timeoutMs, req != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        const int band = req->record[0];
        detail += QStringLiteral(";head=%1,%2;band=%3").arg(req->head[0]).arg(req->head[1]).arg(band);
        if (req->head[0] != 1 || req->head[1] != 1 || !CSimWcdmaItems::IsPathBand(wcdma.cap, 1, band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        QByteArray record(reinterpret_cast<const char*>(req->record), QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE);
        record[1] = 0;
        return FinishStored(call, target, CSimWcdmaItems::Store(target, WcdmaTpcName(band), record), detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetTpcL1,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_TpcL1GetReq* req, QUIL_WCDMA_TpcL1Record* cnf))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_TPC_L1_GET, ctx, timeoutMs, req != nullptr && cnf != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1").arg(req->band);
        if (req->one != 1 || !CSimWcdmaItems::IsPathBand(wcdma.cap, 1, req->band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        const QByteArray data = LoadTpc(target, wcdma, req->band);
        std::memcpy(cnf->bytes, data.constData(), sizeof(cnf->bytes));
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QUIL_Util_QueryVpaVoltageList_r, (QuilContext ctx, int timeoutMs, QUIL_WCDMA_VpaVoltageList* list))
{
    const QString function = QString::fromLatin1(__func__);
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_QUERY_VPA_VOLTAGES, ctx, timeoutMs, list != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget&, QString& detail) {
        if (!target.Profile().IsFunctionSupported(function))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
        QString problem;
        if (!CSimWcdmaItems::VpaVoltages(target.Profile(), list, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
        return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";count=%1").arg(list->count));
    });
}

// --- L1 RX path loss, one band per call

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetRxPathLossV1, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_PathLossV1SetReq* req))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_PATHLOSS_V1_SET, ctx, timeoutMs, req != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1;path=%2").arg(req->band).arg(req->path);
        if (!CSimWcdmaItems::IsPathBand(wcdma.cap, req->path, req->band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        const QByteArray record(reinterpret_cast<const char*>(&req->record), sizeof(req->record));
        return FinishStored(call, target,
                            CSimWcdmaItems::Store(target, WcdmaPathLossName("v1", req->path, req->band), record),
                            detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRxPathLossV1,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_PathLossV1GetReq* req, QUIL_WCDMA_PathLossOffsetBand* cnf))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_PATHLOSS_V1_GET, ctx, timeoutMs, req != nullptr && cnf != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1;path=%2").arg(req->band).arg(req->path);
        if (!CSimWcdmaItems::IsPathBand(wcdma.cap, req->path, req->band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        const QByteArray data =
            CSimWcdmaItems::Load(target, WcdmaPathLossName("v1", req->path, req->band), sizeof(*cnf), req->band);
        std::memcpy(cnf, data.constData(), sizeof(*cnf));
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetRxPathLossV2, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_PathLossV2SetReq* req))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_PATHLOSS_V2_SET, ctx, timeoutMs, req != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1;path=%2").arg(req->band).arg(req->path);
        if (req->one[0] != 1 || req->one[1] != 1 || !CSimWcdmaItems::IsPathBand(wcdma.cap, req->path, req->band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        QUIL_WCDMA_PathLossV2Band band{};
        band.head[0] = req->band;
        band.head[1] = req->path;
        std::memcpy(band.temperatureOffset, req->temperatureOffset, sizeof(band.temperatureOffset));
        std::memcpy(band.point, req->point, sizeof(band.point));
        const QByteArray record(reinterpret_cast<const char*>(&band), sizeof(band));
        return FinishStored(call, target,
                            CSimWcdmaItems::Store(target, WcdmaPathLossName("v2", req->path, req->band), record),
                            detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRxPathLossV2,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_PathLossV2GetReq* req, QUIL_WCDMA_PathLossV2Band* cnf))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_PATHLOSS_V2_GET, ctx, timeoutMs, req != nullptr && cnf != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1;path=%2").arg(req->band).arg(req->path);
        if (req->one != 1 || !CSimWcdmaItems::IsPathBand(wcdma.cap, req->path, req->band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        const QByteArray data =
            CSimWcdmaItems::Load(target, WcdmaPathLossName("v2", req->path, req->band), sizeof(*cnf), req->band);
        std::memcpy(cnf, data.constData(), sizeof(*cnf));
        cnf->head[0] = req->band;
        cnf->head[1] = req->path;
        // Of a record never written the handset served the band's data with its band and path.
        target.State().KeepServed(QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) +
                                      WcdmaPathLossName("v2", req->path, req->band),
                                  QByteArray(reinterpret_cast<const char*>(cnf), sizeof(*cnf)));
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

// --- grouped records

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetGroupV3, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV3Record* req))
{
    return SetGroup<SGroupV3>(__func__, QUIL_WCDMA_ORD_GROUP_V3_SET, kFormV3, ctx, timeoutMs, req);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetGroupV3,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV3ReadReq* req, QUIL_WCDMA_GroupV3Record* cnf))
{
    return GetGroup<SGroupV3>(__func__, QUIL_WCDMA_ORD_GROUP_V3_GET, kFormV3, ctx, timeoutMs, req, cnf);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetGroupV5, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV5Record* req))
{
    return SetGroup<SGroupV5>(__func__, QUIL_WCDMA_ORD_GROUP_V5_SET, kFormV3, ctx, timeoutMs, req);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetGroupV5,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV5ReadReq* req, QUIL_WCDMA_GroupV5Record* cnf))
{
    return GetGroup<SGroupV5>(__func__, QUIL_WCDMA_ORD_GROUP_V5_GET, kFormV3, ctx, timeoutMs, req, cnf);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetGroupV7, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV7Record* req))
{
    return SetGroup<SGroupV7>(__func__, QUIL_WCDMA_ORD_GROUP_V7_SET, kFormV7, ctx, timeoutMs, req);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetGroupV7,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV5ReadReq* req, QUIL_WCDMA_GroupV7Record* cnf))
{
    return GetGroup<SGroupV7>(__func__, QUIL_WCDMA_ORD_GROUP_V7_GET, kFormV7, ctx, timeoutMs, req, cnf);
}

// --- MIPI tables

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetMipi, (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_MipiSetReq* req))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_MIPI_SET, ctx, timeoutMs, req != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1").arg(req->band);
        if (!CSimWcdmaItems::IsExtBand(wcdma.ext, req->band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        QUIL_WCDMA_MipiRecord record{};
        record.header0 = req->header0;
        record.header1 = req->header1;
        std::memcpy(record.table, req->table, sizeof(record.table));
        const QByteArray data(reinterpret_cast<const char*>(&record), sizeof(record));
        return FinishStored(call, target, CSimWcdmaItems::Store(target, QStringLiteral("mipi_b%1").arg(req->band), data),
                            detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetMipi, (QuilContext ctx, int timeoutMs, int band, QUIL_WCDMA_MipiRecord* cnf))
{
    return WcdmaCall(__func__, QUIL_WCDMA_ORD_MIPI_GET, ctx, timeoutMs, cnf != nullptr,
                     [&](CSimCall& call, CSimTarget& target, const SWcdmaTarget& wcdma, QString& detail) {
        detail += QStringLiteral(";band=%1").arg(band);
        if (!CSimWcdmaItems::IsExtBand(wcdma.ext, band))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        const QByteArray data = CSimWcdmaItems::Load(target, QStringLiteral("mipi_b%1").arg(band), sizeof(*cnf));
        std::memcpy(cnf, data.constData(), sizeof(*cnf));
        return call.Finish(QUIL_CORE_OK, detail);
    });
}
