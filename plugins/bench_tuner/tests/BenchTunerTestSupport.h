#pragma once
// What the lab tuning's tests share: selection builders and the tuning items of an init info.
#include "Controller/BenchTunerRecords.h"

#include <QStringList>

inline SEachRootInfoFromUI TuningRoot(const QString& name, const QStringList& items)
{
    SEachRootInfoFromUI root;
    root.m_rootName = name;
    for (const QString& item : items) {
        SCheckedItemInfoFromUI checked;
        checked.m_name = item;
        root.m_checkedItems << checked;
    }
    return root;
}

// "ET: LTE GC Search, LTE Path Delay Search" per category, in the info's order.
inline QStringList OfferedItems(const STuningInfo& info)
{
    QStringList lines;
    for (const SAllItemByRoot& root : info.m_roots) {
        QStringList names;
        for (const SCalItemNodeInfo& item : root.m_items)
            names << item.m_name;
        lines << root.m_rootName + QString::fromUtf8(": ") + names.join(QString::fromUtf8(", "));
    }
    return lines;
}
