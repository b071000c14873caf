#pragma once
// What an RF test core offers the per-page controller: the pages the connected target gets,
// each page's data model, and the page tests. The core is a QObject as well and reports a
// test's end with Signal_TestDone(SEachItemOperationResult, std::string resultModel) and a
// stop's end with Signal_TestStopDone(SEachItemOperationResult), both from its own pool job.
#include "framework/IJsonModel.h"

#include <QString>
#include <QStringList>

#include <string>

class IRfTest : public IJsonModel {
public:
    virtual ~IRfTest() = default;

    // Class names of the pages for the connected target; synchronous, may ask the target.
    virtual QStringList GetAllSupportPage() = 0;
    // The page's data model as compact JSON; "{}" when it cannot be read.
    virtual std::string GetDataModel(QString pageName) = 0;
    // Queues the page's test; it ends with exactly one Signal_TestDone.
    virtual void TestStart(QString pageName, std::string request) = 0;
    // Queues the stop; it ends with Signal_TestStopDone.
    virtual void TestStop() = 0;
};
