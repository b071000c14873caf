#include "Controller/CMultiRatTas.h"

#include <cstring>

#include "Controller/MultiRatTexts.h"
#include "items/common/CQuilDeviceCall.h"

CMultiRatTas::CMultiRatTas() = default;

CMultiRatTas::~CMultiRatTas() = default;

int CMultiRatTas::SetTas(const MMRfTestCmdSetTas& record)
{
    m_message.clear();
    std::uint16_t status = 0;
    const int code = QuilCore_MMRF_SetTas(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record, &status);
    return code != 0 ? FailCommand(code) : EQuilAppStatusCode_Success;
}

int CMultiRatTas::SetTasV7(const MMRfTestCmdSetTasV7& record)
{
    m_message.clear();
    std::uint16_t status = 0;
    const int code = QuilCore_MMRF_SetTasV7(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record, &status);
    return code != 0 ? FailCommand(code) : EQuilAppStatusCode_Success;
}

// The query operations do not clear the message before they start.
int CMultiRatTas::QueryTasState()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_tasStates.clear();
    }
    for (int rat = 0; rat < multirat::kRatCount; ++rat) {
        if (!m_mmrfCap.IsRatInWord40(&rat))
            continue;
        auto record = std::make_shared<MMRfTestCmdGetTasStateCfgV5Cnf>();
        std::memset(record.get(), 0, sizeof(*record));
        const int code = QuilCore_MMRF_GetTasState(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs,
                                                   static_cast<std::uint16_t>(1u << rat), record.get());
        if (code != 0)
            return FailCommand(code);
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_tasStates.insert(static_cast<unsigned char>(rat), record);
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatTas::QueryTasStateV7()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_tasStatesV7.clear();
    }
    for (int rat = 0; rat < multirat::kRatCount; ++rat) {
        if (!m_mmrfCap.IsRatInWord148(&rat))
            continue;
        auto record = std::make_shared<MMRfTestResultGetTasStateCfgV7>();
        std::memset(record.get(), 0, sizeof(*record));
        const int code = QuilCore_MMRF_GetTasStateV7(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs,
                                                     static_cast<std::uint16_t>(1u << rat), record.get());
        if (code != 0)
            return FailCommand(code);
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_tasStatesV7.insert(static_cast<unsigned char>(rat), record);
    }
    return EQuilAppStatusCode_Success;
}

std::unique_ptr<MMRfTestCmdGetTasStateCfgV5Cnf> CMultiRatTas::GetTasState(unsigned char rat) const
{
    auto copy = std::make_unique<MMRfTestCmdGetTasStateCfgV5Cnf>();
    std::memset(copy.get(), 0, sizeof(*copy));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (const auto kept = m_tasStates.value(rat))
        std::memcpy(copy.get(), kept.get(), sizeof(*copy));
    return copy;
}

std::unique_ptr<MMRfTestResultGetTasStateCfgV7> CMultiRatTas::GetTasStateV7(unsigned char rat) const
{
    auto copy = std::make_unique<MMRfTestResultGetTasStateCfgV7>();
    std::memset(copy.get(), 0, sizeof(*copy));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (const auto kept = m_tasStatesV7.value(rat))
        std::memcpy(copy.get(), kept.get(), sizeof(*copy));
    return copy;
}
