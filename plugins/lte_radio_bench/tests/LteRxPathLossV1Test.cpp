// The RX path loss of the first CA generation: where the page's cells lie in the CA route record
// in its single-carrier and its PCC/SCC form, how the values read, which CA category texts name
// a route on the example CA handset, and that edits come back under their selection.
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/LteRxPathlossFields.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLtePathLossCa.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "LteTpcTestModels.h"

namespace {

using SRxCaValues = std::vector<std::pair<const char*, QString>>;  // member below calDataIf, text

QJsonObject RxCaPage(const SRxCaValues& values, QJsonObject page = QJsonObject())
{
    for (const auto& v : values)
        SetLteMemberValue(page, QLatin1String(v.first), v.second);
    return page;
}

std::int16_t RxCaLe16(const QByteArray& bytes, int offset)
{
    return std::int16_t(std::uint8_t(bytes[offset]) | std::uint8_t(bytes[offset + 1]) << 8);
}

QString RxCaShownAt(const QJsonObject& model, const QString& member, int element)
{
    const int dot = member.indexOf(QLatin1Char('.'));
    return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.") + member.left(dot) +
                                              QString::fromUtf8(".memberProperty.") + member.mid(dot + 1) +
                                              QString::fromUtf8(".trait.defaultValue"))
        .toArray()
        .at(element)
        .toString();
}

}  // namespace

// One cell per table of both forms: a page value merged under the selection lands at its record
// offset only, and the response shows it from there in six significant digits.
TEST(LteRxPathLossV1Fields, CellsLieAtTheirRecordOffsets)
{
    using E = lte_rx_pathloss::ERecord;
    struct SCase {
        E record;
        const char* sccLnaMode;
        const char* member;  // below calDataIf.data
        int element;
        int offset;
    };
    const SCase cases[] = {
        {E::CaSingle, "0", "group2.lnaMode3", 4, 32 + 14 * 4 + 6},
        {E::CaSingle, "5", "group4.lnaMode6", 14, 242 + 14 * 14 + 12},
        {E::CaSingle, "0", "group1.plOffset", 7, 452 + 14},
        {E::CaSingle, "0", "group6.dlFreq", 1, 4},
        {E::CaNcca, "2", "group3.pccLnaMode0", 0, 36},
        {E::CaNcca, "2", "group3.sccLnaMode5", 14, 104 + 144 * 14 + 60 + 4},
        {E::CaNcca, "0", "group5.pccLnaMode1", 1, 2192 + 144 + 12},
        {E::CaNcca, "5", "group5.sccLnaMode0", 0, 2264 + 10},
        {E::CaNcca, "3", "group1.plOffset", 0, 4352},
        {E::CaNcca, "3", "group6.dlFreq", 14, 30},
    };
    for (const SCase& c : cases) {
        const QJsonObject selection = RxCaPage({{"config.group1.sccLnaMode", QLatin1String(c.sccLnaMode)}});
        QString error;
        const auto grids = lte_rx_pathloss::Grids(c.record, lte_rx_pathloss::ReadSelection(selection), &error);
        ASSERT_FALSE(grids.empty()) << c.member << " " << error.toStdString();
        const QString member = QLatin1String(c.member);
        const bool frequency = member.endsWith(QLatin1String("dlFreq"));
        QJsonArray texts;
        for (int e = 0; e <= c.element; ++e)
            texts.append(e == c.element ? (frequency ? QString::fromUtf8("3") : QString::fromUtf8("1.5")) : QString());
        QJsonObject edited = selection;
        SetLteMemberValue(edited, QString::fromUtf8("data.") + member, texts);
        QByteArray record(int(lte_rx_pathloss::RecordSize(c.record)), '\0');
        ASSERT_EQ(record.size(), 4368);
        lte_rx_pathloss::Merge(edited, record, grids);
        EXPECT_EQ(RxCaLe16(record, c.offset), frequency ? 3 : 48) << c.member << " at " << c.offset;
        int nonZero = 0;
        for (char b : record)
            nonZero += b != 0;
        EXPECT_EQ(nonZero, 1) << c.member;

        QJsonObject model = LteResourceModel("LteRxPathLossV1");
        EXPECT_TRUE(lte_rx_pathloss::Show(model, record, grids)) << c.member;
        EXPECT_EQ(RxCaShownAt(model, member, c.element), frequency ? QString::fromUtf8("3") : QString::fromUtf8("1.5"))
            << c.member;
    }
}

// Losses show whole and store x32 truncated; an SCC LNA mode outside 0 to 5
// names no table of the PCC/SCC form, and the single-carrier form does not read it.
TEST(LteRxPathLossV1Fields, ValuesAndSccLnaModeLimits)
{
    using E = lte_rx_pathloss::ERecord;
    const std::pair<std::int16_t, const char*> shown[] = {
        {-32, "-1"}, {48, "1.5"}, {1, "0.03125"}, {32767, "1023.96875"}, {-32768, "-1024"}};
    for (const auto& c : shown) {
        QByteArray record(4368, '\0');
        std::memcpy(record.data() + 32, &c.first, 2);
        QString error;
        QJsonObject model = LteResourceModel("LteRxPathLossV1");
        lte_rx_pathloss::Show(model, record, lte_rx_pathloss::Grids(E::CaSingle, lte_rx_pathloss::ReadSelection({}), &error));
        EXPECT_EQ(RxCaShownAt(model, QString::fromUtf8("group2.lnaMode0"), 0), QLatin1String(c.second));
    }
    QJsonObject page = RxCaPage({{"config.group1.sccLnaMode", "1"}});
    SetLteMemberValue(page, QString::fromUtf8("data.group3.pccLnaMode0"), QJsonArray{"12.34", "-0.02"});
    SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"-1.01"});
    QByteArray record(4368, '\x55');
    QString error;
    lte_rx_pathloss::Merge(page, record, lte_rx_pathloss::Grids(E::CaNcca, lte_rx_pathloss::ReadSelection(page), &error));
    EXPECT_EQ(RxCaLe16(record, 34), 394);
    EXPECT_EQ(RxCaLe16(record, 34 + 144), 0);
    EXPECT_EQ(RxCaLe16(record, 4352), -32);
    EXPECT_EQ(RxCaLe16(record, 32), 0x5555) << "another SCC LNA mode keeps its bytes";
    EXPECT_EQ(RxCaLe16(record, 0), 0x5555) << "the record head is kept";

    const std::pair<const char*, const char*> limits[] = {
        {"6", "The SCC LNA mode 6 is outside 0 to 5."}, {"-1", "The SCC LNA mode -1 is outside 0 to 5."},
        {"255", "The SCC LNA mode -1 is outside 0 to 5."}};
    for (const auto& c : limits) {
        const auto selection = lte_rx_pathloss::ReadSelection(RxCaPage({{"config.group1.sccLnaMode", QLatin1String(c.first)}}));
        error.clear();
        EXPECT_TRUE(lte_rx_pathloss::Grids(E::CaNcca, selection, &error).empty()) << c.first;
        EXPECT_EQ(error, QLatin1String(c.second));
        EXPECT_FALSE(lte_rx_pathloss::Grids(E::CaSingle, selection, &error).empty()) << c.first;
    }
}

namespace {

class LteRxPathLossV1RelayTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }

    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
        Connect();
        m_model = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss"))))
                      .object();
    }
    QJsonObject Selection(const char* band, const QString& category, const char* scc = "0") const
    {
        return RxCaPage({{"config.group1.band", QLatin1String(band)},
                         {"config.group1.caCategory", category},
                         {"config.group1.sccLnaMode", QLatin1String(scc)}},
                        m_model);
    }
    QJsonObject Get(const QJsonObject& page) const
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(
                                           Core()->GetRxPathlossCalibrationData(ToCompactModelText(page))))
            .object();
    }
    CLtePathLossCa* Item() const
    {
        return dynamic_cast<CLtePathLossCa*>(Core()->GetItemSlot(QString::fromUtf8("CLtePathLossCa"))->GetObject());
    }
    QByteArray Records() const
    {
        QByteArray all;
        for (int r = 0; r < CLtePathLossCa::kMaxRoutes; ++r)
            all.append(reinterpret_cast<const char*>(&Item()->GetRecord(r)), int(sizeof(SLteCaPathLossRecord)));
        return all;
    }

    QJsonObject m_model;
};

}  // namespace

// The core fits the CA page model to the handset: its bands, each band's CA categories, and the
// SCC LNA mode enabled for the NCCA categories only.
TEST_F(LteRxPathLossV1RelayTest, FittedModelOffersTheHandsetsCategories)
{
    EXPECT_EQ(m_model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("RX PathLoss"));
    const auto config = [this](const char* path) {
        return GetJsonValueByPathConst(m_model, QString::fromUtf8("calDataIf.config.group1.memberProperty.") +
                                                    QLatin1String(path));
    };
    EXPECT_EQ(config("band.trait.value").toArray(), (QJsonArray{"1", "3", "7"}));
    const QJsonObject categories = config("caCategory.trait.valuePair").toObject();
    EXPECT_TRUE(categories.value(QString::fromUtf8("3")).toArray().contains(QString::fromUtf8("CA0:3A-7A")));
    EXPECT_TRUE(categories.value(QString::fromUtf8("7")).toArray().contains(QString::fromUtf8("NCCA:3C-7A")));
    const QJsonObject enable = config("sccLnaMode.trait.enableStatusPair").toObject();
    EXPECT_EQ(enable.value(QString::fromUtf8("NCCA:3C-7A")).toInt(), 1);
    EXPECT_EQ(enable.value(QString::fromUtf8("CA0:3A-7A")).toInt(), 0);
}

// The CA category names a route by the text after its first colon, as the handset names it up to
// the blanks after commas (the page's single-band categories have none): a blank after the colon,
// another case or another band match nothing, and then Get answers the empty text and Set stores
// nothing.
TEST_F(LteRxPathLossV1RelayTest, CategoryTextsNameRoutes)
{
    struct SCase {
        const char* band;
        const char* category;
        int form;  // 0: none, 1: single-carrier tables, 2: PCC/SCC tables
    };
    const SCase cases[] = {
        {"3", "CA0:3A-7A", 1},   {"3", "3A-7A", 1},      {"7", "CA1:3A-7A, 1A-7A", 1},
        {"7", "NCCA:3C-7A", 2},  {"7", "x:y:3C-7A", 0},   {"7", "NCCA: 3C-7A", 0},
        {"7", "NCCA:3c-7a", 0},  {"1", "CA0:3A-7A", 0},   {"3", "", 0},
        {"1", "Single band 1,1A-3A", 1}, {"3", "Single band 3,3A-7A", 1}, {"1", "Single band 1 1A-3A", 0},
    };
    for (const SCase& c : cases) {
        const QString category = QLatin1String(c.category);
        QJsonObject page = Selection(c.band, category);
        EXPECT_EQ(Core()->IsNccaRouteV1(QLatin1String(c.band), category), c.form == 2) << c.category;
        const std::string answer = Core()->GetRxPathlossCalibrationData(ToCompactModelText(page));
        EXPECT_EQ(answer.empty(), c.form == 0) << c.band << " " << c.category;
        if (c.form == 0) {
            const QByteArray before = Records();
            SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"9"});
            SetLteMemberValue(page, QString::fromUtf8("data.group2.lnaMode0"), QJsonArray{"9"});
            SetLteMemberValue(page, QString::fromUtf8("data.group3.pccLnaMode0"), QJsonArray{"9"});
            Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
            EXPECT_EQ(Records(), before) << c.band << " " << c.category;
            continue;
        }
        const QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
        // The other form's tables keep the model's defaults.
        const QJsonValue untouched = GetJsonValueByPathConst(
            shown, c.form == 2 ? QString::fromUtf8("calDataIf.data.group2.memberProperty.lnaMode0.trait.defaultValue")
                               : QString::fromUtf8("calDataIf.data.group3.memberProperty.pccLnaMode0.trait.defaultValue"));
        EXPECT_EQ(untouched, QJsonValue(0)) << c.category;
        EXPECT_EQ(RxCaShownAt(shown, c.form == 2 ? QString::fromUtf8("group5.sccLnaMode5") : QString::fromUtf8("group4.lnaMode6"), 14)
                      .isEmpty(),
                  false)
            << c.category;
    }
}

// Edits come back under their band, category and SCC LNA mode; another SCC LNA mode of the same
// route and another route keep their own values, and the route's record holds them at the
// places its layout gives.
TEST_F(LteRxPathLossV1RelayTest, EditsComeBackUnderTheirSelection)
{
    const QString ncca = QString::fromUtf8("NCCA:3C-7A");
    const QString ca0 = QString::fromUtf8("CA0:3A-7A");
    const struct {
        QJsonObject selection;
        const char* member;
        const char* text;
        const char* shown;
    } stores[] = {
        {Selection("7", ncca, "2"), "data.group3.sccLnaMode1", "-2.5", "-2.5"},
        {Selection("7", ncca, "3"), "data.group3.sccLnaMode1", "4.03125", "4.03125"},
        {Selection("7", ncca, "2"), "data.group1.plOffset", "1.5", "1.5"},
        {Selection("3", ca0, "2"), "data.group4.lnaMode6", "12.34", "12.3125"},
        {Selection("3", ca0, "2"), "data.group6.dlFreq", "18100", "18100"},
    };
    for (const auto& s : stores) {
        QJsonObject page = s.selection;
        SetLteMemberValue(page, QLatin1String(s.member), QJsonArray{QLatin1String(s.text)});
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
    }
    for (const auto& s : stores)
        EXPECT_EQ(RxCaShownAt(Get(s.selection), QLatin1String(s.member).mid(5), 0), QLatin1String(s.shown)) << s.member;

    std::uint16_t nccaRoute = 0, ca0Route = 0;
    std::int32_t usage = -1;
    ASSERT_TRUE(Item()->GetRouteInfoByCaBandScenario(7, ncca, &nccaRoute, &usage));
    EXPECT_EQ(usage, 3);
    ASSERT_TRUE(Item()->GetRouteInfoByCaBandScenario(3, ca0, &ca0Route, &usage));
    EXPECT_EQ(usage, 1);
    const QByteArray nccaRecord(reinterpret_cast<const char*>(&Item()->GetRecord(nccaRoute)), 4368);
    EXPECT_EQ(RxCaLe16(nccaRecord, 104 + 12 + 4), -80);
    EXPECT_EQ(RxCaLe16(nccaRecord, 104 + 12 + 6), 129);
    const QByteArray ca0Record(reinterpret_cast<const char*>(&Item()->GetRecord(ca0Route)), 4368);
    EXPECT_EQ(RxCaLe16(ca0Record, 242 + 12), 394);
    EXPECT_EQ(RxCaLe16(ca0Record, 2), 18100);

    // An SCC LNA mode outside the record: the error model, and nothing stored.
    QJsonObject outside = Selection("7", ncca, "6");
    SetLteMemberValue(outside, QString::fromUtf8("data.group3.pccLnaMode0"), QJsonArray{"9"});
    const QByteArray before = Records();
    Core()->SetRxPathlossCalibrationData(ToCompactModelText(outside));
    EXPECT_EQ(Records(), before);
    EXPECT_NE(Core()->GetRxPathlossCalibrationData(ToCompactModelText(outside)).find("SCC LNA mode 6"), std::string::npos);
}

// A CA route index the handset reports beyond the item's 128 route records reads as zeros and is
// never written. The look-up follows the connected handset: the first handset's route list is
// not kept for the next.
TEST_F(LteRxPathLossV1RelayTest, RouteBeyondTheItemReadsAsZerosAndIsNeverWritten)
{
    std::uint16_t first = 0;
    ASSERT_TRUE(Item()->GetRouteInfoByCaBandScenario(3, QString::fromUtf8("CA0:3A-7A"), &first, nullptr));
    EXPECT_FALSE(Item()->GetRouteInfoByCaBandScenario(1, QString::fromUtf8("CA0:1A-3A"), &first, nullptr));
    QByteArray profile = ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    profile.append("CaEntry = 1: 1: 200: 1A-3A\n");
    ResetCapabilityCaches();
    UseProfile(profile.toStdString());
    Connect();
    m_model = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss"))))
                  .object();
    std::uint16_t route = 0;
    std::int32_t usage = -1;
    ASSERT_TRUE(Item()->GetRouteInfoByCaBandScenario(1, QString::fromUtf8("CA0:1A-3A"), &route, &usage))
        << "the route list of the handset now connected";
    ASSERT_EQ(route, 200);
    const QByteArray before = Records();
    QJsonObject page = Selection("1", QString::fromUtf8("CA0:1A-3A"));
    SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"9"});
    SetLteMemberValue(page, QString::fromUtf8("data.group6.dlFreq"), QJsonArray{"9"});
    Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
    EXPECT_EQ(Records(), before);
    const QJsonObject shown = Get(Selection("1", QString::fromUtf8("CA0:1A-3A")));
    EXPECT_EQ(RxCaShownAt(shown, QString::fromUtf8("group1.plOffset"), 0), QString::fromUtf8("0"));
    EXPECT_EQ(RxCaShownAt(shown, QString::fromUtf8("group6.dlFreq"), 0), QString::fromUtf8("0"));
}
