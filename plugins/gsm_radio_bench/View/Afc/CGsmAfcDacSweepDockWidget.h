#pragma once
// The AFC DAC sweep page ("AFC DAC Sweep"): from the minimum AFC DAC to the maximum by the step,
// the target measures the frequency offset on the chosen band and ARFCN; each measured DAC adds
// a table row below those of earlier sweeps as it comes. Stop ends the sweep before its next DAC
// (Export comes back at once, Start with the sweep's final answer). "Export the result" writes
// the table to a log file.
#include "framework/pages/CSweepTestPage.h"

class CGsmAfcDacSweepDockWidget : public CSweepTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmAfcDacSweepDockWidget(QWidget* parent = nullptr);

    // The log text: the band and ARFCN line, the titles between two separators and one line per
    // table row (cells: AFC DAC, frequency offset, deviation, FCB ok number).
    static QString ResultLogText(const QString& band, const QString& arfcn, const QList<QStringList>& rows);

protected:
    void RequestSweepStart(const std::string& request) override;
    void RequestSweepStop() override;
    QString LogText(const QString& band, const QString& channel, const QList<QStringList>& rows) const override
    {
        return ResultLogText(band, channel, rows);
    }
};
