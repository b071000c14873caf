// Every field of the TD-SCDMA calibration pages, each with a value no other field has, goes into
// the item of the page's band and comes back the same: a member stored in another's place, or
// not at all, shows.
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CTdscdmaBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/binding/JsonModelPath.h"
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
    QStringList notKept;  // fields the item of this generation does not keep (the page's default comes back)
    QStringList whole;    // decimal members the item keeps whole ("group3.vgaDac"; "*": every one)
    // Whole dB from -32 to 31 are 64 values for 184 cells: there cells repeat values of others.
    bool crowded = false;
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
        {l1, "Rx Pathloss", tdscdma_families::Pathloss, {}},
        // Without the extended AGC the item keeps whole dB.
        {nvram, "Rx Pathloss", tdscdma_families::Pathloss, TdsExtModeLosses(), {QString::fromUtf8("*")}, true},
        {"[Capability.TDSCDMA]\nTpcVersion = 1\nTpcFormatVersion = 1\n", "Tpc", tdscdma_families::Tpc, {}},
        {"[Capability.TDSCDMA]\nTpcVersion = 2\nTpcFormatVersion = 2\n[Functions]\nUnsupported = "
         "JQD_CAL_apc_start_ex_r\n",
         "Tpc",
         tdscdma_families::Tpc,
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
        return quiltest::CalPageRoundTrip(
            model, values, [&](const std::string& page) { family.setData(family.core(), page); },
            [&](const std::string& page) { return family.getData(family.core(), page); },
            [&](const quiltest::SCalPageField& f) {
                return c.whole.contains(QString::fromUtf8("*")) ||
                               c.whole.contains(f.group + QLatin1Char('.') + f.member)
                           ? 1.0
                           : 0.125;
            });
    }
};

TEST_F(TdscdmaCalPagesTest, EveryFieldComesBackAsThePageGaveIt)
{
    CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
    for (const STdsCalPageCase& c : TdsCalPageCases()) {
        SCOPED_TRACE(std::string(c.page) + " on " + c.sections);
        const quiltest::SCalRoundTrip trip = RoundTrip(c, quiltest::ECalPageValues::Distinct);
        ASSERT_GT(trip.fields.size(), 20);
        EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown, c.notKept), QStringList());
        if (!c.crowded)
            EXPECT_EQ(trip.crowded, QStringList());
    }
    // Every page of the core's table with calibration data is a case.
    QStringList covered;
    for (const STdsCalPageCase& c : TdsCalPageCases())
        covered << QLatin1String(c.page);
    for (const QString& page : CTdscdmaBenchCore::PageNames()) {
        const QJsonObject model = TdsCalParse(core->GetDataModel(page));
        if (!GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data")).toObject().isEmpty())
            EXPECT_TRUE(covered.contains(page)) << page.toStdString();
    }
}

// Every field at the largest and the smallest value its page takes comes back: a field kept
// narrower than its page's range shows.
TEST_F(TdscdmaCalPagesTest, EveryFieldAtEachEndOfItsRangeComesBack)
{
    for (const quiltest::ECalPageValues end : {quiltest::ECalPageValues::Maximum, quiltest::ECalPageValues::Minimum}) {
        for (const STdsCalPageCase& c : TdsCalPageCases()) {
            SCOPED_TRACE(std::string(c.page) +
                         (end == quiltest::ECalPageValues::Maximum ? " at the maxima on " : " at the minima on ") +
                         c.sections);
            const quiltest::SCalRoundTrip trip = RoundTrip(c, end);
            EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown, c.notKept), QStringList());
        }
    }
}

}  // namespace
