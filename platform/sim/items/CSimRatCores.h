#pragma once
// What the simulated target does for the commands the calibration-data cores send themselves
// (QuilCoreRat.h): the TD-SCDMA UBIN mode switch around a self-calibration download.
//
// The UBIN mode of each modem is part of the target's state ([TDSCDMA] in target-state.ini),
// so a run that left the target in UBIN mode is visible to the next one.
#include <QString>

class CSimProfile;
class CSimTarget;

class CSimRatCores {
public:
    // Switches the UBIN mode of modem md to mode (0 leave, 1 enter). Answers 2 for another
    // mode, 4 when the profile's TD-SCDMA capability has no UBIN mode, 1 with *problem set when
    // the profile cannot be read, 9 when the state cannot be written; 0 otherwise. Entering
    // twice or leaving twice is accepted, as the target only sets its mode word. The caller
    // holds the target's lock.
    static int SwitchUbinMode(CSimTarget& target, int md, int mode, QString* detail, QString* problem);
    // Whether modem md is in UBIN mode now.
    static bool IsInUbinMode(CSimTarget& target, int md);
    // How many times modem md entered UBIN mode since the state began.
    static int UbinEntries(CSimTarget& target, int md);

    static const QString& StateSection();
};
