#pragma once
// The plug-in object of an RF test plug-in: a thin shell that owns the plug-in's main window,
// forwards each host call to it and turns the window's activated and busy signals into the
// host-facing signals that carry the plug-in's display name.
//
// A plug-in's own class derives from it and declares itself to Qt:
//
//     class CFooRadioBenchPlugin : public CRadioBenchPlugin {
//         Q_OBJECT
//         Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "FooRadioBench.json")
//     public:
//         CFooRadioBenchPlugin() : CRadioBenchPlugin("Foo Radio Bench", std::make_unique<CFooRadioBenchForm>()) {}
//     };
//
// Before it shows, resets or answers the launch requirement, the plug-in takes the host's
// connection (AdoptHostConnectionContext), so its copy of the shared code talks to the target
// the host connected.
#include "framework/plugin/CFormPlugin.h"

#include <QString>

#include <memory>

class CRadioBenchForm;

class CRadioBenchPlugin : public CFormPlugin {
    Q_OBJECT
public:
    CRadioBenchPlugin(QString pluginName, std::unique_ptr<CRadioBenchForm> window);
    ~CRadioBenchPlugin() override;

    // The window's reset: the controller's reset, every page removed; the next show builds them.
    void ResetPlugin() override;
    void ShowPlugin() override;
    void HidePlugin() override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    void DisablePlugin() override;
    void EnablePlugin() override;

    CRadioBenchForm* Window() const { return m_window.get(); }

private:
    std::unique_ptr<CRadioBenchForm> m_window;
};
