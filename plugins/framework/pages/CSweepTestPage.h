#pragma once
// The sweep page kind: Start runs a sweep whose every step answers with the model so far (a new
// table row appended as it comes) and whose last answer ends it; Stop asks it to end before its
// next step; "Export the result" writes the table to a log file. Start stays off from Start until
// the sweep's final answer, so two sweeps never share the page; a stop only asks, the sweep's own
// answer ends it. The log is written whole (a non-regular file refused).
//
//   state       Start  Stop  Export  busy
//   idle        on     off   on      no
//   starting    off    off   off     yes
//   sweeping    off    on    off     yes
//   stopping    off    off   *       yes   (* on where the declaration says so)
//   exporting   off    off   off     yes
//
// Busy from Start until the sweep's final answer, as long as the handset still takes its calls
// (IsTestUnderway, the rule a closing window waits by): a step's answer or a stop asked ends
// nothing the handset runs.
// The buttons are "m_start", "m_stop" and "m_btnSaveToFile". A page declares its texts, table
// and log, and sends the start and the stop through its own controller.
#include "framework/pages/CRadioBenchPage.h"

#include <QList>
#include <QStringList>

class QAbstractButton;

class CSweepTestPage : public CRadioBenchPage {
    Q_OBJECT
public:
    struct SDeclaration {
        QString title;
        QString pageName;
        QString finalMessage;  // the message of the last answer of a sweep that ran to its end
        QString failedText;    // status of a failed sweep; its box is titled without the full stop
        QString table;         // the result table's object name
        QString channel;       // the spin box whose text the log's first line names after the band
        QString startRecord = QStringLiteral("on_m_start_clicked");
        QString answerRecord;  // debug record of each answer
        bool exportsWhileStopping = false;  // Export comes back as soon as Stop is pressed
        // Each sweep starts from an empty table (its core empties the rows before the first
        // point); otherwise a sweep's rows go below those of the sweeps before it.
        bool startsEmpty = false;
        // The result table grows with the page (and its last column with the table) instead of
        // keeping the size of its first rows.
        bool tableTakesTheRoom = false;
    };

    CSweepTestPage(QWidget* parent, const SDeclaration& declaration, std::unique_ptr<CRadioBenchCore> controller,
                   QWidget* content);

    bool IsKeepCurrentValue() override { return false; }
    void DisableControls() override;
    void EnableControls() override;
    bool IsSweeping() const { return m_isSweeping; }
    // Also until the sweep's final answer.
    bool IsTestUnderway() const override;

    // Writes the text whole to a regular file (replacing it); false with *reason otherwise.
    static bool WriteResultLog(const QString& path, const QString& text, QString* reason);

protected:
    void StopTest() override;
    // Starts the sweep; every answer goes to SweepAnswer.
    virtual void RequestSweepStart(const std::string& request) = 0;
    // Asks the running sweep to end before its next step; returns at once.
    virtual void RequestSweepStop() = 0;
    // The log text of the table's rows (each the texts of its cells).
    virtual QString LogText(const QString& band, const QString& channel, const QList<QStringList>& rows) const = 0;
    // `model` holds the rows of the page's table since the answer before, as LatestProgressPost
    // hands them; empty: a step answered together with later ones, whose rows the last of them
    // brings (only its status is shown).
    void SweepAnswer(const SEachItemOperationResult& result, const std::string& model);

private:
    void Start();
    void Stop();
    void Export();
    void SetButtons(bool start, bool exportResult, bool stop);
    void LetTheTableTakeTheRoom();

    SDeclaration m_declaration;
    QAbstractButton* m_start = nullptr;
    QAbstractButton* m_stop = nullptr;
    QAbstractButton* m_export = nullptr;
    bool m_isSweeping = false;  // from Start until the sweep's final answer
    bool m_isStopAsked = false;
    bool m_hasAnswered = false;   // the running sweep answered at least once
    bool m_isStopWanted = false;  // left before its first answer
};
