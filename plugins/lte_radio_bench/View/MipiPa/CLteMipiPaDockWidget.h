#pragma once
// The MIPI PA page ("MIPI PA"): the PA bias codewords of one TPC type, front-end route, route
// path type and frequency index, shown in upper-case hexadecimal. Read uploads the whole MIPI PA
// item from the target, Write stores the table on screen and downloads the whole item; moving
// between selections keeps every edit in the item (CSelectorCalDataPage). The item has no file.
#include "framework/CSelectorCalDataPage.h"

class CLteMipiPaDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteMipiPaDockWidget(QWidget* parent = nullptr);
    ~CLteMipiPaDockWidget() override;

    static CRadioBenchCore::SCalDataFamily MipiFamily();

protected:
    // ET has two codeword columns: the other seven are greyed out.
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;
};
