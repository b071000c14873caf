#pragma once
// The host's scripted run: connect the target, open one plug-in by name, optionally wait until
// it has built its pages, photograph its window and quit. Every failure is one line on stderr
// and a non-zero exit code.
#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <QString>
#include <QStringList>

class CHostStallProbe;
class CHostTarget;
class CPluginCatalog;
class QWidget;

struct SHostScriptOptions {
    QString pluginDir;
    QString pluginName;
    bool waitInit = false;
    QString screenshot;
    bool quit = false;
    int timeoutMs = 60000;
    QStringList steps;  // what a person does in the window once it is ready (CHostUserSteps)
    bool maxStall = false;  // the GUI thread's longest stall from the open on, printed at the end
    int stallLimitMs = -1;  // >= 0: a run whose longest stall is longer fails (kStalled)
    bool checkText = false;  // after the steps: every page's cut texts (CHostTextCheck), a failure
    bool readWork = false;  // read-pages prints the window's work of each Read (CHostReadWork)
};

// One exit code of a scripted run and what it means, as the help lists them.
struct SHostExitCode {
    int code;
    const char* what;
};

class CHostScript {
public:
    enum EExitCode {
        kOk = 0,
        kUsage = 1,
        kConnectFailed = 2,
        kNoSuchPlugin = 3,
        kRefused = 4,
        kInitFailed = 5,
        kScreenshotFailed = 6,
        kStepFailed = 7,
        kTextCut = 8,
        kStalled = 9,
        kNoDisplay = 10,
    };

    // Every exit code with its meaning, in order.
    static const QList<SHostExitCode>& ExitCodes();

    CHostScript(CHostTarget* target, CPluginCatalog* catalog, SHostScriptOptions options);
    ~CHostScript();
    // Runs the steps; returns the exit code (kOk when every step went well).
    int Run();
    // Whether the host ends when Run returns: with --quit, and after the last of any --step
    // (the window, when still open, closed as a person does). Otherwise it stays for a person.
    bool EndsAfterRun() const { return m_options.quit || !m_options.steps.isEmpty(); }

private:
    int RunSteps();
    // Waits until the plug-in's window is shown and enabled, the plug-in activated and not
    // busy; boxes that pop up meanwhile are reported and closed. False on the time-out.
    bool WaitForInit(int index, QWidget** window);
    QWidget* FindPluginWindow() const;
    // Prints every message the window's status bar shows from now on ("Status TEXT").
    void FollowStatus(QWidget* window);
    // The steps the host does itself: "handset <profile>" and "reset" (CHostUserSteps).
    bool RunHostStep(int index, const QString& step, QString* error);
    // The list-held step: what the simulated handset's state folder holds otherwise than at the
    // last one, under `label`.
    bool ListHeld(const QString& label, QString* error);
    // The cut-text check of every page of the window, a line each printed; the number of cut texts.
    int CheckText(QWidget* window);
    // A picture of the window: the host's own work, left out of the stall figures.
    // False, with *why naming the file and the reason, when the picture is not written.
    bool Photograph(QWidget* window, const QString& file, QString* why);
    static bool PhotographNow(QWidget* window, const QString& file, QString* why);
    // Closes the window as a person does, at the end of a --quit run (the boxes of its close
    // flow are printed and closed, and fail the run as a step's would).
    int CloseAtQuit();
    // Closes the window the same way after a failed run, the failure kept.
    void CloseAfterFailure();
    // The steps' verbs that need an option: stall-from-here without a stall figure.
    QString MisplacedStep() const;

    CHostTarget* m_target;
    CPluginCatalog* m_catalog;
    SHostScriptOptions m_options;
    QList<QWidget*> m_windowsBefore;
    QStringList m_boxes;  // texts of the boxes that were closed
    QList<QPointer<QWidget>> m_statusFollowed;  // whose status bar is printed
    std::unique_ptr<CHostStallProbe> m_stallProbe;
    QPointer<QWidget> m_window;  // the plug-in's window once it is ready
    int m_pluginIndex = -1;
    // The longest stall of the parts a stall-from-here closed.
    qint64 m_worstEarlierStallMs = 0;
    // What the handset held at the last list-held step: its records and its values by name.
    std::map<std::string, std::string> m_heldRecords;
    std::map<std::string, std::string> m_heldValues;
};
