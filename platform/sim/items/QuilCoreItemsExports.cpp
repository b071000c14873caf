// The device command library's functions of the general calibration-data items and the C2K
// data blocks (QuilCoreItems.h), as the simulated target answers them.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/items/CSimGeneralItems.h"
#include "sim/base/CSimTarget.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"
#include "sim/base/SimCallFrame.h"

namespace {

constexpr int kC2kServiceType = 3;
constexpr int kC2kBandClasses = 16;

bool IsC2kModemActive(CSimTarget& target)
{
    return target.Profile().Modem(target.ActiveModem()).serviceType == kC2kServiceType;
}

bool ActiveModemHasRat(CSimTarget& target, const char* rat)
{
    return target.Profile().Modem(target.ActiveModem()).rats.contains(QString::fromLatin1(rat), Qt::CaseInsensitive);
}

// The section's settings; a profile whose section cannot be read fails the call.
bool LoadSettings(CSimTarget& target, CSimGeneralItems::SSettings* settings, QString* detail)
{
    QString error;
    if (CSimGeneralItems::ReadSettings(target.Profile(), settings, &error))
        return true;
    *detail = QStringLiteral("profile=") + error;
    return false;
}

// Checks shared by the multi-RAT commands after the context: a usable time-out and output, and
// a modem that carries the multi-RAT RF (a C2K modem does not).
int CheckMmrfCall(CSimTarget& target, int timeoutMs, const void* record, QString* detail)
{
    if (record == nullptr || timeoutMs < 0) {
        *detail = QStringLiteral("record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    if (IsC2kModemActive(target)) {
        *detail = QStringLiteral("md=%1;service=%2").arg(target.ActiveModem()).arg(kC2kServiceType);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    return QUIL_CORE_OK;
}

// The frame of the multi-RAT commands: the live context and CheckMmrfCall before the body.
template <typename Body>
int MmrfCall(const char* function, QuilContext ctx, int timeoutMs, const void* record, Body body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail;
        if (const int check = CheckMmrfCall(target, timeoutMs, record, &detail))
            return call.Finish(check, detail);
        return body(call, target);
    });
}

// The LTE record commands check the context, the output and a modem with LTE.
template <typename Body>
int LteCall(const char* function, QuilContext ctx, int timeoutMs, const void* record, Body body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (record == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("record=null"));
        if (!ActiveModemHasRat(target, "LTE"))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, QStringLiteral("md=%1;rat=LTE").arg(target.ActiveModem()));
        return body(call, target);
    });
}

// The C2K data-block commands: the context, the block's address and size, a C2K modem, and the
// MEID block's own size. detail starts with the request.
template <typename Body>
int C2kBlockCall(const char* function, QuilContext ctx, int timeoutMs, int bandClass, int dataId, const void* data,
                 int size, Body body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("bc=%1;id=%2;size=%3").arg(bandClass).arg(dataId).arg(size);
        if (data == nullptr || timeoutMs < 0 || bandClass < 0 || bandClass >= kC2kBandClasses || dataId < 0 ||
            size <= 0 || size > CSimGeneralItems::kMaxC2kBlockSize)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        if (!IsC2kModemActive(target))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";md=%1").arg(target.ActiveModem()));
        if (dataId == QUIL_C2K_DATA_ID_MEID && size != static_cast<int>(sizeof(QUIL_C2K_MeidRecord)))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        return body(call, target, detail);
    });
}

QString MeidDetail(const QUIL_C2K_MeidRecord& record, std::size_t meidLength, std::size_t esnLength)
{
    return QStringLiteral(";meid=") + QString::fromLatin1(record.meid, static_cast<int>(meidLength)) +
           QStringLiteral(";esn=") + QString::fromLatin1(record.esn, static_cast<int>(esnLength));
}

// Ends a write of a stored block: a state file that could not take it fails the call.
int FinishStore(CSimCall& call, CSimTarget& target, bool stored, const QString& detail)
{
    if (!stored)
        return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";state=") + target.State().LastError());
    return call.Finish(QUIL_CORE_OK, detail);
}

template <typename T>
T LoadStruct(CSimTarget& target, const QString& name)
{
    const QByteArray data = CSimGeneralItems::LoadModemBlock(target, name, static_cast<int>(sizeof(T)));
    T value{};
    std::memcpy(&value, data.constData(), sizeof(T));
    return value;
}

template <typename T>
bool StoreStruct(CSimTarget& target, const QString& name, const T& value)
{
    return CSimGeneralItems::StoreModemBlock(target, name,
                                             QByteArray(reinterpret_cast<const char*>(&value), sizeof(T)));
}

const QString kGpsBlock = QStringLiteral("gps_coclock");
const QString kLteGpsBlock = QStringLiteral("lte_gps_coclock");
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

// Shared body of the three AFC reads: the stored data in the generation's record.
template <typename T, typename Fill>
int GetAfc(const char* function, QuilContext ctx, int timeoutMs, T* cnf, Fill fill)
{
    return MmrfCall(function, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        const auto stored = LoadStruct<QUIL_MMRF_AfcData_V3>(target, kAfcBlock);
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
        auto stored = LoadStruct<QUIL_MMRF_AfcData_V3>(target, kAfcBlock);
        merge(*req, &stored);
        if (!StoreStruct(target, kAfcBlock, stored))
            return call.Finish(QUIL_CORE_ERROR, QStringLiteral("state=") + target.State().LastError());
        return call.Finish(QUIL_CORE_OK, AfcDetail(stored));
    });
}

}  // namespace

// --- IMEI

QUILSIM_COMMAND(int, QUIL_MISC_GetIMEIRecNum_r, (QuilContext ctx, int timeoutMs, std::uint16_t* recordCount))
{
    const QString function = QString::fromLatin1(__func__);
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (recordCount == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("count=null"));
        // Older targets lack the command altogether, as the support probe says.
        if (!target.Profile().IsFunctionSupported(function))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED);
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        const int count = CSimGeneralItems::ImeiRecordCount(target, settings);
        *recordCount = static_cast<std::uint16_t>(count);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("count=%1").arg(count));
    });
}

QUILSIM_COMMAND(int, QuilCore_IMEI_GetCheckDigit, (const char* imei, std::uint16_t* checkDigit))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    if (imei == nullptr || checkDigit == nullptr)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("imei=null"));
    // An IMEI is short: anything running past 32 bytes is not one, whatever follows it.
    const QByteArray text(imei, static_cast<int>(strnlen(imei, 32)));
    const QString detail = QStringLiteral("imei=") + QString::fromLatin1(text.left(16));
    int digit = 0;
    if (!CSimGeneralItems::ImeiCheckDigit(text, &digit))
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
    *checkDigit = static_cast<std::uint16_t>(digit);
    return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";digit=%1").arg(digit));
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeIMEI,
                (const QUIL_IMEI_Record* record, std::uint8_t* buffer, int bufferSize, std::uint8_t checksumFlag))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    if (record == nullptr)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("record=null"));
    QString detail;
    const int result = CSimGeneralItems::ComposeImei(*record, buffer, bufferSize, checksumFlag != 0, &detail);
    return call.Finish(result, detail);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeIMEI,
                (QUIL_IMEI_Record* record, const std::uint8_t* buffer, int bufferSize))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    QString detail;
    const int result = CSimGeneralItems::DecomposeImei(record, buffer, bufferSize, &detail);
    return call.Finish(result, detail);
}

// --- GPS co-clock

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

QUILSIM_COMMAND(int, QuilCore_LTE_GetGpsCoClock, (QuilContext ctx, int timeoutMs, QUIL_LTE_GpsCoClock* cnf))
{
    return LteCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        *cnf = LoadStruct<QUIL_LTE_GpsCoClock>(target, kLteGpsBlock);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("c0=%1;c1=%2")
                                             .arg(double(cnf->c0), 0, 'g', 9)
                                             .arg(double(cnf->c1), 0, 'g', 9));
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetGpsCoClock, (QuilContext ctx, const QUIL_LTE_GpsCoClock* req, int timeoutMs))
{
    return LteCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        const QString detail =
            QStringLiteral("c0=%1;c1=%2").arg(double(req->c0), 0, 'g', 9).arg(double(req->c1), 0, 'g', 9);
        return FinishStore(call, target, StoreStruct(target, kLteGpsBlock, *req), detail);
    });
}

// --- Multi-RAT AFC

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

// --- Multi-RAT temperature ADC

QUILSIM_COMMAND(int, QuilCore_MMRF_GetTadcData, (QuilContext ctx, int timeoutMs, QUIL_MMRF_TadcData_Cnf* cnf))
{
    return MmrfCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        const auto tables = LoadStruct<QUIL_MMRF_TadcData_Req>(target, kTadcBlock);
        QUIL_MMRF_TadcData_Cnf out{};
        out.rficCount = static_cast<std::uint32_t>(settings.tadcRfics);
        std::memcpy(out.tables, tables.tables, sizeof(out.tables));
        *cnf = out;
        return call.Finish(QUIL_CORE_OK,
                           QStringLiteral("rfics=%1;first=%2").arg(settings.tadcRfics).arg(out.tables[0][0]));
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetTadcData, (QuilContext ctx, int timeoutMs, const QUIL_MMRF_TadcData_Req* req))
{
    return MmrfCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("first=%1").arg(req->tables[0][0]);
        return FinishStore(call, target, StoreStruct(target, kTadcBlock, *req), detail);
    });
}

// --- Multi-RAT self-calibration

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

// --- C2K data blocks

QUILSIM_COMMAND(int, QuilCore_C2K_GetCalData,
                (QuilContext ctx, int timeoutMs, int bandClass, int dataId, void* data, int size))
{
    return C2kBlockCall(__func__, ctx, timeoutMs, bandClass, dataId, data, size,
                        [&](CSimCall& call, CSimTarget& target, QString& detail) {
        CSimGeneralItems::SSettings settings;
        QString problem;
        if (!LoadSettings(target, &settings, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";") + problem);
        const QByteArray block = CSimGeneralItems::LoadC2kBlock(target, settings, bandClass, dataId, size);
        std::memcpy(data, block.constData(), static_cast<std::size_t>(size));
        if (dataId == QUIL_C2K_DATA_ID_MEID) {
            const auto* record = static_cast<const QUIL_C2K_MeidRecord*>(data);
            detail += MeidDetail(*record, strnlen(record->meid, sizeof(record->meid)),
                                 strnlen(record->esn, sizeof(record->esn)));
        }
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetCalData,
                (QuilContext ctx, int timeoutMs, int bandClass, int dataId, const void* data, int size))
{
    return C2kBlockCall(__func__, ctx, timeoutMs, bandClass, dataId, data, size,
                        [&](CSimCall& call, CSimTarget& target, QString& detail) {
        if (dataId == QUIL_C2K_DATA_ID_MEID) {
            // The modem keeps the texts as C strings: each must end inside its field.
            const auto* record = static_cast<const QUIL_C2K_MeidRecord*>(data);
            const std::size_t meidLength = strnlen(record->meid, sizeof(record->meid));
            const std::size_t esnLength = strnlen(record->esn, sizeof(record->esn));
            if (meidLength == sizeof(record->meid) || esnLength == sizeof(record->esn))
                return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";text=unterminated"));
            detail += MeidDetail(*record, meidLength, esnLength);
        }
        const QByteArray block(static_cast<const char*>(data), size);
        return FinishStore(call, target, CSimGeneralItems::StoreC2kBlock(target, bandClass, dataId, block), detail);
    });
}
