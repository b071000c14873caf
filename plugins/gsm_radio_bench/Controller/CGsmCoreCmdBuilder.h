#pragma once
// Turns the request part of a GSM test page's model into the records the target's test commands
// take. Member values are texts: a missing member or one that is no number reads as 0; a list
// position is the value's place in the list its widget offers (-1 when not offered). Records are
// zero-filled before any field is written.
#include <QJsonObject>

#include "QuilCoreGsmTest.h"

class CGsmCoreCmdBuilder {
public:
    // Continuous transmission: the ARFCN, the burst type and modulation by their list positions
    // (the pattern only with the "Pattern" burst type, position 4), the power level, switch 1.
    static RfContTx_Req GetContTxCmd(const QJsonObject& model);
    // Continuous reception: the ARFCN, the gain in 1/8 dB (the integer x 8), switch 1.
    static RfContRx_Req GetContRxCmd(const QJsonObject& model);
    // The older command's record: the newer one's fields but the power level.
    static RfContTxEx_Req ToOlderContTx(const RfContTx_Req& request);
};
