#pragma once
// Turns the JSON request of an LTE test page of generation V7 into the device record of its
// command, by the rules of CLteCoreCmdBuilder. V7 pages keep frequencies in kHz. The records of
// the multi-RAT commands are framework/v7/CMultiRatCmdBuilderV7's.
#include <QJsonObject>

#include "Controller/ILteCmdCapability.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteTx.h"
#include "QuilCoreLteV7.h"
#include "items/multirat/SAptProfileRecord.h"
#include "items/multirat/SPathLossV7Records.h"

class CLteCoreCmdBuilderV7 {
public:
    // The V7 PUSCH and forced RSRP/RSRQ requests fill the V5 records (frequencies kHz / 100).
    ERfTestCmd_StartPuschTxCaV5_ReqParam GetPuschTxForceModeV7(QJsonObject page) const;
    ERfTestCmd_StartPuschTxCaV5_ReqParam GetPuschTxNormalModeV7(QJsonObject page) const;
    ERFTestCmd_StartMixRxCaV5_ReqParam GetRsrpForceModeV7(QJsonObject page) const;
    ERfTestCmd_StartMixRxNormalCaV7_ReqParam GetRsrpNormalModeV7(QJsonObject page) const;

    ERfTestCmdAfcControl GetAfcTestCmdV7(QJsonObject page) const;

    // The APT profile page's values written over the stored record of a route and BW region;
    // every byte the page does not show is kept.
    SAptProfileRecord GetAptCalDataCmdV7(SAptProfileRecord record, QJsonObject page) const;

    // The RX path-loss page's values over a route's stored record: only the page's power mode
    // half of each pair (and, for type 2, the page's frequency entry, path and gain mode) is
    // written; the frequencies, their block count and the temperature offsets always are.
    SPathLossType1Record GetType1PathLossCmdV7(QJsonObject page, SPathLossType1Record record) const;
    SPathLossType2Record GetType2PathLossCmdV7(QJsonObject page, SPathLossType2Record record) const;
};
