#pragma once
// The NR-only test commands: each sends one device command (framework/v7/RfTestOperation.h) and,
// where the command answers an NR confirm status, a status other than success takes precedence
// over the library's result: code 203 with "Status error code (<status>) :" and the status text.
#include <cstdint>
#include <functional>

#include <QString>

class CNrTestOperations {
public:
    static constexpr int kStatusError = 203;

    // The text of an NR confirm status; "Not found status descrption" beyond the known ones.
    static const char* GetNrTestStatusDescription(std::uint32_t status);

    // Runs `call` (it returns the library's result and fills *status): 203 for a status other
    // than 0, else 3 for a failed command (the library's text), else 0. *message is set only on
    // a failure.
    static int RunWithStatus(const char* name, int ordinal, const std::function<int(std::uint32_t* status)>& call,
                             QString* message);
};
