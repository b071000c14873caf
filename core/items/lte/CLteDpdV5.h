#pragma once
// LTE DPD data of DPD interface version 5: one 5060-byte record per entry of the target's DPD
// route table (plain or CCA route), for route ids 0 to 149, 11 records per command. The table's
// leading word tells whether the target works with the short PA-section tables (0), which the
// file reader then checks.
#include "items/lte/CLteDpdV3.h"

class CLteDpdV5 : public CLteDpdV3 {
public:
    static constexpr int kRouteSlots = 150;
    static constexpr int kVariants = 2;  // plain, CCA
    static constexpr int kReadTimeoutMs = 120000;

    CLteDpdV5();
    ~CLteDpdV5() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    bool IsAnyDpdSectionExist(TIniFile* file) override;

    // Variant 0 plain, 1 CCA.
    QByteArray GetRecordBytes(int routeId, int variant) const override;
    bool IsRecordPresent(int routeId, int variant) const override;
    bool SetRecordPart(int routeId, int variant, const QByteArray& part) override;

private:
    // An entry of the DPD route table.
    struct SRouteEntry {
        int band = 0;
        int routeId = 0;
        int type = 0;  // 0 plain, 2 CCA
        int caIndexPlus1 = 0;
        bool extendedBand = false;
        int Slot() const { return type != 0 ? 1 : 0; }
    };

    bool QueryRouteTable(std::vector<SRouteEntry>* entries);
    // The table with its message and the route-limit check: 0 or the code to return.
    int QueryForTransfer(std::vector<SRouteEntry>* entries, const char* noTableMessage);
    static QByteArray SectionOf(const SRouteEntry& entry);
    int ReadBatch(const std::vector<SRouteEntry>& batch);
    int WriteBatch(const std::vector<SRouteEntry>& batch);

    int m_paSectionIndicator = 1;
    std::unique_ptr<SStore<QUIL_LteDpdRecordV5>> m_v5;
};
