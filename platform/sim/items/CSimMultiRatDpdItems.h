#pragma once
// What the simulated handset does for the band-part commands of the older multi-RAT DPD family
// (QuilCoreMultiRatDpdEt.h): DPD PA, DPD and CIM3 data per band, TX mode and part. It keeps the
// payload of each part per active modem ("lte/md<m>/mmrf_<kind>_b<band>_m<mode>_p<part>", as many
// bytes as the part carries) and answers a read with the whole record, its header stamped with
// what was asked and the bytes past the part's payload zero. A part never written reads as the
// pattern of its identity (PA modes 0 to 2 and DC-DC levels 1 to 52 where the part holds them).
//
// Which bands and modes it takes comes from its LTE capability record, so the capability and
// the data commands cannot disagree: DPD PA and DPD the DPD bands (DpdBands) in mode 0, with
// feature Offset136 also the DPD bands among the HRM bands (TxBandsEx) in mode 1, with Offset132
// the DPD bands among the filter-mode bands (TxBands) in mode 2, only while the DPD version is
// not valid or 0; CIM3 the CIM3 bands (Cim3Bands) in mode 0. The RAT bit must be LTE's (16 or
// 32). Anything else gives 2, a DPD version of a newer interface 4.
#include <QString>

#include "QuilCoreMultiRatDpdEt.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimMultiRatDpdItems {
public:
    enum EKind { kDpdPa = 0, kDpd = 1, kCim3 = 2 };

    // record is the command's whole record of recordSize bytes (the kind's).
    static int Read(SSimCallScope& s, EKind kind, const QUIL_MmrfBandPartHeader* request, void* record,
                    QString* detail, QString* problem);
    static int Write(SSimCallScope& s, EKind kind, const void* record, QString* detail, QString* problem);
};
