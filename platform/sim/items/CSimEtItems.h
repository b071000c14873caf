#pragma once
// What the simulated handset does for the envelope-tracking commands of interface versions 1,
// 2, 3 and 5 (QuilCoreMultiRatDpdEt.h). It keeps each record per active modem and what it
// addresses: "lte/md<m>/et_v1_b<band>_m<mode>" (band and ET mode), "et_v2_r<route>_v<variant>",
// "et_v3_r<route>_v<variant>" (TX route and variant), "et_v5_r<route>_c<cca>" (ET route and CCA
// value, 0 or not), and answers a read with it; a record never written reads as the pattern of
// its identity, stamped with its band, route and variant, the bytes no calibration file carries
// zero.
//
// What each version takes follows the LTE capability record and route records it reports:
// version 1 answers only while the ET version is not valid, its bands the supported ones (HRM
// mode with feature Offset136 on the TxBandsEx bands, filter mode with Offset132 on the TxBands
// bands); version 2 needs ET version 1, version 3 ET version 2, both the TX routes of the band
// information in force (TxCaRoutes) with the variant in the route's kind mask; version 5 needs ET
// version 3 and takes the ET route record's enabled routes, primary ones with CCA value 0,
// secondary ones with another. The RAT mask must be LTE's (16 or 32), counts within the batch.
// Anything else gives 2, another ET version 4.
//
// [EtItems] makes the replies misreport, so the items' checks can be seen to work: ReadStatus and
// WriteStatus (the ET statuses replies carry, default 1 = OK) and ReplyRouteOffset (added to the
// route id of every record a read returns, default 0).
#include <QString>

#include "QuilCoreMultiRatDpdEt.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimEtItems {
public:
    static int GetV1(SSimCallScope& s, const QUIL_EtReadRequestV1* request, QUIL_EtRecordV1* record, QString* detail,
                     QString* problem);
    static int SetV1(SSimCallScope& s, const QUIL_EtWriteRequestV1* request, QString* detail, QString* problem);
    static int GetV2(SSimCallScope& s, const QUIL_EtReadRequestV2* request, QUIL_EtReadResponseV2* response,
                     QString* detail, QString* problem);
    static int SetV2(SSimCallScope& s, const QUIL_EtWriteRequestV2* request, QString* detail, QString* problem);
    static int GetV3(SSimCallScope& s, const QUIL_EtReadRequestV3* request, QUIL_EtReadResponseV3* response,
                     QString* detail, QString* problem);
    static int SetV3(SSimCallScope& s, const QUIL_EtWriteRequestV3* request, QUIL_EtWriteStatusV3* status,
                     QString* detail, QString* problem);
    static int GetV5(SSimCallScope& s, const QUIL_EtReadRequestV5* request, QUIL_EtReadResponseV5* response,
                     QString* detail, QString* problem);
    static int SetV5(SSimCallScope& s, const QUIL_EtWriteRequestV5* request, QUIL_EtWriteStatusV5* status,
                     QString* detail, QString* problem);
};
