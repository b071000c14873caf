#pragma once
// The C2K test requests as the command builder fills them from a page's model and the test
// operations read them field by field, and the records the debug page's commands and the FHC
// run hand to the device library unchanged (little-endian, natural alignment, sizes pinned).
#include <cstddef>
#include <cstdint>

// The RX test request (RSSI, RX gain report, the RX pages and their stop).
struct C2kTestCmdRx {
    std::int32_t band;
    std::int32_t channelNumber;
    std::int32_t rfMode;     // 0 1xRTT, 1 EVDO
    std::int32_t rxPath;     // "Main", "Diversity", "Main and Diversity", "Second"
    std::int32_t ctrlMode;
    std::int32_t powerMode;
    std::int32_t lnaMode;
    std::int32_t rxLevel;    // dBm
    std::uint8_t agcFsm;
    std::uint8_t pgaIndex;
    std::uint8_t fixBits;    // 8 digital DC, 4 digital gain, 2 RF DC, 1 RF gain fixed
    std::int32_t digitalGain;  // 1/32 dB
};

// The TX test request (TX test, configuration, gain report, sweep, stop).
struct C2kTestCmdTx {
    std::int32_t band;
    std::int32_t ulFrequency;
    std::int32_t rfMode;
    std::int32_t freqOffsetHz;
    std::uint8_t sigType;      // 0 RF CW tone, 1 BB CW tone, 2 modulation
    std::uint8_t channelType;  // EVDO: 0 pilot
    std::uint8_t radioConfig;
    std::uint8_t channelType1x;
    std::uint8_t rate;
    std::uint16_t txPreamble;
    std::uint8_t paType;
    std::uint8_t ctrlMode;
    std::uint8_t pdLoopEnable;
    std::uint8_t paLevelIndex;
    std::uint8_t paMode;       // 0 high, 1 middle, 2 low
    std::uint8_t vm0;
    std::uint8_t vm1;
    std::uint16_t dc2dc;       // mV
    double antennaPower;       // dBm
    double txPowerValue;       // dBm
    double paGain;             // dB
    double couplerLoss;        // dB
    double startAntennaPower;  // dBm
    double stopAntennaPower;   // dBm
    double step;               // dB
    std::int32_t stepHoldTime; // ms
};

// The AFC test request.
struct C2kTestCmdAfc {
    std::int32_t band;
    std::int32_t ulFrequency;
    std::int32_t freqOffset;  // Hz
    std::int32_t afcDac;
    std::int32_t capId;
    std::int32_t rfMode;
    double txPowerValue;      // dBm
    double paGain;            // dB
};

// The NSFT request.
struct C2kTestCmdNsft {
    std::int32_t band;
    std::int32_t ulFrequency;
    double txPowerValue;
    std::int32_t walshCode;
    std::int32_t radioConfig;  // the configuration number (1 to 5)
    std::int32_t testFrames;
};

// The IQ dump request of the debug page.
struct C2kTestCmdDumpIq {
    std::int32_t rfMode;
    std::int32_t rxPath;
    std::int32_t dumpNode;
    std::int32_t iqNum;
    std::int32_t txDumpSel;
    std::int32_t txNodeSel;
    std::int32_t txkDumpSel;
    std::int32_t txkNodeSel;
};

// The NSFT fetch's frame counts and the frame error rate in percent.
struct C2kNsftFerResult {
    std::uint32_t totalFrames;  // 0
    std::uint32_t badFrames;    // 4
    double fer;                 // 8
};
static_assert(sizeof(C2kNsftFerResult) == 16, "C2kNsftFerResult layout");
static_assert(offsetof(C2kNsftFerResult, fer) == 8, "layout");

// The debug register requests: each read request is the leading part of its write request.
struct C2kTestCmdBsiWrite {
    std::uint16_t bsiId;   // 0
    std::uint8_t rfic;     // 2
    std::uint8_t bsiPath;  // 3: 0 TX path, 1 RX path
    std::int32_t bsiAddr;  // 4
    std::int32_t bsiData;  // 8
};
static_assert(sizeof(C2kTestCmdBsiWrite) == 12, "C2kTestCmdBsiWrite layout");
static_assert(offsetof(C2kTestCmdBsiWrite, rfic) == 2, "layout");
static_assert(offsetof(C2kTestCmdBsiWrite, bsiAddr) == 4, "layout");
static_assert(offsetof(C2kTestCmdBsiWrite, bsiData) == 8, "layout");
struct C2kTestCmdBsiRead {
    std::uint16_t bsiId;
    std::uint8_t rfic;
    std::uint8_t bsiPath;
    std::int32_t bsiAddr;
};
static_assert(sizeof(C2kTestCmdBsiRead) == 8, "C2kTestCmdBsiRead layout");

struct C2kTestCmdMipiWrite {
    std::uint16_t mipiPort;  // 0
    std::uint16_t rfic;      // 2
    std::int32_t mipiUsid;   // 4
    std::int32_t mipiAddr;   // 8
    std::int32_t mipiData;   // 12
};
static_assert(sizeof(C2kTestCmdMipiWrite) == 16, "C2kTestCmdMipiWrite layout");
static_assert(offsetof(C2kTestCmdMipiWrite, mipiUsid) == 4, "layout");
static_assert(offsetof(C2kTestCmdMipiWrite, mipiData) == 12, "layout");
struct C2kTestCmdMipiRead {
    std::uint16_t mipiPort;
    std::uint16_t rfic;
    std::int32_t mipiUsid;
    std::int32_t mipiAddr;
};
static_assert(sizeof(C2kTestCmdMipiRead) == 12, "C2kTestCmdMipiRead layout");

struct C2kTestCmdBpiWrite {
    std::int32_t rfMode;   // 0
    std::int32_t bpiData;  // 4
};
static_assert(sizeof(C2kTestCmdBpiWrite) == 8, "C2kTestCmdBpiWrite layout");
struct C2kTestCmdBpiRead {
    std::int32_t rfMode;
};
static_assert(sizeof(C2kTestCmdBpiRead) == 4, "C2kTestCmdBpiRead layout");

// One PA level of the TX data (24 bytes).
struct C2kTxPaLevel {
    std::uint8_t paMode;         // 0: 0 high, 1 middle, 2 low
    std::uint8_t reserved1;      // 1
    std::int16_t pRf;            // 2
    std::uint8_t reserved4[4];   // 4
    double paGain;               // 8
    std::uint8_t vm0;            // 16
    std::uint8_t vm1;            // 17
    std::uint16_t dc2dcLevel;    // 18
    std::uint8_t reserved20[4];  // 20
};
static_assert(sizeof(C2kTxPaLevel) == 24, "C2kTxPaLevel layout");
static_assert(offsetof(C2kTxPaLevel, paGain) == 8, "layout");
static_assert(offsetof(C2kTxPaLevel, vm0) == 16, "layout");
static_assert(offsetof(C2kTxPaLevel, dc2dcLevel) == 18, "layout");

// The FHC run configuration (432 bytes).
struct C2kTestFhcConfig {
    std::int32_t band;             // 0
    std::int32_t rfMode;           // 4
    std::int32_t stepLength;       // 8: ms
    std::int32_t retuneLength;     // 12: ms
    std::int32_t rxDelay;          // 16: us
    std::int16_t txFreq[16];       // 20
    std::int16_t rxFreq[16];       // 52
    std::int32_t paControlLevel;   // 84
    C2kTxPaLevel paLevel[8];       // 88
    double couplerLoss[8];         // 280
    std::int32_t rxPowerStep;      // 344
    std::uint8_t lowPowerMode[8];  // 348
    std::uint8_t lnaMode[8];       // 356
    std::uint8_t reserved364[4];   // 364
    double rxPower[8];             // 368
};
static_assert(sizeof(C2kTestFhcConfig) == 432, "C2kTestFhcConfig layout");
static_assert(offsetof(C2kTestFhcConfig, txFreq) == 20, "layout");
static_assert(offsetof(C2kTestFhcConfig, rxFreq) == 52, "layout");
static_assert(offsetof(C2kTestFhcConfig, paControlLevel) == 84, "layout");
static_assert(offsetof(C2kTestFhcConfig, paLevel) == 88, "layout");
static_assert(offsetof(C2kTestFhcConfig, couplerLoss) == 280, "layout");
static_assert(offsetof(C2kTestFhcConfig, rxPowerStep) == 344, "layout");
static_assert(offsetof(C2kTestFhcConfig, lowPowerMode) == 348, "layout");
static_assert(offsetof(C2kTestFhcConfig, lnaMode) == 356, "layout");
static_assert(offsetof(C2kTestFhcConfig, rxPower) == 368, "layout");

// The FHC run's result: rssi[c][s] at 64 c + 8 s, pd[c][s] at 2048 + 64 c + 8 s (channel c,
// RX power step s).
struct C2kTestFhcResult {
    double rssi[16][8];             // 0
    std::uint8_t reserved1024[1024];  // 1024
    double pd[16][8];               // 2048
};
static_assert(sizeof(C2kTestFhcResult) == 3072, "C2kTestFhcResult layout");
static_assert(offsetof(C2kTestFhcResult, pd) == 2048, "layout");

// MIPI control words: one row of five address/data pairs.
struct C2kMipiCwRow {
    std::uint16_t cw1Addr;  // 0
    std::uint16_t cw1Data;  // 2
    std::uint16_t cw2Addr;  // 4
    std::uint16_t cw2Data;  // 6
    std::uint16_t cw3Addr;  // 8
    std::uint16_t cw3Data;  // 10
    std::uint16_t cw4Addr;  // 12
    std::uint16_t cw4Data;  // 14
    std::uint16_t cw5Addr;  // 16
    std::uint16_t cw5Data;  // 18
};
static_assert(sizeof(C2kMipiCwRow) == 20, "C2kMipiCwRow layout");
static_assert(offsetof(C2kMipiCwRow, cw5Data) == 18, "layout");

struct C2kMipiTable {
    std::uint16_t freq;     // 0
    std::uint16_t usid;     // 2
    C2kMipiCwRow row[8];    // 4, 4 + 20 n
};
static_assert(sizeof(C2kMipiTable) == 164, "C2kMipiTable layout");
static_assert(offsetof(C2kMipiTable, row) == 4, "layout");

enum : int {
    C2K_MIPI_SECTIONS = 4,      // MIPI 1xRTT, MIPI EVDO, DPD MIPI 1xRTT, DPD MIPI EVDO
    C2K_MIPI_TABLES = 5,        // per section: the page's table selector
    C2K_MIPI_RECORDS = 5,       // BAND_A to BAND_E
    C2K_MIPI_SECTION_BYTES = 820,
};

// One band's MIPI data: section s at 820 s, table n at +164 n.
struct C2kTestResultMIPIData {
    C2kMipiTable section[C2K_MIPI_SECTIONS][C2K_MIPI_TABLES];
};
static_assert(sizeof(C2kTestResultMIPIData) == 3280, "C2kTestResultMIPIData layout");
static_assert(sizeof(C2kMipiTable) * C2K_MIPI_TABLES == C2K_MIPI_SECTION_BYTES, "section layout");
