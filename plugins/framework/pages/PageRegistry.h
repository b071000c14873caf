#pragma once
// A page declares itself beside its class: one line in the page's source file names the window
// that shows it, and the window registers every page so declared when it is built. No central
// list of pages, no include of every page in the window:
//
//     QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTadcDockWidget)
//
// The window needs only be declared where the page is. The window's library must be linked
// whole (quil_link_pages in CMake), or the linker drops page sources nothing else refers to.
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <vector>

template <typename TWindow>
class TPageRegistry {
public:
    // The page classes declared for `TWindow`, in the order their sources were initialised.
    static const std::vector<const QMetaObject*>& Pages() { return List(); }

    static bool Declare(const QMetaObject* page)
    {
        List().push_back(page);
        return true;
    }

private:
    static std::vector<const QMetaObject*>& List()
    {
        static std::vector<const QMetaObject*> pages;
        return pages;
    }
};

#define QUIL_DECLARE_PAGE(TWindow, TPage)                                                                              \
    [[maybe_unused]] static const bool quilPageDeclared_##TPage =                                                      \
        TPageRegistry<class TWindow>::Declare(&TPage::staticMetaObject);
