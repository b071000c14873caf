#pragma once
// What a scripted person does in an opened plug-in's window, one step per text. The steps, their
// arguments and what each does are the table kStepTable of CHostUserSteps.cpp: the parser takes
// the verbs from it and QuilHost --help prints it, so the two cannot drift apart.
// Boxes and dialogs no step expects are printed, closed and fail the step that opened them;
// no step runs longer than the time-out (CHostDialogWatcher).
// Widgets are found by object name inside the window. A step that cannot be done, or a wait not
// met within the time-out, ends the steps with the reason. A person works only on what is shown
// and enabled: click, press, edit and set refuse a hidden or disabled widget.
#include <QString>
#include <QStringList>

#include <QList>
#include <QPointer>

#include <functional>

class CHostDialogWatcher;
class CHostReadWork;
class QAbstractSpinBox;
class QComboBox;
class QDockWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QAbstractButton;
class QWidget;

// One step of the table: its verb, its arguments as the help writes them, what it does.
struct SHostStepKind {
    const char* verb;
    const char* arguments;
    const char* what;
};

class CHostUserSteps {
public:
    // Every step the host takes, in the order the help lists them.
    static const QList<SHostStepKind>& Kinds();
    // The table as the help prints it: one step a line (continued lines indented).
    static QString HelpText();

    // isBusy tells whether the plug-in reports itself busy; photograph takes a picture of the
    // window into a file, false with *error when it cannot.
    using Photographer = std::function<bool(const QString& file, QString* error)>;
    CHostUserSteps(QWidget* window, std::function<bool()> isBusy, Photographer photograph, int timeoutMs);

    // Runs the host's own steps (handset, reset, stall-from-here); false with *error when one cannot be done.
    using HostAction = std::function<bool(const QString& step, QString* error)>;
    void SetHostAction(HostAction action) { m_hostAction = std::move(action); }
    // Each Read a step clicks (click, read-pages) is measured with it: a line of its window's work
    // is printed.
    void SetReadWork(CHostReadWork* readWork) { m_readWork = readWork; }

    // The first step of the list whose verb is not one of the above, or an empty text.
    static QString FirstUnknown(const QStringList& steps);
    // The first step whose numbers do not read as numbers ("expect-rows TABLE N" with an N that
    // is no count, "drag" without four whole numbers), or empty: such a step could only pass or
    // fail by chance.
    static QString FirstMalformed(const QStringList& steps);
    // Closes the window as a person does (its close event, so its close flow runs) and waits
    // until it is gone and the plug-in no longer busy; false with *error after the time-out.
    bool CloseWindow(QString* error);

    // Runs the steps in order (with those each steps-from step takes in its place); false with
    // *error at the first that fails.
    bool Run(const QStringList& steps, QString* error);

    // The tree item reached by column-0 texts from a top-level item down ("top/child/leaf").
    static QTreeWidgetItem* TreeItem(QTreeWidget* tree, const QString& path);
    // The path and the text of an edit-tree or expect-tree step's "<path> <text>" part: a path
    // in double quotes may hold blanks. False when the closing quote is missing.
    static bool SplitTreeArguments(const QString& arguments, QString* path, QString* text);
    // Brings the item's tab of window to the front and clicks the item's value cell (column 1)
    // as a person does; returns the editor that opened in the cell, or null.
    static QWidget* ClickTreeValue(QWidget* window, QTreeWidget* tree, QTreeWidgetItem* item);
    // Clicks the check box of the item (onCheckBox) or its text, as a person does once its
    // branches are open: false with *error when the tree or the item is hidden or disabled, the
    // item has no check box to tick, or the click did not tick it or make it current.
    bool ClickTreeItem(QTreeWidget* tree, const QString& name, const QString& path, bool onCheckBox, QString* error);
    // Types the text into the widget key by key, as a person does: any character a keyboard or
    // an input method gives (one key per character, a character outside the basic plane
    // included), the ASCII ones as their own keys.
    static void TypeText(QWidget* widget, const QString& text);

private:
    // Runs one step by its verb's row of the runner table below; the verbs it has no row for
    // go to RunWindowStep.
    bool RunOne(const QString& step, QString* error);
    // The runners of RunOne's table, one per verb or pair of verbs (each takes the whole step).
    bool RunHostStep(const QString& step, QString* error);  // handset, reset, stall-from-here
    bool RunListPages(const QString& step, QString* error);
    bool RunListSelectors(const QString& step, QString* error);
    bool RunListPageSelectors(const QString& step, QString* error);
    bool RunListPageCells(const QString& step, QString* error);
    bool RunListCells(const QString& step, QString* error);
    // What a table cell edited in a line field takes (its editor's limits and base), as list-cells
    // prints a spin box's; nothing for another cell.
    static QStringList EditorLimits(QTableWidget* table, int row, int column);
    bool RunListRows(const QString& step, QString* error);
    bool RunListImportCover(const QString& step, QString* error);
    bool RunListValues(const QString& step, QString* error);
    bool RunEachPage(const QString& step, QString* error);  // read-pages, write-pages, import-pages, export-pages, measure-pages
    // The window's work of the Read just clicked on the page, once the window is idle after it;
    // false, with *error, when its answer was not seen.
    bool PrintReadWork(const QString& page, QString* error);
    bool RunEdit(const QString& step, QString* error);
    bool RunWouldEdit(const QString& step, QString* error);
    // The table cell an edit step names, when a person can type into it (row and column set);
    // else null and *error why.
    QTableWidget* EditableCell(const QString& step, int* row, int* column, QString* error) const;
    bool RunType(const QString& step, QString* error);
    bool RunClick(const QString& step, QString* error);  // click, press
    bool RunDrag(const QString& step, QString* error);
    bool RunWaitBusy(const QString& step, QString* error);  // wait-busy, wait-idle
    bool RunWaitOn(const QString& step, QString* error);
    bool RunShot(const QString& step, QString* error);      // shot, shot-busy
    bool RunExpect(const QString& step, QString* error);
    bool RunPage(const QString& step, QString* error);
    bool RunClose(const QString& step, QString* error);
    bool RunPressClose(const QString& step, QString* error);
    bool RunSet(const QString& step, QString* error);
    bool RunWouldSet(const QString& step, QString* error);
    bool RunWhere(const QString& step, QString* error);
    bool RunWaitFile(const QString& step, QString* error);
    // A steps-from step: the steps of its file, once it exists, put in `steps` from `at` on.
    bool TakeStepsFrom(const QString& step, int at, QStringList* steps, QString* error);
    bool RunExpectStatus(const QString& step, QString* error);
    bool RunExpectUnmarked(const QString& step, QString* error);
    bool RunExpectCell(const QString& step, QString* error);
    bool RunExpectRows(const QString& step, QString* error);
    bool RunExpectAny(const QString& step, QString* error);
    // edit's two ways into a cell: the widget it holds, or the editor its item opens (a
    // drop-down list is picked from).
    static bool EditCellWidget(QTableWidget* table, int row, int column, const QString& text, QString* error);
    static bool EditCellItem(QTableWidget* table, int row, int column, const QString& text, QString* error);
    static bool PickInCellList(QComboBox* list, const QString& text, QString* error);
    // The table of that name, or null with *error ("not a table" when the widget is another).
    QTableWidget* FindTable(const QString& name, QString* error) const;
    // Lets the layout changes still queued take effect, so a picture shows the window as a
    // person would see it a moment later.
    void SettleLayout() const;
    // What list-pages and list-selectors print (the latter for the lists below scope).
    void PrintPages() const;
    void PrintSelectors(QWidget* scope) const;
    // expect-box and file: the steps about the plug-in's boxes and dialogs.
    bool RunDialogStep(int index, const QString& step, QList<int>* metBoxes, QString* error);
    QWidget* Find(const QString& name, QString* error) const;
    // choose, edit-tree, expect-tree, menu, clipboard, expect-clipboard: the steps on combo
    // boxes, trees, context menus and the clipboard (CHostUserStepsWindow.cpp).
    bool RunWindowStep(const QString& step, QString* error);
    bool SetValue(const QString& name, const QString& value, QString* error);
    // A spin box given the value as a person's typing leaves it, before the typing ends.
    static void HoldInSpinBox(QAbstractSpinBox* box, const QString& value);
    // The typing ended as a person's ends (Enter, or the focus moved on), so that the rule the box
    // applies then runs: what the box then holds.
    static QString EndTyping(QAbstractSpinBox* box);
    // The number the box holds, as its decimals show it.
    static QString SpinBoxText(const QAbstractSpinBox* box);
    // The value as a person types it into the box: the C locale's decimal point and minus sign
    // as the box's locale writes them.
    static QString InBoxLocale(const QAbstractSpinBox* box, const QString& value);
    // Whether what a box shows is the number given (compared as numbers: "1.50000" is "1.5"; a
    // hexadecimal box's in its digits).
    static bool IsSameNumber(const QAbstractSpinBox* box, const QString& shown, const QString& given);
    // What set's typing of the value would leave in the box before the page's own rule, as the box
    // shows numbers; the box then holds what it held, and the page heard nothing.
    static QString TypedText(QAbstractSpinBox* box, const QString& value);
    // A whole number in `base` as a box of that base takes it: a sign before the magnitude's digits.
    static QString WholeNumberText(qlonglong value, int base);
    // Picks the entry at index as a person does: a click on the list opens its popup, a click on
    // the entry picks it (the press first, so what a page does as a person starts a change runs).
    bool PickEntry(QComboBox* list, int index, QString* error) const;
    // What the box's own rule makes of the value when a person's typing ends, where it is another
    // value (empty where it keeps it); the box holds what it held before.
    static QString SpinBoxRule(QAbstractSpinBox* box, const QString& value);
    // Why set would not take the value in the widget (no such widget, hidden, disabled, not a
    // box it sets, a value it cannot hold); empty, with the widget in *found, where it would.
    QString SetRefusal(const QString& name, const QString& value, QWidget** found) const;
    bool AnyShows(const QString& text) const;
    QDockWidget* FindPage(const QString& name) const;
    // The names a person could have meant: the pages' object names.
    QStringList PageNames() const;
    // What a person cannot work on: a hidden or disabled widget (its tab brought to the front
    // first, as a person does); empty when the widget can be used.
    QString Unusable(QWidget* widget, const QString& name) const;
    // The button a step names (its second word), when a person could click it; else null, with why.
    QAbstractButton* UsableButton(const QString& step, QString* error) const;
    // Runs the event loop until done() holds; false after the time-out.
    bool WaitUntil(const std::function<bool()>& done) const;

    QPointer<QWidget> m_window;  // null once a close step closed a window that deletes itself
    std::function<bool()> m_isBusy;
    Photographer m_photograph;
    int m_timeoutMs;
    CHostDialogWatcher* m_watcher = nullptr;  // while Run runs
    QPointer<QWidget> m_page;                  // the page a "page" step raised
    HostAction m_hostAction;
    CHostReadWork* m_readWork = nullptr;
};
