// What the console tools take as a readable request value, kind by kind, and the control
// characters JSON does not allow unescaped.
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "framework/check/PageForm.h"
#include "framework/model/RequestValueCheck.h"
#include "framework/model/ValueKinds.h"

namespace {

// The form a page's .ui text makes, as the console reads it; a text it cannot read fails the test.
request_check::SPageForm FormOfUi(const QByteArray& ui)
{
    QBuffer buffer;
    buffer.setData(ui);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    QList<page_form::SFormWidget> widgets;
    QString rules;
    QString error;
    EXPECT_TRUE(page_form::ReadFormWidgets(&buffer, QStringLiteral("Form.ui"), &widgets, &rules, &error)) << error.toStdString();
    return page_form::BoxesOf(widgets, rules);
}

// The model of a request page whose one group holds the members `properties` with `values`
// (none: the members alone).
QJsonObject GroupOneModel(const QJsonObject& properties, const QJsonObject& values)
{
    QJsonObject group{{"groupType", 1}, {"memberProperty", properties}};
    if (!values.isEmpty())
        group.insert("memberValue", values);
    return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", group}}}}}};
}

// The member values of that group as a request file gives them.
QJsonObject GivenValues(const QJsonObject& values)
{
    return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberValue", values}}}}}}}};
}

// A request group of one member of each kind (every limit and entry its own), the band list
// publishing the frequency's limits and the path's entries, band and path together the route's.
QJsonObject Model(const QString& member, const QJsonValue& value)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "band": {"trait": {"dataType": "list", "defaultValue": "3", "value": ["3", "41"]}},
        "path": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "list", "defaultValue": "Main", "valuePair": {"3": ["Main", "Div"], "41": ["Main"]}}},
        "channel": {"trait": {"dataType": "range", "defaultValue": "1300", "value": {"min": 1200, "max": 1949}}},
        "offset": {"trait": {"dataType": "range", "defaultValue": "5"}},
        "freq": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"3": {"min": 17100, "max": 17849}, "41": {"min": 24960, "max": 26899}}}},
        "route": {"subscribeValueList": ["request.group1.memberProperty.band", "request.group1.memberProperty.path", "request.group1.memberProperty.gone"],
                  "trait": {"dataType": "list", "defaultValue": "R1", "valuePair": {"41,Main": ["R1", "R2"], "3,Main": ["R3"], "3,Div": ["R4"]}}},
        "code": {"trait": {"dataType": "unsignedRange", "defaultValue": "7", "value": {"min": 0, "max": 4294967295}}},
        "power": {"trait": {"dataType": "pointRange", "defaultValue": "-12.5", "value": {"min": -50, "max": 23}}},
        "scan": {"trait": {"dataType": "boolean", "defaultValue": "true"}},
        "result": {"trait": {"dataType": "label", "defaultValue": "N/A"}}
    })").object();
    QJsonObject values{{"band", "41"},   {"path", "Main"},  {"channel", "1300"}, {"offset", "-7"}, {"freq", "25000"}, {"route", "R2"},
                       {"code", "ffffffff"}, {"power", "-12.5"}, {"scan", "false"}, {"result", "N/A"}};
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
        // Another band selects other limits for the frequency the request still holds.
        {"band", "3", "the value \"25000\" of cmdIf.request.group1.memberValue.freq is outside its limits 17100 to 17849 (those of band \"3\")"},
        {"band", "4", "the value \"4\" of cmdIf.request.group1.memberValue.band is none of the entries it offers (3, 41)"},
        {"band", missing, "cmdIf.request.group1.memberValue.band has no value"},
        // The entries follow the publisher's value: "Div" is offered on band 3 only.
        {"path", "Div", "the value \"Div\" of cmdIf.request.group1.memberValue.path is none of the entries it offers (Main)"},
        // Without limits in the model, a whole number of 32 bits, signed or not, is taken.
        {"offset", "-2147483648", nullptr},
        {"offset", "4294967295", nullptr},
        {"offset", "-2147483649", "the value \"-2147483649\" of cmdIf.request.group1.memberValue.offset is not a whole number"},
        {"offset", "4294967296", "the value \"4294967296\" of cmdIf.request.group1.memberValue.offset is not a whole number"},
        {"channel", "99999999999999999999", "\"99999999999999999999\" of cmdIf.request.group1.memberValue.channel is not a whole"},
        {"channel", "abc", "\"abc\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        {"channel", "12.5", "\"12.5\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        {"channel", "", "\"\" of cmdIf.request.group1.memberValue.channel is not a whole number"},
        // A request's number lies within the limits its widget takes, both ends included.
        {"channel", "1949", nullptr},
        {"channel", "1950", "the value \"1950\" of cmdIf.request.group1.memberValue.channel is outside its limits 1200 to 1949"},
        {"channel", "1200", nullptr},
        {"channel", "1199", "the value \"1199\" of cmdIf.request.group1.memberValue.channel is outside its limits 1200 to 1949"},
        {"channel", " 1949 ", nullptr},
        {"channel", "4294967295", "\"4294967295\" of cmdIf.request.group1.memberValue.channel is outside its limits 1200 to 1949"},
        {"power", "23", nullptr},
        {"power", "23.001", "the value \"23.001\" of cmdIf.request.group1.memberValue.power is outside its limits -50 to 23"},
        {"power", "-50.000", nullptr},
        {"power", "-50.001", "the value \"-50.001\" of cmdIf.request.group1.memberValue.power is outside its limits -50 to 23"},
        {"power", "2147483647.5", "\"2147483647.5\" of cmdIf.request.group1.memberValue.power is outside its limits -50 to 23"},
        // The frequency's limits are those the band's value in the request selects.
        {"freq", "26899", nullptr},
        {"freq", "26900",
         "the value \"26900\" of cmdIf.request.group1.memberValue.freq is outside its limits 24960 to 26899 (those of band \"41\")"},
        {"freq", "24960", nullptr},
        {"freq", "24959", "\"24959\" of cmdIf.request.group1.memberValue.freq is outside its limits 24960 to 26899 (those of band"},
        {"freq", "17849", "\"17849\" of cmdIf.request.group1.memberValue.freq is outside its limits 24960 to 26899"},
        // The route's entries are those band and path select together (a publisher the page lacks
        // adds nothing).
        {"route", "R1", nullptr},
        {"route", "R3", "the value \"R3\" of cmdIf.request.group1.memberValue.route is none of the entries it offers (R1, R2)"},
        {"code", "FFFFFFFF", nullptr},
        {"code", "0x1f", nullptr},
        {"code", "100000000", "\"100000000\" of cmdIf.request.group1.memberValue.code is not an unsigned number"},
        {"code", "-1", "\"-1\" of cmdIf.request.group1.memberValue.code is not an unsigned number"},
        {"power", "nan", "\"nan\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
        {"power", "inf", "\"inf\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
        {"power", "-inf", "\"-inf\" of cmdIf.request.group1.memberValue.power is not a finite decimal number"},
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

// Only a command's request is held to the page's limits: a response, and calibration data the
// handset keeps, pass on what they hold. A table row's cells take the row's limits, which its
// publisher's value selects; where the model holds none for that value, none apply.
TEST(RequestValueCheckTest, OnlyARequestIsHeldToTheLimitsItsPublishersSelect)
{
    const QByteArray group = R"({"groupType": 1, "memberProperty": {
        "level": {"trait": {"dataType": "range", "defaultValue": "3", "value": {"min": 0, "max": 7}}}},
        "memberValue": {"level": "8"}})";
    const QByteArray table = R"({"groupType": 3, "memberList": ["dlFreq"], "memberProperty": {"dimentionCount": 3,
        "dlFreq": {"subscribeValue": "request.group1.memberProperty.band",
                   "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"1": {"min": 21100, "max": 21700}}}}},
        "memberValue": {"dlFreq": ["21100", "21700", "%1"]}})";
    const QByteArray band = R"({"groupType": 1, "memberProperty": {
        "band": {"trait": {"dataType": "list", "defaultValue": "1", "value": ["1", "2"]}}},
        "memberValue": {"band": "%1"}})";
    const auto object = [](const QByteArray& text) { return QJsonDocument::fromJson(text).object(); };
    const auto withTable = [&](const char* bandValue, const char* lastCell) {
        return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{
            {"group1", object(QString::fromUtf8(band).arg(QLatin1String(bandValue)).toUtf8())},
            {"group2", object(QString::fromUtf8(table).arg(QLatin1String(lastCell)).toUtf8())}}}}}};
    };
    struct SCase {
        const char* what;
        QJsonObject model;
        const char* refusal;
    };
    const SCase cases[] = {
        {"a response", QJsonObject{{"cmdIf", QJsonObject{{"response", QJsonObject{{"group1", object(group)}}}}}}, nullptr},
        {"calibration data", QJsonObject{{"calDataIf", QJsonObject{{"data", QJsonObject{{"group1", object(group)}}}}}}, nullptr},
        {"calibration settings", QJsonObject{{"calDataIf", QJsonObject{{"config", QJsonObject{{"group1", object(group)}}}}}}, nullptr},
        {"a request", QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", object(group)}}}}}},
         "the value \"8\" of cmdIf.request.group1.memberValue.level is outside its limits 0 to 7"},
        {"a table row at its limits", withTable("1", "21400"), nullptr},
        {"a cell past them", withTable("1", "21701"),
         "the value \"21701\" of cmdIf.request.group2.memberValue.dlFreq[2] is outside its limits 21100 to 21700 (those of band \"1\")"},
        {"a band the model holds no limits for", withTable("2", "99"), nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString refusal = request_check::FirstUnreadableValue(c.model);
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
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

// A page of every kind of box a console tool fills as a fresh page shows it: defaults beyond
// their limits, a default its list does not offer, limits and a range list its publisher selects,
// a member its form does not show and an index table of list and number rows.
QJsonObject FreshPageModel(const QJsonObject& values = {}, const QJsonObject& rows = {})
{
    const QJsonObject form = QJsonDocument::fromJson(R"({"groupType": 1,
        "memberList": ["band", "path", "channel", "freq", "uarfcn", "power", "level", "scan", "bw", "span", "addr"],
        "memberProperty": {
        "band": {"publishValueList": ["request.group1.memberProperty.path", "request.group1.memberProperty.freq",
                                      "request.group1.memberProperty.uarfcn", "request.group1.memberProperty.span"],
                 "trait": {"dataType": "list", "defaultValue": "3", "value": ["3", "41"]}},
        "path": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "list", "defaultValue": "Aux", "valuePair": {"3": ["Main", "Div"], "41": ["Div"]}}},
        "channel": {"trait": {"dataType": "range", "defaultValue": "2000", "value": {"min": 1200, "max": 1949}}},
        "freq": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"3": {"min": 17100, "max": 17849}, "41": {"min": 24960, "max": 26899}}}},
        "uarfcn": {"subscribeValue": "request.group1.memberProperty.band",
                   "trait": {"dataType": "range", "defaultValue": "420", "valuePair": {
                       "3": {"min": 412, "max": 9888, "rangeCheck": "412~437,9612~9888"},
                       "41": {"min": 0, "max": 100, "rangeCheck": "7,20~30", "value": "25"}}}},
        "power": {"trait": {"dataType": "pointRange", "defaultValue": "30", "value": {"min": -50, "max": 23}}},
        "level": {"trait": {"dataType": "pointRange", "defaultValue": "1.5", "decimals": 1,
                            "value": {"min": -10, "max": 10, "rangeCheck": "-10~-5,1~2"}}},
        "scan": {"trait": {"dataType": "boolean", "defaultValue": "true"}},
        "bw": {"trait": {"dataType": "label", "defaultValue": "20000"}},
        "span": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "label", "defaultValue": "0 < BW <= 20MHz", "valuePair": {"3": "0 < BW <= 20MHz", "41": "0 < BW <= 10MHz"}}},
        "offset": {"trait": {"dataType": "range", "defaultValue": "-3", "value": {"min": -8, "max": 8}}},
        "addr": {"trait": {"dataType": "unsignedRange", "defaultValue": "FF", "value": {"min": 0, "max": 4294967295}}}}})").object();
    const QJsonObject table = QJsonDocument::fromJson(R"({"groupType": 3, "memberList": ["mod", "gain", "spare"],
        "memberProperty": {"dimentionCount": 2,
        "mod": {"defaultSupport": 1, "trait": {"dataType": "list", "defaultValue": ["QPSK", "NoSuch"], "value": ["QPSK", "16QAM"]}},
        "gain": {"defaultSupport": 1, "trait": {"dataType": "range", "defaultValue": ["5", "99"], "value": {"min": 0, "max": 10, "rangeCheck": "0~6,9"}}},
        "spare": {"defaultSupport": 0, "trait": {"dataType": "range", "defaultValue": ["1", "1"], "value": {"min": 0, "max": 10}}}}})").object();
    QJsonObject group1 = form;
    if (!values.isEmpty())
        group1.insert("memberValue", values);
    QJsonObject group2 = table;
    if (!rows.isEmpty())
        group2.insert("memberValue", rows);
    return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", group1}, {"group2", group2}}}}}};
}

QJsonObject ValuesOf(const QJsonObject& model, const char* group)
{
    return model.value("cmdIf").toObject().value("request").toObject().value(QLatin1String(group)).toObject().value("memberValue").toObject();
}

// What a request leaves out, the tool fills as the page's boxes show it on a fresh page; a member
// whose publisher the request gives another value shows what that choice gives it.
TEST(RequestValueCheckTest, WhatARequestLeavesOutTakesWhatAFreshPageShows)
{
    const QJsonObject fresh = request_check::CompletedRequest(FreshPageModel());
    const QJsonObject expected = QJsonDocument::fromJson(R"({"band": "3", "path": "Main", "channel": "1574", "freq": "17474",
        "uarfcn": "420", "power": "-13.50", "level": "1.5", "scan": "true", "bw": "20000", "span": "0 < BW <= 20MHz", "offset": "-3",
        "addr": "FF"})").object();
    EXPECT_EQ(ValuesOf(fresh, "group1"), expected) << QJsonDocument(ValuesOf(fresh, "group1")).toJson().toStdString();
    EXPECT_EQ(ValuesOf(fresh, "group2"), (QJsonObject{{"mod", QJsonArray{"QPSK", "QPSK"}}, {"gain", QJsonArray{"5", "5"}}}));
    // What a fresh page sends is taken as it stands.
    EXPECT_TRUE(request_check::FirstUnreadableValue(fresh).isEmpty()) << request_check::FirstUnreadableValue(fresh).toStdString();
    // Another band: the path takes the first of its new entries, the frequency the midpoint of its
    // new limits and the UARFCN the value its new range list names.
    const QJsonObject chosen = request_check::CompletedRequest(FreshPageModel(QJsonObject{{"band", "41"}}));
    EXPECT_EQ(ValuesOf(chosen, "group1").value("path"), "Div");
    EXPECT_EQ(ValuesOf(chosen, "group1").value("freq"), "25929");
    EXPECT_EQ(ValuesOf(chosen, "group1").value("uarfcn"), "25");
    EXPECT_EQ(ValuesOf(chosen, "group1").value("span"), "0 < BW <= 10MHz");
    EXPECT_TRUE(request_check::FirstUnreadableValue(chosen).isEmpty()) << request_check::FirstUnreadableValue(chosen).toStdString();
    // A value given is kept as it is.
    const QJsonObject given = request_check::CompletedRequest(FreshPageModel(QJsonObject{{"channel", "abc"}}, QJsonObject{{"gain", "3"}}));
    EXPECT_EQ(ValuesOf(given, "group1").value("channel"), "abc");
    EXPECT_EQ(ValuesOf(given, "group2").value("gain"), "3");
    EXPECT_FALSE(ValuesOf(given, "group2").contains("spare"));
    // A row given fewer cells than the table's columns keeps them, and the cells it leaves out
    // are what the page shows there, as a member it leaves out is; a row of no cells is the
    // page's own.
    const QJsonObject shortRows =
        request_check::CompletedRequest(FreshPageModel(QJsonObject(), QJsonObject{{"gain", QJsonArray{"3"}}, {"mod", QJsonArray()}}));
    EXPECT_EQ(ValuesOf(shortRows, "group2").value("gain"), (QJsonArray{"3", "5"}));
    EXPECT_EQ(ValuesOf(shortRows, "group2").value("mod"), (QJsonArray{"QPSK", "QPSK"}));
}

// A table without a column count shows as many cells as its row's defaults: a row given fewer is
// completed from them, and one given none is the page's own; a builder would read a missing cell
// as 0.
TEST(RequestValueCheckTest, AShortRowOfATableWithoutAColumnCountIsCompletedFromThePagesRow)
{
    const QJsonObject table = QJsonDocument::fromJson(R"({"groupType": 3, "memberList": ["gain", "mod"],
        "memberProperty": {
        "gain": {"defaultSupport": 1, "trait": {"dataType": "range", "defaultValue": ["2", "4", "7"], "value": {"min": 0, "max": 10}}},
        "mod": {"defaultSupport": 1, "trait": {"dataType": "list", "defaultValue": ["QPSK", "64QAM", "16QAM"],
                                                "value": ["QPSK", "16QAM", "64QAM"]}}}})").object();
    const struct {
        QJsonArray given;
        QJsonArray sent;
    } cases[] = {
        {QJsonArray{"9"}, QJsonArray{"9", "4", "7"}},
        {QJsonArray{"9", "8"}, QJsonArray{"9", "8", "7"}},
        {QJsonArray{"9", "8", "1"}, QJsonArray{"9", "8", "1"}},
        {QJsonArray(), QJsonArray{"2", "4", "7"}},
    };
    for (const auto& c : cases) {
        QJsonObject group = table;
        group.insert("memberValue", QJsonObject{{"gain", c.given}, {"mod", QJsonArray{"16QAM"}}});
        const QJsonObject completed = request_check::CompletedRequest(
            QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", group}}}}}});
        EXPECT_EQ(ValuesOf(completed, "group1").value("gain"), c.sent) << QJsonDocument(c.given).toJson().toStdString();
        EXPECT_EQ(ValuesOf(completed, "group1").value("mod"), (QJsonArray{"16QAM", "64QAM", "16QAM"}));
    }
}

// An index table shows a cell per column, whatever the count of its row's defaults: a row the
// request leaves out takes its defaults in turn, and each cell past them the last default (held
// by the row's limits, or its list's entries), as a fresh page's table shows it.
TEST(RequestValueCheckTest, ALeftOutTableRowHasACellPerColumnThosePastItsDefaultsTheLast)
{
    const QJsonObject table = QJsonDocument::fromJson(R"({"groupType": 3, "memberList": ["gain", "mod", "name"],
        "memberProperty": {"dimentionCount": 5,
        "gain": {"defaultSupport": 1, "trait": {"dataType": "range", "defaultValue": ["2", "4", "7"], "value": {"min": 0, "max": 10}}},
        "mod": {"defaultSupport": 1, "trait": {"dataType": "list", "defaultValue": ["QPSK", "64QAM"], "value": ["QPSK", "16QAM", "64QAM"]}},
        "name": {"defaultSupport": 1, "trait": {"dataType": "label", "defaultValue": ["a", "b", "c", "d"]}}}})").object();
    const QJsonObject completed = request_check::CompletedRequest(
        QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", table}}}}}});
    EXPECT_EQ(ValuesOf(completed, "group1"),
              (QJsonObject{{"gain", QJsonArray{"2", "4", "7", "7", "7"}},
                           {"mod", QJsonArray{"QPSK", "64QAM", "64QAM", "64QAM", "64QAM"}},
                           {"name", QJsonArray{"a", "b", "c", "d", "d"}}}))
        << QJsonDocument(ValuesOf(completed, "group1")).toJson().toStdString();
}

// A value the page's box would not hold as it stands is refused: its range list would replace
// it, its list cell does not offer it, its label shows a number and the value is none.
// What a spin box shows once a choice selected new limits, as the box and a tool's request both
// take it: the pair's value, a number or its text, held to the limits as the box holds it.
TEST(RequestValueCheckTest, AChoiceGivesTheBoxThePairsValueHeldToItsLimits)
{
    struct SCase {
        const char* limits;
        const char* shown;
    };
    const SCase cases[] = {
        {R"({"min": 1, "max": 50, "value": 7})", "7"},
        {R"({"min": 1, "max": 50, "value": "7"})", "7"},
        {R"({"min": -1, "max": -1, "value": "0"})", "-1"},
        {R"({"min": 1, "max": 25, "value": 26})", "25"},
        {R"({"min": 1, "max": 25, "value": 0})", "1"},
        {R"({"min": 1, "max": 25})", "13"},
    };
    const value_kinds::SValueKind& range = *value_kinds::Find(QString::fromUtf8("range"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.limits);
        const QJsonObject limits = QJsonDocument::fromJson(c.limits).object();
        EXPECT_EQ(value_kinds::ChosenNumber(range, limits, 0).toStdString(), c.shown);
    }
}

TEST(RequestValueCheckTest, AValueItsBoxWouldChangeIsRefused)
{
    struct SCase {
        QJsonObject values;
        QJsonObject rows;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {{{"uarfcn", "437"}}, {}, nullptr},
        {{{"uarfcn", "9612"}}, {}, nullptr},
        {{{"uarfcn", "438"}}, {}, "the value \"438\" of cmdIf.request.group1.memberValue.uarfcn is outside its range list \"412~437,9612~9888\" (the page would send 424) (those of band \"3\")"},
        {{{"band", "41"}, {"uarfcn", "7"}}, {}, nullptr},
        {{{"band", "41"}, {"uarfcn", "8"}}, {}, "the value \"8\" of cmdIf.request.group1.memberValue.uarfcn is outside its range list \"7,20~30\" (the page would send 7) (those of band \"41\")"},
        {{{"level", "-5"}}, {}, nullptr},
        {{{"level", "0"}}, {}, "the value \"0\" of cmdIf.request.group1.memberValue.level is outside its range list \"-10~-5,1~2\" (the page would send 1)"},
        {{{"bw", "10000"}}, {}, nullptr},
        {{{"bw", "abc"}}, {}, "the value \"abc\" of cmdIf.request.group1.memberValue.bw is not a number, as its label shows one (\"20000\")"},
        {{{"band", "41"}, {"span", "0 < BW <= 10MHz"}}, {}, nullptr},
        {{{"band", "41"}, {"span", "0 < BW <= 20MHz"}}, {}, "the value \"0 < BW <= 20MHz\" of cmdIf.request.group1.memberValue.span is not the text its label shows (\"0 < BW <= 10MHz\")"},
        {{{"span", "abc"}}, {}, "the value \"abc\" of cmdIf.request.group1.memberValue.span is not the text its label shows (\"0 < BW <= 20MHz\")"},
        {{}, {{"mod", QJsonArray{"QPSK", "16QAM"}}}, nullptr},
        {{}, {{"mod", QJsonArray{"QPSK", "NoSuchEntry"}}}, "the value \"NoSuchEntry\" of cmdIf.request.group2.memberValue.mod[1] is none of the entries it offers (QPSK, 16QAM)"},
        {{}, {{"gain", QJsonArray{"9", "6"}}}, nullptr},
        {{}, {{"gain", QJsonArray{"0", "7"}}}, "the value \"7\" of cmdIf.request.group2.memberValue.gain[1] is outside its range list \"0~6,9\" (the page would send 3)"},
        {{}, {{"gain", QJsonArray{"11"}}}, "the value \"11\" of cmdIf.request.group2.memberValue.gain[0] is outside its limits 0 to 10"},
        // A member the form does not show is held to its limits as well.
        {{{"offset", "9"}}, {}, "the value \"9\" of cmdIf.request.group1.memberValue.offset is outside its limits -8 to 8"},
        // The limits a refusal names are those the box has with the request's choices, not a
        // fresh page's.
        {{{"band", "41"}, {"freq", "17200"}}, {}, "the value \"17200\" of cmdIf.request.group1.memberValue.freq is outside its limits 24960 to 26899 (those of band \"41\")"},
        {{{"freq", "24960"}}, {}, "the value \"24960\" of cmdIf.request.group1.memberValue.freq is outside its limits 17100 to 17849 (those of band \"3\")"},
        // A text box of an unsigned number takes the hexadecimal text its box shows, with or
        // without its "0x", up to 32 bits, as the window's box does.
        {{{"addr", "1F"}}, {}, nullptr},
        {{{"addr", "0x1f"}}, {}, nullptr},
        {{{"addr", "FFFFFFFF"}}, {}, nullptr},
        {{{"addr", "100000000"}}, {}, "the value \"100000000\" of cmdIf.request.group1.memberValue.addr is not an unsigned number of at most 32 bits"},
        {{{"addr", "1G"}}, {}, "the value \"1G\" of cmdIf.request.group1.memberValue.addr is not an unsigned number of at most 32 bits"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.values).toJson(QJsonDocument::Compact).toStdString() +
                     QJsonDocument(c.rows).toJson(QJsonDocument::Compact).toStdString());
        const QString refusal = request_check::FirstUnreadableValue(request_check::CompletedRequest(FreshPageModel(c.values, c.rows)));
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_EQ(refusal.toStdString(), c.refusal);
    }
}

// A page's form as binding meets it: a band list the form declares a selector of its item's part,
// the members that subscribe to it (one a list whose own subscriber follows its choice), two boxes
// of members the model does not support, left as the form made them, no box for "bw2", and an
// offset whose limits follow the band that the band does not set on a choice.
const char* const kSelectorForm = R"(<ui version="4.0"><class>SelectorForm</class>
<widget class="QWidget" name="SelectorForm"><layout class="QVBoxLayout" name="l">
<item><widget class="QLabel" name="cmdIf_request_group1_memberProperty_band_caption"><property name="text"><string>Band</string></property></widget></item>
<item><widget class="QComboBox" name="cmdIf_request_group1_memberProperty_band"><property name="calDataSelector" stdset="0"><bool>true</bool></property></widget></item>
<item><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_arfcn"><property name="maximum"><number>99999</number></property></widget></item>
<item><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_uarfcn"/></item>
<item><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_offset"/></item>
<item><widget class="QComboBox" name="cmdIf_request_group1_memberProperty_path"><item><property name="text"><string>Form entry</string></property></item></widget></item>
<item><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_level"/></item>
<item><widget class="QComboBox" name="cmdIf_request_group1_memberProperty_coding"/></item>
<item><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_gain"><property name="minimum"><number>2</number></property><property name="maximum"><number>31</number></property><property name="value"><number>40</number></property></widget></item>
<item><widget class="QDoubleSpinBox" name="cmdIf_request_group1_memberProperty_step"><property name="decimals"><number>3</number></property><property name="value"><double>1.25</double></property></widget></item>
<item><widget class="QCheckBox" name="cmdIf_request_group1_memberProperty_hop"><property name="checked"><bool>true</bool></property></widget></item>
<item><widget class="QComboBox" name="cmdIf_request_group1_memberProperty_mode"><item><property name="text"><string>Fast</string></property></item><item><property name="text"><string>Slow</string></property></item></widget></item>
</layout></widget></ui>)";

request_check::SPageForm SelectorForm()
{
    QByteArray text(kSelectorForm);
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    QList<page_form::SFormWidget> widgets;
    QString rules;
    QString error;
    EXPECT_TRUE(page_form::ReadFormWidgets(&buffer, QString::fromUtf8("SelectorForm.ui"), &widgets, &rules, &error)) << error.toStdString();
    return page_form::BoxesOf(widgets);
}

QJsonObject SelectorPageModel(const QJsonObject& values = {})
{
    QJsonObject group = QJsonDocument::fromJson(R"({"groupType": 1,
        "memberList": ["band", "arfcn", "uarfcn", "offset", "path", "level", "coding", "gain", "step", "hop", "mode", "bw2"],
        "memberProperty": {
        "band": {"defaultSupport": 1, "publishValueList": ["request.group1.memberProperty.arfcn", "request.group1.memberProperty.uarfcn",
                                                           "request.group1.memberProperty.path"],
                 "trait": {"dataType": "list", "defaultValue": "GSM900", "value": ["GSM850", "GSM900"]}},
        "arfcn": {"defaultSupport": 1, "subscribeValue": "request.group1.memberProperty.band",
                  "trait": {"dataType": "range", "defaultValue": "20", "valuePair": {
                      "GSM900": {"min": 0, "max": 1023, "rangeCheck": "0~124,975~1023", "value": "0"},
                      "GSM850": {"min": 128, "max": 251, "rangeCheck": "128~251", "value": "128"}}}},
        "uarfcn": {"defaultSupport": 1, "subscribeValue": "request.group1.memberProperty.band",
                   "trait": {"dataType": "range", "defaultValue": "420", "valuePair": {
                       "GSM900": {"min": 412, "max": 9888, "rangeCheck": "412~437,9612~9888"}}}},
        "offset": {"defaultSupport": 1, "subscribeValue": "request.group1.memberProperty.band",
                   "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"GSM900": {"min": 0, "max": 2147483647}}}},
        "path": {"defaultSupport": 1, "subscribeValue": "request.group1.memberProperty.band",
                 "publishValueList": ["request.group1.memberProperty.level"],
                 "trait": {"dataType": "list", "defaultValue": "A", "valuePair": {"GSM900": ["B", "A"], "GSM850": ["A"]}}},
        "level": {"defaultSupport": 1, "subscribeValue": "request.group1.memberProperty.path",
                  "trait": {"dataType": "range", "defaultValue": "2", "valuePair": {"A": {"min": 0, "max": 3}, "B": {"min": 1, "max": 9}}}},
        "coding": {"defaultSupport": 0, "trait": {"dataType": "list", "defaultValue": "CS1", "value": ["CS1", "CS2"]}},
        "gain": {"defaultSupport": 0, "trait": {"dataType": "range", "defaultValue": "5", "value": {"min": 0, "max": 10}}},
        "step": {"defaultSupport": 0, "trait": {"dataType": "pointRange", "defaultValue": "0.5", "value": {"min": 0, "max": 1}}},
        "hop": {"defaultSupport": 0, "trait": {"dataType": "boolean", "defaultValue": "false"}},
        "mode": {"defaultSupport": 0, "trait": {"dataType": "list", "defaultValue": "Slow", "value": ["Fast", "Slow"]}},
        "bw2": {"defaultSupport": 1, "trait": {"dataType": "list", "defaultValue": "25 RB", "value": ["6 RB", "25 RB"]}}}})").object();
    if (!values.isEmpty())
        group.insert("memberValue", values);
    return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", group}}}}}};
}

// The form reads as binding leaves its widgets: the boxes that take part in binding (not their
// captions), the declared selector, and what each box holds where binding does not touch it.
TEST(RequestValueCheckTest, AFormReadsAsBindingMeetsIt)
{
    const request_check::SPageForm form = SelectorForm();
    EXPECT_TRUE(form.known);
    EXPECT_TRUE(form.HasBox(QString::fromUtf8("cmdIf.request.group1.memberProperty.band")));
    EXPECT_FALSE(form.HasBox(QString::fromUtf8("cmdIf.request.group1.memberProperty.band.caption")));
    EXPECT_FALSE(form.HasBox(QString::fromUtf8("cmdIf.request.group1.memberProperty.bw2")));
    EXPECT_EQ(form.selectors, QSet<QString>{QString::fromUtf8("cmdIf.request.group1.memberProperty.band")});
    const auto unbound = [&form](const char* member) {
        return form.unboundTexts.value(QString::fromUtf8("cmdIf.request.group1.memberProperty.") + QLatin1String(member), QString::fromUtf8("(none)"))
            .toStdString();
    };
    EXPECT_EQ(unbound("coding"), "");    // a list the form gives no entries
    EXPECT_EQ(unbound("mode"), "Fast");  // its first entry
    EXPECT_EQ(unbound("gain"), "31");    // the form's value, within its limits
    EXPECT_EQ(unbound("arfcn"), "0");
    EXPECT_EQ(unbound("step"), "1.250");
    EXPECT_EQ(unbound("hop"), "true");
    EXPECT_FALSE(request_check::SPageForm{}.known);
    EXPECT_TRUE(request_check::SPageForm{}.HasBox(QString::fromUtf8("cmdIf.request.group1.memberProperty.bw2")));
}

// With the page's form a request takes what the page sends on a fresh page: its selector
// publishes the band as if chosen, so the ARFCN box takes the band's value and the list that
// subscribes to it its first entry, whose own subscriber follows; a member the model does not
// support sends what its form's box holds, and one without a box sends nothing; a box the band
// does not publish to keeps its default. What a fresh page
// sends is taken, even where a range list would replace a value typed.
TEST(RequestValueCheckTest, APagesFormDecidesWhatAFreshPageSends)
{
    const request_check::SPageForm form = SelectorForm();
    const QJsonObject fresh = request_check::CompletedRequest(SelectorPageModel(), form);
    const QJsonObject expected = QJsonDocument::fromJson(R"({"band": "GSM900", "arfcn": "0", "uarfcn": "5150", "offset": "0", "path": "B",
        "level": "5", "coding": "", "gain": "31", "step": "1.250", "hop": "true", "mode": "Fast"})").object();
    EXPECT_EQ(QJsonDocument(ValuesOf(fresh, "group1")).toJson().toStdString(), QJsonDocument(expected).toJson().toStdString());
    EXPECT_EQ(request_check::FirstUnreadableValue(fresh, form).toStdString(), "");
    // Without the form every member has a box of its own and takes its default.
    const QJsonObject formless = request_check::CompletedRequest(SelectorPageModel());
    EXPECT_EQ(ValuesOf(formless, "group1").value("arfcn"), "20");
    EXPECT_EQ(ValuesOf(formless, "group1").value("path"), "A");
    EXPECT_EQ(ValuesOf(formless, "group1").value("level"), "2");
    EXPECT_EQ(ValuesOf(formless, "group1").value("coding"), "CS1");
    EXPECT_EQ(ValuesOf(formless, "group1").value("bw2"), "25 RB");
    // Values given are held to the boxes as before; the form's own state of an unsupported box
    // is what the page sends.
    struct SCase {
        QJsonObject values;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {{{"band", "GSM850"}, {"arfcn", "251"}}, nullptr},
        {{{"arfcn", "500"}}, "the value \"500\" of cmdIf.request.group1.memberValue.arfcn is outside its range list \"0~124,975~1023\" (the page would send 62) (those of band \"GSM900\")"},
        {{{"coding", ""}}, nullptr},
        {{{"mode", "Fast"}}, nullptr},
        {{{"level", "10"}}, "the value \"10\" of cmdIf.request.group1.memberValue.level is outside its limits 1 to 9 (those of path \"B\")"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.values).toJson(QJsonDocument::Compact).toStdString());
        const QString refusal = request_check::FirstUnreadableValue(request_check::CompletedRequest(SelectorPageModel(c.values), form), form);
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_EQ(refusal.toStdString(), c.refusal);
    }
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

// The reader keeps the last of a repeated key; the check names the object that repeats it, at any
// depth, a key written with escapes as the text it stands for, and a key of another object is no
// repeat.
TEST(RequestValueCheckTest, AKeyAnObjectNamesTwiceIsFoundWithItsObject)
{
    struct SCase {
        QByteArray text;
        const char* object;  // nullptr: no key repeats
        const char* key;
    };
    const SCase cases[] = {
        {R"({"cmdIf":{"request":{"group1":{"memberValue":{"count":"1","count":"2"}}}}})", "cmdIf.request.group1.memberValue", "count"},
        {R"({"a":1,"a":2})", "", "a"},
        {R"({"a":{"x":1},"b":{"x":1}})", nullptr, nullptr},
        {R"({"l":[{"x":1},{"x":2,"y":3,"x":4}]})", "l[1]", "x"},
        {R"({"a\u0062":1,"ab":2})", "", "ab"},
        {R"({"s":"\"a\":1,\"a\":2"})", nullptr, nullptr},
        {R"({"cmdIf":{"request":{}},"calDataIf":{},"cmdIf":{}})", "", "cmdIf"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString object;
        QString key;
        EXPECT_EQ(request_check::FirstRepeatedKey(c.text, &object, &key), c.object != nullptr);
        if (c.object != nullptr) {
            EXPECT_EQ(object, QString::fromUtf8(c.object));
            EXPECT_EQ(key, QString::fromUtf8(c.key));
        }
    }
}

// A request file's values laid over the handset's model of the page: only values are taken, what
// the file says of a member's trait is not, and a value the page has no place for is refused.
// A value the file gives for a box the page does not show would be taken and never sent as
// given: a member the form has no box for, and one the model does not support (its box stays as
// the form made it) unless the file gives what that box holds, its model's default included.
TEST(RequestValueCheckTest, AValueForABoxThePageDoesNotShowIsRefused)
{
    const request_check::SPageForm form = SelectorForm();
    struct SCase {
        QJsonObject values;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {{{"bw2", "6 RB"}}, "the value \"6 RB\" of cmdIf.request.group1.memberValue.bw2 is for a box the page does not have on this handset: the page sends no value for it"},
        {{{"coding", "CS2"}}, "the value \"CS2\" of cmdIf.request.group1.memberValue.coding is for a box the page hides on this handset (its model does not support it): its box shows nothing"},
        {{{"coding", ""}}, nullptr},
        // The model's default is what the box would show were it supported, not what it shows.
        {{{"coding", "CS1"}}, "the value \"CS1\" of cmdIf.request.group1.memberValue.coding is for a box the page hides on this handset (its model does not support it): its box shows nothing"},
        {{{"step", "0.50"}}, "the value \"0.50\" of cmdIf.request.group1.memberValue.step is for a box the page hides on this handset (its model does not support it): the page sends \"1.250\" for it"},
        {{{"mode", "Slow"}}, "the value \"Slow\" of cmdIf.request.group1.memberValue.mode is for a box the page hides on this handset (its model does not support it): the page sends \"Fast\" for it"},
        {{{"mode", "Fast"}}, nullptr},
        {{{"level", "5"}}, nullptr},
        // A value no box could hold is refused as such, and what a fresh page shows is taken.
        {{{"bw2", "50 RB"}}, "the value \"50 RB\" of cmdIf.request.group1.memberValue.bw2 is none of the entries it offers (6 RB, 25 RB)"},
        {{{"bw2", "25 RB"}}, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.values).toJson(QJsonDocument::Compact).toStdString());
        const QJsonObject file{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberValue", c.values}}}}}}}};
        const QString refusal =
            request_check::FirstUnreadableValue(request_check::CompletedRequest(SelectorPageModel(c.values), form), form, file);
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_EQ(refusal.toStdString(), c.refusal);
    }
}

// A left-out table row takes its limits from its publisher once the publisher has its value,
// also where that value is one a choice of another member gives it (filled after the row's group).
TEST(RequestValueCheckTest, ALeftOutTableRowWaitsForThePublisherAChoiceFills)
{
    const QJsonObject model = QJsonDocument::fromJson(R"({"cmdIf": {"request": {
        "group1": {"groupType": 3, "memberList": ["dlFreq"], "memberProperty": {"dimentionCount": 2,
            "dlFreq": {"defaultSupport": 1, "subscribeValue": "request.group2.memberProperty.band",
                       "trait": {"dataType": "range", "defaultValue": ["0"],
                                 "valuePair": {"1": {"min": 100, "max": 200}, "2": {"min": 300, "max": 400}}}}}},
        "group2": {"groupType": 1, "memberProperty": {
            "band": {"subscribeValue": "request.group3.memberProperty.mode",
                     "trait": {"dataType": "list", "defaultValue": "1", "valuePair": {"A": ["1", "2"], "B": ["2", "1"]}}}}},
        "group3": {"groupType": 1, "memberProperty": {
            "mode": {"publishValueList": ["request.group2.memberProperty.band"],
                     "trait": {"dataType": "list", "defaultValue": "A", "value": ["A", "B"]}}},
            "memberValue": {"mode": "B"}}}}})").object();
    const QJsonObject completed = request_check::CompletedRequest(model);
    EXPECT_EQ(ValuesOf(completed, "group2").value("band"), "2");
    EXPECT_EQ(ValuesOf(completed, "group1").value("dlFreq"), (QJsonArray{"350", "350"}))
        << QJsonDocument(ValuesOf(completed, "group1")).toJson().toStdString();
    EXPECT_TRUE(request_check::FirstUnreadableValue(completed).isEmpty());
}

// A request written from what a fresh page shows, with one choice changed (the NR PUSCH pages'
// sync type), carries the other values as printed: those follow the choice as the page's own
// boxes do, so the DL frequency the choice gives is sent, not the one printed.
TEST(RequestValueCheckTest, AValueCarriedAsAFreshPageShowsItFollowsTheFilesChoice)
{
    const QJsonObject page = QJsonDocument::fromJson(R"({"cmdIf": {
        "request": {"group1": {"groupType": 1, "memberProperty": {
            "syncType": {"publishValueList": ["response.group1.memberProperty.dlFrequency"],
                         "trait": {"dataType": "list", "defaultValue": "No Sync", "value": ["No Sync", "Cell Search"]}}}}},
        "response": {"group1": {"groupType": 1, "memberProperty": {
            "dlFrequency": {"subscribeValue": "request.group1.memberProperty.syncType",
                            "trait": {"dataType": "label", "defaultValue": "NA", "valuePair": {"Cell Search": "Searching"}}}}}}}})").object();
    const QJsonObject file = QJsonDocument::fromJson(R"({"cmdIf": {
        "request": {"group1": {"memberValue": {"syncType": "Cell Search"}}},
        "response": {"group1": {"memberValue": {"dlFrequency": "NA"}}}}})").object();
    const QJsonObject fresh = request_check::FreshRequest(page);
    const QJsonObject person = request_check::ValuesSetByPerson(file, fresh);
    QString refusal;
    const QJsonObject completed = request_check::CompletedRequest(request_check::ValuesOverModel(page, person, &refusal));
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(completed.value("cmdIf").toObject().value("response").toObject().value("group1").toObject().value("memberValue").toObject()
                  .value("dlFrequency"),
              "Searching");
    // A value the person changed stays as given.
    EXPECT_EQ(ValuesOf(completed, "group1").value("syncType"), "Cell Search");
}

TEST(RequestValueCheckTest, OnlyTheFilesValuesAreLaidOverThePagesModel)
{
    const QJsonObject page = QJsonDocument::fromJson(R"({"cmdIf": {"request": {"group1": {"groupType": 1,
        "memberProperty": {"count": {"trait": {"dataType": "range", "defaultValue": "10", "value": {"min": 0, "max": 100}}},
                           "band": {"trait": {"dataType": "list", "defaultValue": "1", "value": ["1", "3"]}}},
        "memberValue": {"band": "3"}}},
        "response": {"group1": {"groupType": 1, "memberProperty": {"level": {"trait": {"dataType": "label", "defaultValue": "NA"}}}}}},
        "modelName": "Page"})").object();
    const auto given = [](const char* text) { return QJsonDocument::fromJson(text).object(); };
    struct SCase {
        const char* what;
        QJsonObject file;
        const char* refusal;  // nullptr: laid over
        QJsonObject values;   // then cmdIf.request.group1's
    };
    const SCase cases[] = {
        {"a value alone", given(R"({"cmdIf": {"request": {"group1": {"memberValue": {"count": "50"}}}}})"), nullptr,
         QJsonObject{{"band", "3"}, {"count", "50"}}},
        {"the file's own limits and entries", given(R"({"cmdIf": {"request": {"group1": {"memberProperty": {"count": {"trait":
            {"dataType": "range", "value": {"min": 0, "max": 99999}}}}, "memberValue": {"count": "500", "band": "1"}}}}})"), nullptr,
         QJsonObject{{"band", "1"}, {"count", "500"}}},
        {"the empty request", given(R"({"cmdIf": {}, "calDataIf": {}})"), nullptr, QJsonObject{{"band", "3"}}},
        {"a member the page has not", given(R"({"cmdIf": {"request": {"group1": {"memberValue": {"counts": "5"}}}}})"),
         "cmdIf.request.group1.memberValue.counts is no member of the page's model on this handset (its members there: band, count)", {}},
        {"a group the page has not", given(R"({"cmdIf": {"request": {"group7": {"memberValue": {"count": "5"}}}}})"),
         "cmdIf.request.group7 is no group of the page's model on this handset (its groups there: group1)", {}},
        {"a part the page has not", given(R"({"calDataIf": {"data": {"group1": {"memberValue": {"x": "5"}}}}})"),
         "calDataIf.data.group1 is no group of the page's model on this handset (its groups there: none)", {}},
        {"values that are no object", given(R"({"cmdIf": {"request": {"group1": {"memberValue": ["5"]}}}})"),
         "the value [\"5\"] of cmdIf.request.group1.memberValue is not an object", {}},
        {"a key with a NUL", given(R"({"cmdIf": {"request": {"group1": {"memberValue": {"c\u0000": "5"}}}}})"),
         "cmdIf.request.group1.memberValue.c\\u0000 is no member", {}},
        // What a part the page's model has not carries would be dropped without a word.
        {"a value inside a member's property", given(R"({"cmdIf": {"request": {"group1": {"memberProperty": {"count": {"memberValue": "5"}}}}}})"),
         "cmdIf.request.group1.memberProperty.count.memberValue is no part of the page's model on this handset (its parts there: trait)", {}},
        {"a trait's part the page has not", given(R"({"cmdIf": {"request": {"group1": {"memberProperty": {"count": {"trait": {"min": 5}}}}}}})"),
         "cmdIf.request.group1.memberProperty.count.trait.min is no part of the page's model on this handset (its parts there: dataType, defaultValue, value)", {}},
        {"a member's property that is no object", given(R"({"cmdIf": {"request": {"group1": {"memberProperty": {"count": "5"}}}}})"),
         "cmdIf.request.group1.memberProperty.count is not an object, as the page's model has it", {}},
        {"a member property the page has not", given(R"({"cmdIf": {"request": {"group1": {"memberProperty": {"cnt": {}}}}}})"),
         "cmdIf.request.group1.memberProperty.cnt is no member of the page's model on this handset (its members there: band, count)", {}},
        {"a group without values the page has not", given(R"({"cmdIf": {"request": {"group7": {"memberProperty": {}}}}})"),
         "cmdIf.request.group7 is no group of the page's model on this handset (its groups there: group1)", {}},
        {"instances on a page without them", given(R"({"cmdIf": {"request": {"group1": {"instanceProperty": {"count": "5"}}}}})"),
         "cmdIf.request.group1.instanceProperty is no part of the page's model on this handset (its parts there: groupType, memberProperty, memberValue)", {}},
        {"a key beside the interfaces", given(R"({"cmdIf": {}, "cmdIff": {}})"),
         "cmdIff is no part of the page's model on this handset (its parts there: calDataIf, cmdIf, modelName)", {}},
        {"the model's own name", given(R"({"cmdIf": {}, "modelName": "Page"})"), nullptr, QJsonObject{{"band", "3"}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QString refusal;
        const QJsonObject laid = request_check::ValuesOverModel(page, c.file, &refusal);
        if (c.refusal != nullptr) {
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        EXPECT_EQ(ValuesOf(laid, "group1"), c.values);
        // The handset's traits stand, whatever the file said of them.
        QJsonObject expected = page;
        QJsonObject request = expected.value("cmdIf").toObject().value("request").toObject();
        QJsonObject group = request.value("group1").toObject();
        group.insert("memberValue", c.values);
        request.insert("group1", group);
        QJsonObject iface = expected.value("cmdIf").toObject();
        iface.insert("request", request);
        expected.insert("cmdIf", iface);
        EXPECT_EQ(laid, expected) << QJsonDocument(laid).toJson().toStdString();
    }
    // So a value beyond the handset's limits is refused, though the file's own limits held it.
    QString refusal;
    EXPECT_EQ(request_check::FirstUnreadableValue(request_check::ValuesOverModel(page, cases[1].file, &refusal)),
              QString::fromUtf8("the value \"500\" of cmdIf.request.group1.memberValue.count is outside its limits 0 to 100"));
}

// A list whose entries its publishers' choice selects offers none where the model holds no entry
// for that choice: its box shows nothing, and only that is taken. A wrong publisher value is
// refused as itself, not as what it made its subscriber offer; a control character in a refused
// value is shown escaped.
TEST(RequestValueCheckTest, AListThatOffersNoEntryTakesNothingElse)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "mode": {"trait": {"dataType": "list", "defaultValue": "A", "value": ["A", "B"]}},
        "path": {"subscribeValue": "request.group1.memberProperty.mode",
                 "trait": {"dataType": "list", "defaultValue": "g0", "valuePair": {"B": ["g0", "g1"]}}},
        "any": {"trait": {"dataType": "list", "defaultValue": ""}}})").object();
    const auto model = [&properties](const QJsonObject& values) { return GroupOneModel(properties, values); };
    struct SCase {
        QJsonObject values;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {{{"mode", "A"}, {"path", ""}, {"any", "x"}}, nullptr},
        {{{"mode", "B"}, {"path", "g1"}, {"any", "x"}}, nullptr},
        {{{"mode", "A"}, {"path", "g0"}, {"any", "x"}},
         "the value \"g0\" of cmdIf.request.group1.memberValue.path is none of the entries it offers (it offers none for mode \"A\")"},
        {{{"mode", "C\n"}, {"path", "g0"}, {"any", "x"}},
         "the value \"C\\u000a\" of cmdIf.request.group1.memberValue.mode is none of the entries it offers (A, B)"},
    };
    for (const SCase& c : cases) {
        const QString refusal = request_check::FirstUnreadableValue(model(c.values), {}, model(c.values));
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
    }
}

}  // namespace

namespace {

// A decimal of the request goes out as its box holds it: the trait's decimals, else the form's
// box's; with neither known (an operation's request) as given.
TEST(RequestValueCheckTest, ADecimalGoesOutAsItsBoxHoldsIt)
{
    const auto request = [](const QJsonObject& trait) {
        const QJsonObject properties{{"power", QJsonObject{{"trait", trait}}}};
        const QJsonObject group{{"groupType", 1}, {"memberProperty", properties}, {"memberValue", QJsonObject{{"power", "23.123"}}}};
        return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", group}}}}}};
    };
    const QJsonObject plain{{"dataType", "pointRange"}, {"defaultValue", "23"}};
    QJsonObject ownDecimals = plain;
    ownDecimals.insert("decimals", 2);
    request_check::SPageForm form;
    form.known = true;
    form.decimals.insert("cmdIf.request.group1.memberProperty.power", 1);
    const auto sent = [](const QJsonObject& held) {
        return held.value("cmdIf").toObject().value("request").toObject().value("group1").toObject().value("memberValue").toObject().value("power");
    };
    EXPECT_EQ(sent(request_check::HeldByBoxes(request(plain), form)), QJsonValue("23.1"));
    EXPECT_EQ(sent(request_check::HeldByBoxes(request(ownDecimals), form)), QJsonValue("23.12"));
    EXPECT_EQ(sent(request_check::HeldByBoxes(request(plain))), QJsonValue("23.123"));
}

}  // namespace

namespace {

// Where its publishers' values select no entry of its pairs, a box keeps what it offered on a
// fresh page: a list publisher that offers its default shows that default (not its first entry),
// a key holding "." names no entry (the page reads it as a path), and a spin box so left keeps
// its limits, which a value is then held to.
TEST(RequestValueCheckTest, ABoxWhosePublishersSelectNothingKeepsWhatItOffered)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "band": {"trait": {"dataType": "list", "defaultValue": "41", "value": ["3", "41", "7"]}},
        "freq": {"subscribeValue": "request.group1.memberProperty.band",
                 "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"3": {"min": 17100, "max": 17849}}}},
        "power": {"subscribeValue": "request.group1.memberProperty.band",
                  "trait": {"dataType": "range", "defaultValue": "5",
                            "valuePair": {"41": {"min": 0, "max": 23}, "3": {"min": -10, "max": 10}}}},
        "mode": {"trait": {"dataType": "list", "defaultValue": "2", "value": ["1.5", "2"]}},
        "level": {"subscribeValue": "request.group1.memberProperty.mode",
                  "trait": {"dataType": "range", "defaultValue": "25",
                            "valuePair": {"1.5": {"min": 0, "max": 10}, "2": {"min": 20, "max": 30}}}}})").object();
    const auto request = [&properties](const QJsonObject& values) { return GroupOneModel(properties, values); };
    struct SCase {
        const char* what;
        QJsonObject values;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {"a band without limits of its own, the power inside the kept ones", {{"band", "7"}, {"power", "20"}}, nullptr},
        {"a band without limits of its own, the power past the kept ones", {{"band", "7"}, {"power", "50"}},
         "the value \"50\" of cmdIf.request.group1.memberValue.power is outside its limits 0 to 23 (those it kept: there are none for band \"7\")"},
        {"a band with limits of its own", {{"band", "3"}, {"power", "20"}},
         "the value \"20\" of cmdIf.request.group1.memberValue.power is outside its limits -10 to 10 (those of band \"3\")"},
        {"a dotted mode, the level inside the kept limits", {{"mode", "1.5"}, {"level", "25"}}, nullptr},
        {"a dotted mode, the level inside the pair the key would name", {{"mode", "1.5"}, {"level", "5"}},
         "the value \"5\" of cmdIf.request.group1.memberValue.level is outside its limits 20 to 30 (those it kept: there are none for mode \"1.5\")"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject completed = request_check::CompletedRequest(request(c.values));
        const QString refusal = request_check::FirstUnreadableValue(completed, {}, GivenValues(c.values));
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
    }
    // The frequency's box shows its default on a fresh page: the band shows its own default "41",
    // for which the pairs hold no limits.
    const QJsonObject fresh = request_check::FreshRequest(request({}));
    EXPECT_EQ(fresh.value("cmdIf").toObject().value("request").toObject().value("group1").toObject().value("memberValue").toObject(),
              (QJsonObject{{"band", "41"}, {"freq", "0"}, {"power", "5"}, {"mode", "2"}, {"level", "25"}}));
    EXPECT_TRUE(value_kinds::PairEntry(QJsonObject{{"1.5", 3}}, QStringLiteral("1.5")).isUndefined());
    EXPECT_EQ(value_kinds::PairEntry(QJsonObject{{"15", 3}}, QStringLiteral("15")), QJsonValue(3));
}

}  // namespace

namespace {

// A box a person cannot reach with the request's other values in place: one its model disables
// until a publisher's choice enables it (by the publisher's value, or the joined values its
// subscription names), one the form itself disables, and one on a stack page its list does not
// show. A value the box shows, or one a box could not hold at all, is judged as such.
TEST(RequestValueCheckTest, ABoxAPersonCannotReachIsRefusedAsSuch)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "ccNum": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishValueList": ["request.group1.memberProperty.pair"],
                  "publishEnableStatusList": ["request.group1.memberProperty.band2", "request.group1.memberProperty.gain", "request.group1.memberProperty.route",
                                              "request.group1.memberProperty.pair", "request.group1.memberProperty.span"],
                  "trait": {"dataType": "list", "defaultValue": "1", "value": ["1", "2"]}},
        "band2": {"defaultSupport": 1, "defaultEnableStatus": 0, "trait": {"dataType": "list", "defaultValue": "3", "value": ["3", "7"], "enableStatusPair": {"1": 0, "2": 1}}},
        "gain": {"defaultSupport": 1, "defaultEnableStatus": 1,
                 "trait": {"dataType": "range", "defaultValue": "5", "value": {"min": 0, "max": 10}, "enableStatusPair": {"2": 0}}},
        "route": {"defaultSupport": 1, "defaultEnableStatus": 0, "subscribeValue": "request.group1.memberProperty.ccNum",
                  "trait": {"dataType": "list", "defaultValue": "R0", "valuePair": {"1": ["R0"], "2": ["R0", "R1"]}, "enableStatusPair": {"1": 0, "2": 1}}},
        "pair": {"defaultSupport": 1, "defaultEnableStatus": 0, "subscribeValue": "request.group1.memberProperty.ccNum",
                 "trait": {"dataType": "list", "defaultValue": "P1", "valuePair": {"2": ["P1", "P2"]}, "enableStatusPair": {"1": 0, "2": 1}}},
        "span": {"defaultSupport": 1, "defaultEnableStatus": 0, "subscribeValue": "request.group1.memberProperty.ccNum",
                 "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"1": {"min": 0, "max": 5}, "2": {"min": 0, "max": 20}},
                           "enableStatusPair": {"1": 0, "2": 1}}},
        "antenna": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishEnableStatusList": ["request.group1.memberProperty.lna"],
                    "trait": {"dataType": "list", "defaultValue": "Main", "value": ["Main", "Div"]}},
        "path": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishEnableStatusList": ["request.group1.memberProperty.lna"],
                 "trait": {"dataType": "list", "defaultValue": "A", "value": ["A", "B"]}},
        "lna": {"defaultSupport": 1, "defaultEnableStatus": 0, "subscribeEnableStatusList": ["request.group1.memberProperty.antenna", "request.group1.memberProperty.path"],
                "trait": {"dataType": "list", "defaultValue": "Off", "value": ["Off", "On"], "enableStatusPair": {"Div,B": 1}}},
        "mode": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "list", "defaultValue": "Mode 0", "value": ["Mode 0", "Mode 1"]}},
        "backoff": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": "0", "value": {"min": -10, "max": 10}}},
        "note": {"defaultSupport": 1, "defaultEnableStatus": null, "trait": {"dataType": "pointRange", "defaultValue": "0", "value": {"min": 0, "max": 9}}}})").object();
    request_check::SPageForm form;
    form.known = true;
    for (auto p = properties.begin(); p != properties.end(); ++p)
        form.boxes.insert("cmdIf.request.group1.memberProperty." + p.key());
    form.formDisabled.insert("cmdIf.request.group1.memberProperty.note");
    form.stackPages.insert("cmdIf.request.group1.memberProperty.backoff", {"cmdIf.request.group1.memberProperty.mode", 1});
    const auto model = [&properties](const QJsonObject& values) { return GroupOneModel(properties, values); };
    struct SCase {
        const char* what;
        QJsonObject values;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {"a second band with one carrier", {{"band2", "7"}},
         "the value \"7\" of cmdIf.request.group1.memberValue.band2 is for a box the page disables while ccNum is \"1\" (its box is disabled): a person cannot set it"},
        {"a second band with two carriers", {{"ccNum", "2"}, {"band2", "7"}}, nullptr},
        {"the second band as the box shows it", {{"band2", "3"}}, nullptr},
        {"a second band no box offers", {{"band2", "9"}},
         "the value \"9\" of cmdIf.request.group1.memberValue.band2 is none of the entries it offers (3, 7)"},
        // What a disabled box offers with the request's other values in place keeps out nothing a
        // person could choose: the window refuses any value of it for the box being disabled.
        {"a route another carrier count offers", {{"route", "R1"}},
         "the value \"R1\" of cmdIf.request.group1.memberValue.route is for a box the page disables while ccNum is \"1\" (its box is disabled): a person cannot set it"},
        {"a route no carrier count offers", {{"route", "R9"}},
         "the value \"R9\" of cmdIf.request.group1.memberValue.route is none of the entries it offers (R0)"},
        {"a route with two carriers", {{"ccNum", "2"}, {"route", "R1"}}, nullptr},
        {"an entry of a disabled list that offers none for one carrier", {{"pair", "P2"}},
         "the value \"P2\" of cmdIf.request.group1.memberValue.pair is for a box the page disables while ccNum is \"1\" (its box is disabled)"},
        {"the model's default of that list, which its box does not show", {{"pair", "P1"}},
         "the value \"P1\" of cmdIf.request.group1.memberValue.pair is for a box the page disables while ccNum is \"1\" (its box is disabled)"},
        {"a text no carrier count offers in that list", {{"pair", "P9"}},
         "the value \"P9\" of cmdIf.request.group1.memberValue.pair is none of the entries it offers (it offers none for ccNum \"1\")"},
        {"a span within the limits of another carrier count", {{"span", "12"}},
         "the value \"12\" of cmdIf.request.group1.memberValue.span is for a box the page disables while ccNum is \"1\" (its box is disabled)"},
        {"a span past the limits of every carrier count", {{"span", "50"}},
         "the value \"50\" of cmdIf.request.group1.memberValue.span is outside its limits 0 to 5"},
        {"a span that is no number", {{"span", "x"}},
         "the value \"x\" of cmdIf.request.group1.memberValue.span is not a whole number"},
        {"a gain two carriers disable", {{"ccNum", "2"}, {"gain", "6"}},
         "the value \"6\" of cmdIf.request.group1.memberValue.gain is for a box the page disables while ccNum is \"2\" (its box is disabled)"},
        {"a gain with one carrier", {{"gain", "6"}}, nullptr},
        {"an LNA on the main antenna", {{"lna", "On"}},
         "the value \"On\" of cmdIf.request.group1.memberValue.lna is for a box the page disables while antenna, path are \"Main,A\""},
        {"an LNA whose publishers' key names no entry", {{"antenna", "Div"}, {"lna", "On"}},
         "the value \"On\" of cmdIf.request.group1.memberValue.lna is for a box the page disables while antenna, path are \"Div,A\""},
        {"an LNA both publishers enable", {{"antenna", "Div"}, {"path", "B"}, {"lna", "On"}}, nullptr},
        {"a backoff on the page the other mode shows", {{"backoff", "5"}},
         "the value \"5\" of cmdIf.request.group1.memberValue.backoff is for a box the page hides while mode is \"Mode 0\" (its box is hidden: it shows with \"Mode 1\"): a person cannot reach it"},
        {"a backoff once its mode shows it", {{"mode", "Mode 1"}, {"backoff", "5"}}, nullptr},
        {"a backoff past its limits on a hidden page", {{"backoff", "50"}},
         "the value \"50\" of cmdIf.request.group1.memberValue.backoff is outside its limits -10 to 10"},
        {"a note the form disables", {{"note", "3"}},
         "the value \"3\" of cmdIf.request.group1.memberValue.note is for a box the page disables (its box is disabled)"},
        {"the note as its box shows it, written otherwise", {{"note", "0.000"}}, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject completed = request_check::CompletedRequest(model(c.values), form);
        const QString refusal = request_check::FirstUnreadableValue(completed, form, GivenValues(c.values));
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }
    // Without the form every box counts as shown and enabled (an operation's request).
    EXPECT_TRUE(request_check::FirstUnreadableValue(request_check::CompletedRequest(model({{"band2", "7"}})), {}, GivenValues({{"band2", "7"}})).isEmpty());
}

// The form says which boxes it disables itself and which sit on a page of a stack that follows
// a list (the page's index among the stack's pages, whatever widgets stand between) or a check box
// (the value that shows the page).
TEST(RequestValueCheckTest, AFormTellsItsStackPagesAndTheBoxesItDisables)
{
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="Form">
      <property name="displayRules" stdset="0"><string>stack follows selector: cmdIf_request_group1_memberProperty_mode stack; stack follows check box: cmdIf_request_group1_memberProperty_forced ticked forcedPage</string></property>
      <widget class="QComboBox" name="cmdIf_request_group1_memberProperty_mode"/>
      <widget class="QStackedWidget" name="stack">
        <widget class="QWidget" name="page0"><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_power"/></widget>
        <widget class="QWidget" name="page1"><widget class="QFrame" name="frame">
          <widget class="QDoubleSpinBox" name="cmdIf_request_group1_memberProperty_backoff"/></widget></widget>
      </widget>
      <widget class="QStackedWidget" name="free"><widget class="QWidget" name="p0"/><widget class="QWidget" name="p1">
        <widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_loose"/></widget></widget>
      <widget class="QGroupBox" name="off"><property name="enabled"><bool>false</bool></property>
        <widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_note"/></widget>
      <widget class="QCheckBox" name="cmdIf_request_group1_memberProperty_forced"/>
      <widget class="QStackedWidget" name="ticked">
        <widget class="QWidget" name="calculated"><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_carriers"/></widget>
        <widget class="QWidget" name="forcedPage"><widget class="QComboBox" name="cmdIf_request_group1_memberProperty_route"/></widget>
      </widget>
    </widget></ui>)";
    const request_check::SPageForm form = FormOfUi(ui);
    const QString at = QStringLiteral("cmdIf.request.group1.memberProperty.");
    ASSERT_EQ(form.stackPages.size(), 4);
    EXPECT_EQ(form.stackPages.value(at + "power").selector, at + "mode");
    EXPECT_EQ(form.stackPages.value(at + "power").index, 0);
    EXPECT_EQ(form.stackPages.value(at + "backoff").selector, at + "mode");
    EXPECT_EQ(form.stackPages.value(at + "backoff").index, 1);
    // A check box's stack: the page it names shows while ticked, the other while not.
    EXPECT_EQ(form.stackPages.value(at + "route").selector, at + "forced");
    EXPECT_EQ(form.stackPages.value(at + "route").shownWith, QStringLiteral("true"));
    EXPECT_EQ(form.stackPages.value(at + "carriers").shownWith, QStringLiteral("false"));
    EXPECT_EQ(form.formDisabled, QSet<QString>{at + "note"});
}

}  // namespace

namespace {

// The request a console tool builds from a page's model and a request file's values, judged as
// the tool judges it: the refusal, and the values of group1 as completed.
struct SJudgedRequest {
    QString refusal;
    QJsonObject values;
};

SJudgedRequest JudgedRequest(const QJsonObject& page, const request_check::SPageForm& form, const QJsonObject& file)
{
    const QJsonObject person = request_check::ValuesSetByPerson(file, request_check::FreshRequest(page, form), form);
    QString refusal;
    const QJsonObject laid = request_check::ValuesOverModel(page, person, &refusal);
    if (!refusal.isEmpty())
        return {refusal, {}};
    const QJsonObject completed = request_check::CompletedRequest(laid, form);
    return {request_check::FirstUnreadableValue(completed, form, person), ValuesOf(completed, "group1")};
}

// A person who names a value gets it, whatever a fresh page shows: a value the file gives as a
// fresh page shows it is kept once the file's other choices move its box (the mode's choice gives
// the calibration type another first entry), and judged as any other value there (the entries and
// limits the choice gives the box, whether it leaves the box on). Only a label, which no person
// sets, follows the choices.
TEST(RequestValueCheckTest, AValueAFreshPageShowsIsKeptAsGivenOnceTheFilesChoicesMoveItsBox)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "mode": {"defaultSupport": 1, "defaultEnableStatus": 1,
                 "publishValueList": ["request.group1.memberProperty.calType", "request.group1.memberProperty.freq", "request.group1.memberProperty.span",
                                      "request.group1.memberProperty.step"],
                 "publishEnableStatusList": ["request.group1.memberProperty.gain"],
                 "trait": {"dataType": "list", "defaultValue": "A", "value": ["A", "B", "C"]}},
        "calType": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.mode",
                    "trait": {"dataType": "list", "defaultValue": "P0", "valuePair": {"A": ["P0", "P1", "Both"], "B": ["Both", "P0", "P1"], "C": ["Both"]}}},
        "freq": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.mode",
                 "trait": {"dataType": "range", "defaultValue": "150", "valuePair": {"A": {"min": 100, "max": 200}, "B": {"min": 100, "max": 400}, "C": {"min": 300, "max": 400}}}},
        "gain": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.mode",
                 "trait": {"dataType": "range", "defaultValue": "5", "valuePair": {"A": {"min": 0, "max": 10}, "B": {"min": 0, "max": 10, "value": 7}, "C": {"min": 0, "max": 10}},
                           "enableStatusPair": {"A": 1, "B": 0, "C": 1}}},
        "span": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.mode",
                 "trait": {"dataType": "label", "defaultValue": "narrow", "valuePair": {"A": "narrow", "B": "wide", "C": "wide"}}},
        "step": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.mode",
                 "trait": {"dataType": "list", "defaultValue": "1", "valuePair": {"A": ["1", "2"], "B": ["2", "1"], "C": ["3"]}}}})").object();
    request_check::SPageForm form;
    form.known = true;
    for (auto p = properties.begin(); p != properties.end(); ++p)
        form.boxes.insert("cmdIf.request.group1.memberProperty." + p.key());
    // The form shows the step in a label: the page writes it.
    form.labels.insert("cmdIf.request.group1.memberProperty.step");
    const QJsonObject page = GroupOneModel(properties, {});
    struct SCase {
        const char* what;
        QJsonObject values;
        const char* refusal;  // nullptr: taken
        const char* member;   // then its value as sent
        const char* sent;
    };
    const SCase cases[] = {
        {"the calibration type a fresh page shows, named after another mode", {{"mode", "B"}, {"calType", "P0"}}, nullptr, "calType", "P0"},
        {"the calibration type left to the mode's choice", {{"mode", "B"}}, nullptr, "calType", "Both"},
        {"a frequency a fresh page shows, within the mode's limits", {{"mode", "B"}, {"freq", "150"}}, nullptr, "freq", "150"},
        {"a frequency a fresh page shows, past the mode's limits", {{"mode", "C"}, {"freq", "150"}},
         "the value \"150\" of cmdIf.request.group1.memberValue.freq is outside its limits 300 to 400 (those of mode \"C\")", nullptr, nullptr},
        {"a calibration type the mode's choice does not offer", {{"mode", "C"}, {"calType", "P0"}},
         "the value \"P0\" of cmdIf.request.group1.memberValue.calType is none of the entries it offers (Both)", nullptr, nullptr},
        // The mode turns the gain's box off: the fresh page's gain is a value a person can no longer set.
        {"a gain a fresh page shows, on a box the mode's choice turns off", {{"mode", "B"}, {"gain", "5"}},
         "the value \"5\" of cmdIf.request.group1.memberValue.gain is for a box the page disables while mode is \"B\" (its box is disabled)", nullptr,
         nullptr},
        {"the gain the mode's choice gives the box it turns off", {{"mode", "B"}, {"gain", "7"}}, nullptr, "gain", "7"},
        {"a label as a fresh page shows it", {{"mode", "B"}, {"span", "narrow"}}, nullptr, "span", "wide"},
        {"a text the form shows in a label, as a fresh page shows it", {{"mode", "B"}, {"step", "1"}}, nullptr, "step", "2"},
        {"a text the form shows in a label, as the mode's choice gives it", {{"mode", "B"}, {"step", "2"}}, nullptr, "step", "2"},
        {"every value as a fresh page shows it", {{"mode", "A"}, {"calType", "P0"}, {"freq", "150"}, {"gain", "5"}}, nullptr, "calType", "P0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SJudgedRequest judged = JudgedRequest(page, form, GivenValues(c.values));
        if (c.refusal != nullptr) {
            EXPECT_TRUE(judged.refusal.startsWith(QString::fromUtf8(c.refusal))) << judged.refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(judged.refusal.isEmpty()) << judged.refusal.toStdString();
        EXPECT_EQ(judged.values.value(QLatin1String(c.member)), QString::fromUtf8(c.sent));
    }
}

// A table row is a list of texts, no longer than the table's columns: where the form shows the
// group as a table a single text is refused (the builders would read it as no cell), and so are
// cells past the last column (the builders would drop them); without a form the text is the row's
// one cell.
TEST(RequestValueCheckTest, ATableRowOfAnotherShapeIsRefused)
{
    const QJsonObject page = QJsonDocument::fromJson(R"({"cmdIf": {"request": {
        "group1": {"groupType": 1, "memberProperty": {
            "band": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishValueList": ["request.group2.memberProperty.dlFrequency"],
                     "trait": {"dataType": "list", "defaultValue": "3", "value": ["1", "3"]}}}},
        "group2": {"groupType": 3, "memberList": ["dlFrequency"], "memberProperty": {"dimentionCount": 3,
            "dlFrequency": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.band",
                            "trait": {"dataType": "range", "defaultValue": "0", "valuePair": {"1": {"min": 21100, "max": 21700}, "3": {"min": 18050, "max": 18800}}}}}}}}})").object();
    request_check::SPageForm table;
    table.known = true;
    table.boxes = {"cmdIf.request.group1.memberProperty.band", "cmdIf.request.group2.memberProperty.dlFrequency"};
    table.tables = {"cmdIf.request.group2.memberProperty.dlFrequency"};
    const auto file = [](const QJsonValue& row) {
        return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group2", QJsonObject{{"memberValue", QJsonObject{{"dlFrequency", row}}}}}}}}}};
    };
    struct SCase {
        const char* what;
        QJsonValue row;
        bool withForm;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {"one text for the table's row", "18682", true,
         "the value \"18682\" of cmdIf.request.group2.memberValue.dlFrequency is one text, where the page shows a table row of 3 cells: a table's row takes a list of texts, one per cell"},
        {"one cell", QJsonArray{"18683"}, true, nullptr},
        {"a cell per column", QJsonArray{"18683", "18700", "18050"}, true, nullptr},
        {"a cell past the last column", QJsonArray{"18683", "18700", "18050", "18051"}, true,
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 4 cells, more than the 3 columns of the page's table"},
        {"a cell past the last column, no form known", QJsonArray{"18683", "18700", "18050", "18051"}, false,
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 4 cells, more than the 3 columns of the page's table"},
        {"one text where no form is known", "18682", false, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const request_check::SPageForm form = c.withForm ? table : request_check::SPageForm{};
        const SJudgedRequest judged = JudgedRequest(page, form, file(c.row));
        if (c.refusal == nullptr)
            EXPECT_TRUE(judged.refusal.isEmpty()) << judged.refusal.toStdString();
        else
            EXPECT_EQ(judged.refusal.toStdString(), c.refusal);
    }
    // A table's form names its widget by one of the group's members: the form reads it as a table.
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="Form">
      <widget class="QComboBox" name="cmdIf_request_group1_memberProperty_band"/>
      <widget class="QTableWidget" name="cmdIf_request_group2_memberProperty_dlFrequency"/></widget></ui>)";
    EXPECT_EQ(FormOfUi(ui).tables, table.tables);
}

// A table whose columns follow a count box (the form's "columns follow count" rule) offers only
// the cells the request's count carries: a row the file gives is refused past that count, whether
// the file or a fresh page sets the count, naming the count and its value; a row the completion
// fills as a fresh page shows it is no person's and stays. Without the rule the columns bound it.
TEST(RequestValueCheckTest, ATableRowPastTheCountItsColumnsFollowIsRefused)
{
    const QJsonObject page = QJsonDocument::fromJson(R"({"cmdIf": {"request": {
        "group1": {"groupType": 1, "memberProperty": {
            "channelNumber": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": "1", "value": {"min": 1, "max": 3}}}}},
        "group2": {"groupType": 3, "memberList": ["dlFrequency"], "memberProperty": {"dimentionCount": 3,
            "dlFrequency": {"defaultSupport": 1, "defaultEnableStatus": 1,
                            "trait": {"dataType": "range", "defaultValue": ["18050"], "value": {"min": 18050, "max": 18800}}}}}}}})").object();
    // The form as its designer file declares it.
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="Form">
      <property name="displayRules" stdset="0"><string>columns follow count: cmdIf_request_group1_memberProperty_channelNumber cmdIf_request_group2_memberProperty_dlFrequency</string></property>
      <widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_channelNumber"/>
      <widget class="QTableWidget" name="cmdIf_request_group2_memberProperty_dlFrequency"/></widget></ui>)";
    const request_check::SPageForm counted = FormOfUi(ui);
    EXPECT_EQ(counted.columnCounts.value("cmdIf.request.group2.memberProperty.dlFrequency"), "cmdIf.request.group1.memberProperty.channelNumber");
    request_check::SPageForm plain = counted;
    plain.columnCounts.clear();
    const auto file = [](const char* count, const QJsonValue& row) {
        QJsonObject request;
        if (count != nullptr)
            request.insert("group1", QJsonObject{{"memberValue", QJsonObject{{"channelNumber", count}}}});
        if (!row.isNull())
            request.insert("group2", QJsonObject{{"memberValue", QJsonObject{{"dlFrequency", row}}}});
        return QJsonObject{{"cmdIf", QJsonObject{{"request", request}}}};
    };
    struct SCase {
        const char* what;
        const char* count;  // nullptr: left out (a fresh page's 1)
        QJsonValue row;     // null: left out
        bool withRule;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {"a cell past a count of one", "1", QJsonArray{"18683", "18700"}, true,
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 2 cells, where the page offers 1: "
         "cmdIf.request.group1.memberValue.channelNumber is 1 (the cells past it are disabled and never sent)"},
        {"a cell past the count a fresh page shows", nullptr, QJsonArray{"18683", "18700"}, true,
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 2 cells, where the page offers 1: "
         "cmdIf.request.group1.memberValue.channelNumber is 1 (the cells past it are disabled and never sent)"},
        {"a cell per channel", "2", QJsonArray{"18683", "18700"}, true, nullptr},
        {"fewer cells than channels", "3", QJsonArray{"18683", "18700"}, true, nullptr},
        {"one cell for one channel", "1", QJsonArray{"18683"}, true, nullptr},
        {"a count of three, the row as a fresh page fills it", "3", QJsonValue(), true, nullptr},
        {"a count below its limits is refused as the count's own", "0", QJsonArray{"18683"}, true,
         "the value \"0\" of cmdIf.request.group1.memberValue.channelNumber is outside its limits 1 to 3"},
        {"cells past the count, the columns not following it", "1", QJsonArray{"18683", "18700"}, false, nullptr},
        // A request written from the page's values carries the cells past the count as the page
        // shows them: they are the page's own.
        {"cells past the count as the page shows them", "1", QJsonArray{"18683", "18050", "18050"}, true, nullptr},
        {"one cell past the count other than the page shows", "1", QJsonArray{"18683", "18050", "18700"}, true,
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 3 cells, where the page offers 1: "
         "cmdIf.request.group1.memberValue.channelNumber is 1 (the cells past it are disabled and never sent)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SJudgedRequest judged = JudgedRequest(page, c.withRule ? counted : plain, file(c.count, c.row));
        if (c.refusal == nullptr)
            EXPECT_TRUE(judged.refusal.isEmpty()) << judged.refusal.toStdString();
        else
            EXPECT_TRUE(judged.refusal.startsWith(QString::fromUtf8(c.refusal))) << judged.refusal.toStdString();
    }
}

// A table's row a person cannot reach is judged as a box a person cannot reach: a row its model
// turns off until a check box enables it (the secondary carrier's, whose limits follow the
// carrier's choice), a row whose model leaves its state null (a table's row is then off), and a
// table on a stack page its list does not show. A cell given as the page shows it there is the
// page's own (written otherwise as a number, too); one no choice lets the row hold is refused as
// that value; the cell named is the first the page would not take.
TEST(RequestValueCheckTest, ATableRowAPersonCannotReachIsRefusedAsABoxIs)
{
    const QJsonObject page = QJsonDocument::fromJson(R"({"cmdIf": {"request": {
        "group1": {"groupType": 1, "memberProperty": {
            "enableCA": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishEnableStatusList": ["request.group2.memberProperty.scc"],
                         "trait": {"dataType": "boolean", "defaultValue": "false", "value": ["true", "false"]}},
            "carrier": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishValueList": ["request.group2.memberProperty.scc"],
                        "trait": {"dataType": "list", "defaultValue": "A", "value": ["A", "B"]}},
            "mode": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "list", "defaultValue": "M0", "value": ["M0", "M1"]}}}},
        "group2": {"groupType": 3, "memberList": ["pcc", "scc", "late"], "memberProperty": {"dimentionCount": 3,
            "pcc": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": ["150"], "value": {"min": 100, "max": 200}}},
            "scc": {"defaultSupport": 1, "defaultEnableStatus": 0, "subscribeValue": "request.group1.memberProperty.carrier",
                    "trait": {"dataType": "range", "defaultValue": ["150"], "enableStatusPair": {"false": 0, "true": 1},
                              "valuePair": {"A": {"min": 100, "max": 200}, "B": {"min": 300, "max": 400}}}},
            "late": {"defaultSupport": 1, "defaultEnableStatus": null, "trait": {"dataType": "range", "defaultValue": ["0"], "value": {"min": 0, "max": 9}}}}},
        "group3": {"groupType": 3, "memberList": ["offset"], "memberProperty": {"dimentionCount": 2,
            "offset": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": ["0"], "value": {"min": -5, "max": 5}}}}}}}})").object();
    const request_check::SPageForm form = FormOfUi(R"(<ui version="4.0"><widget class="QWidget" name="Form">
      <property name="displayRules" stdset="0"><string>stack follows selector: cmdIf_request_group1_memberProperty_mode stack</string></property>
      <widget class="QCheckBox" name="cmdIf_request_group1_memberProperty_enableCA"/>
      <widget class="QComboBox" name="cmdIf_request_group1_memberProperty_carrier"/>
      <widget class="QComboBox" name="cmdIf_request_group1_memberProperty_mode"/>
      <widget class="QTableWidget" name="cmdIf_request_group2_memberProperty_pcc"/>
      <widget class="QStackedWidget" name="stack"><widget class="QWidget" name="page0"/>
        <widget class="QWidget" name="page1"><widget class="QTableWidget" name="cmdIf_request_group3_memberProperty_offset"/></widget></widget>
      </widget></ui>)");
    const auto file = [](const QJsonObject& choices, const char* group, const char* member, const QJsonArray& row) {
        QJsonObject request{{group, QJsonObject{{"memberValue", QJsonObject{{member, row}}}}}};
        if (!choices.isEmpty())
            request.insert("group1", QJsonObject{{"memberValue", choices}});
        return QJsonObject{{"cmdIf", QJsonObject{{"request", request}}}};
    };
    struct SCase {
        const char* what;
        QJsonObject choices;
        const char* group;
        const char* member;
        QJsonArray row;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {"a secondary carrier's cell while CA is off", {{"enableCA", "false"}}, "group2", "scc", {"120"},
         "the value \"120\" of cmdIf.request.group2.memberValue.scc[0] is for a cell the page disables while enableCA is \"false\" (its row is disabled): a person cannot set it"},
        {"the same, CA left as a fresh page shows it", {}, "group2", "scc", {"120"},
         "the value \"120\" of cmdIf.request.group2.memberValue.scc[0] is for a cell the page disables while enableCA is \"false\" (its row is disabled)"},
        {"the first cell other than the page shows is named", {}, "group2", "scc", {"150", "150", "199"},
         "the value \"199\" of cmdIf.request.group2.memberValue.scc[2] is for a cell the page disables while enableCA is \"false\""},
        {"a value only another carrier's limits hold", {}, "group2", "scc", {"350"},
         "the value \"350\" of cmdIf.request.group2.memberValue.scc[0] is for a cell the page disables while enableCA is \"false\""},
        {"a value no carrier's limits hold", {}, "group2", "scc", {"999"},
         "the value \"999\" of cmdIf.request.group2.memberValue.scc[0] is outside its limits 100 to 200"},
        {"the row as the page shows it", {}, "group2", "scc", {"150", "150", "150"}, nullptr},
        {"the row as the page shows it, written otherwise", {}, "group2", "scc", {"+150"}, nullptr},
        {"the row as the carrier's choice shows it", {{"carrier", "B"}}, "group2", "scc", {"350"}, nullptr},
        {"a secondary carrier's cell once CA is on", {{"enableCA", "true"}}, "group2", "scc", {"120"}, nullptr},
        {"a primary carrier's cell", {}, "group2", "pcc", {"120"}, nullptr},
        {"a row whose state its model leaves null", {}, "group2", "late", {"3"},
         "the value \"3\" of cmdIf.request.group2.memberValue.late[0] is for a cell the page disables (its row is disabled): a person cannot set it"},
        {"a table on the stack page the other mode shows", {}, "group3", "offset", {"2"},
         "the value \"2\" of cmdIf.request.group3.memberValue.offset[0] is for a cell the page hides while mode is \"M0\" (its box is hidden: it shows with \"M1\"): a person cannot reach it"},
        {"that table once its mode shows it", {{"mode", "M1"}}, "group3", "offset", {"2"}, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString refusal = JudgedRequest(page, form, file(c.choices, c.group, c.member, c.row)).refusal;
        if (c.refusal == nullptr)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }
    // Without the form every row counts as shown and enabled (an operation's request).
    const QJsonObject given = file({}, "group2", "scc", {"120"});
    QString laidRefusal;
    const QJsonObject laid = request_check::ValuesOverModel(page, given, &laidRefusal);
    ASSERT_TRUE(laidRefusal.isEmpty()) << laidRefusal.toStdString();
    const QString refusal = request_check::FirstUnreadableValue(request_check::CompletedRequest(laid), {}, given);
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
}

// What decides whether a person can reach a box, each rule with its case: a stack that follows a
// check box of another interface hides none of this interface's boxes; a stack whose list shows
// no entry of its list hides none of its pages' boxes; a publisher a person cannot reach (its box
// on a stack page its list does not show) turns nothing off; of several values a person cannot
// reach the first is named.
TEST(RequestValueCheckTest, EachRuleOfWhatAPersonCanReachHoldsItsCase)
{
    const QJsonObject properties = QJsonDocument::fromJson(R"({
        "mode": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "list", "defaultValue": "Mode 0", "value": ["Mode 0", "Mode 1"]}},
        "pick": {"defaultSupport": 1, "defaultEnableStatus": 1, "subscribeValue": "request.group1.memberProperty.mode",
                 "trait": {"dataType": "list", "defaultValue": "", "valuePair": {"Mode 1": ["P0", "P1"]}}},
        "probe": {"defaultSupport": 1, "defaultEnableStatus": 1, "publishEnableStatusList": ["request.group1.memberProperty.gain"],
                  "trait": {"dataType": "list", "defaultValue": "X", "value": ["X", "Y"]}},
        "gain": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": "5", "value": {"min": 0, "max": 10}, "enableStatusPair": {"X": 0, "Y": 1}}},
        "level": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": "1", "value": {"min": 0, "max": 9}}},
        "extra": {"defaultSupport": 1, "defaultEnableStatus": 1, "trait": {"dataType": "range", "defaultValue": "1", "value": {"min": 0, "max": 9}}},
        "alpha": {"defaultSupport": 1, "defaultEnableStatus": null, "trait": {"dataType": "range", "defaultValue": "0", "value": {"min": 0, "max": 9}}},
        "beta": {"defaultSupport": 1, "defaultEnableStatus": null, "trait": {"dataType": "range", "defaultValue": "0", "value": {"min": 0, "max": 9}}}})").object();
    const QString at = QStringLiteral("cmdIf.request.group1.memberProperty.");
    request_check::SPageForm form;
    form.known = true;
    for (auto p = properties.begin(); p != properties.end(); ++p)
        form.boxes.insert(at + p.key());
    // The probe publishes the entry it shows, as if chosen, but sits on the page of the other mode.
    form.selectors.insert(at + "probe");
    form.stackPages.insert(at + "probe", {at + "mode", 1});
    // A check box of the calibration data's part, whose page shows while it is not ticked.
    form.stackPages.insert(at + "level", {"calDataIf.config.group1.memberProperty.on", 0, "true"});
    // The pick list offers no entry while the mode is "Mode 0": it shows none of its pages' entries.
    form.stackPages.insert(at + "extra", {at + "pick", 1});
    form.formDisabled = {at + "alpha", at + "beta"};
    const QJsonObject page = GroupOneModel(properties, {});
    struct SCase {
        const char* what;
        QJsonObject values;
        const char* refusal;  // nullptr: taken
    };
    const SCase cases[] = {
        {"a box whose stack follows a check box of another interface", {{"level", "3"}}, nullptr},
        {"a box on a page of a stack whose list shows no entry", {{"extra", "4"}}, nullptr},
        {"a gain a hidden publisher would turn off", {{"gain", "6"}}, nullptr},
        {"the same gain once the publisher shows and turns it off", {{"mode", "Mode 1"}, {"gain", "6"}},
         "the value \"6\" of cmdIf.request.group1.memberValue.gain is for a box the page disables while probe is \"X\" (its box is disabled)"},
        {"two boxes the form turns off", {{"alpha", "1"}, {"beta", "2"}},
         "the value \"1\" of cmdIf.request.group1.memberValue.alpha is for a box the page disables (its box is disabled)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SJudgedRequest judged = JudgedRequest(page, form, GivenValues(c.values));
        if (c.refusal == nullptr)
            EXPECT_TRUE(judged.refusal.isEmpty()) << judged.refusal.toStdString();
        else
            EXPECT_TRUE(judged.refusal.startsWith(QString::fromUtf8(c.refusal))) << judged.refusal.toStdString();
    }
}

// A box inside nested stacks follows its innermost stack: the form records the inner stack's list
// and page, not the outer's.
TEST(RequestValueCheckTest, ABoxInNestedStacksFollowsItsInnermostStack)
{
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="Form">
      <property name="displayRules" stdset="0"><string>stack follows selector: cmdIf_request_group1_memberProperty_outer outerStack; stack follows selector: cmdIf_request_group1_memberProperty_inner innerStack</string></property>
      <widget class="QComboBox" name="cmdIf_request_group1_memberProperty_outer"/>
      <widget class="QStackedWidget" name="outerStack">
        <widget class="QWidget" name="o0"/>
        <widget class="QWidget" name="o1">
          <widget class="QComboBox" name="cmdIf_request_group1_memberProperty_inner"/>
          <widget class="QStackedWidget" name="innerStack">
            <widget class="QWidget" name="i0"/>
            <widget class="QWidget" name="i1"/>
            <widget class="QWidget" name="i2"><widget class="QSpinBox" name="cmdIf_request_group1_memberProperty_deep"/></widget>
          </widget>
        </widget>
      </widget>
    </widget></ui>)";
    const request_check::SPageForm form = FormOfUi(ui);
    const QString at = QStringLiteral("cmdIf.request.group1.memberProperty.");
    EXPECT_EQ(form.stackPages.value(at + "deep").selector, at + "inner");
    EXPECT_EQ(form.stackPages.value(at + "deep").index, 2);
    EXPECT_EQ(form.stackPages.value(at + "inner").selector, at + "outer");
    EXPECT_EQ(form.stackPages.value(at + "inner").index, 1);
}

}  // namespace
