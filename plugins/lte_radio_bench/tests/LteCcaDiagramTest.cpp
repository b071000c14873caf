// The CCA RF diagram: the channel plan of the valid bandwidth pairs and the refusal of the
// others, alone and on the page over its picture.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Controller/CLteCcaCalculator.h"
#include "View/Cca/CLteCCADiagram.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Choice indexes: 0 = 6 RB, 2 = 25 RB, 3 = 50 RB, 4 = 75 RB, 5 = 100 RB.
TEST(LteCcaCalculatorTest, WorkedExamplesAndTheRefusedPairs)
{
    // The plan is compared as text, which pins the two decimals along with the values and needs no
    // tolerance for floating point.
    struct SCase {
        int lower;
        int upper;
        int f0;
        const char* plan;  // CCA BW, low edge, high edge, F1, central, gap; "" when refused
    };
    // In each accepted row the CCA bandwidth is the high edge less the low edge: 19598 - 19200 =
    // 398 for the first. An F0 of 0 moves every frequency down by 19300, so the low edge becomes
    // -100 and is not clamped, while bandwidth and gap stay the same. Swapping 25 RB and 100 RB
    // keeps the bandwidth, F1 and gap but moves the edges and the central frequency.
    const SCase cases[] = {
        {5, 5, 19300, "398.00 19200.00 19598.00 19498.00 19399.00 2.00"},
        {2, 5, 19300, "249.50 19267.50 19517.00 19417.00 19396.00 8.00"},
        {5, 2, 19300, "249.50 19200.00 19449.50 19417.00 19321.00 8.00"},
        {3, 5, 19300, "299.00 19245.00 19544.00 19444.00 19397.00 6.00"},
        {4, 4, 19300, "300.00 19225.00 19525.00 19450.00 19375.00 0.00"},
        {4, 5, 19300, "348.50 19222.50 19571.00 19471.00 19398.00 4.00"},
        {5, 5, 0, "398.00 -100.00 298.00 198.00 99.00 2.00"},
        {0, 5, 19300, ""},
        {2, 2, 19300, ""},
        {3, 3, 19300, ""},
        {5, 1, 19300, ""},
    };
    for (const SCase& c : cases) {
        const CLteCcaCalculator::SPlan p = CLteCcaCalculator::Plan(c.lower, c.upper, c.f0);
        const QString text = p.valid ? QStringList{CLteCcaCalculator::Text(p.ccaBandwidth), CLteCcaCalculator::Text(p.lowEdge),
                                                   CLteCcaCalculator::Text(p.highEdge), CLteCcaCalculator::Text(p.f1),
                                                   CLteCcaCalculator::Text(p.central), CLteCcaCalculator::Text(p.gap)}
                                           .join(' ')
                                     : QString();
        EXPECT_EQ(text, QLatin1String(c.plan)) << c.lower << " " << c.upper << " " << c.f0;
    }
    EXPECT_EQ(CLteCcaCalculator::ErrorText(0, 5),
              QString::fromUtf8("It cannot get the CCA BW from combination of UL BW[6 RB] and UL BW[100 RB].\nPlease choose "
                             "the correct UL BW combination."));
}

TEST(LteCcaDiagramPageTest, LabelsFollowTheChoicesOverThePicture)
{
    CLteCCADiagram page;
    // The spy is connected before show() so that it can't miss the signal; the wait below needs a
    // count of exactly 1.
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8("RF Diagram "));
    EXPECT_FALSE(QImage(QString::fromUtf8(":/pic/LteCCACasePic.jpg")).isNull());
    EXPECT_EQ(QImage(QString::fromUtf8(":/pic/LteCCACasePic.jpg")).size(), QSize(596, 255));
    // The result of findChild is used unchecked, so a renamed label crashes the test instead of
    // failing an expectation.
    const auto text = [&page](const char* name) { return page.findChild<QLabel*>(QLatin1String(name))->text(); };
    auto* lower = page.findChild<QComboBox*>(QString::fromUtf8("m_cbUlBw"));
    auto* upper = page.findChild<QComboBox*>(QString::fromUtf8("m_cbUlBwV2"));
    auto* f0 = page.findChild<QSpinBox*>(QString::fromUtf8("m_sbF0"));
    // Nothing computed before the first change.
    EXPECT_EQ(lower->currentText(), QString::fromUtf8("100 RB"));
    EXPECT_EQ(upper->currentText(), QString::fromUtf8("100 RB"));
    // These are the page's starting texts. A computed plan for 100 RB with 100 RB would show
    // 398.00, and a computed width label spaces its unit differently.
    EXPECT_EQ(text("m_lblCCABw"), QString::fromUtf8("300"));
    EXPECT_EQ(text("m_lblUlBw"), QString::fromUtf8("= 200(Unit: 100khz )"));

    // F0 is set first, so the change of the lower choice computes with 19300. The upper choice is
    // still 100 RB, which makes this the {2, 5, 19300} row of the calculator test.
    f0->setValue(19300);
    lower->setCurrentIndex(2);
    const char* const results[] = {"m_lblCCABw", "m_lblFreqLow", "m_lblFreqHigh", "m_lblF1", "m_lblCentFreq", "m_lblFreqGap"};
    QStringList shown;
    for (const char* name : results)
        shown << text(name);
    EXPECT_EQ(shown.join(' '), QString::fromUtf8("249.50 19267.50 19517.00 19417.00 19396.00 8.00"));
    EXPECT_EQ(text("m_lblUlBw"), QString::fromUtf8("= 50 (Unit: 100khz)"));

    // Set up before the change, because the box is expected as soon as setCurrentIndex returns,
    // with no wait in between.
    CMessageBoxRecorder boxes;
    lower->setCurrentIndex(0);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_type, EMessageBoxType_Error);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("CCA Rf Diagram"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, CLteCcaCalculator::ErrorText(0, 5));
    // A refused pair still updates the two width labels, 6 RB being 1.4 MHz or 14 units of 100
    // kHz; the six result labels turn to "Error".
    EXPECT_EQ(text("m_lblUlBw"), QString::fromUtf8("= 14 (Unit: 100khz)"));
    EXPECT_EQ(text("m_lblUlBwV2"), QString::fromUtf8("= 200 (Unit: 100khz)"));
    for (const char* name : results)
        EXPECT_EQ(text(name), QString::fromUtf8("Error")) << name;
    // The lower bandwidth choice has to stay usable after the page's controls are disabled.
    page.DisableControls();
    EXPECT_TRUE(lower->isEnabled());
}

}  // namespace
