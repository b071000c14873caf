// The plug-in's 3GPP band table against the UARFCN rules of TS 25.101, typed here from the
// standard's frequencies and offsets rather than from the table: the general channels are
// N = 5 x (F - offset) for the first and last carrier centre of the band, and the additional
// channels the same with their own offset, every 5 MHz between their first and last centre.
#include <cmath>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include "testsupport/QuilTestPaths.h"

namespace {

struct TableSDirection {
    double first, last, offset;  // MHz: first and last general carrier centre, UARFCN offset
    double addFirst, addLast, addOffset;  // additional channels (addFirst 0: none)
    double addStep;
    std::initializer_list<double> addList;  // additional channels at irregular centres
};

struct TableSBand {
    int band;
    TableSDirection uplink, downlink;
};

int TableUarfcn(double f, double offset)
{
    return int(std::lround(5.0 * (f - offset)));
}

QString TableAdditional(const TableSDirection& d)
{
    QStringList channels;
    if (d.addList.size() != 0) {
        for (double f : d.addList)
            channels << QString::number(TableUarfcn(f, d.addOffset));
    } else if (d.addFirst != 0) {
        for (double f = d.addFirst; f <= d.addLast + 0.01; f += d.addStep)
            channels << QString::number(TableUarfcn(f, d.addOffset));
    }
    return channels.join(QLatin1Char(','));
}

TEST(WcdmaBandTableTest, EveryBandHasTheChannelsOfTheStandard)
{
    // TS 25.101 (release 14), operating bands I to XIV and XIX.
    const TableSBand bands[] = {
        {1, {1922.4, 1977.6, 0, 0, 0, 0, 0, {}}, {2112.4, 2167.6, 0, 0, 0, 0, 0, {}}},
        {2, {1852.4, 1907.6, 0, 1852.5, 1907.5, 1850.1, 5, {}}, {1932.4, 1987.6, 0, 1932.5, 1987.5, 1850.1, 5, {}}},
        {3, {1712.4, 1782.6, 1525, 0, 0, 0, 0, {}}, {1807.4, 1877.6, 1575, 0, 0, 0, 0, {}}},
        {4, {1712.4, 1752.6, 1450, 1712.5, 1752.5, 1380.1, 5, {}}, {2112.4, 2152.6, 1805, 2112.5, 2152.5, 1735.1, 5, {}}},
        {5, {826.4, 846.6, 0, 0, 0, 670.1, 0, {826.5, 827.5, 831.5, 832.5, 837.5, 842.5}},
         {871.4, 891.6, 0, 0, 0, 670.1, 0, {871.5, 872.5, 876.5, 877.5, 882.5, 887.5}}},
        {6, {832.4, 837.6, 0, 0, 0, 670.1, 0, {832.5, 837.5}}, {877.4, 882.6, 0, 0, 0, 670.1, 0, {877.5, 882.5}}},
        {7, {2502.4, 2567.6, 2100, 2502.5, 2567.5, 2030.1, 5, {}}, {2622.4, 2687.6, 2175, 2622.5, 2687.5, 2105.1, 5, {}}},
        {8, {882.4, 912.6, 340, 0, 0, 0, 0, {}}, {927.4, 957.6, 340, 0, 0, 0, 0, {}}},
        {9, {1752.4, 1782.4, 0, 0, 0, 0, 0, {}}, {1847.4, 1877.4, 0, 0, 0, 0, 0, {}}},
        {10, {1712.4, 1767.6, 1135, 1712.5, 1767.5, 1075.1, 5, {}}, {2112.4, 2167.6, 1490, 2112.5, 2167.5, 1430.1, 5, {}}},
        {11, {1430.4, 1445.4, 733, 0, 0, 0, 0, {}}, {1478.4, 1493.4, 736, 0, 0, 0, 0, {}}},
        {12, {701.4, 713.6, -22, 0, 0, -39.9, 0, {701.5, 706.5, 707.5, 712.5, 713.5}},
         {731.4, 743.6, -37, 0, 0, -54.9, 0, {731.5, 736.5, 737.5, 742.5, 743.5}}},
        {13, {779.4, 784.6, 21, 779.5, 784.5, 11.1, 5, {}}, {748.4, 753.6, -55, 748.5, 753.5, -63.9, 5, {}}},
        {14, {790.4, 795.6, 12, 790.5, 795.5, 2.1, 5, {}}, {760.4, 765.6, -63, 760.5, 765.5, -72.9, 5, {}}},
        {19, {832.4, 842.6, 770, 832.5, 842.5, 755.1, 5, {}}, {877.4, 887.6, 735, 877.5, 887.5, 720.1, 5, {}}},
    };
    QFile file(quiltest::SourceDir() + QString::fromUtf8("/plugins/wcdma_radio_bench/Resource/Wcdma3gpp.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object().value(QString::fromUtf8("operatingBand")).toObject();
    ASSERT_EQ(table.size(), 19);
    for (const TableSBand& b : bands) {
        const QJsonObject row = table.value(QString::number(b.band)).toObject();
        const std::pair<const char*, const TableSDirection*> sides[] = {{"uplink", &b.uplink}, {"downlink", &b.downlink}};
        for (const auto& side : sides) {
            const QJsonObject d = row.value(QLatin1String(side.first)).toObject();
            EXPECT_EQ(d.value(QString::fromUtf8("low")).toInt(), TableUarfcn(side.second->first, side.second->offset))
                << b.band << side.first;
            EXPECT_EQ(d.value(QString::fromUtf8("high")).toInt(), TableUarfcn(side.second->last, side.second->offset))
                << b.band << side.first;
            EXPECT_EQ(d.value(QString::fromUtf8("additional")).toString(), TableAdditional(*side.second))
                << b.band << side.first;
        }
    }
    // Bands 15 to 18 have no channels.
    for (int band = 15; band <= 18; ++band)
        for (const char* side : {"uplink", "downlink"}) {
            const QJsonObject d = table.value(QString::number(band)).toObject().value(QLatin1String(side)).toObject();
            EXPECT_EQ(d.value(QString::fromUtf8("low")).toInt(), -1) << band;
            EXPECT_EQ(d.value(QString::fromUtf8("high")).toInt(), -1) << band;
            EXPECT_FALSE(d.contains(QString::fromUtf8("additional"))) << band;
        }
}

}  // namespace
