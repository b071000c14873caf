// The WCDMA RX path-loss items moved by L1 commands (per-band forms 1 and 2, grouped records of
// the versioned interfaces 1 to 3) and the MIPI tables: the grouping of bands into records, the
// values and keys, the record a target files a band by, and every failure.
#include <cstring>

#include "items/wcdma/CWcdmaMipi.h"
#include "items/wcdma/CWcdmaPathLossV1.h"
#include "items/wcdma/CWcdmaPathLossV3.h"
#include "items/wcdma/CWcdmaPathLossV7.h"
#include "testsupport/CLogCapture.h"
#include "WcdmaItemsTestBase.h"

using namespace wcdma_items_test;

namespace {

// One band more than the eight an interface 2 or 3 record takes, so this list forces either a cut
// to eight or a second record. Interface 1 splits it as 5 and 4.
const std::string kNineBands = "Bands = 1, 2, 3, 4, 5, 6, 8, 9, 19\nRxDiversityBands = 1, 2\n";

class WcdmaPathLossL1Test : public CWcdmaItemsTestBase {
protected:
    // Collects the detail text of each logged call of one function. Comparing the whole vector
    // checks the number of calls, their order and their contents in one step.
    std::vector<std::string> Details(const char* function)
    {
        std::vector<std::string> details;
        for (const auto& entry : EntriesOf(function))
            details.push_back(entry.detail);
        return details;
    }
};

// Each row uploads from a fresh target and downloads the same item again, so the writes must carry
// the same band groups as the reads.
TEST_F(WcdmaPathLossL1Test, GroupedRecordsHoldTheVersionsBandCount)
{
    struct SCase {
        const char* what;
        std::string capability;
        Plug plug;
        const char* setFunction;
        const char* getFunction;
        // The counts main, div and tpc match the three lists between the slashes of "bands", in
        // that order. "main=0;div=2;tpc=0;bands=/1,5/" is a record with two diversity bands and
        // nothing else.
        std::vector<std::string> writes;
        std::vector<std::string> reads;
    };
    const std::string seven = "Bands = 1, 2, 3, 4, 5, 8, 19\nRxDiversityBands = 1, 5\n";
    const SCase cases[] = {
        {"interface 1: 7 bands as 5 and 2", "RxPathLossVersion = 1\n" + seven, PlugOf<CWcdmaPathLossV3>(1),
         "QuilCore_WCDMA_SetGroupV3", "QuilCore_WCDMA_GetGroupV3",
         {"ord=8165;head=1;main=5;div=0;tpc=0;bands=1,2,3,4,5//", "ord=8165;head=1;main=2;div=0;tpc=0;bands=8,19//"},
         {"ord=8163;bands=1,2,3,4,5//", "ord=8163;bands=8,19//"}},
        {"interface 1, diversity", "RxPathLossVersion = 1\n" + seven, PlugOf<CWcdmaPathLossV3>(2),
         "QuilCore_WCDMA_SetGroupV3", "QuilCore_WCDMA_GetGroupV3",
         {"ord=8165;head=1;main=0;div=2;tpc=0;bands=/1,5/"}, {"ord=8163;bands=/1,5/"}},
        {"interface 2: of 9 bands the first 8", "RxPathLossVersion = 2\n" + kNineBands, PlugOf<CWcdmaPathLossV5>(1),
         "QuilCore_WCDMA_SetGroupV5", "QuilCore_WCDMA_GetGroupV5",
         {"ord=8175;head=1;main=8;div=0;tpc=0;bands=1,2,3,4,5,6,8,9//"}, {"ord=8177;bands=1,2,3,4,5,6,8,9//"}},
        {"interface 3: 9 bands as 8 and 1", "RxPathLossVersion = 3\n" + kNineBands, PlugOf<CWcdmaPathLossV7>(1),
         "QuilCore_WCDMA_SetGroupV7", "QuilCore_WCDMA_GetGroupV7",
         {"ord=8201;head=1;main=8;div=0;tpc=0;bands=1,2,3,4,5,6,8,9//", "ord=8201;head=1;main=1;div=0;tpc=0;bands=19//"},
         {"ord=8200;bands=1,2,3,4,5,6,8,9//", "ord=8200;bands=19//"}},
        {"interface 3, diversity", "RxPathLossVersion = 3\n" + kNineBands, PlugOf<CWcdmaPathLossV7>(2),
         "QuilCore_WCDMA_SetGroupV7", "QuilCore_WCDMA_GetGroupV7",
         {"ord=8201;head=1;main=0;div=2;tpc=0;bands=/1,2/"}, {"ord=8200;bands=/1,2/"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new connection per row starts the call log afresh; the exact lists and the count of
        // one recording below would otherwise include the calls of earlier rows.
        ConnectFresh(Profile(c.capability));
        SItemHandle item = c.plug();
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(Details(c.getFunction), c.reads);
        EXPECT_EQ(item.DownloadToFlash(), 0);
        EXPECT_EQ(Details(c.setFunction), c.writes);
        // The records travel inside one integrity recording.
        EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);
    }
}

// An upload from this target takes the first eight bands and can be downloaded again. Here the
// nine sections of a file flag nine bands, which one interface 2 record cannot hold, so the
// download ends with 1 instead of dropping band 19.
TEST_F(WcdmaPathLossL1Test, InterfaceTwoRefusesNineFlaggedBands)
{
    ConnectFresh(Profile("RxPathLossVersion = 2\n" + kNineBands));
    QByteArray text;
    // One key per section is enough, since the section's presence is what flags the band.
    for (int band : {1, 2, 3, 4, 5, 6, 8, 9, 19})
        text += "[WCDMA BAND" + QByteArray::number(band) + " RX loss]\nMax UARFCN = 1\n";
    auto in = LoadIni(QString::fromUtf8("nine.ini"), text);
    CWcdmaPathLossV5 item(1);
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.DownloadToFlash(), 1);
    EXPECT_EQ(item.GetMessage(), "Compose Rx path loss data failed.");
    // Composing comes before the first command, so a refused set of bands leaves the target
    // untouched.
    EXPECT_EQ(CountOf("QuilCore_WCDMA_SetGroupV5"), 0);
}

TEST_F(WcdmaPathLossL1Test, VersionedValuesInThirtySecondsOfADb)
{
    ConnectFresh(Profile(kPathLossVersion1));
    auto in = LoadIni(QString::fromUtf8("in.ini"),
                      "[WCDMA BAND3 RX loss]\nTemperature Offset = -1.5, 4, 0.1\nRX loss HPM G1 = 0.1, -0.04\n"
                      "RX loss LPM G7 = 1023.99\nRX loss HPM G8 = 7\n");
    CWcdmaPathLossV3 v3(1);
    ASSERT_EQ(v3.ReadFromFile(in.get()), 0);
    EXPECT_EQ(v3.Band(3).band, 3);
    EXPECT_EQ(v3.Band(3).temperatureOffset[0], -48);
    EXPECT_EQ(v3.Band(3).temperatureOffset[1], -128);  // 128 kept in 8 bits
    EXPECT_EQ(v3.Band(3).point[0].hpm[0], 3);
    EXPECT_EQ(v3.Band(3).point[1].hpm[0], -1);
    // 1023.99 * 32 is 32767.68, held as 32767, the largest signed 16-bit value. Rounding to the
    // nearest number would pass that limit.
    EXPECT_EQ(v3.Band(3).point[0].lpm[6], 32767);
    auto out = LoadIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(v3.WriteToFile(out.get()), 0);
    // The save divides by 32 and prints five decimals, so the 0.1 of the input comes back as 3 /
    // 32 = 0.09375. Entries the input list lacks are written as zeros, up to eight.
    EXPECT_EQ(out->ReadString("WCDMA BAND3 RX loss", "Temperature Offset", ""),
              "-1.50000,-4.00000,0.09375,0.00000,0.00000,0.00000,0.00000,0.00000");
    // Interface 1 ends at step G7, so the G8 key of the input is neither held nor passed on to the
    // saved file.
    EXPECT_FALSE(out->KeyExists("WCDMA BAND3 RX loss", "RX loss HPM G8"));

    // The interface 3 item reads the same file: offsets in 16 bits, the eighth step and TKM
    // keys it lacks stay zero.
    CWcdmaPathLossV7 v7(1);
    ASSERT_EQ(v7.ReadFromFile(in.get()), 0);
    EXPECT_EQ(v7.Band(3).temperatureOffset[1], 128);
    // The G8 value 7 that the interface 1 item passed over is used here: 7 * 32 = 224.
    EXPECT_EQ(v7.Band(3).point[0].hpm[7], 224);
    EXPECT_EQ(v7.Band(3).point[0].tkm[0], 0);
    auto out7 = LoadIni(QString::fromUtf8("out7.ini"), "");
    ASSERT_EQ(v7.WriteToFile(out7.get()), 0);
    EXPECT_EQ(out7->ReadString("WCDMA BAND3 RX loss", "Temperature Offset", "").substr(0, 16), "-1.50000,4.00000");
    // A key absent from the input is still saved, as a full list of fifteen zeros.
    EXPECT_EQ(out7->ReadString("WCDMA BAND3 RX loss", "RX loss TKM G8", ""),
              "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,"
              "0.00000,0.00000,0.00000");
}

// ReplyBand makes the simulated target name a band of its own choice in its reply. The upload must
// then return 1, not the 3 of a failed command, because the call itself succeeded and only its
// contents were refused.
TEST_F(WcdmaPathLossL1Test, ARecordOfABandOutsideTheTableIsIgnored)
{
    struct SCase {
        const char* what;
        std::string capability;
        Plug plug;
    };
    const SCase cases[] = {
        {"interface 1", "RxPathLossVersion = 1\nBands = 1, 2\n", PlugOf<CWcdmaPathLossV3>(1)},
        {"interface 2", "RxPathLossVersion = 2\nBands = 1, 2\n", PlugOf<CWcdmaPathLossV5>(1)},
        {"interface 3", "RxPathLossVersion = 3\nBands = 1, 2\n", PlugOf<CWcdmaPathLossV7>(1)},
    };
    // 0 and 20 are the nearest values on either side of bands 1 to 19, and 255 is the largest
    // value of an unsigned byte.
    for (const char* band : {"0", "20", "255"}) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " band " + band);
            ConnectFresh(Profile(c.capability) + "\n[WcdmaItems]\nReplyBand = " + band + "\n");
            // The capture has to exist before the upload that logs the line, and being local to
            // the loop it holds the lines of this row only.
            CLogCapture log;
            SItemHandle item = c.plug();
            EXPECT_EQ(item.UploadFromFlash(), 1);
            // One arg call fills both markers, because Qt replaces every occurrence of the
            // lowest-numbered one: for band 20 the text reads "band 20, 20".
            EXPECT_EQ(item.GetMessage(),
                      QString::fromUtf8("The target returned a record of band %1, %1, outside bands 1 to 19; the record was "
                                     "ignored.")
                          .arg(QString::fromLatin1(band)));
            EXPECT_TRUE(log.HasContaining(QString::fromUtf8("names band %1; ignored").arg(QString::fromLatin1(band))));
        }
    }
}

// The item flags its bands while it packs the requests, before any answer is in. A failed upload
// therefore leaves even the bands whose record never arrived marked valid, and the download that
// follows gets past the validity check.
TEST_F(WcdmaPathLossL1Test, FailuresKeepTheFlagsSetWhilePacking)
{
    ConnectFresh(Profile("RxPathLossVersion = 1\n" + kNineBands));
    CWcdmaPathLossV3 item(1);
    // "5@2" gives result 5 to the second call. The nine bands go as 1 to 5 and then 6, 8, 9 and
    // 19, so band 1 has its record while band 19 has none.
    InjectFaults("QuilCore_WCDMA_GetGroupV3=5@2");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(5));
    EXPECT_TRUE(item.IsDataValid());
    EXPECT_TRUE(item.IsBandValid(19));
    EXPECT_EQ(item.Band(1).band, 1);   // the first record arrived
    EXPECT_EQ(item.Band(19).band, 0);  // the second did not

    // Without "@" the fault hits the first call already, so the second of the two records is not
    // sent.
    InjectFaults("QuilCore_WCDMA_SetGroupV3=6");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(6));
    EXPECT_EQ(CountOf("QuilCore_WCDMA_SetGroupV3"), 1);  // stopped at the first failure

    // The refusals that need no target: 2 for a download without data, 50 for a missing file, 51
    // for a file with none of the item's sections.
    CWcdmaPathLossV3 fresh(1);
    EXPECT_EQ(fresh.DownloadToFlash(), 2);
    EXPECT_EQ(fresh.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(fresh.ReadFromFile(nullptr), 50);
    // Band 7 is not in the target's list, so its section does not count as a match.
    auto none = LoadIni(QString::fromUtf8("none.ini"), "[WCDMA BAND7 RX loss]\nMax UARFCN = 1\n");
    EXPECT_EQ(fresh.ReadFromFile(none.get()), 51);
    EXPECT_FALSE(fresh.IsDataValid());

    // A path other than 1 or 2 serves no band.
    CWcdmaPathLossV3 nowhere(3);
    EXPECT_EQ(nowhere.UploadFromFlash(), 0);
    EXPECT_FALSE(nowhere.IsDataValid());
    // Both calls come from the first upload of this test; the item with path 3 adds none.
    EXPECT_EQ(CountOf("QuilCore_WCDMA_GetGroupV3"), 2);
}

TEST_F(WcdmaPathLossL1Test, PerBandFormsAndTheLowPowerMode)
{
    // Without the low power mode the key is neither read nor written; the byte keeps what the
    // target gave and still goes back with the record.
    ConnectFresh(Profile("RxPathLossVersion = none\nFeatures = RxDiversity, Extension, RxPathLossL1\nBands = 1, 5\n"
                         "RxDiversityBands = 5\n"));
    CWcdmaPathLossV1 v1(1);
    ASSERT_EQ(v1.UploadFromFlash(), 0);
    // Taken before the file is laid over the item, as the value the target gave is what the byte
    // must still hold afterwards.
    const std::int8_t lowPower = v1.Band(5).point[0].loss[3];
    auto in = LoadIni(QString::fromUtf8("v1.ini"), "[WCDMA BAND5 RX loss]\nRX loss high mode = 2.6\n"
                                                "RX loss low power mode = 9\n[WCDMA BAND1 RXD loss]\nMax UARFCN = 7\n");
    ASSERT_EQ(v1.ReadFromFile(in.get()), 0);
    // This form counts in quarters of a dB: 2.6 * 4 is 10.4, held as 10 and saved below as 2.50.
    EXPECT_EQ(v1.Band(5).point[0].loss[0], 10);
    EXPECT_EQ(v1.Band(5).point[0].loss[3], lowPower);
    ASSERT_EQ(v1.DownloadToFlash(), 0);
    // The upload had flagged bands 1 and 5, but reading the file sets the flags anew from its RX
    // sections. Only band 5 has one, so only band 5 is written.
    EXPECT_EQ(Details("QuilCore_WCDMA_SetRxPathLossV1"), std::vector<std::string>{"ord=8121;band=5;path=1"});
    auto out = LoadIni(QString::fromUtf8("v1out.ini"), "");
    ASSERT_EQ(v1.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA BAND5 RX loss", "RX loss high mode", "").substr(0, 5), "2.50,");
    EXPECT_FALSE(out->KeyExists("WCDMA BAND5 RX loss", "RX loss low power mode"));

    // The diversity object reads the RXD sections of the diversity bands only.
    CWcdmaPathLossV1 diversity(2);
    // The file's one RXD section is for band 1, and the diversity list holds band 5 alone, so
    // nothing matches and the result is 51.
    EXPECT_EQ(diversity.ReadFromFile(in.get()), 51);
    ASSERT_EQ(diversity.UploadFromFlash(), 0);
    EXPECT_EQ(Details("QuilCore_WCDMA_GetRxPathLossV1").back(), "ord=8123;band=5;path=2");

    // The second form's request for band 5 on the main path begins 1, 1, 5, 1 (the target
    // refuses any other head).
    ConnectFresh(Profile(kPathLossV2));
    CWcdmaPathLossV2 v2(1);
    ASSERT_EQ(v2.UploadFromFlash(), 0);
    // The count of "@3" starts at the injection: v2 has already made three calls, and the fault
    // still hits the third call of the next item, which is band 5.
    InjectFaults("QuilCore_WCDMA_GetRxPathLossV2=5@3");
    CWcdmaPathLossV2 failing(1);
    EXPECT_EQ(failing.UploadFromFlash(), 3);
    // A per-band item flags a band only after its own call succeeded, unlike the grouped items,
    // which flag while packing.
    EXPECT_TRUE(failing.IsBandValid(2));   // passed before the failure
    EXPECT_FALSE(failing.IsBandValid(5));  // the failing band
    ASSERT_EQ(v2.DownloadToFlash(), 0);
    EXPECT_EQ(Details("QuilCore_WCDMA_SetRxPathLossV2"),
              (std::vector<std::string>{"ord=8141;band=1;path=1", "ord=8141;band=2;path=1", "ord=8141;band=5;path=1"}));
}

// A target without extended bands is no error for an upload: it returns 0 with nothing read, and
// the item stays invalid, so a download is refused with 2.
TEST_F(WcdmaPathLossL1Test, MipiTablesMoveByTheExtendedBands)
{
    ConnectFresh(Profile(""));
    CWcdmaMipi none;
    EXPECT_EQ(none.UploadFromFlash(), 0);
    EXPECT_FALSE(none.IsDataValid());
    EXPECT_EQ(none.DownloadToFlash(), 2);
    EXPECT_EQ(none.GetMessage(), "Data is not valid now.\nYou should upload it from flash first.");

    // Band 25 of the list gets no call in either direction; the tables of 2 and 5 move without it.
    ConnectFresh(Profile("ExtBands = 2, 5, 25\n"));
    CWcdmaMipi mipi;
    ASSERT_EQ(mipi.UploadFromFlash(), 0);
    EXPECT_EQ(Details("QuilCore_WCDMA_GetMipi"), (std::vector<std::string>{"ord=8112;band=2", "ord=8112;band=5"}));
    // A copy, to compare with what a second item reads back after the download.
    const QUIL_WCDMA_MipiRecord band5 = mipi.Record(5);
    ASSERT_EQ(mipi.DownloadToFlash(), 0);
    EXPECT_EQ(Details("QuilCore_WCDMA_SetMipi"), (std::vector<std::string>{"ord=8110;band=2", "ord=8110;band=5"}));
    // The MIPI writes go out without the integrity recording that surrounds the grouped path-loss
    // records.
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 0);
    CWcdmaMipi again;
    ASSERT_EQ(again.UploadFromFlash(), 0);
    EXPECT_EQ(std::memcmp(&again.Record(5), &band5, sizeof(band5)), 0);

    auto file = LoadIni(QString::fromUtf8("any.ini"), "[WCDMA BAND5 RX loss]\n");
    // The file has no MIPI section, and reading still returns 0 where a path-loss item would
    // return 51. Only a null file is refused.
    EXPECT_EQ(mipi.ReadFromFile(file.get()), 0);
    EXPECT_EQ(mipi.WriteToFile(file.get()), 0);
    EXPECT_EQ(mipi.ReadFromFile(nullptr), 50);
    // The second write after the injection is the one of band 5, so the failure comes when band 2
    // has already been written.
    InjectFaults("QuilCore_WCDMA_SetMipi=5@2");
    EXPECT_EQ(mipi.DownloadToFlash(), 3);
    EXPECT_EQ(mipi.GetMessage(), "QUIL_RESULT = " + ErrorText(5));
}

}  // namespace
