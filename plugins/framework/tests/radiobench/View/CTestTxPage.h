#pragma once
// The TX page of the test radio bench: a band and a power, and Start runs the page's test.
#include "framework/pages/CTestPage.h"

class CTestTxPage : public CTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestTxPage(QWidget* parent = nullptr);
};
