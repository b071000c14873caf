// The WCDMA RX path-loss pages alone on a connected handset, offscreen: edits kept across band,
// temperature-section and power-mode changes (by wheel and by a click and a choice), the gain rows
// each power mode enables, the Reset buttons, and Read and Write through both paths' items.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Rx/CWcdmaPathlossDockWidget.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr const char* kMainOffsets = "calDataIf_data_group1_memberProperty_tempOffset";
constexpr const char* kMainGains = "calDataIf_data_group2_memberProperty_uarfcn";
constexpr const char* kDivGains = "calDataIf_data_group4_memberProperty_uarfcn";

class WcdmaPathlossPageTest : public SelectorPageFixture {
protected:
    QTableWidget* Table(const char* name) { return m_page->findChild<QTableWidget*>(QLatin1String(name)); }
};

TEST_F(WcdmaPathlossPageTest, EditsSurviveBandAndPowerModeChangesAndReachTheTarget)
{
    Show<CWcdmaPathlossDockWidgetV2>("wcdma-interface1", true);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaPathlossDockWidgetV2"));
    EXPECT_EQ(m_page->findChild<QLabel*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_rxBandLabel"))->text(),
              QString::fromUtf8("1 2 3 4 5 8 19 "));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    QTableWidget* main = Table(kMainGains);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->rowCount(), 8);  // the UARFCNs and seven gain modes
    EXPECT_EQ(main->columnCount(), 15);
    EXPECT_EQ(Table(kMainOffsets)->columnCount(), 8);
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("1"));
    ASSERT_EQ(Selector("powerModeM")->currentText(), QString::fromUtf8("HPM (B1)"));

    // Band 1's edits, band 2 by the wheel, its own edits, back and forth.
    ASSERT_TRUE(Loss(kMainGains, 1, 0).has_value());
    Loss(kMainGains, 1, 0)->setValue(-12.5);
    Loss(kDivGains, 2, 3)->setValue(1.25);
    const int before = m_page->ExchangeCount();
    Wheel("band", true);
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("2"));
    EXPECT_GT(m_page->ExchangeCount(), before);
    EXPECT_EQ(Selector("powerModeM")->currentText(), QString::fromUtf8("HPM (B2)"));
    EXPECT_NE(Loss(kMainGains, 1, 0)->value(), -12.5);
    Loss(kMainGains, 1, 0)->setValue(3.75);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 1, 0)->value(), -12.5);
    EXPECT_DOUBLE_EQ(Loss(kDivGains, 2, 3)->value(), 1.25);
    Wheel("band", true);
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 1, 0)->value(), 3.75);

    // The LPM slice of band 2 is a table of its own.
    Loss(kMainGains, 2, 1)->setValue(2.5);
    Choose("powerModeM", QString::fromUtf8("LPM (B2)"));
    EXPECT_NE(Loss(kMainGains, 2, 1)->value(), 2.5);
    Choose("powerModeM", QString::fromUtf8("HPM (B2)"));
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 2, 1)->value(), 2.5);

    // Write stores the shown slice with the others; a Read after changing the page brings them back.
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    Loss(kMainGains, 1, 0)->setValue(0);
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 1, 0)->value(), 3.75);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 1, 0)->value(), -12.5);

    // Main Reset zeroes the main offsets and losses, not the UARFCNs nor the diversity path.
    Loss(kMainOffsets, 0, 2)->setValue(0.5);
    const QString uarfcn = main->item(0, 0) != nullptr ? main->item(0, 0)->text() : QString();
    m_page->findChild<QAbstractButton*>(QString::fromUtf8("m_btnMainReset"))->click();
    EXPECT_DOUBLE_EQ(Loss(kMainOffsets, 0, 2)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 1, 0)->value(), 0.0);
    EXPECT_EQ(main->item(0, 0) != nullptr ? main->item(0, 0)->text() : QString(), uarfcn);
    EXPECT_DOUBLE_EQ(Loss(kDivGains, 2, 3)->value(), 1.25);
}

TEST_F(WcdmaPathlossPageTest, EachPowerModeEnablesTheGainRowsOfTheBandsCapability)
{
    // Band 1: three HPM loss modes, two more than 3 in LPM.
    UseProfile(ProfileText("wcdma-interface1", "RxBandCapability = 1: 0 0 3 2 0 0\n"));
    ShowPage([] { return new CWcdmaPathlossDockWidgetV2; });
    const auto enabledRows = [this] {
        int rows = 0;
        for (int row = 1; row < Table(kMainGains)->rowCount(); ++row)
            rows += Loss(kMainGains, row, 0).has_value() && Loss(kMainGains, row, 0)->isEnabled() ? 1 : 0;
        return rows;
    };
    Choose("powerModeM", QString::fromUtf8("HPM (B1)"));
    EXPECT_EQ(enabledRows(), 3);
    Choose("powerModeM", QString::fromUtf8("LPM (B1)"));
    EXPECT_EQ(enabledRows(), 5);
}

TEST_F(WcdmaPathlossPageTest, AFailedReadKeepsTheShownSliceAndNamesItsBox)
{
    Show<CWcdmaPathlossDockWidgetV2>("wcdma-interface1");
    Loss(kMainGains, 1, 0)->setValue(-1.5);
    InjectFaults("QuilCore_WCDMA_GetGroupV3=3");
    CMessageBoxRecorder boxes;
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Read data from target failed"));
    EXPECT_DOUBLE_EQ(Loss(kMainGains, 1, 0)->value(), -1.5);
}

// The first two layouts: each table keeps its band's edits; the NVRAM page's temperature sections
// are slices of their own and its Reset zeroes the losses, not the UARFCNs.
TEST_F(WcdmaPathlossPageTest, TheNvramAndFirstL1PagesKeepEachSlicesEdits)
{
    struct SCase {
        const char* profile;
        bool nvram;
        const char* mainTable;
        const char* divTable;
        int mainRows;
    };
    const SCase cases[] = {
        {"wcdma-nvram", true, "calDataIf_data_group1_memberProperty_highLoss", "calDataIf_data_group3_memberProperty_highLoss", 4},
        {"wcdma-l1-first", false, "calDataIf_data_group2_memberProperty_uarfcn", "calDataIf_data_group4_memberProperty_uarfcn", 5},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        if (c.nvram)
            Show<CWcdmaPathlossDockWidget>(c.profile, true);
        else
            Show<CWcdmaPathlossDockWidgetV1>(c.profile, true);
        ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
        ASSERT_NE(Table(c.mainTable), nullptr);
        EXPECT_EQ(Table(c.mainTable)->rowCount(), c.mainRows);
        EXPECT_EQ(Table(c.mainTable)->columnCount(), 15);
        Loss(c.mainTable, 1, 4)->setValue(-6.25);
        Loss(c.divTable, 2, 0)->setValue(2.5);
        Wheel("band", true);
        EXPECT_NE(Loss(c.mainTable, 1, 4)->value(), -6.25);
        Choose("band", QString::fromUtf8("1"));
        EXPECT_DOUBLE_EQ(Loss(c.mainTable, 1, 4)->value(), -6.25);
        EXPECT_DOUBLE_EQ(Loss(c.divTable, 2, 0)->value(), 2.5);
        if (c.nvram) {
            // Another temperature section: another main table, the same diversity table.
            Choose("rxMainTempSelect", QString::fromUtf8("5"));
            EXPECT_NE(Loss(c.mainTable, 1, 4)->value(), -6.25);
            EXPECT_DOUBLE_EQ(Loss(c.divTable, 2, 0)->value(), 2.5);
            Choose("rxMainTempSelect", QString::fromUtf8("3"));
            EXPECT_DOUBLE_EQ(Loss(c.mainTable, 1, 4)->value(), -6.25);
            const QString uarfcn = Table(c.mainTable)->item(0, 4) ? Table(c.mainTable)->item(0, 4)->text() : QString();
            m_page->findChild<QAbstractButton*>(QString::fromUtf8("pushButton"))->click();
            EXPECT_DOUBLE_EQ(Loss(c.mainTable, 1, 4)->value(), 0.0);
            EXPECT_EQ(Table(c.mainTable)->item(0, 4) ? Table(c.mainTable)->item(0, 4)->text() : QString(), uarfcn);
            EXPECT_DOUBLE_EQ(Loss(c.divTable, 2, 0)->value(), 2.5);
        }
        EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        m_page.reset();
        Disconnect();
        ResetCapabilityCaches();
    }
}

// A Write whose diversity item fails while the main item succeeds reports the main item's success,
// and the diversity item's failure is logged.
TEST_F(WcdmaPathlossPageTest, AWriteReportsTheMainItemAndLogsEachItemsResult)
{
    Show<CWcdmaPathlossDockWidget>("wcdma-nvram");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    quilsim::ClearJournal();
    ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    // The first call that writes a diversity record, by its function's count.
    std::string function;
    int nth = 0;
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (!function.empty() && entry.function != function)
            continue;
        if (entry.detail.find("PATHLOSS2") != std::string::npos) {
            function = entry.function;
            break;
        }
    }
    ASSERT_FALSE(function.empty());
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function == function)
            ++nth;
        if (entry.function == function && entry.detail.find("PATHLOSS2") != std::string::npos)
            break;
    }
    InjectFaults(function + "=3@" + std::to_string(nth));
    CLogCapture log(QString::fromUtf8("quil.framework.shell.debug=true"));
    CMessageBoxRecorder boxes;
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    const QString diversity = QString::fromUtf8("calibration data item: WCDMA RX Path Loss RX Diversity Path Loss ");
    const QStringList lines = log.Lines().filter(diversity);
    ASSERT_EQ(lines.size(), 1) << log.Lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(lines.at(0).contains(diversity + QString::fromUtf8("0 "))) << lines.at(0).toStdString();
    EXPECT_TRUE(log.HasContaining(QString::fromUtf8("calibration data item: WCDMA RX Path Loss RX Path Loss 0")));
}

}  // namespace
