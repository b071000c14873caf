#pragma once
// What the AFC control pages share about their slope box and their AFC test. The box's record
// keeps an inverse slope word, so the box takes the slope of the word a Write makes of an entry,
// a slope the page computes too: Calculate shows the slope the handset will keep.
#include "framework/operations/CStartStopOperation.h"

class QDoubleSpinBox;
class QObject;

namespace afc_page {

// The page's slope box, found under `root`.
QDoubleSpinBox* SlopeBox(const QObject* root);
// The slope the box takes of an entered one where the handset keeps its AFC data in the
// multi-RAT record: that of the word the Write makes, the nearest within the box's limits.
double MultiRatKeptSlope(const QDoubleSpinBox* box, double slope);
// The box takes the multi-RAT record's slopes.
void TakeMultiRatSlopes(QDoubleSpinBox* box);
// A slope the page computed, shown as the slope of the word the Write makes of it.
void ShowComputedSlope(QDoubleSpinBox* box, double slope);
// The AFC test that runs until Stop: its texts, holding the page while it runs.
CStartStopOperation::SDeclaration AfcControlTest();

}  // namespace afc_page
