/*
 * Turns a page's JSON texts into the fixed request records of continuous RX, single-tone TX, RSSI
 * and its gain search. Each method zero-fills a record, reads the page through a CRequestReader
 * and returns the record by value, so no state survives a call. The small helpers turn unreadable
 * numbers into 0 instead of failing. In the continuous RX and RSSI records the calibration type
 * decides how the gain bytes are laid out, so it is read before them.
 */
#include "framework/v7/CMultiRatCmdBuilderV7.h"

#include <algorithm>
#include <limits>

#include <QJsonArray>

#include "framework/model/FrameworkLogging.h"
#include "framework/model/RequestRecordFields.h"

namespace {

// Joins string literals at compile time, so the argument must itself be a literal; NR pages are
// read through the same prefix.
#define LTE_V7(member) "cmdIf.request.group1.memberValue." member

// Text that is no number, or one above 65535 such as "70000", gives 0.
std::uint16_t Unsigned16(const QString& text)
{
    bool ok = false;
    const ushort value = text.toUShort(&ok);
    return ok ? value : 0;
}

std::uint32_t Unsigned32(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok ? value : 0;
}

// A power in 1/256 dB within the signed 16-bit field: past either end, that end, never the low
// bits (128 dBm would go out as -128 dBm).
std::int16_t TxPower256(std::int64_t raw)
{
    // The 64-bit input keeps the product whole until it is clamped: 128 dBm arrives as 32768 and
    // leaves as 32767.
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(raw, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// "G3" gives 3: the text after its first character, as an unsigned 16-bit number.
std::uint8_t SuffixNumber(const QString& text)
{
    return static_cast<std::uint8_t>(Unsigned16(text.mid(1)));
}

// Gives 0 for LTE and 1 for NR on a type-1 route, 2 and 3 on a type-2 route. A null accessor
// counts as type 1.
std::uint32_t Selector(int rat, IRxRouteTypeV7* capability, std::uint16_t route)
{
    const bool type2 = capability != nullptr && capability->GetRxRouteTypeV7(route);
    return std::uint32_t(rat) + (type2 ? 2u : 0u);
}

constexpr std::int32_t kToneOffsetsKhz[] = {-540, -450, -360, -270, -180, -90, 0, 90, 180, 270, 360, 450, 540};

}  // namespace

std::uint16_t CMultiRatCmdBuilderV7::BandNumber(const QString& text)
{
    // The letter has to go before the conversion, which would reject "n78" as a whole and give 0.
    if (text.startsWith(QLatin1Char('n')) || text.startsWith(QLatin1Char('N')))
        return Unsigned16(text.mid(1));
    return Unsigned16(text);
}

// Fills the named fields first, then writes the gains by byte offset, because their area has one
// layout for a single path and another for both paths at once.
ERfTestCmd_StartContRxV7_ReqParam CMultiRatCmdBuilderV7::GetContRxTestCmdV7(QJsonObject page, int rat,
                                                                             IRxRouteTypeV7* capability) const
{
    // The zero fill matters: bytes that no branch below writes go out as 0.
    ERfTestCmd_StartContRxV7_ReqParam record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof record;
    CRequestReader reader(std::move(page));
    record.powerMode = reader.Text(QStringLiteral(LTE_V7("powerMode"))).contains(QLatin1String("HPM")) ? 0 : 1;
    QString bandwidth = reader.Text(QStringLiteral(LTE_V7("dlBw")));
    // Drops a one-character unit before the conversion: "20M" becomes 20 and then 20000 kHz.
    bandwidth.chop(1);
    record.dlBandwidthKhz = static_cast<std::uint32_t>(CRequestReader::Truncate(bandwidth.toDouble() * 1000.0));
    record.band = BandNumber(reader.Text(QStringLiteral(LTE_V7("band"))));
    record.rxRoute = Unsigned16(reader.Text(QStringLiteral(LTE_V7("rxRoute"))));
    // Needs rxRoute from the line above, since the route type is looked up by it.
    record.routeKind = Selector(rat, capability, record.rxRoute);
    const QString calType = reader.Text(QStringLiteral(LTE_V7("calType")));
    record.singlePath = calType.contains(QLatin1String("Simultaneously")) ? 0 : 1;
    // Stays 3 when the calibration type names neither path, as with a simultaneous one.
    record.path = 3;
    if (calType.contains(QLatin1String("Path0")))
        record.path = 0;
    if (calType.contains(QLatin1String("Path1")))
        record.path = 1;
    record.dlFrequency = reader.Text(QStringLiteral(LTE_V7("dlFrequency"))).toUInt();
    // Gains travel in steps of 1/32, so 10.5 is stored as 336.
    auto gain = [&](const char* member) { return reader.DecimalTimes(QString::fromLatin1(member), 32.0); };
    // A single-path request fills only bytes 24 to 27, with the main and diversity gain of the
    // chosen path. If neither path was named, no branch applies and the gains stay 0.
    if (record.singlePath == 1 && record.path == 0) {
        StoreLe(bytes, size, 24, 2, gain(LTE_V7("path0MainRfGain")));
        StoreLe(bytes, size, 26, 2, gain(LTE_V7("path0DivRfGain")));
    } else if (record.singlePath == 1 && record.path == 1) {
        StoreLe(bytes, size, 24, 2, gain(LTE_V7("path1MainRfGain")));
        StoreLe(bytes, size, 26, 2, gain(LTE_V7("path1DivRfGain")));
    } else if (record.singlePath == 0) {
        StoreLe(bytes, size, 28, 2, gain(LTE_V7("path0MainRfGain")));
        StoreLe(bytes, size, 30, 2, gain(LTE_V7("path0DivRfGain")));
        StoreLe(bytes, size, 32, 2, gain(LTE_V7("path1MainRfGain")));
        StoreLe(bytes, size, 34, 2, gain(LTE_V7("path1DivRfGain")));
        // Both paths at once: bytes 24 to 27 now hold four one-byte gain indexes instead of two
        // 16-bit gains, and the gains themselves move to 28 to 35.
        StoreLe(bytes, size, 24, 1, reader.Integer(QStringLiteral(LTE_V7("path0MainGainIdx"))));
        StoreLe(bytes, size, 25, 1, reader.Integer(QStringLiteral(LTE_V7("path0DivGainIdx"))));
        StoreLe(bytes, size, 26, 1, reader.Integer(QStringLiteral(LTE_V7("path1MainGainIdx"))));
        StoreLe(bytes, size, 27, 1, reader.Integer(QStringLiteral(LTE_V7("path1DivGainIdx"))));
    }
    return record;
}

// Takes no route-type accessor: this record carries the plain RAT, without the type-2 offset of
// the RX records.
ERfTestCmd_StartSingleToneTxV7_ReqParam CMultiRatCmdBuilderV7::GetSingToneTxTestCmdV7(QJsonObject page, int rat) const
{
    ERfTestCmd_StartSingleToneTxV7_ReqParam record{};
    CRequestReader reader(std::move(page));
    record.ratType = std::uint32_t(rat);
    record.band = BandNumber(reader.Text(QStringLiteral(LTE_V7("band"))));
    record.txRoute = Unsigned16(reader.Text(QStringLiteral(LTE_V7("txRoute"))));
    record.afcdac = Unsigned16(reader.Text(QStringLiteral(LTE_V7("afcdac"))));
    // In 1/256 dB: 24.5 becomes 6272.
    record.txPowerValue = TxPower256(reader.DecimalTimes(QStringLiteral(LTE_V7("txPowerValue")), 256.0));
    record.ulFrequency = Unsigned32(reader.Text(QStringLiteral(LTE_V7("ulFrequency"))));
    // "0 < BW0 <= 20MHz": the upper end after the last blank, its unit dropped, in kHz.
    const QString region = reader.Text(QStringLiteral(LTE_V7("aggBwKhzRange")));
    // For the text above this leaves "20MHz", then "20", then 20000. Without a blank, lastIndexOf
    // gives -1 and the whole text is taken.
    QString upper = region.mid(region.lastIndexOf(QLatin1Char(' ')) + 1);
    upper.chop(3);
    record.aggBwKhz = Unsigned32(upper) * 1000u;
    // The table is indexed by the choice's position, not its text, so kToneOffsetsKhz must keep
    // the order of the page's list. Position 0 gives -540, position 6 gives 0 and position 7 gives
    // 90.
    const int p = reader.Position(QStringLiteral(LTE_V7("ulFreqOffset")));
    if (p >= 0 && p < int(sizeof kToneOffsetsKhz / sizeof kToneOffsetsKhz[0])) {
        record.toneOffset = kToneOffsetsKhz[p];
    } else {
        record.toneOffset = 0;
        qCWarning(lcRfOperations).noquote()
            << "ulFreqOffset" << reader.Text(QStringLiteral(LTE_V7("ulFreqOffset"))) << "is not offered: offset 0";
    }
    record.afcDataType = reader.Boolean(QStringLiteral(LTE_V7("afcDataType"))) ? 1 : 0;
    return record;
}

// Reads the request members from the page's request groups, but the gains and gain indexes from
// its response group. As in continuous RX, the bytes from offset 40 on depend on whether one path
// or both are measured.
ERfTestCmd_StartRssiV7_ReqParam CMultiRatCmdBuilderV7::GetRssiTestCmdV7(QJsonObject page, int rat,
                                                                        IRxRouteTypeV7* capability) const
{
    ERfTestCmd_StartRssiV7_ReqParam record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof record;
    CRequestReader reader(std::move(page));
    const QString calType = reader.Text(QStringLiteral(LTE_V7("calType")));
    record.singlePath = calType.contains(QLatin1String("Simultaneously")) ? 0 : 1;
    record.powerMode = reader.Text(QStringLiteral(LTE_V7("powerMode"))).contains(QLatin1String("HPM")) ? 0 : 1;
    record.rxRoute = Unsigned16(reader.Text(QStringLiteral(LTE_V7("rxRoute"))));
    record.routeKind = Selector(rat, capability, record.rxRoute);
    record.band = BandNumber(reader.Text(QStringLiteral(LTE_V7("band"))));
    // Clamped before use because it also bounds the writes into the record's fixed frequency
    // array.
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_V7("numFreq"))), QUIL_LTE_V7_RSSI_FREQS);
    record.numFreq = static_cast<std::uint8_t>(count);
    const QJsonArray frequencies =
        reader.Value(QStringLiteral("cmdIf.request.group2.memberValue.dlFrequency")).toArray();
    // Stops at the shorter of count and list; frequencies the list does not supply stay 0.
    for (int k = 0; k < count && k < frequencies.size(); ++k)
        record.dlFrequency[k] = Unsigned32(frequencies.at(k).toString());
    record.pathIndex = 3;
    const auto gain = [&](const QString& member) {
        return reader.DecimalTimes(QStringLiteral("cmdIf.response.group1.memberValue.") + member, 32.0);
    };
    if (record.singlePath == 1) {
        for (int p = 0; p < 2; ++p) {
            const QString path = QStringLiteral("Path%1").arg(p);
            // The calibration type says "Path0" while the members begin with "path0", hence two
            // differently cased strings.
            if (!calType.contains(path))
                continue;
            record.pathIndex = std::uint32_t(p);
            const QString prefix = QStringLiteral("path%1").arg(p);
            StoreLe(bytes, size, 40, 2, gain(prefix + QStringLiteral("MainRfGain")));
            StoreLe(bytes, size, 42, 2, gain(prefix + QStringLiteral("DivRfGain")));
            // "Digtal" is how the member names are spelled here; the text is a lookup key and has
            // to match the page's model.
            StoreLe(bytes, size, 44, 2, gain(prefix + QStringLiteral("MainDigtalGain")));
            StoreLe(bytes, size, 46, 2, gain(prefix + QStringLiteral("DivDigtalGain")));
        }
        // Must return here: the two-path layout below starts at the same offset 40 and would
        // overwrite these gains.
        return record;
    }
    const char* const indexes[4] = {"path0MainGainIdx", "path0DivGainIdx", "path1MainGainIdx", "path1DivGainIdx"};
    // Four one-byte indexes at offsets 40 to 43.
    for (int i = 0; i < 4; ++i)
        StoreLe(bytes, size, 40 + std::size_t(i), 1,
                reader.Integer(QStringLiteral("cmdIf.response.group1.memberValue.") + QLatin1String(indexes[i])));
    // The order of this list is the record's layout: the RF gains go to offsets 44 to 50 and the
    // digital gains to 52 to 58, two bytes each.
    const char* const gains[8] = {"path0MainRfGain",     "path0DivRfGain",     "path1MainRfGain",
                                  "path1DivRfGain",      "path0MainDigtalGain", "path0DivDigtalGain",
                                  "path1MainDigtalGain", "path1DivDigtalGain"};
    for (int i = 0; i < 8; ++i)
        StoreLe(bytes, size, 44 + 2 * std::size_t(i), 2, gain(QLatin1String(gains[i])));
    return record;
}

// Here simultaneous is 1 for both paths, the reverse of singlePath in the RX records.
ERfTestCmd_GetRxGainInfoV7_ReqParam CMultiRatCmdBuilderV7::GetRssiSeqSrhCmdV7(QJsonObject page, int rat) const
{
    ERfTestCmd_GetRxGainInfoV7_ReqParam record{};
    CRequestReader reader(std::move(page));
    const QString calType = reader.Text(QStringLiteral(LTE_V7("calType")));
    record.ratType = std::uint32_t(rat);
    record.powerMode = reader.Text(QStringLiteral(LTE_V7("powerMode"))).contains(QLatin1String("HPM")) ? 0 : 1;
    record.simultaneous = calType.contains(QLatin1String("Simultaneously")) ? 1 : 0;
    record.elnaModeMain = SuffixNumber(reader.Text(QStringLiteral(LTE_V7("elnaModeMain"))));
    record.elnaModeDiv = SuffixNumber(reader.Text(QStringLiteral(LTE_V7("elnaModeDiv"))));
    // Builds the member name from path and side: search(0, "Main") reads "path0MainSearch", and a
    // value "G3" there gives 3.
    const auto search = [&](int path, const char* side) {
        return SuffixNumber(reader.Text(QStringLiteral("cmdIf.request.group1.memberValue.path%1%2Search")
                                            .arg(path)
                                            .arg(QLatin1String(side))));
    };
    if (record.simultaneous == 1) {
        record.search[0] = search(0, "Main");
        record.search[1] = search(0, "Div");
        record.search[2] = search(1, "Main");
        record.search[3] = search(1, "Div");
    } else {
        // Any text without "Path0" selects path 1. One path fills only the first two entries; the
        // next two stay 0.
        const int path = calType.contains(QLatin1String("Path0")) ? 0 : 1;
        record.search[0] = search(path, "Main");
        record.search[1] = search(path, "Div");
    }
    return record;
}
