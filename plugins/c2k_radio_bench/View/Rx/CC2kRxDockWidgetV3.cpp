#include "View/Rx/CC2kRxDockWidgetV3.h"

#include <QAbstractButton>

#include "Controller/C2kLogging.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "View/C2kPageBoxes.h"
#include "framework/operations/CPageOperation.h"
#include "framework/operations/CStartStopOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kRxDockWidgetV3.h"

namespace {

// A one-shot request of the RX page: the core's test `testName` with the page's values, its
// buttons on only where `allowed` says so (and never while another request holds the page).
class CC2kRxRequest : public CPageOperation {
public:
    CC2kRxRequest(CRadioBenchPage* page, const CRadioBenchPage::SOperation& texts, const char* testName,
                  const char* startRecord, const char* doneRecord, std::function<bool()> allowed)
        : CPageOperation(page, texts), m_allowed(std::move(allowed))
    {
        const QString test = QLatin1String(testName);
        const QString done = QLatin1String(doneRecord);
        SetFailureBox(SBox{EDialog::ResultCode, texts.failureTitle, QString(), QString(), EMessageBoxType_Error});
        SetRequest([this, page, test, startRecord, done](const Done& answered) {
            qCDebug(lcC2kPages).noquote() << startRecord;
            ConnectOnce(page->Controller(), &CRadioBenchCore::Signal_TestDone, this,
                        [answered, done](SEachItemOperationResult result, std::string model) {
                            qCDebug(lcC2kPages).noquote() << done;
                            answered(result, model);
                        });
            page->Controller()->TestStart(test, PageRequest());
        });
    }

    void ApplyButtons(bool controlsOn, bool locked) override
    {
        CPageOperation::ApplyButtons(controlsOn && m_allowed(), locked);
    }

private:
    std::function<bool()> m_allowed;
};

CPageOperation::SBox C2kContRxBox(const char* text)
{
    return CPageOperation::SBox{CPageOperation::EDialog::OwnBox, QLatin1String(text),
                                QStringLiteral("Please check the RX config setting or SW stability."), QLatin1String(text),
                                EMessageBoxType_Error};
}

}  // namespace

CC2kRxDockWidgetV3::CC2kRxDockWidgetV3(QWidget* parent)
    : CRadioBenchPage(parent, QStringLiteral("RX"), QStringLiteral("RX"), std::make_unique<CC2kRadioBenchCore>(),
                      PageForm<Ui::C2kRxFormV3>())
{
    SetControls(EControls::Buttons);
    resize(1000, 955);
    CStartStopOperation::SDeclaration contRx =
        CStartStopOperation::Texts(QStringLiteral("Continuous RX start..."), QStringLiteral("Continuous RX start failed."),
                                   QStringLiteral("Continuous RX stop."), QStringLiteral("Continuous RX stop failed."));
    contRx.name = QStringLiteral("Continuous RX");
    contRx.startButton = QStringLiteral("m_btnStartCont");
    contRx.stopButton = QStringLiteral("m_btnStopCont");
    contRx.startFailure = C2kContRxBox("Continuous RX start failed");
    contRx.stopFailure = C2kContRxBox("Continuous RX stop failed");
    contRx.stopsWhenLeftStarting = true;
    contRx.startRecord = QStringLiteral("on_m_btnStartCont_clicked");
    contRx.testDoneRecord = QStringLiteral("Slot_ContRxTestDone");
    contRx.stopDoneRecord = QStringLiteral("Slot_ContRxTestStopDone");
    m_contRx = new CStartStopOperation(this, contRx);

    const auto idle = [this] { return m_contRx->State() == CStartStopOperation::EState::Idle; };
    const auto receiving = [this] { return IsReceiving(); };
    new CC2kRxRequest(this, C2kOperationTexts("m_btnStart", "Single RSSI", "Rssi test finished", "Rssi test failed."),
                      "RSSI", "CC2kRxDockWidgetV3::on_m_btnStart_clicked()", "CC2kRxDockWidgetV3::Slot_RssiTestDone", idle);
    new CC2kRxRequest(this, C2kOperationTexts("m_btnGetRssi", "Fetch RSSI", "Get RSSI successfully", "Get RSSI failed."),
                      "GetRssi", "CC2kRxDockWidgetV3::on_m_btnGetRssi_clicked()", "CC2kRxDockWidgetV3::Slot_GetRssiDone",
                      receiving);
    new CC2kRxRequest(this,
                      C2kOperationTexts("m_btnGetRxGainSetting", "RX gain", "Get RX gain setting successfully",
                                        "Get RX gain setting failed."),
                      "GetRxGain", "CC2kRxDockWidgetV3::on_m_btnGetRxGainSetting_clicked()",
                      "CC2kRxDockWidgetV3::Slot_GetRxGainDone", [] { return true; });
    ApplyOperationButtons();
}

CC2kRxDockWidgetV3::~CC2kRxDockWidgetV3() = default;

bool CC2kRxDockWidgetV3::IsReceiving() const
{
    return m_contRx->State() == CStartStopOperation::EState::Running;
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kRxDockWidgetV3)
