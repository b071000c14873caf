/*
 * Builds one band's merged tables by copying the reference run whole and then overwriting,
 * temperature by temperature, the columns that belong to the other runs. Path loss is copied as
 * measured, while TPC and DPD compensation is shifted by the gain or coupler-loss difference
 * between the run and the reference. At the reference's own index the shift is 0, so its columns
 * come out unchanged.
 */
#include "Controller/CC2kTempCoeffMerge.h"

#include <cstring>

void CC2kTempCoeffMerge::MergeBand(const SBandData* const runs[kTemperatures], const SScope& scope, SBandData* output)
{
    // All eight pointers must be set, and output must not be a run other than the reference: the
    // copy below would overwrite that run before its column is read.
    const SBandData& reference = *runs[kReference];
    // What takes no part stays as the reference has it.
    const int paths = scope.diversity ? kPaths : 1;
    *output = reference;
    // Both air interfaces check their subbands against the reference's 1xRTT tables.
    const std::uint16_t* tpcSubbands = output->tpc[0].subbandMaxUarfcn;
    // Both pointers look into output, whose subband limits come from the reference and are not
    // written by the loops.
    const std::uint16_t* dpdSubbands = output->dpd[0].subbandMaxUarfcn;
    for (int t = 0; t < kTemperatures; ++t) {
        const SBandData& run = *runs[t];
        for (int p = 0; p < paths; ++p) {
            const QUIL_C2K_PathLossV1& from = run.pathLoss[p];
            QUIL_C2K_PathLossV1& to = output->pathLoss[p];
            for (int mode = 0; mode < QUIL_C2K_RX_MODES; ++mode) {
                std::memcpy(to.highPowerLoss[mode][t], from.highPowerLoss[mode][t], sizeof(to.highPowerLoss[mode][t]));
                std::memcpy(to.lowPowerLoss[mode][t], from.lowPowerLoss[mode][t], sizeof(to.lowPowerLoss[mode][t]));
            }
        }
        for (int a = 0; a < kAirs; ++a) {
            const QUIL_C2K_TpcV1& from = run.tpc[a];
            const QUIL_C2K_TpcV1& ref = reference.tpc[a];
            QUIL_C2K_TpcV1& to = output->tpc[a];
            for (int level = 0; level < QUIL_C2K_PA_LEVELS; ++level) {
                // Example: PA gain 27.5 in the run against 27.0 in the reference shifts by 0.5, so
                // a compensation of 1.0 becomes 1.5.
                const double shift = from.levels[level].paGain - ref.levels[level].paGain;
                for (int m = 0; m < QUIL_C2K_SUBBANDS; ++m) {
                    if (tpcSubbands[m] != kInvalidSubband)
                        to.paGainComp[level][t][m] = from.paGainComp[level][t][m] + shift;
                }
            }
            for (int pa = 0; pa < QUIL_C2K_PA_MODES; ++pa) {
                const double shift = from.couplerLoss[pa] - ref.couplerLoss[pa];
                for (int m = 0; m < QUIL_C2K_SUBBANDS; ++m) {
                    if (tpcSubbands[m] != kInvalidSubband)
                        to.pdComp[pa][t][m] = from.pdComp[pa][t][m] + shift;
                }
            }
            if (!scope.dpd)
                continue;
            const QUIL_C2K_DpdRecord& dpdFrom = run.dpd[a];
            const QUIL_C2K_DpdRecord& dpdRef = reference.dpd[a];
            QUIL_C2K_DpdRecord& dpdTo = output->dpd[a];
            for (int level = 0; level < QUIL_C2K_PA_LEVELS; ++level) {
                // In 1/32 units, kept to 16 bits as the item holds them.
                const int shift = int(dpdFrom.levels[level].paGain) - int(dpdRef.levels[level].paGain);
                // Example: gains 320 and 288 shift by 32, so a compensation of -10 becomes 22.
                for (int m = 0; m < QUIL_C2K_SUBBANDS; ++m) {
                    if (dpdSubbands[m] != kInvalidSubband)
                        dpdTo.txGainComp[level][t][m] =
                            static_cast<std::int16_t>(static_cast<std::uint16_t>(int(dpdFrom.txGainComp[level][t][m]) + shift));
                }
            }
        }
    }
}
