/*
 * Collects eight calibration file paths and one output path, then asks the core to merge them. The
 * select buttons fill the line edits, which are the page's sole store of the paths. Generate first
 * runs CheckFilesSelected, then reads the fields and starts the merge; the answer arrives through
 * the core's Signal_GenerateTempCoeffDone.
 */
#include "View/CC2kTcoeffDockWidget.h"

#include <QLineEdit>

#include "Controller/C2kLogging.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageDisplayRules.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kTcoeffDockWidget.h"

namespace {

const QString kTcoeffTitle = QStringLiteral("Temperature Coefficient");
// The reference run (25 degrees), the output's base.
constexpr int kReferenceIndex = 4;

}  // namespace

CC2kTcoeffDockWidget::CC2kTcoeffDockWidget(QWidget* parent)
    : CRadioBenchPage(parent, kTcoeffTitle, kTcoeffTitle, std::make_unique<CC2kRadioBenchCore>(),
                      PageForm<Ui::C2kTcoeffForm>())
{
    SetControls(EControls::Buttons);
    SetWithoutModel();
    resize(734, 569);
    // Widget names count from 1, the list from 0: i = 4 ties pushButton_5 to m_calFile5, which is
    // the reference file at kReferenceIndex. The fields must be appended in this order, as the
    // position in the list stands for the temperature.
    for (int i = 0; i < 8; ++i) {
        m_calFileEdits << m_content->findChild<QLineEdit*>(QStringLiteral("m_calFile%1").arg(i + 1));
        ConnectButton(QStringLiteral("pushButton_%1").arg(i + 1), [this, i] { SelectCalFile(i); });
    }
    m_outputFile = m_content->findChild<QLineEdit*>(QStringLiteral("m_outputFile"));
    ConnectButton(QStringLiteral("m_btnSelectOutputFile"), [this] { SelectOutputFile(); });
    // The sum is a temporary list, so the output field is cleared with the others without joining
    // m_calFileEdits.
    ConnectButton(QStringLiteral("m_btnClearAllFile"), [this] {
        for (QLineEdit* field : m_calFileEdits + QList<QLineEdit*>{m_outputFile})
            field->clear();
    });

    SOperation texts;
    texts.buttonName = QStringLiteral("m_btnGenerate");
    texts.name = QStringLiteral("Generate");
    texts.doneText = QStringLiteral("Generate output file successfully.");
    texts.failedText = QStringLiteral("Generate output file failed.");
    auto* generate = new CPageOperation(this, texts);
    generate->SetFailureBox(CPageOperation::SBox{CPageOperation::EDialog::OwnBox, kTcoeffTitle,
                                                 QStringLiteral("Please check the Cal/INI file or connection status"),
                                                 texts.failedText, EMessageBoxType_Warning, true});
    // The request below relies on this check: it indexes the path list and passes the output path
    // on without testing either for emptiness.
    generate->SetCheck([this] { return CheckFilesSelected(); });
    CRadioBenchCore* controller = Controller();
    generate->SetRequest(AnsweredBy(controller, &CRadioBenchCore::Signal_GenerateTempCoeffDone, this, [this, controller] {
        // Copied now: later edits of the fields do not reach a running merge.
        const QStringList files = page_rules::FieldTexts(m_calFileEdits);
        qCDebug(lcC2kPages).noquote() << "on_m_btnGenerate_clicked" << files << m_outputFile->text();
        // The reference path goes in twice, as the base and again at its place in the full list,
        // so the list keeps one entry per temperature.
        controller->GenerateTempCoeffStart(files.at(kReferenceIndex), m_outputFile->text(), files);
    }));
    ApplyOperationButtons();
}

void CC2kTcoeffDockWidget::SelectCalFile(int index)
{
    // Starts empty and is still empty after a cancelled dialog, which is how a cancel is told from
    // a choice. The field then keeps the path it had.
    QString path;
    CFileDialogMan dialog;
    dialog.GetOpenFileName(&path, QString(), QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)"));
    if (path.isEmpty())
        return m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("Open file"),
                                   QStringLiteral("Please choose the Cal/Ini file..."), QString(), QString());
    m_calFileEdits.at(index)->setText(path);
}

void CC2kTcoeffDockWidget::SelectOutputFile()
{
    QString path;
    CFileDialogMan dialog;
    dialog.GetSaveFileName(&path, QString(), QStringLiteral("INI files(*.ini);;All files(*.*)"));
    if (path.isEmpty())
        return m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("Save file"),
                                   QStringLiteral("Please choose the INI file..."), QString(), QString());
    m_outputFile->setText(path);
}

bool CC2kTcoeffDockWidget::CheckFilesSelected()
{
    // Shows the reason in both the status and a box, and returns false so that a caller can refuse
    // and leave in one statement.
    const auto refuse = [this](const QString& text) {
        emit Signal_UpdateStatus(text, 0);
        m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("Select file"), text, QString(), QString());
        return false;
    };
    // An empty QString equals a null one, so a single blank field is enough to match. This looks
    // at emptiness alone, not at whether the files exist.
    if (page_rules::FieldTexts(m_calFileEdits).contains(QString()))
        return refuse(QStringLiteral("Temperature calibration files are not all selected"));
    // Tested after the inputs, so when both are missing the user is told about the inputs first.
    if (m_outputFile->text().isEmpty())
        return refuse(QStringLiteral("Output INI file is not selected"));
    return true;
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTcoeffDockWidget)
