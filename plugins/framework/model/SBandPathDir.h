#pragma once
// Where a page keeps the members a capability updater fills with the target's bands and their
// channel ranges: a band member's `trait.value` (SBandPathDir) or a frequency member's
// `trait.valuePair` (SFreqPathDir), on the uplink (TX) or downlink (RX) side. Shared by the RF
// test plug-ins' updaters.
#include <QString>

struct SBandPathDir {
    QString m_path;
    bool m_isUplink = false;
};
struct SFreqPathDir {
    QString m_path;
    bool m_isUplink = false;
};
