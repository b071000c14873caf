#pragma once
// Fits a C2K page's model to the connected target before the page sees it: the band selectors
// list the band classes the target supports, the channel members get each such band class's
// range from the band-class table ":/C2k3gpp.json" (min and max over low, high and the
// additional channels, the range check text and the default channel), and the RX path-loss
// pages hide the paths the target lacks. Reads the target only through CC2kCapability.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <string>

#include "capability/CC2kCapability.h"
#include "framework/model/IJsonModel.h"
#include "framework/model/SBandPathDir.h"

class CC2kDataModelCapUpdater : public IJsonModel {
public:
    // The default channel of each band class (0 to 15), both directions.
    static const std::uint16_t kDefaultChannel[CC2kCapability::kBandClassCount];

    // The band-class table as compact JSON text; empty when the resource cannot be read.
    std::string Get3gppDataModel();
    // The band class's object from the table; null when the table has none.
    QJsonValue GetFreqJsonValueByBand(int band);
    // False when a path is missing in the model (the writes before it stay).
    bool UpdateBandFreqInDataModel(QJsonObject& model, QList<SBandPathDir> bands, QList<SFreqPathDir> freqs);
    // Hides the diversity and second path of an RX path-loss model the target does not have.
    bool UpdateRxdPathEnable(QJsonObject& model);

private:
    CC2kCapability m_c2kCap;
};
