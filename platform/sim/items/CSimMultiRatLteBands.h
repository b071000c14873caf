#pragma once
// What the older multi-RAT DPD and ET commands of the simulated target take, read from the LTE
// capability record the target reports: the band sets by band number, the two TX mode flags and
// the DPD and ET interface versions.
#include <cstdint>

#include <QString>
#include <QVector>

#include "sim/base/CSimProfile.h"

namespace sim_lte_bands {

struct SBandSets {
    QVector<int> bands;      // supported bands
    QVector<int> dpd;        // DpdBands
    QVector<int> cim3;       // Cim3Bands
    QVector<int> hrm;        // TxBandsEx
    QVector<int> filter;     // TxBands
    bool hrmMode = false;    // offset 136, bit 0
    bool filterMode = false; // offset 132, bit 0
    int dpdVersion = -1;     // -1: not valid
    int etVersion = -1;      // -1: not valid
    int bandInfoVersion = -1;

    // Mode 0 takes every band; mode 1 (HRM) needs the HRM flag and an HRM band, mode 2 (filter
    // mode) the filter-mode flag and a filter-mode band.
    bool TakesMode(int mode, int band) const;
};

// False with *problem naming the profile entry that cannot be read.
bool Read(const CSimProfile& profile, SBandSets* sets, QString* problem);

// The RAT bits of LTE (multi-RAT indexes 4 and 5).
inline bool IsLteRatBit(std::uint16_t ratBit)
{
    return ratBit == 16 || ratBit == 32;
}

}  // namespace sim_lte_bands
