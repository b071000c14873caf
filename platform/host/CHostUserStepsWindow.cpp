// The steps on combo boxes, trees, context menus and the clipboard, done as a person does them:
// the value cell is clicked and its editor typed into, the context menu opened and its entry
// clicked.
#include "CHostUserSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

namespace {

// "verb name path rest..." split at its first blanks.
QString Part(const QString& step, int index)
{
    return step.section(QLatin1Char(' '), index, index);
}

QString Rest(const QString& step, int from)
{
    return step.section(QLatin1Char(' '), from);
}

// A person brings the widget's tab to the front before working in it.
void BringToFront(QWidget* window, QWidget* widget)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
        }
    }
}

}  // namespace

QTreeWidgetItem* CHostUserSteps::TreeItem(QTreeWidget* tree, const QString& path)
{
    const QStringList names = path.split(QLatin1Char('/'));
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = tree->topLevelItem(top);
        if (item->text(0) != names.first())
            continue;
        for (int i = 1; i < names.size() && item; ++i) {
            QTreeWidgetItem* next = nullptr;
            for (int c = 0; c < item->childCount() && !next; ++c) {
                if (item->child(c)->text(0) == names.at(i))
                    next = item->child(c);
            }
            item = next;
        }
        if (item)
            return item;
    }
    return nullptr;
}

bool CHostUserSteps::SplitTreeArguments(const QString& arguments, QString* path, QString* text)
{
    if (!arguments.startsWith(QLatin1Char('"'))) {
        *path = arguments.section(QLatin1Char(' '), 0, 0);
        *text = arguments.section(QLatin1Char(' '), 1);
        return true;
    }
    const int close = arguments.indexOf(QLatin1Char('"'), 1);
    if (close < 0)
        return false;
    *path = arguments.mid(1, close - 1);
    *text = arguments.mid(close + 1);
    if (text->startsWith(QLatin1Char(' ')))
        text->remove(0, 1);
    return true;
}

QWidget* CHostUserSteps::ClickTreeValue(QWidget* window, QTreeWidget* tree, QTreeWidgetItem* item)
{
    BringToFront(window, tree);
    tree->scrollToItem(item);
    const QRect cell = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(tree->header()->sectionViewportPosition(1) + 5, cell.center().y()));
    return tree->itemWidget(item, 1);
}

bool CHostUserSteps::ClickTreeItem(QTreeWidget* tree, const QString& name, const QString& path, bool onCheckBox,
                                   QString* error)
{
    if (const QString why = Unusable(tree, name); !why.isEmpty()) {
        *error = why;
        return false;
    }
    QTreeWidgetItem* item = TreeItem(tree, path);
    if (!item) {
        *error = QStringLiteral("the tree has no item %1").arg(path);
        return false;
    }
    // A person sees the item once its branches are open, unless it or one above it is hidden.
    for (QTreeWidgetItem* up = item; up; up = up->parent()) {
        if (up->isHidden()) {
            *error = QStringLiteral("%1 is hidden: a person cannot reach it").arg(path);
            return false;
        }
        if (!(up->flags() & Qt::ItemIsEnabled) || up->isDisabled()) {
            *error = QStringLiteral("%1 is disabled").arg(path);
            return false;
        }
    }
    const QVariant checkState = item->data(0, Qt::CheckStateRole);
    if (onCheckBox && (!(item->flags() & Qt::ItemIsUserCheckable) || !checkState.isValid())) {
        *error = QStringLiteral("%1 has no check box").arg(path);
        return false;
    }
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    BringToFront(m_window, tree);
    tree->scrollToItem(item);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The item's first column, where its check box and text are.
    QRect cell = tree->visualItemRect(item);
    cell.setRight(tree->header()->sectionViewportPosition(0) + tree->header()->sectionSize(0) - 1);
    QPoint at = cell.center();
    if (onCheckBox) {
        // Where the view's style draws the item's check box.
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.rect = cell;
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.showDecorationSelected = true;
        at = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree).center();
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    if (onCheckBox && item->data(0, Qt::CheckStateRole) == checkState) {
        *error = QStringLiteral("the click on the check box of %1 did not change it").arg(path);
        return false;
    }
    if (!onCheckBox && tree->currentItem() != item) {
        *error = QStringLiteral("the click on %1 did not make it the current item").arg(path);
        return false;
    }
    return true;
}

bool CHostUserSteps::PickEntry(QComboBox* list, int index, QString* error) const
{
    BringToFront(m_window, list);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The press opens the popup (and, on its way, gives the list the focus the widget before it
    // leaves); the release belongs to the list, as a person's does.
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
    QAbstractItemView* view = list->view();
    if (!WaitUntil([view] { return view->isVisible(); })) {
        *error = QStringLiteral("its list did not open");
        return false;
    }
    const QModelIndex entry = view->model()->index(index, list->modelColumn(), view->rootIndex());
    view->scrollTo(entry);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The press on the entry makes it the popup's current one; the list then takes it as its
    // pick (Enter, which runs the pick a release on the entry runs: the popup leaves a release
    // that is not the window system's to the end of the press that opened it).
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(entry).center());
    if (view->currentIndex().row() != index) {
        list->hidePopup();
        *error = QStringLiteral("the press on \"%1\" did not reach it").arg(list->itemText(index));
        return false;
    }
    QTest::keyClick(view, Qt::Key_Return);
    if (!WaitUntil([view] { return !view->isVisible(); })) {
        list->hidePopup();
        *error = QStringLiteral("the click on \"%1\" did not close its list").arg(list->itemText(index));
        return false;
    }
    QApplication::processEvents();
    if (list->currentIndex() != index) {
        *error = QStringLiteral("the click on \"%1\" did not pick it").arg(list->itemText(index));
        return false;
    }
    return true;
}

bool CHostUserSteps::RunWindowStep(const QString& step, QString* error)
{
    const QString verb = Part(step, 0);
    if (verb == QLatin1String("clipboard")) {
        QApplication::clipboard()->setText(Rest(step, 1));
        return true;
    }
    if (verb == QLatin1String("expect-clipboard")) {
        const QString text = Rest(step, 1);
        if (!WaitUntil([&] { return QApplication::clipboard()->text() == text; })) {
            *error = QStringLiteral("the clipboard holds \"%1\"").arg(QApplication::clipboard()->text());
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("choose")) {
        auto* combo = qobject_cast<QComboBox*>(Find(Part(step, 1), error));
        if (!combo) {
            if (error->isEmpty())
                *error = QStringLiteral("not a combo box");
            return false;
        }
        if (const QString why = Unusable(combo, Part(step, 1)); !why.isEmpty()) {
            *error = why;
            return false;
        }
        const int index = combo->findText(Rest(step, 2));
        if (index < 0) {
            *error = QStringLiteral("it offers no item \"%1\"").arg(Rest(step, 2));
            return false;
        }
        return PickEntry(combo, index, error);
    }
    if (verb == QLatin1String("menu")) {
        QWidget* widget = Find(Part(step, 1), error);
        if (!widget)
            return false;
        const QString action = Rest(step, 2);
        bool isClicked = false;
        bool isDisabled = false;
        QStringList offered;
        BringToFront(m_window, widget);
        // A right click lands on a view's viewport: its press selects what lies under the pointer,
        // then the menu opens there (the release belongs to the menu).
        QWidget* target = widget;
        QPoint at(5, 5);
        if (auto* view = qobject_cast<QAbstractScrollArea*>(widget))
            target = view->viewport();
        // On a list, tree or table: its first row's text (a tree's branch mark takes no selection).
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            if (view->model() != nullptr && view->model()->rowCount(view->rootIndex()) > 0) {
                const QRect first = view->visualRect(view->model()->index(0, 0, view->rootIndex()));
                if (first.isValid())
                    at = first.center();
            }
        // A menu that opens while the window system still moves the focus (a dialog just closed,
        // the window not yet active again) may close before anyone sees it: a person whose menu
        // did not stay right-clicks again, a moment later and once the window is active.
        constexpr int kAttempts = 10;
        constexpr qint64 kMomentMs = 100;
        QElapsedTimer clock;
        clock.start();
        for (int attempt = 0; attempt < kAttempts && !isClicked && !isDisabled && offered.isEmpty() && clock.elapsed() <= m_timeoutMs;
             ++attempt) {
            if (attempt > 0) {
                QElapsedTimer moment;
                moment.start();
                WaitUntil([&] {
                    return moment.elapsed() >= kMomentMs && widget->window()->isActiveWindow() && QApplication::activePopupWidget() == nullptr;
                });
            }
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) {
                    if (clock.elapsed() > m_timeoutMs)
                        poll.stop();
                    return;
                }
                poll.stop();
                for (QAction* entry : menu->actions()) {
                    if (!entry->isSeparator())
                        offered << entry->text();
                    if (entry->text() != action || !entry->isVisible())
                        continue;
                    if (!entry->isEnabled()) {
                        isDisabled = true;
                        continue;
                    }
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
                    isClicked = true;
                    return;
                }
                menu->close();
            });
            poll.start(10);
            QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                              Qt::NoModifier);
            // The press takes the focus, as a person's does (the window system's part).
            if ((widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
                widget->setFocus(Qt::MouseFocusReason);
            QApplication::sendEvent(target, &press);
            QApplication::processEvents();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
            poll.stop();
            QApplication::processEvents();
        }
        if (!isClicked) {
            *error = offered.isEmpty() ? QStringLiteral("no context menu opened")
                     : isDisabled      ? QStringLiteral("the menu's \"%1\" is disabled").arg(action)
                                       : QStringLiteral("the menu offers no \"%1\" (%2)")
                                        .arg(action, offered.join(QStringLiteral(", ")));
            return false;
        }
        return true;
    }

    // edit-tree, expect-tree, tick-tree and select-tree
    auto* tree = qobject_cast<QTreeWidget*>(Find(Part(step, 1), error));
    if (!tree) {
        if (error->isEmpty())
            *error = QStringLiteral("not a tree");
        return false;
    }
    QString path;
    QString text;
    if (!SplitTreeArguments(Rest(step, 2), &path, &text)) {
        *error = QStringLiteral("its path has no closing quote");
        return false;
    }
    if (verb == QLatin1String("tick-tree") || verb == QLatin1String("select-tree")) {
        if (!text.isEmpty()) {
            *error = QStringLiteral("it takes no text after the path (a path with blanks stands in double quotes)");
            return false;
        }
        return ClickTreeItem(tree, Part(step, 1), path, verb == QLatin1String("tick-tree"), error);
    }
    if (verb == QLatin1String("expect-tree")) {
        QTreeWidgetItem* item = nullptr;
        if (!WaitUntil([&] {
                item = TreeItem(tree, path);
                return item && item->text(1) == text;
            })) {
            *error = item ? QStringLiteral("%1 reads \"%2\"").arg(path, item->text(1))
                          : QStringLiteral("the tree has no item %1").arg(path);
            return false;
        }
        return true;
    }
    QTreeWidgetItem* item = TreeItem(tree, path);
    if (!item || !tree->isEnabled()) {
        *error = QStringLiteral("the tree has no item %1").arg(path);
        return false;
    }
    QWidget* editor = ClickTreeValue(m_window, tree, item);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        TypeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int index = combo->findText(text);
        if (index < 0) {
            combo->hidePopup();
            *error = QStringLiteral("%1 offers no \"%2\"").arg(path, text);
            return false;
        }
        QAbstractItemView* list = combo->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(index, 0)).center());
    } else {
        *error = QStringLiteral("the value of %1 opens no editor").arg(path);
        return false;
    }
    // The window takes its editor out of the cell queued.
    QApplication::processEvents();
    return true;
}
