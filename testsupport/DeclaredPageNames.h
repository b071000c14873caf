#pragma once
// The page name each page class declared for a window uses towards its core, told by the pages
// themselves: every declared class is made (its declared constructor) and asked, then dropped.
// The console tools take the class names their `pages` prints; a plug-in's test holds its core's
// table of those names against what the pages say.
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QString>

#include "framework/pages/CRadioBenchPage.h"
#include "framework/pages/PageRegistry.h"

template <typename TWindow>
std::vector<std::pair<QString, QString>> DeclaredPageNames()
{
    std::vector<std::pair<QString, QString>> names;
    for (const QMetaObject* meta : TPageRegistry<TWindow>::Pages()) {
        QObject* made = meta->newInstance(Q_ARG(QWidget*, nullptr));
        const auto* page = qobject_cast<CRadioBenchPage*>(made);
        names.emplace_back(QString::fromLatin1(meta->className()), page ? page->PageName() : QString());
        delete made;
    }
    return names;
}
