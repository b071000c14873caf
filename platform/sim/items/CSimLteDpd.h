#pragma once
// What the simulated handset does for the LTE DPD commands of interface versions 2, 3 and 5
// (QuilCorePaItems.h, QuilCoreDpd.h): it keeps one record per active modem, route and variant
// ("lte/md<m>/dpd_v<version>_r<route>_v<variant>") and answers a read with it; a record never
// written reads as the pattern of its identity, stamped with its band, route and variant.
//
// What each version takes comes from the capability the tool reads: the DPD version of the LTE
// capability (1, 2 or 3 for versions 2, 3 and 5); the TX routes of band information version 2 or
// 3 whose kind mask has the variant (versions 2 and 3); the enabled routes of the DPD route
// record, primary as type 0 and secondary as type 2 (version 5).
//
// Profile section [LteDpd] (see README): ReadStatus, WriteStatus, RecordStatus, ReplyCount.
#include <QString>

#include "QuilCoreDpd.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimLteDpd {
public:
    static int GetV2(SSimCallScope& s, const QUIL_LteDpdReadRequestV2* request, QUIL_LteDpdReadResponseV2* response,
                     QString* detail, QString* problem);
    static int SetV2(SSimCallScope& s, const QUIL_LteDpdWriteRequestV2* request, QUIL_LteDpdWriteStatusV2* status,
                     QString* detail, QString* problem);
    static int GetV3(SSimCallScope& s, const QUIL_LteDpdReadRequestV3* request, QUIL_LteDpdReadResponseV3* response,
                     QString* detail, QString* problem);
    static int SetV3(SSimCallScope& s, const QUIL_LteDpdWriteRequestV3* request, QUIL_LteDpdWriteStatusV3* status,
                     QString* detail, QString* problem);
    static int GetV5(SSimCallScope& s, const QUIL_LteDpdReadRequestV3* request, QUIL_LteDpdReadResponseV5* response,
                     QString* detail, QString* problem);
    static int SetV5(SSimCallScope& s, const QUIL_LteDpdWriteRequestV5* request, QUIL_LteDpdWriteStatusV5* status,
                     QString* detail, QString* problem);
};
