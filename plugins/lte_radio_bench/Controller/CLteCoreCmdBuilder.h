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
#include "QuilCoreLteRoutes.h"
#include "QuilCoreLteDpdPeer.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteTx.h"


class CLteCoreCmdBuilder {
public:
    static void LogEntry(const char* function);

    // The forced continuous RX requests of V3 and V5 keep both paths' gains only on routes at or
    // above their two-path route (the gain layouts of GetContRxTestCmdV3/V5); below it they carry
    // path 0's alone, whatever the CAL type.
    static constexpr int kContRxTwoPathRouteV3 = 96;
    static constexpr int kContRxTwoPathRouteV5 = 512;
    // Their CAL type (the single-path flag and path index) is carried from route 96 on in both.
    static constexpr int kContRxCalTypeRoute = 96;
    // The V3 and V5 RSSI requests and gain searches treat routes at or above these as two-path
    // routes: only there do they carry the CAL type, the antenna selection and path 1's eLNA
    // gain modes.
    static constexpr int kRssiTwoPathRouteV3 = 96;
    static constexpr int kRssiTwoPathRouteV5 = 512;
    // Whether such a request carries the path-1 gains (rfGainP1M, rfGainP1D) for `route` and
    // `calType`.
    static bool ContRxCarriesPathOneGains(int route, const QString& calType, int twoPathRoute);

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

    // Mixed RX (RSRP and RSRQ); V3 sends the V2 request as ToMixRxTestCmdV3 turns it.
    ERfTestCmdMixRx GetMixRxCmd(QJsonObject page) const;
    ERfTestCmdMixRx GetMixRxNormalModeCmdV1(QJsonObject page) const;
    ERfTestCmdMixRx_CaMode GetMixRxCaModeCmdV1(QJsonObject page) const;
    ERfTestCmdMixRx_CaMode_V2 GetMixRxTestCmdV2(QJsonObject page) const;
    static ERfTestCmdMixRx_CaMode_V3 ToMixRxTestCmdV3(const ERfTestCmdMixRx_CaMode_V2& v2);
    ERFTestCmd_StartMixRxCaV5_ReqParam GetMixRxTestCmdV5(QJsonObject page) const;
    // The V1 TX set-up's DPD switch, CIM3 enable and envelope-tracking settings.
    ERfTestCmdDpdEnable GetDpdEnableCmd(QJsonObject page) const;
    ERfTestCmdCim3Enable GetCim3EnableCmd(QJsonObject page) const;
    ERfTestCmdEtSetting GetEtSettingCmd(QJsonObject page) const;

    // Transmit tests; carrier counts beyond the record's room fill the carriers it holds.
    ERfTestCmdPrachTx GetPrachTxTestCmd(QJsonObject page) const;
    ERfTestCmdPrachTxV2 GetPrachTxTestCmdV2(QJsonObject page) const;
    ERfTestCmdPucchTx GetPucchTxTestCmd(QJsonObject page) const;
    ERfTestCmdPucchTxV2 GetPucchTxTestCmdV2(QJsonObject page) const;
    ERfTestCmdTpcSingleToneTx GetSingToneTxTestCmd(QJsonObject page) const;
    ERfTestCmdTpcSingleToneTxV2 GetSingToneTxTestCmdV2(QJsonObject page) const;
    ERfTestCmdSrsTx GetSrsTxTestCmd(QJsonObject page) const;
    ERfTestCmdSrsTxV2 GetSrsTxTestCmdV2(QJsonObject page) const;
    ERfTestCmd_StartSrsTxCaV5_ReqParam GetSrsTxTestCmdV5(QJsonObject page) const;
    ERfTestCmdPuschTx GetPuschTxTestCmd(QJsonObject page) const;
    ERfTestCmdPuschTxV2 GetPuschTxTestCmdV2(QJsonObject page) const;
    ERfTestCmd_StartPuschTxCaV5_ReqParam GetPuschTxTestCmdV5(QJsonObject page) const;

    ERfTestCmdAfcControl GetAfcTestCmd(QJsonObject page) const;
    // The AFC page's calibration values as the LTE AFC item holds them.
    SLteAfcRecord GetAfcCalDataCmd(QJsonObject page) const;

    std::uint16_t GetTadcMeasureCount(QJsonObject page) const;
    std::array<std::uint16_t, 8> GetTadcCalDataCmd(QJsonObject page) const;

    // 2 for a text containing "Filter" or "filter", else 1 for "HRM", "hrm" or "Hrm", else 0.
    static int GetTpcCalModeCode(const QString& calMode);

    // The TPC page's record of a band (V0/V1) or of a route and path type (V2; V3 also serves
    // V5), built from the page alone: of the temperature tables only the rows the page shows
    // (paGainTempIdx and pdTempIdx less 1) are filled; an index outside 1 to 8 fills no row.
    SLteTpcBandRecord GetTpcCalDataCmd(QJsonObject page) const;
    SLteTpcRouteRecordV2 GetTpcCalDataCmdV2(QJsonObject page) const;
    SLteTpcRouteRecordV3 GetTpcCalDataCmdV3(QJsonObject page) const;
    // "Filter Mode" 1, "CCA PA Mode" 2, "Filter + CCA" 3, any other text 0; the flag word has
    // bit 0 for the filter and bit 1 for the CCA PA, the same value.
    static std::uint8_t GetRoutePathTypeCode(const QString& text);
    static std::uint16_t GetRoutePathTypeFlags(const QString& text);
    // The DPD and MIPI PA pages' values merged into the item's record (the record's other bytes
    // return unchanged). A temperature index outside 1..8 or a frequency index outside the
    // TPC type's sections writes no row or section.
    MMRfTestCmdSetGetLteDpdTpcPeer GetDpdCalDataCmdV2(const MMRfTestCmdSetGetLteDpdTpcPeer record,
                                                      QJsonObject page) const;
    ERfTestCmdSetGetDpdTpcPeerV3 GetDpdCalDataCmdV3(const ERfTestCmdSetGetDpdTpcPeerV3 record, QJsonObject page) const;
    ERfTestCmdSetGetDpdTpcPeerV5 GetDpdCalDataCmdV5(const ERfTestCmdSetGetDpdTpcPeerV5 record, QJsonObject page) const;
    SLtePaBiasSectionData GetMipiCalDataCmd(const SLtePaBiasSectionData record, QJsonObject page) const;
    // DPD version 1: true for a text containing "Filter" or "filter".
    static bool IsFilterRoutePath(const QString& routePathType);
    // DPD versions 2 and 3: "Filter Mode" 1, "CCA Mode" 2, "Filter + CCA" 3, else 0.
    static std::uint8_t GetDpdRoutePathTypeCode(const QString& routePathType);
};
