#include "items/tdscdma/CTdscdmaBandGroups.h"

#include "QuilCoreNvram.h"
#include "common/TIniFile.h"
#include "items/common/SRfCapabilitySet.h"
#include "common/CSupportQueryScope.h"

int CTdscdmaBandGroups::FindFirstLid(const char* const lids[kCount], const char** found)
{
    int result = 0;
    for (int band = 0; band < kCount; ++band) {
        int count = 0;
        result = CSupportQueryScope::Check("QuilCore_NVRAM_GetRecNum", QuilCore_NVRAM_GetRecNum(lids[band], &count),
                                           QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED);
        if (result == 0) {
            *found = lids[band];
            return 0;
        }
    }
    return result;
}

bool CTdscdmaBandGroups::AnySection(TIniFile* file, const CTdscdmaCapability& capability,
                                    const char* const sections[kCount])
{
    if (file == nullptr)
        return false;
    for (int band = 0; band < kCount; ++band) {
        if (capability.IsBandSupported(band) && file->SectionExists(sections[band]))
            return true;
    }
    return false;
}

bool CTdscdmaBandGroups::CheckChipIds(TIniFile* file, SRfCapabilitySet& chips, const CTdscdmaCapability& capability,
                                      const char* const sections[kCount], QString* message)
{
    for (int band = 0; band < kCount; ++band) {
        if (capability.IsBandSupported(band) && !chips.CheckRfChipIdInFile(file, sections[band], message))
            return false;
    }
    return true;
}
