// The unsigned entry field and the range-list checks of spin boxes.
#include "FrameworkFixtures.h"
#include "framework/binding/CUnsignedSpinBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

namespace {

// The limits are set before the text because setText() checks against them at once. The starting
// text must therefore lie within the limits, or be empty.
std::unique_ptr<CUnsignedSpinBox> MakeBox(int base, std::uint32_t minimum, std::uint32_t maximum, const QString& text)
{
    auto box = std::make_unique<CUnsignedSpinBox>(nullptr, base);
    box->SetMinValue(minimum);
    box->SetMaxValue(maximum);
    box->setText(text);
    box->show();
    return box;
}

// Sends one wheel notch, 120 up or -120 down, straight to the widget, so the result can be read on
// return. The event must be accepted even when the value is at a limit and does not move.
void Wheel(QWidget* widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    EXPECT_TRUE(event.isAccepted());
}

}  // namespace

TEST(UnsignedSpinBoxTest, HexTextIsUpperCasedAndLimited)
{
    auto box = MakeBox(16, 0, 255, QString());
    QTest::keyClicks(box.get(), QString::fromUtf8("ff"));
    EXPECT_EQ(box->text(), QString::fromUtf8("FF"));
    EXPECT_EQ(box->GetLastValidText(), QString::fromUtf8("FF"));
    // FF with another 0 would be FF0, which is 4080 and above 255, so the last valid text comes
    // back. The tool tip gives the limits in the field's own base.
    QTest::keyClicks(box.get(), QString::fromUtf8("0"));
    EXPECT_EQ(box->text(), QString::fromUtf8("FF"));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Range should be:0~FF"));
    box->setText(QString::fromUtf8("xyz"));
    EXPECT_EQ(box->text(), QString::fromUtf8("FF"));
}

TEST(UnsignedSpinBoxTest, EveryKeystrokeIsJudgedOnItsOwn)
{
    auto box = MakeBox(10, 5, 20, QString::fromUtf8("7"));
    EXPECT_EQ(box->GetLastValidText(), QString::fromUtf8("7"));
    // 1 is below the minimum of 5 and is refused at once, without waiting for a second digit.
    box->setText(QString::fromUtf8("1"));  // the first keystroke of 12
    EXPECT_EQ(box->text(), QString::fromUtf8("7"));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Range should be:5~20"));
}

TEST(UnsignedSpinBoxTest, WheelSteps)
{
    auto box = MakeBox(16, 0, 255, QString::fromUtf8("FF"));
    // Clearing is allowed and leaves the last valid text alone. The next step counts from 0, not
    // from FF, and so gives 1.
    box->clear();
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(box->GetLastValidText(), QString::fromUtf8("FF"));
    Wheel(box.get(), 120);
    EXPECT_EQ(box->text(), QString::fromUtf8("1"));
    Wheel(box.get(), -120);
    EXPECT_EQ(box->text(), QString::fromUtf8("0"));
    Wheel(box.get(), -120);  // at the minimum
    EXPECT_EQ(box->text(), QString::fromUtf8("0"));
    box->setText(QString::fromUtf8("fe"));
    Wheel(box.get(), 120);
    EXPECT_EQ(box->text(), QString::fromUtf8("FF"));
    Wheel(box.get(), 120);  // at the maximum
    EXPECT_EQ(box->text(), QString::fromUtf8("FF"));

    // From an empty field a step down proposes the largest 32-bit value, which is refused.
    auto limited = MakeBox(10, 3, 10, QString::fromUtf8("5"));
    // The empty field counts as 0, and 0 - 1 in 32 unsigned bits is 4294967295. That is above 10,
    // so the field returns to its last valid text, 5.
    limited->clear();
    Wheel(limited.get(), -120);
    EXPECT_EQ(limited->text(), QString::fromUtf8("5"));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Range should be:3~10"));

    // The largest value itself steps without wrapping.
    auto top = MakeBox(10, 0, 4294967295u, QString::fromUtf8("4294967294"));
    Wheel(top.get(), 120);
    EXPECT_EQ(top->text(), QString::fromUtf8("4294967295"));
    Wheel(top.get(), 120);
    EXPECT_EQ(top->text(), QString::fromUtf8("4294967295"));
}

TEST(UnsignedSpinBoxTest, BasesOutsideTwoToThirtySixFallBackToTen)
{
    // The values just outside each end of the allowed bases, and a negative one. FormatValue()
    // below keeps the same rule without a box.
    for (int base : {0, 1, 37, -16}) {
        SCOPED_TRACE(base);
        auto box = MakeBox(base, 0, 300, QString::fromUtf8("255"));
        EXPECT_EQ(box->GetDisplayBase(), 10);
        EXPECT_EQ(box->text(), QString::fromUtf8("255"));
    }
    EXPECT_EQ(CUnsignedSpinBox::FormatValue(255, 1), QString::fromUtf8("255"));
    EXPECT_EQ(CUnsignedSpinBox::FormatValue(255, 16), QString::fromUtf8("FF"));
}

TEST(RangeCheckTest, IntegerRangeLists)
{
    struct SCase {
        const char* rangeList;
        int minimum;
        int maximum;
        int value;
        int after;
    };
    // A value on the list stays; any other becomes the middle of the first entry, rounded down: 20
    // against 0~15 gives 7, and 40 against 9662~9938 gives 9800. In the last row the two ends add
    // up to more than an int holds, yet the middle must still be 2147483623.
    const SCase cases[] = {
        {"0~15,-1", -100, 100, 7, 7},
        {"0~15,-1", -100, 100, -1, -1},
        {"0~15,-1", -100, 100, 20, 7},
        {"5", 0, 100, 6, 5},
        {"9662~9938,12,37", 0, 9999, 37, 37},
        {"9662~9938,12,37", 0, 9999, 40, 9800},
        {"20000", 0, 9999, 3, 9999},  // the fallback is clamped by the box's limits
        {"", 0, 100, 42, 42},         // no entries: nothing to fall back to, the value stays
        {",,", 0, 100, 42, 42},
        {"2147483600~2147483647", -10, 2147483647, 0, 2147483623},
    };
    CFixturePage page(std::string(), false);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.rangeList);
        QSpinBox box;
        // The range comes before the value, since a spin box clamps what it is given: under the
        // default 0 to 99, -1 would turn into 0.
        box.setRange(c.minimum, c.maximum);
        box.setValue(c.value);
        box.setToolTip(QLatin1String(c.rangeList));
        // The slot takes no arguments, so the list travels with the box as its tool tip. Signal
        // and slot are matched by name at run time, so a rename would still compile and only fail
        // here.
        QObject::connect(&box, SIGNAL(editingFinished()), &page, SLOT(Slot_RangeCheck()));
        emit box.editingFinished();
        EXPECT_EQ(box.value(), c.after);
    }
}

TEST(RangeCheckTest, FloatingPointRangeLists)
{
    struct SCase {
        const char* rangeList;
        double value;
        double after;
    };
    // Unlike the integer check, this one picks the nearest allowed value, not a middle: against
    // 2,7.5 the value 3.0 is 1 from 2 and goes there, while 6.0 is 1.5 from 7.5 and goes up.
    const SCase cases[] = {
        // A value beyond the list takes the nearest value it allows: past an end, that end.
        {"0~3.9", 4.5, 3.9}, {"0~3.9", 3.9, 3.9}, {"0~3.9", -0.5, 0.0}, {"2", 2.0, 2.0}, {"2,7.5", 3.0, 2.0},
        {"2,7.5", 6.0, 7.5}, {"", 3.0, 3.0}};
    CFixturePage page(std::string(), false);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.rangeList);
        QDoubleSpinBox box;
        // Wide enough for every row, the negative one included, so that a change in the value
        // comes from the list and not from the box.
        box.setRange(-100, 100);
        box.setValue(c.value);
        box.setToolTip(QLatin1String(c.rangeList));
        QObject::connect(&box, SIGNAL(editingFinished()), &page, SLOT(Slot_PointRangeCheck()));
        emit box.editingFinished();
        EXPECT_DOUBLE_EQ(box.value(), c.after);
    }
}
