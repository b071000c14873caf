// The LTE core serves the temperature-coefficient operations by the target's generation: V3
// and V5 targets get their generator, any other is refused with its capability version.
#include <memory>

#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "common/TIniFile.h"
#include "capability/CLteCapability.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// Connects to a target whose capability version the test chooses, and holds the nine ini files
// that the core reads and writes. Tests can change the version and the files independently of each
// other.
class LteTempCoeffCoreTest : public CConnectedTest {
protected:
    void ConnectVersion(int bandInfoVersion, const char* extra = "")
    {
        // Cached capabilities would otherwise still answer with the version of an earlier
        // connection in the same test.
        ResetCapabilityCaches();
        // The extra lines follow the last key of [Capability.LTE], so a text such as "DpdVersion =
        // 3\n" becomes one more key of that section.
        UseProfile("[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = " +
                   std::to_string(bandInfoVersion) + "\nBands = 1, 3\nPrimaryRoutes = 1:10\nTxCaRoutes = 1:1:1\n" + extra);
        Connect();
    }
    // The target file and the eight ADC files, each holding the text.
    void OpenFiles(const QByteArray& text)
    {
        m_target = OpenIni(QString::fromUtf8("target.ini"), text);
        for (int i = 0; i < 8; ++i) {
            m_adc[i] = OpenIni(QString::fromUtf8("adc%1.ini").arg(i), text);
            // The raw pointer must be renewed with each file, since assigning m_adc[i] destroys
            // the file it pointed to before.
            m_adcFiles[i] = m_adc[i].get();
        }
    }
    std::unique_ptr<TIniFile> m_target;
    std::unique_ptr<TIniFile> m_adc[8];
    // Borrowed pointers into m_adc, in the plain array form the core's calls take; m_adc keeps
    // ownership.
    TIniFile* m_adcFiles[8] = {};
};

TEST_F(LteTempCoeffCoreTest, OtherGenerationsAreRefusedWithTheirVersion)
{
    // The files hold matching sections, so the refusals below can only come from the version.
    OpenFiles("[LTE BAND1 TPC]\n[LTE BAND1 RX loss]\n");
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    // The values lie on both sides of the accepted 3 and 4. The V5 in the test names goes with
    // BandInfoVersion 4; a BandInfoVersion of 5 is refused.
    for (int version : {0, 2, 5}) {
        ConnectVersion(version);
        SLteTepmSupportBand bands;
        // Old content is put in first to show that a refusal also clears the result, and does not
        // merely leave it unfilled.
        bands.txSupportBand << "stale";
        bands.isDpdSupported = true;
        EXPECT_EQ(core->GetTempCoeffBandSupportInfo(m_target.get(), m_adcFiles, bands), 1) << version;
        const QString message = QString::fromUtf8("Not support in this modem generation:") + QString::number(version);
        EXPECT_EQ(core->GetTempCoeffMessage(), message);
        EXPECT_TRUE(bands.txSupportBand.isEmpty() && bands.rxSupportBand.isEmpty() && bands.dpdSupportBand.isEmpty());
        EXPECT_FALSE(bands.isDpdSupported);
        // Generating is refused in the same way as the query, with the version at the end of the
        // text, for example "generation:2".
        EXPECT_EQ(core->GenerateTempCoeff(m_adcFiles, m_target.get()), 1) << version;
        EXPECT_EQ(core->GetTempCoeffMessage(), message);
        Disconnect();
    }
}

TEST_F(LteTempCoeffCoreTest, V3AndV5TargetsFindTheirBandsAndGenerate)
{
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    for (int version : {3, 4}) {
        // GenerateTempCoeff writes into the target file, so each version starts with new files;
        // otherwise the second round could find the keys written by the first.
        OpenFiles("[LTE BAND1 TPC]\nPa control pa mode = H,H,M,M,L,L,L,L\n[LTE BAND1 RX loss]\n");
        ConnectVersion(version);
        SLteTepmSupportBand bands;
        // The band query has to come first, because generation works on the bands that it found.
        ASSERT_EQ(core->GetTempCoeffBandSupportInfo(m_target.get(), m_adcFiles, bands), 0)
            << version << core->GetTempCoeffMessage().toStdString();
        // The profile also lists band 3, but the files have no section for it, so only band 1 is
        // reported.
        EXPECT_EQ(bands.txSupportBand, QStringList({"1"})) << version;
        EXPECT_EQ(bands.rxSupportBand, QStringList({"1"})) << version;
        EXPECT_FALSE(bands.isDpdSupported) << version;  // no DPD capability of version 3
        ASSERT_EQ(core->GenerateTempCoeff(m_adcFiles, m_target.get()), 0) << core->GetTempCoeffMessage().toStdString();
        // All ADC files hold the same text, so every difference to the reference file is zero. The
        // list has one value for each of the eight files.
        EXPECT_EQ(m_target->ReadString("LTE BAND1 RX loss", "Temperature Offset", ""),
                  "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000");
        EXPECT_TRUE(m_target->KeyExists("LTE BAND1 TPC", "Tx compensation power detector pa low temperature 8"));
        Disconnect();
    }
}

TEST_F(LteTempCoeffCoreTest, V5TargetsWithDpdVersion3AlsoGetTheDpdLists)
{
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    // The text ends inside [LTE BAND1 DPD], so the gain line appended to it belongs to the DPD
    // section and not to TPC or RX loss.
    const QByteArray sections = "[LTE BAND1 TPC]\nPa control pa mode = H,H,M,M,L,L,L,L\n[LTE BAND1 RX loss]\n[LTE BAND1 DPD]\n";
    OpenFiles(sections + "Pa control pa gain = 0,0,0,10\n");
    // The same BandInfoVersion as in the test before, where DPD was reported as unsupported; the
    // added DpdVersion makes the difference.
    ConnectVersion(4, "DpdVersion = 3\n");
    SLteTepmSupportBand bands;
    ASSERT_EQ(core->GetTempCoeffBandSupportInfo(m_target.get(), m_adcFiles, bands), 0)
        << core->GetTempCoeffMessage().toStdString();
    EXPECT_TRUE(bands.isDpdSupported);
    EXPECT_EQ(bands.dpdSupportBand, QStringList({"1"}));
    ASSERT_EQ(core->GenerateTempCoeff(m_adcFiles, m_target.get()), 0) << core->GetTempCoeffMessage().toStdString();
    EXPECT_EQ(m_target->ReadString("LTE BAND1 DPD", "Tx compensation pa gain pa high temperature 8", ""),
              "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,"
              "0.00000,0.00000");

    // A zero fourth gain fails the generation with the DPD generator's text.
    OpenFiles(sections + "Pa control pa gain = 0,0,0,0\n");
    // The files were replaced while the target stayed connected, so the bands are queried again.
    // This still succeeds, as the zero gain only matters when generating.
    ASSERT_EQ(core->GetTempCoeffBandSupportInfo(m_target.get(), m_adcFiles, bands), 0);
    EXPECT_EQ(core->GenerateTempCoeff(m_adcFiles, m_target.get()), 1);
    // Every file has the zero gain, and the message names ADC3, the file the others are compared
    // with.
    EXPECT_EQ(core->GetTempCoeffMessage(), QString::fromUtf8("LTE BAND1 DPD: [Pa control pa gain] 4th pa gain for ADC3 is ZERO!"));
    Disconnect();
}

TEST_F(LteTempCoeffCoreTest, ARouteOfPathCategory3IsFoundByItsScenario)
{
    ResetCapabilityCaches();
    UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    Connect();
    // The call fills a plain array through a pointer, so the vector is sized to the full capacity
    // beforehand; count then tells how many entries are valid.
    std::vector<SLteCaRouteInfo> routes(static_cast<std::size_t>(kLteCaRouteCapacity));
    int count = 0;
    ASSERT_TRUE(CLteCapability().GetCaBandCombinations(&count, routes.data()));
    // The routes are collected only for the failure output, to show what the profile offered when
    // a case does not match.
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8("%1:%2:%3").arg(routes[std::size_t(i)].band).arg(routes[std::size_t(i)].sectionKind)
                     .arg(QString::fromLatin1(routes[std::size_t(i)].usage));
    struct SCase {
        const char* band;
        const char* category;
        bool ncca;
    };
    // For 3C-7A only band 7 counts, not band 3. The prefix "CA:" is accepted, but not with a space
    // after it. A band that is not a number gives false.
    const SCase cases[] = {
        {"7", "3C-7A", true},        {"7", "CA:3C-7A", true}, {"7", "CA: 3C-7A", false},
        {"3", "3C-7A", false},       {"7", "3A-7A", false},   {"x", "3C-7A", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CLteBenchCore::GetInstance()->IsNccaRouteV1(QLatin1String(c.band), QLatin1String(c.category)), c.ncca)
            << c.band << " " << c.category << " " << names.join(QString::fromUtf8("; ")).toStdString();
}

TEST(LteTestPageNameTest, IdsNameTheirPagesAndNothingOutsideTheTable)
{
    // 15 still has a name, while 16 and -1 lie just outside the table and give an empty name
    // rather than a failure.
    const std::pair<int, const char*> cases[] = {{0, "AFC Control"}, {14, "Temperature ADC"}, {15, "MIPI PA"},
                                                 {16, ""},           {-1, ""}};
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(CLteBenchCore::GetTestPageName(id), QLatin1String(name)) << id;
        // The way back from name to id is checked only for real names, as an empty one belongs to
        // no single page.
        if (*name != '\0')
            EXPECT_EQ(CLteBenchCore::TestPageId(QLatin1String(name)), id);
    }
}

}  // namespace
