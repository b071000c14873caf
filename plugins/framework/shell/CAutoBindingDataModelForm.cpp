#include "framework/shell/CAutoBindingDataModelForm.h"
#include "framework/gui/WindowSize.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/CMessageBoxMan.h"
#include "framework/pages/CRadioBenchPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QDockWidget>
#include <QEventLoop>
#include <QFont>
#include <QMenu>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QResizeEvent>
#include <QSize>
#include <QTabBar>
#include <QTimer>

namespace {

// How far outside the window the tabs keep the pages that are not on top.
constexpr int kBehindMargin = 500;

QList<QDockWidget*> DirectDocks(const QMainWindow* window)
{
    return window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

CAutoBindingDataModelForm::CAutoBindingDataModelForm(QWidget* parent) : QMainWindow(nullptr)
{
    // The window is a top-level window of its own whatever the caller passes.
    Q_UNUSED(parent);
    RegisterFrameworkMetaTypes();
}

CAutoBindingDataModelForm::~CAutoBindingDataModelForm()
{
    // Deleted while InitPage waits: the wait ends, and InitPage touches nothing of the window.
    if (m_initLoop)
        m_initLoop->quit();
}

QList<CAutoBindingDataModelDockWidget*> CAutoBindingDataModelForm::Pages() const
{
    QList<CAutoBindingDataModelDockWidget*> pages;
    for (QDockWidget* dock : DirectDocks(this)) {
        if (auto* page = qobject_cast<CAutoBindingDataModelDockWidget*>(dock))
            pages.append(page);
    }
    return pages;
}

bool CAutoBindingDataModelForm::DeferResetDuringInit()
{
    if (!m_isInitRunning)
        return false;
    qCDebug(lcFrameworkShell).noquote() << windowTitle() << "reset asked for during the init flow: it runs when the flow ends";
    m_isResetPending = true;
    if (m_initLoop)
        m_initLoop->quit();
    return true;
}

CAutoBindingDataModelDockWidget* CAutoBindingDataModelForm::CreatePage(const QString& className, QString* failure)
{
    const QByteArray typeName = className.toLatin1() + '*';
    qCDebug(lcFrameworkShell).noquote() << "idPageName: " << QString::fromLatin1(typeName);
    // A window's own registrations first: two plug-ins in one process may carry page classes of
    // the same name, and each must create its own.
    const QMetaObject* metaObject = m_pageTypes.value(className);
    if (!metaObject) {
        const int typeId = QMetaType::type(typeName.constData());
        if (typeId == QMetaType::UnknownType) {
            *failure = className + QStringLiteral(": unknown type");
            qCDebug(lcFrameworkShell).noquote() << "InitPage: unknown type";
            return nullptr;
        }
        metaObject = QMetaType::metaObjectForType(typeId);
    }
    if (!metaObject) {
        *failure = className + QStringLiteral(": its Qt type information is not available");
        qCDebug(lcFrameworkShell).noquote() << *failure;
        return nullptr;
    }
    QObject* object = metaObject->newInstance(Q_ARG(QWidget*, this));
    auto* page = qobject_cast<CAutoBindingDataModelDockWidget*>(object);
    if (!page) {
        delete object;
        *failure = className + QStringLiteral(": cannot new Instance");
        qCDebug(lcFrameworkShell).noquote() << "InitPage: cannot new Instance.";
        return nullptr;
    }
    if (auto* benchPage = qobject_cast<CRadioBenchPage*>(page))
        benchPage->NameAfterClass();
    qCDebug(lcFrameworkShell).noquote() << "idPageName: " << QString::fromLatin1(typeName) << "Done";
    qCDebug(lcFrameworkShell).noquote() << page->windowTitle();
    return page;
}

bool CAutoBindingDataModelForm::WaitForPageInit(CAutoBindingDataModelDockWidget* page,
                                                CAutoBindingDataModelDockWidget* firstPage)
{
    QEventLoop loop;
    bool isTimedOut = false;
    // The wait ends a turn of the event loop later: the window answers between one page's
    // binding and the making of the next page instead of doing both without a break.
    connect(page, &CAutoBindingDataModelDockWidget::Signal_InitDone, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        isTimedOut = true;
        loop.quit();
    });
    if (m_isResetPending)
        return true;
    // The page is added a turn of the event loop after it was made: the window answers between
    // the making of a page and its first show, layout and paint.
    QPointer<CAutoBindingDataModelForm> self(this);
    QPointer<CAutoBindingDataModelDockWidget> guardedPage(page);
    QPointer<CAutoBindingDataModelDockWidget> guardedFirst(firstPage);
    QTimer::singleShot(0, &loop, [&] {
        if (self && guardedPage && !m_isResetPending)
            AddPageBehind(guardedPage, guardedFirst);
    });
    timer.start(m_pageInitTimeoutMs);
    m_initLoop = &loop;
    loop.exec();
    if (self)
        m_initLoop = nullptr;
    return !isTimedOut;
}

void CAutoBindingDataModelForm::TakeATurn()
{
    QEventLoop turn;
    QTimer::singleShot(0, &turn, &QEventLoop::quit);
    turn.exec();
}

void CAutoBindingDataModelForm::AddPageBehind(CAutoBindingDataModelDockWidget* page,
                                              CAutoBindingDataModelDockWidget* firstPage)
{
    addDockWidget(Qt::TopDockWidgetArea, page);
    if (!firstPage) {
        FillWithPages();
        return;
    }
    // The page goes straight into the tabs behind the first one, at the first one's size. Added
    // beside the tabs instead, it would split the area until its init is done: every page built
    // so far and the new one were laid out and painted at half the width, and again at the full
    // width once it joined the tabs. Behind the first page it is shown (its init starts when it
    // is shown) but kept outside the window, where nothing paints it, and laid out once at the
    // size it has when it is raised. The page is not shown yet, so the tabs keep the first page
    // on top: raising the first page here would paint it all again for every page added.
    tabifyDockWidget(firstPage, page);
    // Where the tabs keep a page that is not on top: outside the window, up and left by its size
    // and a margin. Shown at the window's corner instead, it would be painted over the first
    // page until the next layout moved it, and the first page painted again.
    const QSize size = firstPage->size();
    page->setGeometry(QRect(QPoint(-kBehindMargin - size.width(), -kBehindMargin - size.height()), size));
}

void CAutoBindingDataModelForm::FillWithPages()
{
    const QList<QDockWidget*> docks = findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (docks.isEmpty())
        return;
    // The layout bounds the request by the room the menu and status bars leave.
    resizeDocks({docks.first()}, {height()}, Qt::Vertical);
}

void CAutoBindingDataModelForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FillWithPages();
}

void CAutoBindingDataModelForm::InitPage(QStringList pageList)
{
    QPointer<CAutoBindingDataModelForm> self(this);
    m_isInitRunning = true;
    setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::ForceTabbedDocks);
    setTabPosition(Qt::TopDockWidgetArea, QTabWidget::North);
    setTabShape(QTabWidget::Triangular);
    m_allInitPageCount = 0;
    m_currentInitPageCount = 0;
    m_allInitPageCount = pageList.size();
    QStringList failures;
    qCDebug(lcFrameworkShell).noquote() << "pageList.length()" << m_allInitPageCount;

    // The designer's menu bar goes; the "View" menu is reached as the context menu.
    delete menuWidget();
    delete m_viewMenu;
    m_viewMenu = new QMenu(QStringLiteral("View"), this);
    QFont font = m_viewMenu->font();
    font.setFamily(QStringLiteral("Arial"));
    m_viewMenu->setFont(font);

    QPointer<CAutoBindingDataModelDockWidget> firstPage;
    for (const QString& className : pageList) {
        // Each page is made in a turn of the event loop of its own: the window answers (and
        // paints what is due, its first show among it) before the next piece of work.
        TakeATurn();
        if (!self)
            return;
        if (m_isResetPending)
            break;
        QString failure;
        CAutoBindingDataModelDockWidget* page = CreatePage(className, &failure);
        if (!page) {
            failures.append(failure);
            continue;
        }
        QPointer<CAutoBindingDataModelDockWidget> guardedPage(page);
        const QString title = page->windowTitle();
        m_viewMenu->addAction(title);
        connect(page, SIGNAL(Signal_UpdateStatus(QString, int)), this, SLOT(Slot_UpdateStatusbar(QString)));
        connect(page, &CAutoBindingDataModelDockWidget::Signal_InitDone, this,
                &CAutoBindingDataModelForm::Slot_InitDone);
        connect(page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy, this,
                &CAutoBindingDataModelForm::Signal_PluginIsBusy);
        const bool isInTime = WaitForPageInit(page, firstPage);
        if (!self)
            return;
        if (!isInTime) {
            failures.append(title + QStringLiteral(": no init done within ") +
                            QString::number(m_pageInitTimeoutMs / 1000.0, 'g', 6) + QStringLiteral(" s"));
            qCCritical(lcFrameworkShell).noquote() << "---> [Fail]" << failures.last();
        }
        if (!guardedPage)
            continue;
        if (!firstPage)
            firstPage = guardedPage;
    }
    setEnabled(true);
    if (m_isResetPending) {
        m_isInitRunning = false;
        m_isResetPending = false;
        Reset();
        return;
    }
    FinishInitPage(firstPage, failures);
    if (!self)
        return;
    m_isInitRunning = false;
    if (m_isResetPending) {
        m_isResetPending = false;
        Reset();
    }
}

void CAutoBindingDataModelForm::FinishInitPage(CAutoBindingDataModelDockWidget* firstPage, const QStringList& failures)
{
    QPointer<CAutoBindingDataModelForm> self(this);
    QPointer<CAutoBindingDataModelDockWidget> first(firstPage);
    if (m_allInitPageCount == 0) {
        Slot_UpdateStatusbar(QStringLiteral("Init failed."));
        CMessageBoxMan box;
        box.ShowMsgBox(EMessageBoxType_Warning, windowTitle(), QStringLiteral("Without any RF page init flow."),
                       QString(), QString(), -1);
        return;
    }
    connect(m_viewMenu, &QMenu::triggered, this, &CAutoBindingDataModelForm::SelectPages);
    for (QTabBar* tabBar : findChildren<QTabBar*>()) {
        tabBar->setElideMode(Qt::ElideNone);
        tabBar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tabBar, &QWidget::customContextMenuRequested, this, &CAutoBindingDataModelForm::ShowContextMenu,
                Qt::UniqueConnection);
    }
    if (!failures.isEmpty()) {
        CMessageBoxMan box;
        box.ShowMsgBox(EMessageBoxType_Error, windowTitle(), QStringLiteral("There are some page failed in init flow"),
                       failures.join(QLatin1Char('\n')), QString(), -1);
        if (!self)
            return;
    }
    for (QDockWidget* dock : DirectDocks(this)) {
        dock->setContextMenuPolicy(Qt::CustomContextMenu);
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        connect(dock, &QDockWidget::visibilityChanged, this, &CAutoBindingDataModelForm::Slot_DockWidgetsTabChange,
                Qt::UniqueConnection);
        connect(dock, &QWidget::customContextMenuRequested, this, &CAutoBindingDataModelForm::ShowContextMenu,
                Qt::UniqueConnection);
    }
    if (first)
        first->raise();
    windowsize::FitPages(this, DirectDocks(this));
    windowsize::FitPagesAsTheyGrow(this, DirectDocks(this));
    Slot_UpdateStatusbar(QStringLiteral("Init done."));
}

void CAutoBindingDataModelForm::RemoveAllPages()
{
    for (QDockWidget* dock : DirectDocks(this)) {
        removeDockWidget(dock);
        delete dock;
    }
}

void CAutoBindingDataModelForm::DisableAllPages()
{
    for (CAutoBindingDataModelDockWidget* page : Pages())
        page->DisableControls();
}

void CAutoBindingDataModelForm::EnableAllPages()
{
    for (CAutoBindingDataModelDockWidget* page : Pages())
        page->EnableControls();
}

void CAutoBindingDataModelForm::Slot_InitDone()
{
    ++m_currentInitPageCount;
    qCDebug(lcFrameworkShell).noquote() << windowTitle() << " Slot_InitDone() m_allInitPageCount: " << m_allInitPageCount
                       << " m_currentInitPageCount" << m_currentInitPageCount;
}

void CAutoBindingDataModelForm::Slot_DockWidgetsTabChange(bool value)
{
    auto* sender = qobject_cast<QDockWidget*>(this->sender());
    if (!sender || !value)
        return;
    qCDebug(lcFrameworkShell).noquote() << windowTitle() << " Slot_DockWidgetsTabChange() from " << sender->windowTitle();
    for (QDockWidget* dock : DirectDocks(this)) {
        if (auto* page = qobject_cast<CAutoBindingDataModelDockWidget*>(dock))
            page->Slot_TriggerStopTest();
        dock->setEnabled(dock == sender || dock->isFloating());
    }
}

void CAutoBindingDataModelForm::StopAllPageTests()
{
    for (QDockWidget* dock : DirectDocks(this)) {
        if (auto* page = qobject_cast<CAutoBindingDataModelDockWidget*>(dock))
            page->Slot_TriggerStopTest();
    }
}

void CAutoBindingDataModelForm::SelectPages(QAction* page)
{
    for (QDockWidget* dock : DirectDocks(this)) {
        if (dock->windowTitle() == page->text()) {
            dock->raise();
            return;
        }
    }
}

void CAutoBindingDataModelForm::ShowContextMenu(const QPoint& pos)
{
    if (!m_viewMenu || m_viewMenu->actions().isEmpty())
        return;
    auto* origin = qobject_cast<QWidget*>(sender());
    m_viewMenu->exec(origin ? origin->mapToGlobal(pos) : pos);
}

void CAutoBindingDataModelForm::closeEvent(QCloseEvent* event)
{
    for (QDockWidget* dock : DirectDocks(this)) {
        if (dock->isFloating())
            dock->setFloating(false);
    }
    event->accept();
}
