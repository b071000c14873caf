// The RX path-loss pages alone on a connected handset, offscreen: the loss rows the target's
// layout and capability enable per band (and per path on V5), edits kept across band changes,
// Reset, and Read and Write through the target.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Rx/CGsmPathlossDockWidget.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

const char kTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.MMRF]\nAfcVersion = none\n";
// The third layout; GSM900 and DCS1800 have an external LNA.
const char kV3[] = "[Capability.GSM]\nBands = GSM850, GSM900, DCS1800, PCS1900\n"
                   "Features = AFC, PathLoss, PathLossV3, RxPathLossL1, RxLossMiddle, RxLossTlf\n"
                   "ElnaBands = GSM900, DCS1800\n";
// V5: GSM850 main path HIGH and MID, diversity HIGH only; GSM900 main path LOW only.
const char kV5[] = "[Capability.GSM]\nBands = GSM850, GSM900, DCS1800, PCS1900\n"
                   "Features = AFC, PathLoss, RxPathLossL1, V5, RxLossMiddle\n"
                   "TxBytes = 0: 02, 38: 02 03, 44: 02, 50: 01 01, 56: 01, 162: 01, 200: 05, 206: 00, 212: 01\n";

const QString kMain = QString::fromUtf8("calDataIf_data_group1_memberProperty_arfcn");
const QString kDiversity = QString::fromUtf8("calDataIf_data_group2_memberProperty_arfcn");

class GsmRxPathlossTest : public PageFixture<CRadioBenchPage> {
protected:
    template <typename TPage>
    void Open(const char* gsm)
    {
        m_page.reset();
        ResetCapabilityCaches();
        OpenWith(std::string(kTarget) + gsm, [] { return new TPage; });
    }
    QTableWidget* Table(const QString& name)
    {
        auto* table = m_page->findChild<QTableWidget*>(name);
        EXPECT_NE(table, nullptr) << name.toStdString();
        return table;
    }
    // A row is enabled where its cells are.
    bool RowOn(const QString& table, int row) { return binding::IsTableCellEnabled(Table(table), row, 0); }
    QString Cell(const QString& table, int row, int column)
    {
        return binding::TableCellText(Table(table), row, column);
    }
    void Set(const QString& table, int row, int column, const char* text)
    {
        binding::SetTableCellValue(Table(table), row, column, QLatin1String(text));
    }
    // The band change as a user makes it: the selector gets the focus first.
    void SelectBand(const char* band)
    {
        auto* selector = m_page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_band"));
        ASSERT_NE(selector, nullptr);
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentText(QLatin1String(band));
    }
};

TEST_F(GsmRxPathlossTest, ThirdLayoutSwitchesTheTlfAndElnaRowsByBandAndKeepsEdits)
{
    Open<CGsmPathlossDockWidget>(kV3);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmPathlossDockWidget"));
    ASSERT_EQ(Table(kMain)->rowCount(), 7);
    ASSERT_EQ(Table(kMain)->columnCount(), 12);
    // Write before any Read: the item holds no valid data yet.
    EXPECT_EQ(BoxTitlesOf("m_btnDownload"), QStringList({"Write data to target failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Write data to target failed."));

    ClickAndWait("m_btnUpload");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Read data from target successfully."));
    const struct {
        const char* band;
        bool tlf;
        bool elna;
    } bands[] = {{"GSM850", true, false}, {"GSM900", false, true}, {"DCS1800", false, true}, {"PCS1900", true, false}};
    for (const auto& b : bands) {
        SelectBand(b.band);
        EXPECT_TRUE(RowOn(kMain, 1)) << b.band;
        EXPECT_EQ(RowOn(kMain, 4), b.tlf) << b.band;
        EXPECT_EQ(RowOn(kMain, 5), b.elna) << b.band;
        EXPECT_EQ(RowOn(kMain, 6), b.elna) << b.band;
    }

    // An edit of GSM900 stays with GSM900; Reset zeroes the losses and keeps the ARFCNs.
    SelectBand("GSM900");
    Set(kMain, 0, 3, "975");
    Set(kMain, 2, 3, "-2.375");
    Set(kMain, 5, 1, "1.5");
    SelectBand("GSM850");
    EXPECT_NE(Cell(kMain, 2, 3), QString::fromUtf8("-2.375"));
    SelectBand("GSM900");
    EXPECT_EQ(Cell(kMain, 0, 3), QString::fromUtf8("975"));
    EXPECT_EQ(Cell(kMain, 2, 3), QString::fromUtf8("-2.375"));
    EXPECT_EQ(Cell(kMain, 5, 1), QString::fromUtf8("1.500"));

    ClickAndWait("m_btnDownload");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Write data to target successfully."));
    Button("pushButton")->click();
    EXPECT_EQ(Cell(kMain, 0, 3), QString::fromUtf8("975"));
    EXPECT_EQ(Cell(kMain, 2, 3), QString::fromUtf8("0.000"));
    EXPECT_EQ(Cell(kMain, 6, 11), QString::fromUtf8("0.000"));
    ClickAndWait("m_btnUpload");
    EXPECT_EQ(Cell(kMain, 2, 3), QString::fromUtf8("-2.375"));
    EXPECT_EQ(Cell(kMain, 5, 1), QString::fromUtf8("1.500"));
}

TEST_F(GsmRxPathlossTest, OlderLayoutsShowTheirLossRows)
{
    const struct {
        const char* gsm;
        QStringList losses;
    } cases[] = {
        // The NVRAM item: three losses, the middle and low ones where the target has them.
        {"[Capability.GSM]\nFeatures = AFC, PathLoss, RxLossMiddle\n",
         {"RX Loss", "RX Loss Middle (db)", "RX Loss Low (db)"}},
        {"[Capability.GSM]\nFeatures = AFC, PathLoss\n", {"RX Loss"}},
        // The second layout adds the TLF loss where the target has it.
        {"[Capability.GSM]\nFeatures = AFC, PathLoss, RxPathLossL1, RxLossTlf\n", {"RX Loss", "RX Loss Middle + TLF (db)"}},
        {"[Capability.GSM]\nFeatures = AFC, PathLoss, RxPathLossL1, RxLossMiddle\n",
         {"RX Loss", "RX Loss Middle (db)", "RX Loss Low (db)"}},
    };
    for (const auto& c : cases) {
        Open<CGsmPathlossDockWidget>(c.gsm);
        ASSERT_NE(Table(kMain), nullptr);
        QStringList losses;
        for (int row = 1; row < Table(kMain)->rowCount(); ++row)
            losses << Table(kMain)->verticalHeaderItem(row)->text();
        EXPECT_EQ(losses, c.losses) << c.gsm;
    }
}

TEST_F(GsmRxPathlossTest, V5RowsFollowTheModesOfEachPathAndResetKeepsToItsTable)
{
    Open<CGsmPathlossDockWidgetV5>(kV5);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmPathlossDockWidgetV5"));
    ASSERT_EQ(Table(kMain)->rowCount(), 7);
    ASSERT_EQ(Table(kDiversity)->rowCount(), 7);
    EXPECT_EQ(Table(kMain)->verticalHeaderItem(6)->text(), QString::fromUtf8("BYPASS_LOW"));
    // GSM850: MID (row 3) on the main path only.
    EXPECT_TRUE(RowOn(kMain, 2));
    EXPECT_TRUE(RowOn(kMain, 3));
    EXPECT_TRUE(RowOn(kDiversity, 2));
    EXPECT_FALSE(RowOn(kDiversity, 3));
    EXPECT_FALSE(RowOn(kMain, 5));
    EXPECT_TRUE(RowOn(kDiversity, 0));  // the diversity ARFCNs stay editable

    ClickAndWait("m_btnUpload");
    Set(kMain, 2, 0, "3.125");
    Set(kDiversity, 2, 0, "-1.250");
    SelectBand("GSM900");
    EXPECT_FALSE(RowOn(kMain, 3));
    EXPECT_TRUE(RowOn(kMain, 5));
    EXPECT_FALSE(RowOn(kDiversity, 2));
    EXPECT_NE(Cell(kMain, 2, 0), QString::fromUtf8("3.125"));
    SelectBand("GSM850");
    EXPECT_EQ(Cell(kMain, 2, 0), QString::fromUtf8("3.125"));
    EXPECT_EQ(Cell(kDiversity, 2, 0), QString::fromUtf8("-1.250"));

    Button("pushButton")->click();
    EXPECT_EQ(Cell(kMain, 2, 0), QString::fromUtf8("0.000"));
    EXPECT_EQ(Cell(kDiversity, 2, 0), QString::fromUtf8("-1.250"));
    Button("pushButton_rxd")->click();
    EXPECT_EQ(Cell(kDiversity, 2, 0), QString::fromUtf8("0.000"));
}

}  // namespace
