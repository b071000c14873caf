#pragma once
// Device command library API of the TD-SCDMA RF tests: the test stop, continuous TX and RX on a
// UARFCN, the TD-SCDMA L1 reset, the AGC measurement (plain and extended), the APC start of the
// DPCH transmission (plain and extended), the AFC control test, the analog baseband register
// read and write and the RF temperature measurement. Targets that measure through their ADC
// commands (TD-SCDMA option bit 3) use those of QuilCoreTadc.h.
//
// The library exports these functions by name. Every command takes the connection context and
// the time-out first. 0 is success, other results are those of QuilCore.h.
#include <cstdint>

#include "QuilApp.h"
#include "QuilCore.h"
#include "QuilCoreTadc.h"
#include "QuilPlatformExport.h"

extern "C" {

QUIL_API_EXPORT int JQD_CAL_stop_r(QuilContext ctx, int timeoutMs);
// on 1 switches the transmitter (receiver) on at the UARFCN, 0 switches it off.
QUIL_API_EXPORT int JQD_RFTEST_TXOn_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::int32_t on);
QUIL_API_EXPORT int JQD_RFTEST_RXOn_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::int32_t on);
QUIL_API_EXPORT int JQD_CAL_tl1_reset_r(QuilContext ctx, int timeoutMs);

// The AGC measurement. lnaMode 0 High, 1 Mid, 2 Low, 3 Ext, 4 to 7 Ext0 to Ext3; agcTracking 1 on.
// The plain command answers the RSSI in dBm in the low byte of *rssi; the extended one answers
// the RSSI in 1/8 dB as the 16 bits at *rssiQ3. *dspPower and *usedGain as measured.
QUIL_API_EXPORT int JQD_CAL_agc_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac,
                                  std::uint32_t lnaMode, std::uint8_t gain, std::uint8_t agcTracking,
                                  std::int32_t* rssi, std::uint16_t* dspPower, std::uint8_t* usedGain);
QUIL_API_EXPORT int JQD_CAL_agc_ex_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac,
                                     std::uint32_t lnaMode, std::uint8_t gain, std::uint8_t agcTracking,
                                     std::int16_t* rssiQ3, std::uint16_t* dspPower, std::uint8_t* usedGain);

// The DPCH transmission: paMode 0 High, 1 Mid, 2 Low; the slot masks have bit n for time slot
// n (1 to 5). The extended command also takes the fixed-power flag and the wanted power in dBm.
QUIL_API_EXPORT int JQD_CAL_apc_start_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac,
                                        std::uint32_t paMode, std::uint16_t apcData, std::uint8_t ulSlotMask,
                                        std::uint8_t qam16SlotMask);
QUIL_API_EXPORT int JQD_CAL_apc_start_ex_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac,
                                           std::uint32_t paMode, std::uint16_t apcData, std::uint8_t ulSlotMask,
                                           std::uint8_t qam16SlotMask, std::uint8_t fixPower, std::int8_t wantedPower);

// The AFC control test: the target transmits at the UARFCN with the AFC DAC and the cap ID.
QUIL_API_EXPORT int JQD_CAL_afc_start_r(QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac,
                                        std::uint32_t paMode, std::uint16_t afcData, std::uint16_t capId);

// The analog baseband registers: 16-bit addresses and values, passed widened to 32 bits.
QUIL_API_EXPORT int JQD_CAL_read_abb_reg_r(QuilContext ctx, int timeoutMs, std::uint32_t address, std::uint32_t* value);
QUIL_API_EXPORT int JQD_CAL_write_abb_reg_r(QuilContext ctx, int timeoutMs, std::uint32_t address, std::uint32_t value);

// count readings of the RF temperature: *valid 1 with their sum in *sum, 0 when the target
// could not measure.
QUIL_API_EXPORT int JQD_GetRfTemperature_r(QuilContext ctx, int timeoutMs, std::uint16_t count, std::uint8_t* valid,
                                           std::uint32_t* sum);

}  // extern "C"
