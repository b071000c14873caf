#pragma once
// The temperature-coefficient page ("Temperature Coefficient"): the user picks the calibration
// files measured at the eight temperatures (-30 to 65 degrees) and an output INI file, and the
// C2K core merges them into the output: the 25-degree file is the output's base, each
// temperature's RX path-loss, TPC and DPD compensation tables come from its own file. The page
// has no data model and never talks to the target. An output that names one of the inputs is
// refused by the core before any file is touched.
#include "framework/pages/CRadioBenchPage.h"

class QLineEdit;

class CC2kTcoeffDockWidget : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTcoeffDockWidget(QWidget* parent = nullptr);

private:
    void SelectCalFile(int index);
    void SelectOutputFile();
    // False (with its status and box) when a path is missing.
    bool CheckFilesSelected();

    QList<QLineEdit*> m_calFileEdits;  // temperatures 1 to 8
    QLineEdit* m_outputFile = nullptr;
};
