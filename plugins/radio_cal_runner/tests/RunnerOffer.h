#pragma once
// The roots of an init flow's offer as the runner's tests and its fuzz target build them.
#include "calibration/CalibrationRecords.h"

// A shown root of an offer with its modes (the default first) and items without settings.
inline SAllItemByRoot RunnerOfferRoot(const QString& name, const QStringList& modes, const QStringList& items)
{
    SAllItemByRoot root;
    root.m_rootName = name;
    root.m_hasItems = true;
    root.m_modes = modes;
    for (const QString& item : items)
        root.m_items << SCalItemNodeInfo{item, false, {}};
    return root;
}
