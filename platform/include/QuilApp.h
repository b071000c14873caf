#pragma once
// Connection manager API (QuilConn_*), as the suite uses it.
// Records keep the byte layout the connection manager defines for its 32-bit build. Where that
// layout held a pointer, the record keeps a 32-bit slot (always 0 on this platform) so every
// other offset stays where it was; the real pointers travel beside the record in a *_Ptrs
// struct, and the connect call takes a wrapper holding both.
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "QuilPlatformExport.h"

extern "C" {

typedef void* QuilContext;  // connection context: the handle the connect call returns

// Callbacks handed to the connection manager. They may be called on its own threads.
typedef void (*QUIL_MsgBoxCallback)(const char* msg, const char* title, int code);
// names has 32 entries; bit i of mask says whether stage i is used.
typedef void (*QUIL_StageNamesCallback)(const char* const* names, std::uint32_t mask);
// stage -1 means "no stage".
typedef void (*QUIL_StageProgressCallback)(int stage, int progress);
typedef void (*QUIL_SysTraceCallback)(const char* trace, void* context);
// Link-authentication callbacks (LinkAuthChallenge.h).
typedef int (*QUIL_LinkAuthAnswerCallback)(void* context, const std::uint8_t* challenge, std::uint32_t challengeLen,
                                           std::uint8_t* answer, std::uint32_t* answerLen);
typedef int (*QUIL_LinkAuthReleaseCallback)(void* context, std::uint8_t* answer);

// Result codes of the connection manager that the simulator reports (0 = success).
enum QuilConnResult : int {
    QUIL_CONN_OK = 0,
    QUIL_CONN_ERROR = 1,
    QUIL_CONN_INVALID_ARGUMENT = 2,
    QUIL_CONN_NOT_CONNECTED = 3,
    QUIL_CONN_NOT_SUPPORTED = 4,
    QUIL_CONN_TARGET_NO_RESPONSE = 5,
    QUIL_CONN_CANCELLED = 6,
    QUIL_CONN_AUTH_FAILED = 7,
    QUIL_CONN_BUFFER_TOO_SMALL = 8,
    QUIL_CONN_FILE_ERROR = 9,
};

#pragma pack(push, 1)

// The common connect request (180 bytes).
struct QUIL_Connect_Ex_Req {
    std::int32_t com_port;                      // 0
    std::uint32_t baudrate[12];                 // 4: baud codes, ending with 255
    std::int32_t flowctrl;                      // 52
    std::uint8_t reserved56[92];                // 56
    std::int32_t ms_connect_timeout;            // 148
    std::uint32_t flags;                        // 152: bit0 usb_enable, bit1 InQuilMode, bit2 escape, bit3 close_com_port
    std::int32_t trace_mode;                    // 156
    std::int32_t trace_modem_index;             // 160
    std::uint32_t trace_dump_file_path_slot;    // 164 (pointer slot)
    std::uint32_t protocol_channel;             // 168: bits 0-3 protocol, bits 4-7 channel_type
    std::int32_t comm_trace_enable;             // 172
    std::uint32_t comm_trace_dump_file_path_slot; // 176 (pointer slot)
};
static_assert(sizeof(QUIL_Connect_Ex_Req) == 180, "QUIL_Connect_Ex_Req layout");
static_assert(offsetof(QUIL_Connect_Ex_Req, ms_connect_timeout) == 148, "layout");
static_assert(offsetof(QUIL_Connect_Ex_Req, comm_trace_enable) == 172, "layout");

enum : std::uint32_t {
    QUIL_EXREQ_USB_ENABLE = 1u << 0,
    QUIL_EXREQ_IN_QUIL_MODE = 1u << 1,
    QUIL_EXREQ_ESCAPE = 1u << 2,
    QUIL_EXREQ_CLOSE_COM_PORT = 1u << 3,
};

// Written by the connection manager; only logged.
struct QUIL_Connect_Report {
    std::int32_t final_baudrate;                // 0
    std::int32_t quil_ver_required_by_target;   // 4
    std::uint8_t reserved8[148];                // 8
    std::int32_t boot_quil_ret;                 // 156
    std::uint32_t m_u4TargetMainVersion;        // 160
    std::uint32_t m_u4TargetMinorVersion;       // 164
    std::uint32_t m_u4TargetBuildNum;           // 168
};
static_assert(sizeof(QUIL_Connect_Report) == 172, "QUIL_Connect_Report layout");
static_assert(offsetof(QUIL_Connect_Report, boot_quil_ret) == 156, "layout");

// Smart-phone boot argument (340 bytes).
struct SP_BOOT_ARG_S {
    std::int32_t m_bbchip_type;                 // 0
    std::int32_t m_ext_clock;                   // 4
    std::uint32_t m_ms_boot_timeout;            // 8
    std::uint32_t m_max_start_cmd_retry_count;  // 12
    std::uint32_t m_uTimeout;                   // 16
    std::uint32_t m_uRetryTime;                 // 20
    std::uint32_t m_uInterval;                  // 24
    std::uint32_t m_uBaudrate;                  // 28
    std::uint32_t m_pStopFlag_slot;             // 32 (pointer slot)
    std::uint8_t m_bIsUSBEnable;                // 36
    std::uint8_t m_bIsSymbolicEnable;           // 37
    std::uint8_t m_bIsCompositeDeviceEnable;    // 38
    std::uint8_t m_bDisableMobileLogService;    // 39
    std::uint8_t m_bMDlogging;                  // 40
    std::uint8_t pad41[3];
    std::int32_t m_euBootMode;                  // 44
    std::uint16_t m_u16Field48;                 // 48
    std::uint8_t pad50[2];
    std::uint32_t m_uPortNumber;                // 52
    std::uint8_t reserved56[256];               // 56
    std::int32_t m_iSlaParam1;                  // 312
    std::int32_t m_iSlaParam2;                  // 316
    std::uint32_t m_cbChallenge1_slot;          // 320 (pointer slot)
    std::uint32_t m_cbChallenge1Ctx_slot;       // 324 (pointer slot)
    std::uint32_t m_cbChallenge2_slot;          // 328 (pointer slot)
    std::uint32_t m_cbChallenge2Ctx_slot;       // 332 (pointer slot)
    std::uint8_t m_bUartLogDisable;             // 336
    std::uint8_t pad337[3];
};
static_assert(sizeof(SP_BOOT_ARG_S) == 340, "SP_BOOT_ARG_S layout");
static_assert(offsetof(SP_BOOT_ARG_S, m_uPortNumber) == 52, "layout");
static_assert(offsetof(SP_BOOT_ARG_S, m_iSlaParam1) == 312, "layout");
static_assert(offsetof(SP_BOOT_ARG_S, m_bUartLogDisable) == 336, "layout");

struct SP_BOOT_ARG_S_Ptrs {
    int* stop_flag;
    QUIL_LinkAuthAnswerCallback challenge_cb1;
    void* challenge_ctx1;
    QUIL_LinkAuthReleaseCallback challenge_cb2;
    void* challenge_ctx2;
};

// Smart-phone connect input (164 bytes).
struct QUIL_SP_Connect_Input {
    std::int32_t com_port;                      // 0
    std::uint32_t baudrate[12];                 // 4
    std::int32_t ms_connect_timeout;            // 52
    std::uint8_t usb_enable;                    // 56
    std::uint8_t byte57;                        // 57: always 1
    std::uint8_t pad58[2];
    std::int32_t trace_mode;                    // 60
    std::int32_t trace_modem_index;             // 64
    std::uint32_t md_dump_file_path_slot;       // 68
    std::uint32_t target_log_cb_slot;           // 72
    std::uint32_t target_log_ctx_slot;          // 76
    std::uint8_t is_used_open_db;               // 80
    std::uint8_t reserved81[11];
    std::int32_t comport_log_enable;            // 92
    std::uint32_t comport_log_path_slot;        // 96
    std::uint32_t stage_names_cb_slot;          // 100
    std::uint32_t stage_progress_cb_slot;       // 104
    std::uint8_t reserved108[4];
    std::uint8_t atm_enable;                    // 112: 1 for platform type 7
    std::uint8_t reserved113[7];
    std::int32_t atm_comport;                   // 120: comportNum for type 7
    std::uint8_t atm_flag124;                   // 124: 1 for type 7
    std::uint8_t atm_flag125;                   // 125: 1 for type 7
    std::uint8_t pad126[2];
    std::uint8_t brand_flag128;                 // 128: 1 for types 4, 5, 6, 7
    std::uint8_t byte129;                       // 129: 0
    std::uint8_t is_security_file_enabled;      // 130
    std::uint8_t brand_flag131;                 // 131: 1 for types 4 and 5
    std::uint8_t reserved132[4];
    std::uint32_t at_command_slot;              // 136
    std::uint32_t at_reply_slot;                // 140
    std::uint8_t reserved144[8];
    std::uint32_t boot_arg_slot;                // 152
    std::uint32_t stop_flag_slot;               // 156
    std::uint8_t reserved160[4];
};
static_assert(sizeof(QUIL_SP_Connect_Input) == 164, "QUIL_SP_Connect_Input layout");
static_assert(offsetof(QUIL_SP_Connect_Input, is_used_open_db) == 80, "layout");
static_assert(offsetof(QUIL_SP_Connect_Input, atm_comport) == 120, "layout");
static_assert(offsetof(QUIL_SP_Connect_Input, brand_flag128) == 128, "layout");
static_assert(offsetof(QUIL_SP_Connect_Input, boot_arg_slot) == 152, "layout");

// Feature-phone boot request (136 bytes).
struct QUIL_FP_Boot_Req {
    std::int32_t com_port;                      // 0
    std::uint32_t baudrate[12];                 // 4
    std::int32_t ms_connect_timeout;            // 52
    std::uint8_t usb_enable;                    // 56
    std::uint8_t in_quil_mode;                  // 57
    std::uint8_t is_switch_to_quil_mode;        // 58
    std::uint8_t pad59;
    std::int32_t trace_mode;                    // 60
    std::int32_t trace_modem_index;             // 64
    std::uint32_t md_dump_file_path_slot;       // 68
    std::uint32_t target_log_cb_slot;           // 72
    std::uint32_t target_log_ctx_slot;          // 76
    std::uint8_t reserved80[4];
    std::int32_t protocol;                      // 84
    std::int32_t channel_type;                  // 88
    std::int32_t comport_log_enable;            // 92
    std::uint32_t comport_log_path_slot;        // 96
    std::uint32_t stage_names_cb_slot;          // 100
    std::uint32_t stage_progress_cb_slot;       // 104
    std::int32_t is_cshare_connect;             // 108
    std::uint8_t reserved112[16];
    std::uint32_t stop_flag_slot;               // 128
    std::uint32_t filter_path_slot;             // 132
};
static_assert(sizeof(QUIL_FP_Boot_Req) == 136, "QUIL_FP_Boot_Req layout");
static_assert(offsetof(QUIL_FP_Boot_Req, protocol) == 84, "layout");
static_assert(offsetof(QUIL_FP_Boot_Req, is_cshare_connect) == 108, "layout");

// Pointers of the connect records, carried beside them.
struct QUIL_Connect_Ptrs {
    const char* md_dump_file_path;
    QUIL_SysTraceCallback target_log_cb;
    void* target_log_ctx;
    const char* comport_log_path;
    QUIL_StageNamesCallback stage_names_cb;
    QUIL_StageProgressCallback stage_progress_cb;
    int* stop_flag;
    // smart-phone only
    const char* at_command;
    const char* at_reply;
    SP_BOOT_ARG_S* boot_arg;
    SP_BOOT_ARG_S_Ptrs* boot_arg_ptrs;
    // feature-phone only
    const char* filter_path;
};

#pragma pack(pop)

// What QuilConn_Connect takes for "SP Connection Module" and "FP Connection Module".
struct QUIL_SP_Connect_Request {
    QUIL_SP_Connect_Input input;
    QUIL_Connect_Ptrs ptrs;
};
struct QUIL_FP_Connect_Request {
    QUIL_FP_Boot_Req input;
    QUIL_Connect_Ptrs ptrs;
};

// Connect result record: where the report goes and where the context is written.
struct QUIL_Connect_Result {
    QUIL_Connect_Report* report;
    QuilContext* context;
};

// Disconnect request.
struct QUIL_Disconnect_Req {
    std::uint8_t b_shutdown;
    std::uint8_t b_backup;
    std::uint8_t b_switchFlag;
    std::uint8_t b_bootFlag;
    std::int32_t reserved;
    const char* apdb_pathname;
    std::int32_t apdb_MDloggingType;
    std::int32_t apdb_PloggingType;
    wchar_t apdb_MDlogFilePath[260];
    wchar_t apdb_APlogFilePath[260];
};

QUIL_API_EXPORT void QuilConn_SetAppExeName(const wchar_t* exePath);
QUIL_API_EXPORT void QuilConn_SetCfgFileName(const wchar_t* cfgPath);
QUIL_API_EXPORT void QuilConn_SetMsgBoxFunc(QUIL_MsgBoxCallback cb);

// moduleName "SP Connection Module" takes a QUIL_SP_Connect_Request*, "FP Connection Module"
// a QUIL_FP_Connect_Request*.
QUIL_API_EXPORT int QuilConn_Connect(const char* moduleName, void* request, QUIL_Connect_Result* result);
QUIL_API_EXPORT int QuilConn_EnableAPLog(QuilContext ctx, int mode);
QUIL_API_EXPORT int QuilConn_Disconnect(QuilContext ctx, const QUIL_Disconnect_Req* request);
QUIL_API_EXPORT int QuilConn_RebootTargetToNormalMode(QuilContext ctx, const QUIL_Disconnect_Req* request,
                                                      std::uint8_t* flag);
QUIL_API_EXPORT int QuilConn_CancelAllBlockingCall(QuilContext ctx);
QUIL_API_EXPORT int QuilConn_ForceCancelAllBlockingCall(void);
// The context of the connection the manager holds in this process, for the programs and
// plug-ins of the process that did not make the connection themselves. QUIL_CONN_NOT_CONNECTED
// (and a null *context) when there is none.
QUIL_API_EXPORT int QuilConn_GetActiveContext(QuilContext* context);

QUIL_API_EXPORT int QuilConn_GetMdActiveIdx(QuilContext ctx, int* mdIndex);
QUIL_API_EXPORT int QuilConn_GetMdActiveMdTypeIdxByMdIdx(QuilContext ctx, int mdIndex, int* mdTypeIndex);
QUIL_API_EXPORT int QuilConn_GetMdChIdx(QuilContext ctx, int mdIndex, int* channelIndex);
QUIL_API_EXPORT int QuilConn_GetMdNum(QuilContext ctx, int* count);
QUIL_API_EXPORT int QuilConn_GetMdNumMdType(QuilContext ctx, int mdIndex, int* count);
QUIL_API_EXPORT int QuilConn_GetMdMultiSup(QuilContext ctx, bool* supported);
QUIL_API_EXPORT int QuilConn_GetMdMultiMdTypeSup(QuilContext ctx, bool* supported);
QUIL_API_EXPORT int QuilConn_GetMdSrv(QuilContext ctx, int mdIndex, int* serviceType);
QUIL_API_EXPORT int QuilConn_SwitchModem(QuilContext ctx, int mdIndex);
QUIL_API_EXPORT int QuilConn_SwitchModemType(QuilContext ctx, int mdIndex, int mdTypeIndex);

QUIL_API_EXPORT int QuilConn_isSupportedGetTargetNvDatabaseFile(QuilContext ctx, bool* supported);
// pathInOut (260 wide characters) holds the folder on entry and the database file path on return.
QUIL_API_EXPORT int QuilConn_GetTargetNvDatabaseFile(QuilContext ctx, wchar_t* pathInOut, int* flag);

// Connection manager's own logs.
QUIL_API_EXPORT void QuilConn_DebugOff(void);
QUIL_API_EXPORT void QuilConn_SetLogPath(const wchar_t* folder);
QUIL_API_EXPORT void QuilConn_SetLogPath_Cumulative(const wchar_t* folder);

// Target logs. Modem logger mode: 0 off, 1 log tool, 2 dump file, 3 SD card; AP logger mode:
// 0 off, 1 log tool, 2 dump file.
QUIL_API_EXPORT int QuilConn_isSupportedControlMDLogger(QuilContext ctx, int* supported);
QUIL_API_EXPORT int QuilConn_isSupportedControlAPLogger(QuilContext ctx, int* supported);
QUIL_API_EXPORT int QuilConn_ControlMDLogger(QuilContext ctx, int mdMode, bool mdEnable, int apMode, bool apEnable,
                                             const wchar_t* folder);
QUIL_API_EXPORT int QuilConn_ControlAPLogger(QuilContext ctx, int mode, int reserved);
QUIL_API_EXPORT int QuilConn_GetMDLoggingMode(QuilContext ctx, int* mode);
QUIL_API_EXPORT int QuilConn_SetFilterToTarget(QuilContext ctx, const char* filterPath);
QUIL_API_EXPORT int QuilConn_LoadLatestMDlog(QuilContext ctx, const wchar_t* folder);
QUIL_API_EXPORT int QuilConn_LoadLatestAPlog(QuilContext ctx, const wchar_t* folder);
QUIL_API_EXPORT int QuilConn_GetModemMemorydumpFile(QuilContext ctx, const wchar_t* folder, const wchar_t* filePath,
                                                    bool* done);
QUIL_API_EXPORT int QuilConn_LoadMemDumpViaTrivcomLogger(QuilContext ctx);
QUIL_API_EXPORT int QuilConn_SetMdExceptionStopFlag(QuilContext ctx, int flag);

// Calibration-data back-up on the target: 0 done, 31 not supported.
QUIL_API_EXPORT int QuilConn_Backup(QuilContext ctx);

}  // extern "C"
