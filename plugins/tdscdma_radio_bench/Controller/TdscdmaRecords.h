#pragma once
// The records the TD-SCDMA test commands take, as the command builder fills them from a page's
// request: plain fields in command order, fixed widths (the sizes are checked below).
#include <cstdint>

#include "QuilCoreTdsItems.h"

// "AFC Control": the AFC control test.
struct STdscdmaAfcTestCmd {
    std::uint16_t uarfcn;
    std::uint16_t afcDac;   // afcdac1 when afcSelect is "AFC1", else afcdac2
    std::uint32_t paMode;   // 0 High, 1 Mid, 2 Low
    std::uint16_t afcData;
    std::uint16_t capId;
};
static_assert(sizeof(STdscdmaAfcTestCmd) == 12, "STdscdmaAfcTestCmd layout");

// "Dpch TX": the DPCH transmission.
struct STdscdmaDpchTxCmd {
    std::uint16_t uarfcn;
    std::uint16_t afcDac;
    std::uint16_t apcData;
    std::uint16_t reserved6;  // alignment of the PA mode
    std::uint32_t paMode;
    std::uint8_t ulSlotMask;     // bit n: time slot n (1 to 5) is an uplink slot
    std::uint8_t qam16SlotMask;  // bit n: time slot n is modulated 16QAM
    std::uint8_t fixPower;
    std::int8_t wantedPower;  // dBm
    std::uint8_t useExtended;  // the extended APC command (fix power and wanted power)
    std::uint8_t reserved17[3];
};
static_assert(sizeof(STdscdmaDpchTxCmd) == 20, "STdscdmaDpchTxCmd layout");

// "Rssi": the AGC measurement.
struct STdscdmaRssiCmd {
    std::uint16_t uarfcn;
    std::uint16_t afcDac;
    std::uint32_t lnaMode;  // 0 High, 1 Mid, 2 Low, 3 Ext, 4 to 7 Ext0 to Ext3
    std::uint8_t gain;
    std::uint8_t agcTracking;
    std::uint16_t reserved10;
};
static_assert(sizeof(STdscdmaRssiCmd) == 12, "STdscdmaRssiCmd layout");

// What the AGC measurement answers: the RSSI word (the plain command's dBm in its signed low
// byte, the extended command's 1/8 dB in its signed upper 16 bits), the DSP power, the gain used.
struct STdscdmaRssiResult {
    std::int32_t rssiWord;
    std::uint16_t dspPower;
    std::uint8_t usedGain;
    std::uint8_t reserved7;
};
static_assert(sizeof(STdscdmaRssiResult) == 8, "STdscdmaRssiResult layout");

// The baseband register write.
struct STdscdmaBBRegWriteCmd {
    std::uint16_t address;
    std::uint16_t value;
};
static_assert(sizeof(STdscdmaBBRegWriteCmd) == 4, "STdscdmaBBRegWriteCmd layout");

// The AFC item's calibration data as the AFC page shows it.
struct STdscdmaAfcCalData {
    std::uint16_t initAfcDac;
    std::uint16_t slopeWord;  // 4096 / slope
    std::uint32_t capId;
};
static_assert(sizeof(STdscdmaAfcCalData) == 8, "STdscdmaAfcCalData layout");

// One band's TPC calibration data as the TPC page shows it: the band's TXDAC record (114 words)
// followed by its closed-loop PD record (18 words), word for word as the TPC item keeps them.
struct STdscdmaUITpcDataByBand {
    QUIL_TdsTxDacRecord tpc;
    QUIL_TdsTxClpcRecord pd;
};
static_assert(sizeof(STdscdmaUITpcDataByBand) == 132 * 2, "STdscdmaUITpcDataByBand layout");

// The TPC V3 page's: the same followed by the two power offsets (1/32 dB).
struct STdscdmaUITpcDataByBandV3 {
    STdscdmaUITpcDataByBand data;
    std::int16_t wantedPowerOffset;
    std::int16_t paMidPowerOffset;
};
static_assert(sizeof(STdscdmaUITpcDataByBandV3) == 134 * 2, "STdscdmaUITpcDataByBandV3 layout");
