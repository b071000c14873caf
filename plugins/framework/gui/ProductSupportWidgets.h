#pragma once
// What the product-support windows (IMEI and MEID writers) share: the raised bar of tool
// buttons above their data, the status label of their status bar, red status texts, the logging
// of a core's done signal, and the INI file they export to.
#include "common/QuilErrorCode.h"

#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QFrame;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TIniFile;

namespace ProductSupport {

// The enabled state of a window's controls between the host and the window's own read or
// write: the host enables and disables them, but a job under way keeps them disabled until it
// ends, and a second job is refused while one runs.
class CJobGate {
public:
    // apply(enabled) sets the controls.
    explicit CJobGate(std::function<void(bool)> apply) : m_apply(std::move(apply)) {}

    // Starts a job: false when one runs already; otherwise the controls are disabled.
    bool Begin();
    // Ends it: the controls are enabled again unless the host has disabled them.
    void End();
    void HostDisable();
    void HostEnable();
    bool IsRunning() const { return m_isRunning; }
    // Whether the controls are enabled now.
    bool IsOpen() const { return !m_isRunning && !m_isHostDisabled; }

private:
    std::function<void(bool)> m_apply;
    bool m_isRunning = false;
    bool m_isHostDisabled = false;
};

// Sets the window's central widget ("centralwidget", "verticalLayout" without spacing or
// margins) and puts the button bar into it: the raised panel "frame" with "horizontalLayout_3"
// (spacing 10, bottom margin 9). Returns the central widget's layout; *buttons gets the bar's.
QVBoxLayout* MakeCentralWithButtonBar(QMainWindow* window, QHBoxLayout** buttons);

// A tool button of the bar: Arial 10 pt, the tool tip for 10 s, a 23 x 23 icon beside the text,
// auto-raised.
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                            const QString& icon, QSize minimumSize);

// The status bar "m_statusBar" of the window with the label "m_statusLabel" in it.
QLabel* MakeStatusLabel(QMainWindow* window, QStatusBar** statusBar);

// "<FONT COLOR='red'>" + text + "</FONT>".
QString RedText(const QString& text);

// Logs a core's done signal: the slot, the flag with the first item's name, and its message.
void LogItemDone(const char* slot, bool isAllSuccess, const QVector<SEachItemOperationResult>& itemResult);

// Opens path for an export: a missing file comes into being when the document is saved. Null
// when the file cannot be loaded whole (a folder, a file without read permission, UTF-16 text or
// a zero byte inside): it is then never rewritten.
std::unique_ptr<TIniFile> OpenExportFile(const QString& path);

}  // namespace ProductSupport
