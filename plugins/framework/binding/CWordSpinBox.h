#pragma once
// Spin box of a 32-bit unsigned word (a MIPI data word, a register value): it takes every word
// from 0 to FFFFFFFF, shown in its base, where a QSpinBox holds a signed int and ends at 7FFFFFFF.
// It steps, validates and corrects as a QSpinBox does, over the int the word is moved to by 2^31
// (word 0 is the lowest int, FFFFFFFF the highest), so every key, step and end a QSpinBox has
// holds word by word. QSpinBox::value(), minimum() and maximum() are those moved ints: ask Word(),
// MinimumWord() and MaximumWord(), or the properties "value", "minimum" and "maximum", which give
// the words (as a script or a key watcher asks any spin box).
#include <QSpinBox>

#include <cstdint>

class CWordSpinBox : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(qlonglong value READ WordValue WRITE SetWordValue USER true)
    Q_PROPERTY(qlonglong minimum READ MinimumWordValue WRITE SetMinimumWordValue)
    Q_PROPERTY(qlonglong maximum READ MaximumWordValue WRITE SetMaximumWordValue)
public:
    explicit CWordSpinBox(QWidget* parent = nullptr);
    ~CWordSpinBox() override;

    std::uint32_t Word() const { return WordOf(QSpinBox::value()); }
    void SetWord(std::uint32_t word) { QSpinBox::setValue(StepOf(word)); }
    std::uint32_t MinimumWord() const { return WordOf(QSpinBox::minimum()); }
    std::uint32_t MaximumWord() const { return WordOf(QSpinBox::maximum()); }
    void SetWordRange(std::uint32_t minimum, std::uint32_t maximum) { QSpinBox::setRange(StepOf(minimum), StepOf(maximum)); }

    // A number held to the words the box takes (its nearest end), as the box holds any value.
    std::uint32_t HeldWord(qlonglong value) const;
    // The word a text in the box's base reads as (its prefix, suffix and blanks aside); false for
    // a text that is no number of the base or lies beyond 32 bits.
    bool ReadWord(const QString& text, std::uint32_t* word) const;

    static std::uint32_t WordOf(int step) { return std::uint32_t(std::int64_t(step) - std::int64_t(INT32_MIN)); }
    static int StepOf(std::uint32_t word) { return int(std::int64_t(word) + std::int64_t(INT32_MIN)); }

    QValidator::State validate(QString& input, int& position) const override;

protected:
    QString textFromValue(int step) const override;
    int valueFromText(const QString& text) const override;

private:
    qlonglong WordValue() const { return Word(); }
    void SetWordValue(qlonglong value) { SetWord(HeldWord(value)); }
    qlonglong MinimumWordValue() const { return MinimumWord(); }
    void SetMinimumWordValue(qlonglong value);
    qlonglong MaximumWordValue() const { return MaximumWord(); }
    void SetMaximumWordValue(qlonglong value);
    // The digits of a text, without the box's prefix, suffix and blanks.
    QString Digits(const QString& text) const;
};
