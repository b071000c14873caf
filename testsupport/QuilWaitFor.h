#pragma once
// Waits for a condition on the event loop, with a time-out: the condition is checked whenever
// the loop has handled what arrived and at a short period for changes made by other threads.
// Widget tests use it where a nested event loop (a page's init, a modal box) may run inside.
#include <functional>

// Returns the condition's last answer. Once it answered true it is not asked again.
bool QuilWaitFor(const std::function<bool()>& done, int msecs = 20000);
