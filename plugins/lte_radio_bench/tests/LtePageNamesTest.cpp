// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CLteRadioBenchForm;

namespace {

class LtePageNamesTest : public CConnectedTest {};

TEST_F(LtePageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    ExpectTheCoreNamesEveryPageClassAsThePageDoes<CLteRadioBenchForm, CLteBenchCore>();
}

}  // namespace
