#pragma once
// The outcome of one parameter-update operation over all its categories.
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/CalItemNames.h"
#include "common/QuilErrorCode.h"

// The outcome of one category, as its core reported it.
struct SCategoryOpResult {
    QString m_rootName;                              // the category name of the operation's entry
    QVector<SEachItemOperationResult> m_itemResult;  // one result per item, in item order
};

struct SAllItemOpResult {
    bool m_isStopped = false;    // the operation ended while a stop was requested
    bool m_isAllSuccess = true;  // every item of every category succeeded (and the file, if any, was written)
    int m_itemCount = 0;         // categories processed = valid entries in m_item
    // Entry k belongs to entry k of the operation's SUpdateParameteOperationItem.
    SCategoryOpResult m_item[kCalItemCategoryCount];
    // A failure that belongs to no single item (the calibration-data file could not be
    // written); empty otherwise.
    QString m_message;
    // What the operation passed over without failing (a section of a whole back-up that no item
    // of this target reads), a line each.
    QStringList m_warnings;

    // Every item of every category processed did its work: none failed, none was stopped or left
    // out. A stopped operation may report m_isAllSuccess (stopped items are no failures) and
    // still not be whole: what it did not read, write or save is not in its result.
    bool IsWhole() const
    {
        if (!m_isAllSuccess)
            return false;
        for (int k = 0; k < m_itemCount && k < kCalItemCategoryCount; ++k)
            for (const SEachItemOperationResult& item : m_item[k].m_itemResult)
                if (item.m_resultCode != EQuilAppStatusCode_Success)
                    return false;
        return true;
    }
};

Q_DECLARE_METATYPE(SAllItemOpResult)
