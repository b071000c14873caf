#pragma once
// Device command library API of the multi-RAT self-calibration LIDs of one RAT, in the two
// generations the RAT cores use: the first moves one LID per command, the second lists ids and
// sizes once and moves up to 16 LIDs per command. A RAT is addressed by its mask, 1 shifted
// left by the RAT index (0 GSM, 1 TD-SCDMA, 2 C2K, 3 WCDMA, 4 and 5 LTE).
//
// Target commands take the connection context first and a time-out in milliseconds; 0 is
// success and any other result is one of QuilCoreResult (QuilCore.h). Ordinals by which the
// library binds them: QUIL_SELFCAL_ORD_*.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

enum : int {
    QUIL_SELFCAL_ORD_V1_COUNT = 13020,
    QUIL_SELFCAL_ORD_V1_READ = 13022,
    QUIL_SELFCAL_ORD_V1_WRITE = 13024,
    QUIL_SELFCAL_ORD_V1_INFO = 13026,
    QUIL_SELFCAL_ORD_V1_NAMES = 13034,
    QUIL_SELFCAL_ORD_V2_LIST = 13064,
    QUIL_SELFCAL_ORD_V2_READ = 13066,
    QUIL_SELFCAL_ORD_V2_WRITE = 13068,
    QUIL_SELFCAL_ORD_V2_NAMES = 13070,
};

enum : int {
    QUIL_SELFCAL_NAME_LENGTH = 64,      // including the terminator
    QUIL_SELFCAL_V1_MAX_LIDS = 64,
    QUIL_SELFCAL_V1_MAX_DATA = 16384,
    QUIL_SELFCAL_V2_MAX_LIDS = 256,
    QUIL_SELFCAL_V2_BATCH_LIDS = 16,
    QUIL_SELFCAL_V2_DATA_AREA = 61440,
};

// ---------------------------------------------------------------------------------------------
// First generation

// Request of the count, info and read commands: the RAT mask and an index (0 for the count).
struct QUIL_SELFCAL_V1_Req {
    std::uint16_t ratMask;  // 0
    std::uint16_t index;    // 2: LID index of info and read
};
static_assert(sizeof(QUIL_SELFCAL_V1_Req) == 4, "QUIL_SELFCAL_V1_Req layout");

struct QUIL_SELFCAL_V1_Count_Cnf {
    std::uint16_t reserved0;  // 0
    std::uint16_t count;      // 2
    std::uint16_t reserved4;  // 4
};
static_assert(sizeof(QUIL_SELFCAL_V1_Count_Cnf) == 6, "QUIL_SELFCAL_V1_Count_Cnf layout");

struct QUIL_SELFCAL_V1_Names_Cnf {
    std::uint16_t reserved0;                                                   // 0
    std::uint16_t count;                                                       // 2
    char names[QUIL_SELFCAL_V1_MAX_LIDS][QUIL_SELFCAL_NAME_LENGTH];            // 4
};
static_assert(sizeof(QUIL_SELFCAL_V1_Names_Cnf) == 4100, "QUIL_SELFCAL_V1_Names_Cnf layout");
static_assert(offsetof(QUIL_SELFCAL_V1_Names_Cnf, names) == 4, "layout");

struct QUIL_SELFCAL_V1_Info_Cnf {
    std::uint32_t reserved0;  // 0
    std::uint16_t size;       // 4: data bytes of the LID
};
static_assert(sizeof(QUIL_SELFCAL_V1_Info_Cnf) == 6, "QUIL_SELFCAL_V1_Info_Cnf layout");
static_assert(offsetof(QUIL_SELFCAL_V1_Info_Cnf, size) == 4, "layout");

struct QUIL_SELFCAL_V1_Data {
    std::uint16_t word0;                             // 0: read: ignored; write: RAT mask
    std::uint16_t word2;                             // 2: read: ignored; write: LID index
    std::uint16_t size;                              // 4
    std::uint8_t data[QUIL_SELFCAL_V1_MAX_DATA];     // 6
};
static_assert(sizeof(QUIL_SELFCAL_V1_Data) == 16390, "QUIL_SELFCAL_V1_Data layout");
static_assert(offsetof(QUIL_SELFCAL_V1_Data, data) == 6, "layout");

struct QUIL_SELFCAL_V1_Write_Cnf {
    std::uint8_t reserved[4];
};
static_assert(sizeof(QUIL_SELFCAL_V1_Write_Cnf) == 4, "QUIL_SELFCAL_V1_Write_Cnf layout");

// ---------------------------------------------------------------------------------------------
// Second generation

struct QUIL_SELFCAL_V2_RatHeader {
    std::uint16_t ratMask;  // 0
    std::uint16_t zero;     // 2
};
static_assert(sizeof(QUIL_SELFCAL_V2_RatHeader) == 4, "QUIL_SELFCAL_V2_RatHeader layout");

struct QUIL_SELFCAL_V2_List_Cnf {
    std::uint8_t reserved0[6];                        // 0
    std::uint16_t count;                              // 6
    std::uint16_t id[QUIL_SELFCAL_V2_MAX_LIDS];       // 8
    std::uint16_t size[QUIL_SELFCAL_V2_MAX_LIDS];     // 520
};
static_assert(sizeof(QUIL_SELFCAL_V2_List_Cnf) == 1032, "QUIL_SELFCAL_V2_List_Cnf layout");
static_assert(offsetof(QUIL_SELFCAL_V2_List_Cnf, id) == 8, "layout");
static_assert(offsetof(QUIL_SELFCAL_V2_List_Cnf, size) == 520, "layout");

struct QUIL_SELFCAL_V2_Names_Cnf {
    std::uint8_t reserved0[6];                                             // 0
    std::uint16_t count;                                                   // 6
    char names[QUIL_SELFCAL_V2_MAX_LIDS][QUIL_SELFCAL_NAME_LENGTH];        // 8: indexed by LID id
};
static_assert(sizeof(QUIL_SELFCAL_V2_Names_Cnf) == 16392, "QUIL_SELFCAL_V2_Names_Cnf layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Names_Cnf, names) == 8, "layout");

struct QUIL_SELFCAL_V2_Read_Req {
    QUIL_SELFCAL_V2_RatHeader header;                       // 0
    std::uint16_t count;                                    // 4
    std::uint16_t listIndex[QUIL_SELFCAL_V2_BATCH_LIDS];    // 6
};
static_assert(sizeof(QUIL_SELFCAL_V2_Read_Req) == 38, "QUIL_SELFCAL_V2_Read_Req layout");

struct QUIL_SELFCAL_V2_Read_Cnf {
    std::uint8_t reserved0[8];                              // 0
    std::uint16_t listIndex[QUIL_SELFCAL_V2_BATCH_LIDS];    // 8
    std::uint16_t length[QUIL_SELFCAL_V2_BATCH_LIDS];       // 40
    std::uint16_t offset[QUIL_SELFCAL_V2_BATCH_LIDS];       // 72: into data
    std::uint8_t data[QUIL_SELFCAL_V2_DATA_AREA];           // 104
};
static_assert(sizeof(QUIL_SELFCAL_V2_Read_Cnf) == 61544, "QUIL_SELFCAL_V2_Read_Cnf layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Read_Cnf, length) == 40, "layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Read_Cnf, offset) == 72, "layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Read_Cnf, data) == 104, "layout");

struct QUIL_SELFCAL_V2_Write_Req {
    QUIL_SELFCAL_V2_RatHeader header;                       // 0
    std::uint16_t count;                                    // 4
    std::uint16_t listIndex[QUIL_SELFCAL_V2_BATCH_LIDS];    // 6
    std::uint16_t length[QUIL_SELFCAL_V2_BATCH_LIDS];       // 38
    std::uint16_t offset[QUIL_SELFCAL_V2_BATCH_LIDS];       // 70
    std::uint8_t data[QUIL_SELFCAL_V2_DATA_AREA];           // 102
};
static_assert(sizeof(QUIL_SELFCAL_V2_Write_Req) == 61542, "QUIL_SELFCAL_V2_Write_Req layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Write_Req, length) == 38, "layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Write_Req, offset) == 70, "layout");
static_assert(offsetof(QUIL_SELFCAL_V2_Write_Req, data) == 102, "layout");

struct QUIL_SELFCAL_V2_Write_Cnf {
    std::uint8_t reserved[40];
};
static_assert(sizeof(QUIL_SELFCAL_V2_Write_Cnf) == 40, "QUIL_SELFCAL_V2_Write_Cnf layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions

// First generation: the LID count, the LID names, one LID's size, one LID's data.
QUIL_API_EXPORT int QuilCore_SelfCal_GetCount(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Req* req,
                                              QUIL_SELFCAL_V1_Count_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_GetNames(QuilContext ctx, int timeoutMs, std::uint16_t ratMask,
                                              QUIL_SELFCAL_V1_Names_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_GetInfo(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Req* req,
                                             QUIL_SELFCAL_V1_Info_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_ReadLid(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Req* req,
                                             QUIL_SELFCAL_V1_Data* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_WriteLid(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V1_Data* req,
                                              QUIL_SELFCAL_V1_Write_Cnf* cnf);

// Second generation: ids and sizes, names (by id), a batch read and a batch write.
QUIL_API_EXPORT int QuilCore_SelfCal_GetLidListV2(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_RatHeader* req,
                                                  QUIL_SELFCAL_V2_List_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_GetLidNamesV2(QuilContext ctx, int timeoutMs,
                                                   const QUIL_SELFCAL_V2_RatHeader* req,
                                                   QUIL_SELFCAL_V2_Names_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_ReadBatchV2(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_Read_Req* req,
                                                 QUIL_SELFCAL_V2_Read_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_SelfCal_WriteBatchV2(QuilContext ctx, int timeoutMs, const QUIL_SELFCAL_V2_Write_Req* req,
                                                  QUIL_SELFCAL_V2_Write_Cnf* cnf);

}  // extern "C"
