#pragma once
// The NR APT profile page: the APT calibration data of one TX route and bandwidth region at a
// time (PA control levels, the 64-entry PA gain and power-detector tables with their
// temperature offsets, the coupler losses and the UL frequencies), moved as the NR APT item
// between the target's flash, INI files and the core's cache. A band, route or BW-region change
// stores the tables on screen under the old selection and shows the new one's. Reset beside
// "PA Gain" zeroes the PA gain offset table, Reset beside "Power Detector" the power-detector
// table.
#include "framework/pages/CBandRouteTablePage.h"

class CNrAptProfileDockWidgetV7 : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrAptProfileDockWidgetV7(QWidget* parent = nullptr);
};
