#include "framework/CCalDataPage.h"

#include "framework/CFileDialogMan.h"

#include <QPushButton>

CCalDataPage::CCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CRadioBenchPage(parent, title, pageName, std::move(controller), content), m_family(std::move(family))
{
    for (const SButton& button : buttons) {
        if (QPushButton* widget = FindButton(button.texts.buttonName))
            connect(widget, &QPushButton::clicked, this, [this, button] { Run(button.operation, button.texts); });
    }
}

CCalDataPage::~CCalDataPage() = default;

void CCalDataPage::Run(EOperation operation, const SOperation& texts)
{
    const auto modelAnswer = [this, texts](SEachItemOperationResult result, std::string model) {
        ShowAnswer(texts, result, model);
    };
    const auto plainAnswer = [this, texts](SEachItemOperationResult result) {
        ShowAnswer(texts, result, std::string());
    };
    QString file;
    if (operation == EOperation::Import || operation == EOperation::Export) {
        CFileDialogMan dialogs(this);
        if (operation == EOperation::Import)
            dialogs.GetOpenFileName(&file, texts.fileCaption, texts.fileFilter);
        else
            dialogs.GetSaveFileName(&file, texts.fileCaption, texts.fileFilter);
        if (file.isEmpty())
            return;
    }
    SetBusy(true);
    switch (operation) {
        case EOperation::Read:
            m_controller->UploadFromFlash(m_family, BuildRequest(), modelAnswer);
            break;
        case EOperation::Write:
            m_controller->DownloadToFlash(m_family, BuildRequest(), plainAnswer);
            break;
        case EOperation::Import:
            m_controller->LoadFromFile(m_family, file, BuildRequest(), modelAnswer);
            break;
        case EOperation::Export:
            m_controller->SaveToFile(m_family, file, BuildRequest(), plainAnswer);
            break;
    }
}
