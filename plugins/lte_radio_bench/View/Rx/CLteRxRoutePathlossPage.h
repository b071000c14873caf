#pragma once
// What the route RX path-loss pages (V2, and V3 which also serves V5) share: a route type whose
// text ends in "Type 1" shows the per-LNA-mode tables (stacked page 0), one ending in "Type 2"
// the partial-on and gain-by-gain tables of one frequency index and path (page 1), whose label
// shows the DL frequency of the chosen index. Reset is the page's own.
#include "framework/CSelectorCalDataPage.h"

class QLabel;
class QStackedWidget;

class CLteRxRoutePathlossPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    // freqSelector: the frequency-index selector the label follows.
    CLteRxRoutePathlossPage(QWidget* parent, QWidget* content, const char* resetButton,
                            const char* freqSelector = "calDataIf_config_group1_memberProperty_freq");
    ~CLteRxRoutePathlossPage() override;

    // The DL frequency of the chosen index as the frequency table shows it (page 1 only).
    void UpdateFreqLabel();
    virtual void Reset() = 0;

protected:
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;
    // The selectors of the route type not shown are hidden by the stack, not by the window: the
    // page settles once its form is shown. Settling later, when the person switches the route
    // type, would refill the lists and drop the route type just chosen.
    bool IsSettleAwaiting(const QComboBox* selector) const override;
    // Zeroes the double spin boxes of the named tables.
    void ZeroTables(const QStringList& tables);
    bool IsType2Shown() const;

private:
    void HandleInitDone();
    void ShowPageOf(const QString& routeType);

    QStackedWidget* m_stack = nullptr;
    QLabel* m_freqLabel = nullptr;
    QString m_freqSelector;
};
