/*
 * Keeps the stacked page in step with the route type's text, and the frequency label in step with
 * the chosen index. The init-done signal picks the first page and only then connects what
 * refreshes the label: a page switch, a new index, an edited frequency cell. Each of these ends in
 * UpdateFreqLabel, which reads the widgets afresh, so no frequency is stored that could go stale.
 * The zeroing helpers serve the derived pages' Reset.
 */
#include "framework/pages/CRxRoutePathlossPage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "framework/binding/WidgetBinderTable.h"

namespace {

const QString kRouteTypeSelector = QStringLiteral("calDataIf_config_group1_memberProperty_routeType");
const QString kFreqTable = QStringLiteral("calDataIf_data_group4_memberProperty_freq");

}  // namespace

CRxRoutePathlossPage::CRxRoutePathlossPage(QWidget* parent, QWidget* content, const SPathlossPage& page,
                                                 const char* resetButton, const char* freqSelector)
    : CSelectorCalDataPage(parent, page.title, page.pageName, page.controller(), content, page.family, page.buttons),
      m_freqSelector(QLatin1String(freqSelector))
{
    m_stack = m_content->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    m_freqLabel = m_content->findChild<QLabel*>(QStringLiteral("m_lblFreq"));
    // Reset is pure virtual here; the lambda calls it at the click, when the derived page is
    // complete, and so reaches its override.
    if (QPushButton* reset = FindButton(QLatin1String(resetButton)))
        connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CRxRoutePathlossPage::HandleInitDone);
}

CRxRoutePathlossPage::~CRxRoutePathlossPage() = default;

void CRxRoutePathlossPage::HandleInitDone()
{
    // One run only: a second would connect the label's signals again and refresh it twice for each
    // change.
    disconnect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CRxRoutePathlossPage::HandleInitDone);
    if (auto* routeType = m_content->findChild<QComboBox*>(kRouteTypeSelector))
        ShowPageOf(routeType->currentText());
    if (m_stack != nullptr)
        connect(m_stack, &QStackedWidget::currentChanged, this, &CRxRoutePathlossPage::UpdateFreqLabel);
    if (auto* freq = m_content->findChild<QComboBox*>(m_freqSelector))
        connect(freq, &QComboBox::currentTextChanged, this, &CRxRoutePathlossPage::UpdateFreqLabel);
    // A frequency cell edited or set by a result shows in the label at once.
    if (auto* table = m_content->findChild<QTableWidget*>(kFreqTable))
        connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            // The label reads row 0 alone, so edits in other rows cannot change it.
            if (item->row() == 0)
                UpdateFreqLabel();
        });
    // The page was chosen before the signals were connected, so the first text has to be set here.
    UpdateFreqLabel();
}

void CRxRoutePathlossPage::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    if (selector != nullptr && selector->objectName() == kRouteTypeSelector)
        ShowPageOf(text);
    UpdateFreqLabel();
}

void CRxRoutePathlossPage::ShowPageOf(const QString& routeType)
{
    if (m_stack == nullptr)
        return;
    // Compares the end of the text, case-sensitively, so words may stand before "Type 1". A text
    // with neither ending leaves the current page.
    if (routeType.endsWith(QLatin1String("Type 1")))
        m_stack->setCurrentIndex(0);
    else if (routeType.endsWith(QLatin1String("Type 2")))
        m_stack->setCurrentIndex(1);
}

bool CRxRoutePathlossPage::IsType2Shown() const
{
    return m_stack != nullptr && m_stack->currentIndex() == 1;
}

void CRxRoutePathlossPage::UpdateFreqLabel()
{
    // While page 0 is shown the label keeps its old text; the stack's currentChanged refreshes it
    // on the way to page 1.
    if (m_freqLabel == nullptr || !IsType2Shown())
        return;
    auto* freq = m_content->findChild<QComboBox*>(m_freqSelector);
    auto* table = m_content->findChild<QTableWidget*>(kFreqTable);
    if (freq == nullptr || table == nullptr)
        return;
    bool ok = false;
    // The index text is the column number: "12" shows row 0, column 12. An empty or non-numeric
    // text clears ok and blanks the label, as does 64 in a table of 64 columns.
    const int column = freq->currentText().toInt(&ok);
    // An index without a column shows no frequency.
    m_freqLabel->setText(ok && column >= 0 && column < table->columnCount() ? binding::TableCellText(table, 0, column)
                                                                            : QString());
}

void CRxRoutePathlossPage::ZeroTables(const QStringList& tables)
{
    for (const QString& name : tables)
        ZeroTableCells(m_content, name);
}

void CRxRoutePathlossPage::ZeroTableCells(QWidget* content, const QString& table)
{
    // Static, so it takes the content from the caller; a null content or an unknown table name
    // does nothing.
    auto* widget = content != nullptr ? content->findChild<QTableWidget*>(table) : nullptr;
    if (widget == nullptr)
        return;
    for (int row = 0; row < widget->rowCount(); ++row)
        for (int column = 0; column < widget->columnCount(); ++column)
            if (binding::IsDecimalTableCell(widget, row, column))
                binding::SetTableCellValue(widget, row, column, QStringLiteral("0"));
}

bool CRxRoutePathlossPage::IsSettleAwaiting(const QComboBox* selector) const
{
    // The answer is the same for each selector: true until the content is visible, which in Qt
    // also needs its parent widgets to be shown.
    Q_UNUSED(selector)
    return !m_content->isVisible();
}
