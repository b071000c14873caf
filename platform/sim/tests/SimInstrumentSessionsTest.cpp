// The instrument instances of the instrument library beside the simulated target, called
// directly: malformed [Instrument] values, records an instrument refuses, and what the library
// reports through the callbacks of the initialisation record. (The script module's tests drive
// the measurements and records through Python.)
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "QUILInstrumentLibrary.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

std::string g_message;
int g_idleAnswer = 0;

int CollectMessage(void*, const char* format, va_list args)
{
    char buffer[512];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    g_message += buffer;
    return 0;
}

int IdleAnswer()
{
    return g_idleAnswer;
}

QuilInstrInitRecord LteRecord()
{
    QuilInstrInitRecord record;
    std::memset(&record, 0, sizeof(record));
    record.initLte = 1;
    record.configFile = "bench.cfg";
    record.messageCallback = CollectMessage;
    record.idleCallback = IdleAnswer;
    return record;
}

class SimInstrumentSessions : public CSimFixture {
protected:
    void SetUp() override
    {
        CSimFixture::SetUp();
        g_message.clear();
        g_idleAnswer = 0;
    }

    std::string LastDetail(const std::string& function)
    {
        const auto entries = EntriesOf(function);
        return entries.empty() ? std::string() : entries.back().detail;
    }
};

TEST_F(SimInstrumentSessions, InitializeReportsThroughTheCallbacks)
{
    ASSERT_EQ(QUILInstrumentLibrary_CreateInstance(5), QUIL_INSTR_OK);
    g_idleAnswer = 3;
    const QuilInstrInitRecord record = LteRecord();
    EXPECT_EQ(QUILInstrumentLibrary_Initialize(5, &record, QUIL_INSTR_INIT_RECORD_SIZE), QUIL_INSTR_OK);
    EXPECT_EQ(g_message, "Instrument 5 initialised: LTE@QSIM Radio Tester 1; configuration file \"bench.cfg\"\n");
    const std::string detail = LastDetail("QUILInstrumentLibrary_Initialize");
    EXPECT_NE(detail.find(";idle=3"), std::string::npos) << detail;
    EXPECT_NE(detail.find(";rats=LTE@QSIM Radio Tester 1"), std::string::npos) << detail;
    EXPECT_EQ(QUILInstrumentLibrary_Connect(5), QUIL_INSTR_OK);
}

TEST_F(SimInstrumentSessions, RecordsAndInstancesAnInstrumentRefuses)
{
    EXPECT_EQ(QUILInstrumentLibrary_CreateInstance(QUIL_INSTR_INSTANCE_COUNT), QUIL_INSTR_INVALID_ARGUMENT);
    EXPECT_EQ(QUILInstrumentLibrary_CreateInstance(-1), QUIL_INSTR_INVALID_ARGUMENT);
    ASSERT_EQ(QUILInstrumentLibrary_CreateInstance(6), QUIL_INSTR_OK);

    QuilInstrInitRecord flag = LteRecord();
    flag.initGge = 2;
    QuilInstrInitRecord reserved = LteRecord();
    reserved.reserved56[19] = 1;
    QuilInstrInitRecord slot = LteRecord();
    slot.messageCallbackSlot = 1;
    QuilInstrInitRecord noTester = LteRecord();
    noTester.deviceLte = 5;
    const QuilInstrInitRecord good = LteRecord();
    const struct {
        const QuilInstrInitRecord* record;
        int size;
    } cases[] = {{nullptr, QUIL_INSTR_INIT_RECORD_SIZE}, {&good, static_cast<int>(sizeof(good))}, {&flag, 84},
                 {&reserved, 84},                       {&slot, 84},                               {&noTester, 84}};
    for (const auto& c : cases)
        EXPECT_EQ(QUILInstrumentLibrary_Initialize(6, c.record, c.size), QUIL_INSTR_INVALID_ARGUMENT) << c.size;
    EXPECT_EQ(QUILInstrumentLibrary_Connect(6), QUIL_INSTR_NOT_INITIALISED);
    // An instance never created cannot be initialised.
    EXPECT_EQ(QUILInstrumentLibrary_Initialize(40, &good, 84), QUIL_INSTR_NOT_INITIALISED);
    EXPECT_EQ(g_message, "");
}

TEST_F(SimInstrumentSessions, MalformedInstrumentValuesFailTheCallsThatReadThem)
{
    ASSERT_EQ(QUILInstrumentLibrary_CreateInstance(7), QUIL_INSTR_OK);
    const QuilInstrInitRecord record = LteRecord();
    ASSERT_EQ(QUILInstrumentLibrary_Initialize(7, &record, 84), QUIL_INSTR_OK);
    const struct {
        const char* line;
        const char* key;
    } cases[] = {{"SemLimits = 1, 2", "SemLimits"},
                 {"EvmFigures = a, 1, 2, 3, 4", "EvmFigures"},
                 {"SemPass = 2", "SemPass"},
                 {"WaveformCellIds = 300", "WaveformCellIds"},
                 {"RfPortCount = 0", "RfPortCount"},
                 {"TxPortMapping = 1, 2, 3", "TxPortMapping"},
                 {"RfPortCount = 2\nRxPortMapping = 1, 2, 3, 1, 2, 3, 1, 2", "RxPortMapping"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(quilsim::LoadProfileText(std::string("[Instrument]\n") + c.line + "\n")) << c.line;
        EXPECT_EQ(QUILInstrumentLibrary_Connect(7), QUIL_INSTR_ERROR) << c.line;
        const std::string detail = LastDetail("QUILInstrumentLibrary_Connect");
        EXPECT_NE(detail.find(std::string("profile=[Instrument] ") + c.key), std::string::npos) << detail;
    }
    ASSERT_TRUE(quilsim::LoadProfileText("[Instrument]\nSemPass = auto\nRfPortCount = 2\n"));
    EXPECT_EQ(QUILInstrumentLibrary_Connect(7), QUIL_INSTR_OK);
    EXPECT_EQ(QUILInstrumentLibrary_LteGetRfPortMapping(7, 3, 0), 2);
    EXPECT_EQ(QUILInstrumentLibrary_LteSwitchRfPortEx(7, 3, 3), QUIL_INSTR_INVALID_ARGUMENT);
}

}  // namespace
