// The widget binder table row by row: every (dataType, widget class) pair initialises its widget
// from a model entry, reads what a request carries, writes a result and names the change signal
// relevance listens to; lookups match exact classes only.
#include "FrameworkFixtures.h"
#include "framework/CUnsignedSpinBox.h"
#include "framework/WidgetBinderTable.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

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
    if (!std::strcmp(className, "CUnsignedSpinBox"))
        return std::make_unique<CUnsignedSpinBox>(nullptr, 16);
    return nullptr;
}

QJsonValue ParseValue(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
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
};

class WidgetBinderRowTest : public ::testing::TestWithParam<SBinderCase> {};

TEST_P(WidgetBinderRowTest, InitReadWriteAndChangeSignal)
{
    const SBinderCase& c = GetParam();
    std::unique_ptr<QWidget> widget = MakeWidget(c.className);
    ASSERT_TRUE(widget);
    const binding::SWidgetBinder* cell = binding::FindCellBinder(QLatin1String(c.dataType), widget.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->className, c.className);
    const binding::SWidgetBinder* form = binding::FindFormBinder(QLatin1String(c.dataType), widget.get());

    if (c.content) {
        ASSERT_EQ(form, cell);
        EXPECT_EQ(binding::FindFormBinderOfClass(widget.get()), form);
        binding::SBinderInit init;
        init.member = Parse(R"({"caption":"Tick me"})");
        init.trait = Parse(c.trait);
        init.defaultText = init.trait.value(QStringLiteral("defaultValue")).toString();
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
        // Table cells only: no form widget binds to this kind.
        EXPECT_EQ(form, nullptr);
        EXPECT_EQ(binding::FindFormBinderOfClass(widget.get()), nullptr);
    }

    std::unique_ptr<QSignalSpy> changes;
    if (cell->changeSignal)
        changes = std::make_unique<QSignalSpy>(widget.get(), cell->changeSignal);
    binding::SBinderWrite value;
    value.text = QLatin1String(c.written);
    value.member = Parse(R"({"caption":"Result caption"})");
    value.displayBase = c.displayBase;
    cell->write(widget.get(), value);
    EXPECT_EQ(c.content ? cell->read(widget.get()) : cell->readCell(widget.get()), QLatin1String(c.writtenRead));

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
                             return std::string(info.param.dataType);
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
    EXPECT_NE(binding::FindFormBinder(QStringLiteral("range"), &spin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QStringLiteral("range"), &doubleSpin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QStringLiteral("pointRange"), &spin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QStringLiteral("Range"), &spin), nullptr);
    EXPECT_EQ(binding::FindFormBinder(QStringLiteral("unsignedRange"), &unsignedBox), nullptr);
    EXPECT_EQ(binding::FindFormBinderOfClass(&unsignedBox), nullptr);
    EXPECT_EQ(binding::FindFormBinderOfClass(&lineEdit), nullptr);
    EXPECT_EQ(binding::FindCellBinder(QStringLiteral("unsignedRange"), &lineEdit), nullptr);
    EXPECT_EQ(binding::FindCellBinder(QStringLiteral("range"), nullptr), nullptr);
    EXPECT_EQ(binding::FindCellBinder(QStringLiteral("range"), &doubleSpin), nullptr);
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

TEST(WidgetBinderTableTest, RepublishingAfterAnEnabledStateChange)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("x"), QStringLiteral("y")});
    combo.setCurrentIndex(1);
    QSignalSpy comboText(&combo, &QComboBox::currentTextChanged);
    binding::FindFormBinderOfClass(&combo)->republish(&combo);
    ASSERT_EQ(comboText.count(), 1);
    EXPECT_EQ(comboText.at(0).at(0).toString(), QStringLiteral("y"));

    QSpinBox spin;
    spin.setDisplayIntegerBase(16);
    spin.setMaximum(255);
    spin.setValue(171);
    QSignalSpy spinText(&spin, SIGNAL(valueChanged(QString)));
    binding::FindFormBinderOfClass(&spin)->republish(&spin);
    ASSERT_EQ(spinText.count(), 1);
    EXPECT_EQ(spinText.at(0).at(0).toString(), QStringLiteral("ab"));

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

}  // namespace
