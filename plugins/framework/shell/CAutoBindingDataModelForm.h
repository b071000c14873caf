#pragma once
// The main window of an RF test plug-in: its pages as tabbed dock widgets. It creates the pages
// by class name, docks them as tabs and initialises them one after another (each waits for the
// previous page's init done, in a local event loop with a time-out), offers a "View" menu of
// page titles as the context menu of the tabs and pages, keeps only the visible page enabled,
// and forwards the pages' status texts and busy state.
//
// A derived window registers its page classes (RegisterPageType), asks its controller for the
// page list on its first show and hands the list to InitPage.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/pages/PageRegistry.h"

#include <QMainWindow>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QAction;
class QCloseEvent;
class QEventLoop;
class QMenu;
class QPoint;

class QResizeEvent;

class CAutoBindingDataModelForm : public QMainWindow {
    Q_OBJECT
public:
    // How long a page may take to report init done before it counts as failed.
    static constexpr int kDefaultPageInitTimeoutMs = 120000;

    explicit CAutoBindingDataModelForm(QWidget* parent = nullptr);
    ~CAutoBindingDataModelForm() override;

    virtual bool IsSupport(QString& reason) = 0;
    virtual bool IsNeedDb() = 0;
    virtual void Reset() = 0;

    // Creates, docks and initialises the pages named by class; see the class comment.
    void InitPage(QStringList pageList);
    // Deletes every page.
    void RemoveAllPages();
    void DisableAllPages();
    void EnableAllPages();

    // Registers a page class under "<Class>*" with Qt's type registry and with this window.
    // Pages are created from this window's own registrations: two plug-ins in one process may
    // carry page classes of the same name, and each must create its own.
    template <typename TPage>
    void RegisterPageType()
    {
        const QByteArray name = QByteArray(TPage::staticMetaObject.className()) + '*';
        qRegisterMetaType<TPage*>(name.constData());
        m_pageTypes.insert(QString::fromLatin1(TPage::staticMetaObject.className()), &TPage::staticMetaObject);
    }

    // The page classes of a plug-in in one line: RegisterPageTypes<CFooPage, CBarPage>().
    template <typename... TPages>
    void RegisterPageTypes()
    {
        (RegisterPageType<TPages>(), ...);
    }

    // Every page declared beside its class for the window `TWindow` (QUIL_DECLARE_PAGE).
    template <typename TWindow>
    void RegisterDeclaredPages()
    {
        for (const QMetaObject* page : TPageRegistry<TWindow>::Pages())
            m_pageTypes.insert(QString::fromLatin1(page->className()), page);
    }

    void SetPageInitTimeout(int milliseconds) { m_pageInitTimeoutMs = milliseconds; }
    // Whether a page class is registered with the window.
    bool IsPageRegistered(const QString& className) const { return m_pageTypes.contains(className); }
    bool IsInitRunning() const { return m_isInitRunning; }
    QMenu* ViewMenu() const { return m_viewMenu; }
    // The pages in the window's child order.
    QList<CAutoBindingDataModelDockWidget*> Pages() const;

signals:
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    virtual void Slot_GetInitPageListDone(QStringList pageList) = 0;
    virtual void Slot_UpdateStatusbar(QString str) = 0;
    void Slot_DockWidgetsTabChange(bool value);
    void Slot_InitDone();

private slots:
    void SelectPages(QAction* page);
    void ShowContextMenu(const QPoint& pos);

protected:
    // Asks every page to end what it runs, as a tab change does.
    void StopAllPageTests();
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // For the derived window's Reset: a reset while InitPage runs would delete the page being
    // waited for, so it is remembered and run when InitPage ends. True when deferred.
    bool DeferResetDuringInit();

    bool m_isInitStarted = false;
    int m_allInitPageCount = 0;
    int m_currentInitPageCount = 0;
    QMenu* m_viewMenu = nullptr;  // child of the window

private:
    // Creates one page of the list; null with the failure text in *failure.
    CAutoBindingDataModelDockWidget* CreatePage(const QString& className, QString* failure);
    // Adds `page` to the window behind `firstPage` (the first page of the window when null) and
    // waits until it reports init done, the time-out passes or a reset is asked for; false when
    // the time-out passed.
    bool WaitForPageInit(CAutoBindingDataModelDockWidget* page, CAutoBindingDataModelDockWidget* firstPage);
    // One turn of the event loop: what is due (input, paints, timers) runs before the caller goes on.
    static void TakeATurn();
    // Adds `page` as a tab behind `firstPage`, which stays on top (alone when there is none).
    void AddPageBehind(CAutoBindingDataModelDockWidget* page, CAutoBindingDataModelDockWidget* firstPage);
    void FinishInitPage(CAutoBindingDataModelDockWidget* firstPage, const QStringList& failures);
    // The pages' tabs take the window's whole height: the window has no central widget, and the
    // top dock area would otherwise keep the height its page first asked for.
    void FillWithPages();

    QMap<QString, const QMetaObject*> m_pageTypes;
    int m_pageInitTimeoutMs = kDefaultPageInitTimeoutMs;
    bool m_isInitRunning = false;
    bool m_isResetPending = false;
    QEventLoop* m_initLoop = nullptr;  // the local loop InitPage waits in
};
