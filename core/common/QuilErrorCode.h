#pragma once
// Result codes of every item, core and console operation, the table that turns a code into
// a message and a hint for the user, and the per-item outcome record that travels in signals.
#include <QMetaType>
#include <QString>
#include <QVector>

#include <cstdint>

enum EQuilAppStatusCode {
    EQuilAppStatusCode_Success = 0,
    EQuilAppStatusCode_General_Error = 1,
    EQuilAppStatusCode_General_NotExecuted = 2,
    EQuilAppStatusCode_General_CommandFailed = 3,
    EQuilAppStatusCode_General_StoppedByUser = 4,
    EQuilAppStatusCode_General_InvalidParameter = 5,
    EQuilAppStatusCode_File_OperateFailed = 50,
    EQuilAppStatusCode_File_SectionNonExist = 51,
    EQuilAppStatusCode_File_DataIncomplete = 52,
    EQuilAppStatusCode_File_OperationProblem = 53,
    EQuilAppStatusCode_NvramDb_GetDataFailed = 100,
    EQuilAppStatusCode_NvramDb_DecomposeFailed = 101,
    EQuilAppStatusCode_NvramDb_ComposeFailed = 102,
    EQuilAppStatusCode_NvramDb_PartialUpdate = 103,
    EQuilAppStatusCode_Target_RfChipIdMismatch = 200,
    EQuilAppStatusCode_Target_UbinInitFailed = 201,
    EQuilAppStatusCode_Target_UbinDeinitFailed = 202,
    EQuilAppStatusCode_Target_L1StatusFailed = 203,
    EQuilAppStatusCode_Target_AfcEvaluationFailed = 204,
    EQuilAppStatusCode_Target_RfCapabilityProblem = 205,
    EQuilAppStatusCode_Target_CalibrationFlowFailed = 206,
};

struct SErrorCodeInfo {
    std::int32_t m_code;
    // 0: no fault (success, not run yet, stopped by the user); 1: data missing, partial or
    // not matching; 2: failure.
    std::int32_t m_level;
    QString m_message;
    QString m_hint;  // may be empty
};

constexpr int kErrorCodeTableSize = 21;
// Immutable; rows in the order front ends rely on (the last row doubles as the fallback).
extern const SErrorCodeInfo ErrorCodeTable[kErrorCodeTableSize];

// The first row holding `code`; any code the table does not know yields the last row (206),
// so an unexpected code still reads as a failure.
const SErrorCodeInfo& FindErrorCodeInfo(int code);

// Outcome of one item, step or page operation. A value type: copied into signals and vectors.
struct SEachItemOperationResult {
    QString m_itemName;
    std::int32_t m_resultCode = EQuilAppStatusCode_Success;
    QString m_message;  // the producer's own text; empty when it has none
};

Q_DECLARE_METATYPE(SEachItemOperationResult)
