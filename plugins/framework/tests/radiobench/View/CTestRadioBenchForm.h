#pragma once
// The main window of the test radio bench.
#include "framework/shell/CRadioBenchForm.h"

class CTestRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    explicit CTestRadioBenchForm(const QString& title = QString::fromUtf8("Test Radio bench"), QWidget* parent = nullptr);

    bool IsNeedDb() override { return m_needDb; }
    void SetNeedDb(bool needDb) { m_needDb = needDb; }

private:
    bool m_needDb = false;
};
