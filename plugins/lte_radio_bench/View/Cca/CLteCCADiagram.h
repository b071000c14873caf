#pragma once
// The RF diagram page ("RF Diagram "): a calculator for uplink contiguous carrier aggregation
// of two carriers over a picture of them. The two bandwidth choices and F0 give the aggregated
// bandwidth, the channel edges, F1, the centre and the gap, shown as labels on the picture; a
// pair without an aggregated bandwidth shows the error box and "Error" in the six labels. It
// talks to no target and has no data model.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"

class QComboBox;
class QLabel;
class QSpinBox;

class CLteCCADiagram : public CAutoBindingDataModelDockWidget {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteCCADiagram(QWidget* parent = nullptr);
    ~CLteCCADiagram() override;

    QWidget* GetBindingWidget() override { return this; }
    bool IsKeepCurrentValue() override { return false; }
    void RequestDataModel() override;
    void DisableControls() override {}
    void EnableControls() override {}

public slots:
    void Slot_TriggerStopTest() override {}

private:
    void UpdateCCADiagram();

    QComboBox* m_lower = nullptr;
    QComboBox* m_upper = nullptr;
    QSpinBox* m_f0 = nullptr;
};
