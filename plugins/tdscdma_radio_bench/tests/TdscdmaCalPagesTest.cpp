// Every field of the TD-SCDMA calibration pages, each with a value no other field has, goes into
// the item of the page's band and comes back the same: a member stored in another's place, or
// not at all, shows.
#include <cmath>

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CTdscdmaBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/QtPrinters.h"

namespace {

QJsonObject TdsCalParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

struct STdsCalPageCase {
    const char* sections;  // the handset's TD-SCDMA capability
    const char* page;
    CRadioBenchCore::SCalDataFamily (*family)();
    const char* why;      // what the case is about
    QStringList notKept;  // fields the item of this generation does not keep (the page's default comes back)
    // Decimal members the item keeps whole ("group3.vgaDac"; "group1.*": every one of a group):
    // the page offers them in whole numbers only.
    QStringList whole;
    // Members of narrow ranges whose fields repeat each other's values.
    QStringList crowded;
    // Members the item does not keep, which the page must not offer ("group1.loss4").
    QStringList hidden;
};

bool TdsCalListed(const QStringList& list, const quiltest::SCalPageField& f)
{
    return list.contains(f.group + QLatin1Char('.') + f.member) || list.contains(f.group + QString::fromUtf8(".*"));
}

// The PD compensation of a format-2 handset stays out of its item.
QStringList TdsPdMembers(int compensationGroup)
{
    return {QString::fromUtf8("group1.pdPoint0"), QString::fromUtf8("group1.pdPoint1"),
            QString::fromUtf8("group1.pdPoint2"), QString::fromUtf8("group%1.comp").arg(compensationGroup)};
}

// The NVRAM path-loss item keeps four LNA modes; the 8-level model has rows for the ext modes too.
QStringList TdsExtModeMembers()
{
    QStringList members;
    for (int k = 4; k < 8; ++k)
        members << QString::fromUtf8("group1.loss%1").arg(k) << QString::fromUtf8("group2.loss%1").arg(k);
    return members;
}

std::vector<STdsCalPageCase> TdsCalPageCases()
{
    const char* l1 = "[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = true\n";
    const char* nvram =
        "[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = "
        "JQD_CAL_agc_ex_r\n";
    const QStringList losses = {QString::fromUtf8("group1.*"), QString::fromUtf8("group2.*")};
    return {
        {l1, "Rx Pathloss", tdscdma_families::Pathloss, "the L1 path loss", {}},
        // Without the extended AGC the item keeps whole dB: whole dB from -32 to 31 are 64 values
        // for the cells, which repeat values of others. Without the L1 interface it keeps four
        // modes.
        {nvram,
         "Rx Pathloss",
         tdscdma_families::Pathloss,
         "the NVRAM path loss",
         {},
         losses,
         {QString::fromUtf8("loss")},
         TdsExtModeMembers()},
        // The plain item of the same handset, from the four-mode model.
        {"[Capability.TDSCDMA]\nOptionFlags = 0x130\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = "
         "JQD_CAL_agc_ex_r\n",
         "Rx Pathloss",
         tdscdma_families::Pathloss,
         "the four-mode NVRAM path loss",
         {},
         losses,
         {QString::fromUtf8("loss")}},
        {"[Capability.TDSCDMA]\nTpcVersion = 1\nTpcFormatVersion = 1\n",
         "Tpc",
         tdscdma_families::Tpc,
         "the first TPC format",
         {}},
        {"[Capability.TDSCDMA]\nTpcVersion = 2\nTpcFormatVersion = 2\n[Functions]\nUnsupported = "
         "JQD_CAL_apc_start_ex_r\n",
         "Tpc",
         tdscdma_families::Tpc,
         "the second TPC format",
         {},
         {QString::fromUtf8("group3.vgaDac")},
         {},
         TdsPdMembers(8)},
    };
}

class TdscdmaCalPagesTest : public CConnectedTest {
protected:
    // The case's page on its handset, 2010-2025MHz selected, through its item's set and get; each
    // box in the steps its decimals show. With the distinct values (once per case), the page is
    // checked to offer none of the members the item does not keep, and those it keeps whole in
    // whole numbers only.
    quiltest::SCalRoundTrip RoundTrip(const STdsCalPageCase& c, quiltest::ECalPageValues values)
    {
        CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
        ResetCapabilityCaches();
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n") + c.sections);
        QJsonObject model = TdsCalParse(core->GetDataModel(QLatin1String(c.page)));
        quiltest::SelectOnCalPage(&model, {{QString::fromUtf8("band"), QString::fromUtf8("2010-2025MHz")}});
        const CRadioBenchCore::SCalDataFamily family = c.family();
        quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTrip(
            model, values, [&](const std::string& page) { family.setData(family.core(), page); },
            [&](const std::string& page) { return family.getData(family.core(), page); });
        EXPECT_GT(trip.fields.size(), 20) << c.page << " on " << c.sections;
        if (values == quiltest::ECalPageValues::Distinct)
            for (const quiltest::SCalPageField& f : trip.fields) {
                EXPECT_FALSE(TdsCalListed(c.hidden, f)) << "offered: " << f.Name().toStdString();
                if (TdsCalListed(c.whole, f) && f.kind == QLatin1String("pointRange"))
                    EXPECT_TRUE(f.decimals == 0 && f.max == std::floor(f.max)) << "decimal: " << f.Name().toStdString();
            }
        return trip;
    }
};

TEST_F(TdscdmaCalPagesTest, EveryFieldComesBackAsThePageGaveIt)
{
    quiltest::ExpectCalPageCasesBack(
        TdsCalPageCases(), quiltest::ECalPageValues::Distinct,
        [this](const STdsCalPageCase& c, quiltest::ECalPageValues values) { return RoundTrip(c, values); });
    // Every page of the core's table with calibration data is a case.
    EXPECT_EQ(quiltest::CalPagesWithoutCase(
                  TdsCalPageCases(), CTdscdmaBenchCore::PageNames(),
                  [](const QString& page) { return CTdscdmaBenchCore::GetInstance()->GetDataModel(page); }),
              QStringList());
}

// Every field at the largest and the smallest value its page takes comes back: a field kept
// narrower than its page's range shows.
TEST_F(TdscdmaCalPagesTest, EveryFieldAtEachEndOfItsRangeComesBack)
{
    for (const quiltest::ECalPageValues end : {quiltest::ECalPageValues::Maximum, quiltest::ECalPageValues::Minimum})
        quiltest::ExpectCalPageCasesBack(
            TdsCalPageCases(), end,
            [this](const STdsCalPageCase& c, quiltest::ECalPageValues values) { return RoundTrip(c, values); });
}

}  // namespace
