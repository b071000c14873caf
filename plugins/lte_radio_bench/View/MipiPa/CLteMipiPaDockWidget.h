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
    // A selector's own change is reported before the lists that follow it are refilled (they
    // follow its text): the TPC type switched to APT would still show ET's frequency index 8,
    // the band switched would still show the old band's front-end route. The item is asked, and
    // handed back what was shown, only once those lists hold the entries of the new choice, so
    // no table is fetched or stored under a selection the page does not offer.
    void ExchangeSelection() override;
    // ET has two codeword columns: the other seven are greyed out.
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;

private:
    // The note and the buttons after the model arrived or the TPC type changed.
    void ShowAvailability();
    QString MissingDataText() const;

    bool m_isBoundToModel = false;
    bool m_isRefillingFollowers = false;
};
