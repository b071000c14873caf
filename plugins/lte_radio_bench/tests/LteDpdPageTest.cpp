// The DPD pages on connected handsets of DPD versions 1, 2 and 3: edits kept per temperature
// index, Reset of the PA-gain cells, a failed read that leaves the page alone, and the data
// going to the target and through a file unchanged.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <optional>

#include "View/Tx/CLteDpdDockWidgetV2.h"
#include "View/Tx/CLteDpdDockWidgetV5.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// The v5 flag chooses the page class and also the group numbers inside the widget names, which
// differ between the two pages.
struct SProfile {
    const char* name;
    bool v5;
};
// The order matters: some tests pick an entry by index, with 0 as the V2 handset and 2 as the V5
// one.
const SProfile kProfiles[] = {{"lte-dpd-v2", false}, {"lte-dpd-v3", false}, {"lte-dpd-v5", true}};

class LteDpdPageTest : public CConnectedTest {
protected:
    // The pages are destroyed while the connection set up by the base fixture still stands, and
    // only then does the base tear down.
    void TearDown() override
    {
        m_pages.clear();
        CConnectedTest::TearDown();
    }
    // Pages of the previous profile go first, so none of them lives through the change of handset.
    // Every page pointer obtained before this call is dangling afterwards.
    void ConnectProfile(const SProfile& profile)
    {
        m_pages.clear();
        ResetCapabilityCaches();
        UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                       QLatin1String(profile.name) + QString::fromUtf8(".ini"));
        Connect();
    }
    // Returns a page that m_pages owns; the pointer holds until the next ConnectProfile or
    // TearDown. A page that doesn't finish its initialisation in time records a failure but is
    // still returned.
    CSelectorCalDataPage* NewPage(const SProfile& profile)
    {
        std::unique_ptr<CSelectorCalDataPage> page;
        if (profile.v5)
            page = std::make_unique<CLteDpdDockWidgetV5>();
        else
            page = std::make_unique<CLteDpdDockWidgetV2>();
        // The spy has to exist before show(), or a signal sent while the page is being shown would
        // be missed.
        QSignalSpy init(page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page->show();
        EXPECT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000)) << profile.name;
        m_pages.push_back(std::move(page));
        return m_pages.back().get();
    }
    // The same gain table sits in group 5 on the V5 page and in group 9 on the V2 page.
    static QTableWidget* Table(CSelectorCalDataPage* page, const SProfile& profile)
    {
        return page->findChild<QTableWidget*>(profile.v5 ? QString::fromUtf8("calDataIf_data_group5_memberProperty_paHighPaGain")
                                                         : QString::fromUtf8("calDataIf_data_group9_memberProperty_paHighPaGain"));
    }
    // The PA-gain cell of the table's first row (the high PA mode), and a frequency label.
    static std::optional<binding::CTableCell> GainCell(CSelectorCalDataPage* page, const SProfile& profile, int row,
                                                       int column)
    {
        // An absent table or a cell that isn't decimal, such as a label, gives nullopt rather than
        // a wrapper around the wrong cell.
        QTableWidget* table = Table(page, profile);
        if (!table || !binding::IsDecimalTableCell(table, row, column))
            return std::nullopt;
        return binding::CTableCell(table, row, column);
    }
    static QComboBox* Selector(CSelectorCalDataPage* page, const char* member)
    {
        return page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                           QLatin1String(member));
    }
    // Clicks the named button, waits until the page is no longer busy and returns the last status
    // text sent meanwhile, so earlier progress messages don't count. With no status at all the
    // result is empty, which matches none of the expected texts.
    static QString Status(CSelectorCalDataPage* page, const char* button)
    {
        QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page->findChild<QPushButton*>(QLatin1String(button))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !page->IsBusy(); }, 10000));
        return status.isEmpty() ? QString() : status.last().at(0).toString();
    }
    // Picks an entry as a user would, with the focus arriving before the index changes. The event
    // is sent straight to the selector, so the test needs no active window. A text that isn't in
    // the list gives index -1 and fails the check on the current text.
    static void Choose(CSelectorCalDataPage* page, const char* member, const QString& text)
    {
        QComboBox* selector = Selector(page, member);
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentIndex(selector->findText(text));
        ASSERT_EQ(selector->currentText(), text);
    }

    // Holding the pages by unique_ptr keeps the raw pointers from NewPage valid when the vector
    // grows, so a test can use an older page beside a fresh one.
    std::vector<std::unique_ptr<CSelectorCalDataPage>> m_pages;
};

TEST_F(LteDpdPageTest, AnEditAtOneTemperatureIndexComesBackAfterAnother)
{
    for (const SProfile& profile : kProfiles) {
        ConnectProfile(profile);
        CSelectorCalDataPage* page = NewPage(profile);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << profile.name;
        ASSERT_EQ(Selector(page, "paGainTempIdx")->currentText(), QString::fromUtf8("4"));
        const std::optional<binding::CTableCell> cell = GainCell(page, profile, 0, 3);
        ASSERT_TRUE(cell.has_value()) << profile.name;
        // The value at index 5 is read before anything is edited, as the baseline that the edit at
        // index 4 must leave alone.
        const double atIndex5 = [&] {
            Choose(page, "paGainTempIdx", QString::fromUtf8("5"));
            return GainCell(page, profile, 0, 3)->value();
        }();
        Choose(page, "paGainTempIdx", QString::fromUtf8("4"));
        GainCell(page, profile, 0, 3)->setValue(12.5);
        // Were the cells shared between indices, 5 would now show the 12.5 typed at 4. It must
        // show its baseline, and going back to 4 must bring 12.5 again.
        Choose(page, "paGainTempIdx", QString::fromUtf8("5"));
        EXPECT_DOUBLE_EQ(GainCell(page, profile, 0, 3)->value(), atIndex5) << profile.name;
        Choose(page, "paGainTempIdx", QString::fromUtf8("4"));
        EXPECT_DOUBLE_EQ(GainCell(page, profile, 0, 3)->value(), 12.5) << profile.name;
    }
}

TEST_F(LteDpdPageTest, ResetZeroesOnlyThePaGainCells)
{
    const SProfile& profile = kProfiles[0];
    ConnectProfile(profile);
    CSelectorCalDataPage* page = NewPage(profile);
    ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    QTableWidget* table = Table(page, profile);
    // Rows 0 to 2 hold the gain cells and row 3 holds the frequency labels, which the loop below
    // leaves out.
    ASSERT_EQ(table->rowCount(), 4);
    ASSERT_EQ(table->columnCount(), 15);
    ASSERT_TRUE(table->item(3, 2) != nullptr);
    const QString freqText = binding::TableCellText(table, 3, 2);
    auto* level = page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_data_group1_memberProperty_paControlLevel"));
    const QString levelText = level->currentText();
    // A known non-zero value makes sure that Reset has something to clear in at least one cell.
    GainCell(page, profile, 1, 7)->setValue(3.25);
    page->findChild<QPushButton*>(QString::fromUtf8("m_btnResetPaGain"))->click();
    // Covers 3 rows of 15 columns, 45 cells in all.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 15; ++column)
            EXPECT_EQ(GainCell(page, profile, row, column)->value(), 0.0) << row << "," << column;
    EXPECT_EQ(binding::TableCellText(table, 3, 2), freqText);
    EXPECT_EQ(level->currentText(), levelText);
}

TEST_F(LteDpdPageTest, AFailedReadKeepsTheWidgets)
{
    const SProfile& profile = kProfiles[2];
    ConnectProfile(profile);
    CSelectorCalDataPage* page = NewPage(profile);
    CMessageBoxRecorder boxes;
    // The typed value stands for an unsaved edit, which the failed read must not overwrite.
    GainCell(page, profile, 0, 0)->setValue(7.5);
    // The fault is set after the page has initialised, so it meets the read that the next click
    // starts.
    InjectFaults("QuilCore_LTE_GetDpdV5=5");
    EXPECT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    EXPECT_DOUBLE_EQ(GainCell(page, profile, 0, 0)->value(), 7.5);
    // Exactly one box may appear for one failure; the fatal check also guards the access to the
    // first entry below.
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Read data from target failed"));
    // The button must be usable again after the failure, so that the read can be retried.
    EXPECT_TRUE(page->findChild<QPushButton*>(QString::fromUtf8("m_btnUpload"))->isEnabled());
}

TEST_F(LteDpdPageTest, WrittenAndExportedValuesComeBack)
{
    for (const SProfile& profile : kProfiles) {
        ConnectProfile(profile);
        CSelectorCalDataPage* page = NewPage(profile);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << profile.name;
        // Column 14 is the last of the 15, and the negative value shows that the sign survives the
        // round trip.
        GainCell(page, profile, 0, 14)->setValue(-2.5);
        auto* prf = page->findChild<QDoubleSpinBox*>(profile.v5 ? QString::fromUtf8("calDataIf_data_group2_memberProperty_pRf3")
                                                                : QString::fromUtf8("calDataIf_data_group3_memberProperty_pRf3"));
        ASSERT_TRUE(prf != nullptr);
        prf->setValue(21.5);
        ASSERT_EQ(Status(page, "m_btnDownload"), QString::fromUtf8("Write data to target successfully.")) << profile.name;

        const QString file = TempPath(QLatin1String(profile.name) + QString::fromUtf8(".ini"));
        // The hook answers file dialogs with this path, so Save and Load use the same file without
        // user input. The former hook is kept and put back at the end of the pass.
        const CFileDialogMan::DialogHook previous =
            CFileDialogMan::SetDialogHook([file](const CFileDialogMan::SDialogRequest&) { return file; });
        ASSERT_EQ(Status(page, "m_btnSave"), QString::fromUtf8("Export data to file successfully.")) << profile.name;

        // A fresh page reads the target, then the file.
        CSelectorCalDataPage* fresh = NewPage(profile);
        ASSERT_EQ(Status(fresh, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << profile.name;
        EXPECT_DOUBLE_EQ(GainCell(fresh, profile, 0, 14)->value(), -2.5) << profile.name;
        // Clears the value just read from the target, so that the -2.5 checked after the import
        // can only have come from the file.
        GainCell(fresh, profile, 0, 14)->setValue(0);
        ASSERT_EQ(Status(fresh, "m_btnLoad"), QString::fromUtf8("Import data from file successfully.")) << profile.name;
        EXPECT_DOUBLE_EQ(GainCell(fresh, profile, 0, 14)->value(), -2.5) << profile.name;
        // The first page is still alive in m_pages, so its spin box can supply the object name for
        // the lookup on the fresh page.
        EXPECT_DOUBLE_EQ(fresh->findChild<QDoubleSpinBox*>(prf->objectName())->value(), 21.5) << profile.name;
        CFileDialogMan::SetDialogHook(previous);
    }
}

// The V5 record keeps the normal temperature index less one in a byte: the box shows 1 to 256,
// each kept as typed (it took 0, which the record kept as 255).
TEST_F(LteDpdPageTest, TheNormalTemperatureIndexBoxOffersWhatTheRecordKeeps)
{
    const SProfile& profile = kProfiles[2];
    ASSERT_TRUE(profile.v5);
    ConnectProfile(profile);
    CSelectorCalDataPage* page = NewPage(profile);
    ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    // Writing the data back unedited first shows that the write itself works, so a later failure
    // points to the value in the box.
    ASSERT_EQ(Status(page, "m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    QSpinBox* box = heldedit::FormBox<QSpinBox>(page, "normalTempIndex");
    ASSERT_NE(box, nullptr);
    heldedit::ExpectBoxEndsKept(
        box, StateDir(), 1,
        [&] { return Status(page, "m_btnDownload") == QString::fromUtf8("Write data to target successfully."); },
        [&] {
            // Reading through a new page makes the value come from the target and not from the
            // edited widget. The returned box stays valid because m_pages keeps its page.
            CSelectorCalDataPage* fresh = NewPage(profile);
            EXPECT_EQ(Status(fresh, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
            return heldedit::FormBox<QSpinBox>(fresh, "normalTempIndex");
        });
}

}  // namespace
