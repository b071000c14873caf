// The WCDMA core of the plug-in on the simulated handset: the page list by capability, the page
// models, the records its builders fill, the result texts, the AFC test, evaluation and sweep,
// the temperature ADC, the UBIN mode and the general core's AFC writers.
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CWcdmaBenchCore.h"
#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "Controller/CWcdmaTestItems.h"
#include "common/CalItemNames.h"
#include "cores/CCoreItemSlot.h"
#include "cores/CGeneralCore.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/model/JsonModelPath.h"
#include "items/general/CMmrfAfc.h"
#include "items/wcdma/CWcdmaAfc.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DistinctValues.h"
#include "testsupport/QtPrinters.h"

namespace {

// Text that is not JSON, or whose top level is not an object, gives an empty object, so a broken
// answer shows up in a test as missing members and empty texts.
QJsonObject CoreParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

QString CoreText(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, path).toString();
}

// A page request: the model with member values of request group 1 and response groups 1, 2.
QJsonObject CoreRequest(const std::string& modelText, std::initializer_list<std::pair<const char*, const char*>> request,
                    std::initializer_list<std::pair<const char*, const char*>> response = {})
{
    // QJsonObject::value returns a copy, so each level is taken out, changed and put back into its
    // parent, from the inside outwards. Leaving out one of the inserts below would lose the change
    // without any error.
    QJsonObject model = CoreParse(modelText);
    QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject req = cmdIf.value(QString::fromUtf8("request")).toObject();
    QJsonObject g1 = req.value(QString::fromUtf8("group1")).toObject();
    QJsonObject values;
    for (const auto& v : request)
        values.insert(QLatin1String(v.first), QLatin1String(v.second));
    // The member values are replaced as a whole, not merged: a member the test does not name is
    // absent from the request, even if the model had a value for it.
    g1.insert(QString::fromUtf8("memberValue"), values);
    req.insert(QString::fromUtf8("group1"), g1);
    cmdIf.insert(QString::fromUtf8("request"), req);
    QJsonObject resp = cmdIf.value(QString::fromUtf8("response")).toObject();
    QJsonObject r1 = resp.value(QString::fromUtf8("group1")).toObject();
    QJsonObject r2 = resp.value(QString::fromUtf8("group2")).toObject();
    QJsonObject v1;
    QJsonObject v2;
    for (const auto& v : response) {
        // A key starting with "2." goes to response group 2 without the prefix, others to group 1:
        // "2.freqError1" becomes freqError1 of group 2, "capId" stays capId of group 1.
        const QString key = QLatin1String(v.first);
        if (key.startsWith(QLatin1String("2.")))
            v2.insert(key.mid(2), QLatin1String(v.second));
        else
            v1.insert(key, QLatin1String(v.second));
    }
    r1.insert(QString::fromUtf8("memberValue"), v1);
    // Group 2 is written only when the model has one or a test gives it values, so a model without
    // that group does not gain an empty one.
    if (!r2.isEmpty() || !v2.isEmpty()) {
        r2.insert(QString::fromUtf8("memberValue"), v2);
        resp.insert(QString::fromUtf8("group2"), r2);
    }
    resp.insert(QString::fromUtf8("group1"), r1);
    cmdIf.insert(QString::fromUtf8("response"), resp);
    model.insert(QString::fromUtf8("cmdIf"), cmdIf);
    return model;
}

std::string CoreCompact(const QJsonObject& model)
{
    return ToCompactModelText(model);
}

template <typename T>
QString CoreHex(const T& record)
{
    // Dumps the record's memory as it lies, padding included, so the expected texts are
    // little-endian: 10700 = 0x29cc reads "cc29". Any change of a field's order, width or
    // alignment changes the text. T must be a plain record without pointers for the bytes to mean
    // anything.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record)).toHex());
}

// Copies the journal entries of one function, in the order they were made. The journal keeps what
// came before the action under test as well, so tests that count calls clear it first, after
// connecting and after fetching the model.
std::vector<quilsim::JournalEntry> CoreCalls(const char* function)
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == function)
            out.push_back(e);
    return out;
}

// The start of every simulated target here: one modem with GSM and WCDMA. ConnectTarget appends a
// test's own sections, so the text has to end with a line break.
const char CorekWcdmaTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n";

// The fixture works on the core's single instance, which outlives a test and is used again for
// each target. A test that compares several targets calls ConnectTarget once per case, and every
// expectation after it is about the target connected last.
class WcdmaBenchCoreTest : public CConnectedTest {
protected:
    static CWcdmaBenchCore* Core() { return CWcdmaBenchCore::GetInstance(); }
    void ConnectTarget(const std::string& sections)
    {
        // The caches are cleared before the new connection is made, because the same process asks
        // about targets with different capabilities; an answer kept from the previous case would
        // otherwise decide the pages and tests of this one.
        ResetCapabilityCaches();
        ConnectWith(CorekWcdmaTarget + sections);
    }
};

// The item names the calibration-data jobs pass are the rows of the shared WCDMA list, its end
// row included; nothing outside it.
TEST(WcdmaBenchCoreNames, ItemNamesAreTheRowsOfTheSharedList)
{
    for (int i = 0; i < kWcdmaCalItemListSize; ++i)
        EXPECT_EQ(CWcdmaBenchCore::GetCalItemName(i), WcdmaCalItemList[i].m_itemName) << i;
    // The two indexes just outside the list, one below the first row and one past the last, give
    // an empty name instead of reading outside the array.
    EXPECT_TRUE(CWcdmaBenchCore::GetCalItemName(-1).isEmpty());
    EXPECT_TRUE(CWcdmaBenchCore::GetCalItemName(kWcdmaCalItemListSize).isEmpty());
}

// Each case connects a target and compares the whole page list as one text. The comparison thus
// covers the order of the pages and the absence of others as well as the presence of those named.
TEST_F(WcdmaBenchCoreTest, EachTargetGetsThePagesItsCapabilityNames)
{
    // The capability sections to append to the common target, and the expected page class names in
    // order, separated by one blank.
    struct SCase {
        const char* sections;
        const char* pages;
    };
    const SCase cases[] = {
        // Interface 0 with the L1 path loss, AFC and crystal (the defaults); no multi-RAT TADC.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\n[Capability.MMRF]\nTadc = none\n",
         "CWcdmaAfcDockWidget CWcdmaAfcSweepDockWidget CWcdmaTadcDockWidget CWcdmaRssiDockWidget "
         "CWcdmaPathlossDockWidgetV1 CWcdmaContRxDockWidget CWcdmaRscpDockWidget CWcdmaPrachTxDockWidget "
         "CWcdmaDpchTxDockWidget CWcdmaTpcDockWidget CWcdmaDpdDockWidgetV3"},
        // Interface 1; the third AFC generation; no DPD; the multi-RAT TADC item (the default).
        {"[Capability.WCDMA]\nRxPathLossVersion = 1\nDpdVersion = none\nFeatures = Crystal, Extension, AFC, AfcV3\n",
         "CWcdmaAfcDockWidgetV3 CWcdmaAfcSweepDockWidget CWcdmaRssiDockWidgetV3 "
         "CWcdmaPathlossDockWidgetV2 CWcdmaRscpDockWidgetV3 CWcdmaPrachTxDockWidget CWcdmaDpchTxDockWidget "
         "CWcdmaTpcDockWidget"},
        // Interface 3 without AFC: the DPCH TX page of V7, no AFC pages; MIPI bands.
        {"[Capability.WCDMA]\nRxPathLossVersion = 3\nDpdVersion = 3\nFeatures = Extension\nExtBands = 1, 8\n",
         "CWcdmaRssiDockWidgetV5 CWcdmaPathlossDockWidgetV2 CWcdmaRscpDockWidget "
         "CWcdmaPrachTxDockWidget CWcdmaDpchTxDockWidgetV7 CWcdmaTpcDockWidget CWcdmaMipiDockWidget "
         "CWcdmaDpdDockWidgetV3"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        // The names are joined with the same single blank the expected texts use; a page that is
        // added, dropped or moved in the core's list has to be changed in each case it concerns.
        EXPECT_EQ(Core()->GetAllSupportPage().join(QLatin1Char(' ')), QLatin1String(c.pages)) << c.sections;
    }
}

// Reads the models as the pages would get them and checks the members that depend on the target:
// the band list, the channel limits per band, the gain, and the cap ID's range and visibility.
TEST_F(WcdmaBenchCoreTest, AfcModelsFollowTheGenerationTheBandsAndTheCrystal)
{
    // The maximum cap ID is set to 200 so that the expectations below can tell the target's own
    // limit from a fixed one in the model.
    ConnectTarget("[Capability.WCDMA]\nBands = 1, 2\nFeatures = Crystal, Extension, AFC\n"
                  "[WcdmaRfTest]\nMaxCapId = 200\n");
    const QJsonObject afc = CoreParse(Core()->GetDataModel(QString::fromUtf8("AFC Control")));
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    EXPECT_EQ(GetJsonValueByPathConst(afc, g1 + QString::fromUtf8("band.trait.value")).toArray(),
              (QJsonArray{QString::fromUtf8("1"), QString::fromUtf8("2")}));
    // The channel limits are kept per band under the band's number, so the page can switch them
    // when another band is chosen.
    const QJsonObject band2 = GetJsonValueByPathConst(afc, g1 + QString::fromUtf8("dlFreq.trait.valuePair.2")).toObject();
    // The minimum is the lowest additional channel, 5 x (1932.5 - 1850.1) = 412, and the maximum
    // the last general one, 5 x 1987.6 = 9938. The span between them holds many numbers that are
    // no channels of band 2, which is why the exact set stands in rangeCheck.
    EXPECT_EQ(band2.value(QString::fromUtf8("min")).toInt(), 412);
    EXPECT_EQ(band2.value(QString::fromUtf8("max")).toInt(), 9938);
    EXPECT_EQ(band2.value(QString::fromUtf8("rangeCheck")).toString(),
              QString::fromUtf8("9662~9938,412,437,462,487,512,537,562,587,612,637,662,687"));
    // The proposed channel lies halfway in the general range: (9662 + 9938) / 2 = 9800.
    EXPECT_EQ(band2.value(QString::fromUtf8("value")).toString(), QString::fromUtf8("9800"));
    EXPECT_TRUE(afc.value(QString::fromUtf8("cmdIf")).toObject().value(QString::fromUtf8("request")).toObject()
                    .value(QString::fromUtf8("group1")).toObject().value(QString::fromUtf8("memberProperty")).toObject()
                    .contains(QString::fromUtf8("gain")));
    EXPECT_EQ(GetJsonValueByPathConst(afc, QString::fromUtf8("cmdIf.response.group1.memberProperty.capId.defaultSupport")).toInt(), 1);
    EXPECT_EQ(GetJsonValueByPathConst(afc, QString::fromUtf8("cmdIf.response.group1.memberProperty.capId.trait.value.max")).toInt(), 200);

    const QJsonObject sweep = CoreParse(Core()->GetDataModel(QString::fromUtf8("AFC Sweep")));
    EXPECT_EQ(GetJsonValueByPathConst(sweep, g1 + QString::fromUtf8("stepCapId.trait.value.max")).toInt(), 200);
    EXPECT_EQ(CoreParse(Core()->GetDataModel(QString::fromUtf8("Temperature ADC"))).value(QString::fromUtf8("modelName")).toString(),
              QString::fromUtf8("TADC"));
    // A page name without a model, whether a known page or not, gets the text "{}", which parses
    // to an empty object instead of failing.
    for (const char* page : {"DPCH RX", "NSFT", "No such page"})
        EXPECT_EQ(Core()->GetDataModel(QLatin1String(page)), "{}") << page;

    // Without a crystal the sweep's cap ID members are off and the AFC page's stays hidden; the
    // third AFC generation has no gain.
    ConnectTarget("[Capability.WCDMA]\nFeatures = Extension, AFC, AfcV3\n");
    const QJsonObject v3 = CoreParse(Core()->GetDataModel(QString::fromUtf8("AFC Control")));
    EXPECT_TRUE(IsJsonPathMissing(v3, g1 + QString::fromUtf8("gain")));
    EXPECT_EQ(GetJsonValueByPathConst(v3, QString::fromUtf8("cmdIf.response.group1.memberProperty.capId.defaultSupport")).toInt(), 0);
    const QJsonObject noCrystal = CoreParse(Core()->GetDataModel(QString::fromUtf8("AFC Sweep")));
    for (const char* member : {"minCapId", "maxCapId", "stepCapId"})
        EXPECT_EQ(GetJsonValueByPathConst(noCrystal, g1 + QLatin1String(member) + QString::fromUtf8(".defaultEnableStatus")).toInt(), 0);
}

// The slope box's limits as the AFC page's model gives them.
std::pair<double, double> SlopeLimits(const std::string& model)
{
    // A missing limit reads as 0, so a model without the slope member gives the pair 0, 0. The
    // callers' ASSERT_LT(minimum, maximum) then stops the test before it compares anything with
    // meaningless limits.
    const QString limits = QString::fromUtf8("cmdIf.response.group1.memberProperty.slope.trait.value.");
    return {GetJsonValueByPathConst(CoreParse(model), limits + QString::fromUtf8("min")).toDouble(),
            GetJsonValueByPathConst(CoreParse(model), limits + QString::fromUtf8("max")).toDouble()};
}

// A slope typed at or near the box's limits (-32 to 31) is kept as a word whose slope the box
// holds: 31 rounds to the word 132, 31.0303, past the box's end.
TEST_F(WcdmaBenchCoreTest, ASlopeTypedAtTheBoxsLimitsIsKeptWithinThem)
{
    // Each slope is stored through the page's request and then shown again, so the test covers
    // both directions: the word the item keeps, and the text made from that word, which must lie
    // inside the box.
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const auto [minimum, maximum] = SlopeLimits(model);
    ASSERT_LT(minimum, maximum);
    struct SCase {
        const char* slope;
        std::int32_t word;
    };
    // The word is 4096 / slope, rounded. 4096 / 30.95 = 132.3 would round to 132 and show 31.0303,
    // so 133 is expected, shown as about 30.797. 4096 / -31.9999 rounds to -128, which is exactly
    // -32 and still inside. The slope 1.0 is the plain case, far from both ends.
    const SCase cases[] = {{"31", 133}, {"30.95", 133}, {"30.9999", 133}, {"-32", -128}, {"-31.9999", -128}, {"1.0", 4096}};
    CCoreItemSlot* slot = Core()->GetItemSlot(QString::fromUtf8("CWcdmaAfc"));
    // The slot hands out its item as a general object, so the type is checked by the cast. A
    // missing slot and an item of another type both end in null, and the assertion stops the test
    // before the item is used.
    CWcdmaAfc* item = slot != nullptr ? dynamic_cast<CWcdmaAfc*>(slot->GetObject()) : nullptr;
    ASSERT_NE(item, nullptr);
    for (const SCase& c : cases) {
        const QJsonObject page = CoreRequest(model, {}, {{"initAfcdac", "4100"}, {"slope", c.slope}, {"capId", "40"}});
        Core()->SetAfcCalibrationData(QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(item->GetSlope(), c.word) << c.slope;
        // The shown slope comes from a fresh answer of the core for the same model, not from the
        // request that was sent, so it reflects the word actually kept.
        const double shown =
            CoreText(CoreParse(Core()->GetAfcCalibrationData(model)),
                     QString::fromUtf8("cmdIf.response.group1.memberProperty.slope.trait.defaultValue"))
                .toDouble();
        EXPECT_GE(shown, minimum) << c.slope;
        EXPECT_LE(shown, maximum) << c.slope;
    }
}

// On a handset whose AFC data is the multi-RAT record, a slope typed at or near the page box's
// limits (-32 to 31) is kept through the relay as a word whose slope the box holds, whichever
// technology's form the page takes: 31 as 133 (30.797), not 132 (31.0303).
TEST_F(WcdmaBenchCoreTest, ASlopeTypedAtTheBoxsLimitsIsKeptWithinThemThroughTheMultiRatRecordForEveryRat)
{
    // The same limits as for the WCDMA item, now with the relay writing the general core's AFC
    // item. The page model still comes from the WCDMA core, since the relay only fills a model it
    // is given.
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const auto [minimum, maximum] = SlopeLimits(model);
    ASSERT_LT(minimum, maximum);
    struct SCase {
        const char* slope;
        std::int32_t word;
    };
    const SCase cases[] = {{"31", 133}, {"30.95", 133}, {"-32", -128}, {"-31.9999", -128}, {"1.0", 4096}};
    CMmrfAfc& item = CGeneralCore::GetInstance()->GetMmrfAfcItem();
    CGeneralCoreAfcRelay relay;
    // The RAT indexes the relay supports; 2 is not among them and is tested as a refusal
    // elsewhere.
    for (const int rat : {0, 1, 3, 4, 5}) {
        for (const SCase& c : cases) {
            // Puts the word 2048, a slope of 2, back before each write. None of the cases expects
            // 2048, so a write that changed nothing fails here instead of passing on the word left
            // by the case before.
            item.SetAfcData(4100, 2048, 40);
            relay.SetAfcCalibrationData(
                CoreCompact(CoreRequest(model, {}, {{"initAfcdac", "4100"}, {"slope", c.slope}, {"capId", "40"}})), rat);
            EXPECT_EQ(item.GetSlopeInv(), c.word) << c.slope << ", RAT " << rat;
            const double shown = CoreText(CoreParse(relay.GetAfcCalibrationData(model, rat)),
                                          QString::fromUtf8("cmdIf.response.group1.memberProperty.slope.trait.defaultValue"))
                                     .toDouble();
            EXPECT_GE(shown, minimum) << c.slope << ", RAT " << rat;
            EXPECT_LE(shown, maximum) << c.slope << ", RAT " << rat;
        }
    }
}

// A slope word the handset holds whose shown text reads as another word (a word four decimals
// do not tell from its neighbours, the word 0 shown as 4096, words past the box's ends, the
// field's ends) goes back to the handset bit for bit when the page is written unchanged, beside
// the other fields' own values; a slope the person types is the typed one. The words are those
// about the box's ends and the field's ends, kept where the page's text of them is another word.
TEST_F(WcdmaBenchCoreTest, AHeldSlopeThePageShowsAsAnotherWordGoesBackWholeOnAWrite)
{
    // For each candidate word the test stores it on the simulated handset, reads it into the page,
    // writes the page back unchanged and looks at what the handset then holds. Words whose shown
    // text already reads back as the same word are passed over, as they would come back even if
    // the held word were ignored.
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const auto [minimum, maximum] = SlopeLimits(model);
    ASSERT_LT(minimum, maximum);
    CCoreItemSlot* slot = Core()->GetItemSlot(QString::fromUtf8("CWcdmaAfc"));
    CWcdmaAfc* item = slot != nullptr ? dynamic_cast<CWcdmaAfc*>(slot->GetObject()) : nullptr;
    ASSERT_NE(item, nullptr);
    const CWcdmaCoreCmdBuilder builder;
    const QString shownPath = QString::fromUtf8("cmdIf.response.group1.memberProperty.%1.trait.defaultValue");
    // The page's request of what it shows, the slope as `slope`.
    const auto pageOf = [&](const std::string& shownModel, const QString& slope) {
        const QJsonObject shown = CoreParse(shownModel);
        // The three byte arrays are named locals on purpose: CoreRequest takes plain character
        // pointers, and constData() is valid only while its array lives.
        const QByteArray dac = CoreText(shown, shownPath.arg(QString::fromUtf8("initAfcdac"))).toLatin1();
        const QByteArray cap = CoreText(shown, shownPath.arg(QString::fromUtf8("capId"))).toLatin1();
        const QByteArray text = slope.toLatin1();
        return CoreCompact(CoreRequest(
            model, {}, {{"initAfcdac", dac.constData()}, {"slope", text.constData()}, {"capId", cap.constData()}}));
    };
    // Starts with the word 0, which has no slope of its own, since 4096 / 0 is no number; it is
    // shown as 4096, the slope of the word 1.
    std::vector<std::int32_t> words = {0};
    for (const double end : {minimum, maximum}) {
        // Takes the word of each box limit and its two neighbours, so that words just inside and
        // just past the limits are both tried.
        const std::int32_t word = CWcdmaAfc::SlopeFromFile(end);
        for (const std::int32_t near : {word - 1, word, word + 1})
            words.push_back(near);
    }
    for (const std::int32_t end : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
        for (const std::int32_t step : {0, 1, 2})
            words.push_back(end < 0 ? end + step : end - step);
    // Large words lie closer together than four decimals can show: 4096 / 40961 = 0.0999976 is
    // shown as 0.1000, which reads back as 40960. 409601 does the same one decimal further down,
    // shown as 0.0100.
    for (const std::int32_t shared : {40960, 40961, 40962, 409601})
        words.push_back(shared);
    QStringList judged;
    for (const std::int32_t word : words) {
        const QString shown = CWcdmaDataModelResponseBuilder::SlopeText(word);
        const QByteArray shownText = shown.toLatin1();
        // Asks the builder what the shown text means by itself, with no held word to compare with.
        // If that is already the word, this candidate proves nothing and is skipped.
        if (builder.GetAfcCalDataCmd(CoreRequest(model, {}, {{"slope", shownText.constData()}})).slope == word)
            continue;
        judged << QString::number(word);
        // A new connection for each word, so that neither the handset's stored record nor anything
        // read earlier carries over from the word before.
        ConnectTarget("");
        ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
        // Brings the word into the handset through the item: read, replace the values, write, and
        // read again. The page below therefore starts from a record read from the target, not from
        // one merely set in memory. 4321 and 77 are unlike the values other tests use and show
        // whether the neighbouring fields survive.
        item->SetAfcData(4321, word, 77);
        ASSERT_EQ(item->DownloadToFlash(), 0) << item->GetMessage().toStdString();
        ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
        const std::string held = Core()->GetAfcCalibrationData(model);
        // Makes sure the page really shows the misleading text; without this the unchanged write
        // below would not exercise the case.
        ASSERT_EQ(CoreText(CoreParse(held), shownPath.arg(QString::fromUtf8("slope"))), shown) << word;
        // Hands back exactly what was shown, as a user does who presses Write without editing.
        Core()->SetAfcCalibrationData(pageOf(held, shown));
        ASSERT_EQ(item->DownloadToFlash(), 0) << item->GetMessage().toStdString();
        // A second item, with nothing held in memory, reads the stored record, so the comparison
        // is with the handset's contents and not with what the first item remembers.
        CWcdmaAfc stored;
        ASSERT_EQ(stored.UploadFromFlash(), 0) << stored.GetMessage().toStdString();
        EXPECT_EQ(stored.GetSlope(), word) << "shown as " << shown.toStdString();
        EXPECT_EQ(stored.GetInitDac(), 4321) << word;
        EXPECT_EQ(stored.GetCapId(), 77) << word;
        // Typed over, the same page's slope is the person's.
        Core()->SetAfcCalibrationData(pageOf(held, QString::fromUtf8("2.0000")));
        // 4096 / 2 = 2048, though the request comes from the same shown page: a text that differs
        // from the shown one is taken as an edit and replaces the held word.
        EXPECT_EQ(item->GetSlope(), 2048) << word;
    }
    // Each kind of word the guard keeps is among them.
    for (const std::int32_t kind : {0, 40961, std::numeric_limits<std::int32_t>::min()})
        EXPECT_TRUE(judged.contains(QString::number(kind)))
            << kind << " not judged: " << judged.join(QLatin1Char(' ')).toStdString();
}

// Compares complete records as hex text, so a field in the wrong place or of the wrong width fails
// even when its value is right. No target is needed, as the builder works on the page's model
// alone.
TEST_F(WcdmaBenchCoreTest, BuildersFillTheRecordsByteForByte)
{
    const CWcdmaCoreCmdBuilder builder;
    const std::string afc = "{}";
    // Both DAC values are given but the record has room for one: "AFC2" selects afcdac2, so 5000
    // must appear and 4000 must not. The gain of -3 dB is carried in quarter dB, -12, which is
    // "f4ff" as a 16-bit number.
    const QJsonObject page = CoreRequest(afc, {{"dlFreq", "10700"}, {"afcSelect", "AFC2"}, {"afcdac1", "4000"},
                                           {"afcdac2", "5000"}, {"hwAgc", "ON"}, {"gain", "-3"}});
    // 10700 = 0x29cc, 5000 = 0x1388, AGC on, gain -12 quarter dB.
    EXPECT_EQ(CoreHex(builder.GetAfcCmd(page)), QString::fromUtf8("cc29881301" "00" "f4ff" "0000" "0000"));
    // The third generation's record is only the channel and the selected DAC: 4000 = 0x0fa0 reads
    // "a00f". It has no room for AGC or gain.
    EXPECT_EQ(CoreHex(builder.GetAfcCmdV3(CoreRequest(afc, {{"dlFreq", "10700"}, {"afcSelect", "AFC1"}, {"afcdac1", "4000"}}))),
              QString::fromUtf8("cc29a00f"));
    // A missing or wrong member reads as 0; "OFF" leaves the AGC off.
    EXPECT_EQ(CoreHex(builder.GetAfcCmd(CoreRequest(afc, {{"dlFreq", "x"}, {"hwAgc", "OFF"}}))), QString(24, QLatin1Char('0')));

    // PRACH: UL 9750, DL 10700, PSC 511, signature 15, PA mode "Low" (index 2), -50 dBm, step 8,
    // 255 retransmissions, ASC 7.
    const QJsonObject prach = CoreParse(
        "{\"cmdIf\":{\"request\":{\"group1\":{\"groupType\":1,\"memberProperty\":{\"paMode\":{\"trait\":"
        "{\"dataType\":\"list\",\"value\":[\"High\",\"Middle\",\"Low\"]}}},\"memberValue\":{\"ulFreq\":\"9750\","
        "\"dlFreq\":\"10700\",\"psc\":\"511\",\"signature\":\"15\",\"paMode\":\"Low\",\"initPower\":\"-50\","
        "\"powerStep\":\"8\",\"maxRetrans\":\"255\",\"asc\":\"7\"}}}}}");
    // Field by field: 9750 = 0x2616 gives "1626", 511 = 0x01ff gives "ff01", and -50 as one byte
    // is "ce". The PA mode travels as its index in the model's list, which is why this request
    // needs the list as well as the value "Low".
    EXPECT_EQ(CoreHex(builder.GetPrachTxCmd(prach)), QString::fromUtf8("1626cc29ff010f0002ce08ff0700"));

    struct SSlope {
        const char* slope;
        std::int32_t word;
    };
    // The word is 4096 / slope, so a larger slope means a smaller word: 4096 / 3 = 1365.3 is kept
    // as 1365. A slope of 0 has no quotient and is given the largest 32-bit value.
    const SSlope slopes[] = {{"1.0", 4096}, {"0.5", 8192}, {"-2", -2048}, {"3", 1365},
                             {"0", std::numeric_limits<std::int32_t>::max()}};
    for (const SSlope& s : slopes) {
        const SWcdmaAfcData data = builder.GetAfcCalDataCmd(
            CoreRequest(afc, {}, {{"initAfcdac", "4100"}, {"slope", s.slope}, {"capId", "40"}}));
        EXPECT_EQ(data.slope, s.word) << s.slope;
        EXPECT_EQ(data.initAfcDac, 4100);
        EXPECT_EQ(data.capId, 40);
    }
    const auto adc = builder.GetTadcCalDataCmd(CoreRequest(afc, {}, {{"2.adc0", "1"}, {"2.adc7", "65535"}, {"2.adc3", "70000"}}));
    EXPECT_EQ(adc[0], 1);
    // Only the low 16 bits of an ADC value are kept: 70000 - 65536 = 4464. The member adc5, which
    // the request leaves out, reads as 0.
    EXPECT_EQ(adc[3], std::uint16_t(70000));
    EXPECT_EQ(adc[7], 65535);
    EXPECT_EQ(adc[5], 0);
    // Each of the eight ADC values of its own lands in its own place.
    quiltest::CDistinctValues seeds;
    QJsonObject adcValues;
    for (int i = 0; i < 8; ++i)
        adcValues.insert(QString::fromUtf8("adc%1").arg(i),
                         QString::number(seeds.Int(QString::fromUtf8("cmdIf.response.group2.adc%1").arg(i), 0, 65535)));
    // Built by hand because CoreRequest takes fixed texts, while these values are produced at run
    // time.
    const QJsonObject eight{
        {QString::fromUtf8("cmdIf"),
         QJsonObject{{QString::fromUtf8("response"),
                      QJsonObject{{QString::fromUtf8("group2"), QJsonObject{{QString::fromUtf8("memberValue"), adcValues}}}}}}}};
    const auto distinct = builder.GetTadcCalDataCmd(eight);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(QString::number(distinct[std::size_t(i)]), adcValues.value(QString::fromUtf8("adc%1").arg(i)).toString()) << i;
    // Confirms that no two of the generated values are equal; with a repeated value, two swapped
    // places could go unnoticed in the loop above.
    EXPECT_EQ(quiltest::SharedValues(seeds.Given()), QStringList());
}

// Checks the other direction from the builders: values from the target are put as texts into the
// members a page shows, and a model that lacks those members is answered with the empty model.
TEST_F(WcdmaBenchCoreTest, ResultTextsGoWhereTheModelHasThem)
{
    ConnectTarget("");
    const CWcdmaDataModelResponseBuilder builder;
    EXPECT_EQ(CWcdmaDataModelResponseBuilder::SlopeText(0), QString::fromUtf8("4096.0000"));
    // 4096 / 3 is calculated in single precision: the nearest float is about 1365.33337, so four
    // decimals read 1365.3334, not 1365.3333. Doing the division in double would change this text.
    EXPECT_EQ(CWcdmaDataModelResponseBuilder::SlopeText(3), QString::fromUtf8("1365.3334"));
    EXPECT_EQ(CWcdmaDataModelResponseBuilder::SlopeText(-4096), QString::fromUtf8("-1.0000"));

    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const QString fe = QString::fromUtf8("cmdIf.response.group2.memberProperty.freqError%1.trait.defaultValue");
    // The request's afcSelect decides which of the two error fields gets the text. The other one
    // keeps the model's "NA", so a page can tell a measured error from one not yet taken.
    const QJsonObject afc2 = CoreParse(builder.GetAfcFreqErrorDataModel(CoreRequest(model, {{"afcSelect", "AFC2"}}), QString::fromUtf8("-77")));
    EXPECT_EQ(CoreText(afc2, fe.arg(2)), QString::fromUtf8("-77"));
    EXPECT_EQ(CoreText(afc2, fe.arg(1)), QString::fromUtf8("NA"));
    const QJsonObject afc1 = CoreParse(builder.GetAfcFreqErrorDataModel(CoreRequest(model, {{"afcSelect", "AFC1"}}), QString::fromUtf8("Error")));
    EXPECT_EQ(CoreText(afc1, fe.arg(1)), QString::fromUtf8("Error"));

    // The same -1 is shown in two ways: the initial DAC is an unsigned 16-bit field and becomes
    // 65535, while the cap ID is signed and stays -1.
    const QJsonObject cal = CoreParse(builder.GetAfcCalDataModel(CoreParse(model), SWcdmaAfcData{-1, 3, -1}));
    const QString r1 = QString::fromUtf8("cmdIf.response.group1.memberProperty.%1.trait.defaultValue");
    EXPECT_EQ(CoreText(cal, r1.arg(QString::fromUtf8("initAfcdac"))), QString::fromUtf8("65535"));
    EXPECT_EQ(CoreText(cal, r1.arg(QString::fromUtf8("slope"))), QString::fromUtf8("1365.3334"));
    EXPECT_EQ(CoreText(cal, r1.arg(QString::fromUtf8("capId"))), QString::fromUtf8("-1"));
    // The cap ID is signed 32-bit: what the page is shown, handed back, is the item's value, at
    // both ends of the range too.
    for (const std::int32_t capId : {-1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        const QString shown =
            CoreText(CoreParse(builder.GetAfcCalDataModel(CoreParse(model), SWcdmaAfcData{100, 4096, capId})),
                     r1.arg(QString::fromUtf8("capId")));
        EXPECT_EQ(shown, QString::number(capId));
        const QByteArray text = shown.toLatin1();
        // Sends the shown text through the command builder, so the pair is tested as a round trip;
        // a conversion through an unsigned or 16-bit type on either side would break it at the
        // ends of the range.
        EXPECT_EQ(CWcdmaCoreCmdBuilder()
                      .GetAfcCalDataCmd(CoreRequest(model, {}, {{"initAfcdac", "100"}, {"slope", "1"}, {"capId", text.constData()}}))
                      .capId,
                  capId);
    }
    // A model without the members gets the empty model, never a half-filled one.
    EXPECT_EQ(builder.GetAfcCalDataModel(QJsonObject(), SWcdmaAfcData{}), GetEmptyDataModel());
    EXPECT_EQ(builder.GetTadcMeasureDataModel(QJsonObject(), QString::fromUtf8("1")), GetEmptyDataModel());

    // Sweep rows: appended one by one, then cleaned away.
    QJsonObject sweep = CoreParse(Core()->GetDataModel(QString::fromUtf8("AFC Sweep")));
    // Rows are numbered from 1 in the order they are appended. The number is entered in
    // instanceList and used as the key under each column, and the error column takes any text, not
    // only numbers.
    builder.AppendAfcSweepResult(sweep, QString::fromUtf8("Skip"), QString::fromUtf8("100"), QString::fromUtf8("5"));
    builder.AppendAfcSweepResult(sweep, QString::fromUtf8("Skip"), QString::fromUtf8("200"), QString::fromUtf8("Target cnf != OK"));
    EXPECT_EQ(GetJsonValueByPathConst(sweep, QString::fromUtf8("cmdIf.response.group1.instanceList")).toArray(),
              (QJsonArray{QString::fromUtf8("1"), QString::fromUtf8("2")}));
    EXPECT_EQ(CoreText(sweep, QString::fromUtf8("cmdIf.response.group1.memberProperty.freqError.2.defaultValue")),
              QString::fromUtf8("Target cnf != OK"));
    builder.CleanAfcSweepResult(sweep);
    EXPECT_TRUE(GetJsonValueByPathConst(sweep, QString::fromUtf8("cmdIf.response.group1.instanceList")).toArray().isEmpty());
    // Cleaning has to remove the row's entry under the columns as well as the list of rows;
    // otherwise values of an earlier sweep would remain in the model.
    EXPECT_TRUE(IsJsonPathMissing(sweep, QString::fromUtf8("cmdIf.response.group1.memberProperty.capID.1")));
}

// The two measurements give a line of frequency error against DAC, and the initial DAC is where it
// crosses zero. The band then scales the slope, so equal measurements give different slope words
// on different bands.
TEST_F(WcdmaBenchCoreTest, EvaluationFindsTheInitialDacAndTheSlopeOrSaysWhy)
{
    struct SCase {
        int band;
        int dac1, dac2, error1, error2;
        int code;
        int initDac, slope;
        const char* message;
    };
    // From 4000 to 4200 the error falls by 800 Hz, 4 Hz per DAC step, so 300 Hz are gone after 75
    // steps: 4075. Equal errors have no crossing to find. Equal DACs give a slope of zero, which
    // is replaced by 1, and that case returns both values together with its code 204.
    const SCase cases[] = {
        {1, 4000, 4200, 300, -500, 0, 4075, 2435, ""},
        {8, 4000, 4200, 300, -500, 0, 4075, 1072, ""},
        {15, 4000, 4200, 300, -500, 204, 0, 0, "Band15: It cannot get its slopeFactor to evaluate."},
        {20, 4000, 4200, 300, -500, 204, 0, 0, "Band20: It cannot get its slopeFactor to evaluate."},
        {1, 4000, 4200, 300, 300, 204, 0, 0, "\"Frequency Error 1\" and \"Frequency Error 2\" must be different!"},
        {1, 4000, 4000, 300, -500, 204, 4000, 1,
         "After evaluation, Init slop is ZERO. Therefore, tool changes its value to 1."},
    };
    for (const SCase& c : cases) {
        CWcdmaTestItems::SAfcValues out;
        QString message;
        const int code = CWcdmaTestItems::Evaluate(
            {c.band, std::int16_t(c.dac1), std::int16_t(c.dac2), std::int16_t(c.error1), std::int16_t(c.error2)}, &out,
            &message);
        EXPECT_EQ(code, c.code) << c.band << " " << c.message;
        EXPECT_EQ(message, QLatin1String(c.message));
        // The calculated numbers are compared only when the evaluation stored them. The 0, 0 in
        // the refused rows therefore stand for "no result" and are no expected values.
        if (out.stored) {
            EXPECT_EQ(out.initAfcDac, c.initDac) << c.band;
            EXPECT_EQ(out.slope, c.slope) << c.band;
        }
    }
}

// Runs the evaluation through the page's request: band and DACs come from the request group, the
// measured errors from response group 2, and the results go into response group 1.
TEST_F(WcdmaBenchCoreTest, TheCoreEvaluatesThePageAndRefusesErrorsThatAreNoNumbers)
{
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const std::string request = CoreCompact(CoreRequest(model, {{"band", "1"}, {"afcdac1", "4000"}, {"afcdac2", "4200"}},
                                                {{"initAfcdac", "0"}, {"2.freqError1", "300"}, {"2.freqError2", "-500"}}));
    const CWcdmaBenchCore::SResult good = Core()->RunAfcEvaluate(request);
    ASSERT_EQ(good.code, 0) << good.message.toStdString();
    const QString r1 = QString::fromUtf8("cmdIf.response.group1.memberProperty.%1.trait.defaultValue");
    EXPECT_EQ(CoreText(CoreParse(good.model), r1.arg(QString::fromUtf8("initAfcdac"))), QString::fromUtf8("4075"));
    // The slope word for band 1 is 2435, and the page shows 4096 / 2435 = 1.6821, while the
    // initial DAC is shown as it was calculated.
    EXPECT_EQ(CoreText(CoreParse(good.model), r1.arg(QString::fromUtf8("slope"))), QString::fromUtf8("1.6821"));

    const std::string na = CoreCompact(CoreRequest(model, {{"band", "1"}}, {{"2.freqError1", "NA"}, {"2.freqError2", "-500"}}));
    const CWcdmaBenchCore::SResult bad = Core()->RunAfcEvaluate(na);
    EXPECT_EQ(bad.code, 204);
    EXPECT_EQ(bad.message, QString::fromUtf8("\"Frequency Error 1\" and \"Frequency Error 2\" must has the value. \n"
                                          "It should not be \"NA\" or \"Error\"."));
    // A refused evaluation hands back the request text unchanged, so the page keeps what the user
    // sees instead of losing its values.
    EXPECT_EQ(bad.model, na);

    // An error that is no finite number or beyond its 16-bit field is refused, never cut.
    for (const char* error : {"nan", "inf", "-inf", "32768", "-32769", "1e300"}) {
        // The texts cover three ways to be unusable: not a number, infinite, and finite but
        // outside the 16-bit field by one step or by far. "nan" and "inf" can pass as
        // floating-point numbers when parsed, so a successful conversion alone is not enough.
        const std::string far = CoreCompact(CoreRequest(model, {{"band", "1"}, {"afcdac1", "4000"}, {"afcdac2", "4200"}},
                                                        {{"2.freqError1", error}, {"2.freqError2", "-500"}}));
        const CWcdmaBenchCore::SResult refused = Core()->RunAfcEvaluate(far);
        EXPECT_EQ(refused.code, 204) << error;
        EXPECT_EQ(refused.message, QString::fromUtf8("\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers "
                                                  "from -32768 to 32767 Hz.")) << error;
        EXPECT_EQ(refused.model, far) << error;
    }
    const std::string edge = CoreCompact(CoreRequest(model, {{"band", "1"}, {"afcdac1", "4000"}, {"afcdac2", "4200"}},
                                                     {{"2.freqError1", "32767.5"}, {"2.freqError2", "-32768"}}));
    // The range ends are still accepted, and so is 32767.5: the limit refuses a value from 32768
    // on, not a fraction above 32767.
    EXPECT_EQ(Core()->RunAfcEvaluate(edge).code, 0);
}

// Follows one AFC test from the page's request to the calls on the simulated target and back into
// the model: the cap ID is set first, then the selected DAC is measured.
TEST_F(WcdmaBenchCoreTest, AfcTestMeasuresOnTheTargetAndAnswersTheAfcData)
{
    ConnectTarget("[Capability.WCDMA]\nFeatures = Crystal, Extension, AFC\n[WcdmaRfTest]\nAfcCenterDac = 4100\n"
                  "AfcHzPerDac = 2.5\nMaxCapId = 255\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    // Cleared after the model was fetched, so the counts below contain the calls of this test run
    // only.
    quilsim::ClearJournal();
    const CWcdmaBenchCore::SResult r = Core()->RunTest(
        QString::fromUtf8("AFC Control"),
        CoreCompact(CoreRequest(model, {{"dlFreq", "10700"}, {"afcSelect", "AFC1"}, {"afcdac1", "4000"}, {"hwAgc", "ON"}, {"gain", "40"}},
                        {{"initAfcdac", "4100"}, {"slope", "1.0"}, {"capId", "33"}})));
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // The simulated error is (centre - DAC) x Hz per DAC: (4100 - 4000) x 2.5 = 250 Hz. It goes
    // into freqError1 because the request selected AFC1.
    const QJsonObject answer = CoreParse(r.model);
    EXPECT_EQ(CoreText(answer, QString::fromUtf8("cmdIf.response.group2.memberProperty.freqError1.trait.defaultValue")),
              QString::fromUtf8("250"));
    EXPECT_EQ(CoreText(answer, QString::fromUtf8("cmdIf.response.group1.memberProperty.capId.trait.defaultValue")),
              QString::fromUtf8("33"));
    ASSERT_EQ(CoreCalls("QuilCore_WCDMA_SetCapId").size(), 1u);
    const auto afc = CoreCalls("QuilCore_WCDMA_AfcControl");
    ASSERT_EQ(afc.size(), 1u);
    // The request bytes in order: channel 10700, DAC 4000, AGC on, a padding byte, then the gain
    // of 40 dB as 160 quarter dB, 0x00a0.
    EXPECT_NE(afc[0].detail.find("req=cc29a00f0100a0000000"), std::string::npos) << afc[0].detail;

    // A refused cap ID ends the test with the item's text; a failed measurement still answers.
    const CWcdmaBenchCore::SResult refused = Core()->RunTest(
        QString::fromUtf8("AFC Control"), CoreCompact(CoreRequest(model, {{"afcSelect", "AFC1"}}, {{"capId", "300"}})));
    // 300 is above this target's maximum of 255, so the cap ID call is refused before any
    // measurement. The model is empty in that case, which differs from the failed measurement
    // below.
    EXPECT_EQ(refused.code, 3);
    EXPECT_TRUE(refused.message.startsWith(QString::fromUtf8("Set cap ID failed.\nQUIL_RESULT = ")));
    EXPECT_TRUE(refused.message.endsWith(QString::fromUtf8("Set cap id to target failed.")));
    EXPECT_TRUE(refused.model.empty());
    // The fault is set only now, after the runs that need a working call. The cap ID is accepted,
    // the AFC call fails with code 3, and the selected field, freqError2, shows "Error".
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_WCDMA_AfcControl=1"));
    const CWcdmaBenchCore::SResult failed = Core()->RunTest(
        QString::fromUtf8("AFC Control"), CoreCompact(CoreRequest(model, {{"afcSelect", "AFC2"}}, {{"capId", "3"}})));
    EXPECT_EQ(failed.code, 3);
    EXPECT_EQ(CoreText(CoreParse(failed.model), QString::fromUtf8("cmdIf.response.group2.memberProperty.freqError2.trait.defaultValue")),
              QString::fromUtf8("Error"));
}

// Tells an unknown name from a known page that has no test: the first is an error, code 2, with
// its request handed back, the second ends with code 0 and no model. Neither may send anything to
// the target.
TEST_F(WcdmaBenchCoreTest, ANameOutsideThePageTableSendsNothing)
{
    ConnectTarget("");
    quilsim::ClearJournal();
    const CWcdmaBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Bogus"), "{}");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.model, "{}");
    EXPECT_TRUE(quilsim::Journal().empty());
    // Pages without a test end at once.
    for (const char* page : {"DPCH RX", "NSFT", "TPC Profile", "Path Loss"}) {
        const CWcdmaBenchCore::SResult none = Core()->RunTest(QLatin1String(page), "{}");
        EXPECT_EQ(none.code, 0) << page;
        EXPECT_TRUE(none.model.empty()) << page;
    }
    EXPECT_TRUE(quilsim::Journal().empty());
}

// Covers both supported versions, a refusal by status, a version the core does not know and a
// count that is not allowed. The expected number of calls shows whether the request was turned
// down before or after reaching the target.
TEST_F(WcdmaBenchCoreTest, TadcMeasuresByTheTargetsVersion)
{
    struct SCase {
        const char* sections;
        const char* count;
        int code;
        const char* adc;
        // The length of the whole journal and not of one function's entries, so the version 1
        // measurement, which takes two calls, is counted in full.
        int calls;
    };
    const SCase cases[] = {
        {"[Capability.WCDMA]\nTadcVersion = 2\n[WcdmaRfTest]\nTadcReading = 1234.567\n", "1000", 0, "1234", 1},
        {"[Capability.WCDMA]\nTadcVersion = 1\n[WcdmaRfTest]\nTadcReading = 2000\n", "3", 0, "2000", 2},
        {"[Capability.WCDMA]\nTadcVersion = 2\n[WcdmaRfTest]\nBadStatus = QuilCore_WCDMA_TadcMeasureV2\n", "10", 203,
         "Error", 1},
        {"[Capability.WCDMA]\nTadcVersion = 5\n", "10", 2, "Error", 0},
        {"[Capability.WCDMA]\nTadcVersion = 2\n", "0", 5, "Error", 0},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        const std::string model = Core()->GetDataModel(QString::fromUtf8("Temperature ADC"));
        // The model has to be fetched before the journal is cleared, since the case compares the
        // journal's total length.
        quilsim::ClearJournal();
        const CWcdmaBenchCore::SResult r =
            Core()->RunTest(QString::fromUtf8("Temperature ADC"), CoreCompact(CoreRequest(model, {{"count", c.count}})));
        EXPECT_EQ(r.code, c.code) << c.sections;
        // The ADC field says "Error" in each failing case, including those in which nothing was
        // sent, so an older reading cannot be taken for a new one.
        EXPECT_EQ(CoreText(CoreParse(r.model), QString::fromUtf8("cmdIf.response.group1.memberProperty.adc.trait.defaultValue")),
                  QLatin1String(c.adc))
            << c.sections;
        EXPECT_EQ(int(quilsim::Journal().size()), c.calls) << c.sections;
    }
}

// The test stop ends with the target's answer: a stop the target refuses by its status fails.
TEST_F(WcdmaBenchCoreTest, StopEndsWithTheTargetsStatus)
{
    const struct {
        // The second case lets the call itself succeed but answer with a bad status. It ends as
        // 203 with the status in its message, unlike a failing call, which the other tests see as
        // code 3.
        const char* sections;
        int code;
        const char* message;
    } cases[] = {
        {"[WcdmaRfTest]\n", 0, ""},
        {"[WcdmaRfTest]\nBadStatus = QuilCore_WCDMA_TestStop\n", 203, "Status Code = 0.(Success status code = 1)"},
    };
    for (const auto& c : cases) {
        ConnectTarget(c.sections);
        const CWcdmaBenchCore::SResult r = Core()->RunStop();
        EXPECT_EQ(r.code, c.code) << c.sections;
        EXPECT_EQ(r.message, QLatin1String(c.message)) << c.sections;
    }
}

// Runs whole sweeps through RunTest and counts the progress answers. A finished sweep gives one
// answer at the start and one per measured point, and its last answer carries all rows.
TEST_F(WcdmaBenchCoreTest, SweepWalksCapIdsAndDacsAndStopsWhenAsked)
{
    struct SCase {
        const char* sections;
        const char* minDac;
        const char* maxDac;
        const char* minCap;
        const char* maxCap;
        int code;
        int progress;  // answers before the final one
        const char* message;
        const char* firstRow;  // "cap dac error" of the first row, "" for none
    };
    // Points are DAC steps times cap IDs: 4000, 4100, 4200 with cap IDs 1 and 2 make 6, plus the
    // start answer 7. Without a crystal the cap ID range is not walked and its column reads
    // "Skip", so 0 to 255 still gives 3 points. A bad status fills its row and the sweep goes on.
    const SCase cases[] = {
        {"[Capability.WCDMA]\nFeatures = Crystal, Extension, AFC\n", "4000", "4000", "7", "7", 0, 2,
         "Finish all AFC sweep testing.", "7 4000 250"},
        {"[Capability.WCDMA]\nFeatures = Extension, AFC\n", "4000", "4200", "0", "255", 0, 4,
         "Finish all AFC sweep testing.", "Skip 4000 250"},
        {"[Capability.WCDMA]\nFeatures = Crystal, Extension, AFC\n", "4000", "4200", "1", "2", 0, 7,
         "Finish all AFC sweep testing.", "1 4000 250"},
        {"[Capability.WCDMA]\nFeatures = Extension, AFC\n[WcdmaRfTest]\nBadStatus = QuilCore_WCDMA_AfcControl\n",
         "4000", "4100", "0", "0", 0, 3, "Finish all AFC sweep testing.", "Skip 4000 Target cnf != OK"},
        {"", "4200", "4000", "0", "0", 5, 0, "[Min AFC] value should be less than [MAX AFC].", ""},
        {"", "4000", "4000", "3", "2", 5, 0, "[Min Cap ID] value should be less than [MAX Cap ID].", ""},
    };
    for (const SCase& c : cases) {
        // Fixes the simulated frequency curve for all cases, so the first point at DAC 4000 is
        // (4100 - 4000) x 2.5 = 250 Hz.
        ConnectTarget(std::string(c.sections) + "[WcdmaRfTest]\nAfcCenterDac = 4100\nAfcHzPerDac = 2.5\n");
        const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Sweep"));
        int progress = 0;
        const CWcdmaBenchCore::SResult r = Core()->RunTest(
            QString::fromUtf8("AFC Sweep"),
            CoreCompact(CoreRequest(model, {{"dlFreq", "10700"}, {"minAfcDac", c.minDac}, {"maxAfcDac", c.maxDac},
                                    {"stepAfcDac", "100"}, {"minCapId", c.minCap}, {"maxCapId", c.maxCap},
                                    {"stepCapId", "1"}})),
            [&progress](const SEachItemOperationResult&, const std::string&) { ++progress; });
        EXPECT_EQ(r.code, c.code) << c.sections;
        EXPECT_EQ(r.message, QLatin1String(c.message)) << c.sections;
        EXPECT_EQ(progress, c.progress) << c.sections;
        const QJsonObject answer = CoreParse(r.model);
        // The two refused ranges never start and have no row to read; an empty text marks them.
        if (*c.firstRow != '\0') {
            const QString row = QString::fromUtf8("cmdIf.response.group1.memberProperty.%1.1.defaultValue");
            EXPECT_EQ(QStringList({CoreText(answer, row.arg(QString::fromUtf8("capID"))), CoreText(answer, row.arg(QString::fromUtf8("afcDac"))),
                                   CoreText(answer, row.arg(QString::fromUtf8("freqError")))})
                          .join(QLatin1Char(' ')),
                      QLatin1String(c.firstRow));
        }
    }

    // A stop asked before the first point ends the sweep there.
    ConnectTarget("[Capability.WCDMA]\nFeatures = Extension, AFC\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Sweep"));
    // The stop is asked for from inside the progress callback, on the start message, which arrives
    // before the first point. The sweep looks for the request ahead of each point, so it ends
    // naming the point it would have measured next, DAC 0.
    const CWcdmaBenchCore::SResult stopped = Core()->RunTest(
        QString::fromUtf8("AFC Sweep"),
        CoreCompact(CoreRequest(model, {{"minAfcDac", "0"}, {"maxAfcDac", "100"}, {"stepAfcDac", "1"}, {"minCapId", "0"},
                                {"maxCapId", "0"}, {"stepCapId", "1"}})),
        [](const SEachItemOperationResult& result, const std::string&) {
            if (result.m_message.startsWith(QLatin1String("Start sweep")))
                CWcdmaBenchCore::GetInstance()->AfcSweepTestStop();
        });
    // A stop by the user has its own code, 4, apart from the refused values' 5 and the 0 of a
    // finished sweep.
    EXPECT_EQ(stopped.code, 4);
    EXPECT_EQ(stopped.message, QString::fromUtf8("Flow is terminated by user. Cap ID(Skip), AFC DAC(0) is NOT executed yet."));
    // A step of 0 never walks for ever.
    const CWcdmaBenchCore::SResult zero = Core()->RunTest(
        QString::fromUtf8("AFC Sweep"),
        CoreCompact(CoreRequest(model, {{"minAfcDac", "0"}, {"maxAfcDac", "100"}, {"stepAfcDac", "0"}, {"minCapId", "0"},
                                {"maxCapId", "0"}, {"stepCapId", "1"}})));
    // With a step of 0 the DAC would never reach its maximum, so the request is refused like a
    // wrong range.
    EXPECT_EQ(zero.code, 5);
}

// On a target without the capability the set-up succeeds and sends nothing, so callers need not
// ask first. With it, entering and leaving are each sent once and a failing call is reported.
TEST_F(WcdmaBenchCoreTest, UbinModeIsSetOnlyWhereTheCapabilityAsksForIt)
{
    ConnectTarget("");
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunSetUbin(true).code, 0);
    EXPECT_TRUE(CoreCalls("QuilCore_WCDMA_SetUbinMode").empty());

    ConnectTarget("[Capability.WCDMA]\nFeatures = Crystal, Extension, AFC, Ubin\n");
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunSetUbin(true).code, 0);
    EXPECT_EQ(Core()->RunSetUbin(false).code, 0);
    const auto calls = CoreCalls("QuilCore_WCDMA_SetUbinMode");
    ASSERT_EQ(calls.size(), 2u);
    // The flag follows the argument: true sends enter=1, false sends enter=0, in the order the
    // calls were made.
    EXPECT_NE(calls[0].detail.find("enter=1"), std::string::npos);
    EXPECT_NE(calls[1].detail.find("enter=0"), std::string::npos);
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_WCDMA_SetUbinMode=1"));
    EXPECT_EQ(Core()->RunSetUbin(true).code, 3);
}

// A failed capability query is no answer that the target lacks the UBIN mode, nor that a page's
// test may run as the guessed generation's: the test a page queues and the UBIN set-up answer a
// failure that names the query. A stop answers for its own calls.
TEST_F(WcdmaBenchCoreTest, AFailedCapabilityQueryIsNoAnswer)
{
    ConnectTarget("[Capability.WCDMA]\nFeatures = Crystal, Extension, AFC, Ubin\n");
    // The fault is set after connecting, so the connection is made normally and only the later
    // capability query fails.
    ASSERT_TRUE(quilsim::SetFaults("QUIL_3Grf_QueryCapabilityEx_r=5"));
    quilsim::ClearJournal();
    const CWcdmaBenchCore::SResult ubin = Core()->RunSetUbin(true);
    EXPECT_EQ(ubin.code, EQuilAppStatusCode_General_Error);
    EXPECT_EQ(ubin.message, "A query failed: QUIL_3Grf_QueryCapabilityEx_r failed: 5");
    // With the capability unknown, the mode must not be sent on a guess; the failure has to be
    // answered before any such call.
    EXPECT_TRUE(CoreCalls("QuilCore_WCDMA_SetUbinMode").empty());

    // The jobs run off the test's thread and answer through these callbacks, so the list is
    // guarded by a mutex. It is read without the lock only after WaitForJobs.
    std::mutex mutex;
    std::vector<SEachItemOperationResult> answers;
    Core()->TestStart(QString::fromUtf8("Temperature ADC"),
                      "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"count\":\"4\"}}}}}",
                      [&](SEachItemOperationResult result, std::string) {
                          std::lock_guard<std::mutex> lock(mutex);
                          answers.push_back(result);
                      });
    // Waiting here, before the stop is queued, makes the order certain: answers[0] is the test's
    // and answers[1] the stop's.
    Core()->WaitForJobs();
    quilsim::ClearJournal();
    Core()->TestStop([&](SEachItemOperationResult result) {
        std::lock_guard<std::mutex> lock(mutex);
        answers.push_back(result);
    });
    Core()->WaitForJobs();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0].m_resultCode, 0);
    EXPECT_TRUE(answers[0].m_message.contains("A query failed: QUIL_3Grf_QueryCapabilityEx_r failed: 5"))
        << answers[0].m_message.toStdString();
    // The stop succeeds although the query still fails, and its call does reach the target: a
    // running test can be ended even when the capabilities cannot be read.
    EXPECT_EQ(answers[1].m_resultCode, 0) << answers[1].m_message.toStdString();
    EXPECT_FALSE(CoreCalls("QuilCore_WCDMA_TestStop").empty());
}

// Tests the relay's writers directly and then the relay by RAT index. All supported indexes share
// one AFC record, so a value written through one RAT must be shown through each of the others.
TEST_F(WcdmaBenchCoreTest, GeneralCoreAfcWritersByRat)
{
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const QString r1 = QString::fromUtf8("cmdIf.response.group1.memberProperty.%1.trait.defaultValue");
    struct SCase {
        std::int32_t slopeWord;
        const char* slope;
    };
    // The slope whole, as the float it is: six significant digits made 4096 / 3000 "1.36533".
    const SCase cases[] = {{3000, "1.3653333"}, {0, "4096"}, {-4096, "-1"}};
    // The three writers have the same signature, so one loop can hold each of them to the same
    // texts.
    for (const SCase& c : cases)
        for (auto writer :
             {&CGeneralCoreAfcRelay::GetMmrfAfcDataModelGsm, &CGeneralCoreAfcRelay::GetMmrfAfcDataModelWcdma,
              &CGeneralCoreAfcRelay::GetMmrfAfcDataModelLte}) {
            const QJsonObject out = CoreParse(writer(CoreParse(model), 4100, c.slopeWord, 40));
            EXPECT_EQ(CoreText(out, r1.arg(QString::fromUtf8("initAfcdac"))), QString::fromUtf8("4100"));
            EXPECT_EQ(CoreText(out, r1.arg(QString::fromUtf8("slope"))), QLatin1String(c.slope));
            EXPECT_EQ(CoreText(out, r1.arg(QString::fromUtf8("capId"))), QString::fromUtf8("40"));
        }
    // The cap ID is a signed 32-bit field: shown as such at both ends of its range.
    for (const std::int32_t capId : {-1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
        for (auto writer :
             {&CGeneralCoreAfcRelay::GetMmrfAfcDataModelGsm, &CGeneralCoreAfcRelay::GetMmrfAfcDataModelWcdma,
              &CGeneralCoreAfcRelay::GetMmrfAfcDataModelLte})
            EXPECT_EQ(CoreText(CoreParse(writer(CoreParse(model), 4100, 3000, capId)), r1.arg(QString::fromUtf8("capId"))),
                      QString::number(capId));
    // A model without a member: the WCDMA and LTE writers name it, the GSM writer skips it.
    QJsonObject noSlope = CoreParse(model);
    ASSERT_TRUE(RemoveJsonValueByPath(noSlope, QString::fromUtf8("cmdIf.response.group1.memberProperty"), QString::fromUtf8("slope")));
    // Reads the first message of the model's integrity list, which is where a writer and the relay
    // report what went wrong; without a message the text is empty.
    const auto error = [](const std::string& text) {
        return GetJsonValueByPathConst(CoreParse(text), QString::fromUtf8("modelIntegrity.messageList")).toArray().first().toString();
    };
    EXPECT_EQ(error(CGeneralCoreAfcRelay::GetMmrfAfcDataModelWcdma(noSlope, 1, 1, 1)),
              QString::fromUtf8("Update slope failed"));
    // The empty model lacks all three members, and the message names the initial DAC because that
    // is the first one written.
    EXPECT_EQ(error(CGeneralCoreAfcRelay::GetMmrfAfcDataModelLte(QJsonObject(), 1, 1, 1)),
              QString::fromUtf8("Update Init AFC DAC failed"));
    QJsonObject noCap = CoreParse(model);
    RemoveJsonValueByPath(noCap, QString::fromUtf8("cmdIf.response.group1.memberProperty"), QString::fromUtf8("capId"));
    EXPECT_EQ(error(CGeneralCoreAfcRelay::GetMmrfAfcDataModelWcdma(noCap, 1, 1, 1)),
              QString::fromUtf8("Update cap ID failed"));
    EXPECT_EQ(CoreText(CoreParse(CGeneralCoreAfcRelay::GetMmrfAfcDataModelGsm(noSlope, 7, 1, 1)),
                       r1.arg(QString::fromUtf8("initAfcdac"))),
              QString::fromUtf8("7"));

    // The relay by RAT index: the item's values out, the page's values in.
    CGeneralCoreAfcRelay relay;
    // Written through RAT 3 only and read through all five in the loop below, which shows that the
    // record is shared and not kept per RAT.
    relay.SetAfcCalibrationData(
        CoreCompact(CoreRequest(model, {}, {{"initAfcdac", "4321"}, {"slope", "2"}, {"capId", "12"}})), 3);
    for (int rat : {0, 1, 3, 4, 5}) {
        const QJsonObject out = CoreParse(relay.GetAfcCalibrationData(model, rat));
        EXPECT_EQ(CoreText(out, r1.arg(QString::fromUtf8("initAfcdac"))), QString::fromUtf8("4321")) << rat;
        EXPECT_EQ(CoreText(out, r1.arg(QString::fromUtf8("slope"))), QString::fromUtf8("2")) << rat;
        EXPECT_EQ(CoreText(out, r1.arg(QString::fromUtf8("capId"))), QString::fromUtf8("12")) << rat;
    }
    // A negative cap ID the page was shown comes back from it unchanged, through every RAT's form.
    for (int rat : {0, 1, 3, 4, 5}) {
        relay.SetAfcCalibrationData(
            CoreCompact(CoreRequest(model, {}, {{"initAfcdac", "4321"}, {"slope", "2"}, {"capId", "-1"}})), rat);
        const QJsonObject shown = CoreParse(relay.GetAfcCalibrationData(model, rat));
        const QString text = CoreText(shown, r1.arg(QString::fromUtf8("capId")));
        EXPECT_EQ(text, QString::fromUtf8("-1")) << rat;
        // Hands back the text just read, not the literal, so the second round covers the page's
        // own way of showing a negative number.
        relay.SetAfcCalibrationData(
            CoreCompact(CoreRequest(model, {},
                                    {{"initAfcdac", "4321"}, {"slope", "2"}, {"capId", text.toLatin1().constData()}})),
            rat);
        EXPECT_EQ(CoreText(CoreParse(relay.GetAfcCalibrationData(model, rat)), r1.arg(QString::fromUtf8("capId"))),
                  QString::fromUtf8("-1"))
            << rat;
    }
    // A held slope word that no slope gives back (0, shown as 4096) or that the shown text tells
    // only to six digits (0x80000000, the console's word for a slope of 0) goes back as held while
    // the page hands back the text it was shown, through every RAT's form; an edit is the page's.
    CMmrfAfc& item = CGeneralCore::GetInstance()->GetMmrfAfcItem();
    for (const std::int32_t held : {0, std::numeric_limits<std::int32_t>::min(), 3000, -7}) {
        for (int rat : {0, 1, 3, 4, 5}) {
            // The held word is set again for each RAT because the previous round ended with an
            // edit that left 2048 in the item.
            item.SetAfcData(4321, held, 12);
            const QByteArray shown =
                CoreText(CoreParse(relay.GetAfcCalibrationData(model, rat)), r1.arg(QString::fromUtf8("slope"))).toLatin1();
            // Sends the very text that was shown. The relay recognizes it as unchanged and keeps
            // the held word, even where the text by itself would give another one.
            relay.SetAfcCalibrationData(
                CoreCompact(CoreRequest(model, {}, {{"initAfcdac", "4321"}, {"slope", shown.constData()}, {"capId", "12"}})),
                rat);
            EXPECT_EQ(item.GetSlopeInv(), held) << "shown " << shown.constData() << ", RAT " << rat;
            relay.SetAfcCalibrationData(
                CoreCompact(CoreRequest(model, {}, {{"initAfcdac", "4321"}, {"slope", "2"}, {"capId", "12"}})), rat);
            // The edited slope 2 gives 4096 / 2 = 2048 whatever was held, so keeping the old word
            // is limited to an unchanged text.
            EXPECT_EQ(item.GetSlopeInv(), 2048) << "held " << held << ", RAT " << rat;
        }
    }
    // An index in the gap, one past the end and a negative one are each refused with a message
    // inside the answered model, not by a code.
    for (int rat : {2, 6, -1})
        EXPECT_EQ(error(relay.GetAfcCalibrationData(model, rat)),
                  QString::fromUtf8("It does not support this rat.(%1 )").arg(rat));
    EXPECT_EQ(CGeneralCore::GetCalItemName(CGeneralCore::kMmrfAfcItem), QString::fromUtf8("MMRF AFC"));
}

}  // namespace

namespace {

// A DPCH TX page request: the lists of the PGA gain and the power control mode, the current
// power (V7) and the PD value to answer into.
QJsonObject CoreDpchRequest(std::initializer_list<std::pair<const char*, const char*>> values)
{
    // The two lists are needed because the builder sends a chosen text as its index: "debug TX" is
    // 0 and "normal TX" is 3. The blank at the end of "open loop " belongs to the entry, and a
    // request has to repeat it. pdValue and curPower must exist, since results are written only
    // into members the model has.
    QJsonObject model = CoreParse(
        "{\"cmdIf\":{\"request\":{\"group1\":{\"groupType\":1,\"memberProperty\":{"
        "\"fixPgaGain\":{\"trait\":{\"dataType\":\"list\",\"value\":[\"debug TX\",\"Fix PGA 12B\",\"Fix PGA 12A\",\"normal TX\"]}},"
        "\"powerControlMode\":{\"trait\":{\"dataType\":\"list\",\"value\":[\"open loop \",\"closed loop\"]}}}}},"
        "\"response\":{\"group1\":{\"groupType\":1,\"memberProperty\":{\"pdValue\":{\"trait\":{\"defaultValue\":\"\"}}}},"
        "\"group2\":{\"groupType\":1,\"memberProperty\":{\"curPower\":{\"trait\":{\"defaultValue\":\"\"}}}}}}}");
    QJsonObject v;
    for (const auto& value : values)
        v.insert(QLatin1String(value.first), QLatin1String(value.second));
    QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject request = cmdIf.value(QString::fromUtf8("request")).toObject();
    QJsonObject g1 = request.value(QString::fromUtf8("group1")).toObject();
    g1.insert(QString::fromUtf8("memberValue"), v);
    request.insert(QString::fromUtf8("group1"), g1);
    cmdIf.insert(QString::fromUtf8("request"), request);
    model.insert(QString::fromUtf8("cmdIf"), cmdIf);
    return model;
}

}  // namespace

// Compares the complete uplink record, so the bytes the page does not control are held fixed along
// with those it does. -5 appears as "fbff" and 4100 = 0x1004 as "0410", both 16-bit and
// little-endian.
TEST_F(WcdmaBenchCoreTest, DpchTxRecordFollowsThePage)
{
    const CWcdmaCoreCmdBuilder builder;
    // UL 9612 (0x258c), TPC index -5, AFC DAC 4100 (0x1004), band 1, closed loop.
    const QJsonObject page = CoreDpchRequest({{"ulFreq", "9612"}, {"tpcIdx", "-5"}, {"afcDac", "4100"}, {"band", "1"},
                                              {"powerControlMode", "closed loop"}, {"fixPgaGain", "Fix PGA 12A"}});
    EXPECT_EQ(CoreHex(builder.GetDpchTxCmd(page)),
              QString::fromUtf8("8c25" "000000000000" "01" "00" "fbff" "0410" "08" "0f" "01" "00000000000000" "01" "000000"));
    // "Fix PGA 12A" is the third entry of the model's list, index 2. Both interface generations
    // are given the same index, only in records of their own.
    EXPECT_EQ(builder.GetDpchTxFixPgaGainCmd(page), 2);
    EXPECT_EQ(builder.GetDpchTxFixPgaGainCmdV3(page), 2);
    // "open loop " turns the loop off; a missing mode turns it on.
    EXPECT_EQ(builder.GetDpchTxCmd(CoreDpchRequest({{"powerControlMode", "open loop "}})).closedLoop, 0);
    EXPECT_EQ(builder.GetDpchTxCmd(CoreDpchRequest({})).closedLoop, 1);
}

// Each case lists all WCDMA calls in order, because the order matters: gain and cap ID must be in
// place before the transmission starts, and a refusal must keep the start from being sent.
TEST_F(WcdmaBenchCoreTest, DpchTxSetsTheGainAndCapIdThenStartsByTheInterface)
{
    struct SCase {
        const char* sections;
        int code;
        std::vector<const char*> calls;  // in order
        const char* message;             // the start of the result's message
    };
    const char* const pga = "ExtBytes = 72: 01\n";
    // These texts are named variables because the cases hold only pointers into them; they have to
    // live until the loop is done.
    const std::string v2 = std::string("[Capability.WCDMA]\nRxPathLossVersion = 2\n") + pga;
    const std::string v1 = std::string("[Capability.WCDMA]\nRxPathLossVersion = 1\n") + pga;
    const std::string v3 = "[Capability.WCDMA]\nRxPathLossVersion = 3\nFeatures = Extension, AFC\n";
    const std::string capRefused = v2 + "[WcdmaRfTest]\nMaxCapId = 10\n";
    const std::string refused = v3 + "[WcdmaRfTest]\nBadStatus = QuilCore_WCDMA_StartDpchTxV7\n";
    // Interfaces 2 and 1 differ in the gain call, while interface 3 sends one start call and no
    // separate gain or cap ID. In the refused case the cap ID 33 is above the limit of 10, so the
    // list ends before the start.
    const SCase cases[] = {
        {v2.c_str(), 0, {"QuilCore_WCDMA_SetFixPgaGain", "QuilCore_WCDMA_SetCapId", "QuilCore_WCDMA_StartDpchTx"}, ""},
        {v1.c_str(), 0, {"QuilCore_WCDMA_SetFixPgaGainV3", "QuilCore_WCDMA_SetCapId", "QuilCore_WCDMA_StartDpchTx"}, ""},
        {v3.c_str(), 0, {"QuilCore_WCDMA_StartDpchTxV7"}, ""},
        {capRefused.c_str(), 3, {"QuilCore_WCDMA_SetFixPgaGain", "QuilCore_WCDMA_SetCapId"}, "Set cap ID failed.\nQUIL_RESULT = "},
        {refused.c_str(), 203, {"QuilCore_WCDMA_StartDpchTxV7"}, "Status Code = 0.(Success status code = 1)"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        quilsim::ClearJournal();
        const CWcdmaBenchCore::SResult r = Core()->RunTest(
            QString::fromUtf8("DPCH TX"), CoreCompact(CoreDpchRequest({{"ulFreq", "9612"}, {"tpcIdx", "20"}, {"capId", "33"},
                                                                    {"band", "1"}, {"fixPgaGain", "normal TX"}})));
        EXPECT_EQ(r.code, c.code) << c.sections;
        if (*c.message == '\0')
            EXPECT_TRUE(r.message.isEmpty()) << c.sections << r.message.toStdString();
        else
            EXPECT_TRUE(r.message.startsWith(QLatin1String(c.message))) << c.sections << r.message.toStdString();
        if (c.code == 3)
            EXPECT_TRUE(r.message.endsWith(QString::fromUtf8("Set cap id to target failed."))) << r.message.toStdString();
        std::vector<std::string> calls;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function.rfind("QuilCore_WCDMA_", 0) == 0)
                calls.push_back(e.function);
        EXPECT_EQ(calls, std::vector<std::string>(c.calls.begin(), c.calls.end())) << c.sections;
    }
    // The one-byte gain carries the list index of "normal TX".
    ConnectTarget(v2);
    quilsim::ClearJournal();
    Core()->RunTest(QString::fromUtf8("DPCH TX"), CoreCompact(CoreDpchRequest({{"fixPgaGain", "normal TX"}})));
    const auto gain = CoreCalls("QuilCore_WCDMA_SetFixPgaGain");
    ASSERT_EQ(gain.size(), 1u);
    // "normal TX" is the fourth entry of the list, so the request byte is 03.
    EXPECT_NE(gain[0].detail.find("req=03"), std::string::npos) << gain[0].detail;
}

// Uses interface 3, where the transmission's level is a power in dBm that can be moved while it
// runs, and then reads the power detector directly and through the queued job.
TEST_F(WcdmaBenchCoreTest, PowerStepsMoveTheRunningTransmissionAndPdReadsInDb)
{
    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 3\nFeatures = Extension, AFC\n[WcdmaRfTest]\nPdRaw = -32\n");
    const std::string request = CoreCompact(CoreDpchRequest({{"ulFreq", "9612"}, {"tpcIdx", "10"}, {"band", "1"}}));
    const QString power = QString::fromUtf8("cmdIf.response.group2.memberProperty.curPower.trait.defaultValue");
    // No transmission yet: the target refuses the step.
    const CWcdmaBenchCore::SResult early = Core()->RunDpchTxPowerStep(request, 1);
    // A refused step still answers with a model, its power field set to "Invalid", so the page
    // does not go on showing a power that is not transmitted.
    EXPECT_EQ(early.code, 3);
    EXPECT_EQ(CoreText(CoreParse(early.model), power), QString::fromUtf8("Invalid"));

    ASSERT_EQ(Core()->RunTest(QString::fromUtf8("DPCH TX"), request).code, 0);
    struct SStep {
        int step;
        const char* power;
    };
    // The same request, with power 10, is sent for each step, yet the shown power goes 11, 10, 9.
    // The number therefore comes from the target's answer and is not worked out from the request.
    for (const SStep& s : {SStep{1, "11"}, SStep{-1, "10"}, SStep{-1, "9"}}) {
        const CWcdmaBenchCore::SResult r = Core()->RunDpchTxPowerStep(request, s.step);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(CoreText(CoreParse(r.model), power), QLatin1String(s.power)) << s.step;
    }

    const QString pd = QString::fromUtf8("cmdIf.response.group1.memberProperty.pdValue.trait.defaultValue");
    quilsim::ClearJournal();
    const CWcdmaBenchCore::SResult read =
        Core()->RunFetchPdValue(CoreCompact(CoreDpchRequest({{"tpcIdx", "70"}})));
    EXPECT_EQ(read.code, 0);
    // The raw reading of -32 is shown as -1.00, so 32 raw units make one dB, and the text has two
    // decimals.
    EXPECT_EQ(CoreText(CoreParse(read.model), pd), QString::fromUtf8("-1.00"));
    const auto calls = CoreCalls("QuilCore_WCDMA_GetPdValue");
    ASSERT_EQ(calls.size(), 1u);
    // 70 = 0x46 is sent as a 32-bit little-endian number.
    EXPECT_NE(calls[0].detail.find("req=46000000"), std::string::npos) << calls[0].detail;
    // The page's queued read answers by its signal.
    SEachItemOperationResult signalled{QString::fromUtf8("unset"), -1, QString()};
    std::string signalledModel;
    // The direct connection runs the lambda at once in the thread that emits the signal, so no
    // event loop is needed here. The result is read only after WaitForJobs, when the job has
    // ended.
    const QMetaObject::Connection done = QObject::connect(
        Core(), &CWcdmaBenchCore::Signal_FetchPDValueDone, Core(),
        [&](SEachItemOperationResult result, std::string model) {
            signalled = result;
            signalledModel = model;
        },
        Qt::DirectConnection);
    Core()->FetchPDValueStart(CoreCompact(CoreDpchRequest({{"tpcIdx", "70"}})));
    Core()->WaitForJobs();
    // The lambda refers to locals of this test while the core lives on, so the connection must be
    // removed before they go out of scope.
    QObject::disconnect(done);
    EXPECT_EQ(signalled.m_resultCode, 0);
    EXPECT_EQ(CoreText(CoreParse(signalledModel), pd), QString::fromUtf8("-1.00"));
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_WCDMA_GetPdValue=1"));
    const CWcdmaBenchCore::SResult failed = Core()->RunFetchPdValue(CoreCompact(CoreDpchRequest({{"tpcIdx", "70"}})));
    EXPECT_EQ(failed.code, 3);
    EXPECT_EQ(CoreText(CoreParse(failed.model), pd), QString::fromUtf8("Invalid"));
}

namespace {

// An RSCP page request with the cell count and the 32-row table of seven columns.
QJsonObject CoreRscpRequest(std::initializer_list<std::pair<const char*, const char*>> values)
{
    // Builds all 32 rows in each column, keyed "0" to "31" and empty, because results are written
    // only into cells that exist. A cell left untouched would then read as empty and not as "0".
    QJsonObject columns;
    for (const char* column : {"psc", "tm", "off", "sttd", "sampleNum", "rscpNum", "freqError"}) {
        QJsonObject rows;
        for (int row = 0; row < 32; ++row)
            rows.insert(QString::number(row), QJsonObject{{QString::fromUtf8("defaultValue"), QString()}});
        columns.insert(QLatin1String(column), rows);
    }
    const QJsonObject cellNum{{QString::fromUtf8("cellNum"),
                               QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), QString()}}}}}};
    QJsonObject v;
    for (const auto& value : values)
        v.insert(QLatin1String(value.first), QLatin1String(value.second));
    const QJsonObject cmdIf{
        {QString::fromUtf8("request"), QJsonObject{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberValue"), v}}}}},
        {QString::fromUtf8("response"),
         QJsonObject{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberProperty"), cellNum}}},
                     {QString::fromUtf8("group2"), QJsonObject{{QString::fromUtf8("memberProperty"), columns}}}}}};
    return QJsonObject{{QString::fromUtf8("cmdIf"), cmdIf}};
}

QString CoreRscpCell(const QJsonObject& model, const char* column, int row)
{
    // Rows are addressed by their number from 0, unlike the sweep's rows, which start at 1.
    return CoreText(model, QString::fromUtf8("cmdIf.response.group2.memberProperty.%1.%2.defaultValue").arg(QLatin1String(column)).arg(row));
}

}  // namespace

// Checks the request record of the first generation and then whole RSCP tests, including a target
// that reports more cells than the table has rows.
TEST_F(WcdmaBenchCoreTest, RscpFillsTheCellTableAndBoundsTheCount)
{
    const CWcdmaCoreCmdBuilder builder;
    // Power scan, DL 10700 (0x29cc), 16 samples, SFN read, AGC off, gain -3 dB (-12 quarter dB).
    EXPECT_EQ(CoreHex(builder.GetRscpCmd(CoreRscpRequest({{"powerScan", "true"}, {"dlFreq", "10700"}, {"sampleNum", "16"},
                                                          {"readSfn", "true"}, {"hwAgc", "OFF"}, {"gain", "-3"}}))),
              QString::fromUtf8("0100cc29100100" "00" "f4ff" "0000" "0000"));

    struct SCase {
        const char* sections;
        int code;
        const char* cellNum;
        const char* function;
        const char* request;  // the journal's request
    };
    // Without power scan and SFN the request begins with zeros, then the channel and 16 = 0x10
    // samples. The third generation sends the channel alone. With 40 cells reported, the count
    // shown is limited to 32, the number of rows. A null cell count marks the refused case.
    const SCase cases[] = {
        // Cell i: PSC 8 i, RSCP RssiDbm - 3 - i, the request's sample count.
        {"[WcdmaRfTest]\nRssiDbm = -70\nCells = 2\n", 0, "2", "QuilCore_WCDMA_GetRscp", "req=0000cc291000"},
        {"[Capability.WCDMA]\nFeatures = Extension, AFC, AfcV3\n[WcdmaRfTest]\nRssiDbm = -70\nCells = 2\n", 0, "2",
         "QuilCore_WCDMA_GetRscpV3", "req=cc29;"},
        // More cells than the answer holds: 32 rows shown, no cell read beyond them.
        {"[WcdmaRfTest]\nRssiDbm = -70\nCells = 40\n", 0, "32", "QuilCore_WCDMA_GetRscp", "cells=40"},
        {"[WcdmaRfTest]\nBadStatus = QuilCore_WCDMA_GetRscp\n", 203, nullptr, "QuilCore_WCDMA_GetRscp", "status=0"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        quilsim::ClearJournal();
        const CWcdmaBenchCore::SResult r =
            Core()->RunTest(QString::fromUtf8("RSCP"), CoreCompact(CoreRscpRequest({{"dlFreq", "10700"}, {"sampleNum", "16"}})));
        EXPECT_EQ(r.code, c.code) << c.sections;
        const auto calls = CoreCalls(c.function);
        ASSERT_EQ(calls.size(), 1u) << c.sections;
        EXPECT_NE(calls[0].detail.find(c.request), std::string::npos) << calls[0].detail;
        if (c.cellNum == nullptr) {
            // A refusal has no text and no model.
            EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
            EXPECT_TRUE(r.model.empty());
            continue;
        }
        const QJsonObject answer = CoreParse(r.model);
        EXPECT_EQ(CoreText(answer, QString::fromUtf8("cmdIf.response.group1.memberProperty.cellNum.trait.defaultValue")),
                  QLatin1String(c.cellNum));
        EXPECT_EQ(CoreRscpCell(answer, "psc", 1), QString::fromUtf8("8"));
        // Row 1 is the second cell: -70 - 3 - 1 = -74, and its PSC is 8 x 1 = 8.
        EXPECT_EQ(CoreRscpCell(answer, "rscpNum", 1), QString::fromUtf8("-74"));
        EXPECT_EQ(CoreRscpCell(answer, "tm", 1), QString::fromUtf8("256"));
        const int cells = QString::fromLatin1(c.cellNum).toInt();
        // With a full table the last row is cell 31: -70 - 3 - 31 = -104. With two cells the same
        // row is unused and is filled with "0" instead of being left blank.
        EXPECT_EQ(CoreRscpCell(answer, "rscpNum", 31), cells == 32 ? QString::fromUtf8("-104") : QString::fromUtf8("0"));
        // Looks at the edge of the filled part: with two cells this is row 2, the first unused
        // one, and with 32 cells it is row 31, whose PSC is 8 x 31 = 248.
        EXPECT_EQ(CoreRscpCell(answer, "psc", cells - 1 + (cells < 32 ? 1 : 0)),
                  cells == 32 ? QString::fromUtf8("248") : QString::fromUtf8("0"));
    }
    // A model without the table gets the empty model.
    URfTestResultRscp none{};
    EXPECT_EQ(CWcdmaDataModelResponseBuilder().GetRscpDataModel(QJsonObject(), none), GetEmptyDataModel());
}
