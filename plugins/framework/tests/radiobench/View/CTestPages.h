#pragma once
// The pages of the test radio bench, declared on the framework's page kinds. Each builds its
// form in code, its widgets named after their model paths and its buttons named as its kind
// finds them, as a designer form names them.
#include "framework/pages/CCalDataPage.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/CTestPage.h"

// What the shell's tests hold any bench page as.
using CTestPageBase = CRadioBenchPage;

// A test page: Start runs the page's test, Stop stops it.
class CTestRxPage : public CTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestRxPage(QWidget* parent = nullptr);

protected:
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;
};

// A calibration-data page: the test item between target, page and file.
class CTestCalPage : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestCalPage(QWidget* parent = nullptr);

protected:
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;
};

// A page whose model never arrives: it never reports init done.
class CTestSilentPage : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestSilentPage(QWidget* parent = nullptr);
    bool IsKeepCurrentValue() override { return false; }
    void RequestDataModel() override {}
};

// Registered, but no page.
class CTestNotAPage : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestNotAPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
