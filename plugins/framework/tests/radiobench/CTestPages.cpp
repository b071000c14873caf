#include "CTestPages.h"

#include "CTestRadioBenchCore.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CTestPageBase::CTestPageBase(QWidget* parent, const QString& title, const QString& pageName, bool isCalData)
    : CAutoBindingDataModelDockWidget(parent),
      m_controller(std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance())),
      m_content(new QWidget(this)),
      m_buttons(nullptr),
      m_resultLabel(new QLabel(m_content)),
      m_pageName(pageName),
      m_isCalData(isCalData)
{
    setWindowTitle(title);
    setObjectName(pageName);
    setWidget(m_content);
    auto* layout = new QVBoxLayout(m_content);
    auto* buttons = new QWidget(m_content);
    m_buttons = new QGridLayout(buttons);
    layout->addWidget(buttons);
    layout->addWidget(m_resultLabel);
    m_resultLabel->setObjectName(QStringLiteral("resultText"));
    connect(m_controller.get(), &CRadioBenchCore::Signal_GetDataModelDone, this,
            [this](QString pageName, std::string model) {
                if (pageName == m_pageName)
                    Slot_GetDataModelDone(model);
            });
}

CTestPageBase::~CTestPageBase() = default;

QString CTestPageBase::ResultText() const
{
    return m_resultLabel->text();
}

void CTestPageBase::RequestDataModel()
{
    m_controller->GetDataModelStart(m_pageName);
}

void CTestPageBase::AddMember(QGridLayout* grid, const QString& memberPath, QWidget* widget)
{
    const int row = grid->rowCount();
    auto* caption = new QLabel(grid->parentWidget());
    caption->setObjectName(memberPath + QStringLiteral("_caption"));
    widget->setObjectName(memberPath);
    grid->addWidget(caption, row, 0);
    grid->addWidget(widget, row, 1);
}

QPushButton* CTestPageBase::AddButton(const QString& text)
{
    auto* button = new QPushButton(text, m_buttons->parentWidget());
    button->setObjectName(QStringLiteral("btn") + QString(text).remove(QLatin1Char(' ')));
    m_buttons->addWidget(button, 0, m_buttons->count());
    return button;
}

void CTestPageBase::DisableControls()
{
    m_content->setEnabled(false);
}

void CTestPageBase::EnableControls()
{
    m_content->setEnabled(true);
}

void CTestPageBase::Slot_TriggerStopTest()
{
    ++m_stopRequests;
    if (m_isTestRunning)
        m_controller->TestStop();
}

void CTestPageBase::SetBusy(bool busy)
{
    if (busy)
        DisableControls();
    else
        EnableControls();
    emit Signal_PluginIsBusy(busy);
}

void CTestPageBase::ShowAnswer(const SEachItemOperationResult& result, const std::string& model, const QString& what)
{
    SetBusy(false);
    if (result.m_resultCode != 0) {
        m_resultLabel->setText(what + QStringLiteral(" failed: ") + result.m_message);
        ShowErrorMessageBox(result, windowTitle());
        emit Signal_UpdateStatus(what + QStringLiteral(" failed."), 0);
        return;
    }
    if (!model.empty())
        UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    m_resultLabel->setText(what + QStringLiteral(" done."));
    emit Signal_UpdateStatus(what + QStringLiteral(" done."), 0);
}

CTestRxPage::CTestRxPage(QWidget* parent)
    : CTestPageBase(parent, QStringLiteral("Test RX"), QString::fromLatin1(CTestRadioBenchCore::kRxPageName), false)
{
    auto* layout = static_cast<QVBoxLayout*>(m_content->layout());
    auto* config = new QGroupBox(m_content);
    config->setObjectName(QStringLiteral("configGroup"));
    config->setTitle(QStringLiteral("Config"));
    auto* configGrid = new QGridLayout(config);
    AddMember(configGrid, QStringLiteral("cmdIf_request_group1_memberProperty_band"), new QComboBox(config));
    AddMember(configGrid, QStringLiteral("cmdIf_request_group1_memberProperty_channel"), new QSpinBox(config));
    AddMember(configGrid, QStringLiteral("cmdIf_request_group1_memberProperty_power"), new QDoubleSpinBox(config));
    auto* result = new QGroupBox(m_content);
    result->setTitle(QStringLiteral("Result"));
    auto* resultGrid = new QGridLayout(result);
    AddMember(resultGrid, QStringLiteral("cmdIf_response_group1_memberProperty_rssi"), new QLabel(result));
    layout->insertWidget(0, config);
    layout->insertWidget(1, result);
    layout->addStretch();

    QPushButton* start = AddButton(QStringLiteral("Start"));
    QPushButton* stop = AddButton(QStringLiteral("Stop"));
    connect(start, &QPushButton::clicked, this, [this] {
        SetBusy(true);
        m_isTestRunning = true;
        m_controller->TestStart(m_pageName, PackageMemberValue());
    });
    connect(stop, &QPushButton::clicked, this, [this] { m_controller->TestStop(); });
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestDone, this,
            [this](SEachItemOperationResult result, std::string model) {
                m_isTestRunning = false;
                ShowAnswer(result, model, QStringLiteral("Test"));
            });
}

CTestCalPage::CTestCalPage(QWidget* parent)
    : CTestPageBase(parent, QStringLiteral("Test Cal Data"), QString::fromLatin1(CTestRadioBenchCore::kCalPageName), true)
{
    auto* layout = static_cast<QVBoxLayout*>(m_content->layout());
    auto* item = new QGroupBox(m_content);
    item->setTitle(QStringLiteral("Test item"));
    auto* grid = new QGridLayout(item);
    AddMember(grid, QStringLiteral("calDataIf_config_group1_memberProperty_value"), new QSpinBox(item));
    layout->insertWidget(0, item);
    layout->addStretch();

    const auto modelAnswer = [this](const QString& what) {
        return [this, what](SEachItemOperationResult result, std::string model) { ShowAnswer(result, model, what); };
    };
    const auto plainAnswer = [this](const QString& what) {
        return [this, what](SEachItemOperationResult result) { ShowAnswer(result, std::string(), what); };
    };
    connect(AddButton(QStringLiteral("Upload")), &QPushButton::clicked, this, [this, modelAnswer] {
        SetBusy(true);
        m_controller->UploadFromFlash(CTestRadioBenchCore::ItemFamily(), PackageMemberValue(),
                                      modelAnswer(QStringLiteral("Upload")));
    });
    connect(AddButton(QStringLiteral("Download")), &QPushButton::clicked, this, [this, plainAnswer] {
        SetBusy(true);
        m_controller->DownloadToFlash(CTestRadioBenchCore::ItemFamily(), PackageMemberValue(),
                                      plainAnswer(QStringLiteral("Download")));
    });
    connect(AddButton(QStringLiteral("Save")), &QPushButton::clicked, this, [this, plainAnswer] {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save"), QString(),
                                                          QStringLiteral("INI files (*.ini)"));
        if (file.isEmpty())
            return;
        SetBusy(true);
        m_controller->SaveToFile(CTestRadioBenchCore::ItemFamily(), file, PackageMemberValue(),
                                 plainAnswer(QStringLiteral("Save")));
    });
    connect(AddButton(QStringLiteral("Load")), &QPushButton::clicked, this, [this, modelAnswer] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Load"), QString(),
                                                          QStringLiteral("INI files (*.ini)"));
        if (file.isEmpty())
            return;
        SetBusy(true);
        m_controller->LoadFromFile(CTestRadioBenchCore::ItemFamily(), file, PackageMemberValue(),
                                   modelAnswer(QStringLiteral("Load")));
    });
}

CTestSilentPage::CTestSilentPage(QWidget* parent)
    : CTestPageBase(parent, QStringLiteral("Test Silent"), QStringLiteral("Test Silent"), false)
{
}
