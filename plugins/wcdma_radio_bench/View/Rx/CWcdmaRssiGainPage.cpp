#include "View/Rx/CWcdmaRssiGainPage.h"

#include "framework/pages/PageRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>

#include "Controller/CWcdmaRadioBenchCore.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaRssiDockWidgetV3.h"
#include "ui_WcdmaRssiDockWidgetV5.h"

namespace {

const QString WcdmaRssiV3kContRx = QStringLiteral("cmdIf_request_group1_memberProperty_contRx");

CRssiTestPage::SRssiOperation WcdmaRssiV3Texts(const QString& page, bool continuous)
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = page + QStringLiteral("::on_m_start_clicked()");
    start.doneName = page + QStringLiteral("::Slot_RssiTestDone");
    start.doneText = continuous ? QStringLiteral("Cont RX start...") : QStringLiteral("RSSI test finished.");
    start.failedText = continuous ? QStringLiteral("Cont RX start failed.") : QStringLiteral("RSSI test failed.");
    start.failedBoxTitle = continuous ? QStringLiteral("Cont RX start failed") : QStringLiteral("RSSI test failed");
    return start;
}

CRssiTestPage::SRssiOperation WcdmaRssiV3Calculation(const QString& page)
{
    CRssiTestPage::SRssiOperation calculate;
    calculate.buttonName = QStringLiteral("m_calcStart");
    calculate.handlerName = page + QStringLiteral("::on_m_calcStart_clicked()");
    calculate.doneName = page + QStringLiteral("::Slot_RxGainCalculationDone");
    calculate.doneText = QStringLiteral("Get Rx Gain Calculation result.");
    calculate.failedText = QStringLiteral("Get Rx Gain Calculation resultp failed.");
    calculate.failedBoxTitle = QStringLiteral("Get Rx Gain Calculation result failed.");
    return calculate;
}

}  // namespace

// The continuous reception's Stop: on from the click of a Start with "Cont Rx" ticked (even
// before the start answers) until the stop answers, whether the start or the stop failed; while
// on, it holds the page, so Start and Calculate stay off.
class CWcdmaContRxStop : public CPageOperation {
public:
    CWcdmaContRxStop(CRadioBenchPage* page, const CPageOperation* start)
        : CPageOperation(page, StopTexts()), m_start(start)
    {
        CPageOperation::SBox box;
        box.title = QStringLiteral("Cont RX stop failed");
        SetBusyKind(EBusy::SignalOnly).SetFailureBox(box);
        SetRequest([page](const CPageOperation::Done& done) {
            ConnectOnce(page->Controller(), &CRadioBenchCore::Signal_TestStopDone, page,
                        [done](SEachItemOperationResult result) { done(result, std::string()); });
            page->Controller()->TestStop();
        });
        connect(this, &CPageOperation::Signal_Answered, this, [this] {
            m_isReceiving = false;
            ApplyPageButtons();
        });
    }
    void SetReceiving()
    {
        m_isReceiving = true;
        ApplyPageButtons();
    }
    void ApplyButtons(bool controlsOn, bool locked) override
    {
        Q_UNUSED(locked)
        // The start's own busy state turns the page's controls off; Stop stays on through it.
        const bool starting = m_start != nullptr && m_start->IsRunning();
        for (QAbstractButton* button : Buttons())
            button->setEnabled((controlsOn || starting) && m_isReceiving && !IsRunning());
    }
    bool IsLocking() const override { return m_isReceiving; }
    bool CanLock() const override { return true; }
    // The reception is on the handset until its stop answered.
    bool IsUnderway() const override { return m_isReceiving || IsRunning(); }
    void Leave() override
    {
        if (m_isReceiving && !IsRunning())
            Trigger();
    }

private:
    static CRadioBenchPage::SOperation StopTexts()
    {
        CRadioBenchPage::SOperation texts;
        texts.buttonName = QStringLiteral("m_stop");
        texts.name = QStringLiteral("Stop");
        texts.doneText = QStringLiteral("Cont RX stop.");
        texts.failedText = QStringLiteral("Cont RX stop failed.");
        return texts;
    }

    const CPageOperation* m_start;
    bool m_isReceiving = false;
};

CWcdmaRssiGainPage::CWcdmaRssiGainPage(QWidget* parent, QWidget* content, const QString& className)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CWcdmaRadioBenchCore>(), content,
                    WcdmaRssiV3Texts(className, false)),
      m_className(className)
{
    SetGainCalculator(WcdmaRssiV3Calculation(className), [this](const std::string& request, Done done) {
        ConnectOnce(WcdmaController(), &CWcdmaRadioBenchCore::Signal_GetRxGainCalculationDone, this, done);
        WcdmaController()->RxGainCalculationStart(request);
    });
    m_stop = new CWcdmaContRxStop(this, TestOperation());
    // After the page's own start: a continuous start offers Stop at once.
    if (auto* start = m_content->findChild<QAbstractButton*>(QStringLiteral("m_start")))
        connect(start, &QAbstractButton::clicked, this, [this] {
            const auto* contRx = m_content->findChild<QCheckBox*>(WcdmaRssiV3kContRx);
            const bool continuous = contRx != nullptr && contRx->isChecked();
            SetStartTexts(WcdmaRssiV3Texts(m_className, continuous));
            if (continuous)
                m_stop->SetReceiving();
        });
    ApplyOperationButtons();
}

CWcdmaRssiGainPage::~CWcdmaRssiGainPage() = default;

void CWcdmaRssiGainPage::StopTest()
{
    // A continuous reception ends as its Stop ends it; a measurement under way as every
    // measurement page's does (only when the window closes).
    if (m_stop->IsUnderway())
        m_stop->Leave();
    else
        CRssiTestPage::StopTest();
}

CWcdmaRadioBenchCore* CWcdmaRssiGainPage::WcdmaController() const
{
    return static_cast<CWcdmaRadioBenchCore*>(Controller());
}

CWcdmaRssiDockWidgetV3::CWcdmaRssiDockWidgetV3(QWidget* parent)
    : CWcdmaRssiGainPage(parent, PageForm<Ui::WcdmaRssiV3Form>(), QStringLiteral("CWcdmaRssiDockWidgetV3"))
{
}

CWcdmaRssiDockWidgetV5::CWcdmaRssiDockWidgetV5(QWidget* parent)
    : CWcdmaRssiGainPage(parent, PageForm<Ui::WcdmaRssiV5Form>(), QStringLiteral("CWcdmaRssiDockWidgetV5"))
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRssiDockWidgetV3)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRssiDockWidgetV5)
