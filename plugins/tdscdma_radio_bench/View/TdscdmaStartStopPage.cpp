#include "View/TdscdmaStartStopPage.h"

#include "Controller/CTdscdmaRadioBenchCore.h"

CStartStopTestPage::SDeclaration CTdscdmaStartStopPage::Declaration(const QString& title, const QString& subject)
{
    SDeclaration d;
    d.title = title;
    d.pageName = title;
    d.startedText = subject + QStringLiteral(" start...");
    d.startFailedText = subject + QStringLiteral(" start failed.");
    d.stoppedText = subject + QStringLiteral(" stop.");
    d.stopFailedText = subject + QStringLiteral(" stop failed.");
    d.dialog = EDialog::ResultCode;
    d.startFailure.title = subject + QStringLiteral(" start failed");
    d.stopFailure.title = subject + QStringLiteral(" stop failed.");
    return d;
}

CTdscdmaStartStopPage::CTdscdmaStartStopPage(QWidget* parent, const SDeclaration& declaration, QWidget* content)
    : CStartStopTestPage(parent, declaration, std::make_unique<CTdscdmaRadioBenchCore>(), content)
{
}

void CTdscdmaStartStopPage::RequestStop()
{
    static_cast<CTdscdmaRadioBenchCore*>(Controller())->PageTestStop(m_declaration.pageName, BuildRequest());
}
