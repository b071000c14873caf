#pragma once
// The MIPI code-word page ("Mipi TPA Profile"): per MIPI band the table of code words by
// dimension, in decimal or hexadecimal (the display mode chooses the table shown; edits survive
// band and mode changes). Read reads every MIPI band of the handset into the item; Write writes
// the bands read, and is refused by the item before a Read ("Data is not valid now.").
#include "framework/pages/CSelectorCalDataPage.h"

class CWcdmaMipiDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaMipiDockWidget(QWidget* parent = nullptr);
};
