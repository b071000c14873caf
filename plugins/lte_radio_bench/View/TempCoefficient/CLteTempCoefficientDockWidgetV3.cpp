#include "View/TempCoefficient/CLteTempCoefficientDockWidgetV3.h"

#include "framework/PageRegistry.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "Controller/CLteBenchCore.h"
#include "framework/CFileGenerationOperation.h"
#include "framework/CRadioBenchCore.h"
#include "framework/PageDisplayRules.h"
#include "framework/PageForm.h"
#include "ui_LteTempCoefficientDockWidgetV3.h"

namespace {

const QString kTempCoeffTitle = QStringLiteral("Temp. Coefficient Generator");
const QString kGenerateFailed = QStringLiteral("Generate temperature coefficient failed");
const QString kSameOutput = QStringLiteral("Please select the other output file.");
const QString kSameOutputDetail = QStringLiteral(
    "Output file path should not be same with the path of any ADC files.\nOtherwise, it could cause ADC file be "
    "changed unexpectedly. ");
const QString kSelectAll = QStringLiteral("Please select all ADC files and Target file.");

}  // namespace

CLteTempCoefficientDockWidgetV3::CLteTempCoefficientDockWidgetV3(QWidget* parent)
    : CRadioBenchPage(parent, kTempCoeffTitle, kTempCoeffTitle, std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                      PageForm<Ui::LteTempCoefficientForm>())
{
    SetControls(EControls::Buttons);
    m_output = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtOutput"));
    m_tree = m_content->findChild<QTreeWidget*>(QStringLiteral("m_twSupportBand"));
    for (int i = -1; i < 8; ++i) {
        const QString name = i < 0 ? QStringLiteral("Target") : QStringLiteral("Adc%1").arg(i);
        m_inputs << m_content->findChild<QLineEdit*>(QStringLiteral("m_edt") + (i < 0 ? QStringLiteral("TargetIni") : name));
        page_rules::ButtonPicksFile(this, QStringLiteral("m_btn") + name, m_inputs.last(), false, QString(),
                                    [this] { m_parse->Trigger(); });
    }
    page_rules::ButtonPicksFile(this, QStringLiteral("m_btnOutput"), m_output, true,
                                QStringLiteral("Ini file (*.ini)|*.ini"), [this] {
                                    if (!IsOutputFileValid())
                                        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Select file"),
                                                            kSameOutput, kSameOutputDetail, QString(), -1);
                                });
    CRadioBenchCore* controller = Controller();
    using COperation = CFileGenerationOperation;
    m_parse = new COperation(
        this, COperation::Declaration({}, QStringLiteral("Start to parse TX and RX support band..."),
                                      QStringLiteral("Parse support band done."),
                                      QStringLiteral("Parse TX and RX support band info failed."),
                                      QStringLiteral("Parse band info failed")),
        [this, controller](const CPageOperation::Done& done) {
            m_tree->clear();
            ConnectOnce(controller, &CRadioBenchCore::Signal_TempCoeffParseBandSupport, this,
                        [this, done](SEachItemOperationResult result, SLteTepmSupportBand bands) {
                            m_bands = bands;
                            if (result.m_resultCode != 0)
                                result.m_message += QStringLiteral("\nPlease solve the problem and then select the file again.");
                            done(result, std::string());
                        });
            controller->TempCoeffParseBandSupportStart(m_inputs[0]->text(), page_rules::FieldTexts(m_inputs.mid(1)));
        });
    m_parse->SetCheck([this] {
        m_isBandParsed = false;
        const bool anyMissing = page_rules::FieldTexts(m_inputs).contains(QString());
        if (anyMissing)
            page_rules::ShowTreePlaceholder(m_tree, QStringLiteral("Not yet parse"), kSelectAll);
        return !anyMissing;
    });
    auto* generate = new COperation(
        this, COperation::Declaration(QStringLiteral("m_btnGenerate"), QStringLiteral("Generate temperature coefficient start..."),
                                      QStringLiteral("Generate temperature coefficient successfully."),
                                      kGenerateFailed + QLatin1Char('.'), kGenerateFailed),
        [this, controller](const CPageOperation::Done& done) {
            ConnectOnce(controller, &CRadioBenchCore::Signal_GenerateTempCoeffDone, this,
                        [done](SEachItemOperationResult result) { done(result, std::string()); });
            controller->GenerateTempCoeffStart(m_inputs[0]->text(), m_output->text(), page_rules::FieldTexts(m_inputs.mid(1)));
        });
    generate->SetCheck([this] { return CheckGenerate(); });
    page_rules::ShowTreePlaceholder(m_tree, QStringLiteral("Not yet parse"), kSelectAll);
}

void CLteTempCoefficientDockWidgetV3::RequestDataModel()
{
    // The page has no model: its init ends at once.
    Slot_GetDataModelDone(std::string());
}

bool CLteTempCoefficientDockWidgetV3::IsOutputFileValid() const
{
    // The target is compared as a file only; the ADC files by their text as well.
    const QString output = m_output->text();
    for (const QLineEdit* input : m_inputs)
        if ((input != m_inputs[0] && input->text() == output) || CRadioBenchCore::IsSameFile(input->text(), output))
            return false;
    return true;
}

bool CLteTempCoefficientDockWidgetV3::CheckGenerate()
{
    QString text, detail;
    if (page_rules::FieldTexts(m_inputs).contains(QString()) || m_output->text().isEmpty())
        text = QStringLiteral("Please check the Target, ADC and Output files all selected.");
    else if (!m_isBandParsed)
        text = QStringLiteral("There are no band info.\nPlease solve the problem and then select the file again.");
    else if (!IsOutputFileValid())  // again: a file may have become a link to an input since it was chosen
        text = kSameOutput, detail = kSameOutputDetail;
    if (text.isEmpty())
        return true;
    emit Signal_UpdateStatus(QStringLiteral("Generate temperature coefficient stop."), 0);
    m_msgBox.ShowMsgBox(EMessageBoxType_Error, kGenerateFailed, text, detail, QString(), -1);
    return false;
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
