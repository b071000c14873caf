// The C2K transmit profile pages (TPC of both layouts, DPD, MIPI) alone on a connected handset,
// offscreen: the rows each interface and capability shows, edits kept with their band class, RF
// mode and temperature index (band record and table index) and moved by Write and Read, the
// Reset buttons, the MIPI code words in decimal and hexadecimal, and failed transfers.
#include <cstring>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Rx/CC2kRxPathlossDockWidget.h"
#include "View/Tx/CC2kDpdDockWidgetV3.h"
#include "View/Tx/CC2kMipiDockWidget.h"
#include "View/Tx/CC2kTpcDockWidget.h"
#include "framework/binding/WidgetBinderCells.h"
#include "framework/gui/CFileDialogMan.h"
#include "items/c2k/CC2kTpc.h"
#include "tests/C2kPageTestSupport.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

// The DPD page and the oldest TPC layout name their PA gain table the same way, so their tests
// look it up with this constant too. Row 0 holds the channels and the gains start at row 1.
constexpr const char* kTpcPaGain = "calDataIf_data_group8_memberProperty_paGainLevel0";
// The shape behind this name depends on the page: the tests fill three rows of sixteen columns on
// CC2kTpcDockWidgetV3, but on CC2kTpcDockWidgetV0 it has four rows of eight columns, with the
// temperatures in row 0.
constexpr const char* kTpcPd = "calDataIf_data_group9_memberProperty_paHighPd";
constexpr const char* kTpcTemps = "calDataIf_data_group11_memberProperty_tempCelsius";

// Adds lookups by data group and member to the base fixture, which holds the page in m_page. Both
// search that page, so a test must call ShowOn before it uses them.
class C2kProfilePagesTest : public C2kSelectorPageFixture {
protected:
    // Finds a child widget by the object name built from its group and member: Data<QSpinBox>(5,
    // "dc2dcLevel0") looks for "calDataIf_data_group5_memberProperty_dc2dcLevel0". The group
    // number belongs to one page layout, so the same number can mean another record on another
    // page.
    template <typename T>
    T* Data(int group, const char* member)
    {
        // EXPECT_NE is used because the function returns a value, and the ASSERT macros work only
        // in functions returning void. A wrong name or widget type is reported with the member and
        // null goes back to the caller.
        T* widget = m_page->findChild<T*>(QString::fromUtf8("calDataIf_data_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)));
        EXPECT_NE(widget, nullptr) << member;
        return widget;
    }
    // Judges a row by its caption label. isHidden() tells whether the label itself was hidden and
    // stays false when only a parent is not on screen, so the answer does not depend on which part
    // of the page is in view.
    bool RowShown(int group, const char* label)
    {
        return !Data<QLabel>(group, (std::string(label) + "_caption").c_str())->isHidden();
    }
};

// The rows of each interface: the PA gain table's rows by layout, the DC-DC HT and LT rows by the
// capability bit.
TEST_F(C2kProfilePagesTest, EachHandsetShowsItsRows)
{
    // One handset to try and the rows it must give. from and to are a piece of profile text and
    // its replacement; both are null when the profile is used as it stands.
    struct SCase {
        const char* name;
        const char* profile;
        const char* from;
        const char* to;
        int paGainRows;
        const char* lastRow;
        bool dcdcRows;
    };
    // 0x0E and 0x06 differ in the bit 0x08 alone, so the first two cases have the same layout and
    // nine PA gain rows and differ only in the DC-DC rows. Nine rows are the channel row plus
    // eight levels, the last being level 7; V2 has the channel row plus three.
    const SCase cases[] = {
        {"V3 with the DC-DC records", "c2k", nullptr, nullptr, 9, "PA Control Level 7", true},
        {"V3 without them", "c2k", "CheckWord = 0x0E", "CheckWord = 0x06", 9, "PA Control Level 7", false},
        {"V2", "c2k-older", nullptr, nullptr, 4, "PA Low Mode (dB)", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOn<CC2kTpcDockWidgetV3>(c.profile, c.from, c.to);
        EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kTpcDockWidgetV3"));
        EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("TPC Profile"));
        ASSERT_NE(Table(kTpcPaGain), nullptr);
        EXPECT_EQ(Table(kTpcPaGain)->rowCount(), c.paGainRows);
        EXPECT_EQ(Table(kTpcPaGain)->columnCount(), 16);
        EXPECT_EQ(Table(kTpcPaGain)->verticalHeaderItem(0)->text(), QString::fromUtf8("Channel"));
        EXPECT_EQ(Table(kTpcPaGain)->verticalHeaderItem(c.paGainRows - 1)->text(), QLatin1String(c.lastRow));
        EXPECT_EQ(Table(kTpcPd)->rowCount(), 3);
        EXPECT_EQ(Table(kTpcTemps)->columnCount(), 8);
        EXPECT_EQ(RowShown(12, "dc2dcLevelHTLabel"), c.dcdcRows);
        EXPECT_EQ(RowShown(13, "dc2dcLevelLTLabel"), c.dcdcRows);
        // The caption and the spin boxes are separate widgets, so the box is checked as well: a
        // row that lost only its caption would pass the two checks above.
        EXPECT_EQ(!Data<QSpinBox>(12, "dc2dcLevelHT0")->isHidden(), c.dcdcRows);
        EXPECT_EQ(Selector("band")->count(), 3) << "band classes";
        m_page.reset();
    }
}

// Before any Read a band change shows the page as it opened; a box or cell typed into at the band
// left sends what it shows now, not the typed value: on every layout of the TPC pages.
TEST_F(C2kProfilePagesTest, BeforeAnyReadEveryBoxAndCellSendsWhatABandChangeShows)
{
    for (const char* profile : {"c2k", "c2k-older", "c2k-chip3"}) {
        SCOPED_TRACE(profile);
        // The names are compared by content, because == on two const char* would compare
        // addresses. This profile is the one shown with the V0 page class; the other two share the
        // V3 class.
        if (std::strcmp(profile, "c2k-chip3") == 0)
            ShowOn<CC2kTpcDockWidgetV0>(profile);
        else
            ShowOn<CC2kTpcDockWidgetV3>(profile);
        const QList<QTableWidget*> tables = m_page->findChildren<QTableWidget*>();
        // Counts the edits over both loops. The tables may add at most four, so the ASSERT_GT
        // after the loops holds only if at least one spin box was typed into as well.
        int typed = 0;
        // Only decimal cells of column 0 are tried, and a cell counts only when TypeIntoCell
        // reports success. Rows that hold whole numbers, such as the channels, are passed over.
        for (QTableWidget* table : tables)
            for (int row = 0; row < table->rowCount() && typed < 4; ++row)
                if (binding::IsDecimalTableCell(table, row, 0) && heldedit::TypeIntoCell(table, row, 0, QString::fromUtf8("1.25")))
                    ++typed;
        // Typing needs a box that is visible, enabled and has 1.5 within its range; otherwise the
        // text could be refused or altered and the box would not hold the edit the test is about.
        for (QDoubleSpinBox* box : m_page->findChildren<QDoubleSpinBox*>())
            if (box->isEnabled() && box->isVisible() && typed < 8 && box->minimum() <= 1.5 && box->maximum() >= 1.5) {
                heldedit::TypeIntoBox(box, QString::fromUtf8("1.5"));
                ++typed;
            }
        ASSERT_GT(typed, 4);
        // Takes the second entry by position, so the step does not depend on how a profile names
        // its band classes.
        Choose("band", Selector("band")->itemText(1));
        // Mismatches are gathered rather than checked one by one, so that a failure names the
        // cells and boxes in one message, cut to the first eight.
        QStringList wrong;
        for (QTableWidget* table : tables)
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column) {
                    if (!binding::IsDecimalTableCell(table, row, column))
                        continue;
                    const QString shown = binding::TableCellText(table, row, column);
                    const QString sent = binding::CellRequestText(table, row, column, shown);
                    // Compared as numbers, so a different spelling of one value, such as 1.5
                    // against 1.50, is no mismatch.
                    if (sent.toDouble() != shown.toDouble())
                        wrong << QString::fromUtf8("%1 %2,%3 shows %4, sends %5").arg(table->objectName()).arg(row).arg(column).arg(shown, sent);
                }
        // This pass covers the hidden and disabled boxes too, which the typing step left out.
        for (QDoubleSpinBox* box : m_page->findChildren<QDoubleSpinBox*>())
            if (binding::WidgetRequestText(box, box->text()).toDouble() != box->text().toDouble())
                wrong << QString::fromUtf8("%1 shows %2, sends %3").arg(box->objectName(), box->text(), binding::WidgetRequestText(box, box->text()));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 8).join(QLatin1String("; ")).toStdString();
        m_page.reset();
    }
}

// A -0 the handset holds (its sign byte 0x80) in the PRF, PA gains, hysteresis and coupler losses
// of band class 0 goes back as -0 by a Read and a Write that nobody edits, on every layout of
// the TPC pages.
TEST_F(C2kProfilePagesTest, AHeldNegativeZeroGoesBackAsHeldByAReadAndAWrite)
{
    for (const char* profile : {"c2k", "c2k-older", "c2k-chip3"}) {
        SCOPED_TRACE(profile);
        const bool isV0 = std::strcmp(profile, "c2k-chip3") == 0;
        if (isV0)
            ShowOn<CC2kTpcDockWidgetV0>(profile);
        else
            ShowOn<CC2kTpcDockWidgetV3>(profile);
        {
            // The values are planted through an item of the test's own, not through the page, so
            // the page meets them for the first time in its Read. The block ends the item's life
            // before the page starts its transfers.
            CC2kTpc item;
            ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
            if (std::strcmp(profile, "c2k") == 0) {
                // Band class 0 has two records in this layout, and both get the negative zeros,
                // because the Write sends every slice and not just the one on screen.
                for (int air = 0; air < 2; ++air) {
                    // r is a reference, so the assignments below change the item's record in
                    // place. The other two layouts work on a copy and must hand it back with a
                    // setter.
                    QUIL_C2K_TpcV1& r = item.GetTxDataV3(0)[air];
                    for (QUIL_C2K_TpcV1PaLevel& level : r.levels)
                        level.paGain = -0.0;
                    for (double& loss : r.couplerLoss)
                        loss = -0.0;
                }
            } else {
                // The V0 and V1 data share the PA and coupler types, so one lambda plants both. It
                // sets the PRF and gain of each level, the four hysteresis limits and each coupler
                // loss.
                const auto plant = [](QUIL_C2K_TpcPaSettings& pa, QUIL_C2K_TpcCouplerLoss& coupler) {
                    for (QUIL_C2K_TpcPaLevel& level : pa.levels)
                        level.prf = level.paGain = -0.0;
                    pa.start0 = pa.end0 = pa.start1 = pa.end1 = -0.0;
                    for (double& loss : coupler.loss)
                        loss = -0.0;
                };
                if (isV0) {
                    // data is a copy; without SetTpcDataV0 the planted values would never reach
                    // the item, and DownloadToFlash would send the old ones.
                    C2kTpcDataV0 data = item.GetTpcDataV0(0);
                    plant(data.pa, data.coupler);
                    item.SetTpcDataV0(0, data);
                } else {
                    C2kTpcDataV1 data = item.GetTpcDataV1(0);
                    plant(data.pa, data.coupler);
                    item.SetTpcDataV1(0, data);
                }
            }
            ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        }
        // Taken after the planting and before the page's Read and Write, so the planting itself is
        // not among the changes. The held state is compared because -0.0 == 0.0 is true: a check
        // of the page's values could not see a lost sign.
        const quilsim::HeldState before = quilsim::ReadHeldState(StateDir().toStdString());
        ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
        ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        const auto changes = heldedit::Changes(before, quilsim::ReadHeldState(StateDir().toStdString()));
        EXPECT_TRUE(changes.empty()) << heldedit::ChangesText(changes);
        m_page.reset();
    }
}

// Uses values with different keys: a PA gain cell belongs to band class, RF mode and temperature
// index, while dc2dcLevel0 belongs to band class and RF mode only. The walk goes from band 0,
// EVDO, index 3 to index 6, then to 1xRTT, then to band 1, and returns by another order, so each
// step changes one key.
TEST_F(C2kProfilePagesTest, EditsStayWithTheirSliceAndReachTheTarget)
{
    ShowOn<CC2kTpcDockWidgetV3>("c2k");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    // Loss gives an optional, so the cell is checked once here before the lines below dereference
    // it.
    ASSERT_TRUE(Loss(kTpcPaGain, 1, 0).has_value());
    Loss(kTpcPaGain, 1, 0)->setValue(-2.5);
    Data<QSpinBox>(5, "dc2dcLevel0")->setValue(3300);
    Data<QSpinBox>(12, "dc2dcLevelHT7")->setValue(3600);

    Choose("paGainTempIdx", QString::fromUtf8("6"));
    // The new slice must show its own value. This rests on the profile holding something other
    // than -2.5 there, as the later inequality checks rest on their own values.
    EXPECT_NE(Loss(kTpcPaGain, 1, 0)->value(), -2.5);
    EXPECT_EQ(Data<QSpinBox>(5, "dc2dcLevel0")->value(), 3300) << "one PA level record for every temperature";
    Loss(kTpcPaGain, 1, 0)->setValue(4.25);
    Choose("rfMode", QString::fromUtf8("1xRTT"));
    EXPECT_NE(Data<QSpinBox>(5, "dc2dcLevel0")->value(), 3300);
    Data<QSpinBox>(5, "dc2dcLevel0")->setValue(1200);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_NE(Data<QSpinBox>(5, "dc2dcLevel0")->value(), 1200);
    // Edited at band 1, 1xRTT, index 6 and then left. It is not looked at again until the end,
    // after a Write and a Read made with another slice on screen.
    Loss(kTpcPd, 2, 3)->setValue(-0.5);
    Choose("band", QString::fromUtf8("0"));
    EXPECT_EQ(Data<QSpinBox>(5, "dc2dcLevel0")->value(), 1200);
    Choose("rfMode", QString::fromUtf8("EVDO"));
    // Index 6 is still chosen here, so 4.25 is expected first; -2.5 comes back only with index 3
    // below.
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 1, 0)->value(), 4.25);
    Choose("paGainTempIdx", QString::fromUtf8("3"));
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 1, 0)->value(), -2.5);
    EXPECT_EQ(Data<QSpinBox>(12, "dc2dcLevelHT7")->value(), 3600);

    // Write sends every slice; a Read after changing the page brings them back.
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    // These zeros are never written. The old values can therefore come back only from the handset,
    // not from something the page kept.
    Loss(kTpcPaGain, 1, 0)->setValue(0);
    Data<QSpinBox>(12, "dc2dcLevelHT7")->setValue(0);
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 1, 0)->value(), -2.5);
    EXPECT_EQ(Data<QSpinBox>(12, "dc2dcLevelHT7")->value(), 3600);
    // Goes to the slice that was off screen during both transfers, which shows that Write and Read
    // are not limited to the visible one.
    Choose("band", QString::fromUtf8("1"));
    Choose("rfMode", QString::fromUtf8("1xRTT"));
    Choose("paGainTempIdx", QString::fromUtf8("6"));
    EXPECT_DOUBLE_EQ(Loss(kTpcPd, 2, 3)->value(), -0.5);
}

// Reset PA gain keeps the channel row; Reset power detector zeroes every row; neither sends; both
// are off while a transfer runs.
TEST_F(C2kProfilePagesTest, ResetZeroesTheCompensationTables)
{
    for (const char* profile : {"c2k", "c2k-older"}) {
        SCOPED_TRACE(profile);
        ShowOn<CC2kTpcDockWidgetV3>(profile);
        Status("m_btnUpload");
        QTableWidget* gain = Table(kTpcPaGain);
        // Fills every compensation cell with a value other than zero, so a zero found after the
        // Reset clicks comes from the Reset. Row 0 of the gain table is left out because Reset
        // must keep it.
        for (int column = 0; column < 16; ++column) {
            Loss(kTpcPaGain, 0, column);  // the channel row holds whole numbers
            for (int row = 1; row < gain->rowCount(); ++row)
                Loss(kTpcPaGain, row, column)->setValue(1.5);
            for (int row = 0; row < 3; ++row)
                Loss(kTpcPd, row, column)->setValue(-1.5);
        }
        // A transfer holds the whole page, selectors and Reset included.
        Button("m_btnDownload")->click();
        // Checked straight after the click, with no return to the event loop in between, so the
        // transfer cannot have finished yet. Status is not used for this Write because its result
        // would come too late for these checks.
        EXPECT_FALSE(Selector("band")->isEnabled());
        EXPECT_FALSE(Button("m_btnResetPaGain")->isEnabled());
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        EXPECT_TRUE(Button("m_btnResetPd")->isEnabled());
        const QString channel = binding::TableCellText(gain, 0, 5);
        // Adds the calls of both setters, so the same check serves both profiles whichever one a
        // layout uses.
        const auto writes = [] { return CountOf("QuilCore_C2K_SetTpcV1") + CountOf("QuilCore_C2K_SetCalData"); };
        // Counted only once the Write above has finished; otherwise its own calls would look like
        // calls made by Reset.
        const int before = writes();
        Button("m_btnResetPaGain")->click();
        Button("m_btnResetPd")->click();
        EXPECT_EQ(binding::TableCellText(gain, 0, 5), channel);
        // The gain table is checked in its last column and the power detector in its first, so the
        // Resets are seen to reach both ends of the columns.
        for (int row = 1; row < gain->rowCount(); ++row)
            EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, row, 15)->value(), 0) << row;
        for (int row = 0; row < 3; ++row)
            EXPECT_DOUBLE_EQ(Loss(kTpcPd, row, 0)->value(), 0) << row;
        EXPECT_EQ(writes(), before);
        m_page.reset();
    }
}

// The oldest layout: one band class selects; Reset PA gain also zeroes the coupler-loss
// compensation row, Reset power detector keeps the temperature row; edits stay with their band.
TEST_F(C2kProfilePagesTest, TheOldestLayoutResetsAndKeepsItsBands)
{
    // On this page group 11 holds the coupler losses, while kTpcTemps uses group 11 for
    // temperatures on the other page class. The group numbers cannot be carried from one layout to
    // another.
    constexpr const char* kCoupler = "calDataIf_data_group11_memberProperty_couplerLossComp";
    ShowOn<CC2kTpcDockWidgetV0>("c2k-chip3");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kTpcDockWidgetV0"));
    EXPECT_EQ(Selector("paGainTempIdx"), nullptr);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    QTableWidget* gain = Table(kTpcPaGain);
    QTableWidget* pd = Table(kTpcPd);
    QTableWidget* coupler = Table(kCoupler);
    ASSERT_TRUE(gain && pd && coupler);
    EXPECT_EQ(gain->rowCount(), 4);
    EXPECT_EQ(pd->rowCount(), 4);
    EXPECT_EQ(pd->columnCount(), 8);
    EXPECT_EQ(coupler->rowCount(), 2);
    EXPECT_EQ(pd->verticalHeaderItem(0)->text(), QString::fromUtf8("Temperature Celsius"));
    // One loop serves the gain and power detector tables because both have four rows here, of
    // which row 0 is not a compensation value. In the coupler table only row 1 is; its row 0 holds
    // channels.
    for (int column = 0; column < 8; ++column) {
        for (int row = 1; row < 4; ++row) {
            Loss(kTpcPaGain, row, column)->setValue(2.5);
            Loss(kTpcPd, row, column)->setValue(-2.5);
        }
        Loss(kCoupler, 1, column)->setValue(1.25);
    }
    Choose("band", QString::fromUtf8("1"));
    EXPECT_NE(Loss(kTpcPaGain, 3, 7)->value(), 2.5);
    Choose("band", QString::fromUtf8("0"));
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 3, 7)->value(), 2.5);
    EXPECT_DOUBLE_EQ(Loss(kCoupler, 1, 7)->value(), 1.25);
    // Remembers a cell from each row the Resets must leave alone, before either button is clicked.
    const QString temperature = binding::TableCellText(pd, 0, 2);
    const QString channel = binding::TableCellText(coupler, 0, 2);
    Button("m_btnResetPaGain")->click();
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 1, 0)->value(), 0);
    EXPECT_DOUBLE_EQ(Loss(kCoupler, 1, 7)->value(), 0);
    // Must stay between the two clicks: it shows that the first button leaves the power detector
    // as it was, which can no longer be seen after the second.
    EXPECT_DOUBLE_EQ(Loss(kTpcPd, 3, 7)->value(), -2.5);
    EXPECT_EQ(binding::TableCellText(coupler, 0, 2), channel);
    Button("m_btnResetPd")->click();
    EXPECT_DOUBLE_EQ(Loss(kTpcPd, 3, 7)->value(), 0);
    EXPECT_EQ(binding::TableCellText(pd, 0, 2), temperature);
}

// Export writes the item with the slice on screen into a calibration file, Import brings it
// back; a cancelled file choice warns and sends nothing.
TEST_F(C2kProfilePagesTest, TheTpcItemTravelsThroughACalibrationFile)
{
    ShowOn<CC2kTpcDockWidgetV3>("c2k");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    const QString file = TempPath(QString::fromUtf8("tpc.cal"));
    // The hook answers the file dialog, which would otherwise wait for a person. The lambda refers
    // to the local file, so it must not outlive this test; the previous hook is put back at the
    // end.
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    // This value is never written to the handset, so finding it after the Import shows that the
    // Export took the page's current edit.
    Loss(kTpcPaGain, 2, 4)->setValue(-6.75);
    EXPECT_EQ(Status("m_btnSave"), QString::fromUtf8("Export data to file successfully."));
    EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("[C2K BC0 TX EVDO]"))) << ReadText(file).toStdString();
    // Overwrites the exported value, so that only the Import can bring -6.75 back.
    Loss(kTpcPaGain, 2, 4)->setValue(0);
    EXPECT_EQ(Status("m_btnLoad"), QString::fromUtf8("Import data from file successfully."));
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 2, 4)->value(), -6.75);
    // An empty path is what the page gets when the person cancels the dialog.
    CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    {
        CMessageBoxRecorder boxes;
        // A transfer would raise the busy signal, so a count of 0 shows that the cancelled Export
        // stopped before it began one.
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        Button("m_btnSave")->click();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Save file"));
        EXPECT_EQ(busy.count(), 0);
        EXPECT_TRUE(Button("m_btnUpload")->isEnabled());
    }
    CFileDialogMan::SetDialogHook(previous);
}

// Makes the flash call behind each button fail in turn and expects the status text, exactly one
// box under the page's title, and a page that can be used again.
TEST_F(C2kProfilePagesTest, AFailedTransferWarnsUnderThePageTitle)
{
    ShowOn<CC2kTpcDockWidgetV3>("c2k");
    struct SCase {
        const char* button;
        const char* fault;
        const char* status;
        const char* informative;
    };
    // No Read succeeds before the Write case, yet its warning is about the flash call: this page
    // does try a Write without a Read, unlike the MIPI page, which refuses it first.
    const SCase cases[] = {
        {"m_btnUpload", "QuilCore_C2K_GetTpcV1=1", "Read data from target failed.", "Upload Tpc from flash failed."},
        {"m_btnDownload", "QuilCore_C2K_SetTpcV1=1", "Write data to target failed.", "Download Tpc to flash failed."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.button);
        InjectFaults(c.fault);
        // A new recorder for each case, so the count of one covers this case's boxes alone.
        CMessageBoxRecorder boxes;
        EXPECT_EQ(Status(c.button), QLatin1String(c.status));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("TPC Profile"));
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(c.informative));
        EXPECT_TRUE(Button("m_btnUpload")->isEnabled());
    }
}

// The DPD page: its tables, edits kept per band class, RF mode and temperature index through a
// Write and a Read, both Reset buttons, and a failed Read's warning.
TEST_F(C2kProfilePagesTest, TheDpdPageKeepsItsSlicesAndResets)
{
    // Group 9 is the power detector table on the TPC pages and the TR table here, while the gain
    // table keeps the same name on both.
    constexpr const char* kTr = "calDataIf_data_group9_memberProperty_trVal";
    ShowOn<CC2kDpdDockWidgetV3>("c2k");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kDpdDockWidgetV3"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("DPD Profile"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    QTableWidget* gain = Table(kTpcPaGain);
    QTableWidget* tr = Table(kTr);
    ASSERT_TRUE(gain && tr);
    EXPECT_EQ(gain->rowCount(), 9);
    EXPECT_EQ(tr->rowCount(), 17);
    EXPECT_EQ(tr->columnCount(), 16);
    EXPECT_EQ(tr->verticalHeaderItem(16)->text(), QString::fromUtf8("PtarThTmp PA Level 7"));

    // Row 8, column 15 is the last cell of the nine by sixteen table, so a slice copied short
    // would lose it.
    Loss(kTpcPaGain, 8, 15)->setValue(-3.5);
    Data<QSpinBox>(10, "aptToDpd")->setValue(12);
    Choose("paGainTempIdx", QString::fromUtf8("0"));
    EXPECT_NE(Loss(kTpcPaGain, 8, 15)->value(), -3.5);
    Choose("band", QString::fromUtf8("10"));
    // Set at band 10, EVDO. The box must then change with the RF mode, return with it, and leave
    // the 12 of band 0 untouched.
    Data<QSpinBox>(10, "aptToDpd")->setValue(-7);
    Choose("rfMode", QString::fromUtf8("1xRTT"));
    EXPECT_NE(Data<QSpinBox>(10, "aptToDpd")->value(), -7);
    Choose("rfMode", QString::fromUtf8("EVDO"));
    EXPECT_EQ(Data<QSpinBox>(10, "aptToDpd")->value(), -7);
    Choose("band", QString::fromUtf8("0"));
    Choose("paGainTempIdx", QString::fromUtf8("3"));
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 8, 15)->value(), -3.5);
    EXPECT_EQ(Data<QSpinBox>(10, "aptToDpd")->value(), 12);

    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    // The Write comes first, so the Resets below change only the page and the Read after them can
    // restore -3.5 from the handset.
    const QString channel = binding::TableCellText(gain, 0, 3);
    Button("m_btnResetPaGain")->click();
    Button("m_btnResetTr")->click();
    EXPECT_EQ(binding::TableCellText(gain, 0, 3), channel);
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 8, 15)->value(), 0);
    // Starts at row 0, as this Reset spares no row, unlike the gain Reset, which keeps the
    // channels.
    for (int row = 0; row < tr->rowCount(); ++row)
        EXPECT_EQ(binding::TableCellText(tr, row, 9), QString::fromUtf8("0")) << row;
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Loss(kTpcPaGain, 8, 15)->value(), -3.5);
    Choose("band", QString::fromUtf8("10"));
    EXPECT_EQ(Data<QSpinBox>(10, "aptToDpd")->value(), -7);

    // Band 10 is still on screen from the step above, so its -7 after the failed Read shows that a
    // failure leaves the page's values in place.
    InjectFaults("QuilCore_C2K_GetDpdProfile=1");
    CMessageBoxRecorder boxes;
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("DPD Profile"));
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Upload DPD from flash failed."));
    EXPECT_EQ(Data<QSpinBox>(10, "aptToDpd")->value(), -7);
}

// The MIPI page: ten code-word rows of eight columns per section; the display mode shows (and
// sends) them in hexadecimal or decimal for every table index; edits stay with their band record
// and table index and reach the target; a Write before any Read is refused.
TEST_F(C2kProfilePagesTest, TheMipiPageShowsItsCodeWordsInEitherBase)
{
    // The sections use the same member names, so only the group number tells the 1xRTT table from
    // the DPD EVDO one.
    constexpr const char* kCw1x = "calDataIf_data_group1_memberProperty_cw1Data";
    constexpr const char* kCwDpdEvdo = "calDataIf_data_group6_memberProperty_cw1Data";
    ShowOn<CC2kMipiDockWidget>("c2k");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kMipiDockWidget"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("MIPI TPA Profile"));
    // This page has no Import button; the lookup gives null for a missing one.
    EXPECT_EQ(Button("m_btnLoad"), nullptr);
    EXPECT_EQ(Selector("band")->currentText(), QString::fromUtf8("BAND_A"));
    EXPECT_EQ(Selector("tableIdx")->count(), 5);
    QTableWidget* cw = Table(kCw1x);
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cw->rowCount(), 10);
    EXPECT_EQ(cw->columnCount(), 8);
    EXPECT_EQ(cw->verticalHeaderItem(9)->text(), QString::fromUtf8("CW5 Data"));

    {
        // The refusal shows its own box, titled with the failure and not with the page's name, and
        // the count of 0 proves that no NVRAM write was tried.
        CMessageBoxRecorder boxes;
        EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target failed."));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Write data to target failed"));
        EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Write_r"), 0);
    }
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    // The page opens in decimal, so the words are entered that way: 48879 is 0xBEEF and 4660 is
    // 0x1234. They go into the first cell of one section and the last cell of another.
    ASSERT_TRUE(binding::SetTableCellValue(cw, 0, 0, QString::fromUtf8("48879")));
    ASSERT_TRUE(binding::SetTableCellValue(Table(kCwDpdEvdo), 9, 7, QString::fromUtf8("4660")));
    // An ordinary number box, not a code word: it must show 12 in both display modes.
    Data<QSpinBox>(3, "usid")->setValue(12);
    struct SView {
        const char* mode;
        const char* tableIdx;
        const char* first;  // cell 0, 0 of the 1xRTT table
        const char* last;   // cell 9, 7 of the DPD EVDO table
    };
    // The base is switched to DEC and back to HEX while index 3 is on screen, and only then does
    // index 0 return. Its words must neither stay in the wrong base nor be converted twice. A null
    // first marks an index where only the absence of the edit is checked.
    const SView views[] = {
        {"HEX", "0", "BEEF", "1234"},
        {"HEX", "3", nullptr, nullptr},
        {"DEC", "3", nullptr, nullptr},
        {"HEX", "0", "BEEF", "1234"},
        {"DEC", "0", "48879", "4660"},
    };
    for (const SView& v : views) {
        SCOPED_TRACE(std::string(v.mode) + " " + v.tableIdx);
        Choose("displayMode", QLatin1String(v.mode));
        Choose("tableIdx", QLatin1String(v.tableIdx));
        if (v.first == nullptr) {
            EXPECT_NE(binding::TableCellText(cw, 0, 0), QString::fromUtf8("BEEF"));
            continue;
        }
        EXPECT_EQ(binding::TableCellText(cw, 0, 0), QLatin1String(v.first));
        EXPECT_EQ(binding::TableCellText(Table(kCwDpdEvdo), 9, 7), QLatin1String(v.last));
        EXPECT_EQ(Data<QSpinBox>(3, "usid")->value(), 12);
    }
    Choose("band", QString::fromUtf8("BAND_C"));
    EXPECT_NE(binding::TableCellText(cw, 0, 0), QString::fromUtf8("48879"));
    Choose("band", QString::fromUtf8("BAND_A"));
    EXPECT_EQ(binding::TableCellText(cw, 0, 0), QString::fromUtf8("48879"));

    // Written in hexadecimal, read back by a fresh read in decimal.
    Choose("displayMode", QString::fromUtf8("HEX"));
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    // The refused Write left this count at 0, so all 20 calls belong to the Write just made.
    EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Write_r"), 20);
    // Replaces the word on the page only, so 48879 below has to come from the handset.
    ASSERT_TRUE(binding::SetTableCellValue(cw, 0, 0, QString::fromUtf8("1")));
    Choose("displayMode", QString::fromUtf8("DEC"));
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_EQ(binding::TableCellText(cw, 0, 0), QString::fromUtf8("48879"));
    EXPECT_EQ(binding::TableCellText(Table(kCwDpdEvdo), 9, 7), QString::fromUtf8("4660"));
}

// A channel the handset holds outside its band class's channel list is kept and marked; the
// person who types the channel beside it (one up or one down) has it written, the handset's
// record changes at that channel alone, and a new Read shows it. The list put its first entry's
// middle in the place of such a value.
TEST_F(C2kProfilePagesTest, AChannelHeldOutsideItsListTakesTheChannelsBesideIt)
{
    enum class EPage { Dpd, Tpc, RxPathloss };
    struct SCase {
        const char* name;
        EPage page;
        const char* table;  // its first row holds the channels
    };
    const SCase cases[] = {
        {"DPD", EPage::Dpd, "calDataIf_data_group8_memberProperty_paGainLevel0"},
        {"TPC", EPage::Tpc, kTpcPaGain},
        {"RX path loss", EPage::RxPathloss, "calDataIf_data_group4_memberProperty_lna0"},
    };
    // Starts with a new page and a Read, so what it shows is what the handset holds and not an
    // edit left over in widgets. The lambda returns nothing, as the ASSERT inside it requires.
    const auto show = [this](EPage page) {
        m_page.reset();
        if (page == EPage::Dpd)
            ShowOn<CC2kDpdDockWidgetV3>("c2k");
        else if (page == EPage::Tpc)
            ShowOn<CC2kTpcDockWidgetV3>("c2k");
        else
            ShowOn<CC2kRxPathlossDockWidgetV3>("c2k");
        ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    };
    for (const SCase& c : cases) {
        for (const int step : {-1, 1}) {
            SCOPED_TRACE(std::string(c.name) + (step < 0 ? " one down" : " one up"));
            show(c.page);
            // An unedited Write comes first, so anything the page itself changes by writing is
            // already in the state taken below, and the later comparison sees the typed channel
            // alone.
            ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
            QTableWidget* table = Table(c.table);
            ASSERT_NE(table, nullptr);
            // Says whether a column's channel lies outside its list. The list is kept with the
            // cell under kRangeListRole, and IntRangeListReplacement gives a value only when the
            // text would have to be replaced. An empty list sets no limit, so such a column does
            // not count.
            const auto outsideList = [table](int column) {
                const QString list = table->item(0, column)->data(binding::cells::kRangeListRole).toString();
                return !list.isEmpty() &&
                       binding::cells::IntRangeListReplacement(list, binding::TableCellText(table, 0, column)).has_value();
            };
            // Searched anew in each pass, because the handset keeps what an earlier pass wrote. If
            // no column fits, the loop stops at columnCount and the ASSERT_LT ends the test before
            // the index is used.
            int column = 0;
            while (column < table->columnCount() && !outsideList(column))
                ++column;
            ASSERT_LT(column, table->columnCount()) << "no channel held outside the list";
            // A held channel of 700, for example, would be typed as 699 or as 701, depending on
            // the step.
            const QString typed = QString::number(binding::TableCellText(table, 0, column).toInt() + step);
            const quilsim::HeldState before = quilsim::ReadHeldState(StateDir().toStdString());
            ASSERT_TRUE(heldedit::TypeIntoCell(table, 0, column, typed));
            // Checked before the Write, so a value replaced during the edit is told apart from one
            // lost in the transfer.
            EXPECT_EQ(binding::TableCellText(table, 0, column), typed);
            ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
            const quilsim::HeldState after = quilsim::ReadHeldState(StateDir().toStdString());
            // OneFieldChanged answers with an empty string when the change is as expected; other
            // text becomes the failure message.
            EXPECT_EQ(heldedit::OneFieldChanged(heldedit::Changes(before, after), 2), std::string());
            show(c.page);
            EXPECT_EQ(binding::TableCellText(Table(c.table), 0, column), typed);
        }
    }
}

}  // namespace
