#include "Controller/CNrRadioBenchViewCtrl.h"

#include "Controller/CNrBenchCore.h"

CNrRadioBenchViewCtrl::CNrRadioBenchViewCtrl() : CRadioBenchCore(CNrBenchCore::GetInstance()) {}

CNrRadioBenchViewCtrl::~CNrRadioBenchViewCtrl()
{
    // The jobs emit this controller's signals.
    WaitForJobs();
}

void CNrRadioBenchViewCtrl::NrTestStop()
{
    Stop(true);
}

void CNrRadioBenchViewCtrl::MMTestStop()
{
    Stop(false);
}

void CNrRadioBenchViewCtrl::Stop(bool isNrStop)
{
    RunJob([this, isNrStop] {
        const CNrBenchCore::SResult r = CNrBenchCore::GetInstance()->RunNrTestStop(isNrStop);
        emit Signal_TestStopDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}
