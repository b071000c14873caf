#pragma once
// The RX path-loss pages ("RX PathLoss"): one slice of the "RX Path Loss" item at a time, each
// path in its own group box (the diversity and second paths shown as the handset has them).
// Read, Write, Import and Export move the item; a selection change hands the slice on screen to
// the item and shows the new one. While a transfer runs the whole page is off, selectors and
// Reset included. Reset zeroes the LNA losses of every path-loss table, shown or hidden, and
// keeps the channels and temperatures:
// - CC2kRxPathlossDockWidgetV3 (interfaces V1 to V3): band class, temperature index and power
//   mode select; main, diversity and second path;
// - CC2kRxPathlossDockWidgetV0 (the oldest interface): the band class selects; main and
//   diversity path, each temperature table with its compensation row, which Reset zeroes too.
// The diversity and second path boxes are on only for a band class whose diversity path the
// handset keeps (its diversity band mask): on another the item neither reads nor writes them, so
// nothing typed there would reach the handset.
#include "framework/pages/CSelectorCalDataPage.h"

class CC2kRxPathlossPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    // resetTables: the tables whose rows from the second on Reset zeroes.
    CC2kRxPathlossPage(QWidget* parent, QWidget* content, const QStringList& resetTables);

    void Reset();

protected:
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;

private:
    // Turns the diversity and second path boxes on or off for the band class shown.
    void OfferPathsOfBand();

    QStringList m_resetTables;
};

class CC2kRxPathlossDockWidgetV3 : public CC2kRxPathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kRxPathlossDockWidgetV3(QWidget* parent = nullptr);
};

class CC2kRxPathlossDockWidgetV0 : public CC2kRxPathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kRxPathlossDockWidgetV0(QWidget* parent = nullptr);
};
