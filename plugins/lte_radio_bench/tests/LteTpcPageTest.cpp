// The TPC profile pages of every generation and the V7 APT page on connected handsets: edits kept
// across a selection round trip, the two Resets, the TX second path and its failure box, the
// V1 second-path switch by band, the V2 PGA labels, and written values read back.
#include <algorithm>
#include <functional>
#include <vector>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "View/Tx/CLteAptDockWidgetV7.h"
#include "View/Tx/CLteTpcDockWidget.h"
#include "View/Tx/CLteTpcDockWidgetV1.h"
#include "View/Tx/CLteTpcDockWidgetV2.h"
#include "View/Tx/CLteTpcDockWidgetV3.h"
#include "View/Tx/CLteTpcDockWidgetV5.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

struct STpcPage {
    const char* profile;
    std::function<CBandRouteTablePage*()> make;
    const char* gainTable;  // the PA gain table the page's Reset PA gain clears
    const char* pdTable;
    const char* selector;   // a selector whose change moves the page to other data
};

template <typename Page>
std::function<CBandRouteTablePage*()> MakePage()
{
    return [] { return new Page; };
}

const STpcPage kTpcPages[] = {
    {"lte-band", MakePage<CLteTpcDockWidget>(), "group9_memberProperty_paHighPaGain", "group10_memberProperty_paHighPd", "band"},
    {"lte-ca", MakePage<CLteTpcDockWidgetV1>(), "group9_memberProperty_paHighPaGain", "group10_memberProperty_paHighPd", "band"},
    {"lte-ca-v2", MakePage<CLteTpcDockWidgetV2>(), "group10_memberProperty_paHighPaGain", "group11_memberProperty_paHighPd", "band"},
    {"lte-ca-v3", MakePage<CLteTpcDockWidgetV3>(), "group8_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd", "band"},
    {"lte-ca-v5", MakePage<CLteTpcDockWidgetV5>(), "group8_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd", "band"},
    {"lte-v7", MakePage<CLteAptDockWidgetV7>(), "group8_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd", "band"},
};

class LteTpcPageTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        m_pages.clear();
        CConnectedTest::TearDown();
    }
    void ConnectProfile(const STpcPage& g)
    {
        m_pages.clear();
        ResetCapabilityCaches();
        UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                       QLatin1String(g.profile) + QString::fromUtf8(".ini"));
        Connect();
    }
    CBandRouteTablePage* NewPage(const STpcPage& g)
    {
        std::unique_ptr<CBandRouteTablePage> page(g.make());
        QSignalSpy init(page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page->show();
        EXPECT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000)) << g.profile;
        m_pages.push_back(std::move(page));
        return m_pages.back().get();
    }
    static QTableWidget* Table(CBandRouteTablePage* page, const char* name)
    {
        return page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_") + QLatin1String(name));
    }
    static std::optional<binding::CTableCell> Cell(CBandRouteTablePage* page, const char* table, int row, int column)
    {
        QTableWidget* t = Table(page, table);
        if (!t || !binding::IsDecimalTableCell(t, row, column))
            return std::nullopt;
        return binding::CTableCell(t, row, column);
    }
    static QComboBox* Selector(CBandRouteTablePage* page, const char* member)
    {
        return page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                           QLatin1String(member));
    }
    static QString Status(CBandRouteTablePage* page, const char* button)
    {
        QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page->findChild<QAbstractButton*>(QLatin1String(button))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !page->IsBusy(); }, 10000));
        return status.isEmpty() ? QString() : status.last().at(0).toString();
    }
    static void Choose(CBandRouteTablePage* page, const char* member, int index)
    {
        QComboBox* selector = Selector(page, member);
        ASSERT_TRUE(selector != nullptr) << member;
        ASSERT_GT(selector->count(), index) << member;
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentIndex(index);
    }

    std::vector<std::unique_ptr<CBandRouteTablePage>> m_pages;
};

TEST_F(LteTpcPageTest, AnEditComesBackAfterASelectionRoundTrip)
{
    for (const STpcPage& g : kTpcPages) {
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        std::optional<binding::CTableCell> cell = Cell(page, g.gainTable, 0, 2);
        ASSERT_TRUE(cell.has_value()) << g.profile;
        cell->setValue(12.5);
        Choose(page, g.selector, 1);
        EXPECT_NE(Cell(page, g.gainTable, 0, 2)->value(), 12.5) << g.profile;
        Choose(page, g.selector, 0);
        EXPECT_DOUBLE_EQ(Cell(page, g.gainTable, 0, 2)->value(), 12.5) << g.profile;
    }
}

TEST_F(LteTpcPageTest, ResetsClearTheirTableOnly)
{
    // V0 keeps the UL frequency row of its PA gain table; the APT page clears the PA gain
    // temperature offsets and the 64-entry power-detector table, and keeps the other two.
    struct SCase {
        const STpcPage& g;
        std::vector<const char*> kept;
    };
    const SCase cases[] = {
        {kTpcPages[0], {}},
        {kTpcPages[5], {"group7_memberProperty_paHighPaGain", "group10_memberProperty_paHighPd"}},
    };
    for (const SCase& c : cases) {
        const STpcPage& g = c.g;
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        std::vector<const char*> all = c.kept;
        all.push_back(g.gainTable);
        all.push_back(g.pdTable);
        for (const char* table : all) {
            QTableWidget* t = Table(page, table);
            ASSERT_TRUE(t != nullptr) << table;
            for (int row = 0; row < t->rowCount(); ++row)
                for (int column = 0; column < t->columnCount(); ++column)
                    if (binding::IsDecimalTableCell(t, row, column))
                        binding::CTableCell(t, row, column).setValue(1.5);
        }
        QTableWidget* gain = Table(page, g.gainTable);
        const binding::CTableCell freq(gain, gain->rowCount() - 1, 0);
        const bool hasFreq = gain->item(gain->rowCount() - 1, 0) != nullptr && !freq.IsDecimal() && freq.maximum() > freq.minimum();
        const double freqValue = freq.value();
        QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page->findChild<QPushButton*>(QString::fromUtf8("m_btnResetPaGain"))->click();
        page->findChild<QPushButton*>(QString::fromUtf8("m_btnResetPd"))->click();
        EXPECT_TRUE(status.isEmpty());
        EXPECT_FALSE(page->IsBusy());
        for (const char* table : all) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), table) != c.kept.end();
            QTableWidget* t = Table(page, table);
            for (int row = 0; row < t->rowCount(); ++row)
                for (int column = 0; column < t->columnCount(); ++column)
                    if (binding::IsDecimalTableCell(t, row, column))
                        EXPECT_EQ(binding::CTableCell(t, row, column).value(), kept ? 1.5 : 0.0) << g.profile << " " << table << " " << row << "," << column;
        }
        if (g.profile == kTpcPages[0].profile) {
            ASSERT_TRUE(hasFreq);
            EXPECT_EQ(freq.value(), freqValue);
        }
    }
}

// The first generation's form as its record lays it out, before any model fills it: tool buttons
// for the four exchanges, the eight columns "8" (index 7) to "1" (index 0), the hysteresis column
// right of them, the coupler losses right of the power-detector table, and the two tables' rows.
TEST_F(LteTpcPageTest, TheFirstFormIsLaidOutAsItsRecord)
{
    ConnectProfile(kTpcPages[0]);
    CLteTpcDockWidget page;
    const auto find = [&](const char* name) { return page.findChild<QObject*>(QLatin1String(name)); };
    const std::pair<const char*, const char*> tools[] = {
        {"m_btnLoad", "&Import"}, {"m_btnSave", "&Export"}, {"m_btnUpload", "&Read"}, {"m_btnDownload", "&Write"}};
    for (const auto& [name, text] : tools) {
        auto* button = qobject_cast<QToolButton*>(find(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QLatin1String(text));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(button->toolTipDuration(), 10000);
    }
    for (const auto& [name, text] : {std::make_pair("label_67", "PA Gain"), std::make_pair("label_68", "Power Detector"),
                                     std::make_pair("label_61", "Hysteresis")}) {
        auto* label = qobject_cast<QLabel*>(find(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QLatin1String(text));
        EXPECT_TRUE(label->font().bold()) << name;
    }
    const auto cell = [&](const char* grid, QObject* item) {
        auto* layout = page.findChild<QGridLayout*>(QLatin1String(grid));
        int row = -1, column = -1, rows = 0, columns = 0;
        if (!layout || !item)
            return std::make_tuple(row, column, columns);
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i)->widget() == item || layout->itemAt(i)->layout() == item)
                layout->getItemPosition(i, &row, &column, &rows, &columns);
        return std::make_tuple(row, column, columns);
    };
    EXPECT_EQ(cell("gridLayout", find("label_61")), std::make_tuple(0, 2, 1));
    EXPECT_EQ(cell("gridLayout", find("verticalLayout")), std::make_tuple(1, 2, 1));  // the hysteresis pairs
    EXPECT_EQ(cell("gridLayout", find("formLayout_3")), std::make_tuple(1, 1, 1));    // the eight columns
    EXPECT_EQ(cell("gridLayout", find("verticalLayout_5")), std::make_tuple(1, 0, 1));  // their row captions
    EXPECT_EQ(cell("gridLayout_4", find("calDataIf_data_group10_memberProperty_paHighPd")), std::make_tuple(7, 0, 3));
    EXPECT_EQ(cell("gridLayout_4", find("verticalLayout_6")), std::make_tuple(7, 3, 1));  // the coupler losses
    EXPECT_EQ(cell("gridLayout_4", find("calDataIf_data_group9_memberProperty_paHighPaGain")), std::make_tuple(3, 0, 3));
    auto* heads = page.findChild<QHBoxLayout*>(QString::fromUtf8("horizontalLayout_5"));
    auto* modes = page.findChild<QHBoxLayout*>(QString::fromUtf8("horizontalLayout_6"));
    ASSERT_TRUE(heads && modes);
    EXPECT_EQ(qobject_cast<QLabel*>(heads->itemAt(0)->widget())->text(), QString::fromUtf8("8"));
    EXPECT_EQ(qobject_cast<QLabel*>(heads->itemAt(7)->widget())->text(), QString::fromUtf8("1"));
    EXPECT_EQ(modes->itemAt(0)->widget()->objectName(), QString::fromUtf8("calDataIf_data_group2_memberProperty_paMode7"));
    EXPECT_EQ(modes->itemAt(7)->widget()->objectName(), QString::fromUtf8("calDataIf_data_group2_memberProperty_paMode0"));
    for (const char* name : {"calDataIf_data_group9_memberProperty_paHighPaGain", "calDataIf_data_group10_memberProperty_paHighPd"}) {
        auto* table = qobject_cast<QTableWidget*>(find(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->rowCount(), 3);
        EXPECT_EQ(table->columnCount(), 15);
        EXPECT_EQ(table->horizontalHeaderItem(0), nullptr);
        const char* const rows[] = {"PA High Mode (dB)", "PA Middle Mode (dB)", "PA Low Mode (dB)"};
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(table->verticalHeaderItem(r) ? table->verticalHeaderItem(r)->text() : QString(), QLatin1String(rows[r])) << name;
    }
    for (const char* name : {"m_btnResetPaGain", "m_btnResetPd"})
        EXPECT_EQ(qobject_cast<QWidget*>(find(name))->maximumWidth(), 70);
}

TEST_F(LteTpcPageTest, TxSecondPathReportsItsRun)
{
    ConnectProfile(kTpcPages[0]);
    CBandRouteTablePage* page = NewPage(kTpcPages[0]);
    CMessageBoxRecorder boxes;
    QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    QSignalSpy busy(page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    EXPECT_EQ(Status(page, "m_btnSecondPath"), QString::fromUtf8("set tx second path done"));
    ASSERT_GE(status.count(), 2);
    EXPECT_EQ(status.at(status.count() - 2).at(0).toString(), QString::fromUtf8("set tx second path start..."));
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());
    EXPECT_TRUE(boxes.Boxes().empty());

    InjectFaults("QuilCore_LTE_SetFilterMode=5");
    EXPECT_EQ(Status(page, "m_btnSecondPath"), QString::fromUtf8("set tx second path failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("TPC Profile"));
    EXPECT_TRUE(page->findChild<QAbstractButton*>(QString::fromUtf8("m_btnDownload"))->isEnabled());
    // A second run after the failure answers once again (the answer's connection was dropped).
    InjectFaults("");
    QSignalSpy again(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    EXPECT_EQ(Status(page, "m_btnSecondPath"), QString::fromUtf8("set tx second path done"));
    EXPECT_EQ(again.count(), 2);
}

TEST_F(LteTpcPageTest, V1SecondPathIsOffForABandWithTheFilterPath)
{
    // The CA handset with the filter path on band 1 only (valid word and band mask).
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string profile = file.readAll().toStdString();
    ResetCapabilityCaches();
    UseProfile(profile + "Features = Offset68, Offset80, Offset104, CaFourGroups, Offset132\nBytes = 28: 01\n");
    Connect();
    CBandRouteTablePage* page = NewPage(kTpcPages[1]);
    auto* second = page->findChild<QPushButton*>(QString::fromUtf8("m_btnSecondPath"));
    QComboBox* band = Selector(page, "band");
    QComboBox* calMode = Selector(page, "calMode");
    ASSERT_TRUE(second && band && calMode);
    bool sawFilter = false;
    bool sawNoFilter = false;
    for (int i = band->count() - 1; i >= 0; --i) {
        Choose(page, "band", i);
        bool hasFilter = false;
        for (int m = 0; m < calMode->count(); ++m)
            hasFilter = hasFilter || calMode->itemText(m).contains(QLatin1String("Filter"));
        (hasFilter ? sawFilter : sawNoFilter) = true;
        EXPECT_EQ(second->isEnabled(), !hasFilter) << band->currentText().toStdString();
    }
    EXPECT_TRUE(sawFilter);
    EXPECT_TRUE(sawNoFilter);
}

TEST_F(LteTpcPageTest, PgaLabelsFollowTheFirstColumn)
{
    for (const STpcPage& g : {kTpcPages[2], kTpcPages[3]}) {
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        auto* paMode = page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_data_group2_memberProperty_paMode0"));
        auto* pRf = page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group3_memberProperty_pRf0"));
        auto* vBias = page->findChild<QSpinBox*>(QString::fromUtf8("calDataIf_data_group6_memberProperty_vBiasDac0"));
        ASSERT_TRUE(paMode && pRf && vBias) << g.profile;
        paMode->setCurrentIndex(paMode->count() - 1);
        pRf->setValue(-12.5);
        vBias->setValue(vBias->minimum() + 3);
        const auto label = [&](const char* member) {
            const QList<QLabel*> found = page->findChildren<QLabel*>(QRegularExpression(QString::fromUtf8("calDataIf_data_group\\d+_memberProperty_") +
                                                                   QLatin1String(member) + QString::fromUtf8("$")));
            return found.size() == 1 ? found.at(0)->text().toStdString() : std::string("<none>");
        };
        for (const char* pga : {"pga12a", "pga12b"}) {
            const std::string p(pga);
            EXPECT_EQ(label((p + "PaMode").c_str()), paMode->currentText().toStdString()) << g.profile << pga;
            EXPECT_EQ(label((p + "Prf").c_str()), pRf->text().toStdString()) << g.profile << pga;
            EXPECT_EQ(label((p + "VBiasdac").c_str()), vBias->text().toStdString()) << g.profile << pga;
        }
        EXPECT_EQ(label("pga12bPaGain"), "<none>");  // the PA gains are spin boxes
    }
}

// V2 and V3: the PGA-12a and PGA-12b cells are two columns of the PA Control grid, each in the
// row of the mode cells it belongs to; the Config captions keep their trailing blanks.
TEST_F(LteTpcPageTest, PgaColumnsSitInThePaControlGrid)
{
    struct SCase {
        const STpcPage& page;
        int dataGroup;
        int rows;
        int totalBlanks;
        int pathTypeBlanks;
    };
    for (const SCase& c : {SCase{kTpcPages[2], 9, 7, 20, 0}, SCase{kTpcPages[3], 7, 5, 30, 6}}) {
        ConnectProfile(c.page);
        CBandRouteTablePage* page = NewPage(c.page);
        const auto caption = [&](const char* member) {
            const auto* label = page->findChild<QLabel*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                                         QLatin1String(member) + QString::fromUtf8("_caption"));
            return label ? label->text() : QString::fromUtf8("<none>");
        };
        EXPECT_EQ(caption("totalRoute"), QString::fromUtf8("Total Route") + QString(c.totalBlanks, QLatin1Char(' ')))
            << c.page.profile;
        EXPECT_EQ(caption("routePathType"), QString::fromUtf8("Route Path Type") + QString(c.pathTypeBlanks, QLatin1Char(' ')))
            << c.page.profile;
        EXPECT_EQ(caption("txRoute"), QString::fromUtf8("Compensation Route")) << c.page.profile;

        auto* paMode0 = page->findChild<QWidget*>(QString::fromUtf8("calDataIf_data_group2_memberProperty_paMode0"));
        ASSERT_NE(paMode0, nullptr);
        QGridLayout* grid = nullptr;
        for (auto* candidate : page->findChildren<QGridLayout*>())
            if (candidate->indexOf(paMode0) >= 0)
                grid = candidate;
        ASSERT_NE(grid, nullptr) << c.page.profile;
        const auto cellOf = [&](QWidget* widget) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            const int index = widget ? grid->indexOf(widget) : -1;
            if (index >= 0)
                grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            return std::make_pair(row, column);
        };
        const auto header = [&](const char* name, const char* text) {
            auto* label = page->findChild<QLabel*>(QLatin1String(name));
            EXPECT_TRUE(label && label->text() == QLatin1String(text)) << c.page.profile << " " << name;
            return cellOf(label);
        };
        const auto a = header("label_35", "PGA-12a");
        const auto b = header("label_36", "PGA-12b");
        EXPECT_EQ(a.first, 0) << c.page.profile;
        EXPECT_EQ(b.second, a.second + 1) << c.page.profile;
        const char* const cells[] = {"PaMode", "Prf", "PaGain", "Dc2dc", "VBiasdac", "Vm0", "Vm1"};
        const char* const modeCells[] = {"group2_memberProperty_paMode0", "group3_memberProperty_pRf0",
                                         "group4_memberProperty_paGain0", "group5_memberProperty_dc2dcLevel0",
                                         "group6_memberProperty_vBiasDac0", "group7_memberProperty_vm00",
                                         "group8_memberProperty_vm10"};
        for (int r = 0; r < c.rows; ++r) {
            const int row = cellOf(page->findChild<QWidget*>(QString::fromUtf8("calDataIf_data_") + QLatin1String(modeCells[r]))).first;
            for (const auto& [pga, column] : {std::make_pair("pga12a", a.second), std::make_pair("pga12b", b.second)}) {
                const QString name = QString::fromUtf8("calDataIf_data_group%1_memberProperty_%2%3")
                                         .arg(c.dataGroup)
                                         .arg(QLatin1String(pga), QLatin1String(cells[r]));
                EXPECT_EQ(cellOf(page->findChild<QWidget*>(name)), std::make_pair(row, column))
                    << c.page.profile << " " << name.toStdString();
            }
        }
        // V3 has no VM rows, and no VM cells of the PGA columns either.
        if (c.rows == 5)
            EXPECT_EQ(page->findChild<QWidget*>(QString::fromUtf8("calDataIf_data_group7_memberProperty_pga12aVm0")), nullptr);
    }
}

TEST_F(LteTpcPageTest, WrittenValuesAreReadBackByAFreshPage)
{
    for (const STpcPage& g : kTpcPages) {
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        Cell(page, g.gainTable, 1, 3)->setValue(-2.5);
        ASSERT_EQ(Status(page, "m_btnDownload"), QString::fromUtf8("Write data to target successfully.")) << g.profile;
        CBandRouteTablePage* fresh = NewPage(g);
        ASSERT_EQ(Status(fresh, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        EXPECT_DOUBLE_EQ(Cell(fresh, g.gainTable, 1, 3)->value(), -2.5) << g.profile;
    }
}

// The normal temperature index box offers what the record keeps of it, and no more: the TPC
// records keep the index less one in a byte (the box shows 1 to 256), the APT record the index
// itself. A person who types the box's lowest or highest value has it written, the handset keeps
// that byte changed alone, and a new Read shows it. The TPC boxes took 0, which the record kept
// as 255.
TEST_F(LteTpcPageTest, TheNormalTemperatureIndexBoxOffersWhatTheRecordKeeps)
{
    for (const STpcPage& g : kTpcPages) {
        SCOPED_TRACE(g.profile);
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
        ASSERT_EQ(Status(page, "m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        QSpinBox* box = heldedit::FormBox<QSpinBox>(page, "normalTempIndex");
        ASSERT_NE(box, nullptr);
        heldedit::ExpectBoxEndsKept(
            box, StateDir(), 1,
            [&] { return Status(page, "m_btnDownload") == QString::fromUtf8("Write data to target successfully."); },
            [&] {
                CBandRouteTablePage* fresh = NewPage(g);
                EXPECT_EQ(Status(fresh, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
                return heldedit::FormBox<QSpinBox>(fresh, "normalTempIndex");
            });
    }
}

}  // namespace
