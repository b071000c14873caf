// Every field of the GSM calibration pages, each with a value no other field has, goes into the
// item of the page's band (and PCL) and comes back the same: a member stored in another's place,
// or not at all, shows.
#include <cmath>

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/QtPrinters.h"

namespace {

struct SGsmCalPageCase {
    const char* sections;  // the handset's GSM capability
    const char* page;
    CRadioBenchCore::SCalDataFamily (*family)();
    const char* why;
    QStringList notKept;  // fields the item of this case does not keep
    // Decimal members (by the start of their names) the item keeps whole: the page offers them in
    // whole numbers only.
    QStringList whole;
    // Members of narrow ranges (the PCLs of a band) whose fields repeat each other's values.
    QStringList crowded;
};

std::vector<SGsmCalPageCase> GsmCalPageCases()
{
    const char* apc = "[Capability.GSM]\nFeatures = EPSK, ApcExtension, InterslotRamp, ApcPacked\n";
    const char* apcL1 = "[Capability.GSM]\nFeatures = EPSK, ApcExtension, InterslotRamp, ApcPacked, TxByL1\n";
    const char* v3 =
        "[Capability.GSM]\nBands = GSM850, GSM900, DCS1800, PCS1900\n"
        "Features = AFC, PathLoss, PathLossV3, RxPathLossL1, RxLossMiddle, RxLossTlf\nElnaBands = GSM900, DCS1800\n";
    const char* v5 =
        "[Capability.GSM]\nBands = GSM850, GSM900, DCS1800, PCS1900\nFeatures = AFC, PathLoss, RxPathLossL1, V5, "
        "RxLossMiddle\n"
        "TxBytes = 0: 02, 38: 02 03, 44: 02, 50: 01 01, 56: 01, 162: 01, 200: 05, 212: 01\n";
    return {
        {apc, "Inter Slot Ramp", gsm_families::InterSlotRamp, "the inter-slot ramp", {}},
        // Each format keeps one of the two battery compensation tables (3 x 3 or 5 x 5); the page
        // shows that one. The EPSK PCL DACs are whole without the first TX PCL version.
        {apc,
         "GMSK Apc",
         gsm_families::GmskApc,
         "the TX item's format",
         {QString::fromUtf8("group6.*")},
         {},
         {QString::fromUtf8("midPcl")}},
        {apcL1,
         "GMSK Apc",
         gsm_families::GmskApc,
         "the L1 TX format",
         {QString::fromUtf8("group5.*")},
         {},
         {QString::fromUtf8("midPcl")}},
        {apc,
         "EPSK Apc",
         gsm_families::EpskApc,
         "the TX item's format",
         {QString::fromUtf8("group7.*")},
         {QString::fromUtf8("pclDac")},
         {QString::fromUtf8("midPcl")}},
        {apcL1,
         "EPSK Apc",
         gsm_families::EpskApc,
         "the L1 TX format",
         {QString::fromUtf8("group5.*")},
         {QString::fromUtf8("pclDac")},
         {QString::fromUtf8("midPcl")}},
        {apc, "GMSK Graphic", gsm_families::GmskRamp, "the GMSK ramps", {}},
        {apc, "EPSK Graphic", gsm_families::EpskRamp, "the EPSK ramps", {}},
        {"[Capability.GSM]\nFeatures = AFC, PathLoss\n",
         "Rx Pathloss",
         gsm_families::RxPathloss,
         "the first layout",
         {}},
        {"[Capability.GSM]\nFeatures = AFC, PathLoss, RxLossMiddle\n",
         "Rx Pathloss",
         gsm_families::RxPathloss,
         "the middle loss",
         {}},
        {v3, "Rx Pathloss", gsm_families::RxPathloss, "the third layout", {}},
        {v5, "Rx Pathloss", gsm_families::RxPathloss, "V5", {}},
    };
}

class GsmCalPagesTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        CGsmBenchCore::GetInstance()->InitAllItems();
        CConnectedTest::TearDown();
    }

    // The case's page on its handset, DCS1800 selected, through its item's set and get; each box
    // in the steps its decimals show. With the distinct values (once per case), the members the
    // item keeps whole are checked to be offered in whole numbers only.
    quiltest::SCalRoundTrip RoundTrip(const SGsmCalPageCase& c, quiltest::ECalPageValues values)
    {
        CGsmBenchCore* core = CGsmBenchCore::GetInstance();
        ResetCapabilityCaches();
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.MMRF]\nAfcVersion = none\n") +
                    c.sections);
        core->InitAllItems();
        QJsonObject model =
            QJsonDocument::fromJson(QByteArray::fromStdString(core->GetDataModel(QLatin1String(c.page)))).object();
        quiltest::SelectOnCalPage(&model, {{QString::fromUtf8("band"), QString::fromUtf8("DCS1800")}});
        const CRadioBenchCore::SCalDataFamily family = c.family();
        quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTrip(
            model, values, [&](const std::string& page) { family.setData(family.core(), page); },
            [&](const std::string& page) { return family.getData(family.core(), page); });
        if (values == quiltest::ECalPageValues::Distinct)
            for (const quiltest::SCalPageField& f : trip.fields)
                for (const QString& w : c.whole)
                    if (f.member.startsWith(w))
                        EXPECT_TRUE(f.decimals == 0 && f.max == std::floor(f.max))
                            << "decimal: " << f.Name().toStdString();
        return trip;
    }
};

TEST_F(GsmCalPagesTest, EveryFieldComesBackAsThePageGaveIt)
{
    quiltest::ExpectCalPageCasesBack(
        GsmCalPageCases(), quiltest::ECalPageValues::Distinct,
        [this](const SGsmCalPageCase& c, quiltest::ECalPageValues values) { return RoundTrip(c, values); });
    // Every page of the core's table with calibration data is a case.
    EXPECT_EQ(quiltest::CalPagesWithoutCase(
                  GsmCalPageCases(), CGsmBenchCore::PageNames(),
                  [](const QString& page) { return CGsmBenchCore::GetInstance()->GetDataModel(page); }),
              QStringList());
}

// Every field at the largest and the smallest value its page takes comes back: a field kept
// narrower than its page's range shows.
TEST_F(GsmCalPagesTest, EveryFieldAtEachEndOfItsRangeComesBack)
{
    for (const quiltest::ECalPageValues end : {quiltest::ECalPageValues::Maximum, quiltest::ECalPageValues::Minimum})
        quiltest::ExpectCalPageCasesBack(
            GsmCalPageCases(), end,
            [this](const SGsmCalPageCase& c, quiltest::ECalPageValues values) { return RoundTrip(c, values); });
}

}  // namespace
