#pragma once
// The LTE test operations: each sends one device command and turns the library's result into
// the suite's code (framework/v7/RfTestOperation.h); what a failure leaves as message differs by
// operation (the table in CLteTestOperations.cpp). The multi-RAT V7 operations the NR core also
// runs are framework/v7/CMultiRatTestOperationsV7.
#include <functional>

#include <QString>

#include "framework/v7/RfTestOperation.h"

class CLteTestOperations {
public:
    enum EOperation {
        kAfcControl,
        kContRx,
        kContRxCaV1,
        kRxCommonCfgV1,
        kContRxV2,
        kRouteV2,
        kContRxV3,
        kContRxV5,
        kRouteV5,
        kTadcMeasure,
        kFetchPd,
        kTestStop,
        kRssi,
        kRssiV1,
        kRssiCaV1,
        kRssiAntennaPassV1,
        kRssiV2,
        kRssiV3,
        kGainSearchV3,
        kGainSearchV5,
        kMixRx,
        kMixRxV1,
        kMixRxCaV1,
        kMixRxReport,
        kMixRxReportV1,
        kMixRxReportCaV1,
        kMixRxResetCounterV1,
        kFilterModeV1,
        kHrmModeV1,
        kTpcFilterMode,
        kTpcHrmMode,
        kMixRxV2,
        kMixRxReportV2,
        kMixRxV3,
        kMixRxReportV3,
        kMixRxV5,
        kMixRxReportV5,
        kTxSecondPath,
        kPrachTx,
        kPrachTxV2,
        kPucchTx,
        kPucchTxV2,
        kSingleToneTx,
        kSingleToneTxV2,
        kPuschTx,
        kPuschTxV2,
        kPuschTxV5,
        kSrsTx,
        kSrsTxV2,
        kSrsTxV5,
        kMixRxV7,
        kDpdEnable,
        kCim3Enable,
        kEtSetting,
        kOperationCount
    };
    static constexpr ERfFailureText kPrefixedText = ERfFailureText::kPrefixedText;
    static constexpr ERfFailureText kPlainText = ERfFailureText::kPlainText;
    static constexpr ERfFailureText kCodeOnly = ERfFailureText::kCodeOnly;

    static constexpr int kTimeoutMs = kRfTestOperationTimeoutMs;

    struct SOperation {
        EOperation operation;
        const char* name;  // class and operation, for the log
        int ordinal;
        ERfFailureText failureText;
    };
    static const SOperation& Describe(EOperation operation);

    // Runs `call` (the device command; it returns the library's result) as `operation`.
    static int Run(EOperation operation, const std::function<int()>& call, QString* message);
};
