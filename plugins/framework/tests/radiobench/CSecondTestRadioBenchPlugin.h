#pragma once
// A second build of the test radio bench, so that a test can load two plug-ins that carry the
// same shared code and the same page classes into one process.
#include "framework/shell/CRadioBenchPlugin.h"

class CSecondTestRadioBenchPlugin : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "SecondTestRadioBench.json")
public:
    CSecondTestRadioBenchPlugin();
};
