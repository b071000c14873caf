#pragma once
// Parts the windows of the calibration plug-ins (the calibration runner and the lab tuning)
// build alike: the Start and Stop buttons, the list that holds the file panel and the item
// panel, the file panel's title bar, the item tree's context menu, the runtime status line's
// look and the hint for a missing VISA runtime.
#include <QIcon>
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace calwindow {

// A Start or Stop tool button: Arial 10, the icon at 23 x 23 beside the text, auto-raise.
QToolButton* MakeRunButton(const char* name, const QString& text, const char* icon);

// The file panel and the item panel as the two rows of the window's scrolling list; the rows
// take the panels' size hint and minimum size.
void AddPanelRows(QListWidget* list, QListWidgetItem* fileRow, QWidget* filePanel, QListWidgetItem* itemRow,
                  QWidget* itemPanel);

// The file panel's title bar "File configure" with the expand button (*expandButton).
QFrame* MakeFileConfigHeader(QPushButton** expandButton);

// Shows status in the runtime status line: black for information, red for an error.
void ShowRuntimeStatus(QLabel* label, const QString& status, bool isInfo);

// The rich-text way to the VISA runtime, for a launch requirement that misses it.
QString VisaDriverHint();

// The item tree's context menu: "Expand all", "Collapse all", a separator, "Select all",
// "Deselect all", with their icons; the actions and the menu belong to the owner.
struct SCheckTreeMenu {
    explicit SCheckTreeMenu(QWidget* owner);

    QIcon m_expandAllIcon;
    QIcon m_collapseAllIcon;
    QIcon m_selectAllIcon;
    QIcon m_deselectAllIcon;
    QMenu* m_menu = nullptr;
    QAction* m_expandAllAction = nullptr;
    QAction* m_collapseAllAction = nullptr;
    QAction* m_selectAllAction = nullptr;
    QAction* m_deselectAllAction = nullptr;
};

}  // namespace calwindow
