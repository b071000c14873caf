#pragma once
// What a person sees of a window, checked by the widget tests (header only: the test-support
// library itself links no widgets).
#include "testsupport/QuilTestPaths.h"

#include <QApplication>
#include <QPluginLoader>
#include <QStringList>
#include <QToolButton>

namespace quiltest {

// The object names of the named tool buttons alive in the process that show no icon: a button
// whose icon file is not among the resources shows its text alone.
inline QStringList ToolButtonsWithoutIcon()
{
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* button = qobject_cast<QToolButton*>(widget);
        // An icon named after a file that is not there is not null, but draws nothing.
        if (button && !button->objectName().isEmpty() && button->icon().pixmap(button->iconSize()).isNull())
            names << button->objectName();
    }
    names.sort();
    return names;
}

// The same for the window of a plug-in of the build (the file name in its folder), loaded for
// the check and deleted after it; the loader's reason when it does not load. Only plug-ins the
// process has loaded register icons, so a test that loads no other one shows what this one
// carries.
inline QStringList PluginToolButtonsWithoutIcon(const QString& file)
{
    QPluginLoader loader(QString::fromUtf8(PluginDir()) + QLatin1Char('/') + file);
    QObject* plugin = loader.instance();
    if (!plugin)
        return {loader.errorString()};
    const QStringList names = ToolButtonsWithoutIcon();
    delete plugin;
    return names;
}

}  // namespace quiltest
