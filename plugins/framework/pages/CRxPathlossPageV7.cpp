/*
 * Adds to the shared route page a choice of tables by the route type's position and the naming of
 * the partial-on columns. Route type changes are ignored until the data model is ready; the
 * init-done signal then sets the stacked page once from the selector's position. From there each
 * position change moves the stack, and a power mode change takes new column captions from the data
 * model. Widgets are looked up by object name at each use, and one that is absent is skipped.
 */
#include "framework/pages/CRxPathlossPageV7.h"

#include <algorithm>

#include <QComboBox>
#include <QJsonArray>
#include <QStackedWidget>
#include <QTableWidget>

#include "framework/model/JsonModelPath.h"
#include "framework/pages/CV7BlockColumns.h"

namespace {

const QString kRxV7RouteType = QStringLiteral("calDataIf_config_group1_memberProperty_routeType");
const QString kRxV7PowerMode = QStringLiteral("calDataIf_config_group1_memberProperty_powerMode");
const QString kRxV7PartialOn = QStringLiteral("calDataIf_data_group5_memberProperty_main");
constexpr int kRxV7PartialOnColumns = 8;

}  // namespace

CRxPathlossPageV7::CRxPathlossPageV7(QWidget* parent, QWidget* content, const SPathlossPage& page)
    : CRxRoutePathlossPage(parent, content, page, "m_btnReset_2", "calDataIf_config_group1_memberProperty_freqIdx")
{
    setWindowTitle(QStringLiteral("RX Pathloss"));
    if (auto* routeType = m_content->findChild<QComboBox*>(kRxV7RouteType))
        connect(routeType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
            if (m_isDataModelReady)
                ShowTablesOfRouteType(index);
        });
    // The base constructor has connected its own init-done slot already. Qt calls slots in the
    // order they were connected, so this one runs second and the position has the last word over
    // the text.
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CRxPathlossPageV7::HandleInitDone);
    // A type-1 record's LNA tables and frequencies, in the blocks its frequency list fills.
    auto* blocks = new CV7BlockColumns(m_content, QStringLiteral("calDataIf_data_group4_memberProperty_freq"),
                                       {QStringLiteral("calDataIf_data_group2_memberProperty_lna0"),
                                        QStringLiteral("calDataIf_data_group3_memberProperty_lna0")});
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, blocks, &CV7BlockColumns::Apply);
}

CRxPathlossPageV7::~CRxPathlossPageV7() = default;

void CRxPathlossPageV7::HandleInitDone()
{
    // Runs once: a later init-done does not move the stack again.
    disconnect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CRxPathlossPageV7::HandleInitDone);
    auto* routeType = m_content->findChild<QComboBox*>(kRxV7RouteType);
    // An empty combo box has index -1, which becomes 0, so an empty or absent selector shows the
    // first page.
    ShowTablesOfRouteType(routeType != nullptr ? std::max(routeType->currentIndex(), 0) : 0);
}

void CRxPathlossPageV7::ShowTablesOfRouteType(int index)
{
    auto* stack = m_content->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    // Only positions 0 and 1 have a page here; with any other, the page on screen stays.
    if (stack != nullptr && index >= 0 && index < 2)
        stack->setCurrentIndex(index);
}

void CRxPathlossPageV7::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    CRxRoutePathlossPage::HandleSelectionChanged(selector, text);
    if (selector != nullptr && selector->objectName() == kRxV7PowerMode)
        ShowPartialOnColumns(text);
}

void CRxPathlossPageV7::ShowPartialOnColumns(const QString& powerMode)
{
    auto* table = m_content->findChild<QTableWidget*>(kRxV7PartialOn);
    if (table == nullptr)
        return;
    // A text with a capital H takes the HPM list, any other, even an empty one, the LPM list. A
    // path that holds no array gives no captions.
    const QJsonArray captions =
        GetJsonValueByPathConst(DataModel(), QStringLiteral("calDataIf.config.group1.memberProperty.scGainInfo.trait."
                                                            "valuePair.") +
                                                 (powerMode.contains(QLatin1Char('H')) ? QStringLiteral("HPM")
                                                                                      : QStringLiteral("LPM")))
            .toArray();
    QStringList labels;
    // Padded to eight because header labels beyond a shorter list would keep their old text: three
    // captions give three names and five blanks.
    for (int i = 0; i < kRxV7PartialOnColumns; ++i)
        labels << (i < captions.size() ? captions.at(i).toString() : QString());
    table->setHorizontalHeaderLabels(labels);
}

void CRxPathlossPageV7::Reset()
{
    auto* routeType = m_content->findChild<QComboBox*>(kRxV7RouteType);
    // Without a route type selector the type-1 tables are zeroed.
    if (routeType != nullptr && routeType->currentText().contains(QLatin1Char('2')))
        ZeroTables({kRxV7PartialOn, QStringLiteral("calDataIf_data_group6_memberProperty_gain0"),
                    QStringLiteral("calDataIf_data_group7_memberProperty_gain0")});
    else
        ZeroTables({QStringLiteral("calDataIf_data_group2_memberProperty_lna0"),
                    QStringLiteral("calDataIf_data_group3_memberProperty_lna0")});
}
