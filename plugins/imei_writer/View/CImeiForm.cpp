#include "View/CImeiForm.h"
#include "ImeiWriterLogging.h"

#include "View/CImeiLineEditDelegate.h"
#include "common/TIniFile.h"
#include "connection/CConnectionCtrl.h"
#include "connection/QuilPaths.h"
#include "cores/CGeneralCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/gui/ProductSupportWidgets.h"
#include "QuilApp.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrentRun>

namespace {

const QStringList kImeiItems = {QStringLiteral("IMEI")};
const QString kIniFilter = QStringLiteral("Ini file (*.ini)|*.ini");

void LogUser(const QString& line)
{
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("[user] ") + line;
}

}  // namespace

CImeiForm::CImeiForm(QWidget* parent) : QMainWindow(parent)
{
    BuildWidgets();
    m_statusLabel = ProductSupport::MakeStatusLabel(this, &m_statusBar);
    m_statusBar->setContentsMargins(10, 5, 10, 5);

    // The core reports from its pool thread: the connections queue to this window's thread.
    qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
    qRegisterMetaType<QVector<SEachItemOperationResult>>("QVector<SEachItemOperationResult>");
    CGeneralCore* core = CGeneralCore::GetInstance();
    connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this, &CImeiForm::Slot_DownloadToFlashDone);
    connect(core, &IRfCoreCalDataOperation::Signal_UploadFromFlashDone, this, &CImeiForm::Slot_UploadFromFlashDone);
    m_imeiTable->setColumnCount(3);
    QMetaObject::connectSlotsByName(this);
}

CImeiForm::~CImeiForm()
{
    // The core's pool job hands over only the item list; what it started answers to a window
    // that no longer listens.
    m_future.waitForFinished();
    delete m_delegate;
}

void CImeiForm::BuildWidgets()
{
    setObjectName(QStringLiteral("CImeiForm"));
    resize(498, 142);
    QFont windowFont = font();
    windowFont.setFamily(QStringLiteral("Arial"));
    setFont(windowFont);
    setStyleSheet(QString());
    setWindowTitle(QStringLiteral("IMEI Writer"));

    QHBoxLayout* buttons = nullptr;
    QVBoxLayout* verticalLayout = ProductSupport::MakeCentralWithButtonBar(this, &buttons);
    QWidget* central = centralWidget();
    QWidget* bar = buttons->parentWidget();
    const QSize buttonSize(60, 30);
    m_btnImport = ProductSupport::MakeToolButton(bar, "m_btnImport", QStringLiteral("&Import"),
                                                 QStringLiteral("Import from file"), QStringLiteral(":/Icon/import.png"),
                                                 buttonSize);
    m_btnExport = ProductSupport::MakeToolButton(bar, "m_btnExport", QStringLiteral("&Export"),
                                                 QStringLiteral("Export to file"), QStringLiteral(":/Icon/export.png"),
                                                 buttonSize);
    auto* separator = new QFrame(bar);
    separator->setObjectName(QStringLiteral("frame_2"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Raised);
    m_btnRead = ProductSupport::MakeToolButton(bar, "m_btnRead", QStringLiteral("&Read"),
                                               QStringLiteral("Read from target"), QStringLiteral(":/Icon/read.png"),
                                               buttonSize);
    m_btnWrite = ProductSupport::MakeToolButton(bar, "m_btnWrite", QStringLiteral("&Write"),
                                                QStringLiteral("Write to target"), QStringLiteral(":/Icon/write.png"),
                                                buttonSize);
    buttons->addWidget(m_btnImport);
    buttons->addWidget(m_btnExport);
    buttons->addWidget(separator);
    buttons->addWidget(m_btnRead);
    buttons->addWidget(m_btnWrite);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_imeiFrame = new QFrame(central);
    m_imeiFrame->setObjectName(QStringLiteral("imeiFrame"));
    m_imeiFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_imeiFrame->setFrameShape(QFrame::NoFrame);
    m_imeiFrame->setFrameShadow(QFrame::Sunken);
    m_imeiFrame->setStyleSheet(QStringLiteral(
        "#imeiFrame {background-color: white; border-top: 0px solid transparent; border-left: 0px solid transparent;"
        " border-right: 0px solid transparent; border-bottom: 1px solid #a8a8a8;}"));
    auto* tableLayout = new QVBoxLayout(m_imeiFrame);
    tableLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    tableLayout->setSpacing(0);
    tableLayout->setContentsMargins(0, 0, 0, 0);

    m_imeiTable = new QTableWidget(m_imeiFrame);
    m_imeiTable->setObjectName(QStringLiteral("imeiTable"));
    m_imeiTable->setFrameShape(QFrame::NoFrame);
    m_imeiTable->setFrameShadow(QFrame::Plain);
    m_imeiTable->setLineWidth(1);
    m_imeiTable->setMinimumSize(100, 0);
    m_imeiTable->setStyleSheet(QStringLiteral(
        "QTableWidget {border: 0px solid transparent; border-bottom: 1px solid transparent;}"));
    m_imeiTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_imeiTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_imeiTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_imeiTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_imeiTable->setShowGrid(true);
    m_imeiTable->setGridStyle(Qt::CustomDashLine);
    m_imeiTable->setSortingEnabled(false);
    m_imeiTable->horizontalHeader()->setVisible(true);
    m_imeiTable->horizontalHeader()->setCascadingSectionResizes(false);
    m_imeiTable->horizontalHeader()->setStretchLastSection(false);
    m_imeiTable->verticalHeader()->setVisible(false);
    m_imeiTable->verticalHeader()->setMinimumSectionSize(24);
    m_imeiTable->verticalHeader()->setSortIndicatorShown(false);
    m_imeiTable->setColumnCount(3);
    const QString headers[3] = {QString(), QStringLiteral("IMEI"), QStringLiteral("Checksum")};
    for (int column = 0; column < 3; ++column) {
        auto* header = new QTableWidgetItem(headers[column]);
        header->setTextAlignment(Qt::AlignCenter);
        header->setFont(m_btnRead->font());
        QColor background(0xeb, 0xef, 0xf2);
        if (column < 2)
            background.setAlpha(0);
        header->setBackground(background);
        m_imeiTable->setHorizontalHeaderItem(column, header);
    }
    tableLayout->addWidget(m_imeiTable);
    tableLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(m_imeiFrame);
}

QString CImeiForm::UserSettingsFile()
{
    return QuilUserLatestSettingsFile();
}

QByteArray CImeiForm::KeyOf(int row)
{
    return row == 0 ? QByteArray(kSection) : QByteArray(kSection) + QByteArray::number(row + 1);
}

bool CImeiForm::IsImeiSupported(QString& message)
{
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    int index = 0;
    int serviceType = 0;
    QuilConn_GetMdActiveIdx(context, &index);
    QuilConn_GetMdSrv(context, index, &serviceType);
    message.clear();
    if (serviceType != 3)
        return true;
    index = 0;
    QuilConn_GetMdActiveIdx(context, &index);
    message = QStringLiteral("Modem ") + QString::number(index + 1) + QStringLiteral(" doesn't support IMEI Writer");
    return false;
}

void CImeiForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit Signal_PluginIsActivated(true);
    if (m_jobGate.IsRunning())
        return;  // the rows belong to the read or write under way
    m_imeiNum = CGeneralCore::GetInstance()->GetImeiRecordNum();
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("showEvent::imeiNum: ") + QString::number(m_imeiNum);
    if (m_imeiNum > 0) {
        m_imeiTable->clearContents();
        m_imeiTable->setRowCount(0);
        m_btnWrite->setEnabled(false);
        for (int n = 1; n <= m_imeiNum; ++n) {
            const QString label = QStringLiteral("SIM") + QString::number(n);
            bool exists = false;
            for (int row = 0; row < m_imeiTable->rowCount() && !exists; ++row)
                exists = CellText(row, 0) == label;
            if (!exists)
                InsertSimToTable(label);
        }
        SetupTable();
        connect(m_delegate, &QAbstractItemDelegate::commitData, this, &CImeiForm::Slot_ImeiDataCommitted);
        ReadFromFile(UserSettingsFile(), false);
        return;
    }
    qCDebug(lcImeiWriter) << "Get supported IMEI number failed";
    SetErrorStatus(QStringLiteral("Failed to get supported IMEI number"));
    m_msgBoxMan.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("IMEI Writer"),
                           QStringLiteral("Failed to get supported IMEI number"),
                           QStringLiteral("Please check the load is correct."), QString());
}

void CImeiForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    emit Signal_PluginIsActivated(false);
}

void CImeiForm::InsertSimToTable(QString simLabel)
{
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("AddImeiToTable:: original row count: ") +
                              QString::number(m_imeiTable->rowCount());
    const int row = m_imeiTable->rowCount();
    m_imeiTable->insertRow(row);
    m_imeiTable->setItem(row, 0, new QTableWidgetItem(simLabel));
    m_imeiTable->setItem(row, 1, new QTableWidgetItem(QString()));
    m_imeiTable->setItem(row, 2, new QTableWidgetItem(QString()));
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("AddImeiToTable:: new row count: ") +
                              QString::number(m_imeiTable->rowCount());
}

void CImeiForm::SetupTable()
{
    QHeaderView* header = m_imeiTable->horizontalHeader();
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->resizeSection(0, 60);
    header->resizeSection(2, 90);
    header->setMinimumHeight(35);
    header->setStyleSheet(QStringLiteral("QHeaderView::section:horizontal {border: 1px solid #d6d4d4;}"));

    CImeiLineEditDelegate* previous = m_delegate;
    m_delegate = new CImeiLineEditDelegate();
    m_delegate->SetEditorMaxInputLen(17);
    m_imeiTable->setItemDelegateForColumn(1, m_delegate);
    delete previous;
    m_imeiTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_imeiTable->setSelectionMode(QAbstractItemView::NoSelection);

    const QBrush rowColours[2] = {QBrush(QColor(255, 255, 255)), QBrush(QColor(235, 239, 242))};
    for (int row = 0; row < m_imeiTable->rowCount(); ++row) {
        m_imeiTable->setRowHeight(row, kRowHeight);
        for (int column : {0, 2}) {
            QTableWidgetItem* item = m_imeiTable->item(row, column);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        SetRowBackground(row, rowColours[row % 2]);
        for (int column = 0; column < 3; ++column)
            m_imeiTable->item(row, column)->setTextAlignment(Qt::AlignCenter);
    }
    const int height = m_imeiTable->rowCount() * kRowHeight + 36;
    m_imeiTable->setMinimumHeight(height);
    m_imeiTable->setMaximumHeight(height);

    m_imeiTable->viewport()->setAttribute(Qt::WA_Hover);
    m_imeiTable->setMouseTracking(true);
    connect(m_imeiTable, &QTableWidget::itemEntered, this, &CImeiForm::Slot_OnItemEntered, Qt::UniqueConnection);
}

void CImeiForm::SetRowBackground(int row, QBrush brush)
{
    for (int column = 0; column < 3; ++column)
        m_imeiTable->model()->setData(m_imeiTable->model()->index(row, column), brush, Qt::BackgroundRole);
}

void CImeiForm::Slot_OnItemEntered(QTableWidgetItem* item)
{
    m_imeiTable->viewport()->setCursor(item && item->column() == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_imeiTable->viewport()->update();
}

void CImeiForm::on_imeiTable_cellChanged(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    m_btnWrite->setEnabled(m_jobGate.IsOpen() && HasAnyImei());
}

bool CImeiForm::HasAnyImei() const
{
    for (int row = 0; row < m_imeiTable->rowCount(); ++row) {
        if (!CellText(row, 1).isEmpty())
            return true;
    }
    return false;
}

void CImeiForm::Reset()
{
    CGeneralCore::GetInstance()->TriggerResetAction();
    m_statusLabel->clear();
    ClearImeiCells();
}

void CImeiForm::DisableControls()
{
    m_jobGate.HostDisable();
}

void CImeiForm::EnableControls()
{
    m_jobGate.HostEnable();
}

void CImeiForm::ApplyControls(bool enabled)
{
    m_imeiTable->setEnabled(enabled);
    for (QToolButton* button : {m_btnRead, m_btnImport, m_btnExport})
        button->setEnabled(enabled);
    m_btnWrite->setEnabled(enabled && HasAnyImei());
}

void CImeiForm::ClearImeiCells()
{
    for (int row = 0; row < m_imeiTable->rowCount(); ++row) {
        for (int column : {1, 2}) {
            SetCellText(row, column, QString());
            SetCellColour(row, column, Qt::black);
        }
    }
}

void CImeiForm::SetCellColour(int row, int column, const QColor& colour)
{
    if (QTableWidgetItem* item = m_imeiTable->item(row, column))
        item->setForeground(colour);
}

void CImeiForm::SetCellText(int row, int column, const QString& text)
{
    QTableWidgetItem* item = m_imeiTable->item(row, column);
    if (!item) {
        item = new QTableWidgetItem();
        m_imeiTable->setItem(row, column, item);
    }
    item->setText(text);
}

QString CImeiForm::CellText(int row, int column) const
{
    const QTableWidgetItem* item = m_imeiTable->item(row, column);
    return item ? item->text() : QString();
}

void CImeiForm::SetStatus(const QString& text)
{
    m_statusLabel->setText(text);
}

void CImeiForm::SetErrorStatus(const QString& text)
{
    m_statusLabel->setText(ProductSupport::RedText(text));
}

void CImeiForm::on_m_btnRead_clicked()
{
    if (!m_jobGate.Begin())
        return;
    emit Signal_PluginIsBusy(true);
    m_statusLabel->clear();
    ClearImeiCells();
    m_future = QtConcurrent::run([this] { ReadImeiJob(); });
}

void CImeiForm::ReadImeiJob()
{
    CGeneralCore::GetInstance()->UploadFromFlashStart(kImeiItems);
}

void CImeiForm::WriteImeiJob()
{
    CGeneralCore::GetInstance()->DownloadToFlashStart(kImeiItems);
}

void CImeiForm::Slot_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    if (!m_jobGate.IsRunning()) {
        qCDebug(lcImeiWriter) << "Slot_UploadFromFlashDone: no read of this window is under way";
        return;
    }
    ProductSupport::LogItemDone("Slot_UploadFromFlashDone", isAllSuccess, itemResult);
    emit Signal_PluginIsBusy(false);
    if (isAllSuccess && !itemResult.isEmpty()) {
        SetStatus(QStringLiteral("Read IMEI from target successfully"));
        LogUser(QStringLiteral("Read IMEI Done"));
        CGeneralCore* core = CGeneralCore::GetInstance();
        for (int index = 0; index < m_imeiNum; ++index) {
            QString imei;
            QString checksum;
            core->GetImeiValue(index, imei, checksum);
            qCDebug(lcImeiWriter).noquote() << QStringLiteral("Get Imei Value: sim: ") + QString::number(index) +
                                      QStringLiteral(", imei: ") + imei + QStringLiteral(", checksum: ") + checksum;
            SetImeiCellText(index, 1, imei);
            SetCellText(index, 2, checksum);
            SetCellColour(index, 1, Qt::black);
            SetCellColour(index, 2, Qt::black);
        }
        WriteToFile(UserSettingsFile(), false);
    } else {
        SetErrorStatus(QStringLiteral("Read IMEI from target failed"));
        LogUser(QStringLiteral("Read IMEI Failed"));
    }
    m_jobGate.End();
}

int CImeiForm::FirstUnwritableRow(bool* isQueryFailed)
{
    *isQueryFailed = false;
    for (int row = 0; row < m_imeiNum; ++row) {
        const QString imei = GetImeiCellText(row, 1);
        if (imei.isEmpty())
            continue;
        const QString checksum = CellText(row, 2);
        bool isDigits = imei.size() == kImeiDigits;
        for (const QChar c : imei)
            isDigits = isDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!isDigits)
            return row;
        // An empty check digit is completed by the target; any other must be the right one.
        if (checksum.isEmpty())
            continue;
        QString digit;
        if (!CheckDigitOf(imei, &digit)) {
            *isQueryFailed = true;
            return row;
        }
        if (checksum != digit)
            return row;
    }
    return -1;
}

void CImeiForm::on_m_btnWrite_clicked()
{
    if (!m_jobGate.Begin())
        return;
    emit Signal_PluginIsBusy(true);
    m_statusLabel->clear();

    CGeneralCore* core = CGeneralCore::GetInstance();
    bool isQueryFailed = false;
    int refused = FirstUnwritableRow(&isQueryFailed);
    for (int index = 0; refused < 0 && index < m_imeiNum; ++index) {
        if (core->SetImeiValue(index, GetImeiCellText(index, 1), CellText(index, 2)) != 0)
            refused = index;
    }
    if (isQueryFailed) {
        ReportCheckDigitQueryFailed(refused);
        m_jobGate.End();
        emit Signal_PluginIsBusy(false);
        LogUser(QStringLiteral("Write IMEI Failed"));
        return;
    }
    if (refused >= 0) {
        const QString text = QStringLiteral("IMEI format of SIM") + QString::number(refused + 1) +
                             QStringLiteral(" is not correct");
        SetErrorStatus(text);
        m_jobGate.End();
        emit Signal_PluginIsBusy(false);
        qCDebug(lcImeiWriter).noquote() << text;
        LogUser(QStringLiteral("Write IMEI Failed"));
        return;
    }
    // The write goes on when the user settings cannot be saved; its outcome then says so too.
    m_settingsSaveFailed = WriteToFile(UserSettingsFile(), false) != 0;
    m_future = QtConcurrent::run([this] { WriteImeiJob(); });
}

void CImeiForm::Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    if (!m_jobGate.IsRunning()) {
        qCDebug(lcImeiWriter) << "Slot_DownloadToFlashDone: no write of this window is under way";
        return;
    }
    ProductSupport::LogItemDone("Slot_DownloadToFlashDone", isAllSuccess, itemResult);
    emit Signal_PluginIsBusy(false);
    const SEachItemOperationResult first = itemResult.value(0);
    // Code 103: the SIMs left empty were not written, the others were.
    const bool isDone = !itemResult.isEmpty() &&
                        (isAllSuccess || first.m_resultCode == EQuilAppStatusCode_NvramDb_PartialUpdate);
    if (isDone && m_settingsSaveFailed) {
        m_statusLabel->setText(QStringLiteral("Write IMEI to target successfully<br>") +
                               ProductSupport::RedText(QStringLiteral("Saving the IMEIs to %1 failed: the file cannot "
                                                                      "be read whole or written; it was left as it is.")
                                                           .arg(UserSettingsFile())));
        LogUser(QStringLiteral("Write IMEI Done"));
    } else if (isDone) {
        SetStatus(QStringLiteral("Write IMEI to target successfully"));
        LogUser(QStringLiteral("Write IMEI Done"));
    } else {
        SetErrorStatus(QStringLiteral("Write IMEI to target failed"));
        LogUser(QStringLiteral("Write IMEI Failed"));
    }
    m_jobGate.End();
}

void CImeiForm::on_m_btnImport_clicked()
{
    if (m_jobGate.IsRunning())
        return;
    QString path;
    CFileDialogMan dialog;
    dialog.GetOpenFileName(&path, QString(), kIniFilter);
    if (path.isEmpty())
        return;
    LogUser(ReadFromFile(path, true) == 0 ? QStringLiteral("Import IMEI Done") : QStringLiteral("Import IMEI Failed"));
}

void CImeiForm::on_m_btnExport_clicked()
{
    if (m_jobGate.IsRunning())
        return;
    QString path;
    CFileDialogMan dialog;
    dialog.GetSaveFileName(&path, QString(), kIniFilter);
    if (path.isEmpty()) {
        qCDebug(lcImeiWriter) << "on_m_btnExport_clicked: filePath is empty";
        return;
    }
    LogUser(WriteToFile(path, true) == 0 ? QStringLiteral("Export IMEI Done") : QStringLiteral("Export IMEI Failed"));
}

int CImeiForm::ReadFromFile(QString path, bool showSuccess)
{
    TIniFile file(path.toStdWString().c_str());
    if (!file.LoadFile())
        return EQuilAppStatusCode_File_OperateFailed;
    if (!file.SectionExists(kSection))
        return EQuilAppStatusCode_File_SectionNonExist;

    // A file the user imports with more SIMs than the target has records would lose the rest
    // without a word: it is refused whole. (The window's own settings keep what an earlier
    // handset with more records had, and fill what fits.)
    for (int row = m_imeiTable->rowCount(); showSuccess && row < kMaxSimRows; ++row) {
        const QByteArray key = KeyOf(row);
        if (file.KeyExists(kSection, key.constData()) && !file.ReadString(kSection, key.constData(), "").empty()) {
            SetErrorStatus(QStringLiteral("The file holds the IMEI of SIM%1; the target has %2 IMEI records")
                               .arg(QString::number(row + 1), QString::number(m_imeiTable->rowCount())));
            return 1;
        }
    }
    CGeneralCore* core = CGeneralCore::GetInstance();
    core->TriggerResetAction();
    m_statusLabel->clear();
    ClearImeiCells();
    qCDebug(lcImeiWriter) << "Read IMEI from file start";
    bool formatError = false;
    bool checksumError = false;
    for (int row = 0; row < m_imeiTable->rowCount() && row < kMaxSimRows; ++row) {
        const QByteArray key = KeyOf(row);
        if (!file.KeyExists(kSection, key.constData()))
            continue;
        const QString value = QString::fromStdString(file.ReadString(kSection, key.constData(), ""));
        qCDebug(lcImeiWriter).noquote() << QStringLiteral("Read IMEI from file. Composed IMEI: %1, len: %2")
                                  .arg(value, QString::number(value.size()));
        QString imei;
        QString checksumInFile;
        QString checksum;
        const ParseResult result = ParseComposedImeiString(value, imei, checksumInFile, checksum);
        qCDebug(lcImeiWriter).noquote() << QStringLiteral("Parse ComposedImeiString: IMEI(%1), checksumInFile(%2)")
                                  .arg(imei, checksumInFile);
        qCDebug(lcImeiWriter).noquote() << QStringLiteral("parse result: ") + QString::number(result);
        SetImeiCellText(row, 1, imei);
        SetCellText(row, 2, checksumInFile.isEmpty() ? checksum : checksumInFile);
        SetCellColour(row, 1, Qt::black);
        SetCellColour(row, 2, Qt::black);
        if (result == CheckDigitQueryFailed) {
            ReportCheckDigitQueryFailed(row);
            return 1;
        }
        if (result == ImeiFormatIncorrect) {
            SetCellColour(row, 1, Qt::red);
            formatError = true;
        } else if (result == ChecksumIncorrect) {
            SetCellColour(row, 2, Qt::red);
            SetErrorStatus(QStringLiteral("Checksum is not correct"));
            checksumError = true;
        }
    }
    if (formatError) {
        m_statusLabel->setText(QStringLiteral("<FONT COLOR='red'>IMEI format is wrong</FONT>"));
        return 1;
    }
    if (checksumError) {
        if (!AskCorrectChecksum())
            return 0;
        m_statusLabel->clear();
        for (int row = 0; row < m_imeiTable->rowCount(); ++row) {
            const QString imei = GetImeiCellText(row, 1);
            // A row without an IMEI has no check digit to correct: it stays empty.
            QString digit;
            if (!imei.isEmpty() && !CheckDigitOf(imei, &digit)) {
                ReportCheckDigitQueryFailed(row);
                return 1;
            }
            SetCellText(row, 2, digit);
            SetCellColour(row, 2, Qt::black);
        }
    }
    if (showSuccess)
        SetStatus(QStringLiteral("Import IMEI from INI Successfully"));
    qCDebug(lcImeiWriter) << "Read IMEI from file end";
    return 0;
}

int CImeiForm::WriteToFile(QString path, bool showSuccess)
{
    const std::unique_ptr<TIniFile> file = ProductSupport::OpenExportFile(path);
    bool isWritten = file != nullptr;
    for (int row = 0; isWritten && row < m_imeiTable->rowCount() && row < kMaxSimRows; ++row) {
        const QString value = GetImeiCellText(row, 1) + CellText(row, 2);
        isWritten = file->WriteString(kSection, KeyOf(row).constData(), value.toStdString().c_str());
    }
    isWritten = isWritten && file->SaveFile();
    if (!isWritten) {
        // The settings file is shared with the other tools: one it cannot read whole stays as it is.
        const QString detail = QStringLiteral("Saving to %1 failed: the file cannot be read whole or written; it was "
                                              "left as it is.")
                                   .arg(path);
        qCDebug(lcImeiWriter).noquote() << detail;
        m_statusLabel->setText(QStringLiteral("<FONT COLOR='red'>Export failed</FONT>") +
                               (showSuccess ? QString() : QStringLiteral("<br><FONT COLOR='red'>") + detail.toHtmlEscaped() +
                                                              QStringLiteral("</FONT>")));
        return 1;
    }
    if (showSuccess)
        SetStatus(QStringLiteral("Export successfully"));
    return 0;
}
