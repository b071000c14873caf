#pragma once
// The TPC pages' controller: the page controller with the target's TX second path command.
#include "framework/shell/CRadioBenchCore.h"

class CLteTpcController : public CRadioBenchCore {
    Q_OBJECT
public:
    CLteTpcController();
    ~CLteTpcController() override;

    // The target's TX second path command, answered with Signal_TxSecondPathDone.
    void TxSecondPathStart();

signals:
    void Signal_TxSecondPathDone(SEachItemOperationResult result);
};
