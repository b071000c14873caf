#pragma once
// The TPC profile pages ("TPC Profile"): one slice of the "TPC" item at a time. Read, Write,
// Import and Export move the item; a selection change hands the slice on screen to the item and
// shows the new one. While a transfer runs the page's buttons and selectors are off. The two
// Reset buttons zero the PA gain and the power-detector compensation rows on screen only (the
// channel and temperature rows kept); the zeros reach the item with the next selection change,
// Write or Export:
// - CC2kTpcDockWidgetV3 (interfaces V1 to V3): band class, RF mode and temperature index select;
//   the DC-DC HT and LT rows are shown where the target's capability has them;
// - CC2kTpcDockWidgetV0 (the oldest interface): the band class selects; the PA gain Reset also
//   zeroes the coupler-loss compensation row.
#include "framework/CSelectorCalDataPage.h"

class CC2kTpcPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    // Rows a Reset zeroes: those of a table from `firstRow` on.
    struct SRows {
        QString table;
        int firstRow;
    };
    CC2kTpcPage(QWidget* parent, QWidget* content, const QList<SRows>& paGainRows, const QList<SRows>& pdRows);

    void ResetPaGain();
    void ResetPd();

private:
    void ZeroRows(const QList<SRows>& rows);

    QList<SRows> m_paGainRows;
    QList<SRows> m_pdRows;
};

class CC2kTpcDockWidgetV3 : public CC2kTpcPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTpcDockWidgetV3(QWidget* parent = nullptr);
};

class CC2kTpcDockWidgetV0 : public CC2kTpcPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTpcDockWidgetV0(QWidget* parent = nullptr);
};
