// What the host's steps do to the widgets of a window, on a small window of our own: a step says
// what a box made of a value whenever it differs from what was given, would-set leaves the page as
// it was, type ends the typing so the field's own rule runs, choose picks through the list's popup,
// and the listing steps print each place once and refuse what they do not take.
#include "CHostUserSteps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace host_step_acts {

const QString kActsCount = QStringLiteral("calDataIf_data_group1_memberProperty_count");
const QString kActsStep = QStringLiteral("calDataIf_data_group1_memberProperty_step");
const QString kActsBand = QStringLiteral("calDataIf_config_group1_memberProperty_band");
const QString kActsTable = QStringLiteral("calDataIf_data_group2_memberProperty_rows");
const QString kActsCellBox = QStringLiteral("calDataIf_data_group2_memberProperty_rowsBox");
const QString kActsLevel = QStringLiteral("calDataIf_data_group1_memberProperty_level");
const QString kActsWord = QStringLiteral("calDataIf_data_group1_memberProperty_word");

// What a page may put on a box's keys: a digit that would take the box past its maximum makes it
// show its maximum (the box itself would drop the key).
struct SActsEndHolder : QObject {
    QSpinBox* box = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = box->findChild<QLineEdit*>();
        if (event->type() != QEvent::KeyPress || field == nullptr)
            return QObject::eventFilter(watched, event);
        const QString key = static_cast<QKeyEvent*>(event)->text();
        if (key.size() != 1 || !key.at(0).isDigit())
            return QObject::eventFilter(watched, event);
        QString text = field->text();
        if (field->hasSelectedText())
            text.remove(field->selectionStart(), field->selectedText().size());
        text.insert(field->hasSelectedText() ? field->selectionStart() : field->cursorPosition(), key);
        if (text.toLongLong() <= box->maximum())
            return QObject::eventFilter(watched, event);
        box->setValue(box->maximum());
        return true;
    }
};

// A window with one page: a whole-number box of 0 to 10; a decimal box whose rule, when the
// typing ends, moves a value to the nearest half; a line field whose rule writes its text in
// capitals; a list that counts what a person's press and pick tell the page; a table with a
// hidden column and a box in one of its cells.
struct SWindow {
    QMainWindow window;
    QDockWidget* page = nullptr;
    QSpinBox* count = nullptr;
    QDoubleSpinBox* step = nullptr;
    QLineEdit* field = nullptr;
    QComboBox* band = nullptr;
    QSpinBox* level = nullptr;
    QSpinBox* word = nullptr;
    int heardLevel = 0;  // the last value of level the page heard
    double heardStep = 0;  // the last value of step the page heard
    int pressesOnBand = 0;
    int activations = 0;

    SWindow()
    {
        page = new QDockWidget(QStringLiteral("Fake"), &window);
        page->setObjectName(QStringLiteral("FakePage"));
        auto* content = new QWidget(page);
        auto* layout = new QVBoxLayout(content);
        count = new QSpinBox(content);
        count->setObjectName(kActsCount);
        count->setRange(0, 10);
        count->setValue(4);
        step = new QDoubleSpinBox(content);
        step->setObjectName(kActsStep);
        step->setDecimals(5);
        step->setRange(-20, 20);
        step->setValue(2.5);
        heardStep = step->value();
        QObject::connect(step, qOverload<double>(&QDoubleSpinBox::valueChanged), &window, [this](double v) { heardStep = v; });
        QObject::connect(step, &QDoubleSpinBox::editingFinished, &window, [this] {
            const double half = std::round(step->value() * 2) / 2;
            if (half != step->value())
                step->setValue(half);
        });
        level = new QSpinBox(content);
        level->setObjectName(kActsLevel);
        level->setRange(0, 10);
        level->setValue(3);
        heardLevel = level->value();
        m_endHolder.box = level;
        level->installEventFilter(&m_endHolder);
        level->findChild<QLineEdit*>()->installEventFilter(&m_endHolder);
        QObject::connect(level, qOverload<int>(&QSpinBox::valueChanged), &window, [this](int v) { heardLevel = v; });
        // A signed 32-bit word in hexadecimal digits.
        word = new QSpinBox(content);
        word->setObjectName(kActsWord);
        word->setDisplayIntegerBase(16);
        word->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        field = new QLineEdit(content);
        field->setObjectName(QStringLiteral("field"));
        QObject::connect(field, &QLineEdit::editingFinished, &window, [this] { field->setText(field->text().toUpper()); });
        band = new QComboBox(content);
        band->setObjectName(kActsBand);
        band->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10")});
        band->installEventFilter(&m_pressCounter);
        m_pressCounter.count = &pressesOnBand;
        QObject::connect(band, qOverload<int>(&QComboBox::activated), &window, [this] { ++activations; });
        auto* table = new QTableWidget(2, 3, content);
        table->setObjectName(kActsTable);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1.%2").arg(row).arg(column)));
        table->setColumnHidden(2, true);
        auto* cellBox = new QSpinBox;
        cellBox->setObjectName(kActsCellBox);
        cellBox->setValue(7);
        table->setCellWidget(1, 1, cellBox);
        for (QWidget* w : std::initializer_list<QWidget*>{count, step, level, word, field, band, table})
            layout->addWidget(w);
        page->setWidget(content);
        window.addDockWidget(Qt::LeftDockWidgetArea, page);
        window.resize(600, 500);
        window.show();
        QApplication::processEvents();
    }

    // Runs the steps after raising the page; what they print, and false with *error at a failure.
    bool Run(const QStringList& steps, QString* printed, QString* error)
    {
        CHostUserSteps user(&window, [] { return false; }, [](const QString&, QString*) { return true; }, 5000);
        testing::internal::CaptureStdout();
        const bool ok = user.Run(QStringList{QStringLiteral("page FakePage")} + steps, error);
        *printed = QString::fromStdString(testing::internal::GetCapturedStdout());
        return ok;
    }

private:
    SActsEndHolder m_endHolder;
    struct SPressCounter : QObject {
        int* count = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress && count)
                ++*count;
            return QObject::eventFilter(watched, event);
        }
    } m_pressCounter;
};

QStringList LinesOf(const QString& printed, const QString& head)
{
    QStringList lines;
    for (const QString& line : printed.split(QLatin1Char('\n')))
        if (line.startsWith(head + QLatin1Char('\t')))
            lines << line;
    return lines;
}

}  // namespace host_step_acts

using namespace host_step_acts;

// Whatever a box makes of a typed value, set and would-set say it when it is not the value
// given: a key the box refuses, a value its rule moves, a decimal it does not carry. A value it
// takes as given is said nothing of (set) or "taken" (would-set), also written otherwise
// ("2.50" for 2.5).
TEST(HostStepActsTest, SetAndWouldSetSayWhatTheBoxMadeOfAValue)
{
    const struct {
        QString box;
        QString value;
        QString made;  // empty: taken as given
    } cases[] = {
        {kActsCount, QStringLiteral("10"), QString()},
        {kActsCount, QStringLiteral("11"), QStringLiteral("1")},  // the second 1 is a key the box refuses
        {kActsStep, QStringLiteral("2.50"), QString()},
        {kActsStep, QStringLiteral("1.3"), QStringLiteral("1.50000")},
        {kActsStep, QStringLiteral("-7.75"), QStringLiteral("-8.00000")},
        {kActsStep, QStringLiteral("1.0000001"), QStringLiteral("1.00000")},
        // What watches the box's keys makes of them what set's keys make: 11 past the maximum 10
        // shows 10, not the 1 the box alone leaves.
        {kActsLevel, QStringLiteral("11"), QStringLiteral("10")},
        {kActsLevel, QStringLiteral("10"), QString()},
        // A hexadecimal box's number below 0 is its sign and digits, the lowest 32-bit one too.
        {kActsWord, QStringLiteral("-5"), QString()},
        {kActsWord, QStringLiteral("-80000000"), QString()},
        {kActsWord, QStringLiteral("-7fffffff"), QString()},
        {kActsWord, QStringLiteral("-800000001"), QStringLiteral("-80000000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.box + QLatin1Char(' ') + c.value).toStdString());
        SWindow w;
        auto* box = w.window.findChild<QAbstractSpinBox*>(c.box);
        const QString held = box->text();
        QString printed;
        QString error;
        ASSERT_TRUE(w.Run({QStringLiteral("would-set %1 %2").arg(c.box, c.value)}, &printed, &error)) << error.toStdString();
        const QString answer = c.made.isEmpty() ? QStringLiteral("taken") : QStringLiteral("the page would make it ") + c.made;
        EXPECT_EQ(LinesOf(printed, QStringLiteral("Would-set")), (QStringList{QStringList{"Would-set", c.box, c.value, answer}.join('\t')}));
        // The page keeps what it held, and heard nothing else.
        EXPECT_EQ(box->text(), held);
        EXPECT_EQ(w.heardStep, 2.5);
        EXPECT_EQ(w.heardLevel, 3);
        ASSERT_TRUE(w.Run({QStringLiteral("set %1 %2").arg(c.box, c.value)}, &printed, &error)) << error.toStdString();
        const QStringList said = LinesOf(printed, QStringLiteral("Set"));
        if (c.made.isEmpty()) {
            EXPECT_TRUE(said.isEmpty()) << printed.toStdString();
        } else {
            EXPECT_EQ(said, (QStringList{QStringList{"Set", c.box, c.value, QStringLiteral("the page made it ") + c.made}.join('\t')}));
            // (the number the box holds, in its own digits)
            if (auto* whole = qobject_cast<QSpinBox*>(box))
                EXPECT_EQ(whole->value(), c.made.toInt(nullptr, whole->displayIntegerBase()));
            else
                EXPECT_EQ(QLocale::c().toDouble(box->text()), QLocale::c().toDouble(c.made)) << box->text().toStdString();
        }
    }
}

// A person's end of typing is Enter: the field's own rule runs (here: capitals).
TEST(HostStepActsTest, TypeEndsTheTypingSoTheFieldsRuleRuns)
{
    SWindow w;
    QString printed;
    QString error;
    ASSERT_TRUE(w.Run({QStringLiteral("type field abc")}, &printed, &error)) << error.toStdString();
    EXPECT_EQ(w.field->text(), QStringLiteral("ABC"));
}

// choose picks through the popup: the press on the list reaches the page first (where a page
// packages what it shows before a change), then the pick emits what a person's pick does.
TEST(HostStepActsTest, ChooseOpensTheListAndPicksInItsPopup)
{
    SWindow w;
    QString printed;
    QString error;
    ASSERT_TRUE(w.Run({QStringLiteral("choose %1 10").arg(kActsBand)}, &printed, &error)) << error.toStdString();
    EXPECT_EQ(w.band->currentText(), QStringLiteral("10"));
    EXPECT_EQ(w.pressesOnBand, 1);
    EXPECT_EQ(w.activations, 1);
    EXPECT_FALSE(w.band->view()->isVisible());
    ASSERT_TRUE(w.Run({QStringLiteral("set %1 1").arg(kActsBand)}, &printed, &error)) << error.toStdString();
    EXPECT_EQ(w.band->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w.pressesOnBand, 2);
    EXPECT_EQ(w.activations, 2);
}

// list-values prints each shown cell once (a cell's own box as the cell) and no cell of a hidden
// column; list-cells refuses an option it does not take.
TEST(HostStepActsTest, TheListingStepsPrintEachPlaceOnceAndRefuseWhatTheyDoNotTake)
{
    SWindow w;
    QString printed;
    QString error;
    ASSERT_TRUE(w.Run({QStringLiteral("list-values")}, &printed, &error)) << error.toStdString();
    QStringList cells;
    for (const QString& line : LinesOf(printed, QStringLiteral("Value")))
        if (line.contains(kActsTable) || line.contains(kActsCellBox))
            cells << line.section(QLatin1Char('\t'), 2);
    EXPECT_EQ(cells, (QStringList{kActsTable + QStringLiteral(" 0 0\t0.0"), kActsTable + QStringLiteral(" 0 1\t0.1"),
                                  kActsTable + QStringLiteral(" 1 0\t1.0"), kActsTable + QStringLiteral(" 1 1\t7")}))
        << printed.toStdString();
    EXPECT_FALSE(w.Run({QStringLiteral("list-cells all")}, &printed, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("list-cells takes nothing, \"every\" or \"sent\", not \"all\""))) << error.toStdString();
}
