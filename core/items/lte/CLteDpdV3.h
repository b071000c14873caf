#pragma once
// LTE DPD data of DPD interface version 3: as version 2 with 5318-byte records of four variants
// (plain, FILTER, CCA, CCA FILTER) for route ids 0 to 49, 11 records per command. CLteDpdV5
// derives from it.
#include "items/lte/CLteDpdV2.h"

class CLteDpdV3 : public CLteDpdV2 {
public:
    static constexpr int kRouteSlots = 50;
    static constexpr int kVariants = 4;

    CLteDpdV3();
    ~CLteDpdV3() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    bool IsAnyDpdSectionExist(TIniFile* file) override;

    QByteArray GetRecordBytes(int routeId, int variant) const override;
    bool IsRecordPresent(int routeId, int variant) const override;
    bool SetRecordPart(int routeId, int variant, const QByteArray& part) override;

protected:
    // For CLteDpdV5: no V3 records.
    explicit CLteDpdV3(SNoRecords);

private:
    std::unique_ptr<SStore<QUIL_LteDpdRecordV3>> m_v3;
};
