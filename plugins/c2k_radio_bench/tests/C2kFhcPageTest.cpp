// The C2K FHC page alone, offscreen: the model each interface fits (band classes, RF mode, the
// RX power defaults), Read of the TPC item, PA edits kept across a band change, the run's RSSI
// and power-detector tables, a failed run and a failed or cancelled Import with their boxes.
#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "View/Other/CC2kFhcDockWidget.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr const char* kFhcRssi = "calDataIf_data_group10_memberProperty_rssi0";
constexpr const char* kFhcPd = "calDataIf_data_group11_memberProperty_pd0";

class C2kFhcPageTest : public SelectorPageFixture {
protected:
    void TearDown() override
    {
        CFileDialogMan::SetDialogHook({});
        SelectorPageFixture::TearDown();
    }
    void ShowOn(const char* profile)
    {
        ResetCapabilityCaches();
        Show<CC2kFhcDockWidget>(profile);
    }
    QString Cell(const char* table, int row, int column)
    {
        return binding::TableCellText(m_page->findChild<QTableWidget*>(QLatin1String(table)), row, column);
    }
    QDoubleSpinBox* PaGain(int column)
    {
        return m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group4_memberProperty_paGain%1").arg(column));
    }
};

TEST_F(C2kFhcPageTest, EachInterfaceFitsTheModel)
{
    struct SCase {
        const char* profile;
        QStringList bands;
        bool rfMode;
        int rxPowerSteps;
    };
    const SCase cases[] = {
        {"c2k", {"0", "1", "10"}, true, 7},
        {"c2k-chip3", {"0", "1"}, false, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ShowOn(c.profile);
        EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kFhcDockWidget"));
        QStringList bands;
        for (int i = 0; i < Selector("band")->count(); ++i)
            bands << Selector("band")->itemText(i);
        EXPECT_EQ(bands, c.bands);
        EXPECT_EQ(!Selector("rfMode")->isHidden(), c.rfMode);
        EXPECT_EQ(m_page->findChild<QSpinBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_rxPowerStep"))->value(),
                  c.rxPowerSteps);
        // Column 7 stands leftmost, under "8".
        const QWidget* left = PaGain(7);
        const QWidget* right = PaGain(0);
        EXPECT_LT(left->mapTo(m_page.get(), QPoint()).x(), right->mapTo(m_page.get(), QPoint()).x());
        m_page.reset();
    }
}

TEST_F(C2kFhcPageTest, ReadEditsAcrossBandsAndTheRun)
{
    ShowOn("c2k");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    Choose("band", QString::fromUtf8("0"));
    PaGain(7)->setValue(12.5);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_NE(PaGain(7)->value(), 12.5);
    Choose("band", QString::fromUtf8("0"));
    EXPECT_EQ(PaGain(7)->value(), 12.5);

    // The run: the page goes off, selectors included, until it answers.
    CMessageBoxRecorder boxes;
    Button("m_btnStart")->click();
    EXPECT_FALSE(Selector("band")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 20000));
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Start FHC successfully."));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_TRUE(Selector("band")->isEnabled());
    // Each RSSI is the phone's -62.5 dBm less the step's LNA mode and the RX channel / 1000.
    const QString rssi = Cell(kFhcRssi, 1, 0);
    const double channel = Cell("calDataIf_data_group8_memberProperty_txFreq", 1, 0).toDouble();
    const double lnaMode = -62.5 - rssi.toDouble() - channel / 1000;
    EXPECT_NEAR(lnaMode, std::round(lnaMode), 1e-6) << rssi.toStdString();
    EXPECT_GE(lnaMode, 0);
    EXPECT_LE(lnaMode, 7);
    EXPECT_NE(Cell(kFhcPd, 0, 0).toDouble(), 0.0);

    InjectFaults("QuilCore_C2K_FhcV1=1");
    ClickAndWait("m_btnStart");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Start FHC failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("FHC"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please check the SW stability or connection status"));
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Start FHC failed."));
    EXPECT_EQ(Cell(kFhcRssi, 1, 0), rssi);
}

TEST_F(C2kFhcPageTest, ImportCancelledOrFailed)
{
    ShowOn("c2k");
    struct SCase {
        QString answer;
        const char* title;
        const char* mainText;
        const char* informative;
    };
    const SCase cases[] = {
        {QString(), "Open file", "Please choose the Cal/Ini file...", ""},
        {TempPath(QString::fromUtf8("no/such.cal")), "FHC", "Please check the Cal/INI file or connection status",
         "Load Tpc from file failed."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        CFileDialogMan::SetDialogHook([&c](const CFileDialogMan::SDialogRequest&) { return c.answer; });
        CMessageBoxRecorder boxes;
        ClickAndWait("m_btnLoad");
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QLatin1String(c.mainText));
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(c.informative));
        EXPECT_TRUE(Button("m_btnStart")->isEnabled());
    }
}

}  // namespace
