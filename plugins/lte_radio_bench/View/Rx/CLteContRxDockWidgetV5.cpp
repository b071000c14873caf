#include "View/Rx/CLteContRxDockWidgetV5.h"

#include "Controller/CLteCoreCmdBuilder.h"

#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QDebug>

#include "View/Rx/CLteContRxDockWidgetV2.h"
#include "View/Tx/CLteTxTestPage.h"
#include "framework/model/JsonModelPath.h"
#include "ui_LteContRxDockWidgetV5.h"
#include "Controller/LteLogging.h"

namespace {

CStartStopTestPage::SDeclaration DeclarationV5()
{
    CStartStopTestPage::SDeclaration d = CLteContRxDockWidgetV2::RouteDeclaration();
    // The target's own reason (a start status it reports) reaches the status bar; no dialogs.
    d.dialog = CStartStopTestPage::EDialog::None;
    d.startFailureTellsMessage = true;
    d.startRecord = QStringLiteral("CLteContRxDockWidgetV5::on_m_start_clicked()");
    d.testDoneRecord = QStringLiteral("CLteContRxDockWidgetV5::Slot_ContRxTestDone");
    d.stopDoneRecord = QStringLiteral("CLteContRxDockWidgetV5::Slot_ContRxTestStopDone()");
    return d;
}

const char* const kContRxV5RouteStems[] = {"compRouteNumC", "feRouteNumC", "rxmPortC",    "rxdPortC",
                                           "srxC",          "rxmElnaTypeC", "rxdElnaTypeC"};

}  // namespace

CLteContRxDockWidgetV5::CLteContRxDockWidgetV5(QWidget* parent)
    : CLteContRxTestPage(parent, DeclarationV5(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxFormV5>())
{
    resize(1170, 777);
    EnableRouteCalculator();
    ExplainRouteLimitedBoxes(CLteCoreCmdBuilder::kContRxTwoPathRouteV5);
    for (int carrier = 1; carrier <= 4; ++carrier) {
        auto* selector = findChild<QComboBox*>(
            QStringLiteral("cmdIf_request_group6_memberProperty_mimoSelC") + QString::number(carrier));
        if (selector)
            connect(selector, &QComboBox::currentTextChanged, this,
                    [this, carrier](const QString& text) { OnMimoSelectionChanged(carrier, text); });
    }
}

void CLteContRxDockWidgetV5::ReportRouteFailure(const SEachItemOperationResult& result)
{
    emit Signal_UpdateStatus(result.m_message.isEmpty() ? QStringLiteral("Cont RX calculate route failed...")
                                                        : result.m_message,
                             0);
}

void CLteContRxDockWidgetV5::OnMimoSelectionChanged(int carrier, const QString& text)
{
    QString* const last[] = {&m_lastMimoSelC1, &m_lastMimoSelC2, &m_lastMimoSelC3, &m_lastMimoSelC4};
    QString& previous = *last[carrier - 1];
    if (text == previous)
        return;
    previous = text;
    // Every real change swaps, also the binding's refill of the list (through the empty text),
    // whose two changes leave the shown half where it was.
    SwapRxRouteResult(carrier);
}

void CLteContRxDockWidgetV5::SwapRxRouteResult(int carrier)
{
    for (const char* stem : kContRxV5RouteStems)
        SwapRxRouteResultMember(QLatin1String(stem) + QString::number(carrier));
    UpdateWidget(DataModel());
}

void CLteContRxDockWidgetV5::SwapRxRouteResultMember(const QString& memberName)
{
    const QString cachedPath =
        QStringLiteral("cmdIf.response.group3.memberProperty.") + memberName + QStringLiteral(".trait.defaultValue");
    const QString shownPath =
        QStringLiteral("cmdIf.response.group2.memberProperty.") + memberName + QStringLiteral(".trait.defaultValue");
    QJsonObject model = DataModel();
    const QJsonValue cached = GetJsonValueByPath(model, cachedPath);
    const QJsonValue shown = GetJsonValueByPath(model, shownPath);
    // A model without one of the two never gets a null written into the other.
    if (!IsValidJsonValue(cached) || !IsValidJsonValue(shown)) {
        qCDebug(lcLtePages).noquote() << "CLteContRxDockWidgetV5: no route result to swap for" << memberName;
        return;
    }
    ModifyJsonValueByPath(model, shownPath, cached);
    ModifyJsonValueByPath(model, cachedPath, shown);
    SetDataModel(model);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidgetV5)
