#include "TdscdmaRadioBenchPluginInterface.h"

#include "View/CTdscdmaRadioBenchForm.h"

TdscdmaRadioBenchPluginInterface::TdscdmaRadioBenchPluginInterface()
    : CRadioBenchPlugin(QStringLiteral("TDSCDMA Radio Bench"), std::make_unique<CTdscdmaRadioBenchForm>())
{
}
