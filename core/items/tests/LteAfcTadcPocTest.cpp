// The LTE AFC, temperature ADC and power-on calibration items: their value forms, refusals and
// failures, and a round trip of each through the simulated target.
#include <cstring>

#include "items/lte/CLteAfc.h"
#include "items/lte/CLtePoc.h"
#include "items/lte/CLteTadc.h"
#include "LteItemsTest.h"

using namespace general_items_test;
using namespace lte_items_test;

namespace {

const char kNotValid[] = "Data is not valid now.\nYou should load it from file or upload it from flash.";

class LteAfcTadcPocTest : public CLteItemsTestBase {};

template <typename T>
QByteArray Bytes(const T& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
}

TEST_F(LteAfcTadcPocTest, AfcFileValues)
{
    ConnectWith(LteProfile(""));
    struct SCase {
        const char* what;
        QByteArray file;
        int initAfc;
        int slopeInv;
        int capId;
        const char* slopeText;
    };
    const SCase cases[] = {
        {"empty section: defaults", "[LTE AFC CONTROL]\n", 4100, 4096, 0, "1"},
        {"slope 2.5", "[LTE AFC CONTROL]\nSlope = 2.5\nInit afc = 70000\n", 4464, 1638, 0, "2.50061"},
        // Its six digits (-1.90735e-06) would read as -2147482112; -0 reads as a slope of 0.
        {"slope 0", "[LTE AFC CONTROL]\nSlope = 0\n", 4100, INT32_MIN, 0, "-0.0000"},
        {"crystal", "[LTE AFC CONTROL]\nInit afc = 1\n[LTE Crystal AFC Calibration]\ncap_id = 300\n", 1, 4096, 44, "1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CLteAfc item;
        auto in = OpenIni(QString::fromUtf8("afc.ini"), c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_EQ(item.GetRecord().initAfcDac, c.initAfc);
        EXPECT_EQ(item.GetRecord().slopeInvQ12, c.slopeInv);
        EXPECT_EQ(item.GetRecord().capId, c.capId);
        auto out = OpenIni(QString::fromUtf8("afc-out.ini"), QByteArray(""));
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("LTE AFC CONTROL", "Slope", ""), c.slopeText);
        EXPECT_EQ(out->ReadInteger("LTE AFC CONTROL", "Init afc", -1), c.initAfc);
        EXPECT_EQ(out->ReadInteger("LTE Crystal AFC Calibration", "cap_id", -1), c.capId);
        EXPECT_EQ(out->ReadString("LTE AFC CONTROL", "RF Chip ID", ""), "QSIM_LTE_RF_24976");
    }
    // Written right after construction: a stored 0 (no slope) as a slope far above 8192 (4096
    // would be the word 1).
    CLteAfc fresh;
    auto out = OpenIni(QString::fromUtf8("fresh.ini"), QByteArray(""));
    ASSERT_EQ(fresh.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE AFC CONTROL", "Slope", ""), "2147483647.0000");
}

TEST_F(LteAfcTadcPocTest, AfcCrystalPartFollowsTheCapability)
{
    // Without crystal capacitor data (no offset 104) no crystal section is written, and the
    // crystal byte is not read; a crystal section in the file still counts as loaded.
    ConnectWith(LteProfile("Features = Offset68, Offset80"));
    CLteAfc item;
    auto in = OpenIni(QString::fromUtf8("afc.ini"), "[LTE AFC CONTROL]\n[LTE Crystal AFC Calibration]\ncap_id = 9\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsCrystalValid());
    EXPECT_EQ(item.GetRecord().capId, 0);
    auto out = OpenIni(QString::fromUtf8("afc-out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_FALSE(out->SectionExists("LTE Crystal AFC Calibration"));

    // The crystal section alone is not the item.
    CLteAfc other;
    auto crystalOnly = OpenIni(QString::fromUtf8("crystal.ini"), "[LTE Crystal AFC Calibration]\ncap_id = 9\n");
    EXPECT_FALSE(other.IsAnyAfcSectionExist(crystalOnly.get()));
    EXPECT_EQ(other.ReadFromFile(crystalOnly.get()), 51);
}

TEST_F(LteAfcTadcPocTest, RefusalsAndDeviceFailures)
{
    ConnectWith(LteProfile(""));
    CLteAfc afc;
    CLteTadc tadc;
    CLtePoc poc;
    EXPECT_EQ(afc.DownloadToFlash(), 2);
    EXPECT_EQ(afc.GetMessage(), kNotValid);
    EXPECT_EQ(tadc.DownloadToFlash(), 2);
    EXPECT_EQ(poc.DownloadToFlash(), 2);
    EXPECT_EQ(afc.ReadFromFile(nullptr), 50);
    EXPECT_EQ(tadc.ReadFromFile(nullptr), 50);
    EXPECT_EQ(poc.ReadFromFile(nullptr), 50);
    EXPECT_EQ(afc.WriteToFile(nullptr), 50);
    EXPECT_EQ(tadc.WriteToFile(nullptr), 50);
    EXPECT_EQ(poc.WriteToFile(nullptr), 50);
    EXPECT_EQ(quilsim::Journal().size(), 0u);

    InjectFaults("QuilCore_LTE_GetAfcData=5,QuilCore_LTE_GetTadcData=5,QuilCore_NVRAM_Read_r=5");
    const QString timeout = QString::fromUtf8("QUIL_RESULT = ") + ErrorText(QUIL_CORE_TIMEOUT);
    EXPECT_EQ(afc.UploadFromFlash(), 3);
    EXPECT_EQ(afc.GetMessage(), timeout);
    EXPECT_FALSE(afc.IsAfcControlValid());
    EXPECT_EQ(tadc.UploadFromFlash(), 3);
    EXPECT_EQ(tadc.GetMessage(), timeout);
    EXPECT_EQ(poc.UploadFromFlash(), 3);
    EXPECT_EQ(poc.GetMessage(), timeout);
    EXPECT_EQ(afc.DownloadToFlash(), 2);

    InjectFaults("QuilCore_NVRAM_GetRecLen=7");
    CLtePoc noSize;
    EXPECT_EQ(noSize.UploadFromFlash(), 100);
    EXPECT_EQ(noSize.GetMessage(), QString::fromUtf8("QUIL_RESULT = ") + ErrorText(7));
    auto out = OpenIni(QString::fromUtf8("poc.ini"), QByteArray(""));
    EXPECT_EQ(noSize.WriteToFile(out.get()), 100);
}

TEST_F(LteAfcTadcPocTest, TadcFileValues)
{
    ConnectWith(LteProfile(""));
    CLteTadc item;
    auto in = OpenIni(QString::fromUtf8("tadc.ini"), "[LTE Temperature Sensor]\nADC3 = 70000\nADC0 = -1\n");
    EXPECT_TRUE(item.IsAnyTadcSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetRecord().adc[3], 4464);
    EXPECT_EQ(item.GetRecord().adc[0], 65535);
    EXPECT_EQ(item.GetRecord().adc[7], 0);
    auto out = OpenIni(QString::fromUtf8("tadc-out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE Temperature Sensor", "ADC3", ""), "4464");
    EXPECT_EQ(out->ReadString("LTE Temperature Sensor", "ADC0", ""), "65535");

    auto empty = OpenIni(QString::fromUtf8("empty.ini"), "[LTE Temperature Sensor]\n");
    CLteTadc zeros;
    ASSERT_EQ(zeros.ReadFromFile(empty.get()), 0);
    EXPECT_TRUE(zeros.IsDataValid());
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[LTE AFC CONTROL]\n");
    EXPECT_EQ(zeros.ReadFromFile(other.get()), 51);
    EXPECT_FALSE(zeros.IsDataValid());

    // The download carries the values; the record's tail stays as the item holds it.
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_SetTadcData").back(), "md=0;ordinal=11047;adc0=65535");
}

TEST_F(LteAfcTadcPocTest, PocHexText)
{
    ConnectWith(LteProfile(""));
    CLtePoc item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    const int size = item.GetRecord().Size();
    ASSERT_GT(size, 3);
    struct SCase {
        const char* what;
        QByteArray value;
        int code;
        const char* message;
    };
    const SCase cases[] = {
        {"lower case digits", "01 ab", 0, ""},
        {"empty", "", 1, "The data of the Lte POC in the file has the problem."},
        {"two bytes without a blank", "01AB", 1, "Transform the text to binary data failed."},
        {"one byte too many", QByteArray("00 ").repeated(size) + "11", 1, "Transform the text to binary data failed."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CLtePoc reader;
        auto in = OpenIni(QString::fromUtf8("poc.ini"), "[LTE POC NVRAM DATA]\nNVRAM_EF_EL1_PWRONCAL_LID = " + c.value + "\n");
        EXPECT_TRUE(reader.IsAnyPocSectionExist(in.get()));
        EXPECT_EQ(reader.ReadFromFile(in.get()), c.code);
        EXPECT_EQ(reader.GetMessage(), c.message);
        EXPECT_EQ(reader.IsDataValid(), c.code == 0);
        if (c.code == 0) {
            // The text replaces the leading bytes only.
            EXPECT_EQ(reader.GetRecord().Data()[0], 0x01);
            EXPECT_EQ(reader.GetRecord().Data()[1], 0xAB);
            EXPECT_EQ(reader.GetRecord().Data()[2], 0x00);
        }
    }
    // A failing text leaves what was loaded before.
    CLtePoc keeper;
    auto good = OpenIni(QString::fromUtf8("good.ini"), "[LTE POC NVRAM DATA]\nNVRAM_EF_EL1_PWRONCAL_LID = 01 AB 00 7F\n");
    ASSERT_EQ(keeper.ReadFromFile(good.get()), 0);
    auto bad = OpenIni(QString::fromUtf8("bad.ini"), "[LTE POC NVRAM DATA]\nNVRAM_EF_EL1_PWRONCAL_LID = 22 33 4\n");
    EXPECT_EQ(keeper.ReadFromFile(bad.get()), 1);
    EXPECT_EQ(keeper.GetRecord().Data()[0], 0x01);
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(keeper.WriteToFile(out.get()), 0);
    const std::string text = out->ReadString("LTE POC NVRAM DATA", "NVRAM_EF_EL1_PWRONCAL_LID", "");
    EXPECT_EQ(text.substr(0, 12), "01 AB 00 7F ");
    EXPECT_EQ(text.size(), static_cast<std::size_t>(3 * size - 1));
}

TEST_F(LteAfcTadcPocTest, RoundTripsThroughTheTarget)
{
    const std::string a = LteProfile("", "LTE phone A");
    const std::string b = LteProfile("", "LTE phone B");
    ExpectRoundTrip<CLteAfc>(a, b, [](CLteAfc& item) { return Bytes(item.GetRecord()); });
    ExpectRoundTrip<CLteTadc>(a, b, [](CLteTadc& item) { return Bytes(item.GetRecord()); });
    // NVRAM records start alike on every target: the first gets a record of its own.
    const auto writeRecord = [this] {
        CLtePoc writer;
        auto text = OpenIni(QString::fromUtf8("poc-a.ini"), "[LTE POC NVRAM DATA]\nNVRAM_EF_EL1_PWRONCAL_LID = 5A 01 FF\n");
        ASSERT_EQ(writer.ReadFromFile(text.get()), 0);
        ASSERT_EQ(writer.DownloadToFlash(), 0);
    };
    ExpectRoundTrip<CLtePoc>(
        a, b,
        [](CLtePoc& item) {
            return QByteArray(reinterpret_cast<const char*>(item.GetRecord().Data()), item.GetRecord().Size());
        },
        writeRecord);
}

}  // namespace
