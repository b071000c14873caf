#pragma once
// The multi-RAT test operations of the V7 interface, which the LTE and NR cores share: each sends
// one device command (see RfTestOperation.h). The commands that name a RAT take it from the
// caller: 0 for LTE, 1 for NR.
#include <functional>

#include <QString>

#include "framework/v7/RfTestOperation.h"

class CMultiRatTestOperationsV7 {
public:
    enum EOperation { kContRxV7, kFetchPdV7, kTestStopV7, kSingleToneTxV7, kGainSearchV7, kRssiV7, kOperationCount };

    static constexpr int kRatLte = 0;
    static constexpr int kRatNr = 1;

    static const SRfTestOperation& Describe(EOperation operation);
    static int Run(EOperation operation, const std::function<int()>& call, QString* message);
};
