#pragma once
// Answer records of the LTE RX route calculators (QuilCore_LTE_CalculateRouteV2 / V5): per TX
// and RX carrier the route numbers, the port texts (Latin-1, NUL-terminated unless the text
// fills its field), STX/SRX and, in V5, the eLNA types of both RX paths. Packed little-endian;
// the caller clears the record before the command.
#include <cstddef>
#include <cstdint>

extern "C" {

#pragma pack(push, 1)

struct ERfTestTxRouteInfo {
    std::uint16_t totalRouteNum;  // 0
    std::uint16_t compRouteNum;   // 2
    std::uint16_t feRouteNum;     // 4
    char txPort[8];               // 6
    std::uint8_t stx;             // 14
    std::uint8_t reserved15;      // 15
};
static_assert(sizeof(ERfTestTxRouteInfo) == 16, "ERfTestTxRouteInfo layout");

struct ERfTestRxRouteInfo {
    std::uint16_t totalRouteNum;  // 0
    std::uint16_t compRouteNum;   // 2
    std::uint16_t feRouteNum;     // 4
    char rxmPort[8];              // 6
    char rxdPort[8];              // 14
    std::uint8_t srx;             // 22
    std::uint8_t reserved23;      // 23
};
static_assert(sizeof(ERfTestRxRouteInfo) == 24, "ERfTestRxRouteInfo layout");

// Status 1 is valid; 0, 2 and 3 are failures.
struct ERfTestResultGetTxRxRouteInfo {
    std::uint8_t status;              // 0
    std::uint8_t reserved1;           // 1
    ERfTestTxRouteInfo txRoute[2];    // 2
    ERfTestRxRouteInfo rxRoute[4];    // 34
};
static_assert(sizeof(ERfTestResultGetTxRxRouteInfo) == 130, "ERfTestResultGetTxRxRouteInfo layout");
static_assert(offsetof(ERfTestResultGetTxRxRouteInfo, rxRoute) == 34, "layout");

struct ERfTestTxRouteInfoV5 {
    std::uint16_t compRouteNum;  // 0
    std::uint16_t feRouteNum;    // 2
    char txPort[16];             // 4
    std::uint8_t stx;            // 20
    std::uint8_t reserved21;     // 21
};
static_assert(sizeof(ERfTestTxRouteInfoV5) == 22, "ERfTestTxRouteInfoV5 layout");

struct ERfTestRxRouteInfoV5 {
    std::uint16_t compRouteNum;  // 0
    std::uint16_t feRouteNum;    // 2
    char rxmPort[16];            // 4
    char rxdPort[16];            // 20
    std::uint8_t rxmElnaType;    // 36
    std::uint8_t rxdElnaType;    // 37
    std::uint8_t srx;            // 38
    std::uint8_t reserved39;     // 39
};
static_assert(sizeof(ERfTestRxRouteInfoV5) == 40, "ERfTestRxRouteInfoV5 layout");

// Status 0 is valid; any other value names the failure. rxRoute[k][m]: RX carrier k, 2X2 half m.
struct ERfTestCmd_GetTxRxRouteInfoV5_CnfParam {
    std::uint8_t status;                   // 0
    std::uint8_t reserved1;                // 1
    ERfTestTxRouteInfoV5 txRoute[3];       // 2
    ERfTestRxRouteInfoV5 rxRoute[4][2];    // 68
};
static_assert(sizeof(ERfTestCmd_GetTxRxRouteInfoV5_CnfParam) == 388, "ERfTestCmd_GetTxRxRouteInfoV5_CnfParam layout");
static_assert(offsetof(ERfTestCmd_GetTxRxRouteInfoV5_CnfParam, rxRoute) == 68, "layout");

#pragma pack(pop)
}
