#include "framework/gui/WindowSize.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace windowsize {

namespace {

const QScreen* ScreenOf(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The page's own scroll area: the outermost one of its content.
QScrollArea* PageArea(QDockWidget* page)
{
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        bool isOutermost = true;
        for (QWidget* up = area->parentWidget(); up && up != page && isOutermost; up = up->parentWidget())
            isOutermost = qobject_cast<QScrollArea*>(up) == nullptr;
        if (isOutermost && area->widget())
            return area;
    }
    return nullptr;
}

}  // namespace

void ResizeWithinScreen(QWidget* window, const QSize& drawn)
{
    QSize size = drawn;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    window->resize(size);
}

void FitPages(QWidget* window, const QList<QDockWidget*>& pages)
{
    const QScreen* screen = ScreenOf(window);
    if (!screen || !window->isVisible())
        return;
    // The pages just built take their places first.
    if (QLayout* layout = window->layout())
        layout->activate();
    // What the window puts around a page's view, taken from a page that is laid out (the one in
    // front); the pages behind it share its place.
    QScrollArea* shown = nullptr;
    for (QDockWidget* page : pages)
        if (QScrollArea* area = PageArea(page); area && page->isVisible() && !page->visibleRegion().isEmpty())
            shown = area;
    if (!shown)
        return;
    const QSize around = window->size() - shown->viewport()->size();
    QSize need = window->size();
    for (QDockWidget* page : pages) {
        QScrollArea* area = PageArea(page);
        if (!area)
            continue;
        QWidget* content = area->widget();
        QSize hint = content->minimumSizeHint().expandedTo(content->minimumSize());
        if (!area->widgetResizable())
            hint = content->size();
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        need = need.expandedTo(QSize(around.width() + hint.width() + bar, around.height() + hint.height()));
    }
    // A frame the window manager draws around the window takes room of the screen too.
    const QRect room = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    need = need.boundedTo(room.size() - frame);
    if (need == window->size())
        return;
    window->resize(need.expandedTo(window->size()));
    // Kept on its screen: a window that grew past the screen's right or lower edge moves back.
    QRect placed = window->frameGeometry();
    if (placed.right() > room.right())
        placed.moveRight(room.right());
    if (placed.bottom() > room.bottom())
        placed.moveBottom(room.bottom());
    placed.moveLeft(qMax(placed.left(), room.left()));
    placed.moveTop(qMax(placed.top(), room.top()));
    if (placed.topLeft() != window->frameGeometry().topLeft())
        window->move(placed.topLeft());
}

}  // namespace windowsize
