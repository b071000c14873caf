// The V7 APT and RX path-loss pages offer the columns of the blocks the handset's record holds:
// on a route of one 16-point block the columns beyond it are off (a Write would leave out what
// was typed there), the block's last column reaches the handset, and a frequency typed into the
// list's first zero fills a second block, whose first column is then offered and reaches the
// handset too. Judged by what the handset keeps: its record of the route (its blocks, one after
// another) and a new Read.

#include <QTableWidget>
#include <gtest/gtest.h>

#include "QuilCorePaItems.h"
#include "QuilCoreV7TxRx.h"
#include "View/Rx/CLteRxPathlossDockWidgetV7.h"
#include "View/Tx/CLteAptDockWidgetV7.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr int kBlockPoints = 16;

class LteV7BlockColumnsPageTest : public SelectorPageFixture {
protected:
    QTableWidget* Table(const char* name) { return m_page->findChild<QTableWidget*>(QLatin1String(name)); }
    quilsim::HeldState Held() const { return quilsim::ReadHeldState(StateDir().toStdString()); }
    // Types into a cell and writes; the handset's changes.
    std::vector<heldedit::SRecordChange> TypeAndWrite(QTableWidget* table, int column, const QString& text)
    {
        const quilsim::HeldState before = Held();
        EXPECT_TRUE(heldedit::TypeIntoCell(table, 0, column, text)) << column;
        EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        return heldedit::Changes(before, Held());
    }
    static int HeldBlocks(const std::string& record, std::size_t blockSize)
    {
        EXPECT_EQ(record.size() % blockSize, 0u);
        return static_cast<int>(record.size() / blockSize);
    }
};

TEST_F(LteV7BlockColumnsPageTest, ThePagesOfferTheColumnsOfTheBlocksTheRecordHolds)
{
    enum class EPage { Apt, RxPathloss };
    struct SCase {
        const char* name;
        EPage page;
        const char* points;       // a table of the record's points, its first row
        const char* frequencies;  // the record's frequency list
        const char* edit;         // a value the points' cells take
        std::size_t blockSize;    // of the record as the handset keeps it
    };
    const SCase cases[] = {
        {"APT", EPage::Apt, "calDataIf_data_group7_memberProperty_paHighPaGain",
         "calDataIf_data_group12_memberProperty_ulFreq", "1.5", sizeof(QUIL_V7AptBlock)},
        {"RX path loss", EPage::RxPathloss, "calDataIf_data_group2_memberProperty_lna0",
         "calDataIf_data_group4_memberProperty_freq", "-2.25", sizeof(QUIL_V7PathLossType1Block)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto show = [&] {
            m_page.reset();
            ResetCapabilityCaches();
            if (c.page == EPage::Apt)
                Show<CLteAptDockWidgetV7>("lte-v7-tdd");
            else
                Show<CLteRxPathlossDockWidgetV7>("lte-v7-tdd");
            EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
            // The columns follow the list once the events of its display are served.
            QApplication::processEvents();
        };
        show();
        ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        QTableWidget* points = Table(c.points);
        QTableWidget* frequencies = Table(c.frequencies);
        ASSERT_TRUE(points != nullptr && frequencies != nullptr);

        // The first column reaches the handset: its record is the route's.
        std::vector<heldedit::SRecordChange> changes = TypeAndWrite(points, 0, QString::fromUtf8(c.edit));
        ASSERT_EQ(heldedit::OneFieldChanged(changes, 2), std::string());
        const std::string record = changes.front().record;
        const int blocks = HeldBlocks(Held().records.at(record), c.blockSize);
        ASSERT_EQ(blocks, 1) << record;
        const int last = kBlockPoints * blocks - 1;

        // The block's last column is offered and reaches the handset; the next is off.
        EXPECT_TRUE(binding::IsTableCellEnabled(points, 0, last));
        EXPECT_FALSE(binding::IsTableCellEnabled(points, 0, last + 1));
        EXPECT_FALSE(binding::IsTableCellEnabled(frequencies, 0, last + 1));
        EXPECT_FALSE(heldedit::TypeIntoCell(points, 0, last + 1, QString::fromUtf8(c.edit)));
        EXPECT_EQ(heldedit::OneFieldChanged(TypeAndWrite(points, last, QString::fromUtf8(c.edit)), 2), std::string());

        // A frequency in the list's first zero fills the next block.
        ASSERT_EQ(binding::TableCellText(frequencies, 0, last), QString::fromUtf8("0"));
        const QString frequency = binding::TableCellText(frequencies, 0, 0);
        changes = TypeAndWrite(frequencies, last, frequency);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(HeldBlocks(Held().records.at(record), c.blockSize), blocks + 1);
        ASSERT_TRUE(binding::IsTableCellEnabled(points, 0, last + 1));
        EXPECT_FALSE(binding::IsTableCellEnabled(points, 0, last + 1 + kBlockPoints));
        EXPECT_EQ(heldedit::OneFieldChanged(TypeAndWrite(points, last + 1, QString::fromUtf8(c.edit)), 2), std::string());

        show();
        points = Table(c.points);
        const QString shown = QString::number(QString::fromUtf8(c.edit).toDouble(), 'f', 5);
        EXPECT_EQ(binding::TableCellText(points, 0, last), shown);
        EXPECT_EQ(binding::TableCellText(points, 0, last + 1), shown);
        EXPECT_EQ(binding::TableCellText(Table(c.frequencies), 0, last), frequency);
        EXPECT_TRUE(binding::IsTableCellEnabled(points, 0, last + 1));
    }
}

}  // namespace
