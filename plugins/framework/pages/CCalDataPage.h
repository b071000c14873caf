#pragma once
// The calibration-data page kind: one item family moved between the target's flash, an INI file
// and the page through the page's controller, each direction an exchange operation the page
// holds (CCalDataExchangeOperation). Read fills the page from flash, Write sends the page's
// values to flash, Import fills the page from a file, Export writes the page's values to a file
// (the files chosen through CFileDialogMan). The page is busy while an operation runs and shows
// each answer's status text, with the error box on failure. Operations cannot be stopped. Each
// operation's button is found in the form by the object name its declaration gives; a
// declaration leaves out the operations its item does not offer.
//
// Selectors: the page's combo boxes of the model's `config` part (and those the form marks with
// the property "calDataSelector") choose which part of the item's data the page shows. There is
// one selector exchange for every page of the kind:
// - until the model is bound the selectors receive no events at all, and no selection change is
//   acted on; neither are the changes the page's own result display makes, nor a selector
//   reporting an empty text (a list being refilled);
// - once bound, every selector publishes the text it shows, so each dependent list belongs to
//   the selection on screen even where a model default is not among a publisher's entries;
// - when a selector gets the focus, a click, a key press or the wheel, the page packages its
//   values (`m_lastPackage`): the selection and the data as they stand before the change;
// - on a selection change the page hands `m_lastPackage` to the controller's synchronous Set
//   relay (it goes into the item at the place its own selection names), asks the Get relay for
//   the new selection and shows the answer; busy is reported around the two. The package is
//   then renewed, so a further change by keyboard or wheel hands back what is on screen. So
//   edits made under one selection are neither lost nor stored under another;
// - while a Read, Write, Import or Export runs the page's controls are disabled, so a selection
//   can never move under a transfer of the same item; after a Read or an Import the package is
//   renewed from what the page then shows;
// - until a Read or an Import has filled the item, what the Get relay gives was not read: a
//   selection change shows the values the page opened with, within the new selection's lists and
//   limits, and a selection whose values the page handed to the item shows those again; nothing
//   is marked as kept. An item that holds values of every selection from its start
//   (`holdsValuesUnread`) shows its own, as read.
#include "framework/operations/CCalDataExchangeOperation.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/pages/CRadioBenchPage.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <string>

class QComboBox;

class CCalDataPage : public CRadioBenchPage {
    Q_OBJECT
public:
    using EOperation = CCalDataExchangeOperation::EKind;
    struct SButton {
        EOperation operation;
        SOperation texts;
    };

    CCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                 std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                 CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons);
    ~CCalDataPage() override;

    bool IsKeepCurrentValue() override { return true; }

    // Runs one operation as its button does; the page's operation of that kind, null when the
    // declaration left it out.
    void Run(EOperation operation);
    CCalDataExchangeOperation* Exchange(EOperation operation) const;

    static bool IsSelector(const QWidget* widget);
    // The four exchanges on the buttons "m_btnUploadFromFlash", "m_btnDownloadToFlash",
    // "m_btnLoadFromFile" and "m_btnSaveToFile", each with its "<subject> successfully." and
    // "<subject> failed." texts; Export saves an INI file.
    // The four exchanges on "m_btnLoad" (Import), "m_btnSave" (Export, an INI file),
    // "m_btnUpload" (Read) and "m_btnDownload" (Write), with the texts "Import data from file",
    // "Export data to file", "Read data from target" and `writeSubject` ("<writeSubject>
    // successfully." / "... failed.").
    static QList<SButton> TargetAndFileButtons(const QString& writeSubject = QStringLiteral("Write data to target"));
    static QList<SButton> ExchangeButtons(const QString& read, const QString& write, const QString& import,
                                          const QString& exportSubject);

    // The package a Read or an Import renews is made on a turn after the one that filled the
    // page, so the window shows the fill first; anything that reads the package or could change
    // the page before then (a person's input, another operation, a selection) has it made first,
    // from the page as the fill left it.
    void PackageAnswerNow();
    const std::string& LastPackage()
    {
        PackageAnswerNow();
        return m_lastPackage;
    }
    // What the selections an Import's judge fills show of the item's file entries, from the page
    // as it stands (its request, CRadioBenchCore::ImportCover); the item holds what it held after.
    // As texts, for a caller that reaches the page by its meta-object: every selection, those
    // judged, the budget, those left out, the entries shown where some are, and the entries only
    // those left out show, joined by ", ".
    Q_INVOKABLE QStringList ImportCoverFields()
    {
        const CRadioBenchCore::SImportCover cover = CRadioBenchCore::ImportCover(m_family, BuildRequest());
        return {QString::number(cover.selections), QString::number(cover.judged),
                QString::number(CRadioBenchCore::kImportSelections), QString::number(cover.left),
                QString::number(cover.entries), cover.unjudged.join(QStringLiteral(", "))};
    }
    // How many selection changes were exchanged with the item.
    int ExchangeCount() const { return m_exchanges; }
    // Whether what the page shows is the handset's: a Read or an Import of this page succeeded
    // on the connection the plug-in holds now. A page made anew (a reset) or a connection taken
    // since (another handset, a reconnect) holds none, whatever the item kept of the handset
    // before: its Write would put the page's opening values over the handset's records.
    bool HoldsHandsetData() const;
    // Why a Write of a page that holds none is refused (the item's own words).
    SEachItemOperationResult NoHandsetDataRefusal() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    // A selector moved while a fill's package waits: the package is made under the selection
    // the fill showed, before the lists and limits that follow the selector change.
    void PackageBeforeSelectionMoves(QComboBox* selector);
    // The page's request put through the family's Set relay (the conversion the Write makes)
    // and read back through its Get relay; the item then takes back what it held.
    QJsonObject KeptValues() override;
    bool KeepsRecordValues() override;
    // A Read or an Import has put the item's data on the page: the kept values are renewed, so
    // a selection change that no focus or key announced hands the item what is shown, never the
    // values from before the transfer.
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;
    // Hands the kept values to the item and shows the item's data for the new selection, once
    // the change has reached the lists and limits that follow the selector.
    virtual void ExchangeSelection();
    void HandleRelevanceDone(QWidget* publisher) override;
    // What an exchange shows of the Get relay's `answer` for `request`, the page having handed
    // `handed` to the item (empty: nothing): by default the answer. A page that keeps values its
    // item does not store puts them back here.
    virtual QJsonObject ExchangedAnswer(const std::string& handed, const std::string& request, QJsonObject answer);
    // Called after an exchange with the selector that changed and its new text.
    virtual void HandleSelectionChanged(QComboBox* selector, const QString& text);
    // Whether settling the selectors waits for this one to be shown (by default: while it is
    // hidden).
    virtual bool IsSettleAwaiting(const QComboBox* selector) const;
    // Called when Import or Export is left without a file: by default the operation's
    // cancelTitle, when it has one, titles the warning of ShowNoFileWarning.
    virtual void HandleNoFileChosen(EOperation operation, const SOperation& texts);
    // "Please choose the Cal/Ini file..." under the given title.
    void ShowNoFileWarning(const QString& title);

    CRadioBenchCore::SCalDataFamily m_family;
    std::string m_lastPackage;  // packaged when a selector got the focus, a click, a key or the wheel
    bool m_isExchanging = false;
    // `m_lastPackage` was packaged by the focus a click gave a selector; the click's press comes
    // next, with nothing between them that could change a value.
    bool m_isPackageFresh = false;

private:
    void SettleSelectors();
    void ExchangeChange(QComboBox* selector, const QString& text);
    // Serves the layout requests a fill left, level by level, before the window paints it.
    static void SettleLayouts();
    // The data part of the model with the values the page showed once its selectors settled.
    QJsonObject OpeningData() const;
    // Keeps what the page shows as its opening values, once the turn's other handlers have run.
    void KeepOpeningValues();

    // The selectors a change being handed to its subscribers refilled, in order: exchanged with
    // it.
    QList<QPointer<QComboBox>> m_followers;

    // The page's request when the item last held what the page shows (after an exchange or a
    // selection change): what the item takes back once an edit was put through it.
    std::string m_itemPackage;
    int m_exchanges = 0;
    // A Read or an Import filled the item: what it gives for a selection was read.
    bool m_hasRead = false;
    // The connection (HostConnectionSerial) the last successful Read or Import of the page was
    // made on; none before.
    int m_filledOnConnection = -1;
    // The selections whose values the page handed to the item before (each as its request's
    // selection part): the item gives those back, read or not.
    QSet<QByteArray> m_handedSelections;
    // The data part with the values the page showed once bound and settled (empty before).
    QJsonObject m_openingData;
    bool m_isBound = false;  // init done with a model
    // The renewed package waits for a later turn: for `m_lastPackage`, for `m_itemPackage`.
    bool m_isLastPackagePending = false;
    bool m_isItemPackagePending = false;
    QTimer* m_answerPackage = nullptr;
    QObject* m_inputBeforePackage = nullptr;  // on the application while a package waits
    // Each selector's text the fill showed its values under, while its package waits.
    QList<QPair<QPointer<QComboBox>, QString>> m_fillSelection;
    bool m_isSettlePending = false;
};
