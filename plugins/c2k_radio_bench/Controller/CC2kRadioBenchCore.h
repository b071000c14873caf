#pragma once
// The C2K Radio Bench's per-page controller: the framework's controller over the C2K core, with
// the operations only C2K pages have. Each runs as a job of this controller on Qt's global
// thread pool and answers with its signal on the GUI thread.
#include "framework/shell/CRadioBenchCore.h"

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
    // The FHC page's run: its values go into the TPC item's band first, then the run.
    void StartFhc(std::string model);
    // The debug page's command (0 to 7) and IQ dump of a kind (0 RX, 1 TX, 2 TXK) into file.
    void DebugTestStart(int command, std::string request);
    void DumpIqStart(QString file, std::string request, int kind);

signals:
    void Signal_SetUbinDone(SEachItemOperationResult result);
    void Signal_NsftTestDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_TxConfigDone(SEachItemOperationResult result);
    void Signal_FetchPDValueDone(SEachItemOperationResult result, std::string resultDataModel);
    void Signal_StartFhcDone(SEachItemOperationResult result, std::string resultDataModel);
    void Signal_DebugTestDone(SEachItemOperationResult result, std::string resultDataModel);
    void Signal_DumpIqDone(SEachItemOperationResult result);
};
