/*
 * Builds the forms of three bench pages in code and hands them, with a controller and the button
 * operations, to the framework's page classes. Object names hold the parts together: the button
 * named btnStart belongs to the operation whose buttonName is btnStart. Each page gets its own
 * CRadioBenchCore, made over CTestRadioBenchCore::GetInstance(). Answers reach the RX and
 * calibration pages through HandleAnswer, which writes them into the label named resultText.
 */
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
    // The content widget has no parent here and this class never deletes it, so it outlives the
    // builder and whoever takes the pointer must own it.
    CBenchForm() : m_content(new QWidget)
    {
        auto* resultLabel = new QLabel(m_content);
        m_layout = new QVBoxLayout(m_content);
        auto* buttons = new QWidget(m_content);
        m_buttons = new QGridLayout(buttons);
        m_layout->addWidget(buttons);
        m_layout->addWidget(resultLabel);
        resultLabel->setObjectName(QString::fromUtf8("resultText"));
    }

    // The button row and the answer label are already in the layout, so positions count from the
    // top: 0, then 1, puts two groups above them in that order, while 2 after a single group would
    // land below the buttons.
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
        // An empty QGridLayout already reports one row, so the first member lands in row 1, the
        // next in row 2, and row 0 stays empty.
        const int row = grid->rowCount();
        auto* caption = new QLabel(grid->parentWidget());
        caption->setObjectName(memberPath + QString::fromUtf8("_caption"));
        widget->setObjectName(memberPath);
        grid->addWidget(caption, row, 0);
        grid->addWidget(widget, row, 1);
    }

    void AddButton(const QString& text)
    {
        auto* button = new QPushButton(text, m_buttons->parentWidget());
        button->setObjectName(QString::fromUtf8("btn") + QString(text).remove(QLatin1Char(' ')));
        // The count before adding is the next free column: Start takes 0, Stop takes 1.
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
    QGridLayout* config = form.AddGroup(0, QString::fromUtf8("Config"), QString::fromUtf8("configGroup"));
    QWidget* configBox = config->parentWidget();
    CBenchForm::AddMember(config, QString::fromUtf8("cmdIf_request_group1_memberProperty_band"), new QComboBox(configBox));
    CBenchForm::AddMember(config, QString::fromUtf8("cmdIf_request_group1_memberProperty_channel"), new QSpinBox(configBox));
    CBenchForm::AddMember(config, QString::fromUtf8("cmdIf_request_group1_memberProperty_power"),
                          new QDoubleSpinBox(configBox));
    QGridLayout* result = form.AddGroup(1, QString::fromUtf8("Result"));
    CBenchForm::AddMember(result, QString::fromUtf8("cmdIf_response_group1_memberProperty_rssi"),
                          new QLabel(result->parentWidget()));
    form.AddButton(QString::fromUtf8("Start"));
    form.AddButton(QString::fromUtf8("Stop"));
    return form.Finish();
}

QWidget* CalForm()
{
    CBenchForm form;
    QGridLayout* item = form.AddGroup(0, QString::fromUtf8("Test item"));
    CBenchForm::AddMember(item, QString::fromUtf8("calDataIf_config_group1_memberProperty_value"),
                          new QSpinBox(item->parentWidget()));
    for (const char* name : {"Upload", "Download", "Save", "Load"})
        form.AddButton(QLatin1String(name));
    return form.Finish();
}

// The name goes into buttonName unchanged, whereas AddButton strips spaces from its text, so pass
// it without spaces: "Upload" gives btnUpload, "Upload done." and "Upload failed.".
CRadioBenchPage::SOperation BenchOperation(const QString& name)
{
    CRadioBenchPage::SOperation operation;
    operation.buttonName = QString::fromUtf8("btn") + name;
    operation.name = name;
    operation.doneText = name + QString::fromUtf8(" done.");
    operation.failedText = name + QString::fromUtf8(" failed.");
    operation.fileCaption = name;
    operation.fileFilter = QString::fromUtf8("INI files (*.ini)");
    return operation;
}

// The bench shows each answer below its buttons too.
void ShowResultText(QWidget* page, const CRadioBenchPage::SOperation& operation,
                    const SEachItemOperationResult& result)
{
    if (auto* label = page->findChild<QLabel*>(QString::fromUtf8("resultText"))) {
        // A non-zero code means failure: on the RX page, code 5 with the message "x" shows "Test
        // failed: x", and code 0 shows "Test done.".
        label->setText(result.m_resultCode != 0 ? operation.name + QString::fromUtf8(" failed: ") + result.m_message
                                                : operation.doneText);
    }
}

std::unique_ptr<CRadioBenchCore> BenchController()
{
    return std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
}

}  // namespace

CTestRxPage::CTestRxPage(QWidget* parent)
    : CTestPage(parent, QString::fromUtf8("Test RX"), QString::fromLatin1(CTestRadioBenchCore::kRxPageName),
                BenchController(), RxForm(), [] {
                    // Built from the button's name to keep btnStart, then renamed so that its
                    // texts speak of the test; fileCaption stays "Start".
                    SOperation start = BenchOperation(QString::fromUtf8("Start"));
                    start.name = QString::fromUtf8("Test");
                    start.doneText = QString::fromUtf8("Test done.");
                    start.failedText = QString::fromUtf8("Test failed.");
                    return start;
                }())
{
}

void CTestRxPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    ShowResultText(this, operation.Texts(), result);
}

// The four names must equal the button texts in CalForm: Upload reads, Download writes, Save
// exports and Load imports.
CTestCalPage::CTestCalPage(QWidget* parent)
    : CCalDataPage(parent, QString::fromUtf8("Test Cal Data"), QString::fromLatin1(CTestRadioBenchCore::kCalPageName),
                   BenchController(), CalForm(), CTestRadioBenchCore::ItemFamily(),
                   {{EOperation::Read, BenchOperation(QString::fromUtf8("Upload"))},
                    {EOperation::Write, BenchOperation(QString::fromUtf8("Download"))},
                    {EOperation::Export, BenchOperation(QString::fromUtf8("Save"))},
                    {EOperation::Import, BenchOperation(QString::fromUtf8("Load"))}})
{
}

void CTestCalPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    ShowResultText(this, operation.Texts(), result);
}

// Finish is not called, so the form has no groups, buttons or stretch; the temporary builder ends
// with the expression, but its content widget lives on.
CTestSilentPage::CTestSilentPage(QWidget* parent)
    : CRadioBenchPage(parent, QString::fromUtf8("Test Silent"), QString::fromUtf8("Test Silent"), BenchController(),
                      CBenchForm().m_content)
{
}
