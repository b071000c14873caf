#pragma once
// What the two NR RSRP pages share: their polling texts and the UL-frequency label that follows
// the DL frequency (the DL frequency less the band's duplex distance of the model).
#include "framework/pages/CReportPollingPage.h"

class CNrRsrpController;

namespace NrRsrpPages {

CReportPollingPage::SPolling Polling();

// Keeps the label `ulGroup`.ulFrequency at the DL frequency of group 1 less the distance that
// "cmdIf.request.<ulGroup>.memberProperty.ulFrequency.trait.valuePair.<band>" gives (0 when the
// band has none or it is no number).
void FollowDlFrequency(CReportPollingPage* page, int ulGroup);

// The NR test stop of a page whose controller is a CNrRsrpController.
void NrTestStop(CRadioBenchCore* controller);

}  // namespace NrRsrpPages
