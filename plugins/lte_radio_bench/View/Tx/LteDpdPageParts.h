#pragma once
// What the DPD pages V2 and V5 share: the DPD item as they move it, their four transfer
// operations, and the Reset of the PA-gain table.
#include <QList>

#include "framework/CCalDataPage.h"
#include "framework/CRadioBenchCore.h"

class QTableWidget;

namespace lte_dpd_page {

// Read uploads "DPD" and "TPC" (the TPC item holds the uplink frequencies the V2 table shows);
// Write, Import and Export move "DPD". Get and Set are the core's DPD relays.
CRadioBenchCore::SCalDataFamily DpdFamily();
QList<CCalDataPage::SButton> DpdButtons();
// Zeroes every PA-gain cell (the double spin boxes) and leaves the frequency labels.
void ResetPaGain(QTableWidget* table);

}  // namespace lte_dpd_page
