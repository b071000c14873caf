#pragma once
// What the WCDMA pages' declarations share.
#include "framework/CStartStopTestPage.h"

namespace wcdma_pages {

// A start/stop test of the page `name` (also its title): "<subject> start...", "<subject> start
// failed.", "<subject> stop.", "<subject> stop failed.", each failure with the result-code
// dialog titled "<subject> start failed" or `stopBoxTitle`, and the slots' debug records
// ("Slot_<slotWord>TestDone", "Slot_<slotWord>TestStopDone").
CStartStopTestPage::SDeclaration StartStop(const QString& name, const QString& subject, const QString& slotWord,
                                           const QString& stopBoxTitle);

}  // namespace wcdma_pages
