#pragma once
// Device command library: NVRAM records of the target, the NVRAM database the tool works with,
// and the target's calibration-data integrity recording.
//
// Records are addressed by LID name and record index (1 for the first record of a LID). The
// database functions take no connection context and no time-out: they answer from the NVRAM
// database that belongs to the connected target's active modem. Record and recording calls
// reach the target: connection context first, then the time-out in milliseconds.
//
// Every function returns 0 for success; other values are QuilCoreResult codes (QuilCore.h),
// whose texts QuilCore_GetErrorText gives. After a failure no output is written.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCore.h"
#include "QuilPlatformExport.h"

extern "C" {

// Result type of every device-library call (0 = success).
typedef int QUIL_RESULT;

enum : int {
    // Longest LID name the record requests carry, terminator included.
    QUIL_NVRAM_LID_NAME_CAPACITY = 128,
    // Largest record a device accepts in one transfer.
    QUIL_NVRAM_MAX_RECORD_SIZE = 65535,
};

#pragma pack(push, 1)

// Request of a record read (132 bytes).
struct QUIL_NVRAM_READ_REQ {
    char lid[QUIL_NVRAM_LID_NAME_CAPACITY];  // 0: NUL-terminated LID name
    std::uint16_t recordIndex;               // 128: 1-based
    std::uint16_t reserved;                  // 130: 0
};
static_assert(sizeof(QUIL_NVRAM_READ_REQ) == 132, "QUIL_NVRAM_READ_REQ layout");
static_assert(offsetof(QUIL_NVRAM_READ_REQ, recordIndex) == 128, "layout");

// Reply of a record read (8 bytes). The record bytes go to the buffer handed beside it.
struct QUIL_NVRAM_READ_CNF {
    std::int32_t bufferSize;  // 0: in: room of the buffer in bytes
    std::int32_t recordSize;  // 4: out: bytes of the record (== the LID's record size)
};
static_assert(sizeof(QUIL_NVRAM_READ_CNF) == 8, "QUIL_NVRAM_READ_CNF layout");

// Request of a record write (136 bytes). The record bytes travel in the buffer handed beside it.
struct QUIL_NVRAM_WRITE_REQ {
    char lid[QUIL_NVRAM_LID_NAME_CAPACITY];  // 0
    std::uint16_t recordIndex;               // 128: 1-based
    std::uint16_t reserved;                  // 130: 0
    std::int32_t recordSize;                 // 132: must equal the LID's record size
};
static_assert(sizeof(QUIL_NVRAM_WRITE_REQ) == 136, "QUIL_NVRAM_WRITE_REQ layout");
static_assert(offsetof(QUIL_NVRAM_WRITE_REQ, recordSize) == 132, "layout");

// Record of the multi-RAT post-download command (8 bytes, sent zeroed).
struct QUIL_MMRF_POST_DOWNLOAD_CNF {
    std::uint32_t status;    // 0
    std::uint32_t reserved;  // 4
};
static_assert(sizeof(QUIL_MMRF_POST_DOWNLOAD_CNF) == 8, "QUIL_MMRF_POST_DOWNLOAD_CNF layout");

#pragma pack(pop)

// --- NVRAM records of the active modem (not a C2K modem).
// QUIL_CORE_NOT_FOUND: the database has no such LID; QUIL_CORE_INVALID_ARGUMENT: record index
// 0 or beyond the LID's record count, or a write whose size is not the record size;
// QUIL_CORE_BUFFER_TOO_SMALL: a read buffer smaller than the record; QUIL_CORE_NOT_SUPPORTED:
// the active modem is a C2K modem (use the C2K calls).
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_Read_r(QuilContext ctx, int timeoutMs, const QUIL_NVRAM_READ_REQ* req,
                                                   QUIL_NVRAM_READ_CNF* cnf, std::uint8_t* buffer);
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_Write_r(QuilContext ctx, int timeoutMs, const QUIL_NVRAM_WRITE_REQ* req,
                                                    const std::uint8_t* buffer);

// --- NVRAM records of an active C2K modem (same checks; QUIL_CORE_NOT_SUPPORTED on any other
// modem). A read needs size >= the record size, a write size == the record size.
QUIL_API_EXPORT QUIL_RESULT QuilCore_C2K_NVRAM_Read_r(QuilContext ctx, int timeoutMs, const char* lid,
                                                       std::uint16_t recordIndex, std::uint8_t* buffer,
                                                       std::int32_t size);
QUIL_API_EXPORT QUIL_RESULT QuilCore_C2K_NVRAM_Write_r(QuilContext ctx, int timeoutMs, const char* lid,
                                                        std::uint16_t recordIndex, const std::uint8_t* buffer,
                                                        std::int32_t size);

// --- NVRAM database (no context, no time-out). QUIL_CORE_DB_NOT_LOADED when the target asks for
// a loaded database and none is loaded for the active modem, or when no target is connected.
// Record count of a LID; non-zero when the database does not hold it.
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_GetRecNum(const char* lid, int* count);
// Record size of a LID in bytes.
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_GetRecLen(const char* lid, int* size);
// 0 when the database holds the LID.
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_FindLid(const char* lid);
// Whether a LID has a field (0 when answered; *exists tells).
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_HasField(const char* lid, const char* field, bool* exists);
// Per-LID readiness check before record-type compositions: 0 when the database's description
// of the LID can be used to compose its records.
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_CheckLid(const char* lid);
// One field of a record buffer. field is the database's name: an array element is the array's
// name followed by "[index]", a structure member "struct.member". bufferSize must equal the
// LID's record size; valueSize must not exceed the field's size (a smaller value is widened
// into the field: sign-extended for signed integer types; a smaller read takes the field's low
// bytes). A field that would lie outside the buffer is refused (QUIL_CORE_INVALID_ARGUMENT).
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_WriteField(const char* lid, const char* field, std::uint8_t* buffer,
                                                       int bufferSize, const void* value, int valueSize);
QUIL_API_EXPORT QUIL_RESULT QuilCore_NVRAM_ReadField(const char* lid, const char* field, const std::uint8_t* buffer,
                                                      int bufferSize, void* value, int valueSize);

// --- Calibration-data integrity recording. The target records which calibration data are
// written between a start and a stop. A second start while recording, or a stop without a
// start, fails with QUIL_CORE_ERROR. Probe each name with QuilCore_IsFunctionSupported first.
// stopStatus receives the number of records written during the session (may be null).
QUIL_API_EXPORT QUIL_RESULT QUIL_MISC_CalDataIntegrity_StartRec_Ex_r(QuilContext ctx, int timeoutMs);
QUIL_API_EXPORT QUIL_RESULT QUIL_MISC_CalDataIntegrity_StartRec_r(QuilContext ctx, int timeoutMs);
QUIL_API_EXPORT QUIL_RESULT QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(QuilContext ctx, int timeoutMs,
                                                                    std::uint32_t* stopStatus);
QUIL_API_EXPORT QUIL_RESULT QUIL_MISC_CalDataIntegrity_StopRec_r(QuilContext ctx, int timeoutMs,
                                                                 std::uint32_t* stopStatus);

// --- RF chip names, for the "RF Chip ID" entries of calibration-data files: the library's name
// of an RF chip id of each RAT. Never null, valid for the process's lifetime; id 0 (no chip
// reported) gives "UNKNOWN".
QUIL_API_EXPORT const char* QuilCore_GetGsmRfChipName(std::uint32_t rfId);
QUIL_API_EXPORT const char* QuilCore_GetWcdmaRfChipName(std::uint32_t rfId);
QUIL_API_EXPORT const char* QuilCore_GetLteRfChipName(std::uint32_t rfId);
QUIL_API_EXPORT const char* QuilCore_GetNrRfChipName(QuilContext ctx, std::uint32_t rfId);

// --- Multi-RAT post-download command: the target applies the calibration data written since the
// last one. cnf must not be null.
QUIL_API_EXPORT QUIL_RESULT QuilCore_MMRF_PostDownload_r(QuilContext ctx, int timeoutMs,
                                                         QUIL_MMRF_POST_DOWNLOAD_CNF* cnf);

// --- NVRAM database nodes: the database's view of every LID as a tree of fields, for tools
// that show, change, export and import whole records by field name (no context, no time-out).
//
// Handles: a database handle comes from QuilCore_NvDb_Open and lives until QuilCore_NvDb_Release;
// a LID handle from QuilCore_NvDb_OpenLid until QuilCore_NvDb_CloseLid (a LID handle stays
// usable after its database was released, so a tree may be cleared in any order). Nodes belong
// to their LID handle: each record has its own tree (with its own modified marks and
// alternative choices), built on first use and freed by QuilCore_NvDb_CloseLid.
//
// Node kinds and their texts:
// - structure: children are its members; type text "struct", value text "struct".
// - array: children are its elements, named "name[i]"; type text "array", value text
//   "array [<count>]" (an array of char is a string leaf, an array of bytes a bytes leaf).
// - union: one child, the chosen alternative (a structure named after it); type text "union",
//   value text the chosen alternative's name. Setting the union's value to another alternative's
//   name switches it (the record bytes stay as they are: the alternatives overlay each other).
// - leaf: type texts "uint8", "int8", "uint16", "int16", "uint32", "int32", "uint64", "int64"
//   (decimal; "0x" hexadecimal is accepted when setting), "float", "double" (shortest text that
//   reads back to the same value; "nan", "inf", "-inf"), "char" and "string" (the characters up
//   to the last non-NUL byte; a backslash doubled, bytes outside printable ASCII as "\xHH"), "bytes"
//   (two hexadecimal digits per byte, separated by blanks; setting needs every byte), and
//   "enum <base type>" (the enumerator's name, or the decimal value when no name has it;
//   setting takes a name or a number of the base type). A text that does not fit the field is
//   refused and leaves the buffer untouched.
// Record buffers handed to these calls hold the LID's record size in bytes; a null buffer stands
// for the content of a record never written (value text) or for "check only" (set value).
struct QuilNvDbObject;
struct QuilNvLidObject;
struct QuilNvNodeObject;
typedef QuilNvDbObject* QUIL_NVDB;
typedef QuilNvLidObject* QUIL_NVLID;
typedef QuilNvNodeObject* QUIL_NVNODE;

// Opens the NVRAM database of a loaded modem database: dbStatus is the non-zero status that
// QuilCore_LoadModemDatabase gave for the active modem and image of the live connection. Null
// when no such database is loaded (0, a stale status, another modem's database, no connection).
QUIL_API_EXPORT QUIL_NVDB QuilCore_NvDb_Open(int dbStatus);
// Frees the handle and sets *db to null; a null handle is ignored.
QUIL_API_EXPORT void QuilCore_NvDb_Release(QUIL_NVDB* db);
// Non-zero while the database is usable: its connection is live and the modem database it was
// opened from is still the loaded one.
QUIL_API_EXPORT int QuilCore_NvDb_IsValid(QUIL_NVDB db);

// LIDs in database order: sections in the database's order, LIDs by name within a section.
// Each call gives the next LID name (valid while the handle lives) and its LID number; null after
// the last, and the next call starts again from the first.
QUIL_API_EXPORT const char* QuilCore_NvDb_NextLid(QUIL_NVDB db, int* lidNumber);
QUIL_API_EXPORT void QuilCore_NvDb_RewindLids(QUIL_NVDB db);
// The same LIDs by section. Texts stay valid while the handle lives; null/0 for bad indices.
QUIL_API_EXPORT int QuilCore_NvDb_GetSectionCount(QUIL_NVDB db);
QUIL_API_EXPORT const char* QuilCore_NvDb_GetSectionName(QUIL_NVDB db, int section);
QUIL_API_EXPORT int QuilCore_NvDb_GetSectionLidCount(QUIL_NVDB db, int section);
QUIL_API_EXPORT const char* QuilCore_NvDb_GetSectionLid(QUIL_NVDB db, int section, int index, int* lidNumber);

// Opens a LID of the database; null when the database does not hold it.
QUIL_API_EXPORT QUIL_NVLID QuilCore_NvDb_OpenLid(QUIL_NVDB db, const char* lidName);
QUIL_API_EXPORT void QuilCore_NvDb_CloseLid(QUIL_NVLID lid);
QUIL_API_EXPORT int QuilCore_NvDb_GetRecordSize(QUIL_NVLID lid);
QUIL_API_EXPORT int QuilCore_NvDb_GetRecordCount(QUIL_NVLID lid);
// Root (a structure) of the field tree of record recordIndex, counted from 0; null when out of
// range.
QUIL_API_EXPORT QUIL_NVNODE QuilCore_NvDb_GetRecordRoot(QUIL_NVLID lid, int recordIndex);

QUIL_API_EXPORT int QuilCore_NvDb_GetChildCount(QUIL_NVNODE node);
QUIL_API_EXPORT QUIL_NVNODE QuilCore_NvDb_GetChild(QUIL_NVNODE node, int index);
// Names, type texts and alternative names stay valid while the node's LID handle is open.
QUIL_API_EXPORT const char* QuilCore_NvDb_GetNodeName(QUIL_NVNODE node);
QUIL_API_EXPORT const char* QuilCore_NvDb_GetTypeText(QUIL_NVDB db, QUIL_NVNODE node);
// Bytes the node covers in the record.
QUIL_API_EXPORT int QuilCore_NvDb_GetNodeSize(QUIL_NVDB db, QUIL_NVNODE node);
// The names a node can be switched among: a union's alternatives, an enum's enumerators.
QUIL_API_EXPORT int QuilCore_NvDb_GetAlternativeCount(QUIL_NVNODE node);
QUIL_API_EXPORT const char* QuilCore_NvDb_GetAlternativeName(QUIL_NVNODE node, int index);
// The node's value text in the record buffer. The text stays valid until the next value-text
// call with the same database handle; an empty text for a node of another database.
QUIL_API_EXPORT const char* QuilCore_NvDb_GetValueText(QUIL_NVDB db, QUIL_NVNODE node, const std::uint8_t* buffer);
// Sets the node from text: a leaf's bytes in the buffer, a union's alternative. Non-zero when the
// text was accepted. *structureChanged (may be null) is set to 1 when the node's subtree changed
// (an alternative switch: child nodes handed out before stay valid but are no longer children),
// else 0.
QUIL_API_EXPORT int QuilCore_NvDb_SetValue(std::uint8_t* buffer, std::uint8_t* structureChanged, QUIL_NVDB db,
                                           QUIL_NVNODE node, const char* text);
// Modified marks of a record's nodes (recordIndex from 0, the node of that record's tree).
QUIL_API_EXPORT int QuilCore_NvDb_GetModifiedMark(QUIL_NVLID lid, int recordIndex, QUIL_NVNODE node);
QUIL_API_EXPORT void QuilCore_NvDb_SetModifiedMark(QUIL_NVLID lid, int recordIndex, QUIL_NVNODE node, int mark);

}  // extern "C"
