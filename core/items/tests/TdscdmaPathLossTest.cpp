// The TD-SCDMA RX path-loss items: dB against stored values, the gain modes in use, handled band
// groups, the download that changes only the band groups of the file, the transfers of the second
// and third forms with their flags after a failure, and one round trip per form.
#include <cstring>
#include <memory>

#include "QuilCoreTdsItems.h"
#include "items/tdscdma/CTdscdmaPathLoss.h"
#include "items/tdscdma/CTdscdmaPathLossV2.h"
#include "items/tdscdma/CTdscdmaPathLossV3.h"
#include "CTdscdmaItemsTestBase.h"
#include "testsupport/CLogCapture.h"

using namespace tdscdma_items_test;

namespace {

const char* const kLids[5] = {"NVRAM_EF_JQD_TL1_PATHLOSS_BAND33_35_37_39_LID", "NVRAM_EF_JQD_TL1_PATHLOSS_BAND34_LID",
                              "NVRAM_EF_JQD_TL1_PATHLOSS_BAND36_LID", "NVRAM_EF_JQD_TL1_PATHLOSS_BAND38_LID",
                              "NVRAM_EF_JQD_TL1_PATHLOSS_BAND40_LID"};
const char* const kSection0 = "TDSCDMA 1850-1930MHz RX loss";

// Band groups 0 to 2; the NVRAM form (no transfers), the second and the third form.
const std::string kV1 = TdsProfile("PathLossV2 = false\nTpcVersion = none\n");
const std::string kV2 = TdsProfile("OptionFlags = 0x430\n");
const std::string kV3 = TdsProfile("OptionFlags = 0x230\n");
const std::string kWithoutAgcEx = "[Functions]\nUnsupported = JQD_CAL_agc_ex_r\n";

QByteArray AllLidRecords()
{
    QByteArray all;
    for (const char* lid : kLids) {
        int size = 0;
        if (QuilCore_NVRAM_GetRecLen(lid, &size) != 0)
            continue;
        QUIL_NVRAM_READ_REQ req{};
        std::snprintf(req.lid, sizeof(req.lid), "%s", lid);
        req.recordIndex = 1;
        QUIL_NVRAM_READ_CNF cnf{size, 0};
        QByteArray bytes(size, '\0');
        EXPECT_EQ(QuilCore_NVRAM_Read_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, &cnf,
                                        reinterpret_cast<std::uint8_t*>(bytes.data())),
                  0);
        all += bytes;
    }
    return all;
}

QByteArray All8LevelRecords()
{
    QByteArray all;
    for (std::uint16_t band = 0; band < 5; ++band) {
        const QUIL_TdsPathLossRead_Req req{band, QUIL_TDS_TRANSFER_8LEVEL};
        QUIL_TdsPathLoss8LevelRead_Cnf cnf{};
        EXPECT_EQ(JQD_Quil_NVRAM_Pathloss_8level_Read_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, &cnf), 0);
        all += QByteArray(reinterpret_cast<const char*>(&cnf.record), sizeof(cnf.record));
    }
    return all;
}

class TdscdmaPathLossTest : public CTdscdmaItemsTestBase {};

}  // namespace

TEST_F(TdscdmaPathLossTest, LossesInDecibelsOrAsStoredAndTheModesInUse)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::int16_t stored;
        const char* written;  // start of "Subband RX loss high mode"
        bool extKeys;
    };
    const SCase cases[] = {
        {"extended AGC call", kV1, -18, "-2.250,0.000,", false},
        {"stored integers", kV1 + kWithoutAgcEx, -2, "-2,0,", false},
        {"ext mode", TdsProfile("PathLossV2 = false\nTpcVersion = none\nOptionFlags = 0x430\n"), -18, "-2.250,0.000,",
         true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWith(c.profile);
        CTdscdmaPathLoss item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kSection0 + "]\nSubband RX loss high mode = -2.35\n"
                                                    "Subband Max UARFCN = 10054,10079\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_EQ(item.GetRecord(0).subbandRxLoss[0][0], c.stored);
        EXPECT_EQ(item.GetRecord(0).subbandMaxUarfcn[1], 10079);
        EXPECT_EQ(item.GetRecord(0).subbandMaxUarfcn[2], 0);
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString(kSection0, "Subband RX loss high mode", "").rfind(c.written, 0), 0u)
            << out->ReadString(kSection0, "Subband RX loss high mode", "");
        EXPECT_EQ(out->KeyExists(kSection0, "Subband RX loss ext mode"), c.extKeys);
        EXPECT_EQ(out->KeyExists(kSection0, "Temperature RX loss ext mode"), c.extKeys);
        EXPECT_FALSE(out->KeyExists(kSection0, "Subband RX loss ext0 mode"));
        // Band groups 0 to 2 are handled here.
        EXPECT_TRUE(out->SectionExists("TDSCDMA 1930-1990MHz RX loss"));
        EXPECT_FALSE(out->SectionExists("TDSCDMA 2570-2620MHz RX loss"));
    }
}

TEST_F(TdscdmaPathLossTest, WithoutExtModeTheFourthModeKeepsItsValues)
{
    ConnectFresh(kV1);
    CTdscdmaPathLoss item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    const std::int16_t fourth = item.GetRecord(1).subbandRxLoss[3][4];
    EXPECT_NE(fourth, 0);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[TDSCDMA 2010-2025MHz RX loss]\nSubband RX loss ext mode = 9\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetRecord(1).subbandRxLoss[3][4], fourth);
    EXPECT_EQ(item.GetRecord(1).subbandRxLoss[0][4], 0);
}

TEST_F(TdscdmaPathLossTest, SectionsOfUnhandledBandGroupsAreIgnored)
{
    ConnectWith(kV1);
    CTdscdmaPathLoss item;
    auto unhandled = OpenIni(QString::fromUtf8("unhandled.ini"), "[TDSCDMA 2570-2620MHz RX loss]\n[TDSCDMA 2300-2400MHz RX loss]\n");
    EXPECT_FALSE(item.IsAnyPathLossSectionExist(unhandled.get()));
    EXPECT_EQ(item.ReadFromFile(unhandled.get()), 51);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
}

TEST_F(TdscdmaPathLossTest, NvramDownloadChangesOnlyTheBandGroupsOfTheFile)
{
    ConnectFresh(kV1);
    QByteArray before[3];
    for (int band = 0; band < 3; ++band)
        before[band] = TargetRecord(kLids[band]);
    CTdscdmaPathLoss item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[TDSCDMA 2010-2025MHz RX loss]\nSubband Max UARFCN = 10100\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 1);
    EXPECT_EQ(TargetRecord(kLids[0]), before[0]);
    EXPECT_EQ(TargetRecord(kLids[2]), before[2]);
    const QByteArray changed = TargetRecord(kLids[1]);
    EXPECT_EQ(changed.mid(214), before[1].mid(214));  // the record's own fields
    std::uint16_t uarfcn = 0;
    std::memcpy(&uarfcn, changed.constData(), 2);
    EXPECT_EQ(uarfcn, 10100);
}

TEST_F(TdscdmaPathLossTest, NvramFormFailures)
{
    std::string noLids = kV1;
    for (const char* lid : kLids)
        noLids += std::string("[NvramLid ") + lid + "]\nRemove = true\n";
    ConnectFresh(noLids);
    CTdscdmaPathLoss none;
    EXPECT_EQ(none.UploadFromFlash(), 100);
    EXPECT_EQ(none.GetMessage(), "QUIL_RESULT = " + ErrorText(10));

    ExpectStepFailures<CTdscdmaPathLoss>(kV1, QByteArray("[") + kSection0 + "]\n",
                                         {
                                             {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                             {"QuilCore_NVRAM_DecomposeTdsPathLoss=9", false, 101, 9},
                                             {"QuilCore_NVRAM_ComposeTdsPathLoss=9", true, 102, 9},
                                             {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                         });
}

TEST_F(TdscdmaPathLossTest, TransferFailuresLeaveTheFlagsEachFormSets)
{
    ConnectFresh(kV2);
    CTdscdmaPathLossV2 v2;
    InjectFaults("JQD_Quil_NVRAM_Pathloss_Read_r=5@2");
    EXPECT_EQ(v2.UploadFromFlash(), 3);
    EXPECT_TRUE(v2.GetMessage().isEmpty());
    EXPECT_TRUE(v2.IsDataValid());  // the first band group was read
    EXPECT_TRUE(v2.IsBandValid(0));
    EXPECT_FALSE(v2.IsBandValid(1));
    InjectFaults("JQD_Quil_NVRAM_Pathloss_Write_r=5");
    EXPECT_EQ(v2.DownloadToFlash(), 3);
    EXPECT_TRUE(v2.GetMessage().isEmpty());
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"), 1);

    ConnectFresh(kV3);
    CTdscdmaPathLossV3 v3;
    InjectFaults("JQD_Quil_NVRAM_Pathloss_8level_Read_r=5@2");
    EXPECT_EQ(v3.UploadFromFlash(), 3);
    EXPECT_FALSE(v3.IsDataValid());  // only once every band group was read
    EXPECT_TRUE(v3.IsBandValid(0));
    EXPECT_EQ(v3.DownloadToFlash(), 2);
}

TEST_F(TdscdmaPathLossTest, EightLevelFormUsesAllEightModes)
{
    ConnectFresh(kV3 + kWithoutAgcEx);
    CLogCapture log;
    CTdscdmaPathLossV3 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kSection0 + "]\nSubband RX loss ext3 mode = 7\n"
                                                "Temperature RX loss ext mode = -1,-2\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(log.Has(QString::fromUtf8("CTdscdmaPathLossV3::ReadFromFileSingleBand")));
    EXPECT_EQ(item.GetRecordV3(0).subbandRxLoss[7][0], 7);
    EXPECT_EQ(item.GetRecordV3(0).temperatureRxLoss[3][1], -2);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const auto writes = EntriesOf("JQD_Quil_NVRAM_Pathloss_8level_Write_r");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(writes[0].detail.find("band=0"), std::string::npos);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString(kSection0, "Subband RX loss ext3 mode", ""), "7,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString(kSection0, "Temperature RX loss ext mode", ""), "-1,-2,0,0,0,0,0,0");
}

TEST_F(TdscdmaPathLossTest, RoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CTdscdmaPathLoss>(TdsProfile("PathLossV2 = false\nTpcVersion = none\nOptionFlags = 0x430\n"),
                                      AllLidRecords);
    ExpectRoundTrip<CTdscdmaPathLossV2>(kV2, AllLidRecords);
    ExpectRoundTrip<CTdscdmaPathLossV3>(kV3, All8LevelRecords);
}
