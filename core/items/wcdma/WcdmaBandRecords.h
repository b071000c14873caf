#pragma once
// The band records the WCDMA calibration-data pages exchange with the items, one band at a time:
// each is the device library's record of that band as the item keeps it. The RF test plug-in's
// builders read and write them field by field at their byte offsets (little-endian); the items
// only copy them in and out of their band tables (band n at n - 1, bands 1 to 19).
#include <array>
#include <cstddef>
#include <cstdint>

#include "items/wcdma/CWcdmaBands.h"
#include "QuilCoreDpd.h"
#include "QuilCoreWcdma.h"

// RX path loss: NVRAM main path (8 temperature sections), NVRAM diversity path, the first and
// second L1 forms, the versioned interfaces 1 and 2, and interface 3.
using ul1cal_pathlossData_T = QUIL_WCDMA_PathLossBand;
using ul1cal_pathlossRxdData_T = QUIL_WCDMA_PathLossOffsetBand;
using URfTestResultGetRxPathLoss = QUIL_WCDMA_PathLossOffsetBand;
using URfTestResultGetRxCalData = QUIL_WCDMA_PathLossV2Band;
using URfPathlossV3 = QUIL_WCDMA_PathLossV3Band;
using URfPathlossV7 = QUIL_WCDMA_PathLossV7Band;
static_assert(sizeof(ul1cal_pathlossData_T) == 720 && sizeof(ul1cal_pathlossRxdData_T) == 98 &&
                  sizeof(URfTestResultGetRxCalData) == 220 && sizeof(URfPathlossV3) == 460 &&
                  sizeof(URfPathlossV7) == 768,
              "path-loss band records");

// The DPD PA profile of one band (the head of the DPD band record) and one band's MIPI table.
using URfTestCmdSetGetDpdTpcPeerV3 = QUIL_WCDMA_DpdBandHead;
using URfTestResultGetMIPICodeWord = QUIL_WCDMA_MipiRecord;
static_assert(sizeof(URfTestCmdSetGetDpdTpcPeerV3) == 276 && sizeof(URfTestResultGetMIPICodeWord) == 1028,
              "DPD and MIPI band records");

// One band's TPC data as the TPC page shows it: the band's TX DAC record, its PA octave-level
// block and its two PGA 12A/12B PA gains (1/32 dB).
struct SWcdmaTpcDataForUIByBand {
    QUIL_WCDMA_TxDacBand txDac;       // 0
    QUIL_WCDMA_PaOctLevel octLevel;   // 1224
    std::uint16_t pga12aPaGain;       // 1320
    std::uint16_t pga12bPaGain;       // 1322
};
static_assert(sizeof(SWcdmaTpcDataForUIByBand) == 1324, "SWcdmaTpcDataForUIByBand layout");
static_assert(offsetof(SWcdmaTpcDataForUIByBand, octLevel) == 1224, "layout");
static_assert(offsetof(SWcdmaTpcDataForUIByBand, pga12aPaGain) == 1320, "layout");

// A band's entry of a band table: a copy (zeroed outside bands 1 to 19), and the store, which
// refuses a band outside them.
template <typename T, std::size_t N>
T WcdmaBandEntry(const std::array<T, N>& table, int band)
{
    static_assert(N == CWcdmaBands::kCount, "one entry per band");
    T entry{};
    if (CWcdmaBands::IsBand(band))
        entry = table[static_cast<std::size_t>(band - 1)];
    return entry;
}

template <typename T, std::size_t N>
bool StoreWcdmaBandEntry(std::array<T, N>& table, int band, const T& entry)
{
    static_assert(N == CWcdmaBands::kCount, "one entry per band");
    if (!CWcdmaBands::IsBand(band))
        return false;
    table[static_cast<std::size_t>(band - 1)] = entry;
    return true;
}
