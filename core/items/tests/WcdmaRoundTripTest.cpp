// Every WCDMA item and form through the simulated target and back: upload -> save -> load ->
// download to another target -> upload gives the same file byte for byte, and the file holds
// each section of the target's bands.
#include "items/wcdma/CWcdmaAfc.h"
#include "items/wcdma/CWcdmaDpchTxPaDrift.h"
#include "items/wcdma/CWcdmaPathLoss.h"
#include "items/wcdma/CWcdmaPathLossV1.h"
#include "items/wcdma/CWcdmaPathLossV3.h"
#include "items/wcdma/CWcdmaPathLossV7.h"
#include "items/wcdma/CWcdmaPrachTx.h"
#include "items/wcdma/CWcdmaTadc.h"
#include "items/wcdma/CWcdmaTpc.h"
#include "WcdmaItemsTestBase.h"

using namespace wcdma_items_test;

namespace {

// Adds nothing to the base class, whose RoundTrip does the work; the class gives the test its own
// suite name.
class WcdmaRoundTripTest : public CWcdmaItemsTestBase {};

// RoundTrip makes the byte comparison and returns the saved file. The text checks after it are
// needed because two equal files could both lack a section: equality alone does not show that a
// band was saved at all.
TEST_F(WcdmaRoundTripTest, EveryFormComesBackByteForByte)
{
    struct SCase {
        const char* what;
        std::string capability;
        // A factory rather than an item, so that nothing is built before RoundTrip has the profile
        // of the row's target.
        Plug plug;
        // Names the command the download has to use. The same CWcdmaTpc stands in rows with the
        // NVRAM write and in one with QuilCore_WCDMA_SetTpcL1: adding TpcBit1 to the features
        // moves it from one way to the other, and the file alone would not show which was taken.
        const char* writeFunction;
        // Searched as plain text, so an entry may be a section or a key. Sections keep their
        // brackets and keys their " =", which makes "RX loss HPM G6 =" match the whole end of the
        // key name.
        QStringList sections;  // present in the saved file
        // An entry may be just the start of a key: "PA OCTLEVEL" rules out each key that begins
        // with it. Diversity rows list a band the target has on the main path only, such as band
        // 2.
        QStringList absent;    // never written
    };
    const char* nvramWrite = "QuilCore_NVRAM_Write_r";
    // Most items appear once per form, since the capability text decides which keys a form has.
    // The gain steps show this: the second L1 form ends at G6, interface 1 at G7, and interface 3
    // reaches G8 and adds the TKM keys. A new form needs its own row here, with the feature line
    // that selects it and the write function it uses.
    const SCase cases[] = {
        {"temperature ADC", kNvramPathLoss, PlugOf<CWcdmaTadc>(), nvramWrite, {"[WCDMA Temperature Sensor]"}, {}},
        {"AFC with crystal", kNvramPathLoss, PlugOf<CWcdmaAfc>(), nvramWrite,
         {"[WCDMA AFC control]", "[WCDMA Crystal AFC control]"}, {}},
        {"AFC without crystal", "Features = Extension, AFC\n", PlugOf<CWcdmaAfc>(), nvramWrite,
         {"[WCDMA AFC control]"}, {"[WCDMA Crystal AFC control]"}},
        {"PA drift", kNvramPathLoss, PlugOf<CWcdmaDpchTxPaDrift>(), nvramWrite,
         {"[WCDMA BAND1 PA Drift Compensation]", "[WCDMA BAND8 PA Drift Compensation]"},
         {"[WCDMA BAND2 PA Drift Compensation]"}},
        {"PRACH", kNvramPathLoss, PlugOf<CWcdmaPrachTx>(), nvramWrite,
         {"[WCDMA BAND1 PRACH TX Temperature Compensation]", "[WCDMA BAND2 PRACH TX Temperature Compensation]",
          "[WCDMA BAND8 PRACH TX Temperature Compensation]"},
         {}},
        {"NVRAM path loss", kNvramPathLoss, PlugOf<CWcdmaPathLoss>(), nvramWrite,
         {"[WCDMA BAND1 RX loss]", "[WCDMA BAND2 RX loss]", "[WCDMA BAND8 RX loss]"}, {"[WCDMA BAND1 RXD loss]"}},
        {"NVRAM diversity path loss", kNvramPathLoss, PlugOf<CWcdmaPathLossRxD>(), nvramWrite,
         {"[WCDMA BAND1 RXD loss]", "[WCDMA BAND8 RXD loss]"}, {"[WCDMA BAND2 RXD loss]"}},
        {"first L1 form, main", kPathLossV1, PlugOf<CWcdmaPathLossV1>(1), "QuilCore_WCDMA_SetRxPathLossV1",
         {"[WCDMA BAND1 RX loss]", "[WCDMA BAND2 RX loss]", "[WCDMA BAND5 RX loss]", "RX loss low power mode ="}, {}},
        {"first L1 form, diversity", kPathLossV1, PlugOf<CWcdmaPathLossV1>(2), "QuilCore_WCDMA_SetRxPathLossV1",
         {"[WCDMA BAND1 RXD loss]", "[WCDMA BAND5 RXD loss]"}, {"[WCDMA BAND2 RXD loss]"}},
        {"second L1 form, main", kPathLossV2, PlugOf<CWcdmaPathLossV2>(1), "QuilCore_WCDMA_SetRxPathLossV2",
         {"[WCDMA BAND5 RX loss]", "RX loss HPM G6 =", "RX loss LPM G6 ="}, {"RX loss HPM G7 ="}},
        {"second L1 form, diversity", kPathLossV2, PlugOf<CWcdmaPathLossV2>(2), "QuilCore_WCDMA_SetRxPathLossV2",
         {"[WCDMA BAND5 RXD loss]"}, {}},
        {"interface 1, main", kPathLossVersion1, PlugOf<CWcdmaPathLossV3>(1), "QuilCore_WCDMA_SetGroupV3",
         {"[WCDMA BAND19 RX loss]", "RX loss LPM G7 ="}, {"RX loss HPM G8 ="}},
        {"interface 1, diversity", kPathLossVersion1, PlugOf<CWcdmaPathLossV3>(2), "QuilCore_WCDMA_SetGroupV3",
         {"[WCDMA BAND19 RXD loss]"}, {}},
        {"interface 2, main", kPathLossVersion2, PlugOf<CWcdmaPathLossV5>(1), "QuilCore_WCDMA_SetGroupV5",
         {"[WCDMA BAND19 RX loss]"}, {}},
        {"interface 2, diversity", kPathLossVersion2, PlugOf<CWcdmaPathLossV5>(2), "QuilCore_WCDMA_SetGroupV5",
         {"[WCDMA BAND3 RXD loss]"}, {}},
        {"interface 3, main", kPathLossVersion3, PlugOf<CWcdmaPathLossV7>(1), "QuilCore_WCDMA_SetGroupV7",
         {"[WCDMA BAND19 RX loss]", "RX loss TKM G8 ="}, {}},
        {"interface 3, diversity", kPathLossVersion3, PlugOf<CWcdmaPathLossV7>(2), "QuilCore_WCDMA_SetGroupV7",
         {"[WCDMA BAND19 RXD loss]"}, {}},
        {"TPC in NVRAM, RF chip 5", "Bands = 1, 8, 15\nRfId = 5\nFeatures = Extension\n", PlugOf<CWcdmaTpc>(), nvramWrite,
         {"[WCDMA BAND1 TPC]", "[WCDMA DUMMY BAND15 TPC]", "DC2DC LEVEL0 =", "DC2DC LEVEL, PA middle mode =",
          "Power detector threshold ="},
         {"PA OCTLEVEL"}},
        {"TPC in NVRAM with octave levels", "Bands = 1, 8\nFeatures = Extension, TpcBit0\n", PlugOf<CWcdmaTpc>(),
         nvramWrite, {"[WCDMA BAND8 TPC]", "PA OCTLEVEL PMU Level Dc2Dc =", "PA OCTLEVEL PA Phase Compensation ="},
         {"DC2DC LEVEL0", "Power detector threshold", "Pa control pga-g12a pa gain"}},
        {"TPC by L1 commands", "Bands = 1, 8\nFeatures = Extension, TpcBit0, TpcBit1\n", PlugOf<CWcdmaTpc>(),
         "QuilCore_WCDMA_SetTpcL1", {"[WCDMA BAND8 TPC]", "Pa control pga-g12b pa gain ="}, {}},
        {"TPC interface 1", kPathLossVersion1, PlugOf<CWcdmaTpcV3>(), "QuilCore_WCDMA_SetGroupV3",
         {"[WCDMA BAND19 TPC]"}, {}},
        {"TPC interface 2", kPathLossVersion2, PlugOf<CWcdmaTpcV5>(), "QuilCore_WCDMA_SetGroupV5",
         {"[WCDMA BAND19 TPC]"}, {}},
        {"TPC interface 3", kPathLossVersion3 + "Features = Extension, TpcBit0\n", PlugOf<CWcdmaTpcV7>(),
         "QuilCore_WCDMA_SetGroupV7", {"[WCDMA BAND19 TPC]", "PA OCTLEVEL Sections ="}, {}},
    };
    for (const SCase& c : cases) {
        // All rows share one test, so a failure is only traceable to its form through this name.
        SCOPED_TRACE(c.what);
        const QString saved = QString::fromUtf8(RoundTrip(Profile(c.capability), c.plug, c.writeFunction));
        // These are expectations, not assertions, so one run reports each missing text of a row
        // and still goes on to the next form.
        for (const QString& text : c.sections)
            EXPECT_TRUE(saved.contains(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(saved.contains(text)) << text.toStdString();
    }
}

}  // namespace
