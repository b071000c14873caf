// The rows of a loop's table told step by step and joined while the window has not taken them:
// however the window's turns fall, the rows it is handed, appended in order, are the loop's table,
// each row once with its own cells; the loop's result cut to the rows no step brought ends it.
#include "framework/model/InstanceRows.h"
#include "framework/model/JsonModelPath.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <set>

namespace {

const char* const kSweepModel = R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{},
    "memberValue":{"minDac":"0"}}},
  "response":{"group1":{"groupType":2,"memberList":["dac","error"],"instanceList":[],"memberProperty":{
    "dac":{"caption":"AFC DAC","trait":{"dataType":"text"}},
    "error":{"caption":"Freq. offset","trait":{"dataType":"text"}}}}}}})";

const QString kSweepTable = QStringLiteral("cmdIf.response.group1");

// A row appended as a loop's core appends it: named after the rows before it.
void AppendSweepRow(QJsonObject& model, int point)
{
    QJsonObject group = GetJsonValueByPathConst(model, kSweepTable).toObject();
    QJsonArray names = group.value(QStringLiteral("instanceList")).toArray();
    const QString name = QString::number(names.size() + 1);
    names.append(name);
    QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
    for (const char* member : {"dac", "error"}) {
        QJsonObject cells = properties.value(QLatin1String(member)).toObject();
        cells.insert(name, QJsonObject{{QStringLiteral("defaultValue"),
                                        QString::fromLatin1(member) + QString::number(point)}});
        properties.insert(QLatin1String(member), cells);
    }
    group.insert(QStringLiteral("memberProperty"), properties);
    group.insert(QStringLiteral("instanceList"), names);
    QJsonObject cmdIf = model.value(QStringLiteral("cmdIf")).toObject();
    QJsonObject response = cmdIf.value(QStringLiteral("response")).toObject();
    response.insert(QStringLiteral("group1"), group);
    cmdIf.insert(QStringLiteral("response"), response);
    model.insert(QStringLiteral("cmdIf"), cmdIf);
}

// The rows of an answer, each as its cells' texts ("dac7 error7"); the captions checked kept.
QStringList SweepRowsOf(const QJsonObject& answer)
{
    const QJsonObject group = GetJsonValueByPathConst(answer, kSweepTable).toObject();
    const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
    EXPECT_EQ(properties.value(QStringLiteral("dac")).toObject().value(QStringLiteral("caption")).toString(),
              QStringLiteral("AFC DAC"));
    QStringList rows;
    std::set<QString> names;
    for (const QJsonValue& name : group.value(QStringLiteral("instanceList")).toArray()) {
        EXPECT_TRUE(names.insert(name.toString()).second) << "row named twice: " << name.toString().toStdString();
        QStringList cells;
        for (const char* member : {"dac", "error"})
            cells << GetJsonValueByPathConst(properties, QLatin1String(member) + QLatin1Char('.') + name.toString() +
                                                             QStringLiteral(".defaultValue"))
                         .toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

TEST(InstanceRowsTest, TheWindowIsHandedEveryRowOnceInOrderHoweverItsTurnsFall)
{
    const QJsonObject start = QJsonDocument::fromJson(kSweepModel).object();
    // The steps after which the window takes what waits (the last step ends the loop).
    struct SCase {
        const char* name;
        std::set<int> turns;
    };
    const SCase cases[] = {
        {"every step", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"once the first row came, then at the end", {1}},
        {"after 2, 3 and 9 rows", {2, 3, 9}},
        {"never before the end", {}},
    };
    constexpr int kPoints = 12;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject model = start;
        instance_rows::CRowsTold told(model);
        QJsonObject waiting;
        bool isWaiting = false;
        int toldRows = 0;
        QStringList shown;
        QStringList expected;
        for (int point = 1; point <= kPoints; ++point) {
            AppendSweepRow(model, point);
            expected << QStringLiteral("dac%1 error%1").arg(point);
            const QJsonObject answer = told.Next(model);
            toldRows += instance_rows::Count(answer);
            // Each answer holds its own row alone.
            EXPECT_EQ(SweepRowsOf(answer), QStringList({expected.last()})) << point;
            if (isWaiting) {
                instance_rows::Append(waiting, answer);
            } else {
                waiting = answer;
                isWaiting = true;
            }
            if (c.turns.count(point) != 0) {
                shown << SweepRowsOf(waiting);
                isWaiting = false;
            }
        }
        if (isWaiting)
            shown << SweepRowsOf(waiting);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(toldRows, kPoints);
        // The loop's result, cut to the rows no step brought, adds nothing; one more row, only it.
        EXPECT_EQ(SweepRowsOf(instance_rows::From(model, toldRows)), QStringList());
        AppendSweepRow(model, kPoints + 1);
        EXPECT_EQ(SweepRowsOf(instance_rows::From(model, toldRows)), QStringList({QStringLiteral("dac13 error13")}));
        // The other members go with every answer as they are.
        EXPECT_EQ(GetJsonValueByPathConst(told.Next(model), QStringLiteral("cmdIf.request.group1.memberValue.minDac")),
                  QJsonValue(QStringLiteral("0")));
    }
}

}  // namespace
