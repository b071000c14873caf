// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CNrRadioBenchForm;

namespace {

class NrPageNamesTest : public CConnectedTest {};

TEST_F(NrPageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    ExpectTheCoreNamesEveryPageClassAsThePageDoes<CNrRadioBenchForm, CNrBenchCore>();
}

}  // namespace
