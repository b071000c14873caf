#pragma once
// The temperature-coefficient page ("Temp. Coefficient Generator"): the user picks a target
// calibration file, eight files measured at the eight temperature steps (ADC0 to ADC7) and an
// output file; the page shows which bands carry temperature data in all nine (TX, RX and, where
// the target has it, DPD) and has the core generate the coefficients into the output. It has no
// data model: its state is its widgets and whether the last band parse succeeded.
//
// The output must never be one of the nine inputs: paths are compared as files (links, "." and
// ".." resolved) when the output is chosen and again on Generate.
#include "framework/pages/CRadioBenchPage.h"
#include "framework/model/SLteTepmSupportBand.h"

class QLineEdit;
class QTreeWidget;

class CLteTempCoefficientDockWidgetV3 : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTempCoefficientDockWidgetV3(QWidget* parent = nullptr);

protected:
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    QList<QLineEdit*> m_inputs;  // the target, then ADC0 to ADC7
    QLineEdit* m_output = nullptr;
    QTreeWidget* m_tree = nullptr;
    CPageOperation* m_parse = nullptr;
    SLteTepmSupportBand m_bands;
    bool m_isBandParsed = false;
};
