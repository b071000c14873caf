#pragma once
// What the AFC control pages share about their slope box and their AFC test. The box's record
// keeps an inverse slope word, so the box takes the slope of the word a Write makes of an entry,
// a slope the page computes too: Calculate shows the slope the handset will keep.
#include "framework/operations/CStartStopOperation.h"

#include <utility>

class QDoubleSpinBox;
class QObject;

namespace afc_page {

// The page's slope box, found under `root`.
QDoubleSpinBox* SlopeBox(const QObject* root);
// The box's limits as it shows them: a slope whose text at the box's decimals is an end lies
// within it, as the box's end is the text of its record's extreme word (the TD-SCDMA 0.062501 is
// the word 65535's 0.0625009..., which a Write of the typed end keeps).
std::pair<double, double> SlopeBoxLimits(const QDoubleSpinBox* box);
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
