#include "View/CParamUpdaterForm.h"
#include "ParamUpdaterLogging.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/binding/CMessageBoxMan.h"

const char CParamUpdaterForm::kRatGreyStyle[] =
    "border-radius: 2px; background-color: rgb(213, 213, 213); color: rgb(150, 150,150);";
const char CParamUpdaterForm::kRatSupportedStyle[] =
    "border-radius: 2px; background-color: rgb(85, 170, 127); color: rgb(0, 0, 0);";
const char CParamUpdaterForm::kRatFailedStyle[] = "border-radius: 2px; background-color: rgb(255, 0, 0); color: rgb(0, 0, 0);";

namespace {

const QColor kFailedColor(255, 0, 0);
const QColor kStoppedColor(90, 90, 90);
const QColor kNormalColor(0, 0, 0);

// The texts of each operation's end.
struct SOperationTexts {
    const char* title;
    const char* done;
    const char* fail;
    const char* failure;
    const char* stopFailure;
};

const SOperationTexts kOperationTexts[] = {
    {"Read data from target", "DONE: Read data from target", "FAIL: Read data from target",
     "Read data from target failed: Please check that there is item operation failed.",
     "Before stopping the uploading operation, there are already failure happened.\n Please check it."},
    {"Write data to target", "DONE: Write data to target", "FAIL: Write data to target",
     "Write data to target failed: Please check that there is item operation failed.",
     "Before stopping the downloading operation, there are already failure happened.\n Please check it."},
    {"Import data from file", "DONE: Import data from file", "FAIL: Import data from file",
     "Import data from file failed: Please check that there is item operation failed.",
     "Before stopping the loading operation, there are already failure happened.\n Please check it."},
    {"Export data to file", "DONE: Export data to file", "FAIL: Export data to file",
     "Export data to file failed: Please check that there is item operation failed.",
     "Before stopping the saving operation, there are already failure happened.\n Please check it."},
};

const char kTerminatedText[] = "Terminated all the operation by user.";
const char kProbeFailedText[] = "Cannot tell which items the target supports, a query failed. Check the connection, "
                                "then Reset the tool to ask the target again.";

QFrame* SunkenLine(const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

CParamUpdaterForm::CParamUpdaterForm(CParamUpdaterCore* core)
{
    CParamUpdaterCore::RegisterRecordTypes();
    m_core = core ? core : new CParamUpdaterCore(nullptr);
    SetupUi();
    SetupMenus();
    QMetaObject::connectSlotsByName(this);
}

CParamUpdaterForm::~CParamUpdaterForm()
{
    delete m_core;
}

QPushButton* CParamUpdaterForm::AddRatButton(const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(81, 22);
    button->setMaximumWidth(99);
    QFont font(QStringLiteral("Arial"));
    font.setUnderline(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(kRatGreyStyle));
    return button;
}

QToolButton* CParamUpdaterForm::AddOperationButton(const char* name, const char* text, const char* tip,
                                                   const char* icon, int column)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(text));
    button->setToolTip(QString::fromLatin1(tip));
    button->setToolTipDuration(10000);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(23, 23));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setMinimumSize(70, 30);
    button->setFont(QFont(QStringLiteral("Arial"), 10));
    auto* grid = static_cast<QGridLayout*>(findChild<QFrame*>(QStringLiteral("frame"))->layout());
    grid->addWidget(button, 0, column);
    return button;
}

void CParamUpdaterForm::SetupUi()
{
    setObjectName(QStringLiteral("CParamUpdaterForm"));
    setWindowTitle(QStringLiteral("ParamUpdater"));
    resize(542, 672);
    setFont(QFont(QStringLiteral("Arial")));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout"));
    int bottom = grid->contentsMargins().bottom();
    grid->setContentsMargins(0, 0, 0, bottom);

    auto* ratLayout = new QVBoxLayout;
    ratLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    ratLayout->setContentsMargins(9, ratLayout->contentsMargins().top(), 9, ratLayout->contentsMargins().bottom());
    auto* label = new QLabel(QStringLiteral("RF RAT Support Indicator :  "));
    label->setObjectName(QStringLiteral("label_6"));
    ratLayout->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(buttons->contentsMargins().left(), 0, 0, 1);
    m_ratButtons[ECalItemCategory_Gsm] = AddRatButton("m_btnGsm", "GSM");
    m_ratButtons[ECalItemCategory_Tdscdma] = AddRatButton("m_btnTdscdma", "TDSCDMA");
    m_ratButtons[ECalItemCategory_Wcdma] = AddRatButton("m_btnWcdma", "WCDMA");
    m_ratButtons[ECalItemCategory_Lte] = AddRatButton("m_btnLte", "LTE");
    m_ratButtons[ECalItemCategory_C2k] = AddRatButton("m_btnC2k", "C2K");
    m_ratButtons[ECalItemCategory_Nr] = AddRatButton("m_btnNr", "NR");
    for (int category : {ECalItemCategory_Gsm, ECalItemCategory_Tdscdma, ECalItemCategory_Wcdma, ECalItemCategory_Lte,
                         ECalItemCategory_C2k, ECalItemCategory_Nr})
        buttons->addWidget(m_ratButtons[category]);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ratLayout->addLayout(buttons);
    grid->addLayout(ratLayout, 1, 0);

    auto* line2 = SunkenLine("line_2", QFrame::HLine);
    grid->addWidget(line2, 2, 0);

    auto* treeLayout = new QVBoxLayout;
    treeLayout->setObjectName(QStringLiteral("verticalLayout"));
    treeLayout->setContentsMargins(9, treeLayout->contentsMargins().top(), 9, treeLayout->contentsMargins().bottom());
    m_twCalDataItem = new QTreeWidget;
    m_twCalDataItem->setObjectName(QStringLiteral("m_twCalDataItem"));
    m_twCalDataItem->setColumnCount(2);
    m_twCalDataItem->setHeaderLabels({QStringLiteral("Select calibration item..."), QStringLiteral("Operation description")});
    m_twCalDataItem->header()->setDefaultSectionSize(180);
    m_twCalDataItem->header()->setHighlightSections(true);
    m_twCalDataItem->setUniformRowHeights(false);
    m_twCalDataItem->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_twCalDataItem->setFont(QFont(QStringLiteral("Arial")));
    m_twCalDataItem->setContextMenuPolicy(Qt::CustomContextMenu);
    treeLayout->addWidget(m_twCalDataItem);
    grid->addLayout(treeLayout, 3, 0);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    frame->setStyleSheet(QString());
    auto* opGrid = new QGridLayout(frame);
    opGrid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->addWidget(frame, 4, 0);
    m_btnLoadFromFile = AddOperationButton("m_btnLoadFromFile", "&Import", "Import from file", ":/Icon/import.png", 0);
    m_btnSaveToFile = AddOperationButton("m_btnSaveToFile", "&Export", "Export to file", ":/Icon/export.png", 1);
    auto* line3 = SunkenLine("line_3", QFrame::VLine);
    opGrid->addWidget(line3, 0, 2);
    m_btnUploadFromFlash = AddOperationButton("m_btnUploadFromFlash", "&Read", "Read from target", ":/Icon/read.png", 3);
    m_btnDownloadToFlash = AddOperationButton("m_btnDownloadToFlash", "&Write", "Write to target", ":/Icon/write.png", 4);
    auto* line4 = SunkenLine("line_4", QFrame::VLine);
    opGrid->addWidget(line4, 0, 5);
    m_btnStop = AddOperationButton("m_btnStop", "&Stop", "Stop", ":/Icon/stop.png", 6);
    m_btnStop->setEnabled(false);
    for (QToolButton* button : {m_btnLoadFromFile, m_btnSaveToFile, m_btnUploadFromFlash, m_btnDownloadToFlash})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    opGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 7);

    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(true);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(m_progressBar, 5, 0);

    auto* line = SunkenLine("line", QFrame::HLine);
    grid->addWidget(line, 6, 0);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusbar"));
    status->setSizeGripEnabled(true);
    setStatusBar(status);
}

void CParamUpdaterForm::SetupMenus()
{
    QMenu* option = menuBar()->addMenu(QStringLiteral("Option"));
    option->setObjectName(QStringLiteral("menuOption"));
    auto addOption = [option](const char* text, bool checked) {
        QAction* action = option->addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };
    m_actClearCalFlag = addOption("Clear calibration flag before executing [Write]", false);
    m_actBackupAfterWrite = addOption("Back up calibration data to the target after finishing [Write]", false);
    // Shown and kept checked; nothing of this window reads it.
    m_actCheckImeiChecksum = addOption("Check the IMEI checksum", true);

    m_treeMenu = new QMenu(this);
    QAction* expand = m_treeMenu->addAction(QIcon(QStringLiteral(":/Icon/ExpandAll.png")), QStringLiteral("Expand all"));
    QAction* collapse =
        m_treeMenu->addAction(QIcon(QStringLiteral(":/Icon/CollapseAll.png")), QStringLiteral("Collapse all"));
    m_treeMenu->addSeparator();
    QAction* select = m_treeMenu->addAction(QIcon(QStringLiteral(":/Icon/select.png")), QStringLiteral("Select all"));
    QAction* deselect = m_treeMenu->addAction(QIcon(QStringLiteral(":/Icon/deselect.png")), QStringLiteral("Deselect all"));
    connect(expand, &QAction::triggered, this, &CParamUpdaterForm::Slot_ExpandTreeTriggered);
    connect(collapse, &QAction::triggered, this, &CParamUpdaterForm::Slot_CollapseTreeTriggered);
    connect(select, &QAction::triggered, this, &CParamUpdaterForm::Slot_SelectTreeTriggered);
    connect(deselect, &QAction::triggered, this, &CParamUpdaterForm::Slot_UnselectTreeTriggered);
    connect(m_twCalDataItem, &QTreeWidget::customContextMenuRequested, this,
            &CParamUpdaterForm::Slot_TreeCustomContextMenuRequested);
}

void CParamUpdaterForm::Reset()
{
    m_twCalDataItem->clear();
    m_core->Reset();
    m_isUiInitialized = false;
}

bool CParamUpdaterForm::IsNeedDb()
{
    return CParamUpdaterCore::IsNeedDb();
}

void CParamUpdaterForm::DisableControls()
{
    for (QToolButton* button : {m_btnLoadFromFile, m_btnSaveToFile, m_btnUploadFromFlash, m_btnDownloadToFlash, m_btnStop})
        button->setEnabled(false);
}

void CParamUpdaterForm::EnableControls()
{
    for (QToolButton* button : {m_btnLoadFromFile, m_btnSaveToFile, m_btnUploadFromFlash, m_btnDownloadToFlash})
        button->setEnabled(true);
    m_btnStop->setEnabled(false);
}

void CParamUpdaterForm::Lock(bool lock)
{
    for (QToolButton* button : {m_btnLoadFromFile, m_btnSaveToFile, m_btnUploadFromFlash, m_btnDownloadToFlash})
        button->setEnabled(!lock);
    m_twCalDataItem->setEnabled(!lock);
    menuBar()->setEnabled(!lock);
    m_btnStop->setEnabled(lock && m_isStoppable && !m_isStopPending);
}

void CParamUpdaterForm::ShowMessageBox(const QString& title, const QString& text, const QString& informativeText,
                                       int type)
{
    EMessageBoxType kind = EMessageBoxType_Info;
    if (type == 2)
        kind = EMessageBoxType_Warning;
    else if (type == 4)
        kind = EMessageBoxType_Error;
    CMessageBoxMan box;
    box.ShowMsgBox(kind, title, text, informativeText, QString());
}

SUpdateParameteOperationItem CParamUpdaterForm::GetSelectedItems() const
{
    SUpdateParameteOperationItem items;
    int k = 0;
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount() && k < kCalItemCategoryCount; ++i) {
        QTreeWidgetItem* category = m_twCalDataItem->topLevelItem(i);
        if (category->checkState(0) == Qt::Unchecked)
            continue;
        items.m_item[k].m_calItemRootName = category->text(0);
        for (int j = 0; j < category->childCount(); ++j) {
            if (category->child(j)->checkState(0) == Qt::Checked)
                items.m_item[k].m_calItemLeafName << category->child(j)->text(0);
        }
        ++k;
    }
    items.m_itemCount = k;
    return items;
}

void CParamUpdaterForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit Signal_PluginIsActivated(true);
    if (m_isUiInitialized)
        return;
    connect(m_core, &CParamUpdaterCore::Signal_GetRatSupportInfoDone, this,
            &CParamUpdaterForm::Slot_GetRatSupportInfoDone);
    m_core->GetRatSupportInfoStart();
    statusBar()->showMessage(QStringLiteral("Start to init UI from targrt info. Please wait..."));
    Lock(true);
    m_isUiInitialized = true;
    // The host learns that the window is querying the target, so it neither switches the modem
    // nor takes the window for ready meanwhile.
    emit Signal_PluginIsBusy(true);
}

void CParamUpdaterForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    emit Signal_PluginIsActivated(false);
}

void CParamUpdaterForm::Slot_GetRatSupportInfoDone(SRatSupportInfo ratInfo)
{
    disconnect(m_core, &CParamUpdaterCore::Signal_GetRatSupportInfoDone, this,
               &CParamUpdaterForm::Slot_GetRatSupportInfoDone);
    m_ratSupportInfo = ratInfo;
    for (QPushButton* button : m_ratButtons) {
        if (button)
            button->setStyleSheet(QString::fromLatin1(kRatGreyStyle));
    }
    for (int i = 0; i < m_ratSupportInfo.m_count && i < kCalItemCategoryCount; ++i) {
        const SRatSupportEntry& entry = m_ratSupportInfo.m_rat[i];
        if (entry.m_category < 0 || entry.m_category >= kCalItemCategoryCount || !m_ratButtons[entry.m_category])
            continue;
        if (entry.m_status.m_status == ERatSupportStatus_Supported)
            m_ratButtons[entry.m_category]->setStyleSheet(QString::fromLatin1(kRatSupportedStyle));
        else if (entry.m_status.m_status == ERatSupportStatus_Undetermined)
            m_ratButtons[entry.m_category]->setStyleSheet(QString::fromLatin1(kRatFailedStyle));
    }
    connect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemDone, this,
            &CParamUpdaterForm::Slot_GetAllSupportItemDone);
    m_core->GetAllSupportItemStart();
}

void CParamUpdaterForm::Slot_GetAllSupportItemDone(SUpdateParameteOperationItem item)
{
    disconnect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemDone, this,
               &CParamUpdaterForm::Slot_GetAllSupportItemDone);
    BuildTree(item);
    statusBar()->showMessage(QStringLiteral("Finish initializing UI display."));
    Lock(false);
    emit Signal_PluginIsBusy(false);
    ReportFailedRatQueries();
}

void CParamUpdaterForm::BuildTree(const SUpdateParameteOperationItem& item)
{
    for (int k = 0; k < item.m_itemCount && k < kCalItemCategoryCount; ++k) {
        auto* category = new QTreeWidgetItem(m_twCalDataItem, {item.m_item[k].m_calItemRootName});
        category->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled |
                           Qt::ItemIsAutoTristate);
        category->setCheckState(0, Qt::Checked);
        for (const QString& name : item.m_item[k].m_calItemLeafName) {
            auto* row = new QTreeWidgetItem(category, {name});
            row->setCheckState(0, Qt::Checked);
        }
    }
}

QString CParamUpdaterForm::FailedRatQueries() const
{
    QString lines;
    for (int i = 0; i < m_ratSupportInfo.m_count && i < kCalItemCategoryCount; ++i) {
        const SRatSupportEntry& entry = m_ratSupportInfo.m_rat[i];
        if (entry.m_status.m_status == ERatSupportStatus_Undetermined)
            lines += entry.m_categoryName + QStringLiteral("-> ") + entry.m_status.m_reason + QStringLiteral("\n");
    }
    return lines;
}

bool CParamUpdaterForm::RefuseAfterFailedProbe(EOperation operation)
{
    const QString lines = FailedRatQueries();
    if (lines.isEmpty())
        return false;
    const SOperationTexts& texts = kOperationTexts[static_cast<int>(operation)];
    statusBar()->showMessage(QString::fromLatin1(texts.fail));
    ShowMessageBox(QString::fromLatin1(texts.title), QString::fromLatin1(kProbeFailedText), lines, 4);
    return true;
}

void CParamUpdaterForm::ReportFailedRatQueries()
{
    const QString lines = FailedRatQueries();
    if (!lines.isEmpty())
        ShowMessageBox(QStringLiteral("Init RF RAT support Indicator"),
                       QStringLiteral("Please check the SW load stability or connection status."), lines, 4);
}

void CParamUpdaterForm::ShowRatTooltip(int category, QPushButton* button)
{
    QString text;
    for (int i = 0; i < m_ratSupportInfo.m_count && i < kCalItemCategoryCount; ++i) {
        const SRatSupportEntry& entry = m_ratSupportInfo.m_rat[i];
        if (entry.m_category != category)
            continue;
        text = entry.m_status.m_reason;
        if (!entry.m_status.m_hint.isEmpty())
            text += QStringLiteral("\n") + entry.m_status.m_hint;
    }
    button->setProperty("ratTooltip", text);
    QToolTip::showText(button->mapToGlobal(QPoint(20, 20)), text, button);
}

void CParamUpdaterForm::on_m_btnGsm_clicked() { ShowRatTooltip(ECalItemCategory_Gsm, m_ratButtons[ECalItemCategory_Gsm]); }
void CParamUpdaterForm::on_m_btnTdscdma_clicked() { ShowRatTooltip(ECalItemCategory_Tdscdma, m_ratButtons[ECalItemCategory_Tdscdma]); }
void CParamUpdaterForm::on_m_btnWcdma_clicked() { ShowRatTooltip(ECalItemCategory_Wcdma, m_ratButtons[ECalItemCategory_Wcdma]); }
void CParamUpdaterForm::on_m_btnLte_clicked() { ShowRatTooltip(ECalItemCategory_Lte, m_ratButtons[ECalItemCategory_Lte]); }
void CParamUpdaterForm::on_m_btnC2k_clicked() { ShowRatTooltip(ECalItemCategory_C2k, m_ratButtons[ECalItemCategory_C2k]); }
void CParamUpdaterForm::on_m_btnNr_clicked() { ShowRatTooltip(ECalItemCategory_Nr, m_ratButtons[ECalItemCategory_Nr]); }

void CParamUpdaterForm::on_m_twCalDataItem_itemClicked(QTreeWidgetItem* item, int column)
{
    if (item && column == 1 && item->font(1).underline())
        QToolTip::showText(QCursor::pos(), item->toolTip(1), m_twCalDataItem);
}

void CParamUpdaterForm::Slot_TreeCustomContextMenuRequested(const QPoint& pos)
{
    m_treeMenu->exec(m_twCalDataItem->viewport()->mapToGlobal(pos));
}

void CParamUpdaterForm::Slot_ExpandTreeTriggered(bool)
{
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i)
        m_twCalDataItem->topLevelItem(i)->setExpanded(true);
}

void CParamUpdaterForm::Slot_CollapseTreeTriggered(bool)
{
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i)
        m_twCalDataItem->topLevelItem(i)->setExpanded(false);
}

void CParamUpdaterForm::Slot_SelectTreeTriggered(bool)
{
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i)
        m_twCalDataItem->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void CParamUpdaterForm::Slot_UnselectTreeTriggered(bool)
{
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i)
        m_twCalDataItem->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void CParamUpdaterForm::ClearResultColumn()
{
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = m_twCalDataItem->topLevelItem(i);
        category->setIcon(1, QIcon());
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* row = category->child(j);
            QFont font = row->font(1);
            font.setUnderline(false);
            row->setFont(1, font);
            row->setForeground(1, kNormalColor);
            row->setText(1, QString());
            row->setToolTip(1, QString());
        }
    }
}

// ---- Operations

void CParamUpdaterForm::StartOperation()
{
    ClearResultColumn();
    m_isStoppable = true;
    m_isStopPending = false;
    Lock(true);
    emit Signal_PluginIsBusy(true);
}

void CParamUpdaterForm::ConnectAllSignalAndSlot()
{
    qCDebug(lcParamUpdater) << "===CParamUpdaterForm::ConnectAllSignalAndSlot()";
    connect(m_core, &CParamUpdaterCore::Signal_UpdateFormProgressAndStatus, this,
            &CParamUpdaterForm::Slot_UpdateFormProgressAndStatus, Qt::QueuedConnection);
    connect(m_core, &CParamUpdaterCore::Signal_UploadFromFlashDone, this, &CParamUpdaterForm::Slot_UploadFromFlashDone,
            Qt::QueuedConnection);
    connect(m_core, &CParamUpdaterCore::Signal_DownloadToFlashDone, this, &CParamUpdaterForm::Slot_DownloadToFlashDone,
            Qt::QueuedConnection);
    connect(m_core, &CParamUpdaterCore::Signal_LoadFromFileDone, this, &CParamUpdaterForm::Slot_LoadFromFileDone,
            Qt::QueuedConnection);
    connect(m_core, &CParamUpdaterCore::Signal_SaveToFileDone, this, &CParamUpdaterForm::Slot_SaveToFileDone,
            Qt::QueuedConnection);
}

void CParamUpdaterForm::DisconnectAllSignalAndSlot()
{
    qCDebug(lcParamUpdater) << "===CParamUpdaterForm::DisconnectAllSignalAndSlot()";
    disconnect(m_core, &CParamUpdaterCore::Signal_UpdateFormProgressAndStatus, this,
               &CParamUpdaterForm::Slot_UpdateFormProgressAndStatus);
    disconnect(m_core, &CParamUpdaterCore::Signal_UploadFromFlashDone, this, &CParamUpdaterForm::Slot_UploadFromFlashDone);
    disconnect(m_core, &CParamUpdaterCore::Signal_DownloadToFlashDone, this,
               &CParamUpdaterForm::Slot_DownloadToFlashDone);
    disconnect(m_core, &CParamUpdaterCore::Signal_LoadFromFileDone, this, &CParamUpdaterForm::Slot_LoadFromFileDone);
    disconnect(m_core, &CParamUpdaterCore::Signal_SaveToFileDone, this, &CParamUpdaterForm::Slot_SaveToFileDone);
}

void CParamUpdaterForm::on_m_btnUploadFromFlash_clicked()
{
    if (RefuseAfterFailedProbe(EOperation::Read))
        return;
    StartOperation();
    ConnectAllSignalAndSlot();
    m_core->UploadFromFlashStart(GetSelectedItems());
}

void CParamUpdaterForm::StartDownload()
{
    ConnectAllSignalAndSlot();
    m_core->DownloadToFlashStart(GetSelectedItems());
}

void CParamUpdaterForm::on_m_btnDownloadToFlash_clicked()
{
    if (RefuseAfterFailedProbe(EOperation::Write))
        return;
    StartOperation();
    if (m_actClearCalFlag->isChecked()) {
        connect(m_core, &CParamUpdaterCore::Signal_ClearCalibrationFlagDone, this,
                &CParamUpdaterForm::Slot_ClearCalibrationFlagDone);
        m_core->ClearCalibrationFlagStart();
        return;
    }
    StartDownload();
}

void CParamUpdaterForm::Slot_ClearCalibrationFlagDone(QUIL_RESULT quilResult)
{
    disconnect(m_core, &CParamUpdaterCore::Signal_ClearCalibrationFlagDone, this,
               &CParamUpdaterForm::Slot_ClearCalibrationFlagDone);
    if (quilResult == 0) {
        statusBar()->showMessage(QStringLiteral("DONE: Clear calibration data tracking."));
        StartDownload();
        return;
    }
    if (m_isStopPending) {
        // No operation follows to answer the stop: it is withdrawn here, or the next operation
        // would end at once.
        disconnect(m_core, &CParamUpdaterCore::Signal_StopAllOperationDone, this,
                   &CParamUpdaterForm::Slot_StopAllOperationDone);
        m_core->WithdrawStop();
        m_isStopPending = false;
    }
    m_isStoppable = false;
    emit Signal_PluginIsBusy(false);
    statusBar()->showMessage(QStringLiteral("FAIL: Clear calibration data tracking."));
    ShowMessageBox(QStringLiteral("Clear calibration data tracking"),
                   QStringLiteral("Failed to clear calibration data trackingm before download action."),
                   QStringLiteral("Please check the SW stability or connection status."), 4);
    Lock(false);
}

void CParamUpdaterForm::on_m_btnLoadFromFile_clicked()
{
    if (RefuseAfterFailedProbe(EOperation::Import))
        return;
    m_progressBar->setValue(0);
    m_fileDialogMan.GetOpenFileName(&m_filePath, QString(), QStringLiteral("Calibration data file (*.ini *.cal)"));
    if (m_filePath.isEmpty()) {
        ShowMessageBox(QStringLiteral("Open file"), QStringLiteral("Please choose the Cal/Ini file..."), QString(), 2);
        return;
    }
    StartOperation();
    connect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemFromFileDone, this,
            &CParamUpdaterForm::Slot_GetAllSupportItemFromFileDone);
    m_core->GetAllSupportItemFromFileStart(m_filePath);
}

void CParamUpdaterForm::Slot_GetAllSupportItemFromFileDone(SUpdateParameteOperationItem item)
{
    disconnect(m_core, &CParamUpdaterCore::Signal_GetAllSupportItemFromFileDone, this,
               &CParamUpdaterForm::Slot_GetAllSupportItemFromFileDone);
    TickTreeFromFile(item);
    ConnectAllSignalAndSlot();
    m_core->LoadFromFileStart(GetSelectedItems(), m_filePath);
}

void CParamUpdaterForm::TickTreeFromFile(const SUpdateParameteOperationItem& item)
{
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i)
        m_twCalDataItem->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    for (int k = 0; k < item.m_itemCount && k < kCalItemCategoryCount; ++k) {
        const SOperationItemEntry& entry = item.m_item[k];
        for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i) {
            QTreeWidgetItem* category = m_twCalDataItem->topLevelItem(i);
            if (category->text(0) != entry.m_calItemRootName)
                continue;
            bool anyChecked = false;
            bool anyUnchecked = false;
            for (int j = 0; j < category->childCount(); ++j) {
                const bool inFile = entry.m_calItemLeafName.contains(category->child(j)->text(0));
                category->child(j)->setCheckState(0, inFile ? Qt::Checked : Qt::Unchecked);
                (inFile ? anyChecked : anyUnchecked) = true;
            }
            category->setCheckState(0, !anyUnchecked ? Qt::Checked : (!anyChecked ? Qt::Unchecked : Qt::PartiallyChecked));
            break;
        }
    }
}

void CParamUpdaterForm::on_m_btnSaveToFile_clicked()
{
    if (RefuseAfterFailedProbe(EOperation::Export))
        return;
    m_fileDialogMan.GetSaveFileName(&m_filePath, QString(), QStringLiteral("Ini file (*.ini)|*.ini"));
    if (m_filePath.isEmpty()) {
        ShowMessageBox(QStringLiteral("Save file"), QStringLiteral("Please choose the Cal/Ini file..."), QString(), 2);
        return;
    }
    StartOperation();
    ConnectAllSignalAndSlot();
    m_core->SaveToFileStart(GetSelectedItems(), m_filePath);
}

void CParamUpdaterForm::on_m_btnStop_clicked()
{
    // Offered only while an operation runs; a click that slips through while idle does nothing,
    // since a stop request nothing answers would end the next operation at once.
    if (!m_isStoppable || m_isStopPending)
        return;
    m_isStopPending = true;
    m_btnStop->setEnabled(false);
    emit Signal_PluginIsBusy(true);
    statusBar()->showMessage(QStringLiteral("Start to terminate flow..."));
    connect(m_core, &CParamUpdaterCore::Signal_StopAllOperationDone, this, &CParamUpdaterForm::Slot_StopAllOperationDone);
    m_core->StopAllOperation();
}

void CParamUpdaterForm::Slot_StopAllOperationDone()
{
    disconnect(m_core, &CParamUpdaterCore::Signal_StopAllOperationDone, this,
               &CParamUpdaterForm::Slot_StopAllOperationDone);
    m_isStopPending = false;
    emit Signal_PluginIsBusy(false);
    statusBar()->showMessage(QString::fromLatin1(kTerminatedText));
}

void CParamUpdaterForm::ShowItemFailure(QTreeWidgetItem* item, const SEachItemOperationResult& result)
{
    const SErrorCodeInfo& info = FindErrorCodeInfo(result.m_resultCode);
    item->setText(1, info.m_message);
    item->setForeground(1, kFailedColor);
    QFont font = item->font(1);
    font.setUnderline(true);
    item->setFont(1, font);
    item->setToolTip(1, info.m_hint + QStringLiteral("\n") + result.m_message);
    if (item->parent())
        item->parent()->setIcon(1, style()->standardIcon(QStyle::SP_MessageBoxCritical));
}

void CParamUpdaterForm::ShowItemStopped(QTreeWidgetItem* item)
{
    item->setText(1, FindErrorCodeInfo(EQuilAppStatusCode_General_StoppedByUser).m_message);
    item->setForeground(1, kStoppedColor);
}

void CParamUpdaterForm::Slot_UpdateFormProgressAndStatus(int percentage, QString statusMsg, QString category,
                                                         SEachItemOperationResult itemResult)
{
    m_progressBar->setValue(percentage);
    statusBar()->showMessage(statusMsg);
    if (percentage == 0)
        return;
    for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_twCalDataItem->topLevelItem(i);
        if (root->text(0) != category)
            continue;
        for (int j = 0; j < root->childCount(); ++j) {
            QTreeWidgetItem* row = root->child(j);
            if (row->text(0) != itemResult.m_itemName)
                continue;
            if (j == 0) {
                m_isRestoreRootExpand = true;
                m_isExpendForRootFlag = root->isExpanded();
                qCDebug(lcParamUpdater) << "m_isExpendForRootFlag = " << m_isExpendForRootFlag << category;
            }
            m_twCalDataItem->scrollToItem(row);
            root->setExpanded(true);
            if (itemResult.m_resultCode != EQuilAppStatusCode_Success) {
                m_isRestoreRootExpand = false;
                if (itemResult.m_resultCode == EQuilAppStatusCode_General_StoppedByUser)
                    ShowItemStopped(row);
                else
                    ShowItemFailure(row, itemResult);
            } else {
                row->setText(1, QStringLiteral("Done"));
            }
            if (j == root->childCount() - 1 && m_isRestoreRootExpand)
                root->setExpanded(m_isExpendForRootFlag);
        }
    }
}

void CParamUpdaterForm::UpdateFormOperationResult(const SAllItemOpResult& result, QString& message)
{
    qCDebug(lcParamUpdater) << "UpdateFormOperationResult m_itemCount: " << result.m_itemCount;
    message.clear();
    bool isFirstFailure = true;
    for (int k = 0; k < result.m_itemCount && k < kCalItemCategoryCount; ++k) {
        const SCategoryOpResult& entry = result.m_item[k];
        qCDebug(lcParamUpdater) << "UpdateFormOperationResult rootName: " << entry.m_rootName;
        for (int i = 0; i < m_twCalDataItem->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = m_twCalDataItem->topLevelItem(i);
            if (root->text(0) != entry.m_rootName)
                continue;
            bool hasHeading = false;
            for (const SEachItemOperationResult& item : entry.m_itemResult) {
                qCDebug(lcParamUpdater) << "UpdateFormOperationResult childName: " << item.m_itemName;
                if (item.m_resultCode == EQuilAppStatusCode_Success)
                    continue;
                for (int j = 0; j < root->childCount(); ++j) {
                    QTreeWidgetItem* row = root->child(j);
                    if (row->text(0) != item.m_itemName)
                        continue;
                    if (isFirstFailure) {
                        m_twCalDataItem->scrollToItem(row);
                        isFirstFailure = false;
                    }
                    if (item.m_resultCode == EQuilAppStatusCode_General_StoppedByUser) {
                        root->setExpanded(true);
                        ShowItemStopped(row);
                        continue;
                    }
                    if (!hasHeading) {
                        message += QStringLiteral("\n\n") + entry.m_rootName + QStringLiteral("--->");
                        hasHeading = true;
                    }
                    QString reason =
                        item.m_message.isEmpty() ? FindErrorCodeInfo(item.m_resultCode).m_hint : item.m_message;
                    // The further lines of a reason stay under their item, not under the heading.
                    reason.replace(QLatin1Char('\n'), QStringLiteral("\n        "));
                    message += QStringLiteral("\n    [") + item.m_itemName + QStringLiteral("]") + QStringLiteral(" : ") +
                               reason;
                }
            }
        }
    }
    // A failure no item carries (the file could not be written) still belongs in the summary.
    if (!result.m_message.isEmpty())
        message += QStringLiteral("\n\n") + result.m_message;
}

void CParamUpdaterForm::FinishOperation(EOperation operation, const SAllItemOpResult& result)
{
    DisconnectAllSignalAndSlot();
    m_isStoppable = false;
    if (m_isStopPending) {
        // The core answers a stop before the done signal; a stop that missed the operation's end
        // is withdrawn so it cannot end the next one.
        disconnect(m_core, &CParamUpdaterCore::Signal_StopAllOperationDone, this,
                   &CParamUpdaterForm::Slot_StopAllOperationDone);
        m_core->WithdrawStop();
        m_isStopPending = false;
    }
    Lock(false);
    emit Signal_PluginIsBusy(false);
    QString message;
    UpdateFormOperationResult(result, message);
    const SOperationTexts& texts = kOperationTexts[static_cast<int>(operation)];
    if (result.m_isStopped) {
        statusBar()->showMessage(QString::fromLatin1(kTerminatedText));
        if (!result.m_isAllSuccess && !message.isEmpty())
            ShowMessageBox(QString::fromLatin1(texts.title), QString::fromLatin1(texts.stopFailure), message, 4);
        return;
    }
    if (!result.m_isAllSuccess) {
        statusBar()->showMessage(QString::fromLatin1(texts.fail));
        ShowMessageBox(QString::fromLatin1(texts.title), QString::fromLatin1(texts.failure), message, 4);
        return;
    }
    statusBar()->showMessage(QString::fromLatin1(texts.done));
    if (operation == EOperation::Write && m_actBackupAfterWrite->isChecked()) {
        Lock(true);
        emit Signal_PluginIsBusy(true);
        statusBar()->showMessage(QStringLiteral("START: Back up calibration data to target."));
        connect(m_core, &CParamUpdaterCore::Signal_BackupToStorageDone, this, &CParamUpdaterForm::Slot_BackupToStorageDone);
        m_core->BackupToStorageStart();
    }
}

void CParamUpdaterForm::Slot_UploadFromFlashDone(SAllItemOpResult result) { FinishOperation(EOperation::Read, result); }
void CParamUpdaterForm::Slot_DownloadToFlashDone(SAllItemOpResult result) { FinishOperation(EOperation::Write, result); }
void CParamUpdaterForm::Slot_LoadFromFileDone(SAllItemOpResult result) { FinishOperation(EOperation::Import, result); }
void CParamUpdaterForm::Slot_SaveToFileDone(SAllItemOpResult result) { FinishOperation(EOperation::Export, result); }

void CParamUpdaterForm::Slot_BackupToStorageDone(QUIL_RESULT quilResult)
{
    disconnect(m_core, &CParamUpdaterCore::Signal_BackupToStorageDone, this, &CParamUpdaterForm::Slot_BackupToStorageDone);
    if (quilResult == CBackupMan::kBackupDone) {
        statusBar()->showMessage(QStringLiteral("DONE: Back up calibration data to target."));
    } else if (quilResult == CBackupMan::kBackupNotSupported) {
        statusBar()->showMessage(QStringLiteral("DONE: by pass back-up flow, due to not support in target."));
        qCDebug(lcParamUpdater) << "Target does not support back-up flow";
    } else {
        statusBar()->showMessage(QStringLiteral("FAIL: Back up calibration data to target"));
        ShowMessageBox(QStringLiteral("Back up calibration data"), QStringLiteral("Back up calibration data failed"),
                       QStringLiteral("Please check the SW stability or connection status."), 4);
    }
    Lock(false);
    emit Signal_PluginIsBusy(false);
}
