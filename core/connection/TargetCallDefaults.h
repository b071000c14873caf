#pragma once
// What the connection's calls to the target share.

// The time-out of a target call that has no time-out of its own.
constexpr int kTargetCallTimeoutMs = 10000;
