#include "View/TempCoefficient/CLteTempCoefficientDockWidgetV3.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "Controller/CLteBenchCore.h"
#include "framework/CFileDialogMan.h"
#include "framework/CMessageBoxMan.h"
#include "framework/CRadioBenchCore.h"
#include "ui_LteTempCoefficientDockWidgetV3.h"

namespace {

const QString kTempCoeffTitle = QStringLiteral("Temp. Coefficient Generator");
const QString kPlaceholderTip = QStringLiteral("Please select all ADC files and Target file.");
const QString kGenerateFailed = QStringLiteral("Generate temperature coefficient failed");
const QString kSameOutput = QStringLiteral("Please select the other output file.");
const QString kSameOutputDetail = QStringLiteral(
    "Output file path should not be same with the path of any ADC files.\nOtherwise, it could cause ADC file be "
    "changed unexpectedly. ");
const char* const kTempCoeffButtons[] = {"m_btnTarget", "m_btnAdc0", "m_btnAdc1", "m_btnAdc2",  "m_btnAdc3",
                                         "m_btnAdc4",   "m_btnAdc5", "m_btnAdc6", "m_btnAdc7",  "m_btnOutput",
                                         "m_btnClear",  "m_btnGenerate"};

QWidget* TempCoefficientForm()
{
    auto* content = new QWidget;
    Ui::LteTempCoefficientForm form;
    form.setupUi(content);
    return content;
}

void Warn(const QString& title, const QString& text)
{
    CMessageBoxMan().ShowMsgBox(EMessageBoxType_Warning, title, text, QString(), QString(), -1);
}

}  // namespace

CLteTempCoefficientDockWidgetV3::CLteTempCoefficientDockWidgetV3(QWidget* parent)
    : CRadioBenchPage(parent, kTempCoeffTitle, kTempCoeffTitle,
                      std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), TempCoefficientForm())
{
    m_target = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtTargetIni"));
    m_output = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtOutput"));
    m_tree = m_content->findChild<QTreeWidget*>(QStringLiteral("m_twSupportBand"));
    connect(FindButton(QStringLiteral("m_btnTarget")), &QPushButton::clicked, this, [this] { ChooseInput(m_target); });
    for (int i = 0; i < 8; ++i) {
        m_adc[i] = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtAdc%1").arg(i));
        QLineEdit* field = m_adc[i];
        connect(FindButton(QStringLiteral("m_btnAdc%1").arg(i)), &QPushButton::clicked, this,
                [this, field] { ChooseInput(field); });
    }
    connect(FindButton(QStringLiteral("m_btnOutput")), &QPushButton::clicked, this,
            &CLteTempCoefficientDockWidgetV3::ChooseOutput);
    connect(FindButton(QStringLiteral("m_btnClear")), &QPushButton::clicked, this,
            &CLteTempCoefficientDockWidgetV3::ClearAll);
    connect(FindButton(QStringLiteral("m_btnGenerate")), &QPushButton::clicked, this,
            &CLteTempCoefficientDockWidgetV3::Generate);
    ShowPlaceholder(QStringLiteral("Not yet parse"));
}

CLteTempCoefficientDockWidgetV3::~CLteTempCoefficientDockWidgetV3() = default;

void CLteTempCoefficientDockWidgetV3::RequestDataModel()
{
    // The page has no model: its init ends at once.
    Slot_GetDataModelDone(std::string());
}

void CLteTempCoefficientDockWidgetV3::SetControlsEnabled(bool enabled)
{
    for (const char* name : kTempCoeffButtons)
        if (auto* button = m_content->findChild<QPushButton*>(QLatin1String(name)))
            button->setEnabled(enabled);
}

bool CLteTempCoefficientDockWidgetV3::IsOutputFileValid() const
{
    const QString output = m_output->text();
    if (CRadioBenchCore::IsSameFile(m_target->text(), output))
        return false;
    for (const QLineEdit* adc : m_adc)
        if (adc->text() == output || CRadioBenchCore::IsSameFile(adc->text(), output))
            return false;
    return true;
}

QStringList CLteTempCoefficientDockWidgetV3::AdcPaths() const
{
    QStringList paths;
    for (const QLineEdit* adc : m_adc)
        paths << adc->text();
    return paths;
}

void CLteTempCoefficientDockWidgetV3::ShowPlaceholder(const QString& text)
{
    m_tree->clear();
    auto* item = new QTreeWidgetItem(m_tree, QStringList{text});
    item->setToolTip(0, kPlaceholderTip);
}

void CLteTempCoefficientDockWidgetV3::ChooseInput(QLineEdit* field)
{
    QString path;
    CFileDialogMan(this).GetOpenFileName(&path, QString(), QString());
    if (path.isEmpty()) {
        Warn(QStringLiteral("Open file"), QStringLiteral("Please choose the Cal/Ini file..."));
        return;
    }
    field->setText(path);
    ParseTxRxSupportBand();
}

void CLteTempCoefficientDockWidgetV3::ChooseOutput()
{
    QString path;
    CFileDialogMan(this).GetSaveFileName(&path, QString(), QStringLiteral("Ini file (*.ini)|*.ini"));
    if (path.isEmpty()) {
        Warn(QStringLiteral("Save file"), QStringLiteral("Please choose the Cal/Ini file..."));
        return;
    }
    m_output->setText(path);
    if (!IsOutputFileValid())
        CMessageBoxMan().ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Select file"), kSameOutput,
                                    kSameOutputDetail, QString(), -1);
}

void CLteTempCoefficientDockWidgetV3::ClearAll()
{
    m_target->clear();
    for (QLineEdit* adc : m_adc)
        adc->clear();
    m_output->clear();
    m_tree->clear();
}

void CLteTempCoefficientDockWidgetV3::ParseTxRxSupportBand()
{
    m_isBandParsed = false;
    bool missing = m_target->text().isEmpty();
    for (const QLineEdit* adc : m_adc)
        missing = missing || adc->text().isEmpty();
    if (missing) {
        ShowPlaceholder(QStringLiteral("Not yet parse"));
        return;
    }
    SetBusy(true);
    emit Signal_UpdateStatus(QStringLiteral("Start to parse TX and RX support band..."), 0);
    m_tree->clear();
    m_answer = connect(m_controller.get(), &CRadioBenchCore::Signal_TempCoeffParseBandSupport, this,
                       &CLteTempCoefficientDockWidgetV3::ParseSupportBandDone);
    m_controller->TempCoeffParseBandSupportStart(m_target->text(), AdcPaths());
}

void CLteTempCoefficientDockWidgetV3::ParseSupportBandDone(const SEachItemOperationResult& result,
                                                           const SLteTepmSupportBand& bands)
{
    SetBusy(false);
    disconnect(m_answer);
    m_tree->clear();
    if (result.m_resultCode != 0) {
        ShowPlaceholder(QStringLiteral("Parse failed"));
        SEachItemOperationResult shown = result;
        shown.m_message += QStringLiteral("\nPlease solve the problem and then select the file again.");
        emit Signal_UpdateStatus(QStringLiteral("Parse TX and RX support band info failed."), 0);
        ShowErrorMessageBox(shown, QStringLiteral("Parse band info failed"));
        return;
    }
    const auto addList = [this](const QString& name, const QStringList& list) {
        auto* top = new QTreeWidgetItem(m_tree, QStringList{name});
        if (list.isEmpty())
            new QTreeWidgetItem(top, QStringList{QStringLiteral("Not support band")});
        for (const QString& band : list)
            new QTreeWidgetItem(top, QStringList{QStringLiteral("Band") + band});
        top->setExpanded(true);
    };
    addList(QStringLiteral("TX"), bands.txSupportBand);
    addList(QStringLiteral("RX"), bands.rxSupportBand);
    if (bands.isDpdSupported)
        addList(QStringLiteral("DPD"), bands.dpdSupportBand);
    m_isBandParsed = true;
    emit Signal_UpdateStatus(QStringLiteral("Parse support band done."), 0);
}

void CLteTempCoefficientDockWidgetV3::RefuseGenerate(const QString& text, const QString& detail)
{
    emit Signal_UpdateStatus(QStringLiteral("Generate temperature coefficient stop."), 0);
    CMessageBoxMan().ShowMsgBox(EMessageBoxType_Error, kGenerateFailed, text, detail, QString(), -1);
}

void CLteTempCoefficientDockWidgetV3::Generate()
{
    bool missing = m_target->text().isEmpty() || m_output->text().isEmpty();
    for (const QLineEdit* adc : m_adc)
        missing = missing || adc->text().isEmpty();
    if (missing)
        return RefuseGenerate(QStringLiteral("Please check the Target, ADC and Output files all selected."));
    if (!m_isBandParsed)
        return RefuseGenerate(
            QStringLiteral("There are no band info.\nPlease solve the problem and then select the file again."));
    // Checked again: a file may have become a link to an input since it was chosen.
    if (!IsOutputFileValid())
        return RefuseGenerate(kSameOutput, kSameOutputDetail);
    SetBusy(true);
    emit Signal_UpdateStatus(QStringLiteral("Generate temperature coefficient start..."), 0);
    m_answer = connect(m_controller.get(), &CRadioBenchCore::Signal_GenerateTempCoeffDone, this,
                       &CLteTempCoefficientDockWidgetV3::GenerateDone);
    m_controller->GenerateTempCoeffStart(m_target->text(), m_output->text(), AdcPaths());
}

void CLteTempCoefficientDockWidgetV3::GenerateDone(const SEachItemOperationResult& result)
{
    disconnect(m_answer);
    SetBusy(false);
    if (result.m_resultCode != 0) {
        emit Signal_UpdateStatus(QStringLiteral("Generate temperature coefficient failed."), 0);
        ShowErrorMessageBox(result, kGenerateFailed);
        return;
    }
    emit Signal_UpdateStatus(QStringLiteral("Generate temperature coefficient successfully."), 0);
}
