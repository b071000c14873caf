/*
 * Builds the texts of the continuous TX and RX pages and replaces the base's stop with one that
 * carries the page name and the request built from the page's values at that moment.
 */
#include "View/TdscdmaStartStopPage.h"

#include "Controller/CTdscdmaRadioBenchCore.h"

CStartStopTestPage::SDeclaration CTdscdmaStartStopPage::Declaration(const QString& title, const QString& subject)
{
    return SubjectDeclaration(title, subject, QStringLiteral("."), subject + QStringLiteral(" stop failed."));
}

CTdscdmaStartStopPage::CTdscdmaStartStopPage(QWidget* parent, const SDeclaration& declaration, QWidget* content)
    : CStartStopTestPage(parent, declaration, std::make_unique<CTdscdmaRadioBenchCore>(), content)
{
}

void CTdscdmaStartStopPage::RequestStop()
{
    static_cast<CTdscdmaRadioBenchCore*>(Controller())->PageTestStop(m_declaration.pageName, BuildRequest());
}
