#pragma once
// What the DPD pages V2 and V5 share: the DPD item as they move it, their four transfer
// operations; and the TPC pages' options: the TPC item, the TPC controller and its TX second
// path.
#include <QList>

#include "framework/pages/CCalDataPage.h"
#include "framework/pages/CBandRouteTablePage.h"
#include "framework/shell/CRadioBenchCore.h"

namespace lte_dpd_page {

// Read uploads "DPD" and "TPC" (the TPC item holds the uplink frequencies the V2 table shows);
// Write, Import and Export move "DPD". Get and Set are the core's DPD relays.
CRadioBenchCore::SCalDataFamily DpdFamily();
QList<CCalDataPage::SButton> DpdButtons();
CBandRouteTablePage::SOptions TpcOptions(bool secondPath);

}  // namespace lte_dpd_page
