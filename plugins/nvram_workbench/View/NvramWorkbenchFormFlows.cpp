// The NVRAM workbench's flows: read through the core's queue, write all modifications, export
// and import of ".nvData" files, and the stress test when the build carries one.
#include "View/NvramWorkbenchForm.h"
#include "View/NvramWorkbenchFormUi.h"

#include <QStatusBar>
#include <QtConcurrentRun>

namespace {

const char kNvDataFilter[] = "NVRAM Data File (*.nvData)|*.nvData";
const char kNvDataSuffix[] = ".nvData";
const char kTitle[] = "NVRAM Workbench";

}  // namespace

void NvramWorkbenchForm::RunJob(std::function<void()> job)
{
    // Locked now, not when the job's own lock arrives: a second click meanwhile would start a
    // second job on the same tree. The job unlocks the window when it ends.
    Slot_LockUI(true);
    for (int i = m_jobs.size() - 1; i >= 0; --i) {
        if (m_jobs.at(i).isFinished())
            m_jobs.removeAt(i);
    }
    m_jobs.append(QtConcurrent::run(QThreadPool::globalInstance(), std::move(job)));
}

void NvramWorkbenchForm::StartRecordRead(bool force)
{
    if (m_curLid == nullptr)
        return;
    m_core.QueueRecordRead(m_curLid, m_curRecIndex, force);
}

void NvramWorkbenchForm::on_pushButtonRead_clicked()
{
    if (m_curRecItem == nullptr) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Info, kTitle, QStringLiteral("You have not chosen the record to read."),
                            QStringLiteral("Please click on one record first."), QString());
        return;
    }
    if (m_core.IsFieldModified(m_curLid, m_curRecIndex, m_core.GetRecordRoot(m_curLid, m_curRecIndex))) {
        const auto answer = m_msgBox.ShowInteractiveMsgBox(
            EMessageBoxType_Question, kTitle,
            QStringLiteral("This record has been modified. Do you still want to read this record?"),
            QStringLiteral("The modifications will be discarded."), QString(), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    StartRecordRead(true);
}

void NvramWorkbenchForm::Slot_ReadNvramEnd(NvramTreeLid* pLid, int recIdx)
{
    // The read cleared the record's marks itself, before it returned: clearing them here would
    // also drop what an import set after the read.
    NvramWorkbenchCore::UpdateModifiedFlag(pLid);
    if (pLid == m_curLid && recIdx >= 0 && recIdx < m_ui->recTree->topLevelItemCount())
        RefreshRow(m_ui->recTree->topLevelItem(recIdx), pLid, recIdx, nullptr);
}

void NvramWorkbenchForm::on_pushButtonWrite_clicked()
{
    // On the pool: the target's answers may take long, and the window stays painted meanwhile
    // (the core locks it for the whole write).
    CloseCellEditor();
    RunJob([this] { m_core.WriteAllModifications(); });
}

void NvramWorkbenchForm::Slot_WriteAllEnd(bool isOk, int count)
{
    if (!isOk) {
        statusBar()->showMessage(QStringLiteral("Failed to write all modifications."));
        RefreshAfterChange();
        return;
    }
    if (count == 0) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Info, kTitle, QStringLiteral("No record has been modified."), QString(),
                            QString());
        return;
    }
    statusBar()->showMessage(QString::number(count) + QStringLiteral(" modification") +
                             (count == 1 ? QStringLiteral(" has") : QStringLiteral("s have")) +
                             QStringLiteral(" been written."));
    RefreshAfterChange();
}

void NvramWorkbenchForm::RefreshAfterChange()
{
    Slot_UpdateLidTreeModifiedColor();
    if (m_curLid) {
        for (int i = 0; i < m_ui->recTree->topLevelItemCount(); ++i) {
            if (i < static_cast<int>(m_curLid->m_records.size()) && m_curLid->m_records[static_cast<std::size_t>(i)]->m_buffer)
                RefreshRow(m_ui->recTree->topLevelItem(i), m_curLid, i, nullptr);
        }
    }
    RefreshCheckStates();
    RunLidFilter();
}

void NvramWorkbenchForm::on_pushButtonExport_clicked()
{
    if (NvramWorkbenchCore::GetSelectedRecordCount() == 0) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Info, kTitle,
                            QStringLiteral("No item has been selected. Please select at least one record to export."),
                            QStringLiteral("Press \"Select\" button to display the checkbox for each item."), QString());
        return;
    }
    QString path;
    m_fileDialogMan.GetSaveFileName(&path, QString(), QString::fromLatin1(kNvDataFilter));
    if (path.isEmpty())
        return;
    // The import chooser lists only ".nvData" files, so a name typed without it gets it.
    if (!path.endsWith(QLatin1String(kNvDataSuffix), Qt::CaseInsensitive))
        path += QLatin1String(kNvDataSuffix);
    RunJob([this, path] { m_core.ExportXml(path); });
}

void NvramWorkbenchForm::on_pushButtonImport_clicked()
{
    if (NvramWorkbenchCore::GetSelectedRecordCount() > 0) {
        const auto answer = m_msgBox.ShowInteractiveMsgBox(
            EMessageBoxType_Question, kTitle, QStringLiteral("Some items have been selected. Do you still want to import?"),
            QStringLiteral("The selection will be set as the import file."), QString(),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    QString path;
    m_fileDialogMan.GetOpenFileName(&path, QString(), QString::fromLatin1(kNvDataFilter));
    if (path.isEmpty())
        return;
    connect(&m_core, &NvramWorkbenchCore::Signal_ImportEnd, this, &NvramWorkbenchForm::Slot_ImportEnd,
            Qt::UniqueConnection);
    RunJob([this, path] { m_core.ImportXml(path); });
}

void NvramWorkbenchForm::Slot_ImportEnd()
{
    disconnect(&m_core, &NvramWorkbenchCore::Signal_ImportEnd, this, &NvramWorkbenchForm::Slot_ImportEnd);
    RefreshAfterChange();
    UpdateSelectButtonText();
}

// ---- Stress test: only in a build that names its access code.

void NvramWorkbenchForm::StartStressTest()
{
    const auto answer = m_msgBox.ShowInteractiveMsgBox(EMessageBoxType_Question, kTitle,
                                                       QStringLiteral("Do you want to start stress test?"), QString(),
                                                       QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    m_ui->lineEditSearch->clear();
    ConnectStressTest(true);
    RunJob([this] { m_core.RunStressTest(); });
}

void NvramWorkbenchForm::ConnectStressTest(bool make)
{
    for (const QMetaObject::Connection& connection : m_stressConnections)
        disconnect(connection);
    m_stressConnections.clear();
    if (!make)
        return;
    m_stressConnections << connect(&m_core, &NvramWorkbenchCore::Signal_StressTestEnd, this,
                                   &NvramWorkbenchForm::Slot_StressTestEnd)
                        << connect(&m_core, &NvramWorkbenchCore::Signal_AskYesNoMsg, this,
                                   &NvramWorkbenchForm::Slot_ShowYesNoMsgBox)
                        << connect(&m_msgBox, &CMessageBoxMan::Signal_InteractionResult, this,
                                   &NvramWorkbenchForm::Slot_MsgBoxInteractionResult)
                        << connect(this, &NvramWorkbenchForm::Signal_MsgBoxInteractionResult, &m_core,
                                   &NvramWorkbenchCore::Slot_YesNoMsgResult);
}

void NvramWorkbenchForm::Slot_ShowYesNoMsgBox(QString txt)
{
    m_msgBox.ShowInteractiveMsgBox(EMessageBoxType_Question, kTitle, txt, QString(), QString(),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
}

void NvramWorkbenchForm::Slot_MsgBoxInteractionResult(int result)
{
    emit Signal_MsgBoxInteractionResult(result == QMessageBox::Yes);
}

void NvramWorkbenchForm::Slot_StressTestEnd()
{
    ConnectStressTest(false);
    Slot_UpdateLidTreeModifiedColor();
}
