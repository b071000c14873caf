/*
 * Passes construction straight to CCalDataPage and changes only two texts: the warning for a file
 * dialog left empty and the title of the error box.
 */
#include "framework/pages/CSelectorCalDataPage.h"

CSelectorCalDataPage::CSelectorCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CCalDataPage(parent, title, pageName, std::move(controller), content, std::move(family), buttons)
{
}

CSelectorCalDataPage::~CSelectorCalDataPage() = default;

void CSelectorCalDataPage::HandleNoFileChosen(EOperation operation, const SOperation& texts)
{
    // Any operation other than Import gets the "Save file" title.
    Q_UNUSED(texts)
    ShowNoFileWarning(operation == EOperation::Import ? QStringLiteral("Open file") : QStringLiteral("Save file"));
}

QString CSelectorCalDataPage::ErrorBoxTitle(const SOperation& operation) const
{
    QString title = operation.failedText;
    // Takes off a single full stop, so "Read failed..." would keep two; the status text itself is
    // not changed.
    if (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    return title;
}
