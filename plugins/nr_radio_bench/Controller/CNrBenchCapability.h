#pragma once
// What the NR Radio Bench reads of the target beyond the shared NR capability cache: the modem
// generation that gates every page (word 3 of the NR capability; 1 is the V7 interface), the
// sync-free flag (word 13, bit 0), and the NR route model of the V7 interface: the bands of the
// receive-gain information with their 4x4 flags from the NR band table (15006), the RX and TX
// routes of its route table, the route frequency limits, and the route detail table (15005).
//
// The route model is read once per capability cache (a failed read is not repeated until the
// capability is reset) and is process-wide, like the cache it extends. With a generation other
// than 1 every reader answers an empty table and true: such a target has no NR route model.
#include <cstdint>
#include <vector>

#include <QStringList>

#include "capability/CNrCapability.h"
#include "framework/v7/HwSettingV7.h"
#include "QuilCoreNr.h"
#include "QuilCorePaItems.h"

class CNrBenchCapability : public CNrCapability {
public:
    struct SBandEntry {
        std::uint16_t band = 0;
        std::uint8_t restricted = 0;  // 1: the band serves one direction only
        std::uint8_t is4x4 = 0;       // the band's 4x4 flag for the direction asked for
    };
    struct SRxRoute {
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        int type = 1;  // 1 or 2
        SHwDetailV7 hw;        // with the details only
        QStringList pairedTx;  // type 1, with the details only: TX routes that can run with it
    };
    struct STxRoute {
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        std::uint16_t regions = 0;     // bandwidth regions, at most 4
        std::uint32_t bounds[4] = {};  // upper end of region k, kHz
        SHwDetailV7 hw[4];             // per region, with the details only
    };

    static constexpr int kMaxBands = 25;
    static constexpr int kFreqBlockBytes = 344;

    int GetModemGeneration() const;
    bool IsSyncFreeSupported() const;

    // The target's NR bands for transmission (isTx 1) or reception (0), in the receive-gain
    // information's order, at most 25; false when a query fails.
    bool GetSupportBandListV7(std::vector<SBandEntry>* bands, int isTx) const;
    // The 344-byte route frequency range block (TX half first); all zero without the route model.
    bool GetRouteFreqRangeV7(std::vector<std::uint8_t>* block) const;
    // The RX routes (type 1 first, then type 2) and the TX routes of the route table; with the
    // details also each route's hardware (and the TX routes paired with a type-1 RX route) from
    // the route details and the route detail table.
    bool GetRxRouteCapV7(std::vector<SRxRoute>* routes, bool withDetail = false) const;
    bool GetTxRouteCapV7(std::vector<STxRoute>* routes, bool withDetail = false) const;
    // Whether the RX route is a type-2 route of the table.
    bool IsType2RxRoute(std::uint16_t route) const;
    // Reads the NR band table, the route detail table and the route details (asked with the RAT
    // 1 for every route of the route table) once until the next reset.
    bool QueryRouteInfoV7() const;

    // Forgets the route model (the shared cache's reset does as well).
    static void ResetRouteInfo();

    // The readers' decoding, with no target and no cache. gainRecord: the 6080-byte receive-gain
    // information; every count is held to the room of its record.
    static std::vector<SBandEntry> DecodeBandList(const std::uint8_t* gainRecord, const QUIL_NrBandTable& table,
                                                  int isTx);
    static std::vector<SRxRoute> DecodeRxRoutes(const SRxRouteInfoV7& table);
    static std::vector<STxRoute> DecodeTxRoutes(const SRxRouteInfoV7& table);
    // The route details request of a route table: the RAT 1, the type-1 and type-2 routes and one
    // TX pair per region, each list in table order (at most 255 each).
    static void BuildDetailRequest(const SRxRouteInfoV7& table, SLteRouteInfoV7Request* request);
    // The routes with their hardware from the route details (QUIL_LTE_V7_DETAIL_BYTES, in the
    // request's order) and the pairings of the route detail table; empty records leave them bare.
    static void AddRxDetails(std::vector<SRxRoute>* routes, const std::vector<std::uint8_t>& details,
                             const std::vector<std::uint8_t>& paired);
    static void AddTxDetails(std::vector<STxRoute>* routes, const std::vector<std::uint8_t>& details);
};
