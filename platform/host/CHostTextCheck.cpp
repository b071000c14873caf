#include "CHostTextCheck.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

// Below this many pixels a difference is rounding, not a cut.
constexpr int kSlackPx = 1;
// An item view shows at most this many rows at once on any screen: the rows further down are
// looked at only when they are scrolled into view, as a person would see them.
constexpr int kRowsLooked = 400;

// The text as drawn: a mnemonic's "&" is not drawn ("&&" is one "&"), trailing blanks take no ink.
QString Drawn(const QString& text, bool mnemonic)
{
    QString out = text;
    if (mnemonic) {
        out.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        out.remove(QLatin1Char('&'));
        out.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out;
}

// The widest line of the text.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(Drawn(line, false)));
    return widest;
}

QString Shown(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return out;
}

QString NameOf(const QWidget* widget)
{
    // Qt's own parts (a view's viewport, a spin box's line edit) are named after what holds them.
    const auto named = [](const QWidget* w) {
        return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
    };
    QString name = named(widget) ? widget->objectName() : QString();
    for (const QWidget* w = widget->parentWidget(); name.isEmpty() && w; w = w->parentWidget())
        if (named(w))
            name = QStringLiteral("in ") + w->objectName();
    return name + QStringLiteral(" (") + QLatin1String(widget->metaObject()->className()) + QLatin1Char(')');
}

void Note(QStringList* out, const QString& where, const QString& text, int needed, int has)
{
    if (needed > has + kSlackPx)
        *out << QStringLiteral("%1: \"%2\" needs %3 px, has %4 px").arg(where, Shown(text)).arg(needed).arg(has);
}

void CheckLabel(QLabel* label, QStringList* out)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || label->wordWrap() || label->hasScaledContents())
        return;
    QRect rect = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        rect.setWidth(rect.width() - indent);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    int needed = 0;
    int lines = 1;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        needed = static_cast<int>(std::ceil(document.idealWidth()));
    } else {
        const QString drawn = label->buddy() ? Drawn(text, true) : text;
        needed = TextWidth(label->fontMetrics(), drawn);
        lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    }
    Note(out, NameOf(label), text, needed, rect.width());
    if (!rich)
        Note(out, NameOf(label) + QStringLiteral(" height"), text, lines * label->fontMetrics().height(), rect.height());
}

void CheckPushButton(QPushButton* button, QStringList* out)
{
    const QString text = Drawn(button->text(), true);
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    Note(out, NameOf(button), text, icon + button->fontMetrics().horizontalAdvance(text), contents.width());
}

void CheckToolButton(QToolButton* button, QStringList* out)
{
    const QString text = Drawn(button->text(), true);
    if (text.isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const bool beside = button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull();
    const int icon = beside ? button->iconSize().width() + 4 : 0;
    Note(out, NameOf(button), text, icon + button->fontMetrics().horizontalAdvance(text), button->width() - 2 * frame);
}

void CheckIndicatorButton(QAbstractButton* button, QStyle::SubElement contents, QStringList* out)
{
    const QString text = Drawn(button->text(), true);
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect rect = button->style()->subElementRect(contents, &option, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    Note(out, NameOf(button), text, icon + button->fontMetrics().horizontalAdvance(text), rect.width());
}

void CheckGroupBox(QGroupBox* box, QStringList* out)
{
    const QString text = Drawn(box->title(), true);
    if (text.isEmpty())
        return;
    // The title sits 8 pixels in from the frame's ends, after the check box of a checkable group.
    int indicator = 0;
    if (box->isCheckable())
        indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                    box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    const int margin = box->isFlat() ? 0 : 8;
    Note(out, NameOf(box) + QStringLiteral(" title"), text, indicator + box->fontMetrics().horizontalAdvance(text),
         box->width() - 2 * margin);
}

void CheckSpinBox(QAbstractSpinBox* spin, QStringList* out)
{
    auto* edit = spin->findChild<QLineEdit*>();
    if (!edit || edit->text().isEmpty())
        return;
    // The line edit draws its text 2 pixels in from each side of its contents.
    const QRect contents = edit->contentsRect();
    const QMargins margins = edit->textMargins();
    Note(out, NameOf(spin), edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()) + 4,
         contents.width() - margins.left() - margins.right());
}

void CheckLineEdit(QLineEdit* edit, QStringList* out)
{
    // A field's hint shows while it is empty; its typed text scrolls inside it, as a field's does.
    // The fields of spin boxes and lists are theirs, looked at with them.
    const QString hint = edit->placeholderText();
    if (!edit->text().isEmpty() || hint.trimmed().isEmpty() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
        qobject_cast<QComboBox*>(edit->parentWidget()))
        return;
    const QRect contents = edit->contentsRect();
    const QMargins margins = edit->textMargins();
    Note(out, NameOf(edit) + QStringLiteral(" hint"), hint, edit->fontMetrics().horizontalAdvance(hint) + 4,
         contents.width() - margins.left() - margins.right());
}

void CheckComboBox(QComboBox* combo, QStringList* out)
{
    const QString text = combo->currentText();
    if (text.trimmed().isEmpty() || combo->isEditable())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = text;
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The label is drawn a pixel in from each side of the field.
    const int icon = option.currentIcon.isNull() ? 0 : combo->iconSize().width() + 4;
    Note(out, NameOf(combo), text, icon + combo->fontMetrics().horizontalAdvance(text) + 2, field.width());
}

void CheckHeader(QHeaderView* header, const QString& view, QStringList* out)
{
    const QAbstractItemModel* model = header->model();
    if (!model || !header->isVisible())
        return;
    const Qt::Orientation orientation = header->orientation();
    const int count = orientation == Qt::Horizontal ? model->columnCount(header->rootIndex())
                                                    : qMin(model->rowCount(header->rootIndex()), kRowsLooked);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < count; ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, orientation, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const QVariant fontData = model->headerData(section, orientation, Qt::FontRole);
        // An item's font fills what it leaves open (its size, say) from the view's, as drawn.
        const QFontMetrics metrics(fontData.isValid() ? fontData.value<QFont>().resolve(header->font()) : header->font());
        const int has = orientation == Qt::Horizontal ? header->sectionSize(section) : header->width();
        const QString where = QStringLiteral("%1 %2 header %3")
                                  .arg(view, orientation == Qt::Horizontal ? QStringLiteral("column") : QStringLiteral("row"))
                                  .arg(section);
        Note(out, where, text, TextWidth(metrics, text) + 2 * margin, has);
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        const int tall = orientation == Qt::Horizontal ? header->height() : header->sectionSize(section);
        Note(out, where + QStringLiteral(" height"), text, lines * metrics.height(), tall);
    }
}

void CheckCell(QAbstractItemView* view, const QModelIndex& index, const QString& name, QStringList* out)
{
    if (view->indexWidget(index))
        return;  // the cell's own widget is looked at by itself
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.trimmed().isEmpty())
        return;
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty())
        return;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = rect;
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant fontData = index.data(Qt::FontRole);
    option.font = fontData.isValid() ? fontData.value<QFont>().resolve(view->font()) : view->font();
    option.fontMetrics = QFontMetrics(option.font);
    if (index.data(Qt::DecorationRole).isValid()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    }
    if (index.data(Qt::CheckStateRole).isValid())
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect textRect = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    Note(out, QStringLiteral("%1 cell %2,%3").arg(name).arg(index.row()).arg(index.column()), text,
         TextWidth(option.fontMetrics, text) + 2 * margin, textRect.width());
}

void CheckCells(QAbstractItemView* view, const QModelIndex& parent, int* budget, QStringList* out)
{
    const QAbstractItemModel* model = view->model();
    const QString name = NameOf(view);
    for (int row = 0; row < model->rowCount(parent) && *budget > 0; ++row, --*budget) {
        for (int column = 0; column < model->columnCount(parent); ++column)
            CheckCell(view, model->index(row, column, parent), name, out);
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first) && !view->visualRect(first).isEmpty())
            CheckCells(view, first, budget, out);
    }
}

void CheckItemView(QAbstractItemView* view, QStringList* out)
{
    if (!view->model())
        return;
    int budget = kRowsLooked;
    CheckCells(view, view->rootIndex(), &budget, out);
    for (QHeaderView* header : view->findChildren<QHeaderView*>(QString(), Qt::FindDirectChildrenOnly))
        CheckHeader(header, NameOf(view), out);
}

// The room a widget could still take at its right within its page: in each of the widgets that
// hold it, up to the page's own view, what lies free between it and the next control beside it (or
// its holder's right edge), and on top of that what the window can still grow on its screen.
int RoomBeside(QWidget* widget)
{
    int room = 0;
    QWidget* held = widget;
    for (QWidget* holder = widget->parentWidget(); holder && !held->isWindow(); held = holder, holder = holder->parentWidget()) {
        // The page's view shows its content at the view's width: what the content has is the view's.
        if (qobject_cast<QAbstractScrollArea*>(holder->parentWidget()) && !qobject_cast<QDockWidget*>(holder))
            break;
        const QRect at = held->geometry();
        int next = holder->contentsRect().right() + 1;
        int spacing = 0;
        if (const QLayout* layout = holder->layout()) {
            next -= layout->contentsMargins().right();
            const auto* grid = qobject_cast<const QGridLayout*>(layout);
            spacing = qMax(0, grid ? grid->horizontalSpacing() : layout->spacing());
        }
        for (QObject* child : holder->children()) {
            auto* other = qobject_cast<QWidget*>(child);
            if (!other || other == held || !other->isVisible() || other->isWindow())
                continue;
            const QRect beside = other->geometry();
            // Beside it: at its height, starting at or after its right edge.
            if (beside.bottom() < at.top() || beside.top() > at.bottom() || beside.left() + kSlackPx < at.right())
                continue;
            next = qMin(next, beside.left() - spacing);
        }
        room += qMax(0, next - (at.right() + 1));
    }
    QWidget* window = widget->window();
    if (const QScreen* screen = window->screen())
        room += qMax(0, screen->availableGeometry().width() - window->frameGeometry().width());
    return room;
}

// How far a view's contents can be scrolled along one of its headers: none where its scroll bar
// is switched off (nothing for a person to drag), else as far as the bar goes. A view that
// scrolls by items counts its bar in sections.
int ReachOf(QAbstractItemView* view, QHeaderView* header, QScrollBar* bar, Qt::ScrollBarPolicy policy)
{
    if (policy == Qt::ScrollBarAlwaysOff || bar->maximum() <= bar->minimum())
        return header->offset();
    const bool byItem =
        (header->orientation() == Qt::Horizontal ? view->horizontalScrollMode() : view->verticalScrollMode()) ==
        QAbstractItemView::ScrollPerItem;
    if (!byItem)
        return bar->maximum();
    const int first = qBound(0, bar->maximum(), header->count() - 1);
    return header->sectionPosition(header->logicalIndex(first));
}

// The sections of a header whose far edge lies beyond what the view shows at the furthest it
// scrolls: their cells cannot be brought into view. The first such section and how many there are.
QPair<int, int> SectionsOutOfReach(QHeaderView* header, int shows, int reach)
{
    int first = -1;
    int count = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section))
            continue;
        const int far = header->sectionPosition(section) + header->sectionSize(section) - reach;
        if (far <= shows + kSlackPx)
            continue;
        if (first < 0)
            first = section;
        ++count;
    }
    return {first, count};
}

// A table that shows fewer columns (or rows) than it holds and cannot scroll to the rest: its
// scroll bar is switched off, or reaches less far than its cells. A scroll area around it moves
// the table, not its cells, so nothing brings them into view. Each cut direction is named with
// its first cell out of reach and how many columns (rows) are.
void CheckTableReach(QTableView* table, QStringList* out)
{
    if (!table->model())
        return;
    const struct {
        QHeaderView* header;
        QScrollBar* bar;
        Qt::ScrollBarPolicy policy;
        int shows;
        const char* what;
    } directions[] = {
        {table->horizontalHeader(), table->horizontalScrollBar(), table->horizontalScrollBarPolicy(),
         table->viewport()->width(), "column"},
        {table->verticalHeader(), table->verticalScrollBar(), table->verticalScrollBarPolicy(),
         table->viewport()->height(), "row"},
    };
    for (const auto& d : directions) {
        if (d.header->count() == 0)
            continue;
        const int reach = ReachOf(table, d.header, d.bar, d.policy);
        const auto [first, count] = SectionsOutOfReach(d.header, d.shows, reach);
        if (first < 0)
            continue;
        const bool isColumn = d.header->orientation() == Qt::Horizontal;
        const QString caption = table->model()->headerData(first, d.header->orientation(), Qt::DisplayRole).toString();
        const int row = isColumn ? 0 : first;
        const int column = isColumn ? first : 0;
        *out << QStringLiteral(
                    "%1 cannot bring cell %2,%3 into view: its %4s need %5 px, it shows %6 px and %7; %8 "
                    "%9 \"%10\"%11 out of reach")
                    .arg(NameOf(table))
                    .arg(row)
                    .arg(column)
                    .arg(QLatin1String(d.what))
                    .arg(d.header->length())
                    .arg(d.shows)
                    .arg(d.policy == Qt::ScrollBarAlwaysOff ? QStringLiteral("its scroll bar is switched off")
                                                            : QStringLiteral("scrolls %1 px").arg(reach))
                    .arg(QLatin1String(d.what))
                    .arg(first)
                    .arg(Shown(caption))
                    .arg(count > 1 ? QStringLiteral(" and %1 more").arg(count - 1) : QString());
    }
}

// A table whose columns need more than it shows scrolls sideways and cuts its last columns. Where
// its page has the room to show them all, that scrolling is needless: the table is named, with the
// first column it cuts (as it opens, scrolled to its left) and how many more it hides.
void CheckTableRoom(QTableView* table, QStringList* out)
{
    QHeaderView* header = table->horizontalHeader();
    if (!table->model() || header->count() == 0)
        return;
    const int shows = table->viewport()->width();
    const int needs = header->length();
    const int missing = needs - shows;
    if (missing <= kSlackPx)
        return;
    const int room = RoomBeside(table);
    if (missing > room + kSlackPx)
        return;  // its columns do not fit the page: scrolling is how it shows them
    int cut = -1;
    int hidden = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section))
            continue;
        const int right = header->sectionPosition(section) + header->sectionSize(section);
        if (right <= shows + kSlackPx)
            continue;
        if (cut < 0)
            cut = section;
        else
            ++hidden;
    }
    if (cut < 0)
        return;
    const QString caption = table->model()->headerData(cut, Qt::Horizontal, Qt::DisplayRole).toString();
    const int seen = qMax(0, shows - header->sectionPosition(cut));
    *out << QStringLiteral("%1 scrolls sideways while its columns would fit: they need %2 px, it shows %3 px, with %4 px "
                           "free beside it; it cuts column %5 \"%6\" (%7 of %8 px shown)%9")
                .arg(NameOf(table))
                .arg(needs)
                .arg(shows)
                .arg(room)
                .arg(cut)
                .arg(Shown(caption))
                .arg(qMin(seen, header->sectionSize(cut)))
                .arg(header->sectionSize(cut))
                .arg(hidden > 0 ? QStringLiteral(" and hides %1 more").arg(hidden) : QString());
}

void CheckTabBar(QTabBar* bar, QStringList* out)
{
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = Drawn(bar->tabText(i), true);
        if (text.isEmpty())
            continue;
        const int icon = bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4;
        Note(out, NameOf(bar) + QStringLiteral(" tab %1").arg(i), text,
             icon + bar->fontMetrics().horizontalAdvance(text) + space, bar->tabRect(i).width());
    }
}

// Widgets that show a text of their own.
bool ShowsText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// Where a widget paints, in its parent: a plain label without frame or background paints only
// its text (its trailing blanks take no ink); everything else its whole rectangle.
QRect PaintedRect(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->autoFillBackground() || label->frameShape() != QFrame::NoFrame ||
        Qt::mightBeRichText(label->text()) || label->text().contains(QLatin1Char('\n')))
        return widget->geometry();
    const QRect contents = label->contentsRect();
    const int width = qMin(label->fontMetrics().horizontalAdvance(Drawn(label->text(), false)), contents.width());
    QRect text(contents.x(), contents.y(), width, contents.height());
    if (label->alignment() & Qt::AlignRight)
        text.moveRight(contents.right());
    else if (label->alignment() & Qt::AlignHCenter)
        text.moveLeft(contents.x() + (contents.width() - width) / 2);
    return text.translated(widget->pos());
}

// Where each text widget of a check paints, worked out once: a page's form holds hundreds of labels
// side by side, and each is compared with every later sibling.
using PaintedRects = QHash<const QWidget*, QRect>;

QRect PaintedRectOf(const QWidget* widget, PaintedRects* painted)
{
    const auto known = painted->constFind(widget);
    if (known != painted->constEnd())
        return *known;
    const QRect rect = PaintedRect(widget);
    painted->insert(widget, rect);
    return rect;
}

// A text widget that another one of the same parent covers in part is cut too.
void CheckOverlap(QWidget* widget, PaintedRects* painted, QStringList* out)
{
    QWidget* parent = widget->parentWidget();
    if (!parent || !ShowsText(widget))
        return;
    const QObjectList& siblings = parent->children();
    // Each pair once: the later sibling is named as covering the earlier one.
    for (int i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        auto* other = qobject_cast<QWidget*>(siblings.at(i));
        if (!other || !other->isVisible() || !ShowsText(other))
            continue;
        const QRect common = PaintedRectOf(widget, painted).intersected(PaintedRectOf(other, painted));
        if (common.width() > kSlackPx && common.height() > kSlackPx)
            *out << QStringLiteral("%1 covers %2 by %3x%4 px").arg(NameOf(other), NameOf(widget)).arg(common.width()).arg(common.height());
    }
}

// A text that lies partly over a framed sibling (a diagram's box) runs across the frame's border:
// the border's line goes through the text. A text wholly inside or outside it is none of this, nor
// a plain line drawn under a text.
void CheckFrameBorder(QWidget* widget, PaintedRects* painted, QStringList* out)
{
    QWidget* parent = widget->parentWidget();
    if (!parent || !ShowsText(widget))
        return;
    const QRect text = PaintedRectOf(widget, painted);
    for (QObject* child : parent->children()) {
        auto* frame = qobject_cast<QFrame*>(child);
        if (!frame || frame == widget || !frame->isVisible() || frame->isWindow() || ShowsText(frame) ||
            qobject_cast<QAbstractScrollArea*>(frame))
            continue;
        const QFrame::Shape shape = frame->frameShape();
        if (shape == QFrame::NoFrame || shape == QFrame::HLine || shape == QFrame::VLine)
            continue;
        const QRect common = text.intersected(frame->geometry());
        if (common.width() > kSlackPx && common.height() > kSlackPx && !frame->geometry().contains(text))
            *out << QStringLiteral("%1 runs across the border of %2").arg(NameOf(widget), NameOf(frame));
    }
}

// The layout that holds a widget itself, among those of its parent.
QLayout* LayoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

bool IsBoundName(const QString& name)
{
    return name.startsWith(QLatin1String("calDataIf_")) || name.startsWith(QLatin1String("cmdIf_"));
}

// The widgets a layout item shows, those of the layouts it nests included.
void WidgetsOf(QLayoutItem* item, QList<QWidget*>* out)
{
    if (!item)
        return;
    if (QWidget* w = item->widget())
        *out << w;
    else if (QLayout* nested = item->layout())
        for (int i = 0; i < nested->count(); ++i)
            WidgetsOf(nested->itemAt(i), out);
}

// What stands beside a caption in the layout that holds it: the other widgets of its row in a
// grid or a form, the other widgets of a box layout.
QList<QWidget*> BesideCaption(QLayout* holder, QLabel* label)
{
    QList<QWidget*> beside;
    const int index = holder->indexOf(label);
    if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int i = 0; i < grid->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            if (i != index && r <= row && row < r + rs)
                WidgetsOf(grid->itemAt(i), &beside);
        }
        return beside;
    }
    if (auto* form = qobject_cast<QFormLayout*>(holder)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        for (const QFormLayout::ItemRole other : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
            if (other != role)
                WidgetsOf(form->itemAt(row, other), &beside);
        return beside;
    }
    for (int i = 0; i < holder->count(); ++i)
        if (i != index)
            WidgetsOf(holder->itemAt(i), &beside);
    return beside;
}

// A caption left beside nothing: a label that its layout holds with one box of the page's data
// alone (in a grid or a form, in the label's row), the box hidden (its member is not on this
// handset) while the label shows. A caption that is named after its box ("<box>_caption") is
// hidden with it.
void CheckCaptionBesideHiddenBox(QLabel* label, QStringList* out)
{
    QWidget* parent = label->parentWidget();
    if (label->text().trimmed().isEmpty() || IsBoundName(label->objectName()) || !parent)
        return;
    QLayout* holder = LayoutHolding(parent->layout(), label);
    if (!holder)
        return;
    // Another caption (one named after its box) is no box the label could caption.
    QList<QWidget*> beside = BesideCaption(holder, label);
    beside.erase(std::remove_if(beside.begin(), beside.end(),
                                [](QWidget* w) { return w->objectName().endsWith(QLatin1String("_caption")); }),
                 beside.end());
    QWidget* box = beside.size() == 1 ? beside.front() : nullptr;
    if (box && box->isHidden() && IsBoundName(box->objectName()))
        *out << QStringLiteral("%1 \"%2\" shows beside %3, which is hidden").arg(NameOf(label), Shown(label->text()), NameOf(box));
}

// The widgets a person works with or reads: the text widgets, fields, item views and groups (a
// plain container, a line or a frame drawn under a diagram's labels is none).
bool IsControl(const QWidget* widget)
{
    // A spin box's field, a list's editor and a view's cell widgets are theirs, placed by them.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up))
            return false;
    return ShowsText(widget) || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
           (qobject_cast<const QAbstractItemView*>(widget) && !qobject_cast<const QHeaderView*>(widget));
}

// Two controls of the same parent that lie one over the other: the later one hides part of the
// earlier one, whatever either draws there.
void CheckControlOverlap(QWidget* widget, QStringList* out)
{
    QWidget* parent = widget->parentWidget();
    if (!parent || !IsControl(widget))
        return;
    const QObjectList& siblings = parent->children();
    for (int i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        auto* other = qobject_cast<QWidget*>(siblings.at(i));
        if (!other || !other->isVisible() || other->isWindow() || !IsControl(other))
            continue;
        const QRect common = widget->geometry().intersected(other->geometry());
        if (common.width() > kSlackPx && common.height() > kSlackPx)
            *out << QStringLiteral("%1 overlaps %2 by %3x%4 px").arg(NameOf(other), NameOf(widget)).arg(common.width()).arg(common.height());
    }
}

// A control that reaches past its parent's edge: the parent cuts what lies beyond it (a plain
// label by its text only). What a scroll area's view cuts is its own check's.
void CheckInsideParent(QWidget* widget, PaintedRects* painted, QStringList* out)
{
    QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow() || !IsControl(widget) ||
        qobject_cast<QAbstractScrollArea*>(parent->parentWidget()))
        return;
    const QRect rect = PaintedRectOf(widget, painted);
    const int right = rect.right() - parent->rect().right();
    const int bottom = rect.bottom() - parent->rect().bottom();
    if (right > kSlackPx)
        *out << QStringLiteral("%1 runs %2 px past the right edge of %3").arg(NameOf(widget)).arg(right).arg(NameOf(parent));
    if (bottom > kSlackPx)
        *out << QStringLiteral("%1 runs %2 px past the foot of %3").arg(NameOf(widget)).arg(bottom).arg(NameOf(parent));
}

// A widget given less room than its layout needs: its layout squeezes what it holds below their
// own minimum, so that they lie over each other or are cut.
void CheckLayoutRoom(QWidget* widget, QStringList* out)
{
    QLayout* layout = widget->layout();
    if (!layout || widget->isWindow() || qobject_cast<QDockWidget*>(widget))
        return;
    const QSize needs = layout->totalMinimumSize();
    if (widget->width() + kSlackPx < needs.width() || widget->height() + kSlackPx < needs.height())
        *out << QStringLiteral("%1 has %2x%3 px where its layout needs %4x%5 px")
                    .arg(NameOf(widget))
                    .arg(widget->width())
                    .arg(widget->height())
                    .arg(needs.width())
                    .arg(needs.height());
}

// What a page's scroll area shows: a widget of its own that lies past the right edge of the view, in
// part or whole, is read only by scrolling sideways, and is named as cut there; a page wider than
// its view with nothing of that kind past the edge is named itself. A page scrolls down
// as a list does (the screen is wider than tall), so the foot of the view cuts nothing.
// The text widgets of `content` that lie past the right edge of `area`'s view, and `content` itself
// when it is wider than the view with nothing of that kind past the edge (a group's frame, a
// margin: it still puts a scroll bar under the page).
void CheckViewEdge(QAbstractScrollArea* area, QWidget* content, QStringList* out)
{
    QWidget* view = area->viewport();
    const int edge = view->width();
    const int before = out->size();
    QList<QWidget*> inside = content->findChildren<QWidget*>();
    for (QWidget* widget : inside) {
        const bool shows = ShowsText(widget) || qobject_cast<QLineEdit*>(widget) ||
                           (qobject_cast<QAbstractItemView*>(widget) && !qobject_cast<QHeaderView*>(widget));
        if (!shows || !widget->isVisible())
            continue;
        // Parts of a widget that is looked at itself (a spin box's field, a view's scroll bars).
        bool isPart = false;
        for (QWidget* up = widget->parentWidget(); up && up != content && !isPart; up = up->parentWidget())
            isPart = qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) ||
                     qobject_cast<QAbstractItemView*>(up);
        if (isPart)
            continue;
        const QRect rect(widget->mapTo(view, QPoint(0, 0)), widget->size());
        if (rect.right() >= edge + kSlackPx)
            *out << QStringLiteral("%1 reaches %2 px past the right edge of %3's view (%4 px wide)")
                        .arg(NameOf(widget))
                        .arg(rect.right() + 1 - edge)
                        .arg(NameOf(area))
                        .arg(edge);
    }
    const int wider = content->mapTo(view, QPoint(content->width(), 0)).x() - edge;
    if (out->size() == before && wider > kSlackPx)
        *out << QStringLiteral("%1 is %2 px wider than %3's view (%4 px wide)")
                    .arg(NameOf(content))
                    .arg(wider)
                    .arg(NameOf(area))
                    .arg(edge);
}

void CheckScrollArea(QScrollArea* area, QStringList* out)
{
    QWidget* content = area->widget();
    if (content && content->isVisible())
        CheckViewEdge(area, content, out);
}

// A list whose rows are panels (a window's settings and item selection, one below the other): each
// panel is read as a page's content is. The cell widgets of a table scroll with their columns, as
// the table's own cells do.
void CheckPanelList(QListView* list, QStringList* out)
{
    const QAbstractItemModel* model = list->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
        if (QWidget* panel = list->indexWidget(model->index(row, list->modelColumn(), list->rootIndex()));
            panel && panel->isVisible())
            CheckViewEdge(list, panel, out);
}

void Settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace

QStringList CHostTextCheck::Check(QWidget* root)
{
    QStringList out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    PaintedRects painted;
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        CheckOverlap(widget, &painted, &out);
        CheckControlOverlap(widget, &out);
        CheckInsideParent(widget, &painted, &out);
        CheckFrameBorder(widget, &painted, &out);
        CheckLayoutRoom(widget, &out);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            CheckLabel(label, &out);
            CheckCaptionBesideHiddenBox(label, &out);
        }
        else if (auto* push = qobject_cast<QPushButton*>(widget))
            CheckPushButton(push, &out);
        else if (auto* tool = qobject_cast<QToolButton*>(widget))
            CheckToolButton(tool, &out);
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            CheckIndicatorButton(check, QStyle::SE_CheckBoxContents, &out);
        else if (auto* radio = qobject_cast<QRadioButton*>(widget))
            CheckIndicatorButton(radio, QStyle::SE_RadioButtonContents, &out);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            CheckGroupBox(box, &out);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            CheckSpinBox(spin, &out);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckComboBox(combo, &out);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            CheckLineEdit(edit, &out);
        else if (auto* bar = qobject_cast<QTabBar*>(widget))
            CheckTabBar(bar, &out);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && !qobject_cast<QHeaderView*>(widget)) {
            CheckItemView(view, &out);
            if (auto* table = qobject_cast<QTableView*>(view)) {
                CheckTableReach(table, &out);
                CheckTableRoom(table, &out);
            }
            if (auto* list = qobject_cast<QListView*>(view))
                CheckPanelList(list, &out);
        }
        else if (auto* area = qobject_cast<QScrollArea*>(widget))
            CheckScrollArea(area, &out);
    }
    out.removeDuplicates();
    return out;
}

QStringList CHostTextCheck::CheckPages(QWidget* window)
{
    // The check reads sizes and texts, never pixels: the pages and tabs it brings to the front are
    // laid out but not painted one after the other (on a big window that was a third of the check),
    // and the window is painted once as it ends up.
    struct SUnpainted {
        QWidget* window;
        bool wasPainted;
        ~SUnpainted()
        {
            if (wasPainted)
                window->setUpdatesEnabled(true);
        }
    } unpainted{window, window->updatesEnabled()};
    if (unpainted.wasPainted)
        window->setUpdatesEnabled(false);
    // Every tab of the tab widgets below root, each looked at while it is the current one.
    const std::function<QStringList(QWidget*)> checkTabs = [](QWidget* root) {
        QStringList out = Check(root);
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == current || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                Settle();
                out << Check(tabs->widget(i));
            }
            tabs->setCurrentIndex(current);
            Settle();
        }
        out.removeDuplicates();
        return out;
    };
    QList<QDockWidget*> pages = window->findChildren<QDockWidget*>();
    if (pages.isEmpty()) {
        Settle();
        return checkTabs(window);
    }
    QList<QDockWidget*> raised;
    for (QDockWidget* page : pages)
        if (page->isVisible())
            raised << page;
    QStringList out;
    for (QDockWidget* page : pages) {
        page->show();
        page->raise();
        Settle();
        for (const QString& line : checkTabs(page))
            out << page->windowTitle().trimmed() + QStringLiteral(": ") + line;
    }
    // The tab bars of the docked pages belong to the window.
    for (QTabBar* bar : window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisible()) {
            QStringList bars;
            CheckTabBar(bar, &bars);
            out << bars;
        }
    for (QDockWidget* page : raised)
        page->raise();
    Settle();
    out.removeDuplicates();
    return out;
}
