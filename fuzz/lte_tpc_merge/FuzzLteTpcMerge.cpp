// Feeds arbitrary bytes, read as a TPC or APT profile page's JSON model, through the TPC merges:
// the page into the band, route and APT records, the shown rows merged over a stored record,
// and stored records (filled from the input's bytes) back into the page model. Whatever the
// page holds (temperature indexes outside the tables, column counts beyond a record, texts
// that are no numbers), nothing reads or writes outside a record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "Controller/LteTpcLayouts.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"

namespace {

constexpr std::size_t kMaxInputSize = 256 * 1024;

// A stored record made of the input's bytes, repeated.
template <typename Record>
Record StoredFrom(const std::uint8_t* data, std::size_t size)
{
    Record record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof(Record) && size > 0; ++i)
        bytes[i] = data[(i * 7) % size];
    return record;
}

template <typename Record>
void Touch(const Record& record)
{
    const auto* bytes = reinterpret_cast<const volatile std::uint8_t*>(&record);
    unsigned sum = 0;
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        sum += bytes[i];
    (void)sum;
}

// The relays' merge: the page's rows over the stored record, for the page's temperature rows
// when they name rows of the tables (the relays refuse others).
template <typename Record>
void Merge(const lte_tpc::SLayout& layout, const Record& stored, Record fresh, QJsonObject page)
{
    const int paGainRow = GetJsonIntByPath(page, QStringLiteral("calDataIf.config.group1.memberValue.paGainTempIdx")) - 1;
    const int pdRow = GetJsonIntByPath(page, QStringLiteral("calDataIf.config.group1.memberValue.pdTempIdx")) - 1;
    if (!lte_tpc::IsTemperatureRow(paGainRow) || !lte_tpc::IsTemperatureRow(pdRow))
        return;
    lte_tpc::KeepOtherRows(layout, reinterpret_cast<const std::uint8_t*>(&stored), reinterpret_cast<std::uint8_t*>(&fresh),
                           paGainRow, pdRow);
    Touch(fresh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInputSize)
        return 0;
    // Qt 5.15's JSON reader leaks the values a repeated key replaces: such a page stops here, as
    // the model checker stops at it.
    if (!DuplicateJsonKeys(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)))
             .isEmpty())
        return 0;
    const QJsonObject page =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), int(size))).object();
    const CLteCoreCmdBuilder builder;
    const CLteCoreCmdBuilderV7 builderV7;
    const CLteDataModelResponseBuilder models;

    // The input's size picks one record form (band, route V2, route V3, APT), so each run is
    // short on pages of tens of kilobytes; the mutations move every seed through all four.
    switch (size % 4) {
    case 0: {
        const auto band = StoredFrom<SLteTpcBandRecord>(data, size);
        Merge(lte_tpc::kBandLayout, band, builder.GetTpcCalDataCmd(page), page);
        (void)models.GetTpcDataModel(page, band);
        break;
    }
    case 1: {
        const auto routeV2 = StoredFrom<SLteTpcRouteRecordV2>(data, size);
        Merge(lte_tpc::kRouteLayoutV2, routeV2, builder.GetTpcCalDataCmdV2(page), page);
        (void)models.GetTpcDataModelV2(page, routeV2);
        break;
    }
    case 2: {
        const auto routeV3 = StoredFrom<SLteTpcRouteRecordV3>(data, size);
        Merge(lte_tpc::kRouteLayoutV3, routeV3, builder.GetTpcCalDataCmdV3(page), page);
        (void)models.GetTpcDataModelV3(page, routeV3, 3);
        (void)models.GetTpcDataModelV3(page, routeV3, 4);
        break;
    }
    default: {
        const auto apt = StoredFrom<SAptProfileRecord>(data, size);
        Touch(builderV7.GetAptCalDataCmdV7(apt, page));
        (void)CLteDataModelResponseBuilderV7().GetAptDataModelV7(page, apt);
        break;
    }
    }
    return 0;
}
