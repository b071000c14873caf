// The console's parameter update on LTE targets of the older multi-RAT DPD, DPD PA, CIM3 and ET
// data (the example profiles of each ET version): an upload-and-save writes every section of
// these items; that file written to a fresh target of other data and saved again gives the same
// file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(QuilCliMultiRatDpdEtParamUpdate, EveryEtVersionAndTheMultiRatDpdSaveAndWriteBackTheSameFile)
{
    const auto lut = [](const QStringList& names) {
        QStringList both;
        for (const QString& name : names)
            both << name + " LUT0" << name + " LUT1";
        return both;
    };
    struct SCase {
        const char* profile;
        QStringList sections;
    };
    const SCase cases[] = {
        {"lte-mmrf-dpd-et.ini",
         lut({"LTE BAND1 ETM", "LTE BAND3 ETM", "LTE BAND7 ETM", "LTE BAND3 ETM HRM", "LTE BAND1 ETM FILTER MODE",
              "LTE BAND3 ETM FILTER MODE"}) +
             QStringList{"LTE BAND1 DPD", "LTE BAND3 DPD", "LTE BAND3 DPD HRM", "LTE BAND1 DPD FILTER MODE",
                         "LTE BAND3 DPD FILTER MODE", "LTE BAND1 DPD PA", "LTE BAND3 DPD PA", "LTE BAND3 DPD PA HRM",
                         "LTE BAND1 DPD PA FILTER MODE", "LTE BAND3 DPD PA FILTER MODE", "LTE BAND3 CIM3",
                         "LTE BAND7 CIM3"}},
        {"lte-et-v2.ini",
         {"LTE BAND1 ET", "LTE BAND3 ET", "LTE BAND3 FILTER ET", "LTE BAND3 CCA ET", "LTE BAND3 CCA FILTER ET",
          "LTE BAND3 Route CA0 ET", "LTE BAND3 Route CA0 CCA ET", "LTE BAND7 ET", "LTE BAND7 CCA FILTER ET"}},
        {"lte-et-v3.ini",
         {"LTE BAND1 ET", "LTE BAND3 ET", "LTE BAND3 FILTER ET", "LTE BAND3 CCA ET", "LTE BAND3 CCA FILTER ET",
          "LTE BAND7 Route CA1 CCA FILTER ET"}},
        {"lte-et-v5.ini", {"LTE BAND1 ET", "LTE BAND3 ET", "LTE BAND3 Route CA0 ET", "LTE BAND3 Route CA0 CCA ET"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        EXPECT_EQ(ExpectSaveAndWriteBack(run, ExampleProfile(c.profile), "^\\[(LTE [^\\]]*(DPD|CIM3| ET)[^\\]]*)\\]\\s*$"),
                  c.sections);
    }
}

}  // namespace
