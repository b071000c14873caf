#include "sim/items/CSimC2kItems.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimC2kCapability.h"
#include "sim/capability/CSimCapabilityReader.h"
#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"

namespace {

// Deterministic values from a record's identity (FNV-1a of its name, then a linear
// congruential walk), so every run and every machine sees the same fresh target.
class CC2kPattern {
public:
    // wild: the values run across each field's whole width, out of the pages' limits (the
    // profile's OutOfRangeSeeds); the walk takes the same steps either way.
    explicit CC2kPattern(const QString& name, bool wild = false)
        : m_wild(wild)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : name.toUtf8()) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        m_state = hash;
    }
    std::uint32_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int Range(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1)); }
    // A value within a page's limits [low, high], or within [wideLow, wideHigh] on a wild handset.
    int Within(int low, int high, int wideLow, int wideHigh) { return m_wild ? Range(wideLow, wideHigh) : Range(low, high); }
    // A multiple of 1/32 within [low, high] dB (the wide range on a wild handset).
    double RealWithin(int low, int high) { return Within(low * 32, high * 32, -2000, 2000) / 32.0; }
    // A temperature of the tables' -100 to 120 degrees.
    std::int8_t Celsius() { return static_cast<std::int8_t>(Within(-100, 120, -128, 127)); }
    // A real whose six- and five-decimal texts are exact: a multiple of 1/32.
    double Real() { return Range(-2000, 2000) / 32.0; }
    std::int8_t Int8() { return static_cast<std::int8_t>(Range(-128, 127)); }
    std::uint8_t UInt8() { return static_cast<std::uint8_t>(Range(0, 255)); }
    std::int16_t Int16() { return static_cast<std::int16_t>(Range(-30000, 30000)); }
    std::uint16_t UInt16() { return static_cast<std::uint16_t>(Range(0, 30000)); }
    // A sub-band's maximum channel: `channel` (one of the band class's), or up to 30000 on a wild
    // handset.
    std::uint16_t Channel(int channel)
    {
        const std::uint16_t wide = UInt16();
        return m_wild ? wide : static_cast<std::uint16_t>(channel);
    }
    bool Wild() const { return m_wild; }

    template <typename T, std::size_t N, typename F>
    void Fill(T (&values)[N], F make)
    {
        for (T& value : values)
            value = make();
    }

private:
    std::uint32_t m_state;
    bool m_wild;
};

template <typename T>
QByteArray C2kRecordBytes(const T& record)
{
    static_assert(std::is_trivially_copyable<T>::value, "a record");
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(T));
}

// A DC-DC level of the pages' 0 to 5000 mV.
std::uint16_t Dc2Dc(CC2kPattern& p)
{
    return static_cast<std::uint16_t>(p.Within(0, 5000, 0, 30000));
}

// A cap ID of the crystal's 0 to 255, and an initial DAC of the AFC DAC's 0 to 8191.
std::uint16_t CapId(CC2kPattern& p)
{
    return static_cast<std::uint16_t>(p.Within(0, 255, 0, 30000));
}

std::uint16_t InitDac(CC2kPattern& p)
{
    return static_cast<std::uint16_t>(p.Within(0, 8191, 0, 30000));
}

// PA settings as a handset keeps them: 2 to 8 PA control levels, as the TPC pages offer.
QUIL_C2K_TpcPaSettings FreshPaSettings(CC2kPattern& p)
{
    QUIL_C2K_TpcPaSettings r{};
    r.levelCount = static_cast<std::uint8_t>(p.Range(2, 8));
    for (QUIL_C2K_TpcPaLevel& level : r.levels) {
        level.paGain = p.RealWithin(0, 48);
        level.prf = p.Within(-60, 30, -100, 100);  // the file keeps whole signed 8-bit values
        level.paMode = static_cast<std::int16_t>(p.Range(0, 2));
        level.vm0 = static_cast<std::int16_t>(p.Within(0, 1, 0, 255));  // written as 8 bits
        level.vm1 = static_cast<std::int16_t>(p.Within(0, 1, 0, 255));
        level.dc2dc = Dc2Dc(p);
    }
    r.start0 = p.RealWithin(-50, 25);
    r.end0 = p.RealWithin(-50, 25);
    r.start1 = p.RealWithin(-50, 25);
    r.end1 = p.RealWithin(-50, 25);
    p.Fill(r.phaseCompensation, [&] { return p.Int16(); });
    return r;
}

// Values two records of a band class share in the file (one key read into both records).
CC2kPattern SharedPattern(const QString& name, const QString& tag, bool wild = false)
{
    return CC2kPattern(name.section(QLatin1Char('_'), 0, 0) + tag, wild);
}

// The channels of band classes 0 to 15 the pages' channel columns take.
constexpr int kBandClassChannels[16][2] = {{1, 1023}, {0, 1199}, {0, 2108}, {1, 1600}, {0, 599},  {1, 2018},
                                           {0, 1199}, {0, 240},  {0, 1499}, {0, 699},  {0, 919},  {1, 1715},
                                           {0, 239},  {0, 1399}, {0, 1299}, {0, 899}};

// Sub-band s of n of the block's band class ("bc<n>_id<m>"): its maximum channel, rising across
// the band class's channels.
int SubbandChannel(const QString& name, int s, int n)
{
    const int bandClass = name.section(QLatin1Char('_'), 0, 0).mid(2).toInt();
    const int* range = kBandClassChannels[bandClass >= 0 && bandClass < 16 ? bandClass : 0];
    return range[0] + (range[1] - range[0]) * (s + 1) / n;
}

QByteArray FreshBlock(CC2kPattern& p, const QString& name, int dataId, int size)
{
    switch (dataId) {
    case QUIL_C2K_ID_CHIP3_AFC:
    case QUIL_C2K_ID_AFC: {
        QUIL_C2K_AfcBlock r{};
        r.initDacValue = InitDac(p);
        r.afcSlopeInv = p.Int16();
        r.capId = CapId(p);
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_AFC_COEF: {
        QUIL_C2K_AfcCoefBlock r{};
        p.Fill(r.c, [&] { return p.Real(); });
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_TADC:
    case QUIL_C2K_ID_TADC:
    case QUIL_C2K_ID_TADC2: {
        QUIL_C2K_TadcBlock r{};
        for (QUIL_C2K_TadcEntry& e : r.entries) {
            e.tempCelsius = p.Celsius();
            e.tempAdcValue = p.UInt16();
        }
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_PA_SETTINGS:
    case QUIL_C2K_ID_PA_SETTINGS:
        return C2kRecordBytes(FreshPaSettings(p));
    case QUIL_C2K_ID_CHIP3_COUPLER:
    case QUIL_C2K_ID_COUPLER: {
        QUIL_C2K_TpcCouplerLoss r{};
        p.Fill(r.loss, [&] { return p.Real(); });
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_TX_SUBBAND: {
        QUIL_C2K_TpcSubbandTable r{};
        CC2kPattern shared = SharedPattern(name, QStringLiteral("-tx-subbands"), p.Wild());
        int s = 0;
        for (QUIL_C2K_TpcSubbandEntry& e : r.entries) {
            e.maxUarfcn = shared.Channel(SubbandChannel(name, s++, int(std::size(r.entries))));
            p.Fill(e.powerOffset, [&] { return p.Real(); });
        }
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_TX_TEMP: {
        QUIL_C2K_TpcTempTable r{};
        // The slope column is the TPC page's temperature (-100 to 120 degrees).
        for (QUIL_C2K_TpcTempEntry& e : r.entries) {
            e.slope = p.Celsius();
            p.Fill(e.offset, [&] { return p.Real(); });
        }
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_PD_SUBBAND: {
        QUIL_C2K_TpcPdSubbandTable r{};
        CC2kPattern shared = SharedPattern(name, QStringLiteral("-tx-subbands"), p.Wild());
        int s = 0;
        for (QUIL_C2K_TpcPdSubbandEntry& e : r.entries) {
            e.maxUarfcn = shared.Channel(SubbandChannel(name, s++, int(std::size(r.entries))));
            e.powerOffset = p.Real();
        }
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_RX_SUBBAND:
    case QUIL_C2K_ID_CHIP3_DIV_SUBBAND: {
        QUIL_C2K_RxSubbandTable r{};
        int s = 0;
        for (QUIL_C2K_RxSubbandEntry& e : r.entries) {
            e.maxUarfcn = p.Channel(SubbandChannel(name, s++, int(std::size(r.entries))));
            p.Fill(e.powerOffset, [&] { return p.Real(); });
        }
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_CHIP3_RX_TEMP:
    case QUIL_C2K_ID_CHIP3_DIV_TEMP: {
        QUIL_C2K_RxTempTable r{};
        // The slope column is the path-loss page's temperature (-100 to 120 degrees).
        for (QUIL_C2K_RxTempEntry& e : r.entries) {
            e.slope = p.Celsius();
            e.offset = p.Real();
        }
        return C2kRecordBytes(r);
    }
    case QUIL_C2K_ID_EVDO_PA_GAIN_COMP:
    case QUIL_C2K_ID_EVDO_PD_COMP:
    case QUIL_C2K_ID_1X_PA_GAIN_COMP:
    case QUIL_C2K_ID_1X_PD_COMP: {
        // Both records of an air interface share one subband and temperature list in the file.
        const bool evdo = dataId == QUIL_C2K_ID_EVDO_PA_GAIN_COMP || dataId == QUIL_C2K_ID_EVDO_PD_COMP;
        CC2kPattern shared = SharedPattern(name, QStringLiteral("-comp-axes-%1").arg(evdo));
        auto r = std::make_unique<QUIL_C2K_TpcCompRecord>();
        std::memset(r.get(), 0, sizeof(*r));
        shared.Fill(r->subbandMaxUarfcn, [&] { return shared.UInt16(); });
        shared.Fill(r->tempCelsius, [&] { return shared.Celsius(); });
        for (auto& mode : r->comp)
            for (auto& temp : mode)
                p.Fill(temp, [&] { return p.Real(); });
        return C2kRecordBytes(*r);
    }
    default:
        break;
    }
    if (dataId >= QUIL_C2K_ID_RX_HPM && dataId < QUIL_C2K_ID_RX_HPM + 6) {
        auto r = std::make_unique<QUIL_C2K_PathLossOld>();
        std::memset(r.get(), 0, sizeof(*r));
        p.Fill(r->subbandMaxUarfcn, [&] { return p.UInt16(); });
        p.Fill(r->tempCelsius, [&] { return p.Celsius(); });
        for (auto& temp : r->loss)
            for (auto& mode : temp)
                p.Fill(mode, [&] { return p.Real(); });
        return C2kRecordBytes(*r);
    }
    // Opaque blocks (POC data and anything else): bytes.
    QByteArray data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(p.UInt8());
    return data;
}

QByteArray FreshPathLossV1(CC2kPattern& p)
{
    auto r = std::make_unique<QUIL_C2K_PathLossV1>();
    std::memset(r.get(), 0, sizeof(*r));
    p.Fill(r->tempCelsius, [&] { return p.Celsius(); });
    p.Fill(r->subbandMaxUarfcn, [&] { return p.UInt16(); });
    for (auto* table : {&r->highPowerLoss, &r->lowPowerLoss})
        for (auto& mode : *table)
            for (auto& temp : mode)
                p.Fill(temp, [&] { return p.Real(); });
    return C2kRecordBytes(*r);
}

QByteArray FreshTpcV1(CC2kPattern& p)
{
    auto r = std::make_unique<QUIL_C2K_TpcV1>();
    std::memset(r.get(), 0, sizeof(*r));
    const auto hysteresis = [&] { return static_cast<std::int8_t>(p.Within(-50, 25, -128, 127)); };
    r->start0 = hysteresis();
    r->end0 = hysteresis();
    r->start1 = hysteresis();
    r->end1 = hysteresis();
    r->levelCount = static_cast<std::uint8_t>(p.Range(2, 8));
    for (QUIL_C2K_TpcV1PaLevel& level : r->levels) {
        level.paMode = static_cast<std::uint8_t>(p.Range(0, 2));
        level.prf = static_cast<std::int16_t>(p.Within(-60, 30, -128, 127));
        level.paGain = p.RealWithin(0, 48);
        level.vm0 = static_cast<std::uint8_t>(p.Within(0, 1, 0, 255));
        level.vm1 = static_cast<std::uint8_t>(p.Within(0, 1, 0, 255));
        level.dc2dc = Dc2Dc(p);
    }
    p.Fill(r->couplerLoss, [&] { return p.Real(); });
    p.Fill(r->tempCelsius, [&] { return p.Celsius(); });
    p.Fill(r->subbandMaxUarfcn, [&] { return p.UInt16(); });
    for (auto& level : r->paGainComp)
        for (auto& temp : level)
            p.Fill(temp, [&] { return p.Real(); });
    for (auto& mode : r->pdComp)
        for (auto& temp : mode)
            p.Fill(temp, [&] { return p.Real(); });
    p.Fill(r->phaseCompensation, [&] { return p.Int16(); });
    return C2kRecordBytes(*r);
}

QByteArray FreshDpd(CC2kPattern& p)
{
    auto r = std::make_unique<QUIL_C2K_DpdRecord>();
    std::memset(r.get(), 0, sizeof(*r));
    const auto whole = [&](int low, int high, int wideLow, int wideHigh) {
        return static_cast<std::int16_t>(32 * p.Within(low, high, wideLow, wideHigh));
    };
    r->levelCount = static_cast<std::uint8_t>(p.Range(2, 8));
    for (QUIL_C2K_DpdPaLevel& level : r->levels) {
        level.prf = whole(-60, 30, -128, 127);  // the file keeps whole signed 8-bit values
        level.paGain = static_cast<std::int16_t>(p.Within(0, 48 * 32, -30000, 30000));  // 1/32 dB
        level.paMode = static_cast<std::int16_t>(p.Range(0, 2));
        level.vm0 = static_cast<std::int16_t>(p.Within(0, 1, 0, 255));
        level.vm1 = static_cast<std::int16_t>(p.Within(0, 1, 0, 255));
        level.dc2dc = Dc2Dc(p);
    }
    r->start0 = whole(-50, 25, -100, 100);
    r->end0 = whole(-50, 25, -100, 100);
    r->start1 = whole(-50, 25, -100, 100);
    r->end1 = whole(-50, 25, -100, 100);
    p.Fill(r->phaseCompensation, [&] { return p.Int16(); });
    r->aptToDpd = whole(-60, 30, -100, 100);
    r->dpdToApt = whole(-60, 30, -100, 100);
    p.Fill(r->tempCelsius, [&] { return p.Celsius(); });
    p.Fill(r->subbandMaxUarfcn, [&] { return p.UInt16(); });
    // PA gain compensations of the page's -100 to 100 dB, in 1/32 dB.
    for (auto& level : r->txGainComp)
        for (auto& temp : level)
            p.Fill(temp, [&] { return static_cast<std::int16_t>(p.Within(-3200, 3200, -30000, 30000)); });
    for (QUIL_C2K_DpdSubbandEntry& e : r->subbands) {
        p.Fill(e.fdb, [&] { return p.Int16(); });
        p.Fill(e.ptarThTmp, [&] { return p.Int16(); });
    }
    p.Fill(r->trVal, [&] { return p.Int16(); });
    for (auto* table : {&r->amGain, &r->pmGain})
        for (auto& subband : *table)
            for (auto& number : subband)
                p.Fill(number, [&] { return p.Int8(); });
    return C2kRecordBytes(*r);
}

}  // namespace

bool CSimC2kItems::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem)
{
    *settings = SSettings();
    if (!CSimC2kCapability::StructVersion(profile, &settings->structVersion, problem))
        return false;
    if (settings->structVersion == 1) {
        QUIL_C2kCapabilityV1 v1{};
        if (!CSimC2kCapability::BuildV1(profile, &v1, problem))
            return false;
        settings->rfId = v1.rfId;
        settings->bandMask = v1.bandMask;
        settings->diversityMask = v1.rxDiversityMask;
        settings->dpdProfileMask = v1.dpdProfileMask;
        settings->diversityPaths = static_cast<int>(v1.pathLossWord);
        settings->dpdCalFlag = (v1.checkWord >> 2 & 1u) != 0;
    } else {
        QUIL_C2kCapability old{};
        if (!CSimC2kCapability::Build(profile, &old, problem))
            return false;
        settings->rfId = old.rfId;
        settings->bandMask = old.bandMask;
        settings->diversityMask = old.rxDiversityMask;
    }
    CSimCapabilityReader reader(profile, QStringLiteral("C2K"));
    settings->pocSizes = reader.Numbers("PocSize", {kDefaultPocSize}, 0, 65535);
    settings->dpdReadStatus = static_cast<int>(reader.UInt("DpdReadStatus", 1, 255));
    settings->dpdWriteStatus = static_cast<int>(reader.UInt("DpdWriteStatus", 1, 255));
    settings->dpdConfirmCount = static_cast<int>(reader.OptionalUInt("DpdConfirmCount", kConfirmAsRequested, 255));
    if (settings->pocSizes.isEmpty())
        settings->pocSizes = {kDefaultPocSize};
    return reader.Report(problem);
}

int CSimC2kItems::PocSize(const SSettings& settings, int queryNumber)
{
    const int index = qBound(1, queryNumber, settings.pocSizes.size()) - 1;
    return settings.pocSizes.at(index);
}

int CSimC2kItems::CheckBlock(const SSettings& settings, int bandClass, int dataId, int size, QString* why)
{
    enum class EScope { Global, Band, Diversity, SecondDiversity };
    EScope scope = EScope::Band;
    int expected = 0;
    switch (dataId) {
    case QUIL_C2K_ID_CHIP3_AFC:
    case QUIL_C2K_ID_AFC:
        scope = EScope::Global;
        expected = sizeof(QUIL_C2K_AfcBlock);
        break;
    case QUIL_C2K_ID_AFC_COEF:
        scope = EScope::Global;
        expected = sizeof(QUIL_C2K_AfcCoefBlock);
        break;
    case QUIL_C2K_ID_CHIP3_TADC:
    case QUIL_C2K_ID_TADC:
    case QUIL_C2K_ID_TADC2:
        scope = EScope::Global;
        expected = sizeof(QUIL_C2K_TadcBlock);
        break;
    case QUIL_C2K_DATA_ID_MEID:
        scope = EScope::Global;
        expected = sizeof(QUIL_C2K_MeidRecord);
        break;
    case QUIL_C2K_ID_CHIP3_PA_SETTINGS:
    case QUIL_C2K_ID_PA_SETTINGS:
        expected = sizeof(QUIL_C2K_TpcPaSettings);
        break;
    case QUIL_C2K_ID_CHIP3_COUPLER:
    case QUIL_C2K_ID_COUPLER:
        expected = sizeof(QUIL_C2K_TpcCouplerLoss);
        break;
    case QUIL_C2K_ID_CHIP3_TX_SUBBAND:
        expected = sizeof(QUIL_C2K_TpcSubbandTable);
        break;
    case QUIL_C2K_ID_CHIP3_TX_TEMP:
        expected = sizeof(QUIL_C2K_TpcTempTable);
        break;
    case QUIL_C2K_ID_CHIP3_PD_SUBBAND:
        expected = sizeof(QUIL_C2K_TpcPdSubbandTable);
        break;
    case QUIL_C2K_ID_CHIP3_RX_SUBBAND:
        expected = sizeof(QUIL_C2K_RxSubbandTable);
        break;
    case QUIL_C2K_ID_CHIP3_RX_TEMP:
        expected = sizeof(QUIL_C2K_RxTempTable);
        break;
    case QUIL_C2K_ID_CHIP3_DIV_SUBBAND:
        scope = EScope::Diversity;
        expected = sizeof(QUIL_C2K_RxSubbandTable);
        break;
    case QUIL_C2K_ID_CHIP3_DIV_TEMP:
        scope = EScope::Diversity;
        expected = sizeof(QUIL_C2K_RxTempTable);
        break;
    case QUIL_C2K_ID_POC:
        expected = PocSize(settings, 1);
        for (const int poc : settings.pocSizes)
            if (poc == size)
                expected = size;  // a target that changed its POC size still takes its own sizes
        break;
    case QUIL_C2K_ID_EVDO_PA_GAIN_COMP:
    case QUIL_C2K_ID_EVDO_PD_COMP:
    case QUIL_C2K_ID_1X_PA_GAIN_COMP:
    case QUIL_C2K_ID_1X_PD_COMP:
        expected = sizeof(QUIL_C2K_TpcCompRecord);
        break;
    case QUIL_C2K_ID_RX_HPM:
    case QUIL_C2K_ID_RX_LPM:
        expected = sizeof(QUIL_C2K_PathLossOld);
        break;
    case QUIL_C2K_ID_RX_HPM + 1:
    case QUIL_C2K_ID_RX_LPM + 1:
        scope = EScope::Diversity;
        expected = sizeof(QUIL_C2K_PathLossOld);
        break;
    case QUIL_C2K_ID_RX_HPM + 2:
    case QUIL_C2K_ID_RX_LPM + 2:
        scope = EScope::SecondDiversity;
        expected = sizeof(QUIL_C2K_PathLossOld);
        break;
    default:
        *why = QStringLiteral(";why=unknown data id");
        return 2;
    }
    if (size != expected) {
        *why = QStringLiteral(";why=size;expected=%1").arg(expected);
        return 2;
    }
    const bool bandOk = scope == EScope::Global
                            ? bandClass == 0
                            : (IsBand(settings.bandMask, bandClass) &&
                               (scope == EScope::Band || IsBand(settings.diversityMask, bandClass)) &&
                               (scope != EScope::SecondDiversity || settings.diversityPaths >= 2));
    if (!bandOk) {
        *why = QStringLiteral(";why=band class");
        return 4;
    }
    return 0;
}

QString CSimC2kItems::BlockName(int bandClass, int dataId)
{
    return QStringLiteral("bc%1_id%2").arg(bandClass).arg(dataId);
}

QString CSimC2kItems::RecordPath(CSimTarget& target, const QString& name)
{
    return QStringLiteral("c2k/md%1/").arg(target.ActiveModem()) + name;
}

QByteArray CSimC2kItems::FreshRecord(const QString& name, ELayout layout, int dataId, int size, bool wild)
{
    CC2kPattern pattern(name, wild);
    QByteArray data;
    switch (layout) {
    case ELayout::Block:
        data = FreshBlock(pattern, name, dataId, size);
        break;
    case ELayout::AfcV1: {
        QUIL_C2K_AfcV1 r{};
        r.initDacValue = InitDac(pattern);
        r.afcSlopeInv = pattern.Int16();
        r.capId = CapId(pattern);
        data = C2kRecordBytes(r);
        break;
    }
    case ELayout::PathLossV1:
        data = FreshPathLossV1(pattern);
        break;
    case ELayout::TpcV1:
        data = FreshTpcV1(pattern);
        break;
    case ELayout::TpcDcDcV1: {
        QUIL_C2K_TpcDcDcV1 r{};  // the head word stays 0: no file carries it
        pattern.Fill(r.ht, [&] { return Dc2Dc(pattern); });
        pattern.Fill(r.lt, [&] { return Dc2Dc(pattern); });
        data = C2kRecordBytes(r);
        break;
    }
    case ELayout::Dpd:
        data = FreshDpd(pattern);
        break;
    case ELayout::DpdCalFlag: {
        const std::int32_t flag = pattern.Range(0, 1000);
        data = C2kRecordBytes(flag);
        break;
    }
    }
    data.resize(size);
    return data;
}

QByteArray CSimC2kItems::Load(CSimTarget& target, const QString& name, ELayout layout, int dataId, int size)
{
    QByteArray data;
    if (target.State().ReadRecord(RecordPath(target, name), &data) && data.size() == size)
        return data;
    // Handsets of different names start from different data.
    data = FreshRecord(target.Profile().Name() + QLatin1Char('/') + name, layout, dataId, size,
                       target.Profile().OutOfRangeSeeds());
    target.State().KeepServed(RecordPath(target, name), data);
    return data;
}

bool CSimC2kItems::Store(CSimTarget& target, const QString& name, const QByteArray& data)
{
    return target.State().WriteRecord(RecordPath(target, name), data);
}
