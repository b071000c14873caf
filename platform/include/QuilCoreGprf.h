#pragma once
// Device command library: the modem message database and the general-purpose RF request.
//
// The message database describes the messages a tool may send to the modem: enumerations (the
// message IDs of "FT_MESSAGE_ID", the command types of each request) and message structures
// with their field trees. A tool opens it from the database token the host hands it (the
// status QuilCore_LoadModemDatabase gave for the active modem and image, the same token
// QuilCore_NvDb_Open takes), asks for structures by name and shows and edits their fields in
// its own buffers. The handles are those of the NVRAM database nodes (QuilCoreNvram.h): a
// structure is opened like a LID of one record, and its fields are that record's nodes, with
// their display formats (QuilCoreNvramView.h) and modified marks.
//
// Field kinds (QuilCore_MsgDb_GetFieldKind): 'E' a value edited as text, 'C' a value chosen
// among the field's items (an enumeration, or the alternatives of a field whose choice decides
// its sub-fields), 'S' a structure, 'A' an array; 0 for a null field.
//
// The look-ups take no connection context and never reach the target; opening the database
// and sending a request are the calls worth recording (journal, faults on request).
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCoreNvram.h"
#include "QuilPlatformExport.h"

extern "C" {

typedef QUIL_NVDB QUIL_MSGDB;
typedef QUIL_NVLID QUIL_MSGSTRUCT;
typedef QUIL_NVNODE QUIL_MSGFIELD;

enum : int {
    // Every request and confirm buffer of a general-purpose RF request holds at most this.
    QUIL_GPRF_BUFFER_SIZE = 65535,
    // The header in front of a message and of a PDU.
    QUIL_GPRF_HEADER_SIZE = 8,
    // What the device library waits for a confirm.
    QUIL_GPRF_TIMEOUT_MS = 10000,
};

// One general-purpose RF request. The buffers stay the caller's; a request without PDU has a
// null peerBuf and a peerBufLen of 0.
struct SGprfRequest {
    std::uint32_t reqId;          // the request message ID ("FT_MESSAGE_ID")
    std::uint32_t cnfId;          // the confirm message ID
    std::uint32_t cmdType;        // the command type's value
    std::uint8_t* localParam;     // the request message: header, "type", "param"
    std::uint32_t localParamLen;  // size of the request message structure
    std::uint8_t* peerBuf;        // the PDU header and the PDU
    std::uint32_t peerBufLen;     // PDU size + 8
};
static_assert(offsetof(SGprfRequest, reqId) == 0, "SGprfRequest layout");
static_assert(offsetof(SGprfRequest, cnfId) == 4, "SGprfRequest layout");
static_assert(offsetof(SGprfRequest, cmdType) == 8, "SGprfRequest layout");
static_assert(offsetof(SGprfRequest, localParam) == 16, "SGprfRequest layout");
static_assert(offsetof(SGprfRequest, localParamLen) == 24, "SGprfRequest layout");
static_assert(offsetof(SGprfRequest, peerBuf) == 32, "SGprfRequest layout");
static_assert(offsetof(SGprfRequest, peerBufLen) == 40, "SGprfRequest layout");
static_assert(sizeof(SGprfRequest) == 48, "SGprfRequest layout");

// Where the confirm goes: the confirm message, and the confirm PDU (with its header) when
// peerBuf is not null.
struct SGprfConfirm {
    std::uint8_t* localParam;
    std::uint32_t localParamLen;
    std::uint8_t* peerBuf;
    std::uint32_t peerBufLen;
};
static_assert(offsetof(SGprfConfirm, localParam) == 0, "SGprfConfirm layout");
static_assert(offsetof(SGprfConfirm, localParamLen) == 8, "SGprfConfirm layout");
static_assert(offsetof(SGprfConfirm, peerBuf) == 16, "SGprfConfirm layout");
static_assert(offsetof(SGprfConfirm, peerBufLen) == 24, "SGprfConfirm layout");
static_assert(sizeof(SGprfConfirm) == 32, "SGprfConfirm layout");

// --- The database ----------------------------------------------------------------------------
// Null when the token names no database loaded for the active modem and image of the live
// connection.
QUIL_API_EXPORT QUIL_MSGDB QuilCore_MsgDb_Open(std::uint32_t dbToken);
// Frees the handle and sets *db to null; a null handle is ignored.
QUIL_API_EXPORT void QuilCore_MsgDb_Close(QUIL_MSGDB* db);

// --- Enumerations: the message IDs of "FT_MESSAGE_ID" and every other enumeration by name.
// Counts are 0 and names null for an unknown enumeration or index; texts live as long as db.
QUIL_API_EXPORT int QuilCore_MsgDb_GetMessageIdCount(QUIL_MSGDB db, const char* enumName);
QUIL_API_EXPORT const char* QuilCore_MsgDb_GetMessageIdName(QUIL_MSGDB db, const char* enumName, int index);
QUIL_API_EXPORT int QuilCore_MsgDb_GetEnumItemCount(QUIL_MSGDB db, const char* enumName);
QUIL_API_EXPORT const char* QuilCore_MsgDb_GetEnumItemName(QUIL_MSGDB db, const char* enumName, int index);
// The item's value; 0 for an unknown enumeration or item.
QUIL_API_EXPORT std::int32_t QuilCore_MsgDb_GetEnumValue(QUIL_MSGDB db, const char* enumName, const char* itemName);

// --- Structures by name: size, and where a top-level field lies; 0 (offset -1) when unknown.
QUIL_API_EXPORT int QuilCore_MsgDb_GetStructSizeByName(QUIL_MSGDB db, const char* structName);
QUIL_API_EXPORT int QuilCore_MsgDb_GetFieldOffset(QUIL_MSGDB db, const char* structName, const char* fieldName);
QUIL_API_EXPORT int QuilCore_MsgDb_GetFieldSize(QUIL_MSGDB db, const char* structName, const char* fieldName);

// --- Structure instances: each has its own fields (display formats, modified marks, choices).
// Null for a name the database does not hold.
QUIL_API_EXPORT QUIL_MSGSTRUCT QuilCore_MsgDb_GetStructHandle(QUIL_MSGDB db, const char* structName);
// Frees the instance and sets *handle to null; a null handle is ignored.
QUIL_API_EXPORT void QuilCore_MsgDb_ReleaseStruct(QUIL_MSGSTRUCT* handle);
QUIL_API_EXPORT int QuilCore_MsgDb_GetStructSize(QUIL_MSGSTRUCT handle);

// --- Fields of an instance. The root field is named after its structure.
QUIL_API_EXPORT QUIL_MSGFIELD QuilCore_MsgDb_GetRootField(QUIL_MSGSTRUCT handle, int reserved);
QUIL_API_EXPORT int QuilCore_MsgDb_GetChildCount(QUIL_MSGFIELD field);
QUIL_API_EXPORT QUIL_MSGFIELD QuilCore_MsgDb_GetChildField(QUIL_MSGFIELD field, int index);
QUIL_API_EXPORT const char* QuilCore_MsgDb_GetFieldName(QUIL_MSGFIELD field);
QUIL_API_EXPORT char QuilCore_MsgDb_GetFieldKind(QUIL_MSGDB db, QUIL_MSGFIELD field);
// The items a 'C' field is chosen among.
QUIL_API_EXPORT int QuilCore_MsgDb_GetFieldEnumCount(QUIL_MSGFIELD field);
QUIL_API_EXPORT const char* QuilCore_MsgDb_GetFieldEnumItem(QUIL_MSGFIELD field, int index);
// The field's value text in its display format, read from the instance's buffer (its size
// bytes); valid until the next text call with db.
QUIL_API_EXPORT const char* QuilCore_MsgDb_GetFieldValueText(QUIL_MSGDB db, QUIL_MSGFIELD field,
                                                            const std::uint8_t* buffer);
QUIL_API_EXPORT int QuilCore_MsgDb_IsFieldModified(QUIL_MSGFIELD field);
QUIL_API_EXPORT void QuilCore_MsgDb_SetFieldModified(QUIL_MSGFIELD field, int modified);
// 'D', 'H' or 'C' on a field that has a value; structures and arrays ignore it.
QUIL_API_EXPORT void QuilCore_MsgDb_SetFieldDisplayFormat(QUIL_MSGFIELD field, char format);
// Stores the text (in the field's display format; a choice by an item's name) into the buffer.
// Non-zero when it was accepted; a refused text leaves the buffer as it was. *layoutChanged
// (may be null) becomes 1 when the field's sub-fields changed with the choice, else 0.
QUIL_API_EXPORT int QuilCore_MsgDb_SetFieldValueText(std::uint8_t* buffer, std::uint8_t* layoutChanged, QUIL_MSGDB db,
                                                     QUIL_MSGFIELD field, const char* text);

// --- The request: sends it on the connection and waits at most timeoutMs for the confirm,
// which it writes into the confirm buffers. 0 when the confirm arrived.
QUIL_API_EXPORT QUIL_RESULT QuilCore_Gprf_SendRequest(QuilContext ctx, int timeoutMs, const SGprfRequest* request,
                                                      SGprfConfirm* confirm);

}  // extern "C"
