#pragma once
// The AFC sweep page ("AFC Sweep"): for every crystal cap ID from its minimum to its maximum by
// its step, and within it every AFC DAC likewise, the target measures its frequency error on the
// chosen DL UARFCN; each point adds a table row as it comes. Stop ends the sweep before its next
// point; Start stays off until the sweep's final answer, so two sweeps never share the page.
// "Export the result" writes the table to a log file (written whole, a non-regular file
// refused).
#include "framework/pages/CSweepTestPage.h"

class CWcdmaAfcSweepDockWidget : public CSweepTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaAfcSweepDockWidget(QWidget* parent = nullptr);

    // The log text of a table: header, titles and one line per row.
    static QString ResultLogText(const QString& band, const QString& uarfcn, const QList<QStringList>& rows);

protected:
    void RequestSweepStart(const std::string& request) override;
    void RequestSweepStop() override;
    QString LogText(const QString& band, const QString& channel, const QList<QStringList>& rows) const override
    {
        return ResultLogText(band, channel, rows);
    }
};
