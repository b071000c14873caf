#pragma once
// The main window of the LTE Radio Bench: the pages the LTE core lists for the connected target,
// as tabs. Pages this build does not carry yet show as boxes of an unknown class.
#include "framework/shell/CRadioBenchForm.h"

class CLteRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    explicit CLteRadioBenchForm(QWidget* parent = nullptr);
};
