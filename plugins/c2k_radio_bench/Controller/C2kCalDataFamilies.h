#pragma once
// The C2K calibration-data item families the pages move through their controllers: the item
// names of the C2K core and the relays between a page model and the item's data.
#include "framework/shell/CRadioBenchCore.h"

namespace c2k_families {

// The C2K core's "AFC".
CRadioBenchCore::SCalDataFamily Afc();
// The C2K core's "Temperature ADC" (both tables on V2 targets).
CRadioBenchCore::SCalDataFamily Tadc();
// The C2K core's "RX Path Loss" (one band class, temperature index and power mode of every path).
CRadioBenchCore::SCalDataFamily RxPathloss();
// The C2K core's "TPC" (one band class, RF mode and temperature index).
CRadioBenchCore::SCalDataFamily Tpc();
// The C2K core's "DPD Profile" (one band class, RF mode and temperature index).
CRadioBenchCore::SCalDataFamily Dpd();
// The C2K core's "MIPI" (one band record and table index; Read and Write only).
CRadioBenchCore::SCalDataFamily Mipi();

}  // namespace c2k_families
