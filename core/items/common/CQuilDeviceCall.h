#pragma once
// The form every item's device call shares: the connection context first, an explicit time-out,
// 0 for success and the library's error text for anything else; functions that older targets
// lack are used only after the support probe answered 0 for their name.
#include <initializer_list>

#include <QString>

#include "QuilApp.h"

class CQuilDeviceCall {
public:
    // Time-outs in milliseconds.
    static constexpr int kDefaultTimeoutMs = 10000;
    static constexpr int kImeiRecordNumTimeoutMs = 3000;
    static constexpr int kBbTxCfgProbeTimeoutMs = 5000;
    static constexpr int kSelfCalReadTimeoutMs = 5000;
    static constexpr int kSelfCalWriteTimeoutMs = 20000;

    static constexpr const char* kResultPrefix = "QUIL_RESULT = ";

    // The library's text of a result; empty when it has none.
    static QString ErrorText(int result);
    // "QUIL_RESULT = " followed by the error text (the prefix alone without a text).
    static QString ResultMessage(int result);

    // True when the support probe answers 0 for the function; any failure counts as "no".
    static bool IsSupported(QuilContext context, const char* functionName, int timeoutMs = kDefaultTimeoutMs);
    // Index of the first supported name in the given order, -1 when none is.
    static int FirstSupported(QuilContext context, std::initializer_list<const char*> functionNames,
                              int timeoutMs = kDefaultTimeoutMs);
};
