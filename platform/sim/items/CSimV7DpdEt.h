#pragma once
// What the simulated handset does for the V7 DPD and ET commands (QuilCoreV7DpdEt.h). One
// description per RAT and kind (DpdBwEntries / EtBwEntries of [Capability.LTE] or
// [Capability.NR]) decides both what the BW capability reports and which slots the data
// commands take, with how many blocks, so the two never disagree.
//
// The data of a slot (its entry fields and its blocks) are kept per active modem, RAT, kind and
// slot: "v7/md<m>/<lte|nr>_<dpd|et>_b<band>_r<route>_bw<bw>". A slot never written reads as a
// pattern of the target's name, the modem and the slot, inside what a calibration file carries
// (level codes 1 to 52, the PA control and temperature tables alike in all blocks of a slot).
//
// RAT code 16 needs a modem with LTE and the LTE DPD (ET) version 4; 32 a modem with NR and NR
// DPD (ET) version 1; anything else answers 4 (another RAT code 2). [V7Items] makes the replies
// misreport so that the tools' checks can be seen to work.
#include <cstdint>

#include <QString>

#include "QuilCoreV7DpdEt.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimV7DpdEt {
public:
    static int GetDpdBwInfo(SSimCallScope& s, std::int16_t rat, QUIL_V7DpdBwCapability* capability, QString* detail,
                            QString* problem);
    static int GetEtBwInfo(SSimCallScope& s, std::int16_t rat, QUIL_V7EtBwCapability* capability, QString* detail,
                           QString* problem);
    static int GetDpd(SSimCallScope& s, const QUIL_V7DpdReadRequest* request, QUIL_V7DpdReadResponse* response,
                      QString* detail, QString* problem);
    static int SetDpd(SSimCallScope& s, const QUIL_V7DpdWriteHeader* header, const QUIL_V7DpdWriteData* data,
                      QUIL_V7DpdWriteStatus* status, QString* detail, QString* problem);
    static int GetEt(SSimCallScope& s, const QUIL_V7EtReadRequest* request, QUIL_V7EtReadResponse* response,
                     QUIL_V7EtReadBlocks* blocks, QString* detail, QString* problem);
    static int SetEt(SSimCallScope& s, const QUIL_V7EtWriteHeader* header, const QUIL_V7EtWriteData* data,
                     QUIL_V7EtWriteStatus* status, QString* detail, QString* problem);
};
