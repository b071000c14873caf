#include "View/Tx/CC2kTpcDockWidget.h"

#include "Controller/C2kCalDataFamilies.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kTpcDockWidgetV0.h"
#include "ui_C2kTpcDockWidgetV3.h"

namespace {

const QString kC2kTpcTitle = QStringLiteral("TPC Profile");
const QString kC2kTpcSubject = QStringLiteral("Tpc");
const QString kC2kResetPaGain = QStringLiteral("m_btnResetPaGain");
const QString kC2kResetPd = QStringLiteral("m_btnResetPd");

}  // namespace

CC2kTpcDockWidgetV3::CC2kTpcDockWidgetV3(QWidget* parent)
    : CC2kTxProfilePage(parent, kC2kTpcTitle, kC2kTpcSubject, c2k_families::Tpc(), PageForm<Ui::C2kTpcFormV3>(),
                        {{kC2kResetPaGain, {{C2kProfileTable(8, "paGainLevel0"), 1}}},
                         {kC2kResetPd, {{C2kProfileTable(9, "paHighPd"), 0}}}})
{
    resize(1173, 824);
}

CC2kTpcDockWidgetV0::CC2kTpcDockWidgetV0(QWidget* parent)
    : CC2kTxProfilePage(parent, kC2kTpcTitle, kC2kTpcSubject, c2k_families::Tpc(), PageForm<Ui::C2kTpcFormV0>(),
                        {{kC2kResetPaGain,
                          {{C2kProfileTable(8, "paGainLevel0"), 1}, {C2kProfileTable(11, "couplerLossComp"), 1}}},
                         {kC2kResetPd, {{C2kProfileTable(9, "paHighPd"), 1}}}})
{
    resize(1173, 824);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTpcDockWidgetV3)
QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTpcDockWidgetV0)
