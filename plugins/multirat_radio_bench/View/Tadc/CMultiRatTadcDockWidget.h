#pragma once
// The multi-RAT temperature ADC page ("MultiRatTadc"): the ADC table of up to eight RF ICs at the
// target's eight temperature points, edited, measured (Fetch: the averages of a number of
// readings, shown in the reading row) and moved between the target and INI files (Read, Write,
// Import, Export). While an operation runs the five buttons are off.
#include "framework/pages/CCalDataPage.h"

class CMultiRatTadcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CMultiRatTadcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }

protected:
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;
};
