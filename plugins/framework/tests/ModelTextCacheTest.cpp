// The model text a page packages is QJsonDocument's compact text of its model, byte for byte,
// however the model changed since the text before.
#include "FrameworkFixtures.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/JsonModelPath.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

// The text gathers what a JSON writer can get wrong: escaped quotes, a tab, a slash, letters
// outside ASCII, numbers with exponents, empty objects and arrays, and objects and literals inside
// nested arrays. In the raw string \" and \t reach the JSON parser as escapes.
const char kModel[] = R"({"modelName":"Text \"cache\"","modelVersion":1,"calDataIf":{
 "config":{"group1":{"groupType":1,"memberList":["band"],"memberProperty":{"band":{"caption":"Bänd\t/ü",
  "trait":{"dataType":"list","defaultValue":"1","value":["1","3"]}}}}},
 "data":{"group1":{"groupType":3,"memberList":["gain"],"memberProperty":{"dimentionCount":3,
  "gain":{"trait":{"dataType":"pointRange","defaultValue":["0.5","1e-7","-3"],"value":{"min":-1.5e300,"max":31.75}}},
  "empty":{},"list":[],"nested":[{"a":1},[true,false,null]]}}}}})";

// The reference for both tests: Qt's own writer, run afresh on the whole model with nothing
// remembered from earlier calls.
std::string QtText(const QJsonObject& model)
{
    return QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

// Each edit is made on the model the text before was of, so the cache sees the model as a page
// does: mostly shared with the last one, sometimes parsed anew.
TEST(ModelTextCacheTest, TheTextIsTheDocumentsCompactTextAfterEveryKindOfChange)
{
    const QString gain = QString::fromUtf8("calDataIf.data.group1.memberProperty.gain.trait.defaultValue");
    const QString value1 = QString::fromUtf8("calDataIf.config.group1.memberValue");
    struct SEdit {
        const char* name;
        std::function<void(QJsonObject&)> edit;
    };
    // The order matters, because each edit starts from the model the one before left. "that value
    // changed" needs the memberValue that "a member value added" made, and the key with escapes is
    // first an empty object, then a string, then an object again. An edit moved or taken out can
    // change what later ones exercise.
    const SEdit edits[] = {
        {"nothing", [](QJsonObject&) {}},
        {"a member value added",
         [&](QJsonObject& m) { AddJsonObjectByPath(m, QString::fromUtf8("calDataIf.config.group1"), "memberValue", "band", "3"); }},
        {"that value changed", [&](QJsonObject& m) { ModifyJsonValueByPath(m, value1 + ".band", QString::fromUtf8("1")); }},
        {"an array entry changed", [&](QJsonObject& m) { ModifyJsonValueByPath(m, gain, QJsonArray{"0.5", "2", "-3"}); }},
        {"a number", [](QJsonObject& m) { m.insert(QString::fromUtf8("modelVersion"), 2.25); }},
        {"a string with escapes",
         [](QJsonObject& m) { m.insert(QString::fromUtf8("modelName"), QStringLiteral("a\\b\"c\n\x01 \u20ac")); }},
        {"a key with escapes", [](QJsonObject& m) { m.insert(QString::fromUtf8("k\"e\\y\u00e9"), QJsonObject{}); }},
        {"an object became a string", [](QJsonObject& m) { m.insert(QString::fromUtf8("k\"e\\y\u00e9"), QString::fromUtf8("x")); }},
        {"a string became an object",
         [](QJsonObject& m) { m.insert(QString::fromUtf8("k\"e\\y\u00e9"), QJsonObject{{"in", QJsonArray{1, 2}}}); }},
        {"a member removed", [](QJsonObject& m) { m.remove(QString::fromUtf8("modelVersion")); }},
        {"the removed member back with another value", [](QJsonObject& m) { m.insert(QString::fromUtf8("modelVersion"), 7); }},
        {"a deep member removed and another added",
         [](QJsonObject& m) {
             // toObject() gives a copy, so the changed object has to be inserted again at the end
             // or the model would stay as it was. config goes and configs comes, which leaves the
             // number of members the same while a key differs.
             QJsonObject data = m.value(QString::fromUtf8("calDataIf")).toObject();
             data.remove(QString::fromUtf8("config"));
             data.insert(QString::fromUtf8("configs"), QJsonArray{1});
             m.insert(QString::fromUtf8("calDataIf"), data);
         }},
        {"the deep member back as it was", [](QJsonObject& m) { m = Parse(kModel); }},
        {"the model parsed anew", [](QJsonObject& m) { m = QJsonDocument::fromJson(QJsonDocument(m).toJson()).object(); }},
        {"parsed anew and changed deep inside",
         [&](QJsonObject& m) {
             // Writing the model out and parsing it gives equal content that shares no data with
             // the model the cache saw last. The single change below it then has to be found by
             // comparing values, not by shared storage.
             m = QJsonDocument::fromJson(QJsonDocument(m).toJson()).object();
             ModifyJsonValueByPath(m, QString::fromUtf8("calDataIf.data.group1.memberProperty.empty"), QJsonObject{{"e", 0}});
         }},
        {"an equal value of another type", [](QJsonObject& m) { m.insert(QString::fromUtf8("modelVersion"), QString::fromUtf8("2.25")); }},
        {"emptied", [](QJsonObject& m) { m = QJsonObject(); }},
        {"filled again", [](QJsonObject& m) { m = Parse(kModel); }},
    };
    // One cache serves the whole list, so whatever it remembers from one edit is carried into the
    // next. A new cache for each edit would test first texts only.
    CModelTextCache cache;
    QJsonObject model = Parse(kModel);
    ASSERT_FALSE(model.isEmpty());
    for (const SEdit& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit(model);
        // The first call follows an edit and may have to bring remembered text up to date, and the
        // call after it sees the same model again. Both must equal the reference, so a text spoilt
        // while being reused shows up too.
        EXPECT_EQ(cache.Text(model), QtText(model));
        // Asked again with nothing changed.
        EXPECT_EQ(cache.Text(model), QtText(model));
    }
}

// The framework's page models, each the first text of a cache and then after a request's values.
TEST(ModelTextCacheTest, PageModelsAreWrittenAsTheDocumentWritesThem)
{
    for (const char* name : {"CalDataPage.json", "CmdPage.json", "LintBad.json"}) {
        SCOPED_TRACE(name);
        QJsonObject model = Parse(QByteArray::fromStdString(ReadFixture(QString::fromLatin1(name))));
        // Without this check a fixture that failed to parse would pass unnoticed, since an empty
        // model gives the same text on both sides.
        ASSERT_FALSE(model.isEmpty());
        // Made inside the loop, so each fixture is the first model its cache sees.
        CModelTextCache cache;
        EXPECT_EQ(cache.Text(model), QtText(model));
        // The new member goes in at the root and leaves the rest of the model untouched, so the
        // second text differs from the first by that member.
        model.insert(QString::fromUtf8("memberValue"), QJsonObject{{"band", "7"}});
        EXPECT_EQ(cache.Text(model), QtText(model));
    }
}
