#pragma once
// The GMSK and EPSK APC pages ("GMSK Apc", "EPSK Apc"): for the band selected, the PCL DACs, the
// selected PCL's ramp profile (with shift buttons), the sub-band weighting and the battery
// compensation in the form the target keeps (two thresholds each and 3x3, or four each and
// 5x5); the EPSK page also the PA bias and the inter-slot lowest DAC. The band and PCL selectors
// keep each selection's edits in the level and ramp item; Read, Write, Import and Export move
// that item and "TX IQ" (the thresholds).
#include "framework/pages/CSelectorCalDataPage.h"

class CGsmApcPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    CGsmApcPage(QWidget* parent, const QString& title, const QString& pageName, QWidget* content,
                CRadioBenchCore::SCalDataFamily family);

protected:
    // These pages title their error boxes with the whole failure text, full stop included.
    QString ErrorBoxTitle(const SOperation& operation) const override
    {
        return CRadioBenchPage::ErrorBoxTitle(operation);
    }
};

class CGsmGmskApcDockWidget : public CGsmApcPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmGmskApcDockWidget(QWidget* parent = nullptr);
};

class CGsmEpskApcDockWidget : public CGsmApcPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmEpskApcDockWidget(QWidget* parent = nullptr);
};
