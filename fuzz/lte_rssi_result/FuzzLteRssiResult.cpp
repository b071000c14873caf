// Feeds arbitrary target replies to the RSSI and RX gain-search result models of every
// generation. Input: a selector byte (generation, antenna selection or command outcome, and the
// request's route and CAL type), the reply record's bytes (zero-filled when short), then
// optionally the page model as JSON. Whatever count a reply claims, a model reads only its
// record: each record lives in a heap block of exactly its size, so a read past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "fuzz/FuzzJsonPage.h"

namespace {

constexpr std::size_t kMaxInputSize = 64 * 1024;

const char* const kCalTypes[] = {"Simultaneously", "Partial-On Path 0", "Partial-On Path 1", "Partial-On Path0",
                                 "Partial-On Path1", ""};
const char* const kRoutes[] = {"0", "95", "96", "511", "512", "x"};

// The page a reply is written into: the input's model when it holds one (and repeats no key),
// else a small model with every response member the builders write.
QJsonObject PageOf(const std::uint8_t* data, std::size_t size, std::uint8_t selector)
{
    QJsonObject page;
    if (FuzzReadJsonPage(data, size, &page) && !page.isEmpty())
        return page;
    QJsonObject values{{QStringLiteral("route"), QLatin1String(kRoutes[selector % 6])},
                       {QStringLiteral("calType"), QLatin1String(kCalTypes[(selector / 6) % 6])},
                       {QStringLiteral("routeType"), (selector & 0x80) != 0 ? QStringLiteral("(Band 1) Type 2")
                                                                            : QStringLiteral("(Band 1) Type 1")}};
    QJsonObject response;
    const QStringList members{QStringLiteral("dlFrequency"), QStringLiteral("mainRSSI"), QStringLiteral("divRSSI"),
                              QStringLiteral("dlFreq"), QStringLiteral("mainRssi"), QStringLiteral("divRssi"),
                              QStringLiteral("RssiM"), QStringLiteral("RssiD"), QStringLiteral("rssiMain"),
                              QStringLiteral("rssiDiv"), QStringLiteral("gainModeP0"), QStringLiteral("gainModeP1"),
                              QStringLiteral("advisedDlPower"), QStringLiteral("adviseDlPower"),
                              QStringLiteral("rfGainP0M"), QStringLiteral("digGainP1D"), QStringLiteral("path0MainRfGain"),
                              QStringLiteral("path1DivGainIdx")};
    for (int g = 1; g <= 5; ++g) {
        QJsonObject properties;
        QJsonObject sent;
        for (const QString& m : members) {
            properties.insert(m, QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}});
            sent.insert(m, QStringLiteral("1.5"));
        }
        response.insert(QStringLiteral("group%1").arg(g), QJsonObject{{QStringLiteral("memberProperty"), properties},
                                                                      {QStringLiteral("memberValue"), sent}});
    }
    return QJsonObject{
        {QStringLiteral("cmdIf"),
         QJsonObject{{QStringLiteral("request"),
                      QJsonObject{{QStringLiteral("group1"), QJsonObject{{QStringLiteral("memberValue"), values}}}}},
                     {QStringLiteral("response"), response}}}};
}

// The reply record in a block of its own size, filled from the input.
template <typename Record>
std::unique_ptr<Record> RecordOf(const std::uint8_t*& data, std::size_t& size)
{
    auto record = std::make_unique<Record>();
    std::memset(record.get(), 0, sizeof(Record));
    const std::size_t n = size < sizeof(Record) ? size : sizeof(Record);
    std::memcpy(record.get(), data, n);
    data += n;
    size -= n;
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > kMaxInputSize)
        return 0;
    const std::uint8_t kind = data[0];
    const std::uint8_t selector = data[1];
    data += 2;
    size -= 2;
    const CLteDataModelResponseBuilder b;
    switch (kind % 10) {
    case 0: {
        const auto r = RecordOf<ERfTestResultRSSI>(data, size);
        QJsonObject page = PageOf(data, size, selector);
        b.UpdateRssiResult(page, *r);
        break;
    }
    case 1: {
        const auto r = RecordOf<ERfTestResultRSSI>(data, size);
        QJsonObject page = PageOf(data, size, selector);
        b.UpdateRssiResultsDataModelV1(page, *r, selector % 4);
        break;
    }
    case 2: {
        const auto r = RecordOf<ERfTestResultRSSI_CaMode>(data, size);
        QJsonObject page = PageOf(data, size, selector);
        b.UpdateRssiCaResultsDataModelV1(page, *r, selector % 4);
        break;
    }
    case 3: {
        const auto r = RecordOf<ERfTestResultRSSIV2>(data, size);
        b.UpdateRssiResultsDataModelV2(PageOf(data, size, selector), *r);
        break;
    }
    case 4: {
        const auto r = RecordOf<ERfTestCmd_StartRssiV3_CnfParam_T>(data, size);
        b.UpdateRssiResultsDataModelV3(PageOf(data, size, selector), *r);
        break;
    }
    case 5: {
        const auto r = RecordOf<ERfTestCmd_StartRssiV3_CnfParam_T>(data, size);
        b.UpdateRssiResultsDataModelV5(PageOf(data, size, selector), *r);
        break;
    }
    case 6: {
        const auto r = RecordOf<MMRfTestResultRssiV7>(data, size);
        QJsonObject page = PageOf(data, size, selector);
        b.UpdateRssiResultsDataModelV7(page, *r, (selector & 0x40) != 0);
        break;
    }
    case 7: {
        const auto r = RecordOf<ERfTestCmd_GetRxGainInfoV3_CnfParam_T>(data, size);
        b.GetRssiSeqSrhDataModelV3(PageOf(data, size, selector), *r);
        break;
    }
    case 8: {
        const auto r = RecordOf<ERfTestCmd_GetRxGainInfoV5_CnfParam>(data, size);
        b.GetRssiSeqSrhDataModelV5(PageOf(data, size, selector), *r);
        break;
    }
    default: {
        const auto r = RecordOf<MMRfTestResultRxGainInfoV7>(data, size);
        b.GetRssiSeqSrhDataModelV7(PageOf(data, size, selector), *r, (selector & 0x40) != 0);
        break;
    }
    }
    return 0;
}
