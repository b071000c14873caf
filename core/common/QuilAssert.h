#pragma once
// Contracts checked in code, not only stated in comments: which thread may call, what must have
// ended before a call, what a caller must have passed. A broken contract is a programming error
// of the caller. It is logged under "quil.common.assert" with the condition and its place, and the code
// goes on along the recovery the call site names; it never aborts, so a user's run does not end
// because of it.
//
//   QUIL_ASSERT(!IsWorkerBusy(), WaitForWorker());  // log, then recover and go on
//   QUIL_ASSERT(file != nullptr, return false);     // log, then leave
//   QUIL_CHECK(m_items.isEmpty());                  // log only
//
// The condition is evaluated once, in every build.
#include "common/CommonLogging.h"

namespace quil {

// Writes "SOFT ASSERT: \"<condition>\" in <file>:<line>" as a warning of "quil.common.assert".
void ReportBrokenContract(const char* condition, const char* file, int line);

}  // namespace quil

#define QUIL_ASSERT(cond, action)                                \
    if (Q_LIKELY(cond)) {                                        \
    } else {                                                     \
        ::quil::ReportBrokenContract(#cond, __FILE__, __LINE__); \
        action;                                                  \
    }                                                            \
    do {                                                         \
    } while (false)

#define QUIL_CHECK(cond) QUIL_ASSERT(cond, static_cast<void>(0))
