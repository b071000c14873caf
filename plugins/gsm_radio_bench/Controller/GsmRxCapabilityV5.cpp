/*
 * Spreads the four band records of a V5 target into flat maps for the main and diversity paths.
 * GsmRxCapabilityMapsV5OfTarget queries the target's record, copies its bytes into the band
 * structure and passes that to GsmRxCapabilityMapsV5, which does the index arithmetic and scales
 * the gains.
 */
#include "Controller/GsmRxCapabilityV5.h"

#include <algorithm>
#include <cstring>

#include "QuilCoreCapability.h"
#include "capability/CGsmCapability.h"

SGsmRxCapabilityMapsV5 GsmRxCapabilityMapsV5(const SGsmRxCapabilityV5& block)
{
    constexpr int kPlaces = 6;
    SGsmRxCapabilityMapsV5 maps;
    for (int k = 0; k < 4; ++k) {
        const SGsmRxCapabilityV5Band& record = block.bands[k];
        // Bands count from 1 in the maps, so places 0 to 5 and 30 to 35 stay zero.
        const int band = k + 1;
        const int count = std::min<int>(record.modeCount, kPlaces);
        for (int s = 0; s < count; ++s) {
            // For GSM900 (k = 1, band 2) and slot 3, main is 2 x 6 + 3 = 15 and div is 45; a raw
            // gain of 100 becomes 12.5 dB. The highest index is 30 + 4 x 6 + 5 = 59, the last
            // place of a map.
            const int main = band * kPlaces + s;
            const int div = 30 + main;
            maps.modeIds[main] = record.mainModeIds[s];
            maps.modeIds[div] = record.divModeIds[s];
            maps.supported[main] = record.mainSupported[s];
            maps.supported[div] = record.divSupported[s];
            maps.minGain[main] = float(record.mainLowerGain[s] * 0.125);
            maps.maxGain[main] = float(record.mainUpperGain[s] * 0.125);
            maps.minGain[div] = float(record.divLowerGain[s] * 0.125);
            maps.maxGain[div] = float(record.divUpperGain[s] * 0.125);
        }
        maps.elnaTypes[band] = record.mainElnaType;
        maps.elnaTypes[5 + band] = record.divElnaType;
    }
    return maps;
}

SGsmRxCapabilityMapsV5 GsmRxCapabilityMapsV5OfTarget()
{
    static_assert(sizeof(QUIL_GsmTxCapability) == sizeof(SGsmRxCapabilityV5), "the capability record holds the four bands");
    QUIL_GsmTxCapability record{};
    if (!CGsmCapability().GetTxCapability(&record))
        return SGsmRxCapabilityMapsV5();
    SGsmRxCapabilityV5 block;
    // The two structures are unrelated types of equal size, as asserted above, so the bytes are
    // copied instead of casting the pointer.
    std::memcpy(&block, &record, sizeof block);
    return GsmRxCapabilityMapsV5(block);
}
