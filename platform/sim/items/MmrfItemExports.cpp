// The device command library's multi-RAT calibration-data items (GPS co-clock, AFC, temperature
// ADC, self-calibration) as the simulated target answers them.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimC2kCapability.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/items/CSimGeneralItems.h"
#include "sim/items/CSimMmrfRfTest.h"
#include "sim/items/CSimWcdmaItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"

namespace {

// Checks shared by the multi-RAT commands after the context: a usable time-out and output, and
// a modem that carries the multi-RAT RF (a C2K modem does not).
// A C2K modem keeps no multi-RAT data, except the temperature ADC table of the C2K version-1
// layout (capability structure version 1), which that layout reads and writes through the
// multi-RAT commands.
bool IsC2kV1TadcModem(CSimTarget& target)
{
    int version = 0;
    QString problem;
    return CSimC2kCapability::StructVersion(target.Profile(), &version, &problem) && version == 1;
}

int CheckMmrfCall(CSimTarget& target, int timeoutMs, const void* record, QString* detail, bool c2kV1Tadc = false)
{
    if (record == nullptr || timeoutMs < 0) {
        *detail = QStringLiteral("record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    if (IsC2kModemActive(target) && !(c2kV1Tadc && IsC2kV1TadcModem(target))) {
        *detail = QStringLiteral("md=%1;service=%2").arg(target.ActiveModem()).arg(kC2kServiceType);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    return QUIL_CORE_OK;
}

// The frame of the multi-RAT commands: the live context and CheckMmrfCall before the body.
int MmrfCall(const char* function, QuilContext ctx, int timeoutMs, const void* record, TSimLockedBody body,
             bool c2kV1Tadc = false)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail;
        if (const int check = CheckMmrfCall(target, timeoutMs, record, &detail, c2kV1Tadc))
            return call.Finish(check, detail);
        return body(call, target);
    });
}

const QString kGpsBlock = QStringLiteral("gps_coclock");
const QString kAfcBlock = QStringLiteral("mmrf_afc");
const QString kTadcBlock = QStringLiteral("mmrf_tadc");

QString SelfCalBlock(std::uint16_t id)
{
    return QStringLiteral("selfcal_%1").arg(id, 4, 16, QLatin1Char('0'));
}

QString AfcDetail(const QUIL_MMRF_AfcData_V3& afc)
{
    return QStringLiteral("init=%1;aac=%2;slopeInv=%3;capId=%4;cload=%5")
        .arg(afc.initValue)
        .arg(afc.aac)
        .arg(afc.slopeInv)
        .arg(afc.capId)
        .arg(afc.cload);
}

// The multi-RAT AFC record of a handset never written: a crystal as a calibrated handset keeps
// it (an initial DAC near the middle of the 0 to 8191 DAC, a slope of about 1.4 per step, a cap
// ID of the crystal's 0 to 255), varied by the handset's name. With OutOfRangeSeeds: a slope word
// of 1 (slope 4096), a DAC past the DAC's range and a cap ID past 255.
QUIL_MMRF_AfcData_V3 LoadAfcRecord(CSimTarget& target)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : target.Profile().Name().toUtf8()) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    QUIL_MMRF_AfcData_V3 fresh{};
    if (target.Profile().OutOfRangeSeeds()) {
        fresh.initValue = static_cast<std::uint16_t>(40000 + hash % 20000);
        fresh.slopeInv = 1;
        fresh.capId = static_cast<std::int32_t>(1000 + hash % 100000);
    } else {
        fresh.initValue = static_cast<std::uint16_t>(3600 + hash % 1000);
        fresh.slopeInv = static_cast<std::int32_t>(2700 + (hash >> 10) % 600);
        fresh.capId = static_cast<std::int32_t>(64 + (hash >> 20) % 128);
        // A WCDMA modem's AFC pages show this cap ID within the largest the handset reports.
        const CSimProfile& profile = target.Profile();
        const int modem = target.ActiveModem();
        if (modem >= 0 && modem < profile.ModemCount() && profile.Modem(modem).rats.contains(QStringLiteral("WCDMA")))
            fresh.capId = static_cast<std::int32_t>(static_cast<std::uint32_t>(fresh.capId) %
                                                    (static_cast<std::uint32_t>(CSimWcdmaItems::PagesMaxCapId(profile)) + 1u));
    }
    const QByteArray data = CSimGeneralItems::LoadModemBlock(
        target, kAfcBlock, QByteArray(reinterpret_cast<const char*>(&fresh), sizeof fresh));
    QUIL_MMRF_AfcData_V3 value{};
    std::memcpy(&value, data.constData(), sizeof value);
    return value;
}

// Shared body of the three AFC reads: the stored data in the generation's record.
template <typename T, typename Fill>
int GetAfc(const char* function, QuilContext ctx, int timeoutMs, T* cnf, Fill fill)
{
    return MmrfCall(function, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        const QUIL_MMRF_AfcData_V3 stored = LoadAfcRecord(target);
        T out{};
        fill(stored, &out);
        *cnf = out;
        return call.Finish(QUIL_CORE_OK, AfcDetail(stored));
    });
}

// Shared body of the three AFC writes: the fields the generation carries replace the stored
// ones, the others stay.
template <typename T, typename Merge>
int SetAfc(const char* function, QuilContext ctx, int timeoutMs, const T* req, Merge merge)
{
    return MmrfCall(function, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        QUIL_MMRF_AfcData_V3 stored = LoadAfcRecord(target);
        merge(*req, &stored);
        if (!StoreStruct(target, kAfcBlock, stored))
            return call.Finish(QUIL_CORE_ERROR, QStringLiteral("state=") + target.State().LastError());
        return call.Finish(QUIL_CORE_OK, AfcDetail(stored));
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_MMRF_GetGpsCoClock, (QuilContext ctx, int timeoutMs, QUIL_MMRF_GpsCoClock_Cnf* cnf))
{
    return MmrfCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        const auto stored = LoadStruct<QUIL_MMRF_GpsCoClockV3_Cnf>(target, kGpsBlock);
        cnf->c0Q28 = stored.c0Q28;
        cnf->c1Q30 = stored.c1Q30;
        return call.Finish(QUIL_CORE_OK, QStringLiteral("c0=%1;c1=%2").arg(stored.c0Q28).arg(stored.c1Q30));
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetGpsCoClock, (QuilContext ctx, int timeoutMs, const QUIL_MMRF_GpsCoClock_Req* req))
{
    return MmrfCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        // The two-coefficient generation leaves the higher-order terms alone.
        auto stored = LoadStruct<QUIL_MMRF_GpsCoClockV3_Cnf>(target, kGpsBlock);
        stored.c0Q28 = req->c0Q28;
        stored.c1Q30 = req->c1Q30;
        const QString detail = QStringLiteral("c0=%1;c1=%2").arg(stored.c0Q28).arg(stored.c1Q30);
        return FinishStore(call, target, StoreStruct(target, kGpsBlock, stored), detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetGpsCoClockV3, (QuilContext ctx, int timeoutMs, QUIL_MMRF_GpsCoClockV3_Cnf* cnf))
{
    return MmrfCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        *cnf = LoadStruct<QUIL_MMRF_GpsCoClockV3_Cnf>(target, kGpsBlock);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("c0=%1;c1=%2;c2=%3;c3=%4")
                                             .arg(cnf->c0Q28)
                                             .arg(cnf->c1Q30)
                                             .arg(cnf->c2Q31)
                                             .arg(cnf->c3Q31));
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetGpsCoClockV3,
                (QuilContext ctx, int timeoutMs, const QUIL_MMRF_GpsCoClockV3_Req* req))
{
    return MmrfCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        QUIL_MMRF_GpsCoClockV3_Cnf stored{};
        stored.c0Q28 = req->c0Q28;
        stored.c1Q30 = req->c1Q30;
        stored.c2Q31 = req->c2Q31;
        stored.c3Q31 = req->c3Q31;
        const QString detail = QStringLiteral("c0=%1;c1=%2;c2=%3;c3=%4")
                                   .arg(stored.c0Q28)
                                   .arg(stored.c1Q30)
                                   .arg(stored.c2Q31)
                                   .arg(stored.c3Q31);
        return FinishStore(call, target, StoreStruct(target, kGpsBlock, stored), detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetAfcData, (QuilContext ctx, int timeoutMs, QUIL_MMRF_AfcData_V1* cnf))
{
    return GetAfc(__func__, ctx, timeoutMs, cnf,
                  [](const QUIL_MMRF_AfcData_V3& s, QUIL_MMRF_AfcData_V1* out) {
                      out->initValue = s.initValue;
                      out->slopeInv = s.slopeInv;
                      out->capId = s.capId;
                  });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetAfcData, (QuilContext ctx, int timeoutMs, const QUIL_MMRF_AfcData_V1* req))
{
    return SetAfc(__func__, ctx, timeoutMs, req,
                  [](const QUIL_MMRF_AfcData_V1& r, QUIL_MMRF_AfcData_V3* s) {
                      s->initValue = r.initValue;
                      s->slopeInv = r.slopeInv;
                      s->capId = r.capId;
                  });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetAfcDataV2, (QuilContext ctx, int timeoutMs, QUIL_MMRF_AfcData_V2* cnf))
{
    return GetAfc(__func__, ctx, timeoutMs, cnf,
                  [](const QUIL_MMRF_AfcData_V3& s, QUIL_MMRF_AfcData_V2* out) {
                      out->initValue = s.initValue;
                      out->slopeInv = s.slopeInv;
                      out->capId = s.capId;
                      out->cload = s.cload;
                  });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetAfcDataV2, (QuilContext ctx, int timeoutMs, const QUIL_MMRF_AfcData_V2* req))
{
    return SetAfc(__func__, ctx, timeoutMs, req,
                  [](const QUIL_MMRF_AfcData_V2& r, QUIL_MMRF_AfcData_V3* s) {
                      s->initValue = r.initValue;
                      s->slopeInv = r.slopeInv;
                      s->capId = r.capId;
                      s->cload = r.cload;
                  });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetAfcDataV3, (QuilContext ctx, int timeoutMs, QUIL_MMRF_AfcData_V3* cnf))
{
    return GetAfc(__func__, ctx, timeoutMs, cnf,
                  [](const QUIL_MMRF_AfcData_V3& s, QUIL_MMRF_AfcData_V3* out) { *out = s; });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetAfcDataV3, (QuilContext ctx, int timeoutMs, const QUIL_MMRF_AfcData_V3* req))
{
    return SetAfc(__func__, ctx, timeoutMs, req,
                  [](const QUIL_MMRF_AfcData_V3& r, QUIL_MMRF_AfcData_V3* s) { *s = r; });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetTadcData, (QuilContext ctx, int timeoutMs, QUIL_MMRF_TadcData_Cnf* cnf))
{
    return MmrfCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        const auto tables = LoadStruct<QUIL_MMRF_TadcData_Req>(target, kTadcBlock);
        QUIL_MMRF_TadcData_Cnf out{};
        QString problem;
        if (!CSimMmrfRfTest::TadcTemperatures(target.Profile(), out.temperatures, &problem))
            return call.Finish(QUIL_CORE_ERROR, QStringLiteral("profile=") + problem);
        std::memcpy(out.tables, tables.tables, sizeof(out.tables));
        *cnf = out;
        return call.Finish(QUIL_CORE_OK,
                           QStringLiteral("rfics=%1;first=%2").arg(settings.tadcRfics).arg(out.tables[0][0]));
    }, true);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetTadcData, (QuilContext ctx, int timeoutMs, const QUIL_MMRF_TadcData_Req* req))
{
    return MmrfCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("first=%1").arg(req->tables[0][0]);
        return FinishStore(call, target, StoreStruct(target, kTadcBlock, *req), detail);
    }, true);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetSelfCalItemList,
                (QuilContext ctx, int timeoutMs, QUIL_MMRF_SelfCalItemList_Cnf* cnf))
{
    return MmrfCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        std::memset(cnf, 0, sizeof(*cnf));
        cnf->count = static_cast<std::uint16_t>(settings.selfCalItems.size());
        for (int i = 0; i < settings.selfCalItems.size(); ++i) {
            const CSimGeneralItems::SSelfCalItem& item = settings.selfCalItems.at(i);
            cnf->items[i].id = item.id;
            cnf->items[i].length = item.length;
            std::memcpy(cnf->items[i].name, item.name.constData(), static_cast<std::size_t>(item.name.size()));
        }
        return call.Finish(QUIL_CORE_OK, QStringLiteral("count=%1").arg(cnf->count));
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetSelfCalData,
                (QuilContext ctx, int timeoutMs, std::uint16_t itemId, QUIL_MMRF_SelfCalData_Cnf* cnf))
{
    return MmrfCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        detail = QStringLiteral("id=0x%1").arg(itemId, 4, 16, QLatin1Char('0'));
        for (const CSimGeneralItems::SSelfCalItem& item : settings.selfCalItems) {
            if (item.id != itemId)
                continue;
            if (item.length > QUIL_MMRF_SELFCAL_MAX_DATA)
                return call.Finish(QUIL_CORE_BUFFER_TOO_SMALL, detail + QStringLiteral(";length=%1").arg(item.length));
            const QByteArray data = CSimGeneralItems::LoadModemBlock(target, SelfCalBlock(item.id), item.length);
            std::memset(cnf, 0, sizeof(*cnf));
            cnf->length = static_cast<std::uint16_t>(item.reportedLength);
            std::memcpy(cnf->data, data.constData(),
                        static_cast<std::size_t>(
                            qMin<int>(qMin<int>(item.length, item.reportedLength), QUIL_MMRF_SELFCAL_MAX_DATA)));
            return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";length=%1").arg(item.reportedLength));
        }
        return call.Finish(QUIL_CORE_NOT_FOUND, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetSelfCalData,
                (QuilContext ctx, int timeoutMs, const QUIL_MMRF_SelfCalData_Req* req))
{
    return MmrfCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        detail = QStringLiteral("id=0x%1;length=%2").arg(req->id, 4, 16, QLatin1Char('0')).arg(req->length);
        for (const CSimGeneralItems::SSelfCalItem& item : settings.selfCalItems) {
            if (item.id != req->id)
                continue;
            if (req->length != item.length || req->length > QUIL_MMRF_SELFCAL_MAX_DATA)
                return call.Finish(QUIL_CORE_INVALID_ARGUMENT,
                                   detail + QStringLiteral(";expected=%1").arg(item.length));
            const QByteArray data(reinterpret_cast<const char*>(req->data), req->length);
            return FinishStore(call, target, CSimGeneralItems::StoreModemBlock(target, SelfCalBlock(item.id), data),
                               detail);
        }
        return call.Finish(QUIL_CORE_NOT_FOUND, detail);
    });
}
