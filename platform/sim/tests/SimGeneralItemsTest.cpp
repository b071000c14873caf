// The target commands of the general calibration-data items and the C2K data blocks: IMEI
// record count, check digit and record conversions, the multi-RAT data the target keeps, and the
// MEID record that only a C2K modem has.
#include <cstring>
#include <memory>
#include <string>

#include "QuilCoreItems.h"
#include "SimFixture.h"

namespace {

const char kC2kPhone[] = R"(
[Target]
Modems = 2
[Modem0]
ServiceType = 3
[Modem1]
ServiceType = 1
[GeneralItems]
Meid = A0000012345678
Esn = 80ABCDEF
)";

const char kSelfCalPhone[] = R"(
[GeneralItems]
SelfCalItem = 0x0010, FIRST_BLOCK, 3
SelfCalItem = 0x0002, SHORT_REPORT, 4, 2
SelfCalItem = 7, HUGE_BLOCK, 65000
)";

QUIL_IMEI_Record ImeiRecord(const char* text)
{
    QUIL_IMEI_Record record{};
    std::strncpy(record.imei, text, sizeof(record.imei));
    return record;
}


}  // namespace

using SimGeneralItems = CSimFixture;

TEST_F(SimGeneralItems, CheckDigitIsLuhnOfTheFirstFourteenDigits)
{
    struct SCase {
        const char* imei;
        int result;
        int digit;
    };
    const SCase cases[] = {
        {"49015420323751", 0, 8},
        {"490154203237518", 0, 8},
        {"490154203237510", 0, 8},  // a wrong 15th digit is ignored, not checked
        {"35209900176148", 0, 1},
        {"00000000000000", 0, 0},
        {"99999999999999", 0, 4},
        {"12345678901234", 0, 7},
        {"1234567890123", QUIL_CORE_INVALID_ARGUMENT, -1},
        {"1234567890123456", QUIL_CORE_INVALID_ARGUMENT, -1},
        {"4901542032375A", QUIL_CORE_INVALID_ARGUMENT, -1},
        {"", QUIL_CORE_INVALID_ARGUMENT, -1},
    };
    for (const SCase& c : cases) {
        std::uint16_t digit = 0xFFFF;
        EXPECT_EQ(QuilCore_IMEI_GetCheckDigit(c.imei, &digit), c.result) << c.imei;
        if (c.result == 0) {
            EXPECT_EQ(digit, c.digit) << c.imei;
        } else {
            EXPECT_EQ(digit, 0xFFFF) << c.imei;
        }
    }
    std::uint16_t digit = 0;
    EXPECT_EQ(QuilCore_IMEI_GetCheckDigit(nullptr, &digit), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_IMEI_GetCheckDigit("49015420323751", nullptr), QUIL_CORE_INVALID_ARGUMENT);
    const auto entries = EntriesOf("QuilCore_IMEI_GetCheckDigit");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().detail, "imei=49015420323751;digit=8");
}

TEST_F(SimGeneralItems, ImeiRecordComposesToPackedDigitsAndBack)
{
    std::uint8_t buffer[12];
    std::memset(buffer, 0xAA, sizeof(buffer));
    QUIL_IMEI_Record record = ImeiRecord("490154203237518");
    record.svn = 0x23;
    ASSERT_EQ(QuilCore_NVRAM_ComposeIMEI(&record, buffer, sizeof(buffer), 0), 0);
    const std::uint8_t expected[] = {0x94, 0x10, 0x45, 0x02, 0x23, 0x73, 0x15, 0xF8, 0x23, 0x00, 0xAA, 0xAA};
    EXPECT_EQ(std::memcmp(buffer, expected, sizeof(expected)), 0);

    QUIL_IMEI_Record back{};
    ASSERT_EQ(QuilCore_NVRAM_DecomposeIMEI(&back, buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(back.imei, "490154203237518");
    EXPECT_EQ(back.svn, 0x23);

    // With the flag the library puts the right check digit in, whatever the text carried.
    for (const char* text : {"49015420323751", "490154203237510"}) {
        record = ImeiRecord(text);
        ASSERT_EQ(QuilCore_NVRAM_ComposeIMEI(&record, buffer, sizeof(buffer), 1), 0) << text;
        ASSERT_EQ(QuilCore_NVRAM_DecomposeIMEI(&back, buffer, sizeof(buffer)), 0);
        EXPECT_STREQ(back.imei, "490154203237518") << text;
    }
}

TEST_F(SimGeneralItems, ImeiConversionsRefuseWhatTheRecordCannotHold)
{
    std::uint8_t buffer[10] = {};
    struct SCase {
        const char* imei;
        std::uint8_t flag;
    };
    // Without the flag the record needs all 15 digits; never more than 15, never letters.
    const SCase refused[] = {{"49015420323751", 0}, {"4901542032375", 1}, {"4901542032375X8", 0}, {"", 1}};
    for (const SCase& c : refused) {
        QUIL_IMEI_Record record = ImeiRecord(c.imei);
        EXPECT_EQ(QuilCore_NVRAM_ComposeIMEI(&record, buffer, sizeof(buffer), c.flag), QUIL_CORE_INVALID_ARGUMENT)
            << c.imei;
    }
    QUIL_IMEI_Record full{};
    std::memset(full.imei, '1', sizeof(full.imei));  // no terminator inside the field
    EXPECT_EQ(QuilCore_NVRAM_ComposeIMEI(&full, buffer, sizeof(buffer), 1), QUIL_CORE_INVALID_ARGUMENT);
    QUIL_IMEI_Record record = ImeiRecord("490154203237518");
    EXPECT_EQ(QuilCore_NVRAM_ComposeIMEI(&record, buffer, 9, 0), QUIL_CORE_BUFFER_TOO_SMALL);
    EXPECT_EQ(QuilCore_NVRAM_ComposeIMEI(nullptr, buffer, 10, 0), QUIL_CORE_INVALID_ARGUMENT);

    QUIL_IMEI_Record back = ImeiRecord("stale");
    std::uint8_t erased[10];
    std::memset(erased, 0xFF, sizeof(erased));
    ASSERT_EQ(QuilCore_NVRAM_DecomposeIMEI(&back, erased, sizeof(erased)), 0);
    EXPECT_STREQ(back.imei, "");
    std::uint8_t zeros[10] = {};
    ASSERT_EQ(QuilCore_NVRAM_DecomposeIMEI(&back, zeros, sizeof(zeros)), 0);
    EXPECT_STREQ(back.imei, "000000000000000");
    std::uint8_t garbage[10] = {0x1A};
    EXPECT_EQ(QuilCore_NVRAM_DecomposeIMEI(&back, garbage, sizeof(garbage)), QUIL_CORE_ERROR);
    EXPECT_EQ(QuilCore_NVRAM_DecomposeIMEI(&back, zeros, 9), QUIL_CORE_BUFFER_TOO_SMALL);
}

TEST_F(SimGeneralItems, ImeiRecordCountComesFromTheProfile)
{
    struct SCase {
        const char* profile;
        int result;
        int count;
    };
    const SCase cases[] = {
        {"", 0, 2},
        {"[GeneralItems]\nImeiRecords = 1\n", 0, 1},
        // Without the key the target counts the records its database gives the IMEI LID.
        {"[NvramLid NVRAM_EF_IMEI_IMEISV_LID]\nSize = 10\nRecords = 3\nField = imei, uint8, 0, 8\n", 0, 3},
        {"[NvramLid NVRAM_EF_IMEI_IMEISV_LID]\nRemove = true\n", 0, 1},
        {"[GeneralItems]\nImeiRecords = 11\n", 0, 11},
        {"[GeneralItems]\nImeiRecords = 0\n", 0, 0},
        {"[Functions]\nSupported = *\nUnsupported = QUIL_MISC_GetIMEIRecNum_r\n", QUIL_CORE_NOT_SUPPORTED, -1},
        {"[GeneralItems]\nImeiRecords = lots\n", QUIL_CORE_ERROR, -1},
    };
    for (const SCase& c : cases) {
        UseProfile(c.profile);
        const QuilContext ctx = Connect();
        std::uint16_t count = 0xFFFF;
        EXPECT_EQ(QUIL_MISC_GetIMEIRecNum_r(ctx, 3000, &count), c.result) << c.profile;
        if (c.result == 0) {
            EXPECT_EQ(count, c.count) << c.profile;
        } else {
            EXPECT_EQ(count, 0xFFFF) << c.profile;
        }
    }
    const auto entries = EntriesOf("QUIL_MISC_GetIMEIRecNum_r");
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries.front().timeoutMs, 3000);
    EXPECT_NE(entries.back().detail.find("ImeiRecords"), std::string::npos);

    std::uint16_t count = 0;
    EXPECT_EQ(QUIL_MISC_GetIMEIRecNum_r(nullptr, 3000, &count), QUIL_CORE_NOT_CONNECTED);
}

TEST_F(SimGeneralItems, MeidRecordExistsOnlyOnAC2kModem)
{
    const QuilContext phone = Connect();
    QUIL_C2K_MeidRecord record{};
    EXPECT_EQ(QuilCore_C2K_GetCalData(phone, 10000, 0, QUIL_C2K_DATA_ID_MEID, &record, sizeof(record)),
              QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_C2K_SetCalData(phone, 10000, 0, QUIL_C2K_DATA_ID_MEID, &record, sizeof(record)),
              QUIL_CORE_NOT_SUPPORTED);

    UseProfile(kC2kPhone);
    const QuilContext ctx = Connect();
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_DATA_ID_MEID, &record, sizeof(record)), 0);
    EXPECT_STREQ(record.meid, "A0000012345678");
    EXPECT_STREQ(record.esn, "80ABCDEF");

    std::strcpy(record.meid, "a1b2c3d4e5f6a7");
    std::strcpy(record.esn, "");
    ASSERT_EQ(QuilCore_C2K_SetCalData(ctx, 10000, 0, QUIL_C2K_DATA_ID_MEID, &record, sizeof(record)), 0);
    QUIL_C2K_MeidRecord back{};
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_DATA_ID_MEID, &back, sizeof(back)), 0);
    EXPECT_STREQ(back.meid, "a1b2c3d4e5f6a7");
    EXPECT_STREQ(back.esn, "");
    EXPECT_EQ(EntriesOf("QuilCore_C2K_GetCalData").back().detail, "bc=0;id=12;size=32;meid=a1b2c3d4e5f6a7;esn=");

    // The record is 32 bytes, and its texts end inside their fields.
    EXPECT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_DATA_ID_MEID, &back, 31), QUIL_CORE_INVALID_ARGUMENT);
    std::memset(record.esn, 'E', sizeof(record.esn));
    EXPECT_EQ(QuilCore_C2K_SetCalData(ctx, 10000, 0, QUIL_C2K_DATA_ID_MEID, &record, sizeof(record)),
              QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 16, QUIL_C2K_DATA_ID_MEID, &back, sizeof(back)),
              QUIL_CORE_INVALID_ARGUMENT);

    // The other modem is no C2K modem.
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);
    EXPECT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_DATA_ID_MEID, &back, sizeof(back)),
              QUIL_CORE_NOT_SUPPORTED);
}

TEST_F(SimGeneralItems, MultiRatDataPersistAcrossRuns)
{
    const QString state = TempPath(QString::fromUtf8("state"));
    quilsim::SetStateDir(state.toStdString());
    QuilContext ctx = Connect();

    const QUIL_MMRF_AfcData_V3 afc{4100, 7, 4096, 31, 90000};
    ASSERT_EQ(QuilCore_MMRF_SetAfcDataV3(ctx, 10000, &afc), 0);
    QUIL_MMRF_TadcData_Req tadc{};
    tadc.tables[0][0] = -5;
    tadc.tables[7][7] = 1234;
    ASSERT_EQ(QuilCore_MMRF_SetTadcData(ctx, 10000, &tadc), 0);
    const QUIL_MMRF_GpsCoClockV3_Req gps{0.5f, 0.25f, 0.125f, -0.5f, 1 << 27, 1 << 28, 1 << 28, -(1 << 30)};
    ASSERT_EQ(QuilCore_MMRF_SetGpsCoClockV3(ctx, 10000, &gps), 0);
    const QUIL_LTE_GpsCoClock lte{1.5f, -2.25f};
    ASSERT_EQ(QuilCore_LTE_SetGpsCoClock(ctx, &lte, 10000), 0);
    auto selfCal = std::make_unique<QUIL_MMRF_SelfCalData_Req>();
    std::memset(selfCal.get(), 0, sizeof(*selfCal));
    selfCal->id = 0x0101;
    selfCal->length = 8;
    std::memcpy(selfCal->data, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    ASSERT_EQ(QuilCore_MMRF_SetSelfCalData(ctx, 20000, selfCal.get()), 0);

    // A second run with the same state folder.
    quilsim::Reset();
    quilsim::SetStateDir(state.toStdString());
    ctx = Connect();
    QUIL_MMRF_AfcData_V3 afcBack{};
    ASSERT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &afcBack), 0);
    EXPECT_EQ(std::memcmp(&afcBack, &afc, sizeof(afc)), 0);
    QUIL_MMRF_TadcData_Cnf tadcBack{};
    ASSERT_EQ(QuilCore_MMRF_GetTadcData(ctx, 10000, &tadcBack), 0);
    EXPECT_EQ(tadcBack.temperatures[0], -20);  // the default profile's first temperature point
    EXPECT_EQ(tadcBack.tables[0][0], -5);
    EXPECT_EQ(tadcBack.tables[7][7], 1234);
    QUIL_MMRF_GpsCoClockV3_Cnf gpsBack{};
    ASSERT_EQ(QuilCore_MMRF_GetGpsCoClockV3(ctx, 10000, &gpsBack), 0);
    EXPECT_EQ(gpsBack.c0Q28, 1 << 27);
    EXPECT_EQ(gpsBack.c3Q31, -(1 << 30));
    QUIL_LTE_GpsCoClock lteBack{};
    ASSERT_EQ(QuilCore_LTE_GetGpsCoClock(ctx, 10000, &lteBack), 0);
    EXPECT_EQ(lteBack.c0, 1.5f);
    EXPECT_EQ(lteBack.c1, -2.25f);
    auto selfCalBack = std::make_unique<QUIL_MMRF_SelfCalData_Cnf>();
    ASSERT_EQ(QuilCore_MMRF_GetSelfCalData(ctx, 5000, 0x0101, selfCalBack.get()), 0);
    EXPECT_EQ(selfCalBack->length, 8);
    EXPECT_EQ(std::memcmp(selfCalBack->data, selfCal->data, 8), 0);
}

TEST_F(SimGeneralItems, OlderGenerationsReplaceOnlyTheirFields)
{
    const QuilContext ctx = Connect();
    const QUIL_MMRF_AfcData_V3 afc{4100, 7, 4096, 31, 90000};
    ASSERT_EQ(QuilCore_MMRF_SetAfcDataV3(ctx, 10000, &afc), 0);
    const QUIL_MMRF_AfcData_V1 v1{200, 0, 8192, 12};
    ASSERT_EQ(QuilCore_MMRF_SetAfcData(ctx, 10000, &v1), 0);
    QUIL_MMRF_AfcData_V2 v2{};
    ASSERT_EQ(QuilCore_MMRF_GetAfcDataV2(ctx, 10000, &v2), 0);
    EXPECT_EQ(v2.initValue, 200);
    EXPECT_EQ(v2.slopeInv, 8192);
    EXPECT_EQ(v2.capId, 12);
    EXPECT_EQ(v2.cload, 90000);
    EXPECT_EQ(v2.reserved2, 0);
    QUIL_MMRF_AfcData_V3 v3{};
    ASSERT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &v3), 0);
    EXPECT_EQ(v3.aac, 7);

    const QUIL_MMRF_GpsCoClockV3_Req four{0, 0, 0, 0, 1, 2, 3, 4};
    ASSERT_EQ(QuilCore_MMRF_SetGpsCoClockV3(ctx, 10000, &four), 0);
    const QUIL_MMRF_GpsCoClock_Req two{0, 0, 10, 20};
    ASSERT_EQ(QuilCore_MMRF_SetGpsCoClock(ctx, 10000, &two), 0);
    QUIL_MMRF_GpsCoClockV3_Cnf gps{};
    ASSERT_EQ(QuilCore_MMRF_GetGpsCoClockV3(ctx, 10000, &gps), 0);
    EXPECT_EQ(gps.c0Q28, 10);
    EXPECT_EQ(gps.c1Q30, 20);
    EXPECT_EQ(gps.c2Q31, 3);
    EXPECT_EQ(gps.c3Q31, 4);
}

TEST_F(SimGeneralItems, SelfCalBlocksComeFromTheProfile)
{
    UseProfile(kSelfCalPhone);
    const QuilContext ctx = Connect();
    auto list = std::make_unique<QUIL_MMRF_SelfCalItemList_Cnf>();
    std::memset(list.get(), 0x5A, sizeof(*list));
    ASSERT_EQ(QuilCore_MMRF_GetSelfCalItemList(ctx, 5000, list.get()), 0);
    ASSERT_EQ(list->count, 3);
    EXPECT_EQ(list->items[0].id, 0x0010);
    EXPECT_EQ(list->items[0].length, 3);
    EXPECT_STREQ(list->items[0].name, "FIRST_BLOCK");
    EXPECT_EQ(list->items[2].length, 65000);
    EXPECT_EQ(list->items[3].id, 0);  // the rest of the reply is zeroed

    auto data = std::make_unique<QUIL_MMRF_SelfCalData_Cnf>();
    ASSERT_EQ(QuilCore_MMRF_GetSelfCalData(ctx, 5000, 0x0002, data.get()), 0);
    EXPECT_EQ(data->length, 2);  // the software disagrees with its own list
    EXPECT_EQ(QuilCore_MMRF_GetSelfCalData(ctx, 5000, 0x0099, data.get()), QUIL_CORE_NOT_FOUND);
    EXPECT_EQ(QuilCore_MMRF_GetSelfCalData(ctx, 5000, 7, data.get()), QUIL_CORE_BUFFER_TOO_SMALL);

    auto req = std::make_unique<QUIL_MMRF_SelfCalData_Req>();
    std::memset(req.get(), 0, sizeof(*req));
    req->id = 0x0010;
    req->length = 4;
    EXPECT_EQ(QuilCore_MMRF_SetSelfCalData(ctx, 20000, req.get()), QUIL_CORE_INVALID_ARGUMENT);
    req->length = 3;
    EXPECT_EQ(QuilCore_MMRF_SetSelfCalData(ctx, 20000, req.get()), 0);
    req->id = 0x0099;
    EXPECT_EQ(QuilCore_MMRF_SetSelfCalData(ctx, 20000, req.get()), QUIL_CORE_NOT_FOUND);

    UseProfile("[GeneralItems]\nSelfCalItem = 1, NAME\n");
    const QuilContext bad = Connect();
    EXPECT_EQ(QuilCore_MMRF_GetSelfCalItemList(bad, 5000, list.get()), QUIL_CORE_ERROR);
}

TEST_F(SimGeneralItems, MultiRatCommandsNeedAModemWithMultiRatRf)
{
    UseProfile(kC2kPhone);
    const QuilContext ctx = Connect();
    QUIL_MMRF_AfcData_V3 afc{};
    EXPECT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &afc), QUIL_CORE_NOT_SUPPORTED);
    QUIL_LTE_GpsCoClock lte{};
    EXPECT_EQ(QuilCore_LTE_GetGpsCoClock(ctx, 10000, &lte), QUIL_CORE_NOT_SUPPORTED);
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);
    EXPECT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &afc), 0);
    EXPECT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, nullptr), QUIL_CORE_INVALID_ARGUMENT);
}

// The C2K version-1 layout keeps its temperature ADC table in the multi-RAT table, so a C2K modem
// of that capability structure answers the two TADC commands; one of the older structure does not.
TEST_F(SimGeneralItems, C2kModemOfTheVersionOneLayoutKeepsTheMultiRatTadcTable)
{
    struct SCase {
        const char* structVersion;
        int result;
    };
    for (const SCase& c : {SCase{"1", QUIL_CORE_OK}, SCase{"0", QUIL_CORE_NOT_SUPPORTED}}) {
        SCOPED_TRACE(c.structVersion);
        UseProfile(std::string(kC2kPhone) + "[Capability.C2K]\nStructVersion = " + c.structVersion + "\n");
        const QuilContext ctx = Connect();
        QUIL_MMRF_TadcData_Req req{};
        req.tables[0][0] = 1234;
        EXPECT_EQ(QuilCore_MMRF_SetTadcData(ctx, 10000, &req), c.result);
        QUIL_MMRF_TadcData_Cnf tadc{};
        ASSERT_EQ(QuilCore_MMRF_GetTadcData(ctx, 10000, &tadc), c.result);
        if (c.result == QUIL_CORE_OK)
            EXPECT_EQ(tadc.tables[0][0], 1234);
        QUIL_MMRF_AfcData_V3 afc{};
        EXPECT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &afc), QUIL_CORE_NOT_SUPPORTED);
    }
}

TEST_F(SimGeneralItems, InjectedFaultsDecideBeforeTheTarget)
{
    const QuilContext ctx = Connect();
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QUIL_MISC_GetIMEIRecNum_r=5,QuilCore_IMEI_GetCheckDigit=1@2", &error)) << error;
    std::uint16_t value = 0xFFFF;
    EXPECT_EQ(QUIL_MISC_GetIMEIRecNum_r(ctx, 3000, &value), QUIL_CORE_TIMEOUT);
    EXPECT_EQ(value, 0xFFFF);
    EXPECT_EQ(QuilCore_IMEI_GetCheckDigit("49015420323751", &value), 0);
    EXPECT_EQ(value, 8);
    value = 0xFFFF;
    EXPECT_EQ(QuilCore_IMEI_GetCheckDigit("49015420323751", &value), QUIL_CORE_ERROR);
    EXPECT_EQ(value, 0xFFFF);
    EXPECT_EQ(EntriesOf("QuilCore_IMEI_GetCheckDigit").back().detail, "fault=injected");
}
