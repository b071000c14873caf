#pragma once
// What the RX path-loss pages of every generation share: the "RX Path Loss" item as they move
// it (Get, Set and Clear are the core's path-loss relays) and their four transfer buttons.
#include <QList>

#include "framework/CCalDataPage.h"
#include "framework/CRadioBenchCore.h"

namespace lte_rx_pathloss_page {

CRadioBenchCore::SCalDataFamily PathlossFamily();
QList<CCalDataPage::SButton> PathlossButtons();

}  // namespace lte_rx_pathloss_page
