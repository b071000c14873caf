#pragma once
// The LTE test operations: each sends one device command with the connection context and a
// time-out of 10000 ms and turns the library's result into the suite's code (0 success, 3 a
// failed device command). What a failure leaves as message differs by operation (the table in
// CLteTestOperations.cpp): the library's text after "QUIL_RESULT = ", the text alone, or
// nothing. The message goes into the caller's own text, never into shared state, so two
// operations in flight never see each other's messages.
#include <functional>

#include <QString>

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
        kContRxV7,
        kTadcMeasure,
        kFetchPd,
        kFetchPdV7,
        kTestStop,
        kTestStopV7,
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
        kSingleToneTxV7,
        kGainSearchV7,
        kRssiV7,
        kMixRxV7,
        kDpdEnable,
        kCim3Enable,
        kEtSetting,
        kOperationCount
    };
    enum EFailureText { kPrefixedText, kPlainText, kCodeOnly };

    static constexpr int kTimeoutMs = 10000;

    struct SOperation {
        EOperation operation;
        const char* name;  // class and operation, for the log
        int ordinal;
        EFailureText failureText;
    };
    static const SOperation& Describe(EOperation operation);

    // Runs `call` (the device command; it returns the library's result) as `operation`:
    // 0 for result 0, else 3 with *message set as the operation's failure text says.
    static int Run(EOperation operation, const std::function<int()>& call, QString* message);
};
