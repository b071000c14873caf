#pragma once
// The inter-slot ramp page ("Inter Slot Ramp"): the band's four EPSK inter-slot ramps of 16 steps
// (GMSK to GMSK, GMSK to EPSK, EPSK to GMSK, EPSK to EPSK) as a table, shift buttons per row, the
// band selector keeping each band's edits in the EPSK inter-slot ramp item; Read, Write, Import
// and Export move the item. A target without EPSK inter-slot ramps has no such data: the page
// keeps Read and Write off, and its controller says so if asked all the same.
#include "framework/pages/CSelectorCalDataPage.h"

class CGsmInterSlotRampDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmInterSlotRampDockWidget(QWidget* parent = nullptr);

protected:
    // These pages title their error boxes with the whole failure text, full stop included.
    QString ErrorBoxTitle(const SOperation& operation) const override
    {
        return CRadioBenchPage::ErrorBoxTitle(operation);
    }
};
