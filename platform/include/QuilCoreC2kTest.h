#pragma once
// Device command library API of the C2K RF tests: TX on and off with its settings, the AFC
// setting, the frequency offset, RX on and off with its settings, the RSSI measurement, the RX
// and TX gain reports, the power detector, the NSFT steps, the temperature ADC measurement and
// the UBIN mode set-up, each in the newer interface (version-1 capability structure) and the
// older one where both exist.
//
// Every command takes the connection context and the time-out first. 0 is success, other
// results are those of QuilCore.h. The library binds these functions by ordinal; the ordinals
// are kept below and the simulated target names them in its journal. Records are little-endian
// at natural alignment and keep the layout the library defines, reserved bytes included.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilC2kTestOrdinal : int {
    QUIL_ORDINAL_C2K_TX_ON_OFF = 19012,
    QUIL_ORDINAL_C2K_RX_ON_OFF = 19014,
    QUIL_ORDINAL_C2K_AFC_CONTROL = 19016,
    QUIL_ORDINAL_C2K_FREQ_OFFSET = 19020,
    QUIL_ORDINAL_C2K_TX_SIGNAL_MODE = 19022,
    QUIL_ORDINAL_C2K_TX_SETTING = 19024,
    QUIL_ORDINAL_C2K_PD_VALUE = 19026,
    QUIL_ORDINAL_C2K_RX_SETTING = 19028,
    QUIL_ORDINAL_C2K_RSSI_ON_OFF = 19036,
    QUIL_ORDINAL_C2K_RSSI_READ = 19038,
    QUIL_ORDINAL_C2K_PS_POWER = 19048,
    QUIL_ORDINAL_C2K_NSFT_TEST_MODE = 19076,
    QUIL_ORDINAL_C2K_NSFT_POWER_UP = 19078,
    QUIL_ORDINAL_C2K_NSFT_TRAFFIC = 19080,
    QUIL_ORDINAL_C2K_NSFT_GET_FER = 19082,
    QUIL_ORDINAL_C2K_NSFT_EXIT = 19084,
    QUIL_ORDINAL_C2K_TADC = 19010,
    QUIL_ORDINAL_C2K_PD_VALUE_MODE = 19115,
    QUIL_ORDINAL_C2K_TADC_RFIC = 19124,
    QUIL_ORDINAL_C2K_TX_ON_OFF_V1 = 19209,
    QUIL_ORDINAL_C2K_RX_ON_OFF_V1 = 19210,
    QUIL_ORDINAL_C2K_AFC_SETTING_V1 = 19211,
    QUIL_ORDINAL_C2K_TX_SETTING_V1 = 19212,
    QUIL_ORDINAL_C2K_PD_VALUE_V1 = 19213,
    QUIL_ORDINAL_C2K_RX_SETTING_V1 = 19214,
    QUIL_ORDINAL_C2K_RSSI_V1 = 19215,
    QUIL_ORDINAL_C2K_NSFT_ENTER_V1 = 19227,
    QUIL_ORDINAL_C2K_NSFT_EXIT_V1 = 19228,
    QUIL_ORDINAL_C2K_NSFT_POWER_UP_V1 = 19229,
    QUIL_ORDINAL_C2K_NSFT_TX_POWER_V1 = 19230,
    QUIL_ORDINAL_C2K_NSFT_FER_V1 = 19231,
    QUIL_ORDINAL_C2K_UBIN_SETUP = 19235,
    QUIL_ORDINAL_C2K_RX_GAIN = 19240,
    QUIL_ORDINAL_C2K_TX_GAIN = 19241,
    QUIL_ORDINAL_C2K_RX_SETTING_AGC_V1 = 19244,
    QUIL_ORDINAL_MMRF_TADC_MEASURE = 13060,
    QUIL_ORDINAL_C2K_BSI_WRITE = 19004,
    QUIL_ORDINAL_C2K_BSI_READ = 19006,
    QUIL_ORDINAL_C2K_FHC = 19030,
    QUIL_ORDINAL_C2K_SELF_CAL = 19111,
    QUIL_ORDINAL_C2K_MIPI_READ = 19118,
    QUIL_ORDINAL_C2K_MIPI_WRITE = 19119,
    QUIL_ORDINAL_C2K_MIPI_WRITE_V1 = 19205,
    QUIL_ORDINAL_C2K_MIPI_READ_V1 = 19206,
    QUIL_ORDINAL_C2K_BSI_WRITE_V1 = 19207,
    QUIL_ORDINAL_C2K_BSI_READ_V1 = 19208,
    QUIL_ORDINAL_C2K_FHC_V1 = 19226,
    QUIL_ORDINAL_C2K_BPI_WRITE = 19242,
    QUIL_ORDINAL_C2K_BPI_READ = 19243,
    QUIL_ORDINAL_C2K_DUMP_RX_IQ = 19247,
    QUIL_ORDINAL_C2K_DUMP_TX_IQ = 19248,
    QUIL_ORDINAL_C2K_DUMP_TXK_IQ = 19249,
    QUIL_ORDINAL_C2K_READ_IQ = 19250,
    QUIL_ORDINAL_MMRF_SELF_CAL_V2 = 13064,
    QUIL_ORDINAL_MMRF_SELF_CAL_DEBUG_V2 = 13072,
};

// The FHC run of the newer interface: a request of 24024 bytes (the TX steps of 16 bytes at 16, the
// RX steps of 8 bytes at 16018, up to 1000 each) and a reply of 24008 bytes (three arrays of 1000
// doubles by step at 8, 8008 and 16008); of the older interface 96520 bytes (2000 TX steps of 32
// bytes at 512, 2000 RX steps of 16 bytes at 64520) and 50024 (the arrays at 16, 16024, 32024).
enum : int {
    QUIL_C2K_FHC_V1_REQUEST_SIZE = 24024,
    QUIL_C2K_FHC_V1_REPLY_SIZE = 24008,
    QUIL_C2K_FHC_REQUEST_SIZE = 96520,
    QUIL_C2K_FHC_REPLY_SIZE = 50024,
    QUIL_C2K_FHC_V1_MAX_STEPS = 1000,
    QUIL_C2K_FHC_MAX_STEPS = 2000,
};

// The IQ dump's request (16 bytes) and its answer: the dump's size and where the target keeps it.
struct C2kDumpIqReq {
    std::int32_t rfMode;    // 0
    std::int32_t selector;  // 4
    std::int32_t node;      // 8
    std::int32_t iqNum;     // 12
};
static_assert(sizeof(C2kDumpIqReq) == 16, "C2kDumpIqReq layout");
struct C2kDumpIqCnf {
    std::uint32_t size;     // 0
    std::uint32_t address;  // 4
};
static_assert(sizeof(C2kDumpIqCnf) == 8, "C2kDumpIqCnf layout");

// The self-calibration of the second multi-RAT generation: the start (6 bytes in, 1032 out, the
// item count at byte 6) and its debug messages (4 bytes in, 16392 out: the count at byte 6, then
// 256 slots of 64 bytes from byte 8).
enum : int {
    QUIL_MMRF_SELF_CAL_V2_REPLY_SIZE = 1032,
    QUIL_MMRF_SELF_CAL_DEBUG_V2_REPLY_SIZE = 16392,
    QUIL_MMRF_SELF_CAL_DEBUG_SLOTS = 256,
    QUIL_MMRF_SELF_CAL_DEBUG_SLOT_SIZE = 64,
};

// TX on or off (newer interface, 24 bytes). signalType: 0 RF CW tone, 1 baseband CW tone,
// 2 1xRTT modulation, 3 EVDO pilot, 4 EVDO other channel.
struct C2kTxOnOffV1 {
    std::uint8_t rfMode;        // 0: 0 1xRTT, 1 EVDO
    std::uint8_t on;            // 1
    std::uint8_t signalType;    // 2
    std::uint8_t band;          // 3
    std::uint16_t channel;      // 4
    std::uint8_t reserved6[2];  // 6
    std::int32_t freqOffsetHz;  // 8
    std::int32_t basebandTone;  // 12
    std::uint8_t radioConfig;   // 16
    std::uint8_t channelType1x; // 17
    std::uint8_t rate;          // 18
    std::uint8_t reserved19;    // 19
    std::uint16_t txPreamble;   // 20
    std::uint8_t reserved22[2]; // 22
};
static_assert(sizeof(C2kTxOnOffV1) == 24, "C2kTxOnOffV1 layout");
static_assert(offsetof(C2kTxOnOffV1, channel) == 4, "layout");
static_assert(offsetof(C2kTxOnOffV1, freqOffsetHz) == 8, "layout");
static_assert(offsetof(C2kTxOnOffV1, basebandTone) == 12, "layout");
static_assert(offsetof(C2kTxOnOffV1, radioConfig) == 16, "layout");
static_assert(offsetof(C2kTxOnOffV1, txPreamble) == 20, "layout");

// PA and power setting of the running TX (newer interface, 48 bytes).
struct C2kTxSettingV1 {
    std::uint8_t rfMode;        // 0
    std::uint8_t paType;        // 1
    std::uint8_t ctrlMode;      // 2
    std::uint8_t pdLoopEnable;  // 3
    std::uint8_t paLevelIndex;  // 4
    std::uint8_t paMode;        // 5
    std::uint8_t reserved6[2];  // 6
    double antennaPower;        // 8: dBm
    double txPowerValue;        // 16: dBm
    double paGain;              // 24: dB
    double couplerLoss;         // 32: dB
    std::int32_t zero;          // 40
    std::uint8_t vm0;           // 44
    std::uint8_t vm1;           // 45
    std::uint16_t dc2dc;        // 46
};
static_assert(sizeof(C2kTxSettingV1) == 48, "C2kTxSettingV1 layout");
static_assert(offsetof(C2kTxSettingV1, antennaPower) == 8, "layout");
static_assert(offsetof(C2kTxSettingV1, couplerLoss) == 32, "layout");
static_assert(offsetof(C2kTxSettingV1, zero) == 40, "layout");
static_assert(offsetof(C2kTxSettingV1, vm0) == 44, "layout");
static_assert(offsetof(C2kTxSettingV1, dc2dc) == 46, "layout");

// AFC setting (newer interface, 8 bytes): 1, 1, cap ID, reserved, 1, AFC DAC.
struct C2kAfcSettingV1 {
    std::uint8_t one0;        // 0
    std::uint8_t one1;        // 1
    std::uint16_t capId;      // 2
    std::uint8_t reserved4;   // 4
    std::uint8_t one5;        // 5
    std::uint16_t afcDac;     // 6
};
static_assert(sizeof(C2kAfcSettingV1) == 8, "C2kAfcSettingV1 layout");
static_assert(offsetof(C2kAfcSettingV1, capId) == 2, "layout");
static_assert(offsetof(C2kAfcSettingV1, one5) == 5, "layout");
static_assert(offsetof(C2kAfcSettingV1, afcDac) == 6, "layout");

// RX on or off (newer interface, 8 bytes). pathCode: 1 main, 2 diversity, 3 both, 4 second.
struct C2kRxOnOffV1 {
    std::uint8_t rfMode;     // 0
    std::uint8_t on;         // 1
    std::uint8_t pathCode;   // 2
    std::uint8_t band;       // 3
    std::uint16_t channel;   // 4
    std::uint16_t ctrlMode;  // 6
};
static_assert(sizeof(C2kRxOnOffV1) == 8, "C2kRxOnOffV1 layout");
static_assert(offsetof(C2kRxOnOffV1, channel) == 4, "layout");
static_assert(offsetof(C2kRxOnOffV1, ctrlMode) == 6, "layout");

// RX setting (newer interface, 5 bytes).
struct C2kRxSettingV1 {
    std::uint8_t rfMode;     // 0
    std::uint8_t pathCode;   // 1
    std::uint8_t ctrlMode;   // 2
    std::uint8_t powerMode;  // 3
    std::uint8_t lnaMode;    // 4
};
static_assert(sizeof(C2kRxSettingV1) == 5, "C2kRxSettingV1 layout");

// RX setting with the AGC fields (newer interface, 12 bytes).
struct C2kRxSettingAgcV1 {
    std::uint8_t rfMode;       // 0
    std::uint8_t pathCode;     // 1
    std::uint8_t ctrlMode;     // 2
    std::uint8_t agcFsm;       // 3
    std::uint8_t powerMode;    // 4
    std::uint8_t lnaMode;      // 5
    std::uint8_t pgaIndex;     // 6
    std::uint8_t fixBits;      // 7
    std::int32_t digitalGain;  // 8: 1/32 dB
};
static_assert(sizeof(C2kRxSettingAgcV1) == 12, "C2kRxSettingAgcV1 layout");
static_assert(offsetof(C2kRxSettingAgcV1, digitalGain) == 8, "layout");

// RSSI measurement (newer interface): the request names the path, the reply holds two values.
struct C2kRssiReqV1 {
    std::uint8_t rfMode;    // 0
    std::uint8_t pathCode;  // 1
};
static_assert(sizeof(C2kRssiReqV1) == 2, "C2kRssiReqV1 layout");
struct C2kRssiCnfV1 {
    double first;   // 0: dBm
    double second;  // 8: dBm
};
static_assert(sizeof(C2kRssiCnfV1) == 16, "C2kRssiCnfV1 layout");

// The older interface's RSSI report: main-path RSSI at 0, the other path's at 32.
struct C2kRssiReport {
    double main;              // 0
    std::uint8_t reserved8[24];  // 8
    double second;            // 32
};
static_assert(sizeof(C2kRssiReport) == 40, "C2kRssiReport layout");
static_assert(offsetof(C2kRssiReport, second) == 32, "layout");

// TX setting of the older interface (48 bytes).
struct C2kTxSetting {
    std::int32_t rfMode;         // 0
    std::int32_t ctrlMode;       // 4
    std::uint8_t paSetting;      // 8: chip type 3: PA mode; else (7 - PA level) << 4 | PA mode
    std::uint8_t reserved9[7];   // 9
    double txPowerValue;         // 16
    double paGain;               // 24
    double couplerLoss;          // 32
    std::uint8_t vm0;            // 40
    std::uint8_t vm1;            // 41
    std::uint16_t dc2dc;         // 42
    std::uint16_t pdLoop;        // 44: 6 on, 0 off
    std::uint8_t reserved46[2];  // 46
};
static_assert(sizeof(C2kTxSetting) == 48, "C2kTxSetting layout");
static_assert(offsetof(C2kTxSetting, paSetting) == 8, "layout");
static_assert(offsetof(C2kTxSetting, txPowerValue) == 16, "layout");
static_assert(offsetof(C2kTxSetting, vm0) == 40, "layout");
static_assert(offsetof(C2kTxSetting, dc2dc) == 42, "layout");
static_assert(offsetof(C2kTxSetting, pdLoop) == 44, "layout");

// RX gain report (40 bytes); gains and powers in 1/32 dB.
struct C2kTestResultRxGain {
    std::uint8_t rfMode;        // 0
    std::uint8_t pathBitmap;    // 1
    std::uint8_t pgaIndex;      // 2
    std::uint8_t lnaIndex;      // 3
    std::uint8_t eLnaIndex;     // 4
    std::uint8_t mLnaIndex;     // 5
    std::uint8_t reserved6[2];  // 6
    std::int32_t digitalGain;   // 8
    std::int32_t rfGain;        // 12
    std::int32_t pathLoss;      // 16
    std::int32_t wideBandPower; // 20
    std::int32_t inBandPower;   // 24
    std::int32_t rssi;          // 28
    std::int32_t dcEstI;        // 32
    std::int32_t dcEstQ;        // 36
};
static_assert(sizeof(C2kTestResultRxGain) == 40, "C2kTestResultRxGain layout");
static_assert(offsetof(C2kTestResultRxGain, digitalGain) == 8, "layout");
static_assert(offsetof(C2kTestResultRxGain, rssi) == 28, "layout");
static_assert(offsetof(C2kTestResultRxGain, dcEstQ) == 36, "layout");

// TX gain report (48 bytes); gains in 1/32 dB. opMode: 0 ET, 1 DPD, 2 APT.
struct C2kTestResultTxGain {
    std::uint8_t rfMode;              // 0
    std::uint8_t opMode;              // 1
    std::uint8_t pgaIndex;            // 2
    std::uint8_t paIndex;             // 3
    std::uint8_t powerDetectorIndex;  // 4
    std::uint8_t pgaMode;             // 5
    std::uint8_t reserved6[2];        // 6
    std::int32_t desiredTxGain;       // 8
    std::int32_t targetGain;          // 12
    std::int32_t paGain;              // 16
    std::int32_t pgaGain;             // 20
    std::int32_t digitalGain;         // 24
    std::int32_t pdGain;              // 28
    std::int32_t couplerLossGain;     // 32
    std::int32_t backOffGain;         // 36
    std::int32_t compensation;        // 40
    std::int32_t powerDetectorValue;  // 44
};
static_assert(sizeof(C2kTestResultTxGain) == 48, "C2kTestResultTxGain layout");
static_assert(offsetof(C2kTestResultTxGain, desiredTxGain) == 8, "layout");
static_assert(offsetof(C2kTestResultTxGain, powerDetectorValue) == 44, "layout");

// The RX gain report's request (8 bytes): path selector 1 diversity, 2 second, 0 main.
struct C2kRxGainReq {
    std::int32_t rfMode;  // 0
    std::int32_t path;    // 4
};
static_assert(sizeof(C2kRxGainReq) == 8, "C2kRxGainReq layout");

// NSFT of the newer interface.
struct C2kNsftPowerUpV1 {
    std::uint16_t band;        // 0
    std::uint16_t channel;     // 2
    std::uint8_t walshCode;    // 4
    std::uint8_t radioConfig;  // 5
};
static_assert(sizeof(C2kNsftPowerUpV1) == 6, "C2kNsftPowerUpV1 layout");
struct C2kNsftTxPowerV1 {
    std::uint16_t band;          // 0
    std::uint16_t channel;       // 2
    std::uint8_t reserved4[4];   // 4
    double txPowerValue;         // 8
};
static_assert(sizeof(C2kNsftTxPowerV1) == 16, "C2kNsftTxPowerV1 layout");
static_assert(offsetof(C2kNsftTxPowerV1, txPowerValue) == 8, "layout");
struct C2kNsftFerReqV1 {
    std::uint16_t band;        // 0
    std::uint16_t channel;     // 2
    std::uint16_t testFrames;  // 4
    std::uint8_t one;          // 6
    std::uint8_t reserved7;    // 7
};
static_assert(sizeof(C2kNsftFerReqV1) == 8, "C2kNsftFerReqV1 layout");
struct C2kNsftFerCnfV1 {
    std::int32_t status;          // 0
    std::uint16_t badFrames;      // 4
    std::uint16_t totalFrames;    // 6
};
static_assert(sizeof(C2kNsftFerCnfV1) == 8, "C2kNsftFerCnfV1 layout");

// The multi-RAT temperature ADC measurement: the sample count goes in, the sum of the readings
// comes back (the count field answers the samples taken).
struct C2kTadcMeasureReq {
    std::uint16_t count;        // 0
    std::uint8_t reserved2[2];  // 2
};
static_assert(sizeof(C2kTadcMeasureReq) == 4, "C2kTadcMeasureReq layout");

// --- Newer interface.
QUIL_API_EXPORT int QuilCore_C2K_TxOnOffV1(QuilContext ctx, int timeoutMs, const C2kTxOnOffV1* req);
QUIL_API_EXPORT int QuilCore_C2K_RxOnOffV1(QuilContext ctx, int timeoutMs, const C2kRxOnOffV1* req);
QUIL_API_EXPORT int QuilCore_C2K_AfcSettingV1(QuilContext ctx, int timeoutMs, const C2kAfcSettingV1* req);
QUIL_API_EXPORT int QuilCore_C2K_TxSettingV1(QuilContext ctx, int timeoutMs, const C2kTxSettingV1* req);
QUIL_API_EXPORT int QuilCore_C2K_GetPdValueV1(QuilContext ctx, int timeoutMs, double* value);
QUIL_API_EXPORT int QuilCore_C2K_RxSettingV1(QuilContext ctx, int timeoutMs, const C2kRxSettingV1* req);
QUIL_API_EXPORT int QuilCore_C2K_RxSettingAgcV1(QuilContext ctx, int timeoutMs, const C2kRxSettingAgcV1* req);
QUIL_API_EXPORT int QuilCore_C2K_GetRssiV1(QuilContext ctx, int timeoutMs, const C2kRssiReqV1* req,
                                           C2kRssiCnfV1* cnf);
// The NSFT steps answer a status word; 0 is success.
QUIL_API_EXPORT int QUIL_MMC2K_NsftEnter_r(QuilContext ctx, int timeoutMs, const std::int32_t* req,
                                           std::int32_t* status);
QUIL_API_EXPORT int QUIL_MMC2K_NsftExit_r(QuilContext ctx, int timeoutMs, std::int32_t* status);
QUIL_API_EXPORT int QUIL_MMC2K_NsftPowerUp_r(QuilContext ctx, int timeoutMs, const C2kNsftPowerUpV1* req,
                                             std::int32_t* status);
QUIL_API_EXPORT int QUIL_MMC2K_NsftSetTxPower_r(QuilContext ctx, int timeoutMs, const C2kNsftTxPowerV1* req,
                                                std::int32_t* status);
QUIL_API_EXPORT int QUIL_MMC2K_NsftGetFer_r(QuilContext ctx, int timeoutMs, const C2kNsftFerReqV1* req,
                                            C2kNsftFerCnfV1* cnf);
QUIL_API_EXPORT int QUIL_MMRf_TadcMeasure_r(QuilContext ctx, int timeoutMs, C2kTadcMeasureReq* req,
                                            std::uint32_t* sum);

// --- Older interface.
QUIL_API_EXPORT int QuilCore_C2K_TxOnOff(QuilContext ctx, int timeoutMs, int on, int rfMode, int band,
                                         std::uint16_t channel);
QUIL_API_EXPORT int QuilCore_C2K_TxSignalMode(QuilContext ctx, int timeoutMs, int on, int mode);
QUIL_API_EXPORT int QuilCore_C2K_TxSetting(QuilContext ctx, int timeoutMs, const C2kTxSetting* req);
QUIL_API_EXPORT int QuilCore_C2K_FreqOffset(QuilContext ctx, int timeoutMs, int on, const std::int32_t* offsetHz);
// The AFC control: mode (RF mode, or 1 for automatic), then five values.
QUIL_API_EXPORT int QuilCore_C2K_AfcControl(QuilContext ctx, int timeoutMs, int mode, int a, int b,
                                            std::uint16_t capId, int c, std::uint16_t afcDac);
QUIL_API_EXPORT int QuilCore_C2K_RxOnOff(QuilContext ctx, int timeoutMs, int on, int rfMode, int pathCode, int band,
                                         std::uint16_t channel);
QUIL_API_EXPORT int QuilCore_C2K_RxSetting(QuilContext ctx, int timeoutMs, int ctrlMode, int rfMode, int pathCode,
                                           int lnaCode, double rxLevel);
QUIL_API_EXPORT int QuilCore_C2K_RssiOnOff(QuilContext ctx, int timeoutMs, int on);
QUIL_API_EXPORT int QuilCore_C2K_RssiRead(QuilContext ctx, int timeoutMs, int one, C2kRssiReport* report);
QUIL_API_EXPORT int QuilCore_C2K_GetPdValue(QuilContext ctx, int timeoutMs, double* value);
QUIL_API_EXPORT int QuilCore_C2K_GetPdValueByMode(QuilContext ctx, int timeoutMs, int evdo, double* value);
QUIL_API_EXPORT int QuilCore_C2K_GetTadc(QuilContext ctx, int timeoutMs, std::uint16_t* adc);
QUIL_API_EXPORT int QuilCore_C2K_GetTadcRfic(QuilContext ctx, int timeoutMs, int rfic, std::uint16_t* adc);
QUIL_API_EXPORT int QUIL_C2K_NsftSetTestMode_r(QuilContext ctx, int timeoutMs);
QUIL_API_EXPORT int QUIL_C2K_PsPower_r(QuilContext ctx, int timeoutMs, int on);
QUIL_API_EXPORT int QUIL_C2K_NsftPowerUp_r(QuilContext ctx, int timeoutMs, int band, std::uint16_t channel,
                                           int walshCode, int radioConfig, int frames, int one);
QUIL_API_EXPORT int QUIL_C2K_NsftGetFer_r(QuilContext ctx, int timeoutMs, std::uint32_t* badFrames,
                                          std::uint32_t* totalFrames);
QUIL_API_EXPORT int QUIL_C2K_NsftTxTrafficChannel_r(QuilContext ctx, int timeoutMs, int radioConfig, int zero,
                                                    double txPowerValue);
QUIL_API_EXPORT int QUIL_C2K_NsftExit_r(QuilContext ctx, int timeoutMs);

QUIL_API_EXPORT int QuilCore_C2K_FhcV1(QuilContext ctx, int timeoutMs, const void* request, void* reply);
QUIL_API_EXPORT int QuilCore_C2K_ReadBsiV1(QuilContext ctx, int timeoutMs, const void* request8, std::uint32_t* value);
QUIL_API_EXPORT int QuilCore_C2K_WriteBsiV1(QuilContext ctx, int timeoutMs, const void* request12);
QUIL_API_EXPORT int QuilCore_C2K_ReadMipiV1(QuilContext ctx, int timeoutMs, const void* request12, std::uint32_t* value);
QUIL_API_EXPORT int QuilCore_C2K_WriteMipiV1(QuilContext ctx, int timeoutMs, const void* request16);
QUIL_API_EXPORT int QUIL_MMRf_StartSelfCal_V2_r(QuilContext ctx, int timeoutMs, const std::uint16_t* request3,
                                                void* reply1032);
QUIL_API_EXPORT int QUIL_MMRf_GetSelfCalDebugInfo_V2_r(QuilContext ctx, int timeoutMs, const std::int32_t* request,
                                                       void* reply16392);

// --- Older interface, debug.
QUIL_API_EXPORT int QuilCore_C2K_Fhc(QuilContext ctx, int timeoutMs, const void* request, void* reply);
QUIL_API_EXPORT int QuilCore_C2K_ReadBsi(QuilContext ctx, int timeoutMs, int selector, std::int32_t address,
                                         std::uint32_t* value);
QUIL_API_EXPORT int QuilCore_C2K_WriteBsi(QuilContext ctx, int timeoutMs, int selector, std::int32_t address,
                                          std::int32_t data);
QUIL_API_EXPORT int QuilCore_C2K_ReadMipi(QuilContext ctx, int timeoutMs, int secondRfic, std::uint8_t port,
                                          std::int32_t usid, std::int32_t address, std::uint32_t* value);
QUIL_API_EXPORT int QuilCore_C2K_WriteMipi(QuilContext ctx, int timeoutMs, int secondRfic, std::uint8_t port,
                                           std::int32_t usid, std::int32_t address, std::int32_t data);
QUIL_API_EXPORT int QuilCore_C2K_StartSelfCal(QuilContext ctx, int timeoutMs, int one, std::int32_t* itemCount);

// --- Both interfaces.
QUIL_API_EXPORT int QuilCore_C2K_ReadBpi(QuilContext ctx, int timeoutMs, const void* request4, std::uint32_t* value);
QUIL_API_EXPORT int QuilCore_C2K_WriteBpi(QuilContext ctx, int timeoutMs, const void* request8);
// The IQ dump of one kind (0 RX, 1 TX, 2 TXK), then the read of its bytes.
QUIL_API_EXPORT int QuilCore_C2K_DumpRxIq(QuilContext ctx, int timeoutMs, const C2kDumpIqReq* req, C2kDumpIqCnf* cnf);
QUIL_API_EXPORT int QuilCore_C2K_DumpTxIq(QuilContext ctx, int timeoutMs, const C2kDumpIqReq* req, C2kDumpIqCnf* cnf);
QUIL_API_EXPORT int QuilCore_C2K_DumpTxkIq(QuilContext ctx, int timeoutMs, const C2kDumpIqReq* req, C2kDumpIqCnf* cnf);
QUIL_API_EXPORT int QuilCore_C2K_ReadIq(QuilContext ctx, int timeoutMs, std::uint32_t address, void* buffer,
                                        std::uint32_t size);
QUIL_API_EXPORT int QuilCore_C2K_GetRxGain(QuilContext ctx, int timeoutMs, const C2kRxGainReq* req,
                                           C2kTestResultRxGain* report);
QUIL_API_EXPORT int QuilCore_C2K_GetTxGain(QuilContext ctx, int timeoutMs, const std::int32_t* rfMode,
                                           C2kTestResultTxGain* report);
// 1 enters the UBIN mode, 0 leaves it.
QUIL_API_EXPORT int QuilCore_C2K_SetUbinMode(QuilContext ctx, int timeoutMs, int enter);

}  // extern "C"
