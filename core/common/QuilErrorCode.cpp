#include "common/QuilErrorCode.h"

const SErrorCodeInfo ErrorCodeTable[kErrorCodeTableSize] = {
    {EQuilAppStatusCode_Success, 0, QStringLiteral("Operation is successful."), QString()},
    {EQuilAppStatusCode_General_Error, 2, QStringLiteral("General error."),
     QStringLiteral("Please contact the tool owner to handle it.")},
    {EQuilAppStatusCode_General_NotExecuted, 0, QStringLiteral("Operation does not execute yet."), QString()},
    {EQuilAppStatusCode_General_CommandFailed, 2, QStringLiteral("Quil command execute failed."),
     QStringLiteral("Please check the SW load stability or connection status.")},
    {EQuilAppStatusCode_General_StoppedByUser, 0, QStringLiteral("Terminated by user."), QString()},
    {EQuilAppStatusCode_General_InvalidParameter, 2, QStringLiteral("Please correct the input data for parameter."),
     QString()},
    {EQuilAppStatusCode_File_OperateFailed, 2, QStringLiteral("File can not be operated"),
     QStringLiteral("Please check your file path")},
    {EQuilAppStatusCode_File_SectionNonExist, 1, QStringLiteral("Data does not exist in this file."),
     QStringLiteral("Please select the file that includes the data you want to operate.")},
    {EQuilAppStatusCode_File_DataIncomplete, 1, QStringLiteral("Data is not complete in this file."),
     QStringLiteral("Please select the file that includes the data you want to operate.")},
    {EQuilAppStatusCode_File_OperationProblem, 2, QStringLiteral("File operations has the problem."),
     QStringLiteral("Please check the file that you select.")},
    {EQuilAppStatusCode_NvramDb_GetDataFailed, 2, QStringLiteral("Failed to get data from NVRAM DB."),
     QStringLiteral("Getting the buffer size by its LID data has problem.\nPlease check your DB version.")},
    {EQuilAppStatusCode_NvramDb_DecomposeFailed, 2, QStringLiteral("Failed to decompose data by NVRAM DB."),
     QStringLiteral("Please check your DB version.")},
    {EQuilAppStatusCode_NvramDb_ComposeFailed, 2, QStringLiteral("Failed to compose data by NVRAM DB."),
     QStringLiteral("Please check your DB version.")},
    {EQuilAppStatusCode_NvramDb_PartialUpdate, 1, QStringLiteral("Only partial data is updated."),
     QStringLiteral("Please check the DB version or the file that you select.")},
    {EQuilAppStatusCode_Target_RfChipIdMismatch, 1, QStringLiteral("Rf chip ID is mismatch."),
     QStringLiteral("The Rf chip ID in the file does not match that in the target.\nPlease recheck the file or SW load.")},
    {EQuilAppStatusCode_Target_UbinInitFailed, 2, QStringLiteral("Ubin init failed."),
     QStringLiteral("Please recheck SW load stability or connection status.")},
    {EQuilAppStatusCode_Target_UbinDeinitFailed, 2, QStringLiteral("Ubin deinit failed."),
     QStringLiteral("Please recheck SW load stability or connection status.")},
    {EQuilAppStatusCode_Target_L1StatusFailed, 2, QStringLiteral("L1 Status code != SUCCESS "),
     QStringLiteral("Please recheck SW load stability and parameter setting of the command.")},
    {EQuilAppStatusCode_Target_AfcEvaluationFailed, 2, QStringLiteral("Afc evaluation encounter problem."),
     QStringLiteral("Please the input value of Frequence error and AFC DAC")},
    {EQuilAppStatusCode_Target_RfCapabilityProblem, 2, QStringLiteral("RF capability has the problem."),
     QStringLiteral("Please the L1 capability or SW load stability.")},
    {EQuilAppStatusCode_Target_CalibrationFlowFailed, 2, QStringLiteral("Run calibration library flow failed."),
     QString()},
};

const SErrorCodeInfo& FindErrorCodeInfo(int code)
{
    for (const SErrorCodeInfo& row : ErrorCodeTable) {
        if (row.m_code == code)
            return row;
    }
    return ErrorCodeTable[kErrorCodeTableSize - 1];
}
