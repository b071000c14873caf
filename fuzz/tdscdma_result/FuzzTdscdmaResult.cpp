// Feeds arbitrary TD-SCDMA target replies to the response builder: the AGC answer (plain or
// extended), the register value, the AFC word and cap ID and the eight TADC values. Input: a
// selector byte (which reply, and the AGC form), the reply's bytes (zero-filled when short),
// then optionally the page model as JSON; without one a small model with every member the
// builder writes. Every answer must be a JSON object.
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

// The page model of the input; false for one that repeats a key (see FuzzJsonPage.h).
bool FuzzTdsPage(const std::uint8_t* data, std::size_t size, QJsonObject* out)
{
    QJsonObject page;
    if (!FuzzReadJsonPage(data, size, &page))
        return false;
    if (!page.isEmpty()) {
        *out = page;
        return true;
    }
    auto members = [](std::initializer_list<const char*> names) {
        QJsonObject properties;
        for (const char* n : names)
            properties.insert(QLatin1String(n),
                              QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}});
        return QJsonObject{{QStringLiteral("memberProperty"), properties}};
    };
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
    std::uint8_t reply[kReplySize] = {};
    const std::size_t replyBytes = std::min(kReplySize, size - 1);
    std::memcpy(reply, data + 1, replyBytes);
    QJsonObject page;
    if (!FuzzTdsPage(data + 1 + replyBytes, size - 1 - replyBytes, &page))
        return 0;
    const CTdscdmaDataModelResponseBuilder builder;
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
        std::memcpy(adc.data(), reply, sizeof reply);
        FuzzTdsCheck(builder.GetTadcDataModel(page, adc));
        break;
    }
    }
    return 0;
}
