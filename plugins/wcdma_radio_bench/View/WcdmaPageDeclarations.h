#pragma once
// What the WCDMA pages' declarations share.
#include "framework/pages/CCalDataPage.h"
#include "framework/pages/CRssiTestPage.h"
#include "framework/pages/CStartStopTestPage.h"

namespace wcdma_pages {

// A start/stop test of the page `name` (also its title): "<subject> start...", "<subject> start
// failed.", "<subject> stop.", "<subject> stop failed.", each failure with the result-code
// dialog titled "<subject> start failed" or `stopBoxTitle`, and the slots' debug records
// ("Slot_<slotWord>TestDone", "Slot_<slotWord>TestStopDone").
CStartStopTestPage::SDeclaration StartStop(const QString& name, const QString& subject, const QString& slotWord,
                                           const QString& stopBoxTitle);

// A one-shot measurement of the page's test: "<subject> test finished.", "<subject> test failed."
// with the result-code dialog titled "<subject> test failed", its answer's debug record `doneRecord`.
CRssiTestPage::SRssiOperation Measurement(const QString& subject, const QString& doneRecord);

// The four exchanges of a per-band calibration-data page on "m_btnUpload", "m_btnDownload",
// "m_btnLoad" and "m_btnSave": "Read data from target", "Write data to target", "Import data
// from file", "Export data to file" (each "... successfully." or "... failed."; Export saves an
// INI file); Import and Export warn "Please choose the Cal/Ini file..." under "Open file" or
// "Save file" when no file was chosen.
QList<CCalDataPage::SButton> ExchangeButtons();
// The same four on the AFC and TADC pages' buttons "m_btnUploadFromFlash",
// "m_btnDownloadToFlash", "m_btnLoadFromFile" and "m_btnSaveToFile".
QList<CCalDataPage::SButton> FlashExchangeButtons();

}  // namespace wcdma_pages
