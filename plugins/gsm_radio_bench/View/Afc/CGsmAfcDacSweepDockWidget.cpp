#include "View/Afc/CGsmAfcDacSweepDockWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmLogging.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/CFileDialogMan.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "framework/WidgetBinderTable.h"
#include "ui_GsmAfcDacSweepDockWidget.h"

namespace {

const QString GsmSweepkTitle = QStringLiteral("AFC DAC Sweep");
const QString GsmSweepkFinalMessage = QStringLiteral("Finish all AFC DAC sweep testing.");
const QString GsmSweepkTable = QStringLiteral("cmdIf_response_group1_memberProperty_afcDac");

}  // namespace

CGsmAfcDacSweepDockWidget::CGsmAfcDacSweepDockWidget(QWidget* parent)
    : CRadioBenchPage(parent, GsmSweepkTitle, GsmSweepkTitle, std::make_unique<CGsmRadioBenchCore>(),
                      PageForm<Ui::GsmAfcDacSweepForm>())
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

CGsmRadioBenchCore* CGsmAfcDacSweepDockWidget::SweepController() const
{
    return static_cast<CGsmRadioBenchCore*>(Controller());
}

void CGsmAfcDacSweepDockWidget::SetButtons(bool start, bool exportResult, bool stop)
{
    m_start->setEnabled(start);
    m_export->setEnabled(exportResult);
    m_stop->setEnabled(stop);
}

void CGsmAfcDacSweepDockWidget::DisableControls()
{
    SetButtons(false, false, false);
}

void CGsmAfcDacSweepDockWidget::EnableControls()
{
    // A sweep still running keeps Start off until its final answer; only its Stop comes back.
    if (m_isSweeping)
        SetButtons(false, false, !m_isStopAsked);
    else
        SetButtons(true, true, false);
}

void CGsmAfcDacSweepDockWidget::StopTest()
{
    if (m_stop->isEnabled())
        Stop();
}

void CGsmAfcDacSweepDockWidget::Start()
{
    qCDebug(lcGsmPages()).noquote() << "on_m_start_clicked";
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(true);
    m_isSweeping = true;
    m_isStopAsked = false;
    m_answers = connect(SweepController(), &CGsmRadioBenchCore::Signal_AfcDacSweepTestDone, this,
                        [this](SEachItemOperationResult result, std::string model) { SweepAnswer(result, model); });
    SweepController()->AfcDacSweepTestStart(BuildRequest());
}

void CGsmAfcDacSweepDockWidget::SweepAnswer(const SEachItemOperationResult& result, const std::string& model)
{
    qCDebug(lcGsmPages()).noquote() << "Slot_AfcDacSweepTestDone";
    SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    AppendWidget(DataModel());
    emit Signal_PluginIsBusy(false);
    const bool final = result.m_resultCode != 0 || result.m_message == GsmSweepkFinalMessage;
    if (!final) {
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

void CGsmAfcDacSweepDockWidget::Stop()
{
    m_isStopAsked = true;
    SweepController()->AfcDacSweepTestStop();
    // Export comes back at once; Start waits for the sweep's final answer, which follows before
    // its next DAC.
    SetButtons(false, true, false);
    emit Signal_PluginIsBusy(false);
}

QString CGsmAfcDacSweepDockWidget::ResultLogText(const QString& band, const QString& arfcn,
                                                 const QList<QStringList>& rows)
{
    const QString separator = QLatin1Char(' ') + QString(60, QLatin1Char('=')) + QLatin1Char(' ');
    QString text = QStringLiteral("Band = %1, ARFCN = %2\n").arg(band, arfcn);
    text += separator + QLatin1Char('\n');
    text += QStringLiteral("  AFC Dac       Freq. offset     Deviation    FCB ok number  \n");
    text += separator + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        const auto cell = [&row](int i, int width) { return (i < row.size() ? row.at(i) : QString()).rightJustified(width); };
        // Right-aligned in their widths; a longer text widens its field and is never cut.
        text += QStringLiteral("  ") + cell(0, 4) + QString(10, QLatin1Char(' ')) + cell(1, 5) +
                QString(11, QLatin1Char(' ')) + cell(2, 5) + QString(8, QLatin1Char(' ')) + cell(3, 5) +
                QStringLiteral("  \n");
    }
    return text;
}

bool CGsmAfcDacSweepDockWidget::WriteResultLog(const QString& path, const QString& text, QString* reason)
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

void CGsmAfcDacSweepDockWidget::Export()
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
    const bool stopOn = m_stop->isEnabled();
    const bool startOn = m_start->isEnabled();
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(true);
    auto* table = m_content->findChild<QTableWidget*>(GsmSweepkTable);
    QList<QStringList> rows;
    for (int r = 0; table != nullptr && r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << binding::TableCellText(table, r, c);
        rows << row;
    }
    const auto* band = m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_band"));
    const auto* arfcn = m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_arfcn"));
    const QString text = ResultLogText(band != nullptr ? band->currentText() : QString(),
                                       arfcn != nullptr ? arfcn->text() : QString(), rows);
    QString reason;
    const bool written = WriteResultLog(path, text, &reason);
    // A sweep still finishing keeps Start off.
    SetButtons(startOn, true, stopOn);
    emit Signal_PluginIsBusy(false);
    if (!written) {
        qCWarning(lcGsmPages()).noquote() << "AFC DAC sweep log" << path << reason;
        emit Signal_UpdateStatus(QStringLiteral("Open file failed"), 0);
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Open file failed"),
                            QStringLiteral("Save AFC sweep result to file failed."), QString(), QString(), -1);
        return;
    }
    emit Signal_UpdateStatus(QStringLiteral("Save the result to file successfully."), 0);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmAfcDacSweepDockWidget)
