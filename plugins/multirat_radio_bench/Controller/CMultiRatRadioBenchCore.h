#pragma once
// The MM Radio Bench's per-page controller: the framework's, over the multi-RAT core, with the
// TAS state query of every RAT (answered on the GUI thread as Signal_QueryUtasInfoDone) and the
// two synchronous relays the TAS and report pages call when their RAT changes.
#include <string>

#include "framework/shell/CRadioBenchCore.h"

class CMultiRatRadioBenchCore : public CRadioBenchCore {
    Q_OBJECT
public:
    explicit CMultiRatRadioBenchCore(QObject* parent = nullptr);
    ~CMultiRatRadioBenchCore() override;

    void QueryUtasInfoStart();
    // The TAS state model of the request's RAT, from the states the last query kept.
    std::string GetUtasState(const std::string& request);
    // The report model of the request's RAT, from the last report kept.
    std::string GetCmrResultForRat(const std::string& request);

signals:
    void Signal_QueryUtasInfoDone(SEachItemOperationResult result);
};
