#include "View/CMeidForm.h"
#include "MeidWriterLogging.h"

#include "common/TIniFile.h"
#include "cores/CC2kCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/gui/ProductSupportWidgets.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSpacerItem>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrentRun>

namespace {

const QStringList kMeidItems = {QStringLiteral("MEID")};
const QString kIniFilter = QStringLiteral("INI files(*.ini);;All files(*.*)");
constexpr int kMeidLength = 14;
constexpr int kEsnLength = 8;

}  // namespace

CMeidForm::CMeidForm(QWidget* parent) : QMainWindow(parent)
{
    BuildWidgets();
    m_statusLabel = ProductSupport::MakeStatusLabel(this, &m_statusBar);
    m_statusBar->setFont(QFont(QStringLiteral("Arial")));
    m_statusBar->setContentsMargins(10, 0, 10, 5);

    qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
    qRegisterMetaType<QVector<SEachItemOperationResult>>("QVector<SEachItemOperationResult>");
    CC2kCore* core = CC2kCore::GetInstance();
    connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this, &CMeidForm::Slot_DownloadToFlashDone);
    connect(core, &IRfCoreCalDataOperation::Signal_UploadFromFlashDone, this, &CMeidForm::Slot_UploadFromFlashDone);

    const struct {
        const char* keys;
        void (CMeidForm::*slot)();
    } shortcuts[] = {{"Ctrl+L", &CMeidForm::on_m_btnImport_clicked},
                     {"Ctrl+S", &CMeidForm::on_m_btnExport_clicked},
                     {"Ctrl+U", &CMeidForm::on_m_btnRead_clicked},
                     {"Ctrl+D", &CMeidForm::on_m_btnWrite_clicked}};
    for (const auto& shortcut : shortcuts)
        connect(new QShortcut(QKeySequence(QLatin1String(shortcut.keys)), this), &QShortcut::activated, this,
                shortcut.slot);
    QMetaObject::connectSlotsByName(this);
}

CMeidForm::~CMeidForm()
{
    m_future.waitForFinished();
}

void CMeidForm::BuildWidgets()
{
    setObjectName(QStringLiteral("CMeidForm"));
    resize(459, 176);
    QFont windowFont = font();
    windowFont.setFamily(QStringLiteral("Arial"));
    setFont(windowFont);
    setWindowTitle(QStringLiteral("C2K MEID Writer"));

    QHBoxLayout* buttons = nullptr;
    QVBoxLayout* verticalLayout = ProductSupport::MakeCentralWithButtonBar(this, &buttons);
    QWidget* central = centralWidget();
    const struct {
        QToolButton** button;
        const char* name;
        const char* text;
        const char* tip;
        const char* icon;
    } bar[] = {{&m_btnImport, "m_btnImport", "&Import", "Import from file", ":/Icon/import.png"},
               {&m_btnExport, "m_btnExport", "&Export", "Export to file", ":/Icon/export.png"},
               {&m_btnRead, "m_btnRead", "&Read", "Read from target", ":/Icon/read.png"},
               {&m_btnWrite, "m_btnWrite", "&Write", "Write to target", ":/Icon/write.png"}};
    for (const auto& entry : bar) {
        *entry.button = ProductSupport::MakeToolButton(buttons->parentWidget(), entry.name, QLatin1String(entry.text),
                                                       QLatin1String(entry.tip), QLatin1String(entry.icon),
                                                       QSize(70, 30));
        (*entry.button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttons->addWidget(*entry.button);
    }
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* meidFrame = new QFrame(central);
    meidFrame->setObjectName(QStringLiteral("meidFrame"));
    meidFrame->setFrameShape(QFrame::NoFrame);
    meidFrame->setFrameShadow(QFrame::Plain);
    meidFrame->setStyleSheet(QStringLiteral("#meidFrame {background-color: #a5a4a4;}"));
    auto* frameLayout = new QVBoxLayout(meidFrame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    frameLayout->setSpacing(5);
    frameLayout->setContentsMargins(10, 15, 10, 5);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    QMargins gridMargins = grid->contentsMargins();
    gridMargins.setRight(0);
    grid->setContentsMargins(gridMargins);
    auto* meidCaption = new QLabel(QStringLiteral("MEID"), meidFrame);
    meidCaption->setObjectName(QStringLiteral("label"));
    auto* esnCaption = new QLabel(QStringLiteral("ESN (Read Only)"), meidFrame);
    esnCaption->setObjectName(QStringLiteral("label_2"));
    m_meid = new QLineEdit(meidFrame);
    m_meid->setObjectName(QStringLiteral("m_meid"));
    m_meid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_esn = new QLabel(meidFrame);
    m_esn->setObjectName(QStringLiteral("m_esn"));
    m_esn->setFrameShape(QFrame::Box);
    m_esn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(meidCaption, 0, 0);
    grid->addWidget(esnCaption, 0, 2);
    grid->addWidget(m_meid, 1, 0);
    grid->addWidget(m_esn, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 4);
    frameLayout->addLayout(grid);
    verticalLayout->addWidget(meidFrame);
}

bool CMeidForm::IsMeidSupported(QString& reason)
{
    const SRatSupportStatus status = CC2kCore::GetInstance()->GetRatSupportStatus();
    if (status.m_status == ERatSupportStatus_Supported) {
        reason.clear();
        return true;
    }
    reason = status.m_reason;
    return false;
}

void CMeidForm::Reset()
{
    CC2kCore::GetInstance()->TriggerResetAction();
    m_statusLabel->clear();
    m_meid->clear();
    m_esn->clear();
}

void CMeidForm::DisableControls()
{
    m_jobGate.HostDisable();
}

void CMeidForm::EnableControls()
{
    m_jobGate.HostEnable();
}

void CMeidForm::ApplyControls(bool enabled)
{
    for (QToolButton* button : {m_btnRead, m_btnWrite, m_btnImport, m_btnExport})
        button->setEnabled(enabled);
}

void CMeidForm::SetErrorStatus(const QString& text)
{
    m_statusLabel->setText(ProductSupport::RedText(text));
}

void CMeidForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit Signal_PluginIsActivated(true);
}

void CMeidForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    emit Signal_PluginIsActivated(false);
}

bool CMeidForm::IsValidMeid(QString text)
{
    if (text.size() != kMeidLength && text.size() != kMeidLength + 1)
        return false;
    for (const QChar c : text) {
        const bool isHex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        if (!isHex)
            return false;
    }
    return true;
}

void CMeidForm::on_m_btnImport_clicked()
{
    if (m_jobGate.IsRunning())
        return;
    m_statusLabel->clear();
    QString path;
    CFileDialogMan dialog;
    dialog.GetOpenFileName(&path, QString(), kIniFilter);
    if (path.isEmpty()) {
        qCDebug(lcMeidWriter) << "on_m_btnImport_clicked: filePath is empty";
        return;
    }
    m_meid->clear();
    m_esn->clear();
    ReadFromFile(path);
}

int CMeidForm::ReadFromFile(QString path)
{
    TIniFile file(path.toStdWString().c_str());
    qCDebug(lcMeidWriter) << "Read MEID from file start";
    if (!file.SectionExists(kSection)) {
        SetErrorStatus(QStringLiteral("[C2K MEID] section is not exist"));
        return -1;
    }
    // A MEID that cannot be written as it is stays visible as a warning after the import.
    QString warning;
    if (file.KeyExists(kSection, "MEID")) {
        const QString meid = QString::fromStdString(file.ReadString(kSection, "MEID", ""));
        qCDebug(lcMeidWriter).noquote() << QStringLiteral("Read MEID from file. MEID: %1, len: %2")
                                  .arg(meid, QString::number(meid.size()));
        if (meid.size() == kMeidLength + 1) {
            qCDebug(lcMeidWriter).noquote() << QStringLiteral("MEID(%1) includes MEID(%2) and checksum(%3)")
                                      .arg(meid, meid.left(kMeidLength), meid.right(1));
        } else if (meid.isEmpty()) {
            qCDebug(lcMeidWriter) << "MEID is empty";
        } else if (meid.size() != kMeidLength) {
            qCDebug(lcMeidWriter) << "MEID format is not correct";
            warning = QStringLiteral("MEID format is not correct");
        }
        m_meid->setText(meid);
    } else {
        warning = QStringLiteral("[C2K MEID] MEID value is not exist");
    }
    if (file.KeyExists(kSection, "ESN")) {
        const QString esn = QString::fromStdString(file.ReadString(kSection, "ESN", ""));
        qCDebug(lcMeidWriter).noquote() << QStringLiteral("Read ESN from file. ESN: %1, len: %2")
                                  .arg(esn, QString::number(esn.size()));
        if (esn.isEmpty())
            qCDebug(lcMeidWriter) << "ESN is empty";
        else if (esn.size() != kEsnLength)
            qCDebug(lcMeidWriter) << "ESN format is not correct";
        m_esn->setText(esn);
    }
    qCDebug(lcMeidWriter) << "Read MEID from file end";
    if (warning.isEmpty())
        m_statusLabel->setText(QStringLiteral("Import MEID successfully"));
    else
        SetErrorStatus(warning);
    return 0;
}

void CMeidForm::on_m_btnExport_clicked()
{
    if (m_jobGate.IsRunning())
        return;
    m_statusLabel->clear();
    QString path;
    CFileDialogMan dialog;
    dialog.GetSaveFileName(&path, QString(), kIniFilter);
    if (path.isEmpty()) {
        qCDebug(lcMeidWriter) << "on_m_btnExport_clicked: filePath is empty";
        return;
    }
    WriteToFile(path);
}

int CMeidForm::WriteToFile(QString path)
{
    const std::unique_ptr<TIniFile> file = ProductSupport::OpenExportFile(path);
    const bool isWritten = file && file->WriteString(kSection, "MEID", m_meid->text().toStdString().c_str()) &&
                           file->WriteString(kSection, "ESN", m_esn->text().toStdString().c_str()) && file->SaveFile();
    if (!isWritten) {
        // Reporting success for a file that was not written would lose the pair.
        SetErrorStatus(QStringLiteral("Export MEID failed"));
        return -1;
    }
    m_statusLabel->setText(QStringLiteral("Export MEID successfully"));
    return 0;
}

void CMeidForm::on_m_btnRead_clicked()
{
    if (!m_jobGate.Begin())
        return;
    emit Signal_PluginIsBusy(true);
    m_statusLabel->clear();
    m_meid->clear();
    m_esn->clear();
    m_future = QtConcurrent::run([this] { ReadMeidJob(); });
}

void CMeidForm::ReadMeidJob()
{
    CC2kCore::GetInstance()->UploadFromFlashStart(kMeidItems);
}

void CMeidForm::WriteMeidJob()
{
    CC2kCore::GetInstance()->DownloadToFlashStart(kMeidItems);
}

void CMeidForm::Slot_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    if (!m_jobGate.IsRunning()) {
        qCDebug(lcMeidWriter) << "Slot_UploadFromFlashDone: no read of this window is under way";
        return;
    }
    const SEachItemOperationResult first = itemResult.value(0);
    ProductSupport::LogItemDone("Slot_UploadFromFlashDone", isAllSuccess, itemResult);
    emit Signal_PluginIsBusy(false);
    if (isAllSuccess && !itemResult.isEmpty()) {
        QString meid;
        QString esn;
        CC2kCore::GetInstance()->GetMeidValue(meid, esn);
        qCDebug(lcMeidWriter).noquote() << QStringLiteral("Get MEID Value: meid:") + meid + QStringLiteral(", esn:") + esn;
        m_meid->setText(meid);
        m_esn->setText(esn);
        m_statusLabel->setText(QStringLiteral("Read MEID from target successfully"));
    } else {
        SetErrorStatus(QStringLiteral("Read MEID from target failed, ") + first.m_message);
    }
    m_jobGate.End();
}

void CMeidForm::on_m_btnWrite_clicked()
{
    if (!m_jobGate.Begin())
        return;
    emit Signal_PluginIsBusy(true);
    m_statusLabel->clear();
    if (!IsValidMeid(m_meid->text())) {
        SetErrorStatus(QStringLiteral("Invalid MEID, should be 14~15 characters in [0-9,A-F,a-f]"));
        m_jobGate.End();
        emit Signal_PluginIsBusy(false);
        return;
    }
    if (CC2kCore::GetInstance()->SetMeidValue(m_meid->text()) != 0) {
        const QString reason = CC2kCore::GetInstance()->GetLastMessage();
        SetErrorStatus(QStringLiteral("Set MEID value failed") +
                       (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
        m_jobGate.End();
        emit Signal_PluginIsBusy(false);
        return;
    }
    m_future = QtConcurrent::run([this] { WriteMeidJob(); });
}

void CMeidForm::Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult)
{
    if (!m_jobGate.IsRunning()) {
        qCDebug(lcMeidWriter) << "Slot_DownloadToFlashDone: no write of this window is under way";
        return;
    }
    const SEachItemOperationResult first = itemResult.value(0);
    ProductSupport::LogItemDone("Slot_DownloadToFlashDone", isAllSuccess, itemResult);
    emit Signal_PluginIsBusy(false);
    if (isAllSuccess && !itemResult.isEmpty())
        m_statusLabel->setText(QStringLiteral("Write MEID to target successfully"));
    else
        SetErrorStatus(QStringLiteral("Write MEID to target failed, ") + first.m_message);
    m_jobGate.End();
}

void CMeidForm::Slot_MeidDataCommitted(QWidget* editor)
{
    qCDebug(lcMeidWriter) << "CMeidForm::Slot_MeidDataCommitted";
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    const QString text = lineEdit ? lineEdit->text() : QString();
    if (IsValidMeid(text)) {
        qCDebug(lcMeidWriter).noquote() << QStringLiteral("Valid MEID: ") + text;
        m_meid->setStyleSheet(QStringLiteral("color:black"));
        m_statusLabel->clear();
    } else {
        qCDebug(lcMeidWriter).noquote() << QStringLiteral("Invalid MEID: ") + text;
        m_meid->setStyleSheet(QStringLiteral("color:red"));
    }
}
