// What the console tools take as a readable request value, kind by kind, and the control
// characters JSON does not allow unescaped.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "framework/model/RequestValueCheck.h"

namespace {

// A request group of one member of each kind (every limit and entry its own), the band list
// publishing the channel's limits and the path's entries.
QJsonObject Model(const QString& member, const QJsonValue& value)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "band": {"trait": {"dataType": "list", "defaultValue": "3", "value": ["3", "41"]}},
        "path": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "list", "defaultValue": "Main", "valuePair": {"3": ["Main", "Div"], "41": ["Main"]}}},
        "channel": {"trait": {"dataType": "range", "defaultValue": "1300", "value": {"min": 1200, "max": 1949}}},
        "code": {"trait": {"dataType": "unsignedRange", "defaultValue": "7", "value": {"min": 0, "max": 4294967295}}},
        "power": {"trait": {"dataType": "pointRange", "defaultValue": "-12.5", "value": {"min": -50, "max": 23}}},
        "scan": {"trait": {"dataType": "boolean", "defaultValue": "true"}},
        "result": {"trait": {"dataType": "label", "defaultValue": "N/A"}}
    })").object();
    QJsonObject values{{"band", "41"},   {"path", "Main"},  {"channel", "1300"}, {"code", "ffffffff"},
                       {"power", "-12.5"}, {"scan", "false"}, {"result", "N/A"}};
    if (value.isUndefined())
        values.remove(member);
    else
        values.insert(member, value);
    const QJsonObject group{{"groupType", 1}, {"memberProperty", properties}, {"memberValue", values}};
    return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", group}}}}}};
}

TEST(RequestValueCheckTest, EveryKindTakesWhatItsWidgetWouldSendAndNothingElse)
{
    struct SCase {
        const char* member;
        QJsonValue value;
        const char* refusal;  // nullptr: the value reads
    };
    const QJsonValue missing(QJsonValue::Undefined);
    const SCase cases[] = {
        {"band", "3", nullptr},
        {"band", "4", "the value \"4\" of cmdIf.request.group1.memberValue.band is none of the entries it offers (3, 41)"},
        {"band", missing, "cmdIf.request.group1.memberValue.band has no value"},
        // The entries follow the publisher's value: "Div" is offered on band 3 only.
        {"path", "Div", "the value \"Div\" of cmdIf.request.group1.memberValue.path is none of the entries it offers (Main)"},
        {"channel", "-2147483648", nullptr},
        {"channel", "-2147483649", "the value \"-2147483649\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        {"channel", "99999999999999999999", "\"99999999999999999999\" of cmdIf.request.group1.memberValue.channel is not a whole"},
        {"channel", "abc", "\"abc\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        {"channel", "12.5", "\"12.5\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        {"channel", "", "\"\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        // The page's limits are not the tool's: a value beyond them still reads.
        {"channel", "99", nullptr},
        {"code", "FFFFFFFF", nullptr},
        {"code", "0x1f", nullptr},
        {"code", "100000000", "\"100000000\" of cmdIf.request.group1.memberValue.code is not an unsigned number"},
        {"code", "-1", "\"-1\" of cmdIf.request.group1.memberValue.code is not an unsigned number"},
        {"power", "nan", "\"nan\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
        {"power", "inf", "\"inf\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
        {"power", "-inf", "\"-inf\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
        {"power", "2147483647.5", nullptr},
        {"power", "2147483648", "\"2147483648\" of cmdIf.request.group1.memberValue.power is beyond every field"},
        {"power", "99999999999999999999", "\"99999999999999999999\" of cmdIf.request.group1.memberValue.power is beyond"},
        {"power", "1,5", "\"1,5\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
        {"scan", "true", nullptr},
        {"scan", "1", "\"1\" of cmdIf.request.group1.memberValue.scan is neither \"true\" nor \"false\""},
        {"result", "anything", nullptr},
        {"result", missing, nullptr},
        {"channel", QJsonArray{"1300"}, "the value [\"1300\"] of cmdIf.request.group1.memberValue.channel is not a text"},
        {"scan", QJsonObject{{"v", "true"}}, "the value {\"v\":\"true\"} of cmdIf.request.group1.memberValue.scan is not a text"},
        {"power", QJsonValue(QJsonValue::Null), "the value null of cmdIf.request.group1.memberValue.power is not a text"},
        {"channel", 1300, "the value 1300 of cmdIf.request.group1.memberValue.channel is not a text"},
        // A value no property names still has to be a text.
        {"extra", "x", nullptr},
        {"extra", QJsonValue(QJsonValue::Null), "the value null of cmdIf.request.group1.memberValue.extra is not a text"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " +
                     QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        const QString refusal = request_check::FirstUnreadableValue(Model(QLatin1String(c.member), c.value));
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }
}

TEST(RequestValueCheckTest, AGroupWithoutValuesIsLeftToItsBuildersATablesCellsAreRead)
{
    QJsonObject model = Model(QString::fromUtf8("band"), "3");
    QJsonObject request = model.value("cmdIf").toObject().value("request").toObject();
    QJsonObject group = request.value("group1").toObject();
    group.remove("memberValue");
    request.insert("group1", group);
    // A table's values are lists of its cells.
    request.insert("group2", QJsonObject{{"groupType", 3},
                                         {"memberProperty", QJsonObject{{"gain", QJsonObject{{"trait", QJsonObject{{"dataType", "range"}}}}}}},
                                         {"memberValue", QJsonObject{{"gain", QJsonArray{"1", "2"}}}}});
    model.insert("cmdIf", QJsonObject{{"request", request}});
    EXPECT_TRUE(request_check::FirstUnreadableValue(model).isEmpty()) << request_check::FirstUnreadableValue(model).toStdString();
    // Each cell of a table row reads as the row's kind.
    struct SCell {
        QJsonValue cells;
        const char* refusal;
    };
    const SCell cells[] = {
        {QJsonArray{"-3", "2147483647"}, nullptr},
        {QJsonArray{"1", "abc"}, "the value \"abc\" of cmdIf.request.group2.memberValue.gain[1] is not a whole number"},
        {QJsonArray{"1", QJsonValue(QJsonValue::Null)}, "the value null of cmdIf.request.group2.memberValue.gain[1] is not a text"},
        {"1", nullptr},
        {"x", "the value \"x\" of cmdIf.request.group2.memberValue.gain is not a whole number"},
        {QJsonObject{}, "the value {} of cmdIf.request.group2.memberValue.gain is neither a text nor a list of texts"},
    };
    for (const SCell& c : cells) {
        QJsonObject table = request.value("group2").toObject();
        table.insert("memberValue", QJsonObject{{"gain", c.cells}});
        request.insert("group2", table);
        model.insert("cmdIf", QJsonObject{{"request", request}});
        const QString refusal = request_check::FirstUnreadableValue(model);
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }
    request.insert("group2", QJsonObject{});
    // But a group's values are an object.
    group.insert("memberValue", QJsonArray{});
    request.insert("group1", group);
    model.insert("cmdIf", QJsonObject{{"request", request}});
    EXPECT_EQ(request_check::FirstUnreadableValue(model),
              QString::fromUtf8("the value [] of cmdIf.request.group1.memberValue is not an object"));
}

TEST(RequestValueCheckTest, ControlCharactersAreAllowedOnlyEscapedOrAsBlanksBetweenValues)
{
    struct SCase {
        QByteArray text;
        int offset;
    };
    const SCase cases[] = {
        {"{\"a\":\"b\"}", -1},
        {"{\n\t\"a\" :\r\n \"b\"}", -1},
        {"{\"a\":\"b\\n\\u0000\\\"\"}", -1},
        {QByteArray("{\"a\":\"b\0\"}", 10), 7},
        {"{\"a\":\"b\tc\"}", 7},
        {"{\"a\":\"\\\\\n\"}", 8},
        {QByteArray("{\"a\":1\0}", 8), 6},
        {"{\"a\":\x1f\"b\"}", 5},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(request_check::FirstUnescapedControl(c.text), c.offset) << c.text.toStdString();
}

}  // namespace
