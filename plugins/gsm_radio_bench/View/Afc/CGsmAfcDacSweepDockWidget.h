#pragma once
// The AFC DAC sweep page ("AFC DAC Sweep"): from the minimum AFC DAC to the maximum by the step,
// the target measures the frequency offset on the chosen band and ARFCN; each measured DAC adds
// a table row as it comes. Stop ends the sweep before its next DAC; Start stays off until the
// sweep's final answer, so two sweeps never share the page. "Export the result" writes the
// table to a log file (written whole, a non-regular file refused).
#include "framework/CRadioBenchPage.h"

class QAbstractButton;
class CGsmRadioBenchCore;

class CGsmAfcDacSweepDockWidget : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmAfcDacSweepDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
    void DisableControls() override;
    void EnableControls() override;

    // The log text: the band and ARFCN line, the titles between two separators and one line per
    // table row (cells: AFC DAC, frequency offset, deviation, FCB ok number).
    static QString ResultLogText(const QString& band, const QString& arfcn, const QList<QStringList>& rows);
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
    CGsmRadioBenchCore* SweepController() const;

    QAbstractButton* m_start = nullptr;
    QAbstractButton* m_stop = nullptr;
    QAbstractButton* m_export = nullptr;
    bool m_isSweeping = false;  // from Start until the sweep's final answer
    bool m_isStopAsked = false;
    QMetaObject::Connection m_answers;
};
