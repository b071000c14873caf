#pragma once

// The trace of the serial adapter stack: printf-style into at most 255 characters, written to
// the library's trace sink as it is (no line end is added).
void CtpTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The entry and exit lines ("CSerial::Open   +++") and other fixed texts, written as they are.
void CtpDebug(const char* text);
