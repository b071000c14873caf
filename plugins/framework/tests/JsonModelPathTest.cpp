// Dotted-path reads and writes, the integrity record, the empty model and the list lookups.
#include "FrameworkFixtures.h"
#include "testsupport/CLogCapture.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/CModelTextCache.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace {

// QJsonObject keeps its keys sorted, so two equal objects give the same text whatever order their
// members were inserted in. One comparison of texts therefore covers a whole model, including
// members a test did not mean to touch.
QString Compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The items of route depend on band: with band at "1" they are A and B, with "2" only C. The
// subscribed path carries no "cmdIf." in front, so a lookup from the model's root has to add it
// first.
const char* const kGroupModel = R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{
    "band":{"trait":{"dataType":"list","value":["1","2"]}},
    "duplexMode":{"trait":{"dataType":"list","value":["TDD","FDD"]}},
    "route":{"subscribeValue":"request.group1.memberProperty.band",
             "trait":{"dataType":"list","valuePair":{"1":["A","B"],"2":["C"]}}},
    "freq":{"trait":{"dataType":"range","value":{"min":0,"max":9}}}},
  "memberValue":{"band":"1","duplexMode":"FDD","route":"B","freq":"3"}}}}})";

}  // namespace

TEST(JsonModelPathTest, ReadsOfAMissingMemberValueGiveNullAndAddNothing)
{
    // The group has no memberValue, so the path read below breaks off one key before its last, not
    // at the last key itself.
    QJsonObject model = Parse(R"({"cmdIf":{"request":{"group1":{"groupType":1}}}})");
    const QString before = Compact(model);
    const QString path = QString::fromUtf8("cmdIf.request.group1.memberValue.band");
    EXPECT_TRUE(GetJsonValueByPath(model, path).isNull());
    EXPECT_TRUE(GetJsonValueByPathConst(model, path).isNull());
    // The non-const operator[] of QJsonObject inserts a null member for a key it does not find. A
    // read built on it would leave memberValue behind, and this comparison would show it.
    EXPECT_EQ(Compact(model), before);
    // Only a single missing key reads as undefined, and only in the const form.
    EXPECT_TRUE(GetJsonValueByPathConst(model, QString::fromUtf8("modelIntegrity")).isUndefined());
    // isNull() is false for an undefined value, so this line and the one before it hold the two
    // forms apart: the same missing key is undefined in one and null in the other.
    EXPECT_TRUE(GetJsonValueByPath(model, QString::fromUtf8("modelIntegrity")).isNull());
    EXPECT_TRUE(IsJsonPathMissing(model, path));
    EXPECT_FALSE(IsJsonPathMissing(model, QString::fromUtf8("cmdIf.request.group1.groupType")));
    // A text met before the path's end counts as an empty object.
    EXPECT_TRUE(GetJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.groupType.x")).isNull());
}

// Zero and false stand for every value that cannot be converted as well as for a missing key, so a
// caller who must tell these apart has to check the path itself.
TEST(JsonModelPathTest, TypedReadsConvertTextsOnly)
{
    QJsonObject model = Parse(R"({"b":true,"bt":"true","n":5,"t":"5","hex":"0x10","d":"2.5","nd":2.5})");
    struct SCase {
        const char* path;
        bool asBool;
        int asInt;
        double asDouble;
    };
    // The number 5 reads as 0 while the text "5" reads as 5. The text "0x10" gives 0 because only
    // decimal digits count, and "2.5" gives 0 as an int: it is refused, not cut to 2.
    const SCase cases[] = {
        {"b", false, 0, 0.0},   {"bt", true, 0, 0.0}, {"n", false, 0, 0.0},  {"t", false, 5, 5.0},
        {"hex", false, 0, 0.0}, {"d", false, 0, 2.5}, {"nd", false, 0, 0.0}, {"missing", false, 0, 0.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetJsonBoolByPath(model, QLatin1String(c.path)), c.asBool);
        EXPECT_EQ(GetJsonIntByPath(model, QLatin1String(c.path)), c.asInt);
        EXPECT_DOUBLE_EQ(GetJsonDoubleByPath(model, QLatin1String(c.path)), c.asDouble);
    }
}

TEST(JsonModelPathTest, ModifyReplacesOnlyExistingPaths)
{
    // The capture has to exist before the refused writes, since their debug messages are looked up
    // in it afterwards.
    CLogCapture log;
    QJsonObject model = Parse(R"({"a":{"b":{"c":"1","n":null},"t":"text"}})");
    EXPECT_TRUE(ModifyJsonValueByPath(model, QString::fromUtf8("a.b.c"), QString::fromUtf8("2")));
    EXPECT_EQ(GetJsonValueByPath(model, QString::fromUtf8("a.b.c")).toString(), QString::fromUtf8("2"));

    const QString before = Compact(model);
    // A member that is present but null is treated as not existing, so a null cannot be replaced
    // through this function.
    EXPECT_FALSE(ModifyJsonValueByPath(model, QString::fromUtf8("a.b.n"), QString::fromUtf8("x")));
    EXPECT_TRUE(log.Has(QtDebugMsg, {QString::fromUtf8("Error: modify non-existing property"), QString::fromUtf8("n")}));
    EXPECT_TRUE(log.Has(QtDebugMsg, {QString::fromUtf8("path: "), QString::fromUtf8("a.b.n")}));
    // The walk meets a text at a.t and goes on as if in an empty object, where x is missing.
    // Without the refusal the text would have to give way to an object.
    EXPECT_FALSE(ModifyJsonValueByPath(model, QString::fromUtf8("a.t.x"), QString::fromUtf8("x")));
    EXPECT_FALSE(ModifyJsonValueByPath(model, QString::fromUtf8("a.b.new"), QString::fromUtf8("x")));
    // Compared once after all three refusals: a write that returned false but had already added a
    // key or changed a parent would show here.
    EXPECT_EQ(Compact(model), before);
}

// A write changes the model it is given alone, however its objects are shared with a copy,
// and a model written again and again keeps every member it had.
TEST(JsonModelPathTest, ModifyLeavesACopyAsItWas)
{
    const QJsonObject model = Parse(R"({"a":{"b":{"c":"1","d":"2"},"e":{"f":"3"}},"g":"4"})");
    QJsonObject written = model;
    // Taken before the writes, this object shares its data with both the model and its copy. A
    // write that changed shared data in place, without detaching it first, would alter all three.
    const QJsonObject inner = GetJsonValueByPath(written, QString::fromUtf8("a.b")).toObject();
    // Each path is written as its own value, so the expected text shows which write reached which
    // member. Going from a.b to a.e and back, then writing a.b.c again, checks that no write drops
    // what an earlier one left in a sibling.
    for (const char* path : {"a.b.c", "a.e.f", "a.b.d", "g", "a.b.c"})
        EXPECT_TRUE(ModifyJsonValueByPath(written, QString::fromUtf8(path), QString::fromUtf8(path)));
    EXPECT_EQ(Compact(model), QStringLiteral(R"({"a":{"b":{"c":"1","d":"2"},"e":{"f":"3"}},"g":"4"})"));
    EXPECT_EQ(Compact(inner), QStringLiteral(R"({"c":"1","d":"2"})"));
    EXPECT_EQ(Compact(written), QStringLiteral(R"({"a":{"b":{"c":"a.b.c","d":"a.b.d"},"e":{"f":"a.e.f"}},"g":"g"})"));
}

// The new object holds just the one key given: band becomes "1" and duplexMode is gone, so this is
// no way to add a member to an object that should keep the others.
TEST(JsonModelPathTest, AddJsonObjectReplacesTheWholeObject)
{
    QJsonObject model = Parse(R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"3","duplexMode":"FDD"}}}}})");
    EXPECT_TRUE(AddJsonObjectByPath(model, QString::fromUtf8("cmdIf.request.group1"), QString::fromUtf8("memberValue"),
                                    QString::fromUtf8("band"), QString::fromUtf8("1")));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberValue")).toObject()),
              QStringLiteral(R"({"band":"1"})"));
    // The parent has to exist already: there is no response in the model, and the call fails
    // instead of building the path.
    EXPECT_FALSE(AddJsonObjectByPath(model, QString::fromUtf8("cmdIf.response.group1"), QString::fromUtf8("memberValue"),
                                     QString::fromUtf8("band"), QString::fromUtf8("1")));
}

// The path names the object that holds the key, and the key is passed apart from it. A missing key
// and a missing parent both give false, and the removal leaves the siblings in place.
TEST(JsonModelPathTest, RemoveNeedsAnExistingKey)
{
    CLogCapture log;
    QJsonObject model = Parse(R"({"a":{"b":{"c":"1","d":"2"}}})");
    EXPECT_TRUE(RemoveJsonValueByPath(model, QString::fromUtf8("a.b"), QString::fromUtf8("c")));
    EXPECT_EQ(Compact(model), QStringLiteral(R"({"a":{"b":{"d":"2"}}})"));
    EXPECT_FALSE(RemoveJsonValueByPath(model, QString::fromUtf8("a.b"), QString::fromUtf8("zz")));
    EXPECT_TRUE(log.Has(QtDebugMsg, {QString::fromUtf8("Error: remove non-existing property"), QString::fromUtf8("zz"),
                                     QString::fromUtf8("in"), QString::fromUtf8("a.b")}));
    EXPECT_FALSE(RemoveJsonValueByPath(model, QString::fromUtf8("a.x"), QString::fromUtf8("d")));
}

TEST(JsonModelPathTest, VeryLongPathsAreWalkedWithoutRecursion)
{
    // The path has 200001 keys while the model ends in a text after two. Every key beyond that is
    // looked up in an empty object, and a walk that called itself once per key could run out of
    // stack.
    QString path = QString::fromUtf8("k");
    for (int i = 0; i < 200000; ++i)
        path += QString::fromUtf8(".k");
    QJsonObject model = Parse(R"({"k":{"k":"v"}})");
    EXPECT_TRUE(GetJsonValueByPath(model, path).isNull());
    EXPECT_TRUE(IsJsonPathMissing(model, path));
    // The write needs its own check, as it also has to carry a changed value back up through the
    // parents, a second place where depth could turn into recursion.
    EXPECT_FALSE(ModifyJsonValueByPath(model, path, QString::fromUtf8("x")));
}

// Adding combines the new flag with the recorded one and appends the message, so true, false, true
// ends as false with three messages. Inserting discards the record, and with it an earlier
// failure.
TEST(JsonModelPathTest, IntegrityRecordOnceFalseStaysFalse)
{
    QJsonObject model;
    AddModelUpdateResult(model, true, QString::fromUtf8("a"));
    EXPECT_EQ(Compact(model), QStringLiteral(R"({"modelIntegrity":{"integrity":true,"messageList":["a"]}})"));
    AddModelUpdateResult(model, false, QString::fromUtf8("b"));
    EXPECT_EQ(Compact(model), QStringLiteral(R"({"modelIntegrity":{"integrity":false,"messageList":["a","b"]}})"));
    AddModelUpdateResult(model, true, QString::fromUtf8("c"));
    EXPECT_EQ(Compact(model), QStringLiteral(R"({"modelIntegrity":{"integrity":false,"messageList":["a","b","c"]}})"));
    InsertModelUpdateResult(model, true, QString::fromUtf8("fresh"));
    EXPECT_EQ(Compact(model), QStringLiteral(R"({"modelIntegrity":{"integrity":true,"messageList":["fresh"]}})"));
}

TEST(JsonModelPathTest, APartialRecordFromOutsideKeepsTheFailureAndItsMessage)
{
    // A record without its flag must not swallow the failure: the flag is created as false and the
    // message goes behind the one already listed.
    QJsonObject noIntegrity = Parse(R"({"modelIntegrity":{"messageList":["a"]}})");
    AddModelUpdateResult(noIntegrity, false, QString::fromUtf8("failed step"));
    EXPECT_EQ(Compact(noIntegrity),
              QStringLiteral(R"({"modelIntegrity":{"integrity":false,"messageList":["a","failed step"]}})"));

    // The opposite gap: the recorded true turns false, and the message list is created to hold the
    // reason.
    QJsonObject noMessages = Parse(R"({"modelIntegrity":{"integrity":true}})");
    AddModelUpdateResult(noMessages, false, QString::fromUtf8("failed step"));
    EXPECT_EQ(Compact(noMessages),
              QStringLiteral(R"({"modelIntegrity":{"integrity":false,"messageList":["failed step"]}})"));
}

TEST(JsonModelPathTest, EmptyModels)
{
    EXPECT_EQ(GetEmptyDataModel(), std::string(R"({"emptyModel":""})"));
    EXPECT_EQ(GetEmptyDataModelWithError(QString::fromUtf8("no data")),
              std::string(R"({"emptyModel":"","modelIntegrity":{"integrity":false,"messageList":["no data"]}})"));
}

TEST(JsonModelPathTest, ListLookups)
{
    EXPECT_EQ(IndexOfTextInArray(QJsonArray(), QString::fromUtf8("x")), -1);
    // FDD stands at 1 and 2, and the first place is the one returned. The next line shows that
    // case counts.
    EXPECT_EQ(IndexOfTextInArray(QJsonArray{"TDD", "FDD", "FDD"}, QString::fromUtf8("FDD")), 1);
    EXPECT_EQ(IndexOfTextInArray(QJsonArray{"TDD", "FDD"}, QString::fromUtf8("fdd")), -1);
    EXPECT_EQ(AddInterfacePrefix(QString::fromUtf8("request.group1"), true), QString::fromUtf8("cmdIf.request.group1"));
    EXPECT_EQ(AddInterfacePrefix(QString::fromUtf8("config.group1"), false), QString::fromUtf8("calDataIf.config.group1"));

    const QJsonObject model = Parse(kGroupModel);
    struct SCase {
        const char* valuePath;
        int index;
    };
    // For route the lookup goes through band: its value "1" picks the items A and B, and the
    // route's "B" is the second of them, hence 1.
    const SCase cases[] = {
        {"cmdIf.request.group1.memberValue.duplexMode", 1}, {"cmdIf.request.group1.memberValue.band", 0},
        {"cmdIf.request.group1.memberValue.route", 1},  // items of the publisher's value "1"
        {"cmdIf.request.group1.memberValue.freq", -1},  // not a list
        {"cmdIf.request.group1.memberValue.nothing", -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.valuePath);
        EXPECT_EQ(GetUiIndexByMemberValue(model, QLatin1String(c.valuePath), true), c.index);
    }
    QJsonObject lowerCase = model;
    ModifyJsonValueByPath(lowerCase, QString::fromUtf8("cmdIf.request.group1.memberValue.duplexMode"),
                          QString::fromUtf8("fdd"));
    EXPECT_EQ(GetUiIndexByMemberValue(lowerCase, QString::fromUtf8("cmdIf.request.group1.memberValue.duplexMode"), true),
              -1);
    // Route still holds "B", but band "9" has no entry among the pairs, so there are no items to
    // search and the result is -1, not an index from another band's list.
    QJsonObject noEntry = model;
    ModifyJsonValueByPath(noEntry, QString::fromUtf8("cmdIf.request.group1.memberValue.band"), QString::fromUtf8("9"));
    EXPECT_EQ(GetUiIndexByMemberValue(noEntry, QString::fromUtf8("cmdIf.request.group1.memberValue.route"), true), -1);
}

TEST(JsonModelPathTest, AModelTextMadeLastReadsBackAsTheObjectItWasMadeFrom)
{
    // What is kept is handed over as it is: a pairing no parse could give shows it.
    const std::string kept = R"({"handedOver":1})";
    // The text says 1 and the object paired with it says 2. Reading 2 back proves the kept object
    // was returned, and the same text reading as 1 at the end proves it was parsed once the pair
    // had been dropped.
    KeepModelTextObject(kept, QJsonObject{{QString::fromUtf8("handedOver"), 2}});
    EXPECT_EQ(ModelObjectOfText(kept).value(QString::fromUtf8("handedOver")).toInt(), 2);

    const QJsonObject model = Parse(kGroupModel);
    const std::string text = ToCompactModelText(model);
    // Equality holds whether the object was kept or parsed, so callers need not know which
    // happened.
    EXPECT_EQ(ModelObjectOfText(text), model);
    // The texts made since push the oldest out; it is parsed then, to the same object.
    for (int i = 0; i < 8; ++i)
        ToCompactModelText(QJsonObject{{QString::fromUtf8("later"), i}});
    EXPECT_EQ(ModelObjectOfText(text), model);
    EXPECT_EQ(ModelObjectOfText(kept).value(QString::fromUtf8("handedOver")).toInt(), 1);
}

TEST(JsonModelPathTest, ModelTextsReadBackAsTheirTextSays)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct SCase {
        const char* what;
        QJsonObject made;      // made into text first (nothing made when empty)
        std::string text;      // read back
        QJsonObject expected;
    };
    const SCase cases[] = {
        // A number the text cannot carry is written as null and reads as null, never as the
        // number the model held.
        {"not a number", QJsonObject{{QString::fromUtf8("gain"), std::nan("")}}, R"({"gain":null})",
         QJsonObject{{QString::fromUtf8("gain"), QJsonValue::Null}}},
        {"infinite, nested", QJsonObject{{QString::fromUtf8("rows"), QJsonArray{1, QJsonObject{{QString::fromUtf8("x"), -inf}}}}},
         R"({"rows":[1,{"x":null}]})",
         QJsonObject{{QString::fromUtf8("rows"), QJsonArray{1, QJsonObject{{QString::fromUtf8("x"), QJsonValue::Null}}}}}},
        {"never made", QJsonObject(), R"({"band":"3"})", QJsonObject{{QString::fromUtf8("band"), QString::fromUtf8("3")}}},
        {"no JSON", QJsonObject(), "{\"band\":", QJsonObject()},
        {"an array", QJsonObject(), "[1,2]", QJsonObject()},
    };
    // Where an object is given, its text is made first, so the read that follows could find that
    // object kept. It must still yield null, as the text does, and not the number. Broken JSON and
    // a top-level array both read as an empty object.
    for (const SCase& c : cases) {
        if (!c.made.isEmpty())
            EXPECT_EQ(ToCompactModelText(c.made), c.text) << c.what;
        EXPECT_EQ(ModelObjectOfText(c.text), c.expected) << c.what;
    }
}

// A core answering one page again and again writes its text through a cache: each answer's
// text is the document's own, and the answer reads back as the model it was made from.
TEST(JsonModelPathTest, AModelTextMadeThroughACacheIsTheDocumentsTextAndReadsBack)
{
    // One cache serves all the rounds, so text left from an earlier round could wrongly turn up in
    // a later one.
    CModelTextCache cache;
    QJsonObject model = Parse(kGroupModel);
    const QString freq = QString::fromUtf8("cmdIf.request.group1.memberValue.freq");
    // The repeated "4" leaves the model unchanged between two rounds, the number has no JSON form
    // and is written as null, and "5" follows to show that the null does not linger.
    const QJsonValue values[] = {QString::fromUtf8("4"), QString::fromUtf8("4"), std::nan(""), QString::fromUtf8("5")};
    for (const QJsonValue& value : values) {
        ASSERT_TRUE(ModifyJsonValueByPath(model, freq, value));
        const std::string text = ToCompactModelText(model, cache);
        EXPECT_EQ(text, QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString());
        // Compared with a parse of the text and not with the model, because in the round with the
        // number the model and its text differ.
        EXPECT_EQ(ModelObjectOfText(text), Parse(QByteArray::fromStdString(text)));
    }
}

