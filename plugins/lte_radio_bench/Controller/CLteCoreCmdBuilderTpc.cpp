// The TPC page's records (band record, V2 and V3 route records) built from the page model, by
// the layout rows of LteTpcLayouts.h. The V7 APT profile page has its own builder
// (CLteCoreCmdBuilderAptV7.cpp).
#include <cmath>
#include <cstring>
#include <type_traits>

#include <QJsonArray>
#include <QLoggingCategory>

#include "Controller/CLteCoreCmdBuilder.h"
#include "framework/model/CRequestReader.h"
#include "Controller/LteRecordFields.h"
#include "Controller/LteTpcLayouts.h"
#include "framework/v7/TxProfileModelText.h"
#include "Controller/LteLogging.h"


namespace {

using lte_tpc::SLayout;

const QString kConfig = QStringLiteral("calDataIf.config.group1.memberValue.");

using tx_profile_text::DataValuePath;

// Single-precision text scaled to 1/32 units (exact in either precision: 32 is a power of two).
std::int64_t FloatTimes32(const QString& text)
{
    return CRequestReader::Truncate(double(text.toFloat()) * 32.0);
}

// A power in tenths of a dB, toward zero. A text that is a whole number of tenths ("25.9",
// "-4.6", as the page shows every value it read) is that number exactly: in single precision
// 25.9 lies just below it, and every write lost a tenth.
std::int64_t Tenths(const QString& text)
{
    const double tenths = text.toDouble() * 10.0;
    const double nearest = std::round(tenths);
    if (std::isfinite(tenths) && std::fabs(tenths - nearest) < 1e-6)
        return CRequestReader::Truncate(nearest);
    return CRequestReader::Truncate(double(text.toFloat()) * 10.0);
}

// Fills out (layout.size bytes) from the page; logName names the route builders' debug lines.
void FillTpcRecord(const SLayout& layout, QJsonObject page, std::uint8_t* out, const char* logName)
{
    std::memset(out, 0, layout.size);
    CRequestReader reader(std::move(page));
    const auto store = [&](int offset, int width, std::int64_t value) {
        StoreLe(out, layout.size, static_cast<std::size_t>(offset), width, value);
    };
    const int paGainRow = reader.Integer(kConfig + QStringLiteral("paGainTempIdx")) - 1;
    const int pdRow = reader.Integer(kConfig + QStringLiteral("pdTempIdx")) - 1;

    if (layout.band != lte_tpc::kNone) {
        const int band = reader.Integer(kConfig + QStringLiteral("band"));
        const int route = reader.Integer(kConfig + QStringLiteral("txRoute"));
        store(layout.band, 2, band);
        store(layout.txRoute, 2, route);
        store(layout.pathFlags, 2,
              CLteCoreCmdBuilder::GetRoutePathTypeFlags(reader.Text(kConfig + QStringLiteral("routePathType"))));
        qCDebug(lcLteTpcBuilder).noquote() << QLatin1String(logName) + QStringLiteral("-----------------bandIndex")
                                           << std::uint16_t(band);
        qCDebug(lcLteTpcBuilder).noquote() << QLatin1String(logName) + QStringLiteral("-----------------routeIndex")
                                           << std::uint16_t(route);
    }

    store(layout.paControlLevel, 1, reader.Integer(DataValuePath(1, QStringLiteral("paControlLevel"))));
    const char* const hysteresis[4] = {"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"};
    for (int i = 0; i < 4; ++i)
        store(layout.hysteresis[i], 2, FloatTimes32(reader.Text(DataValuePath(1, QLatin1String(hysteresis[i])))));

    if (layout.pgaGroup != 0) {
        store(layout.pga12aPaGain, 2, FloatTimes32(reader.Text(DataValuePath(layout.pgaGroup, QStringLiteral("pga12aPaGain")))));
        store(layout.pga12bPaGain, 2, FloatTimes32(reader.Text(DataValuePath(layout.pgaGroup, QStringLiteral("pga12bPaGain")))));
        const auto* bytes = out;
        qCDebug(lcLteTpcBuilder).noquote() << QLatin1String(logName) + QStringLiteral("-------hysteresisStart0----------")
                                           << lte_tpc::S16At(bytes, std::size_t(layout.hysteresis[0]));
        qCDebug(lcLteTpcBuilder).noquote() << QLatin1String(logName) + QStringLiteral("-------hysteresisStart1----------")
                                           << lte_tpc::S16At(bytes, std::size_t(layout.hysteresis[2]));
    }

    for (int i = 0; i < lte_tpc::kPaLevels; ++i) {
        const QString n = QString::number(i);
        store(layout.paMode + i, 1, reader.Position(DataValuePath(2, QStringLiteral("paMode") + n)));
        store(layout.pRf + 2 * i, 2, Tenths(reader.Text(DataValuePath(3, QStringLiteral("pRf") + n))));
        store(layout.paGain + 2 * i, 2, FloatTimes32(reader.Text(DataValuePath(4, QStringLiteral("paGain") + n))));
        store(layout.dc2dcLevel + i, 1, reader.Position(DataValuePath(5, QStringLiteral("dc2dcLevel") + n)) + 1);
        store(layout.vBiasDac + 2 * i, 2, reader.Integer(DataValuePath(6, QStringLiteral("vBiasDac") + n)));
        if (layout.vm0 != lte_tpc::kNone) {
            store(layout.vm0 + i, 1, reader.Integer(DataValuePath(7, QStringLiteral("vm0") + n)));
            store(layout.vm1 + i, 1, reader.Integer(DataValuePath(8, QStringLiteral("vm1") + n)));
        }
    }

    store(layout.normalTempIndex, 1, reader.Integer(DataValuePath(layout.calDataGroup, QStringLiteral("normalTempIndex"))) - 1);
    const char* const losses[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int i = 0; i < 3; ++i)
        store(layout.couplerLoss[i], 2, FloatTimes32(reader.Text(DataValuePath(layout.calDataGroup, QLatin1String(losses[i])))));

    // The tables: every point's UL frequency, and the shown row of each temperature table.
    const auto arrays = [&](int group, const char* const (&names)[3], QJsonArray (&into)[3]) {
        for (int i = 0; i < 3; ++i)
            into[i] = reader.Value(DataValuePath(group, QLatin1String(names[i]))).toArray();
    };
    const char* const gainNames[3] = {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"};
    const char* const pdNames[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    QJsonArray gains[3];
    QJsonArray pds[3];
    arrays(layout.paGainGroup, gainNames, gains);
    arrays(layout.pdGroup, pdNames, pds);
    for (int p = 0; p < layout.points; ++p) {
        store(layout.ulFreq + 2 * p, 2, reader.ArrayInteger(DataValuePath(layout.freqGroup, QStringLiteral("ulFreq")), p));
        for (int i = 0; i < 3 && lte_tpc::IsTemperatureRow(paGainRow); ++i)
            store(int(lte_tpc::CellOffset(layout, layout.paGainTables[i], paGainRow, p)), 2,
                  FloatTimes32(ArrayText(gains[i], p)));
    }
    for (int p = 0; p < layout.points && lte_tpc::IsTemperatureRow(pdRow); ++p)
        for (int i = 0; i < 3; ++i)
            store(int(lte_tpc::CellOffset(layout, layout.pdTables[i], pdRow, p)), 2, FloatTimes32(ArrayText(pds[i], p)));
}

template <typename Record>
Record BuildTpcRecord(const SLayout& layout, QJsonObject page, const char* logName)
{
    static_assert(std::is_trivially_copyable<Record>::value, "record");
    std::uint8_t bytes[sizeof(Record)];
    FillTpcRecord(layout, std::move(page), bytes, logName);
    Record record;
    std::memcpy(&record, bytes, sizeof(Record));
    return record;
}

}  // namespace

std::uint8_t CLteCoreCmdBuilder::GetRoutePathTypeCode(const QString& text)
{
    return static_cast<std::uint8_t>(LteRoutePathTypeCode(text));
}

std::uint16_t CLteCoreCmdBuilder::GetRoutePathTypeFlags(const QString& text)
{
    // The code's two bits are the filter and CCA PA flags.
    return static_cast<std::uint16_t>(LteRoutePathTypeCode(text));
}

SLteTpcBandRecord CLteCoreCmdBuilder::GetTpcCalDataCmd(QJsonObject page) const
{
    static_assert(lte_tpc::kBandLayout.size == sizeof(SLteTpcBandRecord), "layout");
    return BuildTpcRecord<SLteTpcBandRecord>(lte_tpc::kBandLayout, std::move(page), "GetTpcCalDataCmd");
}

SLteTpcRouteRecordV2 CLteCoreCmdBuilder::GetTpcCalDataCmdV2(QJsonObject page) const
{
    return BuildTpcRecord<SLteTpcRouteRecordV2>(lte_tpc::kRouteLayoutV2, std::move(page), "GetTpcCalDataCmdV2");
}

SLteTpcRouteRecordV3 CLteCoreCmdBuilder::GetTpcCalDataCmdV3(QJsonObject page) const
{
    return BuildTpcRecord<SLteTpcRouteRecordV3>(lte_tpc::kRouteLayoutV3, std::move(page), "GetTpcCalDataCmd");
}
