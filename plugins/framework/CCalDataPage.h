#pragma once
// The calibration-data page kind: one item family moved between the target's flash, an INI file
// and the page through the page's controller. Read fills the page from flash, Write sends the
// page's values to flash, Import fills the page from a file, Export writes the page's values to
// a file (the files chosen through CFileDialogMan). The page is busy while an operation runs
// and shows each answer's status text, with the error box on failure. Operations cannot be
// stopped. Each operation's button is found in the form by the object name its declaration
// gives; a declaration leaves out the operations its item does not offer.
#include "framework/CRadioBenchCore.h"
#include "framework/CRadioBenchPage.h"

#include <QList>

class CCalDataPage : public CRadioBenchPage {
    Q_OBJECT
public:
    enum class EOperation { Read, Write, Import, Export };
    struct SButton {
        EOperation operation;
        SOperation texts;
    };

    CCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                 std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                 CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons);
    ~CCalDataPage() override;

    bool IsKeepCurrentValue() override { return true; }

    // Runs one operation as its button does.
    void Run(EOperation operation, const SOperation& texts);

protected:
    CRadioBenchCore::SCalDataFamily m_family;
};
