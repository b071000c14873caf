#pragma once
// Multi-RAT RF self-calibration data of one RAT, first generation: the target reports how many
// LIDs it keeps, their names and sizes; each LID is then read and written on its own. The list
// is collected once and kept until ResetData (the cores' reset action).
//
// What the target reports is checked before it sizes or indexes anything: more than 64 LIDs, a
// LID above 16384 bytes (the data area of one command) or a failed size query fail the
// collection; a read that reports more bytes than its LID holds fails the upload with 1.
//
// Data file: the RAT's section ("GSM RF SELF CAIBRATION" ...), one key per LID (its name) with
// its bytes as spaced hexadecimal text.
#include "items/multirat/CMultiRatSelfCalBase.h"

class CMultiRatSelfCal : public CMultiRatSelfCalBase {
public:
    explicit CMultiRatSelfCal(unsigned ratIndex);
    ~CMultiRatSelfCal() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    bool CollectLidInfo() override;
};
