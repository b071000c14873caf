// Tables of type 2 (instances) and type 3 (index positions) built from their group: cells by
// kind, limits, defaults, headers, enabled state, range-check wiring and size.
#include "FrameworkFixtures.h"
#include "framework/binding/BindingSupport.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CLogCapture.h"
#include "framework/binding/CUnsignedSpinBox.h"
#include "ui_CalDataPage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <memory>

namespace {

const QString kTable3 = QString::fromUtf8("calDataIf_data_group1_memberProperty_gainIndex");
const QString kTable2 = QString::fromUtf8("calDataIf_data_group2_memberProperty_level");
const QString kInlineTable = QString::fromUtf8("cmdIf_response_group1_memberProperty_a");

QStringList HeaderTexts(QTableWidget* table, Qt::Orientation orientation)
{
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? table->columnCount() : table->rowCount();
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* item =
            orientation == Qt::Horizontal ? table->horizontalHeaderItem(i) : table->verticalHeaderItem(i);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

// Every column and row lies inside the viewport, or the table has a scroll bar to reach it.
::testing::AssertionResult ShowsAllCellsOrScrolls(QTableWidget* table)
{
    table->viewport()->updateGeometry();
    const QRect viewport = table->viewport()->rect();
    for (int c = 0; c < table->columnCount(); ++c) {
        const int right = table->columnViewportPosition(c) + table->columnWidth(c);
        if (right > viewport.width() && !(table->horizontalScrollBar()->isVisible()
                                          && table->horizontalScrollBar()->maximum() > 0))
            return ::testing::AssertionFailure() << "column " << c << " ends at " << right << " of "
                                                 << viewport.width() << " with no scroll bar";
    }
    for (int r = 0; r < table->rowCount(); ++r) {
        const int bottom = table->rowViewportPosition(r) + table->rowHeight(r);
        if (bottom > viewport.height() && !(table->verticalScrollBar()->isVisible()
                                            && table->verticalScrollBar()->maximum() > 0))
            return ::testing::AssertionFailure() << "row " << r << " ends at " << bottom << " of "
                                                 << viewport.height() << " with no scroll bar";
    }
    return ::testing::AssertionSuccess();
}

// The editor the view makes for a cell, showing the cell's value.
template <typename TEditor>
std::unique_ptr<TEditor> Editor(QTableWidget* table, int row, int column)
{
    const QModelIndex index = table->model()->index(row, column);
    QAbstractItemDelegate* delegate = table->itemDelegate(index);
    std::unique_ptr<QWidget> editor(delegate->createEditor(table->viewport(), QStyleOptionViewItem(), index));
    if (!qobject_cast<TEditor*>(editor.get()))
        return nullptr;
    delegate->setEditorData(editor.get(), index);
    return std::unique_ptr<TEditor>(static_cast<TEditor*>(editor.release()));
}

// Types `value` into a number cell's editor as the view makes it, and commits it as the view does.
void EditCell(QTableWidget* table, int row, int column, double value)
{
    const QModelIndex index = table->model()->index(row, column);
    std::unique_ptr<QAbstractSpinBox> box = Editor<QAbstractSpinBox>(table, row, column);
    ASSERT_NE(box, nullptr);
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(box.get()))
        decimal->setValue(value);
    else
        static_cast<QSpinBox*>(box.get())->setValue(int(value));
    table->itemDelegate(index)->setModelData(box.get(), table->model(), index);
}

// A command page whose response group 1 is a table group of `groupType` with the given keys.
std::unique_ptr<CFixturePage> TablePage(int groupType, const QByteArray& groupKeys,
                                        const char* widgetClass = "QTableWidget")
{
    const QByteArray model =
        R"({"cmdIf":{"response":{"group1":{"groupType":)" + QByteArray::number(groupType) + "," + groupKeys + "}}}}";
    auto page = std::make_unique<CFixturePage>(model.toStdString(), false);
    AddWidgets(*page, {{widgetClass, kInlineTable}});
    return page;
}

QByteArray Instances(int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QByteArray("\"i") + QByteArray::number(i) + "\"";
    return "[" + list + "]";
}

class CalDataPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page =
            std::make_unique<CFormPage<Ui::CalDataPageForm>>(ReadFixture(QString::fromUtf8("CalDataPage.json")), true);
        ASSERT_TRUE(m_page->ShowAndWaitInit());
        m_index = m_page->Bound<QTableWidget>(kTable3);
        m_instances = m_page->Bound<QTableWidget>(kTable2);
        ASSERT_NE(m_index, nullptr);
        ASSERT_NE(m_instances, nullptr);
    }

    std::unique_ptr<CFixturePage> m_page;
    QTableWidget* m_index = nullptr;
    QTableWidget* m_instances = nullptr;
};

}  // namespace

TEST_F(CalDataPageTest, IndexTableRowsColumnsAndHeaders)
{
    EXPECT_EQ(m_index->columnCount(), 4);
    EXPECT_EQ(HeaderTexts(m_index, Qt::Horizontal), QStringList({"1", "3", "5", "7"}));
    // Rows: members with defaultSupport 1 in list order; the boolean row keeps its header.
    EXPECT_EQ(HeaderTexts(m_index, Qt::Vertical), QStringList({"Gain", "Offset", "Code", "Label", "List", "Bool"}));
    for (int r = 0; r < m_index->rowCount(); ++r)
        EXPECT_EQ(m_index->rowHeight(r), 22);
    for (int c = 0; c < m_index->columnCount(); ++c)
        EXPECT_EQ(m_index->columnWidth(c), 75);  // an unsigned row widens every column
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m_index->cellWidget(5, c), nullptr);
}

TEST_F(CalDataPageTest, IndexTableCellsByKind)
{
    const int gains[] = {1, 2, 2, 2};
    const double offsets[] = {1, 2, 2, 2};
    const char* codes[] = {"FF", "7F", "7F", "7F"};
    const char* labels[] = {"a", "b", "0", "0"};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        // Every cell is an item; editing it opens the spin box, entry field or list it held.
        for (int r = 0; r < m_index->rowCount(); ++r)
            EXPECT_EQ(m_index->cellWidget(r, c), nullptr);
        const binding::CTableCell gain(m_index, 0, c);
        EXPECT_EQ(gain.value(), gains[c]);
        EXPECT_EQ(gain.toolTip(), QString::fromUtf8("0~10"));
        EXPECT_TRUE(gain.isEnabled());
        std::unique_ptr<QSpinBox> gainEditor = Editor<QSpinBox>(m_index, 0, c);
        ASSERT_NE(gainEditor, nullptr);
        EXPECT_EQ(gainEditor->buttonSymbols(), QAbstractSpinBox::NoButtons);
        EXPECT_EQ(gainEditor->font().family(), QString::fromUtf8("Arial"));
        EXPECT_EQ(gainEditor->maximum(), 10);
        const binding::CTableCell offset(m_index, 1, c);
        ASSERT_TRUE(offset.IsDecimal());
        EXPECT_DOUBLE_EQ(offset.value(), offsets[c]);
        EXPECT_EQ(offset.decimals(), 2);
        EXPECT_EQ(offset.toolTip(), QString::fromUtf8("-5~5"));
        EXPECT_EQ(binding::TableCellText(m_index, 2, c), QLatin1String(codes[c]));
        // The tip gives the limits in the digits the cell shows and takes.
        EXPECT_EQ(binding::TableCellToolTip(m_index, 2, c), QString::fromUtf8("0~FF"));
        std::unique_ptr<CUnsignedSpinBox> code = Editor<CUnsignedSpinBox>(m_index, 2, c);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->text(), QLatin1String(codes[c]));
        EXPECT_EQ(code->GetLastValidText(), QLatin1String(codes[c]));
        EXPECT_EQ(code->GetMaxValue(), 255u);
        EXPECT_EQ(binding::TableCellText(m_index, 3, c), QLatin1String(labels[c]));
        EXPECT_EQ(Editor<QLabel>(m_index, 3, c), nullptr);
        EXPECT_EQ(binding::TableCellChoices(m_index, 4, c), QStringList({"L1", "L2"}));
        EXPECT_EQ(binding::TableCellText(m_index, 4, c), QString::fromUtf8("L1"));  // a single text is no per-column default
        std::unique_ptr<QComboBox> list = Editor<QComboBox>(m_index, 4, c);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentText(), QString::fromUtf8("L1"));
    }
}

TEST_F(CalDataPageTest, IndexTableTakesTheSizeOfItsCells)
{
    // Its page gives it the room of its cells once laid out.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_index->maximumSize(), m_page->GetTableWidgetSize(m_index));
    EXPECT_EQ(m_index->size(), m_page->GetTableWidgetSize(m_index));
    // The size shows every cell, so no scroll bar shows; none is switched off either.
    EXPECT_EQ(m_index->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(m_index->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(m_index->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(ShowsAllCellsOrScrolls(m_index));

    auto* captions = m_page->Bound<QTableWidget>(QString::fromUtf8("calDataIf_data_group5_memberProperty_vec"));
    EXPECT_EQ(HeaderTexts(captions, Qt::Horizontal), QStringList({"A", "B", ""}));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(binding::CTableCell(captions, 0, c).value(), 7);
}

TEST_F(CalDataPageTest, InstanceTableCells)
{
    EXPECT_EQ(m_instances->columnCount(), 4);
    EXPECT_EQ(m_instances->rowCount(), 2);
    EXPECT_EQ(HeaderTexts(m_instances, Qt::Horizontal), QStringList({"Level", "Power", "Name", "Choice"}));
    EXPECT_EQ(HeaderTexts(m_instances, Qt::Vertical), QStringList({"First", "Second"}));
    EXPECT_EQ(binding::CTableCell(m_instances, 0, 0).value(), 15);  // "abc" reads as 0, below 10
    EXPECT_EQ(binding::CTableCell(m_instances, 1, 0).value(), 12);
    EXPECT_EQ(binding::CTableCell(m_instances, 0, 0).toolTip(), QString::fromUtf8("10~20"));
    EXPECT_DOUBLE_EQ(binding::CTableCell(m_instances, 0, 1).value(), 0.5);
    EXPECT_DOUBLE_EQ(binding::CTableCell(m_instances, 1, 1).value(), 0.0);
    EXPECT_EQ(binding::CTableCell(m_instances, 0, 1).decimals(), 5);
    EXPECT_EQ(binding::TableCellText(m_instances, 0, 2), QString::fromUtf8("n1"));
    EXPECT_EQ(binding::TableCellText(m_instances, 1, 2), QString::fromUtf8("0"));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m_instances->cellWidget(r, c), nullptr);
    EXPECT_EQ(m_instances->item(0, 3), nullptr);  // "list" is refused in instance tables
    EXPECT_EQ(m_instances->minimumSize(), m_page->GetTableWidgetSize(m_instances));
}

TEST(TableGroupTest, HiddenAndShownTables)
{
    struct SCase {
        const char* what;
        int groupType;
        QByteArray keys;
        bool visible;
        int columns;
    };
    const SCase cases[] = {
        {"type 2, support 1, 0, 0", 2,
         R"("memberList":["a","b","c"],"instanceList":[],"memberProperty":{"a":{"defaultSupport":1,"trait":{"dataType":"label"}},
            "b":{"defaultSupport":0,"trait":{"dataType":"label"}},"c":{"defaultSupport":0,"trait":{"dataType":"label"}}})",
         true, 3},
        {"type 2, all unsupported", 2,
         R"("memberList":["a"],"instanceList":[],"memberProperty":{"a":{"defaultSupport":0,"trait":{"dataType":"label"}}})",
         false, 0},
        {"type 2, empty member list", 2,
         R"("memberList":[],"instanceList":[],"memberProperty":{"a":{"trait":{"dataType":"label"}}})", false, 0},
        {"type 2, no support keys", 2,
         R"("memberList":["a"],"instanceList":[],"memberProperty":{"a":{"trait":{"dataType":"label"}}})", true, 1},
        {"type 3, no support key", 3,
         R"("memberList":["a"],"memberProperty":{"dimentionCount":3,"a":{"trait":{"dataType":"label"}}})", false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = TablePage(c.groupType, c.keys);
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        EXPECT_EQ(table->isVisible(), c.visible);
        EXPECT_EQ(table->columnCount(), c.columns);
    }
}

TEST(TableGroupTest, InstanceTableSizes)
{
    const QByteArray members =
        R"("memberList":["a"],"memberProperty":{"a":{"caption":"A","trait":{"dataType":"label"}}})";
    struct SCase {
        int instances;
        bool scrolls;
    };
    for (const SCase& c : {SCase{0, false}, SCase{1, false}, SCase{16, false}, SCase{32, true}}) {
        SCOPED_TRACE(c.instances);
        auto page = TablePage(2, members + R"(,"instanceList":)" + Instances(c.instances));
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        EXPECT_EQ(table->rowCount(), c.instances);
        QSize expected = c.scrolls ? page->GetTableWidgetScrollSize(table) : page->GetTableWidgetSize(table);
        if (c.instances <= 1)
            expected.setHeight(expected.height() * 6);
        EXPECT_EQ(table->minimumSize(), expected);
        EXPECT_EQ(table->maximumSize(), expected);
        EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
        if (c.instances == 0) {
            EXPECT_EQ(expected.height(), 6 * (table->horizontalHeader()->height() + 2));
        }
    }
}

TEST(TableGroupTest, InstanceCellDefaults)
{
    auto page = TablePage(2, R"("memberList":["a","b","c"],"instanceList":["x"],"memberProperty":{
        "a":{"trait":{"dataType":"range","value":{"min":10,"max":20}},"x":{"defaultValue":"abc"}},
        "b":{"trait":{"dataType":"label"},"x":{"defaultValue":5}},
        "c":{"trait":{"dataType":"label"}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    EXPECT_EQ(binding::CTableCell(table, 0, 0).value(), 15);
    EXPECT_EQ(binding::TableCellText(table, 0, 1), QString());  // a JSON number shows as an empty text
    EXPECT_EQ(binding::TableCellText(table, 0, 2), QString::fromUtf8("0"));
}

// A width for the page that gives its table the room of every column, and the page laid out.
void GiveRoomFor(CFixturePage* page, QTableWidget* table)
{
    page->resize(table->maximumWidth() + 400, page->height());
    QCoreApplication::processEvents();
}

// A number row's columns are as wide as the texts their cells hold, whatever its range could
// hold (a range of ±2^31 took a page's width for "-53.21875"); a row of small numbers leaves the
// 58-pixel columns be. A Read that brings a longer text widens its column, never narrows it, and
// the table widens with it where its page has the room.
TEST(TableGroupTest, ColumnsAreAsWideAsTheTextsTheirCellsHold)
{
    struct SWidthCase {
        const char* limits;
        const char* value;
        const char* read;  // a longer text a Read brings to column 2
        bool widens;
    };
    const SWidthCase cases[] = {
        {R"("min":-64,"max":64)", "-53.21875", "-63.99999", true},
        {R"("min":-2147483648,"max":2147483647)", "-53.21875", "-2147483.00000", true},
        {R"("min":0,"max":9,"decimals":1)", "8.5", "-", false},
    };
    for (const SWidthCase& c : cases) {
        SCOPED_TRACE(c.limits);
        auto page = TablePage(3, QByteArray(R"("memberList":["a"],"memberProperty":{"dimentionCount":15,
            "a":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","defaultValue":[")") +
                                     c.value + R"("],"value":{)" + c.limits + "}}}}");
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        ASSERT_TRUE(binding::CTableCell(table, 0, 0).IsDecimal());
        EXPECT_EQ(binding::CTableCell(table, 0, 0).text(), QLatin1String(c.value));
        const QFontMetrics metrics(table->item(0, 0)->font());
        const int held = metrics.horizontalAdvance(QLatin1String(c.value));
        EXPECT_EQ(table->columnWidth(0), c.widens ? held + 9 : 58);
        EXPECT_EQ(table->columnWidth(14), table->columnWidth(0));
        GiveRoomFor(page.get(), table);
        EXPECT_EQ(table->width(), page->GetTableWidgetSize(table).width());
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        if (!c.widens)
            continue;
        const int before = table->columnWidth(0);
        binding::WriteTableCell(table, 0, 2, QString::fromUtf8("pointRange"), {QString::fromUtf8(c.read)});
        ASSERT_EQ(binding::CTableCell(table, 0, 2).text(), QLatin1String(c.read));
        EXPECT_EQ(table->columnWidth(2), metrics.horizontalAdvance(QLatin1String(c.read)) + 9);
        EXPECT_EQ(table->columnWidth(0), before);
        binding::WriteTableCell(table, 0, 2, QString::fromUtf8("pointRange"), {QString::fromUtf8(c.value)});
        EXPECT_EQ(table->columnWidth(2), metrics.horizontalAdvance(QLatin1String(c.read)) + 9);
        GiveRoomFor(page.get(), table);
        EXPECT_EQ(table->width(), page->GetTableWidgetSize(table).width());
        EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    }
}

// A column is as wide as its texts as the cells' font measures them, also where the width of a
// number is summed from the font's advances and kernings of its characters instead (the host's
// cell font lays "11" closer than "00", and the sum keeps that). Every text of up to three of a
// number's characters, and every number a cell shows at the decimals a record gives (0 to 7),
// from the largest 32-bit words down, in each font the windows use.
TEST(TableGroupTest, ANumbersWidthIsTheCellFontsOwnMeasureOfIt)
{
    const QString characters = QString::fromUtf8("0123456789+-.");
    QStringList texts;
    for (const QChar a : characters) {
        texts << QString(a);
        for (const QChar b : characters) {
            texts << QString(a) + b;
            for (const QChar c : characters)
                texts << QString(a) + b + c;
        }
    }
    for (int decimals = 0; decimals <= 7; ++decimals)
        for (double value = 2147483647.0; value > 1e-7; value /= 3.7)
            for (const double shown : {value, -value, value / 1.1, -value / 1.9})
                texts << QString::number(shown, 'f', decimals);
    struct SFontCase {
        const char* family;
        bool isSummed;  // the sum stands in for the measure (the font was checked so)
    };
    for (const SFontCase& c : {SFontCase{"Liberation Sans", true}, SFontCase{"DejaVu Sans", true}}) {
        SCOPED_TRACE(c.family);
        QFont font;
        font.setFamily(QLatin1String(c.family));
        ASSERT_EQ(QFontInfo(font).family(), QLatin1String(c.family));
        EXPECT_EQ(binding::IsCellNumberWidthSummed(font), c.isSummed);
        const QFontMetrics metrics(font);
        int wrong = 0;
        for (const QString& text : texts)
            if (binding::CellTextWidth(font, text) != metrics.horizontalAdvance(text) && ++wrong <= 5)
                ADD_FAILURE() << qPrintable(text) << ": " << binding::CellTextWidth(font, text) << " where the font measures "
                              << metrics.horizontalAdvance(text);
        EXPECT_EQ(wrong, 0) << "of " << texts.size() << " texts";
    }
}

// A Read fills every cell of a table: while the fill stands, the table's model tells nobody of
// each cell (a view's layout and every listener ran twice per cell, once for the value and once
// for the text), and at its end tells of one change of every cell. Every cell then shows its
// text, and each column is as wide as its widest one, as cell-by-cell writes left it, whether
// that text is in the last row written or in an earlier one.
TEST(TableGroupTest, AFilledTableTellsOfOneChangeOfEveryCellAndWidensAsCellByCellWrites)
{
    auto page = TablePage(3, R"("memberList":["a","b"],"memberProperty":{"dimentionCount":15,
        "a":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","defaultValue":["0"],
             "value":{"min":-2147483648,"max":2147483647}}},
        "b":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","defaultValue":["0"],
             "value":{"min":-2147483648,"max":2147483647}}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 15);
    // In even columns the last row holds the widest text, in odd ones the first.
    const auto text = [](int r, int c) {
        const int digits = c % 2 == 0 ? r : 1 - r;
        return QString::number(-(digits * 9 + 1) * 1000.0 * (c + 1) - 0.5, 'f', 5);
    };
    int changes = 0;
    QModelIndex first;
    QModelIndex last;
    QObject::connect(table->model(), &QAbstractItemModel::dataChanged, table,
                     [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         ++changes;
                         first = topLeft;
                         last = bottomRight;
                     });
    {
        const binding::CTableFill fill(table);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 15; ++c)
                binding::WriteTableCell(table, r, c, QString::fromUtf8("pointRange"), {text(r, c)});
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(first, table->model()->index(0, 0));
    EXPECT_EQ(last, table->model()->index(1, 14));
    const QFontMetrics metrics(table->item(0, 0)->font());
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(binding::TableCellText(table, 0, c), text(0, c));
        EXPECT_EQ(binding::TableCellText(table, 1, c), text(1, c));
        const int widest = std::max(metrics.horizontalAdvance(text(0, c)), metrics.horizontalAdvance(text(1, c)));
        ASSERT_NE(metrics.horizontalAdvance(text(0, c)), metrics.horizontalAdvance(text(1, c)));
        EXPECT_EQ(table->columnWidth(c), std::max(58, widest + 9));
    }
    // The model speaks again once the fill is over.
    binding::WriteTableCell(table, 0, 0, QString::fromUtf8("pointRange"), {QString::fromUtf8("1.00000")});
    EXPECT_GT(changes, 1);
}

// A cell whose ends need more decimals than its column shows is shown and edited at the decimals
// that carry them: a held 127.996094 is not shown as the 128.0 one decimal would make of it (a
// word the record holds as -128), and its end typed is that end.
TEST(TableGroupTest, ACellShowsAndEditsAtTheDecimalsItsEndsCarry)
{
    auto page = TablePage(3, R"("memberList":["a","r"],"memberProperty":{"dimentionCount":3,
        "a":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","defaultValue":["0.5"],
             "value":{"min":-128,"max":127.996094,"decimals":1}}},
        "r":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":["1"],
             "value":{"min":0,"max":9}}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    ASSERT_TRUE(binding::SetTableCellValue(table, 0, 0, QString::fromUtf8("127.996094")));
    EXPECT_EQ(binding::CTableCell(table, 0, 0).text(), QString::fromUtf8("127.996094"));
    EXPECT_DOUBLE_EQ(binding::CTableCell(table, 0, 0).value(), 127.996094);
    EditCell(table, 0, 1, 200);
    EXPECT_EQ(binding::CTableCell(table, 0, 1).text(), QString::fromUtf8("127.996094"));
    EditCell(table, 0, 1, -127.5);
    EXPECT_EQ(binding::CTableCell(table, 0, 1).text(), QString::fromUtf8("-127.500000"));
}

TEST(TableGroupTest, IndexTableRangeCheckAndValue)
{
    auto page = TablePage(3, R"("memberList":["a","r"],"memberProperty":{"dimentionCount":3,
        "a":{"defaultSupport":1,"defaultEnableStatus":0,"trait":{"dataType":"pointRange","defaultValue":["0.5"],
             "value":{"min":0,"max":5,"rangeCheck":"0~3.9","value":"1.5"}}},
        "r":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":["1","2"],
             "value":{"min":0,"max":9999,"rangeCheck":"9662~9938,12,37"}}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const binding::CTableCell point(table, 0, c);
        EXPECT_DOUBLE_EQ(point.value(), 1.5);
        EXPECT_EQ(point.toolTip(), QString::fromUtf8("0~3.9"));
        EXPECT_FALSE(point.isEnabled());
        EXPECT_EQ(binding::TableCellToolTip(table, 1, c), QString::fromUtf8("9662~9938,12,37"));
    }
    // Past the list's end: that end.
    EditCell(table, 0, 2, 4.5);
    EXPECT_DOUBLE_EQ(binding::CTableCell(table, 0, 2).value(), 3.9);
    EXPECT_EQ(binding::CTableCell(table, 0, 2).text(), QString::fromUtf8("3.90000"));
    EditCell(table, 0, 1, 3.5);  // allowed by the list
    EXPECT_EQ(binding::CTableCell(table, 0, 1).text(), QString::fromUtf8("3.50000"));
    // Whole-number cells take a value set through the accessor, also one written with decimals.
    binding::CTableCell whole(table, 1, 0);
    EXPECT_TRUE(binding::SetTableCellValue(table, 1, 0, QString::fromUtf8("9700.0")));
    EXPECT_EQ(whole.text(), QString::fromUtf8("9700"));
    EXPECT_DOUBLE_EQ(whole.value(), 9700.0);
    EditCell(table, 1, 1, 2);  // not allowed by the list
    EXPECT_EQ(binding::CTableCell(table, 1, 1).value(), 9800);
    EditCell(table, 1, 2, 37);
    EXPECT_EQ(binding::CTableCell(table, 1, 2).value(), 37);
}

// A cell a result filled with a value its range list does not allow (what the handset holds) takes
// the values its limits allow, those beside the one it shows among them; a cell whose result its
// list allows, and a cell no result filled, still have an edit outside the list replaced.
TEST(TableGroupTest, ACellAResultFilledOutsideItsListTakesWhatItsLimitsAllow)
{
    struct SCase {
        int row;             // 0: decimals, list "0~3.9"; 1: whole numbers, list "9662~9938,12,37"
        const char* result;  // null: no result fills the cell
        double typed;
        double kept;
    };
    const SCase cases[] = {
        {0, "4.8", 4.7, 4.7},   {0, "4.8", 4.9, 4.9},   {0, "4.8", 0.25, 0.25},
        {0, "3.5", 4.5, 3.9},   {0, nullptr, 4.5, 3.9},
        {1, "9990", 9989, 9989}, {1, "9990", 9991, 9991}, {1, "9990", 12, 12},
        {1, "9700", 9990, 9800}, {1, nullptr, 9990, 9800},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + (c.result ? c.result : "no result") + " " + std::to_string(c.typed));
        auto page = TablePage(3, R"("memberList":["a","r"],"memberProperty":{"dimentionCount":3,
            "a":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","defaultValue":["0.5"],
                 "value":{"min":0,"max":5,"rangeCheck":"0~3.9"}}},
            "r":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":["9700"],
                 "value":{"min":0,"max":9999,"rangeCheck":"9662~9938,12,37"}}}})");
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        if (c.result != nullptr) {
            ASSERT_TRUE(binding::SetTableCellValue(table, c.row, 1, QString::fromUtf8(c.result)));
            binding::KeepCellSource(table, c.row, 1, QString::fromUtf8(c.result));
            binding::SettleCellSources(table);
        }
        EditCell(table, c.row, 1, c.typed);
        EXPECT_DOUBLE_EQ(binding::CTableCell(table, c.row, 1).value(), c.kept);
    }
}

// A label row has no range to size its columns by: a result's text widens its column to show it
// whole (a measured RSSI with five decimals in a 58-pixel column), and the table keeps showing
// its cells; a shorter text later leaves the column as wide.
TEST(TableGroupTest, ALabelColumnWidensToTheTextAResultGivesIt)
{
    auto page = TablePage(3, R"("memberList":["a"],"memberProperty":{"dimentionCount":5,
        "a":{"caption":"Main RSSI","defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"label","defaultValue":["NA"]}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    ASSERT_EQ(table->columnWidth(0), 58);
    const QString measured = QString::fromUtf8("-60.31250 dBm");
    binding::WriteTableCell(table, 0, 0, QString::fromUtf8("label"), {measured});
    QCoreApplication::processEvents();
    const int widened = table->columnWidth(0);
    EXPECT_GT(widened, QFontMetrics(table->item(0, 0)->font()).horizontalAdvance(measured));
    EXPECT_EQ(table->columnWidth(1), 58);
    EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
    binding::WriteTableCell(table, 0, 0, QString::fromUtf8("label"), {QString::fromUtf8("1")});
    EXPECT_EQ(table->columnWidth(0), widened);
}

// A page bound again (a new model, as a band change brings) places its table's cells anew: a label
// cell placed with a long text widens its column as the same text a result writes does.
TEST(TableGroupTest, ACellPlacedWhenThePageIsBoundAgainWidensItsColumnAsAWrittenOneDoes)
{
    const auto keys = [](const QString& text) {
        return QByteArray(R"("memberList":["a"],"memberProperty":{"dimentionCount":5,
        "a":{"caption":"Main RSSI","defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"label","defaultValue":[")") +
               text.toUtf8() + R"("]}}})";
    };
    const QString measured = QString::fromUtf8("-60.31250 dBm");
    int written = 0;
    {
        auto page = TablePage(3, keys(QString::fromUtf8("NA")));
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        binding::WriteTableCell(table, 0, 0, QString::fromUtf8("label"), {measured});
        QCoreApplication::processEvents();
        written = table->columnWidth(0);
    }
    auto page = TablePage(3, keys(QString::fromUtf8("NA")));
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    ASSERT_EQ(table->columnWidth(0), 58);
    ASSERT_GT(written, 58);
    page->Slot_GetDataModelDone(
        (R"({"cmdIf":{"response":{"group1":{"groupType":3,)" + keys(measured) + "}}}}").toStdString());
    QCoreApplication::processEvents();
    ASSERT_EQ(table, page->Bound<QTableWidget>(kInlineTable));
    ASSERT_EQ(binding::CTableCell(table, 0, 0).text(), measured);
    EXPECT_EQ(table->columnWidth(0), written);
    EXPECT_EQ(table->columnWidth(1), 58);
}

// An index table asks for the width of all its columns and takes what its page gives, at least the
// room of its first 12: where the page gives them all it shows them, 17 columns too; where it gives
// less it scrolls sideways, its scroll bar below its rows.
TEST(TableGroupTest, IndexTableColumnsAndSizes)
{
    struct SSizeCase {
        int columns;
        bool roomForAll;
    };
    for (const SSizeCase& c : {SSizeCase{16, true}, SSizeCase{17, true}, SSizeCase{17, false}}) {
        SCOPED_TRACE(std::to_string(c.columns) + (c.roomForAll ? " with room" : " without room"));
        auto page = TablePage(
            3, R"("memberList":["a"],"memberProperty":{"dimentionCount":)" + QByteArray::number(c.columns)
                   + R"(,"startIndex":1,"indexStep":2,"a":{"defaultSupport":1,"trait":{"dataType":"label"}}})");
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        EXPECT_EQ(table->columnCount(), c.columns);
        EXPECT_EQ(HeaderTexts(table, Qt::Horizontal).mid(0, 3), QStringList({"1", "3", "5"}));
        EXPECT_EQ(table->columnWidth(0), 58);
        const QSize all = page->GetTableWidgetSize(table);
        EXPECT_EQ(table->maximumWidth(), all.width());
        // Its columns of 58 pixels each count as they are.
        EXPECT_EQ(table->minimumWidth(), binding::TableSizeScrolling(table, 78, 12).width());
        if (c.roomForAll)
            GiveRoomFor(page.get(), table);
        else {
            page->resize(table->minimumWidth(), page->height());
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        if (c.roomForAll)
            EXPECT_EQ(table->width(), all.width());
        else
            EXPECT_LT(table->width(), all.width());
        EXPECT_EQ(table->horizontalScrollBar()->isVisible(), !c.roomForAll);
        EXPECT_EQ(table->height(), all.height() + (c.roomForAll ? 0 : table->horizontalScrollBar()->height()));
        EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
    }
}

// A header that grows after the first init (a longer caption, a column a page widens to its text)
// must not push the last cells out of the table: at the width its page has it shows them or
// scrolls to them, and a page that gives it the room has it show them all.
TEST(TableGroupTest, IndexTableKeepsShowingItsCellsWhenItsHeadersGrow)
{
    struct SGrowCase {
        const char* what;
        int columns;
        int lastColumnWidth;  // 0: left as it is
        bool longerCaption;
    };
    const SGrowCase cases[] = {
        {"wider last column", 15, 70, false},
        {"last column wider than the room a column keeps", 15, 140, false},
        {"longer row caption", 15, 0, true},
        {"both, on a table of more columns than it keeps room for", 20, 140, true},
    };
    for (const SGrowCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = TablePage(3, R"("memberList":["a"],"memberProperty":{"dimentionCount":)"
                                     + QByteArray::number(c.columns)
                                     + R"(,"a":{"caption":"A","defaultSupport":1,"trait":{"dataType":"label"}}})");
        ASSERT_TRUE(page->ShowAndWaitInit());
        auto* table = page->Bound<QTableWidget>(kInlineTable);
        if (c.lastColumnWidth > 0)
            table->setColumnWidth(c.columns - 1, c.lastColumnWidth);
        if (c.longerCaption)
            table->setVerticalHeaderLabels({QString::fromUtf8("A caption far longer than the one of the model")});
        QCoreApplication::processEvents();
        EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
        EXPECT_EQ(table->maximumSize().width(), page->GetTableWidgetSize(table).width());
        GiveRoomFor(page.get(), table);
        EXPECT_EQ(table->size(), page->GetTableWidgetSize(table));
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
    }
}

// An instance table keeps the width of its columns: one a page widens after it was sized (to fit
// its caption) widens the table too, so its last column is not cut ("BLER(%" of "BLER(%)").
TEST(TableGroupTest, AnInstanceTableWidensWithItsColumns)
{
    auto page = TablePage(2, R"json("memberList":["a","b"],"instanceList":[],"memberProperty":{
        "a":{"caption":"A","trait":{"dataType":"label"}},"b":{"caption":"BLER(%)","trait":{"dataType":"label"}}})json");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    table->horizontalHeader()->resizeSection(1, table->columnWidth(1) + 30);
    GiveRoomFor(page.get(), table);
    EXPECT_EQ(table->width(), page->GetTableWidgetSize(table).width());
    EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
}

TEST(TableGroupTest, UnsignedCellsOutsideTheirLimits)
{
    auto page = TablePage(3, R"("memberList":["a","n"],"memberProperty":{"dimentionCount":2,
        "a":{"defaultSupport":1,"trait":{"dataType":"unsignedRange","defaultValue":["4294967295","4294967290"],
             "value":{"min":"4294967290","max":"4294967295"}}},
        "n":{"defaultSupport":1,"trait":{"dataType":"unsignedRange","defaultValue":["5"],"value":{"min":0,"max":255,"displayBase":99}}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* table = page->Bound<QTableWidget>(kInlineTable);
    EXPECT_EQ(binding::TableCellText(table, 0, 0), QString::fromUtf8("4294967295"));
    // Limits given as JSON numbers read as 0 and 0: every default falls back to the midpoint 0.
    EXPECT_EQ(binding::TableCellText(table, 1, 0), QString::fromUtf8("0"));
    std::unique_ptr<CUnsignedSpinBox> numbers = Editor<CUnsignedSpinBox>(table, 1, 0);
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->GetDisplayBase(), 10);
}

TEST(TableGroupTest, RefusedWidgetsKindsAndOversizedTables)
{
    CLogCapture log;
    for (int groupType : {2, 3}) {
        auto page =
            TablePage(groupType, R"("memberList":["a"],"instanceList":["x"],"memberProperty":{"dimentionCount":3,
            "a":{"defaultSupport":1,"trait":{"dataType":"label"}}})",
                      "QTreeWidget");
        ASSERT_TRUE(page->ShowAndWaitInit());
    }
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("[Fail][Init][type2] Now only support table widget(QTableWidget)"),
                                QString::fromUtf8("QTreeWidget")}));
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("[Fail][Init][type3] Now only support table widget(QTableWidget)"),
                                QString::fromUtf8("QTreeWidget")}));

    auto refused = TablePage(3, R"("memberList":["a","l"],"memberProperty":{"dimentionCount":2,
        "a":{"defaultSupport":1,"trait":{"dataType":"boolean"}},
        "l":{"defaultSupport":1,"trait":{"dataType":"list","value":["x"]}}})");
    ASSERT_TRUE(refused->ShowAndWaitInit());
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("[Fail][Init][type3] Cannot get the row info: dataType not support yet"),
                                QString::fromUtf8("boolean")}));

    auto oversized = TablePage(3, R"("memberList":["a"],"memberProperty":{"dimentionCount":100000000,
        "a":{"defaultSupport":1,"trait":{"dataType":"label"}}})");
    ASSERT_TRUE(oversized->ShowAndWaitInit());
    EXPECT_EQ(oversized->Bound<QTableWidget>(kInlineTable)->columnCount(), 255);
}
