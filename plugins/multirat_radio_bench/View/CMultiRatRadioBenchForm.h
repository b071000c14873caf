#pragma once
// The main window of the MM Radio Bench ("Multi-Rat Radio Bench"): the pages the multi-RAT core
// lists for the connected target's multi-RAT RF capability, as tabs; none where it offers none.
#include "framework/shell/CRadioBenchForm.h"

class CMultiRatRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    explicit CMultiRatRadioBenchForm(QWidget* parent = nullptr);
};
