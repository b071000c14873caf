// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CC2kRadioBenchForm;

namespace {

class C2kPageNamesTest : public CConnectedTest {};

TEST_F(C2kPageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    ExpectTheCoreNamesEveryPageClassAsThePageDoes<CC2kRadioBenchForm, CC2kBenchCore>();
}

}  // namespace
