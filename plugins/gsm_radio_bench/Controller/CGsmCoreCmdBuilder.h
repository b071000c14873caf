#pragma once
// Turns the request part of a GSM test page's model into the records the target's test commands
// take. Member values are texts: a missing member or one that is no number reads as 0; a list
// position is the value's place in the list its widget offers (-1 when not offered). Records are
// zero-filled before any field is written.
#include <QJsonObject>

#include "QuilCoreGsmTest.h"
#include "QuilCoreGsmTxItems.h"

class CGsmCoreCmdBuilder {
public:
    // Continuous transmission: the ARFCN, the burst type and modulation by their list positions
    // (the pattern only with the "Pattern" burst type, position 4), the power level, switch 1.
    static RfContTx_Req GetContTxCmd(const QJsonObject& model);
    // Continuous reception: the ARFCN, the gain in 1/8 dB (the integer x 8), switch 1.
    static RfContRx_Req GetContRxCmd(const QJsonObject& model);
    // The graphic ramp pages' values merged into the band's table: the 16 PCL DACs ("pclDac16" is
    // entry 0) and the two ramps into the selected PCL's profile (none when the band has no such
    // PCL); everything else as it was.
    static QUIL_GsmRampTable GetRampCmd(const QJsonObject& model, QUIL_GsmRampTable table);
    // The inter-slot ramp page's four profiles, from the page alone (values outside 0 to 255
    // bounded, missing ones 0).
    static void GetInterSlotRampCmd(const QJsonObject& model, std::uint8_t (&ramps)[4][16]);
    // Power measurement: the ARFCN, samples per frame, gain x 8, frames = PM count / samples per
    // frame (0 for no sample per frame), and the IF flag.
    static RfPmIf_Req GetPmIfCmd(const QJsonObject& model);
    // The older command's record: the newer one's fields but the power level.
    static RfContTxEx_Req ToOlderContTx(const RfContTx_Req& request);
};
