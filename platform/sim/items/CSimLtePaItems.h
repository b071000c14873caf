#pragma once
// What the simulated handset does for the power-amplifier calibration commands
// (QuilCorePaItems.h): it keeps each MIPI PA bias record per active modem, configuration type
// and route ("lte/md<m>/mipi_t<type>_r<route>", as many bytes as the type carries) and answers
// a read with it; a record never written reads as the pattern of its identity. The DPD commands
// are CSimLteDpd's.
//
// The configuration types it takes are those its LTE capability reports as supported (PaBias),
// the routes those its MIPI PA capability lists for the type (MipiPa), so the capability and
// the data commands cannot disagree.
#include <QString>

#include "QuilCorePaItems.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimLtePaItems {
public:
    static int GetMipiPaBias(SSimCallScope& s, const QUIL_LteMipiPaRequest* request, QUIL_LteMipiPaConfirm* confirm,
                             QString* detail, QString* problem);
    static int SetMipiPaBias(SSimCallScope& s, const QUIL_LteMipiPaRequest* request, QString* detail,
                             QString* problem);
};
