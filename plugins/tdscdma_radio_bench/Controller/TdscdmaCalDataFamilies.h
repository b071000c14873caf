#pragma once
// The TD-SCDMA calibration-data item families the pages move through their controllers: which
// core holds the item, its names, and the relays between a page model and the item's data.
#include "framework/shell/CRadioBenchCore.h"

namespace tdscdma_families {

// Targets with the multi-RAT AFC keep their AFC data in the general core's item "MMRF AFC" (its
// TD-SCDMA data, RAT index 1); the others in the TD-SCDMA core's "AFC". Asked anew at every step.
CRadioBenchCore::SCalDataFamily Afc();
// One band of the TD-SCDMA core's "RX Path Loss" (the item of the target's generation).
CRadioBenchCore::SCalDataFamily Pathloss();
CRadioBenchCore::SCalDataFamily Tpc();
// The eight ADC values of the TD-SCDMA core's "Temperature ADC".
CRadioBenchCore::SCalDataFamily Tadc();

}  // namespace tdscdma_families
