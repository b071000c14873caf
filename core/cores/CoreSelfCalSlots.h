#pragma once
// The multi-RAT self-calibration items of a RAT core: the first generation and the second, of
// the core's RAT index, each found in files by its section and reset by the core's reset action.
#include <memory>

#include "cores/CRatCoreItems.h"
#include "items/multirat/CMultiRatSelfCal.h"
#include "items/multirat/CMultiRatSelfCalV2.h"

inline void PlugSelfCalItems(const CRatCoreItems& items, int slotV1, int slotV2, unsigned ratIndex)
{
    if (slotV1 >= 0)
        items.SlotAt(slotV1)->Plug(std::make_unique<CMultiRatSelfCal>(ratIndex),
                                   &CMultiRatSelfCal::IsAnySelfCalSectionExist, &CMultiRatSelfCal::ResetData);
    items.SlotAt(slotV2)->Plug(std::make_unique<CMultiRatSelfCalV2>(ratIndex),
                               &CMultiRatSelfCalV2::IsAnySelfCalSectionExist, &CMultiRatSelfCalV2::ResetData);
}
