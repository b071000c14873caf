#pragma once
// Section names of the LTE items kept by route, shared by the RX path-loss and TPC items of
// every route-based generation: the name follows from band, route type (or TPC kind) and the
// route's CA index.
#include <QByteArray>

namespace lte_route_sections {

// RX path loss from the second CA generation on. Type 1, CA index 0: "LTE BAND<b> RX loss";
// type 1, CA index k >= 1: "LTE BAND<b> Route CA<k-1> RX loss"; type 2, CA index k: "LTE
// BAND<b> Route NCCA<k> RX loss". RXD sections alike. A route type other than 2 counts as 1.
QByteArray RxLossSection(int band, int routeType, int caIndex);
QByteArray RxdLossSection(int band, int routeType, int caIndex);

// TPC of a TX route: kind 0 to 3 (plain, FILTER, CCA, CCA FILTER); with a CA index (caIndexPlus1
// non-zero) the "Route CA<caIndexPlus1 - 1>" form. Empty for a kind outside 0 to 3.
QByteArray TpcRouteSection(int band, int kind, int caIndexPlus1);

}  // namespace lte_route_sections
