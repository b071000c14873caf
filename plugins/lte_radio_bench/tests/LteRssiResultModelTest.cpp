// The RSSI results of every generation as the RSSI pages' result tables show them.
#include <functional>

#include <QJsonArray>
#include <QMap>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"

namespace lte_rssi_result_model_test {

const CLteDataModelResponseBuilder kBuilder;

// A result model: request group 1 values, and response members (group -> members) that each
// show an empty text; the response's memberValue holds what the page sent.
QJsonObject ResultPage(const QMap<QString, QString>& request, const QMap<int, QStringList>& response,
                       const QMap<QString, QString>& sent = {})
{
    QJsonObject values;
    for (auto it = request.begin(); it != request.end(); ++it)
        values.insert(it.key(), it.value());
    QJsonObject responseGroups;
    for (auto it = response.begin(); it != response.end(); ++it) {
        QJsonObject properties;
        QJsonObject sentValues;
        for (const QString& m : it.value()) {
            properties.insert(m, QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), QString()}}}});
            if (sent.contains(m))
                sentValues.insert(m, sent.value(m));
        }
        responseGroups.insert(QString::fromUtf8("group%1").arg(it.key()),
                              QJsonObject{{QString::fromUtf8("memberProperty"), properties},
                                          {QString::fromUtf8("memberValue"), sentValues}});
    }
    return QJsonObject{
        {QString::fromUtf8("cmdIf"),
         QJsonObject{{QString::fromUtf8("request"),
                      QJsonObject{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberValue"), values}}}}},
                     {QString::fromUtf8("response"), responseGroups}}}};
}

QJsonValue Shown(const std::string& model, int group, const QString& member)
{
    QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(model)).object();
    return GetJsonValueByPath(object,
                              QString::fromUtf8("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(member));
}

QStringList List(const std::string& model, int group, const QString& member)
{
    QStringList texts;
    for (const QJsonValue& v : Shown(model, group, member).toArray())
        texts << v.toString();
    return texts;
}

QStringList Repeat(const QString& text, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << text;
    return list;
}

const QStringList kV0Members{QString::fromUtf8("dlFrequency"), QString::fromUtf8("mainRSSI"), QString::fromUtf8("divRSSI")};
const QStringList kV1Members{QString::fromUtf8("dlFreq"), QString::fromUtf8("mainRssi"), QString::fromUtf8("divRssi")};
const QStringList kPathMembers{QString::fromUtf8("dlFreq"), QString::fromUtf8("RssiM"), QString::fromUtf8("RssiD")};
const QStringList kGainModes{QString::fromUtf8("gainModeP0"), QString::fromUtf8("gainModeP1"), QString::fromUtf8("advisedDlPower")};
const QStringList kRfGains{QString::fromUtf8("rfGainP0M"), QString::fromUtf8("rfGainP0D"), QString::fromUtf8("rfGainP1M"),
                           QString::fromUtf8("rfGainP1D")};
const QStringList kDigGains{QString::fromUtf8("digGainP0M"), QString::fromUtf8("digGainP0D"), QString::fromUtf8("digGainP1M"),
                            QString::fromUtf8("digGainP1D")};
const QStringList kV7Group1{QString::fromUtf8("gainModeP0"), QString::fromUtf8("gainModeP1"), QString::fromUtf8("adviseDlPower"),
                            QString::fromUtf8("path0MainRfGain")};
const QStringList kV7Path{QString::fromUtf8("dlFrequency"), QString::fromUtf8("rssiMain"), QString::fromUtf8("rssiDiv")};

QJsonObject TwoPathPage(const QString& route, const QString& calType, const QString& routeType = QString())
{
    return ResultPage({{QString::fromUtf8("route"), route}, {QString::fromUtf8("calType"), calType},
                       {QString::fromUtf8("routeType"), routeType}},
                      {{1, kPathMembers}, {2, kPathMembers}, {3, kGainModes}, {4, kRfGains}, {5, kDigGains}},
                      {{QString::fromUtf8("rfGainP0M"), QString::fromUtf8("42.50")}, {QString::fromUtf8("digGainP1D"), QString::fromUtf8("3.25")}});
}

// Each generation's first shown RSSI cell for a raw -805 (1/32 dB), and what a count far above the
// record's slots leaves in the list.
struct SFormatCase {
    const char* name;
    std::function<std::string(int count)> build;  // raw -805 in the first slot of every level
    int group;
    const char* member;
    const char* firstText;
    int entriesForHugeCount;
};

const SFormatCase kFormatCases[] = {
    {"V0", [](int count) {
         ERfTestResultRSSI r{};
         r.count = std::uint8_t(count);
         r.mainRssi[0] = -805;
         QJsonObject model = ResultPage({}, {{1, kV0Members}});
         kBuilder.UpdateRssiResult(model, r);
         return ToCompactModelText(model);
     }, 1, "mainRSSI", "-25.16", 36},
    {"V1", [](int count) {
         ERfTestResultRSSI r{};
         r.count = std::uint8_t(count);
         r.divRssi[0] = -805;
         QJsonObject model = ResultPage({}, {{1, kV1Members}});
         return kBuilder.UpdateRssiResultsDataModelV1(model, r, 2);
     }, 1, "divRssi", "-25.16", 36},
    {"V1 CA", [](int count) {
         ERfTestResultRSSI_CaMode r{};
         r.count = std::uint8_t(count);
         r.sccMainRssi[0] = -805;
         QJsonObject model = ResultPage({}, {{1, kV1Members}, {2, kV1Members}});
         return kBuilder.UpdateRssiCaResultsDataModelV1(model, r, 2);
     }, 2, "mainRssi", "-25.16", 15},
    {"V2", [](int count) {
         ERfTestResultRSSIV2 r{};
         r.count = std::uint8_t(count);
         r.path1RssiDiv[0] = -805;
         return kBuilder.UpdateRssiResultsDataModelV2(TwoPathPage({}, {}, QString::fromUtf8("(Band 1) Type 2")), r);
     }, 2, "RssiD", "-25.16", 15},
    {"V3", [](int count) {
         ERfTestCmd_StartRssiV3_CnfParam_T r{};
         r.count = std::uint8_t(count);
         r.one.rssi[0][0] = -805;
         return kBuilder.UpdateRssiResultsDataModelV3(TwoPathPage(QString::fromUtf8("1"), {}), r);
     }, 1, "RssiM", "-25.16", 5},
    {"V5", [](int count) {
         ERfTestCmd_StartRssiV3_CnfParam_T r{};
         r.count = std::uint8_t(count);
         r.both.rssi[0][2] = -805;
         return kBuilder.UpdateRssiResultsDataModelV5(TwoPathPage(QString::fromUtf8("512"), QString::fromUtf8("Simultaneously")), r);
     }, 2, "RssiM", "-25.16", 5},
    {"V7", [](int) {
         MMRfTestResultRssiV7 r{};
         r.one.rssi[0][0] = -805;
         QJsonObject model = ResultPage({{QString::fromUtf8("calType"), QString::fromUtf8("Partial-On Path0")}},
                                        {{1, kV7Group1}, {2, kV7Path}, {3, kV7Path}});
         return kBuilder.UpdateRssiResultsDataModelV7(model, r, true);
     }, 2, "rssiMain", "-25.15625", 4},
};

TEST(LteRssiResultModelTest, ShowsLevelsInItsGenerationsDecimalsAndCutsTheCountToTheSlots)
{
    for (const SFormatCase& c : kFormatCases) {
        const std::string one = c.build(1);
        EXPECT_EQ(List(one, c.group, QLatin1String(c.member)).value(0), QLatin1String(c.firstText)) << c.name;
        // 255 channels claimed: never more entries than the record holds, nothing read past it.
        const std::string huge = c.build(255);
        EXPECT_EQ(List(huge, c.group, QLatin1String(c.member)).size(), c.entriesForHugeCount) << c.name;
    }
}

TEST(LteRssiResultModelTest, V2WithoutChannelsFillsFifteenZerosAndShowsPathOneOnlyOnTypeTwoRoutes)
{
    ERfTestResultRSSIV2 r{};
    r.path1GainModeMain = 2;
    r.path1GainModeDiv = 4;
    std::string model = kBuilder.UpdateRssiResultsDataModelV2(TwoPathPage({}, {}, QString::fromUtf8("(Band 3) Type 1")), r);
    for (int group : {1, 2})
        for (const QString& m : kPathMembers)
            EXPECT_EQ(List(model, group, m), Repeat(QString::fromUtf8("0"), 15)) << group << m.toStdString();
    EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP0")).toString(), QString::fromUtf8("(0, 0)"));
    EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP1")).toString(), QString::fromUtf8("(0, 0)"));
    model = kBuilder.UpdateRssiResultsDataModelV2(TwoPathPage({}, {}, QString::fromUtf8("(Band 3) Type 2")), r);
    EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP1")).toString(), QString::fromUtf8("(2, 4)"));
}

// A V3 or V5 result with three channels: which path it fills and what the other path shows.
struct SPathCase {
    bool v5;
    const char* route;
    const char* calType;
    int measured;  // 0, 1 or 2 (both)
};

TEST(LteRssiResultModelTest, V3AndV5PickThePathByRouteAndCalTypeAndMarkThePathNotMeasured)
{
    const SPathCase cases[] = {
        {false, "95", "Simultaneously", 0},  {false, "96", "Simultaneously", 2},
        {false, "96", "Partial-On Path 1", 1}, {false, "96", "Partial-On Path 0", 0},
        {true, "511", "Simultaneously", 0},  {true, "512", "Simultaneously", 2},
        {true, "600", "Partial-On Path 1", 1}, {true, "600", "Partial-On Path 0", 0},
    };
    ERfTestCmd_StartRssiV3_CnfParam_T one{};
    one.count = 3;
    for (int k = 0; k < 3; ++k) {
        one.dlFreq[k] = std::uint16_t(21100 + k);
        one.one.rssi[k][0] = std::int16_t(-32 * (k + 1));
        one.one.rssi[k][1] = std::int16_t(-16);
    }
    one.one.gainModeMain = 1;
    one.one.gainModeDiv = 3;
    ERfTestCmd_StartRssiV3_CnfParam_T both{};
    both.count = 3;
    for (int k = 0; k < 3; ++k) {
        both.dlFreq[k] = std::uint16_t(21100 + k);
        both.both.rssi[k][0] = std::int16_t(-32 * (k + 1));
        both.both.rssi[k][2] = std::int16_t(-64);
    }
    for (int i = 0; i < 4; ++i)
        both.both.gainMode[i] = std::uint8_t(i);
    for (const SPathCase& c : cases) {
        const QJsonObject page = TwoPathPage(QLatin1String(c.route), QLatin1String(c.calType));
        const auto& record = c.measured == 2 ? both : one;
        const std::string model = c.v5 ? kBuilder.UpdateRssiResultsDataModelV5(page, record)
                                       : kBuilder.UpdateRssiResultsDataModelV3(page, record);
        const QString placeholder = c.v5 ? QString::fromUtf8("*") : QString::fromUtf8("0");
        const QString noMode = c.v5 ? QString::fromUtf8("(*, *)") : QString::fromUtf8("(0, 0)");
        const std::string name = std::string(c.v5 ? "V5 " : "V3 ") + c.route + " " + c.calType;
        const QStringList freqs{QString::fromUtf8("21100"), QString::fromUtf8("21101"), QString::fromUtf8("21102"),
                                QString::fromUtf8("0"), QString::fromUtf8("0")};
        const QStringList unmeasured = Repeat(placeholder, 3) + Repeat(QString::fromUtf8("0"), 2);
        if (c.measured == 2) {
            EXPECT_EQ(List(model, 1, QString::fromUtf8("dlFreq")), freqs) << name;
            EXPECT_EQ(List(model, 2, QString::fromUtf8("dlFreq")), freqs) << name;
            EXPECT_EQ(List(model, 2, QString::fromUtf8("RssiM")).value(0), QString::fromUtf8("-2.00")) << name;
            EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP0")).toString(), QString::fromUtf8("(0, 1)")) << name;
            EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP1")).toString(), QString::fromUtf8("(2, 3)")) << name;
        } else {
            const int shown = c.measured + 1;
            const int other = 2 - c.measured;
            EXPECT_EQ(List(model, shown, QString::fromUtf8("dlFreq")), freqs) << name;
            EXPECT_EQ(List(model, shown, QString::fromUtf8("RssiM")),
                      (QStringList{QString::fromUtf8("-1.00"), QString::fromUtf8("-2.00"), QString::fromUtf8("-3.00"),
                                   QString::fromUtf8("0"), QString::fromUtf8("0")}))
                << name;
            for (const QString& m : kPathMembers)
                EXPECT_EQ(List(model, other, m), unmeasured) << name << " " << m.toStdString();
            EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP%1").arg(c.measured)).toString(), QString::fromUtf8("(1, 3)"))
                << name;
            EXPECT_EQ(Shown(model, 3, QString::fromUtf8("gainModeP%1").arg(1 - c.measured)).toString(), noMode) << name;
        }
        // The gains the page sent stay shown.
        EXPECT_EQ(Shown(model, 4, QString::fromUtf8("rfGainP0M")).toString(), QString::fromUtf8("42.50")) << name;
        EXPECT_EQ(Shown(model, 5, QString::fromUtf8("digGainP1D")).toString(), QString::fromUtf8("3.25")) << name;
    }
}

TEST(LteRssiResultModelTest, V7ShowsFourSlotsAndErrorInTheMeasuredCellsAfterAFailure)
{
    MMRfTestResultRssiV7 r{};
    for (int k = 0; k < 4; ++k) {
        r.dlFrequency[k] = 2110000u + std::uint32_t(k) * 100u;
        r.one.rssi[k][1] = std::int16_t(-1936);
    }
    r.one.rxmGainMode = 1;
    r.one.rxmSubMode = 2;
    r.one.rxdGainMode = 3;
    r.one.rxdSubMode = 4;
    const auto page = [](const char* calType) {
        return ResultPage({{QString::fromUtf8("calType"), QLatin1String(calType)}},
                          {{1, kV7Group1}, {2, kV7Path}, {3, kV7Path}},
                          {{QString::fromUtf8("adviseDlPower"), QString::fromUtf8("-60.50000")}});
    };
    QJsonObject model = page("Partial-On Path1");
    std::string text = kBuilder.UpdateRssiResultsDataModelV7(model, r, true);
    EXPECT_EQ(List(text, 3, QString::fromUtf8("dlFrequency")).value(3), QString::fromUtf8("2110300"));
    EXPECT_EQ(List(text, 2, QString::fromUtf8("dlFrequency")), List(text, 3, QString::fromUtf8("dlFrequency")));
    EXPECT_EQ(List(text, 3, QString::fromUtf8("rssiDiv")), Repeat(QString::fromUtf8("-60.50000"), 4));
    EXPECT_EQ(List(text, 2, QString::fromUtf8("rssiMain")), Repeat(QString(), 4));
    EXPECT_EQ(Shown(text, 1, QString::fromUtf8("gainModeP1")).toString(), QString::fromUtf8("(G1+g2, G3+g4)"));
    EXPECT_EQ(Shown(text, 1, QString::fromUtf8("gainModeP0")).toString(), QString());
    EXPECT_EQ(Shown(text, 1, QString::fromUtf8("adviseDlPower")).toString(), QString::fromUtf8("-60.50000"));

    model = page("Partial-On Path0");
    text = kBuilder.UpdateRssiResultsDataModelV7(model, r, false);
    EXPECT_EQ(List(text, 2, QString::fromUtf8("dlFrequency")), Repeat(QString::fromUtf8("ERROR"), 4));
    EXPECT_EQ(List(text, 2, QString::fromUtf8("rssiMain")), Repeat(QString::fromUtf8("ERROR"), 4));
    EXPECT_EQ(List(text, 2, QString::fromUtf8("rssiDiv")), Repeat(QString::fromUtf8("ERROR"), 4));
    EXPECT_EQ(List(text, 3, QString::fromUtf8("rssiMain")), Repeat(QString(), 4));
    EXPECT_EQ(Shown(text, 1, QString::fromUtf8("gainModeP0")).toString(), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Shown(text, 1, QString::fromUtf8("gainModeP1")).toString(), QString());
    // The builder changed the caller's model too.
    EXPECT_EQ(ToCompactModelText(model), text);

    MMRfTestResultRssiV7 b{};
    b.both.rssi[0][2] = 32;
    b.both.rxmGainMode = 5;
    b.both.path1RxmSubMode = 6;
    model = page("Simultaneously");
    text = kBuilder.UpdateRssiResultsDataModelV7(model, b, true);
    EXPECT_EQ(List(text, 3, QString::fromUtf8("rssiMain")).value(0), QString::fromUtf8("1.00000"));
    EXPECT_EQ(Shown(text, 1, QString::fromUtf8("gainModeP1")).toString(), QString::fromUtf8("(G5+g6, G0+g0)"));
}

TEST(LteRssiResultModelTest, V1DiversityPassKeepsTheMainPassFrequenciesAndAMissingMemberEmptiesTheAnswer)
{
    ERfTestResultRSSI main{};
    main.count = 2;
    main.dlFrequency[0] = 21100;
    main.dlFrequency[1] = 21110;
    main.mainRssi[1] = 64;
    ERfTestResultRSSI div{};
    div.count = 2;
    div.dlFrequency[0] = 999;  // not shown: the diversity pass does not write frequencies
    div.divRssi[0] = -805;
    QJsonObject model = ResultPage({}, {{1, kV1Members}});
    kBuilder.UpdateRssiResultsDataModelV1(model, main, 0);
    const std::string text = kBuilder.UpdateRssiResultsDataModelV1(model, div, 1);
    EXPECT_EQ(List(text, 1, QString::fromUtf8("dlFreq")), (QStringList{QString::fromUtf8("21100"), QString::fromUtf8("21110")}));
    EXPECT_EQ(List(text, 1, QString::fromUtf8("mainRssi")), (QStringList{QString::fromUtf8("0.00"), QString::fromUtf8("2.00")}));
    EXPECT_EQ(List(text, 1, QString::fromUtf8("divRssi")), (QStringList{QString::fromUtf8("-25.16"), QString::fromUtf8("0.00")}));

    QJsonObject wrong = ResultPage({}, {{1, kV0Members}});
    EXPECT_EQ(kBuilder.UpdateRssiResultsDataModelV1(wrong, main, 2), GetEmptyDataModel());
    ERfTestResultRSSI_CaMode ca{};
    EXPECT_EQ(kBuilder.UpdateRssiCaResultsDataModelV1(wrong, ca, 1), GetEmptyDataModel());
}

}  // namespace lte_rssi_result_model_test
