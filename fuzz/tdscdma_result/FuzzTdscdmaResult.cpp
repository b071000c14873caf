// Feeds arbitrary TD-SCDMA target replies to the response builder: the AGC answer (plain or
// extended), the register value, the AFC word and cap ID, the eight TADC values and one band's
// TPC record (plain or V3). Input: a selector byte (which reply, and the AGC form; bit 5: the TPC
// record, bit 6: its V3 form), the reply's bytes (zero-filled when short), then optionally the
// page model as JSON; without one a small model with every member the builder writes. Every
// answer must be a JSON object.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CTdscdmaDataModelResponseBuilder.h"
#include "fuzz/FuzzJsonPage.h"

namespace {

constexpr std::size_t kMaxInputSize = 64 * 1024;
constexpr std::size_t kReplySize = 16;
constexpr std::uint8_t kTpcBit = 0x20;
constexpr std::uint8_t kTpcV3Bit = 0x40;

QJsonObject FuzzTdsMembers(std::initializer_list<const char*> names)
{
    QJsonObject properties;
    for (const char* n : names)
        properties.insert(QLatin1String(n),
                          QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}});
    return QJsonObject{{QStringLiteral("memberProperty"), properties}};
}

// The TPC model's data groups with every member the builder writes; the V3 one has the power
// offsets in group4 and its tables one group later.
QJsonObject FuzzTdsTpcModel(bool v3)
{
    QJsonObject data{{QStringLiteral("group1"), FuzzTdsMembers({"pdPoint0", "pdPoint1", "pdPoint2"})},
                     {QStringLiteral("group2"),
                      FuzzTdsMembers({"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"})},
                     {QStringLiteral("group3"), FuzzTdsMembers({"maxPower", "vgaDac"})}};
    const int shift = v3 ? 1 : 0;
    if (v3)
        data.insert(QStringLiteral("group4"), FuzzTdsMembers({"wantedPowerOffset", "paMidPowerOffset"}));
    data.insert(QStringLiteral("group%1").arg(4 + shift), FuzzTdsMembers({"paH", "paM", "paL"}));
    data.insert(QStringLiteral("group%1").arg(5 + shift), FuzzTdsMembers({"paH", "paM", "paL"}));
    data.insert(QStringLiteral("group%1").arg(6 + shift), FuzzTdsMembers({"uarfcn", "paH", "paM", "paL"}));
    data.insert(QStringLiteral("group%1").arg(7 + shift), FuzzTdsMembers({"comp"}));
    data.insert(QStringLiteral("group%1").arg(8 + shift), FuzzTdsMembers({"paH", "paM", "paL"}));
    return QJsonObject{{QStringLiteral("calDataIf"), QJsonObject{{QStringLiteral("data"), data}}}};
}

// The page model of the input; false for one that repeats a key (see FuzzJsonPage.h).
bool FuzzTdsPage(const std::uint8_t* data, std::size_t size, std::uint8_t selector, QJsonObject* out)
{
    QJsonObject page;
    if (!FuzzReadJsonPage(data, size, &page))
        return false;
    if (!page.isEmpty()) {
        *out = page;
        return true;
    }
    if ((selector & kTpcBit) != 0) {
        *out = FuzzTdsTpcModel((selector & kTpcV3Bit) != 0);
        return true;
    }
    const auto members = FuzzTdsMembers;
    *out = QJsonObject{
        {QStringLiteral("cmdIf"),
         QJsonObject{{QStringLiteral("response"),
                      QJsonObject{{QStringLiteral("group1"), members({"rssi", "dspPower", "usedGain", "regValue", "initAfcdac",
                                                                      "slope", "capId", "adc"})},
                                  {QStringLiteral("group2"),
                                   members({"adc0", "adc1", "adc2", "adc3", "adc4", "adc5", "adc6", "adc7"})}}}}}};
    return true;
}

void FuzzTdsCheck(const std::string& text)
{
    if (!QJsonDocument::fromJson(QByteArray::fromStdString(text)).isObject())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kMaxInputSize)
        return 0;
    const std::uint8_t selector = data[0];
    const bool tpc = (selector & kTpcBit) != 0;
    std::uint8_t reply[sizeof(STdscdmaUITpcDataByBandV3)] = {};
    const std::size_t replyBytes = std::min(tpc ? sizeof reply : kReplySize, size - 1);
    std::memcpy(reply, data + 1, replyBytes);
    QJsonObject page;
    if (!FuzzTdsPage(data + 1 + replyBytes, size - 1 - replyBytes, selector, &page))
        return 0;
    const CTdscdmaDataModelResponseBuilder builder;
    if (tpc) {
        STdscdmaUITpcDataByBandV3 record{};
        std::memcpy(&record, reply, sizeof record);
        FuzzTdsCheck((selector & kTpcV3Bit) != 0 ? builder.GetTpcDataModelV3(page, record)
                                                 : builder.GetTpcDataModel(page, record.data));
        return 0;
    }
    switch (selector % 4) {
    case 0: {
        STdscdmaRssiResult result{};
        std::memcpy(&result, reply, sizeof result);
        FuzzTdsCheck(builder.GetRssiDataModel(page, (selector & 0x10) != 0, result));
        break;
    }
    case 1: {
        std::uint16_t value = 0;
        std::memcpy(&value, reply, sizeof value);
        FuzzTdsCheck(builder.GetBBRegDataModel(page, value));
        break;
    }
    case 2: {
        std::uint32_t word = 0;
        std::uint32_t capId = 0;
        std::memcpy(&word, reply, sizeof word);
        std::memcpy(&capId, reply + 4, sizeof capId);
        FuzzTdsCheck(builder.GetAfcDataModel(page, word, capId));
        break;
    }
    default: {
        std::array<std::uint16_t, 8> adc{};
        std::memcpy(adc.data(), reply, kReplySize);
        FuzzTdsCheck(builder.GetTadcDataModel(page, adc));
        break;
    }
    }
    return 0;
}
