/*
 * Simulates the receive side: which band a DL channel belongs to, what power each receive path
 * sees there, and the RSSI, gain and capability answers that follow. An RSSI request passes the
 * interface version gate, BandOfDlUarfcn maps its channel to a supported band, WcdmaRxPathDbm
 * gives the power in dBm, and the answer carries it in 1/32 dB. SetRxPath selects the path a later
 * single-path Rssi reports, so it has to come first. That choice, the bandwidth and the running
 * reception share one state record, dropped when the context or profile generation changes.
 * Settings and refusals come from CSimWcdmaRfTest, whose Stop calls StopReception.
 */
#include "sim/items/CSimWcdmaRx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimWcdmaCapability.h"
#include "sim/items/CSimWcdmaRfTest.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"

namespace {

namespace wcdma_rx {
// The same profile section CSimWcdmaRfTest reads, so the per-band powers stand beside the general
// RssiDbm they override.
const QString kSection = QStringLiteral("WcdmaRfTest");
// Reported on the diversity path of a band that has no diversity receiver, in place of the main
// power plus the offset.
constexpr int kNoiseFloorDbm = -120;
}  // namespace wcdma_rx

// What the receiver keeps while connected: the RX path and bandwidth set for the next tests and a
// running continuous reception.
struct WcdmaRxSState {
    // Together with the generation below, tells which connection the rest of the record belongs
    // to.
    QuilContext context = nullptr;
    std::uint64_t profileGeneration = 0;
    // Holds 1 for main or 2 for diversity, as SetRxPath takes it. Rssi subtracts 1 to get the 0 or
    // 1 used by WcdmaRxPathDbm.
    int path = 1;
    bool fiveMhz = true;
    // Turned on by ContRx and by a one-channel RSSI asked to go on receiving, turned off by
    // StopReception.
    bool receiving = false;
    // Has a meaning only while receiving is true, since StopReception leaves the last channel in
    // place.
    int rxUarfcn = 0;
};

// A single static record serves all calls, so the state of just one context is held at a time and
// switching to another starts from the defaults.
WcdmaRxSState& WcdmaRxStateOf(SSimCallScope& s)
{
    static WcdmaRxSState state;
    const QuilContext context = s.target.Session().context;
    if (state.context != context || state.profileGeneration != s.profile.Generation()) {
        // Replaces the whole record before storing the new key, which puts the path back to main,
        // the bandwidth back to 5 MHz and ends the reception.
        state = WcdmaRxSState{};
        state.context = context;
        state.profileGeneration = s.profile.Generation();
    }
    return state;
}

// The DL channels of TS 25.101: the general range and the additional channels of each band.
struct WcdmaRxSBandChannels {
    int band;
    int low;
    int high;
    int additionalFirst;  // 0: none; else first, step, last
    int additionalStep;
    int additionalLast;
};
namespace wcdma_rx {
// Row order decides where bands overlap: channel 4400 lies in the general ranges of both band 5
// and band 6, and the lookup takes the first supported row. Moving rows would change the band
// reported.
const WcdmaRxSBandChannels kDlChannels[] = {
    {1, 10562, 10838, 0, 0, 0},       {2, 9662, 9938, 412, 25, 687},    {3, 1162, 1513, 0, 0, 0},
    {4, 1537, 1738, 1887, 25, 2087},  {5, 4357, 4458, 1007, 0, 1007},   {6, 4387, 4413, 1037, 25, 1062},
    {7, 2237, 2563, 2587, 25, 2912},  {8, 2937, 3088, 0, 0, 0},         {9, 9237, 9387, 0, 0, 0},
    {10, 3112, 3388, 3412, 25, 3687}, {11, 3712, 3787, 0, 0, 0},        {12, 3842, 3903, 3932, 25, 3957},
    {13, 4017, 4043, 4067, 25, 4092}, {14, 4117, 4143, 4167, 25, 4192}, {19, 712, 763, 787, 25, 837},
};
}  // namespace wcdma_rx

// True for a channel of the general range or on the raster of the additional ones. In band 2, 437
// is 412 + 25 and belongs, while 440 falls between two channels.
bool WcdmaRxHoldsChannel(const WcdmaRxSBandChannels& b, int uarfcn)
{
    if (uarfcn >= b.low && uarfcn <= b.high)
        return true;
    if (b.additionalFirst == 0 || uarfcn < b.additionalFirst || uarfcn > b.additionalLast)
        return false;
    // Band 5 has the single additional channel 1007 and a step of 0; testing for that first avoids
    // a division by zero.
    return b.additionalStep == 0 ? uarfcn == b.additionalFirst : (uarfcn - b.additionalFirst) % b.additionalStep == 0;
}

bool WcdmaRxBase(const CSimProfile& profile, QUIL_WcdmaCapability* base, QString* problem)
{
    return CSimWcdmaCapability::Build(profile, base, problem);
}

// Band n is bit n - 1, so band 8 is mask 0x80. The range test comes first because shifting by a
// negative count or by 32 and more is undefined.
bool WcdmaRxInMask(std::uint32_t mask, int band)
{
    return band >= 1 && band <= 32 && (mask & (1u << unsigned(band - 1))) != 0;
}

// The interface version of the extension's word 84 (bit 0 valid, >> 2); 0 when not valid.
bool WcdmaRxInterfaceVersion(const CSimProfile& profile, int* version, QString* problem)
{
    QUIL_WcdmaCapability base;
    if (!WcdmaRxBase(profile, &base, problem))
        return false;
    *version = 0;
    // Without this flag the extension is not consulted and the version stays 0, the value Rssi and
    // ContRx require.
    if ((base.flags & 0x20000u) == 0)
        return true;
    QUIL_WcdmaCapabilityEx ext;
    if (!CSimWcdmaCapability::BuildEx(profile, &ext, problem))
        return false;
    // A word of 5 (binary 101) gives interface 1 and a word of 13 gives interface 3; an even word
    // is not valid and gives 0.
    const std::uint32_t word = ext.rxPathLossVersion;
    *version = (word & 1u) != 0 ? int((word >> 2) & 0xFFu) : 0;
    return true;
}

// The profile's received power on a band's main path, in dBm.
bool WcdmaRxMainDbm(const CSimProfile& profile, int band, int* dbm, QString* problem)
{
    // The general RssiDbm is the starting value, and an entry for the band replaces it. With
    // RssiDbm -60 and "1:-70, 8:-85", band 8 receives -85 dBm and band 2 keeps -60.
    CSimWcdmaRfTest::SSettings settings;
    if (!CSimWcdmaRfTest::ReadSettings(profile, &settings, problem))
        return false;
    *dbm = settings.rssiDbm;
    const QString byBand = profile.Value(wcdma_rx::kSection, QStringLiteral("RssiDbmByBand")).trimmed();
    // The loop does not stop at a match: a malformed entry for another band still fails the read,
    // and of two entries for one band the later wins.
    for (const QString& entry : byBand.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        bool okBand = false;
        bool okValue = false;
        // value() gives an empty string past the end of the list, so an entry without a colon
        // fails the number test and does not index out of range.
        const int b = parts.value(0).trimmed().toInt(&okBand);
        const int v = parts.value(1).trimmed().toInt(&okValue);
        if (parts.size() != 2 || !okBand || !okValue || v < -150 || v > 0) {
            *problem = wcdma_rx::kSection + QStringLiteral("/RssiDbmByBand");
            return false;
        }
        if (b == band)
            *dbm = v;
    }
    return true;
}

bool WcdmaRxDivOffset(const CSimProfile& profile, int* offset, QString* problem)
{
    *offset = -3;
    const QString text = profile.Value(wcdma_rx::kSection, QStringLiteral("DivRssiOffsetDb")).trimmed();
    // A missing or blank key keeps the default of 3 dB below the main path.
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < -60 || v > 60) {
        *problem = wcdma_rx::kSection + QStringLiteral("/DivRssiOffsetDb");
        return false;
    }
    *offset = v;
    return true;
}

// The received power of a band on a path (0 main, 1 diversity), in dBm.
bool WcdmaRxPathDbm(const CSimProfile& profile, int band, int path, int* dbm, QString* problem)
{
    QUIL_WcdmaCapability base;
    int offset = 0;
    if (!WcdmaRxBase(profile, &base, problem) || !WcdmaRxMainDbm(profile, band, dbm, problem) ||
        !WcdmaRxDivOffset(profile, &offset, problem))
        return false;
    // With -60 dBm on the main path and the default offset, diversity reads -63. The lower limit
    // of -150 matters for weak signals: -149 - 3 would be -152 and is raised to -150.
    if (path == 1)
        *dbm = WcdmaRxInMask(base.rxDiversityMask, band) ? std::max(-150, *dbm + offset) : wcdma_rx::kNoiseFloorDbm;
    return true;
}

// Gives the band's record by value, or an all-zero record when the table has none, so callers need
// no null check.
QUIL_WcdmaRxBandCapability WcdmaRxRecordOf(const QUIL_WcdmaRxBandCapability* table, int band)
{
    // Unused table entries have band 0, so band 0 is excluded; otherwise a lookup of "no band"
    // would match one of them.
    for (int i = 0; i < QUIL_WCDMA_RX_CAPABILITY_RECORDS; ++i)
        if (table[i].band == band && band != 0)
            return table[i];
    QUIL_WcdmaRxBandCapability none;
    std::memset(&none, 0, sizeof none);
    return none;
}

// The LNA gain mode the automatic gain control takes for a received power: the stronger the
// signal, the higher the mode (the lower the gain).
std::uint8_t WcdmaRxAgcMode(int dbm)
{
    // Integer steps of 15 dB starting at -110 dBm: -60 gives 50 / 15 = 3, -120 is clamped to 0,
    // and 0 dBm gives 7, clamped to 5.
    return std::uint8_t(std::clamp((dbm + 110) / 15, 0, 5));
}

// Gains travel as unsigned words in 1/32 dB: 50 dB becomes 1600. A negative gain has no
// representation and becomes 0.
std::uint16_t WcdmaRxGainWord(double db)
{
    return std::uint16_t(std::clamp(std::lround(db * 32.0), 0L, 65535L));
}

}  // namespace

// Returns 0 both for a channel outside the supported bands and for a capability that cannot be
// built; the problem text is dropped, so callers that need it build the capability themselves.
int CSimWcdmaRx::BandOfDlUarfcn(const CSimProfile& profile, int uarfcn)
{
    QUIL_WcdmaCapability base;
    QString problem;
    if (!WcdmaRxBase(profile, &base, &problem))
        return 0;
    // A band must be in the handset's mask as well as contain the channel. On a handset with band
    // 6 but not band 5, channel 4400 therefore resolves to band 6.
    for (const WcdmaRxSBandChannels& b : wcdma_rx::kDlChannels)
        if (WcdmaRxInMask(base.bandMask, b.band) && WcdmaRxHoldsChannel(b, uarfcn))
            return b.band;
    return 0;
}

// Fills the caller's table, which must have room for QUIL_WCDMA_RX_CAPABILITY_RECORDS entries,
// with one record per supported band. Unused entries stay zero, and band 0 marks them.
bool CSimWcdmaRx::BuildRxCapability(const CSimProfile& profile, QUIL_WcdmaRxBandCapability* records,
                                    QString* problem)
{
    QUIL_WcdmaCapability base;
    if (!WcdmaRxBase(profile, &base, problem))
        return false;
    std::memset(records, 0, sizeof(QUIL_WcdmaRxBandCapability) * QUIL_WCDMA_RX_CAPABILITY_RECORDS);
    CSimCapabilityReader reader(profile, QStringLiteral("WCDMA"));
    // band -> the six values
    QMap<int, QVector<int>> entries;
    for (const QString& entry : reader.List("RxBandCapability", {})) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        // An entry such as "2: 1 1 4 1 0 0" needs at least one character before the colon; the
        // rest is split at blanks into the six values.
        bool ok = colon > 0;
        const int band = ok ? entry.left(colon).trimmed().toInt(&ok) : 0;
        const QStringList parts = entry.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVector<int> values;
        for (const QString& part : parts) {
            bool okValue = false;
            const int v = part.toInt(&okValue);
            // ok gathers the result over all the values, so one bad number spoils the entry. The
            // limit of 255 fits the byte fields they end up in.
            ok = ok && okValue && v >= 0 && v <= 255;
            values << v;
        }
        if (!ok || band < 1 || band > 19 || values.size() != 6) {
            reader.Fail("RxBandCapability",
                        QStringLiteral("expects '<band>: <6 numbers 0 to 255>', not '%1'").arg(entry));
            break;
        }
        // A repeated band replaces its earlier entry.
        entries.insert(band, values);
    }
    if (!reader.Report(problem))
        return false;
    int k = 0;
    // Walking the bands in rising order packs the records without gaps, independent of the order
    // in the profile. An entry for a band outside the mask is checked above but yields no record.
    for (int band = 1; band <= 19; ++band) {
        if (!WcdmaRxInMask(base.bandMask, band))
            continue;
        // A supported band without an entry gets these defaults, so the profile needs to list just
        // the bands that differ.
        const QVector<int> v = entries.value(band, QVector<int>{0, 0, 4, 1, 0, 0});
        QUIL_WcdmaRxBandCapability& r = records[k++];
        r.band = std::uint8_t(band);
        r.eLnaTypeMain = std::uint8_t(v[0]);
        r.eLnaTypeDiv = std::uint8_t(v[1]);
        r.hpmLossModes = std::uint8_t(v[2]);
        r.lpmLossModesLess3 = std::uint8_t(v[3]);
        r.gainVariantMain = std::uint8_t(v[4]);
        r.gainVariantDiv = std::uint8_t(v[5]);
    }
    return true;
}

// Answers the receive capability of the bands a request names, in the layout of interface 1 or of
// the later one. The records come from BuildRxCapability, so they agree with what RssiOneChannel
// uses for its eLNA states.
int CSimWcdmaRx::QueryRxCapability(SSimCallScope& s, int version, const QByteArray& request, QByteArray* answer,
                                   QString* detail, QString* problem)
{
    int interface = 0;
    if (!WcdmaRxInterfaceVersion(s.profile, &interface, problem))
        return QUIL_CORE_ERROR;
    if (interface != version) {
        *detail += QStringLiteral(";interface=%1").arg(interface);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // Request: the band count at 0, the band numbers from 1. Confirmation: the record count
    // (16 bits) at 0, the records from 2: bytes 0 to 4 the band, the two eLNA types and the two
    // loss-mode bytes; version 2 also the two eLNA options at 188 and 189.
    const bool first = version == 1;
    const int maxBands = first ? 5 : 8;
    const int recordSize = first ? 104 : 190;
    const int count = request.isEmpty() ? -1 : std::uint8_t(request.at(0));
    // The request has a fixed size, 6 bytes for version 1 and 9 otherwise, whatever the count
    // says. An empty request gets count -1 and is rejected here; a count of 0 passes in the later
    // version alone.
    if (request.size() != 1 + maxBands || count < (first ? 1 : 0) || count > maxBands) {
        *detail += QStringLiteral(";count=%1").arg(count);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_WcdmaRxBandCapability table[QUIL_WCDMA_RX_CAPABILITY_RECORDS];
    if (!BuildRxCapability(s.profile, table, problem))
        return QUIL_CORE_ERROR;
    // The answer has room for the maximum number of bands, 2 + 5 x 104 = 522 or 2 + 8 x 190 = 1522
    // bytes, and what is not filled stays zero.
    answer->fill('\0', 2 + maxBands * recordSize);
    QStringList named;
    int records = 0;
    for (int i = 0; i < count; ++i) {
        const int band = std::uint8_t(request.at(1 + i));
        named << QString::number(band);
        // A number outside 1 to 19 rejects the whole query, while a band in that range that the
        // handset lacks is just left out of the answer.
        if (band < 1 || band > 19) {
            *detail += QStringLiteral(";bands=") + named.join(QLatin1Char(','));
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        for (const QUIL_WcdmaRxBandCapability& r : table) {
            if (r.band != band)
                continue;
            // Placed by the number of records written, not by the request index, so skipped bands
            // leave no holes. Asking for bands 1, 3 and 8 on a handset without band 3 gives two
            // adjacent records.
            char* record = answer->data() + 2 + records * recordSize;
            record[0] = char(r.band);
            record[1] = char(r.eLnaTypeMain);
            record[2] = char(r.eLnaTypeDiv);
            record[3] = char(r.hpmLossModes);
            record[4] = char(r.lpmLossModesLess3);
            if (!first) {
                record[188] = char(r.gainVariantMain);
                record[189] = char(r.gainVariantDiv);
            }
            ++records;
            break;
        }
    }
    (*answer)[0] = char(records & 0xFF);
    (*answer)[1] = char((records >> 8) & 0xFF);
    *detail += QStringLiteral(";bands=") + named.join(QLatin1Char(',')) + QStringLiteral(";records=%1").arg(records);
    return QUIL_CORE_OK;
}

// Measures up to 36 channels in one call. Layout 2 fills dual with both paths and ignores
// SetRxPath; the other layouts fill single with the path set there. The caller must supply the
// result that fits the layout.
int CSimWcdmaRx::Rssi(SSimCallScope& s, const char* function, int layout, const QByteArray& request,
                      URfTestResultRSSI* single, URfTestResultELNARSSI* dual, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    CSimWcdmaRfTest::SSettings settings;
    int version = 0;
    if (!CSimWcdmaRfTest::ReadSettings(s.profile, &settings, problem) ||
        !WcdmaRxInterfaceVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    // The multi-channel form belongs to targets without a valid path-loss interface version; the
    // versioned targets are served by RssiOneChannel.
    if (version != 0) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    // The shared start: the count at byte 0, the 36 UARFCNs from byte 2.
    const int count = std::uint8_t(request.at(0));
    if (count < 1 || count > 36)
        return QUIL_CORE_INVALID_ARGUMENT;
    int antenna = 1;
    // This layout alone carries an antenna byte, at 90, so other layouts must not be read that
    // far.
    if (layout == 2) {
        antenna = std::uint8_t(request.at(90));
        if (antenna != 1 && antenna != 2)
            return QUIL_CORE_INVALID_ARGUMENT;
    }
    const int path = layout == 2 ? 0 : WcdmaRxStateOf(s).path - 1;
    std::uint8_t status = CSimWcdmaRfTest::Status(settings, function);
    int mainDbm[36] = {};
    int divDbm[36] = {};
    std::uint16_t uarfcns[36] = {};
    // A command refused through BadStatus skips the lookups altogether. Otherwise the first
    // channel outside the supported bands refuses the complete request, not just its own entry.
    for (int i = 0; i < count && status != 0; ++i) {
        std::memcpy(&uarfcns[i], request.constData() + 2 + 2 * i, 2);
        const int band = BandOfDlUarfcn(s.profile, uarfcns[i]);
        if (band == 0) {
            *detail += QStringLiteral(";uarfcn=%1:none").arg(uarfcns[i]);
            status = 0;
            break;
        }
        // Both paths are worked out for each channel, since which one is reported is decided
        // afterwards by the layout.
        if (!WcdmaRxPathDbm(s.profile, band, 0, &mainDbm[i], problem) ||
            !WcdmaRxPathDbm(s.profile, band, 1, &divDbm[i], problem))
            return QUIL_CORE_ERROR;
    }
    if (layout == 2) {
        // No status byte: a refusal is the call's own.
        if (status == 0)
            return QUIL_CORE_INVALID_ARGUMENT;
        std::memset(dual, 0, sizeof *dual);
        dual->count = std::uint8_t(count);
        for (int i = 0; i < count; ++i) {
            dual->dlUarfcn[i] = std::int16_t(uarfcns[i]);
            // The result is in 1/32 dB, so -60 dBm is stored as -1920.
            dual->rssiMain[i] = mainDbm[i] * 32;
            dual->rssiDiv[i] = divDbm[i] * 32;
        }
        *detail += QStringLiteral(";count=%1;rssi=%2/%3").arg(count).arg(mainDbm[0]).arg(divDbm[0]);
        return QUIL_CORE_OK;
    }
    // The answer is cleared before the status is set, so a refused measurement returns no count,
    // channels or powers.
    std::memset(single, 0, sizeof *single);
    single->status = status;
    if (status != 0) {
        single->count = std::uint8_t(count);
        for (int i = 0; i < count; ++i) {
            single->dlUarfcn[i] = std::int16_t(uarfcns[i]);
            single->rssi[i] = (path == 1 ? divDbm[i] : mainDbm[i]) * 32;
        }
        *detail += QStringLiteral(";path=%1;count=%2;rssi=%3").arg(path + 1).arg(count).arg(single->rssi[0] / 32);
    }
    *detail += QStringLiteral(";status=%1").arg(status);
    return QUIL_CORE_OK;
}

// Measures one channel on the main path (antenna 1), the diversity path (2) or both (3), and
// builds the answer in the record of interface 3 or of the earlier interfaces. Argument errors are
// returned as codes, while an unsupported channel or path gives status 0 in a complete answer.
int CSimWcdmaRx::RssiOneChannel(SSimCallScope& s, const char* function, int version, const QByteArray& request,
                                QByteArray* answer, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    CSimWcdmaRfTest::SSettings settings;
    int interface = 0;
    QUIL_WcdmaRxBandCapability table[QUIL_WCDMA_RX_CAPABILITY_RECORDS];
    if (!CSimWcdmaRfTest::ReadSettings(s.profile, &settings, problem) ||
        !WcdmaRxInterfaceVersion(s.profile, &interface, problem) || !BuildRxCapability(s.profile, table, problem))
        return QUIL_CORE_ERROR;
    if (interface != version) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    const auto byteAt = [&request](int offset) { return int(std::uint8_t(request.at(offset))); };
    const auto int16At = [&request](int offset) {
        std::int16_t v = 0;
        std::memcpy(&v, request.constData() + offset, 2);
        return int(v);
    };
    // Interfaces 1 and 2: antenna at 7, UARFCN at 10, gains from 12, the eLNA modes at 1 and 2;
    // interface 3: antenna at 3, UARFCN at 6, gains from 8.
    const bool v7 = version == 3;
    const int antenna = byteAt(v7 ? 3 : 7);
    // The word is read as signed and turned back to unsigned, so a channel above 32767 does not
    // become negative.
    const int uarfcn = int(std::uint16_t(int16At(v7 ? 6 : 10)));
    const bool hwAgc = byteAt(0) == 1;
    const int gainBase = v7 ? 8 : 12;
    // Index 0 is the main path and 1 the diversity path, as in the arrays below.
    const int rfGain[2] = {int16At(gainBase), int16At(gainBase + 2)};
    const int digGain[2] = {int16At(gainBase + 4), int16At(gainBase + 6)};
    if (antenna < 1 || antenna > 3 || (v7 && byteAt(4) > 2))
        return QUIL_CORE_INVALID_ARGUMENT;
    QUIL_WcdmaCapability base;
    if (!WcdmaRxBase(s.profile, &base, problem))
        return QUIL_CORE_ERROR;
    const int band = BandOfDlUarfcn(s.profile, uarfcn);
    std::uint8_t status = CSimWcdmaRfTest::Status(settings, function);
    if (band == 0) {
        *detail += QStringLiteral(";uarfcn=%1:none").arg(uarfcn);
        status = 0;
    } else if (antenna != 1 && !WcdmaRxInMask(base.rxDiversityMask, band)) {
        *detail += QStringLiteral(";diversity=none");
        status = 0;
    }
    // Entries of a path that is not measured keep these values: power, gain and LNA mode 0, and
    // eLNA state 1, which stands for off.
    int dbm[2] = {0, 0};
    std::int16_t rssi[2] = {0, 0};
    std::uint16_t used[2] = {0, 0};
    std::uint8_t lna[2] = {0, 0};
    std::uint8_t eLnaState[2] = {1, 1};
    if (status != 0) {
        const QUIL_WcdmaRxBandCapability cap = WcdmaRxRecordOf(table, band);
        const int types[2] = {cap.eLnaTypeMain, cap.eLnaTypeDiv};
        for (int p = 0; p < 2; ++p) {
            // Skips the path the antenna choice leaves out; with antenna 3 neither test holds and
            // both paths run.
            if ((p == 0 && antenna == 2) || (p == 1 && antenna == 1))
                continue;
            if (!WcdmaRxPathDbm(s.profile, band, p, &dbm[p], problem))
                return QUIL_CORE_ERROR;
            rssi[p] = std::int16_t(dbm[p] * 32);
            // The LNA mode follows the received power even when the request supplies its own
            // gains; hwAgc affects only the used gain. At -60 dBm the mode is 3, and the automatic
            // gain is 50 dB, stored as 1600.
            lna[p] = WcdmaRxAgcMode(dbm[p]);
            // Automatic gain brings the signal to -10 dBFS; else the gains requested.
            used[p] = hwAgc ? WcdmaRxGainWord(double(-10 - dbm[p])) : WcdmaRxGainWord((rfGain[p] + digGain[p]) / 32.0);
            // The eLNA is on where it always is, or where a bypassable one is asked not to bypass.
            const int type = types[p];
            // Types 1, 2 and 5 obey the request's eLNA mode byte, 3 and 4 are on regardless, and
            // any other type is off. The mode bytes exist only in the earlier layout: in interface
            // 3 byte 1 is the flag for continued reception, and that answer carries no eLNA state.
            const bool bypassable = type == 1 || type == 2 || type == 5;
            const bool on = type == 3 || type == 4 || (bypassable && !v7 && byteAt(1 + p) == 0);
            eLnaState[p] = on ? 0 : 1;
        }
        // A value of 1 leaves the receiver running after the measurement, as ContRx does, until
        // StopReception. A refused measurement does not get here, so it leaves an earlier
        // reception alone.
        if (byteAt(v7 ? 1 : 3) == 1) {
            WcdmaRxStateOf(s).receiving = true;
            WcdmaRxStateOf(s).rxUarfcn = uarfcn;
        }
        *detail += QStringLiteral(";band=%1;antenna=%2;rssi=%3/%4").arg(band).arg(antenna).arg(dbm[0]).arg(dbm[1]);
    }
    *detail += QStringLiteral(";status=%1").arg(status);
    if (v7) {
        URfTestResultRssiV7 r;
        std::memset(&r, 0, sizeof r);
        // The status is written even on refusal, while the other fields then stay zero.
        r.status = status;
        if (status != 0) {
            r.lnaModeMain = lna[0];
            r.lnaModeDiv = lna[1];
            r.uarfcn = std::uint16_t(uarfcn);
            r.rssiMain = rssi[0];
            r.rssiDiv = rssi[1];
            r.usedGainMain = used[0];
            r.usedGainDiv = used[1];
        }
        *answer = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
    } else {
        URfTestResultRssiV3 r;
        std::memset(&r, 0, sizeof r);
        r.status = status;
        if (status != 0) {
            r.eLnaStateMain = eLnaState[0];
            r.eLnaStateDiv = eLnaState[1];
            r.lnaModeMain = lna[0];
            r.lnaModeDiv = lna[1];
            r.uarfcn = std::uint16_t(uarfcn);
            r.rssiMain = rssi[0];
            r.rssiDiv = rssi[1];
            r.usedGainMain = used[0];
            r.usedGainDiv = used[1];
        }
        *answer = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
    }
    return QUIL_CORE_OK;
}

// Splits the gain needed for the profile's received power into an RF and a digital part for given
// gain modes. Here the request names the band directly, so no channel lookup takes place.
int CSimWcdmaRx::RxGainCalc(SSimCallScope& s, const char* function, int version, const QByteArray& request,
                            URfTestResultRxGainCalc* result, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    CSimWcdmaRfTest::SSettings settings;
    int interface = 0;
    QUIL_WcdmaCapability base;
    if (!CSimWcdmaRfTest::ReadSettings(s.profile, &settings, problem) ||
        !WcdmaRxInterfaceVersion(s.profile, &interface, problem) || !WcdmaRxBase(s.profile, &base, problem))
        return QUIL_CORE_ERROR;
    // The caller's version must equal the target's, because it also selects the byte layout and
    // the limits below.
    if (interface != version) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    const auto byteAt = [&request](int offset) { return int(std::uint8_t(request.at(offset))); };
    // Interfaces 1 and 2: band 2, antenna 3, LPM 4, gain modes 5 and 6; interface 3: band 0,
    // antenna 1, power mode 2, gain modes 3 and 4.
    const bool v7 = version == 3;
    const int band = byteAt(v7 ? 0 : 2);
    const int antenna = byteAt(v7 ? 1 : 3);
    const int powerMode = byteAt(v7 ? 2 : 4);
    const int gainMode[2] = {byteAt(v7 ? 3 : 5), byteAt(v7 ? 4 : 6)};
    // Interface 3 allows gain modes up to 7 and power modes up to 2, the earlier ones 5 and 1. A
    // power mode too high is an argument error, a gain mode too high a refusal with status 0.
    const int maxGainMode = v7 ? 7 : 5;
    if (antenna < 1 || antenna > 3 || powerMode > (v7 ? 2 : 1))
        return QUIL_CORE_INVALID_ARGUMENT;
    std::memset(result, 0, sizeof *result);
    result->status = CSimWcdmaRfTest::Status(settings, function);
    // The first failing condition is the one journaled. Both gain modes are tested even when the
    // antenna uses a single path, so an unused one must be in range too.
    if (band < 1 || band > 19 || !WcdmaRxInMask(base.bandMask, band)) {
        *detail += QStringLiteral(";band=%1:none").arg(band);
        result->status = 0;
    } else if (antenna != 1 && !WcdmaRxInMask(base.rxDiversityMask, band)) {
        *detail += QStringLiteral(";diversity=none");
        result->status = 0;
    } else if (gainMode[0] > maxGainMode || gainMode[1] > maxGainMode) {
        *detail += QStringLiteral(";gainMode=none");
        result->status = 0;
    }
    if (result->status != 0) {
        std::uint16_t rf[2] = {0, 0};
        std::uint16_t dig[2] = {0, 0};
        int mainDbm = 0;
        for (int p = 0; p < 2; ++p) {
            if ((p == 0 && antenna == 2) || (p == 1 && antenna == 1))
                continue;
            int dbm = 0;
            if (!WcdmaRxPathDbm(s.profile, band, p, &dbm, problem))
                return QUIL_CORE_ERROR;
            if (p == 0)
                mainDbm = dbm;
            // Each gain mode takes 6 dB off the 60 dB front end, the low power modes 3 dB more;
            // the digital gain makes up the rest to -10 dBFS.
            const double rfDb = 60.0 - 6.0 * gainMode[p] - 3.0 * powerMode;
            // Gain mode 2 with power mode 1 gives 60 - 12 - 3 = 45 dB, stored as 1440.
            rf[p] = WcdmaRxGainWord(rfDb);
            // At -60 dBm the total is 50 dB, so 45 dB of RF gain leaves 5 dB, stored as 160. When
            // the RF gain alone exceeds the total, as 60 dB would, the digital word is clamped to
            // 0.
            dig[p] = WcdmaRxGainWord(double(-10 - dbm) - rfDb);
        }
        // The loop skipped the main path for antenna 2, so the reported DL power is taken from the
        // diversity path; with antenna 3 it stays that of the main path.
        if (antenna == 2 && !WcdmaRxPathDbm(s.profile, band, 1, &mainDbm, problem))
            return QUIL_CORE_ERROR;
        result->rfGainMain = rf[0];
        result->rfGainDiv = rf[1];
        result->digGainMain = dig[0];
        result->digGainDiv = dig[1];
        result->dlPower = std::int16_t(mainDbm * 32);
        *detail += QStringLiteral(";band=%1;dl=%2").arg(band).arg(mainDbm);
    }
    *detail += QStringLiteral(";status=%1").arg(result->status);
    return QUIL_CORE_OK;
}

// Starts a continuous reception that lasts until StopReception. The command has no status byte, so
// a refusal is the return code.
int CSimWcdmaRx::ContRx(SSimCallScope& s, int layout, const QByteArray& request, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
    int version = 0;
    if (!WcdmaRxInterfaceVersion(s.profile, &version, problem))
        return QUIL_CORE_ERROR;
    if (version != 0) {
        *detail += QStringLiteral(";generation=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    const int count = std::uint8_t(request.at(0));
    std::uint16_t uarfcn = 0;
    // The count is checked against the 36 entries, but the first channel in the list is the one
    // received.
    std::memcpy(&uarfcn, request.constData() + 2, 2);
    if (count < 1 || count > 36)
        return QUIL_CORE_INVALID_ARGUMENT;
    // Each layout has its own extra byte: at 84 it may be 0 or 1, at 90 it must be 1 or 2.
    if (layout == 1 && std::uint8_t(request.at(84)) > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    if (layout == 2 && std::uint8_t(request.at(90)) != 1 && std::uint8_t(request.at(90)) != 2)
        return QUIL_CORE_INVALID_ARGUMENT;
    const int band = BandOfDlUarfcn(s.profile, uarfcn);
    if (band == 0) {
        *detail += QStringLiteral(";uarfcn=%1:none").arg(uarfcn);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // Reached after all checks have passed, so a rejected request does not disturb a reception
    // already running. A new one simply replaces the channel.
    WcdmaRxSState& state = WcdmaRxStateOf(s);
    state.receiving = true;
    state.rxUarfcn = uarfcn;
    *detail += QStringLiteral(";band=%1;receiving=%2").arg(band).arg(uarfcn);
    return QUIL_CORE_OK;
}

// Keeps the path for later Rssi calls with a single result; RssiOneChannel and RxGainCalc take the
// antenna from their own request instead.
int CSimWcdmaRx::SetRxPath(SSimCallScope& s, std::int32_t path, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";path=%1").arg(path);
    QUIL_WcdmaCapability base;
    if (!WcdmaRxBase(s.profile, &base, problem))
        return QUIL_CORE_ERROR;
    // The diversity path needs the diversity receiver (base flags bit 6).
    if (path != 1 && path != 2)
        return QUIL_CORE_INVALID_ARGUMENT;
    // A path other than 1 or 2 has already been rejected as an argument error, so "not supported"
    // here means a valid choice the handset cannot serve.
    if (path == 2 && (base.flags & 0x40u) == 0)
        return QUIL_CORE_NOT_SUPPORTED;
    WcdmaRxStateOf(s).path = path;
    return QUIL_CORE_OK;
}

// Keeps the bandwidth choice in the connection's state, 1 for 5 MHz and 0 for the other setting.
// The powers computed here do not depend on it.
int CSimWcdmaRx::SetRxBandwidth(SSimCallScope& s, std::uint8_t fiveMhz, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";fiveMhz=%1").arg(fiveMhz);
    QUIL_WcdmaCapability base;
    if (!WcdmaRxBase(s.profile, &base, problem))
        return QUIL_CORE_ERROR;
    // Only a receiver with the low power mode (base flags bit 7) switches its bandwidth.
    if ((base.flags & 0x80u) == 0)
        return QUIL_CORE_NOT_SUPPORTED;
    if (fiveMhz > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    WcdmaRxStateOf(s).fiveMhz = fiveMhz == 1;
    return QUIL_CORE_OK;
}

// Called by CSimWcdmaRfTest::Stop once the stop is accepted. Harmless when nothing is being
// received, and the chosen path and bandwidth survive it.
void CSimWcdmaRx::StopReception(SSimCallScope& s)
{
    WcdmaRxStateOf(s).receiving = false;
}
