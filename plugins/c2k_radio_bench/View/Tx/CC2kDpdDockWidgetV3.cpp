#include "View/Tx/CC2kDpdDockWidgetV3.h"

#include "Controller/C2kCalDataFamilies.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kDpdDockWidgetV3.h"

CC2kDpdDockWidgetV3::CC2kDpdDockWidgetV3(QWidget* parent)
    : CC2kTxProfilePage(parent, QStringLiteral("DPD Profile"), QStringLiteral("DPD"), c2k_families::Dpd(),
                        PageForm<Ui::C2kDpdFormV3>(),
                        {{QStringLiteral("m_btnResetPaGain"), {{C2kProfileTable(8, "paGainLevel0"), 1}}},
                         {QStringLiteral("m_btnResetTr"), {{C2kProfileTable(9, "trVal"), 0}}}})
{
    resize(1173, 824);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kDpdDockWidgetV3)
