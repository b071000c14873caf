#pragma once
// The multi-slot TX page's request: the transmission and the rollbacks sent before it.
#include "QuilCoreGsmTest.h"

struct SGsmMultiSlotTxCmd {
    RfMultiSlotTx_Req multiSlotRequest{};
    bool isEpskRollback = false;
    bool isGmskRollback = false;
    SGsmBandTxRollback epskRollback{};
    SGsmBandTxRollback gmskRollback{};
};
