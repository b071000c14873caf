/*
 * Runs the TX second path command as a base-class job, which passes the core's code and message on
 * in a signal whose result has an empty first field.
 */
#include "Controller/CLteTpcController.h"

#include "Controller/CLteBenchCore.h"

CLteTpcController::CLteTpcController() : CRadioBenchCore(CLteBenchCore::GetInstance())
{
}

CLteTpcController::~CLteTpcController()
{
    // The jobs emit this controller's signal.
    WaitForJobs();
}

void CLteTpcController::TxSecondPathStart()
{
    RunJob([this] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunTxSecondPath();
        emit Signal_TxSecondPathDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}
