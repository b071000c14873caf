#include "fyx_online/SoapConnRetryImp.h"

SoapConnRetryImp::SoapConnRetryImp(bool retryEnable, int maxRetry, FyxRetryNotify notify, void* userData)
    : m_bRetryEnable(retryEnable ? 1 : 0), m_nMaxRetry(maxRetry), m_pUserData(userData), m_pfnNotify(notify)
{
}

int SoapConnRetryImp::RunTries()
{
    m_bStop = 0;
    int result = TryOnce();
    int attempt = 0;
    while (result != 0 && m_bRetryEnable == 1 && m_bStop == 0 && attempt < m_nMaxRetry) {
        ++attempt;
        if (m_pfnNotify)
            m_pfnNotify(result, attempt, m_pUserData);
        result = TryOnce();
    }
    return result;
}
