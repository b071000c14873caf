#pragma once
// The declaration the GSM pages of a test that runs until stopped share: "<subject> start...",
// "<subject> start failed...", "<subject> stop." and "<subject> stop failed.", the start box
// titled without the dots, the stop box with its full stop, and the handlers' debug records
// ("Slot_<slot>TestDone", "Slot_<slot>TestStopDone").
#include "framework/pages/CRssiTestPage.h"
#include "framework/operations/CStartStopOperation.h"
#include "framework/pages/CStartStopTestPage.h"

namespace gsm_pages {

CStartStopTestPage::SDeclaration StartStopDeclaration(const QString& title, const QString& subject,
                                                      const QString& slot);

// The Start of a GSM measurement page (one measurement, no Stop): "m_start", logged as
// "on_m_start_clicked" and "<doneSlot>", its texts and the failure box's title.
CRssiTestPage::SRssiOperation MeasurementStart(const QString& doneSlot, const QString& doneText,
                                               const QString& failedText, const QString& failedBoxTitle);

// The start/stop operation of a calibration-data page with a test: "<subject> start...",
// "<subject> start failed.", "<subject> stop." and "<subject> stop failed." (the stop box titled
// with its full stop), the records "on_m_start_clicked", "Slot_<slot>TestDone" and
// "Slot_<slot>TestStopDone".
CStartStopOperation::SDeclaration TestOperation(const QString& subject, const QString& slot);

}  // namespace gsm_pages
