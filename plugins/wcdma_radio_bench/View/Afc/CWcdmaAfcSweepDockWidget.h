#pragma once
// The AFC sweep page ("AFC Sweep"): for every crystal cap ID from its minimum to its maximum by
// its step, and within it every AFC DAC likewise, the target measures its frequency error on the
// chosen DL UARFCN; each point adds a table row as it comes. Stop ends the sweep before its next
// point; Start stays off until the sweep's final answer, so two sweeps never share the page.
// "Export the result" writes the table to a log file (written whole, a non-regular file
// refused).
#include "framework/CRadioBenchPage.h"

class QAbstractButton;
class CWcdmaRadioBenchCore;

class CWcdmaAfcSweepDockWidget : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaAfcSweepDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
    void DisableControls() override;
    void EnableControls() override;

    // The log text of a table: header, titles and one line per row.
    static QString ResultLogText(const QString& band, const QString& uarfcn, const QList<QStringList>& rows);
    // Writes the text whole to a regular file (replacing it); false with *reason otherwise.
    static bool WriteResultLog(const QString& path, const QString& text, QString* reason);

    bool IsSweeping() const { return m_isSweeping; }

protected:
    void StopTest() override;

private:
    void Start();
    void Stop();
    void Export();
    void SweepAnswer(const SEachItemOperationResult& result, const std::string& model);
    void SetButtons(bool start, bool exportResult, bool stop);
    CWcdmaRadioBenchCore* SweepController() const;

    QAbstractButton* m_start = nullptr;
    QAbstractButton* m_stop = nullptr;
    QAbstractButton* m_export = nullptr;
    bool m_isSweeping = false;  // from Start until the sweep's final answer
    bool m_isStopAsked = false;
    QMetaObject::Connection m_answers;
};
