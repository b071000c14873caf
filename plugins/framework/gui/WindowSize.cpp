#include "framework/gui/WindowSize.h"

#include <QDockWidget>
#include <QEvent>
#include <QPointer>
#include <QTimer>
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

// What the page's form puts beside its scroll area's view: the frame, and the margins of the layouts
// of the widgets that hold it, up to the dock.
int SidesOf(QScrollArea* area)
{
    int sides = 2 * area->frameWidth();
    for (QWidget* up = area->parentWidget(); up && !qobject_cast<QDockWidget*>(up); up = up->parentWidget())
        if (const QLayout* layout = up->layout())
            sides += layout->contentsMargins().left() + layout->contentsMargins().right();
    return sides;
}

// Watches a page's content for a new layout (its size hint may have grown) and fits the window to
// the page once the turn's layout work is done; a page behind the others waits until it is raised
// (its content is laid out again then).
class CPageGrowthWatcher : public QObject {
public:
    CPageGrowthWatcher(QWidget* window, QDockWidget* page, QScrollArea* area)
        : QObject(window), m_window(window), m_page(page), m_area(area), m_content(area->widget())
    {
        m_content->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_isPending && m_page &&
            m_page->isVisible()) {
            m_isPending = true;
            QTimer::singleShot(0, this, [this] {
                m_isPending = false;
                if (m_window && m_page && m_area && m_content && m_page->isVisible() &&
                    m_content->sizeHint().width() > m_area->viewport()->width())
                    FitPages(m_window, {m_page});
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QDockWidget> m_page;
    QPointer<QScrollArea> m_area;
    QPointer<QWidget> m_content;
    bool m_isPending = false;
};

}  // namespace

void FitPagesAsTheyGrow(QWidget* window, const QList<QDockWidget*>& pages)
{
    for (QDockWidget* page : pages)
        if (QScrollArea* area = PageArea(page))
            new CPageGrowthWatcher(window, page, area);
}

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
    // What the window puts around a page (its tabs, menu and status bars), taken from the page in
    // front: the pages behind it share its place, and are not laid out yet.
    const QDockWidget* front = nullptr;
    for (const QDockWidget* page : pages)
        if (page->isVisible() && page->widget())
            front = page;
    if (!front)
        return;
    const QSize around = window->size() - front->widget()->size();
    QSize need = window->size();
    for (QDockWidget* page : pages) {
        QScrollArea* area = PageArea(page);
        if (!area)
            continue;
        QWidget* content = area->widget();
        // The size the page asks for: at its least its boxes may be squeezed below their texts.
        QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize());
        if (!area->widgetResizable())
            hint = content->size();
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        // Beside the view: the frame and the margins of the page's own form; above and below it,
        // what the form holds besides the scroll area (its tool bar).
        const int beside = SidesOf(area);
        const int above = qMax(0, page->widget()->sizeHint().height() - area->sizeHint().height());
        need = need.expandedTo(QSize(around.width() + beside + hint.width() + bar, around.height() + above + hint.height()));
    }
    // A frame the window manager draws around the window takes room of the screen too.
    const QRect room = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    need = need.boundedTo(room.size() - frame).expandedTo(window->size());
    if (need == window->size())
        return;
    window->resize(need);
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
