// The console tool prints every page of a V7 handset fitted to its route model: the fixture
// models hold the members each page's updates name, and the two V7 example handsets (one with
// FDD bands only on the TX side, one with a TDD band, type-2 routes on two bands, two bandwidth
// regions and 4x4 MIMO) each give their own bands, routes, regions and hardware settings.
#include <QJsonDocument>
#include <QMap>
#include <gtest/gtest.h>

#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "LteCoreToolModels.h"

namespace {

const char* const kV7Pages[] = {"AFC Control",    "RSSI",     "Continuous RX",   "RSRP RSRQ RX", "Forced RSRP RSRQ RX",
                                "Rx Pathloss",    "Single Tone TX", "PUSCH TX", "Forced PUSCH TX", "TPC Profile"};

// Every page of the handset fitted in one run: each update found its members and none failed.
QMap<QString, QJsonObject> FittedModels(const char* profile)
{
    QStringList pages;
    for (const char* page : kV7Pages)
        pages << QLatin1String(page);
    QMap<QString, QJsonObject> fitted;
    for (const SLteToolModel& m : LteToolModels(profile, pages)) {
        const std::string page = m.page.toStdString();
        EXPECT_EQ(m.message, QString::fromUtf8("message ")) << profile << " " << page;
        const QJsonObject model = QJsonDocument::fromJson(m.model.toUtf8()).object();
        EXPECT_FALSE(model.isEmpty()) << profile << " " << page;
        EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity")))
            << profile << " " << page << " " << m.model.left(400).toStdString();
        EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString()) << profile << " " << page;
        fitted.insert(m.page, model);
    }
    EXPECT_EQ(fitted.size(), pages.size()) << profile;
    return fitted;
}

QString Compact(const QJsonValue& value)
{
    if (value.isString())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8("<absent>");
}

}  // namespace

TEST(LteV7PageModelsToolTest, EveryV7PageIsPrintedFittedToEachV7Handset)
{
    struct SCase {
        const char* profile;
        const char* page;
        const char* group;   // interface, part and group
        const char* member;  // member, then the path under its trait
        const char* expected;
    };
    const char* const req1 = "cmdIf.request.group1";
    const char* const cfg1 = "calDataIf.config.group1";
    const SCase cases[] = {
        // The first handset: bands 1, 3, 7 (no RX route) and TDD band 41; type-2 routes on 3 and 41.
        {"lte-v7", "RSSI", req1, "band.value", R"(["1","3","7","41"])"},
        {"lte-v7", "RSSI", req1, "rxRoute.valuePair",
         R"({"1,Type1":["0"],"3,Type1":["1","2"],"3,Type2":["512"],"41,Type1":["7"],"41,Type2":["513"],"7,Type1":[]})"},
        {"lte-v7", "Continuous RX", req1, "routeType.valuePair",
         R"({"1":["Type1"],"3":["Type1","Type2"],"41":["Type1","Type2"],"7":["Type1"]})"},
        {"lte-v7", "RSRP RSRQ RX", "cmdIf.request.group6", "band.valuePair",
         R"({"DL RX":["1","3","7","41"],"Pseudo TX/RX":["1","3","7"]})"},
        {"lte-v7", "RSRP RSRQ RX", "cmdIf.request.group2", "mimo.valuePair",
         R"({"1":["2x2"],"3":["2x2"],"41":["2x2"],"7":["2x2"]})"},
        {"lte-v7", "Forced RSRP RSRQ RX", req1, "duplex.valuePair",
         R"({"1":["FDD"],"3":["FDD"],"41":["TDD","FDD"],"7":["FDD"]})"},
        {"lte-v7", "Rx Pathloss", cfg1, "scGainInfo.valuePair", R"({"HPM":["G0,g0","G1,g0","G2,g0","G2,g1"],"LPM":["G0,g0"]})"},
        {"lte-v7", "Rx Pathloss", "calDataIf.data.group4", "freq.valuePair.513",
         R"({"max":2690000,"min":0,"rangeCheck":"0,2496000~2690000"})"},
        {"lte-v7", "Single Tone TX", req1, "aggBwRegion.valuePair.1", R"(["BW0","BW1","BW2"])"},
        {"lte-v7", "Single Tone TX", req1, "aggBwKhzRange.valuePair.1,BW1", R"("5 < BW1 <= 10MHz")"},
        {"lte-v7", "PUSCH TX", "cmdIf.request.group5", "dlFrequency.valuePair.2,1,3,41", R"({"max":1880000,"min":1805000})"},
        {"lte-v7", "Forced PUSCH TX", "cmdIf.request.group3", "txRoute.valuePair",
         R"({"1":["0"],"3":["1","2","3"],"41":["7"],"7":[]})"},
        {"lte-v7", "TPC Profile", "calDataIf.data.group12", "ulFreq.valuePair.0",
         R"({"max":1980000,"min":0,"rangeCheck":"0,1920000~1980000"})"},
        // The second handset: bands 1, 28 and TDD band 40; type-2 routes on 1 and 40, two regions
        // and 4x4 MIMO on band 1, hardware details of its own.
        {"lte-v7-tdd", "RSSI", req1, "band.value", R"(["1","28","40"])"},
        {"lte-v7-tdd", "RSSI", "cmdIf.request.group3", "portP0.valuePair.512,Type2", R"("PRX_B1_2, DRX_B1_2")"},
        {"lte-v7-tdd", "RSSI", "cmdIf.request.group3", "mimoPairNumP0.defaultValue", R"("3 5 ")"},
        {"lte-v7-tdd", "RSSI", "cmdIf.request.group4", "srxP1.valuePair",
         R"({"0,Type1":"","4,Type1":"","512,Type2":"3","514,Type2":"5","8,Type1":""})"},
        {"lte-v7-tdd", "Continuous RX", req1, "rxRoute.valuePair",
         R"({"1,Type1":["0"],"1,Type2":["512"],"28,Type1":["4"],"40,Type1":["8"],"40,Type2":["514"]})"},
        {"lte-v7-tdd", "RSRP RSRQ RX", "cmdIf.request.group4", "mimo.valuePair",
         R"({"1":["2x2","4x4"],"28":["2x2"],"40":["2x2","4x4"]})"},
        {"lte-v7-tdd", "RSRP RSRQ RX", "cmdIf.request.group2", "band.valuePair",
         R"({"DL RX":["1","28","40"],"Pseudo TX/RX":["1","28"]})"},
        {"lte-v7-tdd", "Forced RSRP RSRQ RX", req1, "txRoute.valuePair", R"({"0":["0"],"8":["8"]})"},
        {"lte-v7-tdd", "Forced RSRP RSRQ RX", req1, "route.valuePair.Pseudo TX/RX,28", "[]"},
        {"lte-v7-tdd", "Rx Pathloss", cfg1, "route.valuePair",
         R"({"1,Type1":["0"],"1,Type2":["512"],"28,Type1":["4"],"40,Type1":["8"],"40,Type2":["514"]})"},
        {"lte-v7-tdd", "Single Tone TX", req1, "aggBwKhzRange.valuePair",
         R"({"0,BW0":"0 < BW0 <= 20MHz","0,BW1":"20 < BW1 <= 40MHz","4,BW0":"0 < BW0 <= 10MHz","8,BW0":"0 < BW0 <= 20MHz"})"},
        {"lte-v7-tdd", "Single Tone TX", "cmdIf.request.group2", "stx.valuePair.0,BW1", R"("4")"},
        {"lte-v7-tdd", "PUSCH TX", "cmdIf.request.group5", "dlFrequency.valuePair.1,28,1,40", R"({"max":803000,"min":758000})"},
        {"lte-v7-tdd", "Forced PUSCH TX", "cmdIf.request.group4", "port.valuePair",
         R"({"0":"TX_IO_TX_M","4":"TX_4","8":"TX_IO_TX_T"})"},
        {"lte-v7-tdd", "TPC Profile", cfg1, "aggBwRegion.valuePair", R"({"0":["BW0","BW1"],"4":["BW0"],"8":["BW0"]})"},
        {"lte-v7-tdd", "TPC Profile", "calDataIf.config.group2", "feRouteNum.valuePair",
         R"({"0,BW0":"3","0,BW1":"3","4,BW0":"4","8,BW0":"5"})"},
    };
    for (const char* profile : {"lte-v7", "lte-v7-tdd"}) {
        const QMap<QString, QJsonObject> models = FittedModels(profile);
        for (const char* page : kV7Pages) {
            const QJsonObject model = models.value(QLatin1String(page));
            for (const SCase& c : cases) {
                if (qstrcmp(c.profile, profile) != 0 || qstrcmp(c.page, page) != 0)
                    continue;
                const QString member = QLatin1String(c.member);
                const int dot = member.indexOf(QLatin1Char('.'));
                const QString path = QLatin1String(c.group) + QString::fromUtf8(".memberProperty.") + member.left(dot) +
                                     QString::fromUtf8(".trait") + member.mid(dot);
                EXPECT_EQ(Compact(GetJsonValueByPathConst(model, path)), QLatin1String(c.expected))
                    << profile << " " << page << " " << path.toStdString();
            }
        }
    }
}
