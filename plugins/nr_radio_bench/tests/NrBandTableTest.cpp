// The NR band table ":/Nr3gpp.json" against the NR operating bands of TS 38.101-1 (FR1) and its
// maximum transmission bandwidth configurations, typed here on their own.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"

namespace nr_band_table_test {

// A table that cannot be opened or parsed gives an empty object instead of ending the test here,
// so the callers' own checks on size and values fail as well.
QJsonObject Table()
{
    CNrBenchCore::GetInstance();  // takes the resources in
    QFile file(QString::fromUtf8(":/Nr3gpp.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Band, duplex, uplink and downlink edges in MHz (0, 0: no such direction).
struct SBand {
    int band;
    const char* duplex;
    double ulLow, ulHigh, dlLow, dlHigh;
};
// A TDD band has the same edges in both directions. The supplementary bands have one direction
// only: SDL rows have no uplink and SUL rows no downlink.
const SBand kBands[] = {
    {1, "FDD", 1920, 1980, 2110, 2170},   {2, "FDD", 1850, 1910, 1930, 1990},   {3, "FDD", 1710, 1785, 1805, 1880},
    {5, "FDD", 824, 849, 869, 894},       {7, "FDD", 2500, 2570, 2620, 2690},   {8, "FDD", 880, 915, 925, 960},
    {12, "FDD", 699, 716, 729, 746},      {20, "FDD", 832, 862, 791, 821},      {25, "FDD", 1850, 1915, 1930, 1995},
    {28, "FDD", 703, 748, 758, 803},      {34, "TDD", 2010, 2025, 2010, 2025},  {38, "TDD", 2570, 2620, 2570, 2620},
    {39, "TDD", 1880, 1920, 1880, 1920},  {40, "TDD", 2300, 2400, 2300, 2400},  {41, "TDD", 2496, 2690, 2496, 2690},
    {50, "TDD", 1432, 1517, 1432, 1517},  {51, "TDD", 1427, 1432, 1427, 1432},  {66, "FDD", 1710, 1780, 2110, 2200},
    {70, "FDD", 1695, 1710, 1995, 2020},  {71, "FDD", 663, 698, 617, 652},      {74, "FDD", 1427, 1470, 1475, 1518},
    {75, "SDL", 0, 0, 1432, 1517},        {76, "SDL", 0, 0, 1427, 1432},        {77, "TDD", 3300, 4200, 3300, 4200},
    {78, "TDD", 3300, 3800, 3300, 3800},  {79, "TDD", 4400, 5000, 4400, 5000},  {80, "SUL", 1710, 1785, 0, 0},
    {81, "SUL", 880, 915, 0, 0},          {82, "SUL", 832, 862, 0, 0},          {83, "SUL", 703, 748, 0, 0},
    {84, "SUL", 1920, 1980, 0, 0},        {86, "SUL", 1710, 1780, 0, 0},
};

TEST(NrBandTableTest, TheOperatingBandsAreThoseOfTheStandard)
{
    const QJsonObject bands = Table().value(QString::fromUtf8("operatingBand")).toObject();
    // The equal count, together with the lookup of each of the 32 different keys below, proves
    // that the table holds no band beyond these.
    EXPECT_EQ(bands.size(), int(sizeof kBands / sizeof kBands[0]));
    for (const SBand& b : kBands) {
        const QString key = QString::fromUtf8("n%1").arg(b.band);
        SCOPED_TRACE(key.toStdString());
        const QJsonObject e = bands.value(key).toObject();
        // An unknown band ends the test here, since the checks after it would only compare its
        // numbers with 0.
        ASSERT_FALSE(e.isEmpty());
        EXPECT_EQ(e.value(QString::fromUtf8("duplex")).toString(), QLatin1String(b.duplex));
        // The table is in kHz, the rows above in MHz: 2110 becomes 2110000. An absent number reads
        // as 0, so an SDL band passes whether its uplink is left out or holds zeros.
        const auto khz = [](double mhz) { return qint64(mhz * 1000); };
        const QJsonObject ul = e.value(QString::fromUtf8("uplink")).toObject();
        const QJsonObject dl = e.value(QString::fromUtf8("downlink")).toObject();
        EXPECT_EQ(ul.value(QString::fromUtf8("low")).toVariant().toLongLong(), khz(b.ulLow));
        EXPECT_EQ(ul.value(QString::fromUtf8("high")).toVariant().toLongLong(), khz(b.ulHigh));
        EXPECT_EQ(dl.value(QString::fromUtf8("low")).toVariant().toLongLong(), khz(b.dlLow));
        EXPECT_EQ(dl.value(QString::fromUtf8("high")).toVariant().toLongLong(), khz(b.dlHigh));
        // The distance is the low downlink edge less the low uplink edge: n1 gives 2110000 -
        // 1920000 = 190000 and a TDD band 0. It is negative for n20, whose downlink lies below its
        // uplink (791000 - 832000 = -41000). With one direction only, the other edge counts as 0,
        // so n80 gives -1710000.
        EXPECT_EQ(e.value(QString::fromUtf8("diffFreqInTxRx")).toVariant().toLongLong(), khz(b.dlLow) - khz(b.ulLow));
    }
}

TEST(NrBandTableTest, ResourceBlocksFollowTheMaximumTransmissionBandwidths)
{
    const QJsonObject table = Table();
    EXPECT_EQ(table.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("3GPP"));
    EXPECT_EQ(table.value(QString::fromUtf8("releaseVersion")).toString(), QString::fromUtf8("14.3.0"));
    // N_RB per spacing and channel bandwidth (MHz).
    struct SRb {
        int scs, mhz, rb;
    };
    // The key needs the spacing as well as the RB count, because a count alone is ambiguous: 106
    // RB is 20 MHz at 15 kHz but 40 MHz at 30 kHz.
    const SRb kRbs[] = {{15, 5, 25},  {15, 10, 52},  {15, 15, 79},  {15, 20, 106}, {15, 25, 133}, {15, 30, 160},
                        {15, 40, 216}, {15, 50, 270}, {30, 5, 11},   {30, 10, 24},  {30, 15, 38},  {30, 20, 51},
                        {30, 25, 65}, {30, 30, 78},  {30, 40, 106}, {30, 50, 133}, {30, 60, 162}, {30, 80, 217},
                        {30, 100, 273}, {60, 10, 11}, {60, 15, 18}, {60, 20, 24},  {60, 25, 31},  {60, 30, 38},
                        {60, 40, 51}, {60, 50, 65},  {60, 60, 79},  {60, 80, 107}, {60, 100, 135}};
    const QJsonObject bw = table.value(QString::fromUtf8("BandwidthBySscRb")).toObject();
    // With 29 different keys looked up below, an equal size rules out extra entries.
    EXPECT_EQ(bw.size(), int(sizeof kRbs / sizeof kRbs[0]));
    for (const SRb& r : kRbs)
        EXPECT_EQ(bw.value(QString::fromUtf8("%1kHz,%2 RB").arg(r.scs).arg(r.rb)).toInt(), r.mhz * 1000) << r.scs << r.rb;

    // Every band is in every band table, and each RB count its bands list has a bandwidth.
    const QJsonObject rbs = table.value(QString::fromUtf8("RBNumByBandSCS")).toObject();
    EXPECT_EQ(rbs.size(), 83);
    const QJsonObject scs = table.value(QString::fromUtf8("SCSkHzByBand")).toObject();
    for (const SBand& b : kBands) {
        const QString key = QString::fromUtf8("n%1").arg(b.band);
        EXPECT_TRUE(table.value(QString::fromUtf8("BandWidthByBand")).toObject().contains(key)) << b.band;
        // The two tables are joined through their keys: "n78" and "30kHz" find the list
        // "n78,30kHz", and its entry "273 RB" must exist in the bandwidth table as "30kHz,273 RB".
        for (const QJsonValue& s : scs.value(key).toArray()) {
            const QJsonArray list = rbs.value(key + QLatin1Char(',') + s.toString()).toArray();
            EXPECT_FALSE(list.isEmpty()) << b.band;
            for (const QJsonValue& rb : list)
                EXPECT_TRUE(bw.contains(s.toString() + QLatin1Char(',') + rb.toString())) << b.band;
        }
    }
    // The last entry is the widest one, 273 RB being 100 MHz at 30 kHz. A spacing that a band does
    // not have gets no key at all instead of an empty list.
    EXPECT_EQ(rbs.value(QString::fromUtf8("n78,30kHz")).toArray().last().toString(), QString::fromUtf8("273 RB"));
    EXPECT_FALSE(rbs.contains(QString::fromUtf8("n5,60kHz")));
}

}  // namespace nr_band_table_test
