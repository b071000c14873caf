#pragma once
// The selector-exchange calibration-data page: a CCalDataPage whose selectors (the combo boxes
// of the model's `config` part) choose one table of a large item, and which keeps the user's
// edits while the selection moves. The RX path-loss, TPC, APT, DPD and MIPI PA pages are built
// on it.
//
// - Until the model is bound the selectors receive no events at all, and no selection change is
//   acted on; neither are the changes the page's own result display makes, nor a selector
//   reporting an empty text (a list being refilled).
// - Once bound, every selector publishes the text it shows, so each dependent list belongs to
//   the selection on screen even where a model default is not among a publisher's entries.
// - When a selector gets the focus, a click, a key press or the wheel, the page packages its
//   values (`m_lastPackage`): the selection and the table as they stand before the change.
// - On a selection change the page hands `m_lastPackage` to the controller's synchronous Set
//   relay (it goes into the item at the place its own selection names), asks the Get relay for
//   the new selection and shows the answer; busy is reported around the two. The package is
//   then renewed, so a further change by keyboard or wheel hands back what is on screen.
// - While a Read, Write, Import or Export runs the page's controls are disabled, so a selection
//   can never move under a transfer of the same item.
// - A failed operation's error box is titled with its failed text, without the full stop.
// - Import or Export left without a file shows the warning "Please choose the Cal/Ini file..."
//   titled "Open file" or "Save file".
#include "framework/CCalDataPage.h"

class QComboBox;

class CSelectorCalDataPage : public CCalDataPage {
    Q_OBJECT
public:
    CSelectorCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                         std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                         CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons);
    ~CSelectorCalDataPage() override;

    const std::string& LastPackage() const { return m_lastPackage; }
    // How many selection changes were exchanged with the item.
    int ExchangeCount() const { return m_exchanges; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ExchangeSelection() override;
    void HandleNoFileChosen(EOperation operation, const SOperation& texts) override;
    // The failed text without its full stop ("Read data from target failed").
    QString ErrorBoxTitle(const SOperation& operation) const override;
    // Called after an exchange with the selector that changed and its new text.
    virtual void HandleSelectionChanged(QComboBox* selector, const QString& text);
    // Whether settling the selectors waits for this one to be shown (by default: while it is
    // hidden).
    virtual bool IsSettleAwaiting(const QComboBox* selector) const;

    std::string m_lastPackage;

private:
    void SettleSelectors();

    int m_exchanges = 0;
    bool m_isBound = false;  // init done with a model
    bool m_isSettlePending = false;
};
