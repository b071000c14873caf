#pragma once
// The GSM calibration-data item families the pages move through their controllers: which core
// holds the item, its names, and the relays between a page model and the item's data.
#include "framework/shell/CRadioBenchCore.h"

namespace gsm_families {

// Targets with the multi-RAT AFC keep their AFC data in the general core's item "MMRF AFC" (its
// GSM writer, RAT index 0); the others in the GSM core's "AFC". Asked anew at every step. A
// Write or an Export with a slope of 0 or one that is no number is refused (code 5) before the
// item takes anything.
CRadioBenchCore::SCalDataFamily Afc();
// The crystal cap ID, in the same item as the AFC data.
CRadioBenchCore::SCalDataFamily CrystalAfc();

// The GMSK level and ramp item "GMSK Level, Ramp" as the graphic GMSK ramp page shows it: the band
// and PCL of the page's selectors.
CRadioBenchCore::SCalDataFamily GmskRamp();
// The EPSK level and ramp item "EPSK Level, Ramp" as the graphic EPSK ramp page shows it.
CRadioBenchCore::SCalDataFamily EpskRamp();
// The EPSK inter-slot ramp item "Interslot" of the inter-slot ramp page.
CRadioBenchCore::SCalDataFamily InterSlotRamp();

// The RX path loss of the target's layout (the core's "RX Path Loss" item picks it) as the RX
// path-loss pages show it: one band, main and, on V5 targets, diversity path.
CRadioBenchCore::SCalDataFamily RxPathloss();

// The GMSK and EPSK APC pages: the level and ramp item ("GMSK Level, Ramp" or "EPSK Level,
// Ramp"), then "TX IQ" (the battery thresholds), moved together.
CRadioBenchCore::SCalDataFamily GmskApc();
CRadioBenchCore::SCalDataFamily EpskApc();

// The "TX Rollback" item of the multi-slot TX page (upload and download only): the band of the
// page's request.
CRadioBenchCore::SCalDataFamily TxRollback();

}  // namespace gsm_families
