#pragma once
// The size a plug-in window opens at.
#include <QList>
#include <QSize>

class QDockWidget;
class QWidget;

namespace windowsize {

// Resizes `window` to the size its form was drawn at, but never more than the screen offers: on
// a laptop screen (1366 x 768) its status bar and lower edges stay in view, and its lists, trees
// and pages scroll instead.
void ResizeWithinScreen(QWidget* window, const QSize& drawn);

// Widens (and heightens) `window` so that each page's scroll area shows its page whole, as far as
// the screen the window is on offers room: a page drawn wider than the window's form is read
// without scrolling sideways. The window never shrinks, and stays on its screen.
void FitPages(QWidget* window, const QList<QDockWidget*>& pages);

// Fits the window again, as FitPages does, each time the page in front asks for more room than
// its scroll area shows (a Read or a measurement that filled wider texts into its tables).
void FitPagesAsTheyGrow(QWidget* window, const QList<QDockWidget*>& pages);

}  // namespace windowsize
