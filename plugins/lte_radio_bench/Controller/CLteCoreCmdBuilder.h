#pragma once
// Turns the JSON request of an LTE test page of generations V0 to V5 into the device record of
// its command. Stateless: every function takes a copy of the page, zero-fills its record, reads
// the members the record needs and returns the record. A builder never fails: what a page lacks
// reads as its default (0, 0.0, false, list position -1 stored as 255). Carrier counts never
// write past their record: a count above the record's room is clamped to it (and so stored).
#include <array>
#include <cstdint>

#include <QJsonObject>
#include <QString>

#include "Controller/ILteCmdCapability.h"
#include "QuilCoreLte.h"
#include "QuilCoreLteTest.h"

class CLteCoreCmdBuilder {
public:
    static void LogEntry(const char* function);

    ERfTestCmdContRx GetContRxTestCmd(QJsonObject page) const;
    ERfTestCmdContRx GetContRxTestCmdV1(QJsonObject page) const;
    ERfTestCmdContRx_CaMode GetContRxCaModeTestCmdV1(QJsonObject page, ILteCmdCapability* capability) const;
    ERfTestCmdSetRxCommonCfg GetContRxSetRxCommonCfgCmdV1(QJsonObject page) const;
    ERfTestCmdContRxV2 GetContRxTestCmdV2(QJsonObject page) const;
    ERfTestCmd_StartContRxV3_ReqParam_T GetContRxTestCmdV3(QJsonObject page) const;
    ERfTestCmd_StartContRxV5_ReqParam GetContRxTestCmdV5(QJsonObject page) const;
    ERfTestCmdGetTxRxRouteInfo GetContRxCalculateRouteCmdV2(QJsonObject page) const;
    ERfTestCmd_GetTxRxRouteInfoV5_ReqParam GetContRxCalculateRouteCmdV5(QJsonObject page) const;

    // RSSI: channel counts above the record's room (36, 15, 5) are clamped to it.
    ERfTestCmdRSSI GetRssiTestCmd(QJsonObject page) const;
    ERfTestCmdRSSI GetRssiTestCmdV1(QJsonObject page) const;
    ERfTestCmdRSSI_CaMode GetRssiCaModetTestCmdV1(QJsonObject page, ILteCmdCapability* capability) const;
    ERfTestCmdSetRxCommonCfg GetRssiSetRxCommonCfgCmdV1(QJsonObject page) const;
    ERfTestCmdRSSIV2 GetRssiTestCmdV2(QJsonObject page) const;
    ERfTestCmd_StartRssiV3_ReqParam_T GetRssiTestCmdV3(QJsonObject page) const;
    ERfTestCmd_StartRssiV3_ReqParam_T GetRssiTestCmdV5(QJsonObject page, ILteCmdCapability* capability) const;
    ERfTestCmd_GetRxGainInfoV3_ReqParam_T GetRssiSeqSrhCmdV3(QJsonObject page) const;
    ERfTestCmd_GetRxGainInfoV5_ReqParam GetRssiSeqSrhCmdV5(QJsonObject page, ILteCmdCapability* capability) const;

    ERfTestCmdAfcControl GetAfcTestCmd(QJsonObject page) const;
    // The AFC page's calibration values as the LTE AFC item holds them.
    SLteAfcRecord GetAfcCalDataCmd(QJsonObject page) const;

    std::uint16_t GetTadcMeasureCount(QJsonObject page) const;
    std::array<std::uint16_t, 8> GetTadcCalDataCmd(QJsonObject page) const;

    // 2 for a text containing "Filter" or "filter", else 1 for "HRM", "hrm" or "Hrm", else 0.
    static int GetTpcCalModeCode(const QString& calMode);
};
