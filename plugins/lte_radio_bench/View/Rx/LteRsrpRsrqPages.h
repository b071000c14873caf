#pragma once
// What the six RSRP/RSRQ pages share: their page name toward the core, the polling texts and
// period. (The UL frequency a V7 page derives from a downlink frequency is the controller's,
// Controller/LteRsrpRsrqValues.h, which the console tool computes with too.)
#include <QJsonObject>
#include <QString>

#include "framework/pages/CReportPollingPage.h"

namespace LteRsrpRsrqPages {

extern const QString kPageName;        // "RSRP RSRQ RX"
extern const QString kForcedPageName;  // "Forced RSRP RSRQ RX"

// "RsrpRsrq RX ..." texts, period at request group1's reportPeriod.
CReportPollingPage::SPolling Polling(bool stopTimerAtClick = false);
// The same with the Clear button "clearPushButton".
CReportPollingPage::SPolling PollingWithClear(bool stopTimerAtClick = false);
// Scrolls every report table of the form to its last row.
void ScrollToBottom(QWidget* content);
// Widens each column of the form's report tables that is narrower than its header's text.
void FitHeaders(QWidget* content);
// FitHeaders once the page has bound its model.
void FitHeadersWhenBound(CReportPollingPage* page, QWidget* content);

}  // namespace LteRsrpRsrqPages
