// The MIPI PA page on a connected handset: codewords in upper-case hexadecimal, edits kept while
// the selection moves, the columns of ET, and a failed read that leaves the table alone.
#include <memory>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "View/MipiPa/CLteMipiPaDockWidget.h"
#include "framework/binding/CUnsignedSpinBox.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class LteMipiPaPageTest : public PageFixture<CLteMipiPaDockWidget> {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        UseProfileFile(ProfilePath("lte-ca-v5"));
        ShowPage([] { return new CLteMipiPaDockWidget; });
    }
    QComboBox* Selector(const char* member)
    {
        return m_page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                             QLatin1String(member));
    }
    QTableWidget* Table()
    {
        return m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group1_memberProperty_cw1"));
    }
    QString Cell(int row, int column) { return binding::TableCellText(Table(), row, column); }
    // Types `text` into the cell's entry field as the view makes it, and commits it as the view does.
    void Edit(int row, int column, const QString& text)
    {
        const QModelIndex index = Table()->model()->index(row, column);
        QAbstractItemDelegate* delegate = Table()->itemDelegate(index);
        std::unique_ptr<QWidget> editor(delegate->createEditor(Table()->viewport(), QStyleOptionViewItem(), index));
        auto* field = qobject_cast<CUnsignedSpinBox*>(editor.get());
        ASSERT_NE(field, nullptr);
        delegate->setEditorData(field, index);
        field->setText(text);
        delegate->setModelData(field, Table()->model(), index);
    }
    QString Status(const char* button)
    {
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        m_page->findChild<QPushButton*>(QLatin1String(button))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        return status.isEmpty() ? QString() : status.last().at(0).toString();
    }
    // Chooses an entry as a person does: the selector gets the focus first.
    void Choose(const char* member, const QString& text)
    {
        QComboBox* selector = Selector(member);
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentIndex(selector->findText(text));
        ASSERT_EQ(selector->currentText(), text);
    }
};

TEST_F(LteMipiPaPageTest, EveryShownSelectorOffersTheEntriesOfTheShownSelection)
{
    for (const char* member : {"tpcType", "band", "feRoute", "routePathType", "freqSelect"})
        EXPECT_FALSE(Selector(member)->currentText().isEmpty()) << member;
    const QString key = Selector("tpcType")->currentText() + QLatin1Char(',') + Selector("feRoute")->currentText();
    EXPECT_EQ(Selector("routePathType")->itemText(0), QString::fromUtf8("Normal Mode")) << key.toStdString();
}

TEST_F(LteMipiPaPageTest, EditsInHexadecimalSurviveMovingBetweenFrequencyIndexes)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(Table() != nullptr);
    ASSERT_EQ(Table()->rowCount(), 5);
    ASSERT_EQ(Table()->columnCount(), 9);
    ASSERT_TRUE(Table()->item(1, 4) != nullptr);
    EXPECT_EQ(Table()->cellWidget(1, 4), nullptr);
    // Whatever the target holds is shown as upper-case hexadecimal without a prefix.
    for (int column = 0; column < 9; ++column) {
        const QString text = Cell(0, column);
        EXPECT_EQ(text, text.toUpper());
        EXPECT_FALSE(text.startsWith(QLatin1String("0X")));
    }
    Choose("freqSelect", QString::fromUtf8("1"));
    const QString untouched = Cell(1, 4);
    Edit(1, 4, QString::fromUtf8("1a2b"));
    EXPECT_EQ(Cell(1, 4), QString::fromUtf8("1A2B"));
    Choose("freqSelect", QString::fromUtf8("2"));
    Edit(1, 4, QString::fromUtf8("BEEF"));
    Choose("freqSelect", QString::fromUtf8("1"));
    EXPECT_EQ(Cell(1, 4), QString::fromUtf8("1A2B"));
    // The item holds the edit as the number, the page's answer as its decimal text.
    const std::string answer = CLteBenchCore::GetInstance()->GetMipiCalibrationData(m_page->LastPackage());
    EXPECT_NE(answer.find("\"6699\""), std::string::npos);
    Choose("freqSelect", QString::fromUtf8("2"));
    EXPECT_EQ(Cell(1, 4), QString::fromUtf8("BEEF"));
    EXPECT_NE(untouched, QString::fromUtf8("1A2B"));
}

TEST_F(LteMipiPaPageTest, EtLeavesTwoColumnsEditable)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_GE(Selector("tpcType")->findText(QString::fromUtf8("ET")), 0);
    Choose("tpcType", QString::fromUtf8("ET"));
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(binding::IsTableCellEnabled(Table(), 2, column), column < 2) << column;
    const int other = Selector("tpcType")->findText(QString::fromUtf8("DPD")) >= 0 ? Selector("tpcType")->findText(QString::fromUtf8("DPD"))
                                                                              : Selector("tpcType")->findText(QString::fromUtf8("APT"));
    Choose("tpcType", Selector("tpcType")->itemText(other));
    for (int column = 0; column < 9; ++column)
        EXPECT_TRUE(binding::IsTableCellEnabled(Table(), 2, column)) << column;
}

TEST_F(LteMipiPaPageTest, AFailedReadKeepsTheTableAndReportsIt)
{
    CMessageBoxRecorder boxes;
    Edit(0, 0, QString::fromUtf8("ABC"));
    InjectFaults("QuilCore_LTE_GetMipiPaBias=5");
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("ABC"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Read data from target failed"));
    EXPECT_TRUE(m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnUpload"))->isEnabled());
}

TEST_F(LteMipiPaPageTest, WriteStoresTheShownTableAndSendsTheItem)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    Edit(4, 8, QString::fromUtf8("FFFF"));
    ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    Edit(4, 8, QString::fromUtf8("0"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_EQ(Cell(4, 8), QString::fromUtf8("FFFF"));
}

// The item keeps each codeword in 16 bits: every row's cell takes FFFF, which Write and Read
// bring back, and refuses 10000, keeping the word it held, instead of taking it and writing the
// low 16 bits (0) to the handset.
TEST_F(LteMipiPaPageTest, EachCodewordTakesTheSixteenBitsTheItemKeepsAndRefusesOnePast)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    struct SCase {
        const char* typed;
        const char* shown;
    };
    const SCase cases[] = {{"FFFF", "FFFF"}, {"10000", "FFFF"}, {"1999999A", "FFFF"}};
    for (int row = 0; row < 5; ++row) {
        const int column = 2 * row;  // a column of its own per row
        for (const SCase& c : cases) {
            Edit(row, column, QLatin1String(c.typed));
            EXPECT_EQ(Cell(row, column), QLatin1String(c.shown)) << "cw" << row + 1 << " typed " << c.typed;
        }
    }
    ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    for (int row = 0; row < 5; ++row)
        Edit(row, 2 * row, QString::fromUtf8("0"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Cell(row, 2 * row), QString::fromUtf8("FFFF")) << "cw" << row + 1;
}

// A switch of the TPC type or the band refills the lists that follow it; the item is asked for a
// table, and handed back the shown one, only under a selection the page offers: from the last
// frequency index of one TPC type (ET has 8, APT and DPD 5) and from every band of it to every
// other TPC type, no error box, and the item keeps no route a TPC type does not have, so the
// Write that sends it all is taken.
TEST_F(LteMipiPaPageTest, SwitchingTheTpcTypeOrBandKeepsTheSelectionOneThePageOffers)
{
    CMessageBoxRecorder boxes;
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    const auto entries = [this](const char* member) {
        QStringList texts;
        for (int i = 0; i < Selector(member)->count(); ++i)
            texts << Selector(member)->itemText(i);
        return texts;
    };
    const QStringList types = entries("tpcType");
    ASSERT_GE(types.size(), 2);
    int switches = 0;
    for (const QString& from : types) {
        Choose("tpcType", from);
        for (const QString& band : entries("band")) {
            Choose("band", band);
            const QStringList freqs = entries("freqSelect");
            ASSERT_FALSE(freqs.isEmpty());
            Choose("freqSelect", freqs.last());
            for (const QString& to : types) {
                if (to == from)
                    continue;
                SCOPED_TRACE((from + " band " + band + " index " + freqs.last() + " to " + to).toStdString());
                const int shown = boxes.Boxes().size();
                Choose("tpcType", to);
                EXPECT_EQ(boxes.Boxes().size(), shown)
                    << (boxes.Boxes().isEmpty() ? std::string() : boxes.Boxes().last().m_mainMsg.toStdString());
                ++switches;
                // Every selector shows one of its entries.
                for (const char* member : {"band", "feRoute", "routePathType", "freqSelect"})
                    EXPECT_GE(Selector(member)->findText(Selector(member)->currentText()), 0) << member;
                Choose("tpcType", from);
                Choose("band", band);
                Choose("freqSelect", freqs.last());
            }
        }
    }
    EXPECT_GT(switches, types.size());
    const int shown = boxes.Boxes().size();
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    EXPECT_EQ(boxes.Boxes().size(), shown);
}


// A target without MIPI PA data for the page: a generation without a model for it, and one whose
// PA bias capability lists no band. The page says so, Read and Write stay off.
using LteMipiPaPageWithoutData = CConnectedTest;

TEST_F(LteMipiPaPageWithoutData, SaysSoAndOffersNoReadOrWrite)
{
    struct SCase {
        const char* what;
        const char* capability;
    };
    const SCase cases[] = {
        {"generation without a model", "BandInfoVersion = 2\nBands = 1, 3\nPaBias = 0\n"},
        {"no band listed", "BandInfoVersion = 5\nBands = 1, 3\nPaBias = 0, 1, 2\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetCapabilityCaches();
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\n") +
                        c.capability);
        CMessageBoxRecorder boxes;
        auto page = std::make_unique<CLteMipiPaDockWidget>();
        QSignalSpy init(page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        QSignalSpy status(page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
        auto* note = page->findChild<QLabel*>(QString::fromUtf8("m_lblNoData"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QLatin1String("Read and Write are not available"))) << note->text().toStdString();
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString(), note->text());
        for (const char* button : {"m_btnUpload", "m_btnDownload"})
            EXPECT_FALSE(page->findChild<QPushButton*>(QLatin1String(button))->isEnabled()) << button;
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}

}  // namespace
