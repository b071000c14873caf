// Every field of the WCDMA calibration pages, each with a value no other field has, goes into the
// item of the page's band and comes back the same: a member stored in another's place, or not at
// all, shows.
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CWcdmaBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "cores/CCoreItemSlot.h"
#include "items/common/ICalItemByL1Operation.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/QtPrinters.h"

namespace {

struct SWcdmaCalPageCase {
    const char* sections;  // the handset's WCDMA capability
    const char* page;
    const char* band;
    CRadioBenchCore::SCalDataFamily (*family)();
    const char* why;      // what the case is about
    QStringList notKept;  // fields the item of this case does not keep
    // Members of narrow ranges (a VM bit) whose fields repeat each other's values.
    QStringList crowded;
    const char* displayMode = nullptr;
    // The item read from the handset first: a page is given the values of a record the handset
    // keeps (the DPD page its PA control level).
    const char* readItem = nullptr;
};

// The MIPI code-word table of one display mode (group 1 decimal, group 2 hexadecimal).
QStringList WcdmaMipiTable(int group)
{
    QStringList fields;
    for (int k = 1; k <= 3; ++k)
        for (int r = 0; r < 3; ++r)
            fields << QString::fromUtf8("group%1.%2%3[%4]")
                          .arg(group)
                          .arg(QLatin1String(group == 1 ? "cw" : "cwHex"))
                          .arg(k)
                          .arg(r);
    return fields;
}

std::vector<SWcdmaCalPageCase> WcdmaCalPageCases()
{
    const char* tx =
        "[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2\nExtBytes = 72: 01\nRxPathLossVersion = none\n"
        "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n";
    const char* dpd =
        "[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2, 20\nExtBytes = 28: 0d 00 06 00\nDpdVersion = 3\n"
        "RxPathLossVersion = none\n[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n";
    return {
        {tx,
         "TPC Profile",
         "1",
         wcdma_families::Tpc,
         "the second TPC generation",
         // A handset without a PA octave-level table (this one) keeps no PA control level.
         {QString::fromUtf8("group1.paControlLevel")},
         {QString::fromUtf8("vm0"), QString::fromUtf8("vm1")}},
        {dpd, "DPD PA Profile", "1", wcdma_families::Dpd, "DPD version 3", {}, {}, nullptr, "CWcdmaDpdV5"},
        // The decimal and the hexadecimal table show the same code words; the display mode says
        // which of them the page sends.
        {dpd,
         "Mipi TPA Profile",
         "2",
         wcdma_families::Mipi,
         "three code words in three rows, decimal",
         WcdmaMipiTable(2),
         {},
         "DEC"},
        {dpd,
         "Mipi TPA Profile",
         "2",
         wcdma_families::Mipi,
         "three code words in three rows, hexadecimal",
         WcdmaMipiTable(1),
         {},
         "HEX"},
        {"[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = 3\n",
         "Path Loss",
         "1",
         wcdma_families::Pathloss,
         "interface 3: the V7 items",
         {}},
        {"[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = 1\n",
         "Path Loss",
         "1",
         wcdma_families::Pathloss,
         "interface 1: the V3 items",
         {}},
        {"[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = 2\n",
         "Path Loss",
         "1",
         wcdma_families::Pathloss,
         "interface 2: the V5 items",
         {}},
        {"[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = none\n",
         "Path Loss",
         "1",
         wcdma_families::Pathloss,
         "the first L1 form",
         {}},
        {"[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = none\nFeatures = Extension, "
         "RxDiversity, "
         "RxPathLossL1, RxPathLossBit3, RxPathLossBit4, RxPathLossBit8, RxLowPower\n",
         "Path Loss",
         "1",
         wcdma_families::Pathloss,
         "the second L1 form",
         {}},
        {"[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = none\nFeatures = Extension, "
         "RxDiversity\n",
         "Path Loss",
         "1",
         wcdma_families::Pathloss,
         "no L1 path loss: the NVRAM items",
         {}},
    };
}

class WcdmaCalPagesTest : public CConnectedTest {
protected:
    // The case's page on its handset, its band (and display mode) selected, through its item's
    // set and get.
    quiltest::SCalRoundTrip RoundTrip(const SWcdmaCalPageCase& c, quiltest::ECalPageValues values)
    {
        CWcdmaBenchCore* core = CWcdmaBenchCore::GetInstance();
        ResetCapabilityCaches();
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n") + c.sections);
        QJsonObject model =
            QJsonDocument::fromJson(QByteArray::fromStdString(core->GetDataModel(QLatin1String(c.page)))).object();
        QMap<QString, QString> selection{{QString::fromUtf8("band"), QLatin1String(c.band)}};
        if (c.displayMode != nullptr)
            selection.insert(QString::fromUtf8("displayMode"), QLatin1String(c.displayMode));
        quiltest::SelectOnCalPage(&model, selection);
        if (c.readItem != nullptr) {
            CCoreItemSlot* slot = core->GetItemSlot(QLatin1String(c.readItem));
            auto* item = slot != nullptr ? dynamic_cast<ICalItemByL1Operation*>(slot->GetObject()) : nullptr;
            EXPECT_NE(item, nullptr) << c.readItem;
            if (item != nullptr)
                EXPECT_EQ(item->UploadFromFlash(), 0) << c.readItem;
        }
        const CRadioBenchCore::SCalDataFamily family = c.family();
        return quiltest::CalPageRoundTrip(
            model, values, [&](const std::string& page) { family.setData(family.core(), page); },
            [&](const std::string& page) { return family.getData(family.core(), page); });
    }
};

TEST_F(WcdmaCalPagesTest, EveryFieldComesBackAsThePageGaveIt)
{
    quiltest::ExpectCalPageCasesBack(
        WcdmaCalPageCases(), quiltest::ECalPageValues::Distinct,
        [this](const SWcdmaCalPageCase& c, quiltest::ECalPageValues values) { return RoundTrip(c, values); });
    // Every page of the core's table with calibration data is a case.
    EXPECT_EQ(quiltest::CalPagesWithoutCase(
                  WcdmaCalPageCases(), CWcdmaBenchCore::PageNames(),
                  [](const QString& page) { return CWcdmaBenchCore::GetInstance()->GetDataModel(page); }),
              QStringList());
}

// Every field at the largest and the smallest value its page takes comes back: a field kept
// narrower than its page's range (a signed byte behind -32 to 31.75) shows.
TEST_F(WcdmaCalPagesTest, EveryFieldAtEachEndOfItsRangeComesBack)
{
    for (const quiltest::ECalPageValues end : {quiltest::ECalPageValues::Maximum, quiltest::ECalPageValues::Minimum})
        quiltest::ExpectCalPageCasesBack(
            WcdmaCalPageCases(), end,
            [this](const SWcdmaCalPageCase& c, quiltest::ECalPageValues values) { return RoundTrip(c, values); });
}

}  // namespace
