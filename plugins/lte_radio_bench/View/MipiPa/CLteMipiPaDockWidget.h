#pragma once
// The MIPI PA page ("MIPI PA"): the PA bias codewords of one TPC type, front-end route, route
// path type and frequency index, shown in upper-case hexadecimal. Read uploads the whole MIPI PA
// item from the target, Write stores the table on screen and downloads the whole item; moving
// between selections keeps every edit in the item (CSelectorCalDataPage). The item has no file.
// A target without MIPI PA data (no model for its generation, or a PA bias capability that lists
// no band for the chosen TPC type) gets a note saying so in the tool bar, and Read and Write stay
// off: there is no selection to read into or to write from.
#include "framework/pages/CSelectorCalDataPage.h"

class CLteMipiPaDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteMipiPaDockWidget(QWidget* parent = nullptr);
    ~CLteMipiPaDockWidget() override;

    static CRadioBenchCore::SCalDataFamily MipiFamily();

protected:
    // ET has two codeword columns: the other seven are greyed out.
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;

private:
    // The note and the buttons after the model arrived or the TPC type changed.
    void ShowAvailability();
    QString MissingDataText() const;
};
