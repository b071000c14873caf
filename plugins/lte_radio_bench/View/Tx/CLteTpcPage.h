#pragma once
// What the TPC profile pages (every generation) and the V7 APT page share on top of the
// selector-exchange page: the "TPC" item moved through the core's TPC relays and the optional TX
// second path operation. Their forms declare the two Reset buttons (each zeroes the PA gain or
// power-detector cells of one table on screen; the next exchange, Write or Export stores them)
// and, where they have them, the PGA 12A/12B labels that follow the first PA control column.
#include "framework/CSelectorCalDataPage.h"

class CLteTpcPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    struct SOptions {
        bool secondPath = false;
    };

    CLteTpcPage(QWidget* parent, const QString& title, QWidget* content, const SOptions& options);
};
