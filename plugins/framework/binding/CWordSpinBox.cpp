#include "framework/binding/CWordSpinBox.h"

#include <algorithm>

CWordSpinBox::CWordSpinBox(QWidget* parent) : QSpinBox(parent)
{
    SetWordRange(0, UINT32_MAX);
    SetWord(0);
}

CWordSpinBox::~CWordSpinBox() = default;

std::uint32_t CWordSpinBox::HeldWord(qlonglong value) const
{
    return std::uint32_t(std::clamp<qlonglong>(value, MinimumWord(), MaximumWord()));
}

QString CWordSpinBox::Digits(const QString& text) const
{
    QString digits = text;
    if (!prefix().isEmpty() && digits.startsWith(prefix()))
        digits.remove(0, prefix().size());
    if (!suffix().isEmpty() && digits.endsWith(suffix()))
        digits.chop(suffix().size());
    return digits.trimmed();
}

bool CWordSpinBox::ReadWord(const QString& text, std::uint32_t* word) const
{
    const QString digits = Digits(text);
    // A sign is no digit of a word: "-1" or "+1" is no word the box takes.
    if (digits.isEmpty() || !digits.at(0).isLetterOrNumber())
        return false;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, displayIntegerBase());
    if (!ok || value > UINT32_MAX)
        return false;
    *word = std::uint32_t(value);
    return true;
}

QValidator::State CWordSpinBox::validate(QString& input, int& position) const
{
    Q_UNUSED(position)
    const QString digits = Digits(input);
    if (digits.isEmpty())
        return QValidator::Intermediate;
    std::uint32_t word = 0;
    if (!ReadWord(input, &word))
        return QValidator::Invalid;
    // As a QSpinBox judges a number of its own sign: one above the maximum cannot grow back
    // within it, one below the minimum may, by the digits typed next.
    if (word > MaximumWord())
        return QValidator::Invalid;
    return word < MinimumWord() ? QValidator::Intermediate : QValidator::Acceptable;
}

QString CWordSpinBox::textFromValue(int step) const
{
    const std::uint32_t word = WordOf(step);
    // Base ten as the C locale writes it (no group separators), as every bound box shows numbers.
    return displayIntegerBase() == 10 ? QString::number(word) : QString::number(word, displayIntegerBase());
}

int CWordSpinBox::valueFromText(const QString& text) const
{
    std::uint32_t word = 0;
    return StepOf(ReadWord(text, &word) ? HeldWord(word) : Word());
}

void CWordSpinBox::SetMinimumWordValue(qlonglong value)
{
    QSpinBox::setMinimum(StepOf(std::uint32_t(std::clamp<qlonglong>(value, 0, UINT32_MAX))));
}

void CWordSpinBox::SetMaximumWordValue(qlonglong value)
{
    QSpinBox::setMaximum(StepOf(std::uint32_t(std::clamp<qlonglong>(value, 0, UINT32_MAX))));
}
