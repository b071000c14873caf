#pragma once
// The size a plug-in window opens at.
#include <QSize>

class QWidget;

namespace windowsize {

// Resizes `window` to the size its form was drawn at, but never more than the screen offers: on
// a laptop screen (1366 x 768) its status bar and lower edges stay in view, and its lists, trees
// and pages scroll instead.
void ResizeWithinScreen(QWidget* window, const QSize& drawn);

}  // namespace windowsize
