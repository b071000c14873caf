#pragma once
// Device command library API of the temperature ADC that the RF tests of several RATs share: the
// ADC channel of the target's temperature sensor, the sum of `count` readings of an ADC channel
// and one reading of the newer command.
//
// Every command takes the connection context and the time-out first. 0 is success, other
// results are those of QuilCore.h. The library binds these functions by ordinal; the ordinals are
// kept below and the simulated target names them in its journal. Targets without the channel
// query lack the others too: the support probe names it "QUIL_MISC_GetTADCChannelIndex_r".
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilTadcOrdinal : int {
    QUIL_ORDINAL_TADC_CHANNEL_INDEX = 1286,
    QUIL_ORDINAL_ADC_MEASURE_SUM = 1324,
    QUIL_ORDINAL_TADC_VALUE = 1415,
};

// The sensor's ADC channel, one byte.
QUIL_API_EXPORT int QUIL_MISC_GetTADCChannelIndex_r(QuilContext ctx, int timeoutMs, std::uint8_t* channel);
// count (at least 1) readings of an ADC channel, summed: *sum, and *status 0 when the target
// measured (another value names why it did not).
QUIL_API_EXPORT int QUIL_MISC_GetADCMeasureSum_r(QuilContext ctx, int timeoutMs, std::uint8_t channel,
                                                 std::uint16_t count, std::uint32_t* sum, std::uint8_t* status);
// One reading of the temperature ADC.
QUIL_API_EXPORT int QUIL_MISC_GetTADCValue_r(QuilContext ctx, int timeoutMs, std::int32_t* value);

}  // extern "C"
