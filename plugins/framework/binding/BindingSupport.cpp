#include "framework/binding/BindingSupport.h"
#include "framework/model/ValueKinds.h"
#include "framework/model/FrameworkLogging.h"

#include <QAbstractSpinBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <limits>

namespace binding {

QString WholeNumberText(qint64 value, int base)
{
    // A text of another base than ten is the magnitude behind a sign, as a spin box reads it.
    const QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value), base);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// A key that would take a box's text past one of its ends makes the box show that end: a spin
// box drops such a key, so a 3.9 typed into a box ending at 3.875 was left as 3. and stored 3, a
// 100 typed into a hexadecimal box ending at FF as 10, and a -1 typed into a box starting at 0 as
// 1. The keys that follow a text held so continue the text typed, not the end shown: the box
// shows the end while what was typed lies beyond it.
class CTypedEndKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kName = "quilTypedEndKeeper";
    CTypedEndKeeper(QAbstractSpinBox* box, QLineEdit* field) : QObject(box), m_box(box), m_field(field)
    {
        setObjectName(QLatin1String(kName));
        // The box writes its text into the field with the field's signals held; the field's line
        // of text still tells each change.
        for (QObject* child : field->children())
            if (IsClass(child, "QWidgetLineControl"))
                connect(child, SIGNAL(textChanged(QString)), this, SLOT(MendShownText()));
        MendShownText();
    }

private slots:
    // A whole-number box of another base than ten writes the magnitude of its lowest value (the
    // lowest int has none of its own) as a 64-bit word: -ffffffff80000000, which it cannot read
    // back. It shows that value in its field's own digits, -80000000, which reads back as it.
    void MendShownText()
    {
        auto* whole = qobject_cast<QSpinBox*>(m_box);
        if (m_mending || whole == nullptr || whole->displayIntegerBase() == 10 ||
            whole->value() != std::numeric_limits<int>::min())
            return;
        const int base = whole->displayIntegerBase();
        // (the magnitude it takes of the lowest int is that int, which a text of another base
        // than ten writes as the 64-bit word of the same value)
        const QString broken = whole->prefix() + QLatin1Char('-') + QString::number(std::numeric_limits<int>::min(), base) +
                               whole->suffix();
        if (m_field->text() != broken)
            return;
        m_mending = true;
        {
            const QSignalBlocker silent(m_field);
            m_field->setText(whole->prefix() + WholeNumberText(whole->value(), base) + whole->suffix());
        }
        m_mending = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A person's keys reach the box, which hands them to its field past the field's filters.
        if ((watched != m_field && watched != m_box) || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A shortcut (Ctrl+A selecting the text) types nothing, whatever text its event carries.
        const bool isShortcut = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
        if (typed.isEmpty() || !typed.at(0).isPrint() || isShortcut || m_field->isReadOnly()) {
            m_typed.clear();
            return false;
        }
        // Typing on at the end of a text held to an end goes on with what was typed.
        const bool isOn = !m_typed.isEmpty() && m_field->text() == m_held && !m_field->hasSelectedText() &&
                          m_field->cursorPosition() == m_field->text().size();
        QString text = isOn ? m_typed : m_field->text();
        int position = isOn ? int(m_typed.size()) : m_field->cursorPosition();
        if (!isOn && m_field->hasSelectedText()) {
            position = m_field->selectionStart();
            text.remove(position, m_field->selectedText().size());
        }
        text.insert(position, typed);
        position += int(typed.size());
        m_typed.clear();
        if (!isOn && m_box->validate(text, position) != QValidator::Invalid)
            return false;
        const QString prefix = m_box->property("prefix").toString();
        const QString suffix = m_box->property("suffix").toString();
        QString number = text;
        if (!prefix.isEmpty() && number.startsWith(prefix))
            number.remove(0, prefix.size());
        if (!suffix.isEmpty() && number.endsWith(suffix))
            number.chop(suffix.size());
        number = number.trimmed();
        const QVariant minimum = m_box->property("minimum");
        const QVariant maximum = m_box->property("maximum");
        if (!minimum.isValid() || !maximum.isValid())
            return false;
        bool ok = false;
        double value = 0;
        const auto* whole = qobject_cast<QSpinBox*>(m_box);
        if (whole != nullptr && whole->displayIntegerBase() != 10)
            value = double(number.toLongLong(&ok, whole->displayIntegerBase()));
        else
            value = m_box->locale().toDouble(number, &ok);
        // A sign alone in a box that takes no number below 0 begins a number below its minimum.
        if (!ok && number == QLatin1String("-") && minimum.toDouble() >= 0) {
            ok = true;
            value = -1;
        }
        if (!ok) {
            if (!isOn)
                return false;
            // What was typed no longer reads as a number: the key is dropped, the end stays.
            m_typed = text.left(text.size() - int(typed.size()));
            return true;
        }
        const char* end = value > maximum.toDouble() ? "maximum" : (value < minimum.toDouble() ? "minimum" : nullptr);
        if (end == nullptr) {
            if (!isOn)
                return false;
            // Back within the ends: the box shows what was typed.
            m_field->setText(text);
            m_field->end(false);
            return true;
        }
        m_box->setProperty("value", m_box->property(end));
        m_field->end(false);
        m_typed = text;
        m_held = m_field->text();
        return true;
    }

private:
    bool m_mending = false;
    QAbstractSpinBox* m_box;
    QLineEdit* m_field;
    QString m_typed;  // the text typed past an end, while the box shows that end
    QString m_held;   // what the box showed then
};


SMemberPathParts SplitMemberPath(const QString& memberPath)
{
    SMemberPathParts parts;
    const int at = memberPath.indexOf(QLatin1String("memberProperty"));
    if (at < 0)
        return parts;
    parts.valid = true;
    const QString front = memberPath.left(at);  // "<group path>."
    parts.groupPath = front.endsWith(QLatin1Char('.')) ? front.left(front.size() - 1) : front;
    parts.memberValuePath = front + QStringLiteral("memberValue");
    parts.memberListPath = front + QStringLiteral("memberList");
    parts.memberPropertyPath = front + QStringLiteral("memberProperty");
    parts.member = memberPath.mid(memberPath.lastIndexOf(QLatin1Char('.')) + 1);
    return parts;
}

bool IsClass(const QObject* object, const char* className)
{
    return object && std::strcmp(object->metaObject()->className(), className) == 0;
}

int IntMidpoint(int a, int b)
{
    return value_kinds::IntMidpoint(a, b);
}

std::uint32_t UnsignedMidpoint(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(a) + b) / 2);
}

QString DefaultForColumn(const QJsonArray& defaults, int column)
{
    if (defaults.isEmpty())
        return QString();
    return defaults.at(column < defaults.size() ? column : defaults.size() - 1).toString();
}

QTableWidget* AsTableWidget(QWidget* widget, const char* refusal)
{
    if (IsClass(widget, "QTableWidget"))
        return static_cast<QTableWidget*>(widget);
    qCCritical(lcFrameworkBinding).noquote() << refusal << widget->metaObject()->className();
    return nullptr;
}

void SetTableRowHeight(QTableWidget* table, int row)
{
    QHeaderView* header = table->verticalHeader();
    if (header->minimumSectionSize() > kTableRowHeight)
        header->setMinimumSectionSize(kTableRowHeight);
    table->setRowHeight(row, kTableRowHeight);
}

QSize TableSizeShowingAll(const QTableWidget* table)
{
    int width = table->verticalHeader()->width() + 2;
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    int height = table->horizontalHeader()->height() + 2;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    return QSize(width, height);
}

QSize TableSizeScrolling(const QTableWidget* table, int columnRoom, int columns)
{
    // Room for the columns and, below them, the horizontal scroll bar.
    int width = table->verticalHeader()->width() + 2;
    for (int c = 0; c < columns; ++c)
        width += std::min(table->columnWidth(c), columnRoom);
    int height = 2 * table->horizontalHeader()->height() + 2;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    return QSize(width, height);
}

QJsonArray LimitedList(const QJsonArray& list, const char* what, int maxEntries)
{
    if (list.size() <= maxEntries)
        return list;
    qCCritical(lcFrameworkBinding).noquote() << QStringLiteral("---> [Fail] %1 holds %2 entries; only the first %3 are used <---")
                                 .arg(QLatin1String(what), QString::number(list.size()), QString::number(maxEntries));
    QJsonArray limited;
    for (int i = 0; i < maxEntries; ++i)
        limited.append(list.at(i));
    return limited;
}

void UseCLocale(QAbstractSpinBox* box)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    box->setLocale(locale);
    // Every spin box a page binds passes here, in forms and as a cell's editor.
    if (box->findChild<QObject*>(QLatin1String(CTypedEndKeeper::kName), Qt::FindDirectChildrenOnly) == nullptr) {
        if (auto* field = box->findChild<QLineEdit*>()) {
            auto* keeper = new CTypedEndKeeper(box, field);
            box->installEventFilter(keeper);
            field->installEventFilter(keeper);
        }
    }
}

}  // namespace binding

#include "BindingSupport.moc"
