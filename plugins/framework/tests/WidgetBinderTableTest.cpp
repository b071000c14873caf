// The widget binder table row by row: every (dataType, widget class) pair initialises its widget
// from a model entry, reads what a request carries, writes a result and names the change signal
// relevance listens to; lookups match exact classes only. Table cells are items of every kind,
// edited through the editor the table's delegate makes from the cell's limits or choices.
#include "framework/binding/CWordSpinBox.h"
#include "FrameworkFixtures.h"
#include "framework/binding/CUnsignedSpinBox.h"
#include "framework/binding/WidgetBinderTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

std::unique_ptr<QWidget> MakeWidget(const char* className)
{
    if (!std::strcmp(className, "QComboBox"))
        return std::make_unique<QComboBox>();
    if (!std::strcmp(className, "QSpinBox"))
        return std::make_unique<QSpinBox>();
    if (!std::strcmp(className, "QDoubleSpinBox"))
        return std::make_unique<QDoubleSpinBox>();
    if (!std::strcmp(className, "QLabel"))
        return std::make_unique<QLabel>();
    if (!std::strcmp(className, "QCheckBox"))
        return std::make_unique<QCheckBox>();
    if (!std::strcmp(className, "CWordSpinBox"))
        return std::make_unique<CWordSpinBox>();
    if (!std::strcmp(className, "CUnsignedSpinBox"))
        return std::make_unique<CUnsignedSpinBox>(nullptr, 16);
    return nullptr;
}

QJsonValue ParseValue(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

// The row of a data type and class, as the table declares it.
const binding::SWidgetBinder* RowOf(const char* dataType, const char* className)
{
    int count = 0;
    const binding::SWidgetBinder* rows = binding::BinderRows(&count);
    for (int i = 0; i < count; ++i) {
        if (!std::strcmp(rows[i].dataType, dataType) && !std::strcmp(rows[i].className, className))
            return &rows[i];
    }
    return nullptr;
}

// The editor the table's delegate makes for a cell, showing the cell's value.
std::unique_ptr<QWidget> EditorOf(QTableWidget& table, int row, int column)
{
    const QModelIndex index = table.model()->index(row, column);
    QAbstractItemDelegate* delegate = table.itemDelegate(index);
    std::unique_ptr<QWidget> editor(delegate->createEditor(table.viewport(), QStyleOptionViewItem(), index));
    if (editor)
        delegate->setEditorData(editor.get(), index);
    return editor;
}

// Gives the editor's value (a number, an unsigned text or a choice) back to its cell.
void CommitEdit(QTableWidget& table, int row, int column, QWidget* editor, const QString& text)
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
        box->setValue(text.toDouble());
    else if (auto* box = qobject_cast<QSpinBox*>(editor))
        box->setValue(text.toInt());
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentText(text);
    else if (auto* field = qobject_cast<QLineEdit*>(editor))
        field->setText(text);
    const QModelIndex index = table.model()->index(row, column);
    table.itemDelegate(index)->setModelData(editor, table.model(), index);
}

struct SBinderCase {
    const char* dataType;
    const char* className;
    const char* content;     // items or limits as JSON; null: a table-cell kind without init
    const char* trait;       // the trait object's JSON
    const char* initRead;    // what a request carries right after init
    const char* initTip;     // the tool tip init leaves
    const char* written;     // a result
    int displayBase;
    const char* writtenRead;  // what a request (or an index-table cell) carries after the result
    const char* changeText;   // the relevance key the widget stands for after it; null: none
};

const SBinderCase kCases[] = {
    {"list", "QComboBox", R"(["A","B","C"])", R"({"defaultValue":"B"})", "B", "", "C", 10, "C", "C"},
    // Shown in base 16, carried in decimal; the key is the text as shown.
    {"range", "QSpinBox", R"({"min":0,"max":255,"displayBase":16})", R"({"defaultValue":"26"})", "26", "0~255", "255",
     10, "255", "ff"},
    // A default outside the limits gives the midpoint.
    {"pointRange", "QDoubleSpinBox", R"({"min":-10,"max":11})", R"({"defaultValue":"99","decimals":3})", "0.500",
     "-10~11", "2.25", 10, "2.250", nullptr},
    {"label", "QLabel", R"("unused")", R"({"defaultValue":"dBm"})", "dBm", "", "-3.5", 10, "-3.5", nullptr},
    {"boolean", "QCheckBox", R"(null)", R"({"defaultValue":"true"})", "true", "", "false", 10, "false", "false"},
    {"unsignedRange", "CUnsignedSpinBox", nullptr, "{}", nullptr, nullptr, "255", 16, "FF", nullptr},
    // A 32-bit unsigned word: every word, shown in base 16, carried in decimal.
    {"range", "CWordSpinBox", R"({"min":0,"max":4294967295,"displayBase":16,"field":{"word":"uint32"}})",
     R"({"defaultValue":"4294967295"})", "4294967295", "0~4294967295", "2147483648", 10, "2147483648", "80000000"},
};

class WidgetBinderRowTest : public ::testing::TestWithParam<SBinderCase> {};

TEST_P(WidgetBinderRowTest, InitReadWriteAndChangeSignal)
{
    const SBinderCase& c = GetParam();
    std::unique_ptr<QWidget> widget = MakeWidget(c.className);
    ASSERT_TRUE(widget);
    const binding::SWidgetBinder* cell = RowOf(c.dataType, c.className);
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->className, c.className);
    const binding::SWidgetBinder* form = binding::FindFormBinder(QLatin1String(c.dataType), widget.get());

    if (c.content) {
        ASSERT_EQ(form, cell);
        EXPECT_EQ(binding::FindFormBinderOfClass(widget.get()), form);
        binding::SBinderInit init;
        init.member = Parse(R"({"caption":"Tick me"})");
        init.trait = Parse(c.trait);
        init.defaultText = init.trait.value(QString::fromUtf8("defaultValue")).toString();
        int contentCalls = 0;
        const QJsonValue content = ParseValue(c.content);
        init.content = [&] {
            ++contentCalls;
            return content;
        };
        form->init(widget.get(), init);
        EXPECT_LE(contentCalls, 1);
        EXPECT_EQ(form->read(widget.get()), QLatin1String(c.initRead));
        EXPECT_EQ(widget->toolTip(), QLatin1String(c.initTip));
    } else {
        // Table cells only: no form widget binds to this kind; a result goes into a cell.
        EXPECT_EQ(form, nullptr);
        EXPECT_EQ(binding::FindFormBinderOfClass(widget.get()), nullptr);
        QTableWidget table(1, 1);
        binding::SIndexRow row;
        row.table = &table;
        row.columnCount = 1;
        const QJsonValue limits = Parse(R"({"min":"0","max":"4294967295","displayBase":16})");
        row.content = [limits] { return limits; };
        cell->fillIndexRow(row);
        binding::SBinderWrite value;
        value.text = QLatin1String(c.written);
        value.displayBase = c.displayBase;
        binding::WriteTableCell(&table, 0, 0, QLatin1String(c.dataType), value);
        QString text;
        ASSERT_TRUE(binding::ReadTableCell(&table, 0, 0, QLatin1String(c.dataType), &text));
        EXPECT_EQ(text, QLatin1String(c.writtenRead));
        EXPECT_EQ(cell->changeSignal, nullptr);
        return;
    }

    std::unique_ptr<QSignalSpy> changes;
    if (cell->changeSignal)
        changes = std::make_unique<QSignalSpy>(widget.get(), cell->changeSignal);
    binding::SBinderWrite value;
    value.text = QLatin1String(c.written);
    value.member = Parse(R"({"caption":"Result caption"})");
    value.displayBase = c.displayBase;
    cell->write(widget.get(), value);
    EXPECT_EQ(cell->read(widget.get()), QLatin1String(c.writtenRead));

    if (c.changeText) {
        ASSERT_TRUE(changes);
        EXPECT_GE(changes->count(), 1);
        ASSERT_NE(cell->changeText, nullptr);
        EXPECT_EQ(cell->changeText(widget.get()), QLatin1String(c.changeText));
        // The page has the slots the row names, with the signal's arguments.
        CFixturePage page("", false);
        if (cell->valueSlot) {
            EXPECT_TRUE(QObject::connect(widget.get(), cell->changeSignal, &page, cell->valueSlot));
        }
        if (cell->statusSlot) {
            EXPECT_TRUE(QObject::connect(widget.get(), cell->changeSignal, &page, cell->statusSlot));
        }
        EXPECT_TRUE(cell->valueSlot || cell->statusSlot);
    } else {
        EXPECT_EQ(cell->changeSignal, nullptr);
        EXPECT_EQ(cell->changeText, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, WidgetBinderRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SBinderCase>& info) {
                             return std::string(info.param.dataType) + "_" + info.param.className;
                         });

TEST(WidgetBinderTableTest, TheCasesCoverEveryRowOnce)
{
    int count = 0;
    const binding::SWidgetBinder* rows = binding::BinderRows(&count);
    std::set<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < count; ++i)
        pairs.insert({rows[i].dataType, rows[i].className});
    EXPECT_EQ(pairs.size(), static_cast<size_t>(count));
    std::set<std::pair<std::string, std::string>> tested;
    for (const SBinderCase& c : kCases)
        tested.insert({c.dataType, c.className});
    EXPECT_EQ(tested, pairs);
}

TEST(WidgetBinderTableTest, LookupsMatchExactClassesAndKnownTypes)
{
    QSpinBox spin;
    QDoubleSpinBox doubleSpin;
    // A class whose base has a row is another class.
    CUnsignedSpinBox unsignedBox(nullptr, 10);
    QLineEdit lineEdit;
    EXPECT_NE(binding::FindFormBinder(QString::fromUtf8("range"), &spin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QString::fromUtf8("range"), &doubleSpin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QString::fromUtf8("pointRange"), &spin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QString::fromUtf8("Range"), &spin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QString::fromUtf8("unsignedRange"), &unsignedBox), nullptr);
    EXPECT_EQ(binding::FindFormBinderOfClass(&unsignedBox), nullptr);
    EXPECT_EQ(binding::FindFormBinderOfClass(&lineEdit), nullptr);
    // A box of a 32-bit unsigned word has a form row of its own; the range kind's table cells stay
    // the QSpinBox row's.
    CWordSpinBox word;
    const binding::SWidgetBinder* wordRow = binding::FindFormBinder(QString::fromUtf8("range"), &word);
    ASSERT_NE(wordRow, nullptr);
    EXPECT_STREQ(wordRow->className, "CWordSpinBox");
    EXPECT_STREQ(binding::FindTableBinder(QString::fromUtf8("range"), 3)->className, "QSpinBox");
    EXPECT_EQ(binding::FindFormBinder(QString::fromUtf8("pointRange"), &word), nullptr);
}

TEST(WidgetBinderTableTest, WhichTablesShowAndCarryWhichKinds)
{
    struct SCase {
        const char* dataType;
        bool inType2;
        bool inType3;
        bool readFromTables;
    };
    const SCase cases[] = {
        {"pointRange", true, true, true}, {"range", true, true, true},        {"label", true, true, true},
        {"unsignedRange", false, true, true}, {"list", false, false, true}, {"boolean", false, false, false},
        {"text", false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.dataType);
        EXPECT_EQ(binding::ShowsResultsInTables(QLatin1String(c.dataType), 1), false);
        EXPECT_EQ(binding::ShowsResultsInTables(QLatin1String(c.dataType), 2), c.inType2);
        EXPECT_EQ(binding::ShowsResultsInTables(QLatin1String(c.dataType), 3), c.inType3);
        EXPECT_EQ(binding::ReadsFromTables(QLatin1String(c.dataType)), c.readFromTables);
    }
}

// What each kind tells the model checker, the zeroing of a table and the range-list check after
// an edit; a kind no row has is unknown to all of them.
TEST(WidgetBinderTableTest, LimitsZeroAndRangeListsByKind)
{
    struct SCase {
        const char* dataType;
        bool hasLimits;
        const char* zeroed;  // the cell's text after ZeroTable (null: a kind that is not zeroed)
        bool checksRangeLists;
        const char* limits;
    };
    const char* const numbers = R"({"min":-9,"max":9,"decimals":2})";
    const SCase cases[] = {
        {"range", true, "0", true, numbers},
        {"pointRange", true, "0.00", true, numbers},
        {"unsignedRange", true, "0", false, R"({"min":"0","max":"9"})"},
        {"label", false, nullptr, false, numbers},
        {"list", false, nullptr, false, numbers},
        {"boolean", false, nullptr, false, numbers},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.dataType);
        EXPECT_TRUE(binding::IsKnownDataType(QLatin1String(c.dataType)));
        EXPECT_EQ(binding::HasLimits(QLatin1String(c.dataType)), c.hasLimits);
        const binding::SWidgetBinder* binder = binding::FindTableBinder(QLatin1String(c.dataType), 3);
        QTableWidget table(1, 1);
        if (binder) {
            binding::SIndexRow row;
            row.table = &table;
            row.columnCount = 1;
            row.trait = Parse(R"({"value":["A","B"]})");
            row.defaults = QJsonArray{c.hasLimits ? "7" : "B"};
            const QJsonValue limits = Parse(c.limits);
            row.content = [limits] { return limits; };
            binder->fillIndexRow(row);
            // Cells are items; the view's editor checks their range lists.
            EXPECT_EQ(table.cellWidget(0, 0), nullptr);
            ASSERT_NE(table.item(0, 0), nullptr);
        }
        binding::ZeroTable(&table);
        QString text;
        const bool isRead = binding::ReadTableCell(&table, 0, 0, QLatin1String(c.dataType), &text);
        if (c.zeroed)
            EXPECT_EQ(binding::TableCellText(&table, 0, 0), QLatin1String(c.zeroed));
        else if (binder)
            EXPECT_NE(binding::TableCellText(&table, 0, 0), QString::fromUtf8("0"));
        if (isRead)
            EXPECT_EQ(text, binding::TableCellText(&table, 0, 0));
        // A kind that checks range lists gives the cell the list's value after an edit the list
        // refuses.
        if (binder && binder->hasLimits) {
            QTableWidget checked(1, 1);
            binding::SIndexRow row;
            row.table = &checked;
            row.columnCount = 1;
            row.defaults = QJsonArray{"3"};
            const QJsonValue limits = Parse(R"({"min":"0","max":"9","rangeCheck":"3"})");
            const QJsonValue numberLimits = Parse(R"({"min":0,"max":9,"rangeCheck":"3"})");
            row.content = [&] { return binder->showsInDisplayBase ? limits : numberLimits; };
            binder->fillIndexRow(row);
            std::unique_ptr<QWidget> editor = EditorOf(checked, 0, 0);
            ASSERT_TRUE(editor);
            CommitEdit(checked, 0, 0, editor.get(), QString::fromUtf8("5"));
            EXPECT_EQ(binding::TableCellText(&checked, 0, 0).toDouble(), c.checksRangeLists ? 3 : 5);
        }
    }
    EXPECT_FALSE(binding::IsKnownDataType(QString::fromUtf8("slider")));
    EXPECT_FALSE(binding::HasLimits(QString::fromUtf8("slider")));
    binding::ZeroTable(nullptr);
    EXPECT_FALSE(binding::RunRangeCheck(nullptr));
}

// The model checker knows the kinds from its own list, without the widgets: every row of the
// binder table is of one kind of that list, with the kind's limits, and every kind has its row; a
// kind's later rows are other classes of form box only, its first making its table cells.
TEST(WidgetBinderTableTest, EveryRowIsOfAKindTheCheckerKnowsAndEveryKindHasItsRow)
{
    int rowCount = 0;
    const binding::SWidgetBinder* rows = binding::BinderRows(&rowCount);
    int kindCount = 0;
    const binding::SDataKind* kinds = binding::DataKinds(&kindCount);
    ASSERT_GT(kindCount, 0);
    EXPECT_GE(rowCount, kindCount);
    for (int i = 0; i < rowCount; ++i) {
        const bool isLater = std::any_of(rows, rows + i, [&](const binding::SWidgetBinder& before) {
            return QLatin1String(before.dataType) == QLatin1String(rows[i].dataType);
        });
        if (!isLater)
            continue;
        SCOPED_TRACE(rows[i].className);
        EXPECT_NE(rows[i].init, nullptr);
        EXPECT_FALSE(rows[i].readsCells || rows[i].fillIndexRow || rows[i].placeInstanceCell || rows[i].setCellText ||
                     rows[i].newCellEditor || rows[i].resultTableGroups);
    }
    for (int i = 0; i < rowCount; ++i) {
        SCOPED_TRACE(rows[i].dataType);
        const binding::SDataKind* kind = binding::FindDataKind(QLatin1String(rows[i].dataType));
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(rows[i].hasLimits, kind->hasLimits);
    }
    for (int k = 0; k < kindCount; ++k) {
        SCOPED_TRACE(kinds[k].dataType);
        const auto isOfKind = [&](const binding::SWidgetBinder& row) {
            return QLatin1String(row.dataType) == QLatin1String(kinds[k].dataType);
        };
        EXPECT_GE(std::count_if(rows, rows + rowCount, isOfKind), 1);
    }
}

// A range list in the tool tip replaces a value it does not allow, and leaves one it allows: a
// whole-number box by the first entry's midpoint or single value, a decimal box by the nearest
// value an entry allows, so a value typed just past an end becomes that end, never another value.
TEST(WidgetBinderTableTest, RangeListChecksOfBothSpinKinds)
{
    struct SCase {
        const char* list;
        double value;
        double whole;  // what a whole-number box holds after the check
        double point;  // what a decimal box holds
    };
    const SCase cases[] = {
        {"10~20,30", 15, 15, 15}, {"10~20,30", 30, 30, 30}, {"10~20,30", 25, 15, 20}, {"30,10~20", 25, 30, 30},
        {"10~20,30", 29, 15, 30}, {"10~20,30", 5, 15, 10}, {"", 25, 25, 25},
        // The older EPSK weights: -3.9 typed beside -3.875~3.875,-512 is stored as -3.875, not 0.
        {"-3.875~3.875,-512", -3.9, 0, -3.875}, {"-3.875~3.875,-512", -3.99, 0, -3.875},
        {"-3.875~3.875,-512", -500, 0, -512},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.value));
        QSpinBox spin;
        spin.setRange(-1000, 100);
        spin.setValue(int(c.value));
        spin.setToolTip(QLatin1String(c.list));
        EXPECT_TRUE(binding::RunRangeCheck(&spin));
        EXPECT_EQ(spin.value(), int(c.whole));
        QDoubleSpinBox point;
        point.setDecimals(3);
        point.setRange(-1000, 100);
        point.setValue(c.value);
        point.setToolTip(QLatin1String(c.list));
        EXPECT_TRUE(binding::RunRangeCheck(&point));
        EXPECT_DOUBLE_EQ(point.value(), c.point);
    }
}

TEST(WidgetBinderTableTest, RepublishingAfterAnEnabledStateChange)
{
    QComboBox combo;
    combo.addItems({QString::fromUtf8("x"), QString::fromUtf8("y")});
    combo.setCurrentIndex(1);
    QSignalSpy comboText(&combo, &QComboBox::currentTextChanged);
    binding::FindFormBinderOfClass(&combo)->republish(&combo);
    ASSERT_EQ(comboText.count(), 1);
    EXPECT_EQ(comboText.at(0).at(0).toString(), QString::fromUtf8("y"));

    QSpinBox spin;
    spin.setDisplayIntegerBase(16);
    spin.setMaximum(255);
    spin.setValue(171);
    QSignalSpy spinText(&spin, SIGNAL(valueChanged(QString)));
    binding::FindFormBinderOfClass(&spin)->republish(&spin);
    ASSERT_EQ(spinText.count(), 1);
    EXPECT_EQ(spinText.at(0).at(0).toString(), QString::fromUtf8("ab"));

    // A check box unticks only when it was disabled.
    QCheckBox check;
    check.setChecked(true);
    binding::FindFormBinderOfClass(&check)->republish(&check);
    EXPECT_TRUE(check.isChecked());
    check.setEnabled(false);
    binding::FindFormBinderOfClass(&check)->republish(&check);
    EXPECT_FALSE(check.isChecked());

    QLabel label;
    EXPECT_EQ(binding::FindFormBinderOfClass(&label)->republish, nullptr);
}

// A list a publisher's change refills takes its entries in one go and then reports what a
// cleared and refilled list reports (the empty selection, then its first entry), with every entry
// already in it: its subscribers and the page's selection exchange never see it half filled.
TEST(WidgetBinderTableTest, ARefilledListReportsItsNewSelectionOnceWhenFull)
{
    struct SRefill {
        const char* what;
        QStringList before;
        QStringList after;
        int changes;  // currentTextChanged reports
        QString current;
    };
    const SRefill cases[] = {
        {"other entries", {"1", "3"}, {"7", "8", "9"}, 2, "7"},
        {"the same entries", {"1", "3"}, {"1", "3"}, 2, "1"},
        {"from an empty list", {}, {"7", "8"}, 1, "7"},
        {"to an empty list", {"1", "3"}, {}, 1, ""},
        {"empty and empty", {}, {}, 0, ""},
    };
    for (const SRefill& c : cases) {
        QComboBox combo;
        combo.addItems(c.before);
        combo.setCurrentIndex(c.before.isEmpty() ? -1 : c.before.size() - 1);
        QList<int> countsSeen;
        QStringList textsSeen;
        QObject::connect(&combo, &QComboBox::currentTextChanged, [&](const QString& text) {
            textsSeen << text;
            countsSeen << combo.count();
        });
        QSignalSpy indexes(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
        binding::SBinderInit init;
        QJsonArray entries;
        for (const QString& entry : c.after)
            entries.append(entry);
        init.content = [&entries] { return QJsonValue(entries); };
        init.isRelevance = true;
        init.maxListEntries = 100;
        binding::FindFormBinderOfClass(&combo)->init(&combo, init);
        EXPECT_EQ(textsSeen.size(), c.changes) << c.what;
        EXPECT_EQ(indexes.count(), c.changes) << c.what;
        EXPECT_EQ(combo.currentText(), c.current) << c.what;
        EXPECT_EQ(combo.count(), c.after.size()) << c.what;
        if (!textsSeen.isEmpty()) {
            EXPECT_EQ(textsSeen.last(), c.current) << c.what;
            EXPECT_EQ(countsSeen.last(), c.after.size()) << c.what;
        }
    }
}

// Instance-table cells: items built on the table's first init (default or midpoint, tool tip, an
// editor without buttons) or appended by a result (the limits bound the default, no tool tip, an
// editor with buttons).
TEST(WidgetBinderTableTest, InstanceTableCellsOfEveryKind)
{
    struct SCase {
        const char* dataType;
        const char* limits;
        const char* defaultValue;  // JSON
        bool isAppended;
        const char* className;  // the editor's; null: instance tables have no cells of this kind
        const char* text;
        const char* tip;
        bool hasButtons;
    };
    const SCase cases[] = {
        {"pointRange", R"({"min":-10,"max":11,"decimals":2})", R"("99")", false, "QDoubleSpinBox", "0.50", "-10~11", false},
        {"pointRange", R"({"min":-10,"max":11,"decimals":2})", R"("99")", true, "QDoubleSpinBox", "11.00", "", true},
        {"pointRange", R"({"min":0,"max":1})", R"("0.25")", false, "QDoubleSpinBox", "0.25000", "0~1", false},
        {"range", R"({"min":0,"max":100})", R"("150")", false, "QSpinBox", "50", "0~100", false},
        {"range", R"({"min":0,"max":100})", R"("150")", true, "QSpinBox", "100", "", true},
        {"label", "{}", R"("dB")", false, "", "dB", "", false},
        {"label", "{}", "null", true, "", "0", "", false},
        {"list", "{}", R"("x")", false, nullptr, nullptr, nullptr, false},
        {"boolean", "{}", R"("true")", false, nullptr, nullptr, nullptr, false},
        {"unsignedRange", R"({"min":"0","max":"9"})", R"("1")", false, nullptr, nullptr, nullptr, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + (c.isAppended ? " appended" : " init"));
        const binding::SWidgetBinder* row = binding::FindTableBinder(QLatin1String(c.dataType), 2);
        if (!c.className) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        QTableWidget table(1, 1);
        binding::SInstanceCell cell;
        cell.limits = Parse(c.limits);
        cell.defaultValue = ParseValue(c.defaultValue);
        cell.isAppended = c.isAppended;
        cell.font.setFamily(QString::fromUtf8("Arial"));
        row->placeInstanceCell(&table, 0, 0, cell);
        EXPECT_EQ(table.cellWidget(0, 0), nullptr);
        ASSERT_NE(table.item(0, 0), nullptr);
        EXPECT_EQ(table.item(0, 0)->font().family(), QString::fromUtf8("Arial"));
        EXPECT_EQ(binding::TableCellText(&table, 0, 0), QLatin1String(c.text));
        EXPECT_EQ(binding::TableCellToolTip(&table, 0, 0), QLatin1String(c.tip));
        QString read;
        ASSERT_TRUE(binding::ReadTableCell(&table, 0, 0, QLatin1String(c.dataType), &read));
        EXPECT_EQ(read, QLatin1String(c.text));
        if (!*c.className) {
            // A label shows its text centred and takes no edit.
            EXPECT_EQ(table.item(0, 0)->textAlignment(), int(Qt::AlignCenter));
            EXPECT_FALSE(table.item(0, 0)->flags() & Qt::ItemIsEditable);
            continue;
        }
        std::unique_ptr<QWidget> editor = EditorOf(table, 0, 0);
        ASSERT_TRUE(editor);
        EXPECT_STREQ(editor->metaObject()->className(), c.className);
        auto* box = qobject_cast<QAbstractSpinBox*>(editor.get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QLatin1String(c.text));
        EXPECT_EQ(box->buttonSymbols() != QAbstractSpinBox::NoButtons, c.hasButtons);
    }
}

// Index-table rows: one item per column with the row's defaults (the last one repeated), limits,
// enabled state and font; a range list with a value gives every cell that value. Editing a cell
// opens the editor its kind had as a cell widget, with the cell's limits or choices, and what the
// editor gives back is checked as that widget checked it.
TEST(WidgetBinderTableTest, IndexTableRowsOfEveryKind)
{
    struct SCase {
        const char* dataType;
        const char* trait;
        const char* content;  // the limits the row asks for
        const char* editor;   // the editor's class; null: index tables have no rows of this kind;
                              // "": the cell takes no edit
        const char* texts[3];
        const char* tip;
        bool followsEnabledState;
        const char* edited;  // given to the editor of the last cell
        const char* after;   // the last cell's text after the edit
    };
    const SCase cases[] = {
        {"range", R"({"defaultValue":["7","200"]})", R"({"min":0,"max":100})", "QSpinBox", {"7", "50", "50"}, "0~100",
         true, "150", "100"},
        // A value the range list refuses becomes its first entry.
        {"range", R"({"defaultValue":["7"]})", R"({"min":0,"max":100,"rangeCheck":"5,10~20","value":"12"})", "QSpinBox",
         {"12", "12", "12"}, "5,10~20", true, "30", "5"},
        // A row's limits are held to the record field they declare: a byte, a 1/32 dB word.
        {"range", R"({"defaultValue":["7"]})", R"({"min":0,"max":300,"field":{"word":"uint8"}})", "QSpinBox",
         {"7", "7", "7"}, "0~255", true, "300", "255"},
        {"pointRange", R"({"defaultValue":["1.5"]})", R"({"min":-2000,"max":2000,"decimals":5,"field":{"word":"int16","per":32}})",
         "QDoubleSpinBox", {"1.50000", "1.50000", "1.50000"}, "-1024~1023.96875", true, "1100", "1023.96875"},
        // Any other range kind is a row of whole numbers.
        {"percentRange", R"({"defaultValue":["3"]})", R"({"min":0,"max":9})", "QSpinBox", {"3", "3", "3"}, "0~9", true,
         "4", "4"},
        {"pointRange", R"({"defaultValue":["1.5","x"]})", R"({"min":-2,"max":2,"decimals":1})", "QDoubleSpinBox",
         {"1.5", "0.0", "0.0"}, "-2~2", true, "1.44", "1.4"},
        // The entry field refuses a text outside the limits and keeps the last one it accepted; its
        // tip gives the limits in the digits it takes.
        {"unsignedRange", R"({"defaultValue":["255","4294967295"]})", R"({"min":"0","max":"4294967295","displayBase":16})",
         "CUnsignedSpinBox", {"FF", "FFFFFFFF", "FFFFFFFF"}, "0~FFFFFFFF", false, "1f", "1F"},
        {"unsignedRange", R"({"defaultValue":["5"]})", R"({"min":"2","max":"9"})", "CUnsignedSpinBox", {"5", "5", "5"},
         "2~9", false, "12", "5"},
        {"label", R"({"defaultValue":["a","b"]})", "null", "", {"a", "b", "0"}, "", true, nullptr, "0"},
        // A default the list does not offer shows its first choice.
        {"list", R"({"defaultValue":["B","Z"],"value":["A","B","C"]})", "null", "QComboBox", {"B", "A", "A"}, "", false,
         "C", "C"},
        // Each cell shows its own column's default.
        {"list", R"({"defaultValue":["B","C"],"value":["A","B","C"]})", "null", "QComboBox", {"B", "C", "A"}, "", false,
         "B", "B"},
        {"boolean", R"({"defaultValue":["true"]})", "null", nullptr, {}, nullptr, false, nullptr, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " " + c.content);
        const binding::SWidgetBinder* binder = binding::FindTableBinder(QLatin1String(c.dataType), 3);
        if (!c.editor) {
            EXPECT_EQ(binder, nullptr);
            continue;
        }
        ASSERT_NE(binder, nullptr);
        // Results of unsigned cells come in the base the limits name.
        EXPECT_EQ(binder->showsInDisplayBase, std::strcmp(c.dataType, "unsignedRange") == 0);
        CFixturePage page("", false);
        QTableWidget table(2, 3);
        binding::SIndexRow row;
        row.table = &table;
        row.row = 1;
        row.columnCount = 3;
        row.member = QString::fromUtf8("m");
        row.trait = Parse(c.trait);
        row.defaults = row.trait.value(QString::fromUtf8("defaultValue")).toArray();
        row.isEnabled = false;
        row.font.setFamily(QString::fromUtf8("Arial"));
        const QJsonValue content = ParseValue(c.content);
        row.content = [&content] { return content; };
        row.page = &page;
        binder->fillIndexRow(row);
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(table.cellWidget(0, col), nullptr);
            EXPECT_EQ(table.item(0, col), nullptr);
            EXPECT_EQ(table.cellWidget(1, col), nullptr);
            ASSERT_NE(table.item(1, col), nullptr);
            EXPECT_EQ(binding::IsDecimalTableCell(&table, 1, col), std::strcmp(c.dataType, "pointRange") == 0);
            EXPECT_EQ(table.item(1, col)->font().family(), QString::fromUtf8("Arial"));
            // Kinds without a row of their own are shown but not read back.
            QString text;
            ASSERT_EQ(binding::ReadTableCell(&table, 1, col, QLatin1String(c.dataType), &text),
                      binding::ReadsFromTables(QLatin1String(c.dataType)));
            if (binding::ReadsFromTables(QLatin1String(c.dataType)))
                EXPECT_EQ(text, QLatin1String(c.texts[col]));
            // Another kind's row does not read or write the cell.
            EXPECT_FALSE(binding::ReadTableCell(&table, 1, col, QString::fromUtf8("boolean"), &text));
            EXPECT_EQ(binding::TableCellText(&table, 1, col), QLatin1String(c.texts[col]));
            EXPECT_EQ(binding::TableCellToolTip(&table, 1, col), QLatin1String(c.tip));
        }
        EXPECT_EQ(binding::IsTableCellEnabled(&table, 1, 0), !c.followsEnabledState);
        std::unique_ptr<QWidget> editor = EditorOf(table, 1, 2);
        if (!*c.editor) {
            EXPECT_FALSE(table.item(1, 2)->flags() & Qt::ItemIsEditable);
            continue;
        }
        ASSERT_TRUE(editor);
        EXPECT_STREQ(editor->metaObject()->className(), c.editor);
        EXPECT_EQ(editor->font().family(), QString::fromUtf8("Arial"));
        if (auto* combo = qobject_cast<QComboBox*>(editor.get())) {
            EXPECT_EQ(combo->count(), 3);
            EXPECT_EQ(combo->currentText(), QLatin1String(c.texts[2]));
            EXPECT_EQ(binding::TableCellChoices(&table, 1, 2), (QStringList{"A", "B", "C"}));
        }
        if (auto* box = qobject_cast<QAbstractSpinBox*>(editor.get()))
            EXPECT_EQ(box->text(), QLatin1String(c.texts[2]));
        CommitEdit(table, 1, 2, editor.get(), QLatin1String(c.edited));
        EXPECT_EQ(binding::TableCellText(&table, 1, 2), QLatin1String(c.after));
        // The other cells keep their values.
        EXPECT_EQ(binding::TableCellText(&table, 1, 1), QLatin1String(c.texts[1]));
    }
}

// Value relevance of an index-table row: new limits, then the kept value, the midpoint or the
// range list's value; kinds without relevance have no operation.
TEST(WidgetBinderTableTest, IndexTableRowRelevance)
{
    struct SCase {
        const char* dataType;
        const char* limits;
        bool isKeep;
        const char* texts[2];
        const char* tip;
    };
    const SCase cases[] = {
        {"range", R"({"min":0,"max":10})", false, {"5", "5"}, "0~10"},
        {"range", R"({"min":0,"max":10})", true, {"3", "5"}, "0~10"},
        {"range", R"({"min":0,"max":10,"rangeCheck":"1,4","value":"4"})", false, {"4", "4"}, "1,4"},
        {"range", R"({"min":0,"max":10,"rangeCheck":"1,4","value":"4"})", true, {"3", "5"}, "1,4"},
        {"pointRange", R"({"min":0,"max":1})", false, {"0.50", "0.50"}, "0~1"},
        {"pointRange", R"({"min":0,"max":1})", true, {"0.50", "0.50"}, "0~1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " " + c.limits + (c.isKeep ? " keep" : ""));
        const binding::SWidgetBinder* binder = binding::FindTableBinder(QLatin1String(c.dataType), 3);
        ASSERT_NE(binder, nullptr);
        ASSERT_NE(binder->relevanceIndexRow, nullptr);
        CFixturePage page("", false);
        QTableWidget table(1, 2);
        binding::SIndexRow row;
        row.table = &table;
        row.columnCount = 2;
        row.trait = Parse(R"({"defaultValue":["3","20"]})");
        row.defaults = row.trait.value(QString::fromUtf8("defaultValue")).toArray();
        const QJsonValue initial = ParseValue(R"({"min":-100,"max":100,"decimals":2})");
        row.content = [&initial] { return initial; };
        row.page = &page;
        binder->fillIndexRow(row);

        binding::SIndexRelevance relevance;
        relevance.table = &table;
        relevance.columnCount = 2;
        relevance.limits = Parse(c.limits);
        relevance.defaults = row.defaults;
        relevance.isKeepCurrentValue = c.isKeep;
        binder->relevanceIndexRow(relevance);
        for (int col = 0; col < 2; ++col) {
            SCOPED_TRACE(col);
            QString text;
            ASSERT_TRUE(binding::ReadTableCell(&table, 0, col, QLatin1String(c.dataType), &text));
            EXPECT_EQ(text, QLatin1String(c.texts[col]));
            EXPECT_EQ(binding::TableCellToolTip(&table, 0, col), QLatin1String(c.tip));
        }
    }
    for (const char* dataType : {"label", "list", "unsignedRange"}) {
        SCOPED_TRACE(dataType);
        const binding::SWidgetBinder* binder = binding::FindTableBinder(QLatin1String(dataType), 3);
        ASSERT_NE(binder, nullptr);
        EXPECT_EQ(binder->relevanceIndexRow, nullptr);
    }
}

// A list cell given a text its list does not offer (a result, a value handed back) shows nothing
// rather than a choice the list does not have.
TEST(WidgetBinderTableTest, AListCellShowsOnlyTheTextsItsListOffers)
{
    const binding::SWidgetBinder* binder = binding::FindTableBinder(QString::fromUtf8("list"), 3);
    ASSERT_NE(binder, nullptr);
    CFixturePage page("", false);
    QTableWidget table(1, 2);
    binding::SIndexRow row;
    row.table = &table;
    row.columnCount = 2;
    row.trait = Parse(R"({"defaultValue":["B","C"],"value":["A","B","C"]})");
    row.defaults = row.trait.value(QString::fromUtf8("defaultValue")).toArray();
    const QJsonValue content = ParseValue("null");
    row.content = [&content] { return content; };
    row.page = &page;
    binder->fillIndexRow(row);
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {{"A", "A"}, {"Z", ""}, {"C", "C"}, {"b", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        binding::SBinderWrite value;
        value.text = QString::fromUtf8(c.written);
        binding::WriteTableCell(&table, 0, 1, QString::fromUtf8("list"), value);
        EXPECT_EQ(binding::TableCellText(&table, 0, 1), QString::fromUtf8(c.shown));
        EXPECT_EQ(binding::TableCellText(&table, 0, 0), QString::fromUtf8("B"));
    }
}

// A form's number box under new limits on a page that keeps what it shows: a value within the
// new limits, their ends included, stays; one outside them, or any on a page that does not keep
// its values, becomes the midpoint.
TEST(WidgetBinderTableTest, AFormNumberBoxKeepsItsValueWithinTheNewLimitsEndsIncluded)
{
    struct SCase {
        const char* dataType;
        const char* className;
        const char* kept;
        bool isKeep;
        const char* shown;
    };
    const SCase cases[] = {
        {"pointRange", "QDoubleSpinBox", "5", true, "5.000"},
        {"pointRange", "QDoubleSpinBox", "-1", true, "-1.000"},
        {"pointRange", "QDoubleSpinBox", "3.25", true, "3.250"},
        {"pointRange", "QDoubleSpinBox", "5.001", true, "2.000"},
        {"pointRange", "QDoubleSpinBox", "-1.5", true, "2.000"},
        {"pointRange", "QDoubleSpinBox", "5", false, "2.000"},
        {"range", "QSpinBox", "5", true, "5"},
        {"range", "QSpinBox", "-1", true, "-1"},
        {"range", "QSpinBox", "6", true, "2"},
        {"range", "QSpinBox", "5", false, "2"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " " + c.kept + (c.isKeep ? " keep" : ""));
        std::unique_ptr<QWidget> widget = MakeWidget(c.className);
        ASSERT_TRUE(widget);
        const binding::SWidgetBinder* form = binding::FindFormBinder(QLatin1String(c.dataType), widget.get());
        ASSERT_NE(form, nullptr);
        binding::SBinderInit init;
        init.trait = Parse(R"({"decimals":3})");
        init.defaultText = QString::fromUtf8("0");
        const QJsonValue wide = ParseValue(R"({"min":-10,"max":10})");
        init.content = [&wide] { return wide; };
        form->init(widget.get(), init);

        binding::SBinderInit relevance;
        relevance.isRelevance = true;
        relevance.isKeepCurrentValue = c.isKeep;
        relevance.defaultText = QString::fromUtf8(c.kept);
        const QJsonValue narrow = ParseValue(R"({"min":-1,"max":5})");
        relevance.content = [&narrow] { return narrow; };
        form->init(widget.get(), relevance);
        EXPECT_EQ(form->read(widget.get()), QString::fromUtf8(c.shown));
    }
}

}  // namespace
