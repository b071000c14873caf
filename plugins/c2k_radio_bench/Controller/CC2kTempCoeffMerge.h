#pragma once
// The merge of eight per-temperature C2K calibration runs into one: each temperature column of
// the RX path-loss, TPC and DPD tables comes from the run of its own temperature, the transmit
// columns corrected by how far that run's PA gain (or coupler loss) lies from the reference
// run's (temperature index 4, the 25-degree run), whose data give everything else. A subband
// whose maximum UARFCN is 65535 in the reference is not valid: its TX compensation keeps the
// reference's values at every temperature.
#include <cstdint>
#include <memory>

#include "QuilCoreC2k.h"

class CC2kTempCoeffMerge {
public:
    static constexpr int kTemperatures = QUIL_C2K_TEMPERATURES;  // runs, one per temperature index
    static constexpr int kReference = 4;
    static constexpr int kPaths = 3;  // main, diversity, second diversity
    static constexpr int kAirs = 2;   // 1xRTT, EVDO
    static constexpr std::uint16_t kInvalidSubband = 65535;

    // One run's data of one band class, as the items keep them.
    struct SBandData {
        QUIL_C2K_PathLossV1 pathLoss[kPaths];
        QUIL_C2K_TpcV1 tpc[kAirs];
        QUIL_C2K_DpdRecord dpd[kAirs];
    };
    // Which parts take part.
    struct SScope {
        bool diversity = false;
        bool dpd = false;
    };

    // The merged data of one band class of the eight runs into `output`.
    static void MergeBand(const SBandData* const runs[kTemperatures], const SScope& scope, SBandData* output);
};
