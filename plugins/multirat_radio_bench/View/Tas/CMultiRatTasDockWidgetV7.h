#pragma once
// The TAS page of the V7 interface ("TasV7"): beside the RAT, "Default" or "Force TAS" with a TX
// and an RX TAS state (off with "Default"); the target's current forced flag and TX and RX states
// and, per band, its default and valid state pairs. It behaves as the older TAS page.
#include "View/Tas/CMultiRatTasDockWidget.h"

class CMultiRatTasDockWidgetV7 : public CMultiRatTasDockWidget {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CMultiRatTasDockWidgetV7(QWidget* parent = nullptr);
};
