#pragma once
// One device test command run as an operation of the suite: the command is sent with the
// connection context and a time-out of 10000 ms, and the library's result becomes the suite's
// code (0 success, 3 a failed device command). What a failure leaves as message is the
// operation's own choice: the library's text after "QUIL_RESULT = ", the text alone, or nothing.
// The message goes into the caller's text, never into shared state, so two operations in flight
// never see each other's messages.
#include <functional>

#include <QString>

enum class ERfFailureText { kPrefixedText, kPlainText, kCodeOnly };

struct SRfTestOperation {
    const char* name;  // class and operation, for the log
    int ordinal;
    ERfFailureText failureText;
};

constexpr int kRfTestOperationTimeoutMs = 10000;

// Runs `call` (the device command; it returns the library's result): 0 for result 0, else 3 with
// *message set as the operation's failure text says.
int RunRfTestOperation(const SRfTestOperation& operation, const std::function<int()>& call, QString* message);
