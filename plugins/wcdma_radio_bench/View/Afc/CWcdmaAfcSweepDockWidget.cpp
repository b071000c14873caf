#include "View/Afc/CWcdmaAfcSweepDockWidget.h"

#include "framework/PageRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaLogging.h"
#include "framework/CFileDialogMan.h"
#include "framework/PageForm.h"
#include "ui_WcdmaAfcSweepDockWidget.h"

namespace {

const QString WcdmaSweepkTitle = QStringLiteral("AFC Sweep");
const QString WcdmaSweepkFinalMessage = QStringLiteral("Finish all AFC sweep testing.");
const QString WcdmaSweepkTable = QStringLiteral("cmdIf_response_group1_memberProperty_capID");

QString WcdmaSweepCellText(QTableWidget* table, int row, int column)
{
    if (auto* label = qobject_cast<QLabel*>(table->cellWidget(row, column)))
        return label->text();
    if (QTableWidgetItem* item = table->item(row, column))
        return item->text();
    return QString();
}

}  // namespace

CWcdmaAfcSweepDockWidget::CWcdmaAfcSweepDockWidget(QWidget* parent)
    : CRadioBenchPage(parent, WcdmaSweepkTitle, WcdmaSweepkTitle, std::make_unique<CWcdmaRadioBenchCore>(),
                      PageForm<Ui::WcdmaAfcSweepForm>())
{
    SetControls(EControls::Buttons);
    m_start = m_content->findChild<QAbstractButton*>(QStringLiteral("m_start"));
    m_stop = m_content->findChild<QAbstractButton*>(QStringLiteral("m_stop"));
    m_export = m_content->findChild<QAbstractButton*>(QStringLiteral("m_btnSaveToFile"));
    connect(m_start, &QAbstractButton::clicked, this, [this] { Start(); });
    connect(m_stop, &QAbstractButton::clicked, this, [this] { Stop(); });
    connect(m_export, &QAbstractButton::clicked, this, [this] { Export(); });
    SetButtons(true, true, false);
}

CWcdmaRadioBenchCore* CWcdmaAfcSweepDockWidget::SweepController() const
{
    return static_cast<CWcdmaRadioBenchCore*>(Controller());
}

void CWcdmaAfcSweepDockWidget::SetButtons(bool start, bool exportResult, bool stop)
{
    m_start->setEnabled(start);
    m_export->setEnabled(exportResult);
    m_stop->setEnabled(stop);
}

void CWcdmaAfcSweepDockWidget::DisableControls()
{
    SetButtons(false, false, false);
}

void CWcdmaAfcSweepDockWidget::EnableControls()
{
    // A sweep still running keeps Start off; only its Stop comes back.
    if (m_isSweeping)
        SetButtons(false, false, !m_isStopAsked);
    else
        SetButtons(true, true, false);
}

void CWcdmaAfcSweepDockWidget::StopTest()
{
    if (m_stop->isEnabled())
        Stop();
}

void CWcdmaAfcSweepDockWidget::Start()
{
    qCDebug(lcWcdmaPages).noquote() << "on_m_start_clicked";
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(true);
    m_isSweeping = true;
    m_isStopAsked = false;
    m_answers = connect(SweepController(), &CWcdmaRadioBenchCore::Signal_AfcSweepTestDone, this,
                        [this](SEachItemOperationResult result, std::string model) { SweepAnswer(result, model); });
    SweepController()->AfcSweepTestStart(BuildRequest());
}

void CWcdmaAfcSweepDockWidget::SweepAnswer(const SEachItemOperationResult& result, const std::string& model)
{
    qCDebug(lcWcdmaPages).noquote() << "Slot_AfcSweepTestDone";
    SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    AppendWidget(DataModel());
    emit Signal_PluginIsBusy(false);
    const bool final = result.m_resultCode != 0 || result.m_message == WcdmaSweepkFinalMessage;
    if (!final) {
        // Progress: Stop is on while the sweep runs, unless a stop was asked already.
        if (!m_isStopAsked)
            m_stop->setEnabled(true);
        emit Signal_UpdateStatus(result.m_message + QStringLiteral(". Keep testing..."), 0);
        return;
    }
    disconnect(m_answers);
    m_isSweeping = false;
    SetButtons(true, true, false);
    if (result.m_resultCode == 0 || result.m_resultCode == EQuilAppStatusCode_General_StoppedByUser) {
        emit Signal_UpdateStatus(result.m_message, 0);
        return;
    }
    emit Signal_UpdateStatus(QStringLiteral("AFC DAC sweep failed."), 0);
    ShowErrorMessageBox(result, QStringLiteral("AFC DAC sweep failed"));
}

void CWcdmaAfcSweepDockWidget::Stop()
{
    emit Signal_PluginIsBusy(true);
    m_isStopAsked = true;
    SweepController()->AfcSweepTestStop();
    // Start waits for the sweep's final answer, which follows before its next point.
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(false);
}

QString CWcdmaAfcSweepDockWidget::ResultLogText(const QString& band, const QString& uarfcn,
                                                const QList<QStringList>& rows)
{
    const QString separator = QLatin1Char(' ') + QString(59, QLatin1Char('=')) + QLatin1Char(' ');
    QString text = QStringLiteral(" Band = %1, UARFCN = %2\n").arg(band, uarfcn);
    text += separator + QLatin1Char('\n');
    text += QStringLiteral("  Cap ID       AFC DAC         Freq. offset  \n");
    text += separator + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        const auto cell = [&row](int i) { return i < row.size() ? row.at(i) : QString(); };
        // Right-aligned in their widths; a longer text widens its field and is never cut.
        text += QStringLiteral("  ") + cell(0).rightJustified(4) + QString(10, QLatin1Char(' ')) +
                cell(1).rightJustified(5) + QString(11, QLatin1Char(' ')) + cell(2).rightJustified(5) +
                QStringLiteral("  \n");
    }
    return text;
}

bool CWcdmaAfcSweepDockWidget::WriteResultLog(const QString& path, const QString& text, QString* reason)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        *reason = QStringLiteral("not a regular file");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *reason = file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

void CWcdmaAfcSweepDockWidget::Export()
{
    QString path;
    CFileDialogMan dialog;
    dialog.GetSaveFileName(&path, QString(), QStringLiteral("Output result file (*.log)|*.log"));
    if (path.isEmpty()) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("Save file"),
                            QStringLiteral("Please set up the file to save..."), QString(), QString(), -1);
        return;
    }
    emit Signal_UpdateStatus(QStringLiteral("Save the result to file...."), 0);
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(true);
    auto* table = m_content->findChild<QTableWidget*>(WcdmaSweepkTable);
    QList<QStringList> rows;
    for (int r = 0; table != nullptr && r < table->rowCount(); ++r)
        rows << QStringList{WcdmaSweepCellText(table, r, 0), WcdmaSweepCellText(table, r, 1), WcdmaSweepCellText(table, r, 2)};
    const auto* band = m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_band"));
    const auto* uarfcn = m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_dlFreq"));
    const QString text = ResultLogText(band != nullptr ? band->currentText() : QString(),
                                       uarfcn != nullptr ? uarfcn->text() : QString(), rows);
    QString reason;
    const bool written = WriteResultLog(path, text, &reason);
    SetButtons(true, true, false);
    emit Signal_PluginIsBusy(false);
    if (!written) {
        qCWarning(lcWcdmaPages).noquote() << "AFC sweep log" << path << reason;
        emit Signal_UpdateStatus(QStringLiteral("Open file failed"), 0);
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Open file failed"),
                            QStringLiteral("Save AFC sweep result to file failed."), QString(), QString(), -1);
        return;
    }
    emit Signal_UpdateStatus(QStringLiteral("Save the result to file successfully."), 0);
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaAfcSweepDockWidget)
