#pragma once
// The TPC profile page of V1 targets: V0's page per band and calibration mode, with 15-entry
// temperature tables; the second path button is off while the band offers the filter path.
#include "framework/pages/CBandRouteTablePage.h"

class CLteTpcDockWidgetV1 : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTpcDockWidgetV1(QWidget* parent = nullptr);
    ~CLteTpcDockWidgetV1() override;

protected:
    // A band whose cal modes include the filter path turns the second path button off.
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;

private:
    void FollowCalModes();

    bool m_isBandPicked = false;
};
