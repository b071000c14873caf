/*
 * Runs the calibration window: it collects the choices of its two panels into one request, hands
 * that to the view controller and shows what comes back. The first show asks the controller for
 * the init information, which fills first the file panel and then the item panel, and the window
 * stays disabled until both are ready. Start and Stop each connect a one-time handler before they
 * send their request, and the handler drops that connection when the answer comes. m_isFlowRunning
 * and m_isStopPending track those answers, and closing the window waits for them.
 */
#include "View/CRadioCalRunnerForm.h"
#include "RadioCalRunnerLogging.h"

#include "View/CRadioCalRunnerFileConfig.h"
#include "View/CRadioCalRunnerItemSelection.h"
#include "framework/gui/CVisaLibrary.h"
#include "framework/gui/CalibrationWindowParts.h"
#include "framework/gui/CfgIniSnapshot.h"
#include "framework/gui/WindowSize.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

const char CRadioCalRunnerForm::kCfgIniCopyFolder[] = "RadioCalRunnerCfgIni";

namespace {

QFrame* Line(const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* Label(const char* name, const QString& text, bool panel = false)
{
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    if (panel)
        label->setFrameShape(QFrame::StyledPanel);
    return label;
}

}  // namespace

CRadioCalRunnerForm::CRadioCalRunnerForm()
{
    // Qt must know these types by name before a queued signal can carry them between threads; the
    // static makes the registration run once for the process.
    static const bool registered = [] {
        qRegisterMetaType<SCalTestInfo>("SCalTestInfo");
        qRegisterMetaType<SRuntimeIterationInfo>("SRuntimeIterationInfo");
        qRegisterMetaType<std::string>("std::string");
        qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
        return true;
    }();
    (void)registered;
    // SetupUi creates the list that InitPanels puts the panels into, and the item panel must exist
    // before its signals are connected below.
    SetupUi();
    SetIterationWidgetsVisible(false);
    InitPanels();
    // These connections last for the window's life, unlike those for the init, start and stop
    // answers, which are made anew for each request.
    connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate, this,
            &CRadioCalRunnerForm::Slot_CalibrationRuntimeStatusUpdate);
    connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_FlowStatusUpdate, this,
            &CRadioCalRunnerForm::Slot_FlowStatusUpdate);
    connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_IterationUpdate, this,
            &CRadioCalRunnerForm::Slot_IterationUpdate);
    connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_SwitchConnectionDone, this,
            &CRadioCalRunnerForm::Signal_SwitchConnectionDone);
    connect(m_itemSelection, &CRadioCalRunnerItemSelection::Signal_StatusUpdate, this,
            &CRadioCalRunnerForm::Slot_FlowStatusUpdate);
    connect(m_itemSelection, &CRadioCalRunnerItemSelection::Signal_InitItemSelectionDone, this,
            &CRadioCalRunnerForm::Slot_ItemSelectionInitDone);
}

CRadioCalRunnerForm::~CRadioCalRunnerForm() = default;

void CRadioCalRunnerForm::SetupUi()
{
    setObjectName(QStringLiteral("CRadioCalRunnerForm"));
    windowsize::ResizeWithinScreen(this, QSize(942, 919));
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(tr("Radio Cal Runner"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, grid->contentsMargins().bottom());

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setObjectName(QStringLiteral("gridLayout_2"));

    m_btnStart = calwindow::MakeRunButton("btnStart", tr("&Start"), ":/Icon/start.png");
    m_btnStop = calwindow::MakeRunButton("btnStop", tr("&Stop"), ":/Icon/stop.png");
    m_btnStop->setEnabled(false);
    m_cbStop = new QCheckBox(tr("Stop when calibration failed ( for stress test usage )"));
    m_cbStop->setObjectName(QStringLiteral("cbStop"));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addWidget(m_btnStart);
    buttons->addWidget(Line("line_2", QFrame::VLine));
    buttons->addWidget(m_btnStop);
    buttons->addWidget(m_cbStop);
    buttons->addStretch();
    frameGrid->addLayout(buttons, 0, 0);

    auto* statusTitle = Label("label_55", tr("<html><head/><body><p><span style=\" font-weight:600;\">Calibration "
                                             "runtime status</span></p></body></html>"));
    statusTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    statusTitle->setMinimumHeight(30);
    m_lblStatus = Label("lblStatus", tr("Not start..."), true);
    m_lblStatus->setFont(QFont(QStringLiteral("Arial"), 10));
    m_lblStatus->setStyleSheet(QStringLiteral("background-color: rgb(208, 208, 208);"));
    auto* status = new QFormLayout;
    status->setObjectName(QStringLiteral("formLayout_6"));
    status->addRow(statusTitle, m_lblStatus);
    frameGrid->addLayout(status, 1, 0);

    m_lblTotalCal = Label("lblTotalCal", tr("N/A"), true);
    m_lblTotalCal->setStyleSheet(QStringLiteral("font: 75 9pt \"Arial\";"));
    m_lblSuccess = Label("lblSuccess", tr("<html><head/><body><p><span style=\" color:#00aa00;\">N/A</span></p></body></html>"), true);
    m_lblFailed = Label("lblFailed", tr("<html><head/><body><p><span style=\" color:#ff0000;\">N/A</span></p></body></html>"), true);
    // The list gives the layout order below and is also what SetIterationWidgetsVisible walks
    // through, so a widget added here is shown and hidden with the others.
    m_iterationWidgets = {Label("lblTotalCalTitle", tr("Total number of calibration")),
                          m_lblTotalCal,
                          Line("lineForSuccess", QFrame::VLine),
                          Label("lblSuccessTitle", tr("Successes")),
                          m_lblSuccess,
                          Line("lineForFailed", QFrame::VLine),
                          Label("lblFailedTitle", tr("Failures")),
                          m_lblFailed};
    auto* counters = new QHBoxLayout;
    counters->setObjectName(QStringLiteral("horizontalLayout_38"));
    for (QWidget* widget : m_iterationWidgets)
        counters->addWidget(widget);
    counters->addStretch();
    frameGrid->addLayout(counters, 2, 0);
    grid->addWidget(frame, 0, 0);

    m_listWidgetUserConfig = new QListWidget;
    m_listWidgetUserConfig->setObjectName(QStringLiteral("listWidgetUserConfig"));
    m_listWidgetUserConfig->setAutoFillBackground(true);
    m_listWidgetUserConfig->setFrameShape(QFrame::NoFrame);
    m_listWidgetUserConfig->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listWidgetUserConfig->setSelectionMode(QAbstractItemView::NoSelection);
    grid->addWidget(m_listWidgetUserConfig, 1, 0);
    grid->addWidget(Line("line", QFrame::HLine), 2, 0);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(bar);

    connect(m_btnStart, &QToolButton::clicked, this, &CRadioCalRunnerForm::on_btnStart_clicked);
    connect(m_btnStop, &QToolButton::clicked, this, &CRadioCalRunnerForm::on_btnStop_clicked);
}

void CRadioCalRunnerForm::InitPanels()
{
    m_fileConfig = new CRadioCalRunnerFileConfig(this);
    m_fileConfigRow = new QListWidgetItem;
    connect(m_fileConfig, &CRadioCalRunnerFileConfig::Signal_frameHiddenChanged, this,
            &CRadioCalRunnerForm::Slot_FrameHiddenChanged);
    m_itemSelection = new CRadioCalRunnerItemSelection(this);
    m_itemSelection->setMinimumSize(0, 700);
    m_itemSelectionRow = new QListWidgetItem;
    calwindow::AddPanelRows(m_listWidgetUserConfig, m_fileConfigRow, m_fileConfig, m_itemSelectionRow, m_itemSelection);
}

void CRadioCalRunnerForm::Slot_FrameHiddenChanged()
{
    // The list does not follow the panel's height by itself. With the frame folded, the size hint
    // no longer counts it, so the row shrinks; the width stays as it was.
    m_fileConfigRow->setSizeHint(QSize(m_fileConfigRow->sizeHint().width(), m_fileConfig->sizeHint().height()));
}

void CRadioCalRunnerForm::SetIterationWidgetsVisible(bool visible)
{
    for (QWidget* widget : m_iterationWidgets)
        widget->setVisible(visible);
}

void CRadioCalRunnerForm::SetRunButtonsEnabled(bool start, bool stop)
{
    m_btnStart->setEnabled(start);
    m_btnStop->setEnabled(stop);
}

void CRadioCalRunnerForm::SetCurrentToolLogPath(QString path)
{
    m_toolLogPath = path;
}

void CRadioCalRunnerForm::SetConnectionDataModel(CConnectionDataModel* model)
{
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("CRadioCalRunnerForm::SetConnectionDataModel : ")
                       << static_cast<const void*>(model);
    m_connectionDataModel = model;
    m_viewCtrl.SetConnectionDataModel(model);
}

bool CRadioCalRunnerForm::CheckInstrumentDriver(QString* hint)
{
    // Only a found driver is remembered. After a failure the next query loads again, so a driver
    // installed meanwhile can be noticed; ResetForm forgets a success too.
    if (m_isDriverFound)
        return true;
    CVisaLibrary visa;
    if (visa.Load()) {
        m_isDriverFound = true;
        return true;
    }
    // Callers that want no text may pass null; when the driver is found the text is left
    // untouched.
    if (hint)
        *hint = calwindow::VisaDriverHint();
    return false;
}

void CRadioCalRunnerForm::ResetForm()
{
    // Makes the next showEvent run the init flow again; the reset itself asks the controller for
    // nothing.
    m_isInitStarted = false;
    m_isDriverFound = false;
    m_lblStatus->setText(QString());
    SetIterationWidgetsVisible(false);
    SetRunButtonsEnabled(true, false);
    m_cbStop->setEnabled(true);
    m_itemSelection->ResetItemSelection();
    m_fileConfig->SetControlsEnabled(true);
    m_itemSelection->SetTreeEnabled(true);
}

void CRadioCalRunnerForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit Signal_PluginIsActivated(true);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("CRadioCalRunnerForm::showEvent");
    // Showing again, for instance after hiding, skips the init until ResetForm clears the flag.
    if (m_isInitStarted)
        return;
    SetIterationWidgetsVisible(false);
    // Also keeps Start from being pressed, so m_doneConnection serves the init answer alone until
    // Slot_GetInitInfoDone releases it.
    setEnabled(false);
    statusBar()->showMessage(tr("Please to wait the init flow..."));
    // Connected before GetInfo, so an answer cannot be missed however quickly it comes.
    m_doneConnection = connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_GetInitInfoDone, this,
                               &CRadioCalRunnerForm::Slot_GetInitInfoDone);
    m_viewCtrl.GetInfo();
    m_isInitStarted = true;
}

void CRadioCalRunnerForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Writes the whole panel, including a result name that a run set while the field was disabled
    // and so not stored.
    m_fileConfig->FileSettingsExportToFile();
    m_itemSelection->CheckBoxClicked();
    emit Signal_PluginIsActivated(false);
}

void CRadioCalRunnerForm::closeEvent(QCloseEvent* event)
{
    // The wait comes first, so that the export below saves the result name as the run left it.
    StopFlowForClose();
    m_fileConfig->FileSettingsExportToFile();
    m_itemSelection->CheckBoxClicked();
    QMainWindow::closeEvent(event);
}

void CRadioCalRunnerForm::StopFlowForClose()
{
    if (!IsFlowUnderway())
        return;
    // What the flow runs is on the handset: it ends as the Stop button ends it, and the window
    // goes (and the host disconnects) only once the flow has answered its end.
    if (m_isFlowRunning && !m_isStopPending)
        on_btnStop_clicked();
    // The local loop keeps events flowing, so the window's own slots can run and clear the flags
    // while this method waits.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected after the window's own slots, so the flags are set when these run.
    const auto check = [this, &loop] {
        // Both answers are watched, since either may come last; the loop is left early only when
        // the flow is no longer under way.
        if (!IsFlowUnderway())
            loop.quit();
    };
    // With &loop as context the connections end with the local loop, so the lambda is not called
    // after its references are gone.
    connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_StartDone, &loop, check);
    connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_StopDone, &loop, check);
    timeout.start(kFlowStopTimeoutMs);
    // If the answers came during on_btnStop_clicked above, no later signal would end the loop
    // before the timeout, so the state is checked first.
    if (IsFlowUnderway())
        loop.exec();
    if (IsFlowUnderway())
        qCWarning(lcRadioCalRunner).noquote() << "The window closes with the calibration flow still running after"
                                              << kFlowStopTimeoutMs << "ms.";
}

void CRadioCalRunnerForm::Slot_GetInitInfoDone(SCalTestInfo info)
{
    // Releases the shared handle, so that a later init or start does not leave a second live
    // connection behind.
    disconnect(m_doneConnection);
    statusBar()->showMessage(tr("Please to wait the GUI init flow..."));
    m_fileConfig->InitFileConfig(info);
    // Kept for Slot_ItemSelectionInitDone, and set before the call below in case that slot runs
    // from within it.
    m_isInitInfoValid = info.m_isValid;
    m_initInfoMessage = info.m_message;
    m_itemSelection->InitItemSelectionInSlices(info);
}

void CRadioCalRunnerForm::Slot_ItemSelectionInitDone()
{
    setEnabled(true);
    if (m_isInitInfoValid)
        statusBar()->showMessage(tr("Init Done."));
    else
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, tr("Init Failed"), tr("Please check the init failure problem."),
                            m_initInfoMessage, QString());
}

// A text with "inconsistent" and "SW2" marks the second modem row, one without "SW2" the first;
// "SW version" alone does not match. The warning then stays until the next Start or init hides it.
void CRadioCalRunnerForm::Slot_CalibrationRuntimeStatusUpdate(QString status, bool isInfo)
{
    // The flow's " Modem DB version is inconsistent with SW version" names the modem to look at.
    if (status.contains(QLatin1String("inconsistent")))
        m_fileConfig->ShowDbWarning(true, status.contains(QLatin1String("SW2")));
    calwindow::ShowRuntimeStatus(m_lblStatus, status, isInfo);
}

void CRadioCalRunnerForm::Slot_FlowStatusUpdate(QString status)
{
    statusBar()->showMessage(status);
}

void CRadioCalRunnerForm::Slot_IterationUpdate(SRuntimeIterationInfo info)
{
    m_lblTotalCal->setText(QString::number(info.m_iterationCount));
    m_lblSuccess->setStyleSheet(QStringLiteral("QLabel { color : green; }"));
    m_lblSuccess->setText(QString::number(info.m_successCount));
    m_lblFailed->setText(QString::number(info.m_failedCount));
    m_lblFailed->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    m_fileConfig->UpdateResultNaming(info);
    // One iteration keeps the counters hidden; from the second on they appear.
    SetIterationWidgetsVisible(info.m_iterationCount > 1);
}

SCalTestInfoFromUI CRadioCalRunnerForm::BuildRunRequest() const
{
    const SItemSelectionInfo selection = m_itemSelection->GetUIAllSetting();
    SCalTestInfoFromUI info;
    info.m_calRoots = selection.m_calRoots;
    info.m_testRoots = selection.m_testRoots;
    info.m_tester = selection.m_tester;
    info.m_spareText = selection.m_spareText;
    info.m_isTesterReset = selection.m_isTesterReset;
    info.m_isTwoPort = selection.m_isTwoPort;
    info.m_spareFlag = selection.m_spareFlag;
    info.m_fileInfo = m_fileConfig->GetFileInfo();
    // Set after GetFileInfo, whose record replaces the whole m_fileInfo; the path is the one the
    // plug-in passed in before showing the window.
    info.m_fileInfo.m_logFolderPath = m_toolLogPath;
    info.m_isStopWhenFailed = m_cbStop->isChecked();
    return info;
}

// Gives the first missing choice as a text for the status label, or an empty string when the run
// may start. Only emptiness is tested: a path that is filled in is not looked up on disk.
QString CRadioCalRunnerForm::CheckRunRequest(const SCalTestInfoFromUI& info)
{
    const SFileInfoFromUI& files = info.m_fileInfo;
    if (files.m_cfgFilePath.isEmpty())
        return QStringLiteral("Check: Please select the CFG file.");
    if (files.m_iniFilePath.isEmpty())
        return QStringLiteral("Check: Please select the INI file.");
    if (files.m_resultFolderPath.isEmpty())
        return QStringLiteral("Check: Please select the CAL Result folder.");
    if (files.m_resultFileName.isEmpty())
        return QStringLiteral("Check: Please set the CAL Result file naming.");
    if (info.m_calRoots.isEmpty() && info.m_testRoots.isEmpty())
        return QStringLiteral("Check: Please select the calibration or testing item.");
    return QString();
}

void CRadioCalRunnerForm::on_btnStart_clicked()
{
    // Removes what the last run left: both modem warnings, the counters and the status text.
    m_fileConfig->ShowDbWarning(false, false);
    m_fileConfig->ShowDbWarning(false, true);
    SetIterationWidgetsVisible(false);
    Slot_CalibrationRuntimeStatusUpdate(QString(), false);
    const SCalTestInfoFromUI info = BuildRunRequest();
    // The check comes before anything is connected or locked, so a refused start leaves the window
    // ready for another try.
    const QString refused = CheckRunRequest(info);
    if (!refused.isEmpty()) {
        Slot_CalibrationRuntimeStatusUpdate(refused, false);
        return;
    }
    // Connection, locks and flag are all in place before StartFlow, because Slot_StartDone undoes
    // them and must find them set however early the answer comes.
    m_doneConnection = connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_StartDone, this,
                               &CRadioCalRunnerForm::Slot_StartDone);
    m_fileConfig->SetControlsEnabled(false);
    m_itemSelection->SetTreeEnabled(false);
    SetRunButtonsEnabled(false, true);
    m_cbStop->setEnabled(false);
    emit Signal_PluginIsBusy(true);
    m_isFlowRunning = true;
    m_viewCtrl.StartFlow(info);
}

void CRadioCalRunnerForm::on_btnStop_clicked()
{
    m_stopConnection = connect(&m_viewCtrl, &CRadioCalRunnerViewCtrl::Signal_StopDone, this,
                               &CRadioCalRunnerForm::Slot_StopDone);
    // Set before StopFlow for the same reason; while it is true, closing the window does not send
    // a second stop.
    m_isStopPending = true;
    m_viewCtrl.StopFlow();
    // Neither button works now: Start normally comes back with Slot_StartDone, when the stopped
    // flow itself ends.
    SetRunButtonsEnabled(false, false);
    emit Signal_PluginIsBusy(true);
}

void CRadioCalRunnerForm::Slot_StartDone(SEachItemOperationResult result)
{
    disconnect(m_doneConnection);
    m_isFlowRunning = false;
    SetRunButtonsEnabled(true, false);
    m_cbStop->setEnabled(true);
    m_fileConfig->SetControlsEnabled(true);
    // An item selection in read-only mode stays locked after the run, while the file panel is
    // unlocked in either case.
    m_itemSelection->SetTreeEnabled(!m_itemSelection->IsReadOnlyMode());
    emit Signal_PluginIsBusy(false);
    // 0 means success. On a failure the status label is left with the flow's last text, and only
    // the status bar reports the end.
    if (result.m_resultCode != 0) {
        statusBar()->showMessage(tr("Calibration failed."));
    } else {
        statusBar()->showMessage(tr("Calibration done"));
        Slot_CalibrationRuntimeStatusUpdate(tr("Calibration done"), true);
    }
}

void CRadioCalRunnerForm::Slot_StopDone(SEachItemOperationResult result)
{
    disconnect(m_stopConnection);
    // Only the stop request is over here; the buttons and panels wait for Slot_StartDone.
    m_isStopPending = false;
    emit Signal_PluginIsBusy(false);
    statusBar()->showMessage(result.m_resultCode != 0 ? tr("Stop failed.") : tr("Stop..."));
}

QString CRadioCalRunnerForm::GetUiLogPath()
{
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral(" CRadioCalRunnerForm::GetUiLogPath() ");
    return PrepareUiLogFolder(m_fileConfig->GetFileInfo());
}

QString CRadioCalRunnerForm::PrepareUiLogFolder(const SFileInfoFromUI& info)
{
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("GetUiLogPath()-> ") + info.m_resultFolderPath;
    // The result folder, the fixed folder name and the two chosen files go to the snapshot helper,
    // and its answer is what the host receives as the log path.
    return RefreshCfgIniSnapshot(info.m_resultFolderPath, QString::fromLatin1(kCfgIniCopyFolder),
                                 {info.m_cfgFilePath, info.m_iniFilePath});
}
