#pragma once
// Instrument library (QUILInstrumentLibrary_*), as the suite uses it: the names of the testers
// the library can drive and which radio access technologies each serves.
#include <cstdint>

#include "QuilPlatformExport.h"

extern "C" {

// Result codes of the instrument library (0 = success).
enum QuilInstrResult : int {
    QUIL_INSTR_OK = 0,
    QUIL_INSTR_ERROR = 1,
    QUIL_INSTR_INVALID_ARGUMENT = 2,
    QUIL_INSTR_BUFFER_TOO_SMALL = 3,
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

}  // extern "C"
