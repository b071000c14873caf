#pragma once
// What the TPC profile pages (every generation) and the V7 APT page share on top of the
// selector-exchange page: the "TPC" item moved through the core's TPC relays, the two Reset
// buttons (each zeroes the PA gain or power-detector cells of one table on screen; the next
// exchange, Write or Export stores them), the optional TX second path operation, and the
// optional PGA 12A/12B labels that follow the first PA control column.
#include "framework/CSelectorCalDataPage.h"

class CLteTpcPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    struct SOptions {
        QString paGainTable;  // the table m_btnResetPaGain clears
        QString pdTable;      // the table m_btnResetPd clears
        bool secondPath = false;
        bool pgaMirrors = false;
    };

    CLteTpcPage(QWidget* parent, const QString& title, QWidget* content, const SOptions& options);
};
