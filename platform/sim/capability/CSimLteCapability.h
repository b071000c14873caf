#pragma once
// The LTE RF capability record, the CA band information, the MIPI PA capability and the
// receive-gain information the simulated target reports, built from the profile's
// [Capability.LTE] section (the receive-gain information of NR from [Capability.NR]); false
// with *problem as the other builders. The band information records are CSimLteBandInfo's.
#include <cstdint>

#include <QString>
#include <QVector>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimCapabilityReader;

class CSimLteCapability {
public:
    static bool Build(const CSimProfile& profile, QUIL_LteCapability* record, QString* problem);
    static bool BuildCaBandInfo(const CSimProfile& profile, QUIL_LteCaBandInfo* record, QString* problem);
    static bool BuildMipiPa(const CSimProfile& profile, QUIL_LteMipiPaCapability* record, QString* problem);
    // ratSelector 0 LTE, 1 NR.
    static bool BuildRxGainInfoV7(const CSimProfile& profile, int ratSelector, QUIL_RxGainInfoV7* record,
                                  QString* problem);

    // The band list of the section (Bands), which the band tables of every LTE record follow.
    static QVector<int> Bands(CSimCapabilityReader& reader);

private:
    // The RX settings and CA combinations of the V1 receive pages in the CA band information.
    static void BuildCaRxSettings(CSimCapabilityReader& reader, QUIL_LteCaBandInfo* record);
};
