// The gain page of the test radio bench: a gain, and Start runs the page's test. Nothing else
// names its class, so the page is declared in its source alone.
#include "Controller/CTestRadioBenchCore.h"
#include "framework/pages/CTestPage.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TestGainForm.h"

class CTestGainPage : public CTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTestGainPage(QWidget* parent = nullptr)
        : CTestPage(parent, QString::fromUtf8("Test Gain"), QString::fromUtf8("Test Gain"),
                    std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), PageForm<Ui::TestGainForm>(),
                    Operation(QString::fromUtf8("btnStart"), QString::fromUtf8("Test"), QString::fromUtf8("Test Gain")))
    {
    }
};

QUIL_DECLARE_PAGE(CTestRadioBenchForm, CTestGainPage)

#include "CTestGainPage.moc"
