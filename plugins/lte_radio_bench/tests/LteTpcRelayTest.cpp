// The TPC page's relays on the example handsets of each generation: what a page stores under one
// selection comes back under it and under no other, the temperature rows a page does not show
// are kept, and a selection that names no record is refused without touching any.
#include <cstring>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/CLteTpcCaV2.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "Controller/LteTpcLayouts.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "LteTpcTestModels.h"

namespace {

using SValues = std::vector<std::pair<const char*, QString>>;  // member below calDataIf, text

struct SGeneration {
    const char* profile;
    SValues first;   // a selection
    SValues second;  // another selection
    int pRfGroupLevel;  // 0: pRf0 of group 3 (TPC pages), 1: pRf1 (APT page)
    int tableGroup;     // the PA-gain table (APT: the sub-band PA gain)
    int points;
    bool temperatureRows;
};

const SGeneration kGenerations[] = {
    {"lte-band", {{"config.group1.band", "1"}}, {{"config.group1.band", "3"}}, 0, 9, 21, true},
    {"lte-ca",
     {{"config.group1.band", "1"}, {"config.group1.calMode", "Filter Model"}},
     {{"config.group1.band", "1"}, {"config.group1.calMode", "HRM"}},
     0, 9, 15, true},
    {"lte-ca-v2",
     {{"config.group1.txRoute", "3"}, {"config.group1.routePathType", "Filter + CCA"}},
     {{"config.group1.txRoute", "3"}, {"config.group1.routePathType", "Filter Mode"}},
     0, 10, 15, true},
    {"lte-ca-v3",
     {{"config.group1.txRoute", "3"}, {"config.group1.routePathType", "CCA PA Mode"}},
     {{"config.group1.txRoute", "7"}, {"config.group1.routePathType", "CCA PA Mode"}},
     0, 8, 15, true},
    {"lte-ca-v5",
     {{"config.group1.txRoute", "3"}, {"config.group1.routePathType", "Normal"}},
     {{"config.group1.txRoute", "41"}, {"config.group1.routePathType", "Normal"}},
     0, 8, 15, true},
    {"lte-v7",
     {{"config.group1.txRoute", "1"}, {"config.group1.aggBwRegion", "BW0"}},
     {{"config.group1.txRoute", "1"}, {"config.group1.aggBwRegion", "BW1"}},
     1, 7, 64, false},
};

class LteTpcRelayTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }

    void ConnectProfile(const char* name)
    {
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) +
                       QString::fromUtf8(".ini"));
        Connect();
        m_model = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("TPC Profile"))))
                      .object();
        ASSERT_TRUE(m_model.contains(QString::fromUtf8("calDataIf"))) << name;
    }

    // The page as it packages itself under a selection and temperature rows, with its values.
    QJsonObject Page(const SValues& selection, const char* paGainIndex, const char* pdIndex,
                     const SValues& values = {}) const
    {
        QJsonObject page = m_model;
        SetLteMemberValue(page, QString::fromUtf8("config.group1.paGainTempIdx"), QLatin1String(paGainIndex));
        SetLteMemberValue(page, QString::fromUtf8("config.group1.pdTempIdx"), QLatin1String(pdIndex));
        for (const auto& v : selection)
            SetLteMemberValue(page, QLatin1String(v.first), v.second);
        for (const auto& v : values)
            SetLteMemberValue(page, QLatin1String(v.first), v.second);
        return page;
    }

    static std::string Text(const QJsonObject& page) { return ToCompactModelText(page); }

    // Stores a pRf value and one PA-gain value in every column of the shown row.
    void Store(const SGeneration& g, const SValues& selection, const char* rows, const QString& pRf,
               const QString& gain)
    {
        QJsonArray column;
        for (int p = 0; p < g.points; ++p)
            column.append(gain);
        QJsonObject page = Page(selection, rows, rows, {{g.pRfGroupLevel == 0 ? "data.group3.pRf0" : "data.group3.pRf1", pRf}});
        SetLteMemberValue(page, QString::fromUtf8("data.group%1.paHighPaGain").arg(g.tableGroup), column);
        EXPECT_TRUE(Core()->SetTpcCalibrationData(Text(page))) << g.profile;
    }

    // The pRf text and the first PA-gain cell the page is shown under a selection.
    std::pair<QString, QString> Shown(const SGeneration& g, const SValues& selection, const char* rows) const
    {
        const std::string answer = Core()->GetTpcCalibrationData(Text(Page(selection, rows, rows)));
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
        const QString base = QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue");
        return {GetJsonValueByPathConst(model, base.arg(3).arg(g.pRfGroupLevel == 0 ? "pRf0" : "pRf1")).toString(),
                GetJsonValueByPathConst(model, base.arg(g.tableGroup).arg("paHighPaGain")).toArray().at(0).toString()};
    }

    // A digest of every record of the generation's TPC item.
    QByteArray Digest(int version)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        const auto slot = [](const char* name) { return Core()->GetItemSlot(QLatin1String(name))->GetObject(); };
        if (version == 0) {
            const auto* item = dynamic_cast<CLteTpc*>(slot("CLteTpc"));
            for (int k = 0; k < CLteTpc::kKinds; ++k)
                for (int b = 0; b < CLteTpc::kBandSlots; ++b)
                    hash.addData(reinterpret_cast<const char*>(&item->GetRecord(k, b)), int(sizeof(SLteTpcBandRecord)));
        } else if (version == 5) {
            const auto* item = dynamic_cast<CMultiRatAptProfileV7*>(slot("CMultiRatAptProfileV7"));
            for (int r = 0; r < CMultiRatAptProfileV7::kRoutes; ++r)
                for (int b = 0; b < CMultiRatAptProfileV7::kBandwidths; ++b)
                    hash.addData(reinterpret_cast<const char*>(&item->GetRecord(r, b)), int(sizeof(SAptProfileRecord)));
        } else {
            const auto* item = dynamic_cast<CLteTpcCaV2*>(slot(version == 2 ? "CLteTpcCaV2" : "CLteTpcCaV3"));
            for (int r = 0; r < CLteTpcCaV2::kMaxRoutes; ++r)
                for (int k = 0; k < CLteTpcCaV2::kRouteKinds; ++k)
                    hash.addData(item->GetRecordBytes(r, k));
        }
        return hash.result();
    }

    QJsonObject m_model;
};

}  // namespace

// Edits stored under one selection come back under it after a round trip through another; the
// temperature rows not shown when storing keep what the item held.
TEST_F(LteTpcRelayTest, EditsSurviveASelectionRoundTripOnEveryGeneration)
{
    for (const SGeneration& g : kGenerations) {
        ConnectProfile(g.profile);
        Store(g, g.first, "3", QString::fromUtf8("-3"), QString::fromUtf8("1.5"));
        Store(g, g.second, "3", QString::fromUtf8("2"), QString::fromUtf8("-2"));
        EXPECT_EQ(Shown(g, g.first, "3"), std::make_pair(QString::fromUtf8("-3"), QString::fromUtf8("1.50000"))) << g.profile;
        EXPECT_EQ(Shown(g, g.second, "3"), std::make_pair(QString::fromUtf8("2"), QString::fromUtf8("-2.00000"))) << g.profile;
        if (!g.temperatureRows)
            continue;
        // Another temperature row of the first selection: its own values, the row 3 values kept.
        Store(g, g.first, "1", QString::fromUtf8("-3"), QString::fromUtf8("0.5"));
        EXPECT_EQ(Shown(g, g.first, "1").second, QString::fromUtf8("0.50000")) << g.profile;
        EXPECT_EQ(Shown(g, g.first, "3").second, QString::fromUtf8("1.50000")) << g.profile;
    }
}

// The selection texts as the relays read them: "Filter Model" is the filter mode (as "Filter"),
// "Filter+CCA" without blanks is the normal path, "BW1" is region 1.
TEST_F(LteTpcRelayTest, SelectionTextsNameTheirRecords)
{
    struct SCase {
        int generation;
        SValues stored;
        SValues read;
    };
    const SCase cases[] = {
        {1, {{"config.group1.band", "3"}, {"config.group1.calMode", "Filter Model"}},
         {{"config.group1.band", "3"}, {"config.group1.calMode", "Filter"}}},
        {2, {{"config.group1.txRoute", "4"}, {"config.group1.routePathType", "Filter+CCA"}},
         {{"config.group1.txRoute", "4"}, {"config.group1.routePathType", "Normal Mode"}}},
        {5, {{"config.group1.txRoute", "3"}, {"config.group1.aggBwRegion", "BW2"}},
         {{"config.group1.txRoute", "3"}, {"config.group1.aggBwRegion", "BW02"}}},
    };
    for (const SCase& c : cases) {
        const SGeneration& g = kGenerations[c.generation];
        ConnectProfile(g.profile);
        Store(g, c.stored, "2", QString::fromUtf8("7"), QString::fromUtf8("3"));
        EXPECT_EQ(Shown(g, c.read, "2"), std::make_pair(QString::fromUtf8("7"), QString::fromUtf8("3.00000"))) << g.profile;
    }
}

// The normal temperature index: stored 0-based in the TPC records (0 as 255) and shown from 1;
// the APT record keeps the page's number as it is.
TEST_F(LteTpcRelayTest, NormalTemperatureIndexOfTpcAndAptRecords)
{
    const std::tuple<int, int, const char*, const char*> cases[] = {
        {0, 11, "0", "256"}, {0, 11, "1", "1"}, {0, 11, "3", "3"}, {2, 12, "0", "256"}, {5, 11, "0", "0"}, {5, 11, "3", "3"}};
    for (const auto& c : cases) {
        const SGeneration& g = kGenerations[std::get<0>(c)];
        ConnectProfile(g.profile);
        QJsonObject page = Page(g.first, "1", "1");
        SetLteMemberValue(page, QString::fromUtf8("data.group%1.normalTempIndex").arg(std::get<1>(c)),
                          QLatin1String(std::get<2>(c)));
        ASSERT_TRUE(Core()->SetTpcCalibrationData(ToCompactModelText(page)));
        const QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                              Core()->GetTpcCalibrationData(ToCompactModelText(page))))
                                      .object();
        EXPECT_EQ(GetJsonValueByPathConst(shown, QString::fromUtf8("calDataIf.data.group%1.memberProperty.normalTempIndex."
                                                                 "trait.defaultValue")
                                                     .arg(std::get<1>(c)))
                      .toString(),
                  QLatin1String(std::get<3>(c)))
            << g.profile << " " << std::get<2>(c);
    }
}

// A selection that names no record of the item: Get answers the error model with the reason,
// Set refuses with it as last message and leaves every record as it was.
TEST_F(LteTpcRelayTest, SelectionsOutsideTheItemAreRefusedAndChangeNothing)
{
    struct SCase {
        int generation;
        int version;
        SValues selection;
        const char* rows;
        const char* message;
    };
    const SCase cases[] = {
        {0, 0, {{"config.group1.band", "1"}}, "9", "TPC temperature index 9 is outside 1 to 8."},
        {0, 0, {{"config.group1.band", "1"}}, "0", "TPC temperature index 0 is outside 1 to 8."},
        {0, 0, {{"config.group1.band", "66"}}, "1", "LTE band 66 is not in the target's band table."},
        {0, 0, {{"config.group1.band", "-1"}}, "1", "LTE band -1 is not in the target's band table."},
        {2, 2, {{"config.group1.txRoute", "3"}}, "x", "TPC temperature index 0 is outside 1 to 8."},
        {2, 2, {{"config.group1.txRoute", "256"}}, "1", "TX route 256 has no TPC record."},
        {3, 3, {{"config.group1.txRoute", "150"}}, "1", "TX route 150 has no TPC record."},
        {4, 4, {{"config.group1.txRoute", "-2"}}, "1", "TX route -2 has no TPC record."},
        {5, 5, {{"config.group1.txRoute", "1"}, {"config.group1.aggBwRegion", "BW4"}}, "1",
         "BW region 4 is outside 0 to 3."},
        {5, 5, {{"config.group1.txRoute", "100"}, {"config.group1.aggBwRegion", "BW0"}}, "1",
         "APT route 100 is outside 0 to 99."},
    };
    for (const SCase& c : cases) {
        const SGeneration& g = kGenerations[c.generation];
        ConnectProfile(g.profile);
        const int version = c.version == 4 ? 3 : c.version;  // V5 keeps the V3 item
        const QByteArray before = Digest(version);
        const std::string page = Text(Page(c.selection, c.rows, c.rows, {{"data.group3.pRf0", QString::fromUtf8("5")}}));
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetTpcCalibrationData(page))).object();
        EXPECT_EQ(answer.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("messageList")).toArray(),
                  QJsonArray{QLatin1String(c.message)})
            << g.profile << " " << c.message;
        EXPECT_FALSE(Core()->SetTpcCalibrationData(page)) << c.message;
        EXPECT_EQ(Core()->GetLastMessage(), QLatin1String(c.message));
        EXPECT_EQ(Digest(version), before) << c.message;
    }
}

// The TX second path of the V0 and V1 TPC pages is the filter-mode command: the target notes it
// and answers 0; a target without an LTE transmitter (no TX band) refuses it.
TEST_F(LteTpcRelayTest, TxSecondPathNeedsTheTargetsTransmitter)
{
    const std::string profile = "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\n"
                                "BandInfoVersion = 0\nBands = 1, 3\n";
    const std::pair<const char*, bool> cases[] = {{"", true}, {"TxBands = 3\n", true}, {"TxBands = none\n", false}};
    for (const auto& c : cases) {
        ResetCapabilityCaches();
        ConnectWith(profile + c.first);
        const CLteBenchCore::SResult result = Core()->RunTxSecondPath();
        EXPECT_EQ(result.code == 0, c.second) << c.first << result.code;
        EXPECT_EQ(CountOf("QuilCore_LTE_SetFilterMode", c.second ? "calMode=1" : "txBands=none"), 1) << c.first;
    }
}

// The V5 page has no PGA group: a store keeps the route's PGA 12A/12B gains, while the V3 page
// stores the ones it shows.
TEST_F(LteTpcRelayTest, PgaGainsOfAV5RouteSurviveAStoreFromItsPage)
{
    const std::pair<int, std::int16_t> cases[] = {{3, 64}, {4, 80}};  // generation, pga12a after the store
    for (const auto& c : cases) {
        const SGeneration& g = kGenerations[c.first];
        ConnectProfile(g.profile);
        auto* item = dynamic_cast<CLteTpcCaV2*>(Core()->GetItemSlot(QString::fromUtf8("CLteTpcCaV3"))->GetObject());
        ASSERT_NE(item, nullptr);
        SLteTpcRouteRecordV3 record{};
        record.pga12aPaGain = 80;
        record.pga12bPaGain = 96;
        ASSERT_TRUE(item->SetRecordBytes(3, 2, QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record))));
        QJsonObject page = Page({{"config.group1.txRoute", "3"}, {"config.group1.routePathType", "CCA PA Mode"}}, "1", "1");
        if (c.first == 3)
            SetLteMemberValue(page, QString::fromUtf8("data.group7.pga12aPaGain"), QString::fromUtf8("2"));
        ASSERT_TRUE(Core()->SetTpcCalibrationData(Text(page))) << g.profile;
        const QByteArray stored = item->GetRecordBytes(3, 2);
        SLteTpcRouteRecordV3 after{};
        std::memcpy(&after, stored.constData(), sizeof after);
        EXPECT_EQ(after.pga12aPaGain, c.second) << g.profile;
        EXPECT_EQ(after.pga12bPaGain, c.first == 3 ? 0 : 96) << g.profile;
    }
}

// A store with PA-gain index 3 and power-detector index 5 takes PA-gain row 2 and PD row 4 from
// the page and every other row from the stored record; the rest of the record is the page's.
// Where the page shows fewer points than the record holds (V1: 15 of 21), the points it does not
// show keep the stored values in the UL frequency row and in the shown rows too.
TEST_F(LteTpcRelayTest, AStoreTakesTheShownRowsFromThePageAndTheOthersFromTheItem)
{
    struct SCase {
        int generation;
        const lte_tpc::SLayout* layout;
        const char* item;
        int gainGroup;
        int pdGroup;
    };
    const SCase cases[] = {
        {0, &lte_tpc::kBandLayout, "CLteTpc", 9, 10},
        {1, &lte_tpc::kBandLayout, "CLteTpc", 9, 10},
        {2, &lte_tpc::kRouteLayoutV2, "CLteTpcCaV2", 10, 11},
        {3, &lte_tpc::kRouteLayoutV3, "CLteTpcCaV3", 8, 9},
    };
    for (const SCase& c : cases) {
        const SGeneration& g = kGenerations[c.generation];
        ConnectProfile(g.profile);
        const QByteArray pattern(int(c.layout->size), char(0x11));  // every int16 is 0x1111
        auto* object = Core()->GetItemSlot(QLatin1String(c.item))->GetObject();
        const auto read = [&]() -> QByteArray {
            if (auto* band = dynamic_cast<CLteTpc*>(object); band != nullptr && c.generation <= 1)
                return QByteArray(reinterpret_cast<const char*>(&band->GetRecord(0, 0)), int(sizeof(SLteTpcBandRecord)));
            return dynamic_cast<CLteTpcCaV2*>(object)->GetRecordBytes(3, 0);
        };
        if (c.generation <= 1) {
            SLteTpcBandRecord record;
            std::memcpy(&record, pattern.constData(), sizeof record);
            ASSERT_TRUE(dynamic_cast<CLteTpc*>(object)->SetRecord(0, 0, record));  // band 1, normal mode
        } else {
            ASSERT_TRUE(dynamic_cast<CLteTpcCaV2*>(object)->SetRecordBytes(3, 0, pattern));
        }
        QJsonObject page = Page(c.generation <= 1 ? SValues{{"config.group1.band", "1"}}
                                                  : SValues{{"config.group1.txRoute", "3"},
                                                            {"config.group1.routePathType", "Normal"}},
                                "3", "5", {{"data.group3.pRf0", QString::fromUtf8("1")}});
        // As many points as the page's tables show (its model's column count).
        const int shown = GetJsonValueByPathConst(
                              m_model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.dimentionCount").arg(c.gainGroup))
                              .toInt();
        ASSERT_EQ(shown, g.points) << g.profile;
        QJsonArray column;
        QJsonArray frequencies;
        for (int p = 0; p < shown; ++p) {
            column.append(QString::fromUtf8("-1"));  // -32
            frequencies.append(QString::number(100 + p));
        }
        for (const char* member : {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"})
            SetLteMemberValue(page, QString::fromUtf8("data.group%1.%2").arg(c.gainGroup).arg(QLatin1String(member)), column);
        for (const char* member : {"paHighPd", "paMiddlePd", "paLowPd"})
            SetLteMemberValue(page, QString::fromUtf8("data.group%1.%2").arg(c.pdGroup).arg(QLatin1String(member)), column);
        SetLteMemberValue(page, QString::fromUtf8("data.group%1.ulFreq").arg(c.layout->freqGroup), frequencies);
        ASSERT_TRUE(Core()->SetTpcCalibrationData(Text(page))) << g.profile;

        const QByteArray after = read();
        const auto* b = reinterpret_cast<const std::uint8_t*>(after.constData());
        for (int i = 0; i < 3; ++i)
            for (int row = 0; row < 8; ++row)
                for (int p = 0; p < c.layout->points; ++p) {
                    EXPECT_EQ(lte_tpc::S16At(b, lte_tpc::CellOffset(*c.layout, c.layout->paGainTables[i], row, p)),
                              row == 2 && p < shown ? -32 : 0x1111)
                        << g.profile << " gain table " << i << " row " << row << " point " << p;
                    EXPECT_EQ(lte_tpc::S16At(b, lte_tpc::CellOffset(*c.layout, c.layout->pdTables[i], row, p)),
                              row == 4 && p < shown ? -32 : 0x1111)
                        << g.profile << " pd table " << i << " row " << row << " point " << p;
                }
        for (int p = 0; p < c.layout->points; ++p)
            EXPECT_EQ(lte_tpc::U16At(b, std::size_t(c.layout->ulFreq + 2 * p)), p < shown ? 100 + p : 0x1111)
                << g.profile << " UL frequency " << p;
        EXPECT_EQ(lte_tpc::S16At(b, std::size_t(c.layout->pRf)), 10) << g.profile;          // the page's
        EXPECT_EQ(lte_tpc::S16At(b, std::size_t(c.layout->couplerLoss[0])), 0) << g.profile;  // the page's
    }
}

// The relays with the item's transfers: what the target holds shows after a read, an edit stored
// through the page goes to the target with a write, and a later read shows it again.
TEST_F(LteTpcRelayTest, AnEditReachesTheTargetAndComesBackOnEveryGeneration)
{
    int edit = 0;
    for (const SGeneration& g : kGenerations) {
        ConnectProfile(g.profile);
        // Values of their own per handset (V0 and V1 share the target's band records).
        const QString pRf = QString::number(-7 - ++edit);
        // A record the target keeps: the V1 handset's band 1 has the normal mode only.
        const SValues selection = g.first.size() > 1 && g.first[1].second == QLatin1String("Filter Model")
                                      ? SValues{{"config.group1.band", "1"}, {"config.group1.calMode", "Normal"}}
                                      : g.first;
        const auto run = [](void (CLteBenchCore::*start)(QStringList)) {
            Core()->ResetOperationState();
            (Core()->*start)(QStringList{QString::fromUtf8("TPC")});
            Core()->WaitForWorker();
            return Core()->GetItemResultCount() > 0 ? Core()->GetItemResult(0).m_resultCode : -1;
        };
        ASSERT_EQ(run(&CLteBenchCore::UploadFromFlashStart), 0) << g.profile << Core()->GetLastMessage().toStdString();
        const auto fromTarget = Shown(g, selection, "2");
        Store(g, selection, "2", pRf, QString::fromUtf8("3.5"));
        ASSERT_EQ(run(&CLteBenchCore::DownloadToFlashStart), 0) << g.profile << Core()->GetLastMessage().toStdString();
        Store(g, selection, "2", QString::fromUtf8("1"), QString::fromUtf8("1"));  // replaced by the next read
        ASSERT_EQ(run(&CLteBenchCore::UploadFromFlashStart), 0) << g.profile;
        EXPECT_NE(Shown(g, selection, "2"), fromTarget) << g.profile;
        EXPECT_EQ(Shown(g, selection, "2"), std::make_pair(pRf, QString::fromUtf8("3.50000"))) << g.profile;
    }
}
