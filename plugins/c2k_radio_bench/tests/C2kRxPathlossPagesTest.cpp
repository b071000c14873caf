// The C2K RX path-loss pages alone on a connected handset, offscreen: the path group boxes each
// handset shows, edits kept across band class, temperature index and power mode changes (by a
// click and a choice, and by the wheel), Reset, Read and Write through the item, the whole page
// off while a transfer runs, and a failed Read's box.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Rx/CC2kRxPathlossDockWidget.h"
#include "tests/C2kPageTestSupport.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr const char* kMainTemps = "calDataIf_data_group1_memberProperty_tempCelsius";
constexpr const char* kDivTemps = "calDataIf_data_group2_memberProperty_tempCelsius";
constexpr const char* kMainLoss = "calDataIf_data_group4_memberProperty_lna0";
constexpr const char* kDivLoss = "calDataIf_data_group5_memberProperty_lna0";
constexpr const char* kSecondLoss = "calDataIf_data_group6_memberProperty_lna0";

class C2kRxPathlossPagesTest : public C2kSelectorPageFixture {
protected:
    static std::string Profile(const char* profile, const char* from = nullptr, const char* to = nullptr)
    {
        return C2kProfileWith(ProfileText(profile), from, to);
    }
    QString Cell(const char* table, int row, int column)
    {
        return binding::TableCellText(Table(table), row, column);
    }
    bool Shown(const char* member)
    {
        auto* box = m_page->findChild<QGroupBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_%1_caption")
                                                      .arg(QLatin1String(member)));
        EXPECT_NE(box, nullptr) << member;
        return box != nullptr && !box->isHidden();
    }
};

// Which path boxes each handset shows, and the tables' rows and columns.
TEST_F(C2kRxPathlossPagesTest, EachHandsetShowsItsPathsTables)
{
    struct SCase {
        const char* name;
        bool v0;
        std::string profile;
        bool diversity;
        bool second;
        int tempRows;
    };
    const SCase cases[] = {
        {"two diversity paths", false, Profile("c2k"), true, true, 1},
        {"one diversity path", false, Profile("c2k", "PathLossWord = 2", "PathLossWord = 1"), true, false, 1},
        {"no diversity", false, Profile("c2k", "RxDiversityBands = 0, 1", "RxDiversityBands ="), false, false, 1},
        {"chip type 3", true, Profile("c2k-chip3"), true, false, 2},
        {"chip type 3 without diversity", true, Profile("c2k-chip3", "RxDiversityBands = 1", "RxDiversityBands ="),
         false, false, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.v0)
            ShowOnText<CC2kRxPathlossDockWidgetV0>(c.profile);
        else
            ShowOnText<CC2kRxPathlossDockWidgetV3>(c.profile);
        EXPECT_EQ(m_page->objectName(), QLatin1String(c.v0 ? "CC2kRxPathlossDockWidgetV0" : "CC2kRxPathlossDockWidgetV3"));
        EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("RX PathLoss"));
        EXPECT_EQ(Shown("diversityPath"), c.diversity);
        if (!c.v0)
            EXPECT_EQ(Shown("secondPath"), c.second);
        EXPECT_EQ(Selector("tempIndex") != nullptr, !c.v0);
        EXPECT_EQ(Selector("powerMode") != nullptr, !c.v0);
        ASSERT_NE(Table(kMainLoss), nullptr);
        EXPECT_EQ(Table(kMainLoss)->rowCount(), 9);  // the channels and eight LNA modes
        EXPECT_EQ(Table(kMainLoss)->columnCount(), 16);
        EXPECT_EQ(Table(kDivTemps)->rowCount(), c.tempRows);
        EXPECT_EQ(Table(kDivTemps)->columnCount(), 8);
        EXPECT_EQ(Table(kMainLoss)->verticalHeaderItem(8)->text(), QString::fromUtf8("LNA Mode 7"));
        EXPECT_EQ(Selector("band")->count(), c.v0 ? 2 : 3) << "band classes";
        m_page.reset();
    }
}

TEST_F(C2kRxPathlossPagesTest, EditsStayWithTheirSliceAndReachTheTarget)
{
    ShowOn<CC2kRxPathlossDockWidgetV3>("c2k");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("0"));
    ASSERT_TRUE(Loss(kMainLoss, 1, 0).has_value());
    Loss(kMainLoss, 1, 0)->setValue(-12.5);
    Loss(kSecondLoss, 8, 15)->setValue(3.25);

    // Another temperature index, another power mode, another band class: each its own slice.
    Choose("tempIndex", QString::fromUtf8("5"));
    EXPECT_NE(Loss(kMainLoss, 1, 0)->value(), -12.5);
    Loss(kMainLoss, 1, 0)->setValue(7.5);
    Choose("powerMode", QString::fromUtf8("LPM"));
    EXPECT_NE(Loss(kMainLoss, 1, 0)->value(), 7.5);
    Choose("powerMode", QString::fromUtf8("HPM"));
    EXPECT_DOUBLE_EQ(Loss(kMainLoss, 1, 0)->value(), 7.5);
    Choose("tempIndex", QString::fromUtf8("3"));
    EXPECT_DOUBLE_EQ(Loss(kMainLoss, 1, 0)->value(), -12.5);
    Wheel("band", true);  // no click first: the wheel takes the snapshot
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("1"));
    Loss(kDivLoss, 2, 4)->setValue(-1.75);
    Choose("band", QString::fromUtf8("0"));
    EXPECT_DOUBLE_EQ(Loss(kSecondLoss, 8, 15)->value(), 3.25);
    EXPECT_NE(Loss(kDivLoss, 2, 4)->value(), -1.75);

    // Write stores every slice; a Read after changing the page brings them back.
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    Loss(kMainLoss, 1, 0)->setValue(0);
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Loss(kMainLoss, 1, 0)->value(), -12.5);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Loss(kDivLoss, 2, 4)->value(), -1.75);
}

TEST_F(C2kRxPathlossPagesTest, ResetZeroesTheLossesOfEveryPathAndKeepsChannelsAndTemperatures)
{
    struct SCase {
        const char* name;
        bool v0;
        std::string profile;
        QList<const char*> lossTables;
        QList<const char*> compTables;  // their second row zeroed too
    };
    const SCase cases[] = {
        {"V3, second path hidden", false, Profile("c2k", "PathLossWord = 2", "PathLossWord = 1"),
         {kMainLoss, kDivLoss, kSecondLoss}, {}},
        {"V0, diversity hidden", true, Profile("c2k-chip3", "RxDiversityBands = 1", "RxDiversityBands ="),
         {kMainLoss, kDivLoss}, {kMainTemps, kDivTemps}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.v0)
            ShowOnText<CC2kRxPathlossDockWidgetV0>(c.profile);
        else
            ShowOnText<CC2kRxPathlossDockWidgetV3>(c.profile);
        for (const char* table : c.lossTables) {
            ASSERT_TRUE(Loss(table, 3, 2).has_value()) << table;
            Loss(table, 3, 2)->setValue(4.5);
            binding::SetTableCellValue(Table(table), 0, 2, QString::fromUtf8("77"));
        }
        for (const char* table : c.compTables)
            Loss(table, 1, 6)->setValue(-2.5);
        binding::SetTableCellValue(Table(kMainTemps), 0, 1, QString::fromUtf8("55"));
        Button("m_btnReset")->click();
        for (const char* table : c.lossTables) {
            EXPECT_DOUBLE_EQ(Loss(table, 3, 2)->value(), 0.0) << table;
            EXPECT_EQ(Cell(table, 0, 2), QString::fromUtf8("77")) << table;
        }
        for (const char* table : c.compTables)
            EXPECT_DOUBLE_EQ(Loss(table, 1, 6)->value(), 0.0) << table;
        EXPECT_EQ(Cell(kMainTemps, 0, 1), QString::fromUtf8("55"));
        m_page.reset();
    }
}

TEST_F(C2kRxPathlossPagesTest, TheOldestPagesBandSliceHoldsBothPathsAndTheirCompensation)
{
    ShowOn<CC2kRxPathlossDockWidgetV0>("c2k-chip3");
    ASSERT_EQ(Selector("band")->count(), 2);
    Loss(kDivTemps, 1, 7)->setValue(1.5);
    Loss(kDivLoss, 5, 9)->setValue(-3.5);
    Wheel("band", true);
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("1"));
    EXPECT_NE(Loss(kDivTemps, 1, 7)->value(), 1.5);
    Choose("band", QString::fromUtf8("0"));
    EXPECT_DOUBLE_EQ(Loss(kDivTemps, 1, 7)->value(), 1.5);
    EXPECT_DOUBLE_EQ(Loss(kDivLoss, 5, 9)->value(), -3.5);
}

// While a transfer runs the selectors and Reset are off with the buttons; a failed Read shows
// its box and keeps what the page shows.
TEST_F(C2kRxPathlossPagesTest, ATransferHoldsThePageAndAFailedReadKeepsTheSlice)
{
    ShowOn<CC2kRxPathlossDockWidgetV3>("c2k");
    // A Write sends what a Read brought.
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    Loss(kMainLoss, 2, 3)->setValue(-6.25);
    Button("m_btnDownload")->click();
    EXPECT_TRUE(m_page->IsBusy());
    EXPECT_FALSE(Selector("band")->isEnabled());
    EXPECT_FALSE(Button("m_btnReset")->isEnabled());
    EXPECT_FALSE(Button("m_btnUpload")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    EXPECT_TRUE(Selector("band")->isEnabled());
    EXPECT_TRUE(Button("m_btnReset")->isEnabled());

    Loss(kMainLoss, 2, 3)->setValue(8.0);
    InjectFaults("QuilCore_C2K_GetPathLossV1=1");
    CMessageBoxRecorder boxes;
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("RxPathloss"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please check the SW stability or connection status"));
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Upload RxPathloss from flash failed."));
    EXPECT_DOUBLE_EQ(Loss(kMainLoss, 2, 3)->value(), 8.0);
}

// The diversity path is the handset's on the band classes of its diversity mask only: there its
// box is on and a loss typed into it reaches the handset (its record changes at that loss alone,
// and a new Read shows it); on another band class the box is off, as the item neither reads nor
// writes that path there (what was typed never arrived).
TEST_F(C2kRxPathlossPagesTest, TheDiversityPathIsOfferedOnTheBandClassesThatHoldIt)
{
    struct SCase {
        const char* name;
        bool v0;
        std::string profile;  // diversity on band class 1 alone
    };
    const SCase cases[] = {
        {"chip type 3", true, Profile("c2k-chip3")},
        {"version 1", false, Profile("c2k", "RxDiversityBands = 0, 1", "RxDiversityBands = 1")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto show = [&] {
            m_page.reset();
            if (c.v0)
                ShowOnText<CC2kRxPathlossDockWidgetV0>(c.profile);
            else
                ShowOnText<CC2kRxPathlossDockWidgetV3>(c.profile);
            EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
        };
        show();
        ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("0"));
        EXPECT_FALSE(Table(kDivLoss)->isEnabled());
        EXPECT_FALSE(Table(kDivTemps)->isEnabled());
        EXPECT_FALSE(heldedit::TypeIntoCell(Table(kDivLoss), 3, 2, QString::fromUtf8("4.5")));
        EXPECT_TRUE(Table(kMainLoss)->isEnabled());

        Choose("band", QString::fromUtf8("1"));
        ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("1"));
        ASSERT_TRUE(Table(kDivLoss)->isEnabled());
        ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        const quilsim::HeldState before = quilsim::ReadHeldState(StateDir().toStdString());
        ASSERT_TRUE(heldedit::TypeIntoCell(Table(kDivLoss), 3, 2, QString::fromUtf8("4.5")));
        ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        EXPECT_EQ(heldedit::OneFieldChanged(heldedit::Changes(before, quilsim::ReadHeldState(StateDir().toStdString())), 8),
                  std::string());
        show();
        Choose("band", QString::fromUtf8("1"));
        EXPECT_EQ(Cell(kDivLoss, 3, 2), QString::fromUtf8("4.50000"));
        Choose("band", QString::fromUtf8("0"));
        EXPECT_FALSE(Table(kDivLoss)->isEnabled());
    }
}

}  // namespace
