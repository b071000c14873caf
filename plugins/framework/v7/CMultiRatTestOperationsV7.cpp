/*
 * Maps each multi-RAT operation to its log name, command ordinal and failure style, and passes
 * that row with the caller's function to RunRfTestOperation, whose result is returned unchanged.
 */
#include "framework/v7/CMultiRatTestOperationsV7.h"

#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"

namespace {

using Op = CMultiRatTestOperationsV7;
using F = ERfFailureText;

// Indexed by EOperation, so rows must follow the enum's order. The assertion below catches a
// missing row but not two swapped ones.
constexpr SRfTestOperation kOperations[] = {
    {"CMultiRatContRxV7::Start", QUIL_ORDINAL_MMRF_CONT_RX_V7, F::kPlainText},
    {"CMultiRatSingleToneTxV7::FetchPdValue", QUIL_ORDINAL_MMRF_FETCH_PD_V7, F::kPlainText},
    {"CMultiRatTestStopV7::StopTest", QUIL_ORDINAL_MMRF_TEST_STOP_V7, F::kPlainText},
    {"CMultiRatSingleToneTxV7::StartTx", QUIL_ORDINAL_MMRF_SINGLE_TONE_TX_V7, F::kPlainText},
    {"CMultiRatRssiV7::StartGainSearch", QUIL_ORDINAL_MMRF_GAIN_SEARCH_V7, F::kPlainText},
    {"CMultiRatRssiV7::StartRssi", QUIL_ORDINAL_MMRF_RSSI_V7, F::kPlainText},
};
static_assert(sizeof kOperations / sizeof kOperations[0] == Op::kOperationCount, "one row per operation");

}  // namespace

const SRfTestOperation& CMultiRatTestOperationsV7::Describe(EOperation operation)
{
    // No range check: kOperationCount is not a valid argument.
    return kOperations[operation];
}

int CMultiRatTestOperationsV7::Run(EOperation operation, const std::function<int()>& call, QString* message)
{
    return RunRfTestOperation(Describe(operation), call, message);
}
