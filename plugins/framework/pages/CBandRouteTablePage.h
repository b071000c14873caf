#pragma once
// What the TPC profile pages (every LTE generation) and the V7 APT pages (LTE and NR) share on
// top of the selector-exchange page: one TX calibration item moved through its family's relays,
// the four transfers on "m_btnUpload", "m_btnDownload", "m_btnLoad" and "m_btnSave", and the
// optional TX second path operation. Their forms declare the two Reset buttons (each zeroes the
// PA gain or power-detector cells of one table on screen; the next exchange, Write or Export
// stores them) and, where they have them, the PGA 12A/12B labels that follow the first PA
// control column.
#include "framework/pages/CSelectorCalDataPage.h"

#include <functional>

class CBandRouteTablePage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    struct SOptions {
        QString pageName = QStringLiteral("TPC Profile");
        // The page's own controller, made for each page.
        std::function<std::unique_ptr<CRadioBenchCore>()> controller;
        CRadioBenchCore::SCalDataFamily family;
        // The TX second path on "m_btnSecondPath": sends its request on the page's controller,
        // answered through `done` (`context` owns the answer's connection); empty: no such
        // operation.
        std::function<void(CRadioBenchCore* controller, QObject* context, const CPageOperation::Done& done)> secondPath;
        // A V7 record of 16-point blocks: its frequency list and the tables of its points, whose
        // columns are offered as far as the list fills its blocks (CV7BlockColumns); empty: none.
        QString blockFrequencies;
        QStringList blockTables;
    };

    CBandRouteTablePage(QWidget* parent, const QString& title, QWidget* content, const SOptions& options);

};
