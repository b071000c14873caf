#pragma once
// What the two AFC calibration-data pages share: their four transfers with the texts and boxes
// of the AFC data (each failure titled by its failed text; a cancelled file choice warns under
// "Open file" or "Save file").
#include "framework/pages/CCalDataPage.h"

namespace gsm_afc_pages {

QList<CCalDataPage::SButton> TransferButtons();

}  // namespace gsm_afc_pages
