#pragma once

// The loader of the outside flash library (libSysTestFlash.so), loaded by name, and its four
// entry points, looked up and never called: no operation of the library uses them yet.
class CZvbFlashLoader
{
public:
    CZvbFlashLoader() = default;
    ~CZvbFlashLoader() { Unload(); }
    CZvbFlashLoader(const CZvbFlashLoader&) = delete;
    CZvbFlashLoader& operator=(const CZvbFlashLoader&) = delete;

    // Loads the library when none is held and looks up the entry points (missing ones stay
    // null). 0 in every case.
    int Load();
    // Frees the library when one is held. 0.
    int Unload();
    bool IsLoaded() const { return m_handle != nullptr; }

    void* m_serialSyncOpen = nullptr;
    void* m_serialClose = nullptr;
    void* m_downloadCm4Ated = nullptr;
    void* m_downloadN9Firmware = nullptr;

private:
    void* m_handle = nullptr;
};
