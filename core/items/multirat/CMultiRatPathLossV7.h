#pragma once
// RX path-loss calibration data of the V7 generation, LTE (RAT type 0) or NR (1): one record per
// type-1 route (0-99) and type-2 route (512-611) of the target's V7 route table, each with a main
// (RX) and a diversity (RXD) section. The LTE core uses it as its RX path-loss item on V7 targets.
//
// Per request at most 55 type-1 blocks (a record is never split) and 3 type-2 blocks (a record
// may be, its blocks named by index). The data-valid flag is not tested: a download sends the
// routes whose flag is set.
#include <vector>

#include <QString>

#include "QuilCoreV7TxRx.h"
#include "capability/CLteCapability.h"
#include "capability/CNrCapability.h"
#include "common/TZeroedArray.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/SPathLossV7Records.h"

class CMultiRatPathLossV7 : public ICalItemByL1Operation {
public:
    static constexpr int kType1Routes = QUIL_V7_TYPE1_ROUTES;
    static constexpr int kType2FirstRoute = 512;
    static constexpr int kRouteFlags = kType2FirstRoute + QUIL_V7_TYPE2_ROUTES;

    explicit CMultiRatPathLossV7(int ratType);
    ~CMultiRatPathLossV7() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Whether the file holds the RX section of any type-1 or type-2 route of the route table.
    bool IsAnyPathLossSectionExist(TIniFile* file);

    // What the item holds of a route (type 1: 0-99, type 2: 512-611; others: a zero record, false).
    const SPathLossType1Record& GetType1Record(int route) const;
    const SPathLossType2Record& GetType2Record(int route) const;
    bool IsRouteValid(int route) const;
    // Replaces what the item holds of a route (its valid flag unchanged); false, storing
    // nothing, for a route outside the item's tables.
    bool SetType1Record(int route, const SPathLossType1Record& record);
    bool SetType2Record(int route, const SPathLossType2Record& record);

    // The gain modes a power mode (0 hpm, 1 lpm) supports, from the capability.
    struct SGainModes {
        bool gain[2][7][3] = {};
        bool gbg[2][7][3][3] = {};
    };

private:
    int LoadTables(SRxRouteInfoV7* table, SGainModes* gains);
    // RX (path 0) and RXD (path 1) section of the i-th type-1 or type-2 entry of the table.
    QString SectionName(const SRxRouteInfoV7& table, bool type2, int entry, int path) const;
    int ReadType1Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                        SPathLossType1Record* record);
    int ReadType2Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                        SPathLossType2Record* record);
    int WriteType1Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                         const SPathLossType1Record& record);
    int WriteType2Losses(TIniFile* file, const char* section, const SGainModes& gains, int path,
                         const SPathLossType2Record& record);
    int SendWrite(QUIL_V7TxRxWriteRequest* request, QUIL_V7TxRxWriteConfirm* confirm);
    int Receive(QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm);

    TZeroedArray<SPathLossType1Record> m_type1Data;
    TZeroedArray<SPathLossType2Record> m_type2Data;
    int m_ratType;
    CLteCapability m_lteCapObj;
    CNrCapability m_nrCapObj;
    std::vector<bool> m_isRouteValid;
};
