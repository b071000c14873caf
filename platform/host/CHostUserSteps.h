#pragma once
// What a scripted person does in an opened plug-in's window, one step per text:
//   edit <table> <row> <column> <text>   opens the cell's editor, types the text key by key, Enter
//   type <field> <text>                  replaces a line field's text, typed key by key
//   click <button>                       clicks, then waits until the plug-in is no longer busy
//   expect <widget> <text>               waits until the widget's text contains the text
// Widgets are found by object name inside the window. A step that cannot be done, or an
// expectation not met within the time-out, ends the steps with the reason.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

class CHostUserSteps {
public:
    // isBusy tells whether the plug-in reports itself busy.
    CHostUserSteps(QWidget* window, std::function<bool()> isBusy, int timeoutMs);

    // Runs the steps in order; false with *error at the first that fails.
    bool Run(const QStringList& steps, QString* error);

private:
    bool RunOne(const QString& step, QString* error);
    QWidget* Find(const QString& name, QString* error) const;
    // Processes events until done() holds; false after the time-out.
    bool WaitUntil(const std::function<bool()>& done) const;

    QWidget* m_window;
    std::function<bool()> m_isBusy;
    int m_timeoutMs;
};
