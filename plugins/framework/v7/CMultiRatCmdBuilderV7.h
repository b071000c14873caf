#pragma once
// The request records of the multi-RAT test commands of the V7 interface, shared by the LTE and
// NR cores: continuous RX, single-tone TX, RSSI and its gain search. Both technologies' pages
// name the members alike ("cmdIf.request.group1.memberValue.band" and so on) and keep
// frequencies in kHz; the RAT (0 LTE, 1 NR) goes into the record, and the RX records' selector is
// the RAT plus 2 for a type-2 receive route. A band text may carry its "n" ("n78" and "78" are
// both band 78).
#include <cstdint>

#include <QJsonObject>
#include <QString>

#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"

// Whether a V7 receive route is a type-2 (two-path) route, as the target's route table says.
class IRxRouteTypeV7 {
public:
    virtual ~IRxRouteTypeV7() = default;
    virtual bool GetRxRouteTypeV7(std::uint16_t route) = 0;
};

class CMultiRatCmdBuilderV7 {
public:
    // Without a route-type accessor no route is type 2.
    ERfTestCmd_StartContRxV7_ReqParam GetContRxTestCmdV7(QJsonObject page, int rat, IRxRouteTypeV7* capability) const;
    ERfTestCmd_StartSingleToneTxV7_ReqParam GetSingToneTxTestCmdV7(QJsonObject page, int rat) const;
    // At most the record's five frequencies are taken, whatever "numFreq" says.
    ERfTestCmd_StartRssiV7_ReqParam GetRssiTestCmdV7(QJsonObject page, int rat, IRxRouteTypeV7* capability) const;
    ERfTestCmd_GetRxGainInfoV7_ReqParam GetRssiSeqSrhCmdV7(QJsonObject page, int rat) const;

    // "n78" and "78" give 78; text that is no number gives 0.
    static std::uint16_t BandNumber(const QString& text);
};
