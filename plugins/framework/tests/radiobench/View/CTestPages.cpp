#include "View/CTestPages.h"

#include "Controller/CTestRadioBenchCore.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The bench's forms: groups of members above a row of buttons and the answer's text.
class CBenchForm {
public:
    CBenchForm() : m_content(new QWidget)
    {
        auto* resultLabel = new QLabel(m_content);
        m_layout = new QVBoxLayout(m_content);
        auto* buttons = new QWidget(m_content);
        m_buttons = new QGridLayout(buttons);
        m_layout->addWidget(buttons);
        m_layout->addWidget(resultLabel);
        resultLabel->setObjectName(QStringLiteral("resultText"));
    }

    QGridLayout* AddGroup(int position, const QString& title, const QString& objectName = QString())
    {
        auto* group = new QGroupBox(m_content);
        if (!objectName.isEmpty())
            group->setObjectName(objectName);
        group->setTitle(title);
        m_layout->insertWidget(position, group);
        return new QGridLayout(group);
    }

    // A caption label and the member's widget in the next row of the group's grid.
    static void AddMember(QGridLayout* grid, const QString& memberPath, QWidget* widget)
    {
        const int row = grid->rowCount();
        auto* caption = new QLabel(grid->parentWidget());
        caption->setObjectName(memberPath + QStringLiteral("_caption"));
        widget->setObjectName(memberPath);
        grid->addWidget(caption, row, 0);
        grid->addWidget(widget, row, 1);
    }

    void AddButton(const QString& text)
    {
        auto* button = new QPushButton(text, m_buttons->parentWidget());
        button->setObjectName(QStringLiteral("btn") + QString(text).remove(QLatin1Char(' ')));
        m_buttons->addWidget(button, 0, m_buttons->count());
    }

    QWidget* Finish()
    {
        m_layout->addStretch();
        return m_content;
    }

    QWidget* m_content;

private:
    QVBoxLayout* m_layout;
    QGridLayout* m_buttons;
};

QWidget* RxForm()
{
    CBenchForm form;
    QGridLayout* config = form.AddGroup(0, QStringLiteral("Config"), QStringLiteral("configGroup"));
    QWidget* configBox = config->parentWidget();
    CBenchForm::AddMember(config, QStringLiteral("cmdIf_request_group1_memberProperty_band"), new QComboBox(configBox));
    CBenchForm::AddMember(config, QStringLiteral("cmdIf_request_group1_memberProperty_channel"), new QSpinBox(configBox));
    CBenchForm::AddMember(config, QStringLiteral("cmdIf_request_group1_memberProperty_power"),
                          new QDoubleSpinBox(configBox));
    QGridLayout* result = form.AddGroup(1, QStringLiteral("Result"));
    CBenchForm::AddMember(result, QStringLiteral("cmdIf_response_group1_memberProperty_rssi"),
                          new QLabel(result->parentWidget()));
    form.AddButton(QStringLiteral("Start"));
    form.AddButton(QStringLiteral("Stop"));
    return form.Finish();
}

QWidget* CalForm()
{
    CBenchForm form;
    QGridLayout* item = form.AddGroup(0, QStringLiteral("Test item"));
    CBenchForm::AddMember(item, QStringLiteral("calDataIf_config_group1_memberProperty_value"),
                          new QSpinBox(item->parentWidget()));
    for (const char* name : {"Upload", "Download", "Save", "Load"})
        form.AddButton(QLatin1String(name));
    return form.Finish();
}

CRadioBenchPage::SOperation BenchOperation(const QString& name)
{
    CRadioBenchPage::SOperation operation;
    operation.buttonName = QStringLiteral("btn") + name;
    operation.name = name;
    operation.doneText = name + QStringLiteral(" done.");
    operation.failedText = name + QStringLiteral(" failed.");
    operation.fileCaption = name;
    operation.fileFilter = QStringLiteral("INI files (*.ini)");
    return operation;
}

// The bench shows each answer below its buttons too.
void ShowResultText(QWidget* page, const CRadioBenchPage::SOperation& operation,
                    const SEachItemOperationResult& result)
{
    if (auto* label = page->findChild<QLabel*>(QStringLiteral("resultText"))) {
        label->setText(result.m_resultCode != 0 ? operation.name + QStringLiteral(" failed: ") + result.m_message
                                                : operation.doneText);
    }
}

std::unique_ptr<CRadioBenchCore> BenchController()
{
    return std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
}

}  // namespace

CTestRxPage::CTestRxPage(QWidget* parent)
    : CTestPage(parent, QStringLiteral("Test RX"), QString::fromLatin1(CTestRadioBenchCore::kRxPageName),
                BenchController(), RxForm(), [] {
                    SOperation start = BenchOperation(QStringLiteral("Start"));
                    start.name = QStringLiteral("Test");
                    start.doneText = QStringLiteral("Test done.");
                    start.failedText = QStringLiteral("Test failed.");
                    return start;
                }())
{
}

void CTestRxPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    ShowResultText(this, operation.Texts(), result);
}

CTestCalPage::CTestCalPage(QWidget* parent)
    : CCalDataPage(parent, QStringLiteral("Test Cal Data"), QString::fromLatin1(CTestRadioBenchCore::kCalPageName),
                   BenchController(), CalForm(), CTestRadioBenchCore::ItemFamily(),
                   {{EOperation::Read, BenchOperation(QStringLiteral("Upload"))},
                    {EOperation::Write, BenchOperation(QStringLiteral("Download"))},
                    {EOperation::Export, BenchOperation(QStringLiteral("Save"))},
                    {EOperation::Import, BenchOperation(QStringLiteral("Load"))}})
{
}

void CTestCalPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    ShowResultText(this, operation.Texts(), result);
}

CTestSilentPage::CTestSilentPage(QWidget* parent)
    : CRadioBenchPage(parent, QStringLiteral("Test Silent"), QStringLiteral("Test Silent"), BenchController(),
                      CBenchForm().m_content)
{
}
