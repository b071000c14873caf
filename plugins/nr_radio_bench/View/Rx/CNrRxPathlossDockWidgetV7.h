#pragma once
// The NR RX path-loss page ("RX Pathloss"): the V7 path-loss page over the NR "RX PathLoss"
// item, one record per route and route type in the NR core's cache, moved whole to and from the
// target's flash and INI files.
#include "framework/pages/CRxPathlossPageV7.h"

class CNrRxPathlossDockWidgetV7 : public CRxPathlossPageV7 {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrRxPathlossDockWidgetV7(QWidget* parent = nullptr);
    ~CNrRxPathlossDockWidgetV7() override;
};
