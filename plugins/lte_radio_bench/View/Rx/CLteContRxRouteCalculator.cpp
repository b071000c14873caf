// The route calculator part of the continuous RX pages (V2, V3, V5).
#include "View/Rx/CLteContRxTestPage.h"

#include <QComboBox>
#include <QDebug>
#include <QJsonDocument>

#include "Controller/CLteContRxController.h"
#include "framework/model/FrameworkLogging.h"

void CLteContRxTestPage::EnableRouteCalculator(const QString& doneText, const QString& failedText)
{
    m_routeDoneText = doneText;
    m_routeFailedText = failedText;
    // Calculate is offered only while nothing starts, runs or stops; while it runs the page is
    // busy and Start is off.
    TestOperation()->SetLocks(true);
    SOperation texts;
    texts.buttonName = QStringLiteral("calculatePushButton");
    texts.name = QStringLiteral("Calculate route");
    auto* calculate = new CPageOperation(this, texts);
    calculate->SetCheck([this] { return CheckRouteRequest(); });
    calculate->SetRequest([this, calculate](const CPageOperation::Done& done) {
        ConnectOnce(LteController(), &CLteContRxController::Signal_ContRxCalculateRouteDone, calculate,
                    [done](SEachItemOperationResult result, std::string model) { done(result, model); });
        LteController()->ContRxCalculateRouteStart(PackageMemberValue());
    });
    calculate->SetAnswerDisplay(
        [this](SEachItemOperationResult result, std::string model) { ShowRoutes(result, model); });
    ApplyOperationButtons();
}

bool CLteContRxTestPage::HasCarriersToRoute() const
{
    auto text = [this](const char* name) {
        const auto* box = findChild<QComboBox*>(QLatin1String(name));
        return box ? box->currentText() : QString();
    };
    return !(text("cmdIf_request_group2_memberProperty_txCcNum") == QLatin1String("0") &&
             text("cmdIf_request_group2_memberProperty_rxCcNum") == QLatin1String("0"));
}

bool CLteContRxTestPage::CheckRouteRequest()
{
    qCDebug(lcFrameworkShell).noquote() << objectName() + QStringLiteral("::on_calculatePushButton_clicked()");
    if (State() != EState::Idle)
        return false;
    if (!HasCarriersToRoute()) {
        emit Signal_UpdateStatus(QStringLiteral("Failed to calculate route. TX CC number and RX CC number are zero."), 0);
        return false;
    }
    return true;
}

void CLteContRxTestPage::ShowRoutes(const SEachItemOperationResult& result, const std::string& resultModel)
{
    if (result.m_resultCode != 0) {
        ReportRouteFailure(result);
        return;
    }
    // The answer is the whole page model with the routes in the result labels. One that is no
    // model would leave the page nothing to send: the page keeps its own and says so.
    const QJsonDocument answer = QJsonDocument::fromJson(QByteArray::fromStdString(resultModel));
    if (!answer.isObject() || answer.object().isEmpty()) {
        emit Signal_UpdateStatus(m_routeFailedText, 0);
        return;
    }
    SetDataModel(answer.object());
    UpdateWidget(DataModel());
    emit Signal_UpdateStatus(result.m_message.isEmpty() ? m_routeDoneText : result.m_message, 0);
}

void CLteContRxTestPage::ReportRouteFailure(const SEachItemOperationResult& result)
{
    emit Signal_UpdateStatus(m_routeFailedText, 0);
    ShowErrorMessageBox(result, QStringLiteral("Cont RX calculate route failed"));
}
