#pragma once
// The selections the DPD and MIPI PA pages name, as the merges, the response builders and the
// core's relays read them. Each check keeps an index from the page within its record before it
// selects a row or a section.
#include <QJsonObject>
#include <QString>

namespace lte_cal_selection {

// The PA-gain temperature row: "calDataIf.config.group1.memberValue.paGainTempIdx" less 1;
// -1 (and false from IsTempRowValid) for a text that is no number.
int DpdTempRow(const QJsonObject& page);
bool IsTempRowValid(int row);

// The MIPI section of the page's route path type, frequency index and TPC type; -1 when the
// frequency index is not one the TPC type's view holds.
struct SMipiSection {
    bool isEt = false;
    int pathType = 0;  // 0 "Normal Mode", else 1
    int position = -1; // frequency position in the page's list
    int section = -1;
};
SMipiSection MipiSection(const QJsonObject& page);

// MIPI TPC type code of a text: "APT" 0, "ET" 1, "DPD" 2, anything else 0 (exact texts).
int MipiTpcTypeCode(const QString& text);

}  // namespace lte_cal_selection
