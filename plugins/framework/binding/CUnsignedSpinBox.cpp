#include "framework/binding/CUnsignedSpinBox.h"

#include <QFont>
#include <QToolTip>
#include <QWheelEvent>

#include <limits>

CUnsignedSpinBox::CUnsignedSpinBox(QWidget* parent, int displayBase)
    : QLineEdit(parent),
      m_displayBase(SanitizeBase(displayBase)),
      m_maxValue(std::numeric_limits<std::uint32_t>::max()),
      m_minValue(0)
{
    connect(this, &QLineEdit::textChanged, this, &CUnsignedSpinBox::validate);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    setFont(font);
}

CUnsignedSpinBox::~CUnsignedSpinBox() = default;

int CUnsignedSpinBox::SanitizeBase(int base)
{
    return (base >= 2 && base <= 36) ? base : 10;
}

QString CUnsignedSpinBox::FormatValue(std::uint32_t value, int base)
{
    return QString::number(value, SanitizeBase(base)).toUpper();
}

void CUnsignedSpinBox::validate(QString input)
{
    if (input.isEmpty())
        return;
    bool ok = false;
    const uint value = input.toUInt(&ok, m_displayBase);
    if (ok && value >= m_minValue && value <= m_maxValue) {
        m_lastValidText = input;
        // Runs this slot once more with the upper-case text, which is accepted; the same
        // text set again changes nothing, so the chain ends there.
        setText(input.toUpper());
        return;
    }
    setText(m_lastValidText);
    QToolTip::showText(mapToGlobal(QPoint(5, 5)), QStringLiteral("Range should be:")
                                                      + FormatValue(m_minValue, m_displayBase) + QStringLiteral("~")
                                                      + FormatValue(m_maxValue, m_displayBase));
}

void CUnsignedSpinBox::wheelEvent(QWheelEvent* event)
{
    bool ok = false;
    std::uint32_t current = text().toUInt(&ok, m_displayBase);
    if (!ok)
        current = 0;
    // The proposal goes through validate like a typed text; the wheel never sets the text.
    if (event->angleDelta().y() > 0) {
        if (current != m_maxValue)
            emit textChanged(QString::number(current + 1u, m_displayBase));
    } else if (current != m_minValue) {
        emit textChanged(QString::number(static_cast<std::uint32_t>(current - 1u), m_displayBase));
    }
    event->accept();
}
