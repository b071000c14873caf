// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <algorithm>

#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CGsmRadioBenchForm;

namespace {

class GsmPageNamesTest : public CConnectedTest {};

TEST_F(GsmPageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    const auto classes = CGsmBenchCore::PageClassNames();
    const auto declared = DeclaredPageNames<CGsmRadioBenchForm>();
    ASSERT_FALSE(declared.empty());
    for (const auto& page : declared) {
        const auto found = std::find_if(classes.begin(), classes.end(), [&](const auto& e) { return e.first == page.first; });
        // A class the core keeps no page name for is a page without a model towards it.
        const bool named = found != classes.end() &&
                           (found->second == page.second ||
                            (found->second.isEmpty() && !CGsmBenchCore::PageNames().contains(page.second)));
        EXPECT_TRUE(named)
            << "{\"" << page.first.toStdString() << "\", \"" << page.second.toStdString() << "\"},";
    }
    for (const auto& entry : classes) {
        EXPECT_TRUE(std::any_of(declared.begin(), declared.end(), [&](const auto& p) { return p.first == entry.first; }))
            << entry.first.toStdString() << " is no page class of the window";
    }
}

}  // namespace
