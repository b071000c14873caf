// The WCDMA TPC profile pages alone on a connected handset, offscreen: edits kept across band
// changes (wheel and choice), the two Reset buttons, the PGA fields of the second generation
// following level 0, and Read and Write through the TPC item.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Tx/CWcdmaTpcDockWidget.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr const char* kPaGains = "calDataIf_data_group9_memberProperty_paHighPaGain";
constexpr const char* kPd = "calDataIf_data_group10_memberProperty_compensation";

class WcdmaTpcPageTest : public SelectorPageFixture {
protected:
    template <typename W>
    W* Data(int group, const char* member)
    {
        W* widget = m_page->findChild<W*>(QStringLiteral("calDataIf_data_group%1_memberProperty_").arg(group) +
                                          QLatin1String(member));
        EXPECT_NE(widget, nullptr) << member;
        return widget;
    }
    void Choose(const char* member, const QString& text)
    {
        QComboBox* selector = Selector(member);
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentText(text);
    }
};

TEST_F(WcdmaTpcPageTest, BandEditsStayResetsZeroTheirTablesAndWriteReachesTheItem)
{
    Show<CWcdmaTpcDockWidget>("wcdma-interface1", true);
    EXPECT_EQ(m_page->objectName(), QStringLiteral("CWcdmaTpcDockWidget"));
    ASSERT_EQ(Status("m_btnUpload"), QStringLiteral("Read data from target successfully."));
    auto* table = m_page->findChild<QTableWidget*>(QLatin1String(kPaGains));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 4);  // the UARFCNs and three PA modes
    EXPECT_EQ(table->columnCount(), 14);
    EXPECT_EQ(m_page->findChild<QTableWidget*>(QLatin1String(kPd))->columnCount(), 14);
    EXPECT_EQ(m_page->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group11_memberProperty_tempPowerCompHigh"))
                  ->columnCount(),
              8);

    // Band 1's edits, band 2 by the wheel, back by a choice.
    ASSERT_EQ(Selector("band")->currentText(), QStringLiteral("1"));
    Data<QDoubleSpinBox>(4, "paGain7")->setValue(12.5);
    ASSERT_TRUE(Loss(kPaGains, 1, 0).has_value());
    Loss(kPaGains, 1, 0)->setValue(1.5);
    Wheel("band", true);
    ASSERT_EQ(Selector("band")->currentText(), QStringLiteral("2"));
    Data<QDoubleSpinBox>(4, "paGain7")->setValue(30.25);
    Choose("band", QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain7")->value(), 12.5);
    EXPECT_DOUBLE_EQ(Loss(kPaGains, 1, 0)->value(), 1.5);
    Wheel("band", true);
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain7")->value(), 30.25);

    // Write, spoil the page, Read: the item's band comes back.
    EXPECT_EQ(Status("m_btnDownload"), QStringLiteral("Write data to target successfully."));
    Data<QDoubleSpinBox>(4, "paGain7")->setValue(0);
    EXPECT_EQ(Status("m_btnUpload"), QStringLiteral("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain7")->value(), 30.25);

    // Reset PA gain keeps the UARFCN row; Reset PD zeroes the compensation.
    Loss(kPaGains, 3, 5)->setValue(-2.5);
    Loss(kPd, 0, 2)->setValue(1.25);
    const QString uarfcn = table->item(0, 3) != nullptr ? table->item(0, 3)->text() : QString();
    m_page->findChild<QAbstractButton*>(QStringLiteral("m_btnResetPaGain"))->click();
    EXPECT_DOUBLE_EQ(Loss(kPaGains, 3, 5)->value(), 0.0);
    EXPECT_EQ(table->item(0, 3) != nullptr ? table->item(0, 3)->text() : QString(), uarfcn);
    EXPECT_DOUBLE_EQ(Loss(kPd, 0, 2)->value(), 1.25);
    m_page->findChild<QAbstractButton*>(QStringLiteral("m_btnResetPd"))->click();
    EXPECT_DOUBLE_EQ(Loss(kPd, 0, 2)->value(), 0.0);
}

TEST_F(WcdmaTpcPageTest, TheSecondGenerationsPgaFieldsFollowLevelZero)
{
    UseProfile(ProfileText("wcdma-interface1", "Features = Extension, RxPathLossL1\nExtBytes = 72: 01\n"));
    ShowPage([] { return new CWcdmaTpcDockWidgetV2; });
    EXPECT_EQ(m_page->objectName(), QStringLiteral("CWcdmaTpcDockWidgetV2"));
    Data<QComboBox>(2, "paMode0")->setCurrentText(QStringLiteral("Low"));
    EXPECT_EQ(Data<QLabel>(13, "pga12aPaMode")->text(), QStringLiteral("Low"));
    EXPECT_EQ(Data<QLabel>(13, "pga12bPaMode")->text(), QStringLiteral("Low"));
    Data<QSpinBox>(3, "pRf0")->setValue(-7);
    EXPECT_EQ(Data<QLabel>(13, "pga12aPrf")->text(), QStringLiteral("-7"));
    // Other levels leave the PGA fields alone.
    Data<QComboBox>(2, "paMode3")->setCurrentText(QStringLiteral("Middle"));
    EXPECT_EQ(Data<QLabel>(13, "pga12bPaMode")->text(), QStringLiteral("Low"));
    // The PGA gains travel with the band.
    Data<QDoubleSpinBox>(13, "pga12aPaGain")->setValue(4.5);
    Wheel("band", true);
    Choose("band", QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(13, "pga12aPaGain")->value(), 4.5);
}

}  // namespace
