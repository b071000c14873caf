#include "wlan/platform/CZvbFlashLoader.h"

#include <dlfcn.h>

int CZvbFlashLoader::Load()
{
    if (!m_handle)
        m_handle = ::dlopen("libSysTestFlash.so", RTLD_NOW | RTLD_LOCAL);
    if (m_handle) {
        m_serialSyncOpen = ::dlsym(m_handle, "Serial_sync_open");
        m_serialClose = ::dlsym(m_handle, "Serial_close");
        m_downloadCm4Ated = ::dlsym(m_handle, "SLT_DownloadCM4ATED");
        m_downloadN9Firmware = ::dlsym(m_handle, "SLT_DownloadN9Firmware");
    }
    return 0;
}

int CZvbFlashLoader::Unload()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
    m_serialSyncOpen = m_serialClose = m_downloadCm4Ated = m_downloadN9Firmware = nullptr;
    return 0;
}
