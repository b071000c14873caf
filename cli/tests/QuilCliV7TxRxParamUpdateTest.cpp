// The console's parameter update on targets of the V7 generation (the example profiles lte-v7
// and nr-v7): an upload-and-save writes the RX path-loss sections of every type-1 and type-2
// route and the APT profile sections of every route and bandwidth of the V7 route table, and that
// file written to a fresh target of other data and saved again gives the same file byte for byte.
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"

namespace {

TEST(QuilCliV7TxRxParamUpdate, PathLossAndAptProfilesSaveAndWriteBackTheSameFile)
{
    const auto rxd = [](const QStringList& rx) {
        QStringList both;
        for (const QString& section : rx)
            both << section + " RX loss" << section + " RXD loss";
        return both;
    };
    struct SCase {
        const char* profile;
        QStringList sections;
    };
    const SCase cases[] = {
        {"lte-v7.ini",
         rxd({"LTE BAND1", "LTE BAND3", "LTE BAND3 Route CA0", "LTE BAND41", "LTE BAND3 Route NCCA0",
              "LTE BAND41 Route NCCA0"}) +
             QStringList{"LTE BAND1 BW0 TPC", "LTE BAND3 BW0 TPC", "LTE BAND3 BW1 TPC", "LTE BAND3 BW2 TPC", "LTE BAND3 CA0 BW0 TPC",
          "LTE BAND3 CA1 BW0 TPC", "LTE BAND41 BW0 TPC", "LTE BAND41 BW1 TPC", "LTE BAND41 BW2 TPC",
          "LTE BAND41 BW3 TPC"}},
        {"nr-v7.ini", rxd({"LTE BAND1", "LTE BAND3"}) + QStringList{"LTE BAND1 BW0 TPC", "LTE BAND3 BW0 TPC"} +
                          rxd({"NR n78", "NR n41", "NR n1", "NR n78 Route NCCA0"}) +
                          QStringList{"NR n78 BW0 TPC", "NR n78 BW1 TPC", "NR n78 CA0 BW0 TPC", "NR n41 BW0 TPC",
                                      "NR n41 BW1 TPC", "NR n1 BW0 TPC"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        EXPECT_EQ(ExpectSaveAndWriteBack(run, ExampleProfile(c.profile), "^\\[((LTE|NR) [^\\]]* (TPC|loss))\\]\\s*$"),
                  c.sections);
    }
}

}  // namespace
