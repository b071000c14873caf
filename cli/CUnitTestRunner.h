#pragma once
// Runs the target's built-in unit tests named by a setting-file list such as "3,7".
#include <QString>

#include "QuilCoreMisc.h"

class CUnitTestRunner {
public:
    static constexpr int kTimeoutMs = 10000;

    // Splits list at "," into unsigned decimal numbers (a part that does not convert counts as
    // 0) and hands them with the callback to the device library. True when every test passed.
    bool RunUnitTest(const QString& list, QuilUnitTestMessageCallback callback, void* user);

    // Prints a unit test's text as the console line "Unit test: <text>" and logs it.
    static void PrintUnitMessage(const char* msg, void* user);
};
