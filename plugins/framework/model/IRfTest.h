#pragma once
// What an RF test core offers the per-page controller: the pages the connected target gets,
// each page's data model, and the page tests. The core is a QObject as well and reports a
// test's end with Signal_TestDone(SEachItemOperationResult, std::string resultModel) and a
// stop's end with Signal_TestStopDone(SEachItemOperationResult), both from its own pool job.
// Each request also carries its own completion, called from that job with the same answer just
// before the signal, so two controllers waiting on one core never take each other's answer.
#include "common/QuilErrorCode.h"
#include "framework/model/IJsonModel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class IRfTest : public IJsonModel {
public:
    // A request's own completion; called once, from the core's job (any thread).
    using TestDone = std::function<void(SEachItemOperationResult result, std::string resultModel)>;
    using StopDone = std::function<void(SEachItemOperationResult result)>;

    virtual ~IRfTest() = default;

    // Class names of the pages for the connected target; synchronous, may ask the target.
    virtual QStringList GetAllSupportPage() = 0;
    // The page's data model as compact JSON; "{}" when it cannot be read, when the page is not
    // one of the core's, or when the connected target's generation has no such page.
    virtual std::string GetDataModel(QString pageName) = 0;
    // Queues the page's test; it ends with exactly one call of `done` (when set) and then one
    // Signal_TestDone. A page the core does not know is refused with
    // EQuilAppStatusCode_General_NotExecuted and the model "{}", and nothing reaches the target.
    virtual void TestStart(QString pageName, std::string request, TestDone done) = 0;
    // Queues the stop; it ends with one call of `done` (when set) and then Signal_TestStopDone.
    virtual void TestStop(StopDone done) = 0;

    void TestStart(QString pageName, std::string request)
    {
        TestStart(std::move(pageName), std::move(request), TestDone());
    }
    void TestStop() { TestStop(StopDone()); }
};
