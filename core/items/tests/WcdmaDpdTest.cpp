// The WCDMA DPD items V2, V3 and V5 against the simulated target: the read that names every DPD
// band (refused, nothing sent, beyond its room), writes of the version's records per command,
// the confirmations per version, bands the target names outside 1 to 19, the TPC sub-band
// UARFCNs of V3 and V5, the file's voltage texts and PA modes, and one round trip per version.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connection/CConnectionCtrl.h"
#include "items/wcdma/CWcdmaDpdV5.h"
#include "WcdmaItemsTestBase.h"

using namespace wcdma_items_test;

namespace {

// Main-path bands 1, 2, 5, 8; DPD bands 1 and 8. Versions 3 and 5 read the TPC data through the
// grouped records of path-loss interface 1 and 2.
std::string WcdmaDpdProfile(int dpdVersion, const std::string& more = std::string())
{
    const int pathLossVersion = dpdVersion == 3 ? 2 : 1;
    return Profile("DpdVersion = " + std::to_string(dpdVersion) + "\nRxPathLossVersion = " +
                   std::to_string(pathLossVersion) + "\nBands = 1, 2, 5, 8\nDpdBands = 1, 8\n" + more);
}

std::unique_ptr<CWcdmaDpdV2> WcdmaDpdItem(int dpdVersion)
{
    if (dpdVersion == 1)
        return std::make_unique<CWcdmaDpdV2>();
    if (dpdVersion == 2)
        return std::make_unique<CWcdmaDpdV3>();
    return std::make_unique<CWcdmaDpdV5>();
}

const char* const kWcdmaDpdWrites[] = {"QuilCore_WCDMA_SetDpdV2", "QuilCore_WCDMA_SetDpdV3", "QuilCore_WCDMA_SetDpdV5"};
const char* const kWcdmaDpdReads[] = {"QuilCore_WCDMA_GetDpdV2", "QuilCore_WCDMA_GetDpdV3", "QuilCore_WCDMA_GetDpdV5"};

class WcdmaDpdTest : public CWcdmaItemsTestBase {
protected:
    // The "count=" of each call of a command.
    static std::vector<std::string> WcdmaDpdCounts(const std::string& function)
    {
        std::vector<std::string> counts;
        for (const quilsim::JournalEntry& entry : EntriesOf(function)) {
            const std::size_t at = entry.detail.find("count=");
            counts.push_back(entry.detail.substr(at, entry.detail.find(';', at) - at));
        }
        return counts;
    }
};

TEST_F(WcdmaDpdTest, EveryVersionRoundTripsThroughTheTarget)
{
    const Plug plugs[] = {PlugOf<CWcdmaDpdV2>(), PlugOf<CWcdmaDpdV3>(), PlugOf<CWcdmaDpdV5>()};
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        const QByteArray saved = RoundTrip(WcdmaDpdProfile(version), plugs[version - 1], kWcdmaDpdWrites[version - 1]);
        EXPECT_TRUE(saved.contains("[WCDMA BAND1 DPD]"));
        EXPECT_TRUE(saved.contains("[WCDMA BAND8 DPD]"));
        EXPECT_FALSE(saved.contains("[WCDMA BAND2 DPD]"));
        EXPECT_EQ(WcdmaDpdCounts(kWcdmaDpdReads[version - 1]).front(), "count=2");
        EXPECT_TRUE(WasCalledWith(kWcdmaDpdReads[version - 1], "rat=8;bands=1,8"));
    }
}

// A read names every DPD band at once; more than its request holds is refused before anything
// is sent. Writes carry the version's records per command and send the bands beyond in further
// commands.
TEST_F(WcdmaDpdTest, ReadRoomIsCheckedAndWritesSplitByTheVersionsRoom)
{
    const std::string eleven = "Bands = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\nDpdBands = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\n";
    ConnectFresh(Profile("DpdVersion = 1\n" + eleven));
    CWcdmaDpdV2 v2;
    EXPECT_EQ(v2.UploadFromFlash(), 1);
    EXPECT_EQ(v2.GetMessage(), QString::fromUtf8("The target reports 11 DPD bands; one DPD read names at most 10. Nothing was read."));
    EXPECT_EQ(CountOf("QuilCore_WCDMA_GetDpdV2"), 0);

    struct SCase {
        int version;
        std::vector<std::string> writes;
    } cases[] = {
        {1, {"count=5", "count=1"}},
        {2, {"count=5", "count=1"}},
        {3, {"count=6"}},
    };
    const std::string six = "Bands = 1, 2, 3, 4, 5, 8\nDpdBands = 1, 2, 3, 4, 5, 8\n";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version);
        ConnectFresh(Profile("DpdVersion = " + std::to_string(c.version) + "\nRxPathLossVersion = " +
                             std::to_string(c.version == 3 ? 2 : 1) + "\n" + six));
        std::unique_ptr<CWcdmaDpdV2> item = WcdmaDpdItem(c.version);
        ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
        ASSERT_EQ(item->DownloadToFlash(), 0) << item->GetMessage().toStdString();
        EXPECT_EQ(WcdmaDpdCounts(kWcdmaDpdWrites[c.version - 1]), c.writes);
    }
}

TEST_F(WcdmaDpdTest, ConfirmationsAndBandsOfTheTargetAreChecked)
{
    const QString v2Status = QString::fromUtf8("Status(0)!= DPD OK  (DPD OK = 1).");
    const QString wrongCount = QString::fromUtf8("Status(1)!= DPD OK  (DPD OK = 1).");
    const QString resultOne = QString::fromUtf8("QUIL_RESULT = ") + ErrorText(1);
    struct SCase {
        const char* what;
        int version;
        const char* settings;
        bool upload;
        int code;
        QString message;
    } cases[] = {
        {"V2 read status", 1, "[WcdmaDpd]\nReadStatus = 0\n", true, 203, v2Status},
        {"V2 read count", 1, "[WcdmaDpd]\nConfirmCount = 1\n", true, 203, wrongCount},
        {"V2 write status", 1, "[WcdmaDpd]\nWriteStatus = 0\n", false, 203, v2Status},
        {"V3 read status", 2, "[WcdmaDpd]\nReadStatus = 0\n", true, 1, resultOne},
        {"V3 write count", 2, "[WcdmaDpd]\nConfirmCount = 3\n", false, 1, resultOne},
        {"V5 read status", 3, "[WcdmaDpd]\nReadStatus = 2\n", true, 1, resultOne},
        {"V5 write status", 3, "[WcdmaDpd]\nWriteStatus = 0\n", false, 1, resultOne},
        // A record naming band 25 is skipped, the others are kept.
        {"band outside 1 to 19", 2, "[WcdmaItems]\nReplyBand = 25\n", true, 1,
         QString::fromUtf8("The target returned a record of band 25, outside bands 1 to 19; the record was ignored.")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(WcdmaDpdProfile(c.version));
        std::unique_ptr<CWcdmaDpdV2> item = WcdmaDpdItem(c.version);
        ASSERT_EQ(item->UploadFromFlash(), 0);
        ConnectFresh(WcdmaDpdProfile(c.version, "\n" + std::string(c.settings)));
        EXPECT_EQ(c.upload ? item->UploadFromFlash() : item->DownloadToFlash(), c.code);
        EXPECT_EQ(item->GetMessage(), c.message);
        if (c.upload) {
            EXPECT_FALSE(item->IsBandValid(1));
        }
    }
    // A V5 read confirmation has its status at byte 2 and the count at byte 4; V3's the other way.
    EXPECT_EQ(CWcdmaDpdV5::CheckConfirmation(0x00010002u, 2), 0);
    EXPECT_EQ(CWcdmaDpdV5::CheckConfirmation(0x00020001u, 2), 1);
}

TEST_F(WcdmaDpdTest, TpcSubbandUarfcnsComeFromTheTargetOrTheTpcSection)
{
    ConnectFresh(WcdmaDpdProfile(2));
    CWcdmaDpdV3 item;
    ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_TRUE(WasCalledWith("QuilCore_WCDMA_GetGroupV3", "bands=//1,8"));
    const CWcdmaDpdV3::UarfcnTable uploaded = item.SubbandUarfcns(8);
    EXPECT_NE(uploaded, CWcdmaDpdV3::UarfcnTable{});

    // A TPC read failure keeps the DPD data.
    InjectFaults("QuilCore_WCDMA_GetGroupV3=9");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_TRUE(item.IsBandValid(8));

    auto file = OpenIni(QString::fromUtf8("dpd.ini"),
                        QByteArray("[WCDMA BAND8 DPD]\nCal done = 1\nPA OCTLEVEL PMU Level PA Mode = X,X,M,L,X,X,X,X\n"
                                   "PA OCTLEVEL PMU Level Dc2Dc = 9.9V,1.0V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V\n"
                                   "[WCDMA BAND8 TPC]\nSubband max uarfcn, PA high mode = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"));
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    EXPECT_FALSE(item.IsBandValid(1));
    // Keys the file lacks read as zeros, not as what the upload left.
    EXPECT_EQ(item.GetRecordBytes(8).mid(276), QByteArray(4596 - 276, '\0'));
    EXPECT_EQ(item.SubbandUarfcns(8), (CWcdmaDpdV3::UarfcnTable{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}));
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA BAND8 DPD", "PA OCTLEVEL PMU Level PA Mode", ""), "H,H,M,L,H,H,H,H");
    // A text no pair has takes the first pair (0.9 V).
    EXPECT_EQ(out->ReadString("WCDMA BAND8 DPD", "PA OCTLEVEL PMU Level Dc2Dc", ""),
              "0.9V,1.0V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,");
    EXPECT_FALSE(out->SectionExists("WCDMA BAND8 TPC"));
    EXPECT_FALSE(out->SectionExists("WCDMA BAND1 DPD"));
}

TEST_F(WcdmaDpdTest, NothingToWriteAndNoVpaList)
{
    ConnectFresh(WcdmaDpdProfile(1));
    CWcdmaDpdV2 item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(CountOf("QuilCore_WCDMA_SetDpdV2"), 0);
    auto out = OpenIni(QString::fromUtf8("empty.ini"), QByteArray(""));
    EXPECT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.ReadFromFile(out.get()), 51);

    ConnectFresh(WcdmaDpdProfile(1, "[Functions]\nUnsupported = QUIL_Util_QueryVpaVoltageList_r\n"));
    auto file = OpenIni(QString::fromUtf8("dpd.ini"), QByteArray("[WCDMA BAND1 DPD]\nCal done = 1\n"));
    EXPECT_EQ(item.ReadFromFile(file.get()), 1);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("Get vpa voltage pair string failed."));
}

TEST_F(WcdmaDpdTest, PhaseWordsInBothForms)
{
    struct SCase {
        double angle;
        int form;
        std::int32_t word;
    } cases[] = {
        {90, 1, 512 << 16},  // sine 512, cosine 0
        {0, 1, 512},
        {-90, 1, 0x600 << 16},
        {90, 0, 128},
        {-45, 0, -64},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.angle);
        std::int32_t word = 0;
        CWcdmaDpdV2::EncodePaPhase(c.angle, &word, c.form);
        EXPECT_EQ(word, c.word);
        std::int16_t angle = 0;
        EXPECT_TRUE(CWcdmaDpdV2::DecodePaPhase(word, &angle, c.form));
        EXPECT_EQ(angle, c.angle);
    }

    // Sine/cosine words round-trip through a target that uses them.
    const std::string sinCos = "Features = HsdpaNsft, HsupaNsft, Crystal, RxDiversity, PaDrift, PrachTempComp, "
                               "Extension, AFC, ListMode, RxPathLossL1, PaPhaseSinCos\n";
    RoundTrip(WcdmaDpdProfile(1, sinCos), PlugOf<CWcdmaDpdV2>(), "QuilCore_WCDMA_SetDpdV2");

    // A word whose sine lies outside -1 to 1 is no angle: the band is not written, the save
    // says why.
    ConnectFresh(WcdmaDpdProfile(1, sinCos));
    CWcdmaDpdV2 item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    QUIL_WCDMA_DpdBandV2 record;
    const QByteArray bytes = item.GetRecordBytes(1);
    std::memcpy(&record, bytes.constData(), sizeof(record));
    record.head.phase[1] = 0x03FF0000;
    auto request = std::make_unique<QUIL_WCDMA_DpdWriteReqV2>();
    std::memset(request.get(), 0, sizeof(*request));
    *request = QUIL_WCDMA_DpdWriteReqV2{QUIL_WCDMA_DPD_RAT_CODE, 1, {record}, {}};
    QUIL_WCDMA_DpdWriteCnf confirm{};
    ASSERT_EQ(QuilCore_WCDMA_SetDpdV2(CConnectionCtrl::GetConnectionContext(), 30000, request.get(), &confirm), 0);
    ASSERT_EQ(item.UploadFromFlash(), 0);
    auto out = OpenIni(QString::fromUtf8("phase.ini"), QByteArray(""));
    EXPECT_EQ(item.WriteToFile(out.get()), 1);
    EXPECT_EQ(item.GetMessage(),
              QString::fromUtf8("The PA phase compensation word 67043328 of band 1 is no angle; the band was not written."));
    EXPECT_FALSE(out->KeyExists("WCDMA BAND1 DPD", "PA OCTLEVEL PA Phase Compensation"));
}

}  // namespace
