// The RX path-loss page of the first CA generation on the example CA handset: the band and CA
// category choose the tables (NCCA routes on the second stacked page), an edit is kept while the
// selection moves away by the wheel and back, and the clear buttons zero the screen only.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWheelEvent>
#include "framework/binding/WidgetBinderTable.h"

#include <gtest/gtest.h>

#include <optional>

#include "testsupport/SelectorPageFixture.h"
#include "View/Rx/CLteRxPathLossDockWidgetV1.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

using LteRxPathlossPageFixture = SelectorPageFixture;


constexpr const char* kV1PageMain = "calDataIf_data_group2_memberProperty_lnaMode0";
constexpr const char* kV1PageDiv = "calDataIf_data_group4_memberProperty_lnaMode0";
constexpr const char* kV1PageNccaMain = "calDataIf_data_group3_memberProperty_pccLnaMode0";
constexpr const char* kV1PageNccaDiv = "calDataIf_data_group5_memberProperty_pccLnaMode0";
constexpr const char* kV1PageOffsets = "calDataIf_data_group1_memberProperty_plOffset";

class LteRxPathLossV1PageTest : public LteRxPathlossPageFixture {
protected:
    void SetUp() override
    {
        LteRxPathlossPageFixture::SetUp();
        ResetCapabilityCaches();
        Show<CLteRxPathLossDockWidgetV1>("lte-ca");
        m_stack = m_page->findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
    }
    CLteRxPathLossDockWidgetV1* Page() const { return static_cast<CLteRxPathLossDockWidgetV1*>(m_page.get()); }
    // Chooses an entry as a person does: focus first, then the choice.
    bool Choose(const char* member, const QString& text)
    {
        QComboBox* selector = Selector(member);
        const int index = selector->findText(text);
        if (index < 0)
            return false;
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentIndex(index);
        return selector->currentText() == text;
    }

    QStackedWidget* m_stack = nullptr;
};

}  // namespace

// The CA category chooses the stacked page (an SCC LNA mode change does not); the SCC LNA mode
// is enabled for NCCA categories only.
TEST_F(LteRxPathLossV1PageTest, CategoryChoosesTheTables)
{
    ASSERT_TRUE(m_stack != nullptr);
    EXPECT_EQ(m_stack->currentIndex(), 0);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(Choose("band", QString::fromUtf8("7")));
    ASSERT_TRUE(Choose("caCategory", QString::fromUtf8("NCCA:3C-7A")));
    EXPECT_EQ(m_stack->currentIndex(), 1);
    EXPECT_TRUE(Selector("sccLnaMode")->isEnabled());
    EXPECT_EQ(m_page->findChild<QTableWidget*>(QLatin1String(kV1PageNccaMain))->rowCount(), 12);
    ASSERT_TRUE(Choose("band", QString::fromUtf8("3")));
    ASSERT_TRUE(Choose("caCategory", QString::fromUtf8("CA0:3A-7A")));
    EXPECT_EQ(m_stack->currentIndex(), 0);
    EXPECT_FALSE(Selector("sccLnaMode")->isEnabled());
    EXPECT_EQ(m_page->findChild<QTableWidget*>(QLatin1String(kV1PageMain))->rowCount(), 7);
}

// An edit of the NCCA tables comes back after the SCC LNA mode is wheeled away and back, and
// after the band is wheeled away and back (the band change stores it under its old selection).
TEST_F(LteRxPathLossV1PageTest, EditSurvivesWheelingAwayAndBack)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(Choose("band", QString::fromUtf8("7")));
    ASSERT_TRUE(Choose("caCategory", QString::fromUtf8("NCCA:3C-7A")));
    ASSERT_TRUE(Loss(kV1PageNccaMain, 7, 3).has_value());
    Loss(kV1PageNccaMain, 7, 3)->setValue(-12.5);
    Wheel("sccLnaMode", true);
    ASSERT_EQ(Selector("sccLnaMode")->currentText(), QString::fromUtf8("1"));
    EXPECT_NE(Loss(kV1PageNccaMain, 7, 3)->value(), -12.5);
    Loss(kV1PageNccaMain, 7, 3)->setValue(3.25);
    Wheel("sccLnaMode", false);
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaMain, 7, 3)->value(), -12.5);

    const int band7 = Selector("band")->currentIndex();
    Wheel("band", band7 == 0);
    ASSERT_NE(Selector("band")->currentText(), QString::fromUtf8("7"));
    Wheel("band", band7 != 0);
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("7"));
    ASSERT_TRUE(Choose("caCategory", QString::fromUtf8("NCCA:3C-7A")));
    ASSERT_TRUE(Choose("sccLnaMode", QString::fromUtf8("0")));
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaMain, 7, 3)->value(), -12.5);
    Wheel("sccLnaMode", true);
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaMain, 7, 3)->value(), 3.25);
}

// The clear buttons act on the tables the band and CA category select, also while the other
// stacked page shows; Reset zeroes the eight offsets only; the zeros reach the item with the
// next exchange.
TEST_F(LteRxPathLossV1PageTest, ClearButtonsZeroTheSelectedTables)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(Choose("band", QString::fromUtf8("7")));
    ASSERT_TRUE(Choose("caCategory", QString::fromUtf8("NCCA:3C-7A")));
    for (const char* table : {kV1PageNccaMain, kV1PageNccaDiv, kV1PageMain, kV1PageDiv})
        Loss(table, 0, 0)->setValue(2.5);
    Loss(kV1PageOffsets, 0, 7)->setValue(1.5);
    m_stack->setCurrentIndex(0);
    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnMainPathLossClear"))->click();
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaMain, 0, 0)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kV1PageMain, 0, 0)->value(), 2.5);
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaDiv, 0, 0)->value(), 2.5);
    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnDivPathLossClear"))->click();
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaDiv, 0, 0)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kV1PageDiv, 0, 0)->value(), 2.5);
    EXPECT_DOUBLE_EQ(Loss(kV1PageOffsets, 0, 7)->value(), 1.5);
    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnTempCompClear"))->click();
    EXPECT_DOUBLE_EQ(Loss(kV1PageOffsets, 0, 7)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kV1PageDiv, 0, 0)->value(), 2.5);

    Loss(kV1PageNccaMain, 1, 1)->setValue(6);
    Wheel("sccLnaMode", true);
    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnNccaMainPathLossClear"))->click();
    Wheel("sccLnaMode", false);
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaMain, 1, 1)->value(), 6.0) << "the clear of another SCC LNA mode";
    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnNccaMainPathLossClear"))->click();
    Wheel("sccLnaMode", true);
    Wheel("sccLnaMode", false);
    EXPECT_DOUBLE_EQ(Loss(kV1PageNccaMain, 1, 1)->value(), 0.0) << "the wheel carries the zeros into the item";
}

// A Read chooses the tables of the shown band and category, also when it fails (before its
// error box).
TEST_F(LteRxPathLossV1PageTest, ReadChoosesTheTablesEvenWhenItFails)
{
    ASSERT_TRUE(Choose("band", QString::fromUtf8("7")));
    ASSERT_TRUE(Choose("caCategory", QString::fromUtf8("NCCA:3C-7A")));
    m_stack->setCurrentIndex(0);
    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_LTE_GetCaRxPathLoss=5");
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    EXPECT_EQ(m_stack->currentIndex(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Read data from target failed"));
    InjectFaults("");
    m_stack->setCurrentIndex(0);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_EQ(m_stack->currentIndex(), 1);
    EXPECT_TRUE(Page()->IsNccaShown());
}
