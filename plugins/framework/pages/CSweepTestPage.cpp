#include "framework/pages/CSweepTestPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>

#include "common/AtomicFileWrite.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/FrameworkLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"

CSweepTestPage::CSweepTestPage(QWidget* parent, const SDeclaration& declaration,
                               std::unique_ptr<CRadioBenchCore> controller, QWidget* content)
    : CRadioBenchPage(parent, declaration.title, declaration.pageName, std::move(controller), content),
      m_declaration(declaration)
{
    SetControls(EControls::Buttons);
    m_start = m_content->findChild<QAbstractButton*>(QStringLiteral("m_start"));
    m_stop = m_content->findChild<QAbstractButton*>(QStringLiteral("m_stop"));
    m_export = m_content->findChild<QAbstractButton*>(QStringLiteral("m_btnSaveToFile"));
    connect(m_start, &QAbstractButton::clicked, this, [this] { Start(); });
    connect(m_stop, &QAbstractButton::clicked, this, [this] { Stop(); });
    connect(m_export, &QAbstractButton::clicked, this, [this] { Export(); });
    SetButtons(true, true, false);
    if (m_declaration.tableTakesTheRoom)
        connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, [this] { LetTheTableTakeTheRoom(); });
}

void CSweepTestPage::LetTheTableTakeTheRoom()
{
    // The binding fixes a result table at the size of a few rows; the rows of a long sweep
    // (and a "Target cnf != OK" cell) need the page's room.
    auto* table = m_content->findChild<QTableWidget*>(m_declaration.table);
    if (table == nullptr)
        return;
    table->setMinimumSize(0, table->minimumHeight());
    table->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->horizontalHeader()->setStretchLastSection(true);
}

void CSweepTestPage::SetButtons(bool start, bool exportResult, bool stop)
{
    m_start->setEnabled(start);
    m_export->setEnabled(exportResult);
    m_stop->setEnabled(stop);
}

void CSweepTestPage::DisableControls()
{
    SetButtons(false, false, false);
}

void CSweepTestPage::EnableControls()
{
    // A sweep still running keeps Start off until its final answer; only its Stop comes back.
    if (m_isSweeping)
        SetButtons(false, m_isStopAsked && m_declaration.exportsWhileStopping, !m_isStopAsked);
    else
        SetButtons(true, true, false);
}

void CSweepTestPage::StopTest()
{
    // Left before the sweep's first answer: it ends at that answer, as Stop would have then.
    if (!m_isSweeping || m_isStopAsked)
        return;
    if (m_hasAnswered)
        Stop();
    else
        m_isStopWanted = true;
}

bool CSweepTestPage::IsTestUnderway() const
{
    return CRadioBenchPage::IsTestUnderway() || m_isSweeping;
}

void CSweepTestPage::Start()
{
    qCDebug(lcFrameworkShell()).noquote() << m_declaration.startRecord;
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(true);
    m_isSweeping = true;
    m_isStopAsked = false;
    m_isStopWanted = false;
    m_hasAnswered = false;
    if (m_declaration.startsEmpty) {
        // The rows go at the click, not with the start notice: a handset that answers fast has
        // its notice and first points shown in one turn (LatestProgressPost), and the notice's
        // empty table alone would never be shown.
        QJsonObject emptied = DataModel();
        TakeReportRows(emptied);
        SetDataModel(emptied);
        AppendWidget(DataModel());
        if (m_declaration.tableTakesTheRoom)
            LetTheTableTakeTheRoom();
    }
    RequestSweepStart(BuildRequest());
}

void CSweepTestPage::SweepAnswer(const SEachItemOperationResult& result, const std::string& model)
{
    if (!m_isSweeping)
        return;
    qCDebug(lcFrameworkShell()).noquote() << m_declaration.answerRecord;
    // A step whose model a later answer of the same turn brings (the controller's answers of a
    // long loop) shows only its status.
    if (!model.empty()) {
        // The answer holds the rows since the answer before (LatestProgressPost): they go below
        // the rows shown, and the page's model keeps none of them.
        QJsonObject answer = ModelObjectOfText(model);
        AppendReportRows(answer);
        SetDataModel(answer);
        if (m_declaration.tableTakesTheRoom)
            LetTheTableTakeTheRoom();
    }
    m_hasAnswered = true;
    const bool final = result.m_resultCode != 0 || result.m_message == m_declaration.finalMessage;
    if (!final && m_isStopWanted && !m_isStopAsked) {
        m_isStopWanted = false;
        emit Signal_UpdateStatus(result.m_message + QStringLiteral(". Keep testing..."), 0);
        Stop();
        return;
    }
    if (!final) {
        // Progress: Stop is on while the sweep runs, unless a stop was asked already.
        if (!m_isStopAsked)
            m_stop->setEnabled(true);
        emit Signal_UpdateStatus(result.m_message + QStringLiteral(". Keep testing..."), 0);
        return;
    }
    m_isSweeping = false;
    SetButtons(true, true, false);
    emit Signal_PluginIsBusy(false);
    if (result.m_resultCode == 0 || result.m_resultCode == EQuilAppStatusCode_General_StoppedByUser) {
        emit Signal_UpdateStatus(result.m_message, 0);
        return;
    }
    emit Signal_UpdateStatus(m_declaration.failedText, 0);
    QString title = m_declaration.failedText;
    if (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    ShowErrorMessageBox(result, title);
}

void CSweepTestPage::Stop()
{
    m_isStopAsked = true;
    RequestSweepStop();
    // Start waits for the sweep's final answer, which follows before its next step.
    SetButtons(false, m_declaration.exportsWhileStopping, false);
}

bool CSweepTestPage::WriteResultLog(const QString& path, const QString& text, QString* reason)
{
    // Through the atomic writer: a link planted at the path is replaced rather than followed, and
    // a disk that fills up keeps the earlier log instead of leaving an empty one behind success.
    return QuilWriteFileAtomically(path, text.toUtf8(), reason);
}

void CSweepTestPage::Export()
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
    const bool startOn = m_start->isEnabled();
    const bool stopOn = m_stop->isEnabled();
    SetButtons(false, false, false);
    emit Signal_PluginIsBusy(true);
    auto* table = m_content->findChild<QTableWidget*>(m_declaration.table);
    QList<QStringList> rows;
    for (int r = 0; table != nullptr && r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << binding::TableCellText(table, r, c);
        rows << row;
    }
    const auto* band = m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_band"));
    const auto* channel = m_content->findChild<QSpinBox*>(m_declaration.channel);
    const QString text = LogText(band != nullptr ? band->currentText() : QString(),
                                 channel != nullptr ? channel->text() : QString(), rows);
    QString reason;
    const bool written = WriteResultLog(path, text, &reason);
    // A sweep still finishing keeps Start off.
    SetButtons(startOn, true, stopOn);
    // An export while a stopped sweep finishes leaves the page busy until its final answer.
    emit Signal_PluginIsBusy(m_isSweeping);
    if (!written) {
        qCWarning(lcFrameworkShell()).noquote() << "Sweep log" << path << reason;
        emit Signal_UpdateStatus(QStringLiteral("Open file failed"), 0);
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Open file failed"),
                            QStringLiteral("Save AFC sweep result to file failed."), QString(), QString(), -1);
        return;
    }
    emit Signal_UpdateStatus(QStringLiteral("Save the result to file successfully."), 0);
}
