#include "CLteRadioBenchPlugin.h"

#include "View/CLteRadioBenchForm.h"

CLteRadioBenchPlugin::CLteRadioBenchPlugin()
    : CRadioBenchPlugin(QStringLiteral("LTE Radio Bench"), std::make_unique<CLteRadioBenchForm>())
{
}
