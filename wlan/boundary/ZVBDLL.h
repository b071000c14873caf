#pragma once

#include "wlan/boundary/ULMAXRoot.h"

// Holds the library's one engine: created with createULMAX when the library is loaded, deleted
// when it is unloaded. Every export reads the engine pointer directly.
class ZVBDLL
{
public:
    ZVBDLL();
    ~ZVBDLL();
    ZVBDLL(const ZVBDLL&) = delete;
    // Copies the engine pointer only; of two holders sharing an engine only one may go.
    ZVBDLL& operator=(const ZVBDLL& other);

    ULMAXRoot* m_pULMAX = nullptr;
};

// The library's holder.
extern ZVBDLL g_ZVBDLL;
