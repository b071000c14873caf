#pragma once
// An operation a page holds: what one of its buttons starts and what the page shows of the
// answer. A page is a composition of such operations (a test it starts and stops, a one-shot
// measurement, the Read/Write/Import/Export exchange of an item, a file generation), and the
// page kinds are ready-made compositions of them.
//
// Each operation brings its buttons (found in the page's form by object name), the page's busy
// state while it runs, its status texts, the failure dialog, and the rule its buttons follow.
// The page hands every answer to its HandleAnswer hook with the operation that answered.
//
// Busy: with EBusy::Page the page's controls are off while the operation runs (the page's
// SetBusy); with EBusy::SignalOnly the page only tells the window it is busy.
#include "framework/pages/CRadioBenchPage.h"
#include "connection/EMessageBoxType.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

class QAbstractButton;

class CPageOperation : public QObject {
    Q_OBJECT
public:
    // The failure dialog: the result-code dialog (the answer's code and message under `title`,
    // or the page's error box title when empty), the page's own fixed box, or none.
    enum class EDialog { ResultCode, OwnBox, None };
    struct SBox {
        EDialog dialog = EDialog::ResultCode;
        QString title;
        QString mainText;
        QString informativeText;
        EMessageBoxType type = EMessageBoxType_Error;
        // The own box's detailed text is the answer's message.
        bool detailIsMessage = false;
    };
    enum class EBusy { Page, SignalOnly };

    // The answer of a request: the result and, where the request answers one, a model to show.
    using Done = std::function<void(SEachItemOperationResult result, std::string model)>;

    // `texts` names the operation, its button and its done/failed texts (the box title defaults
    // to the texts' failureTitle, else the page's error box title).
    CPageOperation(CRadioBenchPage* page, const CRadioBenchPage::SOperation& texts);
    ~CPageOperation() override;

    const CRadioBenchPage::SOperation& Texts() const { return m_texts; }
    QString Name() const { return m_texts.name; }
    bool IsRunning() const { return m_isRunning; }
    // Whether what it started on the handset has not ended there yet: by default while it runs;
    // a test that goes on until stopped, until its stop has answered.
    virtual bool IsUnderway() const { return m_isRunning; }
    // The operation's buttons, its own first; absent ones are left out.
    QList<QAbstractButton*> Buttons() const;

    // Starts it as its button does; nothing while it runs.
    void Trigger();
    // The window left the page (a tab change): an operation that can be stopped stops.
    virtual void Leave() {}

    // Enable rule: sets the operation's buttons for the page's state. `controlsOn`: the page's
    // controls are on; `locked`: another operation holds the page.
    virtual void ApplyButtons(bool controlsOn, bool locked);
    // Why it can only fail on the handset now connected, whatever the page holds (the core
    // refuses it for the target's format); empty where it can work. Its buttons are then off,
    // the reason their tool tip (CRadioBenchPage::ApplyOperationButtons).
    virtual QString Refusal() const { return QString(); }
    // While true the page's other operations and own buttons are off.
    virtual bool IsLocking() const { return false; }
    // Whether the operation can ever hold the page (its page then switches every button).
    virtual bool CanLock() const { return false; }

    // Declaration.
    CPageOperation& SetBusyKind(EBusy kind);
    CPageOperation& SetFailureBox(const SBox& box);
    // Shown when the operation starts; empty: nothing.
    CPageOperation& SetPendingText(const QString& text);
    // The answer's model is shown on failure too.
    CPageOperation& SetShowsModelOnFailure(bool shows);
    // On failure the dialog comes before the status text (as the exchange pages have it).
    CPageOperation& SetDialogBeforeStatus(bool first);
    // Starts the request: by default the test of the page's name on its controller, answered
    // through the controller's test completion.
    CPageOperation& SetRequest(std::function<void(const Done& done)> request);
    // Runs before each start; false: nothing starts (the check has told why).
    CPageOperation& SetCheck(std::function<bool()> check);
    // The answer shown the page's own way instead of the model, status text and dialog (busy
    // ends and the page's HandleAnswer hook runs first, as for every answer).
    CPageOperation& SetAnswerDisplay(Done display);

    // Ends the run with this answer: busy off, the model shown, the page's hook, the status
    // text and the failure dialog.
    void Finish(const SEachItemOperationResult& result, const std::string& model);
    // The run ended without Finish (a page that shows the answer its own way).
    void EndRun() { m_isRunning = false; }

signals:
    void Signal_Answered(SEachItemOperationResult result);

protected:
    CRadioBenchPage* Page() const { return m_page; }
    QAbstractButton* AddButton(const QString& objectName);
    // Whether the run may start (e.g. a file was chosen); false: nothing starts.
    virtual bool Prepare() { return !m_check || m_check(); }
    virtual void Launch(const Done& done);
    void SetBusy(bool busy);
    void ShowFailure(const SBox& box, const SEachItemOperationResult& result);
    void Status(const QString& text);
    // The page's request, its buttons set anew, its answer hook: for the kinds built on this.
    std::string PageRequest() const;
    void ApplyPageButtons();
    void TellPage(const SEachItemOperationResult& result);

    CRadioBenchPage* m_page;
    CRadioBenchPage::SOperation m_texts;
    SBox m_box;
    QString m_pendingText;
    EBusy m_busyKind = EBusy::Page;
    bool m_isRunning = false;
    bool m_showsModelOnFailure = false;
    bool m_isDialogFirst = false;
    QList<QAbstractButton*> m_buttons;
    std::function<void(const Done& done)> m_request;
    std::function<bool()> m_check;
    Done m_answerDisplay;
    QMetaObject::Connection m_answer;
};

// Connects `signal` of `sender` for its next emission only: the answer of one request.
template <typename TSender, typename TSignal, typename THandler>
void ConnectOnce(TSender* sender, TSignal signal, QObject* context, THandler handler)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sender, signal, context, [connection, handler](auto&&... args) {
        QObject::disconnect(*connection);
        handler(std::forward<decltype(args)>(args)...);
    });
}

// A request answered by the next `signal` of `sender`: `start` sends it, and the signal's result
// is the answer; `keep`, when given, takes the signal's further arguments first and may amend
// the result.
template <typename TSender, typename... TArgs>
std::function<void(const CPageOperation::Done& done)> AnsweredBy(
    TSender* sender, void (TSender::*signal)(SEachItemOperationResult, TArgs...), QObject* context,
    std::function<void()> start, std::function<void(SEachItemOperationResult&, const std::decay_t<TArgs>&...)> keep = {})
{
    return [sender, signal, context, start, keep](const CPageOperation::Done& done) {
        ConnectOnce(sender, signal, context, [done, keep](SEachItemOperationResult result, const std::decay_t<TArgs>&... args) {
            if (keep)
                keep(result, args...);
            done(result, std::string());
        });
        start();
    };
}
