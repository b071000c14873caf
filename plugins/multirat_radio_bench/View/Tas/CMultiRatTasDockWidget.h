#pragma once
// The TAS page of the older TAS interface ("Tas"): the TAS version, a RAT and a TAS state to set
// (Start), and per band the TAS state the target reports for the RAT shown. Once its model is
// bound the page reads the TAS states of every RAT (one query) and shows the RAT's; every RAT
// change redraws the band table from what that query kept, also while a test runs (only Start is
// off then).
#include "View/CMultiRatPage.h"

class CMeasureOperation;
class QComboBox;

class CMultiRatTasDockWidget : public CMultiRatPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CMultiRatTasDockWidget(QWidget* parent = nullptr);

    // Redraws the band table (and the V7 page's state labels) for the RAT the page shows.
    void RedrawState();
    // How often the page redrew its state.
    int RedrawCount() const { return m_redraws; }

protected:
    CMultiRatTasDockWidget(QWidget* parent, const QString& title, QWidget* content);

private:
    void Slot_InitDone();
    void Slot_QueryUtasInfoDone(SEachItemOperationResult result);

    int m_redraws = 0;
};
