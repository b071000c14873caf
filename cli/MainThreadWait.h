#pragma once
// The console has no event loop of its own: while pool work runs, the main thread sleeps in
// the event dispatcher and wakes for each event, so the work's queued done signal reaches its
// slot, which sets the flag.
void ProcessEventsUntil(const bool& done);
