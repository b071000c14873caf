// Feeds arbitrary route calculation answers to the continuous-RX route results of V2/V3 and V5.
// Input: a selector byte (bit 0: V5; bits 1-3: the carrier counts the page asked for; bits 4-7:
// the MIMO selections), then the answer record's bytes (zero-filled when short). Whatever status,
// counts, port texts or eLNA types an answer holds, a model reads only its record: each record
// lives in a heap block of exactly its size, so a read past a port field or a table is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <QJsonArray>
#include <QJsonObject>

#include "Controller/CLteDataModelResponseBuilder.h"

namespace {

constexpr std::size_t kMaxInputSize = 1024;
const char* const kCounts[] = {"0", "1", "2", "3", "4", "5", "255", "260"};
const char* const kSelections[] = {"2X2 (1st)", "2X2 (2nd)", "", "4X4"};

QJsonObject Group(const char* const* names, int count, int carriers)
{
    QJsonObject properties;
    for (int i = 0; i < count; ++i)
        for (int n = 1; n <= carriers; ++n)
            properties.insert(QLatin1String(names[i]) + QString::number(n),
                              QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}});
    return QJsonObject{{QStringLiteral("memberProperty"), properties}};
}

QJsonObject PageOf(std::uint8_t selector)
{
    static const char* const kTx[] = {"totalRouteNumC", "compRouteNumC", "feRouteNumC", "txPortC", "stxC"};
    static const char* const kRx[] = {"totalRouteNumC", "compRouteNumC", "feRouteNumC", "rxmPortC",
                                      "rxdPortC",       "srxC",          "rxmElnaTypeC", "rxdElnaTypeC"};
    QJsonObject selProperties;
    QJsonObject selValues;
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("mimoSelC%1").arg(n);
        selProperties.insert(name, QJsonObject{{QStringLiteral("trait"),
                                                QJsonObject{{QStringLiteral("dataType"), QStringLiteral("list")},
                                                            {QStringLiteral("value"), QJsonArray{"2X2 (1st)", "2X2 (2nd)"}}}}});
        selValues.insert(name, QLatin1String(kSelections[((selector >> 4) + n) % 4]));
    }
    const QJsonObject counts{{QStringLiteral("memberValue"),
                              QJsonObject{{QStringLiteral("txCcNum"), QLatin1String(kCounts[(selector >> 1) & 7])},
                                          {QStringLiteral("rxCcNum"), QLatin1String(kCounts[((selector >> 1) + 3) & 7])}}}};
    return QJsonObject{
        {QStringLiteral("cmdIf"),
         QJsonObject{{QStringLiteral("request"),
                      QJsonObject{{QStringLiteral("group2"), counts},
                                  {QStringLiteral("group6"), QJsonObject{{QStringLiteral("groupType"), 1},
                                                                         {QStringLiteral("memberProperty"), selProperties},
                                                                         {QStringLiteral("memberValue"), selValues}}}}},
                     {QStringLiteral("response"), QJsonObject{{QStringLiteral("group1"), Group(kTx, 5, 3)},
                                                              {QStringLiteral("group2"), Group(kRx, 8, 4)},
                                                              {QStringLiteral("group3"), Group(kRx, 8, 4)}}}}}};
}

template <typename Record>
std::unique_ptr<Record> RecordOf(const std::uint8_t* data, std::size_t size)
{
    auto record = std::make_unique<Record>();
    std::memset(record.get(), 0, sizeof(Record));
    std::memcpy(record.get(), data, size < sizeof(Record) ? size : sizeof(Record));
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kMaxInputSize)
        return 0;
    const std::uint8_t selector = data[0];
    const CLteDataModelResponseBuilder builder;
    if ((selector & 1) != 0)
        builder.GetContRxCalculateRouteDataModelV5(
            PageOf(selector), *RecordOf<ERfTestCmd_GetTxRxRouteInfoV5_CnfParam>(data + 1, size - 1));
    else
        builder.GetContRxCalculateRouteDataModelV2(PageOf(selector),
                                                   *RecordOf<ERfTestResultGetTxRxRouteInfo>(data + 1, size - 1));
    return 0;
}
