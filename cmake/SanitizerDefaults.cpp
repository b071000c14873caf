// Sanitizer settings of the sanitizer build's programs, compiled in so that they hold however a
// program is started (by ctest, by a test that starts the console program, from a shell): leak
// checking on, with the third-party leaks named in cmake/lsan-suppressions.txt suppressed, and
// stack traces for undefined behaviour. Settings in the environment still take precedence.
//
// Freed memory waits in a quarantine of 16 MB instead of the default 256 MB before it is handed
// out again. With the default every program kept taking fresh pages for its first 256 MB of
// allocations, and the page faults took about a third of the time a GUI host run or a console
// run of the tests needed; a use after free is still caught while less than 16 MB was freed since.
//
// The GUI host (QUIL_SANITIZER_NO_LEAK_CHECK) runs without the leak check: under load its tracer
// at times crashed at exit ("LeakSanitizer has encountered a fatal error", no leak reported),
// failing a run whose steps had all passed, from the host tests and from the README examples
// alike. The pages it opens keep their leak checks in the widget tests.
#define QUIL_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used))

QUIL_SANITIZER_HOOK const char* __asan_default_options()
{
#ifdef QUIL_SANITIZER_NO_LEAK_CHECK
    return "detect_leaks=0:quarantine_size_mb=16";
#else
    return "detect_leaks=1:quarantine_size_mb=16";
#endif
}

QUIL_SANITIZER_HOOK const char* __lsan_default_options()
{
    return "suppressions=" QUIL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

QUIL_SANITIZER_HOOK const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
