#include "View/CImeiLineEdit.h"
#include "ImeiWriterLogging.h"

#include <QDebug>
#include <QFontMetrics>
#include <QToolTip>

CImeiLineEdit::CImeiLineEdit(QWidget* parent) : QLineEdit(parent) {}

void CImeiLineEdit::SetMaxInputLen(int length)
{
    if (length < 0)
        return;
    m_maxInputLen = length;
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("CImeiLineEdit::Set Imei Line Edit max input length: %1").arg(length);
}

void CImeiLineEdit::Slot_TextChanged(const QString& text)
{
    if (text.size() > m_maxInputLen) {
        const QPoint at(QFontMetrics(font()).horizontalAdvance(QStringLiteral("1234 5678 9012 34")), height() / 2);
        QToolTip::showText(mapToGlobal(at), QStringLiteral("IMEI digit length should be less than or equal to 14"),
                           this, QRect(), 10000);
        const QString shortened = text.left(text.size() - 1);
        setText(shortened);
        qCDebug(lcImeiWriter).noquote() << QStringLiteral("CImeiLineEdit::Slot_TextChanged: user input(%1) is more than "
                                             "maxInputLen(%2). Delete last character automatically(%3)")
                                  .arg(text, QString::number(m_maxInputLen), shortened);
        return;
    }
    if (text.size() < m_maxInputLen)
        QToolTip::hideText();
    // The 5th, 10th and 15th character typed go behind a blank: "1234 5678 9012 34".
    if (!text.isEmpty() && text.size() % 5 == 0 && text.back() != QLatin1Char(' '))
        setText(text.left(text.size() - 1) + QLatin1Char(' ') + text.back());
}
