/*
 * Supplies the GSM side of an AFC DAC sweep to the shared sweep page. The declaration gives the
 * base its texts and the object names it works with, the two overrides pass start and stop to the
 * GSM core, and the core's signal brings answers back into SweepAnswer. ResultLogText turns the
 * table rows into a fixed-width log.
 */
#include "View/Afc/CGsmAfcDacSweepDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmAfcDacSweepDockWidget.h"

namespace {

CSweepTestPage::SDeclaration GsmSweepDeclaration()
{
    CSweepTestPage::SDeclaration d;
    d.title = QStringLiteral("AFC DAC Sweep");
    d.pageName = d.title;
    d.finalMessage = QStringLiteral("Finish all AFC DAC sweep testing.");
    d.failedText = QStringLiteral("AFC DAC sweep failed.");
    d.table = QStringLiteral("cmdIf_response_group1_memberProperty_afcDac");
    d.channel = QStringLiteral("cmdIf_request_group1_memberProperty_arfcn");
    d.answerRecord = QStringLiteral("Slot_AfcDacSweepTestDone");
    d.exportsWhileStopping = true;
    return d;
}

}  // namespace

CGsmAfcDacSweepDockWidget::CGsmAfcDacSweepDockWidget(QWidget* parent)
    : CSweepTestPage(parent, GsmSweepDeclaration(), std::make_unique<CGsmRadioBenchCore>(),
                     PageForm<Ui::GsmAfcDacSweepForm>())
{
    // The cast holds because this constructor itself hands the base a CGsmRadioBenchCore. The
    // connection lasts as long as the page, so any number of answers within one sweep reach
    // SweepAnswer.
    connect(static_cast<CGsmRadioBenchCore*>(Controller()), &CGsmRadioBenchCore::Signal_AfcDacSweepTestDone, this,
            [this](SEachItemOperationResult result, std::string model) { SweepAnswer(result, model); });
}

void CGsmAfcDacSweepDockWidget::RequestSweepStart(const std::string& request)
{
    static_cast<CGsmRadioBenchCore*>(Controller())->AfcDacSweepTestStart(request);
}

void CGsmAfcDacSweepDockWidget::RequestSweepStop()
{
    static_cast<CGsmRadioBenchCore*>(Controller())->AfcDacSweepTestStop();
}

QString CGsmAfcDacSweepDockWidget::ResultLogText(const QString& band, const QString& arfcn,
                                                 const QList<QStringList>& rows)
{
    // One space, 60 equals signs and one space: 62 characters.
    const QString separator = QLatin1Char(' ') + QString(60, QLatin1Char('=')) + QLatin1Char(' ');
    // Passing both texts in one arg call fills the places in a single pass, so a percent sign
    // inside the band text is not taken for a placeholder.
    QString text = QStringLiteral("Band = %1, ARFCN = %2\n").arg(band, arfcn);
    text += separator + QLatin1Char('\n');
    text += QStringLiteral("  AFC Dac       Freq. offset     Deviation    FCB ok number  \n");
    text += separator + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        // A row with fewer than four cells gives blanks of the same width, so the columns still
        // line up. "12" in the first column becomes two spaces and "12"; a line whose cells all
        // fit is 52 characters long.
        const auto cell = [&row](int i, int width) { return (i < row.size() ? row.at(i) : QString()).rightJustified(width); };
        // Right-aligned in their widths; a longer text widens its field and is never cut.
        text += QStringLiteral("  ") + cell(0, 4) + QString(10, QLatin1Char(' ')) + cell(1, 5) +
                QString(11, QLatin1Char(' ')) + cell(2, 5) + QString(8, QLatin1Char(' ')) + cell(3, 5) +
                QStringLiteral("  \n");
    }
    return text;
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmAfcDacSweepDockWidget)
