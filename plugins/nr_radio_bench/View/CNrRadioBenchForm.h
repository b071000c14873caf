#pragma once
// The main window of the NR Radio Bench: the pages the NR core lists for the connected target
// (none unless its NR modem generation is 1), as tabs.
#include "framework/shell/CRadioBenchForm.h"

class CNrRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    explicit CNrRadioBenchForm(QWidget* parent = nullptr);
};
