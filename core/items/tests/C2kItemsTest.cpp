// The C2K calibration-data items (AFC, temperature ADC, RX path loss, TPC, POC self-calibration):
// each layout's round trip through the simulated target, the file forms with their edge cases,
// and every failure with its exact message.
#include <cmath>
#include <cstring>
#include <string>

#include <QFile>

#include "C2kItemsTestBase.h"
#include "items/c2k/CC2kAfc.h"
#include "items/c2k/CC2kDpd.h"
#include "items/c2k/CC2kMeid.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kSelfCal.h"
#include "items/c2k/CC2kTadc.h"
#include "items/c2k/CC2kTpc.h"
#include "QuilCore.h"
#include "QuilCoreC2k.h"
#include "connection/CConnectionAccessor.h"
#include "QuilCoreItems.h"

using namespace c2k_items_test;

namespace {

class C2kItemsTest : public CC2kItemsTestBase {
protected:
    // A record of modem 0 in the state folder of the last ConnectFresh, as the target keeps it.
    QString RecordPath(const QString& name) const
    {
        return TempPath(QString::fromUtf8("state-fresh%1/records/c2k/md0/").arg(m_freshStates) + name);
    }
    QByteArray StoredRecord(const QString& name) const { return ReadFile(RecordPath(name)); }
    template <typename T>
    static T ValueAt(const QByteArray& record, int offset)
    {
        T value{};
        if (offset + static_cast<int>(sizeof(T)) <= record.size())
            std::memcpy(&value, record.constData() + offset, sizeof(T));
        return value;
    }
    std::string Value(TIniFile* file, const char* section, const char* key) const
    {
        return file->ReadString(section, key, "<none>");
    }
};

const QString kDataNotValid = QString::fromUtf8("Data is not valid now.\nYou should load it from file or upload it from flash.");

template <typename T, typename... Args>
ItemFactory Make(Args... args)
{
    return [=] { return std::unique_ptr<ICalItemByL1Operation>(new T(args...)); };
}

}  // namespace

TEST_F(C2kItemsTest, EveryItemAndLayoutMakesTheRoundTripThroughATarget)
{
    struct SCase {
        const char* what;
        std::string profile;
        ItemFactory make;
    };
    const SCase cases[] = {
        {"AFC version 1", kV1Profile, Make<CC2kAfc>()},
        {"AFC chip type 3", kChip3Profile, Make<CC2kAfc>()},
        {"AFC older", kOlderProfile, Make<CC2kAfc>()},
        {"TADC chip type 3", kChip3Profile, Make<CC2kTadc>()},
        {"TADC older with a second sensor", kOlderProfile, Make<CC2kTadc>()},
        {"RX path loss version 1", kV1Profile, Make<CC2kPathLoss>(0)},
        {"RX diversity path loss version 1", kV1Profile, Make<CC2kPathLoss>(1)},
        {"RX path loss chip type 3", kChip3Profile, Make<CC2kPathLoss>(0)},
        {"RX diversity path loss chip type 3", kChip3Profile, Make<CC2kPathLoss>(1)},
        {"RX path loss older", kOlderProfile, Make<CC2kPathLoss>(0)},
        {"RX diversity path loss older", kOlderProfile, Make<CC2kPathLoss>(1)},
        {"TPC version 1 with DC-DC records", kV1Profile, Make<CC2kTpc>()},
        {"TPC chip type 3", kChip3Profile, Make<CC2kTpc>()},
        {"TPC older", kOlderProfile, Make<CC2kTpc>()},
        {"POC version 1", kV1Profile, Make<CC2kSelfCal>()},
        {"POC older", kOlderProfile, Make<CC2kSelfCal>()},
        {"DPD profile with the calibration flag", kV1Profile, Make<CC2kDpd>()},
        {"DPD profile without the calibration flag", WithKey(kV1Profile, "CheckWord", "0x08"), Make<CC2kDpd>()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip(c.profile, c.make);
    }
}

TEST_F(C2kItemsTest, AfcKeysDefaultsAndLayouts)
{
    struct SCase {
        const char* what;
        const char* profile;
        const char* file;
        const char* function;
        const char* detail;  // of the download's first call
        bool coefficients;
    };
    const SCase cases[] = {
        {"version 1, no keys: the defaults", kV1Profile, "[C2K AFC control]\n", "QuilCore_C2K_SetAfcV1",
         "ord=19216;init=4100;slopeInv=4096;capId=128", false},
        {"version 1, negative slope", kV1Profile, "[C2K AFC control]\nInitDacValue=4000\nAfcSlopeInv=-321\nCapId=77\n",
         "QuilCore_C2K_SetAfcV1", "init=4000;slopeInv=-321;capId=77", false},
        {"chip type 3 moves no coefficients", kChip3Profile, "[C2K AFC control]\nC0=1.5\n", "QuilCore_C2K_SetCalData",
         "bc=0;id=0;size=8", false},
        {"older", kOlderProfile, "[C2K AFC control]\nAfcSlopeInv=-5\nC2=0.25\n", "QuilCore_C2K_SetCalData",
         "bc=0;id=16;size=8", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CC2kAfc afc;
        auto in = OpenIni(QString::fromUtf8("afc.ini"), c.file);
        EXPECT_TRUE(afc.IsAnyAfcSectionExist(in.get()));
        ASSERT_EQ(afc.ReadFromFile(in.get()), 0);
        EXPECT_TRUE(afc.IsDataValid());
        ASSERT_EQ(afc.DownloadToFlash(), 0);
        // A success leaves the library's text of result 0.
        EXPECT_EQ(afc.GetMessage(), "QUIL_RESULT = " + ErrorText(0));
        EXPECT_TRUE(WasCalledWith(c.function, c.detail));
        EXPECT_EQ(CountOf("QuilCore_C2K_SetCalData", "id=30"), c.coefficients ? 1 : 0);

        auto out = OpenIni(QString::fromUtf8("afc-out.ini"));
        ASSERT_EQ(afc.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->KeyExists(CC2kAfc::kSection, "C0"), c.coefficients);
        if (c.coefficients) {
            EXPECT_EQ(Value(out.get(), CC2kAfc::kSection, "C2"), "0.250000");
            EXPECT_EQ(Value(out.get(), CC2kAfc::kSection, "C0"), "0.000000");
            EXPECT_EQ(Value(out.get(), CC2kAfc::kSection, "AfcSlopeInv"), "-5");
        }
        EXPECT_FALSE(out->KeyExists(CC2kAfc::kSection, "RF Chip ID"));
    }
}

TEST_F(C2kItemsTest, AfcFailuresAndRefusals)
{
    ConnectFresh(kOlderProfile);
    CC2kAfc afc;
    EXPECT_EQ(afc.DownloadToFlash(), 2);
    EXPECT_EQ(afc.GetMessage(), kDataNotValid);
    EXPECT_EQ(afc.ReadFromFile(nullptr), 50);
    EXPECT_EQ(afc.WriteToFile(nullptr), 50);
    EXPECT_FALSE(afc.IsAnyAfcSectionExist(nullptr));
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[C2K MEID]\nMEID=1\n");
    EXPECT_FALSE(afc.IsAnyAfcSectionExist(other.get()));
    EXPECT_EQ(afc.ReadFromFile(other.get()), 51);
    EXPECT_EQ(afc.GetMessage(), "");

    // Zeros right after construction.
    auto zeros = OpenIni(QString::fromUtf8("zeros.ini"));
    ASSERT_EQ(afc.WriteToFile(zeros.get()), 0);
    EXPECT_EQ(Value(zeros.get(), CC2kAfc::kSection, "InitDacValue"), "0");
    EXPECT_EQ(Value(zeros.get(), CC2kAfc::kSection, "C3"), "0.000000");

    // A failed AFC block stops the transfer before the coefficients.
    InjectFaults("QuilCore_C2K_GetCalData=5");
    EXPECT_EQ(afc.UploadFromFlash(), 3);
    EXPECT_EQ(afc.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_EQ(CountOf("QuilCore_C2K_GetCalData"), 1);
    EXPECT_EQ(afc.DownloadToFlash(), 2);
}

TEST_F(C2kItemsTest, TadcListsWrapAndTheSecondSensorIsRequired)
{
    ConnectFresh(kOlderProfile);
    CC2kTadc tadc;
    auto in = OpenIni(QString::fromUtf8("tadc.ini"), "[C2K Temperature Sensor]\nTempCelsius=-20,300,5\nTempAdcValue=100\n"
                                                  "[C2K Temperature Sensor 2]\nTempAdcValue=1,2,3,4,5,6,7,8,9\n");
    ASSERT_EQ(tadc.ReadFromFile(in.get()), 0);
    auto out = OpenIni(QString::fromUtf8("tadc-out.ini"));
    ASSERT_EQ(tadc.WriteToFile(out.get()), 0);
    EXPECT_EQ(Value(out.get(), CC2kTadc::kSection, "TempCelsius"), "-20,44,5,0,0,0,0,0");
    EXPECT_EQ(Value(out.get(), CC2kTadc::kSection, "TempAdcValue"), "100,0,0,0,0,0,0,0");
    EXPECT_EQ(Value(out.get(), CC2kTadc::kSection2, "TempAdcValue"), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(Value(out.get(), CC2kTadc::kSection2, "TempCelsius"), "0,0,0,0,0,0,0,0");

    // Chip type 5 without the second sensor's section: 51 although the first was read.
    auto single = OpenIni(QString::fromUtf8("single.ini"), "[C2K Temperature Sensor]\nTempCelsius=1\n");
    EXPECT_EQ(tadc.ReadFromFile(single.get()), 51);
    EXPECT_FALSE(tadc.IsDataValid());
    EXPECT_EQ(tadc.DownloadToFlash(), 2);

    // A failed first sensor read leaves the second unread.
    InjectFaults("QuilCore_C2K_GetCalData=4");
    EXPECT_EQ(tadc.UploadFromFlash(), 3);
    EXPECT_EQ(tadc.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_NOT_SUPPORTED));
    EXPECT_EQ(CountOf("QuilCore_C2K_GetCalData"), 1);
}

TEST_F(C2kItemsTest, TadcOfAVersionOneTargetIsTheMultiRatTable)
{
    // A multi-RAT modem whose world mode includes C2K (the multi-RAT commands need it).
    ConnectFresh("[Modem0]\nServiceType = 1\nRats = LTE, C2K\n[Capability.C2K]\nStructVersion = 1\n");
    CC2kTadc tadc;
    auto other = OpenIni(QString::fromUtf8("c2k.ini"), "[C2K Temperature Sensor]\nTempCelsius=1\n");
    EXPECT_FALSE(tadc.IsAnyTadcSectionExist(other.get()));
    EXPECT_EQ(tadc.ReadFromFile(other.get()), 51);
    auto in = OpenIni(QString::fromUtf8("mmrf.ini"), "[Multi-RAT Temperature Sensor]\nRFIC0=100,200,65535\n");
    ASSERT_EQ(tadc.ReadFromFile(in.get()), 0);
    ASSERT_EQ(tadc.DownloadToFlash(), 0);
    // RFIC 0 from the file, the others zero without an upload before.
    EXPECT_TRUE(WasCalledWith("QuilCore_MMRF_SetTadcData", "first=100"));
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(tadc.WriteToFile(out.get()), 0);
    EXPECT_EQ(Value(out.get(), CC2kTadc::kSectionV1, "RFIC0"), "100,200,65535,0,0,0,0,0");
    ASSERT_EQ(tadc.UploadFromFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_MMRF_GetTadcData"), 1);
}

TEST_F(C2kItemsTest, PathLossListsDefaultsAndRecordOffsets)
{
    struct SCase {
        const char* what;
        const char* profile;
        const char* file;
        const char* section;
        const char* uarfcn;  // written back
        const char* record;
        int lossOffset;      // of mode 2, temperature point 5, subband 7 (-1: none)
    };
    const SCase cases[] = {
        {"version 1", kV1Profile,
         // Both power-mode sections carry the shared lists; the Low Power one, read last, decides.
         "[C2K BC1 RX High Power]\nSubband max uarfcn=9\nTemperature 5 RX loss mode2=0,0,0,0,0,0,0,0.123456\n"
         "[C2K BC1 RX Low Power]\nSubband max uarfcn=1,2,3,4\n",
         "C2K BC1 RX High Power", "1,2,3,4,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535",
         "bc1_pl_v1_p0", 40 + 8 * (128 * 2 + 16 * 5 + 7)},
        {"older", kOlderProfile,
         "[C2K BC15 RX High Power]\nSubband max uarfcn=1,2,3,4\nTemperature 5 RX loss mode2=0,0,0,0,0,0,0,0.123456\n",
         "C2K BC15 RX High Power", "1,2,3,4,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535",
         "bc15_id18", 40 + 8 * (128 * 5 + 16 * 2 + 7)},
        {"chip type 3", kChip3Profile, "[C2K BC1 RX]\nSubband max uarfcn=1,2,3,4\n", "C2K BC1 RX",
         "1,2,3,4,0,0,0,0,0,0,0,0,0,0,0,0", "bc1_id7", -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CC2kPathLoss pathLoss(0);
        auto in = OpenIni(QString::fromUtf8("pl.ini"), c.file);
        EXPECT_TRUE(pathLoss.IsAnyPathLossSectionExist(in.get()));
        ASSERT_EQ(pathLoss.ReadFromFile(in.get()), 0);
        ASSERT_EQ(pathLoss.DownloadToFlash(), 0);
        EXPECT_EQ(pathLoss.GetMessage(), "");
        if (c.lossOffset >= 0) {
            EXPECT_EQ(ValueAt<double>(StoredRecord(c.record), c.lossOffset), 0.123456);
        }
        auto out = OpenIni(QString::fromUtf8("pl-out.ini"));
        ASSERT_EQ(pathLoss.WriteToFile(out.get()), 0);
        EXPECT_EQ(Value(out.get(), c.section, "Subband max uarfcn"), c.uarfcn);
        if (c.lossOffset >= 0) {
            EXPECT_EQ(Value(out.get(), c.section, "Temperature 5 RX loss mode2"),
                      "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.12346,0.00000,0.00000,0.00000,"
                      "0.00000,0.00000,0.00000,0.00000,0.00000");
        }
    }
}

TEST_F(C2kItemsTest, PathLossPathsAreIndependent)
{
    // No diversity band class, yet a diversity read succeeds when a main band has the
    // diversity probe section.
    ConnectFresh(WithKey(kChip3Profile, "RxDiversityBands", "none"));
    CC2kPathLoss pathLoss(0);
    auto main = OpenIni(QString::fromUtf8("main.ini"), "[C2K BC0 RX]\n[C2K BC1 Div RX]\n");
    ASSERT_EQ(pathLoss.ReadFromFile(main.get()), 0);
    EXPECT_TRUE(pathLoss.IsPathValid(0));
    pathLoss.SetPathIndex(1);
    ASSERT_EQ(pathLoss.ReadFromFile(main.get()), 0);
    EXPECT_TRUE(pathLoss.IsPathValid(1));
    EXPECT_FALSE(pathLoss.IsBandValid(1, 1));
    // Reading the diversity path from a file without its sections clears only its flags.
    auto none = OpenIni(QString::fromUtf8("none.ini"), "[C2K BC0 RX]\n");
    EXPECT_EQ(pathLoss.ReadFromFile(none.get()), 51);
    EXPECT_FALSE(pathLoss.IsPathValid(1));
    EXPECT_TRUE(pathLoss.IsPathValid(0));
    EXPECT_TRUE(pathLoss.IsBandValid(0, 0));
    EXPECT_EQ(pathLoss.DownloadToFlash(), 2);
    EXPECT_EQ(pathLoss.GetMessage(), kDataNotValid);
}

TEST_F(C2kItemsTest, PathLossFailureKeepsTheBandsBefore)
{
    ConnectFresh(kV1Profile);
    CC2kPathLoss pathLoss(0);
    // Band classes 0, 1 and 10: the read of band class 1 fails.
    InjectFaults("QuilCore_C2K_GetPathLossV1=5@2");
    EXPECT_EQ(pathLoss.UploadFromFlash(), 3);
    EXPECT_EQ(pathLoss.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_TRUE(pathLoss.IsBandValid(0, 0));
    EXPECT_FALSE(pathLoss.IsBandValid(0, 1));
    EXPECT_FALSE(pathLoss.IsPathValid(0));
    EXPECT_EQ(pathLoss.DownloadToFlash(), 2);
}

TEST_F(C2kItemsTest, DiversityPathsBeyondTheStoresAreRefused)
{
    struct SCase {
        int paths;
        int result;
        int reads;  // per diversity band class
    };
    const SCase cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 205, 0}, {1000, 205, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.paths);
        ConnectFresh(WithKey(kV1Profile, "PathLossWord", std::to_string(c.paths)));
        CC2kPathLoss pathLoss(1);
        EXPECT_EQ(pathLoss.UploadFromFlash(), c.result);
        EXPECT_EQ(CountOf("QuilCore_C2K_GetPathLossV1"), 2 * c.reads);
        if (c.result == 0)
            continue;
        const QString message = QString::fromUtf8("C2K RX diversity path count (%1) is more than this tool keeps (2).").arg(c.paths);
        EXPECT_EQ(pathLoss.GetMessage(), message);
        auto in = OpenIni(QString::fromUtf8("div.ini"), "[C2K BC0 RX DIV High Power]\n");
        EXPECT_EQ(pathLoss.ReadFromFile(in.get()), 205);
        auto out = OpenIni(QString::fromUtf8("div-out.ini"));
        EXPECT_EQ(pathLoss.WriteToFile(out.get()), 205);
        EXPECT_EQ(pathLoss.GetMessage(), message);
    }
}

TEST_F(C2kItemsTest, TpcPaSettingsKeys)
{
    struct SCase {
        const char* what;
        const char* profile;
        const char* readSection;
        const char* writeSection;
        const char* threshold;  // "Start0" written back
    };
    const SCase cases[] = {
        {"version 1", kV1Profile, "C2K BC0 TX EVDO", "C2K BC0 TX EVDO", "-3"},
        {"older", kOlderProfile, "C2K BC0 TX EVDO", "C2K BC0 TX EVDO", "-3.000000"},
        {"chip type 3", kChip3Profile, "C2K BC0 TX", "C2K BC0 TX", "-3.000000"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CC2kTpc tpc;
        // Right after construction the item holds nothing to write: refused, no band section.
        auto empty = OpenIni(QString::fromUtf8("empty.ini"));
        ASSERT_EQ(tpc.WriteToFile(empty.get()), 2);
        EXPECT_FALSE(empty->SectionExists(c.writeSection));

        const QByteArray text = QByteArray("[") + c.readSection + "]\nStart0=-3\nPA OCTLEVEL PMU Level PA Mode=H,M,L,Q\n"
                                "PA OCTLEVEL PMU Level Prf=-3\nPA OCTLEVEL PMU Level Vm0=300\n";
        auto in = OpenIni(QString::fromUtf8("tpc.ini"), text);
        ASSERT_EQ(tpc.ReadFromFile(in.get()), 0);
        EXPECT_TRUE(tpc.IsBandValid(0));
        auto out = OpenIni(QString::fromUtf8("tpc-out.ini"));
        ASSERT_EQ(tpc.WriteToFile(out.get()), 0);
        EXPECT_EQ(Value(out.get(), c.writeSection, "Start0"), c.threshold);
        EXPECT_EQ(Value(out.get(), c.writeSection, "PA OCTLEVEL PMU Level PA Mode"), "H,M,L,H,H,H,H,H");
        EXPECT_EQ(Value(out.get(), c.writeSection, "PA OCTLEVEL PMU Level Prf"), "-3,0,0,0,0,0,0,0");
        EXPECT_EQ(Value(out.get(), c.writeSection, "PA OCTLEVEL PMU Level Vm0"), "44,0,0,0,0,0,0,0");
        EXPECT_EQ(Value(out.get(), c.writeSection, "PA OCTLEVEL Sections"), "8");
        EXPECT_FALSE(out->KeyExists(c.writeSection, "RF Chip ID"));
    }
}

// A PRF the file carries in whole dB, laid over what the item holds (a restore after its read, an
// Import after a Read), keeps the held value where the file's text is the Export's whole dB of
// it: a fraction (23.2 as a double, 23.1875 as a Q5 word) or a -0 stays bit for bit, and so do the
// -0 of the reals the file carries with decimals. A whole dB the file changes is the file's.
TEST_F(C2kItemsTest, AHeldValueFinerThanItsFileStaysAsHeldAndAnEditIsTheFiles)
{
    struct SCase {
        const char* what;
        const char* profile;
        const char* section;
    };
    const SCase cases[] = {
        {"version 1", kV1Profile, "C2K BC0 TX EVDO"},
        {"older", kOlderProfile, "C2K BC0 TX EVDO"},
        {"chip type 3", kChip3Profile, "C2K BC0 TX"},
        {"DPD", kV1Profile, "C2K BC0 DPD EVDO"},
    };
    const char* prfKey = "PA OCTLEVEL PMU Level Prf";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        const bool isDpd = std::strstr(c.section, "DPD") != nullptr;
        CC2kTpc tpc;
        CC2kDpd dpd;
        ICalItemByL1Operation& item = isDpd ? static_cast<ICalItemByL1Operation&>(dpd) : tpc;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        // The held values: PRF 23.2 (level 0) and -0 (level 1), PA gain, hysteresis and coupler
        // loss -0 where the record keeps them as doubles; the record's bytes as held.
        QByteArray held;
        if (isDpd) {
            QUIL_C2K_DpdRecord& r = dpd.GetDpdDataV3(0)[1];
            r.levels[0].prf = 742;  // 23.1875
            r.levels[1].prf = -20;  // -0.625
            held = QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
        } else if (std::strcmp(c.what, "version 1") == 0) {
            QUIL_C2K_TpcV1& r = tpc.GetTxDataV3(0)[1];
            r.levels[0].paGain = -0.0;
            r.couplerLoss[0] = -0.0;
            held = QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
        } else {
            const bool isChip3 = std::strcmp(c.what, "chip type 3") == 0;
            QUIL_C2K_TpcPaSettings pa = isChip3 ? tpc.GetTpcDataV0(0).pa : tpc.GetTpcDataV1(0).pa;
            pa.levels[0].prf = 23.2;
            pa.levels[1].prf = -0.0;
            pa.levels[2].paGain = -0.0;
            pa.start0 = -0.0;
            if (isChip3) {
                C2kTpcDataV0 data = tpc.GetTpcDataV0(0);
                data.pa = pa;
                data.coupler.loss[0] = -0.0;
                tpc.SetTpcDataV0(0, data);
            } else {
                C2kTpcDataV1 data = tpc.GetTpcDataV1(0);
                data.pa = pa;
                data.coupler.loss[0] = -0.0;
                tpc.SetTpcDataV1(0, data);
            }
            held = QByteArray(reinterpret_cast<const char*>(&pa), sizeof pa);
        }
        const auto holds = [&] {
            if (isDpd)
                return QByteArray(reinterpret_cast<const char*>(&dpd.GetDpdDataV3(0)[1]), sizeof(QUIL_C2K_DpdRecord));
            if (std::strcmp(c.what, "version 1") == 0)
                return QByteArray(reinterpret_cast<const char*>(&tpc.GetTxDataV3(0)[1]), sizeof(QUIL_C2K_TpcV1));
            const QUIL_C2K_TpcPaSettings pa =
                std::strcmp(c.what, "chip type 3") == 0 ? tpc.GetTpcDataV0(0).pa : tpc.GetTpcDataV1(0).pa;
            return QByteArray(reinterpret_cast<const char*>(&pa), sizeof pa);
        };
        const auto coupler = [&](CC2kTpc& of) {
            if (std::strcmp(c.what, "chip type 3") == 0)
                return of.GetTpcDataV0(0).coupler.loss[0];
            return std::strcmp(c.what, "older") == 0 ? of.GetTpcDataV1(0).coupler.loss[0]
                                                     : of.GetTxDataV3(0)[1].couplerLoss[0];
        };
        auto out = OpenIni(QString::fromUtf8("held.ini"));
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        if (!isDpd) {
            // Carried to an item that holds nothing (another handset), -0 keeps its sign too.
            CC2kTpc other;
            ASSERT_EQ(other.ReadFromFile(out.get()), 0) << other.GetMessage().toStdString();
            EXPECT_TRUE(std::signbit(coupler(other))) << Value(out.get(), c.section, "Coupler loss");
        }
        ASSERT_EQ(item.ReadFromFile(out.get()), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(holds().toHex().toStdString(), held.toHex().toStdString());
        if (!isDpd)
            EXPECT_TRUE(std::signbit(coupler(tpc)));

        // An edited whole dB is the file's.
        const std::string prf = Value(out.get(), c.section, prfKey);
        if (isDpd || std::strcmp(c.what, "version 1") != 0)
            ASSERT_EQ(prf.substr(0, 3), "23,");
        out->WriteString(c.section, prfKey, ("9" + prf.substr(prf.find(','))).c_str());
        ASSERT_EQ(item.ReadFromFile(out.get()), 0) << item.GetMessage().toStdString();
        auto again = OpenIni(QString::fromUtf8("edited.ini"));
        ASSERT_EQ(item.WriteToFile(again.get()), 0);
        EXPECT_EQ(Value(again.get(), c.section, prfKey).substr(0, 2), "9,");
        EXPECT_NE(holds().toHex().toStdString(), held.toHex().toStdString());
    }
}

TEST_F(C2kItemsTest, TpcOlderLayoutKeepsVm0AndNumbersTemperaturesFromOne)
{
    ConnectFresh(kOlderProfile);
    CC2kTpc tpc;
    auto in = OpenIni(QString::fromUtf8("tpc.ini"),
                      "[C2K BC0 TX EVDO]\nPA OCTLEVEL PMU Level Vm0=300\nTx compensation pa gain pa high temperature 1=1.5\n"
                      "Subband max uarfcn=7\n");
    ASSERT_EQ(tpc.ReadFromFile(in.get()), 0);
    ASSERT_EQ(tpc.DownloadToFlash(), 0);
    // The PA settings block keeps 300; the key of temperature number 1 fills index 0.
    EXPECT_EQ(ValueAt<std::int16_t>(StoredRecord(QString::fromUtf8("bc0_id24")), 8 + 18), 300);
    EXPECT_EQ(ValueAt<double>(StoredRecord(QString::fromUtf8("bc0_id26")), 40), 1.5);
    EXPECT_EQ(ValueAt<std::uint16_t>(StoredRecord(QString::fromUtf8("bc0_id27")), 0), 7);
    // Without its section, 1xRTT takes the defaults.
    EXPECT_EQ(ValueAt<std::uint16_t>(StoredRecord(QString::fromUtf8("bc0_id28")), 0), 65535);
    EXPECT_EQ(ValueAt<std::uint16_t>(StoredRecord(QString::fromUtf8("bc0_id29")), 30), 65535);
    // Band class 15 had no section: not sent.
    EXPECT_EQ(CountOf("QuilCore_C2K_SetCalData", "bc=15"), 0);
}

TEST_F(C2kItemsTest, TpcStoredPaModeOutsideTheLettersIsWrittenAsX)
{
    ConnectFresh(kChip3Profile);
    CC2kTpc tpc;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[C2K BC0 TX]\nPA OCTLEVEL PMU Level PA Mode=L,L\n");
    ASSERT_EQ(tpc.ReadFromFile(in.get()), 0);
    ASSERT_EQ(tpc.DownloadToFlash(), 0);
    QByteArray block = StoredRecord(QString::fromUtf8("bc0_id2"));
    ASSERT_EQ(block.size(), 240);
    block[8 + 16] = 3;  // level 0's PA mode
    QFile patched(RecordPath(QString::fromUtf8("bc0_id2")));
    ASSERT_TRUE(patched.open(QIODevice::WriteOnly));
    patched.write(block);
    patched.close();
    CC2kTpc reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    EXPECT_EQ(Value(out.get(), "C2K BC0 TX", "PA OCTLEVEL PMU Level PA Mode"), "X,L,H,H,H,H,H,H");
    CC2kTpc back;
    ASSERT_EQ(back.ReadFromFile(out.get()), 0);
    auto again = OpenIni(QString::fromUtf8("again.ini"));
    ASSERT_EQ(back.WriteToFile(again.get()), 0);
    EXPECT_EQ(Value(again.get(), "C2K BC0 TX", "PA OCTLEVEL PMU Level PA Mode"), "H,L,H,H,H,H,H,H");
}

TEST_F(C2kItemsTest, TpcBandsTransfersAndFailures)
{
    ConnectFresh(WithKey(kV1Profile, "Bands", "0, 10"));
    CC2kTpc tpc;
    ASSERT_EQ(tpc.UploadFromFlash(), 0);
    EXPECT_EQ(tpc.GetMessage(), "");
    EXPECT_TRUE(tpc.IsBandValid(0));
    EXPECT_TRUE(tpc.IsBandValid(10));
    EXPECT_FALSE(tpc.IsBandValid(1));
    EXPECT_EQ(CallsAmong({"QuilCore_C2K_GetTpcV1", "QuilCore_C2K_GetTpcDcDcV1"}),
              (std::vector<std::string>{"QuilCore_C2K_GetTpcV1", "QuilCore_C2K_GetTpcV1", "QuilCore_C2K_GetTpcDcDcV1",
                                        "QuilCore_C2K_GetTpcDcDcV1", "QuilCore_C2K_GetTpcV1", "QuilCore_C2K_GetTpcV1",
                                        "QuilCore_C2K_GetTpcDcDcV1", "QuilCore_C2K_GetTpcDcDcV1"}));

    // A failure on band class 10 keeps band class 0's flag; the download then refuses.
    InjectFaults("QuilCore_C2K_GetTpcV1=5@3");
    EXPECT_EQ(tpc.UploadFromFlash(), 3);
    EXPECT_EQ(tpc.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_TRUE(tpc.IsBandValid(0));
    EXPECT_FALSE(tpc.IsBandValid(10));
    EXPECT_EQ(tpc.DownloadToFlash(), 2);
    EXPECT_EQ(tpc.GetMessage(), kDataNotValid);
    EXPECT_EQ(tpc.ReadFromFile(nullptr), 50);
    auto none = OpenIni(QString::fromUtf8("none.ini"), "[C2K BC1 TX EVDO]\n");
    EXPECT_FALSE(tpc.IsAnyTpcSectionExist(none.get()));
    EXPECT_EQ(tpc.ReadFromFile(none.get()), 51);
}

// An Export writes what the item holds or fails with the reason: a file refused before any of its
// bands was read leaves the item holding its Read, and an item that holds nothing writes no empty
// file behind a success.
TEST_F(C2kItemsTest, AnExportAfterARefusedImportWritesTheReadAndNothingHeldIsRefused)
{
    struct SCase {
        const char* what;
        const char* profile;
        bool isDpd;
        const char* section;
    };
    const SCase cases[] = {
        {"TPC chip type 3", kChip3Profile, false, "C2K BC0 TX"},
        {"TPC older", kOlderProfile, false, "C2K BC0 TX EVDO"},
        {"TPC version 1", kV1Profile, false, "C2K BC0 TX EVDO"},
        {"DPD", kV1Profile, true, "C2K BC0 DPD EVDO"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CC2kTpc tpc;
        CC2kDpd dpd;
        ICalItemByL1Operation& item = c.isDpd ? static_cast<ICalItemByL1Operation&>(dpd) : tpc;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        auto other = OpenIni(QString::fromUtf8("other.ini"), "[LTE AFC CONTROL]\nSlope = 2\n");
        EXPECT_EQ(item.ReadFromFile(other.get()), 51);
        EXPECT_EQ(item.ReadFromFile(nullptr), 50);
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        ASSERT_EQ(item.WriteToFile(out.get()), 0) << item.GetMessage().toStdString();
        EXPECT_TRUE(out->SectionExists(c.section));
        EXPECT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();

        CC2kTpc freshTpc;
        CC2kDpd freshDpd;
        ICalItemByL1Operation& fresh = c.isDpd ? static_cast<ICalItemByL1Operation&>(freshDpd) : freshTpc;
        auto empty = OpenIni(QString::fromUtf8("empty.ini"));
        EXPECT_EQ(fresh.WriteToFile(empty.get()), 2);
        EXPECT_EQ(fresh.GetMessage(), kDataNotValid);
        EXPECT_FALSE(empty->SectionExists(c.section));
    }
}

TEST_F(C2kItemsTest, TpcDcDcRecordsFollowTheCapabilityBit)
{
    struct SCase {
        const char* checkWord;
        int dcdcCalls;
        bool keys;
    };
    const SCase cases[] = {{"0x0C", 4, true}, {"0x04", 0, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.checkWord);
        ConnectFresh(WithKey(WithKey(kV1Profile, "Bands", "0"), "CheckWord", c.checkWord));
        CC2kTpc tpc;
        auto in = OpenIni(QString::fromUtf8("tpc.ini"),
                          "[C2K BC0 TX 1xRTT]\nPA OCTLEVEL PMU Level Dc2Dc HT=9\n[C2K BC0 TX EVDO]\n");
        ASSERT_EQ(tpc.ReadFromFile(in.get()), 0);
        ASSERT_EQ(tpc.DownloadToFlash(), 0);
        EXPECT_EQ(CountOf("QuilCore_C2K_SetTpcDcDcV1") + CountOf("QuilCore_C2K_GetTpcDcDcV1"), c.dcdcCalls / 2);
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        ASSERT_EQ(tpc.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->KeyExists("C2K BC0 TX 1xRTT", "PA OCTLEVEL PMU Level Dc2Dc HT"), c.keys);
        if (c.keys) {
            // The first word of the record is sent as the last upload left it: none, so zero.
            const QByteArray record = StoredRecord(QString::fromUtf8("bc0_dcdc_v1_a0"));
            EXPECT_EQ(ValueAt<std::uint16_t>(record, 0), 0);
            EXPECT_EQ(ValueAt<std::uint16_t>(record, 2), 9);
        }
    }
}

TEST_F(C2kItemsTest, PocTextParsing)
{
    struct SCase {
        const char* text;
        int stored;
        const char* bytes;
    };
    const SCase cases[] = {
        {"0a 1B ff", 3, "\x0a\x1b\xff"},
        {"  0a   1B ff", 3, "\x0a\x1b\xff"},
        {"A 1B", 0, ""},
        {"0A1B", 1, "\x0a"},
        {"0a 1B ff 10 20", 3, "\x0a\x1b\xff"},
        {"0a,1B", 1, "\x0a"},
        {"", 0, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint8_t out[3] = {};
        EXPECT_EQ(CC2kSelfCal::ParsePocText(c.text, out, 3), c.stored);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out), c.stored), QByteArray(c.bytes, c.stored));
    }
}

TEST_F(C2kItemsTest, PocFileSizesAndRefusals)
{
    ConnectFresh(WithKey(kOlderProfile, "PocSize", "3"));
    CC2kSelfCal poc;
    auto zeros = OpenIni(QString::fromUtf8("zeros.ini"));
    EXPECT_EQ(poc.WriteToFile(zeros.get()), 1);
    EXPECT_EQ(poc.GetMessage(), kDataNotValid);
    EXPECT_EQ(poc.DownloadToFlash(), 2);

    struct SCase {
        const char* file;
        int result;
        const char* message;
    };
    const SCase cases[] = {
        {"[C2K BC0 POC DATA]\nPOC DATA=0a 1B ff\n[C2K BC15 POC DATA]\nPOC DATA=00 01 02 03\n", 0, ""},
        {"[C2K BC0 POC DATA]\nPOC DATA=A 1B\n[C2K BC15 POC DATA]\nPOC DATA=00 01 02\n", 1,
         "INI's POC data size(0) is not equal to target's POC data size(3)"},
        // Band class 15 is supported but has no section.
        {"[C2K BC0 POC DATA]\nPOC DATA=00 01 02\n", 1, "INI's POC data size(0) is not equal to target's POC data size(3)"},
        {"[C2K BC1 POC DATA]\nPOC DATA=00 01 02\n", 51, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        auto in = OpenIni(QString::fromUtf8("poc.ini"), c.file);
        EXPECT_EQ(poc.ReadFromFile(in.get()), c.result);
        EXPECT_EQ(poc.GetMessage(), c.message);
        EXPECT_EQ(poc.IsDataValid(), c.result == 0);
    }
    auto good = OpenIni(QString::fromUtf8("good.ini"), "[C2K BC0 POC DATA]\nPOC DATA=0a 1B ff\n[C2K BC15 POC DATA]\nPOC DATA=01 02 03\n");
    ASSERT_EQ(poc.ReadFromFile(good.get()), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(poc.WriteToFile(out.get()), 0);
    EXPECT_EQ(Value(out.get(), "C2K BC0 POC DATA", "POC DATA"), "0A 1B FF");
    ASSERT_EQ(poc.DownloadToFlash(), 0);
    EXPECT_EQ(poc.GetMessage(), "QUIL_RESULT = " + ErrorText(0));
    EXPECT_EQ(StoredRecord(QString::fromUtf8("bc15_id15")), QByteArray("\x01\x02\x03", 3));

    InjectFaults("QuilCore_C2K_GetPocSize=5");
    EXPECT_EQ(poc.DownloadToFlash(), 3);
    EXPECT_EQ(poc.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_EQ(poc.ReadFromFile(good.get()), 3);
    EXPECT_EQ(poc.UploadFromFlash(), 3);
}

TEST_F(C2kItemsTest, PocSizeChangedBeforeTheDownloadSendsNothing)
{
    // The first size query answers 3, every later one 4.
    ConnectFresh(WithKey(kOlderProfile, "PocSize", "3, 4"));
    CC2kSelfCal poc;
    ASSERT_EQ(poc.UploadFromFlash(), 0);
    EXPECT_EQ(poc.GetPocSize(), 3);
    EXPECT_EQ(poc.DownloadToFlash(), 1);
    EXPECT_EQ(poc.GetMessage(),
              "Target's POC data size(4) is not equal to the POC data size(3) of the data to write.");
    EXPECT_EQ(CountOf("QuilCore_C2K_SetCalData"), 0);
}

TEST_F(C2kItemsTest, DpdQ5ValuesAndTheirTexts)
{
    ConnectFresh(kV1Profile);
    CC2kDpd dpd;
    auto in = OpenIni(QString::fromUtf8("dpd.ini"),
                      "[C2K BC0 DPD EVDO]\nStart0=3\nPA OCTLEVEL PMU Level PA Gain=1.01,-0.04\nPA OCTLEVEL PMU Level Prf=-3\n"
                      "Subband0 AM Gain Num0=-5\nSubband0 PM Gain Num0=-5\nFdB pa level 2=7,8\n"
                      "PA OCTLEVEL PMU Level PA Mode=H,M,L,Q\n[C2K DPD CAL FLAG]\nFlag=9\n");
    EXPECT_TRUE(dpd.IsAnyDpdSectionExist(in.get()));
    ASSERT_EQ(dpd.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(dpd.IsBandValid(0));
    EXPECT_FALSE(dpd.IsBandValid(10));
    EXPECT_EQ(dpd.GetCalFlag(), 9);
    ASSERT_EQ(dpd.DownloadToFlash(), 0);
    const QByteArray evdo = StoredRecord(QString::fromUtf8("bc0_dpd_a1"));
    ASSERT_EQ(evdo.size(), 6844);
    EXPECT_EQ(ValueAt<std::int16_t>(evdo, 98), 96);         // Start0
    EXPECT_EQ(ValueAt<std::int16_t>(evdo, 2 + 2), 32);      // level 0 PA gain
    EXPECT_EQ(ValueAt<std::int16_t>(evdo, 14 + 2), -1);     // level 1 PA gain
    EXPECT_EQ(ValueAt<std::int16_t>(evdo, 2), -96);         // level 0 PRF
    EXPECT_EQ(ValueAt<std::uint8_t>(evdo, 2748), 0xFB);     // AM gain
    EXPECT_EQ(ValueAt<std::int16_t>(evdo, 2204 + 32 + 4), 8);  // FdB of PA level 2, subband 1
    // The 1xRTT section was missing: its defaults.
    const QByteArray onex = StoredRecord(QString::fromUtf8("bc0_dpd_a0"));
    EXPECT_EQ(ValueAt<std::uint8_t>(onex, 0), 8);
    EXPECT_EQ(ValueAt<std::uint16_t>(onex, 124), 65535);
    EXPECT_TRUE(WasCalledWith("QuilCore_C2K_SetDpdCalFlag", "flag=9"));

    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(dpd.WriteToFile(out.get()), 0);
    const char* sec = "C2K BC0 DPD EVDO";
    EXPECT_EQ(Value(out.get(), sec, "Start0"), "3");
    EXPECT_EQ(Value(out.get(), sec, "PA OCTLEVEL PMU Level PA Gain"),
              "1.00000,-0.03125,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000");
    EXPECT_EQ(Value(out.get(), sec, "PA OCTLEVEL PMU Level Prf"), "-3,0,0,0,0,0,0,0");
    EXPECT_EQ(Value(out.get(), sec, "PA OCTLEVEL PMU Level PA Mode"), "H,M,L,H,H,H,H,H");
    EXPECT_EQ(Value(out.get(), sec, "Subband0 AM Gain Num0"), "251,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Value(out.get(), sec, "Subband0 PM Gain Num0"), "-5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Value(out.get(), "C2K DPD CAL FLAG", "Flag"), "9");
    EXPECT_FALSE(out->SectionExists("C2K BC10 DPD EVDO"));

    // The EVDO section marks a band class: 1xRTT sections alone are not recognised.
    auto onlyOneX = OpenIni(QString::fromUtf8("1x.ini"), "[C2K BC0 DPD 1xRTT]\nStart0=1\n");
    EXPECT_FALSE(dpd.IsAnyDpdSectionExist(onlyOneX.get()));
    EXPECT_EQ(dpd.ReadFromFile(onlyOneX.get()), 51);
}

TEST_F(C2kItemsTest, DpdRepliesAreCheckedBeforeTheyAreTaken)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int upload;
        const char* message;
    };
    const std::string v1 = kV1Profile;
    const SCase cases[] = {
        {"confirmed count differs", WithKey(v1, "DpdConfirmCount", "1"), "", 3,
         "Inconsistent number of band (confirm: 1, request: 2)"},
        {"read status", WithKey(v1, "DpdReadStatus", "30"), "", 3, "Confirm status error (30)"},
        {"read fails", v1, "QuilCore_C2K_GetDpdProfile=5", 3, nullptr},
        {"flag read fails", v1, "QuilCore_C2K_GetDpdCalFlag=5", 3, nullptr},
        // DPD profile bits for band classes the band mask does not hold select nothing.
        {"no band selected", WithKey(v1, "DpdProfileBands", "5, 6"), "", 205, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        if (!c.faults.empty())
            InjectFaults(c.faults);
        CC2kDpd dpd;
        EXPECT_EQ(dpd.UploadFromFlash(), c.upload);
        EXPECT_EQ(dpd.GetMessage(), c.message ? QString::fromLatin1(c.message)
                                              : "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
        EXPECT_FALSE(dpd.IsDataValid());
        EXPECT_EQ(dpd.DownloadToFlash(), 2);
    }

    ConnectFresh(WithKey(v1, "DpdWriteStatus", "0"));
    CC2kDpd dpd;
    ASSERT_EQ(dpd.UploadFromFlash(), 0);
    EXPECT_EQ(dpd.DownloadToFlash(), 3);
    EXPECT_EQ(dpd.GetMessage(), "Confirm status error (0)");
    EXPECT_EQ(CountOf("QuilCore_C2K_SetDpdProfile"), 1);
    EXPECT_EQ(CountOf("QuilCore_C2K_SetDpdCalFlag"), 0);
}

// A C2K item writes without asking the target to record its writes: none of its downloads opens
// an integrity recording (the target offers it, so none is left out for want of it).
TEST_F(C2kItemsTest, NoC2kDownloadOpensAnIntegrityRecording)
{
    struct SCase {
        const char* what;
        const char* profile;
        ItemFactory make;
    };
    const SCase cases[] = {
        {"AFC", kOlderProfile, Make<CC2kAfc>()},       {"TADC", kOlderProfile, Make<CC2kTadc>()},
        {"TADC version 1", kV1Profile, Make<CC2kTadc>()},
        {"RX path loss", kV1Profile, Make<CC2kPathLoss>(0)}, {"TPC", kChip3Profile, Make<CC2kTpc>()},
        {"POC", kOlderProfile, Make<CC2kSelfCal>()},   {"DPD", kV1Profile, Make<CC2kDpd>()},
        {"MEID", kV1Profile, Make<CC2kMeid>()},
    };
    const std::vector<std::string> recording{"QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", "QUIL_MISC_CalDataIntegrity_StartRec_r",
                                             "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r", "QUIL_MISC_CalDataIntegrity_StopRec_r"};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        const QuilContext context = CConnectionAccessor().GetConnectionContext();
        ASSERT_EQ(QuilCore_IsFunctionSupported(context, "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", 10000), 0);
        auto item = c.make();
        ASSERT_EQ(item->UploadFromFlash(), 0);
        quilsim::ClearJournal();
        ASSERT_EQ(item->DownloadToFlash(), 0) << item->GetMessage().toStdString();
        int writes = 0;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            writes += e.function.rfind("QuilCore_C2K_Set", 0) == 0 || e.function == "QuilCore_MMRF_SetTadcData";
        EXPECT_GT(writes, 0);
        EXPECT_EQ(CallsAmong(recording), std::vector<std::string>());
    }
}
