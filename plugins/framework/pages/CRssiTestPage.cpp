#include "framework/pages/CRssiTestPage.h"

#include "framework/operations/CMeasureOperation.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/FrameworkLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QAbstractButton>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTableWidget>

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

// A result holds four slots for the five columns: the cells beyond a row's entries stay empty
// rather than repeating an earlier answer's entry.
void CRssiTestPage::BlankCellsBeyondAnswer()
{
    const char* const rows[] = {"dlFrequency", "rssiMain", "rssiDiv"};
    for (int group : {2, 3}) {
        auto* table = m_content->findChild<QTableWidget*>(
            QStringLiteral("cmdIf_response_group%1_memberProperty_dlFrequency").arg(group));
        if (!table)
            continue;
        for (int row = 0; row < 3 && row < table->rowCount(); ++row) {
            const QJsonValue entries = GetJsonValueByPathConst(
                DataModel(), QStringLiteral("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue")
                                 .arg(group)
                                 .arg(QLatin1String(rows[row])));
            if (!entries.isArray())
                continue;
            for (int column = entries.toArray().size(); column < table->columnCount(); ++column)
                binding::SetTableCellValue(table, row, column, QString());
        }
    }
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
