#pragma once
// LTE MIPI PA bias data: one opaque 1840-byte record per configuration type (0, 1, 2) and
// front-end route, moved between the target and memory only. It keeps no calibration file
// section, so its file operations succeed without touching the file; it has no data-valid flag
// (a download writes whatever is stored, nothing right after construction).
//
// The target takes 27 routes per command; configuration type 1 carries only the first 704 bytes
// of each record, the rest reads back as zero.
#include <cstdint>

#include <QMap>

#include "QuilCorePaItems.h"
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CLteMipiPa : public ICalItemByL1Operation {
public:
    static constexpr int kConfigTypes = QUIL_LTE_MIPI_PA_TYPES;
    static constexpr int kBatchRoutes = QUIL_LTE_MIPI_PA_BATCH_ROUTES;

    CLteMipiPa();
    ~CLteMipiPa() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Inserts or overwrites the record of one route; a configuration type above 2 has no map
    // and is ignored.
    void SetPaBiasData(const quint8& configType, const quint16& route, const SPaBiasRouteData& data);
    // The stored records of a configuration type by route (empty for a type above 2).
    const QMap<quint16, SPaBiasRouteData>& GetPaBiasData(int configType) const;

private:
    QMap<quint16, SPaBiasRouteData> m_paBiasByRoute[kConfigTypes];
    CLteCapability m_lteCapObj;
};
