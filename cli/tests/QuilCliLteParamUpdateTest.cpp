// The console's parameter update on LTE targets of every generation (the example profiles):
// an upload-and-save writes every LTE section; that file written to a fresh target of other
// data and saved again gives the same file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(QuilCliLteParamUpdate, EveryLteGenerationSavesAndWritesBackTheSameFile)
{
    // Every LTE section of the saved file, in file order: each item, band, route and kind the
    // profile gives, and nothing else.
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
        {"lte-band.ini",
         QStringList{"LTE AFC CONTROL", "LTE Crystal AFC Calibration"} +
             rxd({"LTE BAND1", "LTE BAND3", "LTE BAND7", "LTE BAND20"}) +
             QStringList{"LTE POC NVRAM DATA", "LTE BAND1 TPC", "LTE BAND3 TPC", "LTE BAND7 TPC", "LTE BAND20 TPC",
                         "LTE BAND3 HRM TPC", "LTE BAND7 HRM TPC", "LTE BAND1 FILTER MODE TPC",
                         "LTE BAND3 FILTER MODE TPC", "LTE Temperature Sensor"}},
        // Route type and section kind from the CA entries; AFC, temperature ADC and power-on
        // calibration are the multi-RAT items' on this generation, the self-calibration the
        // second multi-RAT generation's.
        {"lte-ca.ini",
         rxd({"LTE BAND1", "LTE BAND3", "LTE BAND3 Route CA0", "LTE BAND7 Route CA1", "LTE BAND7 Route NCCA"}) +
             QStringList{"LTE BAND1 TPC", "LTE BAND3 TPC", "LTE BAND7 TPC", "LTE RF SELF CAIBRATION"}},
        {"lte-ca-v2.ini",
         rxd({"LTE BAND1", "LTE BAND3", "LTE BAND3 Route CA0", "LTE BAND3 Route CA1", "LTE BAND3 Route NCCA0",
              "LTE BAND7", "LTE BAND7 Route NCCA0"}) +
             QStringList{"LTE BAND1 TPC", "LTE BAND3 TPC", "LTE BAND3 FILTER TPC", "LTE BAND3 CCA TPC",
                         "LTE BAND3 CCA FILTER TPC", "LTE BAND3 Route CA0 FILTER TPC", "LTE BAND3 Route CA0 CCA TPC",
                         "LTE BAND7 TPC", "LTE BAND7 CCA FILTER TPC", "LTE RF SELF CAIBRATION"}},
        {"lte-ca-v3.ini",
         rxd({"LTE BAND1", "LTE BAND3", "LTE BAND3 Route CA0", "LTE BAND3 Route NCCA0", "LTE BAND7",
              "LTE BAND7 Route NCCA0"}) +
             QStringList{"LTE BAND1 TPC", "LTE BAND3 TPC", "LTE BAND3 FILTER TPC", "LTE BAND3 CCA TPC",
                         "LTE BAND3 CCA FILTER TPC", "LTE BAND7 Route CA1 TPC", "LTE BAND7 Route CA1 CCA TPC",
                         "LTE RF SELF CAIBRATION"}},
        {"lte-ca-v5.ini",
         rxd({"LTE BAND1", "LTE BAND3", "LTE BAND3 Route CA0", "LTE BAND7", "LTE BAND41", "LTE BAND41 Route CA0",
              "LTE BAND3 Route NCCA0", "LTE BAND41 Route NCCA0"}) +
             QStringList{"LTE BAND1 TPC", "LTE BAND3 TPC", "LTE BAND3 FILTER TPC", "LTE BAND3 CCA TPC",
                         "LTE BAND3 CCA FILTER TPC", "LTE BAND41 Route CA0 TPC", "LTE BAND41 Route CA0 FILTER TPC",
                         "LTE RF SELF CAIBRATION"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + c.profile;
        EXPECT_EQ(ExpectSaveAndWriteBack(run, profile, "^\\[(LTE [^\\]]*)\\]\\s*$"), c.sections);
        EXPECT_TRUE(run.Output().contains("Read Category: LTE Item"));
    }
}

}  // namespace
