// The TD-SCDMA core of the plug-in on the simulated handset: the page list and models by
// capability, the UBIN set-up with the L1 reset, the tests and stops as the target receives
// them, refused page names, and the baseband registers kept by the target.
#include <algorithm>
#include <cstring>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CTdscdmaBenchCore.h"
#include "Controller/CTdscdmaDataModelCapUpdater.h"
#include "Controller/CTdscdmaDataModelResponseBuilder.h"
#include "common/CalItemNames.h"
#include "framework/model/JsonModelPath.h"
#include "QuilSimControl.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"

namespace {

// Text that is not a JSON object gives an empty object, so a broken answer shows up in a test as
// missing paths or empty values.
QJsonObject CoreParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Picks the journal entries of one function in the order the target received them. The entries are
// copies, so they outlive a later ClearJournal. The counts add up from the last clearing, which is
// why tests clear the journal before the calls they want to count.
std::vector<quilsim::JournalEntry> CoreCalls(const char* function)
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == function)
            out.push_back(e);
    return out;
}

// The request text of a page: group 1 (or the named group) of cmdIf.request with the values.
std::string CoreRequest(std::initializer_list<std::pair<const char*, const char*>> values, const char* group = "group1")
{
    QJsonObject memberValue;
    // Numbers and flags go in as strings too, such as "9550" or "true". The result has values but
    // no memberProperty, so tests that read a shown answer put this group into a full page model
    // first.
    for (const auto& v : values)
        memberValue.insert(QLatin1String(v.first), QLatin1String(v.second));
    const QJsonObject model{{QString::fromUtf8("cmdIf"),
                             QJsonObject{{QString::fromUtf8("request"),
                                          QJsonObject{{QLatin1String(group),
                                                       QJsonObject{{QString::fromUtf8("memberValue"), memberValue}}}}}}}};
    return ToCompactModelText(model);
}

// The base profile ends inside the Modem0 section. Text appended to it therefore has to open with
// a section header of its own, or be empty; a bare key would be read as a setting of the modem.
const char CorekTdsTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n";

// The core is a single instance shared by the tests, so a test's starting point is set by the
// target it connects and not by a fresh core.
class TdscdmaBenchCoreTest : public CConnectedTest {
protected:
    static CTdscdmaBenchCore* Core() { return CTdscdmaBenchCore::GetInstance(); }
    void ConnectTarget(const std::string& sections)
    {
        // Drops the capability answers of the previous target before the new one is connected.
        // Several tests connect more than one profile in turn, and a cached answer would describe
        // the wrong handset.
        ResetCapabilityCaches();
        ConnectWith(CorekTdsTarget + sections);
    }
};

// The item names the calibration-data jobs pass are the rows of the shared TD-SCDMA list, its end
// row included; nothing outside it.
TEST(TdscdmaBenchCoreNames, ItemNamesAreTheRowsOfTheSharedList)
{
    for (int i = 0; i < kTdscdmaCalItemListSize; ++i)
        EXPECT_EQ(CTdscdmaBenchCore::GetCalItemName(i), TdscdmaCalItemList[i].m_itemName) << i;
    // The indexes just below and just above the list give an empty name instead of a read outside
    // the array.
    EXPECT_TRUE(CTdscdmaBenchCore::GetCalItemName(-1).isEmpty());
    EXPECT_TRUE(CTdscdmaBenchCore::GetCalItemName(kTdscdmaCalItemListSize).isEmpty());
}

// NVRAM version two without a multi-RAT temperature ADC gives nine pages, with the TD-SCDMA
// temperature page and the V3 TPC page. Version one with the profile's default multi-RAT setting
// gives eight: the temperature page drops out and the plain TPC page takes the last place.
TEST_F(TdscdmaBenchCoreTest, PageListFollowsNvramVersionAndMultiRatTadc)
{
    struct SCase {
        const char* sections;
        const char* pages;
    };
    const SCase cases[] = {
        {"[Capability.TDSCDMA]\nTpcVersion = 2\n[Capability.MMRF]\nTadc = none\n",
         "CTdscdmaAfcDockWidget CTdscdmaTadcDockWidget CTdscdmaRssiDockWidget CTdscdmaPathlossDockWidget "
         "CTdscdmaContRxDockWidget CTdscdmaContTxDockWidget CTdscdmaDpchTxDockWidget CTdscdmaBBRegDockWidget "
         "CTdscdmaTpcDockWidgetV3"},
        {"[Capability.TDSCDMA]\nTpcVersion = 1\n",
         "CTdscdmaAfcDockWidget CTdscdmaRssiDockWidget CTdscdmaPathlossDockWidget "
         "CTdscdmaContRxDockWidget CTdscdmaContTxDockWidget CTdscdmaDpchTxDockWidget CTdscdmaBBRegDockWidget "
         "CTdscdmaTpcDockWidget"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        // Joining the names makes their order and number part of the check, and a failure prints
        // the whole list.
        EXPECT_EQ(Core()->GetAllSupportPage().join(QLatin1Char(' ')), QLatin1String(c.pages)) << c.sections;
    }
}

TEST_F(TdscdmaBenchCoreTest, ModelsListTheTargetsBandsWithTheirRanges)
{
    // Band word bit 0 only: sub-bands (a) on the test pages, bands 0 and 1 on the calibration pages.
    ConnectTarget("[Capability.TDSCDMA]\nBandFlags = 0x01\nOptionFlags = 0x330\nTpcVersion = 1\n");
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    // The test pages and the calibration pages name bands differently. The same band word
    // therefore gives sub-band texts with a letter here and plain band texts in the path-loss
    // model below.
    const QJsonObject tx = CoreParse(Core()->GetDataModel(QString::fromUtf8("Continuous TX")));
    EXPECT_EQ(GetJsonValueByPathConst(tx, g1 + QString::fromUtf8("band.trait.value")).toArray(),
              (QJsonArray{QString::fromUtf8("1900-1920MHz(a)"), QString::fromUtf8("2010-2025MHz(a)")}));
    const QJsonObject a = GetJsonValueByPathConst(tx, g1 + QString::fromUtf8("uarfcn.trait.valuePair")).toObject()
                              .value(QString::fromUtf8("1900-1920MHz(a)")).toObject();
    // A UARFCN is five times the frequency in MHz, so 1900 to 1920 MHz becomes 9500 to 9600.
    EXPECT_EQ(a.value(QString::fromUtf8("min")).toInt(), 9500);
    EXPECT_EQ(a.value(QString::fromUtf8("max")).toInt(), 9600);

    const QJsonObject pathloss = CoreParse(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss")));
    // Option bit 9: the eight-level model, without the LNA EXT enable update.
    EXPECT_FALSE(IsJsonPathMissing(pathloss, QString::fromUtf8("calDataIf.data.group1.memberProperty.loss7")));
    EXPECT_EQ(GetJsonValueByPathConst(pathloss, QString::fromUtf8("calDataIf.config.group1.memberProperty.band.trait.value")).toArray(),
              (QJsonArray{QString::fromUtf8("1850-1930MHz"), QString::fromUtf8("2010-2025MHz")}));
    const QJsonObject band0 = GetJsonValueByPathConst(pathloss, QString::fromUtf8("calDataIf.data.group1.memberProperty.uarfcn.trait.valuePair"))
                                  .toObject().value(QString::fromUtf8("1850-1930MHz")).toObject();
    // The calibration pages also accept 0 next to the band's own range, here 1850 x 5 = 9250 to
    // 1930 x 5 = 9650. The plain minimum is therefore 0, and the range text is what excludes 1 to
    // 9249.
    EXPECT_EQ(band0.value(QString::fromUtf8("rangeCheck")).toString(), QString::fromUtf8("9250~9650,0"));
    EXPECT_EQ(band0.value(QString::fromUtf8("min")).toInt(), 0);
    EXPECT_EQ(band0.value(QString::fromUtf8("max")).toInt(), 9650);

    // RSSI modes with option bits 8 and 9.
    const QJsonObject rssi = CoreParse(Core()->GetDataModel(QString::fromUtf8("Rssi")));
    // 0x330 has bits 4, 5, 8 and 9 set: three basic modes, one more for bit 8 and four more for
    // bit 9 make eight.
    EXPECT_EQ(GetJsonValueByPathConst(rssi, g1 + QString::fromUtf8("mode.trait.value")).toArray().size(), 8);

    // The plain models without bits 8 and 9; the TPC model of NVRAM version 1.
    ConnectTarget("[Capability.TDSCDMA]\nOptionFlags = 0x30\nTpcVersion = 1\n");
    const QJsonObject plain = CoreParse(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss")));
    // The plain model ends at loss3. That row is present but switched off here, as this target has
    // no ext gain mode.
    EXPECT_TRUE(IsJsonPathMissing(plain, QString::fromUtf8("calDataIf.data.group1.memberProperty.loss4")));
    EXPECT_EQ(GetJsonValueByPathConst(plain, QString::fromUtf8("calDataIf.data.group1.memberProperty.loss3.defaultSupport")).toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(CoreParse(Core()->GetDataModel(QString::fromUtf8("Rssi"))), g1 + QString::fromUtf8("mode.trait.value"))
                  .toArray(),
              (QJsonArray{QString::fromUtf8("High"), QString::fromUtf8("Mid"), QString::fromUtf8("Low")}));
    EXPECT_TRUE(IsJsonPathMissing(CoreParse(Core()->GetDataModel(QString::fromUtf8("Tpc"))),
                                  QString::fromUtf8("calDataIf.data.group4.memberProperty.wantedPowerOffset")));
    // The register page's model is the resource as it is; a name outside the table has none.
    EXPECT_EQ(CoreParse(Core()->GetDataModel(QString::fromUtf8("Baseband Register"))).value(QString::fromUtf8("modelName")).toString(),
              QString::fromUtf8("BBReg"));
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("No such page")), "{}");
}

TEST_F(TdscdmaBenchCoreTest, RssiModesFollowOptionBitsEightAndNine)
{
    // Bit 8 (0x100) adds Ext and bit 9 (0x200) adds Ext0 to Ext3, each after the three basic
    // modes. With both set, Ext comes before the numbered ones. Bits 4 and 5 are set in all four
    // rows, so they do not account for the differences.
    const std::pair<const char*, const char*> cases[] = {
        {"0x30", "High Mid Low"},
        {"0x130", "High Mid Low Ext"},
        {"0x230", "High Mid Low Ext0 Ext1 Ext2 Ext3"},
        {"0x330", "High Mid Low Ext Ext0 Ext1 Ext2 Ext3"},
    };
    for (const auto& c : cases) {
        ConnectTarget(std::string("[Capability.TDSCDMA]\nOptionFlags = ") + c.first + "\n");
        const QJsonArray modes = GetJsonValueByPathConst(CoreParse(Core()->GetDataModel(QString::fromUtf8("Rssi"))),
                                                         QString::fromUtf8("cmdIf.request.group1.memberProperty.mode.trait.value"))
                                     .toArray();
        QStringList names;
        for (const QJsonValue& m : modes)
            names << m.toString();
        EXPECT_EQ(names.join(QLatin1Char(' ')), QLatin1String(c.second)) << c.first;
    }
}

TEST_F(TdscdmaBenchCoreTest, UbinSetUpEntersUbinModeThenResetsTheL1)
{
    ConnectTarget("[Capability.TDSCDMA]\nUbinMode = true\n");
    // Clears what connecting sent, so the counts below belong to RunSetUbin alone.
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunSetUbin(true).code, 0);
    // The size is asserted before the first entry is read, because indexing an empty vector is
    // undefined.
    ASSERT_EQ(CoreCalls("JQD_UBIN_MODE_SETUP_r").size(), 1u);
    EXPECT_NE(CoreCalls("JQD_UBIN_MODE_SETUP_r")[0].detail.find("mode=1"), std::string::npos);
    ASSERT_EQ(CoreCalls("JQD_CAL_tl1_reset_r").size(), 1u);
    EXPECT_NE(CoreCalls("JQD_CAL_tl1_reset_r")[0].detail.find("ubin=1"), std::string::npos);
    EXPECT_EQ(Core()->RunSetUbin(false).code, 0);
    // The journal was not cleared in between, so a count still at 1 shows that leaving the UBIN
    // mode sends no reset.
    EXPECT_EQ(CoreCalls("JQD_CAL_tl1_reset_r").size(), 1u);

    // One failing command per row, the direction of the switch, and the answer expected. The last
    // field is the number of L1 resets the target receives.
    struct SCase {
        const char* faults;
        bool init;
        int code;
        const char* message;
        std::size_t resets;
    };
    // A failed switch answers 201 on entering and 202 on leaving, without a message. A failed
    // entry also ends the set-up, so no reset follows it. A failed reset is still counted once, as
    // the journal records a call that fails.
    const SCase cases[] = {
        {"JQD_UBIN_MODE_SETUP_r=1", true, 201, "", 0},
        {"JQD_UBIN_MODE_SETUP_r=1", false, 202, "", 0},
        {"JQD_CAL_tl1_reset_r=1", true, 3, "TDSCDMA reset command failed.", 1},
    };
    for (const SCase& c : cases) {
        ASSERT_TRUE(quilsim::SetFaults(c.faults));
        quilsim::ClearJournal();
        const auto r = Core()->RunSetUbin(c.init);
        EXPECT_EQ(r.code, c.code) << c.faults;
        EXPECT_EQ(r.message, QLatin1String(c.message)) << c.faults;
        EXPECT_EQ(CoreCalls("JQD_CAL_tl1_reset_r").size(), c.resets) << c.faults;
        // Taken off within the loop, so that a row's fault does not reach the next row or the
        // target connected afterwards.
        quilsim::ClearFaults();
    }

    // Without UBIN mode: the set-up is the reset alone, the teardown touches nothing.
    ConnectTarget("[Capability.TDSCDMA]\nUbinMode = false\n");
    quilsim::ClearJournal();
    EXPECT_EQ(Core()->RunSetUbin(true).code, 0);
    EXPECT_EQ(Core()->RunSetUbin(false).code, 0);
    EXPECT_TRUE(CoreCalls("JQD_UBIN_MODE_SETUP_r").empty());
    // One reset for the two calls: it comes from the set-up, and the teardown adds none.
    EXPECT_EQ(CoreCalls("JQD_CAL_tl1_reset_r").size(), 1u);
}

TEST_F(TdscdmaBenchCoreTest, TestsReachTheTargetAndStopsSwitchOffWhatTheyStarted)
{
    ConnectTarget("[TdscdmaRfTest]\nRssiDbm = -75\nTadcReading = 2.25\n");
    quilsim::ClearJournal();
    // Continuous TX at 70000 goes out as 4464; its stop switches that UARFCN off.
    const std::string tx = CoreRequest({{"uarfcn", "9550"}});
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Continuous TX"), tx).code, 0);
    EXPECT_EQ(Core()->RunStop(QString::fromUtf8("Continuous TX"), tx).code, 0);
    // Start and stop use the same command. Entry 0 is the start and entry 1 the stop, which names
    // the UARFCN of the request passed to RunStop. A caller therefore has to give the stop the
    // values the start had.
    ASSERT_EQ(CoreCalls("JQD_RFTEST_TXOn_r").size(), 2u);
    EXPECT_NE(CoreCalls("JQD_RFTEST_TXOn_r")[1].detail.find("off=9550"), std::string::npos);
    // A continuous page's stop does not go through the general test stop, which the names below do
    // use.
    EXPECT_TRUE(CoreCalls("JQD_CAL_stop_r").empty());
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Continuous RX"), CoreRequest({{"uarfcn", "70000"}})).code, 0);
    // The UARFCN goes out in 16 bits: 70000 - 65536 = 4464. The test still answers 0, so a larger
    // number is wrapped and not refused.
    EXPECT_NE(CoreCalls("JQD_RFTEST_RXOn_r")[0].detail.find("on=4464"), std::string::npos);
    // Any other name, also an empty or unknown one, stops through the test stop.
    for (const char* page : {"", "Dpch TX", "No such page"})
        EXPECT_EQ(Core()->RunStop(QLatin1String(page)).code, 0) << page;
    // None had been sent before the loop, so the three calls match its three names one for one.
    EXPECT_EQ(CoreCalls("JQD_CAL_stop_r").size(), 3u);

    // Pages without a test and names outside the table answer 2 and send nothing.
    quilsim::ClearJournal();
    for (const char* page : {"Tpc", "Rx Pathloss", "Baseband Register", "No such page"}) {
        const auto r = Core()->RunTest(QLatin1String(page), tx);
        EXPECT_EQ(r.code, 2) << page;
    }
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("No such page"), tx).model, "{}");
    // Looks at the whole journal and not at one function, so a refused name must not cause a
    // command of another kind either.
    EXPECT_TRUE(quilsim::Journal().empty());

    // RSSI: the extended AGC where the target has it.
    const std::string rssiModel = Core()->GetDataModel(QString::fromUtf8("Rssi"));
    // Starts from the page's full model and changes its request group, because the answer is read
    // from the response group of the same model. A bare CoreRequest has no such group.
    QJsonObject rssiRequest = CoreParse(rssiModel);
    ModifyJsonValueByPath(rssiRequest, QString::fromUtf8("cmdIf.request.group1"),
                          GetJsonValueByPathConst(CoreParse(CoreRequest({{"uarfcn", "10100"}, {"mode", "Mid"}})),
                                                  QString::fromUtf8("cmdIf.request.group1")));
    const auto rssi = Core()->RunTest(QString::fromUtf8("Rssi"), ToCompactModelText(rssiRequest));
    ASSERT_EQ(rssi.code, 0);
    EXPECT_EQ(CoreCalls("JQD_CAL_agc_ex_r").size(), 1u);
    // The answer is read from the member's default value, the place a page shows. Three decimals
    // are the form of the extended AGC's 1/8 dB steps; the simulated -75 dBm becomes "-75.000".
    EXPECT_EQ(GetJsonValueByPathConst(CoreParse(rssi.model), QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi.trait.defaultValue"))
                  .toString(),
              QString::fromUtf8("-75.000"));

    // DPCH TX: the extended APC command only with the fix-power flag.
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Dpch TX"), CoreRequest({{"uarfcn", "9550"}, {"paMode", "Low"}})).code, 0);
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Dpch TX"),
                              CoreRequest({{"uarfcn", "9550"}, {"fixPower", "true"}, {"wantedPower", "10"}})).code, 0);
    // The first request has no fixPower and the second has it. One call of each command shows that
    // neither request sends both.
    EXPECT_EQ(CoreCalls("JQD_CAL_apc_start_r").size(), 1u);
    ASSERT_EQ(CoreCalls("JQD_CAL_apc_start_ex_r").size(), 1u);
    EXPECT_NE(CoreCalls("JQD_CAL_apc_start_ex_r")[0].detail.find("dpch=10dBm"), std::string::npos);

    // Temperature: the mean of count readings; a failed measurement answers 203 and "Error".
    const std::string tadcModel = Core()->GetDataModel(QString::fromUtf8("Temperature ADC"));
    QJsonObject tadcRequest = CoreParse(tadcModel);
    ModifyJsonValueByPath(tadcRequest, QString::fromUtf8("cmdIf.request.group1"),
                          GetJsonValueByPathConst(CoreParse(CoreRequest({{"count", "4"}})), QString::fromUtf8("cmdIf.request.group1")));
    const QString adc = QString::fromUtf8("cmdIf.response.group1.memberProperty.adc.trait.defaultValue");
    auto tadc = Core()->RunTest(QString::fromUtf8("Temperature ADC"), ToCompactModelText(tadcRequest));
    EXPECT_EQ(tadc.code, 0);
    // The mean of four readings of 2.25 is 2.25, which is shown as the whole number 2.
    EXPECT_EQ(GetJsonValueByPathConst(CoreParse(tadc.model), adc).toString(), QString::fromUtf8("2"));
    ASSERT_TRUE(quilsim::SetFaults("JQD_GetRfTemperature_r=1"));
    tadc = Core()->RunTest(QString::fromUtf8("Temperature ADC"), ToCompactModelText(tadcRequest));
    quilsim::ClearFaults();
    EXPECT_EQ(tadc.code, 203);
    // The failed measurement still returns a model, with "Error" in the ADC member. The
    // temperature page depends on this, since it shows the model on failure too.
    EXPECT_EQ(GetJsonValueByPathConst(CoreParse(tadc.model), adc).toString(), QString::fromUtf8("Error"));
}

TEST_F(TdscdmaBenchCoreTest, RegistersWrittenAreReadBack)
{
    ConnectTarget("[TdscdmaRfTest]\nAbbRegisters = 16:0x1234, 32:7\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("Baseband Register"));
    // Reads one register through the page's full model, parsed afresh for each call so that
    // nothing of an earlier answer is carried over. Gives back the value as shown, in decimal.
    auto read = [&](const char* address) {
        QJsonObject request = CoreParse(model);
        ModifyJsonValueByPath(request, QString::fromUtf8("cmdIf.request.group1"),
                              GetJsonValueByPathConst(CoreParse(CoreRequest({{"regAddr", address}})),
                                                      QString::fromUtf8("cmdIf.request.group1")));
        const auto r = Core()->RunRegRead(ToCompactModelText(request));
        EXPECT_EQ(r.code, 0);
        return GetJsonValueByPathConst(CoreParse(r.model), QString::fromUtf8("cmdIf.response.group1.memberProperty.regValue.trait.defaultValue"))
            .toString();
    };
    // 0x1234 is 4660 in decimal.
    EXPECT_EQ(read("16"), QString::fromUtf8("4660"));
    // A write takes its address and value from group2, while a read takes its address from group1.
    // 65535 is the largest 16-bit value and appears in the log as 0xffff.
    const std::string write = CoreRequest({{"regAddr", "16"}, {"regValue", "65535"}}, "group2");
    // Has to exist before the write, or the log line would be missed.
    CLogCapture log;
    const auto w = Core()->RunRegWrite(write);
    EXPECT_EQ(w.code, 0);
    // Each write is logged as the person's action.
    EXPECT_TRUE(log.Has(QtInfoMsg, {QString::fromUtf8("Baseband register write: address 0x0010, value 0xffff")}));
    // A successful write returns the request text unchanged; the new value is confirmed by the
    // read that follows.
    EXPECT_EQ(w.model, write);
    EXPECT_EQ(read("16"), QString::fromUtf8("65535"));
    // The neighbouring register of the profile keeps its value, so the write reached the one
    // address.
    EXPECT_EQ(read("32"), QString::fromUtf8("7"));
    ASSERT_TRUE(quilsim::SetFaults("JQD_CAL_write_abb_reg_r=1"));
    const auto failed = Core()->RunRegWrite(write);
    quilsim::ClearFaults();
    EXPECT_EQ(failed.code, 3);
    // A failed write returns no model at all, unlike a failed temperature measurement, so there is
    // nothing for a page to show but the message.
    EXPECT_TRUE(failed.model.empty());
    // The refusal says what was refused.
    EXPECT_TRUE(failed.message.startsWith(QString::fromUtf8("Write the baseband register"))) << failed.message.toStdString();
}

// Both path-loss models as shipped: the LNA_EXT row (loss3) and, in the eight-level model, the
// LNA_EXT3 row (loss7) are off in both tables; every other loss row is on. The core turns loss3
// on per handset where the plain model goes to one with the ext gain mode.
TEST(TdscdmaPathlossModels, ShippedRowsAreTheOnesEachModelOffers)
{
    // Number of loss rows in each of the two tables, counted from loss0, and the indexes of those
    // that are off.
    struct SCase {
        const char* resource;
        int losses;
        std::vector<int> off;
    };
    const SCase cases[] = {{":/TdscdmaPathloss.json", 4, {3}}, {":/TdscdmaPathlossV3.json", 8, {3, 7}}};
    for (const SCase& c : cases) {
        // Opens the JSON directly from the Qt resources, without the core, so the check sees the
        // file before the capability updates change it.
        QFile file(QLatin1String(c.resource));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.resource;
        const QJsonObject model = QJsonDocument::fromJson(file.readAll()).object();
        for (const char* group : {"group1", "group2"})
            for (int k = 0; k < c.losses; ++k) {
                const QString path =
                    QString::fromUtf8("calDataIf.data.%1.memberProperty.loss%2.defaultSupport").arg(QLatin1String(group)).arg(k);
                const bool off = std::find(c.off.begin(), c.off.end(), k) != c.off.end();
                // The row has to be present even when it is off; a missing row would be a
                // different model.
                ASSERT_FALSE(IsJsonPathMissing(model, path)) << c.resource << " " << path.toStdString();
                // The fallback of -1 matches neither expected value, so an entry that is not a
                // number fails instead of passing as switched off.
                EXPECT_EQ(GetJsonValueByPathConst(model, path).toInt(-1), off ? 0 : 1) << c.resource << " " << path.toStdString();
            }
    }
}

TEST_F(TdscdmaBenchCoreTest, PathlossBandsRoundTripThroughTheItemOfTheTargetsGeneration)
{
    struct SCase {
        const char* sections;
        const char* lastLoss;  // the model's last loss member
        const char* loss;      // what the page typed
        const char* shown;     // what comes back
    };
    // The two rows differ in the item behind the page, not in the model. In the first, -1.25 is
    // exactly ten steps of 1/8 dB and comes back with three decimals. In the second the last
    // usable row is loss3, although the model goes on to loss7, and -3 comes back as a whole
    // number.
    const SCase cases[] = {
        // L1 interface and option bit 9: the 8-level item, losses in 1/8 dB (extended AGC).
        {"[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = true\n", "loss7", "-1.25", "-1.250"},
        // No L1 interface: the NVRAM item (four LNA modes) under the 8-level model bit 9 gives;
        // whole numbers where the target lacks the extended AGC.
        {"[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = JQD_CAL_agc_ex_r\n",
         "loss3", "-3", "-3"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        QJsonObject model = CoreParse(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss")));
        ASSERT_FALSE(IsJsonPathMissing(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.loss7"))) << c.sections;
        // 11600 is 2320 MHz x 5 and so lies in the 2300-2400 MHz band selected below. The 0 fills
        // the second sub-band, which a calibration page accepts.
        QJsonObject values{{QString::fromUtf8("uarfcn"), QJsonArray{QString::fromUtf8("11600"), QString::fromUtf8("0")}},
                           {QLatin1String(c.lastLoss), QJsonArray{QLatin1String(c.loss)}}};
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group1"),
                              [&] {
                                  // Copies the group, adds the values and puts the copy back,
                                  // which keeps the member properties next to them.
                                  QJsonObject g = GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1")).toObject();
                                  g.insert(QString::fromUtf8("memberValue"), values);
                                  return g;
                              }());
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1"),
                              [&] {
                                  QJsonObject g = GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.config.group1")).toObject();
                                  g.insert(QString::fromUtf8("memberValue"),
                                           QJsonObject{{QString::fromUtf8("band"), QString::fromUtf8("2300-2400MHz")}});
                                  return g;
                              }());
        Core()->SetPathlossCalibrationData(ToCompactModelText(model));
        // The values sent travel along in memberValue, so the checks read the default values
        // instead. Those are filled from the item, while memberValue would repeat what the test
        // typed.
        const QJsonObject back = CoreParse(Core()->GetPathlossCalibrationData(ToCompactModelText(model)));
        const QString g1 = QString::fromUtf8("calDataIf.data.group1.memberProperty.");
        EXPECT_EQ(GetJsonValueByPathConst(back, g1 + QLatin1String(c.lastLoss) + QString::fromUtf8(".trait.defaultValue"))
                      .toArray().at(0).toString(),
                  QLatin1String(c.shown)) << c.sections;
        EXPECT_EQ(GetJsonValueByPathConst(back, g1 + QString::fromUtf8("uarfcn.trait.defaultValue")).toArray().at(0).toString(),
                  QString::fromUtf8("11600"));
        // Band 0 was not touched.
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band"), QString::fromUtf8("1850-1930MHz"));
        // The answer for band 0 is kept as the reference for the unknown band further down.
        const QJsonObject band0 = CoreParse(Core()->GetPathlossCalibrationData(ToCompactModelText(model)));
        EXPECT_NE(GetJsonValueByPathConst(band0, g1 + QString::fromUtf8("uarfcn.trait.defaultValue")).toArray().at(0).toString(),
                  QString::fromUtf8("11600"));
        // A band text outside the five reaches no item: the model comes back as it went, and a Set
        // leaves band 0 as it was.
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band"), QString::fromUtf8("1900-1920MHz(a)"));
        // This text is a valid sub-band on the test pages but not a band of the calibration pages,
        // so it is a likely mix-up and not just a random string.
        EXPECT_EQ(Core()->GetPathlossCalibrationData(ToCompactModelText(model)), ToCompactModelText(model));
        Core()->SetPathlossCalibrationData(ToCompactModelText(model));
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band"), QString::fromUtf8("1850-1930MHz"));
        // Compares the complete text with the earlier answer, so a change in any value of band 0
        // would show.
        EXPECT_EQ(Core()->GetPathlossCalibrationData(ToCompactModelText(model)), ToCompactModelText(band0));
    }
}

// A row the page does not show is not in its package (the ext mode's losses without the ext gain
// mode, the PD sub-band compensation of a page that hides it): a Set keeps the item's row, where
// it was zeroed before.
TEST_F(TdscdmaBenchCoreTest, RowsThePageDoesNotCarryKeepTheItemsValues)
{
    // Each row pairs a data row the page hides with one it shows in the same model, so that one
    // Set can be checked for both effects.
    struct SCase {
        const char* sections;
        const char* page;
        const char* group;      // the data group of the hidden row
        const char* member;     // the hidden row
        const char* shownGroup; // a row the page shows
        const char* shown;
    };
    // The first two profiles use the eight-level model over an item with four LNA modes, where
    // loss3 is hidden, once for the sub-band and once for the temperature table. The third is the
    // plain TPC page, which hides the compensation in group7.
    const SCase cases[] = {
        {"[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = JQD_CAL_agc_ex_r\n",
         "Rx Pathloss", "group1", "loss3", "group1", "loss0"},
        {"[Capability.TDSCDMA]\nOptionFlags = 0x330\nPathLossV2 = false\nTpcVersion = none\n[Functions]\nUnsupported = JQD_CAL_agc_ex_r\n",
         "Rx Pathloss", "group2", "loss3", "group2", "loss0"},
        {"[Capability.TDSCDMA]\nTpcVersion = 1\n", "Tpc", "group7", "comp", "group6", "paH"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.group + "." + c.member);
        ConnectTarget(c.sections);
        QJsonObject model = CoreParse(Core()->GetDataModel(QLatin1String(c.page)));
        // The selection as the page packages it, and the rows given (fifteen values each).
        const auto setValues = [](QJsonObject& page, const QString& group, const QString& member, const QJsonValue& value) {
            // Adds to the values already in the group instead of replacing them, and leaves its
            // member properties as they are. The model is changed in place.
            QJsonObject g = GetJsonValueByPathConst(page, group).toObject();
            QJsonObject values = g.value(QString::fromUtf8("memberValue")).toObject();
            values.insert(member, value);
            g.insert(QString::fromUtf8("memberValue"), values);
            ModifyJsonValueByPath(page, group, g);
        };
        // Set in the model that each package starts from, so both Sets and both reads work on the
        // same band.
        setValues(model, QString::fromUtf8("calDataIf.config.group1"), QString::fromUtf8("band"), QString::fromUtf8("2300-2400MHz"));
        // Builds a request from a copy of the model, so rows given in one call are not carried
        // into the next. A row that is not named is absent from the request, not zero, and that
        // difference is what the test depends on.
        const auto package = [&](std::initializer_list<std::pair<const char*, const char*>> rows) {
            QJsonObject page = model;
            for (const auto& [where, value] : rows) {
                // "group1.loss3" splits into the group and the member.
                const QStringList parts = QString::fromLatin1(where).split(QLatin1Char('.'));
                QJsonArray row;
                for (int i = 0; i < 15; ++i)
                    row.append(QLatin1String(value));
                setValues(page, QString::fromUtf8("calDataIf.data.") + parts.at(0), parts.at(1), row);
            }
            return ToCompactModelText(page);
        };
        const std::string hidden = std::string(c.group) + "." + c.member;
        const std::string shown = std::string(c.shownGroup) + "." + c.shown;
        const QString hiddenShown = QString::fromUtf8("calDataIf.data.%1.memberProperty.%2.trait.defaultValue")
                                        .arg(QLatin1String(c.group), QLatin1String(c.member));
        const QString shownShown = QString::fromUtf8("calDataIf.data.%1.memberProperty.%2.trait.defaultValue")
                                       .arg(QLatin1String(c.shownGroup), QLatin1String(c.shown));
        // An import that held every row, then a page that shows all but the hidden one.
        if (std::string(c.page) == "Tpc")
            Core()->SetTpcCalibrationData(package({{hidden.c_str(), "2"}, {shown.c_str(), "1"}}));
        else
            Core()->SetPathlossCalibrationData(package({{hidden.c_str(), "2"}, {shown.c_str(), "1"}}));
        // Asks with the selection alone. With no row values in the request, the answer cannot
        // repeat what an earlier Set was given.
        const auto get = [&] {
            return CoreParse(std::string(c.page) == "Tpc" ? Core()->GetTpcCalibrationData(package({}))
                                                          : Core()->GetPathlossCalibrationData(package({})));
        };
        const QJsonArray before = GetJsonValueByPathConst(get(), hiddenShown).toArray();
        ASSERT_FALSE(before.isEmpty());
        // The hidden row has to hold something other than zero first. Otherwise a Set that zeroed
        // it would go unnoticed.
        ASSERT_NE(before.at(0).toString().toDouble(), 0.0);
        // 3 differs from the 1 of the first Set, so finding it later proves that this second Set
        // reached the item and did not just leave everything alone.
        if (std::string(c.page) == "Tpc")
            Core()->SetTpcCalibrationData(package({{shown.c_str(), "3"}}));
        else
            Core()->SetPathlossCalibrationData(package({{shown.c_str(), "3"}}));
        const QJsonObject after = get();
        // The whole row is compared, so a single column that changed would fail.
        EXPECT_EQ(GetJsonValueByPathConst(after, hiddenShown).toArray(), before);
        // Compared as a number because the profiles show different numbers of decimals.
        EXPECT_EQ(GetJsonValueByPathConst(after, shownShown).toArray().at(0).toString().toDouble(), 3.0);
    }
}

TEST_F(TdscdmaBenchCoreTest, UarfcnRangesFromTheBandTableAndTheirFailures)
{
    Core();  // takes the band table in
    const CTdscdmaDataModelCapUpdater updater;
    // The band text, whether the range check is asked for, and the entry expected under that band.
    struct SCase {
        const char* band;
        bool rangeCheck;
        const char* rangeText;  // empty: no rangeCheck key
        int min;
        int max;
    };
    // Bands resolve to five times their MHz limits: 2010-2025 gives 10050 to 10125 and 2300-2400
    // gives 11500 to 12000. With the range check the minimum is 0 and the text carries the real
    // range. An unknown band gets the full signed 16-bit range, from 0 when checked and from
    // -32768 when not.
    const SCase cases[] = {
        {"1850-1930MHz", true, "9250~9650,0", 0, 9650},   {"2010-2025MHz", true, "10050~10125,0", 0, 10125},
        {"1900-1920MHz(a)", false, "", 9500, 9600},       {"2300-2400MHz(e)", false, "", 11500, 12000},
        {"bogus", true, "-32768~32767,0", 0, 32767},       {"bogus", false, "", -32768, 32767},
    };
    const QString path = QString::fromUtf8("cmdIf.request.group1.memberProperty.uarfcn.trait.valuePair");
    for (const SCase& c : cases) {
        QJsonObject model = CoreParse("{\"cmdIf\":{\"request\":{\"group1\":{\"memberProperty\":{\"uarfcn\":"
                                      "{\"trait\":{\"valuePair\":{}}}}}}}}");
        // Answers true for the unknown band as well. The failure is reported in the model's
        // message list, so a caller that looks at the return value alone does not see it.
        EXPECT_TRUE(updater.UpdateFreqInDataModelBySupportBand(model, QJsonArray{QLatin1String(c.band)},
                                                               {SFreqPathDir{path, true}}, c.rangeCheck));
        const QJsonObject entry = GetJsonValueByPathConst(model, path).toObject().value(QLatin1String(c.band)).toObject();
        // A missing key reads as an empty string, which is what the unchecked rows expect.
        EXPECT_EQ(entry.value(QString::fromUtf8("rangeCheck")).toString(), QLatin1String(c.rangeText)) << c.band;
        EXPECT_EQ(entry.value(QString::fromUtf8("min")).toInt(), c.min) << c.band;
        EXPECT_EQ(entry.value(QString::fromUtf8("max")).toInt(), c.max) << c.band;
        const QJsonArray messages = GetJsonValueByPathConst(model, QString::fromUtf8("modelIntegrity.messageList")).toArray();
        if (std::string(c.band) == "bogus")
            EXPECT_EQ(messages, QJsonArray{QString::fromUtf8("Update Bandbogus frequency range check failed")});
        else
            EXPECT_TRUE(messages.isEmpty()) << c.band;
    }
    // A model without the UARFCN member: the band list is written, the frequency step fails.
    ConnectTarget("[Capability.TDSCDMA]\nBandFlags = 0x01\n");
    QJsonObject model = CoreParse("{\"cmdIf\":{\"request\":{\"group1\":{\"memberProperty\":{\"band\":"
                                  "{\"trait\":{\"value\":[]}}}}}}}");
    const QString band = QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.value");
    // The band step runs first and its result stays in the model when the frequency step fails;
    // nothing is rolled back. The two entries checked next are the sub-bands that bit 0 of the
    // band word gives.
    EXPECT_FALSE(updater.UpdateBandFreqInDataModel(model, {SBandPathDir{band, true}}, {SFreqPathDir{path, true}}, false));
    EXPECT_EQ(GetJsonValueByPathConst(model, band).toArray().size(), 2);
    EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("modelIntegrity.messageList")).toArray(),
              QJsonArray{QString::fromUtf8("Update frequency info failed")});
    // DPCH TX's fix and wanted power follow the extended APC command.
    for (const char* functions : {"", "[Functions]\nUnsupported = JQD_CAL_apc_start_ex_r\n"}) {
        ConnectTarget(functions);
        const QJsonObject dpch = CoreParse(Core()->GetDataModel(QString::fromUtf8("Dpch TX")));
        // An empty profile text leaves the extended command available, so both members are
        // offered. They go together, as a wanted power has no use without the fix-power command.
        const int expected = std::string(functions).empty() ? 1 : 0;
        for (const char* member : {"fixPower", "wantedPower"})
            EXPECT_EQ(GetJsonValueByPathConst(dpch, QString::fromUtf8("cmdIf.request.group1.memberProperty.%1.defaultSupport")
                                                        .arg(QLatin1String(member))).toInt(),
                      expected) << functions << member;
    }
}

// Starts a test through the queue instead of the direct call and waits for its own callback. A
// page name that has no test is enough, because a refusal has to complete in the same way as a
// result.
TEST_F(TdscdmaBenchCoreTest, QueuedTestsAnswerTheirOwnCompletion)
{
    ConnectTarget("");
    SEachItemOperationResult got;
    std::string model;
    bool done = false;
    std::mutex mutex;
    std::condition_variable cv;
    Core()->TestStart(QString::fromUtf8("No such page"), "{}", [&](SEachItemOperationResult r, std::string m) {
        // The callback may run on another thread, so the results and the flag are written under
        // the mutex that the waiting side holds when it reads them.
        std::lock_guard<std::mutex> lock(mutex);
        got = r;
        model = m;
        done = true;
        cv.notify_all();
    });
    // Locked after the start, so a callback that comes at once is not blocked. If it has already
    // run by now, the wait finds done set and returns immediately, and no notification is lost.
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return done; }));
    // The result carries the name of the page it belongs to, by which a receiver can tell queued
    // answers apart.
    EXPECT_EQ(got.m_itemName, QString::fromUtf8("No such page"));
    EXPECT_EQ(got.m_resultCode, 2);
    EXPECT_EQ(model, "{}");
}

}  // namespace

namespace {

// Puts the page's values of one group into the model ("calDataIf.data.group3" and the like).
void CoreSetValues(QJsonObject& model, const QString& group, const QJsonObject& values)
{
    // Replaces all values of the group and keeps its member properties. A second call for the same
    // group would drop the first call's values, so everything for one group has to be given at
    // once, as with maxPower and vgaDac below.
    QJsonObject g = GetJsonValueByPathConst(model, group).toObject();
    g.insert(QString::fromUtf8("memberValue"), values);
    ModifyJsonValueByPath(model, group, g);
}

// Reads a shown value: a single one without a column, or one element of a table row with it. A
// missing member or a column past the end gives an empty string, which fails the comparison
// instead of crashing.
QString CoreShown(const QJsonObject& model, int group, const char* member, int column = -1)
{
    const QJsonValue value = GetJsonValueByPathConst(
        model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(QLatin1String(member)));
    return column < 0 ? value.toString() : value.toArray().at(column).toString();
}

}  // namespace

TEST_F(TdscdmaBenchCoreTest, TpcBandsRoundTripThroughTheItemOfTheNvramVersion)
{
    // Group numbers below are those of the plain model plus shift. The fifth table, for example,
    // is group5 in the plain model and group6 in the V3 model, whose group4 holds the two power
    // offsets.
    struct SCase {
        const char* sections;
        int shift;              // the V3 model's tables sit one group later
        bool pd;                // TPC format 1: the PD block goes through
        const char* vgaDacIn;   // the maximum power's VGA DAC as typed
        const char* vgaDacOut;  // and as shown again
        const char* maxCaption;
    };
    // 1.5 is 48 steps of 1/32 and returns with five decimals. In the second row the VGA DAC is a
    // whole number, and 3190.7 becomes 3190: the fraction is cut off, not rounded.
    const SCase cases[] = {
        // NVRAM version one, format 1, extended APC start: the plain item, VGA DAC in 1/32.
        {"[Capability.TDSCDMA]\nTpcVersion = 1\nTpcFormatVersion = 1\n", 0, true, "1.5", "1.50000",
         "Max Power Offset (dB)"},
        // NVRAM version two, format 2, no extended APC start: the V3 item, a whole VGA DAC.
        {"[Capability.TDSCDMA]\nTpcVersion = 2\nTpcFormatVersion = 2\n[Functions]\nUnsupported = JQD_CAL_apc_start_ex_r\n", 1,
         false, "3190.7", "3190", "Max Power (dBm)"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        QJsonObject model = CoreParse(Core()->GetDataModel(QString::fromUtf8("Tpc")));
        const int s = c.shift;
        // The last table has to be where the shift puts it. This stops the test early if the
        // target was given the other model.
        ASSERT_FALSE(IsJsonPathMissing(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.paH").arg(8 + s)))
            << c.sections;
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group3.memberProperty.maxPower.caption")).toString(),
                  QLatin1String(c.maxCaption));
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.pdPoint0.defaultSupport"))
                      .toInt(),
                  c.pd ? 1 : 0);
        CoreSetValues(model, QString::fromUtf8("calDataIf.config.group1"),
                      QJsonObject{{QString::fromUtf8("band"), QString::fromUtf8("2010-2025MHz")}});
        // 7.96875 is 255 steps of 1/32, so it comes back exactly and the comparison needs no
        // tolerance.
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group1"), QJsonObject{{QString::fromUtf8("pdPoint0"), QString::fromUtf8("7.96875")}});
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group2"), QJsonObject{{QString::fromUtf8("hysteresisEnd1"), QString::fromUtf8("42")}});
        // -1024 is -32768 steps of 1/32, the lowest number a signed 16-bit value can hold.
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group3"),
                      QJsonObject{{QString::fromUtf8("maxPower"), QString::fromUtf8("-1024")}, {QString::fromUtf8("vgaDac"), QLatin1String(c.vgaDacIn)}});
        if (s == 1)
            CoreSetValues(model, QString::fromUtf8("calDataIf.data.group4"),
                          QJsonObject{{QString::fromUtf8("wantedPowerOffset"), QString::fromUtf8("-0.5")},
                                      {QString::fromUtf8("paMidPowerOffset"), QString::fromUtf8("2.25")}});
        // The largest unsigned 16-bit value sits in the fourth column, so both its sign and its
        // position are checked on the way back.
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group%1").arg(4 + s), QJsonObject{{QString::fromUtf8("paL"), QJsonArray{"0", "0", "0", "65535"}}});
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group%1").arg(5 + s), QJsonObject{{QString::fromUtf8("paH"), QJsonArray{"-2"}}});
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group%1").arg(6 + s),
                      QJsonObject{{QString::fromUtf8("uarfcn"), QJsonArray{"10054"}}, {QString::fromUtf8("paM"), QJsonArray{"0", "-8"}}});
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group%1").arg(7 + s), QJsonObject{{QString::fromUtf8("comp"), QJsonArray{"50"}}});
        // 1.03125 is 33 steps of 1/32, one step above 1, so the loss of a single step would show.
        CoreSetValues(model, QString::fromUtf8("calDataIf.data.group%1").arg(8 + s), QJsonObject{{QString::fromUtf8("paL"), QJsonArray{"1.03125"}}});
        Core()->SetTpcCalibrationData(ToCompactModelText(model));
        // The model is sent with its typed values, but CoreShown reads the default values, which
        // the item fills.
        const QJsonObject back = CoreParse(Core()->GetTpcCalibrationData(ToCompactModelText(model)));
        EXPECT_EQ(CoreShown(back, 2, "hysteresisEnd1"), "42") << c.sections;
        EXPECT_EQ(CoreShown(back, 3, "maxPower"), "-1024.00000");
        EXPECT_EQ(CoreShown(back, 3, "vgaDac"), QLatin1String(c.vgaDacOut));
        EXPECT_EQ(CoreShown(back, 4 + s, "paL", 3), "65535");
        EXPECT_EQ(CoreShown(back, 5 + s, "paH", 0), "-2.00000");
        EXPECT_EQ(CoreShown(back, 6 + s, "uarfcn", 0), "10054");
        EXPECT_EQ(CoreShown(back, 6 + s, "paM", 1), "-8.00000");
        EXPECT_EQ(CoreShown(back, 8 + s, "paL", 0), "1.03125");
        // The PD block goes through with format 1 only; the model's default stays otherwise.
        EXPECT_EQ(CoreShown(back, 1, "pdPoint0"), c.pd ? "7.96875" : "0");
        EXPECT_EQ(CoreShown(back, 7 + s, "comp", 0), c.pd ? "50.00000" : "0");
        if (s == 1) {
            EXPECT_EQ(CoreShown(back, 4, "wantedPowerOffset"), "-0.50000");
            EXPECT_EQ(CoreShown(back, 4, "paMidPowerOffset"), "2.25000");
        }
        // The other bands are untouched, and a band outside the five reaches no item.
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band"), QString::fromUtf8("1850-1930MHz"));
        // Kept as text, to be compared as a whole after the Set with an unknown band.
        const std::string band0 = Core()->GetTpcCalibrationData(ToCompactModelText(model));
        EXPECT_NE(CoreShown(CoreParse(band0), 6 + s, "uarfcn", 0), "10054");
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band"), QString::fromUtf8("1900-1920MHz(a)"));
        EXPECT_EQ(Core()->GetTpcCalibrationData(ToCompactModelText(model)), ToCompactModelText(model));
        // Has no effect on any item; the read of band 0 that follows has to give the same text as
        // before.
        Core()->SetTpcCalibrationData(ToCompactModelText(model));
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band"), QString::fromUtf8("1850-1930MHz"));
        EXPECT_EQ(Core()->GetTpcCalibrationData(ToCompactModelText(model)), band0);
    }
}

TEST_F(TdscdmaBenchCoreTest, OptionBitThreeTargetsMeasureThroughTheirAdcCommands)
{
    // The name labels the row in a failure, and extra is appended to the profile, so it may open
    // further sections.
    struct SCase {
        const char* name;
        const char* gsmFeatures;
        const char* extra;      // more profile lines
        const char* fault;      // a failing call, or nullptr
        int code;
        const char* shown;      // the adc text
        const char* message;    // the result's message
        const char* called;     // the ADC call the target saw, or nullptr for none
        const char* caption;
    };
    // The GSM features decide the command: Tadc uses the measure sum, TadcEx the single reading,
    // and FHC alone has neither. A reading of 1800.5 is shown as 1800. The channel in the caption
    // is 3 unless the profile names another, and Invalid when the target cannot be asked for it.
    const SCase cases[] = {
        {"sum on the sensor's channel", "Tadc", "[Tadc]\nReading = 1800.5\nChannel = 5\n", nullptr, 0, "1800",
         "", "QUIL_MISC_GetADCMeasureSum_r", "ADC Channel( 5 )"},
        {"a failed sum", "Tadc", "[Tadc]\nStatus = 6\n", nullptr, 203, "Error",
         "Success status code is 0 but current status code is 6", "QUIL_MISC_GetADCMeasureSum_r", "ADC Channel( 3 )"},
        {"the sum fails", "Tadc", "", "QUIL_MISC_GetADCMeasureSum_r=1", 203, "Error", "Get the ADC measure sum failed",
         "QUIL_MISC_GetADCMeasureSum_r", "ADC Channel( 3 )"},
        {"one reading", "TadcEx", "[Tadc]\nReading = 1234\n", nullptr, 0, "1234", "", "QUIL_MISC_GetTADCValue_r",
         "ADC Channel( 3 )"},
        {"the reading fails", "TadcEx", "", "QUIL_MISC_GetTADCValue_r=1", 203, "Error", "QUIL_RESULT = ",
         "QUIL_MISC_GetTADCValue_r", "ADC Channel( 3 )"},
        {"no ADC command, no channel query", "FHC",
         "[Functions]\nUnsupported = QUIL_MISC_GetTADCChannelIndex_r\n", nullptr, 203, "Error",
         "The target has no temperature ADC command.", nullptr, "ADC Channel( Invalid )"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectTarget(std::string("[Capability.TDSCDMA]\nOptionFlags = 0x38\n[Capability.GSM]\nFeatures = ") + c.gsmFeatures +
                      "\n" + c.extra);
        QJsonObject model = CoreParse(Core()->GetDataModel(QString::fromUtf8("Temperature ADC")));
        // The caption is fixed when the model is built, before the fault is set, so a failing
        // measurement still shows the right channel.
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.response.group1.memberProperty.adc.caption")).toString(),
                  QLatin1String(c.caption));
        ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1"),
                              GetJsonValueByPathConst(CoreParse(CoreRequest({{"count", "4"}})), QString::fromUtf8("cmdIf.request.group1")));
        // Building the model can query the target, so the journal is cleared after it and holds
        // just the measurement's calls.
        quilsim::ClearJournal();
        if (c.fault != nullptr)
            ASSERT_TRUE(quilsim::SetFaults(c.fault));
        const auto r = Core()->RunTest(QString::fromUtf8("Temperature ADC"), ToCompactModelText(model));
        quilsim::ClearFaults();
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(GetJsonValueByPathConst(CoreParse(r.model), QString::fromUtf8("cmdIf.response.group1.memberProperty.adc.trait.defaultValue"))
                      .toString(),
                  QLatin1String(c.shown));
        // An empty prefix would match any text, so rows without a message check for an empty one
        // instead. The others compare the beginning alone, as a result number can follow it.
        EXPECT_TRUE(*c.message == '\0' ? r.message.isEmpty() : r.message.startsWith(QLatin1String(c.message)))
            << r.message.toStdString();
        // With option bit 3 set (0x38 against the 0x30 of other tests), the RF temperature command
        // is not used, not even as a fallback after a failure.
        EXPECT_TRUE(CoreCalls("JQD_GetRfTemperature_r").empty());
        // Checks both commands in each row, so the one that was not expected must be absent. The
        // null test comes first because strcmp needs two valid strings.
        for (const char* adcCall : {"QUIL_MISC_GetADCMeasureSum_r", "QUIL_MISC_GetTADCValue_r"})
            EXPECT_EQ(CoreCalls(adcCall).size(), c.called != nullptr && !std::strcmp(adcCall, c.called) ? 1u : 0u) << adcCall;
    }
    // The channel and the count go to the measure sum as the target takes them.
    ConnectTarget("[Capability.TDSCDMA]\nOptionFlags = 0x38\n[Capability.GSM]\nFeatures = Tadc\n[Tadc]\nChannel = 3\n");
    quilsim::ClearJournal();
    QJsonObject model = CoreParse(Core()->GetDataModel(QString::fromUtf8("Temperature ADC")));
    ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1"),
                          GetJsonValueByPathConst(CoreParse(CoreRequest({{"count", "4"}})), QString::fromUtf8("cmdIf.request.group1")));
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Temperature ADC"), ToCompactModelText(model)).code, 0);
    ASSERT_EQ(CoreCalls("QUIL_MISC_GetADCMeasureSum_r").size(), 1u);
    // The request bytes hold channel 3 and count 4 as 16-bit numbers with the low byte first: 0300
    // and 0400.
    EXPECT_NE(CoreCalls("QUIL_MISC_GetADCMeasureSum_r")[0].detail.find("req=03000400"), std::string::npos)
        << CoreCalls("QUIL_MISC_GetADCMeasureSum_r")[0].detail;
}

TEST_F(TdscdmaBenchCoreTest, TheTpcWriterAnswersTheErrorModelForTheOtherLayout)
{
    // Calls the builder directly, as the core would choose the writer that fits the model and
    // never reach this mismatch.
    const CTdscdmaDataModelResponseBuilder builder;
    struct SCase {
        const char* format;
        const char* message;
    };
    // The TPC format decides where the plain writer stops. Format 1 includes the PD block and
    // fails at its compensation row; format 2 leaves that block out and gets as far as the VGA DAC
    // table.
    const SCase cases[] = {{"1", "Update PD compensation by sub-band failed"}, {"2", "Update VGA DAC with H M L mode failed"}};
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.TDSCDMA]\nTpcVersion = 2\nTpcFormatVersion = ") + c.format + "\n");
        // The V3 model has no comp member in group7 and no paH in group4.
        const QJsonObject v3 = CoreParse(Core()->GetDataModel(QString::fromUtf8("Tpc")));
        const QJsonObject error = CoreParse(builder.GetTpcDataModel(v3, STdscdmaUITpcDataByBand{}));
        // The answer is a separate error model and not the V3 model filled halfway, so a page
        // cannot take partly written data for a result.
        EXPECT_TRUE(error.contains(QString::fromUtf8("emptyModel"))) << c.format;
        EXPECT_EQ(GetJsonValueByPathConst(error, QString::fromUtf8("modelIntegrity.messageList")).toArray().at(0).toString(),
                  QLatin1String(c.message));
    }
    // A model without calibration data comes back as it is.
    const QJsonObject bare{{QString::fromUtf8("modelName"), QString::fromUtf8("TPC profile")}};
    EXPECT_EQ(CoreParse(builder.GetTpcDataModelV3(bare, STdscdmaUITpcDataByBandV3{})).value(QString::fromUtf8("modelName")),
              QString::fromUtf8("TPC profile"));
}
