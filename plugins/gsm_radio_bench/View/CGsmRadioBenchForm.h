#pragma once
// The main window of the GSM Radio Bench: the pages the GSM core lists for the connected target,
// as tabs. The target's database is always needed.
#include "framework/shell/CRadioBenchForm.h"

class CGsmRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    explicit CGsmRadioBenchForm(QWidget* parent = nullptr);

    bool IsNeedDb() override { return true; }
};
