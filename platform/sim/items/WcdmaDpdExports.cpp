// The WCDMA DPD commands of interface versions 2, 3 and 5 as the simulated target answers them.
// The target keeps one record per active modem, version and band ("wcdma/md<m>/dpd_v<v>_b<band>")
// and answers a read with the records of the bands asked for, each naming its band in its first
// bytes; a record never written reads as the pattern of its name, with values a calibration file
// can carry (PA modes 0 to 2, DC-DC registers of the VPA list, phase words of whole degrees in
// the form the capability reports, zero unused bytes).
//
// A command answers only when the extension record reports the DPD version of its interface (1, 2
// or 3 for versions 2, 3 and 5; else 4); a request must start with the WCDMA RAT code 8, name at
// most as many bands as request and reply hold, and only bands of `Bands` that `DpdBands` lists
// (else 2). Profile section [WcdmaDpd] (see README): ReadStatus, WriteStatus, ConfirmCount; the
// band the records carry follows [WcdmaItems] ReplyBand.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimWcdmaItems.h"
#include "QuilCore.h"
#include "QuilCoreDpd.h"

namespace {

const QString kWcdmaDpdSettings = QStringLiteral("WcdmaDpd");

struct SWcdmaDpdSettings {
    int readStatus = 1;
    int writeStatus = 1;
    int confirmCount = -1;  // -1: the count of the request
    int replyBand = -1;     // -1: the record's own band
};

bool WcdmaDpdSetting(const CSimProfile& profile, const char* key, int* value, QString* problem)
{
    const QString text = profile.Value(kWcdmaDpdSettings, QLatin1String(key)).trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int parsed = text.toInt(&ok, 0);
    if (!ok || parsed < 0 || parsed > 0xFFFF) {
        *problem = QStringLiteral("[WcdmaDpd] %1 must be a number from 0 to 65535: ").arg(QLatin1String(key)) + text;
        return false;
    }
    *value = parsed;
    return true;
}

bool WcdmaDpdSettings(const CSimProfile& profile, SWcdmaDpdSettings* s, QString* problem)
{
    return WcdmaDpdSetting(profile, "ReadStatus", &s->readStatus, problem) &&
           WcdmaDpdSetting(profile, "WriteStatus", &s->writeStatus, problem) &&
           WcdmaDpdSetting(profile, "ConfirmCount", &s->confirmCount, problem) &&
           CSimWcdmaItems::ReplyBand(profile, &s->replyBand, problem);
}

// What one interface version takes and how its confirmations read.
struct SWcdmaDpdForm {
    int version;         // 2, 3 or 5
    int dpdVersion;      // of the extension record
    int readRoom;        // bands a read can name and answer
    int writeRoom;       // records a write carries
    bool statusFirst;    // V5 read: status byte at 2, count at 4
    bool wideStatus;     // V2: 16-bit status
};

constexpr SWcdmaDpdForm kWcdmaDpdV2Form{2, 1, QUIL_WCDMA_DPD_V2_RESPONSE_RECORDS, QUIL_WCDMA_DPD_V2_WRITE_RECORDS,
                                        false, true};
constexpr SWcdmaDpdForm kWcdmaDpdV3Form{3, 2, QUIL_WCDMA_DPD_V3_READ_BANDS, QUIL_WCDMA_DPD_V3_WRITE_RECORDS, false,
                                        false};
constexpr SWcdmaDpdForm kWcdmaDpdV5Form{5, 3, QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS, QUIL_WCDMA_DPD_V5_WRITE_RECORDS,
                                        true, false};

QString WcdmaDpdName(int version, int band)
{
    return QStringLiteral("dpd_v%1_b%2").arg(version).arg(band);
}

QString WcdmaDpdPath(const SSimCallScope& s, const QString& name)
{
    return QStringLiteral("wcdma/md%1/").arg(s.modemIndex) + name;
}

// A phase word of whole degrees in the capability's form.
std::int32_t PhaseWord(int degrees, bool sinCos)
{
    if (!sinCos)
        return static_cast<std::int32_t>(std::lround(degrees / 180.0 * 256));
    const double r = degrees * 3.14159265 / 180;
    const long s = std::lround(std::sin(r) * 512);
    const long c = std::lround(std::cos(r) * 512);
    return static_cast<std::int32_t>(((static_cast<std::uint32_t>(s) & 0x7FFu) << 16) |
                                     (static_cast<std::uint32_t>(c) & 0x7FFu));
}

template <typename Record>
Record FreshWcdmaDpd(const SSimCallScope& s, int version, int band, const QUIL_WCDMA_VpaVoltageList& vpa, bool sinCos)
{
    Record record;
    const QByteArray bytes = CSimWcdmaItems::Pattern(
        QStringLiteral("%1/md%2/").arg(s.profile.Name()).arg(s.modemIndex) + WcdmaDpdName(version, band),
        sizeof(record));
    std::memcpy(&record, bytes.constData(), sizeof(record));
    QUIL_WCDMA_DpdBandHead& head = record.head;
    head.band = static_cast<std::uint16_t>(band);
    std::memset(head.unused181, 0, sizeof(head.unused181));
    for (std::int32_t& phase : head.phase)
        phase = PhaseWord(static_cast<int>(static_cast<std::uint32_t>(phase) % 90), sinCos);
    const std::uint32_t registers = std::min<std::uint32_t>(vpa.count, 255);
    for (QUIL_WCDMA_DpdPmuLevel& level : head.pmu) {
        level.paMode = static_cast<std::uint8_t>(level.paMode % 3);
        level.dcdc = static_cast<std::uint8_t>(registers ? vpa.registers[level.dcdc % registers] : 0);
        level.unused = 0;
    }
    if (s.profile.OutOfRangeSeeds())
        return record;
    // Offsets of the pages' -8 to 7.96875 dB (1/32 dB) and hysteresis words of 0 to 1023.
    const auto offsetWithin = [](std::int16_t& offset) {
        offset = static_cast<std::int16_t>(static_cast<std::uint16_t>(offset) % 512 - 256);
    };
    for (auto& mode : head.subbandOffset)
        for (std::int16_t& offset : mode)
            offsetWithin(offset);
    for (auto& mode : head.tempOffset)
        for (std::int16_t& offset : mode)
            offsetWithin(offset);
    for (std::uint16_t& word : head.paSwitch)
        word = static_cast<std::uint16_t>(word % 1024);
    // 2 to 8 octave-level sections, PA gains of 0 to 60 dB (x 32), Vm of 0 or 1.
    head.octLevelSections = static_cast<std::uint8_t>(2 + head.octLevelSections % 7);
    for (QUIL_WCDMA_DpdPmuLevel& level : head.pmu) {
        level.paGain = static_cast<std::uint16_t>(level.paGain % 1921);
        level.vm1 = static_cast<std::uint8_t>(level.vm1 & 1);
        level.vm2 = static_cast<std::uint8_t>(level.vm2 & 1);
    }
    return record;
}

// The checks of every command: records, RAT code, count, the target's DPD version and bands.
// QUIL_CORE_OK when the target goes on.
int CheckWcdmaDpd(SSimCallScope& s, const SWcdmaDpdForm& form, bool present, int ratCode, int count, int room,
                  const QVector<int>& bands, QString* detail, QString* problem, bool* sinCos)
{
    if (!present) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_WcdmaCapability cap{};
    QUIL_WcdmaCapabilityEx ext{};
    if (!CSimWcdmaItems::Capability(s.profile, &cap, &ext, problem))
        return QUIL_CORE_ERROR;
    const bool valid = (ext.dpdVersion & 1u) != 0;
    if (!valid || static_cast<int>(ext.dpdVersion >> 2) != form.dpdVersion) {
        *detail += QStringLiteral(";dpdversion=%1").arg(valid ? static_cast<int>(ext.dpdVersion >> 2) : -1);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    if (ratCode != QUIL_WCDMA_DPD_RAT_CODE || count > room) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    for (int band : bands) {
        if (!CSimWcdmaItems::IsPathBand(cap, 1, band) || band > 32 || !((ext.dpdBandMask >> (band - 1)) & 1u)) {
            *detail += QStringLiteral(";band=%1 unsupported").arg(band);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    *sinCos = (cap.flags >> 8 & 1u) != 0;
    return QUIL_CORE_OK;
}

void PutConfirm(std::uint8_t* confirm, const SWcdmaDpdForm& form, int count, int status)
{
    const std::uint16_t count16 = static_cast<std::uint16_t>(count);
    const std::uint16_t status16 = static_cast<std::uint16_t>(status);
    if (form.statusFirst) {
        confirm[2] = static_cast<std::uint8_t>(status);
        std::memcpy(confirm + 4, &count16, 2);
    } else {
        std::memcpy(confirm + 2, &count16, 2);
        if (form.wideStatus)
            std::memcpy(confirm + 4, &status16, 2);
        else
            confirm[4] = static_cast<std::uint8_t>(status);
    }
}

QString BandsText(const QVector<int>& bands)
{
    QStringList list;
    for (int band : bands)
        list << QString::number(band);
    return list.join(QLatin1Char(','));
}

template <typename Request, typename Response>
int ReadWcdmaDpd(SSimCallScope& s, const SWcdmaDpdForm& form, const Request* request, Response* response,
                 QString* detail, QString* problem)
{
    QVector<int> bands;
    if (request != nullptr) {
        for (int i = 0; i < std::min<int>(request->count, static_cast<int>(std::size(request->bands))); ++i)
            bands << request->bands[i];
        *detail += QStringLiteral(";rat=%1;count=%2;bands=%3").arg(request->ratCode).arg(request->count).arg(BandsText(bands));
    }
    const int room = std::min<int>(form.readRoom, static_cast<int>(std::extent<decltype(Response::records)>::value));
    SWcdmaDpdSettings settings;
    if (!WcdmaDpdSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    bool sinCos = false;
    const int checked = CheckWcdmaDpd(s, form, request && response, request ? request->ratCode : 0,
                                      request ? request->count : 0, room, bands, detail, problem, &sinCos);
    if (checked != QUIL_CORE_OK)
        return checked;
    QUIL_WCDMA_VpaVoltageList vpa;
    if (!CSimWcdmaItems::VpaVoltages(s.profile, &vpa, problem))
        return QUIL_CORE_ERROR;
    using Record = std::remove_reference_t<decltype(response->records[0])>;
    std::memset(response, 0, sizeof(*response));
    for (int i = 0; i < bands.size(); ++i) {
        Record record;
        QByteArray data;
        if (s.target.State().ReadRecord(WcdmaDpdPath(s, WcdmaDpdName(form.version, bands[i])), &data) &&
            data.size() == static_cast<int>(sizeof(Record)))
            std::memcpy(&record, data.constData(), sizeof(record));
        else {
            record = FreshWcdmaDpd<Record>(s, form.version, bands[i], vpa, sinCos);
            s.target.State().KeepServed(WcdmaDpdPath(s, WcdmaDpdName(form.version, bands[i])), QByteArray(reinterpret_cast<const char*>(&record), sizeof(record)));
        }
        if (settings.replyBand >= 0)
            record.head.band = static_cast<std::uint16_t>(settings.replyBand);
        response->records[i] = record;
    }
    PutConfirm(response->confirm, form, settings.confirmCount >= 0 ? settings.confirmCount : bands.size(),
               settings.readStatus);
    return QUIL_CORE_OK;
}

template <typename Request>
int WriteWcdmaDpd(SSimCallScope& s, const SWcdmaDpdForm& form, const Request* request,
                  QUIL_WCDMA_DpdWriteCnf* confirm, QString* detail, QString* problem)
{
    QVector<int> bands;
    if (request != nullptr) {
        for (int i = 0; i < std::min<int>(request->count, static_cast<int>(std::size(request->records))); ++i)
            bands << request->records[i].head.band;
        *detail += QStringLiteral(";rat=%1;count=%2;bands=%3").arg(request->ratCode).arg(request->count).arg(BandsText(bands));
    }
    SWcdmaDpdSettings settings;
    if (!WcdmaDpdSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    bool sinCos = false;
    const int checked = CheckWcdmaDpd(s, form, request && confirm, request ? request->ratCode : 0,
                                      request ? request->count : 0, form.writeRoom, bands, detail, problem, &sinCos);
    if (checked != QUIL_CORE_OK)
        return checked;
    std::memset(confirm, 0, sizeof(*confirm));
    if (settings.writeStatus == 1) {
        for (int i = 0; i < bands.size(); ++i) {
            const QByteArray data(reinterpret_cast<const char*>(&request->records[i]), sizeof(request->records[i]));
            QString error;
            if (!s.target.State().WriteRecord(WcdmaDpdPath(s, WcdmaDpdName(form.version, bands[i])), data, &error)) {
                *detail += QStringLiteral(";state=") + error;
                return QUIL_CORE_ERROR;
            }
        }
    } else {
        *detail += QStringLiteral(";kept=none");
    }
    // Every version's write confirmation has the count first.
    SWcdmaDpdForm countFirst = form;
    countFirst.statusFirst = false;
    PutConfirm(confirm->bytes, countFirst, settings.confirmCount >= 0 ? settings.confirmCount : bands.size(),
               settings.writeStatus);
    return QUIL_CORE_OK;
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetDpdV2,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdReadReqV2* request, QUIL_WCDMA_DpdReadCnfV2* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(QUIL_WCDMA_ORD_DPD_V2_GET);
        return ReadWcdmaDpd(s, kWcdmaDpdV2Form, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetDpdV2,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdWriteReqV2* request, QUIL_WCDMA_DpdWriteCnf* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(QUIL_WCDMA_ORD_DPD_V2_SET);
        return WriteWcdmaDpd(s, kWcdmaDpdV2Form, request, confirm, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetDpdV3,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdReadReqV3* request, QUIL_WCDMA_DpdReadCnfV3* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(QUIL_WCDMA_ORD_DPD_V3_GET);
        return ReadWcdmaDpd(s, kWcdmaDpdV3Form, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetDpdV3,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdWriteReqV3* request, QUIL_WCDMA_DpdWriteCnf* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(QUIL_WCDMA_ORD_DPD_V3_SET);
        return WriteWcdmaDpd(s, kWcdmaDpdV3Form, request, confirm, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetDpdV5,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdReadReqV3* request, QUIL_WCDMA_DpdReadCnfV5* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(QUIL_WCDMA_ORD_DPD_V5_GET);
        return ReadWcdmaDpd(s, kWcdmaDpdV5Form, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetDpdV5,
                (QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdWriteReqV5* request, QUIL_WCDMA_DpdWriteCnf* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(QUIL_WCDMA_ORD_DPD_V5_SET);
        return WriteWcdmaDpd(s, kWcdmaDpdV5Form, request, confirm, d, p);
    });
}
