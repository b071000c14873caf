#pragma once
// The power measurement page ("PM") of the V5 targets: the antenna path (main, diversity or both),
// each path's LNA mode and gain, and per path the results with the gain mode the target used
// (both paths always written; a path not in use is shown disabled). Each path's external-LNA type
// is shown per band, hidden where the target says so.
#include "framework/pages/CRssiTestPage.h"

class CGsmPmDockWidgetV5 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmPmDockWidgetV5(QWidget* parent = nullptr);
};
