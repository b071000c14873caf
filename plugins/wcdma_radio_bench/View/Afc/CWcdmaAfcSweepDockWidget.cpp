/*
 * Adapts the generic sweep page to the AFC sweep. The declaration supplies texts and names, the
 * overrides pass start and stop to the WCDMA controller, and its answers return through one signal
 * to SweepAnswer. ResultLogText lays out the collected rows as a text table.
 */
#include "View/Afc/CWcdmaAfcSweepDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaAfcSweepDockWidget.h"

namespace {

// The table and channel names are plain strings the compiler cannot check against the form, so a
// renamed field has to be changed here too.
CSweepTestPage::SDeclaration WcdmaSweepDeclaration()
{
    CSweepTestPage::SDeclaration d;
    d.title = QStringLiteral("AFC Sweep");
    d.pageName = d.title;
    d.finalMessage = QStringLiteral("Finish all AFC sweep testing.");
    d.failedText = QStringLiteral("AFC DAC sweep failed.");
    d.table = QStringLiteral("cmdIf_response_group1_memberProperty_capID");
    d.channel = QStringLiteral("cmdIf_request_group1_memberProperty_dlFreq");
    d.answerRecord = QStringLiteral("Slot_AfcSweepTestDone");
    d.tableTakesTheRoom = true;
    d.startsEmpty = true;
    return d;
}

}  // namespace

CWcdmaAfcSweepDockWidget::CWcdmaAfcSweepDockWidget(QWidget* parent)
    : CSweepTestPage(parent, WcdmaSweepDeclaration(), std::make_unique<CWcdmaRadioBenchCore>(),
                     PageForm<Ui::WcdmaAfcSweepForm>())
{
    // Connected for the page's lifetime, not once per request, so a sweep may answer many times.
    // With the page as context, Qt drops the connection when the page is destroyed.
    connect(static_cast<CWcdmaRadioBenchCore*>(Controller()), &CWcdmaRadioBenchCore::Signal_AfcSweepTestDone, this,
            [this](SEachItemOperationResult result, std::string model) { SweepAnswer(result, model); });
}

void CWcdmaAfcSweepDockWidget::RequestSweepStart(const std::string& request)
{
    static_cast<CWcdmaRadioBenchCore*>(Controller())->AfcSweepTestStart(request);
}

void CWcdmaAfcSweepDockWidget::RequestSweepStop()
{
    static_cast<CWcdmaRadioBenchCore*>(Controller())->AfcSweepTestStop();
}

QString CWcdmaAfcSweepDockWidget::ResultLogText(const QString& band, const QString& uarfcn,
                                                const QList<QStringList>& rows)
{
    const QString separator = QLatin1Char(' ') + QString(59, QLatin1Char('=')) + QLatin1Char(' ');
    // Both values are filled in by one arg call, so a percent sign in the band text cannot be
    // taken for the second placeholder.
    QString text = QStringLiteral(" Band = %1, UARFCN = %2\n").arg(band, uarfcn);
    text += separator + QLatin1Char('\n');
    text += QStringLiteral("  Cap ID       AFC DAC         Freq. offset  \n");
    text += separator + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        // A row with fewer than three cells gives empty texts, which are padded like the others,
        // so the columns stay aligned. The cells 12, 4100 and -35 end at columns 6, 21 and 37.
        // Without rows only the heading is returned.
        const auto cell = [&row](int i) { return i < row.size() ? row.at(i) : QString(); };
        // Right-aligned in their widths; a longer text widens its field and is never cut.
        text += QStringLiteral("  ") + cell(0).rightJustified(4) + QString(10, QLatin1Char(' ')) +
                cell(1).rightJustified(5) + QString(11, QLatin1Char(' ')) + cell(2).rightJustified(5) +
                QStringLiteral("  \n");
    }
    return text;
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaAfcSweepDockWidget)
