#include "NrRadioBenchPluginInterface.h"

#include "View/CNrRadioBenchForm.h"

NrRadioBenchPluginInterface::NrRadioBenchPluginInterface()
    : CRadioBenchPlugin(QStringLiteral("NR Radio Bench"), std::make_unique<CNrRadioBenchForm>())
{
}
