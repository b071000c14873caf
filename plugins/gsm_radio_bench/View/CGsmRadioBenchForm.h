#pragma once
// The main window of the GSM Radio Bench: the pages the GSM core lists for the connected target,
// as tabs. The target's database is always needed.
#include "framework/CRadioBenchForm.h"

class CGsmRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    explicit CGsmRadioBenchForm(QWidget* parent = nullptr);

    bool IsNeedDb() override { return true; }

public slots:
    // Builds the listed pages this build carries; a page class it does not carry yet is left
    // out with a log line instead of an error box on every opening.
    void Slot_GetInitPageListDone(QStringList pageList) override;
};
