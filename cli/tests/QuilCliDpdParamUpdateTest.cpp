// The console's parameter update on targets of each DPD interface version (the example
// profiles): an upload-and-save writes every DPD section of the target's routes; that file
// written to a fresh target of other data and saved again gives the same file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(QuilCliDpdParamUpdate, EveryDpdVersionSavesAndWritesBackTheSameFile)
{
    struct SCase {
        const char* profile;
        QStringList sections;  // the DPD sections, in file order
    };
    const SCase cases[] = {
        {"lte-dpd-v2.ini",
         {"LTE BAND1 DPD", "LTE BAND1 FILTER DPD", "LTE BAND3 DPD", "LTE BAND3 FILTER DPD", "LTE BAND3 Route CA0 DPD"}},
        {"lte-dpd-v3.ini",
         {"LTE BAND3 DPD", "LTE BAND3 FILTER DPD", "LTE BAND3 CCA DPD", "LTE BAND3 CCA FILTER DPD",
          "LTE BAND3 Route CA0 DPD", "LTE BAND3 Route CA0 CCA DPD"}},
        {"lte-dpd-v5.ini", {"LTE BAND1 DPD", "LTE BAND3 DPD", "LTE BAND3 Route CA0 DPD", "LTE BAND3 CCA DPD"}},
        {"wcdma-dpd-v2.ini", {"WCDMA BAND1 DPD", "WCDMA BAND8 DPD"}},
        {"wcdma-dpd-v3.ini", {"WCDMA BAND1 DPD", "WCDMA BAND8 DPD"}},
        {"wcdma-dpd-v5.ini", {"WCDMA BAND1 DPD", "WCDMA BAND8 DPD"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + c.profile;
        EXPECT_EQ(ExpectSaveAndWriteBack(run, profile, "^\\[([^\\]]* DPD)\\]\\s*$"), c.sections);
    }
}

}  // namespace
