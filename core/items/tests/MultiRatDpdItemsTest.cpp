// The older multi-RAT DPD PA, DPD and CIM3 items: parts and modes per band, the sections they
// write, the values their files carry (scaling, PA modes, DC-DC level texts, wrapped integers),
// the RAT indexes they refuse, failures, and one round trip per item through the target.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QRegularExpression>

#include "QuilCoreMultiRatDpdEt.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/CMultiRatCim3.h"
#include "items/multirat/CMultiRatDpd.h"
#include "items/multirat/CMultiRatDpdPa.h"
#include "LteItemsTest.h"

using namespace lte_items_test;

namespace {

// Bands 1, 3 and 7 without band table: DPD on 1 and 3, HRM (136) on 3, filter mode (132) on 1
// and 3, CIM3 on 3 and 7.
std::string MmrfDpdProfile(const std::string& features = "Offset132, Offset136",
                           const std::string& name = "LTE items test phone")
{
    return LteProfile("BandInfoVersion = 0\nBands = 1, 3, 7\nDpdBands = 1, 3\nTxBandsEx = 3\nTxBands = 1, 3\n"
                      "Cim3Bands = 3, 7\nFeatures = " +
                          features + "\n",
                      name);
}

struct CMmrfDpdPaLte : CMultiRatDpdPa {
    CMmrfDpdPaLte() : CMultiRatDpdPa(5) {}
};
struct CMmrfDpdLte : CMultiRatDpd {
    CMmrfDpdLte() : CMultiRatDpd(5) {}
};
struct CMmrfCim3Lte : CMultiRatCim3 {
    CMmrfCim3Lte() : CMultiRatCim3(5) {}
};

// Every present row of an item, part by part.
QByteArray MmrfRows(const CMultiRatBandPartItem& item, int modes, int parts, int recordSize)
{
    QByteArray all;
    for (int mode = 0; mode < modes; ++mode)
        for (int band = 0; band < CMultiRatBandPartItem::kBands; ++band)
            if (item.IsPresent(mode, band))
                for (int part = 0; part < parts; ++part)
                    all += QByteArray(reinterpret_cast<const char*>(item.PartRecord(mode, band, part)), recordSize);
    return all;
}

// "b<band>m<mode>p<part>" of each successful call of a command.
std::vector<std::string> MmrfParts(const char* function)
{
    std::vector<std::string> parts;
    const QRegularExpression fields("band=(\\d+);part=(\\d+);mode=(\\d+)");
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function != function)
            continue;
        const auto match = fields.match(QString::fromStdString(entry.detail));
        if (entry.result == 0 && match.hasMatch())
            parts.push_back(("b" + match.captured(1) + "m" + match.captured(3) + "p" + match.captured(2)).toStdString());
    }
    return parts;
}

// ",0" count times.
std::string MmrfZeros(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ",0";
    return text;
}

class MultiRatDpdItemsTest : public CLteItemsTestBase {};

TEST_F(MultiRatDpdItemsTest, EachItemRoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CMmrfDpdPaLte>(MmrfDpdProfile(), MmrfDpdProfile("Offset132, Offset136", "Other DPD phone"),
                                   [](CMmrfDpdPaLte& item) { return MmrfRows(item, 3, 2, QUIL_MMRF_DPD_PA_RECORD_SIZE); });
    ExpectRoundTrip<CMmrfDpdLte>(MmrfDpdProfile(), MmrfDpdProfile("Offset132, Offset136", "Other DPD phone"),
                                 [](CMmrfDpdLte& item) { return MmrfRows(item, 3, 4, QUIL_MMRF_DPD_RECORD_SIZE); });
    ExpectRoundTrip<CMmrfCim3Lte>(MmrfDpdProfile(), MmrfDpdProfile("Offset132, Offset136", "Other DPD phone"),
                                  [](CMmrfCim3Lte& item) { return MmrfRows(item, 1, 2, QUIL_MMRF_CIM3_RECORD_SIZE); });
}

TEST_F(MultiRatDpdItemsTest, ModesFollowTheTargetsFlagsAndPartsTravelInOrder)
{
    struct SCase {
        const char* what;
        std::string features;
        std::vector<std::string> dpdPaParts;
        QStringList sections;
    };
    const SCase cases[] = {
        {"HRM and filter mode",
         "Offset132, Offset136",
         {"b1m0p0", "b1m0p1", "b3m0p0", "b3m0p1", "b3m1p0", "b3m1p1", "b1m2p0", "b1m2p1", "b3m2p0", "b3m2p1"},
         {"LTE BAND1 DPD PA", "LTE BAND3 DPD PA", "LTE BAND3 DPD PA HRM", "LTE BAND1 DPD PA FILTER MODE",
          "LTE BAND3 DPD PA FILTER MODE"}},
        {"filter mode only", "Offset132",
         {"b1m0p0", "b1m0p1", "b3m0p0", "b3m0p1", "b1m2p0", "b1m2p1", "b3m2p0", "b3m2p1"},
         {"LTE BAND1 DPD PA", "LTE BAND3 DPD PA", "LTE BAND1 DPD PA FILTER MODE", "LTE BAND3 DPD PA FILTER MODE"}},
        {"neither", "Offset68", {"b1m0p0", "b1m0p1", "b3m0p0", "b3m0p1"}, {"LTE BAND1 DPD PA", "LTE BAND3 DPD PA"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(MmrfDpdProfile(c.features));
        quilsim::ClearJournal();
        CMultiRatDpdPa item(5);
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(MmrfParts("QuilCore_MMRF_GetDpdPa"), c.dpdPaParts);
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(MmrfParts("QuilCore_MMRF_SetDpdPa"), c.dpdPaParts);
        auto file = OpenIni(QString::fromUtf8("modes.ini"), QByteArray(""));
        ASSERT_EQ(item.WriteToFile(file.get()), 0);
        ASSERT_TRUE(file->SaveFile());
        EXPECT_EQ(SectionNamesOf(FileBytes(QString::fromUtf8("modes.ini"))), c.sections);
    }
    // DPD keeps its parts AM, PM, frequencies, path compensation but moves them 0 to 3.
    ConnectFresh(MmrfDpdProfile("Offset68"));
    quilsim::ClearJournal();
    CMultiRatDpd dpd(5);
    ASSERT_EQ(dpd.UploadFromFlash(), 0) << dpd.GetMessage().toStdString();
    EXPECT_EQ(MmrfParts("QuilCore_MMRF_GetDpd"),
              (std::vector<std::string>{"b1m0p0", "b1m0p1", "b1m0p2", "b1m0p3", "b3m0p0", "b3m0p1", "b3m0p2", "b3m0p3"}));
    QUIL_MmrfBandPartHeader header;
    std::memcpy(&header, static_cast<const CMultiRatDpd&>(dpd).PartRecord(0, 2, 2), sizeof(header));
    EXPECT_EQ(header.part, 2);
    EXPECT_EQ(header.ratBit, 32);
    EXPECT_EQ(header.band, 3);
}

TEST_F(MultiRatDpdItemsTest, FileValuesKeepTheirFormsAndMeaning)
{
    ConnectFresh(MmrfDpdProfile("Offset68"));
    struct SCase {
        const char* what;
        std::string in;       // lines of the band 1 section
        std::string key;
        std::string out;      // the key's value after load and save
    };
    const SCase cases[] = {
        {"temperature index 0 is stored as 255", "Temperature Index = 0", "Temperature Index", "256"},
        // A short list reads its missing texts as no level: the lowest.
        {"level texts", "Pa control dc2dc level = 1.25V,6V,abc,0.9V,5.2V", "Pa control dc2dc level",
         "1.3V,5.2V,0.1V,0.9V,5.2V,0.1V,0.1V,0.1V"},
        {"missing level texts", "", "Pa control dc2dc level", "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V"},
        {"PA modes", "Pa control pa mode = L,M,X,H", "Pa control pa mode", "L,M,M,H,H,H,H,H"},
        {"1/32 units truncated", "Hysteresis start = 1.5,-0.04", "Hysteresis start", "1.50000,-0.03125"},
        {"1/10 units", "Pa control prf = 2.35,-1.2", "Pa control prf", "2.3,-1.2,0.0,0.0,0.0,0.0,0.0,0.0"},
        {"unsigned PA gain", "Pa control pa gain = 2047.96875,-1", "Pa control pa gain",
         "2047.96875,2047.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000"},
        {"unsigned decimals wrap back", "Tx path compensation = 65535,32768,-5", "Tx path compensation",
         "-1,-32768,-5" + MmrfZeros(509)},
        {"short TR list leaves zeros", "Tr Val Path 1 Subband 4 = 7", "Tr Val Path 1 Subband 4", "7,0,0,0,0,0"},
        {"coupler loss", "Tx compensation power detector coupler loss low = -0.5", "Tx compensation power detector coupler loss low",
         "-0.50000"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray::fromStdString("[LTE BAND1 DPD PA]\n" + c.in + "\n"));
        CMultiRatDpdPa item(5);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << item.GetMessage().toStdString();
        auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("LTE BAND1 DPD PA", c.key.c_str(), "?"), c.out);
    }
}

TEST_F(MultiRatDpdItemsTest, WriteBeforeAnyLoadWritesEmptyRows)
{
    ConnectFresh(MmrfDpdProfile("Offset68"));
    CMultiRatDpdPa item(5);
    auto out = OpenIni(QString::fromUtf8("empty.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE BAND3 DPD PA", "Pa control pa mode", "?"), "H,H,H,H,H,H,H,H");
    EXPECT_EQ(out->ReadString("LTE BAND3 DPD PA", "Pa control dc2dc level", "?"),
              "0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V");
    EXPECT_EQ(out->ReadInteger("LTE BAND3 DPD PA", "Temperature Index", -1), 1);
    EXPECT_EQ(out->ReadString("LTE BAND3 DPD PA", "Pa control prf", "?"), "0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0");
    EXPECT_FALSE(out->ReadString("LTE BAND3 DPD PA", "RF Chip ID", "").empty());
    // Nothing loaded: a download is refused.
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
}

TEST_F(MultiRatDpdItemsTest, RatIndexesOtherThanLteAreRefused)
{
    ConnectFresh(MmrfDpdProfile());
    auto file = OpenIni(QString::fromUtf8("rat.ini"), QByteArray("[LTE BAND1 DPD PA]\n[LTE BAND1 DPD]\n[LTE BAND3 CIM3]\n"));
    const QString wcdma = "Execution Failure: MMRF DPD is not support [WCDMA] yet";
    struct SCase {
        const char* what;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        int readCode;
        QString readMessage;
        int writeCode;
        QString writeMessage;
    };
    const SCase cases[] = {
        {"DPD PA, WCDMA", [] { return std::make_unique<CMultiRatDpdPa>(3); }, 51, wcdma, 1, wcdma},
        {"DPD, GSM", [] { return std::make_unique<CMultiRatDpd>(0); }, 51,
         "Execution Failure: MMRF DPD is not support [GSM] yet", 1, "Execution Failure: MMRF DPD is not support [GSM] yet"},
        {"DPD, index 6", [] { return std::make_unique<CMultiRatDpd>(6); }, 51, "", 1, "Not support RAT idx6"},
        {"CIM3, WCDMA", [] { return std::make_unique<CMultiRatCim3>(3); }, 200, wcdma, 1, wcdma},
        {"CIM3, index 9", [] { return std::make_unique<CMultiRatCim3>(9); }, 1, "Not support RAT idx9", 1,
         "Not support RAT idx9"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = c.make();
        EXPECT_EQ(item->ReadFromFile(file.get()), c.readCode);
        EXPECT_EQ(item->GetMessage(), c.readMessage);
        EXPECT_EQ(item->WriteToFile(file.get()), c.writeCode);
        EXPECT_EQ(item->GetMessage(), c.writeMessage);
    }
    CMultiRatDpdPa other(3);
    EXPECT_FALSE(other.IsAnyDpdPaSectionExist(file.get()));
    EXPECT_EQ(other.GetMessage(), wcdma);
    CMultiRatDpdPa lte(4);
    EXPECT_TRUE(lte.IsAnyDpdPaSectionExist(file.get()));
}

TEST_F(MultiRatDpdItemsTest, FilesReadOnlyTheModesAndBandsTheTargetHas)
{
    // Only a filter-mode section: found by the probe; read only where the target has the mode.
    const QByteArray text = "[LTE BAND3 DPD PA FILTER MODE]\nPa control level = 9\n[LTE BAND3 DPD PA HRM]\nPa control level = 4\n";
    struct SCase {
        const char* what;
        std::string features;
        bool hrm;
        bool filter;
    };
    const SCase cases[] = {
        {"both modes", "Offset132, Offset136", true, true},
        {"no HRM", "Offset132", false, true},
        {"no modes", "Offset68", false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(MmrfDpdProfile(c.features));
        auto file = OpenIni(QString::fromUtf8("modes-in.ini"), text);
        CMultiRatDpdPa item(5);
        EXPECT_TRUE(item.IsAnyDpdPaSectionExist(file.get()));
        ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
        EXPECT_FALSE(item.IsPresent(0, 2));
        EXPECT_EQ(item.IsPresent(1, 2), c.hrm);
        EXPECT_EQ(item.IsPresent(2, 2), c.filter);
        EXPECT_EQ(item.IsDataValid(), c.hrm || c.filter);
        if (c.filter) {
            EXPECT_EQ(static_cast<const CMultiRatDpdPa&>(item).PartRecord(2, 2, 0)[8], 9);
        }
    }
}

TEST_F(MultiRatDpdItemsTest, FailuresStopWithTheirCodeAndText)
{
    ConnectFresh(MmrfDpdProfile());
    {
        CMultiRatDpd item(5);
        quilsim::ClearJournal();
        InjectFaults("QuilCore_MMRF_GetDpd=5@3");
        EXPECT_EQ(item.UploadFromFlash(), 3);
        EXPECT_EQ(item.GetMessage(), CQuilDeviceCall::ResultMessage(5));
        EXPECT_FALSE(item.IsDataValid());
        EXPECT_EQ(MmrfParts("QuilCore_MMRF_GetDpd"), (std::vector<std::string>{"b1m0p0", "b1m0p1"}));
    }
    ConnectFresh(MmrfDpdProfile());
    InjectFaults("QUIL_ERf_GetRfCapability_r=5");
    {
        CMultiRatDpdPa item(5);
        EXPECT_EQ(item.UploadFromFlash(), 1);
        EXPECT_EQ(item.GetMessage(), "Failed to get LTE DPD band support.");
        CMultiRatCim3 cim3(5);
        EXPECT_EQ(cim3.UploadFromFlash(), 1);
        EXPECT_EQ(cim3.GetMessage(), "Failed to get cim3 band support.");
        auto file = OpenIni(QString::fromUtf8("x.ini"), QByteArray("[LTE BAND1 DPD PA]\n"));
        EXPECT_EQ(item.ReadFromFile(file.get()), 51);
        EXPECT_EQ(item.WriteToFile(file.get()), 1);
        EXPECT_EQ(item.GetMessage(), "Failed to get LTE DPD band support.");
        EXPECT_EQ(cim3.ReadFromFile(file.get()), 200);
        EXPECT_EQ(cim3.GetMessage(), "");
    }
    CMultiRatDpdPa noFile(5);
    EXPECT_EQ(noFile.ReadFromFile(nullptr), 50);
    EXPECT_EQ(noFile.WriteToFile(nullptr), 50);
}

TEST_F(MultiRatDpdItemsTest, Cim3WithoutSectionsLoadsNothingAndSendsNothing)
{
    ConnectFresh(MmrfDpdProfile());
    auto file = OpenIni(QString::fromUtf8("none.ini"), QByteArray("[LTE BAND3 DPD]\n"));
    CMultiRatCim3 item(5);
    EXPECT_FALSE(item.IsAnyCim3SectionExist(file.get()));
    EXPECT_EQ(item.ReadFromFile(file.get()), 0);
    EXPECT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_MMRF_SetCim3"), 0);
}

}  // namespace
