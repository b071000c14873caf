// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <gtest/gtest.h>

#include "Controller/CTdscdmaBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CTdscdmaRadioBenchForm;

namespace {

class TdscdmaPageNamesTest : public CConnectedTest {};

TEST_F(TdscdmaPageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    ExpectTheCoreNamesEveryPageClassAsThePageDoes<CTdscdmaRadioBenchForm, CTdscdmaBenchCore>();
}

}  // namespace
