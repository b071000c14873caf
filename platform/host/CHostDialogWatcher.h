#pragma once
// Watches the boxes and file dialogs a plug-in opens while the scripted steps run. A box or
// dialog waits for a person, which a script never is: each one is printed and closed. A box
// is expected when an `expect-box` step about to run holds part of its text; a file dialog is
// answered with the path of the last `file` step. Anything else is reported as unexpected and
// fails the step that opened it.
//
// A step also cannot run longer than the time-out (plus a grace for the step's own waits to
// report first): a step that outlives it fails when it comes back (and the run then ends through
// the window's close, as after any failed step); one stuck where it never comes back, a grace
// later, ends the program with the step's name and exit code 7 rather than leaving the script
// hanging.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

class QWidget;

class CHostDialogWatcher : public QObject {
    Q_OBJECT
public:
    // exitCode is what the program ends with when a step never comes back; graceMs is the time a
    // step's own waits get after the time-out to report first.
    CHostDialogWatcher(int timeoutMs, int exitCode, int graceMs = kGraceMs);
    static constexpr int kGraceMs = 2000;
    ~CHostDialogWatcher() override;

    // A step starts: `expected` holds the (step number, text) of the `expect-box` steps that
    // may be met by a box it opens.
    void BeginStep(const QString& step, const QList<QPair<int, QString>>& expected);
    void EndStep();
    // The next file dialog is answered with path.
    void AnswerNextFileDialog(const QString& path)
    {
        m_fileAnswer = path;
        m_isCancelNext = false;
    }
    // The next file dialog is cancelled, as by a person who chose no file.
    void CancelNextFileDialog()
    {
        m_fileAnswer.clear();
        m_isCancelNext = true;
    }

    // The step numbers whose boxes have appeared (and were closed) since the last call.
    QList<int> TakeMetExpectations();
    // What appeared that no step expected, since the last call.
    QStringList TakeUnexpected();
    // Whether the running step has outlived the time-out and its grace.
    bool HasOverrun();
    // Whether the step that just ended outlived the time-out and its grace (once per overrun).
    bool TakeOverrun();

    // The box's texts as a person reads them: title, main text, informative and detailed text,
    // without markup.
    static QString BoxText(QWidget* box);

private:
    void Poll();
    void Watchdog();

    QTimer m_poll;
    QList<QPair<int, QString>> m_expected;
    QList<int> m_met;
    QStringList m_unexpected;
    QString m_fileAnswer;
    bool m_isCancelNext = false;
    // Polls a file dialog has been waited for to show the chosen file (a second at most).
    static constexpr int kFileAnswerPolls = 50;
    int m_fileAnswerPolls = 0;
    int m_timeoutMs;
    int m_exitCode;
    int m_graceMs;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_step;  // the running step, empty between steps
    QString m_overranStep;  // the step that outlived the time-out, until taken
    int m_stepNumber = 0;
    bool m_isEnding = false;
    std::thread m_watchdog;
};
