#include "View/Tx/CLteTxTestPage.h"

#include "Controller/CLteTxController.h"

namespace {

const QString kCheckSetting = QStringLiteral("Please check the TX config setting or SW stability.");

}  // namespace

CStartStopTestPage::SFailure CLteTxTestPage::OwnBox(const QString& what)
{
    return SFailure{what, kCheckSetting, what, EMessageBoxType_Error};
}

CStartStopTestPage::SFailure CLteTxTestPage::PdFetchOwnBox()
{
    return SFailure{QStringLiteral("Single Tone TX"), QStringLiteral("Please check the SW stability or connection status"),
                    QStringLiteral("Fetch power detector value failed."), EMessageBoxType_Error};
}

CStartStopTestPage::SDeclaration CLteTxTestPage::FirstPageDeclaration(const QString& subject, const QString& slotWord)
{
    SDeclaration d;
    d.title = subject;
    d.startedText = subject + QStringLiteral(" start...");
    d.startFailedText = subject + QStringLiteral(" start failed...");
    d.stoppedText = subject + QStringLiteral(" stop.");
    d.stopFailedText = subject + QStringLiteral(" stop failed.");
    d.dialog = EDialog::OwnBox;
    d.startFailure = OwnBox(subject + QStringLiteral(" start failed"));
    d.stopFailure = OwnBox(subject + QStringLiteral(" stop failed"));
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_") + slotWord + QStringLiteral("TestDone");
    d.stopDoneRecord = QStringLiteral("Slot_") + slotWord + QStringLiteral("TestStopDone");
    return d;
}

CStartStopTestPage::SDeclaration CLteTxTestPage::RoutePageDeclaration(const QString& subject, const QString& slotWord)
{
    SDeclaration d = FirstPageDeclaration(subject, slotWord);
    d.startFailedText = subject + QStringLiteral(" start failed.");
    d.stoppedText = subject + QStringLiteral(" stopped.");
    d.dialog = EDialog::ResultCode;
    return d;
}

namespace {

CStartStopTestPage::SDeclaration WithPageName(CStartStopTestPage::SDeclaration declaration, const QString& pageName)
{
    declaration.pageName = pageName;
    return declaration;
}

}  // namespace

CLteTxTestPage::CLteTxTestPage(QWidget* parent, const QString& pageName,
                               SDeclaration declaration, QWidget* form, bool usesMultiRatStop)
    : CStartStopTestPage(parent, WithPageName(std::move(declaration), pageName), std::make_unique<CLteTxController>(),
                         form),
      m_isMultiRatStop(usesMultiRatStop)
{
}

CLteTxTestPage::~CLteTxTestPage() = default;

CLteTxController* CLteTxTestPage::LteController() const
{
    return static_cast<CLteTxController*>(m_controller.get());
}

void CLteTxTestPage::RequestStop()
{
    if (m_isMultiRatStop)
        LteController()->MMTestStop();
    else
        CStartStopTestPage::RequestStop();
}

void CLteTxTestPage::RequestPdFetch(const std::string& request)
{
    // Connected for this one answer, before the request can end.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(LteController(), &CLteTxController::Signal_FetchPDValueDone, this,
                          [this, connection](SEachItemOperationResult result, std::string model) {
                              disconnect(*connection);
                              PdFetchDone(result, model);
                          });
    LteController()->FetchPDValueStart(request);
}
