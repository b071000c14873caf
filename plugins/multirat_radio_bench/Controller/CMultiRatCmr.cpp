#include "Controller/CMultiRatCmr.h"

#include <cstring>

#include "items/common/CQuilDeviceCall.h"

CMultiRatCmr::CMultiRatCmr()
    : m_cmrReport(std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnf>()),
      m_cmrReportV7(std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>())
{
    std::memset(m_cmrReport.get(), 0, sizeof(*m_cmrReport));
    std::memset(m_cmrReportV7.get(), 0, sizeof(*m_cmrReportV7));
}

CMultiRatCmr::~CMultiRatCmr() = default;

int CMultiRatCmr::QueryCmr(const MMRfTestCmdQueryCarKitMapping& record)
{
    m_message.clear();
    auto report = std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnf>();
    std::memset(report.get(), 0, sizeof(*report));
    const int code =
        QuilCore_MMRF_QueryCarKitMapping(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record, report.get());
    {
        // Whatever the query left is the kept report, as the target answered it.
        std::lock_guard<std::mutex> lock(m_reportMutex);
        m_cmrReport = std::move(report);
    }
    return code != 0 ? FailCommand(code) : EQuilAppStatusCode_Success;
}

int CMultiRatCmr::QueryCmrV7(const MMRfTestCmdQueryCarKitMapping& record)
{
    m_message.clear();
    auto report = std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>();
    std::memset(report.get(), 0, sizeof(*report));
    const int code = QuilCore_MMRF_QueryCarKitMappingV7(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &record,
                                                        report.get());
    {
        std::lock_guard<std::mutex> lock(m_reportMutex);
        m_cmrReportV7 = std::move(report);
    }
    return code != 0 ? FailCommand(code) : EQuilAppStatusCode_Success;
}

std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnf> CMultiRatCmr::GetCmrReport() const
{
    std::lock_guard<std::mutex> lock(m_reportMutex);
    return std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnf>(*m_cmrReport);
}

std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnfV7> CMultiRatCmr::GetCmrReportV7() const
{
    std::lock_guard<std::mutex> lock(m_reportMutex);
    return std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>(*m_cmrReportV7);
}
