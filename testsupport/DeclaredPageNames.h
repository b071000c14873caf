#pragma once
// The page name each page class declared for a window uses towards its core, told by the pages
// themselves: every declared class is made (its declared constructor) and asked, then dropped.
// The console tools take the class names their `pages` prints; a plug-in's test holds its core's
// table of those names against what the pages say.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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

// Holds a core's table of page class names against the window's declared pages: each declared
// class is named as the page itself names itself towards the core (a class the core keeps no
// name for is a page without a model towards it), and each class of the table is a page of the
// window.
template <typename TWindow, typename TCore>
void ExpectTheCoreNamesEveryPageClassAsThePageDoes()
{
    const auto classes = TCore::PageClassNames();
    const auto declared = DeclaredPageNames<TWindow>();
    ASSERT_FALSE(declared.empty());
    for (const auto& page : declared) {
        const auto found = std::find_if(classes.begin(), classes.end(), [&](const auto& e) { return e.first == page.first; });
        const bool named = found != classes.end() &&
                           (found->second == page.second ||
                            (found->second.isEmpty() && !TCore::PageNames().contains(page.second)));
        EXPECT_TRUE(named) << "{\"" << page.first.toStdString() << "\", \"" << page.second.toStdString() << "\"},";
    }
    for (const auto& entry : classes) {
        EXPECT_TRUE(std::any_of(declared.begin(), declared.end(), [&](const auto& p) { return p.first == entry.first; }))
            << entry.first.toStdString() << " is no page class of the window";
    }
}
