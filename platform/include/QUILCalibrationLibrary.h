#pragma once
// Calibration flow library (QUILCalibrationLibrary_*), as the suite uses it.
//
// The library runs a whole calibration and test flow from one configuration record. The record
// keeps the byte layout of the library's 32-bit build: where that layout held a pointer to a
// path, the record keeps a 32-bit slot (always 0 on this platform) so that every other offset
// stays where it was; the paths travel beside the record in QUILCalibrationLibrary_COMMON_CFG_Ptrs
// and the start call takes a request holding both.
//
// The library keeps one process-wide state: initialise once, start any number of flows, then
// de-initialise. The start call returns when the flow has ended; while it runs, the library
// reports status texts through the callback on the calling thread and reads the caller's stop
// word between items.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

// Result codes of the calibration library (0 = success).
enum QuilCalLibResult : int {
    QUIL_CALLIB_OK = 0,
    QUIL_CALLIB_ERROR = 1,
    QUIL_CALLIB_INVALID_ARGUMENT = 2,
    QUIL_CALLIB_NOT_CONNECTED = 3,
    QUIL_CALLIB_NOT_INITIALISED = 4,
    QUIL_CALLIB_FILE_ERROR = 5,       // a file of the configuration is missing or cannot be written
    QUIL_CALLIB_PATH_TOO_LONG = 6,    // a path exceeds QUIL_CALLIB_MAX_PATH_CHARS
    QUIL_CALLIB_TESTER_ERROR = 7,     // the tester is unknown or does not serve a chosen RAT
    QUIL_CALLIB_ITEM_FAILED = 8,      // an item of the flow failed; the flow ended there
    QUIL_CALLIB_STOPPED = 9,          // the stop word asked the flow to end
};

// Longest path the library takes, in UTF-16 code units without the terminator.
enum : int { QUIL_CALLIB_MAX_PATH_CHARS = 259 };

// The value of the stop word that asks a running flow to end.
enum : std::int32_t { QUIL_CALLIB_STOP_REQUESTED = 39030 };

// Kinds of status report (the first word of the status record).
enum QuilCalLibStatusKind : std::int32_t {
    QUIL_CALLIB_STATUS_FLOW = 0,      // the flow started, ended, or was refused
    QUIL_CALLIB_STATUS_PROGRESS = 1,  // an item starts: "[k/n] <category> <item>"
    QUIL_CALLIB_STATUS_RESULT = 2,    // an item's verdict
};

#pragma pack(push, 1)

// Run-time status record, handed to the callback by value (264 bytes).
struct S_QUILCalibrationLibrary_STATUS_T {
    std::int32_t kind;       // 0: QuilCalLibStatusKind
    std::int32_t is_error;   // 4: non-zero when the text reports an error
    char text[256];          // 8: UTF-8, NUL-terminated within the field
};
static_assert(sizeof(S_QUILCalibrationLibrary_STATUS_T) == 264, "S_QUILCalibrationLibrary_STATUS_T layout");
static_assert(offsetof(S_QUILCalibrationLibrary_STATUS_T, is_error) == 4, "layout");
static_assert(offsetof(S_QUILCalibrationLibrary_STATUS_T, text) == 8, "layout");

// The run configuration (200 bytes). Flags are one byte, 0 or 1; every byte not named by a
// field is reserved and stays 0.
struct QUILCalibrationLibrary_COMMON_CFG_TW {
    std::uint32_t reserved0;                     // 0
    std::uint32_t cfg_path_slot;                 // 4   (pointer slot: cfg_path)
    std::uint32_t ini_path_slot;                 // 8   (pointer slot: ini_path)
    std::uint32_t log_path_slot;                 // 12  (pointer slot: log_path)
    std::uint32_t output_path_slot;              // 16  (pointer slot: output_path)
    std::uint32_t cal_result_path_slot;          // 20  (pointer slot: cal_result_path)
    std::uint32_t sp_nvram_database_path_slot;   // 24  (pointer slot: sp_nvram_database_path)
    std::uint32_t md_nvram_database_path_slot;   // 28  (pointer slot: md_nvram_database_path)
    std::uint32_t reserved32;                    // 32
    std::int32_t tester_index[6];                // 36, 40, 44, 48, 52, 56: the tester, -1 = none
    std::uint8_t reserved60[12];                 // 60
    std::uint8_t tester_reset;                   // 72
    std::uint8_t reserved73[7];                  // 73

    // GSM
    std::uint8_t gsm_tadc;                       // 80
    std::uint8_t gsm_afc_crystal;                // 81
    std::uint8_t gsm_tx_fb_dac;                  // 82
    std::uint8_t gsm_reserved83;                 // 83
    std::uint8_t gsm_afc;                        // 84
    std::uint8_t gsm_trx_offset;                 // 85
    std::uint8_t gsm_path_loss;                  // 86
    std::uint8_t gsm_tx_pcl_gmsk;                // 87
    std::uint8_t gsm_tx_pcl_epsk;                // 88
    std::uint8_t gsm_tx_iq;                      // 89
    std::uint8_t gsm_fhc;                        // 90
    std::uint8_t gsm_tx_pcl_tx_comp;             // 91
    std::uint8_t gsm_w_coefficient;              // 92
    std::uint8_t gsm_cal_fixed[4];               // 93..96: 0, 1, 1, 0 whenever GSM is calibrated
    std::uint8_t gsm_reserved97;                 // 97
    std::uint8_t gsm_tx_pcl_dc_offset;           // 98
    std::uint8_t gsm_two_port;                   // 99
    std::uint8_t gsm_test_gmsk_tx;               // 100
    std::uint8_t gsm_test_ber;                   // 101
    std::uint8_t gsm_test_epsk_tx;               // 102
    std::uint8_t gsm_test_list_mode;             // 103

    // WCDMA
    std::uint8_t wcdma_tadc;                     // 104
    std::uint8_t wcdma_afc_crystal;              // 105
    std::uint8_t wcdma_afc;                      // 106
    std::uint8_t wcdma_path_loss;                // 107
    std::uint8_t wcdma_tpc;                      // 108
    std::uint8_t wcdma_fhc;                      // 109
    std::uint8_t wcdma_tpc_sub_band;             // 110
    std::uint8_t wcdma_rxd_check;                // 111
    std::uint8_t wcdma_two_port;                 // 112
    std::uint8_t wcdma_test_tx;                  // 113
    std::uint8_t wcdma_test_ber;                 // 114
    std::uint8_t wcdma_test_tx_on_off;           // 115
    std::uint8_t wcdma_test_hsdpa_nsft;          // 116
    std::uint8_t wcdma_test_hsupa_nsft;          // 117
    std::uint8_t wcdma_test_list_mode;           // 118

    // TD-SCDMA
    std::uint8_t tdscdma_tadc;                   // 119
    std::uint8_t tdscdma_afc_crystal;            // 120
    std::uint8_t tdscdma_afc;                    // 121
    std::uint8_t tdscdma_path_loss;              // 122
    std::uint8_t tdscdma_tpc;                    // 123
    std::uint8_t tdscdma_tpc_sub_band;           // 124
    std::uint8_t tdscdma_fhc;                    // 125
    std::uint8_t tdscdma_test_tx;                // 126
    std::uint8_t tdscdma_test_rx;                // 127
    std::uint8_t reserved128[2];                 // 128
    std::uint8_t tdscdma_test_list_mode;         // 130

    // LTE
    std::uint8_t lte_tadc;                       // 131
    std::uint8_t lte_afc_crystal;                // 132
    std::uint8_t lte_afc;                        // 133
    std::uint8_t lte_path_loss;                  // 134
    std::uint8_t lte_tpc;                        // 135
    std::uint8_t lte_tpc_sub_band;               // 136
    std::uint8_t lte_fhc;                        // 137
    std::uint8_t lte_two_port;                   // 138
    std::uint8_t lte_two_port_main_path;         // 139
    std::uint8_t lte_two_port_div_path;          // 140
    std::uint8_t lte_test_tx;                    // 141
    std::uint8_t lte_test_rx;                    // 142
    std::uint8_t lte_two_port_copy;              // 143
    std::uint8_t lte_test_traditional;           // 144

    // NR
    std::uint8_t nr_path_loss;                   // 145
    std::uint8_t nr_tpc;                         // 146
    std::uint8_t nr_tpc_sub_band;                // 147
    std::uint8_t nr_two_port;                    // 148
    std::uint8_t nr_srs;                         // 149
    std::uint8_t nr_test_tx;                     // 150
    std::uint8_t nr_test_rx;                     // 151
    std::uint8_t nr_test_traditional;            // 152
    std::uint8_t nr_test_two_port;               // 153

    // C2K
    std::uint8_t c2k_tadc;                       // 154
    std::uint8_t c2k_afc_crystal;                // 155
    std::uint8_t c2k_afc;                        // 156
    std::uint8_t c2k_main_path_loss;             // 157
    std::uint8_t c2k_tpc;                        // 158
    std::uint8_t c2k_fhc;                        // 159
    std::uint8_t c2k_tpc_sub_band;               // 160
    std::uint8_t c2k_div_path_loss;              // 161
    std::uint8_t c2k_two_port;                   // 162
    std::uint8_t c2k_test_tx;                    // 163
    std::uint8_t c2k_test_fer;                   // 164
    std::uint8_t c2k_test_list_mode;             // 165
    std::uint8_t reserved166[4];                 // 166

    // Antenna-switching tests
    std::uint8_t lte_test_tas_tx;                // 170
    std::uint8_t lte_test_tas_rx;                // 171
    std::uint8_t nr_test_tas_tx;                 // 172
    std::uint8_t nr_test_tas_rx;                 // 173
    std::uint8_t wcdma_test_tas_tx;              // 174
    std::uint8_t wcdma_test_tas_rx;              // 175
    std::uint8_t tdscdma_test_tas_tx;            // 176
    std::uint8_t tdscdma_test_tas_rx;            // 177
    std::uint8_t c2k_test_tas_tx;                // 178
    std::uint8_t c2k_test_tas_rx;                // 179
    std::uint8_t gsm_test_tas_tx;                // 180
    std::uint8_t gsm_test_tas_rx;                // 181
    std::uint8_t reserved182[10];                // 182

    // Crystal items
    std::uint8_t co_vlm;                         // 192
    std::uint8_t co_vlm_connection;              // 193: 0 GSM, 1 LTE
    std::uint8_t reserved194[6];                 // 194
};

#define QUIL_CALLIB_CFG_AT(field, offset) \
    static_assert(offsetof(QUILCalibrationLibrary_COMMON_CFG_TW, field) == (offset), #field " offset")
static_assert(sizeof(QUILCalibrationLibrary_COMMON_CFG_TW) == 200, "QUILCalibrationLibrary_COMMON_CFG_TW layout");
QUIL_CALLIB_CFG_AT(cfg_path_slot, 4);
QUIL_CALLIB_CFG_AT(ini_path_slot, 8);
QUIL_CALLIB_CFG_AT(log_path_slot, 12);
QUIL_CALLIB_CFG_AT(output_path_slot, 16);
QUIL_CALLIB_CFG_AT(cal_result_path_slot, 20);
QUIL_CALLIB_CFG_AT(sp_nvram_database_path_slot, 24);
QUIL_CALLIB_CFG_AT(md_nvram_database_path_slot, 28);
QUIL_CALLIB_CFG_AT(tester_index, 36);
QUIL_CALLIB_CFG_AT(tester_reset, 72);
QUIL_CALLIB_CFG_AT(gsm_tadc, 80);
QUIL_CALLIB_CFG_AT(gsm_afc_crystal, 81);
QUIL_CALLIB_CFG_AT(gsm_tx_fb_dac, 82);
QUIL_CALLIB_CFG_AT(gsm_reserved83, 83);
QUIL_CALLIB_CFG_AT(gsm_afc, 84);
QUIL_CALLIB_CFG_AT(gsm_trx_offset, 85);
QUIL_CALLIB_CFG_AT(gsm_path_loss, 86);
QUIL_CALLIB_CFG_AT(gsm_tx_pcl_gmsk, 87);
QUIL_CALLIB_CFG_AT(gsm_tx_pcl_epsk, 88);
QUIL_CALLIB_CFG_AT(gsm_tx_iq, 89);
QUIL_CALLIB_CFG_AT(gsm_fhc, 90);
QUIL_CALLIB_CFG_AT(gsm_tx_pcl_tx_comp, 91);
QUIL_CALLIB_CFG_AT(gsm_w_coefficient, 92);
QUIL_CALLIB_CFG_AT(gsm_cal_fixed, 93);
QUIL_CALLIB_CFG_AT(gsm_reserved97, 97);
QUIL_CALLIB_CFG_AT(gsm_tx_pcl_dc_offset, 98);
QUIL_CALLIB_CFG_AT(gsm_two_port, 99);
QUIL_CALLIB_CFG_AT(gsm_test_gmsk_tx, 100);
QUIL_CALLIB_CFG_AT(gsm_test_ber, 101);
QUIL_CALLIB_CFG_AT(gsm_test_epsk_tx, 102);
QUIL_CALLIB_CFG_AT(gsm_test_list_mode, 103);
QUIL_CALLIB_CFG_AT(wcdma_tadc, 104);
QUIL_CALLIB_CFG_AT(wcdma_afc_crystal, 105);
QUIL_CALLIB_CFG_AT(wcdma_afc, 106);
QUIL_CALLIB_CFG_AT(wcdma_path_loss, 107);
QUIL_CALLIB_CFG_AT(wcdma_tpc, 108);
QUIL_CALLIB_CFG_AT(wcdma_fhc, 109);
QUIL_CALLIB_CFG_AT(wcdma_tpc_sub_band, 110);
QUIL_CALLIB_CFG_AT(wcdma_rxd_check, 111);
QUIL_CALLIB_CFG_AT(wcdma_two_port, 112);
QUIL_CALLIB_CFG_AT(wcdma_test_tx, 113);
QUIL_CALLIB_CFG_AT(wcdma_test_ber, 114);
QUIL_CALLIB_CFG_AT(wcdma_test_tx_on_off, 115);
QUIL_CALLIB_CFG_AT(wcdma_test_hsdpa_nsft, 116);
QUIL_CALLIB_CFG_AT(wcdma_test_hsupa_nsft, 117);
QUIL_CALLIB_CFG_AT(wcdma_test_list_mode, 118);
QUIL_CALLIB_CFG_AT(tdscdma_tadc, 119);
QUIL_CALLIB_CFG_AT(tdscdma_afc_crystal, 120);
QUIL_CALLIB_CFG_AT(tdscdma_afc, 121);
QUIL_CALLIB_CFG_AT(tdscdma_path_loss, 122);
QUIL_CALLIB_CFG_AT(tdscdma_tpc, 123);
QUIL_CALLIB_CFG_AT(tdscdma_tpc_sub_band, 124);
QUIL_CALLIB_CFG_AT(tdscdma_fhc, 125);
QUIL_CALLIB_CFG_AT(tdscdma_test_tx, 126);
QUIL_CALLIB_CFG_AT(tdscdma_test_rx, 127);
QUIL_CALLIB_CFG_AT(tdscdma_test_list_mode, 130);
QUIL_CALLIB_CFG_AT(lte_tadc, 131);
QUIL_CALLIB_CFG_AT(lte_afc_crystal, 132);
QUIL_CALLIB_CFG_AT(lte_afc, 133);
QUIL_CALLIB_CFG_AT(lte_path_loss, 134);
QUIL_CALLIB_CFG_AT(lte_tpc, 135);
QUIL_CALLIB_CFG_AT(lte_tpc_sub_band, 136);
QUIL_CALLIB_CFG_AT(lte_fhc, 137);
QUIL_CALLIB_CFG_AT(lte_two_port, 138);
QUIL_CALLIB_CFG_AT(lte_two_port_main_path, 139);
QUIL_CALLIB_CFG_AT(lte_two_port_div_path, 140);
QUIL_CALLIB_CFG_AT(lte_test_tx, 141);
QUIL_CALLIB_CFG_AT(lte_test_rx, 142);
QUIL_CALLIB_CFG_AT(lte_two_port_copy, 143);
QUIL_CALLIB_CFG_AT(lte_test_traditional, 144);
QUIL_CALLIB_CFG_AT(nr_path_loss, 145);
QUIL_CALLIB_CFG_AT(nr_tpc, 146);
QUIL_CALLIB_CFG_AT(nr_tpc_sub_band, 147);
QUIL_CALLIB_CFG_AT(nr_two_port, 148);
QUIL_CALLIB_CFG_AT(nr_srs, 149);
QUIL_CALLIB_CFG_AT(nr_test_tx, 150);
QUIL_CALLIB_CFG_AT(nr_test_rx, 151);
QUIL_CALLIB_CFG_AT(nr_test_traditional, 152);
QUIL_CALLIB_CFG_AT(nr_test_two_port, 153);
QUIL_CALLIB_CFG_AT(c2k_tadc, 154);
QUIL_CALLIB_CFG_AT(c2k_afc_crystal, 155);
QUIL_CALLIB_CFG_AT(c2k_afc, 156);
QUIL_CALLIB_CFG_AT(c2k_main_path_loss, 157);
QUIL_CALLIB_CFG_AT(c2k_tpc, 158);
QUIL_CALLIB_CFG_AT(c2k_fhc, 159);
QUIL_CALLIB_CFG_AT(c2k_tpc_sub_band, 160);
QUIL_CALLIB_CFG_AT(c2k_div_path_loss, 161);
QUIL_CALLIB_CFG_AT(c2k_two_port, 162);
QUIL_CALLIB_CFG_AT(c2k_test_tx, 163);
QUIL_CALLIB_CFG_AT(c2k_test_fer, 164);
QUIL_CALLIB_CFG_AT(c2k_test_list_mode, 165);
QUIL_CALLIB_CFG_AT(lte_test_tas_tx, 170);
QUIL_CALLIB_CFG_AT(lte_test_tas_rx, 171);
QUIL_CALLIB_CFG_AT(nr_test_tas_tx, 172);
QUIL_CALLIB_CFG_AT(nr_test_tas_rx, 173);
QUIL_CALLIB_CFG_AT(wcdma_test_tas_tx, 174);
QUIL_CALLIB_CFG_AT(wcdma_test_tas_rx, 175);
QUIL_CALLIB_CFG_AT(tdscdma_test_tas_tx, 176);
QUIL_CALLIB_CFG_AT(tdscdma_test_tas_rx, 177);
QUIL_CALLIB_CFG_AT(c2k_test_tas_tx, 178);
QUIL_CALLIB_CFG_AT(c2k_test_tas_rx, 179);
QUIL_CALLIB_CFG_AT(gsm_test_tas_tx, 180);
QUIL_CALLIB_CFG_AT(gsm_test_tas_rx, 181);
QUIL_CALLIB_CFG_AT(co_vlm, 192);
QUIL_CALLIB_CFG_AT(co_vlm_connection, 193);
#undef QUIL_CALLIB_CFG_AT

// ---- Lab tuning

// The tuning configuration (84 bytes). As in the calibration record, the five paths keep their
// 32-bit slots (0 here) and travel beside the record. The tuning flags are one byte each, 0 or
// 1; byte 81 of the record (index 17 of the flags) is the multiport switch, not an item.
struct QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW {
    std::uint32_t reserved0;                     // 0
    std::uint32_t cfg_path_slot;                 // 4   (pointer slot: cfg_path)
    std::uint32_t ini_path_slot;                 // 8   (pointer slot: ini_path)
    std::uint32_t log_path_slot;                 // 12  (pointer slot: log_path)
    std::uint32_t output_path_slot;              // 16  (pointer slot: output_path)
    std::uint32_t cal_result_path_slot;          // 20  (pointer slot: cal_result_path)
    std::uint8_t reserved24[8];                  // 24
    std::uint8_t resetTester;                    // 32
    std::uint8_t reserved33[11];                 // 33
    std::int32_t powerSupply;                    // 44: 0 none, 1 the bench supply, -1 unknown
    std::int32_t tester[4];                      // 48, 52, 56, 60: the same tester index, -1 = none
    std::uint8_t tuning_flags[20];               // 64 .. 83
};

// Index into tuning_flags of each flag (the record's byte offset minus 64).
enum QuilBenchTunerFlag : int {
    QUIL_BT_ET_LTE_GC_AND_DELAY_SEARCH = 0,      // 64
    QUIL_BT_ET_LTE_PA_BIAS_TUNING = 1,           // 65
    QUIL_BT_APT_LTE_PA_BIAS_TUNING = 2,          // 66
    QUIL_BT_DPD_LTE_PA_BIAS_TUNING = 3,          // 67
    QUIL_BT_ET_LTE_GC_SEARCH = 4,                // 68
    QUIL_BT_ET_LTE_PATH_DELAY_SEARCH = 5,        // 69
    QUIL_BT_ET_LTE_RF_GAIN_INDEX_SEARCH = 6,     // 70
    QUIL_BT_DPD_LTE_PATH_DELAY_SEARCH = 7,       // 71
    QUIL_BT_DPD_WCDMA_PATH_DELAY_SEARCH = 8,     // 72
    QUIL_BT_DPD_C2K_PATH_DELAY_SEARCH = 9,       // 73
    QUIL_BT_TPUT_WCDMA_TUNING = 10,              // 74
    QUIL_BT_GSM_CRYSTAL_AFC_SWEEP = 11,          // 75
    QUIL_BT_LTE_CRYSTAL_AFC_SWEEP = 12,          // 76
    QUIL_BT_GSM_SATURATE_AND_NOISE_FLOOR = 13,   // 77
    QUIL_BT_ET_NR_GC_SEARCH = 14,                // 78
    QUIL_BT_ET_NR_PATH_DELAY_SEARCH = 15,        // 79
    QUIL_BT_ET_NR_PA_BIAS_TUNING = 16,           // 80
    QUIL_BT_MULTIPORT_TUNING = 17,               // 81
    QUIL_BT_DPD_NR_PA_BIAS_TUNING = 18,          // 82
    QUIL_BT_FLAG_COUNT = 20,
};

#define QUIL_BT_CFG_AT(field, offset) \
    static_assert(offsetof(QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW, field) == (offset), #field " offset")
static_assert(sizeof(QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW) == 84, "QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW layout");
QUIL_BT_CFG_AT(cfg_path_slot, 4);
QUIL_BT_CFG_AT(ini_path_slot, 8);
QUIL_BT_CFG_AT(log_path_slot, 12);
QUIL_BT_CFG_AT(output_path_slot, 16);
QUIL_BT_CFG_AT(cal_result_path_slot, 20);
QUIL_BT_CFG_AT(resetTester, 32);
QUIL_BT_CFG_AT(powerSupply, 44);
QUIL_BT_CFG_AT(tester, 48);
QUIL_BT_CFG_AT(tester[1], 52);
QUIL_BT_CFG_AT(tester[2], 56);
QUIL_BT_CFG_AT(tester[3], 60);
QUIL_BT_CFG_AT(tuning_flags, 64);
QUIL_BT_CFG_AT(tuning_flags[QUIL_BT_MULTIPORT_TUNING], 81);
QUIL_BT_CFG_AT(tuning_flags[QUIL_BT_DPD_NR_PA_BIAS_TUNING], 82);
#undef QUIL_BT_CFG_AT

#pragma pack(pop)

// The paths of the configuration, carried beside the record: zero-terminated UTF-16 texts of at
// most QUIL_CALLIB_MAX_PATH_CHARS code units. Null means "not given" (only the modem database
// may be missing). The library reads "\" and "/" alike as folder separators.
struct QUILCalibrationLibrary_COMMON_CFG_Ptrs {
    const char16_t* cfg_path;                 // the flow's CFG file
    const char16_t* ini_path;                 // the flow's INI file
    const char16_t* log_path;                 // result log, appended to
    const char16_t* output_path;              // calibration output file
    const char16_t* cal_result_path;          // result folder
    const char16_t* sp_nvram_database_path;   // application processor NVRAM database
    const char16_t* md_nvram_database_path;   // modem NVRAM database, may be null
};

// What the start call takes: the record and its paths.
struct QUILCalibrationLibrary_Start_Request {
    QUILCalibrationLibrary_COMMON_CFG_TW cfg;
    QUILCalibrationLibrary_COMMON_CFG_Ptrs ptrs;
};

// The tuning configuration's paths (zero-terminated UTF-16, at most QUIL_CALLIB_MAX_PATH_CHARS
// code units; "\" and "/" alike separate folders). The INI file may be missing when no chosen
// item needs one.
struct QUILCalibrationLibrary_BenchTuner_Paths {
    const char16_t* cfg_path;
    const char16_t* ini_path;
    const char16_t* log_path;         // result log, appended to
    const char16_t* output_path;
    const char16_t* cal_result_path;  // result folder
};

// What the tuning start takes: the record and its paths.
struct QUILCalibrationLibrary_BenchTuner_Request {
    QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW cfg;
    QUILCalibrationLibrary_BenchTuner_Paths paths;
};

// The stop word is shared with the caller while a flow runs: the caller writes it from any
// thread, the library reads it between items.
static_assert(sizeof(std::atomic<std::int32_t>) == sizeof(std::int32_t), "stop word is a plain 32-bit word");
static_assert(std::atomic<std::int32_t>::is_always_lock_free, "stop word is lock-free");

// Called on the thread that called QUILCalibrationLibrary_Start, while it runs.
typedef void (*QUILCalibrationLibrary_StatusCallback)(S_QUILCalibrationLibrary_STATUS_T status);

QUIL_API_EXPORT int QUILCalibrationLibrary_Init(QuilContext ctx);
QUIL_API_EXPORT int QUILCalibrationLibrary_DeInit(QuilContext ctx);
// Runs one flow and returns when it has ended. request, callback and stopWord are required.
QUIL_API_EXPORT int QUILCalibrationLibrary_Start(QuilContext ctx, const QUILCalibrationLibrary_Start_Request* request,
                                                 QUILCalibrationLibrary_StatusCallback callback,
                                                 std::atomic<std::int32_t>* stopWord);
// Runs one lab-tuning flow (one item per set tuning flag, in flag order) and returns when it has
// ended; the callback and stop word work as for QUILCalibrationLibrary_Start.
QUIL_API_EXPORT int QUILCalibrationLibrary_BenchTunerStart(QuilContext ctx,
                                                           const QUILCalibrationLibrary_BenchTuner_Request* cfg,
                                                           QUILCalibrationLibrary_StatusCallback callback,
                                                           std::atomic<std::int32_t>* stopWord);

}  // extern "C"
