#include "View/CBenchTunerForm.h"

#include "View/CBenchTunerFileConfig.h"
#include "View/CBenchTunerItemSelection.h"
#include "connection/CConnectionCtrl.h"
#include "framework/gui/CVisaLibrary.h"
#include "framework/gui/CalibrationWindowParts.h"
#include "framework/gui/CfgIniSnapshot.h"
#include "framework/gui/WindowSize.h"
#include "QuilApp.h"
#include "BenchTunerLogging.h"

#include <QDebug>
#include <QEventLoop>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

const char CBenchTunerForm::kCfgIniCopyFolder[] = "BenchTunerCfgIni";

namespace {

constexpr int kC2kServiceType = 3;

}  // namespace

CBenchTunerForm::CBenchTunerForm(QWidget* parent) : QMainWindow(parent)
{
    static const bool registered = [] {
        qRegisterMetaType<STuningInfo>("STuningInfo");
        qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
        return true;
    }();
    (void)registered;
    SetupUi();
    InitPanels();
    connect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_CalibrationRuntimeStatusUpdate, this,
            &CBenchTunerForm::Slot_CalibrationRuntimeStatusUpdate);
    connect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_FlowStatusUpdate, this, &CBenchTunerForm::Slot_FlowStatusUpdate);
    connect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_SwitchConnectionDone, this,
            &CBenchTunerForm::Signal_SwitchConnectionDone);
    connect(m_itemSelection, &CBenchTunerItemSelection::Signal_StatusUpdate, this,
            &CBenchTunerForm::Slot_FlowStatusUpdate);
}

CBenchTunerForm::~CBenchTunerForm() = default;

void CBenchTunerForm::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CBenchTunerForm"));
    windowsize::ResizeWithinScreen(this, QSize(750, 820));
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(tr("Bench Tuner"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setContentsMargins(0, 0, 0, grid->contentsMargins().bottom());

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setObjectName(QStringLiteral("gridLayout"));

    m_btnStart = calwindow::MakeRunButton("btnStart", tr("&Start"), ":/Icon/start.png");
    m_btnStart->setToolTip(tr("Start"));
    m_btnStop = calwindow::MakeRunButton("btnStop", tr("&Stop"), ":/Icon/stop.png");
    m_btnStop->setToolTip(tr("Stop"));
    m_btnStop->setEnabled(false);
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addWidget(m_btnStart);
    buttons->addWidget(line);
    buttons->addWidget(m_btnStop);
    buttons->addStretch();
    frameGrid->addLayout(buttons, 0, 0);

    auto* statusTitle = new QLabel(tr("<html><head/><body><p><span style=\" font-size:10pt; font-weight:600;\">"
                                      "Runtime status</span></p></body></html>"));
    statusTitle->setObjectName(QStringLiteral("label_55"));
    statusTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    statusTitle->setMinimumHeight(30);
    m_lblStatus = new QLabel(tr("Not start..."));
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setFont(QFont(QStringLiteral("Arial"), 10));
    m_lblStatus->setStyleSheet(QStringLiteral("background-color: rgb(208, 208, 208);"));
    m_lblStatus->setFrameShape(QFrame::StyledPanel);
    auto* status = new QFormLayout;
    status->setObjectName(QStringLiteral("formLayout_6"));
    status->addRow(statusTitle, m_lblStatus);
    frameGrid->addLayout(status, 1, 0);
    grid->addWidget(frame, 0, 0);

    m_listWidgetUserConfig = new QListWidget;
    m_listWidgetUserConfig->setObjectName(QStringLiteral("listWidgetUserConfig"));
    m_listWidgetUserConfig->setAutoFillBackground(true);
    m_listWidgetUserConfig->setFrameShape(QFrame::NoFrame);
    m_listWidgetUserConfig->setFrameShadow(QFrame::Sunken);
    m_listWidgetUserConfig->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_listWidgetUserConfig->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listWidgetUserConfig->setSelectionMode(QAbstractItemView::NoSelection);
    grid->addWidget(m_listWidgetUserConfig, 1, 0);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(bar);

    connect(m_btnStart, &QToolButton::clicked, this, &CBenchTunerForm::on_btnStart_clicked);
    connect(m_btnStop, &QToolButton::clicked, this, &CBenchTunerForm::on_btnStop_clicked);
}

void CBenchTunerForm::InitPanels()
{
    m_fileConfig = new CBenchTunerFileConfig(this);
    m_fileConfigRow = new QListWidgetItem;
    connect(m_fileConfig, &CBenchTunerFileConfig::Signal_frameHiddenChanged, this,
            &CBenchTunerForm::Slot_FrameHiddenChanged);
    m_itemSelection = new CBenchTunerItemSelection(this);
    m_itemSelection->setMinimumSize(0, 500);
    m_itemSelectionRow = new QListWidgetItem;
    calwindow::AddPanelRows(m_listWidgetUserConfig, m_fileConfigRow, m_fileConfig, m_itemSelectionRow, m_itemSelection);
}

void CBenchTunerForm::FitPanels()
{
    // As wide as the panels ask (the INI field shows its hint whole), as far as the screen offers.
    const int panel = qMax(m_fileConfig->sizeHint().width(), m_fileConfig->minimumSizeHint().width()) +
                      2 * m_listWidgetUserConfig->spacing();
    const int missing = panel - m_listWidgetUserConfig->viewport()->width();
    if (missing > 0)
        windowsize::ResizeWithinScreen(this, QSize(width() + missing, height()));
}

void CBenchTunerForm::Slot_FrameHiddenChanged()
{
    m_fileConfigRow->setSizeHint(QSize(m_fileConfigRow->sizeHint().width(), m_fileConfig->sizeHint().height()));
}

void CBenchTunerForm::WaitForInitInfo()
{
    QEventLoop loop;
    connect(this, &CBenchTunerForm::Signal_SetGuiInfoDone, &loop, &QEventLoop::quit);
    connect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_GetInitInfoDone, this, &CBenchTunerForm::Slot_GetInitInfoDone,
            Qt::UniqueConnection);
    // A job that never answers must not hold the host: the wait ends with a failure text.
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_viewCtrl.GetInitInfo();
    timeout.start(m_initWaitMs);
    loop.exec();
    if (!m_isGotInitInfo) {
        m_initInfo = STuningInfo();
        m_initInfo.m_message =
            QStringLiteral("The tuning items did not arrive within %1 s.").arg(QLocale::c().toString(m_initWaitMs / 1000.0));
    }
}

void CBenchTunerForm::Slot_GetInitInfoDone(STuningInfo info)
{
    disconnect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_GetInitInfoDone, this, &CBenchTunerForm::Slot_GetInitInfoDone);
    m_initInfo = info;
    m_isGotInitInfo = true;
    emit Signal_SetGuiInfoDone();
}

void CBenchTunerForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("CBenchTunerForm::showEvent");
    emit Signal_PluginIsActivated(true);
    if (m_isInitDone)
        return;
    FitPanels();
    setEnabled(false);
    statusBar()->showMessage(tr("Please to wait the GUI init flow..."));
    if (!m_isGotInitInfo)
        WaitForInitInfo();
    m_fileConfig->LoadFileSettings();
    m_itemSelection->InitItemSelection(m_initInfo);
    setEnabled(true);
    if (m_initInfo.m_isValid) {
        statusBar()->showMessage(tr("Init Done."));
        m_isInitDone = true;
    } else {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, tr("Init Failed"), tr("Please check the init failure problem."),
                            m_initInfo.m_message, QString());
    }
}

void CBenchTunerForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    emit Signal_PluginIsActivated(false);
}

bool CBenchTunerForm::IsSupport(QString& reason)
{
    int modem = 0;
    int service = 0;
    QuilConn_GetMdActiveIdx(CConnectionCtrl::GetConnectionContext(), &modem);
    QuilConn_GetMdSrv(CConnectionCtrl::GetConnectionContext(), modem, &service);
    if (service == kC2kServiceType) {
        reason = QStringLiteral("Is is not supported in C2K modem.");
        return false;
    }
    if (!m_isGotInitInfo)
        WaitForInitInfo();
    for (const SAllItemByRoot& root : m_initInfo.m_roots)
        if (root.m_hasItems)
            return true;
    reason = m_isGotInitInfo ? QStringLiteral("It is no any tuning item supported in this modem.") : m_initInfo.m_message;
    return false;
}

bool CBenchTunerForm::CheckVisaDriver(QString& hint)
{
    if (m_isVisaReady)
        return true;
    CVisaLibrary visa;
    if (visa.Load()) {
        m_isVisaReady = true;
        return true;
    }
    hint = calwindow::VisaDriverHint();
    return false;
}

QString CBenchTunerForm::GetUiLogPath()
{
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral(" CBenchTunerForm::GetUiLogPath() ");
    if (m_fileConfig == nullptr)
        return QString();
    const SFileInfoFromUI info = m_fileConfig->GetFileInfo();
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("GetUiLogPath()-> ") + info.m_resultFolderPath;
    return RefreshCfgIniSnapshot(info.m_resultFolderPath, QString::fromLatin1(kCfgIniCopyFolder),
                                 {info.m_cfgFilePath, info.m_iniFilePath});
}

void CBenchTunerForm::Reset()
{
    m_isInitDone = false;
    m_isGotInitInfo = false;
    m_isVisaReady = false;
    m_lblStatus->setText(QString());
    m_itemSelection->ClearItemSelection();
    m_btnStart->setEnabled(true);
    m_btnStop->setEnabled(false);
    m_fileConfig->SetBrowseButtonsEnabled(true);
    m_itemSelection->SetControlsEnabled(true);
}

void CBenchTunerForm::DisableControls()
{
    m_btnStart->setEnabled(false);
    m_btnStop->setEnabled(false);
}

void CBenchTunerForm::EnableControls()
{
    m_btnStart->setEnabled(true);
    m_btnStop->setEnabled(false);
}

QString CBenchTunerForm::CheckStartRequest(const STuningInfoFromUI& info)
{
    const SFileInfoFromUI& files = info.m_fileInfo;
    if (files.m_cfgFilePath.isEmpty())
        return QStringLiteral("Check: Please select the CFG file.");
    if (files.m_iniFilePath.isEmpty() && CBenchTunerViewCtrl::IsNeedIniFile(info))
        return QStringLiteral("Check: Please select the INI file.");
    if (files.m_resultFolderPath.isEmpty())
        return QStringLiteral("Check: Please select the CAL Result folder.");
    if (files.m_resultFileName.isEmpty())
        return QStringLiteral("Check: Please set the CAL Result file naming.");
    if (info.m_roots.isEmpty())
        return QStringLiteral("Check: Please select the tuning item.");
    return QString();
}

void CBenchTunerForm::on_btnStart_clicked()
{
    Slot_CalibrationRuntimeStatusUpdate(QString(), false);
    const SBenchTunerItemSelectionInfo selection = m_itemSelection->GetUIAllSetting();
    STuningInfoFromUI info;
    info.m_roots = selection.m_rootInfoList;
    info.m_tester = selection.m_tester;
    info.m_powerSupply = selection.m_powerSupply;
    info.m_isMultiportTuning = selection.m_isMultiportTuning;
    info.m_fileInfo = m_fileConfig->GetFileInfo();
    const QString refused = CheckStartRequest(info);
    if (!refused.isEmpty()) {
        Slot_CalibrationRuntimeStatusUpdate(refused, false);
        return;
    }
    m_startConnection =
        connect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_StartDone, this, &CBenchTunerForm::Slot_StartDone);
    m_fileConfig->SetBrowseButtonsEnabled(false);
    m_itemSelection->SetControlsEnabled(false);
    m_btnStart->setEnabled(false);
    m_btnStop->setEnabled(true);
    emit Signal_PluginIsBusy(true);
    m_viewCtrl.StartFlow(info);
}

void CBenchTunerForm::Slot_StartDone(SEachItemOperationResult result)
{
    disconnect(m_startConnection);
    m_btnStart->setEnabled(true);
    m_btnStop->setEnabled(false);
    m_fileConfig->SetBrowseButtonsEnabled(true);
    m_itemSelection->SetControlsEnabled(true);
    emit Signal_PluginIsBusy(false);
    if (result.m_resultCode != 0) {
        statusBar()->showMessage(tr("Tuning flow failed."));
    } else {
        statusBar()->showMessage(tr("Tuning flow done"));
        Slot_CalibrationRuntimeStatusUpdate(tr("Tuning flow done"), true);
    }
}

void CBenchTunerForm::on_btnStop_clicked()
{
    m_stopConnection = connect(&m_viewCtrl, &CBenchTunerViewCtrl::Signal_StopDone, this, &CBenchTunerForm::Slot_StopDone);
    m_viewCtrl.StopFlow();
    m_btnStart->setEnabled(false);
    m_btnStop->setEnabled(false);
    emit Signal_PluginIsBusy(true);
}

void CBenchTunerForm::Slot_StopDone(SEachItemOperationResult result)
{
    disconnect(m_stopConnection);
    emit Signal_PluginIsBusy(false);
    statusBar()->showMessage(result.m_resultCode != 0 ? tr("Stop failed.") : tr("Stop..."));
}

void CBenchTunerForm::Slot_CalibrationRuntimeStatusUpdate(QString status, bool isInfo)
{
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Slot_CalibrationRuntimeStatusUpdate") << status;
    calwindow::ShowRuntimeStatus(m_lblStatus, status, isInfo);
}

void CBenchTunerForm::Slot_FlowStatusUpdate(QString status)
{
    statusBar()->showMessage(status);
}
