#pragma once
// What the RX path-loss pages of every generation share: the "RX Path Loss" item as they move
// it (Get, Set and Clear are the core's path-loss relays) and their four transfer buttons.
#include <QList>

#include "framework/pages/CCalDataPage.h"
#include "framework/pages/CRxRoutePathlossPage.h"
#include "framework/shell/CRadioBenchCore.h"

namespace lte_rx_pathloss_page {

CRadioBenchCore::SCalDataFamily PathlossFamily();
QList<CCalDataPage::SButton> PathlossButtons();

// The LTE RX path-loss page of the route pages: its title, name, controller, item and buttons.
CRxRoutePathlossPage::SPathlossPage RoutePathlossPage();

}  // namespace lte_rx_pathloss_page
