#pragma once
// Where the TPC records keep their fields, and which groups of a TPC page model show them: one
// row per record generation (the band record of V0/V1, the route records of V2 and of V3/V5).
// The command builders that fill a record from a page, the response builders that show one and
// the relays that merge the shown temperature rows into a stored record all walk these rows, so
// the three never disagree about an offset. Offsets come from the records themselves.
//
// A temperature table is [8 rows][points] of int16: row r of the table at t starts at
// t + 2 * points * r.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "QuilCoreLte.h"
#include "QuilCoreLteRoutes.h"
#include "QuilByteOrder.h"

namespace lte_tpc {

constexpr int kTemperatureRows = 8;
constexpr int kPaLevels = 8;
constexpr int kNone = -1;

struct SLayout {
    int version;             // 0, 2 or 3 (3 also serves 4)
    std::size_t size;
    int points;              // frequency points per temperature row (21 or 15)
    int band, txRoute, pathFlags;  // route records' head; kNone in the band record
    int paControlLevel, normalTempIndex;
    int hysteresis[4];       // start0, end0, start1, end1
    int paMode, pRf, paGain, dc2dcLevel, vBiasDac, vm0, vm1;  // arrays of 8; vm kNone in V3
    int pga12aPaGain, pga12bPaGain;  // kNone in the band record
    int ulFreq;
    int paGainTables[3];     // high, middle, low
    int couplerLoss[3];      // high, middle, low
    int pdTables[3];         // high, middle, low
    // Model groups (calDataIf.data.group<N>) of the page that shows this record.
    int pgaGroup;            // 0: no PGA group
    int paGainGroup, pdGroup, freqGroup, calDataGroup;
};

#define LTE_TPC_AT(R, f) static_cast<int>(offsetof(R, f))
#define LTE_TPC_BODY(R)                                                                                         \
    LTE_TPC_AT(R, paControlLevel), LTE_TPC_AT(R, normalTempIndex),                                              \
        {LTE_TPC_AT(R, hysteresisStart0), LTE_TPC_AT(R, hysteresisEnd0), LTE_TPC_AT(R, hysteresisStart1),      \
         LTE_TPC_AT(R, hysteresisEnd1)},                                                                        \
        LTE_TPC_AT(R, paMode), LTE_TPC_AT(R, pRf), LTE_TPC_AT(R, paGain), LTE_TPC_AT(R, dc2dcLevel),            \
        LTE_TPC_AT(R, vBiasDac)

constexpr SLayout kBandLayout{0,
                              sizeof(SLteTpcBandRecord),
                              QUIL_LTE_TPC_FREQ_POINTS,
                              kNone, kNone, kNone,
                              LTE_TPC_BODY(SLteTpcBandRecord),
                              LTE_TPC_AT(SLteTpcBandRecord, vm0), LTE_TPC_AT(SLteTpcBandRecord, vm1),
                              kNone, kNone,
                              LTE_TPC_AT(SLteTpcBandRecord, ulFreq),
                              {LTE_TPC_AT(SLteTpcBandRecord, paHighPaGain), LTE_TPC_AT(SLteTpcBandRecord, paMiddlePaGain),
                               LTE_TPC_AT(SLteTpcBandRecord, paLowPaGain)},
                              {LTE_TPC_AT(SLteTpcBandRecord, couplerLossHigh),
                               LTE_TPC_AT(SLteTpcBandRecord, couplerLossMiddle), LTE_TPC_AT(SLteTpcBandRecord, couplerLossLow)},
                              {LTE_TPC_AT(SLteTpcBandRecord, paHighPd), LTE_TPC_AT(SLteTpcBandRecord, paMiddlePd),
                               LTE_TPC_AT(SLteTpcBandRecord, paLowPd)},
                              0, 9, 10, 9, 11};

#define LTE_TPC_ROUTE_TAIL(R)                                                                                   \
    LTE_TPC_AT(R, pga12aPaGain), LTE_TPC_AT(R, pga12bPaGain), LTE_TPC_AT(R, ulFreq),                            \
        {LTE_TPC_AT(R, paHighPaGain), LTE_TPC_AT(R, paMiddlePaGain), LTE_TPC_AT(R, paLowPaGain)},               \
        {LTE_TPC_AT(R, couplerLossHigh), LTE_TPC_AT(R, couplerLossMiddle), LTE_TPC_AT(R, couplerLossLow)},      \
        {LTE_TPC_AT(R, paHighPd), LTE_TPC_AT(R, paMiddlePd), LTE_TPC_AT(R, paLowPd)}

constexpr SLayout kRouteLayoutV2{2,
                                 sizeof(SLteTpcRouteRecordV2),
                                 QUIL_LTE_TPC_ROUTE_FREQ_POINTS,
                                 LTE_TPC_AT(SLteTpcRouteRecordV2, band), LTE_TPC_AT(SLteTpcRouteRecordV2, txRoute),
                                 LTE_TPC_AT(SLteTpcRouteRecordV2, kindFlags),
                                 LTE_TPC_BODY(SLteTpcRouteRecordV2),
                                 LTE_TPC_AT(SLteTpcRouteRecordV2, vm0), LTE_TPC_AT(SLteTpcRouteRecordV2, vm1),
                                 LTE_TPC_ROUTE_TAIL(SLteTpcRouteRecordV2),
                                 9, 10, 11, 13, 12};

constexpr SLayout kRouteLayoutV3{3,
                                 sizeof(SLteTpcRouteRecordV3),
                                 QUIL_LTE_TPC_ROUTE_FREQ_POINTS,
                                 LTE_TPC_AT(SLteTpcRouteRecordV3, band), LTE_TPC_AT(SLteTpcRouteRecordV3, txRoute),
                                 LTE_TPC_AT(SLteTpcRouteRecordV3, kindFlags),
                                 LTE_TPC_BODY(SLteTpcRouteRecordV3),
                                 kNone, kNone,
                                 LTE_TPC_ROUTE_TAIL(SLteTpcRouteRecordV3),
                                 7, 8, 9, 11, 10};

#undef LTE_TPC_ROUTE_TAIL
#undef LTE_TPC_BODY
#undef LTE_TPC_AT

static_assert(kBandLayout.size == 2154 && kBandLayout.paGainTables[0] == 132 && kBandLayout.pdTables[2] == 1818,
              "band record");
static_assert(kRouteLayoutV2.size == 1576 && kRouteLayoutV2.paGainTables[1] == 370 && kRouteLayoutV2.pdTables[0] == 856,
              "V2 route record");
static_assert(kRouteLayoutV3.size == 1560 && kRouteLayoutV3.paGainTables[2] == 594 && kRouteLayoutV3.pdTables[1] == 1080,
              "V3 route record");

// Byte offset of (row, point) of the table at table; rows and points must be in range.
inline std::size_t CellOffset(const SLayout& layout, int table, int row, int point)
{
    return static_cast<std::size_t>(table + 2 * layout.points * row + 2 * point);
}

inline bool IsTemperatureRow(int row)
{
    return row >= 0 && row < kTemperatureRows;
}

// Little-endian reads of a record's bytes.
inline std::uint8_t U8At(const std::uint8_t* bytes, int offset)
{
    return bytes[offset];
}

inline std::uint16_t U16At(const std::uint8_t* bytes, std::size_t offset)
{
    return quilbytes::LoadLe16(bytes + offset);
}

inline std::int16_t S16At(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(U16At(bytes, offset));
}

// Copies row `row` of the three tables at `tables` from `from` into `to`.
inline void CopyRows(const SLayout& layout, const int (&tables)[3], int row, const std::uint8_t* from, std::uint8_t* to)
{
    const std::size_t rowBytes = static_cast<std::size_t>(2 * layout.points);
    for (int table : tables) {
        const std::size_t at = CellOffset(layout, table, row, 0);
        std::memcpy(to + at, from + at, rowBytes);
    }
}

// The record a page store gives: the page's record `fresh` with every PA-gain row but paGainRow
// and every power-detector row but pdRow taken from the stored record.
inline void KeepOtherRows(const SLayout& layout, const std::uint8_t* stored, std::uint8_t* fresh, int paGainRow,
                          int pdRow)
{
    for (int k = 0; k < kTemperatureRows; ++k) {
        if (k != paGainRow)
            CopyRows(layout, layout.paGainTables, k, stored, fresh);
        if (k != pdRow)
            CopyRows(layout, layout.pdTables, k, stored, fresh);
    }
}

// How many columns of each table a page carries: the UL frequency row, and the shown row of each
// PA-gain and power-detector table. A page may show fewer points than the record holds (the V1
// page shows 15 of the band record's 21).
struct SShownColumns {
    int ulFreq = 0;
    int paGain[3] = {0, 0, 0};
    int pd[3] = {0, 0, 0};
};

// The record a page store gives, for the columns the page does not carry: those of the UL
// frequency row and of the shown temperature rows are taken from the stored record, so a page
// writes back what it read rather than zeros in the points it cannot show.
inline void KeepHiddenColumns(const SLayout& layout, const std::uint8_t* stored, std::uint8_t* fresh, int paGainRow,
                              int pdRow, const SShownColumns& shown)
{
    const auto keepFrom = [&](int table, int row, int first) {
        for (int p = first < 0 ? 0 : first; p < layout.points; ++p) {
            const std::size_t at = CellOffset(layout, table, row, p);
            std::memcpy(fresh + at, stored + at, 2);
        }
    };
    keepFrom(layout.ulFreq, 0, shown.ulFreq);
    for (int i = 0; i < 3; ++i) {
        if (IsTemperatureRow(paGainRow))
            keepFrom(layout.paGainTables[i], paGainRow, shown.paGain[i]);
        if (IsTemperatureRow(pdRow))
            keepFrom(layout.pdTables[i], pdRow, shown.pd[i]);
    }
}

}  // namespace lte_tpc
