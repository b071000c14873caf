// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CGsmRadioBenchForm;

namespace {

class GsmPageNamesTest : public CConnectedTest {};

TEST_F(GsmPageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    ExpectTheCoreNamesEveryPageClassAsThePageDoes<CGsmRadioBenchForm, CGsmBenchCore>();
}

}  // namespace
