#pragma once

#include <cstddef>
#include <cstdint>

// One result of an IRR tone sweep as hosts hand it to ZVB_IRR_mul_irr_cal_in_cw: the tone
// offset from the channel centre in kHz, four bytes of padding, the ratio in dB.
struct SZvbIrrRecord
{
    std::int32_t toneKHz;
    std::uint8_t padding[4];
    double irrDb;
};
static_assert(sizeof(SZvbIrrRecord) == 16, "IRR sweep records are 16 bytes");
static_assert(offsetof(SZvbIrrRecord, irrDb) == 8, "the ratio follows the padded tone offset");
