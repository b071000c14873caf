/*
 * Reads and writes one MIPI register through two page operations that share their code and differ
 * in the isRead flag. CheckRequest holds the page's values against the record's limits, the
 * request step hands them to the core and starts the transfer, and ShowAnswer reports the outcome.
 * A successful read also fills the page's fields from the returned model.
 */
#include "View/Mipi/CMultiRatMipiDockWidget.h"

#include <QJsonDocument>

#include "Controller/CMultiRatCore.h"
#include "Controller/CMultiRatCoreCmdBuilder.h"
#include "Controller/CMultiRatRadioBenchCore.h"
#include "Controller/MultiRatCalDataFamilies.h"
#include "Controller/MultiRatLogging.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_MultiRatMipiDockWidget.h"

CMultiRatMipiDockWidget::CMultiRatMipiDockWidget(QWidget* parent)
    : CMultiRatPage(parent, QStringLiteral("MipiCW"), CMultiRatCore::GetPageName(CMultiRatCore::kPageMipi),
                    std::make_unique<CMultiRatRadioBenchCore>(), PageForm<Ui::MultiRatMipiForm>())
{
    SetControls(EControls::Buttons);
    // The lambdas below take isRead by value, so each operation keeps its own direction after the
    // loop has ended.
    for (const bool isRead : {true, false}) {
        CRadioBenchPage::SOperation texts;
        texts.buttonName = isRead ? QStringLiteral("m_btnReadMipi") : QStringLiteral("m_btnWriteMipi");
        texts.name = isRead ? QStringLiteral("Read") : QStringLiteral("Write");
        auto* operation = new CPageOperation(this, texts);
        if (!isRead)
            DeclareSendButton(texts.buttonName);
        operation->SetCheck([this] { return CheckRequest(); });
        operation->SetRequest([this, isRead](const CPageOperation::Done& done) {
            const std::string request = BuildRequest();
            const CRadioBenchCore::SCalDataFamily family = multirat_families::Mipi();
            // Both directions give the page's values to the core first and then pass the same
            // request text to the transfer.
            Controller()->SetCalData(family, request);
            if (isRead) {
                qCDebug(lcMultiRat).noquote() << "on_m_btnReadMipi_clicked";
                Controller()->UploadFromFlash(family, request, [done](SEachItemOperationResult r, std::string m) {
                    done(r, m);
                });
            } else {
                qCInfo(lcMultiRat).noquote() << "[user] MIPI write:" << QString::fromStdString(request);
                // A write brings no model back, so an empty text takes its place; ShowAnswer does
                // not read the model for a write.
                Controller()->DownloadToFlash(family, request, [done](SEachItemOperationResult r) { done(r, {}); });
            }
        });
        operation->SetAnswerDisplay([this, isRead](SEachItemOperationResult result, std::string model) {
            ShowAnswer(isRead, result, model);
        });
    }
}

// Lets the command builder fill a scratch record that is then dropped, so the page needs no limits
// of its own. A USID of 255 passes and 256 is refused; data words beyond 32 bits are refused as
// well.
bool CMultiRatMipiDockWidget::CheckRequest()
{
    const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(PackageMemberValue())).object();
    MMRfTestCmdMipiCtrlData record{};
    QString refusal;
    if (CMultiRatCoreCmdBuilder().GetMipiCmd(&record, request, &refusal))
        return true;
    // The reason appears both in the status line and in a box.
    emit Signal_UpdateStatus(refusal, 0);
    m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("MIPI register"), refusal, QString(), QString());
    return false;
}

void CMultiRatMipiDockWidget::ShowAnswer(bool isRead, const SEachItemOperationResult& result, const std::string& model)
{
    qCDebug(lcMultiRat).noquote() << (isRead ? "Slot_DebugReadMipiDone" : "Slot_WriteMipiDone");
    const QString subject = isRead ? QStringLiteral("Read MIPI data") : QStringLiteral("Write MIPI data");
    // Completes the log line written when the write was started, so the log holds the request and
    // its outcome, also for a failed write.
    if (!isRead)
        qCInfo(lcMultiRat).noquote() << "[user] MIPI write:" << (result.m_resultCode == 0 ? "done" : "failed")
                                     << result.m_message;
    if (result.m_resultCode != 0) {
        const QString failed = subject + QStringLiteral(" failed");
        emit Signal_UpdateStatus(failed, 0);
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Failed"),
                            QStringLiteral("Please check the setting or SW stability."), failed, result.m_message);
        // After a failure the fields keep what they showed, for a read as well as a write.
        return;
    }
    // Only a read changes the fields. After a write they still hold the values the user typed.
    if (isRead)
        UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    emit Signal_UpdateStatus(subject + QStringLiteral(" successfully"), 0);
}

QUIL_DECLARE_PAGE(CMultiRatRadioBenchForm, CMultiRatMipiDockWidget)
