// The console tool takes the class names its `pages` prints: the core's table of them names, for
// every page class of the window, the page name that page itself uses towards the core.
#include <gtest/gtest.h>

#include "Controller/CWcdmaBenchCore.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DeclaredPageNames.h"

class CWcdmaRadioBenchForm;

namespace {

class WcdmaPageNamesTest : public CConnectedTest {};

TEST_F(WcdmaPageNamesTest, TheCoreNamesEveryPageClassAsThePageDoes)
{
    ExpectTheCoreNamesEveryPageClassAsThePageDoes<CWcdmaRadioBenchForm, CWcdmaBenchCore>();
}

}  // namespace
