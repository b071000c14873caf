// The selections an Import's judge fills: every choice of the page's record whatever the other
// lists make, the page's own first, none twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include "framework/model/ImportJudge.h"

namespace import_judge_test {

// The routes each band offers: the band and its route pick the record.
const std::map<std::string, std::vector<std::string>> kRoutes = {
    {"b1", {"r1", "r2"}}, {"b2", {"r3"}}, {"b3", {"r4", "r5", "r6"}}};

QJsonObject ListMember(const QString& caption, const QJsonObject& trait, const QJsonObject& links = {})
{
    QJsonObject property{{"caption", caption}, {"defaultEnableStatus", 1}, {"defaultSupport", 1}, {"trait", trait}};
    for (auto it = links.begin(); it != links.end(); ++it)
        property.insert(it.key(), it.value());
    return property;
}

// A page of a band list that publishes to its route list, an index list of `indexes` entries into
// the record's tables and a mode list, at b1 r1 0 A.
QJsonObject RoutedPage(int indexes)
{
    QJsonArray bands;
    QJsonObject routes;
    for (const auto& band : kRoutes) {
        bands.append(QString::fromStdString(band.first));
        QJsonArray offered;
        for (const std::string& route : band.second)
            offered.append(QString::fromStdString(route));
        routes.insert(QString::fromStdString(band.first), offered);
    }
    QJsonArray index;
    for (int i = 0; i < indexes; ++i)
        index.append(QString::number(i));
    const QString bandPath = QStringLiteral("config.group1.memberProperty.band");
    const QJsonObject properties{
        {"band", ListMember("Band", {{"dataType", "list"}, {"defaultValue", "b1"}, {"value", bands}},
                            {{"publishValueList", QJsonArray{QStringLiteral("config.group1.memberProperty.route")}}})},
        {"route", ListMember("Route", {{"dataType", "list"}, {"defaultValue", "r1"}, {"valuePair", routes}},
                             {{"subscribeValue", bandPath}})},
        {"index", ListMember("Index", {{"dataType", "list"}, {"defaultValue", "0"}, {"value", index}})},
        {"mode", ListMember("Mode", {{"dataType", "list"}, {"defaultValue", "A"}, {"value", QJsonArray{"A", "B"}}})},
    };
    const QJsonObject group{{"groupType", 1},
                            {"memberList", QJsonArray{"band", "route", "index", "mode"}},
                            {"memberProperty", properties},
                            {"memberValue", QJsonObject{{"band", "b1"}, {"route", "r1"}, {"index", "0"}, {"mode", "A"}}}};
    return QJsonObject{{"calDataIf", QJsonObject{{"config", QJsonObject{{"group1", group}}}}}};
}

std::string Chosen(const QJsonObject& selection, const char* list)
{
    return selection.value("calDataIf").toObject().value("config").toObject().value("group1").toObject()
        .value("memberValue").toObject().value(QLatin1String(list)).toString().toStdString();
}

// Few combinations are filled each; many still fill every record (each band with each route it
// offers) beside at most `budget` others, where a judge taking each list's entries alone first
// spends its budget on the index list before it reaches a record.
TEST(ImportJudgeSelectionsTest, EveryChoiceOfTheRecordIsFilledHoweverManyTheOtherListsMake)
{
    constexpr int kBudget = 32;
    struct SCase {
        int indexes;
        bool isEveryCombination;
    };
    const SCase cases[] = {{2, true}, {40, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.indexes);
        const QJsonObject page = RoutedPage(c.indexes);
        const QVector<QJsonObject> selections = import_judge::Selections(page, kBudget);
        ASSERT_FALSE(selections.isEmpty());
        EXPECT_EQ(selections.first(), page);
        std::set<std::vector<std::string>> met;
        std::set<std::pair<std::string, std::string>> records;
        for (const QJsonObject& selection : selections) {
            const std::vector<std::string> choice{Chosen(selection, "band"), Chosen(selection, "route"),
                                                  Chosen(selection, "index"), Chosen(selection, "mode")};
            EXPECT_TRUE(met.insert(choice).second) << choice[0] << ' ' << choice[1] << ' ' << choice[2] << ' ' << choice[3];
            // A route only as its band offers it.
            const std::vector<std::string>& offered = kRoutes.at(choice[0]);
            EXPECT_NE(std::find(offered.begin(), offered.end(), choice[1]), offered.end()) << choice[0] << ' ' << choice[1];
            records.insert({choice[0], choice[1]});
        }
        std::size_t recordCount = 0;
        for (const auto& band : kRoutes)
            for (const std::string& route : band.second) {
                ++recordCount;
                EXPECT_EQ(records.count({band.first, route}), 1u) << band.first << ' ' << route << " is not filled";
            }
        // The count says whether the judge fills every combination, as the cover check reads it.
        const int combinations = int(recordCount) * c.indexes * 2;
        EXPECT_EQ(import_judge::CombinationCount(page, 4 * combinations), combinations);
        EXPECT_EQ(import_judge::CombinationCount(page, kBudget), c.isEveryCombination ? combinations : kBudget + 1);
        if (c.isEveryCombination)
            EXPECT_EQ(met.size(), std::size_t(combinations));
        else
            EXPECT_LE(selections.size(), int(recordCount) + 1 + kBudget);
    }
}

}  // namespace import_judge_test
