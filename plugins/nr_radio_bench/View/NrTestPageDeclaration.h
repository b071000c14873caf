#pragma once
// The start/stop declaration the NR test pages share: "<subject> start...", "<subject> start
// failed...", "<subject> stop." and "<subject> stop failed.", each failure's result-code dialog
// titled with its text without the dots, and the debug records of the start click and the two
// answers.
#include "framework/CStartStopTestPage.h"

CStartStopTestPage::SDeclaration NrTestPageDeclaration(const QString& title, const QString& pageName,
                                                       const QString& subject, const QString& testDoneRecord,
                                                       const QString& stopDoneRecord);
