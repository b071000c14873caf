#include "framework/gui/WindowSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace windowsize {

void ResizeWithinScreen(QWidget* window, const QSize& drawn)
{
    QSize size = drawn;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    window->resize(size);
}

}  // namespace windowsize
