#include "C2kRadioBenchPluginInterface.h"

#include "View/CC2kRadioBenchForm.h"

C2kRadioBenchPluginInterface::C2kRadioBenchPluginInterface()
    : CRadioBenchPlugin(QStringLiteral("C2K Radio Bench"), std::make_unique<CC2kRadioBenchForm>())
{
}
