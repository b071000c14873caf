#pragma once
// The WCDMA calibration-data item families the pages move through their controllers: which core
// holds the item, its names, and the relays between a page model and the item's data.
#include "framework/shell/CRadioBenchCore.h"

namespace wcdma_families {

// Targets with the multi-RAT AFC keep their AFC data in the general core's item "MMRF AFC" (its
// WCDMA writer, RAT index 3); the others in the WCDMA core's "AFC". Asked anew at every step.
CRadioBenchCore::SCalDataFamily Afc();
// The eight ADC values of the WCDMA core's "Temperature ADC".
CRadioBenchCore::SCalDataFamily Tadc();
// The RX path loss of both paths, "RX Path Loss" and "RX Diversity Path Loss" (the page hears the
// main path's result), one band and power mode or temperature section at a time.
CRadioBenchCore::SCalDataFamily Pathloss();
// The TPC profile of the target's generation ("TPC"), one band at a time.
CRadioBenchCore::SCalDataFamily Tpc();
// The DPD PA profile ("DPD"; a Read and an Import also take "TPC" for the sub-band UARFCNs).
CRadioBenchCore::SCalDataFamily Dpd();
// The MIPI code words ("Mipi TPA Profile"): a Write before a Read is refused by the item.
CRadioBenchCore::SCalDataFamily Mipi();

}  // namespace wcdma_families
