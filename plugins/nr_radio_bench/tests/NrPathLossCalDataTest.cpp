// The RX path-loss page's records on the NR path-loss item: the page's values stored for the
// selected type-1 or type-2 route and read back, nothing for another generation.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_path_loss_cal_data_test {

// The RX path-loss page model (the V7 layout the NR page shares) with values set: each key is
// "<part>.<group>.<member>" under calDataIf.
QJsonObject Page(const std::vector<std::pair<const char*, QJsonValue>>& values)
{
    // The layout is read from the source tree, not from a built resource. A failed open is
    // recorded as a test failure but does not stop here: the page then holds only the values given
    // by the caller.
    QFile file(quiltest::SourceDir() + QString::fromUtf8("/plugins/lte_radio_bench/Resource/LteRxPathLossV7.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject page = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject cal = page.value(QString::fromUtf8("calDataIf")).toObject();
    for (const auto& v : values) {
        // A key must have exactly the three parts used below: "config.group1.route" gives part
        // "config", group "group1" and member "route".
        const QStringList keys = QString::fromLatin1(v.first).split(QLatin1Char('.'));
        // Qt's JSON objects are values, so part, group and memberValue are copies. Each changed
        // copy has to be put back into its parent, from the inside out, or the change would be
        // lost. Because the copies are taken afresh for each key, several keys of one group add
        // up.
        QJsonObject part = cal.value(keys[0]).toObject();
        QJsonObject group = part.value(keys[1]).toObject();
        QJsonObject memberValue = group.value(QString::fromUtf8("memberValue")).toObject();
        memberValue.insert(keys[2], v.second);
        group.insert(QString::fromUtf8("memberValue"), memberValue);
        part.insert(keys[1], group);
        cal.insert(keys[0], part);
    }
    page.insert(QString::fromUtf8("calDataIf"), cal);
    return page;
}

class NrPathLossCalDataTest : public CConnectedTest {
protected:
    // Connects a simulated handset with the NR profile and returns the core ready for use. The
    // generation is the only thing in the profile a test can change; "1" leaves it as it is.
    CNrBenchCore* Open(const char* generation = "1")
    {
        ResetCapabilityCaches();
        std::string profile =
            CTestFolders::ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/nr-v7.ini")).toStdString();
        // The 19 characters replaced are the whole of "ModemGeneration = 1", so the profile must
        // hold that text exactly. Without it, find returns npos and replace throws. With "0" the
        // line becomes "ModemGeneration = 0".
        profile.replace(profile.find("ModemGeneration = 1"), 19, std::string("ModemGeneration = ") + generation);
        ConnectWith(profile);
        CNrBenchCore* core = CNrBenchCore::GetInstance();
        // The core comes from GetInstance and is not made anew for a test, so it is reset and its
        // items are initialised before a test stores anything.
        core->TriggerResetAction();
        core->InitAllItems();
        return core;
    }
};

TEST_F(NrPathLossCalDataTest, ValuesStoredForARouteReadBack)
{
    CNrBenchCore* core = Open();
    struct SCase {
        const char* routeType;
        const char* route;
        const char* group;  // a loss table the type shows
        const char* member;
    };
    // Each route type is paired with a table it shows: group2 for type 1, group5 for type 2.
    const SCase cases[] = {{"Type1", "0", "group2", "lna3"}, {"Type2", "520", "group5", "main"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.route);
        QJsonArray losses;
        for (int i = 0; i < 8; ++i)
            losses.append(QString::fromUtf8("1.5"));
        // The built key is a temporary string whose characters live until the end of this
        // statement. That is long enough, as Page copies the key while it runs. The offsets 2.25
        // and -1 and the loss 1.5 are whole multiples of 1/32 dB, so they can come back without
        // rounding.
        const QJsonObject page = Page({{"config.group1.routeType", QLatin1String(c.routeType)},
                                       {"config.group1.route", QLatin1String(c.route)},
                                       {"config.group1.powerMode", QString::fromUtf8("HPM")},
                                       {"config.group1.freqIdx", QString::fromUtf8("0")},
                                       {"config.group1.path", QString::fromUtf8("Path0")},
                                       {"config.group1.type2GainModeIdx", QString::fromUtf8("G0")},
                                       {(std::string("data.") + c.group + "." + c.member).c_str(), losses},
                                       {"data.group1.plOffset", QJsonArray{"2.25", "-1"}}});
        core->SetPathLossCalibrationData(ToCompactModelText(page));
        // The request already carries the losses under memberValue. The checks therefore look
        // under memberProperty, in the trait's default value, where an unchanged copy of the
        // request would not pass. The five decimals, "2.25" coming back as "2.25000", also tell
        // the core's text from the test's own.
        const QJsonObject shown =
            QJsonDocument::fromJson(QByteArray::fromStdString(core->GetPathLossCalibrationData(ToCompactModelText(page))))
                .object();
        const QJsonValue offsets =
            GetJsonValueByPathConst(shown, QString::fromUtf8("calDataIf.data.group1.memberProperty.plOffset.trait.defaultValue"));
        ASSERT_TRUE(offsets.isArray()) << QJsonDocument(shown).toJson().left(300).toStdString();
        EXPECT_EQ(offsets.toArray().at(0).toString(), QString::fromUtf8("2.25000"));
        EXPECT_EQ(offsets.toArray().at(1).toString(), QString::fromUtf8("-1.00000"));
        const QJsonValue loss = GetJsonValueByPathConst(
            shown, QString::fromUtf8("calDataIf.data.%1.memberProperty.%2.trait.defaultValue").arg(QLatin1String(c.group)).arg(QLatin1String(c.member)));
        ASSERT_TRUE(loss.isArray());
        EXPECT_EQ(loss.toArray().at(0).toString(), QString::fromUtf8("1.50000"));
    }
}

// Every loss cell of the route type's tables and every offset, a value of its whole name in 1/32
// dB that no other cell has, is stored for the route and read back under its own name.
TEST_F(NrPathLossCalDataTest, EveryCellOfEachRouteTypeReadsBackUnderItsOwnName)
{
    CNrBenchCore* core = Open();
    struct SCase {
        const char* routeType;
        const char* route;
        const char* powerMode;
        QStringList otherType;  // the tables the route type does not show
    };
    // Each row below carries the other type's patterns, since they name what to leave out: the
    // type-1 case skips groups 5 to 7, the type-2 case groups 2 and 3.
    const QStringList type1{QString::fromUtf8("group2.*"), QString::fromUtf8("group3.*")};
    const QStringList type2{QString::fromUtf8("group5.*"), QString::fromUtf8("group6.*"), QString::fromUtf8("group7.*")};
    const SCase cases[] = {{"Type1", "0", "LPM", type2}, {"Type2", "520", "HPM", type1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.route);
        // The selection uses frequency index 37, Path1 and G5, away from the zero values of the
        // test above. No loss is set here; the seeding below fills the cells.
        QJsonObject page = Page({{"config.group1.routeType", QLatin1String(c.routeType)},
                                 {"config.group1.route", QLatin1String(c.route)},
                                 {"config.group1.powerMode", QLatin1String(c.powerMode)},
                                 {"config.group1.freqIdx", QString::fromUtf8("37")},
                                 {"config.group1.path", QString::fromUtf8("Path1")},
                                 {"config.group1.type2GainModeIdx", QString::fromUtf8("G5")}});
        // Every loss in 1/32 dB: a table holds more cells than its range has halves.
        const QVector<quiltest::SCalPageField> fields = quiltest::CalPageFields(page, c.otherType);
        quiltest::CDistinctValues values;
        const QMap<QString, QString> given =
            quiltest::SeedCalPage(&page, fields, &values, quiltest::FixedStep(1.0 / 32.0));
        // A precondition of the comparison: if two cells held the same value, a mix-up between
        // them would go unnoticed.
        ASSERT_EQ(quiltest::SharedValues(given), QStringList());
        core->SetPathLossCalibrationData(ToCompactModelText(page));
        const QJsonObject shown =
            QJsonDocument::fromJson(QByteArray::fromStdString(core->GetPathLossCalibrationData(ToCompactModelText(page))))
                .object();
        // An empty or unreadable answer parses to an empty object, so this stops the case before
        // the cells are compared.
        ASSERT_TRUE(shown.contains(QString::fromUtf8("calDataIf")));
        // The comparison gives a list, so a failure prints what differs and not just that
        // something does.
        EXPECT_EQ(quiltest::CalPageDifferences(given, quiltest::CalPageShown(shown, fields)), QStringList()) << c.routeType;
    }
}

// A type-2 selection outside the record stores nothing and tells why when shown.
TEST_F(NrPathLossCalDataTest, ATypeTwoSelectionOutsideTheRecordStoresNothing)
{
    CNrBenchCore* core = Open();
    // Builds a type-2 request in which only the frequency index, the gain mode and the loss vary;
    // the loss fills all eight entries of group5.main.
    auto page = [](const char* freqIdx, const char* gainMode, const char* loss) {
        QJsonArray losses;
        for (int i = 0; i < 8; ++i)
            losses.append(QLatin1String(loss));
        return ToCompactModelText(Page({{"config.group1.routeType", QString::fromUtf8("Type2")},
                                        {"config.group1.route", QString::fromUtf8("520")},
                                        {"config.group1.powerMode", QString::fromUtf8("HPM")},
                                        {"config.group1.freqIdx", QLatin1String(freqIdx)},
                                        {"config.group1.path", QString::fromUtf8("Path0")},
                                        {"config.group1.type2GainModeIdx", QLatin1String(gainMode)},
                                        {"data.group5.main", losses}}));
    };
    auto shown = [core](const std::string& request) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(core->GetPathLossCalibrationData(request))).object();
    };
    // Stores 1.5 at the last valid selection, index 63 with G6. This is the cell a selection
    // clamped to the limits would hit.
    core->SetPathLossCalibrationData(page("63", "G6", "1.5"));
    struct SCase {
        const char* freqIdx;
        const char* gainMode;
        const char* error;
    };
    // Each case puts one value a single step past its limit and keeps the other at its last valid
    // one, so the message can only come from the value under test.
    const SCase cases[] = {{"64", "G6", "The frequency index 64 is outside 0 to 63."},
                           {"63", "G7", "The gain mode G7 is outside G0 to G6."}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.error);
        core->SetPathLossCalibrationData(page(c.freqIdx, c.gainMode, "7"));
        // The loss in a reading request is "0", in the refused store "7" and in the valid one
        // "1.5". The number shown thus tells where it came from. The reason is looked for in the
        // reading answer, as its first message.
        EXPECT_EQ(GetJsonValueByPathConst(shown(page(c.freqIdx, c.gainMode, "0")),
                                          QString::fromUtf8("modelIntegrity.messageList"))
                      .toArray()
                      .at(0)
                      .toString(),
                  QLatin1String(c.error));
        // Still 1.50000 after the refused store: had 64 been clamped to 63, or G7 to G6, a 7 would
        // stand here.
        const QJsonValue loss = GetJsonValueByPathConst(
            shown(page("63", "G6", "0")), QString::fromUtf8("calDataIf.data.group5.memberProperty.main.trait.defaultValue"));
        ASSERT_TRUE(loss.isArray());
        EXPECT_EQ(loss.toArray().at(0).toString(), QString::fromUtf8("1.50000"));
    }
}

TEST_F(NrPathLossCalDataTest, AnotherGenerationMovesNothing)
{
    // Generation "0" is written into the same profile, so the generation is the only difference
    // from the other tests.
    CNrBenchCore* core = Open("0");
    const QJsonObject page = Page({{"config.group1.routeType", QString::fromUtf8("Type1")}});
    core->SetPathLossCalibrationData(ToCompactModelText(page));
    // The answer is a wholly empty text, not an empty model.
    EXPECT_EQ(core->GetPathLossCalibrationData(ToCompactModelText(page)), std::string());
}

}  // namespace nr_path_loss_cal_data_test
