// The receive pages' requests of CWcdmaCoreCmdBuilder: RSSI of every interface generation, the RX
// gain calculation, the continuous reception and the RX path and bandwidth settings.
#include <cstring>

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "framework/model/CRequestReader.h"
#include "framework/model/JsonModelPath.h"

namespace {

// Builds the dotted path that the JSON helpers walk: "gain" gives
// cmdIf.request.group1.memberValue.gain. The name passes through QLatin1String, so it has to be
// plain Latin-1 text.
QString WcdmaRxBuilderG1(const char* member)
{
    return QStringLiteral("cmdIf.request.group1.memberValue.") + QLatin1String(member);
}

// Group 2 holds the dlFrequency column of the RSSI list and the members of the gain calculation,
// its band included; mixing it up with group 1 would read a different member.
QString WcdmaRxBuilderG2(const char* member)
{
    return QStringLiteral("cmdIf.request.group2.memberValue.") + QLatin1String(member);
}

// The response side of the page. The V3 and V7 RSSI requests read their RF and digital gains from
// here rather than from a request group.
QString WcdmaRxBuilderResponse(const char* member)
{
    return QStringLiteral("cmdIf.response.group1.memberValue.") + QLatin1String(member);
}

// An exact, case-sensitive match. A value that is not a JSON string reads as empty text, so a JSON
// boolean true does not match the literal "true".
bool WcdmaRxBuilderIs(QJsonObject& page, const QString& path, const char* literal)
{
    return GetJsonValueByPath(page, path).toString() == QLatin1String(literal);
}

// The list index stored in a byte: -1 (no such member) becomes 255.
std::uint8_t WcdmaRxBuilderIndex(const QJsonObject& page, const QString& path)
{
    return static_cast<std::uint8_t>(CRequestReader(page).Position(path));
}

// The list index plus 1: -1 becomes 0.
std::uint8_t WcdmaRxBuilderIndexPlus1(const QJsonObject& page, const QString& path)
{
    return static_cast<std::uint8_t>(CRequestReader(page).Position(path) + 1);
}

// The last character of the text as a digit ("HPM G3" gives 3); 0 when it is none.
std::uint8_t WcdmaRxBuilderDigit(QJsonObject& page, const QString& path)
{
    const QString text = GetJsonValueByPath(page, path).toString();
    if (text.isEmpty() || !text.back().isDigit())
        return 0;
    return static_cast<std::uint8_t>(text.back().digitValue());
}

std::int16_t WcdmaRxBuilderQuarterDb(QJsonObject& page, const QString& path)
{
    // The page's whole number goes out in steps of a quarter: 10 becomes 40 and -25 becomes -100.
    // The signed 16-bit result has room for inputs from -8192 to 8191.
    return static_cast<std::int16_t>(CRequestReader::Truncate(double(CWcdmaCoreCmdBuilder::Integer(page, path)) * 4.0));
}

// Takes a bare member name, not a path, and looks it up on the response side. The value goes out
// in steps of 1/32: 1.5 becomes 48. The 16-bit result holds inputs from -1024 to just below 1024.
std::int16_t WcdmaRxBuilderThirtySecondDb(const QJsonObject& page, const char* member)
{
    return static_cast<std::int16_t>(CRequestReader(page).DecimalTimes(WcdmaRxBuilderResponse(member), 32.0));
}

// The eLNA mode of a path by the band's eLNA type: the first interface (v5 false) lets the page
// choose for types 3 and 4, the second for 1 and 2 (and 5 in the gain calculation); type 0 is
// always 1, the rest 0.
std::uint8_t WcdmaRxBuilderElnaMode(const QJsonObject& page, const QString& path, int type, bool v5, bool gainCalc)
{
    // Type 0 is settled before the page is looked at, so whatever is selected there has no effect.
    if (type == 0)
        return 1;
    // Type 3 reads the page when v5 is false and gives 0 when it is true; type 1 is the other way
    // round. gainCalc matters only together with v5, where it adds type 5.
    const bool chosen = v5 ? (type == 1 || type == 2 || (gainCalc && type == 5)) : (type == 3 || type == 4);
    return chosen ? WcdmaRxBuilderIndex(page, path) : 0;
}

// The frequency list: count from channelNumber, entries from the dlFrequency column; never past
// the table's 36 entries.
void WcdmaRxBuilderFrequencies(QJsonObject& page, std::uint8_t* count, std::uint16_t* table)
{
    const int n = CWcdmaCoreCmdBuilder::Integer(page, WcdmaRxBuilderG1("channelNumber"));
    *count = static_cast<std::uint8_t>(n);
    CRequestReader reader(page);
    // Entries from n onwards are not written; they stay 0 because the callers pass a record that
    // was just cleared.
    for (int i = 0; i < n && i < 36; ++i)
        table[i] = static_cast<std::uint16_t>(reader.ArrayInteger(WcdmaRxBuilderG2("dlFrequency"), i));
}

// The continuous reception's one channel.
void WcdmaRxBuilderOneFrequency(QJsonObject& page, std::uint8_t* count, std::uint16_t* table)
{
    *count = 1;
    // Reads the single value dlFreq, not the dlFrequency column; the rest of the table keeps the
    // zeros of the cleared record.
    table[0] = static_cast<std::uint16_t>(CWcdmaCoreCmdBuilder::Integer(page, WcdmaRxBuilderG1("dlFreq")));
}

// Clears the whole record, so a field that a builder does not assign reads 0 instead of a leftover
// stack value. Record must be a trivially copyable type, since memset overwrites its raw bytes.
template <typename Record>
Record WcdmaRxBuilderZero()
{
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// Serves the overloads that get no capability from the caller. The path is a parameter because the
// RSSI page keeps its band in group 1 and the gain calculation in group 2.
SWcdmaRxBandCapability WcdmaRxBuilderBandOf(QJsonObject& page, const QString& bandPath)
{
    return CWcdmaCapability().GetRxCapabilityByBand(std::uint8_t(CWcdmaCoreCmdBuilder::Integer(page, bandPath)));
}

}  // namespace

// Anything but the exact text "Main" gives 2, an absent or non-text value included. The dual
// records use this code; the V3 and V7 ones send the list index plus 1 instead.
int CWcdmaCoreCmdBuilder::GetAntennaCmd(QJsonObject page) const
{
    return WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("antenna"), "Main") ? 1 : 2;
}

// True only for the first entry of the bandwidth list. A value that is not in the list has
// position -1 and gives false, like the later entries.
bool CWcdmaCoreCmdBuilder::GetRxBandwidthCmd(QJsonObject page) const
{
    return CRequestReader(page).Position(WcdmaRxBuilderG1("bandwidth")) == 0;
}

// The mode, lnaMode and pga fields are not set here and stay 0; GetRssiCmdLpm fills them in
// afterwards.
URfTestCmdRssi CWcdmaCoreCmdBuilder::GetRssiCmd(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssi>();
    WcdmaRxBuilderFrequencies(page, &record.count, record.dlUarfcn);
    record.tempIdx = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG1("temperatureIndex")));
    record.hwAgc = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("hwAgc"), "ON") ? 1 : 0;
    record.gain = WcdmaRxBuilderQuarterDb(page, WcdmaRxBuilderG1("gain"));
    return record;
}

URfTestCmdRssiLpm CWcdmaCoreCmdBuilder::GetRssiCmdLpm(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiLpm>();
    // This assignment replaces the whole base, so it has to come before the three base fields
    // below; after them it would set them back to 0.
    record.base = GetRssiCmd(page);
    record.base.mode = WcdmaRxBuilderIndex(page, WcdmaRxBuilderG1("mode"));
    record.base.lnaMode = WcdmaRxBuilderIndex(page, WcdmaRxBuilderG1("lnaMode"));
    record.base.pga = static_cast<std::uint16_t>(Integer(page, WcdmaRxBuilderG1("pga")));
    record.lpm = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("lpm"), "LPM") ? 1 : 0;
    return record;
}

// The dual record has its own layout with a gain and an LNA mode per path, so it is filled field
// by field instead of wrapping GetRssiCmd.
URfTestCmdRssiDual CWcdmaCoreCmdBuilder::GetRssiCmdDual(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiDual>();
    WcdmaRxBuilderFrequencies(page, &record.count, record.dlUarfcn);
    record.tempIdx = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG1("temperatureIndex")));
    record.hwAgc = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("hwAgc"), "ON") ? 1 : 0;
    record.mode = WcdmaRxBuilderIndex(page, WcdmaRxBuilderG1("mode"));
    record.lpm = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("lpm"), "LPM") ? 1 : 0;
    // The page has one gain and one LNA mode; the main and the diversity path get the same value.
    record.gainMain = record.gainDiv = WcdmaRxBuilderQuarterDb(page, WcdmaRxBuilderG1("gain"));
    record.lnaModeMain = record.lnaModeDiv = WcdmaRxBuilderIndex(page, WcdmaRxBuilderG1("lnaMode"));
    record.antenna = static_cast<std::uint8_t>(GetAntennaCmd(page));
    return record;
}

// Shares the record type of GetRssiCmd but reads other members: one channel from dlFreq and the
// temperature from tempIdx, not temperatureIndex. As there, mode, lnaMode and pga stay 0.
URfTestCmdRssi CWcdmaCoreCmdBuilder::GetContRxCmd(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssi>();
    WcdmaRxBuilderOneFrequency(page, &record.count, record.dlUarfcn);
    record.tempIdx = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG1("tempIdx")));
    record.hwAgc = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("hwAgc"), "ON") ? 1 : 0;
    record.gain = WcdmaRxBuilderQuarterDb(page, WcdmaRxBuilderG1("gain"));
    return record;
}

URfTestCmdRssiLpm CWcdmaCoreCmdBuilder::GetContRxCmdLpm(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiLpm>();
    record.base = GetContRxCmd(page);
    // On this page the lpm member holds the text "true", whereas the RSSI page holds "LPM";
    // comparing with the other literal would leave the flag at 0.
    record.lpm = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("lpm"), "true") ? 1 : 0;
    return record;
}

// Differs from GetRssiCmdDual in leaving mode and both LNA modes at 0, and in the one channel and
// the "true" text of the lpm member.
URfTestCmdRssiDual CWcdmaCoreCmdBuilder::GetContRxCmdDual(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiDual>();
    WcdmaRxBuilderOneFrequency(page, &record.count, record.dlUarfcn);
    record.tempIdx = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG1("tempIdx")));
    record.hwAgc = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("hwAgc"), "ON") ? 1 : 0;
    record.lpm = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("lpm"), "true") ? 1 : 0;
    record.gainMain = record.gainDiv = WcdmaRxBuilderQuarterDb(page, WcdmaRxBuilderG1("gain"));
    record.antenna = static_cast<std::uint8_t>(GetAntennaCmd(page));
    return record;
}

URfTestCmdRssiV3 CWcdmaCoreCmdBuilder::GetRssiCmdV3(QJsonObject page) const
{
    return GetRssiCmdV3(page, WcdmaRxBuilderBandOf(page, WcdmaRxBuilderG1("band")));
}

// Takes the band's capability as a parameter so that GetRssiCmdV5 can pass on the one it already
// has instead of causing a second lookup.
URfTestCmdRssiV3 CWcdmaCoreCmdBuilder::GetRssiCmdV3(QJsonObject page, const SWcdmaRxBandCapability& band) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiV3>();
    record.hwAgc = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("hwAgc"), "ON") ? 1 : 0;
    record.eLnaModeMain = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG1("eLnaModeM"), band.eLnaTypeMain, false, false);
    record.eLnaModeDiv = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG1("eLnaModeD"), band.eLnaTypeDiv, false, false);
    // One record serves both kinds of reception: this flag marks the continuous one, so V3 and
    // later have no separate builder for it.
    record.contRx = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("contRx"), "true") ? 1 : 0;
    record.eLnaTypeMain = band.eLnaTypeMain;
    record.eLnaTypeDiv = band.eLnaTypeDiv;
    record.tempIdx = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG1("temperatureIndex")));
    // Counts from 1: the first list entry gives 1, the second 2, and a value outside the list 0.
    record.antenna = WcdmaRxBuilderIndexPlus1(page, WcdmaRxBuilderG1("antenna"));
    record.lpm = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("lpm"), "LPM") ? 1 : 0;
    record.uarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaRxBuilderG1("uarfcn")));
    record.rfGainMain = WcdmaRxBuilderThirtySecondDb(page, "rfGainM");
    record.rfGainDiv = WcdmaRxBuilderThirtySecondDb(page, "rfGainD");
    record.digGainMain = WcdmaRxBuilderThirtySecondDb(page, "digGainM");
    record.digGainDiv = WcdmaRxBuilderThirtySecondDb(page, "digGainD");
    return record;
}

URfTestCmdRssiV5 CWcdmaCoreCmdBuilder::GetRssiCmdV5(QJsonObject page) const
{
    return GetRssiCmdV5(page, WcdmaRxBuilderBandOf(page, WcdmaRxBuilderG1("band")));
}

URfTestCmdRssiV5 CWcdmaCoreCmdBuilder::GetRssiCmdV5(QJsonObject page, const SWcdmaRxBandCapability& band) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiV5>();
    // The V3 builder fills the shared part, including eLNA modes chosen by the first interface's
    // rule. Those two are replaced next, so this line has to stay ahead of them.
    record.base = GetRssiCmdV3(page, band);
    // The rule of the second interface: for type 1 the 0 from V3 gives way to the page's choice,
    // for type 3 the page's choice gives way to 0. Type 0 is 1 under both.
    record.base.eLnaModeMain = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG1("eLnaModeM"), band.eLnaTypeMain, true, false);
    record.base.eLnaModeDiv = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG1("eLnaModeD"), band.eLnaTypeDiv, true, false);
    record.gainVariantMain = band.gainVariantMain;
    record.gainVariantDiv = band.gainVariantDiv;
    return record;
}

// Needs no band lookup: this record gets neither eLNA modes and types nor gain variants, so there
// is no overload taking a capability.
URfTestCmdRssiV7 CWcdmaCoreCmdBuilder::GetRssiCmdV7(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRssiV7>();
    record.hwAgc = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("hwAgc"), "ON") ? 1 : 0;
    record.contRx = WcdmaRxBuilderIs(page, WcdmaRxBuilderG1("contRx"), "true") ? 1 : 0;
    record.tempIdx = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG1("temperatureIndex")));
    record.antenna = WcdmaRxBuilderIndexPlus1(page, WcdmaRxBuilderG1("antenna"));
    // Sends the position in the lpm list, not a flag as V3 does, so a list with more than two
    // power modes works. A value outside the list goes out as 255.
    record.powerMode = WcdmaRxBuilderIndex(page, WcdmaRxBuilderG1("lpm"));
    record.uarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaRxBuilderG1("uarfcn")));
    record.rfGainMain = WcdmaRxBuilderThirtySecondDb(page, "rfGainM");
    record.rfGainDiv = WcdmaRxBuilderThirtySecondDb(page, "rfGainD");
    record.digGainMain = WcdmaRxBuilderThirtySecondDb(page, "digGainM");
    record.digGainDiv = WcdmaRxBuilderThirtySecondDb(page, "digGainD");
    return record;
}

URfTestCmdRxGainCalcV3 CWcdmaCoreCmdBuilder::GetRxGainCalculationCmdV3(QJsonObject page) const
{
    // The band comes from group 2 here, unlike in GetRssiCmdV3.
    return GetRxGainCalculationCmdV3(page, WcdmaRxBuilderBandOf(page, WcdmaRxBuilderG2("band")));
}

URfTestCmdRxGainCalcV3 CWcdmaCoreCmdBuilder::GetRxGainCalculationCmdV3(QJsonObject page,
                                                                      const SWcdmaRxBandCapability& band) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRxGainCalcV3>();
    // With v5 false the last argument changes nothing; it is passed as true to mark the gain
    // calculation.
    record.eLnaModeMain = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG2("eLnaModeM"), band.eLnaTypeMain, false, true);
    record.eLnaModeDiv = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG2("eLnaModeD"), band.eLnaTypeDiv, false, true);
    record.band = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG2("band")));
    record.antenna = WcdmaRxBuilderIndexPlus1(page, WcdmaRxBuilderG2("antenna"));
    record.lpm = WcdmaRxBuilderIs(page, WcdmaRxBuilderG2("lpm"), "LPM") ? 1 : 0;
    // Only the last character counts, so "HPM G3" gives 3 and a text ending in "G12" would give 2.
    record.gainModeMain = WcdmaRxBuilderDigit(page, WcdmaRxBuilderG2("gainModeM"));
    record.gainModeDiv = WcdmaRxBuilderDigit(page, WcdmaRxBuilderG2("gainModeD"));
    record.eLnaTypeMain = band.eLnaTypeMain;
    record.eLnaTypeDiv = band.eLnaTypeDiv;
    return record;
}

URfTestCmdRxGainCalcV5 CWcdmaCoreCmdBuilder::GetRxGainCalculationCmdV5(QJsonObject page) const
{
    return GetRxGainCalculationCmdV5(page, WcdmaRxBuilderBandOf(page, WcdmaRxBuilderG2("band")));
}

URfTestCmdRxGainCalcV5 CWcdmaCoreCmdBuilder::GetRxGainCalculationCmdV5(QJsonObject page,
                                                                      const SWcdmaRxBandCapability& band) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRxGainCalcV5>();
    record.base = GetRxGainCalculationCmdV3(page, band);
    // Replaces the modes that V3 chose, as in GetRssiCmdV5, but with the gain calculation flag
    // set, so type 5 also takes the page's choice.
    record.base.eLnaModeMain = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG2("eLnaModeM"), band.eLnaTypeMain, true, true);
    record.base.eLnaModeDiv = WcdmaRxBuilderElnaMode(page, WcdmaRxBuilderG2("eLnaModeD"), band.eLnaTypeDiv, true, true);
    record.gainVariantMain = band.gainVariantMain;
    record.gainVariantDiv = band.gainVariantDiv;
    return record;
}

// Built from the page alone, without the band's capability; as in GetRssiCmdV7, the lpm member is
// sent as a list position, 255 when it is not in the list.
URfTestCmdRxGainCalcV7 CWcdmaCoreCmdBuilder::GetRxGainCalculationCmdV7(QJsonObject page) const
{
    auto record = WcdmaRxBuilderZero<URfTestCmdRxGainCalcV7>();
    record.band = static_cast<std::uint8_t>(Integer(page, WcdmaRxBuilderG2("band")));
    record.antenna = WcdmaRxBuilderIndexPlus1(page, WcdmaRxBuilderG2("antenna"));
    record.powerMode = WcdmaRxBuilderIndex(page, WcdmaRxBuilderG2("lpm"));
    record.gainModeMain = WcdmaRxBuilderDigit(page, WcdmaRxBuilderG2("gainModeM"));
    record.gainModeDiv = WcdmaRxBuilderDigit(page, WcdmaRxBuilderG2("gainModeD"));
    return record;
}
