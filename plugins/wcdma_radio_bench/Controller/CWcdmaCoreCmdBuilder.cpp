#include "Controller/CWcdmaCoreCmdBuilder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/model/CRequestReader.h"
#include "framework/model/InverseSlope.h"
#include "framework/model/JsonModelPath.h"

namespace {

QString WcdmaBuilderRequest(const char* member)
{
    return QStringLiteral("cmdIf.request.group1.memberValue.") + QLatin1String(member);
}

// The AFC DAC the selection names: "AFC1" takes afcdac1, anything else afcdac2.
int WcdmaBuilderSelectedDac(QJsonObject& page)
{
    const bool first = GetJsonValueByPath(page, WcdmaBuilderRequest("afcSelect")).toString() == QLatin1String("AFC1");
    return CWcdmaCoreCmdBuilder::Integer(page, WcdmaBuilderRequest(first ? "afcdac1" : "afcdac2"));
}

}  // namespace

int CWcdmaCoreCmdBuilder::Integer(QJsonObject& page, const QString& path)
{
    return CRequestReader(page).Integer(path);
}

URfTestCmdAfc CWcdmaCoreCmdBuilder::GetAfcCmd(QJsonObject page) const
{
    URfTestCmdAfc record;
    std::memset(&record, 0, sizeof record);
    record.dlUarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("dlFreq")));
    record.afcDac = static_cast<std::uint16_t>(WcdmaBuilderSelectedDac(page));
    record.hwAgc = GetJsonValueByPath(page, WcdmaBuilderRequest("hwAgc")).toString() == QLatin1String("ON") ? 1 : 0;
    // Quarter dB, truncated toward zero in the field's width.
    record.gain = static_cast<std::int16_t>(static_cast<std::int64_t>(double(Integer(page, WcdmaBuilderRequest("gain"))) * 4.0));
    return record;
}

URfTestCmdAfcV3 CWcdmaCoreCmdBuilder::GetAfcCmdV3(QJsonObject page) const
{
    URfTestCmdAfcV3 record;
    std::memset(&record, 0, sizeof record);
    record.dlUarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("dlFreq")));
    record.afcDac = static_cast<std::uint16_t>(WcdmaBuilderSelectedDac(page));
    return record;
}

URfTestCmdPrachTx CWcdmaCoreCmdBuilder::GetPrachTxCmd(QJsonObject page) const
{
    URfTestCmdPrachTx record;
    std::memset(&record, 0, sizeof record);
    record.ulUarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("ulFreq")));
    record.dlUarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("dlFreq")));
    record.psc = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("psc")));
    record.signature = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("signature")));
    record.paMode = static_cast<std::uint8_t>(CRequestReader(page).Position(WcdmaBuilderRequest("paMode")));
    record.initPower = static_cast<std::int8_t>(Integer(page, WcdmaBuilderRequest("initPower")));
    record.powerStep = static_cast<std::uint8_t>(Integer(page, WcdmaBuilderRequest("powerStep")));
    record.maxRetrans = static_cast<std::uint8_t>(Integer(page, WcdmaBuilderRequest("maxRetrans")));
    record.asc = static_cast<std::uint8_t>(Integer(page, WcdmaBuilderRequest("asc")));
    return record;
}

std::int32_t CWcdmaCoreCmdBuilder::SlopeWord(float slope)
{
    if (slope == 0.0f)
        slope = 0.0000001f;
    const float quotient = 4096.0f / slope;
    if (std::isnan(quotient))
        return 0;
    // Beyond the word's range the quotient saturates (a slope of 0 gives the largest word).
    if (quotient >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (quotient <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(quotient);
}

URfTestCmdRscp CWcdmaCoreCmdBuilder::GetRscpCmd(QJsonObject page) const
{
    URfTestCmdRscp record;
    std::memset(&record, 0, sizeof record);
    const auto text = [&page](const char* member) { return GetJsonValueByPath(page, WcdmaBuilderRequest(member)).toString(); };
    record.powerScan = text("powerScan") == QLatin1String("true") ? 1 : 0;
    record.dlUarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("dlFreq")));
    record.sampleNum = static_cast<std::uint8_t>(Integer(page, WcdmaBuilderRequest("sampleNum")));
    record.readSfn = text("readSfn") == QLatin1String("true") ? 1 : 0;
    record.hwAgc = text("hwAgc") == QLatin1String("ON") ? 1 : 0;
    // Quarter dB, truncated toward zero in the field's width.
    record.gain = static_cast<std::int16_t>(static_cast<std::int64_t>(double(Integer(page, WcdmaBuilderRequest("gain"))) * 4.0));
    return record;
}

std::uint16_t CWcdmaCoreCmdBuilder::GetRscpCmdV3(QJsonObject page) const
{
    return static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("dlFreq")));
}

URfTestCmdDpchTx CWcdmaCoreCmdBuilder::GetDpchTxCmd(QJsonObject page) const
{
    URfTestCmdDpchTx record;
    std::memset(&record, 0, sizeof record);
    record.ulUarfcn = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("ulFreq")));
    record.fixed8 = 1;
    record.tpcIdx = static_cast<std::int16_t>(Integer(page, WcdmaBuilderRequest("tpcIdx")));
    record.afcDac = static_cast<std::uint16_t>(Integer(page, WcdmaBuilderRequest("afcDac")));
    record.fixed14 = 8;
    record.fixed15 = 15;
    record.band = static_cast<std::uint8_t>(Integer(page, WcdmaBuilderRequest("band")));
    // "open loop " is 0; "closed loop" and a missing member (-1) turn the loop on.
    record.closedLoop = CRequestReader(page).Position(WcdmaBuilderRequest("powerControlMode")) != 0 ? 1 : 0;
    return record;
}

std::uint8_t CWcdmaCoreCmdBuilder::GetDpchTxFixPgaGainCmd(QJsonObject page) const
{
    return static_cast<std::uint8_t>(CRequestReader(page).Position(WcdmaBuilderRequest("fixPgaGain")));
}

std::uint16_t CWcdmaCoreCmdBuilder::GetDpchTxFixPgaGainCmdV3(QJsonObject page) const
{
    // The bytes {index, 0}, little-endian.
    return static_cast<std::uint16_t>(GetDpchTxFixPgaGainCmd(page));
}

SWcdmaAfcData CWcdmaCoreCmdBuilder::GetAfcCalDataCmd(QJsonObject page) const
{
    SWcdmaAfcData data;
    data.initAfcDac =
        static_cast<std::int16_t>(Integer(page, QStringLiteral("cmdIf.response.group1.memberValue.initAfcdac")));
    data.capId = Integer(page, QStringLiteral("cmdIf.response.group1.memberValue.capId"));
    const float slope = GetJsonValueByPath(page, QStringLiteral("cmdIf.response.group1.memberValue.slope"))
                            .toString()
                            .toFloat();
    data.slope = SlopeWord(slope);
    // The word kept stands for a slope the page's box can hold.
    double minimum = 0;
    double maximum = 0;
    if (inverse_slope::MemberLimits(page, QStringLiteral("cmdIf.response.group1.memberProperty.slope"), &minimum, &maximum))
        data.slope = std::int32_t(inverse_slope::WordWithinLimits(data.slope, double(slope), minimum, maximum,
                                                                  std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    return data;
}

std::array<std::uint16_t, 8> CWcdmaCoreCmdBuilder::GetTadcCalDataCmd(QJsonObject page) const
{
    std::array<std::uint16_t, 8> values{};
    for (int i = 0; i < 8; ++i)
        values[std::size_t(i)] = static_cast<std::uint16_t>(
            Integer(page, QStringLiteral("cmdIf.response.group2.memberValue.adc%1").arg(i)));
    return values;
}
