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
    // A calibration-data file's closing mark, as the collection from a file found it: a file
    // that is sealed but cut or changed fails to load (m_itemCount -1, m_fileProblem says
    // so); one without the mark loads, with m_fileWarning.
    QString m_fileProblem;
    QString m_fileWarning;
    // When the file holds no item this target takes: a line naming each of its sections, which
    // nothing restores.
    QStringList m_sectionsNotTaken;
};

Q_DECLARE_METATYPE(SUpdateParameteOperationItem)
