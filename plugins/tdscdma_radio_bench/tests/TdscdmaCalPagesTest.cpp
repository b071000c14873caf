// Every field of the TD-SCDMA calibration pages, each with a value no other field has, goes into
// the item of the page's band and comes back the same: a member stored in another's place, or
// not at all, shows.
#include <cmath>

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CTdscdmaBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/model/JsonModelPath.h"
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
    // Decimal members the item keeps whole ("group3.vgaDac"; "group1.*": every one of a group):
    // the page offers them in whole numbers only.
    QStringList whole;
    // Whole dB from -32 to 31 are 64 values for the cells: there cells repeat values of others.
    bool crowded = false;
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
        {l1, "Rx Pathloss", tdscdma_families::Pathloss, {}},
        // Without the extended AGC the item keeps whole dB; without the L1 interface, four modes.
        {nvram, "Rx Pathloss", tdscdma_families::Pathloss, {}, losses, true, TdsExtModeMembers()},
        // The plain item of the same handset, from the four-mode model.
        {"[Capability.TDSCDMA]\nOptionFlags = 0x130\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = "
         "JQD_CAL_agc_ex_r\n",
         "Rx Pathloss",
         tdscdma_families::Pathloss,
         {},
         losses,
         true},
        {"[Capability.TDSCDMA]\nTpcVersion = 1\nTpcFormatVersion = 1\n", "Tpc", tdscdma_families::Tpc, {}},
        {"[Capability.TDSCDMA]\nTpcVersion = 2\nTpcFormatVersion = 2\n[Functions]\nUnsupported = "
         "JQD_CAL_apc_start_ex_r\n",
         "Tpc",
         tdscdma_families::Tpc,
         {},
         {QString::fromUtf8("group3.vgaDac")},
         false,
         TdsPdMembers(8)},
    };
}

class TdscdmaCalPagesTest : public CConnectedTest {};

TEST_F(TdscdmaCalPagesTest, EveryFieldComesBackAsThePageGaveIt)
{
    CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
    for (const STdsCalPageCase& c : TdsCalPageCases()) {
        SCOPED_TRACE(std::string(c.page) + " on " + c.sections);
        ResetCapabilityCaches();
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n") + c.sections);
        QJsonObject model = TdsCalParse(core->GetDataModel(QLatin1String(c.page)));
        QJsonObject config = GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.config.group1")).toObject();
        config.insert(QString::fromUtf8("memberValue"),
                      QJsonObject{{QString::fromUtf8("band"), QString::fromUtf8("2010-2025MHz")}});
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1"), config);
        const QVector<quiltest::SCalPageField> fields = quiltest::CalPageFields(model);
        ASSERT_GT(fields.size(), 20);
        quiltest::CDistinctValues values;
        // The page's own decimals give each box's step: a member kept whole takes whole numbers.
        for (const quiltest::SCalPageField& f : fields) {
            EXPECT_FALSE(TdsCalListed(c.hidden, f)) << "offered: " << f.Name().toStdString();
            if (TdsCalListed(c.whole, f) && f.kind == QLatin1String("pointRange"))
                EXPECT_TRUE(f.decimals == 0 && f.max == std::floor(f.max)) << "decimal: " << f.Name().toStdString();
        }
        const QMap<QString, QString> given = quiltest::SeedCalPage(&model, fields, &values);
        const CRadioBenchCore::SCalDataFamily family = c.family();
        family.setData(family.core(), ToCompactModelText(model));
        const QJsonObject back = TdsCalParse(family.getData(family.core(), ToCompactModelText(model)));
        EXPECT_EQ(quiltest::CalPageDifferences(given, quiltest::CalPageShown(back, fields), c.notKept), QStringList());
        if (!c.crowded)
            EXPECT_EQ(values.Crowded(), QStringList());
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
    CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
    for (const quiltest::ECalPageEnd end : {quiltest::ECalPageEnd::Maximum, quiltest::ECalPageEnd::Minimum}) {
        for (const STdsCalPageCase& c : TdsCalPageCases()) {
            SCOPED_TRACE(std::string(c.page) +
                         (end == quiltest::ECalPageEnd::Maximum ? " at the maxima on " : " at the minima on ") +
                         c.sections);
            ResetCapabilityCaches();
            ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n") + c.sections);
            QJsonObject model = TdsCalParse(core->GetDataModel(QLatin1String(c.page)));
            quiltest::SelectOnCalPage(&model, {{QString::fromUtf8("band"), QString::fromUtf8("2010-2025MHz")}});
            const CRadioBenchCore::SCalDataFamily family = c.family();
            const quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTripAt(
                model, end, [&](const std::string& page) { family.setData(family.core(), page); },
                [&](const std::string& page) { return family.getData(family.core(), page); });
            EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown, c.notKept), QStringList());
        }
    }
}

}  // namespace
