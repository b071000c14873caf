// The WCDMA items kept in NVRAM records: temperature ADC, AFC, PA drift, PRACH temperature
// compensation and the NVRAM RX path loss of both paths. Their values and texts, which bands
// and LIDs they touch, and every failure code with its message.
#include <cstring>
#include <limits>

#include "items/wcdma/CWcdmaAfc.h"
#include "items/wcdma/CWcdmaDpchTxPaDrift.h"
#include "items/wcdma/CWcdmaPathLoss.h"
#include "items/wcdma/CWcdmaPrachTx.h"
#include "items/wcdma/CWcdmaTadc.h"
#include "WcdmaItemsTestBase.h"

using namespace wcdma_items_test;

namespace {

const QString kWcdmaDataNotValid = QString::fromUtf8("Data is not valid now.\nYou should load it from file or upload it from flash.");

class WcdmaNvramItemsTest : public CWcdmaItemsTestBase {
protected:
    void SetUp() override
    {
        CWcdmaItemsTestBase::SetUp();
        ConnectFresh(Profile(kNvramPathLoss));
    }

    std::vector<std::string> WrittenLids()
    {
        std::vector<std::string> lids;
        for (const auto& entry : EntriesOf("QuilCore_NVRAM_Write_r")) {
            const std::size_t at = entry.detail.find("lid=");
            lids.push_back(entry.detail.substr(at + 4, entry.detail.find(';', at) - at - 4));
        }
        return lids;
    }
};

TEST_F(WcdmaNvramItemsTest, TemperatureAdcValuesAndBuffer)
{
    CWcdmaTadc item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), kWcdmaDataNotValid);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);

    auto in = LoadIni(QString::fromUtf8("in.ini"), "[WCDMA Temperature Sensor]\nADC0 = -1\nADC1 = 70000\nADC7 = 12\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(static_cast<std::uint16_t>(item.Data().adc[0]), 0xFFFF);
    EXPECT_EQ(item.Data().adc[1], 4464);
    EXPECT_EQ(item.Data().adc[2], 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    auto out = LoadIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA Temperature Sensor", "ADC0", ""), "65535");
    EXPECT_EQ(out->ReadString("WCDMA Temperature Sensor", "ADC7", ""), "12");
    EXPECT_TRUE(out->KeyExists("WCDMA Temperature Sensor", "RF Chip ID"));

    // A section without keys reads eight zeros and is valid data.
    auto empty = LoadIni(QString::fromUtf8("empty.ini"), "[WCDMA Temperature Sensor]\n");
    ASSERT_EQ(item.ReadFromFile(empty.get()), 0);
    EXPECT_TRUE(item.IsDataValid());
    EXPECT_EQ(item.Data().adc[0], 0);

    // The record size is asked once while the item lives.
    ASSERT_EQ(item.UploadFromFlash(), 0);
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_GetRecLen", "lid=NVRAM_EF_UL1_TEMP_DAC_LID"), 1);
    EXPECT_EQ(item.Data().adc[1], 4464);  // what the download wrote
}

TEST_F(WcdmaNvramItemsTest, NvramFailuresGiveTheirCodesAndTexts)
{
    struct SCase {
        const char* what;
        std::string faults;
        bool upload;
        int code;
        int result;
    };
    const SCase cases[] = {
        {"size query, upload", "QuilCore_NVRAM_GetRecLen=10", true, 100, 10},
        {"record read", "QuilCore_NVRAM_Read_r=5", true, 3, 5},
        {"decomposition", "QuilCore_WCDMA_DecomposeTempDac=2", true, 101, 2},
        {"size query, download", "QuilCore_NVRAM_GetRecLen=10", false, 100, 10},
        {"composition", "QuilCore_WCDMA_ComposeTempDac=2", false, 102, 2},
        {"record write", "QuilCore_NVRAM_Write_r=5", false, 3, 5},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(Profile(kNvramPathLoss));
        CWcdmaTadc item;
        auto in = LoadIni(QString::fromUtf8("in.ini"), "[WCDMA Temperature Sensor]\nADC0 = 1\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        InjectFaults(c.faults);
        EXPECT_EQ(c.upload ? item.UploadFromFlash() : item.DownloadToFlash(), c.code);
        EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(c.result));
        if (c.upload) {
            EXPECT_FALSE(item.IsDataValid());
        }
    }
    CWcdmaTadc item;
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto other = LoadIni(QString::fromUtf8("other.ini"), "[WCDMA AFC control]\nSlope = 1\n");
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_FALSE(item.IsAnyTadcSectionExist(other.get()));
    EXPECT_FALSE(item.IsAnyTadcSectionExist(nullptr));
}

TEST_F(WcdmaNvramItemsTest, AfcSlopeAndInitialValue)
{
    struct SCase {
        double slope;
        std::int32_t stored;
        const char* written;
    };
    // 0 first becomes 0.0000001, whose quotient lies beyond the field and saturates.
    const SCase cases[] = {
        {0.3, 13653, "0.3000"},  {-2, -2048, "-2.0000"}, {1, 4096, "1.0000"},
        {0, std::numeric_limits<std::int32_t>::max(), "0.0000"},
        // Its four decimals (-0.0000) would read as a slope of 0.
        {-0.000001, std::numeric_limits<std::int32_t>::min(), "-0.0000019"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.slope);
        EXPECT_EQ(CWcdmaAfc::SlopeFromFile(c.slope), c.stored);
        CWcdmaAfc item;
        auto in = LoadIni(QString::fromUtf8("afc.ini"),
                          "[WCDMA AFC control]\nInitial value = 70000\nSlope = " + QByteArray::number(c.slope, 'g', 9) + "\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_EQ(item.GetSlope(), c.stored);
        EXPECT_EQ(item.GetInitDac(), 4464);
        auto out = LoadIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("WCDMA AFC control", "Slope", ""), c.written);
        EXPECT_EQ(out->ReadString("WCDMA AFC control", "Initial value", ""), "4464");
    }
    // Never read: the word 0 (no slope) is written as a slope far above 8192 (4096 would be the
    // word 1), and the field keeps its 0 (an Export changes nothing the item holds).
    CWcdmaAfc fresh;
    auto out = LoadIni(QString::fromUtf8("fresh.ini"), "");
    ASSERT_EQ(fresh.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA AFC control", "Slope", ""), "2147483647.0000");
    EXPECT_EQ(fresh.GetSlope(), 0);
    EXPECT_EQ(out->ReadString("WCDMA Crystal AFC control", "cap_id", ""), "0");
}

TEST_F(WcdmaNvramItemsTest, AfcCrystalSectionAlone)
{
    CWcdmaAfc item;
    auto crystal = LoadIni(QString::fromUtf8("crystal.ini"), "[WCDMA Crystal AFC control]\ncap_id = 77\n");
    EXPECT_FALSE(item.IsAnyAfcSectionExist(crystal.get()));
    ASSERT_EQ(item.ReadFromFile(crystal.get()), 0);
    EXPECT_TRUE(item.IsCapValid());
    EXPECT_FALSE(item.IsDacValid());
    EXPECT_EQ(item.GetInitDac(), 4100);
    EXPECT_EQ(item.GetSlope(), 4096);
    EXPECT_EQ(item.GetCapId(), 77);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(WrittenLids(), std::vector<std::string>{"NVRAM_EF_UL1_AFCCAP_LID"});

    // Without a crystal the same file writes nothing and succeeds.
    ConnectFresh(Profile("Features = Extension, AFC\n"));
    CWcdmaAfc noCrystal;
    ASSERT_EQ(noCrystal.ReadFromFile(crystal.get()), 0);
    ASSERT_EQ(noCrystal.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);

    // No file keeps the message of the failure before; a write without a file clears it.
    InjectFaults("QuilCore_NVRAM_Read_r=5");
    EXPECT_EQ(noCrystal.UploadFromFlash(), 3);
    EXPECT_EQ(noCrystal.ReadFromFile(nullptr), 50);
    EXPECT_EQ(noCrystal.GetMessage(), "QUIL_RESULT = " + ErrorText(5));
    EXPECT_EQ(noCrystal.WriteToFile(nullptr), 50);
    EXPECT_EQ(noCrystal.GetMessage(), "");
    auto neither = LoadIni(QString::fromUtf8("neither.ini"), "[WCDMA Temperature Sensor]\nADC0 = 1\n");
    EXPECT_EQ(noCrystal.ReadFromFile(neither.get()), 51);
    EXPECT_EQ(noCrystal.DownloadToFlash(), 2);
    EXPECT_EQ(noCrystal.GetMessage(), kWcdmaDataNotValid);
}

TEST_F(WcdmaNvramItemsTest, PaDriftAndPrachTouchTheirBandsOnly)
{
    // PA drift bands 1 and 8; the main bands 1, 2 and 8 for PRACH.
    CWcdmaDpchTxPaDrift drift;
    ASSERT_EQ(drift.UploadFromFlash(), 0);
    const auto reads = EntriesOf("QuilCore_NVRAM_Read_r");
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_NE(reads[0].detail.find("lid=NVRAM_EF_UL1_TXPADRIFTCOMP_BAND1_LID"), std::string::npos);
    EXPECT_NE(reads[1].detail.find("lid=NVRAM_EF_UL1_TXPADRIFTCOMP_BAND8_LID"), std::string::npos);

    auto in = LoadIni(QString::fromUtf8("drift.ini"),
                      "[WCDMA BAND8 PA Drift Compensation]\n"
                      "W compensation db, PA low mode to middle mode = -0.5, 1.25\n"
                      "H compensation db, PA high mode to middle mode = 0.03125, -0.04, 3, 4\n"
                      "[WCDMA BAND2 PA Drift Compensation]\nW compensation db, PA low mode to middle mode = 9, 9\n");
    ASSERT_EQ(drift.ReadFromFile(in.get()), 0);
    EXPECT_EQ(drift.Band(8).w[0][0], -16);
    EXPECT_EQ(drift.Band(8).w[0][1], 40);
    EXPECT_EQ(drift.Band(8).h[5][0], 1);
    EXPECT_EQ(drift.Band(8).h[5][1], -1);
    EXPECT_FALSE(drift.IsBandValid(1));
    EXPECT_FALSE(drift.IsBandValid(2));
    ASSERT_EQ(drift.DownloadToFlash(), 0);
    EXPECT_EQ(WrittenLids(), std::vector<std::string>{"NVRAM_EF_UL1_TXPADRIFTCOMP_BAND8_LID"});
    auto out = LoadIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(drift.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA BAND8 PA Drift Compensation", "W compensation db, PA low mode to middle mode", ""),
              "-0.50000,1.25000");
    EXPECT_TRUE(out->SectionExists("WCDMA BAND1 PA Drift Compensation"));
    EXPECT_FALSE(out->SectionExists("WCDMA BAND2 PA Drift Compensation"));

    CWcdmaPrachTx prach;
    ASSERT_EQ(prach.UploadFromFlash(), 0);
    const QUIL_WCDMA_PrachTempCompBandData uploaded = prach.Band(2);
    auto prachIn = LoadIni(QString::fromUtf8("prach.ini"),
                           "[WCDMA BAND2 PRACH TX Temperature Compensation]\n"
                           "Temperature compensation dB, PA middle mode = 1,2,3,4,5,6,7,-8.5\n");
    ASSERT_EQ(prach.ReadFromFile(prachIn.get()), 0);
    EXPECT_EQ(prach.Band(2).mode[1][7].value, -272);
    EXPECT_EQ(prach.Band(2).mode[0][0].value, 0);  // the default of a missing key
    // The other two bytes of each entry stay the database's.
    EXPECT_EQ(std::memcmp(prach.Band(2).mode[1][7].other, uploaded.mode[1][7].other, 2), 0);
    ASSERT_EQ(prach.DownloadToFlash(), 0);
    EXPECT_EQ(WrittenLids(), (std::vector<std::string>{"NVRAM_EF_UL1_TXPADRIFTCOMP_BAND8_LID",
                                                       "NVRAM_EF_UL1_TXPRACHTMCOMP_BAND2_LID"}));
    auto prachOut = LoadIni(QString::fromUtf8("prachout.ini"), "");
    ASSERT_EQ(prach.WriteToFile(prachOut.get()), 0);
    EXPECT_EQ(prachOut->ReadString("WCDMA BAND2 PRACH TX Temperature Compensation",
                                   "Temperature compensation dB, PA middle mode", ""),
              "1.00000,2.00000,3.00000,4.00000,5.00000,6.00000,7.00000,-8.50000");
}

TEST_F(WcdmaNvramItemsTest, NvramPathLossValuesAndSections)
{
    CWcdmaPathLoss main;
    // Band 5 is not a band of this target.
    auto unsupported = LoadIni(QString::fromUtf8("b5.ini"), "[WCDMA BAND5 RX loss]\nTemperature 0 Max UARFCN = 1\n");
    EXPECT_FALSE(main.IsAnyPathLossSectionExist(unsupported.get()));
    EXPECT_EQ(main.ReadFromFile(unsupported.get()), 51);

    auto in = LoadIni(QString::fromUtf8("pl.ini"),
                      "[WCDMA BAND8 RX loss]\n"
                      "Temperature 3 Max UARFCN = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                      "Temperature 3 RX loss high mode = -0.3, 31.9, 2.6\n"
                      "[WCDMA BAND1 RXD loss]\nTemperature Offset = -1.5, 4\nRX loss low mode = 0.5\n");
    ASSERT_EQ(main.ReadFromFile(in.get()), 0);
    EXPECT_EQ(main.Band(8).table[3][14].maxUarfcn, 15);
    EXPECT_EQ(main.Band(8).table[3][0].loss[0], -1);
    EXPECT_EQ(main.Band(8).table[3][1].loss[0], 127);
    EXPECT_EQ(main.Band(8).table[3][2].loss[0], 10);
    ASSERT_EQ(main.DownloadToFlash(), 0);
    EXPECT_EQ(WrittenLids(), std::vector<std::string>{"NVRAM_EF_UL1_PATHLOSS_BAND8_LID"});
    auto out = LoadIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(main.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA BAND8 RX loss", "Temperature 3 RX loss high mode", ""),
              "-0.25,31.75,2.50,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00");
    // Bands never read are written with their zeros.
    EXPECT_EQ(out->ReadString("WCDMA BAND2 RX loss", "Temperature 7 Max UARFCN", ""), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    CWcdmaPathLossRxD diversity;
    ASSERT_EQ(diversity.ReadFromFile(in.get()), 0);
    EXPECT_EQ(diversity.Band(1).temperatureOffset[0], -6);
    EXPECT_EQ(diversity.Band(1).temperatureOffset[1], 16);
    EXPECT_EQ(diversity.Band(1).point[0].loss[2], 2);
    ASSERT_EQ(diversity.DownloadToFlash(), 0);
    EXPECT_EQ(WrittenLids().back(), "NVRAM_EF_UL1_PATHLOSS2_BAND1_LID");
}

TEST_F(WcdmaNvramItemsTest, DiversityBuffersTakeTheSizeOfTheFirstKnownLid)
{
    ConnectFresh(Profile("RxPathLossVersion = none\nFeatures = RxDiversity, Extension\nRxDiversityBands = 2, 8\n") +
                 "\n[NvramLid NVRAM_EF_UL1_PATHLOSS2_BAND1_LID]\nSize = 98\nRemove = true\n");
    CWcdmaPathLossRxD diversity;
    ASSERT_EQ(diversity.UploadFromFlash(), 0) << diversity.GetMessage().toStdString();
    EXPECT_FALSE(WasCalledWith("QuilCore_NVRAM_GetRecNum", "lid=NVRAM_EF_UL1_PATHLOSS2_BAND3_LID"));
    EXPECT_EQ(CountOf("QuilCore_NVRAM_GetRecLen", "lid=NVRAM_EF_UL1_PATHLOSS2_BAND2_LID"), 2);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_GetRecLen", "lid=NVRAM_EF_UL1_PATHLOSS2_BAND8_LID"), 0);
}

}  // namespace
