#pragma once
// Instrument library (QUILInstrumentLibrary_*), as the suite uses it: the names of the testers
// the library can drive and which radio access technologies each serves; and the instrument
// instances the script module drives (initialise, connect, LTE ET tuning and GC search, RF port
// mapping, cable loss, WCDMA AFC presetting, waveform cell id) with their records.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "QuilPlatformExport.h"

extern "C" {

// Result codes of the instrument library (0 = success).
enum QuilInstrResult : int {
    QUIL_INSTR_OK = 0,
    QUIL_INSTR_ERROR = 1,
    QUIL_INSTR_INVALID_ARGUMENT = 2,
    QUIL_INSTR_BUFFER_TOO_SMALL = 3,
    QUIL_INSTR_NOT_INITIALISED = 4,  // the instance was not created and initialised
    QUIL_INSTR_NOT_CONNECTED = 5,    // the instance is not connected to its instrument
    QUIL_INSTR_NO_MEASUREMENT = 6,   // a fetch without the measurement's initial call
};

enum : int {
    QUIL_INSTR_TESTER_COUNT = 17,   // tester indices 0 .. 16
    QUIL_INSTR_RAT_COUNT = 6,       // RAT indices 0 .. 5
    QUIL_INSTR_NAME_CAPACITY = 64,  // bytes of a tester name, terminator included
};

// RAT indices of the support query.
enum QuilInstrRat : std::int32_t {
    QUIL_INSTR_RAT_GSM = 0,
    QUIL_INSTR_RAT_WCDMA = 1,
    QUIL_INSTR_RAT_TDSCDMA = 2,
    QUIL_INSTR_RAT_LTE = 3,
    QUIL_INSTR_RAT_C2K = 4,
    QUIL_INSTR_RAT_NR = 5,
};

// The name of tester index (UTF-8, NUL-terminated) into name, capacity bytes. An index without a
// tester gives an empty name and 0; an index outside 0 .. 16 gives QUIL_INSTR_INVALID_ARGUMENT
// and an empty name.
QUIL_API_EXPORT int QUILInstrumentLibrary_GetTesterName(std::int32_t testerIndex, char* name, std::int32_t capacity);

// Whether tester index can calibrate (*calSupported) and test (*testSupported) RAT index; each
// flag is 0 or 1. Indices out of range give QUIL_INSTR_INVALID_ARGUMENT and both flags 0.
QUIL_API_EXPORT int QUILInstrumentLibrary_GetTesterSupport(std::int32_t testerIndex, std::int32_t ratIndex,
                                                           std::int32_t* calSupported, std::int32_t* testSupported);

// --- Instrument instances ------------------------------------------------------------------

enum : int {
    QUIL_INSTR_INSTANCE_COUNT = 64,  // instance numbers 0 .. 63
    QUIL_INSTR_INIT_RECORD_SIZE = 84,
    QUIL_INSTR_AFC_RECORD_SIZE = 16,
    QUIL_INSTR_LOGICAL_PORTS = 8,    // logical RF ports 0 .. 7
};

// Measure items of the ET records.
enum QuilInstrMeasureItem : std::uint16_t {
    QUIL_INSTR_MEASURE_ACP = 256,
    QUIL_INSTR_MEASURE_SEM = 512,
    QUIL_INSTR_MEASURE_EVM = 2048,
};

// The library reports through the message callback (context, printf format, arguments) and asks
// the idle callback while it works; each answers 0.
typedef int (*QuilInstrMessageCallback)(void* context, const char* format, va_list args);
typedef int (*QuilInstrIdleCallback)();

#pragma pack(push, 1)

// The initialisation record: 84 bytes of 32-bit fields as the instrument takes them, then the
// configuration file text and the two callbacks. The three 32-bit slots that hold them on a
// 32-bit system stay 0; the pointers follow the record in the same order.
struct QuilInstrInitRecord {
    std::uint32_t reserved0;             // 0
    std::uint32_t configFileSlot;        // 4
    std::int32_t deviceType;             // 8: tester index of GSM (and C2K)
    std::uint8_t initGge;                // 12
    std::uint8_t reserved13[3];
    std::int32_t deviceWcdma;            // 16
    std::uint8_t initWcdma;              // 20
    std::uint8_t reserved21[3];
    std::int32_t deviceTdscdma;          // 24
    std::uint8_t initTdscdma;            // 28
    std::uint8_t reserved29[3];
    std::int32_t deviceLte;              // 32
    std::uint8_t initLte;                // 36
    std::uint8_t reserved37[3];
    std::uint8_t reserved40[12];         // 40
    std::uint8_t initC2k;                // 52
    std::uint8_t reserved53[3];
    std::uint8_t reserved56[20];         // 56
    std::uint32_t messageCallbackSlot;   // 76
    std::uint32_t idleCallbackSlot;      // 80
    const char* configFile;              // 84: UTF-8, valid during the call
    QuilInstrMessageCallback messageCallback;
    QuilInstrIdleCallback idleCallback;
};

// An LTE ET tuning or GC search request.
struct QuilInstrEtRecord {
    std::uint16_t measureItem;    // 0
    std::uint16_t reserved2;
    std::uint8_t carrierCount;    // 4: 1 or 2
    std::uint8_t reserved5;
    std::uint16_t band;           // 6
    std::uint16_t ulFrequency[2]; // 8
    std::int32_t ulBandWidth[2];  // 12
    std::uint8_t ulRbLength[2];   // 20
    std::uint16_t dlFrequency;    // 22
    std::uint8_t isEdgeRbLeft;    // 24
    std::uint8_t reserved25[3];
    float targetPower;            // 28
    std::uint8_t enableTestCca;   // 32
    std::uint8_t reserved33[3];
};

struct QuilInstrSemRecord {
    std::int8_t pass;                 // 0
    std::uint8_t reserved1[7];
    double absPeakPowerLower[4];      // 8
    double absPeakPowerUpper[4];      // 40
    double deltaLimitLower[4];        // 72
    double deltaLimitUpper[4];        // 104
};

struct QuilInstrAcpRecord {
    double carrierPower;              // 0
    double relLowPowerEutra;          // 8
    double relUpperPowerEutra;        // 16
    double relLowPowerUtra1;          // 24
    double relUpperPowerUtra1;        // 32
    double relLowPowerUtra2;          // 40
    double relUpperPowerUtra2;        // 48
};

struct QuilInstrEvmRecord {
    double rmsEvm;                    // 0
    double freqErrorPpm;              // 8
    double magnitudeError;            // 16
    double phaseErrorDeg;             // 24
    double iqOffsetDb;                // 32
};

// The measurement area of the result buffers: one of the three records.
union QuilInstrMeasurement {
    QuilInstrSemRecord sem;
    QuilInstrAcpRecord acp;
    QuilInstrEvmRecord evm;
    std::uint8_t bytes[136];
};

// The ET tuning result buffer: the caller sets the measure item, the library the rest.
struct QuilInstrEtTuningResult {
    std::uint16_t measureItem;        // 0
    std::uint8_t carrierCount;        // 2
    std::uint8_t reserved3[5];
    QuilInstrMeasurement measurement; // 8
};

struct QuilInstrGcPresettingRecord {
    std::uint16_t value;              // 0
    std::uint16_t reserved2;
    std::uint32_t reserved4;          // 4: 0
    std::uint8_t first;               // 8: 0 or 1
    std::uint8_t second;              // 9: 0 or 1
    std::uint8_t reserved10[2];
};

struct QuilInstrAfcRecord {
    std::uint32_t channel;            // 0: downlink channel number
    std::uint32_t reserved4;
    double power;                     // 8: cell power in dBm
};

struct QuilInstrCellIdRecord {
    std::uint16_t band;               // 0
    std::uint8_t waveform;            // 2: waveform index
    std::uint8_t reserved3;           // 3: 0
};

#pragma pack(pop)

static_assert(offsetof(QuilInstrInitRecord, configFileSlot) == 4 && offsetof(QuilInstrInitRecord, deviceType) == 8 &&
                  offsetof(QuilInstrInitRecord, initGge) == 12 && offsetof(QuilInstrInitRecord, deviceWcdma) == 16 &&
                  offsetof(QuilInstrInitRecord, initWcdma) == 20 && offsetof(QuilInstrInitRecord, deviceTdscdma) == 24 &&
                  offsetof(QuilInstrInitRecord, initTdscdma) == 28 && offsetof(QuilInstrInitRecord, deviceLte) == 32 &&
                  offsetof(QuilInstrInitRecord, initLte) == 36 && offsetof(QuilInstrInitRecord, reserved40) == 40 &&
                  offsetof(QuilInstrInitRecord, initC2k) == 52 && offsetof(QuilInstrInitRecord, reserved56) == 56 &&
                  offsetof(QuilInstrInitRecord, messageCallbackSlot) == 76 &&
                  offsetof(QuilInstrInitRecord, idleCallbackSlot) == 80 &&
                  offsetof(QuilInstrInitRecord, configFile) == QUIL_INSTR_INIT_RECORD_SIZE,
              "initialisation record layout");
static_assert(sizeof(QuilInstrInitRecord) == QUIL_INSTR_INIT_RECORD_SIZE + 3 * sizeof(void*), "initialisation record size");
static_assert(sizeof(QuilInstrEtRecord) == 36 && offsetof(QuilInstrEtRecord, carrierCount) == 4 &&
                  offsetof(QuilInstrEtRecord, band) == 6 && offsetof(QuilInstrEtRecord, ulFrequency) == 8 &&
                  offsetof(QuilInstrEtRecord, ulBandWidth) == 12 && offsetof(QuilInstrEtRecord, ulRbLength) == 20 &&
                  offsetof(QuilInstrEtRecord, dlFrequency) == 22 && offsetof(QuilInstrEtRecord, isEdgeRbLeft) == 24 &&
                  offsetof(QuilInstrEtRecord, targetPower) == 28 && offsetof(QuilInstrEtRecord, enableTestCca) == 32,
              "ET record layout");
static_assert(sizeof(QuilInstrSemRecord) == 136 && offsetof(QuilInstrSemRecord, absPeakPowerLower) == 8 &&
                  offsetof(QuilInstrSemRecord, absPeakPowerUpper) == 40 &&
                  offsetof(QuilInstrSemRecord, deltaLimitLower) == 72 &&
                  offsetof(QuilInstrSemRecord, deltaLimitUpper) == 104,
              "SEM record layout");
static_assert(sizeof(QuilInstrAcpRecord) == 56 && offsetof(QuilInstrAcpRecord, relUpperPowerUtra2) == 48, "ACP record");
static_assert(sizeof(QuilInstrEvmRecord) == 40 && offsetof(QuilInstrEvmRecord, iqOffsetDb) == 32, "EVM record");
static_assert(sizeof(QuilInstrMeasurement) == 136, "measurement area");
static_assert(sizeof(QuilInstrEtTuningResult) == 144 && offsetof(QuilInstrEtTuningResult, carrierCount) == 2 &&
                  offsetof(QuilInstrEtTuningResult, measurement) == 8,
              "tuning result buffer");
static_assert(sizeof(QuilInstrGcPresettingRecord) == 12 && offsetof(QuilInstrGcPresettingRecord, reserved4) == 4 &&
                  offsetof(QuilInstrGcPresettingRecord, first) == 8 && offsetof(QuilInstrGcPresettingRecord, second) == 9,
              "presetting record");
static_assert(sizeof(QuilInstrAfcRecord) == QUIL_INSTR_AFC_RECORD_SIZE && offsetof(QuilInstrAfcRecord, power) == 8,
              "AFC record");
static_assert(sizeof(QuilInstrCellIdRecord) == 4 && offsetof(QuilInstrCellIdRecord, waveform) == 2, "cell-id record");

// Creates instance 0 .. 63 afresh (not initialised, not connected). (Ordinal 17.)
QUIL_API_EXPORT int QUILInstrumentLibrary_CreateInstance(std::int32_t instance);
// Initialises a created instance; size is QUIL_INSTR_INIT_RECORD_SIZE. Each RAT to initialise
// needs a tester (its device index) that serves it. Reports through the message callback.
// (Ordinal 12.)
QUIL_API_EXPORT int QUILInstrumentLibrary_Initialize(std::int32_t instance, const QuilInstrInitRecord* record,
                                                     std::int32_t size);
// Connects (ordinal 10) and disconnects (ordinal 11) an initialised instance.
QUIL_API_EXPORT int QUILInstrumentLibrary_Connect(std::int32_t instance);
QUIL_API_EXPORT int QUILInstrumentLibrary_Disconnect(std::int32_t instance);

// The calls below need a connected instance.
// WCDMA AFC presetting (ordinal 3040); size is QUIL_INSTR_AFC_RECORD_SIZE.
QUIL_API_EXPORT int QUILInstrumentLibrary_WcdmaAfcPresetting(std::int32_t instance, const QuilInstrAfcRecord* record,
                                                             std::int32_t size);
// Maps logical RF port 0 .. 7 to an instrument port for both directions (ordinal 7095).
QUIL_API_EXPORT int QUILInstrumentLibrary_LteSwitchRfPortEx(std::int32_t instance, std::uint32_t logicalPort,
                                                            std::uint32_t instrumentPort);
// The instrument port of a logical port, direction 0 (TX) or 1 (RX); a failure answers the
// negated result code (ordinal 7096).
QUIL_API_EXPORT int QUILInstrumentLibrary_LteGetRfPortMapping(std::int32_t instance, std::uint32_t logicalPort,
                                                              std::uint32_t direction);
// The cable loss of an instrument port in 0.01 dB for direction 0 (TX) or 1 (RX) (ordinal 7097).
QUIL_API_EXPORT int QUILInstrumentLibrary_LteConfigCableLossEx(std::int32_t instance, std::uint32_t instrumentPort,
                                                               std::uint32_t lossCentiDb, std::uint8_t direction);
// ET tuning: the initial call (ordinal 7111) and the fetch of its result (ordinal 7113).
QUIL_API_EXPORT int QUILInstrumentLibrary_LteInitEtTuning(std::int32_t instance, const QuilInstrEtRecord* record);
QUIL_API_EXPORT int QUILInstrumentLibrary_LteFetchEtTuningResult(std::int32_t instance, const QuilInstrEtRecord* record,
                                                                 QuilInstrEtTuningResult* result);
// ET GC search: presetting (ordinal 7115), the initial call (ordinal 7117) and the fetch
// (ordinal 7119).
QUIL_API_EXPORT int QUILInstrumentLibrary_LteEtGcSearchPresetting(std::int32_t instance,
                                                                  const QuilInstrGcPresettingRecord* record);
QUIL_API_EXPORT int QUILInstrumentLibrary_LteInitEtGcSearch(std::int32_t instance, const QuilInstrEtRecord* record);
QUIL_API_EXPORT int QUILInstrumentLibrary_LteFetchEtGcSearchResult(std::int32_t instance, const QuilInstrEtRecord* record,
                                                                   QuilInstrMeasurement* result);
// The cell id of a waveform (ordinal 7129).
QUIL_API_EXPORT int QUILInstrumentLibrary_LteGetWaveformCellId(std::int32_t instance, const QuilInstrCellIdRecord* record,
                                                               std::uint8_t* cellId);

}  // extern "C"
