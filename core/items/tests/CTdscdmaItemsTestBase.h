#pragma once
// Common ground of the TD-SCDMA item tests: a GSM/TD-SCDMA phone whose [Capability.TDSCDMA] and
// further sections the test chooses (band groups 0 to 2 are supported unless it says otherwise).
#include <string>

#include "CGsmItemsTestBase.h"

namespace tdscdma_items_test {

using gsm_items_test::CGsmItemsTestBase;

inline std::string TdsProfile(const std::string& capability, const std::string& more = std::string())
{
    return "[Target]\nName = TD-SCDMA items test phone\nModems = 1\n"
           "[Modem0]\nServiceType = 1\nRats = GSM, TDSCDMA\nSoftwareVersion0 = TEST.TDS.1\n"
           "[Capability.TDSCDMA]\n" +
           capability + more;
}

// The record of a band group's LID as the target keeps it, for a test's fixture.
class CTdscdmaItemsTestBase : public CGsmItemsTestBase {};

}  // namespace tdscdma_items_test
