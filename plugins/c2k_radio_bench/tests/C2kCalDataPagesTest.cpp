// The DPD and TPC pages' data of V3 between the page and the items, both ways: every member the
// page shows goes into the record of the page's RF mode and temperature index and comes back
// the same; the worked examples of the 1/32 dB values; selections outside the records.
#include <algorithm>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kDataModelResponseBuilder.h"
#include "cores/CCoreItemSlot.h"
#include "items/c2k/CC2kDpd.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DistinctValues.h"
#include "testsupport/QtPrinters.h"

namespace {

const char kCalTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 1\n"
                          "Bands = 0, 1\nDpdProfileBands = 0, 1\n";

// A V3 page model holding every member the DPD and TPC writers fill, the value of each given by
// value(group, member, index) (index -1 for a single value), and the selection.
using ValueOf = std::function<QString(int group, const QString& member, int index)>;

std::string C2kCalPage(const char* band, const char* rfMode, const char* tempMember, const char* tempIndex,
                       const ValueOf& value, bool tpc)
{
    QJsonObject groups[14];
    const auto add = [&](int group, const QString& member, int length) {
        QJsonObject& g = groups[group];
        QJsonObject properties = g.value(QString::fromUtf8("memberProperty")).toObject();
        QJsonObject trait{{"defaultValue", QString()}};
        if (member.startsWith(QLatin1String("paMode"))) {
            trait.insert(QString::fromUtf8("dataType"), QString::fromUtf8("list"));
            trait.insert(QString::fromUtf8("value"), QJsonArray({"High", "Middle", "Low"}));
        }
        properties.insert(member, QJsonObject{{"trait", trait}});
        g.insert(QString::fromUtf8("groupType"), 1);
        QJsonObject values = g.value(QString::fromUtf8("memberValue")).toObject();
        if (length < 0) {
            values.insert(member, value(group, member, -1));
        } else {
            QJsonArray list;
            for (int k = 0; k < length; ++k)
                list.append(value(group, member, k));
            values.insert(member, list);
        }
        g.insert(QString::fromUtf8("memberProperty"), properties);
        g.insert(QString::fromUtf8("memberValue"), values);
    };
    add(1, QString::fromUtf8("paControlLevel"), -1);
    for (const char* m : {"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"})
        add(1, QLatin1String(m), -1);
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        add(2, QString::fromUtf8("paMode") + n, -1);
        add(3, QString::fromUtf8("pRf") + n, -1);
        add(4, QString::fromUtf8("paGain") + n, -1);
        add(5, QString::fromUtf8("dc2dcLevel") + n, -1);
        add(6, QString::fromUtf8("vm0") + n, -1);
        add(7, QString::fromUtf8("vm1") + n, -1);
        add(8, QString::fromUtf8("paGainLevel") + n, 16);
        if (!tpc) {
            add(9, QString::fromUtf8("fdb") + n, 16);
            add(9, QString::fromUtf8("ptar") + n, 16);
        } else {
            add(12, QString::fromUtf8("dc2dcLevelHT") + n, -1);
            add(13, QString::fromUtf8("dc2dcLevelLT") + n, -1);
        }
    }
    add(8, QString::fromUtf8("freq"), 16);
    add(11, QString::fromUtf8("tempCelsius"), 8);
    if (tpc) {
        for (const char* m : {"paHighPd", "paMiddlePd", "paLowPd"})
            add(9, QLatin1String(m), 16);
        for (const char* m : {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"})
            add(10, QLatin1String(m), -1);
    } else {
        add(9, QString::fromUtf8("trVal"), 16);
        add(10, QString::fromUtf8("aptToDpd"), -1);
        add(10, QString::fromUtf8("dpdToApt"), -1);
    }
    for (const char* m : {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"})
        add(10, QLatin1String(m), -1);
    QJsonObject data;
    for (int g = 1; g < 14; ++g) {
        if (groups[g].isEmpty())
            continue;
        QJsonObject properties = groups[g].value(QString::fromUtf8("memberProperty")).toObject();
        if (g == 8 || g == 9)
            properties.insert(QString::fromUtf8("dimentionCount"), 16);
        groups[g].insert(QString::fromUtf8("memberProperty"), properties);
        data.insert(QString::fromUtf8("group%1").arg(g), groups[g]);
    }
    const QJsonObject config{{"group1", QJsonObject{{"memberValue", QJsonObject{{"band", band}, {"rfMode", rfMode},
                                                                                {QLatin1String(tempMember), tempIndex}}}}}};
    return ToCompactModelText(QJsonObject{{"calDataIf", QJsonObject{{"config", config}, {"data", data}}}});
}

// A number of the whole member name: names that differ only in one character (hysteresisEnd0,
// hysteresisEnd1) get different ones.
int C2kNameSeed(const QString& member)
{
    return static_cast<int>(quiltest::NameSeed(member) % 31u);
}

// A page value for every member: distinct, exact in 1/32 dB, within each field's range.
QString C2kSample(int group, const QString& member, int index)
{
    if (member.startsWith(QLatin1String("paMode")))
        return QString::fromUtf8("Middle");
    const int seed = group * 7 + C2kNameSeed(member) + (index < 0 ? 0 : index);
    switch (group) {
    case 1:
        return member == QLatin1String("paControlLevel") ? QString::fromUtf8("6") : QString::number(-(seed % 50), 'f', 0);
    case 3:
        return QString::number(seed - 3);
    case 4:
    case 8:
    case 9:
        if (member.startsWith(QLatin1String("fdb")) || member.startsWith(QLatin1String("ptar")) || member == QLatin1String("trVal") ||
            member == QLatin1String("freq"))
            return QString::number(100 + seed);
        return QString::number(seed * 0.25 - 3);
    case 10:
        return member.startsWith(QLatin1String("couplerLoss")) ? QString::number(seed * 0.5) : QString::number(seed % 30);
    case 11:
        return QString::number(-30 + 10 * index);
    default:
        return QString::number(seed);
    }
}

QString C2kShown(const std::string& model, int group, const QString& member, int index)
{
    const QJsonValue v = GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object(),
                                                 QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue")
                                                     .arg(group)
                                                     .arg(member));
    return index < 0 ? v.toString() : v.toArray().at(index).toString();
}

class C2kCalDataPagesTest : public CConnectedTest {
protected:
    static CC2kBenchCore* Core() { return CC2kBenchCore::GetInstance(); }
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith(kCalTarget);
    }
};

TEST_F(C2kCalDataPagesTest, DpdAndTpcValuesComeBackAsThePageGaveThem)
{
    // The DPD page is given the PA control level of a band class whose profile the handset keeps:
    // the item reads them first, as the page's Read does.
    CCoreItemSlot* slot = Core()->GetItemSlot(QString::fromUtf8("CC2kDpd"));
    ASSERT_NE(slot, nullptr);
    auto* dpd = dynamic_cast<CC2kDpd*>(slot->GetObject());
    ASSERT_NE(dpd, nullptr);
    ASSERT_EQ(dpd->UploadFromFlash(), 0);
    ASSERT_TRUE(dpd->IsBandValid(1));
    for (bool tpc : {false, true}) {
        const char* temp = "paGainTempIdx";
        const std::string page = C2kCalPage("1", "EVDO", temp, "3", C2kSample, tpc);
        if (tpc)
            Core()->SetTpcCalibrationData(page);
        else
            Core()->SetDpdCalibrationData(page);
        const ValueOf empty = [](int, const QString&, int) { return QString(); };
        const std::string shown = tpc ? Core()->GetTpcCalibrationData(C2kCalPage("1", "EVDO", temp, "3", empty, true))
                                      : Core()->GetDpdCalibrationData(C2kCalPage("1", "EVDO", temp, "3", empty, false));
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(page)).object();
        const QJsonObject data = sent["calDataIf"].toObject()["data"].toObject();
        int compared = 0;
        for (const QString& g : data.keys()) {
            const int group = g.mid(5).toInt();
            const QJsonObject values = data[g].toObject()["memberValue"].toObject();
            for (const QString& member : values.keys()) {
                if (values[member].isArray()) {
                    const QJsonArray list = values[member].toArray();
                    for (int k = 0; k < list.size(); ++k, ++compared)
                        EXPECT_EQ(C2kShown(shown, group, member, k).toDouble(), list[k].toString().toDouble())
                            << tpc << " " << g.toStdString() << "." << member.toStdString() << "[" << k << "]";
                } else {
                    ++compared;
                    const QString back = C2kShown(shown, group, member, -1);
                    if (member.startsWith(QLatin1String("paMode")))
                        EXPECT_EQ(back, QString::fromUtf8("Middle")) << tpc << " " << member.toStdString();
                    else
                        EXPECT_EQ(back.toDouble(), values[member].toString().toDouble())
                            << tpc << " " << g.toStdString() << "." << member.toStdString();
                }
            }
        }
        EXPECT_GT(compared, 200) << tpc;
        // The fixture itself: no two single-valued members of a group share a value, so a field
        // read for another shows.
        for (const QString& g : data.keys()) {
            QMap<QString, QString> single;
            const QJsonObject values = data[g].toObject()["memberValue"].toObject();
            for (const QString& member : values.keys()) {
                if (!values[member].isArray() && !member.startsWith(QLatin1String("paMode")))
                    single.insert(member, values[member].toString());
            }
            EXPECT_EQ(quiltest::SharedValues(single), QStringList()) << g.toStdString();
        }
        // The other RF mode's record and the other temperatures kept what they held.
        const std::string other = tpc ? Core()->GetTpcCalibrationData(C2kCalPage("1", "1xRTT", temp, "3", empty, true))
                                      : Core()->GetDpdCalibrationData(C2kCalPage("1", "EVDO", temp, "4", empty, false));
        EXPECT_NE(C2kShown(other, 8, QString::fromUtf8("paGainLevel2"), 5), C2kShown(shown, 8, QString::fromUtf8("paGainLevel2"), 5)) << tpc;
    }
}

TEST_F(C2kCalDataPagesTest, DpdValuesIn32ndsOfADbReadAsThePagesShowThem)
{
    QUIL_C2K_DpdRecord records[2] = {};
    records[0].start0 = -80;
    records[0].aptToDpd = -33;
    records[0].dpdToApt = 47;
    const ValueOf empty = [](int, const QString&, int) { return QString(); };
    const std::string page = C2kCalPage("0", "1xRTT", "paGainTempIdx", "0", empty, false);
    const std::string shown = CC2kDataModelResponseBuilder().GetDpdDataModelV3(
        QJsonDocument::fromJson(QByteArray::fromStdString(page)).object(), records, true);
    EXPECT_EQ(C2kShown(shown, 1, QString::fromUtf8("hysteresisStart0"), -1), QString::fromUtf8("-2.50000"));
    // The switching points' whole-dB boxes are given the words' exact values (they show -1 and 1),
    // so a point nobody edits goes back with its fraction.
    EXPECT_EQ(C2kShown(shown, 10, QString::fromUtf8("aptToDpd"), -1), QString::fromUtf8("-1.03125"));
    EXPECT_EQ(C2kShown(shown, 10, QString::fromUtf8("dpdToApt"), -1), QString::fromUtf8("1.46875"));
}

TEST_F(C2kCalDataPagesTest, TheDpdPageKeepsItsOwnLevelForABandClassWithoutAProfile)
{
    // Whether the handset keeps a DPD profile of the band class is the item's to say, never the
    // record's: a band class without one gives the page no control level (it keeps its 7, also
    // where the record holds a level), and a profile's own level is given as it is, 0 too.
    const struct {
        bool isBandKept;
        std::uint8_t levelCount;
        const char* shown;
    } cases[] = {{false, 0, "7"}, {false, 3, "7"}, {true, 0, "0"}, {true, 2, "2"}, {true, 8, "8"}};
    for (const auto& c : cases) {
        QUIL_C2K_DpdRecord records[2] = {};
        records[0].levelCount = c.levelCount;
        records[0].start0 = -80;
        const ValueOf pageValue = [](int group, const QString& member, int) {
            return group == 1 && member == QLatin1String("paControlLevel") ? QString::fromUtf8("7") : QString();
        };
        QJsonObject page =
            QJsonDocument::fromJson(QByteArray::fromStdString(C2kCalPage("1", "1xRTT", "paGainTempIdx", "0", pageValue, false)))
                .object();
        ModifyJsonValueByPath(page, QString::fromUtf8("calDataIf.data.group1.memberProperty.paControlLevel.trait.defaultValue"),
                              QString::fromUtf8("7"));
        const std::string shown = CC2kDataModelResponseBuilder().GetDpdDataModelV3(page, records, c.isBandKept);
        EXPECT_EQ(C2kShown(shown, 1, QString::fromUtf8("paControlLevel"), -1), QLatin1String(c.shown))
            << c.isBandKept << " " << int(c.levelCount);
        EXPECT_EQ(C2kShown(shown, 1, QString::fromUtf8("hysteresisStart0"), -1), QString::fromUtf8("-2.50000"));
    }
}

TEST_F(C2kCalDataPagesTest, ASelectionOutsideTheRecordsReachesNone)
{
    struct SCase {
        const char* band;
        const char* tempIndex;
        const char* why;
    };
    const SCase cases[] = {{"16", "0", "The band class 16 is not one of 0 to 15."},
                           {"-1", "0", "The band class -1 is not one of 0 to 15."},
                           {"1", "8", "The temperature index 8 is not one of 0 to 7."}};
    for (const SCase& c : cases) {
        for (bool tpc : {false, true}) {
            const std::string page = C2kCalPage(c.band, "EVDO", "paGainTempIdx", c.tempIndex, C2kSample, tpc);
            const std::string answer = tpc ? Core()->GetTpcCalibrationData(page) : Core()->GetDpdCalibrationData(page);
            const QJsonObject integrity =
                QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object()["modelIntegrity"].toObject();
            EXPECT_FALSE(integrity["integrity"].toBool(true)) << c.why;
            EXPECT_EQ(integrity["messageList"].toArray(), QJsonArray({QLatin1String(c.why)}));
            if (tpc)
                Core()->SetTpcCalibrationData(page);
            else
                Core()->SetDpdCalibrationData(page);
        }
    }
}


// An FHC page of V3: the PA levels (groups 1 to 7), the channel lists (group 8) and the coupler
// losses by level (group 12), values from value(group, member, index).
std::string C2kFhcPage(const char* band, const char* rfMode, const ValueOf& value)
{
    QJsonObject groups[13];
    const auto add = [&](int group, const QString& member, int length) {
        QJsonObject& g = groups[group];
        QJsonObject properties = g.value(QString::fromUtf8("memberProperty")).toObject();
        QJsonObject trait{{"defaultValue", QString()}};
        if (member.startsWith(QLatin1String("paMode"))) {
            trait.insert(QString::fromUtf8("dataType"), QString::fromUtf8("list"));
            trait.insert(QString::fromUtf8("value"), QJsonArray({"High", "Middle", "Low"}));
        }
        properties.insert(member, QJsonObject{{"trait", trait}});
        if (group == 8)
            properties.insert(QString::fromUtf8("dimentionCount"), 16);
        QJsonObject values = g.value(QString::fromUtf8("memberValue")).toObject();
        if (length < 0) {
            values.insert(member, value(group, member, -1));
        } else {
            QJsonArray list;
            for (int k = 0; k < length; ++k)
                list.append(value(group, member, k));
            values.insert(member, list);
        }
        g.insert(QString::fromUtf8("groupType"), 1);
        g.insert(QString::fromUtf8("memberProperty"), properties);
        g.insert(QString::fromUtf8("memberValue"), values);
    };
    add(1, QString::fromUtf8("paControlLevel"), -1);
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        add(2, QString::fromUtf8("paMode") + n, -1);
        add(3, QString::fromUtf8("pRf") + n, -1);
        add(4, QString::fromUtf8("paGain") + n, -1);
        add(5, QString::fromUtf8("dc2dcLevel") + n, -1);
        add(6, QString::fromUtf8("vm0") + n, -1);
        add(7, QString::fromUtf8("vm1") + n, -1);
        add(12, QString::fromUtf8("couplerLoss") + n, -1);
    }
    add(8, QString::fromUtf8("txFreq"), 16);
    add(8, QString::fromUtf8("rxFreq"), 16);
    QJsonObject data;
    for (int g = 1; g < 13; ++g)
        if (!groups[g].isEmpty())
            data.insert(QString::fromUtf8("group%1").arg(g), groups[g]);
    const QJsonObject config{{"group1", QJsonObject{{"memberValue", QJsonObject{{"band", band}, {"rfMode", rfMode}}}}}};
    return ToCompactModelText(QJsonObject{{"calDataIf", QJsonObject{{"config", config}, {"data", data}}}});
}

// The FHC page shows each level's coupler loss as the record holds it at the box's five
// decimals, not rounded to six significant digits (-48.28125 once showed as -48.28130).
TEST_F(C2kCalDataPagesTest, TheFhcPageShowsTheHeldCouplerLossesExactly)
{
    struct SLoss {
        const char* member;
        const char* mode;
        const char* held;
    };
    const SLoss losses[] = {{"couplerLossHigh", "High", "-48.28125"},
                            {"couplerLossMiddle", "Middle", "23.15625"},
                            {"couplerLossLow", "Low", "-1000.03125"}};
    const ValueOf tpc = [&losses](int group, const QString& member, int index) {
        for (const SLoss& l : losses) {
            if (member == QLatin1String(l.member))
                return QString::fromUtf8(l.held);
        }
        // Levels 0 to 2 High, 3 to 5 Middle, 6 and 7 Low.
        if (member.startsWith(QLatin1String("paMode")))
            return QString::fromLatin1(losses[std::min(member.right(1).toInt() / 3, 2)].mode);
        return C2kSample(group, member, index);
    };
    Core()->SetTpcCalibrationData(C2kCalPage("1", "EVDO", "paGainTempIdx", "0", tpc, true));
    const ValueOf empty = [](int, const QString&, int) { return QString(); };
    const std::string shown = Core()->GetFhcData(C2kFhcPage("1", "EVDO", empty));
    for (int level = 0; level < 8; ++level)
        EXPECT_EQ(C2kShown(shown, 12, QString::fromUtf8("couplerLoss%1").arg(level), -1),
                  QLatin1String(losses[std::min(level / 3, 2)].held))
            << "level " << level;
}

TEST_F(C2kCalDataPagesTest, TheFhcPageEditsTheLevelsAndChannelsOfTheTpcRecord)
{
    const ValueOf empty = [](int, const QString&, int) { return QString(); };
    Core()->SetTpcCalibrationData(C2kCalPage("1", "EVDO", "paGainTempIdx", "0", C2kSample, true));
    const ValueOf fhc = [](int group, const QString& member, int index) {
        if (member.startsWith(QLatin1String("paMode")))
            return QString::fromUtf8("Low");
        if (group == 8)
            return QString::number(member == QLatin1String("txFreq") ? 500 + index : 9);
        if (group == 3)
            return QString::fromUtf8("-7.9");  // truncated: -7
        return QString::number(group * 3 + member.size() % 5);
    };
    Core()->SetFhcData(C2kFhcPage("1", "EVDO", fhc));
    const std::string tpc = Core()->GetTpcCalibrationData(C2kCalPage("1", "EVDO", "paGainTempIdx", "0", empty, true));
    EXPECT_EQ(C2kShown(tpc, 1, QString::fromUtf8("paControlLevel"), -1), fhc(1, QString::fromUtf8("paControlLevel"), -1));
    EXPECT_EQ(C2kShown(tpc, 2, QString::fromUtf8("paMode5"), -1), QString::fromUtf8("Low"));
    EXPECT_EQ(C2kShown(tpc, 3, QString::fromUtf8("pRf5"), -1), QString::fromUtf8("-7"));
    EXPECT_EQ(C2kShown(tpc, 5, QString::fromUtf8("dc2dcLevel2"), -1).toInt(), fhc(5, QString::fromUtf8("dc2dcLevel2"), -1).toInt());
    EXPECT_EQ(C2kShown(tpc, 8, QString::fromUtf8("freq"), 15), QString::fromUtf8("515"));
    // Hysteresis, coupler losses and temperatures keep the TPC page's values (rxFreq is not read).
    EXPECT_EQ(C2kShown(tpc, 10, QString::fromUtf8("couplerLossLow"), -1).toDouble(),
              C2kSample(10, QString::fromUtf8("couplerLossLow"), -1).toDouble());
    EXPECT_EQ(C2kShown(tpc, 11, QString::fromUtf8("tempCelsius"), 7), C2kSample(11, QString::fromUtf8("tempCelsius"), 7));
    EXPECT_EQ(C2kShown(tpc, 1, QString::fromUtf8("hysteresisEnd1"), -1).toDouble(),
              C2kSample(1, QString::fromUtf8("hysteresisEnd1"), -1).toDouble());
    // The FHC page shows each level's coupler loss by its PA mode and the channels twice.
    const std::string shown = Core()->GetFhcData(C2kFhcPage("1", "EVDO", empty));
    EXPECT_EQ(C2kShown(shown, 12, QString::fromUtf8("couplerLoss3"), -1).toDouble(),
              C2kSample(10, QString::fromUtf8("couplerLossLow"), -1).toDouble());
    EXPECT_EQ(C2kShown(shown, 8, QString::fromUtf8("rxFreq"), 4), QString::fromUtf8("504"));
    EXPECT_EQ(C2kShown(shown, 8, QString::fromUtf8("txFreq"), 4), QString::fromUtf8("504"));
    // The other RF mode's record is untouched.
    const std::string other = Core()->GetFhcData(C2kFhcPage("1", "1xRTT", empty));
    EXPECT_NE(C2kShown(other, 8, QString::fromUtf8("txFreq"), 4), QString::fromUtf8("504"));
    // A band class outside the records.
    const std::string refused = Core()->GetFhcData(C2kFhcPage("16", "EVDO", empty));
    EXPECT_NE(refused.find("The band class 16 is not one of 0 to 15."), std::string::npos);
}


class C2kOlderTpcPageTest : public CConnectedTest {
protected:
    static CC2kBenchCore* Core() { return CC2kBenchCore::GetInstance(); }
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n[Capability.C2K]\nStructVersion = 0\nRfId = 5\n"
                    "Bands = 0, 1\n");
    }
};

// The older TPC page (V1 and V2) lists three PA gain rows, and the TPC item keeps its parts per
// kind of table: the page's values go to the PA settings, the coupler losses and the
// compensation records of its RF mode and temperature row.
TEST_F(C2kOlderTpcPageTest, TheOlderTpcPageComesBackAsThePageGaveIt)
{
    ASSERT_EQ(Core()->GetVersion(), CC2kBenchCore::kV2);
    const ValueOf value = [](int group, const QString& member, int index) {
        if (member.startsWith(QLatin1String("paGainLevel")) && member.mid(11).toInt() > 2)
            return QString();
        return C2kSample(group, member, index);
    };
    const ValueOf empty = [](int, const QString&, int) { return QString(); };
    const std::string page = C2kCalPage("1", "1xRTT", "paGainTempIdx", "5", value, true);
    Core()->SetTpcCalibrationData(page);
    const std::string shown = Core()->GetTpcCalibrationData(C2kCalPage("1", "1xRTT", "paGainTempIdx", "5", empty, true));
    const struct {
        int group;
        const char* member;
        int index;
    } checks[] = {{1, "paControlLevel", -1}, {1, "hysteresisStart1", -1}, {3, "pRf4", -1}, {4, "paGain7", -1},
                  {5, "dc2dcLevel3", -1},    {6, "vm02", -1},             {7, "vm16", -1}, {8, "freq", 11},
                  {8, "paGainLevel2", 15},   {9, "paLowPd", 9},           {10, "couplerLossMiddle", -1},
                  {10, "phaseCompLow", -1},  {11, "tempCelsius", 6}};
    for (const auto& c : checks)
        EXPECT_EQ(C2kShown(shown, c.group, QLatin1String(c.member), c.index).toDouble(),
                  value(c.group, QLatin1String(c.member), c.index).toDouble())
            << c.group << "." << c.member << "[" << c.index << "]";
    EXPECT_EQ(C2kShown(shown, 2, QString::fromUtf8("paMode0"), -1), QString::fromUtf8("Middle"));
    // The other RF mode's compensation and the other temperature rows keep what they held.
    const std::string evdo = Core()->GetTpcCalibrationData(C2kCalPage("1", "EVDO", "paGainTempIdx", "5", empty, true));
    EXPECT_NE(C2kShown(evdo, 8, QString::fromUtf8("paGainLevel2"), 15), C2kShown(shown, 8, QString::fromUtf8("paGainLevel2"), 15));
    EXPECT_EQ(C2kShown(evdo, 3, QString::fromUtf8("pRf4"), -1), C2kShown(shown, 3, QString::fromUtf8("pRf4"), -1)) << "shared PA settings";
    const std::string row4 = Core()->GetTpcCalibrationData(C2kCalPage("1", "1xRTT", "paGainTempIdx", "4", empty, true));
    EXPECT_NE(C2kShown(row4, 9, QString::fromUtf8("paLowPd"), 9), C2kShown(shown, 9, QString::fromUtf8("paLowPd"), 9));
    // The FHC page edits the PA settings and the EVDO channel list of the same record.
    const ValueOf fhc = [](int group, const QString& member, int index) {
        if (member.startsWith(QLatin1String("paMode")))
            return QString::fromUtf8("Low");
        return group == 8 ? QString::number(700 + index) : QString::number(group * 2);
    };
    Core()->SetFhcData(C2kFhcPage("1", "1xRTT", fhc));
    const std::string afterFhc = Core()->GetTpcCalibrationData(C2kCalPage("1", "EVDO", "paGainTempIdx", "5", empty, true));
    EXPECT_EQ(C2kShown(afterFhc, 8, QString::fromUtf8("freq"), 3), QString::fromUtf8("703"));
    EXPECT_EQ(C2kShown(afterFhc, 4, QString::fromUtf8("paGain1"), -1), QString::fromUtf8("8"));
    EXPECT_EQ(C2kShown(afterFhc, 10, QString::fromUtf8("couplerLossMiddle"), -1).toDouble(),
              value(10, QString::fromUtf8("couplerLossMiddle"), -1).toDouble());
    const std::string fhcShown = Core()->GetFhcData(C2kFhcPage("1", "1xRTT", empty));
    EXPECT_EQ(C2kShown(fhcShown, 8, QString::fromUtf8("rxFreq"), 3), QString::fromUtf8("703"));
    EXPECT_EQ(C2kShown(fhcShown, 12, QString::fromUtf8("couplerLoss0"), -1).toDouble(),
              value(10, QString::fromUtf8("couplerLossLow"), -1).toDouble());
    // A temperature index outside the records.
    const std::string refused = Core()->GetTpcCalibrationData(C2kCalPage("1", "1xRTT", "paGainTempIdx", "8", empty, true));
    EXPECT_NE(refused.find("The temperature index 8 is not one of 0 to 7."), std::string::npos);
}


// A page member added as the page would hold it: value and default.
void C2kAddMember(QJsonObject* page, int group, const QString& member, const QJsonValue& value)
{
    QJsonObject data = (*page)["calDataIf"].toObject()["data"].toObject();
    QJsonObject object = data[QString::fromUtf8("group%1").arg(group)].toObject();
    QJsonObject values = object["memberValue"].toObject();
    values.insert(member, value);
    QJsonObject properties = object["memberProperty"].toObject();
    properties.insert(member, QJsonObject{{"trait", QJsonObject{{"defaultValue", QString()}}}});
    object.insert(QString::fromUtf8("memberValue"), values);
    object.insert(QString::fromUtf8("memberProperty"), properties);
    data.insert(QString::fromUtf8("group%1").arg(group), object);
    QJsonObject cal = (*page)["calDataIf"].toObject();
    cal.insert(QString::fromUtf8("data"), data);
    page->insert(QString::fromUtf8("calDataIf"), cal);
}

class C2kChip3TpcPageTest : public CConnectedTest {
protected:
    static CC2kBenchCore* Core() { return CC2kBenchCore::GetInstance(); }
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n[Capability.C2K]\nStructVersion = 0\nRfId = 3\n"
                    "Bands = 0, 1\n");
    }
    // The V0 TPC page: the V3 page's groups 1 to 10 with the temperatures in group 9 (8 rows)
    // and the coupler-loss compensation per channel in group 11.
    static std::string V0Page(const ValueOf& value)
    {
        QJsonObject page =
            QJsonDocument::fromJson(QByteArray::fromStdString(C2kCalPage("1", "EVDO", "paGainTempIdx", "0", value, true))).object();
        QJsonArray temps, freq, loss;
        for (int k = 0; k < 8; ++k)
            temps.append(value(9, QString::fromUtf8("tempCelsius"), k));
        for (int c = 0; c < 16; ++c) {
            freq.append(value(11, QString::fromUtf8("freq"), c));
            loss.append(value(11, QString::fromUtf8("couplerLossComp"), c));
        }
        C2kAddMember(&page, 9, QString::fromUtf8("tempCelsius"), temps);
        C2kAddMember(&page, 11, QString::fromUtf8("freq"), freq);
        C2kAddMember(&page, 11, QString::fromUtf8("couplerLossComp"), loss);
        return ToCompactModelText(page);
    }
};

TEST_F(C2kChip3TpcPageTest, TheChipType3TpcPageComesBackAsThePageGaveIt)
{
    ASSERT_EQ(Core()->GetVersion(), CC2kBenchCore::kV0);
    const ValueOf value = [](int group, const QString& member, int index) {
        if (group == 11)
            return member == QLatin1String("freq") ? QString::number(300 + index) : QString::number(0.125 * index);
        if (group == 9 && member == QLatin1String("tempCelsius"))
            return QString::number(-20 + 10 * index);
        return C2kSample(group, member, index);
    };
    const ValueOf empty = [](int, const QString&, int) { return QString(); };
    Core()->SetTpcCalibrationData(V0Page(value));
    const std::string shown = Core()->GetTpcCalibrationData(V0Page(empty));
    const struct {
        int group;
        const char* member;
        int index;
    } checks[] = {{1, "hysteresisEnd0", -1}, {3, "pRf2", -1},         {4, "paGain6", -1},         {8, "freq", 9},
                  {8, "paGainLevel1", 13},   {9, "tempCelsius", 7},   {9, "paMiddlePd", 7},       {10, "couplerLossHigh", -1},
                  {10, "phaseCompMiddle", -1}, {11, "freq", 15},      {11, "couplerLossComp", 5}};
    for (const auto& c : checks)
        EXPECT_EQ(C2kShown(shown, c.group, QLatin1String(c.member), c.index).toDouble(),
                  value(c.group, QLatin1String(c.member), c.index).toDouble())
            << c.group << "." << c.member << "[" << c.index << "]";
    // The coupler-loss compensation in its shortest exact form.
    EXPECT_EQ(C2kShown(shown, 11, QString::fromUtf8("couplerLossComp"), 3), QString::fromUtf8("0.375"));
    // The FHC page edits the levels and the channels of the gain compensation.
    const ValueOf fhc = [](int group, const QString& member, int index) {
        if (member.startsWith(QLatin1String("paMode")))
            return QString::fromUtf8("High");
        return group == 8 ? QString::number(900 + index) : QString::number(group);
    };
    Core()->SetFhcData(C2kFhcPage("1", "EVDO", fhc));
    const std::string after = Core()->GetTpcCalibrationData(V0Page(empty));
    EXPECT_EQ(C2kShown(after, 8, QString::fromUtf8("freq"), 2), QString::fromUtf8("902"));
    EXPECT_EQ(C2kShown(after, 8, QString::fromUtf8("paGainLevel1"), 13).toDouble(), value(8, QString::fromUtf8("paGainLevel1"), 13).toDouble());
    const std::string fhcShown = Core()->GetFhcData(C2kFhcPage("1", "EVDO", empty));
    EXPECT_EQ(C2kShown(fhcShown, 12, QString::fromUtf8("couplerLoss1"), -1).toDouble(),
              value(10, QString::fromUtf8("couplerLossHigh"), -1).toDouble());
    EXPECT_EQ(C2kShown(fhcShown, 3, QString::fromUtf8("pRf1"), -1), QString::fromUtf8("3.00000"));
}

}  // namespace
