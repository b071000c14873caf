#pragma once
// What the RSRP/RSRQ pages compute in their own code from what their boxes show, with no widget
// in it: the page computes it when a box changes, and a console tool's request takes the same
// values from the same functions.
#include <QJsonObject>
#include <QString>

namespace lte_rsrp_rsrq {

// dlFreq (kHz) minus 100 times the band's spacing at
// "cmdIf.request.group<N>.memberProperty.<member>.trait.valuePair.<band>" (0 when missing).
int UlFrequency(const QJsonObject& model, int group, const QString& band, int dlFreq, const char* member = "ulFreq");

// The values `pageClass` computes in its own code, laid into `request` (the request completed as
// the page's boxes show it; `fresh` as a fresh page shows it; `given` the request file): the V7
// forced page's UL frequency, which the page derives from its DL frequency once that box was set
// anew (by a person or by a choice that sets it). Empty when all is well, else what is wrong: a
// value the file gives that the page would replace by the one it computes.
QString CompleteComputedValues(const QString& pageClass, const QJsonObject& given, const QJsonObject& fresh,
                               QJsonObject* request);

}  // namespace lte_rsrp_rsrq
