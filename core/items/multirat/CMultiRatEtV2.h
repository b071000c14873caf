#pragma once
// LTE envelope-tracking data of ET interface version 2: one 4716-byte record (two LUT parts) per
// TX route (256 route ids) and variant (plain, FILTER, CCA, CCA FILTER), 13 per command; reads
// carry no RAT mask, writes report no status.
#include "items/multirat/TMultiRatEtTxRouteVersion.h"

struct SEtV2Traits {
    using TRecord = QUIL_EtRecordV2;
    using TReadRequest = QUIL_EtReadRequestV2;
    using TReadResponse = QUIL_EtReadResponseV2;
    using TWriteRequest = QUIL_EtWriteRequestV2;
    using TWriteStatus = void;
    static constexpr int kRouteSlots = 256;
    static constexpr int kBatch = QUIL_ET_V2_BATCH;
    static constexpr bool kReadCarriesRatMask = false;

    static int Read(QuilContext context, int timeoutMs, const TReadRequest* request, TReadResponse* response);
    static int Write(QuilContext context, int timeoutMs, const TWriteRequest* request);
    static void ReadSection(TIniFile* file, const char* section, TRecord* record);
    static void WriteSection(TIniFile* file, const char* section, const TRecord& record);
};

class CMultiRatEtV2 : public TMultiRatEtTxRouteVersion<SEtV2Traits> {
public:
    explicit CMultiRatEtV2(unsigned ratIndex) : TMultiRatEtTxRouteVersion(ratIndex) {}
};
