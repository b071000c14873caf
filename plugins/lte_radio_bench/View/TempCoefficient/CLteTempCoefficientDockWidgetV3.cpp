#include "View/TempCoefficient/CLteTempCoefficientDockWidgetV3.h"

#include "framework/pages/PageRegistry.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "Controller/CLteBenchCore.h"
#include "framework/operations/CFileGenerationOperation.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/pages/PageDisplayRules.h"
#include "framework/pages/PageForm.h"
#include "ui_LteTempCoefficientDockWidgetV3.h"

namespace {

const QString kTempCoeffTitle = QStringLiteral("Temp. Coefficient Generator");
const QString kGenerateFailed = QStringLiteral("Generate temperature coefficient failed");
const QString kSelectAll = QStringLiteral("Please select all ADC files and Target file.");

// False when the output names the target (as a file) or an ADC file (as a file or by its text).
bool IsOutputFileValid(const QList<QLineEdit*>& inputs, const QString& output)
{
    for (const QLineEdit* input : inputs)
        if ((input != inputs[0] && input->text() == output) || CRadioBenchCore::IsSameFile(input->text(), output))
            return false;
    return true;
}

}  // namespace

CLteTempCoefficientDockWidgetV3::CLteTempCoefficientDockWidgetV3(QWidget* parent)
    : CRadioBenchPage(parent, kTempCoeffTitle, kTempCoeffTitle, std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                      PageForm<Ui::LteTempCoefficientForm>())
{
    SetControls(EControls::Buttons);
    SetWithoutModel();
    m_output = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtOutput"));
    m_tree = m_content->findChild<QTreeWidget*>(QStringLiteral("m_twSupportBand"));
    for (int i = -1; i < 8; ++i) {
        const QString name = i < 0 ? QStringLiteral("Target") : QStringLiteral("Adc%1").arg(i);
        m_inputs << m_content->findChild<QLineEdit*>(QStringLiteral("m_edt") + (i < 0 ? QStringLiteral("TargetIni") : name));
        page_rules::ButtonPicksFile(this, QStringLiteral("m_btn") + name, m_inputs.last(), false, QString(),
                                    [this] { m_parse->Trigger(); });
    }
    CRadioBenchCore* controller = Controller();
    using COperation = CFileGenerationOperation;
    m_parse = new COperation(
        this, COperation::Declaration({}, QStringLiteral("Start to parse TX and RX support band..."),
                                      QStringLiteral("Parse support band done."),
                                      QStringLiteral("Parse TX and RX support band info failed."),
                                      QStringLiteral("Parse band info failed")),
        AnsweredBy(
            controller, &CRadioBenchCore::Signal_TempCoeffParseBandSupport, this,
            [this, controller] {
                m_tree->clear();
                controller->TempCoeffParseBandSupportStart(m_inputs[0]->text(), page_rules::FieldTexts(m_inputs.mid(1)));
            },
            [this](SEachItemOperationResult& result, const SLteTepmSupportBand& bands) {
                m_bands = bands;
                if (result.m_resultCode != 0)
                    result.m_message += QStringLiteral("\nPlease solve the problem and then select the file again.");
            }));
    m_parse->SetCheck([this] {
        m_isBandParsed = false;
        if (page_rules::FieldTexts(m_inputs).contains(QString()))
            page_rules::ShowTreePlaceholder(m_tree, QStringLiteral("Not yet parse"), kSelectAll);
        return !page_rules::FieldTexts(m_inputs).contains(QString());
    });
    auto* generate = new COperation(
        this, COperation::Declaration(QStringLiteral("m_btnGenerate"), QStringLiteral("Generate temperature coefficient start..."),
                                      QStringLiteral("Generate temperature coefficient successfully."),
                                      kGenerateFailed + QLatin1Char('.'), kGenerateFailed),
        AnsweredBy(controller, &CRadioBenchCore::Signal_GenerateTempCoeffDone, this, [this, controller] {
            controller->GenerateTempCoeffStart(m_inputs[0]->text(), m_output->text(), page_rules::FieldTexts(m_inputs.mid(1)));
        }));
    const COperation::SRefusal sameOutput = {
        [this] { return !IsOutputFileValid(m_inputs, m_output->text()); }, QStringLiteral("Please select the other output file."),
        QStringLiteral("Output file path should not be same with the path of any ADC files.\nOtherwise, it could cause "
                       "ADC file be changed unexpectedly. ")};
    generate->SetOutputFile(QStringLiteral("m_btnOutput"), m_output, QStringLiteral("Ini file (*.ini)|*.ini"), sameOutput);
    generate->SetRefusals(
        QStringLiteral("Generate temperature coefficient stop."),
        {{[this] { return page_rules::FieldTexts(m_inputs + QList<QLineEdit*>{m_output}).contains(QString()); },
          QStringLiteral("Please check the Target, ADC and Output files all selected."), {}},
         {[this] { return !m_isBandParsed; },
          QStringLiteral("There are no band info.\nPlease solve the problem and then select the file again."), {}},
         // again: a file may have become a link to an input since it was chosen
         sameOutput});
    page_rules::ShowTreePlaceholder(m_tree, QStringLiteral("Not yet parse"), kSelectAll);
}

void CLteTempCoefficientDockWidgetV3::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    if (&operation != m_parse)
        return;
    if (result.m_resultCode != 0)
        return page_rules::ShowTreePlaceholder(m_tree, QStringLiteral("Parse failed"), kSelectAll);
    QList<QPair<QString, QStringList>> lists = {{QStringLiteral("TX"), m_bands.txSupportBand},
                                                {QStringLiteral("RX"), m_bands.rxSupportBand}};
    if (m_bands.isDpdSupported)
        lists.append({QStringLiteral("DPD"), m_bands.dpdSupportBand});
    page_rules::ShowTreeLists(m_tree, lists, QStringLiteral("Band"), QStringLiteral("Not support band"));
    m_isBandParsed = true;
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTempCoefficientDockWidgetV3)
