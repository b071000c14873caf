#pragma once
// The C2K Radio Bench's per-page controller: the framework's controller over the C2K core, with
// the operations only C2K pages have. Each runs as a job of this controller on Qt's global
// thread pool and answers with its signal on the GUI thread.
#include "framework/CRadioBenchCore.h"

#include <string>

class CC2kRadioBenchCore : public CRadioBenchCore {
    Q_OBJECT
public:
    explicit CC2kRadioBenchCore(QObject* parent = nullptr);
    ~CC2kRadioBenchCore() override;

    // Enters (true) or leaves the UBIN mode where the target's C2K radio has one.
    void SetUbinStart(bool init);
    // The NSFT step ("Enter", "Exit", "Start", "Fetch") of the page's request.
    void NsftTest(QString step, std::string request);
    void TxConfigStart(std::string request);
    void FetchPDValueStart(std::string request);

signals:
    void Signal_SetUbinDone(SEachItemOperationResult result);
    void Signal_NsftTestDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_TxConfigDone(SEachItemOperationResult result);
    void Signal_FetchPDValueDone(SEachItemOperationResult result, std::string resultDataModel);
};
