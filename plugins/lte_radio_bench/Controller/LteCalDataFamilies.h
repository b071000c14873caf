#pragma once
// The LTE calibration-data item families the pages move through their controllers: which core
// holds the item, its names, and the relays between a page model and the item's data.
#include "framework/shell/CRadioBenchCore.h"

namespace lte_families {

// Targets with the multi-RAT AFC keep their AFC data in the general core's item "MMRF AFC";
// the others in the LTE core's "AFC". Asked anew at every step.
CRadioBenchCore::SCalDataFamily Afc();
// The eight ADC values of the temperature-sensor item "Temperature ADC".
CRadioBenchCore::SCalDataFamily Tadc();
// The "TPC" item through the core's TPC relays.
CRadioBenchCore::SCalDataFamily Tpc();

}  // namespace lte_families
