#pragma once
// The car-kit mapping report queries of both interfaces; each keeps its last report (also what
// a failed query left in it), which the page draws again for another RAT without asking the
// target.
#include <memory>
#include <mutex>

#include "items/common/IGeneralOperation.h"
#include "QuilCoreMmrfTest.h"

class CMultiRatCmr : public IGeneralOperation {
public:
    CMultiRatCmr();
    ~CMultiRatCmr() override;

    // 0, or 3 with "QUIL_RESULT = ..." on a device failure.
    int QueryCmr(const MMRfTestCmdQueryCarKitMapping& record);
    int QueryCmrV7(const MMRfTestCmdQueryCarKitMapping& record);

    std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnf> GetCmrReport() const;
    std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnfV7> GetCmrReportV7() const;

private:
    // The kept reports are read on the GUI thread while a query may run on the pool.
    mutable std::mutex m_reportMutex;
    std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnf> m_cmrReport;
    std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnfV7> m_cmrReportV7;
};
