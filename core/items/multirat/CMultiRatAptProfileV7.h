#pragma once
// APT profile calibration data of the V7 generation, LTE (RAT type 0) or NR (1): one record per
// APT route (0-99) and bandwidth index (0-3) of the target's V7 route table, moved between the
// target, memory and a calibration file. The LTE core uses it as its TPC item on V7 targets.
//
// A record travels in 1 to 4 blocks of 16 frequencies; at most 135 blocks go in one request, and
// a record is never split across requests. The item keeps no reset of its own; the data-valid
// flag is not tested: a download sends the records whose section flag is set.
#include <vector>

#include <QMap>
#include <QString>

#include "common/TZeroedArray.h"
#include "QuilCoreV7TxRx.h"
#include "capability/CLteCapability.h"
#include "capability/CNrCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/SAptProfileRecord.h"

class CMultiRatAptProfileV7 : public ICalItemByL1Operation {
public:
    static constexpr int kRoutes = QUIL_V7_APT_ROUTES;
    static constexpr int kBandwidths = QUIL_V7_APT_BANDWIDTHS;
    static constexpr int kBlocksPerRequest = QUIL_V7_APT_BLOCKS_PER_REQUEST;

    explicit CMultiRatAptProfileV7(int ratType);
    ~CMultiRatAptProfileV7() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Whether the file holds the section of any route and bandwidth of the route table.
    bool IsAnyTpcSectionExist(TIniFile* file);

    // The record of a route and bandwidth index, and whether it was read (routes 0-99, indexes
    // 0-3; others give a zero record and false).
    const SAptProfileRecord& GetRecord(int route, int bandwidthIndex) const;
    bool IsSectionValid(int route, int bandwidthIndex) const;
    // Replaces the record of a route and bandwidth index (a page's edits); false outside the
    // table. Section flags do not change.
    bool SetRecord(int route, int bandwidthIndex, const SAptProfileRecord& record);

private:
    static int SlotOf(int route, int bandwidthIndex);
    // 0 with *table loaded; otherwise the operation's code (1) with the message set.
    int LoadRouteTable(SRxRouteInfoV7* table);
    // The section of each entry and bandwidth index, in table order: the band's routes are
    // numbered in table order (the first without CA, the next CA0, CA1, ...).
    QString SectionName(const SRxRouteInfoV7& table, int entry, int bandwidthIndex) const;
    int ReadSection(TIniFile* file, const char* section, SAptProfileRecord* record);
    void WriteSection(TIniFile* file, const char* section, const SAptProfileRecord& record);
    int SendWrite(QUIL_V7TxRxWriteRequest* request, QUIL_V7TxRxWriteConfirm* confirm);
    int Receive(QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm, const SRxRouteInfoV7& table,
                const QMap<int, int>& tableIndexOfRoute);

    TZeroedArray<SAptProfileRecord> m_aptData;  // route x 4 + bandwidth index
    int m_ratType;
    CLteCapability m_lteCapObj;
    CNrCapability m_nrCapObj;
    std::vector<bool> m_isSectionValid;
};
