#pragma once
// The main window of an RF test plug-in over its per-page controller: a plug-in's window derives
// from it, registers its page classes in its constructor and is done. The first show asks the
// controller for the page list of the connected target and builds the pages from it; a reset
// removes them, and the next show builds them again.
#include "framework/shell/CAutoBindingDataModelForm.h"

#include <QLoggingCategory>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class CRadioBenchCore;
class QCloseEvent;
class QHideEvent;
class QShowEvent;
class QStatusBar;

class CRadioBenchForm : public CAutoBindingDataModelForm {
    Q_OBJECT
public:
    struct SFormLook {
        QString objectName;  // set only when the window has none yet
        QString windowTitle;
        QString menuTitle;  // the one menu of the designer's menu bar
        QSize size{1355, 851};
    };

    // How long a close waits for the pages' tests to end on the handset.
    static constexpr int kPageStopTimeoutMs = 15000;

    // Takes the controller (created without a parent).
    CRadioBenchForm(std::unique_ptr<CRadioBenchCore> controller, const SFormLook& look, QWidget* parent = nullptr);
    ~CRadioBenchForm() override;

    // Supported when the controller's core says so (status 1); otherwise the core's reason.
    bool IsSupport(QString& reason) override;
    bool IsNeedDb() override { return false; }
    void Reset() override;

    CRadioBenchCore* Controller() const { return m_controller.get(); }
    QString StatusText() const;
    void SetPageStopTimeout(int ms) { m_pageStopTimeoutMs = ms; }
    // Whether a page still has a test start, stop or other request on the handset.
    bool IsAnyPageTestUnderway() const;

signals:
    void Signal_PluginIsActivated(bool isActivated);

public slots:
    void Slot_GetInitPageListDone(QStringList pageList) override;
    void Slot_GetInitPageListFailed(QString reason);
    void Slot_UpdateStatusbar(QString str) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The close flow: every page is asked to stop what it runs, and the close waits (the
    // window's events served, at most kPageStopTimeoutMs) until those stops have ended on the
    // handset; only then does a derived window take its next step (the UBIN leave) and the host
    // its own (the disconnect). The pages of a closed window send nothing more.
    void closeEvent(QCloseEvent* event) override;
    // Builds the pages once until the next reset: asks the controller for the page list.
    void StartPageInit();
    // Whether a show builds the pages itself; a window whose target needs a set-up on every
    // show first answers false and calls StartPageInit once the set-up succeeded.
    virtual bool InitsPagesOnShow() const { return true; }
    // A window that does not carry every page of its core yet: the classes of the page list that
    // are not registered are left out, each with the info line "The page <class> is not in this
    // build." in `category`. Without it every listed class is built (an unknown one fails).
    using LogCategory = const QLoggingCategory& (*)();
    void LeaveOutPagesNotInBuild(LogCategory category) { m_notInBuildLog = category; }
    void hideEvent(QHideEvent* event) override;

private:
    // The entries of the list whose classes are registered, in the list's order; the others are
    // logged as not in this build.
    QStringList PagesInBuild(const QStringList& pageList) const;
    // Takes no more of the page list the controller was asked for (its answer or its failure).
    void StopWaitingForPageList();

    std::unique_ptr<CRadioBenchCore> m_controller;
    QStatusBar* m_statusBar;
    LogCategory m_notInBuildLog = nullptr;
    int m_pageStopTimeoutMs = kPageStopTimeoutMs;
};
