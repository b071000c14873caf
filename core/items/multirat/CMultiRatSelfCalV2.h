#pragma once
// Multi-RAT RF self-calibration data of one RAT, second generation: the target lists the ids
// and sizes of its LIDs and their names once; the LIDs then travel in batches of at most 16
// LIDs and 61440 bytes. The list is kept until ResetData (the cores' reset action).
//
// What the target reports is checked before it sizes or indexes anything: more than 256 LIDs,
// an id outside the name table, a LID longer than one batch's data area, a reply whose list
// index, length or offset does not fit the batch it answers: each fails with 1 and a message
// that names the LID where there is one.
//
// Data file: the RAT's section ("GSM RF SELF CAIBRATION" ...), one key per LID (its name) with
// its bytes as spaced hexadecimal text.
#include "items/multirat/CMultiRatSelfCalBase.h"
#include "QuilCoreSelfCal.h"

class CMultiRatSelfCalV2 : public CMultiRatSelfCalBase {
public:
    static constexpr CSelfCalLidTable::SLimits kBatchLimits = {QUIL_SELFCAL_V2_BATCH_LIDS, QUIL_SELFCAL_V2_DATA_AREA};

    explicit CMultiRatSelfCalV2(unsigned ratIndex);
    ~CMultiRatSelfCalV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    bool CollectLidInfo() override;

    // The LID table from the two list replies: 0, or 1 with *problem (the counts differ: an
    // empty problem, the caller's collection message).
    static int TakeLidList(const QUIL_SELFCAL_V2_List_Cnf& list, const QUIL_SELFCAL_V2_Names_Cnf& names,
                           const QString& section, CSelfCalLidTable* lids, QString* problem);
    // The LIDs of one batch out of a read reply: 0, or 1 with *problem.
    static int TakeBatch(const QUIL_SELFCAL_V2_Read_Cnf& reply, const CSelfCalLidTable::SBatch& batch,
                         const QString& section, CSelfCalLidTable* lids, QString* problem);
};
