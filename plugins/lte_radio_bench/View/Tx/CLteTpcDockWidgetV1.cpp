#include "View/Tx/CLteTpcDockWidgetV1.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>

#include "ui_LteTpcDockWidgetV1.h"

namespace {

CBandRouteTablePage::SOptions LteTpcDockWidgetV1Options()
{
    return lte_dpd_page::TpcOptions(true);
}

}  // namespace

CLteTpcDockWidgetV1::CLteTpcDockWidgetV1(QWidget* parent) : CBandRouteTablePage(parent, QStringLiteral("TPC profile"), PageForm<Ui::LteTpcFormV1>(), LteTpcDockWidgetV1Options())
{
    // The band refills the cal modes after its own change is handled: follow the list itself.
    if (auto* calMode = m_content->findChild<QComboBox*>(QStringLiteral("calDataIf_config_group1_memberProperty_calMode"))) {
        connect(calMode->model(), &QAbstractItemModel::rowsInserted, this, &CLteTpcDockWidgetV1::FollowCalModes);
        connect(calMode->model(), &QAbstractItemModel::rowsRemoved, this, &CLteTpcDockWidgetV1::FollowCalModes);
        connect(calMode->model(), &QAbstractItemModel::modelReset, this, &CLteTpcDockWidgetV1::FollowCalModes);
    }
}

CLteTpcDockWidgetV1::~CLteTpcDockWidgetV1() = default;

void CLteTpcDockWidgetV1::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    Q_UNUSED(text)
    if (selector == nullptr || selector->objectName() != QLatin1String("calDataIf_config_group1_memberProperty_band"))
        return;
    m_isBandPicked = true;
    FollowCalModes();
}

void CLteTpcDockWidgetV1::FollowCalModes()
{
    auto* calMode = m_content->findChild<QComboBox*>(QStringLiteral("calDataIf_config_group1_memberProperty_calMode"));
    auto* second = m_content->findChild<QPushButton*>(QStringLiteral("m_btnSecondPath"));
    if (!m_isBandPicked || calMode == nullptr || second == nullptr)
        return;
    bool hasFilter = false;
    for (int i = 0; i < calMode->count(); ++i)
        hasFilter = hasFilter || calMode->itemText(i).contains(QLatin1String("Filter"), Qt::CaseInsensitive);
    second->setEnabled(!hasFilter);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV1)
