#pragma once
// What a scripted person does in an opened plug-in's window, one step per text:
//   edit <table> <row> <column> <text>   opens the cell's editor, types the text key by key, Enter
//   type <field> <text>                  replaces a line field's text, typed key by key
//   click <button>                       clicks, then waits until the plug-in is no longer busy
//   press <button>                       clicks and goes on at once (to watch what it started)
//   wait-busy, wait-idle                 waits until the plug-in says it is busy / no longer busy
//   expect <widget> <text>               waits until the widget's text contains the text
//   shot <file>                          photographs the window
//   shot-busy <file>                     the same, failing when the plug-in is not busy then
//   expect-box <text>                    a box holding the text appears (during an earlier step
//                                        or this one); it is printed and closed
//   file <path>, answer-file <path>      answers the next file dialog with the path
//   choose <combo> <text>                makes the item with the text the combo box's current one
//   edit-tree <tree> <path> <text>       clicks the value cell of the item reached by the
//                                        column-0 texts of <path> ("top/child/leaf"), types the
//                                        text into its line editor and presses Enter, or picks
//                                        the text in its drop-down list; a path with blanks is
//                                        written in double quotes ("Not yet parse")
//   expect-tree <tree> <path> <text>     waits until that item's value reads the text (a path in
//                                        quotes as above; no text: the value is empty)
//   menu <widget> <action>               opens the widget's context menu as a right click does
//                                        and clicks the action with the text
//   clipboard <text>                     puts the text on the clipboard
//   expect-clipboard <text>              waits until the clipboard holds the text
//   page <name>                          raises the page's tab; later steps look inside it. The
//                                        page is named by its object name, its class name or
//                                        its tab caption
//   set <widget> <value>                 clicks into the widget, then sets a spin box's value,
//                                        a list's item of that text or a check box (true/false)
//   expect-status <text>                 waits until the status bar's message contains the text
//   expect-cell <table> <row> <column> <text>  waits until the cell's text contains the text
//   expect-any <text>                    waits until a visible label, field, spin box, list,
//                                        table cell or tree item (of the raised page) shows it
//   expect-rows <table> <n>              waits until the table has at least n rows
//   drag <widget> <x1> <y1> <x2> <y2>    presses the left button at (x1, y1) of the widget's own
//                                        pixels, moves to (x2, y2) and releases there
//   handset <profile>                    the host's own steps, done by its host action: another
//   reset                                handset is plugged in (disconnect, the simulated target
//                                        takes the profile, connect); the host's Reset, Hide and
//                                        Open of the plug-in, waiting until it is no longer busy
//   stall-from-here                      the host's own: the longest stall (--max-stall,
//                                        --stall-limit) is counted from this step on
// Boxes and dialogs no step expects are printed, closed and fail the step that opened them;
// no step runs longer than the time-out (CHostDialogWatcher).
// Widgets are found by object name inside the window. A step that cannot be done, or a wait not
// met within the time-out, ends the steps with the reason.
#include <QString>
#include <QStringList>

#include <QList>
#include <QPointer>

#include <functional>

class CHostDialogWatcher;
class QDockWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class CHostUserSteps {
public:
    // isBusy tells whether the plug-in reports itself busy; photograph takes a picture of the
    // window into a file, false with *error when it cannot.
    using Photographer = std::function<bool(const QString& file, QString* error)>;
    CHostUserSteps(QWidget* window, std::function<bool()> isBusy, Photographer photograph, int timeoutMs);

    // Runs the host's own steps (handset, reset); false with *error when one cannot be done.
    using HostAction = std::function<bool(const QString& step, QString* error)>;
    void SetHostAction(HostAction action) { m_hostAction = std::move(action); }

    // The first step of the list whose verb is not one of the above, or an empty text.
    static QString FirstUnknown(const QStringList& steps);
    // The first step whose numbers do not read as numbers ("expect-rows TABLE N" with an N that
    // is no count, "drag" without four whole numbers), or empty: such a step could only pass or
    // fail by chance.
    static QString FirstMalformed(const QStringList& steps);

    // Runs the steps in order; false with *error at the first that fails.
    bool Run(const QStringList& steps, QString* error);

    // The tree item reached by column-0 texts from a top-level item down ("top/child/leaf").
    static QTreeWidgetItem* TreeItem(QTreeWidget* tree, const QString& path);
    // The path and the text of an edit-tree or expect-tree step's "<path> <text>" part: a path
    // in double quotes may hold blanks. False when the closing quote is missing.
    static bool SplitTreeArguments(const QString& arguments, QString* path, QString* text);
    // Brings the item's tab of window to the front and clicks the item's value cell (column 1)
    // as a person does; returns the editor that opened in the cell, or null.
    static QWidget* ClickTreeValue(QWidget* window, QTreeWidget* tree, QTreeWidgetItem* item);

private:
    bool RunOne(const QString& step, QString* error);
    // Lets the layout changes still queued take effect, so a picture shows the window as a
    // person would see it a moment later.
    void SettleLayout() const;
    // expect-box and file: the steps about the plug-in's boxes and dialogs.
    bool RunDialogStep(int index, const QString& step, QList<int>* metBoxes, QString* error);
    QWidget* Find(const QString& name, QString* error) const;
    // choose, edit-tree, expect-tree, menu, clipboard, expect-clipboard: the steps on combo
    // boxes, trees, context menus and the clipboard (CHostUserStepsWindow.cpp).
    bool RunWindowStep(const QString& step, QString* error);
    bool SetValue(const QString& name, const QString& value, QString* error);
    bool AnyShows(const QString& text) const;
    QDockWidget* FindPage(const QString& name) const;
    // Runs the event loop until done() holds; false after the time-out.
    bool WaitUntil(const std::function<bool()>& done) const;

    QWidget* m_window;
    std::function<bool()> m_isBusy;
    Photographer m_photograph;
    int m_timeoutMs;
    CHostDialogWatcher* m_watcher = nullptr;  // while Run runs
    QPointer<QWidget> m_page;                  // the page a "page" step raised
    HostAction m_hostAction;
};
