#include "Controller/CNrRssiController.h"

#include "Controller/CNrBenchCore.h"

CNrRssiController::CNrRssiController() = default;

CNrRssiController::~CNrRssiController()
{
    // The jobs answer through this controller.
    WaitForJobs();
}

void CNrRssiController::RssiGainCalculatorStart(std::string request, CRssiTestPage::Done done)
{
    RunJob([this, request, done] {
        const CNrBenchCore::SResult r = CNrBenchCore::GetInstance()->RunRssiGainCalculator(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [done, result, model] { done(result, model); }, Qt::QueuedConnection);
    });
}

CRssiTestPage::Calculate CNrRssiController::GainCalculatorOf(CRadioBenchCore* controller)
{
    auto* nr = static_cast<CNrRssiController*>(controller);
    return [nr](const std::string& request, CRssiTestPage::Done done) { nr->RssiGainCalculatorStart(request, std::move(done)); };
}
