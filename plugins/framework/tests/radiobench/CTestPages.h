#pragma once
// The pages of the test radio bench. Each owns its controller and builds its form in code, its
// widgets named after their model paths as a designer form names them.
#include "framework/CAutoBindingDataModelDockWidget.h"
#include "framework/CRadioBenchCore.h"

#include <QList>
#include <QString>

#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

class CTestPageBase : public CAutoBindingDataModelDockWidget {
    Q_OBJECT
public:
    CTestPageBase(QWidget* parent, const QString& title, const QString& pageName, bool isCalData);
    ~CTestPageBase() override;

    QWidget* GetBindingWidget() override { return m_content; }
    bool IsKeepCurrentValue() override { return m_isCalData; }
    void RequestDataModel() override;
    void DisableControls() override;
    void EnableControls() override;
    void Slot_TriggerStopTest() override;

    CRadioBenchCore* Controller() const { return m_controller.get(); }
    int StopRequestCount() const { return m_stopRequests; }
    QString ResultText() const;

protected:
    // A caption label and the member's widget in the next row of the group's grid.
    void AddMember(QGridLayout* grid, const QString& memberPath, QWidget* widget);
    QPushButton* AddButton(const QString& text);
    // Disables the controls and tells the window; every answer ends it.
    void SetBusy(bool busy);
    void ShowAnswer(const SEachItemOperationResult& result, const std::string& model, const QString& what);

    std::unique_ptr<CRadioBenchCore> m_controller;
    QWidget* m_content;
    QGridLayout* m_buttons;
    QLabel* m_resultLabel;
    QString m_pageName;
    bool m_isCalData;
    bool m_isTestRunning = false;
    int m_stopRequests = 0;
};

// A test page: Start runs the page's test, Stop stops it.
class CTestRxPage : public CTestPageBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestRxPage(QWidget* parent = nullptr);
};

// A calibration-data page: the test item between target, page and file.
class CTestCalPage : public CTestPageBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestCalPage(QWidget* parent = nullptr);
};

// A page whose model never arrives: it never reports init done.
class CTestSilentPage : public CTestPageBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestSilentPage(QWidget* parent = nullptr);
    void RequestDataModel() override {}
};

// Registered, but no page.
class CTestNotAPage : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestNotAPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
