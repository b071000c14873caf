#pragma once
// LTE envelope-tracking data of ET interface version 3: one 1540-byte record per TX route (50
// route ids) and variant (plain, FILTER, CCA, CCA FILTER), 40 per command, a status per written
// record.
#include "items/multirat/TMultiRatEtTxRouteVersion.h"

struct SEtV3Traits {
    using TRecord = QUIL_EtRecordV3;
    using TReadRequest = QUIL_EtReadRequestV3;
    using TReadResponse = QUIL_EtReadResponseV3;
    using TWriteRequest = QUIL_EtWriteRequestV3;
    using TWriteStatus = QUIL_EtWriteStatusV3;
    static constexpr int kRouteSlots = 50;
    static constexpr int kBatch = QUIL_ET_V3_BATCH;
    static constexpr bool kReadCarriesRatMask = true;

    static int Read(QuilContext context, int timeoutMs, const TReadRequest* request, TReadResponse* response);
    static int Write(QuilContext context, int timeoutMs, const TWriteRequest* request, TWriteStatus* status);
    static void ReadSection(TIniFile* file, const char* section, TRecord* record);
    static void WriteSection(TIniFile* file, const char* section, const TRecord& record);
};

class CMultiRatEtV3 : public TMultiRatEtTxRouteVersion<SEtV3Traits> {
public:
    explicit CMultiRatEtV3(unsigned ratIndex) : TMultiRatEtTxRouteVersion(ratIndex) {}
};
