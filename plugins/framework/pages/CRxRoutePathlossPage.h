#pragma once
// What the route RX path-loss pages (LTE V2, V3 which also serves V5, and V7; NR) share: a route
// type whose text ends in "Type 1" shows the per-LNA-mode tables (stacked page 0), one ending in
// "Type 2" the partial-on and gain-by-gain tables of one frequency index and path (page 1), whose
// label shows the DL frequency of the chosen index. Reset is the page's own.
#include "framework/pages/CSelectorCalDataPage.h"

#include <functional>

class QLabel;
class QStackedWidget;

class CRxRoutePathlossPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    // The page's look and what it moves: its title and name toward the core, its controller, the
    // path-loss item and the four transfer buttons.
    struct SPathlossPage {
        QString title;
        QString pageName;
        std::function<std::unique_ptr<CRadioBenchCore>()> controller;
        CRadioBenchCore::SCalDataFamily family;
        QList<CCalDataPage::SButton> buttons;
    };
    // freqSelector: the frequency-index selector the label follows.
    CRxRoutePathlossPage(QWidget* parent, QWidget* content, const SPathlossPage& page, const char* resetButton,
                            const char* freqSelector = "calDataIf_config_group1_memberProperty_freq");
    ~CRxRoutePathlossPage() override;

    // The DL frequency of the chosen index as the frequency table shows it (page 1 only).
    void UpdateFreqLabel();
    virtual void Reset() = 0;
    // Sets every double spin box cell of the content's named table to 0; other cells are skipped.
    static void ZeroTableCells(QWidget* content, const QString& table);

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
