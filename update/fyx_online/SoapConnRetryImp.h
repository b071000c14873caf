#pragma once
// The retry loop of one web call: every nonzero SOAP error is tried again, without a pause,
// at most nMaxRetry more times while retries are enabled and nobody cancelled.
#include <atomic>
#include <cstdint>

typedef void (*FyxRetryNotify)(int error, int attempt, void* userData);

class SoapConnRetryImp
{
public:
    SoapConnRetryImp(bool retryEnable, int maxRetry, FyxRetryNotify notify, void* userData);
    virtual ~SoapConnRetryImp() = default;

    int RunTries();
    void Stop() { m_bStop = 1; }

protected:
    virtual int TryOnce() = 0;

    std::uint8_t m_bRetryEnable;
    std::atomic<std::uint8_t> m_bStop{0};
    std::int32_t m_nMaxRetry;
    void* m_pUserData;
    FyxRetryNotify m_pfnNotify;
};
