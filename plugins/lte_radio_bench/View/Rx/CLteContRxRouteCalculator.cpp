// The route calculator part of the continuous RX pages (V2, V3, V5).
#include "View/Rx/CLteContRxTestPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonDocument>

#include "Controller/CLteContRxController.h"
#include "framework/FrameworkLogging.h"

void CLteContRxTestPage::EnableRouteCalculator(const QString& doneText, const QString& failedText)
{
    m_routeDoneText = doneText;
    m_routeFailedText = failedText;
    m_calculate = Button(QStringLiteral("calculatePushButton"));
    if (m_calculate)
        connect(m_calculate, &QAbstractButton::clicked, this, &CLteContRxTestPage::OnCalculateClicked);
}

void CLteContRxTestPage::ButtonsApplied()
{
    if (!m_calculate)
        return;
    // A calculation under way holds Start off as well.
    if (QAbstractButton* start = Button(m_declaration.startButton); start && m_isCalculating)
        start->setEnabled(false);
    m_calculate->setEnabled(!IsControlsDisabled() && State() == EState::Idle && !m_isCalculating);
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

void CLteContRxTestPage::OnCalculateClicked()
{
    qCDebug(lcFrameworkShell).noquote() << objectName() + QStringLiteral("::on_calculatePushButton_clicked()");
    if (State() != EState::Idle || m_isCalculating)
        return;
    if (!HasCarriersToRoute()) {
        emit Signal_UpdateStatus(QStringLiteral("Failed to calculate route. TX CC number and RX CC number are zero."), 0);
        return;
    }
    m_isCalculating = true;
    if (QAbstractButton* start = Button(m_declaration.startButton))
        start->setEnabled(false);
    m_calculate->setEnabled(false);
    SetBusy(true);
    // Connected for this one answer, before the request can end.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(LteController(), &CLteContRxController::Signal_ContRxCalculateRouteDone, this,
                          [this, connection](SEachItemOperationResult result, std::string model) {
                              disconnect(*connection);
                              OnRouteCalculated(result, model);
                          });
    LteController()->ContRxCalculateRouteStart(PackageMemberValue());
}

void CLteContRxTestPage::OnRouteCalculated(const SEachItemOperationResult& result, const std::string& resultModel)
{
    m_isCalculating = false;
    if (QAbstractButton* start = Button(m_declaration.startButton))
        start->setEnabled(State() == EState::Idle);
    m_calculate->setEnabled(State() == EState::Idle);
    SetBusy(false);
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
