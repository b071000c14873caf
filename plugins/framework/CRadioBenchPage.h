#pragma once
// What the two page kinds of an RF test plug-in share: the page's own per-page controller, its
// name toward the controller (which answers its data model), the busy state of an operation, and
// its buttons found in the page's form by object name, as bound widgets are found by model path.
#include "framework/CAutoBindingDataModelDockWidget.h"

#include <QString>

#include <memory>
#include <string>

class CRadioBenchCore;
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
    // "<subject> successfully." / "<subject> failed."
    static SOperation Operation(const QString& buttonName, const QString& name, const QString& subject);

    // `content` is the page's form (its binding widget), made a child of the page; `controller`
    // is created without a parent and owned from here on.
    CRadioBenchPage(QWidget* parent, const QString& title, const QString& pageName,
                    std::unique_ptr<CRadioBenchCore> controller, QWidget* content);
    ~CRadioBenchPage() override;

    QWidget* GetBindingWidget() override { return m_content; }
    void RequestDataModel() override;
    void DisableControls() override;
    void EnableControls() override;
    // The window asks every page to stop on each tab change; a page stops what its kind can stop.
    void Slot_TriggerStopTest() final;

    CRadioBenchCore* Controller() const { return m_controller.get(); }
    QString PageName() const { return m_pageName; }
    bool IsBusy() const { return m_isBusy; }
    // How often the window asked the page to stop.
    int StopRequestCount() const { return m_stopRequests; }

protected:
    virtual void StopTest() {}
    // The form's button of that object name; null (logged) when the form has none.
    QPushButton* FindButton(const QString& objectName) const;
    // Disables the controls and tells the window; every answer ends it.
    void SetBusy(bool busy);
    // The request an operation sends: the page's values packaged into its model. A page whose
    // request needs more (a tweak before packaging, a field of its own) overrides it.
    virtual std::string BuildRequest();
    // Ends the busy state and shows an operation's answer: on failure the error box and the
    // failed text, otherwise the model (when the answer has one) and the done text.
    void ShowAnswer(const SOperation& operation, const SEachItemOperationResult& result, const std::string& model);
    // Called by ShowAnswer before the status text: what a page shows of an answer beyond that.
    virtual void HandleAnswer(const SOperation& operation, const SEachItemOperationResult& result);
    // The title of a failed operation's error box; by default the page's title.
    virtual QString ErrorBoxTitle(const SOperation& operation) const;

    std::unique_ptr<CRadioBenchCore> m_controller;
    QWidget* m_content;
    QString m_pageName;
    bool m_isBusy = false;
    int m_stopRequests = 0;
};
