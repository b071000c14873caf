#pragma once
// What the two page kinds of an RF test plug-in share: the page's own per-page controller, its
// name toward the controller (which answers its data model), the busy state of an operation, and
// its buttons found in the page's form by object name, as bound widgets are found by model path,
// and the operations it holds (CPageOperation), whose buttons follow the page's state.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class CPageOperation;
class CRadioBenchCore;
class QAbstractButton;
class QPushButton;

class CRadioBenchPage : public CAutoBindingDataModelDockWidget {
    Q_OBJECT
public:
    // One operation of a page as its declaration names it: the button that starts it, the status
    // texts of its answer and, for operations on a file, the dialog's caption and filter.
    struct SOperation {
        QString buttonName;
        QString name;  // for the page's own result display
        QString doneText;
        QString failedText;
        QString fileCaption;
        QString fileFilter;
        // The title of the warning a cancelled file choice shows; empty: none.
        QString cancelTitle;
        // The title of the error box of a failed answer; empty: the page's title.
        QString failureTitle;
    };
    // The property of an operation's button that holds why the core refuses the operation on
    // this handset (its tool tip then says so); empty or absent where it can work. The host
    // prints it beside the page's buttons.
    static constexpr const char* kOffReason = "offReason";

    // "<subject> successfully." / "<subject> failed."
    static SOperation Operation(const QString& buttonName, const QString& name, const QString& subject);

    // `content` is the page's form (its binding widget), made a child of the page; `controller`
    // is created without a parent and owned from here on.
    // What the page's controls are: the whole form (off while busy), or only the operations'
    // buttons and the page's own buttons (ConnectButton), the other widgets staying usable.
    enum class EControls { Form, Buttons };

    CRadioBenchPage(QWidget* parent, const QString& title, const QString& pageName,
                    std::unique_ptr<CRadioBenchCore> controller, QWidget* content);
    ~CRadioBenchPage() override;

    QWidget* GetBindingWidget() override { return m_content; }
    bool IsKeepCurrentValue() override { return false; }
    // Asks the controller for the page's model; a page without one (SetWithoutModel) ends its
    // init at once.
    void RequestDataModel() override;
    void DisableControls() override;
    void EnableControls() override;
    // The window asks every page to stop on each tab change; a page stops what its kind can stop.
    void Slot_TriggerStopTest() final;

    CRadioBenchCore* Controller() const { return m_controller.get(); }
    QWidget* Content() const { return m_content; }
    const QList<CPageOperation*>& Operations() const { return m_operations; }
    // Asks each operation anew what the handset refuses (CPageOperation::Refusal), as each build
    // of the page does once its model is in, and sets the buttons by the answers. The answers are
    // kept until then: the page's state changes do not ask the handset.
    void RenewRefusals();
    // The operation of that name; null when the page holds none.
    CPageOperation* Operation(const QString& name) const;
    // A button of the page's own (not an operation's) found by object name and connected; it
    // follows the page's controls and is off while an operation holds the page.
    QAbstractButton* ConnectButton(const QString& objectName, std::function<void()> clicked);

    QString PageName() const { return m_pageName; }
    // Names the page after its class (done by its window and on its first show), or as the
    // class's "objectName" class info says.
    void NameAfterClass();
    bool IsBusy() const { return m_isBusy; }
    // How often the window asked the page to stop.
    int StopRequestCount() const { return m_stopRequests; }
    // Whether something the page started on the handset has not ended yet: a test start or stop
    // of its controller not answered, an operation underway (a test that runs until stopped, until
    // its stop answered). A closing window asks every page to stop and waits until none is underway
    // before its next step (the UBIN leave, the host's disconnect). A page kind with more of its
    // own (a poll, a sweep, a mode the handset was put in) adds it.
    virtual bool IsTestUnderway() const;
    // The window closes: from now until the page is shown again, a stop the page is asked for
    // ends whatever it runs as its Stop button does, a start on its way included (stopped once it
    // answers), whatever the page's kind does on a tab change.
    void MarkClosing()
    {
        m_isClosing = true;
        ++m_closeCount;
    }
    bool IsClosing() const { return m_isClosing; }
    // How often a window closed over the page (each close asks a stop once).
    int CloseCount() const { return m_closeCount; }
    // Names the Start and Stop buttons of a test that runs until it is stopped, in the property
    // `testButtons` ("Start=m_start", "Stop=m_stop"), which the host's list-pages prints.
    void DeclareTestButtons(const QString& start, const QString& stop);
    // Names a button whose command sends the page's boxes to the handset for it to keep (a
    // register written), in the property `sendButtons` ("Send=m_btnWrite"), which the host's list-pages prints.
    void DeclareSendButton(const QString& button);

protected:
    friend class CPageOperation;

    void showEvent(QShowEvent* event) override;
    // A page hidden by the program (its window closed or hidden by the host) is left: what it
    // runs stops, as on a tab change. A minimised window is not left.
    void hideEvent(QHideEvent* event) override;

    // By default every operation the page holds is left (those that can stop, stop).
    virtual void StopTest();
    void SetControls(EControls controls) { m_controls = controls; }
    // The page has no data model: its state is its widgets.
    void SetWithoutModel() { m_hasModel = false; }
    // Sets every operation's and own button for the page's state.
    void ApplyOperationButtons();
    // The form's button of that object name; null (logged) when the form has none.
    QPushButton* FindButton(const QString& objectName) const;
    // Disables the controls and tells the window; every answer ends it.
    void SetBusy(bool busy);
    // The request an operation sends: the page's values packaged into its model. A page whose
    // request needs more (a tweak before packaging, a field of its own) overrides it.
    virtual std::string BuildRequest();
    // Called with each answer of an operation the page holds, after its model is shown and
    // before its status text: what a page shows of an answer beyond that.
    virtual void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result);
    // The title of a failed operation's error box; by default the page's title.
    virtual QString ErrorBoxTitle(const SOperation& operation) const;

    std::unique_ptr<CRadioBenchCore> m_controller;
    QWidget* m_content;
    QString m_pageName;
    bool m_isBusy = false;
    int m_stopRequests = 0;

private:
    QList<CPageOperation*> m_operations;
    QHash<const CPageOperation*, QString> m_refusals;  // RenewRefusals' answers
    QList<QAbstractButton*> m_ownButtons;
    EControls m_controls = EControls::Form;
    bool m_isControlsOff = false;
    bool m_hasModel = true;
    bool m_isClosing = false;
    int m_closeCount = 0;
};
