// Runs every V7 page update over route model replies made of the input: band lists, TX routes
// with any region count, RX routes of any type, the route frequency range block with any counts,
// a whole receive-gain information record, hardware detail records with any MIMO pair count, paired
// TX routes and RX gain info entries of both power modes. Counts beyond the records' room must never reach
// outside them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include "Controller/CLteDataModelCapUpdaterV7.h"

namespace {

using Updater = CLteDataModelCapUpdaterV7;

constexpr std::size_t kMaxInputSize = 8192;

struct SReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint16_t Word() { return std::uint16_t(Byte() | (Byte() << 8)); }
    std::uint32_t Long() { return std::uint32_t(Word()) | (std::uint32_t(Word()) << 16); }
};

// The page model every update writes into, made once: each run works on its own copy.
const QJsonObject& PageModel()
{
    static const QJsonObject model = [] {
        QJsonObject request;
        for (int g = 1; g <= 6; ++g) {
            QJsonObject members;
            for (const char* m : {"band", "ulFrequency", "dlFrequency", "vrbStart", "vrbLength", "mcsMode"})
                members.insert(m, QJsonObject{{"trait", QJsonObject{{"value", QJsonArray()}, {"defaultValue", ""},
                                                                    {"valuePair", QJsonObject()}}}});
            request.insert(QStringLiteral("group%1").arg(g), QJsonObject{{"memberProperty", members}});
        }
        return QJsonObject{{"modelName", "Fuzz"}, {"cmdIf", QJsonObject{{"request", request}}}};
    }();
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInputSize)
        return 0;
    SReader in{data, size};
    const std::uint8_t flags = in.Byte();

    std::vector<Updater::SBandEntry> bands(in.Byte() % 40);
    for (Updater::SBandEntry& b : bands)
        b = {std::uint16_t(in.Byte() % 80), std::uint8_t(in.Byte() & 1), in.Byte()};
    std::vector<Updater::STxRoute> tx(in.Byte() % 120);
    for (Updater::STxRoute& r : tx) {
        r.band = std::uint16_t(in.Byte() % 80);
        r.route = in.Word();
        r.regions = in.Word();
        for (std::uint32_t& bound : r.bounds)
            bound = in.Long();
    }
    std::vector<Updater::SRxRoute> rx(in.Byte() % 120);
    for (Updater::SRxRoute& r : rx)
        r = {std::uint16_t(in.Byte() % 80), in.Word(), int(in.Byte() % 4)};
    // Hardware details from raw records, whatever their counts say.
    std::uint8_t raw[Updater::kRxDetailSize];
    for (Updater::STxRoute& r : tx)
        for (Updater::SHwDetail& hw : r.hw) {
            for (std::uint8_t& b : raw)
                b = in.Byte();
            hw = Updater::ParseTxDetail(raw);
        }
    for (Updater::SRxRoute& r : rx) {
        for (std::uint8_t& b : raw)
            b = in.Byte();
        r.hw = Updater::ParseRxDetail(raw, r.type);
        for (int k = in.Byte() % 4; k > 0; --k)
            r.pairedTx << QString::number(in.Word());
    }
    std::vector<std::uint8_t> gain[2];
    for (std::vector<std::uint8_t>& entry : gain) {
        entry.resize(in.Byte() < 16 ? 20 : 610);  // now and then too short
        for (std::size_t i = 0; i < 84 && i < entry.size(); ++i)
            entry[i] = in.Byte() % 3;
    }
    std::vector<std::uint8_t> block((flags & 2) ? Updater::kFreqBlockSize : 0);
    for (std::uint8_t& b : block)
        b = in.Byte();

    Updater::SSource source;
    source.bands = [&](bool, std::vector<Updater::SBandEntry>* out) {
        *out = bands;
        return (flags & 4) == 0;
    };
    source.txRoutes = [&](std::vector<Updater::STxRoute>* out) {
        *out = tx;
        return (flags & 8) == 0;
    };
    source.rxRoutes = [&](std::vector<Updater::SRxRoute>* out) {
        *out = rx;
        return (flags & 16) == 0;
    };
    source.freqBlock = [&](std::vector<std::uint8_t>* out) {
        *out = block;
        return (flags & 32) == 0;
    };
    source.ul256Qam = [&] { return (flags & 64) != 0; };
    source.txRouteDetails = source.txRoutes;
    source.rxRouteDetails = source.rxRoutes;
    source.rxGainInfo = [&](int mode, std::vector<std::uint8_t>* out) {
        *out = gain[mode & 1];
        return true;
    };

    // The input's size picks one part of the updates, so each run is short; the mutations move
    // every seed through all of them.
    const std::size_t part = size % 3;
    Updater updater(source);
    updater.Set3gppDataModel(QJsonObject{{"operatingBand", QJsonObject{{"1", QJsonObject{{"duplex", "FDD"}}}}}});
    QJsonObject model = PageModel();
    QJsonArray all;
    updater.GetBandJsonArray(all, {true, false});
    if (part != 1)
        for (bool byRoute : {false, true})
            for (bool tx7 : {false, true})
                updater.GetFrequencyJsonObjectPair(tx7, true, all, byRoute, (flags & 1) != 0);
    if (part == 0) {
        updater.UpdateAfcV7(model);
        updater.UpdatePuschTxV7(model);
        Updater::SCWTxCommonPathV7 cw;
        cw.m_bandList = all;
        cw.m_routeValuePairPath = QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.valuePair");
        cw.m_bwRangeDefaultPath = QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.defaultValue");
        updater.UpdateCwTxCommonV7(model, cw);
    } else if (part == 1) {
        for (auto page : {&Updater::UpdateAptV7, &Updater::UpdateSingleToneTxV7, &Updater::UpdatePuschTxForceV7,
                          &Updater::UpdateContRxV7, &Updater::UpdateRssiV7, &Updater::UpdatePathLossV7,
                          &Updater::UpdateRsrpForceModeV7, &Updater::UpdateRsrpNormalModeV7}) {
            QJsonObject m = PageModel();
            (updater.*page)(m);
        }
    } else {
        // The steps with no paths: every key is built, nothing can fail on a write.
        QJsonArray rxBands;
        updater.GetBandJsonArray(rxBands, {false, false});
        Updater::SHwSettingV7 hw;
        hw.m_bandList = rxBands;
        hw.m_withRouteType = true;
        updater.UpdateRxHwSettingV7(model, hw);
        hw.m_bandList = all;
        updater.UpdateTxHwSettingByBwRegion(model, hw, (flags & 1) != 0);
        updater.UpdateTxHwSettingByBwRegion(model, hw, (flags & 1) == 0);
        Updater::SRxCommonPathV7 common;
        common.m_bandList = rxBands;
        common.m_withRouteType = true;
        updater.UpdateRxCommonV7(model, common);
        updater.UpdateRSSIGainInfoV7(model, {});
        Updater::GetMimoValuePair(rxBands, bands);
    }

    // The band list of a whole receive-gain information record and band value record.
    std::vector<std::uint8_t> record(6080, 0);
    std::vector<std::uint8_t> values(152, 0);
    for (std::size_t i = 0; i < 152 && in.at < size; ++i)
        values[i] = in.Byte();
    for (std::size_t i = 0; i < record.size() && in.at < size; ++i)
        record[i] = in.Byte();
    Updater::BandListFromRecord(record.data(), (flags & 128) != 0, values.data());
    return 0;
}
