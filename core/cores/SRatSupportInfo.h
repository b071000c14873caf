#pragma once
// Whether the connected target supports each radio access technology.
#include <QMetaType>
#include <QString>

#include "common/CalItemNames.h"
#include "cores/SRatSupportStatus.h"

struct SRatSupportEntry {
    int m_category = 0;        // ECalItemCategory value, 1 (GSM) to 6 (NR)
    QString m_categoryName;    // e.g. "LTE Item"
    SRatSupportStatus m_status;  // the core's answer
};

// One entry per RAT category in category order; the general category has none, so a full
// answer holds six.
struct SRatSupportInfo {
    int m_count = 0;  // valid entries at the start of m_rat
    SRatSupportEntry m_rat[kCalItemCategoryCount];
};

Q_DECLARE_METATYPE(SRatSupportInfo)
