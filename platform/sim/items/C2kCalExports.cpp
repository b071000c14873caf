// The device command library's C2K calibration records beyond the data blocks (version-1 AFC,
// RX path-loss, TPC and DC-DC records, the POC size, the DPD profile and its calibration flag)
// as the simulated target answers them. Each journal detail starts with the command's ordinal.
#include <cstring>
#include <memory>
#include <type_traits>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/capability/CSimC2kCapability.h"
#include "sim/items/CSimC2kItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreC2k.h"

namespace {

using ELayout = CSimC2kItems::ELayout;

using TC2kCalBody = TSimCallBody<int(CSimCall&, CSimTarget&, CSimC2kItems::SSettings&, QString&)>;

// The frame of these commands: a live context, a usable time-out and record, a modem that
// carries C2K and a readable C2K description; version-1 records only on a version-1 target.
int C2kCall(const char* function, int ordinal, QuilContext ctx, int timeoutMs, const void* record, bool v1Only,
            TC2kCalBody body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("ord=%1").arg(ordinal);
        if (record == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";record=null"));
        if (!target.Profile().Modem(target.ActiveModem()).rats.contains(QStringLiteral("C2K"), Qt::CaseInsensitive))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";md=%1;rat=C2K").arg(target.ActiveModem()));
        CSimC2kItems::SSettings settings;
        QString problem;
        if (!CSimC2kItems::ReadSettings(target.Profile(), &settings, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
        if (v1Only && settings.structVersion != 1)
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";struct=%1").arg(settings.structVersion));
        return body(call, target, settings, detail);
    });
}

// A band class the capability lists and, for device paths above 0, a diversity band class with
// that many diversity paths.
bool IsPathAccepted(const CSimC2kItems::SSettings& s, int bandClass, int path)
{
    if (!CSimC2kItems::IsBand(s.bandMask, bandClass) || path < 0)
        return false;
    return path == 0 || (CSimC2kItems::IsBand(s.diversityMask, bandClass) && path <= s.diversityPaths);
}

template <typename T>
int GetRecord(CSimCall& call, CSimTarget& target, const QString& name, ELayout layout, T* out, const QString& detail)
{
    const QByteArray data = CSimC2kItems::Load(target, name, layout, -1, static_cast<int>(sizeof(T)));
    std::memcpy(out, data.constData(), sizeof(T));
    return call.Finish(QUIL_CORE_OK, detail);
}

template <typename T>
int SetRecord(CSimCall& call, CSimTarget& target, const QString& name, const T* in, const QString& detail)
{
    const QByteArray data(reinterpret_cast<const char*>(in), sizeof(T));
    return FinishStore(call, target, CSimC2kItems::Store(target, name, data), detail);
}

QString BandDetail(int bandClass, int second, const char* secondKey)
{
    return QStringLiteral(";bc=%1;%2=%3").arg(bandClass).arg(QLatin1String(secondKey)).arg(second);
}

const QString kAfcV1 = QStringLiteral("afc_v1");
const QString kDpdFlag = QStringLiteral("dpd_cal_flag");

QString C2kPathLossName(int bandClass, int path) { return QStringLiteral("bc%1_pl_v1_p%2").arg(bandClass).arg(path); }
QString C2kTpcName(int bandClass, int air) { return QStringLiteral("bc%1_tpc_v1_a%2").arg(bandClass).arg(air); }
QString DcDcName(int bandClass, int air) { return QStringLiteral("bc%1_dcdc_v1_a%2").arg(bandClass).arg(air); }
QString DpdName(int bandClass, int air) { return QStringLiteral("bc%1_dpd_a%2").arg(bandClass).arg(air); }

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_GetAfcV1, (QuilContext ctx, int timeoutMs, QUIL_C2K_AfcV1* record))
{
    return C2kCall(__func__, QUIL_C2K_ORD_GET_AFC_V1, ctx, timeoutMs, record, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings&, QString& detail) {
                       return GetRecord(call, target, kAfcV1, ELayout::AfcV1, record, detail);
                   });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetAfcV1, (QuilContext ctx, int timeoutMs, int one, const QUIL_C2K_AfcV1* record))
{
    return C2kCall(__func__, QUIL_C2K_ORD_SET_AFC_V1, ctx, timeoutMs, record, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings&, QString& detail) {
                       if (one != 1)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";one=%1").arg(one));
                       detail += QStringLiteral(";init=%1;slopeInv=%2;capId=%3")
                                     .arg(record->initDacValue)
                                     .arg(record->afcSlopeInv)
                                     .arg(record->capId);
                       return SetRecord(call, target, kAfcV1, record, detail);
                   });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetPathLossV1,
                (QuilContext ctx, int timeoutMs, int bandClass, int path, QUIL_C2K_PathLossV1* record))
{
    return C2kCall(__func__, QUIL_C2K_ORD_GET_PATH_LOSS_V1, ctx, timeoutMs, record, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       detail += BandDetail(bandClass, path, "path");
                       if (!IsPathAccepted(s, bandClass, path))
                           return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
                       return GetRecord(call, target, C2kPathLossName(bandClass, path), ELayout::PathLossV1, record,
                                        detail);
                   });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetPathLossV1,
                (QuilContext ctx, int timeoutMs, int one, int bandClass, int path, const QUIL_C2K_PathLossV1* record))
{
    return C2kCall(__func__, QUIL_C2K_ORD_SET_PATH_LOSS_V1, ctx, timeoutMs, record, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       detail += BandDetail(bandClass, path, "path");
                       if (one != 1)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";one=%1").arg(one));
                       if (!IsPathAccepted(s, bandClass, path))
                           return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
                       return SetRecord(call, target, C2kPathLossName(bandClass, path), record, detail);
                   });
}

namespace {

// The TPC and DC-DC records: a listed band class and air interface 0 or 1; the DC-DC records
// only on targets that keep them (bit 3 of the check word).
template <typename T>
int TpcV1Call(const char* function, int ordinal, QuilContext ctx, int timeoutMs, int one, int bandClass, int air,
              T* record, bool isWrite, bool isDcDc)
{
    return C2kCall(function, ordinal, ctx, timeoutMs, record, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       detail += BandDetail(bandClass, air, "air");
                       if ((isWrite && one != 1) || air < 0 || air > 1)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
                       if (!CSimC2kItems::IsBand(s.bandMask, bandClass))
                           return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
                       QUIL_C2kCapabilityV1 v1{};
                       QString problem;
                       if (isDcDc && (!CSimC2kCapability::BuildV1(target.Profile(), &v1, &problem) ||
                                      (v1.checkWord >> 3 & 1u) == 0))
                           return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";dcdc=0"));
                       const QString name = isDcDc ? DcDcName(bandClass, air) : C2kTpcName(bandClass, air);
                       if (isWrite)
                           return SetRecord(call, target, name, record, detail);
                       return GetRecord(call, target, name, isDcDc ? ELayout::TpcDcDcV1 : ELayout::TpcV1,
                                        const_cast<std::remove_const_t<T>*>(record), detail);
                   });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_GetTpcV1,
                (QuilContext ctx, int timeoutMs, int bandClass, int airInterface, QUIL_C2K_TpcV1* record))
{
    return TpcV1Call(__func__, QUIL_C2K_ORD_GET_TPC_V1, ctx, timeoutMs, 1, bandClass, airInterface, record, false,
                     false);
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetTpcV1,
                (QuilContext ctx, int timeoutMs, int one, int bandClass, int airInterface, const QUIL_C2K_TpcV1* record))
{
    return TpcV1Call(__func__, QUIL_C2K_ORD_SET_TPC_V1, ctx, timeoutMs, one, bandClass, airInterface, record, true,
                     false);
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetTpcDcDcV1,
                (QuilContext ctx, int timeoutMs, int bandClass, int airInterface, QUIL_C2K_TpcDcDcV1* record))
{
    return TpcV1Call(__func__, QUIL_C2K_ORD_GET_TPC_DCDC_V1, ctx, timeoutMs, 1, bandClass, airInterface, record, false,
                     true);
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetTpcDcDcV1,
                (QuilContext ctx, int timeoutMs, int one, int bandClass, int airInterface,
                 const QUIL_C2K_TpcDcDcV1* record))
{
    return TpcV1Call(__func__, QUIL_C2K_ORD_SET_TPC_DCDC_V1, ctx, timeoutMs, one, bandClass, airInterface, record, true,
                     true);
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetPocSize, (QuilContext ctx, int timeoutMs, int zero, std::int32_t* size))
{
    return C2kCall(__func__, QUIL_C2K_ORD_GET_POC_SIZE, ctx, timeoutMs, size, false,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       if (zero != 0)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";zero=%1").arg(zero));
                       // The journal holds the calls before this one.
                       *size = CSimC2kItems::PocSize(s, target.Journal().CallCount(call.Function()) + 1);
                       return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";size=%1").arg(*size));
                   });
}

namespace {

// Band classes of a DPD request: 1 to 22 entries, each a band class with a DPD profile.
bool AcceptDpdBands(const CSimC2kItems::SSettings& s, int count, const std::uint8_t* bands, QString* detail, int* refusal)
{
    *detail += QStringLiteral(";n=%1;bands=").arg(count);
    if (count < 1 || count > QUIL_C2K_DPD_MAX_RECORDS) {
        *refusal = QUIL_CORE_INVALID_ARGUMENT;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        *detail += (i ? QStringLiteral(" ") : QString()) + QString::number(bands[i]);
        if (!CSimC2kItems::IsBand(s.bandMask, bands[i]) || !CSimC2kItems::IsBand(s.dpdProfileMask, bands[i])) {
            *refusal = QUIL_CORE_NOT_SUPPORTED;
            return false;
        }
    }
    return true;
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_GetDpdProfile,
                (QuilContext ctx, int timeoutMs, const QUIL_C2K_DpdRead_Req* req, QUIL_C2K_DpdRead_Cnf* cnf))
{
    return C2kCall(__func__, QUIL_C2K_ORD_GET_DPD_PROFILE, ctx, timeoutMs, cnf, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       if (req == nullptr || req->ratCode != QUIL_C2K_DPD_RAT_CODE || req->airInterface > 1)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";request"));
                       detail += QStringLiteral(";air=%1").arg(req->airInterface);
                       int refusal = 0;
                       if (!AcceptDpdBands(s, req->bandCount, req->bandClasses, &detail, &refusal))
                           return call.Finish(refusal, detail);
                       std::memset(cnf, 0, sizeof(*cnf));
                       cnf->bandCount = static_cast<std::uint8_t>(
                           s.dpdConfirmCount == CSimC2kItems::kConfirmAsRequested ? req->bandCount : s.dpdConfirmCount);
                       cnf->status = static_cast<std::uint8_t>(s.dpdReadStatus);
                       for (int i = 0; i < req->bandCount; ++i) {
                           const QByteArray data = CSimC2kItems::Load(target, DpdName(req->bandClasses[i], req->airInterface),
                                                                      ELayout::Dpd, -1, sizeof(QUIL_C2K_DpdRecord));
                           std::memcpy(&cnf->records[i], data.constData(), sizeof(QUIL_C2K_DpdRecord));
                       }
                       return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";confirm=%1;status=%2")
                                                                     .arg(cnf->bandCount)
                                                                     .arg(cnf->status));
                   });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetDpdProfile,
                (QuilContext ctx, int timeoutMs, const QUIL_C2K_DpdWrite_Req* req, QUIL_C2K_DpdWrite_Cnf* cnf))
{
    return C2kCall(__func__, QUIL_C2K_ORD_SET_DPD_PROFILE, ctx, timeoutMs, req, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       if (cnf == nullptr || req->ratCode != QUIL_C2K_DPD_RAT_CODE || req->one != 1 ||
                           req->airInterface > 1)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";request"));
                       detail += QStringLiteral(";air=%1").arg(req->airInterface);
                       int refusal = 0;
                       if (!AcceptDpdBands(s, req->bandCount, req->bandClasses, &detail, &refusal))
                           return call.Finish(refusal, detail);
                       std::memset(cnf, 0, sizeof(*cnf));
                       cnf->status = static_cast<std::uint8_t>(s.dpdWriteStatus);
                       detail += QStringLiteral(";status=%1").arg(cnf->status);
                       // A target that reports a failed write has kept nothing.
                       if (cnf->status != QUIL_C2K_DPD_STATUS_OK)
                           return call.Finish(QUIL_CORE_OK, detail);
                       for (int i = 0; i < req->bandCount; ++i) {
                           const QByteArray data(reinterpret_cast<const char*>(&req->records[i]), sizeof(QUIL_C2K_DpdRecord));
                           if (!CSimC2kItems::Store(target, DpdName(req->bandClasses[i], req->airInterface), data))
                               return FinishStore(call, target, false, detail);
                       }
                       return call.Finish(QUIL_CORE_OK, detail);
                   });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetDpdCalFlag, (QuilContext ctx, int timeoutMs, const std::int32_t* req, std::int32_t* flag))
{
    return C2kCall(__func__, QUIL_C2K_ORD_GET_DPD_CAL_FLAG, ctx, timeoutMs, flag, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       if (req == nullptr || *req != 0)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";request"));
                       if (!s.dpdCalFlag)
                           return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
                       const QByteArray data = CSimC2kItems::Load(target, kDpdFlag, ELayout::DpdCalFlag, -1, 4);
                       std::memcpy(flag, data.constData(), sizeof(*flag));
                       return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";flag=%1").arg(*flag));
                   });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetDpdCalFlag, (QuilContext ctx, int timeoutMs, const QUIL_C2K_DpdCalFlag_Req* req))
{
    return C2kCall(__func__, QUIL_C2K_ORD_SET_DPD_CAL_FLAG, ctx, timeoutMs, req, true,
                   [&](CSimCall& call, CSimTarget& target, const CSimC2kItems::SSettings& s, QString& detail) {
                       if (req->one != 1)
                           return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";one=%1").arg(req->one));
                       if (!s.dpdCalFlag)
                           return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
                       return SetRecord(call, target, kDpdFlag, &req->flag, detail + QStringLiteral(";flag=%1").arg(req->flag));
                   });
}
