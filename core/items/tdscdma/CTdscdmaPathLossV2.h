#pragma once
// TD-SCDMA RX path loss, second form: the records of the first form (CTdscdmaPathLoss), moved
// with the TD-SCDMA path-loss transfer commands one band group at a time instead of through the
// NVRAM database. The file format is the first form's.
#include "items/tdscdma/CTdscdmaPathLoss.h"

class CTdscdmaPathLossV2 : public CTdscdmaPathLoss {
public:
    CTdscdmaPathLossV2();
    ~CTdscdmaPathLossV2() override;

    // Each band group read sets the item valid at once: a failure at a later band group leaves
    // the earlier ones valid.
    int UploadFromFlash() override;
    // Writes the band groups that hold data, inside one integrity recording.
    int DownloadToFlash() override;
};
