#pragma once
// The records the lab tuning travels in between its window and its controller: the selection
// the window hands over, and the init info (the testers and the tuning items the target
// supports) the controller answers.
#include "calibration/CalibrationRecords.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// What the person chose: the checked tuning roots and their items, the tester, the power
// supply, the multiport flag and the files.
struct STuningInfoFromUI {
    QVector<SEachRootInfoFromUI> m_roots;
    QString m_tester;
    QString m_powerSupply;  // "None" or "Agilent E3631A"
    bool m_spareFlag1 = false;  // never set by the window
    bool m_spareFlag2 = false;  // never set by the window
    bool m_isMultiportTuning = false;
    SFileInfoFromUI m_fileInfo;  // of it, the CFG and INI files and the result folder and name
};

// The tester part of a selection.
struct STesterInfoFromUI {
    QString m_tester;
    QString m_powerSupply;
    bool m_spareFlag1 = false;
    bool m_spareFlag2 = false;
    bool m_isMultiportTuning = false;
};

// The init info: the six tuning categories with the items the target supports, and the testers.
struct STuningInfo {
    bool m_isValid = false;
    QVector<SAllItemByRoot> m_roots;
    QStringList m_testers;
    QString m_message;  // always empty
};

Q_DECLARE_METATYPE(STuningInfo)
