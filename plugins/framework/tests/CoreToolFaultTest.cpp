// Every device call of the RF console tools' tests, operations and stops failed in turn: a run
// whose call failed never answers success. And a failed capability, support or version query
// is never taken for the handset's answer: the page list, the version and the models are
// refused with the failed query named instead of showing another generation's.
// In CI the calls a core's commands open with alike (the connection, the handset's queries) are
// failed at the core's first command, every other call at each command; every call of every
// command with QUIL_FAULT_SWEEP_FULL=1.
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/ToolFaultSweep.h"

namespace {

QString Profile(const char* name)
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) + QString::fromUtf8(".ini");
}

struct SCommand {
    QStringList args;      // FILE stands for the request file
    const char* page = nullptr;     // the page whose default request FILE is; else the core's request
    const char* request = nullptr;  // else this request
};

struct SCore {
    const char* program;
    const char* profile;
    const char* request;   // the request file's text
    std::vector<SCommand> commands;
};

void SweepCore(const SCore& core)
{
    CProgramRun files(QLatin1String(core.program));
    const QString request = files.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(core.request));
    // A page's default request is the same for every command of the page: the tool is asked for
    // its model once.
    QMap<QString, QString> pageFiles;
    // Every command opens with much the same calls (the connection, the handset's queries): in
    // CI those are failed at the core's first command only; QUIL_FAULT_SWEEP_FULL=1 fails them
    // at every command.
    QStringList opening;
    QStringList* once = qEnvironmentVariableIntValue("QUIL_FAULT_SWEEP_FULL") != 0 ? nullptr : &opening;
    for (const SCommand& command : core.commands) {
        QString file = request;
        if (command.request != nullptr) {
            file = files.WriteFile(QString::fromUtf8("own.json"), QString::fromUtf8(command.request));
        } else if (command.page != nullptr && pageFiles.contains(QLatin1String(command.page))) {
            file = pageFiles.value(QLatin1String(command.page));
        } else if (command.page != nullptr) {
            const QString text = quiltest::DefaultRequest(QLatin1String(core.program), Profile(core.profile),
                                                          QLatin1String(command.page));
            ASSERT_FALSE(text.isEmpty()) << command.page;
            file = files.WriteFile(QString::fromLatin1(command.page).toLower().remove(QLatin1Char(' ')) + QString::fromUtf8(".json"),
                                   text);
            pageFiles.insert(QLatin1String(command.page), file);
        }
        QStringList args;
        for (const QString& arg : command.args)
            args << (arg == QLatin1String("FILE") ? file : arg);
        SCOPED_TRACE(std::string(core.program) + " " + args.join(QLatin1Char(' ')).toStdString());
        int faults = 0;
        const QList<quiltest::SFaultSweepRun> wrong =
            quiltest::SweepDeviceFaults(QLatin1String(core.program), Profile(core.profile), args, &faults, 5, once);
        EXPECT_GT(faults, 0) << "the run made no device call";
        for (const quiltest::SFaultSweepRun& run : wrong)
            ADD_FAILURE() << run.fault.toStdString() << " " << run.wrong.toStdString() << " (exit " << run.exit << "):\n" << run.output.toStdString();
    }
}

const char kWcdmaRequest[] =
    "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"dlFreq\":\"10700\",\"afcSelect\":\"AFC1\","
    "\"afcdac1\":\"4000\",\"hwAgc\":\"ON\",\"gain\":\"40\"}}},\"response\":{\"group1\":{\"memberValue\":"
    "{\"capId\":\"12\"}}}}}";

// The page tests and operations with each page's own request, as the page sends it untouched;
// the AFC sweeps over a few points only (the page's whole range takes minutes).
const char kWcdmaSweep[] =
    "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"1\",\"dlFreq\":\"10700\",\"maxAfcDac\":\"4100\","
    "\"maxCapId\":\"1\",\"minAfcDac\":\"4000\",\"minCapId\":\"0\",\"stepAfcDac\":\"100\",\"stepCapId\":\"1\"}}}}}";
const char kGsmSweep[] =
    "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"arfcn\":\"24\",\"band\":\"GSM900\",\"gain\":\"40\","
    "\"maxAfc\":\"4200\",\"minAfc\":\"4100\",\"stepAfc\":\"100\",\"testCount\":\"2\"}}}}}";

class CoreToolFaultWcdmaTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Profiles, CoreToolFaultWcdmaTest, ::testing::Values("wcdma-rf", "wcdma-interface2"));

TEST_P(CoreToolFaultWcdmaTest, NoFailedCallAnswersSuccess)
{
    SweepCore({"quil-wcdma-core", GetParam(), kWcdmaRequest,
               {{{"test", "AFC Control", "FILE"}, "AFC Control"},
                {{"test", "RSSI", "FILE"}, "RSSI"},
                {{"test", "Continuous RX", "FILE"}, "Continuous RX"},
                {{"test", "RSCP", "FILE"}, "RSCP"},
                {{"test", "DPCH TX", "FILE"}, "DPCH TX"},
                {{"test", "PRACH TX", "FILE"}, "PRACH TX"},
                {{"test", "Temperature ADC", "FILE"}, "Temperature ADC"},
                {{"test", "AFC Sweep", "FILE"}, nullptr, kWcdmaSweep},
                {{"op", "sweep", "FILE"}, nullptr, kWcdmaSweep},
                {{"op", "power-up", "FILE"}, "DPCH TX"},
                {{"op", "pd", "FILE"}, "DPCH TX"},
                {{"op", "rx-gain", "FILE"}, "RSSI"},
                {{"op", "ubin-enter", "FILE"}},
                {{"op", "ubin-leave", "FILE"}},
                {{"stop"}}}});
}

// (The stop is left out here: its failed halt is answered elsewhere. The pages without a test of
// their own, the ramp, APC and path loss pages, are refused before the handset is connected:
// CoreToolCommandTest.ModelAndTestTakeTheNamesPagesPrints.)
TEST(CoreToolFaultTest, Gsm)
{
    SweepCore({"quil-gsm-core", "gsm-rf", kWcdmaRequest,
               {{{"test", "AFC Control", "FILE"}, "AFC Control"},
                {{"test", "Crystal AFC Control", "FILE"}, "Crystal AFC Control"},
                {{"test", "Continuous TX", "FILE"}, "Continuous TX"},
                {{"test", "Multi-Slot TX", "FILE"}, "Multi-Slot TX"},
                {{"test", "TX Level", "FILE"}, "TX Level"},
                {{"test", "Continuous RX", "FILE"}, "Continuous RX"},
                {{"test", "PM", "FILE"}, "PM"},
                {{"test", "RX Gain Calculator", "FILE"}, "RX Gain Calculator"},
                {{"test", "AFC DAC Sweep", "FILE"}, nullptr, kGsmSweep},
                {{"op", "sweep", "FILE"}, nullptr, kGsmSweep}}});
}

TEST(CoreToolFaultTest, C2k)
{
    SweepCore({"quil-c2k-core", "c2k", kWcdmaRequest,
               {{{"test", "AFC Control", "FILE"}, "AFC Control"},
                {{"test", "RX", "FILE"}, "RX"},
                {{"test", "TX", "FILE"}, "TX"},
                {{"test", "Temperature ADC", "FILE"}, "Temperature ADC"},
                {{"op", "stop-afc", "FILE"}, "AFC Control"},
                {{"op", "stop-rx", "FILE"}, "RX"},
                {{"op", "stop-tx", "FILE"}, "TX"},
                {{"op", "ubin-enter", "FILE"}, "AFC Control"},
                {{"op", "ubin-leave", "FILE"}, "AFC Control"},
                {{"op", "config", "FILE"}, "TX"},
                {{"op", "pd", "FILE"}, "TX"},
                {{"op", "fhc", "FILE"}, "FHC"},
                {{"op", "nsft-enter", "FILE"}, "Nsft"},
                {{"op", "nsft-start", "FILE"}, "Nsft"},
                {{"op", "debug-0", "FILE"}, "Debug"},
                {{"op", "debug-7", "FILE"}, "Debug"}}});
}

// The third RF chip's RSSI reading switches the report on and off around the read.
TEST(CoreToolFaultTest, C2kChip3Rssi)
{
    SweepCore({"quil-c2k-core", "c2k-chip3", kWcdmaRequest, {{{"test", "RSSI", "FILE"}, "RX"}}});
}

TEST(CoreToolFaultTest, Nr)
{
    SweepCore({"quil-nr-core", "nr-v7", kWcdmaRequest,
               {{{"test", "RSSI", "FILE"}, "RSSI"},
                {{"test", "Continuous RX", "FILE"}, "Continuous RX"},
                {{"test", "RSRP Force Mode", "FILE"}, "RSRP Force Mode"},
                {{"test", "RSRP Normal Mode", "FILE"}, "RSRP Normal Mode"},
                {{"test", "Single Tone TX", "FILE"}, "Single Tone TX"},
                {{"test", "PUSCH TX Force Mode", "FILE"}, "PUSCH TX Force Mode"},
                {{"test", "PUSCH TX Normal Mode", "FILE"}, "PUSCH TX Normal Mode"},
                {{"op", "pd", "FILE"}, "Single Tone TX"},
                {{"op", "dl-frequency", "FILE"}, "PUSCH TX Normal Mode"},
                {{"op", "fetch-report", "FILE"}, "RSRP Normal Mode"},
                {{"op", "clean-report", "FILE"}, "RSRP Normal Mode"},
                {{"op", "reset-counter", "FILE"}, "RSRP Normal Mode"},
                {{"op", "rssi-search", "FILE"}, "RSSI"},
                {{"stop"}},
                {{"nr-stop"}}}});
}

TEST(CoreToolFaultTest, Tdscdma)
{
    SweepCore({"quil-tdscdma-core", "tdscdma-rf", kWcdmaRequest,
               {{{"test", "AFC Control", "FILE"}, "AFC Control"},
                {{"test", "Continuous TX", "FILE"}, "Continuous TX"},
                {{"test", "Temperature ADC", "FILE"}, "Temperature ADC"},
                {{"test", "Continuous RX", "FILE"}, "Continuous RX"},
                {{"test", "Dpch TX", "FILE"}, "Dpch TX"},
                {{"test", "Rssi", "FILE"}, "Rssi"},
                {{"op", "ubin-enter", "FILE"}, "AFC Control"},
                {{"op", "ubin-leave", "FILE"}, "AFC Control"},
                {{"op", "reg-read", "FILE"}, "Baseband Register"},
                {{"op", "reg-write", "FILE"}, "Baseband Register"},
                {{"op", "stop-tx", "FILE"}, "Continuous TX"},
                {{"op", "stop-rx", "FILE"}, "Continuous RX"},
                {{"stop"}}}});
}

TEST(CoreToolFaultTest, MultiRat)
{
    SweepCore({"quil-mmrf-core", "mmrf", kWcdmaRequest,
               {{{"test", "Cmr", "FILE"}, "Cmr"},
                {{"test", "Tas", "FILE"}, "Tas"},
                {{"op", "tas-info", "FILE"}, "Tas"},
                {{"op", "mipi-read", "FILE"}, "Mipi"},
                {{"op", "mipi-write", "FILE"}, "Mipi"}}});
}

// The LTE transmit tests and the report operations of V0 to V5 tell a failure by its code only:
// the tool names the call that failed.
TEST(CoreToolFaultTest, Lte)
{
    SweepCore({"quil-lte-core", "lte-ca-v2", kWcdmaRequest,
               {{{"test", "Single Tone TX", "FILE"}, "Single Tone TX"},
                {{"test", "PUSCH TX", "FILE"}, "PUSCH TX"},
                {{"test", "PUCCH TX", "FILE"}, "PUCCH TX"},
                {{"test", "PRACH TX", "FILE"}, "PRACH TX"},
                {{"test", "SRS TX", "FILE"}, "SRS TX"},
                {{"op", "fetch-report", "FILE"}, "RSRP RSRQ RX"},
                {{"op", "fetch-forced-report", "FILE"}, "RSRP RSRQ RX"},
                {{"op", "reset-counter", "FILE"}},
                {{"op", "second-path", "FILE"}},
                {{"op", "pd", "FILE"}, "Single Tone TX"},
                {{"stop"}}}});
    SweepCore({"quil-lte-core", "lte-band", kWcdmaRequest,
               {{{"test", "Single Tone TX", "FILE"}, "Single Tone TX"}, {{"test", "PRACH TX", "FILE"}, "PRACH TX"}}});
    SweepCore({"quil-lte-core", "lte-ca-v5", kWcdmaRequest,
               {{{"test", "SRS TX", "FILE"}, "SRS TX"}, {{"op", "rssi-search", "FILE"}, "RSSI"}}});
}

// The older generations of the handsets take the older commands.
TEST(CoreToolFaultTest, OlderGenerations)
{
    SweepCore({"quil-gsm-core", "gsm-rf-older", kWcdmaRequest,
               {{{"test", "AFC Control", "FILE"}, "AFC Control"},
                {{"test", "Continuous TX", "FILE"}, "Continuous TX"},
                {{"test", "Multi-Slot TX", "FILE"}, "Multi-Slot TX"},
                {{"test", "TX Level", "FILE"}, "TX Level"},
                {{"test", "Continuous RX", "FILE"}, "Continuous RX"},
                {{"test", "PM", "FILE"}, "PM"}}});
    SweepCore({"quil-c2k-core", "c2k-older", kWcdmaRequest,
               {{{"test", "AFC Control", "FILE"}, "AFC Control"},
                {{"test", "RX", "FILE"}, "RX"},
                {{"test", "TX", "FILE"}, "TX"},
                {{"test", "Temperature ADC", "FILE"}, "Temperature ADC"},
                {{"op", "ubin-enter", "FILE"}, "AFC Control"},
                {{"op", "stop-tx", "FILE"}, "TX"},
                {{"op", "fhc", "FILE"}, "FHC"}}});
    SweepCore({"quil-tdscdma-core", "tdscdma-l1", kWcdmaRequest,
               {{{"test", "Temperature ADC", "FILE"}, "Temperature ADC"},
                {{"test", "Rssi", "FILE"}, "Rssi"},
                {{"op", "ubin-enter", "FILE"}, "AFC Control"}}});
    SweepCore({"quil-mmrf-core", "mmrf-older", kWcdmaRequest,
               {{{"test", "Cmr", "FILE"}, "Cmr"}, {{"op", "tas-info", "FILE"}, "Tas"}}});
}

// A failed capability, support or version query in place of the handset's answer.
TEST(CoreToolFaultTest, AFailedQueryIsNoAnswerOfTheHandset)
{
    struct SCase {
        const char* program;
        const char* profile;
        const char* fault;
        QStringList args;
    };
    const SCase cases[] = {
        {"quil-wcdma-core", "wcdma-interface2", "QUIL_3Grf_QueryCapability_r=5", {"version"}},
        {"quil-wcdma-core", "wcdma-interface2", "QUIL_3Grf_QueryCapability_r=5", {"pages"}},
        {"quil-wcdma-core", "wcdma-interface2", "QUIL_3Grf_QueryCapability_r=5", {"model", "RSSI"}},
        {"quil-wcdma-core", "wcdma-interface2", "QUIL_3Grf_QueryCapability_r=5", {"op", "ubin-enter", "FILE"}},
        {"quil-nr-core", "nr-v7", "QuilCore_IsFunctionSupported=5", {"version"}},
        {"quil-nr-core", "nr-v7", "QuilCore_IsFunctionSupported=5", {"pages"}},
        {"quil-c2k-core", "c2k", "QUIL_C2K_GetCapabilityStructVersion=5", {"version"}},
        {"quil-c2k-core", "c2k", "QUIL_C2K_GetCapabilityStructVersion=5", {"pages"}},
        {"quil-c2k-core", "c2k", "QUIL_C2K_GetCapabilityStructVersion=5", {"op", "ubin-enter", "FILE"}},
        {"quil-gsm-core", "gsm-rf", "QUIL_Rf_QueryMSCapabilityEx2_r=5", {"pages"}},
        {"quil-tdscdma-core", "tdscdma-rf", "QuilCore_IsFunctionSupported=5", {"pages"}},
        {"quil-mmrf-core", "mmrf", "QUIL_MMRf_GetRfCapability_r=5", {"pages"}},
    };
    for (const SCase& c : cases) {
        CProgramRun run(QLatin1String(c.program));
        const QString request = run.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(kWcdmaRequest));
        const QString profile = Profile(c.profile);
        QStringList args{QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal")};
        for (const QString& arg : c.args)
            args << (arg == QLatin1String("FILE") ? request : arg);
        SCOPED_TRACE(std::string(c.program) + " " + c.fault + " " + c.args.join(QLatin1Char(' ')).toStdString());
        if (*c.fault != '\0')
            run.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QLatin1String(c.fault));
        EXPECT_EQ(run.Run(args), 1) << run.Output().toStdString() << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 1\nmessage "))) << run.Output().toStdString();
        // The query is named by the call that failed: a support probe as the probe, with the
        // function it asked about.
        EXPECT_TRUE(run.Output().contains(QRegularExpression(QString::fromUtf8("message A query failed: \\w+ failed: [15]|"
                                                                               "message A query failed: \\w+\\(\\w+\\) failed: [15]"))))
            << run.Output().toStdString();
        const QString failedCall = QString::fromLatin1(c.fault).section(QLatin1Char('='), 0, 0);
        if (!failedCall.isEmpty())
            EXPECT_TRUE(run.Output().contains(QString::fromUtf8("message A query failed: ") + failedCall))
                << run.Output().toStdString();
        // Nothing is driven on a guess: the journal holds queries only.
        for (const char* sent : {"SetUbin", "TxOn", "RxOn"})
            EXPECT_FALSE(run.Output().contains(QLatin1String(sent))) << run.Output().toStdString();
    }
    // A profile naming a feature the target cannot read is refused as it loads, before anything
    // is asked or driven, with the file, section and key.
    for (const QStringList& words : {QStringList{"version"}, QStringList{"pages"}, QStringList{"op", "ubin-enter", "FILE"}}) {
        CProgramRun run(QString::fromUtf8("quil-wcdma-core"));
        const QString request = run.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(kWcdmaRequest));
        const QString profile = run.WriteFile(QString::fromUtf8("unreadable.ini"),
                                              QString::fromUtf8("[Capability.WCDMA]\nFeatures = NoSuchFeature\n"));
        QStringList args{QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal")};
        for (const QString& arg : words)
            args << (arg == QLatin1String("FILE") ? request : arg);
        SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(run.Run(args), 2) << run.Output().toStdString() << run.ErrorOutput().toStdString();
        const QString said = run.Output() + run.ErrorOutput();
        EXPECT_TRUE(said.contains(profile + ": [Capability.WCDMA] Features names an unknown feature 'NoSuchFeature'"))
            << said.toStdString();
        EXPECT_FALSE(run.Output().contains(QLatin1String("code "))) << run.Output().toStdString();
    }
}

}  // namespace
