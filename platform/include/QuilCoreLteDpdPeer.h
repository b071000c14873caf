#pragma once
// Device command library records of the LTE DPD calibration pages: the DPD TPC peer data of one
// TX route and path type as the DPD pages edit them (the leading part of a DPD item record), and
// the PA bias sections of one route and TPC type of the MIPI PA page.
#include <cstddef>
#include <cstdint>

#include "QuilCorePaItems.h"

extern "C" {

#pragma pack(push, 1)

enum : int {
    QUIL_LTE_DPD_PEER_SECTIONS = 8,
    QUIL_LTE_DPD_PEER_TEMPERATURES = 8,
    QUIL_LTE_DPD_PEER_FREQ_POINTS = 15,
};

// DPD data V2 and V3 (998 bytes, the same layout; only pathSelect is coded differently).
struct QUIL_LteDpdTpcPeerLayout {
    std::uint16_t band;                                                     // 0
    std::uint16_t txRoute;                                                  // 2
    std::uint16_t pathSelect;                                               // 4
    std::uint8_t paControlLevel;                                            // 6
    std::uint8_t reserved7;                                                 // 7
    std::int16_t hysteresis[4];                                             // 8: start 0, end 0, start 1, end 1
    std::uint8_t paMode[QUIL_LTE_DPD_PEER_SECTIONS];                        // 16: 0 high, 1 middle, 2 low
    std::int16_t pRf[QUIL_LTE_DPD_PEER_SECTIONS];                           // 24: tenths
    std::uint16_t paGain[QUIL_LTE_DPD_PEER_SECTIONS];                       // 40: 1/32
    std::uint8_t dc2dcLevel[QUIL_LTE_DPD_PEER_SECTIONS];                    // 56: tenths of a volt
    std::uint16_t vBiasDac[QUIL_LTE_DPD_PEER_SECTIONS];                     // 64
    std::uint8_t vm0[QUIL_LTE_DPD_PEER_SECTIONS];                           // 80
    std::uint8_t vm1[QUIL_LTE_DPD_PEER_SECTIONS];                           // 88
    std::int16_t paHighPaGainTemp[QUIL_LTE_DPD_PEER_TEMPERATURES][QUIL_LTE_DPD_PEER_FREQ_POINTS];    // 96
    std::int16_t paMiddlePaGainTemp[QUIL_LTE_DPD_PEER_TEMPERATURES][QUIL_LTE_DPD_PEER_FREQ_POINTS];  // 336
    std::int16_t paLowPaGainTemp[QUIL_LTE_DPD_PEER_TEMPERATURES][QUIL_LTE_DPD_PEER_FREQ_POINTS];     // 576
    std::uint8_t reserved816[182];                                          // 816
};
static_assert(sizeof(QUIL_LteDpdTpcPeerLayout) == 998, "QUIL_LteDpdTpcPeerLayout layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, paControlLevel) == 6, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, hysteresis) == 8, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, paMode) == 16, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, pRf) == 24, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, paGain) == 40, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, dc2dcLevel) == 56, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, vBiasDac) == 64, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, vm0) == 80, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, vm1) == 88, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, paHighPaGainTemp) == 96, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, paMiddlePaGainTemp) == 336, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, paLowPaGainTemp) == 576, "layout");
static_assert(offsetof(QUIL_LteDpdTpcPeerLayout, reserved816) == 816, "layout");

struct MMRfTestCmdSetGetLteDpdTpcPeer {
    QUIL_LteDpdTpcPeerLayout data;
};
static_assert(sizeof(MMRfTestCmdSetGetLteDpdTpcPeer) == 998, "MMRfTestCmdSetGetLteDpdTpcPeer layout");

struct ERfTestCmdSetGetDpdTpcPeerV3 {
    QUIL_LteDpdTpcPeerLayout data;
};
static_assert(sizeof(ERfTestCmdSetGetDpdTpcPeerV3) == 998, "ERfTestCmdSetGetDpdTpcPeerV3 layout");

// DPD data V5 (500 bytes).
struct ERfTestCmdSetGetDpdTpcPeerV5 {
    std::uint16_t band;                                                     // 0
    std::uint16_t txRoute;                                                  // 2
    std::uint16_t pathSelect;                                               // 4
    std::uint8_t paControlLevel;                                            // 6
    std::uint8_t normalTempIndex;                                           // 7: 0-based
    std::int16_t pRf[QUIL_LTE_DPD_PEER_SECTIONS];                           // 8: tenths
    std::uint16_t paGain[QUIL_LTE_DPD_PEER_SECTIONS];                       // 24: 1/32
    std::uint8_t dc2dcLevel[QUIL_LTE_DPD_PEER_SECTIONS];                    // 40: tenths of a volt
    std::int16_t paHighPaGainTemp[QUIL_LTE_DPD_PEER_TEMPERATURES][QUIL_LTE_DPD_PEER_FREQ_POINTS];    // 48
    std::uint16_t ulFreq[QUIL_LTE_DPD_PEER_FREQ_POINTS];                    // 288: 100 kHz
    std::uint8_t reserved318[182];                                          // 318
};
static_assert(sizeof(ERfTestCmdSetGetDpdTpcPeerV5) == 500, "ERfTestCmdSetGetDpdTpcPeerV5 layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, paControlLevel) == 6, "layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, normalTempIndex) == 7, "layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, pRf) == 8, "layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, paGain) == 24, "layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, dc2dcLevel) == 40, "layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, paHighPaGainTemp) == 48, "layout");
static_assert(offsetof(ERfTestCmdSetGetDpdTpcPeerV5, ulFreq) == 288, "layout");

// The PA bias sections of one route and TPC type: the MIPI PA item's record.
using SLtePaBiasSectionData = SPaBiasRouteData;

#pragma pack(pop)

}  // extern "C"
