#pragma once
// What the six RSRP/RSRQ pages share: their page name toward the core, the polling texts and
// period, and the UL frequency a V7 page derives from a downlink frequency.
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
// dlFreq (kHz) minus 100 times the band's spacing at
// "cmdIf.request.group<N>.memberProperty.<member>.trait.valuePair.<band>" (0 when missing).
int UlFrequency(const QJsonObject& model, int group, const QString& band, int dlFreq,
                const char* member = "ulFreq");
// Scrolls every report table of the form to its last row.
void ScrollToBottom(QWidget* content);
// Widens each column of the form's report tables that is narrower than its header's text.
void FitHeaders(QWidget* content);
// FitHeaders once the page has bound its model.
void FitHeadersWhenBound(CReportPollingPage* page, QWidget* content);

}  // namespace LteRsrpRsrqPages
