#include "Controller/CNrCoreCmdBuilder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Controller/NrLogging.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/model/JsonModelPath.h"

namespace {

// The maximum transmission bandwidth (RB count) of each channel bandwidth (MHz) per spacing.
struct SRb {
    int mhz;
    int rb;
};
constexpr SRb kRb15[] = {{5, 25}, {10, 52}, {15, 79}, {20, 106}, {25, 133}, {30, 160}, {40, 216}, {50, 270}};
constexpr SRb kRb30[] = {{5, 11},  {10, 24},  {15, 38},  {20, 51},  {25, 65}, {30, 78},
                         {40, 106}, {50, 133}, {60, 162}, {80, 217}, {100, 273}};
constexpr SRb kRb60[] = {{10, 11}, {15, 18}, {20, 24}, {25, 31}, {30, 38},
                         {40, 51}, {50, 65}, {60, 79}, {80, 107}, {100, 135}};

// The leading number of a text ("106 RB" gives 106), -1 when it has none.
int LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    bool ok = false;
    const int n = t.left(end).toInt(&ok);
    return ok ? n : -1;
}

template <std::size_t N>
std::int32_t Bandwidth(const SRb (&table)[N], const QString& text, const char* failure)
{
    const int rb = LeadingNumber(text);
    for (const SRb& r : table)
        if (r.rb == rb)
            return r.mhz * 1000;
    qCCritical(lcNrCmdBuilder).noquote() << failure;
    return table[0].mhz * 1000;
}

class CReader {
public:
    CReader(const QJsonObject& page, int group)
        : m_values(GetJsonValueByPathConst(page, QStringLiteral("cmdIf.request.group%1.memberValue").arg(group))
                       .toObject())
    {
    }
    QString Text(const char* member) const
    {
        const QJsonValue v = m_values.value(QLatin1String(member));
        return v.isString() ? v.toString() : QString();
    }
    std::uint32_t Unsigned(const char* member, std::uint32_t max) const
    {
        bool ok = false;
        const qulonglong v = Text(member).trimmed().toULongLong(&ok, 10);
        return ok && v <= max ? std::uint32_t(v) : 0u;
    }
    bool Flag(const char* member) const { return Text(member) == QLatin1String("true"); }
    std::uint16_t Band(const char* member) const { return CMultiRatCmdBuilderV7::BandNumber(Text(member).trimmed()); }

private:
    QJsonObject m_values;
};

// One carrier's fields common to both modes.
void FillCarrier(const CReader& r, QUIL_NrPuschTxCarrier* c)
{
    c->band = r.Band("band");
    c->tddSlotFormat = static_cast<std::uint8_t>(r.Unsigned("tddSlotConfig", 0xFFFFFFFFu));
    c->ulFrequency = r.Unsigned("ulFrequency", 0xFFFFFFFFu);
    c->sulShift = r.Flag("sulFreqShift") ? 1 : 0;
    c->cellId = static_cast<std::uint16_t>(r.Unsigned("cellId", 0xFFFF));
    c->scs = CNrCoreCmdBuilder::GetScs(r.Text("txScs"));
    c->ulBandwidthKhz = CNrCoreCmdBuilder::BandwidthBySpacing(c->scs, r.Text("ulBandwidth"));
    c->vrbStart = static_cast<std::uint16_t>(r.Unsigned("vrbStart", 0xFFFF));
    c->vrbLength = static_cast<std::uint16_t>(r.Unsigned("vrbLength", 0xFFFF));
    c->mcs = CNrCoreCmdBuilder::GetMcsMode(r.Text("mcsMode"));
    c->txPower = CNrCoreCmdBuilder::TxPower(r.Text("txPowerValue"));
    c->networkSelection = r.Unsigned("networkSelection", 0xFFFFFFFFu);
}

// The measured carrier's fields both RSRP records share (forced: up to the MCS).
template <typename Carrier>
void FillRsrpCarrier(const CReader& g1, const CReader& tx, bool syncFree, Carrier* c)
{
    c->band = g1.Band("band");
    c->dlFrequency = g1.Unsigned("dlFrequency", 0xFFFFFFFFu);
    c->pseudoTxRx = g1.Text("trxMode") == QLatin1String("Pseudo TX/RX") ? 1 : 0;
    c->measureCount = static_cast<std::uint8_t>(g1.Unsigned("measCnt", 0xFFFFFFFFu));
    c->tddSlotFormat = static_cast<std::uint8_t>(g1.Unsigned("tddSlotConfig", 0xFFFFFFFFu));
    if (syncFree) {
        c->dlBandwidthKhz = CNrCoreCmdBuilder::GetBandwidthKhzFromMhz(g1.Text("dlBandwidth"));
    } else {
        c->scs = CNrCoreCmdBuilder::GetScs(g1.Text("rxScs"));
        c->dlBandwidthKhz = CNrCoreCmdBuilder::BandwidthBySpacing(c->scs, g1.Text("dlBandwidth"));
    }
    if (c->pseudoTxRx != 1)
        return;
    c->mcs = CNrCoreCmdBuilder::GetMcsMode(tx.Text("mcsMode"));
    c->vrbStart = static_cast<std::uint16_t>(tx.Unsigned("vrbStart", 0xFFFF));
    c->vrbLength = static_cast<std::uint16_t>(tx.Unsigned("vrbLength", 0xFFFF));
    c->txPower = CNrCoreCmdBuilder::TxPower(tx.Text("txPowerValue"));
}

std::uint8_t SyncType(const QString& text)
{
    if (text == QLatin1String("Cell Search"))
        return 1;
    if (text == QLatin1String("Force FOE"))
        return 2;
    return 0;
}

}  // namespace

std::uint32_t CNrCoreCmdBuilder::GetScs(const QString& text)
{
    if (text.contains(QLatin1String("15")))
        return 0;
    if (text.contains(QLatin1String("30")))
        return 1;
    if (text.contains(QLatin1String("60")))
        return 2;
    qCCritical(lcNrCmdBuilder) << "Get SCS failed";
    return 0;
}

std::int32_t CNrCoreCmdBuilder::Get15KhzRb(const QString& text)
{
    return Bandwidth(kRb15, text, "Get 15 kHz RB  failed");
}

std::int32_t CNrCoreCmdBuilder::Get30KhzRb(const QString& text)
{
    return Bandwidth(kRb30, text, "Get 30 kHz RB  failed");
}

std::int32_t CNrCoreCmdBuilder::Get60KhzRb(const QString& text)
{
    return Bandwidth(kRb60, text, "Get 60 kHz RB  failed");
}

std::uint32_t CNrCoreCmdBuilder::GetMcsMode(const QString& text)
{
    static const struct {
        const char* name;
        std::uint32_t mode;
    } kModes[] = {{"DFT_S_QPSK", 2}, {"DFT_S_16QAM", 4}, {"DFT_S_64QAM", 6}, {"CP_QPSK", 1},     {"CP_16QAM", 3},
                  {"CP_64QAM", 5},   {"CP_256QAM", 7},   {"DFT_S_BPSK", 0},  {"DFT_S_256QAM", 8}};
    for (const auto& m : kModes)
        if (text.contains(QLatin1String(m.name)))
            return m.mode;
    qCCritical(lcNrCmdBuilder) << "Get MCS mode failed";
    return 0;
}

std::int32_t CNrCoreCmdBuilder::GetBandwidthKhzFromMhz(QString text)
{
    text.remove(QStringLiteral("MHZ"), Qt::CaseInsensitive);
    bool ok = false;
    const int mhz = text.trimmed().toInt(&ok);
    return ok && std::abs(mhz) <= 2000000 ? mhz * 1000 : 0;
}

std::int16_t CNrCoreCmdBuilder::TxPower(const QString& text)
{
    bool ok = false;
    const double dbm = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(dbm))
        return 0;
    const double raw = std::trunc(dbm * 256.0);
    if (raw >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (raw <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(raw);
}

QUIL_NrPuschTxReq CNrCoreCmdBuilder::GetPuschTxForceModeV7(const QJsonObject& page) const
{
    QUIL_NrPuschTxReq record;
    std::memset(&record, 0, sizeof record);
    const CReader g1(page, 1);
    record.mode = 1;
    QUIL_NrPuschTxCarrier& c = record.body.forced;
    FillCarrier(g1, &c);
    c.closeLoopDisabled = g1.Flag("txCloseLoopDisble") ? 1 : 0;
    c.mprBypass = g1.Flag("amprEnbl") ? 1 : 0;
    c.syncType = SyncType(g1.Text("syncType"));
    c.txRoute = static_cast<std::uint16_t>(g1.Unsigned("txRoute", 0xFFFF));
    return record;
}

QUIL_NrPuschTxReq CNrCoreCmdBuilder::GetPuschTxNormalModeV7(const QJsonObject& page) const
{
    QUIL_NrPuschTxReq record;
    std::memset(&record, 0, sizeof record);
    const CReader g1(page, 1);
    const CReader g2(page, 2);
    record.mode = 0;
    record.body.normal.count = static_cast<std::uint8_t>(g1.Unsigned("ulCCNum", 0xFFFFFFFFu));
    QUIL_NrPuschTxCarrier& c1 = record.body.normal.carrier[0];
    QUIL_NrPuschTxCarrier& c2 = record.body.normal.carrier[1];
    FillCarrier(g1, &c1);
    c1.ulMimo = g1.Flag("enableMimo") ? 1 : 0;
    c1.closeLoopDisabled = g1.Flag("txCloseLoopDisble") ? 1 : 0;
    c1.mprBypass = g1.Flag("amprEnbl") ? 1 : 0;
    if (record.body.normal.count == 2) {
        FillCarrier(g2, &c2);
        c2.ulMimo = g2.Flag("enableMimo") ? 1 : 0;
        c2.closeLoopDisabled = c1.closeLoopDisabled;
        c2.mprBypass = c1.mprBypass;
    }
    const QString sync = g1.Text("syncType");
    const QString searched = g1.Text("csCCNum");
    if (sync == QLatin1String("Cell Search")) {
        c1.syncType = searched.contains(QLatin1Char('1')) ? 1 : 0;
        c2.syncType = searched.contains(QLatin1Char('2')) ? 1 : 0;
    } else if (sync == QLatin1String("Force FOE")) {
        c1.syncType = 2;
        c2.syncType = 2;
    }
    return record;
}

QUIL_NrDlFreqReq CNrCoreCmdBuilder::GetDlFreqForPuschTxCmdV7(const QJsonObject& page, bool normalMode) const
{
    QUIL_NrDlFreqReq record;
    std::memset(&record, 0, sizeof record);
    const CReader g1(page, 1);
    if (!normalMode) {
        record.forced = 1;
        record.band = g1.Band("band");
        record.ulFrequency = g1.Unsigned("ulFrequency", 0xFFFFFFFFu);
        record.txRoute = static_cast<std::uint16_t>(g1.Unsigned("txRoute", 0xFFFF));
        return record;
    }
    const QString searched = g1.Text("csCCNum");
    if (searched.contains(QLatin1Char('1'))) {
        record.band = g1.Band("band");
        record.ulFrequency = g1.Unsigned("ulFrequency", 0xFFFFFFFFu);
    }
    if (searched.contains(QLatin1Char('2'))) {
        const CReader g2(page, 2);
        record.band = g2.Band("band");
        record.ulFrequency = g2.Unsigned("ulFrequency", 0xFFFFFFFFu);
    }
    return record;
}

std::int32_t CNrCoreCmdBuilder::BandwidthBySpacing(std::uint32_t scs, const QString& rb)
{
    return scs == 1 ? Get30KhzRb(rb) : scs == 2 ? Get60KhzRb(rb) : Get15KhzRb(rb);
}

QUIL_NrRsrpReq CNrCoreCmdBuilder::GetRsrpForceModeV7(const QJsonObject& page) const
{
    QUIL_NrRsrpReq record;
    std::memset(&record, 0, sizeof record);
    const CReader g1(page, 1);
    const CReader g3(page, 3);
    const bool syncFree = g1.Text("syncFreeEnable") == QLatin1String("true");
    record.mode = syncFree ? 3 : 1;
    QUIL_NrRsrpForced& c = record.body.forced;
    FillRsrpCarrier(g1, g3, syncFree, &c);
    const int lpmHpm =
        GetUiIndexByMemberValue(page, QStringLiteral("cmdIf.request.group1.memberValue.lpmHpmConf"), true);
    c.lpmHpm = static_cast<std::uint8_t>(lpmHpm + 1);
    c.rxRoute = static_cast<std::uint16_t>(g1.Unsigned("rxRoute", 0xFFFF));
    if (c.pseudoTxRx == 1)
        c.txRoute = static_cast<std::uint16_t>(g3.Unsigned("txRoute", 0xFFFF));
    return record;
}

QUIL_NrRsrpReq CNrCoreCmdBuilder::GetRsrpNormalModeV7(const QJsonObject& page) const
{
    QUIL_NrRsrpReq record;
    std::memset(&record, 0, sizeof record);
    const CReader g1(page, 1);
    const CReader g2(page, 2);
    const bool syncFree = g1.Text("syncFreeEnable") == QLatin1String("true");
    record.mode = syncFree ? 2 : 0;
    record.body.normal.count = 1;
    QUIL_NrRsrpCarrier& c = record.body.normal.carrier[0];
    FillRsrpCarrier(g1, g2, syncFree, &c);
    c.mimo4x4 = g1.Text("mimoType") == QLatin1String("4x4") ? 1 : 0;
    return record;
}
