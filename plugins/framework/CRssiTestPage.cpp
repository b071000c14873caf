#include "framework/CRssiTestPage.h"

#include "framework/CMeasureOperation.h"
#include "framework/CRadioBenchCore.h"
#include "framework/FrameworkLogging.h"

#include <QAbstractButton>
#include <QDebug>
#include <QJsonDocument>

namespace {

CRadioBenchPage::SOperation Texts(const CRssiTestPage::SRssiOperation& operation, const QString& name)
{
    CRadioBenchPage::SOperation texts;
    texts.buttonName = operation.buttonName;
    texts.name = name;
    texts.doneText = operation.doneText;
    texts.failedText = operation.failedText;
    return texts;
}

}  // namespace

CRssiTestPage::CRssiTestPage(QWidget* parent, const QString& title, const QString& pageName,
                             std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                             const SRssiOperation& start)
    : CTestPage(parent, title, pageName, std::move(controller), content, Texts(start, QStringLiteral("Start")), false),
      m_rssiStart(start)
{
    SetControls(EControls::Buttons);
    LogClicks(start);
    m_startOperation->SetAnswerDisplay([this](SEachItemOperationResult result, std::string model) {
        ShowRssiAnswer(*m_startOperation, m_rssiStart, result, model);
    });
}

CRssiTestPage::~CRssiTestPage() = default;

void CRssiTestPage::LogClicks(const SRssiOperation& operation)
{
    if (operation.handlerName.isEmpty())
        return;
    if (auto* button = m_content->findChild<QAbstractButton*>(operation.buttonName)) {
        const QString record = operation.handlerName;
        connect(button, &QAbstractButton::clicked, this, [record] { qCDebug(lcFrameworkGui).noquote() << record; });
    }
}

void CRssiTestPage::SetGainCalculator(const SRssiOperation& operation, Calculate calculate)
{
    m_calculatorTexts = operation;
    LogClicks(operation);
    m_calculator = new CPageOperation(this, Texts(operation, QStringLiteral("Gain calculator")));
    m_calculator->SetRequest([this, calculate](const CPageOperation::Done& done) { calculate(BuildRequest(), done); });
    m_calculator->SetAnswerDisplay([this](SEachItemOperationResult result, std::string model) {
        ShowRssiAnswer(*m_calculator, m_calculatorTexts, result, model);
    });
    ApplyOperationButtons();
}

void CRssiTestPage::HandleShownAnswer(const CPageOperation& operation)
{
    Q_UNUSED(operation)
}

void CRssiTestPage::ShowRssiAnswer(const CPageOperation& operation, const SRssiOperation& texts,
                                   const SEachItemOperationResult& result, const std::string& model)
{
    if (!texts.doneName.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << texts.doneName;
    const bool failed = result.m_resultCode != 0;
    if (!failed || texts.showModelOnFailure) {
        // The answer is the whole page model: the next request is packaged from it.
        SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
        UpdateWidget(DataModel());
        HandleShownAnswer(operation);
    }
    if (failed) {
        emit Signal_UpdateStatus(texts.failedText, 0);
        if (!texts.failedBoxTitle.isEmpty())
            ShowErrorMessageBox(result, texts.failedBoxTitle);
        return;
    }
    emit Signal_UpdateStatus(texts.doneText, 0);
}
