// The RX gain search results as the RSSI pages show them (V3, V5 and V7).
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/PageModelFixture.h"

namespace lte_gain_search_model_test {

// A page whose response group members all exist with an empty shown value.
QJsonObject PageWith(const QString& calType, const QString& route, int group, const QStringList& members)
{
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("calType"), calType, {}}, {1, QString::fromUtf8("route"), route, {}}});
    // QJsonObject values are copies, so filling the response in place would leave the page
    // unchanged. The nested objects are taken out here and put back innermost first.
    QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject response = cmdIf.value(QString::fromUtf8("response")).toObject();
    // The V7 tests read group 1, while the V3 and V5 tests read groups 3, 4 and 5. When group is 3
    // it comes up twice, and the second insert replaces the first with the same content.
    for (int g : {group, 3, 4, 5}) {
        QJsonObject properties;
        // Every group gets every member, each with empty text at trait.defaultValue, the place
        // Shown reads. Text found there later was therefore put in by the builder, and a value
        // written to the wrong group leaves the expected one empty.
        for (const QString& m : members)
            properties.insert(m, QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), QString()}}}});
        response.insert(QString::fromUtf8("group%1").arg(g), QJsonObject{{QString::fromUtf8("memberProperty"), properties}});
    }
    cmdIf.insert(QString::fromUtf8("response"), response);
    page.insert(QString::fromUtf8("cmdIf"), cmdIf);
    return page;
}

// Parses the builder's JSON text again and follows the same path that PageWith laid out. toString
// gives empty text for a value that is not a string, so a gain stored as a JSON number would not
// match.
QString Shown(const std::string& model, int group, const char* member)
{
    QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(model)).object();
    return GetJsonValueByPath(object, QString::fromUtf8("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue")
                                          .arg(group)
                                          .arg(QLatin1String(member)))
        .toString();
}

// These are JSON keys and are matched exactly, so their spelling, "Digtal" included, is part of
// the lookup.
const QStringList kV7Members{
    QString::fromUtf8("adviseDlPower"),       QString::fromUtf8("path0MainRfGain"),     QString::fromUtf8("path0DivRfGain"),
    QString::fromUtf8("path1MainRfGain"),     QString::fromUtf8("path1DivRfGain"),      QString::fromUtf8("path0MainDigtalGain"),
    QString::fromUtf8("path0DivDigtalGain"),  QString::fromUtf8("path1MainDigtalGain"), QString::fromUtf8("path1DivDigtalGain"),
    QString::fromUtf8("path0MainGainIdx"),    QString::fromUtf8("path1DivGainIdx")};

TEST(LteGainSearchModelTest, V7ShowsFiveDecimalsAndItsFailureTexts)
{
    const CLteDataModelResponseBuilder builder;
    // Zero-initialised, so a gain or index the test does not set cannot add a stray value.
    MMRfTestResultRxGainInfoV7 both{};
    both.advisedDlPower = -1936;  // -60.5 dBm
    both.isBothPath = 1;
    // Index 0 shows up as path 0 main and index 3 as path 1 div; the different values 3 and 6
    // would expose a swap.
    both.both.gainIdx[0] = 3;
    both.both.gainIdx[3] = 6;
    both.both.gains[2] = -805;  // path 1 main RF gain
    const QJsonObject page = PageWith(QString::fromUtf8("Simultaneously"), QString::fromUtf8("1"), 1, kV7Members);
    std::string model = builder.GetRssiSeqSrhDataModelV7(page, both, true);
    EXPECT_EQ(Shown(model, 1, "adviseDlPower"), QString::fromUtf8("-60.50000"));
    // -805 / 32 = -25.15625, which needs all five decimals.
    EXPECT_EQ(Shown(model, 1, "path1MainRfGain"), QString::fromUtf8("-25.15625"));
    EXPECT_EQ(Shown(model, 1, "path0MainGainIdx"), QString::fromUtf8("3"));
    EXPECT_EQ(Shown(model, 1, "path1DivGainIdx"), QString::fromUtf8("6"));
    // Same page and same result, with only the success flag changed. The struct still holds -805
    // and 6, so the zeros below show that a failed search does not pass its numbers on.
    model = builder.GetRssiSeqSrhDataModelV7(page, both, false);
    EXPECT_EQ(Shown(model, 1, "adviseDlPower"), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Shown(model, 1, "path1MainRfGain"), QString::fromUtf8("0.00000"));
    EXPECT_EQ(Shown(model, 1, "path1DivGainIdx"), QString::fromUtf8("0"));

    // isBothPath stays 0 here, and the gain goes into onePath instead of both.
    MMRfTestResultRxGainInfoV7 one{};
    one.advisedDlPower = -1920;
    one.onePath[0] = 1280;  // RF main 40 dB
    model = builder.GetRssiSeqSrhDataModelV7(PageWith(QString::fromUtf8("Partial-On Path0"), QString::fromUtf8("1"), 1, kV7Members),
                                             one, true);
    EXPECT_EQ(Shown(model, 1, "path0MainRfGain"), QString::fromUtf8("40.00000"));
    EXPECT_EQ(Shown(model, 1, "path1MainRfGain"), QString());  // the other path is not written
    // Still the struct with 1280 in onePath[0], so a failed one-path search must show 0.00000 and
    // not 40.00000. Its power text is "Error", where the both-path failure above gives "ERROR";
    // the comparison is case-sensitive.
    model = builder.GetRssiSeqSrhDataModelV7(PageWith(QString::fromUtf8("Partial-On Path1"), QString::fromUtf8("1"), 1, kV7Members),
                                             one, false);
    EXPECT_EQ(Shown(model, 1, "adviseDlPower"), QString::fromUtf8("Error"));
    EXPECT_EQ(Shown(model, 1, "path1MainRfGain"), QString::fromUtf8("0.00000"));
}

TEST(LteGainSearchModelTest, V3AndV5ShowTheMeasuredPathsGainsWithTwoDecimals)
{
    const QStringList members{QString::fromUtf8("advisedDlPower"), QString::fromUtf8("rfGainP0M"), QString::fromUtf8("rfGainP1M"),
                              QString::fromUtf8("rfGainP1D"), QString::fromUtf8("digGainP1M")};
    const CLteDataModelResponseBuilder builder;
    ERfTestCmd_GetRxGainInfoV3_CnfParam_T v3{};
    v3.advisedDlPower = -1936;
    // 320 / 32 = 10.00 and 64 / 32 = 2.00. The two differ so that each expected text tells which
    // slot it came from.
    v3.gains[0] = 320;  // one path: rf main; both paths: rf P0M
    v3.gains[2] = 64;   // one path: dig main; both paths: rf P1M
    struct SCase {
        const char* route;
        const char* calType;
        const char* p0m;
        const char* p1m;
        const char* dig1m;
    };
    // One v3 result serves all three cases, so only the route and calType decide where a gain
    // lands. gains[2] is shown as rfGainP1M at route 96 but as digGainP1M for path 1 alone.
    const SCase cases[] = {
        {"95", "Simultaneously", "10.00", "0.00", "0.00"},          // below 96: path 0 only
        {"96", "Simultaneously", "10.00", "2.00", "0.00"},          // both paths
        {"100", "Partial-On Path 1", "0.00", "10.00", "2.00"},      // path 1 from the one-path gains
    };
    for (const SCase& c : cases) {
        const std::string model = builder.GetRssiSeqSrhDataModelV3(
            PageWith(QLatin1String(c.calType), QLatin1String(c.route), 3, members), v3);
        // The power is read from group 3, the RF gains from group 4 and the digital gain from
        // group 5.
        EXPECT_EQ(Shown(model, 3, "advisedDlPower"), QString::fromUtf8("-60.5")) << c.route;
        EXPECT_EQ(Shown(model, 4, "rfGainP0M"), QLatin1String(c.p0m)) << c.route << c.calType;
        EXPECT_EQ(Shown(model, 4, "rfGainP1M"), QLatin1String(c.p1m)) << c.route << c.calType;
        EXPECT_EQ(Shown(model, 5, "digGainP1M"), QLatin1String(c.dig1m)) << c.route << c.calType;
    }
    // V5 keeps the two layouts apart and its two-path routes start at 512.
    ERfTestCmd_GetRxGainInfoV5_CnfParam v5{};
    // 96 / 32 = 3.00 can only come from onePath and 160 / 32 = 5.00 only from bothPath, so the
    // shown text names the layout used.
    v5.onePath[0] = 96;
    v5.bothPath[2] = 160;
    std::string model = builder.GetRssiSeqSrhDataModelV5(
        PageWith(QString::fromUtf8("Simultaneously"), QString::fromUtf8("511"), 3, members), v5);
    EXPECT_EQ(Shown(model, 4, "rfGainP0M"), QString::fromUtf8("3.00"));
    model = builder.GetRssiSeqSrhDataModelV5(PageWith(QString::fromUtf8("Simultaneously"), QString::fromUtf8("512"), 3, members), v5);
    EXPECT_EQ(Shown(model, 4, "rfGainP1M"), QString::fromUtf8("5.00"));
    // bothPath[0] is zero; 3.00 here would mean the one-path layout was still being read at route
    // 512.
    EXPECT_EQ(Shown(model, 4, "rfGainP0M"), QString::fromUtf8("0.00"));
}

// The advised DL power (1/32 dB) is shown whole: six significant digits made -1000.03125 dB
// "-1000.03" and 1023.96875 dB "1023.97".
TEST(LteGainSearchModelTest, TheAdvisedDlPowerShowsTheWholeValue)
{
    const QStringList members{QString::fromUtf8("advisedDlPower")};
    const CLteDataModelResponseBuilder builder;
    struct SCase {
        std::int16_t raw;
        const char* shown;
    };
    // 32767 is the largest 16-bit raw value: 32767 / 32 = 1023.96875. The last two rows check that
    // no trailing zeros are added, so -1936 gives "-60.5" here while V7 shows "-60.50000".
    const SCase cases[] = {{-32001, "-1000.03125"}, {32767, "1023.96875"}, {-1936, "-60.5"}, {0, "0"}};
    for (const SCase& c : cases) {
        ERfTestCmd_GetRxGainInfoV3_CnfParam_T v3{};
        v3.advisedDlPower = c.raw;
        ERfTestCmd_GetRxGainInfoV5_CnfParam v5{};
        v5.advisedDlPower = c.raw;
        const QJsonObject page = PageWith(QString::fromUtf8("Simultaneously"), QString::fromUtf8("1"), 3, members);
        EXPECT_EQ(Shown(builder.GetRssiSeqSrhDataModelV3(page, v3), 3, "advisedDlPower"), QLatin1String(c.shown)) << c.raw;
        EXPECT_EQ(Shown(builder.GetRssiSeqSrhDataModelV5(page, v5), 3, "advisedDlPower"), QLatin1String(c.shown)) << c.raw;
    }
}

}  // namespace lte_gain_search_model_test
