#pragma once
// The plug-in object of a plug-in that hosts one window `TForm`: it owns the window, forwards
// its activated and busy signals (and its model switch, when the window has one) to the host,
// takes the host's connection before a show or reset, and hands the host's requests to the
// window's own operations. A plug-in's class derives from it, declares itself to Qt and answers
// the launch requirement:
//
//     class FooPluginInterface : public TFormPlugin<CFooForm> {
//         Q_OBJECT
//         Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "Foo.json")
//     public:
//         FooPluginInterface() : TFormPlugin(QStringLiteral("Foo")) {}
//         SPluginToolLaunchRequirement QueryLaunchRequirement() override;
//     };
//
// Reset and the enabled state go to the window's Reset(), DisableControls() and
// EnableControls(); a plug-in whose window has none of them overrides the operation.
#include "framework/plugin/CFormPlugin.h"
#include "framework/plugin/HostConnection.h"

#include <type_traits>
#include <utility>

namespace formplugin {

template <typename T, typename = void>
struct THasReset : std::false_type {};
template <typename T>
struct THasReset<T, std::void_t<decltype(std::declval<T&>().Reset())>> : std::true_type {};

template <typename T, typename = void>
struct THasControls : std::false_type {};
template <typename T>
struct THasControls<T, std::void_t<decltype(std::declval<T&>().DisableControls()),
                                   decltype(std::declval<T&>().EnableControls())>> : std::true_type {};

template <typename T, typename = void>
struct THasModelSwitch : std::false_type {};
template <typename T>
struct THasModelSwitch<T, std::void_t<decltype(&T::Signal_PluginSwitchMdDone)>> : std::true_type {};

}  // namespace formplugin

template <typename TForm>
class TFormPlugin : public CFormPlugin {
public:
    explicit TFormPlugin(QString pluginName) : CFormPlugin(std::move(pluginName))
    {
        if constexpr (formplugin::THasModelSwitch<TForm>::value)
            connect(&m_form, &TForm::Signal_PluginSwitchMdDone, this, &CFormPlugin::Signal_PluginSwitchMdDone);
        connect(&m_form, &TForm::Signal_PluginIsActivated, this, &CFormPlugin::Slot_PluginIsActivated);
        connect(&m_form, &TForm::Signal_PluginIsBusy, this, &CFormPlugin::Slot_PluginIsBusy);
    }

    void ResetPlugin() override
    {
        if constexpr (formplugin::THasReset<TForm>::value) {
            AdoptHostConnectionContext();
            m_form.Reset();
        }
    }

    // The window asks the target what it shows when it shows.
    void ShowPlugin() override
    {
        AdoptHostConnectionContext();
        m_form.setVisible(true);
        m_form.show();
    }

    void HidePlugin() override { m_form.hide(); }

    void DisablePlugin() override
    {
        if constexpr (formplugin::THasControls<TForm>::value)
            m_form.DisableControls();
    }

    void EnablePlugin() override
    {
        if constexpr (formplugin::THasControls<TForm>::value)
            m_form.EnableControls();
    }

    // The window, for the plug-in's own tests.
    TForm& Form() { return m_form; }

protected:
    TForm m_form;
};
