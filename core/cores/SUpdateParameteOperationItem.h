#pragma once
// The calibration-data items one parameter-update operation works on, grouped by category.
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "common/CalItemNames.h"

// The items of one category.
struct SOperationItemEntry {
    QString m_calItemRootName;      // the category name, e.g. "General Item"
    QStringList m_calItemLeafName;  // item names in the order of the category's core
};

// Entries are packed in category order: a category without items has no entry, so entry k
// is not category k.
struct SUpdateParameteOperationItem {
    // Valid entries at the start of m_item; -1 when the calibration-data file failed to load.
    int m_itemCount = 0;
    SOperationItemEntry m_item[kCalItemCategoryCount];
    // Support or capability queries that failed while the items were collected (a time-out,
    // not a "not supported" answer); when not empty the list cannot be trusted.
    QStringList m_failedQueries;
};

Q_DECLARE_METATYPE(SUpdateParameteOperationItem)
