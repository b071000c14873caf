#pragma once
// What the RX path-loss pages of every generation share: the "RX Path Loss" item as they move
// it (Get, Set and Clear are the core's path-loss relays) and their four transfer buttons.
#include <QList>

#include "framework/CCalDataPage.h"
#include "framework/CRadioBenchCore.h"

namespace lte_rx_pathloss_page {

CRadioBenchCore::SCalDataFamily PathlossFamily();
QList<CCalDataPage::SButton> PathlossButtons();

// Sets every double spin box cell of the content's named table to 0; other cells are skipped.
void ZeroTableCells(QWidget* content, const QString& table);

}  // namespace lte_rx_pathloss_page
