// The LTE core of the plug-in: pages per generation, the page models, the test dispatch on the
// simulated handset, and device calls serialised per core with each result's own message.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include <QJsonDocument>
#include <QJsonArray>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteDataModelCapUpdaterV7.h"
#include "Controller/CLteRouteModelV7.h"
#include "connection/CConnectionCtrl.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLteAfc.h"
#include "testsupport/PageModelFixture.h"
#include "testsupport/QuilThreadSpy.h"
#include "QuilByteOrder.h"
#include "QuilCoreCapability.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Drives the LTE core singleton against a simulated handset and judges it from two sides: the
// code, message and model of a result, and the simulator's journal of device calls. A test
// describes the handset in a profile, connects, then calls the core directly through the Run
// methods or through the queued Start methods, whose answers come back as signals. The core, the
// capability caches, the journal and the injected faults are shared state. So a test that moves to
// a handset of another generation resets the caches before it connects, and one that counts calls
// clears the journal first.
class LteBenchCoreTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }
    // Takes the bare profile name, so "lte-v7" becomes examples/profiles/lte-v7.ini under the
    // source directory. The file is chosen before Connect, which then finds the handset it
    // describes. The capability caches are left alone here: a caller that changes handsets resets
    // them itself.
    void ConnectProfile(const QString& name)
    {
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + name + QString::fromUtf8(".ini"));
        Connect();
    }
    // Builds the smallest profile of an LTE handset with three bands. The number picks the
    // generation: 0 gives V0, 0 with "CaVersion = 1" in `extra` gives V1, 2 and 3 give V2 and V3,
    // 4 gives V5 and 5 gives V7. `extra` is appended while [Capability.LTE] is still the open
    // section, so plain keys land there and keys of another section need their own header first.
    std::string LteText(int bandInfoVersion, const std::string& extra = std::string())
    {
        return "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = " +
               std::to_string(bandInfoVersion) + "\nBands = 1, 3, 7\nPrimaryRoutes = 1:10, 3:30, 7:70\n" + extra;
    }
};

TEST_F(LteBenchCoreTest, EachExampleHandsetGetsThePagesOfItsGeneration)
{
    struct SCase {
        const char* profile;
        const char* version;
        int pageCount;
        const char* secondPage;
        const char* lastPage;
    };
    // Pins the size of the page list and its second and last entries, not the whole list. The
    // second page separates the generations best: V0 and V1 share the TADC page there, and from V2
    // on the RSSI page carries the generation in its class name.
    const SCase cases[] = {
        {"lte-band", "V0", 13, "CLteTadcDockWidget", "CLteMipiPaDockWidget"},
        {"lte-ca", "V1", 13, "CLteTadcDockWidget", "CLteMipiPaDockWidget"},
        {"lte-ca-v2", "V2", 13, "CLteRssiDockWidgetV2", "CLteMipiPaDockWidget"},
        {"lte-ca-v3", "V3", 14, "CLteRssiDockWidgetV3", "CLteMipiPaDockWidget"},
        {"lte-ca-v5", "V5", 14, "CLteRssiDockWidgetV5", "CLteMipiPaDockWidget"},
        {"lte-v7", "V7", 10, "CLteRssiDockWidgetV7", "CLtePuschTxDockWidgetV7"},
    };
    for (const SCase& c : cases) {
        // The caches outlive a connection. Without the reset the next profile in the loop could be
        // answered from what the previous handset reported, and the versions and pages would be
        // compared with the wrong row.
        ResetCapabilityCaches();
        ConnectProfile(QString::fromLatin1(c.profile));
        const QStringList pages = Core()->GetAllSupportPage();
        EXPECT_EQ(Core()->GetLteVersionInfo(), QLatin1String(c.version)) << c.profile;
        // An assertion rather than an expectation, because at(1) and last() below need a filled
        // list. It leaves the whole test, so the remaining profiles are not tried after a wrong
        // count.
        ASSERT_EQ(pages.size(), c.pageCount) << c.profile << pages.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(pages.first(), QString::fromUtf8("CLteAfcDockWidget")) << c.profile;
        EXPECT_EQ(pages.at(1), QLatin1String(c.secondPage)) << c.profile;
        EXPECT_EQ(pages.last(), QLatin1String(c.lastPage)) << c.profile;
    }
}

TEST_F(LteBenchCoreTest, TheAfcModelOfEachGenerationComesFromItsResource)
{
    ConnectProfile(QString::fromUtf8("lte-ca-v5"));
    const QJsonObject v5 = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("AFC Control")))).object();
    EXPECT_EQ(v5.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("Afc Control"));
    // Searches the serialised text, so "Cal Result" is found at whatever depth it stands. The V5
    // model must not have it and the V7 model further down must, which shows that the two come
    // from different resources.
    EXPECT_EQ(QJsonDocument(v5).toJson().count("Cal Result"), 0);
    // A name outside the page table has no model.
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("No Such Page")), "{}");
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("Temperature ADC")), "{}");  // V5 has no TADC page

    ResetCapabilityCaches();
    ConnectProfile(QString::fromUtf8("lte-v7"));
    EXPECT_NE(Core()->GetDataModel(QString::fromUtf8("AFC Control")).find("Cal Result"), std::string::npos);
}

// A held slope word the AFC page shows as the text of another word (0, the words at the field's
// ends) goes back whole when the page is written as it was shown, with the other fields it
// shows; a slope typed over it is the person's. Each generation's model.
TEST_F(LteBenchCoreTest, AHeldSlopeThePageShowsAsAnotherWordGoesBackWholeOnAWrite)
{
    for (const char* profile : {"lte-ca-v5", "lte-v7"}) {
        SCOPED_TRACE(profile);
        ResetCapabilityCaches();
        ConnectProfile(QString::fromUtf8(profile));
        const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
        // The template is filled twice over: with "slope.trait.value." it becomes a prefix ending
        // in a dot, to which min and max are added, and with a field's name or its trait path it
        // leads to the value the page shows.
        const QString property = QString::fromUtf8("cmdIf.response.group1.memberProperty.%1");
        const QString limits = property.arg(QString::fromUtf8("slope.trait.value."));
        const auto parse = [](const std::string& text) {
            return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
        };
        // The limits are read from the generation's own model instead of being written here, so
        // the words tried below move with the resource when its field limits change.
        const QJsonObject parsed = parse(model);
        const double ends[] = {GetJsonValueByPathConst(parsed, limits + QString::fromUtf8("min")).toDouble(),
                               GetJsonValueByPathConst(parsed, limits + QString::fromUtf8("max")).toDouble()};
        ASSERT_LT(ends[0], ends[1]);
        // The item is the one the core reads and writes itself: a record set on it is what
        // GetAfcCalibrationData shows, and what SetAfcCalibrationData stores is read back from it.
        // The assertion below has to stand, as the pointer is used for the rest of the loop.
        CCoreItemSlot* slot = Core()->GetItemSlot(QString::fromUtf8("CLteAfc"));
        CLteAfc* item = slot != nullptr ? dynamic_cast<CLteAfc*>(slot->GetObject()) : nullptr;
        ASSERT_NE(item, nullptr);
        // The page's request of the fields a Read showed, the slope as `slope`.
        const auto pageOf = [&](const std::string& shownModel, const QString& slope) {
            const QJsonObject shown = parse(shownModel);
            const auto text = [&](const char* name) {
                const QString path = property.arg(QLatin1String(name)) + QString::fromUtf8(".trait.defaultValue");
                return GetJsonValueByPathConst(shown, path).toString();
            };
            return ToCompactModelText(MakePageModel({{1, QString::fromUtf8("initAfcdac"), text("initAfcdac"), {}, true},
                                                     {1, QString::fromUtf8("slope"), slope, {}, true},
                                                     {1, QString::fromUtf8("capId"), text("capId"), {}, true}}));
        };
        // The word is 4096 divided by the slope, so 40961 is a slope of 0.0999976. Rounded for
        // display that reads as 0.1, which typed in gives 40960: the text belongs to a neighbour.
        // 409601 does the same at 0.01, and 0 has no finite slope at all.
        std::vector<std::int32_t> words = {0, 40961, 409601};
        // Steps inward from each limit: a negative end counts up and a positive one counts down,
        // by 0, 1 and 2. The words stay within the field's limits that way, whatever the resource
        // sets them to.
        for (const double end : ends)
            for (const std::int32_t step : {0, 1, 2})
                words.push_back(end < 0 ? std::int32_t(end) + step : std::int32_t(end) - step);
        const CLteCoreCmdBuilder builder;
        std::vector<std::int32_t> judged;
        for (const std::int32_t word : words) {
            // A full record is held first, so that the shown model carries recognisable values, 77
            // and 4321, for the fields beside the slope.
            SLteAfcRecord held{};
            held.capId = 77;
            held.initAfcDac = 4321;
            held.slopeInvQ12 = word;
            item->SetRecord(held);
            const std::string shownModel = Core()->GetAfcCalibrationData(model);
            const QString slopePath = property.arg(QString::fromUtf8("slope.trait.defaultValue"));
            const QString shown = GetJsonValueByPathConst(parse(shownModel), slopePath).toString();
            ASSERT_FALSE(shown.isEmpty()) << word;
            const std::string page = pageOf(shownModel, shown);
            // A word whose shown text converts back to the same word proves nothing about holding,
            // since a plain conversion would give it back too. Only words whose text names another
            // word go on to the write.
            if (builder.GetAfcCalDataCmd(parse(page)).slopeInvQ12 == word)
                continue;
            judged.push_back(word);
            // The item holds the word alone: the page's other fields show that the Write took it.
            SLteAfcRecord only{};
            // The other two fields are zeroed while the page still shows 4321 and 77. If both
            // arrive and the word is unchanged, the write did take the page and kept the held word
            // on purpose, rather than having been skipped.
            only.slopeInvQ12 = word;
            item->SetRecord(only);
            Core()->SetAfcCalibrationData(page);
            EXPECT_EQ(item->GetRecord().slopeInvQ12, word) << "shown as " << shown.toStdString();
            EXPECT_EQ(item->GetRecord().initAfcDac, 4321) << word;
            EXPECT_EQ(item->GetRecord().capId, 77) << word;
            // Typed over, the same page's slope is the person's.
            Core()->SetAfcCalibrationData(pageOf(shownModel, QString::fromUtf8("2.0000")));
            // 4096 / 2.0000 = 2048. The text differs from what was shown for the held word, so it
            // counts as typed and the held word must give way.
            EXPECT_EQ(item->GetRecord().slopeInvQ12, 2048) << word;
        }
        // The word 0 and a word at each of the field's ends are among them.
        const auto isJudged = [&](std::int32_t word) { return std::count(judged.begin(), judged.end(), word) > 0; };
        // Guards against a loop that passes by skipping. If the display got fine enough to tell
        // these words apart, nothing would be judged and the expectations inside the loop would
        // never run.
        EXPECT_TRUE(isJudged(0));
        // Either the word at the limit or the one a step inside it is enough, because which of the
        // two shows as another word depends on the limit the model sets.
        for (const double end : ends) {
            const std::int32_t inner = end < 0 ? std::int32_t(end) + 1 : std::int32_t(end) - 1;
            EXPECT_TRUE(isJudged(inner) || isJudged(std::int32_t(end))) << end;
        }
    }
}

// Checks the static page table against the connected core, in both directions for the models: a
// page named in `missing` must have no resource on the generation, and a named page that is not in
// the list must have one. The list speaks of model resources only; the classes are checked apart
// from it.
TEST_F(LteBenchCoreTest, ThePageTableGivesEachGenerationItsPagesAndModels)
{
    using Core_ = CLteBenchCore;
    struct SCase {
        const char* profile;
        Core_::EGeneration generation;
        // Pages this generation lacks although the plug-in has them.
        std::vector<const char*> missing;
    };
    const SCase cases[] = {
        {"lte-band", Core_::kV0, {"Forced RSRP RSRQ RX", "Forced PUSCH TX", "DPD PA Profile", "MIPI PA"}},
        {"lte-ca", Core_::kV1, {"Forced RSRP RSRQ RX", "Forced PUSCH TX", "DPD PA Profile", "MIPI PA"}},
        {"lte-ca-v2", Core_::kV2, {"Temperature ADC", "Forced RSRP RSRQ RX", "Forced PUSCH TX", "MIPI PA"}},
        {"lte-ca-v3", Core_::kV3, {"Temperature ADC", "Forced RSRP RSRQ RX", "Forced PUSCH TX"}},
        {"lte-ca-v5", Core_::kV5, {"Temperature ADC", "Forced RSRP RSRQ RX", "Forced PUSCH TX"}},
        {"lte-v7", Core_::kV7, {"Temperature ADC", "PUCCH TX", "PRACH TX", "SRS TX", "DPD PA Profile", "MIPI PA"}},
    };
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectProfile(QString::fromLatin1(c.profile));
        Core()->TriggerResetAction();
        // Has to hold before the loop goes on: the column that picks classes and resources out of
        // the table is taken from the expected generation, so with another one connected the
        // expectations would compare unrelated cells.
        ASSERT_EQ(Core()->GetGeneration(), c.generation) << c.profile;
        // Class names and resources of a row are arrays with one cell per generation column.
        // ColumnOf does the translation, so the enumerator itself is not used as an index here.
        const int column = Core_::ColumnOf(c.generation);
        // Every page offered is a row of the table with its class on this generation.
        QStringList tableClasses;
        // A null class name means that the generation does not offer the row. The comparison below
        // runs one way only: an offered page must be in the table, while a table class that is not
        // offered goes unnoticed.
        for (const Core_::SPageRow& row : Core_::PageTable())
            if (row.className[column] != nullptr)
                tableClasses << QLatin1String(row.className[column]);
        for (const QString& page : Core()->GetAllSupportPage())
            EXPECT_TRUE(tableClasses.contains(page)) << c.profile << " " << page.toStdString();
        // Every named page answers its own model, or "{}" where the generation lacks it.
        for (const Core_::SPageRow& row : Core_::PageTable()) {
            // A row without a page name has a class but cannot be asked for by name, so it has no
            // model or test id to look up here.
            if (row.pageName == nullptr)
                continue;
            const QString name = QLatin1String(row.pageName);
            const bool missing = std::any_of(c.missing.begin(), c.missing.end(),
                                             [&](const char* m) { return name == QLatin1String(m); });
            const std::string model = Core()->GetDataModel(name);
            // The checks after this use the row the lookup picked for the name and generation, not
            // the row of the loop. If a name stands on more than one row, it is judged by the one
            // FindPage chooses.
            const Core_::SPageRow* found = Core_::FindPage(name, c.generation);
            ASSERT_NE(found, nullptr) << row.pageName;
            EXPECT_EQ(found->resource[column] == nullptr, missing) << c.profile << " " << row.pageName;
            if (missing) {
                EXPECT_EQ(model, "{}") << c.profile << " " << row.pageName;
                continue;
            }
            const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(model)).object();
            EXPECT_FALSE(object.value(QString::fromUtf8("modelName")).toString().isEmpty())
                << c.profile << " " << row.pageName << " " << model.substr(0, 200);
            // The name and the test id must lead to each other. The way back from the id would
            // give another name if two differently named pages shared one id.
            EXPECT_EQ(Core_::TestPageId(name), found->testId);
            EXPECT_EQ(Core_::GetTestPageName(found->testId), name);
        }
        Disconnect();
    }
}

TEST_F(LteBenchCoreTest, ANameOutsideThePageTableIsRefusedAndReachesNoTarget)
{
    ConnectProfile(QString::fromUtf8("lte-ca-v5"));
    // Mostly near misses: another case, a trailing space, the widget's class in place of the page
    // name, and the empty name. The lookup is exact, with no trimming and no folding of case, so a
    // caller has to pass the name as the table spells it.
    const char* const names[] = {"No Such Page", "", "afc control", "AFC Control ", "CLteAfcDockWidget"};
    for (const char* name : names) {
        const QString page = QLatin1String(name);
        // Cleared for each name, so that the empty journal below speaks for this name's test and
        // not for the connect or an earlier round.
        quilsim::ClearJournal();
        const CLteBenchCore::SResult r = Core()->RunTest(page, "{}");
        EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted) << name;
        EXPECT_EQ(r.model, "{}") << name;
        EXPECT_FALSE(r.message.isEmpty()) << name;
        EXPECT_TRUE(quilsim::Journal().empty()) << name;
        EXPECT_EQ(Core()->GetDataModel(page), "{}") << name;
        EXPECT_EQ(CLteBenchCore::TestPageId(page), CLteBenchCore::kNoTest) << name;
        EXPECT_TRUE(CLteBenchCore::PageResourceName(page, CLteBenchCore::kV5).isEmpty()) << name;
    }

    // The queued form answers the request's own completion, then the signal, the same way.
    CThreadSpy done(Core(), &CLteBenchCore::Signal_TestDone);
    // Starts at -1, a value the refusal does not give, so a completion that never ran cannot pass
    // for one that answered. The code is atomic and the model has a mutex because the completion
    // may run on a thread other than the test's.
    std::atomic<int> code{-1};
    std::string model;
    std::mutex modelMutex;
    Core()->TestStart(QString::fromUtf8("No Such Page"), "{}", [&](SEachItemOperationResult result, std::string answer) {
        std::lock_guard<std::mutex> lock(modelMutex);
        model = answer;
        code = result.m_resultCode;
    });
    // The signal comes after the request's own completion, so once it has arrived both `model` and
    // `code` are written. Waiting for it also keeps the locals, which the completion holds by
    // reference, in place until it has run.
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 1; }));
    EXPECT_EQ(code.load(), EQuilAppStatusCode_General_NotExecuted);
    std::lock_guard<std::mutex> lock(modelMutex);
    EXPECT_EQ(model, "{}");
    EXPECT_EQ(done.at(0).at(1).value<std::string>(), "{}");
}

// The V7 route records decoded from bytes alone: counts clamped to what the record holds.
TEST(LteRouteRecordTest, PairedRouteCountsAreClampedToTheRecord)
{
    // An entry has a fixed size whatever number of TX routes it names: the RX route at offset 0,
    // the count at 2 and the route slots from 4 on. The next entry therefore starts kEntry bytes
    // further, not after the last used slot.
    constexpr std::size_t kEntry = sizeof(SLtePairedTxRouteV7);
    const auto record = [](std::uint16_t count, std::size_t entries, std::uint16_t entryCount) {
        // The bytes really present follow `entries`, while the count written in front may claim
        // any number. That lets a case state more entries than it carries.
        std::vector<std::uint8_t> bytes(2 + entries * kEntry, 0);
        quilbytes::StoreLe16(bytes.data(), count);
        for (std::size_t i = 0; i < entries; ++i) {
            std::uint8_t* e = bytes.data() + 2 + i * kEntry;
            quilbytes::StoreLe16(e, std::uint16_t(0x0100 + i));  // RX route
            quilbytes::StoreLe16(e + 2, entryCount);
            quilbytes::StoreLe16(e + 4, 0x1234);  // first TX route
        }
        return bytes;
    };
    struct SCase {
        std::uint16_t count;
        std::size_t entries;
        std::uint16_t entryCount;
        std::size_t decoded;
        std::uint16_t decodedCount;
    };
    // Two separate limits are at work. The number of entries is the smaller of the count field and
    // what the bytes hold: a count of 5 over two entries gives 2, and a count of 0 over two
    // entries gives none. The route count inside an entry stops at the number of slots, so 101
    // becomes QUIL_LTE_V7_PAIRED_TX.
    const SCase cases[] = {
        {2, 2, 3, 2, 3},
        {0, 2, 3, 0, 0},
        {5, 2, 3, 2, 3},                       // more than the record holds
        {0xFFFF, 1, 3, 1, 3},                  // a count no record holds
        {1, 1, 101, 1, QUIL_LTE_V7_PAIRED_TX}, // more TX routes than an entry has slots
        {1, 0, 0, 0, 0},                       // the count alone
    };
    for (const SCase& c : cases) {
        const std::vector<std::uint8_t> bytes = record(c.count, c.entries, c.entryCount);
        const std::vector<SLtePairedTxRouteV7> entries = CLteRouteModelV7::DecodePairedTxRoutes(bytes.data(), bytes.size());
        // The size is asserted because the loop below takes its length from the decoded list: a
        // list that came out too short would otherwise just be checked less.
        ASSERT_EQ(entries.size(), c.decoded) << c.count << " " << c.entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].rxRoute, 0x0100 + i);
            EXPECT_EQ(entries[i].count, c.decodedCount);
            EXPECT_EQ(entries[i].txRoute[0], 0x1234);
        }
    }
    // One byte cannot hold the 16-bit count, and a null pointer is refused even with a length of
    // 100 beside it. Both give an empty list and not an error.
    const std::uint8_t one = 1;
    EXPECT_TRUE(CLteRouteModelV7::DecodePairedTxRoutes(&one, 1).empty());
    EXPECT_TRUE(CLteRouteModelV7::DecodePairedTxRoutes(nullptr, 100).empty());
}

TEST(LteRouteRecordTest, RouteTableEntriesAreReadLittleEndianWithinTheTable)
{
    // Layout used below: three 16-bit counts at 0, 2 and 4, TX entries from 8, type-1 entries from
    // 2408 and type-2 entries from 2808. Type-1 entries are 4 bytes each, which is why there is
    // room for (2808 - 2408) / 4 = 100 of them.
    std::vector<std::uint8_t> table(CLteRouteModelV7::kRouteTableBytes, 0);
    quilbytes::StoreLe16(table.data() + 0, 2);    // TX routes
    quilbytes::StoreLe16(table.data() + 2, 120);  // type-1 routes: past the 100 the table has room for
    quilbytes::StoreLe16(table.data() + 4, 1);    // type-2 routes
    quilbytes::StoreLe16(table.data() + 8, 7);
    quilbytes::StoreLe16(table.data() + 10, 0x0201);
    quilbytes::StoreLe16(table.data() + 12, 9);  // sub-entries: at most 4
    quilbytes::StoreLe32(table.data() + 16, 0xA1B2C3D4u);
    quilbytes::StoreLe16(table.data() + 2408, 41);
    quilbytes::StoreLe16(table.data() + 2410, 0x0302);
    quilbytes::StoreLe16(table.data() + 2808, 40);
    quilbytes::StoreLe16(table.data() + 2810, 0x0514);
    // A type-2 entry has a flag byte 8 bytes in, 2808 + 8 = 2816. Type-1 entries are too short to
    // have one, so their decoded flag is 0.
    table[2816] = 5;

    const auto tx = CLteRouteModelV7::DecodeTxRoutes(table.data(), table.size());
    ASSERT_EQ(tx.size(), 2u);
    EXPECT_EQ(tx[0].first, 7);
    EXPECT_EQ(tx[0].route, 0x0201);
    EXPECT_EQ(tx[0].count, 4);
    // The bytes lie in the table as D4 C3 B2 A1. Reading them in the wrong order would give
    // 0xD4C3B2A1, which the chosen value makes plain.
    EXPECT_EQ(tx[0].values[0], 0xA1B2C3D4u);
    const auto type1 = CLteRouteModelV7::DecodeRxRoutes(table.data(), table.size(), 1);
    ASSERT_EQ(type1.size(), 100u);
    EXPECT_EQ(type1[0].band, 41);
    EXPECT_EQ(type1[0].route, 0x0302);
    EXPECT_EQ(type1[0].flag, 0);
    const auto type2 = CLteRouteModelV7::DecodeRxRoutes(table.data(), table.size(), 2);
    ASSERT_EQ(type2.size(), 1u);
    EXPECT_EQ(type2[0].route, 0x0514);
    EXPECT_EQ(type2[0].flag, 5);

    // A table cut short holds only the entries that fit.
    EXPECT_EQ(CLteRouteModelV7::DecodeRxRoutes(table.data(), 2408 + 4 * 3 + 2, 1).size(), 3u);
    // The counts still claim two TX routes, but 20 bytes leave only 12 after the 8-byte header,
    // too few for a whole entry. In the line before, 14 bytes remain after offset 2408: three
    // entries of 4 bytes and a rest of 2 that is dropped.
    EXPECT_EQ(CLteRouteModelV7::DecodeTxRoutes(table.data(), 20).size(), 0u);
    // Three bytes do not even reach the type-2 count at offset 4, so the header itself has to be
    // checked against the length before a count is read.
    EXPECT_TRUE(CLteRouteModelV7::DecodeRxRoutes(table.data(), 3, 2).empty());
    EXPECT_TRUE(CLteRouteModelV7::DecodeTxRoutes(nullptr, 3808).empty());
}

TEST_F(LteBenchCoreTest, TheV7AfcBandListFollowsTheHandsetAfterAReset)
{
    // Asks the core for the model anew on each call. Both expectations thus see what the core
    // builds at that moment, not a copy from the first handset.
    const auto afcBands = [] {
        const QJsonObject model =
            QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("AFC Control")))).object();
        return GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.value"))
            .toArray();
    };
    ConnectProfile(QString::fromUtf8("lte-v7"));
    EXPECT_EQ(afcBands(), QJsonArray({"1", "3", "7", "41"}));

    // The host resets the plug-in when another handset is connected.
    Disconnect();
    ConnectProfile(QString::fromUtf8("lte-v7-tdd"));
    // Stands in for the ResetCapabilityCaches that other tests call. The point is that the core's
    // own reset is enough to drop the band list of the previous handset.
    Core()->TriggerResetAction();
    EXPECT_EQ(afcBands(), QJsonArray({"1", "28", "40"}));
}

TEST_F(LteBenchCoreTest, TheV7UpdaterReadsTheHandsetsRoutesAndRegions)
{
    ConnectProfile(QString::fromUtf8("lte-v7-tdd"));
    CLteDataModelCapUpdaterV7 updater;
    updater.New3gppDataModel();
    QJsonObject model{{"modelName", "Fixture"}, {"route", QJsonObject()}, {"range", QJsonObject()}};
    CLteDataModelCapUpdaterV7::SCWTxCommonPathV7 p;
    p.m_bandList = QJsonArray{"1", "28"};
    p.m_routeValuePairPath = QString::fromUtf8("route");
    p.m_bwRangeValuePairPath = QString::fromUtf8("range");
    ASSERT_TRUE(updater.UpdateCwTxCommonV7(model, p));
    // The map goes from band to TX routes, as texts. Band 40 is on this handset as well but not in
    // m_bandList, so it must not show up here.
    EXPECT_EQ(model.value("route").toObject(), QJsonObject({{"1", QJsonArray{"0"}}, {"28", QJsonArray{"4"}}}));
    // The key joins the TX route and the bandwidth region, so "0,BW1" is the second region of
    // route 0, the route of band 1.
    EXPECT_EQ(model.value("range").toObject().value("0,BW1").toString(), "20 < BW1 <= 40MHz");
    QStringList type2;
    ASSERT_TRUE(updater.GetRxRouteListByBand(type2, 2, 40));
    EXPECT_EQ(type2, QStringList({"514"}));
    QJsonArray rxBands;
    ASSERT_TRUE(updater.GetBandJsonArray(rxBands, {false, true}));
    EXPECT_EQ(rxBands, QJsonArray({"1", "28"}));  // band 40 is TDD
}

TEST_F(LteBenchCoreTest, DispatchSendsEachTestsRecordsAndReportsItsOutcome)
{
    // The section header in the extra text closes the capability section, so the status goes to
    // the simulated radio and not to the capability.
    ConnectWith(LteText(4, "[LteRfTest]\nContRxV5Status = 14\n"));
    const std::string forced =
        ToCompactModelText(MakePageModel({{1, QString::fromUtf8("forcedMode"), QString::fromUtf8("true"), {}},
                                        {1, QString::fromUtf8("route"), QString::fromUtf8("10"), {}}}));
    CLteBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Continuous RX"), forced);
    // Code 1 is a command that got through and was turned down by the handset's own status, here
    // 14, which the message spells out. A library call that fails gives code 3 instead, as the
    // injected fault further down shows.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, QString::fromUtf8("ContRx V5 command failed!\n Error code: NO_PCC_TX_BAND"));
    EXPECT_EQ(CountOf("QuilCore_LTE_StartContRxV5"), 1);

    quilsim::ClearJournal();
    // A known page whose test has nothing to send: it succeeds with an empty model. That differs
    // from an unknown name, which answers "{}" and NotExecuted, so a caller can tell the two
    // apart.
    r = Core()->RunTest(QString::fromUtf8("Rx Pathloss"), "{}");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.model.empty());
    EXPECT_TRUE(quilsim::Journal().empty());

    const std::string afc = ToCompactModelText(MakePageModel({{1, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                                                            {1, QString::fromUtf8("txPowerValue"), QString::fromUtf8("23.5"), {}}}));
    r = Core()->RunTest(QString::fromUtf8("AFC Control"), afc);
    EXPECT_EQ(r.code, 0);
    // The power travels in 1/256 dB with the low byte first: 23.5 * 256 = 6016 = 0x1780, which
    // ends the request as 80 17. Band 3 is the byte after the leading ff.
    EXPECT_EQ(CountOf("QuilCore_LTE_AfcControlTest", "req=ff030000000000000000" "8017"), 1);
    r = Core()->RunFetchPdValue(ToCompactModelText(MakePageModel({{1, QString::fromUtf8("pdValue"), QString::fromUtf8("x"), {}, true}})));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Core()->RunStop().code, 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop", "stopped=11023"), 1);

    InjectFaults("QuilCore_LTE_AfcControlTest=5");
    r = Core()->RunTest(QString::fromUtf8("AFC Control"), afc);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.message, QString::fromUtf8("QUIL_RESULT = ") + ErrorText(5));

    // A name outside the page table is refused and sends nothing.
    quilsim::ClearJournal();
    // The fault for the AFC command is still set, and the refusal comes before a device call could
    // meet it.
    r = Core()->RunTest(QString::fromUtf8("Something Else"), afc);
    EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted);
    EXPECT_EQ(r.model, "{}");
    EXPECT_TRUE(quilsim::Journal().empty());
}

TEST_F(LteBenchCoreTest, TadcGivesTheAverageOrError)
{
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("count"), QString::fromUtf8("10"), {}}});
    // The request page gets an answer field of its own, because the reading is written into the
    // page that was sent. Its starting value "0" is neither 1234 nor "Error", so the text found
    // later must have come from the test.
    QJsonObject response{{QString::fromUtf8("group1"),
                          QJsonObject{{QString::fromUtf8("memberProperty"),
                                       QJsonObject{{QString::fromUtf8("adc"),
                                                    QJsonObject{{QString::fromUtf8("trait"),
                                                                 QJsonObject{{QString::fromUtf8("defaultValue"), QString::fromUtf8("0")}}}}}}}}}};
    // Qt hands out JSON objects by value. The changed copy has to be put back into the page, or
    // the response would be lost.
    QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
    cmdIf.insert(QString::fromUtf8("response"), response);
    page.insert(QString::fromUtf8("cmdIf"), cmdIf);
    const std::string request = ToCompactModelText(page);

    ConnectWith(LteText(0, "[LteRfTest]\nTadcReading = 1234\n"));
    CLteBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Temperature ADC"), request);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.model.find("\"defaultValue\":\"1234\""), std::string::npos) << r.model;

    ConnectWith(LteText(0, "[LteRfTest]\nTadcValid = false\n"));
    r = Core()->RunTest(QString::fromUtf8("Temperature ADC"), request);
    // An invalid reading is no library failure, so it has its own code, 203, and still returns a
    // model. The page then shows "Error" where the average would stand.
    EXPECT_EQ(r.code, 203);
    EXPECT_NE(r.model.find("\"defaultValue\":\"Error\""), std::string::npos) << r.model;
}

TEST_F(LteBenchCoreTest, QueuedTestsNeverInterleaveTheirCommandsAndKeepTheirOwnMessages)
{
    // V1 continuous RX sends two commands; an AFC test queued beside it must not land between
    // them, and its failure text must not reach the other test's result.
    ConnectWith(LteText(0, "CaVersion = 1\n[LteRfTest]\nLatencyMs = 30\n"));
    // The fault is tied to the AFC command alone. If the core kept one shared error text, it could
    // end up in the result of the continuous RX test, which succeeds.
    InjectFaults("QuilCore_LTE_AfcControlTest=5");
    CThreadSpy done(Core(), &CLteBenchCore::Signal_TestDone);
    const std::string contRx = ToCompactModelText(
        MakePageModel({{2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                     {2, QString::fromUtf8("dlBandwidth"), QString::fromUtf8("5M"), {QString::fromUtf8("1.4M"), QString::fromUtf8("5M")}}}));
    Core()->TestStart(QString::fromUtf8("Continuous RX"), contRx);
    Core()->TestStart(QString::fromUtf8("AFC Control"), "{}");
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 2; }, 10000));

    std::vector<std::string> order;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function.rfind("QuilCore_LTE_", 0) == 0)
            order.push_back(e.function);
    // Two RX commands and one AFC command. The AFC command may come first or last; only the middle
    // position would mean that it split the pair. The 30 ms latency leaves it ample time to try.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_NE(order[1], "QuilCore_LTE_AfcControlTest") << "the AFC command came between the RX commands";

    // The signals are told apart by the item name they carry, as the order of completion is not
    // part of what is promised here.
    for (const QList<QVariant>& signal : done) {
        const auto result = signal.at(0).value<SEachItemOperationResult>();
        if (result.m_itemName == QLatin1String("AFC Control")) {
            EXPECT_EQ(result.m_resultCode, 3);
            EXPECT_EQ(result.m_message, QString::fromUtf8("QUIL_RESULT = ") + ErrorText(5));
        } else {
            EXPECT_EQ(result.m_resultCode, 0);
            EXPECT_EQ(result.m_message, QString());
        }
    }
}

TEST_F(LteBenchCoreTest, QueuedOperationsWaitForATestsCommandSequenceAndSignalOnce)
{
    // The V1 RSSI sends the RX common configuration and then the measurement; the report
    // operations queued beside it never land between the two.
    ConnectWith(LteText(0, "CaVersion = 1\n[LteRfTest]\nLatencyMs = 20\n"));
    // The spies are set up before the first request is queued, since a signal sent earlier than
    // its spy would never be counted.
    CThreadSpy testDone(Core(), &CLteBenchCore::Signal_TestDone);
    CThreadSpy reportDone(Core(), &CLteBenchCore::Signal_FetchMixRxReportDone);
    CThreadSpy resetDone(Core(), &CLteBenchCore::Signal_ResetMixRxCounterDone);
    CThreadSpy secondPathDone(Core(), &CLteBenchCore::Signal_TxSecondPathDone);
    CThreadSpy cleanDone(Core(), &CLteBenchCore::Signal_CleanMixRxReportDone);
    const std::string rssi = ToCompactModelText(MakePageModel({{2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                                             {2, QString::fromUtf8("channelNum"), QString::fromUtf8("1"), {}}}));
    Core()->TestStart(QString::fromUtf8("RSSI"), rssi);
    Core()->FetchMixRxReportStart("{}");
    Core()->ResetMixRxCounterStart();
    Core()->TxSecondPathStart();
    Core()->CleanMixRxReportStart("{}");
    ASSERT_TRUE(QuilWaitFor(
        [&] {
            return testDone.size() == 1 && reportDone.size() == 1 && resetDone.size() == 1 &&
                   secondPathDone.size() == 1 && cleanDone.size() == 1;
        },
        10000));
    std::vector<std::string> order;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        order.push_back(e.function);
    // The journal is searched unfiltered, so a device call of whatever kind that landed between
    // the configuration and the measurement would be the neighbour found here and fail the
    // comparison.
    const auto at = std::find(order.begin(), order.end(), "QuilCore_LTE_SetRxCommonCfg");
    ASSERT_NE(at, order.end());
    ASSERT_NE(at + 1, order.end());
    EXPECT_EQ(*(at + 1), "QuilCore_LTE_StartRssi");
    EXPECT_EQ(testDone.at(0).at(0).value<SEachItemOperationResult>().m_resultCode, 0);
}

TEST_F(LteBenchCoreTest, AStopReachesTheTargetWhileATestWaitsForItsCommand)
{
    ConnectWith(LteText(0));
    // Makes the RX command hang until the connection's blocking calls are cancelled, which holds
    // the test inside its device call for as long as needed.
    quilsim::BlockUntilCancelled("QuilCore_LTE_StartContRx");
    CThreadSpy testDone(Core(), &CLteBenchCore::Signal_TestDone);
    CThreadSpy stopDone(Core(), &CLteBenchCore::Signal_TestStopDone);
    Core()->TestStart(QString::fromUtf8("Continuous RX"), "{}");
    // The stop may only be issued once the test is inside its call. Without this wait the stop
    // could run first, and the test would say nothing about the two overlapping.
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    Core()->TestStop();
    ASSERT_TRUE(QuilWaitFor([&] { return stopDone.size() == 1; }, 10000));
    // The stop is done while the RX test is still waiting, so a stop does not queue behind the
    // running test. If it did, a hanging command could not be stopped from the page. The cancel
    // that follows lets the held call return, and it ends with code 3.
    EXPECT_EQ(testDone.size(), 0);
    QuilConn_CancelAllBlockingCall(CConnectionCtrl::GetConnectionContext());
    ASSERT_TRUE(QuilWaitFor([&] { return testDone.size() == 1; }, 10000));
    EXPECT_EQ(testDone.at(0).at(0).value<SEachItemOperationResult>().m_resultCode, 3);
}

TEST_F(LteBenchCoreTest, RssiRunsPerGenerationAndTheGainSearchFillsThePageForTheNextRequest)
{
    ConnectWith(LteText(3, "[LteRfTest]\nGainSearchDlPowerDbm = -60\n"));
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("route"), QString::fromUtf8("12"), {}},
                                    {1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                    {1, QString::fromUtf8("channelNumber"), QString::fromUtf8("1"), {}},
                                    {1, QString::fromUtf8("type2Ant"), QString::fromUtf8("Both"),
                                     {QString::fromUtf8("Both"), QString::fromUtf8("Ant0"), QString::fromUtf8("Ant1")}}});
    SetPageModelColumn(&page, 2, QString::fromUtf8("dlFreq"), {QString::fromUtf8("21400")});
    // The result members the search writes, as the page model holds them.
    for (const char* member : {"group3.memberProperty.advisedDlPower", "group4.memberProperty.rfGainP0M",
                               "group4.memberProperty.rfGainP0D", "group5.memberProperty.digGainP0M"}) {
        // Each round takes copies down to the innermost object, adds one member, and puts them
        // back from the inside out. Reading the current state first matters: group4 gets two
        // members, and the second round would otherwise drop the first.
        QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
        QJsonObject response = cmdIf.value(QString::fromUtf8("response")).toObject();
        const QStringList parts = QString::fromLatin1(member).split(QLatin1Char('.'));
        QJsonObject group = response.value(parts[0]).toObject();
        QJsonObject properties = group.value(parts[1]).toObject();
        properties.insert(parts[2], QJsonObject{{QString::fromUtf8("trait"),
                                                 QJsonObject{{QString::fromUtf8("defaultValue"), QString::fromUtf8("")}}}});
        group.insert(parts[1], properties);
        response.insert(parts[0], group);
        cmdIf.insert(QString::fromUtf8("response"), response);
        page.insert(QString::fromUtf8("cmdIf"), cmdIf);
    }
    const std::string request = QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString();

    const CLteBenchCore::SResult search = Core()->RunRssiSeqSrh(request);
    // Nothing below makes sense without a model, so a failed search ends the test here with its
    // message.
    ASSERT_EQ(search.code, 0) << search.message.toStdString();
    QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(search.model)).object();
    const auto shown = [&model](const char* path) {
        return GetJsonValueByPath(model, QString::fromUtf8("cmdIf.response.") + QLatin1String(path) +
                                             QString::fromUtf8(".trait.defaultValue"))
            .toString();
    };
    EXPECT_EQ(shown("group3.memberProperty.advisedDlPower"), QString::fromUtf8("-60"));
    EXPECT_EQ(shown("group4.memberProperty.rfGainP0M"), QString::fromUtf8("40.00"));
    EXPECT_EQ(shown("group4.memberProperty.rfGainP0D"), QString::fromUtf8("41.88"));
    EXPECT_EQ(shown("group5.memberProperty.digGainP0M"), QString::fromUtf8("4.00"));
    EXPECT_EQ(CountOf("QuilCore_LTE_GetRxGainInfoV3", "req=01000000030000000000000000000000"), 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetRxGainInfoV3", "req=ffffffff03000c000001010000000000"), 1);

    const CLteBenchCore::SResult rssi = Core()->RunTest(QString::fromUtf8("RSSI"), request);
    EXPECT_EQ(rssi.code, 0) << rssi.message.toStdString();
    EXPECT_EQ(CountOf("QuilCore_LTE_StartRssiV3", "count=1"), 1);

    // A generation without a search sends nothing and reports no model.
    ResetCapabilityCaches();
    // V2 has no gain search. The request is answered with code 0 and an empty model, so a caller
    // must look at the model before showing it and cannot go by the code.
    ConnectWith(LteText(2));
    const CLteBenchCore::SResult none = Core()->RunRssiSeqSrh(request);
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.model.empty());
    EXPECT_EQ(CountOf("QuilCore_LTE_GetRxGainInfoV5", ""), 0);
    // A failed measurement reports the library's text.
    InjectFaults("QuilCore_LTE_StartRssiV2=5");
    const CLteBenchCore::SResult failed = Core()->RunTest(QString::fromUtf8("RSSI"), request);
    EXPECT_EQ(failed.code, 3);
    EXPECT_TRUE(failed.message.startsWith(QString::fromUtf8("QUIL_RESULT = "))) << failed.message.toStdString();
}

TEST_F(LteBenchCoreTest, AV1RssiMeasuresTwoPassBandsOncePerAntenna)
{
    struct SCase {
        const char* band;
        int passes;
    };
    // Capability bytes 60..63: bands 1 and 3 measure in two passes.
    const SCase cases[] = {{"1", 2}, {"3", 2}, {"7", 1}};
    // The byte 05 has bits 0 and 2 set, and a band uses the bit one below its number: bands 1 and
    // 3 are marked, band 7 would need bit 6.
    const std::string profile = LteText(0, "CaVersion = 1\nBytes = 60: 05\n");
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectWith(profile);
        quilsim::ClearJournal();
        const std::string request = ToCompactModelText(MakePageModel({{2, QString::fromUtf8("band"), QLatin1String(c.band), {}},
                                                                    {2, QString::fromUtf8("channelNum"), QString::fromUtf8("1"), {}}}));
        ASSERT_EQ(Core()->RunTest(QString::fromUtf8("RSSI"), request).code, 0) << c.band;
        // A two-pass band repeats the whole sequence, configuration and measurement, once for pass
        // 0 and once for pass 1. A single-pass band sends no antenna command at all, hence the
        // zeros for band 7.
        EXPECT_EQ(CountOf("QuilCore_LTE_StartRssi"), c.passes) << c.band;
        EXPECT_EQ(CountOf("QuilCore_LTE_SetRxCommonCfg"), c.passes) << c.band;
        EXPECT_EQ(CountOf("QuilCore_LTE_SetRssiAntennaPass", "pass=0"), c.passes == 2 ? 1 : 0) << c.band;
        EXPECT_EQ(CountOf("QuilCore_LTE_SetRssiAntennaPass", "pass=1"), c.passes == 2 ? 1 : 0) << c.band;
    }
}

TEST_F(LteBenchCoreTest, TransmitAndMixedRxTestsTakeTheCommandsOfTheirGeneration)
{
    struct SCase {
        int bandInfoVersion;
        const char* extra;
        const char* page;
        const char* function;  // the test's start command
        const char* before;    // a command sent first, or ""
    };
    // The suffix of a command need not match the generation: V3 sends the V2 form of PUSCH and
    // single tone, but has a mixed RX command of its own. V1 shares the start commands of V0 and
    // puts a configuration step in front.
    const SCase cases[] = {
        {0, "", "PRACH TX", "QuilCore_LTE_StartPrachTx", ""},
        {0, "CaVersion = 1\n", "PUCCH TX", "QuilCore_LTE_StartPucchTx", "QuilCore_LTE_SetFilterMode"},
        {2, "", "SRS TX", "QuilCore_LTE_StartSrsTxV2", ""},
        {4, "", "SRS TX", "QuilCore_LTE_StartSrsTxV5", ""},
        {3, "", "PUSCH TX", "QuilCore_LTE_StartPuschTxV2", ""},
        {4, "", "PUSCH TX", "QuilCore_LTE_StartPuschTxV5", ""},
        {3, "", "Single Tone TX", "QuilCore_LTE_StartSingleToneTxV2", ""},
        {0, "", "RSRP RSRQ RX", "QuilCore_LTE_StartMixRx", ""},
        {0, "CaVersion = 1\n", "RSRP RSRQ RX", "QuilCore_LTE_StartMixRx", "QuilCore_LTE_SetRxCommonCfg"},
        {3, "", "RSRP RSRQ RX", "QuilCore_LTE_StartMixRxV3", ""},
        {4, "", "RSRP RSRQ RX", "QuilCore_LTE_StartMixRxV5", ""},
    };
    // One request serves all the pages, with the band in both groups. "Filter mode" is what makes
    // the V1 PUCCH test send SetFilterMode.
    const std::string request =
        "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"calMode\":\"Filter mode\",\"txCCNum\":\"1\","
        "\"ccNum\":\"1\",\"band\":\"1\"}},\"group2\":{\"memberValue\":{\"band\":\"1\"}}}}}";
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectWith(LteText(c.bandInfoVersion, c.extra));
        quilsim::ClearJournal();
        const CLteBenchCore::SResult r = Core()->RunTest(QLatin1String(c.page), request);
        EXPECT_EQ(r.code, 0) << c.page << " " << r.message.toStdString();
        EXPECT_EQ(CountOf(c.function), 1) << c.page << " V" << c.bandInfoVersion;
        // Counts the preceding command only; its place before the start command is not checked
        // here. An empty `before` makes no claim that nothing else was sent.
        if (*c.before != '\0')
            EXPECT_EQ(CountOf(c.before), 1) << c.page;
    }
    // A failing calibration-mode step ends a V1 TX test before its command.
    ResetCapabilityCaches();
    ConnectWith(LteText(0, "CaVersion = 1\n"));
    InjectFaults("QuilCore_LTE_SetFilterMode=5");
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("PRACH TX"), request).code, 3);
    EXPECT_EQ(CountOf("QuilCore_LTE_StartPrachTx"), 0);
}

TEST_F(LteBenchCoreTest, ReportOperationsReadWhatTheRunningMeasurementGathered)
{
    ResetCapabilityCaches();
    ConnectWith(LteText(3));
    const std::string request = "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"measureCount\":\"4\"}}}}}";
    ASSERT_EQ(Core()->RunTest(QString::fromUtf8("RSRP RSRQ RX"), request).code, 0);
    // Moves the simulator's clock by hand, so the number of reports does not depend on how fast
    // the test runs. The step of 250 yields two reports. After the counter reset the clock stands
    // still, and the next fetch finds none.
    quilsim::AdvanceClock(250);
    CLteBenchCore::SResult r = Core()->RunFetchMixRxReport(request);
    EXPECT_EQ(r.code, 0);
    // The request is sent through the same compact writer before comparing, so spacing and key
    // order do not count, only that the fetch returned the page's content unchanged.
    EXPECT_EQ(QByteArray::fromStdString(r.model), QJsonDocument::fromJson(QByteArray::fromStdString(request)).toJson(QJsonDocument::Compact));
    EXPECT_EQ(CountOf("QuilCore_LTE_FetchMixRxReportV3", "reports=2;good=200"), 1);
    ASSERT_EQ(Core()->RunResetMixRxCounter().code, 0);
    EXPECT_EQ(Core()->RunFetchMixRxReport(request).code, 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_FetchMixRxReportV3", "reports=0;good=0"), 1);

    // The clean sends nothing; the forced fetch of a V3 target sends nothing and keeps the model.
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunCleanMixRxReport(request).code, 0);
    r = Core()->RunFetchRsrpRsrqRxForce(request);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.model.empty());
    EXPECT_EQ(quilsim::Journal().size(), 0u);

    // The second path is the filter-mode command on every generation; a failure is its code.
    ASSERT_EQ(Core()->RunTxSecondPath().code, 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_SetFilterMode"), 1);
    InjectFaults("QuilCore_LTE_ResetMixRxCounter=5");
    EXPECT_EQ(Core()->RunResetMixRxCounter().code, 3);

    // A target of capability version 0 answers the forced fetch with no model at all.
    ResetCapabilityCaches();
    ConnectWith(LteText(0));
    EXPECT_TRUE(Core()->RunFetchRsrpRsrqRxForce(request).model.empty());
}

TEST_F(LteBenchCoreTest, RouteCalculationReportsTheStatusOfItsGeneration)
{
    struct SCase {
        int bandInfoVersion;
        const char* status;  // [LteRfTest] key and value
        const char* message;
    };
    // Success is a different number per generation: status 1 on V2 but 0 on V5, while 0 on V3 is
    // the invalid status. A status therefore has to be read by the rules of its own generation.
    const SCase cases[] = {
        {2, "RouteStatusV2 = 1", ""},
        {2, "RouteStatusV2 = 2",
         "Getting Tx & Rx Route Information Status is failed!\n Error code: RF_TEST_GET_TXRX_ROUTE_INFO_STATUS_ERR1"},
        {3, "RouteStatusV2 = 0",
         "Getting Tx & Rx Route Information Status is failed!\n Error code: ERF_TEST_GET_TXRX_ROUTE_INFO_STATUS_INVALID"},
        {4, "RouteStatusV5 = 0", ""},
        {4, "RouteStatusV5 = 3", "Getting Tx & Rx Route Information Status is failed!\n Error code: CH_BW_OVERLAP"},
    };
    const std::string request =
        "{\"cmdIf\":{\"request\":{\"group2\":{\"memberValue\":{\"rxCcNum\":\"1\"}},"
        "\"group4\":{\"memberValue\":{\"bandC1\":\"1\"}}}}}";
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectWith(LteText(c.bandInfoVersion, std::string("[LteRfTest]\n") + c.status + "\n"));
        const CLteBenchCore::SResult r = Core()->RunRouteCalculation(request);
        // The code stays 0 even when the handset reports that the route calculation failed, since
        // the call itself went through. The failure is in the message alone, and an empty message
        // is the only sign of success.
        EXPECT_EQ(r.code, 0) << c.status;
        EXPECT_EQ(r.message.toStdString(), c.message) << c.status;
    }
}

TEST_F(LteBenchCoreTest, TheV7RouteModelIsReadOncePerCapabilityCache)
{
    ResetCapabilityCaches();
    ConnectWith(LteText(5, "V7Type2Routes = 3:512\n"));
    // Cleared after the connect, so the counts below belong to the route query alone.
    quilsim::ClearJournal();
    ASSERT_TRUE(CLteRouteModelV7::QueryRouteInfoV7());
    EXPECT_EQ(CountOf("QuilCore_LTE_GetBandValuesV7"), 1);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetPairedTxRoutesV7"), 1);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetPairedTxRoutesLongV7"), 0);
    EXPECT_EQ(CountOf("QuilCore_MMRF_GetRouteDetailsV7", "type1=3;type2=1;tx=3"), 1);
    // The repeated query answers true from the cache, and the count of band queries stays at 1.
    ASSERT_TRUE(CLteRouteModelV7::QueryRouteInfoV7());
    EXPECT_EQ(CountOf("QuilCore_LTE_GetBandValuesV7"), 1);

    const SLteBandValueV7 bands = CLteRouteModelV7::BandValues();
    ASSERT_EQ(bands.count, 3);
    EXPECT_EQ(bands.band[1], 3);
    EXPECT_EQ(bands.value[1], 2);
    const std::vector<SLtePairedTxRouteV7> paired = CLteRouteModelV7::PairedTxRoutes();
    ASSERT_EQ(paired.size(), 3u);
    EXPECT_EQ(paired[1].rxRoute, 1);
    ASSERT_EQ(paired[1].count, 1);
    EXPECT_EQ(paired[1].txRoute[0], 1);  // the APT route of the same band
    const std::vector<std::uint8_t> type2 = CLteRouteModelV7::RxDetail(2, 0);
    ASSERT_EQ(type2.size(), std::size_t(QUIL_LTE_V7_RX_DETAIL));
    // Bytes 4 and 5 hold the route number with the low byte first: 0x00 and 0x02 give 512.
    EXPECT_EQ(type2[4] | (type2[5] << 8), 512);  // FE route number, by default the route
    EXPECT_EQ(CLteRouteModelV7::TxDetail(2).at(4), 2);

    // A reset reads the model again; the long paired record when capability offset 272 says so.
    ResetCapabilityCaches();
    // Only the capability byte differs in what selects the paired-route record; exactly one of the
    // two commands may be sent, never both.
    ConnectWith(LteText(5, "Bytes = 272: 01\n"));
    quilsim::ClearJournal();
    ASSERT_TRUE(CLteRouteModelV7::QueryRouteInfoV7());
    EXPECT_EQ(CountOf("QuilCore_LTE_GetPairedTxRoutesLongV7"), 1);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetPairedTxRoutesV7"), 0);

    // A failed first query is not repeated until the next reset.
    ResetCapabilityCaches();
    ConnectWith(LteText(5));
    InjectFaults("QuilCore_LTE_GetBandValuesV7=5");
    EXPECT_FALSE(CLteRouteModelV7::QueryRouteInfoV7());
    quilsim::ClearJournal();
    // True here means that the query has been done, not that it worked. The failure is remembered
    // in Status(), which a caller must look at before using the lists; they are empty.
    EXPECT_TRUE(CLteRouteModelV7::QueryRouteInfoV7());
    EXPECT_EQ(quilsim::Journal().size(), 0u);
    EXPECT_FALSE(CLteRouteModelV7::Status().ok);
    EXPECT_TRUE(CLteRouteModelV7::PairedTxRoutes().empty());
}

// A TX route entry of the handset's route table names at most four values, whatever its count
// field says: the entry has room for four.
TEST_F(LteBenchCoreTest, V7TxRouteValueCountsStopAtFour)
{
    // The count field of the first TX entry, in the route table of the gain information.
    const std::size_t countAt = offsetof(QUIL_RxGainInfoV7, gainTable) + 8 + 4;
    struct SCase {
        const char* bytes;
        int count;
    };
    // The two bytes overwrite the count field with the low byte first: "05 00" is 5 and "ff ff" is
    // 65535, and both must come out as 4. The last case shows that 0 stays 0 and is not raised.
    for (const SCase& c : {SCase{"02 00", 2}, SCase{"04 00", 4}, SCase{"05 00", 4}, SCase{"ff ff", 4}, SCase{"00 00", 0}}) {
        ResetCapabilityCaches();
        ConnectWith(LteText(5, "V7AptRoutes = 1:1:20000/40000/10000/5000\nRxGainBytes = " + std::to_string(countAt) +
                                   ": " + c.bytes + "\n"));
        const std::vector<CLteRouteModelV7::STxRoute> routes = CLteRouteModelV7::TxRoutes();
        ASSERT_EQ(routes.size(), 1u) << c.bytes;
        EXPECT_EQ(routes[0].count, c.count) << c.bytes;
        // The four values are decoded whatever the count says, even for a count of 0. A reader has
        // to go by the count to know how many of them are meant.
        EXPECT_EQ(routes[0].values[3], 5000u) << c.bytes;
    }
}

TEST_F(LteBenchCoreTest, V7HardwareDetailsComeFromTheHandsetsProfile)
{
    ResetCapabilityCaches();
    // Fields of a detail line, as the expectations below read them: route, antenna mask, FE route
    // number, port names, port numbers, MIMO pairs. A slash separates the two paths of an RX
    // route, so "8/9" is 8 for the first and 9 for the second. Routes without a line fall back to
    // defaults.
    ConnectWith(LteText(5, "V7AptRoutes = 1:1:20000/40000, 3:5:10000\n"
                           "V7Type1Routes = 1:0, 3:2\nV7Type2Routes = 1:512\n"
                           "V7TxDetails = 1: 0x3c: 3: TX_IO_TX_M: 4: 1 2\n"
                           "V7RxDetails = 0: 0: 7: RX_A/RX_B: 5: 3 5\n"
                           "V7RxDetails = 512: 255: 8: RX_P0/RX_P1: 8/9: 1 2 3 4 5\n"
                           "V7BandMimo = 1:4, 7:1\nV7PairedTxRoutes = 2: 1 5\n"));
    ASSERT_TRUE(CLteRouteModelV7::QueryRouteInfoV7());
    const SLteBandValueV7 bands = CLteRouteModelV7::BandValues();
    ASSERT_EQ(bands.count, 3);
    EXPECT_EQ(bands.value[0], 4);
    EXPECT_EQ(bands.value[1], 2);  // no line: 2x2
    EXPECT_EQ(bands.value[2], 1);
    const std::vector<SLtePairedTxRouteV7> paired = CLteRouteModelV7::PairedTxRoutes();
    ASSERT_EQ(paired.size(), 2u);
    ASSERT_EQ(paired[1].count, 2);
    // The line "2: 1 5" ties RX route 2, second in the list, to TX routes 1 and 5.
    EXPECT_EQ(paired[1].txRoute[1], 5);

    QStringList paths;
    for (const char* m : {"fe", "port", "sx", "ant", "mimo"})
        paths << QString::fromUtf8("%1.valuePair").arg(m) << QString::fromUtf8("%1.defaultValue").arg(m)
              << QString::fromUtf8("%1P1.valuePair").arg(m);
    QJsonObject model{{"modelName", "Fixture"}};
    // Builds a flat model with just the members the updater is given paths to. Each member is read
    // back before a key is added, so defaultValue joins valuePair and does not replace it.
    for (const QString& path : paths) {
        const QStringList keys = path.split('.');
        QJsonObject member = model.value(keys[0]).toObject();
        member.insert(keys[1], QString());
        model.insert(keys[0], member);
    }
    CLteDataModelCapUpdaterV7::SHwSettingV7 p;
    p.m_bandList = QJsonArray{"1", "3"};
    p.m_feRouteNumValuePairPaths = QStringList{"fe.valuePair"};
    p.m_portValuePairPaths = QStringList{"port.valuePair"};
    p.m_stxValuePairPaths = QStringList{"sx.valuePair"};
    p.m_antMaskValuePairPaths = QStringList{"ant.valuePair"};
    p.m_mimoPairValuePairPaths = QStringList{"mimo.valuePair"};
    p.m_path1StxValuePairPaths = QStringList{"sxP1.valuePair"};
    // Collects the five texts for one key in a fixed order: FE route number, port, port number,
    // antenna mask, MIMO pairs. A key that is absent gives empty strings, so a mismatch shows as a
    // difference and not as a crash.
    const auto texts = [](const QJsonObject& m, const QString& key, const char* stx = "sx") {
        QStringList out;
        for (const QString& member : {QString::fromUtf8("fe"), QString::fromUtf8("port"), QString::fromLatin1(stx),
                                      QString::fromUtf8("ant"), QString::fromUtf8("mimo")})
            out << GetJsonValueByPathConst(m, member + ".valuePair").toObject().value(key).toString();
        return out;
    };
    CLteDataModelCapUpdaterV7 updater;
    ASSERT_TRUE(updater.New3gppDataModel());
    // TX and RX each start from a copy of the blank model, so what one update writes cannot pass
    // for the work of the other.
    QJsonObject tx = model;
    ASSERT_TRUE(updater.UpdateTxHwSettingByBwRegion(tx, p, false));
    EXPECT_EQ(texts(tx, "1,BW0"), QStringList({"3", "TX_IO_TX_M", "4", "0x3c", "1 2 "}));
    EXPECT_EQ(texts(tx, "1,BW1"), texts(tx, "1,BW0"));
    EXPECT_EQ(texts(tx, "5,BW0"), QStringList({"5", "TX_5", "0", "0x1", ""}));  // no line: the defaults
    QJsonObject rx = model;
    // Adds the route type to the RX keys, as in "0,Type1" and "512,Type2". It is switched on after
    // the TX update, whose keys name the bandwidth region.
    p.m_withRouteType = true;
    ASSERT_TRUE(updater.UpdateRxHwSettingV7(rx, p));
    EXPECT_EQ(texts(rx, "0,Type1"), QStringList({"7", "RX_A, RX_B", "5", "0x0", "3 5 "}));
    // The mask 255 is shown as 0xff, the slash between the ports becomes a comma, and only the
    // first path's number, 8, stands in this member. The 9 of the second path has a member of its
    // own, checked next.
    EXPECT_EQ(texts(rx, "512,Type2"), QStringList({"8", "RX_P0, RX_P1", "8", "0xff", "1 2 3 4 5 "}));
    EXPECT_EQ(GetJsonValueByPathConst(rx, "sxP1.valuePair").toObject().value("512,Type2").toString(), "9");
    EXPECT_EQ(texts(rx, "2,Type1"), QStringList({"2", "RX_M_2, RX_D_2", "0", "0x3", ""}));

    // The second example handset describes its hardware the same way.
    ResetCapabilityCaches();
    ConnectProfile(QString::fromUtf8("lte-v7-tdd"));
    ASSERT_TRUE(CLteRouteModelV7::QueryRouteInfoV7());
    ASSERT_EQ(CLteRouteModelV7::PairedTxRoutes().size(), 3u);
    EXPECT_EQ(CLteRouteModelV7::PairedTxRoutes()[1].count, 0);  // route 4 of band 28
    CLteDataModelCapUpdaterV7 tdd;
    ASSERT_TRUE(tdd.New3gppDataModel());
    QJsonObject tddRx = model;
    p.m_bandList = QJsonArray{"1", "28", "40"};
    ASSERT_TRUE(tdd.UpdateRxHwSettingV7(tddRx, p));
    EXPECT_EQ(texts(tddRx, "512,Type2"), QStringList({"2", "PRX_B1_2, DRX_B1_2", "2", "0xf", "1 2 "}));
    EXPECT_EQ(GetJsonValueByPathConst(tddRx, "sxP1.valuePair").toObject().value("514,Type2").toString(), "5");
    QJsonObject tddTx = model;
    ASSERT_TRUE(tdd.UpdateTxHwSettingByBwRegion(tddTx, p, false));
    // Only route 0, in band 1, has a second bandwidth region on this handset; routes 4 and 8 have
    // BW0 alone. A key for a region that does not exist would let the page offer it.
    EXPECT_EQ(GetJsonValueByPathConst(tddTx, "fe.valuePair").toObject().keys(),
              QStringList({"0,BW0", "0,BW1", "4,BW0", "8,BW0"}));
    EXPECT_EQ(texts(tddTx, "0,BW1"), QStringList({"3", "TX_IO_TX_M", "4", "0x3c", "1 2 "}));

    // The forced RSRP/RSRQ page pairs RX routes with the handset's paired TX routes.
    QJsonObject members;
    // The updater writes into existing traits, so the fields the forced page has are laid out
    // empty first.
    for (const char* m : {"band", "duplex", "freq", "route", "txRoute", "vrbStart", "vrbLength", "rxRouteNum", "rxPort",
                          "srx", "antMask", "mimoPair", "txRouteNum", "txPort", "stx", "txBand", "ulFrequency", "mcs"})
        members.insert(m, QJsonObject{{"trait", QJsonObject{{"value", ""}, {"valuePair", ""}, {"defaultValue", ""}}}});
    QJsonObject rsrp{{"modelName", "Fixture"},
                     {"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberProperty", members}}}}}}}};
    ASSERT_TRUE(tdd.UpdateRsrpForceModeV7(rsrp));
    EXPECT_EQ(GetJsonValueByPathConst(rsrp, "cmdIf.request.group1.memberProperty.txRoute.trait.valuePair").toObject(),
              QJsonObject({{"0", QJsonArray{"0"}}, {"8", QJsonArray{"8"}}}));  // route 4 has none
    // Band 28 keeps its key with an empty list, because its only TX route has no paired entry. The
    // band is not dropped from the map.
    EXPECT_EQ(GetJsonValueByPathConst(rsrp, "cmdIf.request.group1.memberProperty.route.trait.valuePair")
                  .toObject()
                  .value("Pseudo TX/RX,28"),
              QJsonArray());

    // A malformed line fails the detail query.
    ResetCapabilityCaches();
    // Five fields where the complete lines above have six: the list of MIMO pairs is left out.
    ConnectWith(LteText(5, "V7RxDetails = 0: 0: 7: RX_A: 5\n"));
    EXPECT_FALSE(CLteRouteModelV7::QueryRouteInfoV7());
}

// A power-detector reading shows as the handset holds it: in 1/256 dB on V7 with every digit it
// needs, in 1/32 dB at the label's five decimals before.
TEST(LtePdValueTextTest, ReadingsShowAsHeld)
{
    struct SCase {
        std::int16_t raw;
        CLteBenchCore::EGeneration generation;
        const char* text;
    };
    // 5913 / 256 = 23.09765625 exactly, while 737 / 32 = 23.03125. V7 drops trailing zeros, so
    // 5888 is "23", whereas the older form keeps five decimals and shows 736 as "23.00000". The
    // cases of -1 give the smallest step below zero in either unit.
    const SCase cases[] = {
        {5913, CLteBenchCore::kV7, "23.09765625"}, {5888, CLteBenchCore::kV7, "23"},
        {32767, CLteBenchCore::kV7, "127.99609375"}, {-1, CLteBenchCore::kV7, "-0.00390625"},
        {737, CLteBenchCore::kV5, "23.03125"}, {736, CLteBenchCore::kV2, "23.00000"},
        {-1, CLteBenchCore::kV5, "-0.03125"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CLteBenchCore::PdValueText(c.raw, c.generation), QLatin1String(c.text)) << c.raw << " V" << int(c.generation);
}

TEST_F(LteBenchCoreTest, V7TestsTakeTheirV7Commands)
{
    struct SCase {
        const char* page;
        const char* function;
    };
    // V7 does not have a command of its own for each page: PUSCH and both forced pages use the V5
    // form. The MMRF prefix of single tone and RSSI is part of the name that is counted.
    const SCase cases[] = {
        {"Single Tone TX", "QuilCore_MMRF_StartSingleToneTxV7"},
        {"PUSCH TX", "QuilCore_LTE_StartPuschTxV5"},
        {"Forced PUSCH TX", "QuilCore_LTE_StartPuschTxV5"},
        {"RSRP RSRQ RX", "QuilCore_LTE_StartMixRxV7"},
        {"Forced RSRP RSRQ RX", "QuilCore_LTE_StartMixRxV5"},
        {"RSSI", "QuilCore_MMRF_StartRssiV7"},
    };
    ResetCapabilityCaches();
    ConnectWith(LteText(5));
    // One request for all six pages: it gives the carrier and frequency counts as 1 and a power of
    // 20.
    const std::string request =
        "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"txCCNum\":\"1\",\"ccNum\":\"1\","
        "\"calType\":\"Simultaneously\",\"numFreq\":\"1\",\"txPowerValue\":\"20\"}}}}}";
    for (const SCase& c : cases) {
        quilsim::ClearJournal();
        const CLteBenchCore::SResult r = Core()->RunTest(QLatin1String(c.page), request);
        EXPECT_EQ(r.code, 0) << c.page << " " << r.message.toStdString();
        EXPECT_EQ(CountOf(c.function), 1) << c.page;
        // The handset takes one transmission at a time.
        EXPECT_EQ(Core()->RunMMStop().code, 0);
    }
    // While a tone runs the detector reads the handset's PdDbm (23 dBm) in 1/256 dB.
    ASSERT_EQ(Core()->RunTest(QString::fromUtf8("Single Tone TX"), request).code, 0);
    const CLteBenchCore::SResult pd = Core()->RunFetchPdValue(std::string());
    EXPECT_EQ(pd.code, 0);
    // 23 dBm * 256 = 5888. The detector reads the handset's set value and not the power of 20 in
    // the request.
    EXPECT_EQ(CountOf("QuilCore_MMRF_FetchPdValueV7", "pd=5888"), 1);

    // The V7 gain search reports the library's text alone when it fails.
    EXPECT_EQ(Core()->RunRssiSeqSrh(request).code, 0);
    EXPECT_EQ(CountOf("QuilCore_MMRF_GetRxGainInfoV7", "dlPower=-1920"), 1);
    InjectFaults("QuilCore_MMRF_GetRxGainInfoV7=5");
    const CLteBenchCore::SResult failed = Core()->RunRssiSeqSrh(request);
    EXPECT_EQ(failed.code, 3);
    EXPECT_FALSE(failed.message.isEmpty());
    // On the other generations the text starts with "QUIL_RESULT = ". On V7 the search gives the
    // library's words without it, so the prefix cannot serve as the mark of a failure; the code
    // can.
    EXPECT_FALSE(failed.message.startsWith(QString::fromUtf8("QUIL_RESULT")));
}

TEST_F(LteBenchCoreTest, AV1TransmissionSetsDpdCim3AndEtWhereTheMultiRatCapabilityListsLte)
{
    struct SCase {
        const char* mmrf;  // [Capability.MMRF] words
        int dpd, cim3, et;
    };
    // The request is the same in all three rounds and asks for DPD and ET, so only the capability
    // words make the difference. Words 28 and 36 together bring the DPD and ET commands, and word
    // 32 brings CIM3, although the request has no field for it.
    const SCase cases[] = {
        {"", 0, 0, 0},
        {"Word28Rats = LTE\nWord36Rats = LTE\n", 1, 0, 1},
        {"Word32Rats = LTE\n", 0, 1, 0},
    };
    const std::string request =
        "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"calMode\":\"Hrm mode\",\"enableDpd\":\"true\","
        "\"enableEt\":\"true\"}},\"group2\":{\"memberValue\":{\"etMode\":\"Force ET Mode\",\"laDac\":\"500\"}}}}}";
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectWith(LteText(0, "CaVersion = 1\n") + "[Capability.MMRF]\n" + c.mmrf);
        quilsim::ClearJournal();
        ASSERT_EQ(Core()->RunTest(QString::fromUtf8("SRS TX"), request).code, 0) << c.mmrf;
        EXPECT_EQ(CountOf("QuilCore_LTE_SetHrmMode"), 1);
        EXPECT_EQ(CountOf("QuilCore_MMRF_SetDpdEnable", "req=30000100"), c.dpd) << c.mmrf;
        EXPECT_EQ(CountOf("QuilCore_MMRF_SetCim3Enable", "req=30000000"), c.cim3) << c.mmrf;
        // The laDac of 500 is 0x01F4 and goes out with the low byte first, as f401. The settings
        // are skipped without an error where the capability does not list LTE, and the
        // transmission still starts.
        EXPECT_EQ(CountOf("QuilCore_MMRF_SetEtSetting", "req=30000200fffff40100000000"), c.et) << c.mmrf;
        EXPECT_EQ(CountOf("QuilCore_LTE_StartSrsTx"), 1);
    }
    // A failing step ends the test before the transmission.
    InjectFaults("QuilCore_LTE_SetHrmMode=5");
    // The last handset of the loop stays connected. The journal is cleared because it still holds
    // the start command of that round, which would spoil the count of 0 below.
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("SRS TX"), request).code, 3);
    EXPECT_EQ(CountOf("QuilCore_LTE_StartSrsTx"), 0);
}

}  // namespace
