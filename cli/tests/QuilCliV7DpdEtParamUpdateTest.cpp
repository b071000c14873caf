// The console's parameter update of the V7 DPD and ET data on LTE and NR targets (the example
// profiles): an upload-and-save writes one section per BW entry of the target; that file written
// to a fresh target of other data and saved again gives the same file byte for byte.
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"

namespace {

TEST(QuilCliV7DpdEtParamUpdate, EveryBwEntrySavesAndWritesBackTheSameFile)
{
    struct SCase {
        const char* profile;
        QStringList sections;  // the DPD and ET sections, in file order
    };
    const SCase cases[] = {
        {"lte-v7.ini",
         {"LTE BAND1 BW0 ET", "LTE BAND1 BW1 ET", "LTE BAND3 BW0 ET", "LTE BAND3 CA0 BW0 ET", "LTE BAND7 BW0 ET",
          "LTE BAND1 BW0 DPD", "LTE BAND3 BW0 DPD", "LTE BAND3 BW1 DPD", "LTE BAND3 CA0 BW0 DPD",
          "LTE BAND41 BW0 DPD"}},
        {"nr-v7.ini", {"NR n78 BW0 DPD", "NR n78 BW1 DPD", "NR n78 CA0 BW0 DPD", "NR n41 BW0 DPD", "NR n78 BW0 ET",
                       "NR n41 BW0 ET", "NR n41 BW1 ET"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        EXPECT_EQ(ExpectSaveAndWriteBack(run, ExampleProfile(c.profile), "^\\[((LTE|NR) [^\\]]* (DPD|ET))\\]\\s*$"),
                  c.sections);
    }
}

}  // namespace
