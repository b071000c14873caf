// The boolean kind: a QCheckBox in forms; no table cells.
#include "framework/binding/WidgetBinderCells.h"

#include <QCheckBox>

namespace binding::cells {
namespace {

// Both paths tick the box only for the exact lower-case text "true"; "True", "1" or an empty text
// leaves it unticked. The relevance path leaves the caption as binding set it.
void InitCheckBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QCheckBox*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Check Box <---";
        // toString() gives an empty text for a JSON value that is no string, so the JSON boolean
        // true unticks the box; the string "true" ticks it.
        box->setChecked(mapped.toString() == QLatin1String("true"));
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << mapped;
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Check Box  <---";
    box->setText(init.member.value(QStringLiteral("caption")).toString());
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << init.defaultText;
    box->setChecked(init.defaultText == QLatin1String("true"));
}

// Gives the same word the init and write functions compare with, so a value read here and written
// back restores the tick.
QString ReadCheckBox(const QWidget* widget)
{
    return static_cast<const QCheckBox*>(widget)->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

void WriteCheckBox(QWidget* widget, const SBinderWrite& value)
{
    auto* box = static_cast<QCheckBox*>(widget);
    box->setChecked(value.text == QLatin1String("true"));
    // A member without a caption clears the box's text, since a missing key reads as an empty
    // string.
    box->setText(value.member.value(QStringLiteral("caption")).toString());
}

// Publishing works through the box's own stateChanged signal: a ticked disabled box emits it on
// being unticked, while one already unticked emits nothing.
void RepublishCheckBox(QWidget* widget)
{
    // A disabled check box counts as unticked for its subscribers.
    if (!widget->isEnabled()) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] check box publish current check status <---";
        static_cast<QCheckBox*>(widget)->setChecked(false);
    }
}

}  // namespace

SWidgetBinder BooleanRow()
{
    SWidgetBinder row = KindRow("boolean");
    row.className = "QCheckBox";
    row.init = InitCheckBox;
    row.read = ReadCheckBox;
    row.write = WriteCheckBox;
    row.changeSignal = SIGNAL(stateChanged(int));
    row.valueSlot = SLOT(Slot_CheckBoxValueChange(int));
    row.statusSlot = SLOT(Slot_CheckBoxEnableStatusChange(int));
    row.changeText = ReadCheckBox;
    row.republish = RepublishCheckBox;
    return row;
}

}  // namespace binding::cells
