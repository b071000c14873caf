#pragma once
// The gain stage a V5 route's LNA-mode or gain row belongs to, as the V5 RX path-loss page
// labels the row: "BG<n>" or "G<n>", or the empty text for a row the route's gain table does
// not use (the page disables such a row).
#include <cstdint>

#include <QJsonObject>
#include <QString>

namespace lte_rx_pathloss {

// `rfChip9`: the target's LTE RF chip id is 9.
QString GetRxGainModeCaption(std::uint8_t gainTableVariant, std::uint8_t gainTableType, bool isLpm,
                             std::uint8_t lnaModeIndex, bool rfChip9);

// The gain-table type and variant of a V5 route from the handset's route capability; 0 and 0 for
// a route it does not list. The capability keeps one of each per route, for both paths.
void GetRxRouteGainTable(std::uint16_t route, std::uint8_t* type, std::uint8_t* variant);

// The V5 captions of a route's rows written into a page model: the LNA-mode rows of the type-1
// tables (group2 main, group3 diversity) or the gain rows of the type-2 gain-by-gain tables
// (group6, group7). A member the model lacks is skipped.
void WriteRxGainModeCaptions(QJsonObject& model, bool type2, std::uint16_t route, bool isLpm);

}  // namespace lte_rx_pathloss
