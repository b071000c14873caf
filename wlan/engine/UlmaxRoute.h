#pragma once

// The ways an engine operation reaches the device, in the order they are tried.
enum class EZvbRoute
{
    Serial,   // device type 5: the serial adapter's global adapter (GA_*)
    Uart,     // device type 7: the operation's own UART branch (often a fixed answer)
    Closed,   // the open check failed: the operation returns 0
    Ap,       // device type 2: the command object's QA operation
    Unified,  // the unified-command setting ("UNIFIEDCMD"): the QA operation on any device type
    Driver,   // none of the above: the device back-end, or the setting is only stored
};

// Which routes an operation has a branch of its own for; a route it lacks falls through to the
// next one. One row per operation kind instead of an if chain per operation.
namespace zvbroute {
constexpr unsigned kSerial = 1u << 0;
constexpr unsigned kUart = 1u << 1;
constexpr unsigned kOpenCheck = 1u << 2;
constexpr unsigned kAp = 1u << 3;
constexpr unsigned kUnified = 1u << 4;

// A setting passed on by the QA operation on the access point only.
constexpr unsigned kApSetting = kOpenCheck | kAp;
// A command passed on by the QA operation on the access point and on the unified route.
constexpr unsigned kQaCommand = kOpenCheck | kAp | kUnified;
}  // namespace zvbroute

// Chip family groups that decide between older and newer commands.
enum class EZvbChipGroup
{
    RegisterLevel,  // Nauv, Kimb, Lisk
    RegisterLevelOrWemp,
    Wemp,
    LiskOrWemp,
    Jarv,
    Korv,
    Nauv,
};
