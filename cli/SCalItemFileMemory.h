#pragma once
// What the reader of an exported calibration/test item file remembers from one line to the
// next: an item's or option's setting line comes before its check line, and a GSM AFC option
// hands the GSM root's method to the AFC item chosen before it.
#include <QString>

struct SCalItemFileMemory {
    QString m_lastItemName;
    QString m_lastItemSetting;
    QString m_lastOptionName;
    QString m_lastOptionSetting;
    bool m_isOptionAccepted = true;  // false after an item check line that did not choose the item
    QString m_gsmRootMode;
    // The last chosen item named "AFC": its roots (calibration or test), root and item index;
    // m_afcRoot -1 when there is none.
    bool m_afcInCalRoots = true;
    int m_afcRoot = -1;
    int m_afcItem = -1;
};
