// Every field of the TD-SCDMA calibration pages, each with a value no other field has, goes into
// the item of the page's band and comes back the same: a member stored in another's place, or
// not at all, shows.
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
    QStringList whole;    // decimal members the item keeps whole ("group3.vgaDac"; "*": every one)
    // Members of narrow ranges whose fields repeat each other's values.
    QStringList crowded;
};

// The PD compensation of a format-2 handset stays out of its item.
QStringList TdsPdFields(int compensationGroup)
{
    QStringList fields = {QString::fromUtf8("group1.pdPoint0"), QString::fromUtf8("group1.pdPoint1"),
                          QString::fromUtf8("group1.pdPoint2")};
    for (int c = 0; c < 15; ++c)
        fields << QString::fromUtf8("group%1.comp[%2]").arg(compensationGroup).arg(c);
    return fields;
}

// The NVRAM path-loss item keeps four LNA modes; the 8-level model shows the ext modes' rows too.
QStringList TdsExtModeLosses()
{
    QStringList fields;
    for (int k = 4; k < 8; ++k) {
        for (int c = 0; c < 15; ++c)
            fields << QString::fromUtf8("group1.loss%1[%2]").arg(k).arg(c);
        for (int c = 0; c < 8; ++c)
            fields << QString::fromUtf8("group2.loss%1[%2]").arg(k).arg(c);
    }
    return fields;
}

std::vector<STdsCalPageCase> TdsCalPageCases()
{
    const char* l1 = "[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = true\n";
    const char* nvram =
        "[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = "
        "JQD_CAL_agc_ex_r\n";
    return {
        {l1, "Rx Pathloss", tdscdma_families::Pathloss, "the L1 path loss", {}},
        // Without the extended AGC the item keeps whole dB: whole dB from -32 to 31 are 64 values
        // for 184 cells, which repeat values of others.
        {nvram,
         "Rx Pathloss",
         tdscdma_families::Pathloss,
         "the NVRAM path loss",
         TdsExtModeLosses(),
         {QString::fromUtf8("*")},
         {QString::fromUtf8("loss")}},
        {"[Capability.TDSCDMA]\nTpcVersion = 1\nTpcFormatVersion = 1\n", "Tpc", tdscdma_families::Tpc,
         "the first TPC format", {}},
        {"[Capability.TDSCDMA]\nTpcVersion = 2\nTpcFormatVersion = 2\n[Functions]\nUnsupported = "
         "JQD_CAL_apc_start_ex_r\n",
         "Tpc",
         tdscdma_families::Tpc,
         "the second TPC format",
         TdsPdFields(8),
         {QString::fromUtf8("group3.vgaDac")}},
    };
}

class TdscdmaCalPagesTest : public CConnectedTest {
protected:
    // The case's page on its handset, 2010-2025MHz selected, through its item's set and get;
    // decimal members in 1/8 dB, those the item keeps whole in whole steps.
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
            [&](const std::string& page) { return family.getData(family.core(), page); },
            [&](const quiltest::SCalPageField& f) {
                return c.whole.contains(QString::fromUtf8("*")) ||
                               c.whole.contains(f.group + QLatin1Char('.') + f.member)
                           ? 1.0
                           : 0.125;
            });
        EXPECT_GT(trip.fields.size(), 20) << c.page << " on " << c.sections;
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
