#pragma once
// The V7 route model of the connected target: the band value record, the paired TX route record
// (its long form when bit 0 of capability offset 272 is set) and the route details of every route
// the receive-gain information lists. Read once per capability cache: a later query returns the
// first outcome without talking to the target until CLteCapability::Reset. Process-wide, guarded
// by one lock.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "QuilCoreLteV7.h"

class CLteRouteModelV7 {
public:
    struct SStatus {
        bool queried = false;
        bool supported = false;
        bool ok = false;
    };
    // A type-1 or type-2 RX route of the receive-gain information (type-2 with its route flag).
    struct SRoute {
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        std::uint8_t flag = 0;
    };
    // A TX route entry with its sub-entry values.
    struct STxRoute {
        std::uint16_t first = 0;
        std::uint16_t route = 0;
        std::uint16_t count = 0;
        std::uint32_t values[4] = {};
    };

    static bool QueryRouteInfoV7();
    static SStatus Status();
    // What the last successful query read; empty before.
    static SLteBandValueV7 BandValues();
    static std::vector<SLtePairedTxRouteV7> PairedTxRoutes();
    // The 52-byte detail of type-1 (or type-2) RX route i and the 36-byte detail of TX
    // sub-entry k, in the order of the receive-gain information; empty when out of range.
    static std::vector<std::uint8_t> RxDetail(int type, int i);
    static std::vector<std::uint8_t> TxDetail(int k);

    // The routes of the receive-gain information's V7 route table.
    static std::vector<SRoute> RxRoutes(int type);
    static std::vector<STxRoute> TxRoutes();
    // The route flag of the first type-2 RX route with this number; 0 when none.
    static std::uint8_t GetRxRouteTypeV7(int route);

    // The records decoded from their bytes, with no target and no cache: the type-1 or type-2
    // RX routes and the TX routes of a receive-gain route table (at most 100 each, and only
    // the entries the table holds), and the paired TX route record (a 16-bit count, clamped to
    // the entries the record holds, then the entries, each count clamped to its route slots).
    static std::vector<SRoute> DecodeRxRoutes(const std::uint8_t* table, std::size_t size, int type);
    static std::vector<STxRoute> DecodeTxRoutes(const std::uint8_t* table, std::size_t size);
    static std::vector<SLtePairedTxRouteV7> DecodePairedTxRoutes(const std::uint8_t* record, std::size_t size);
    // The size of the receive-gain route table.
    static constexpr std::size_t kRouteTableBytes = 3808;
};
