#pragma once
// What the TD-SCDMA items of the five band groups (path loss, TPC) share: the band groups the
// target supports ("handled"), their sections in a file, and the one LID of several that the
// NVRAM database holds.
#include <QString>

#include "QuilCoreTdsItems.h"
#include "capability/CTdscdmaCapability.h"

class TIniFile;
struct SRfCapabilitySet;

class CTdscdmaBandGroups {
public:
    static constexpr int kCount = QUIL_TDS_BAND_GROUPS;

    // The first of the LIDs in table order whose record count the database answers: 0 with
    // *found set, or the last query's result when it knows none.
    static int FindFirstLid(const char* const lids[kCount], const char** found);
    // Whether the file holds the section of a handled band group; false for a null file.
    static bool AnySection(TIniFile* file, const CTdscdmaCapability& capability, const char* const sections[kCount]);
    // The "RF Chip ID" check of every handled band group's section; false (with the check's
    // message) at the first that refuses.
    static bool CheckChipIds(TIniFile* file, SRfCapabilitySet& chips, const CTdscdmaCapability& capability,
                             const char* const sections[kCount], QString* message);
};
