#pragma once
// The messages of the host and its plug-ins (Qt's debug, info, warning and error messages) go to
// stderr as Qt's own handler writes them, in the same form and order, but collected: the binding
// of a page writes thousands of trace lines for one band change, and one write for each held the
// window for tens of milliseconds. Debug and info lines are written when the GUI thread is about
// to wait for events, when 64 KB have collected and at exit; a warning or worse is written at
// once with the lines before it. The host's own output flushes them first, so the two keep their
// order.
namespace hosttrace {

// Takes Qt's messages; the application object exists.
void Install();
// Writes the collected lines to stderr now.
void Flush();
// The same from another thread that must not wait: nothing when a line is being collected.
void TryFlush();

}  // namespace hosttrace
