#pragma once
// The calibration-data page kind: one item family moved between the target's flash, an INI file
// and the page through the page's controller. Read fills the page from flash, Write sends the
// page's values to flash, Import fills the page from a file, Export writes the page's values to
// a file (the files chosen through CFileDialogMan). The page is busy while an operation runs
// and shows each answer's status text, with the error box on failure. Operations cannot be
// stopped. Each operation's button is found in the form by the object name its declaration
// gives; a declaration leaves out the operations its item does not offer.
//
// Selectors: the page's combo boxes of the `config` part choose which piece of the item's data
// the page shows. Whenever one of them gets the focus, a wheel, key or mouse press, the page
// keeps its values as packaged then; when a selection changes, those values go back into the
// item through the controller before the page shows the item's data for the new selection, so
// edits made under one selection are neither lost nor stored under another.
#include "framework/CCalDataExchangeOperation.h"
#include "framework/CRadioBenchCore.h"
#include "framework/CRadioBenchPage.h"

#include <QList>

#include <string>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hands the kept values to the item and shows the item's data for the new selection.
    virtual void ExchangeSelection();
    // Called when Import or Export is left without a file: by default the operation's
    // cancelTitle, when it has one, titles the warning of ShowNoFileWarning.
    virtual void HandleNoFileChosen(EOperation operation, const SOperation& texts);
    // "Please choose the Cal/Ini file..." under the given title.
    void ShowNoFileWarning(const QString& title);

    CRadioBenchCore::SCalDataFamily m_family;
    std::string m_valuesBeforeSelection;  // packaged when a selector got the focus or the wheel
    bool m_isInitDone = false;
    bool m_isExchanging = false;
};
