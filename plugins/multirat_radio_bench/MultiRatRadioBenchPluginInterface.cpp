#include "MultiRatRadioBenchPluginInterface.h"

#include "View/CMultiRatRadioBenchForm.h"

MultiRatRadioBenchPluginInterface::MultiRatRadioBenchPluginInterface()
    : CRadioBenchPlugin(QStringLiteral("Multi-Rat Radio Bench"), std::make_unique<CMultiRatRadioBenchForm>())
{
}
