/*
 * Takes the framework's four transfer buttons and adds the box titles common to the AFC pages.
 */
#include "View/Afc/GsmAfcPageParts.h"

namespace gsm_afc_pages {

QList<CCalDataPage::SButton> TransferButtons()
{
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    for (CCalDataPage::SButton& button : buttons) {
        // Each title comes from the button's own failed text, so ExchangeButtons must have filled
        // that in first.
        button.texts.failureTitle = button.texts.failedText;
        // Only Import and Export have a file choice to cancel; Read and Write keep the cancelTitle
        // they came with.
        if (button.operation == CCalDataPage::EOperation::Import)
            button.texts.cancelTitle = QStringLiteral("Open file");
        else if (button.operation == CCalDataPage::EOperation::Export)
            button.texts.cancelTitle = QStringLiteral("Save file");
    }
    return buttons;
}

}  // namespace gsm_afc_pages
