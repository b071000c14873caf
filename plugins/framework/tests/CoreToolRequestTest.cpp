// How the RF console tools build a page's request: from the connected handset's model of the
// page, with only the values taken from the request file. What the file leaves out is what a
// fresh page shows; what it gives is held to the handset's page, whatever the file says of
// limits or entries, and a refusal names the member, the value and the rule, with nothing sent.
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ProfilePath(const char* name)
{
    return quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(name) + QStringLiteral(".ini");
}

QStringList JournalLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The functions `model PAGE` calls: all a refused test may call before it refuses.
QSet<QString> ModelQueries(const char* program, const char* profile, const char* page)
{
    CProgramRun run{QString::fromUtf8(program)};
    run.KeepStateInMemory();
    run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), run.Path(QStringLiteral("calls.log")));
    run.Run({QStringLiteral("--profile"), ProfilePath(profile), QStringLiteral("model"), QLatin1String(page)});
    QSet<QString> functions;
    for (const QString& line : JournalLines(run.Path(QStringLiteral("calls.log"))))
        functions.insert(line.section(QLatin1Char(' '), 0, 0));
    return functions;
}

// A request file given to a tool's `test PAGE`: taken (exit 0, the handset receives `sent`) or
// refused (exit 2 naming the file and `refusal`, nothing printed, no call beyond those of
// `model PAGE`).
struct SRequestCase {
    const char* what;
    const char* program;
    const char* profile;
    const char* page;
    QByteArray request;
    const char* refusal;  // what stderr names; nullptr: taken
    const char* sent;     // a call the handset receives when taken
};

template <typename Cases>
void ExpectRequestCases(const Cases& cases)
{
    // The calls of `model PAGE`, once per page: all a refused test may call before it refuses.
    QHash<QString, QSet<QString>> asked;
    for (const SRequestCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run{QString::fromUtf8(c.program)};
        run.KeepStateInMemory();
        const QString journal = run.Path(QStringLiteral("calls.log"));
        run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
        const QString file = run.WriteFile(QStringLiteral("request.json"), QString::fromUtf8(c.request));
        const int exit = run.Run({QStringLiteral("--profile"), ProfilePath(c.profile), QStringLiteral("test"), QLatin1String(c.page), file});
        const QStringList calls = JournalLines(journal);
        if (c.refusal == nullptr) {
            EXPECT_EQ(exit, 0) << run.ErrorOutput().toStdString();
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&c](const QString& call) { return call.startsWith(QLatin1String(c.sent)); }))
                << calls.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_EQ(exit, 2);
        EXPECT_TRUE(run.ErrorOutput().contains(QStringLiteral("the request %1 is refused: ").arg(file) + QString::fromUtf8(c.refusal)))
            << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.Output().isEmpty()) << run.Output().toStdString();
        const QString key = QStringLiteral("%1 %2 %3").arg(QLatin1String(c.program), QLatin1String(c.profile), QLatin1String(c.page));
        if (!asked.contains(key))
            asked.insert(key, ModelQueries(c.program, c.profile, c.page));
        for (const QString& call : calls)
            EXPECT_TRUE(asked.value(key).contains(call.section(QLatin1Char(' '), 0, 0))) << "sent: " << call.toStdString();
    }
}

// A request of member values alone, or the empty request, as a new user writes one.
TEST(CoreToolRequestTest, ARequestIsTheHandsetsPageWithTheFilesValuesHeldToIt)
{
    const QByteArray count = R"({"cmdIf":{"request":{"group1":{"memberValue":{"count":"%1"}}}}})";
    const auto counted = [&count](const char* value) { return QString::fromUtf8(count).arg(QLatin1String(value)).toUtf8(); };
    const SRequestCase cases[] = {
        {"a count past its limits", "quil-lte-core", "lte-band", "Temperature ADC", counted("99999"),
         "the value \"99999\" of cmdIf.request.group1.memberValue.count is outside its limits 0 to 65535", nullptr},
        {"a count at its maximum", "quil-lte-core", "lte-band", "Temperature ADC", counted("65535"), nullptr,
         "QuilCore_LTE_MeasureTadc 0 md=0;count=65535"},
        {"a word for a count", "quil-lte-core", "lte-band", "Temperature ADC", counted("abc"),
         "the value \"abc\" of cmdIf.request.group1.memberValue.count is not a whole number", nullptr},
        {"a count named twice", "quil-lte-core", "lte-band", "Temperature ADC",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"count":"65535","count":"65536"}}}}})",
         "the key \"count\" is repeated in cmdIf.request.group1.memberValue", nullptr},
        {"the file's own limits widened past the handset's", "quil-lte-core", "lte-band", "Temperature ADC",
         R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberList":["count"],"memberProperty":{"count":{"defaultSupport":1,)"
         R"("trait":{"dataType":"range","defaultValue":"10","value":{"min":0,"max":99999999}}}},"memberValue":{"count":"99999"}}}}})",
         "the value \"99999\" of cmdIf.request.group1.memberValue.count is outside its limits 0 to 65535", nullptr},
        {"an escaped NUL inside the value", "quil-lte-core", "lte-band", "Temperature ADC", counted("1\\u00002"),
         "the value \"1\\u00002\" of cmdIf.request.group1.memberValue.count is not a whole number", nullptr},
        {"a member the handset's page has not", "quil-lte-core", "lte-band", "Temperature ADC",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"counts":"5"}}}}})",
         "cmdIf.request.group1.memberValue.counts is no member of the page's model on this handset", nullptr},
        {"a band the RSSI page does not offer", "quil-lte-core", "lte-band", "RSSI",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"99"}}}}})",
         "the value \"99\" of cmdIf.request.group1.memberValue.band is none of the entries it offers (1, 3, 7, 20)", nullptr},
        {"a C2K channel past its band's limits", "quil-c2k-core", "c2k-chip3", "CC2kRxDockWidgetV3",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"channelNumber":"99999"}}}}})",
         "the value \"99999\" of cmdIf.request.group1.memberValue.channelNumber is outside its limits 0 to 65535 (those of band \"0\")",
         nullptr},
        {"a WCDMA band the AFC page does not offer", "quil-wcdma-core", "wcdma-rf", "AFC Control",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"99"}}}}})",
         "the value \"99\" of cmdIf.request.group1.memberValue.band is none of the entries it offers (1, 2, 5, 8)", nullptr},
        {"an LTE V7 RSSI path search where its list offers none", "quil-lte-core", "lte-v7", "RSSI",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"path1MainSearch":"NoSuchEntry"}}}}})",
         "the value \"NoSuchEntry\" of cmdIf.request.group1.memberValue.path1MainSearch is none of the entries it offers", nullptr},
        {"an NR V7 RSSI path search where its list offers none", "quil-nr-core", "nr-v7", "CNrRssiDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"path1DivSearch":"NoSuchEntry"}}}}})",
         "the value \"NoSuchEntry\" of cmdIf.request.group1.memberValue.path1DivSearch is none of the entries it offers", nullptr},
        // A box the window hides sends what it holds, not a value of the file.
        {"a value for a box the page hides", "quil-lte-core", "lte-v7", "AFC Control",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"duplexMode":"TDD"}}}}})",
         "the value \"TDD\" of cmdIf.request.group1.memberValue.duplexMode is for a box the page hides on this handset (its model does not support it)",
         nullptr},
        {"a misspelt memberValue", "quil-lte-core", "lte-band", "Temperature ADC",
         R"({"cmdIf":{"request":{"group1":{"MemberValue":{"count":"5"}}}}})",
         "cmdIf.request.group1.MemberValue is no part of a page model", nullptr},
        // The empty request is a fresh page's Start (the V7 AFC frequency in the record's 100 kHz).
        {"the empty request, LTE AFC Control", "quil-lte-core", "lte-v7", "AFC Control", R"({"cmdIf":{},"calDataIf":{}})", nullptr,
         "QuilCore_LTE_AfcControlTest 0 md=0;req=01012c4c0000d80e01000018"},
        {"the empty request, WCDMA AFC Control", "quil-wcdma-core", "wcdma-rf", "AFC Control", R"({"cmdIf":{},"calDataIf":{}})", nullptr,
         "QuilCore_WCDMA_SetCapId 0 md=0;ord=8080;cap=40"},
    };
    ExpectRequestCases(cases);
}

// A value the window would not take with the request's other values in place is refused with its
// path and the window's reason, nothing sent: an entry of a box the page disables, a box its stack
// hides or its model does not support, a part no model holds. The same box is taken where the request's choices enable or show
// it, and a decimal is rounded to its box's decimals before its limits judge it, as the box does.
TEST(CoreToolRequestTest, AValueTheWindowWouldNotTakeIsRefusedWithItsReason)
{
    const auto tadc = [](const char* group) {
        return QByteArray(R"({"cmdIf":{"request":{"group1":)") + group + "}}}";
    };
    const SRequestCase cases[] = {
        {"a second carrier's band while one carrier is chosen", "quil-lte-core", "lte-v7", "CLtePuschTxDockWidgetV7",
         R"({"cmdIf":{"request":{"group3":{"memberValue":{"band":"3"}}}}})",
         "the value \"3\" of cmdIf.request.group3.memberValue.band is for a box the page disables while txCCNum is \"1\" (its box is disabled)",
         nullptr},
        {"the same band once two carriers are chosen", "quil-lte-core", "lte-v7", "CLtePuschTxDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"txCCNum":"2"}},"group3":{"memberValue":{"band":"3"}}}}})", nullptr,
         "QuilCore_LTE_StartPuschTxV5 0 md=0;req=02"},
        {"a carrier band of Continuous RX V5 with no carrier", "quil-lte-core", "lte-ca-v5", "CLteContRxDockWidgetV5",
         R"({"cmdIf":{"request":{"group3":{"memberValue":{"bandC1":"41"}}}}})",
         "the value \"41\" of cmdIf.request.group3.memberValue.bandC1 is for a box the page disables while txCcNum is \"0\"", nullptr},
        {"a second carrier's MIMO type of Continuous RX V5", "quil-lte-core", "lte-ca-v5", "CLteContRxDockWidgetV5",
         R"({"cmdIf":{"request":{"group4":{"memberValue":{"mimoTypeC2":"4 X 4"}}}}})",
         "the value \"4 X 4\" of cmdIf.request.group4.memberValue.mimoTypeC2 is for a box the page disables", nullptr},
        {"an NR PUSCH second carrier's band", "quil-nr-core", "nr-v7", "CNrPuschTxNormalDockWidgetV7",
         R"({"cmdIf":{"request":{"group2":{"memberValue":{"band":"n78"}}}}})",
         "the value \"n78\" of cmdIf.request.group2.memberValue.band is for a box the page disables while ulCCNum is \"1\"", nullptr},
        {"a WCDMA eLNA bypass where the band offers none", "quil-wcdma-core", "wcdma-dpd-v5", "CWcdmaRssiDockWidgetV5",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"eLnaModeD":"Bypass"}}}}})",
         "the value \"Bypass\" of cmdIf.request.group1.memberValue.eLnaModeD is for a box the page disables while band, antenna are \"1,Both\"",
         nullptr},
        // A box the handset's model does not support shows what its form made it, not the model's
        // default, which is no more taken there than another value.
        {"a WCDMA eLNA bypass on a handset without eLNA", "quil-wcdma-core", "wcdma-rf", "CWcdmaRssiDockWidgetV5",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"eLnaModeM":"No Bypass"}}}}})",
         "the value \"No Bypass\" of cmdIf.request.group1.memberValue.eLnaModeM is for a box the page hides on this handset (its model does not support it)",
         nullptr},
        {"a C2K TX sweep step on a handset without the sweep", "quil-c2k-core", "c2k-chip3", "CC2kTxDockWidgetV3",
         R"({"cmdIf":{"request":{"group2":{"memberValue":{"step":"1.00"}}}}})",
         "the value \"1.00\" of cmdIf.request.group2.memberValue.step is for a box the page hides on this handset (its model does not support it)",
         nullptr},
        // What a disabled list offers keeps out nothing a person could choose there.
        {"an NR RSSI calibration type the page disables", "quil-nr-core", "nr-v7", "CNrRssiDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"calType":"Partial-On Path1"}}}}})",
         "the value \"Partial-On Path1\" of cmdIf.request.group1.memberValue.calType is for a box the page disables", nullptr},
        {"an NR RSSI search gain of a disabled list that offers none", "quil-nr-core", "nr-v7", "CNrRssiDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"path1MainSearch":"g0"}}}}})",
         "the value \"g0\" of cmdIf.request.group1.memberValue.path1MainSearch is for a box the page disables", nullptr},
        // The forced mode's box shows the forced route's page while ticked (the form's "stack
        // follows check box" rule), the route calculator's while not.
        {"a forced band while the forced mode is off", "quil-lte-core", "lte-ca-v2", "CLteContRxDockWidgetV2",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"3"}}}}})",
         "the value \"3\" of cmdIf.request.group1.memberValue.band is for a box the page hides while forcedMode is \"false\" (its box is hidden: it shows with \"true\")",
         nullptr},
        {"the forced band once the forced mode is ticked", "quil-lte-core", "lte-ca-v2", "CLteContRxDockWidgetV2",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"forcedMode":"true","band":"3"}}}}})", nullptr,
         "QuilCore_LTE_StartContRxV2 0 md=0;req=01000000"},
        {"a BB backoff on the stack page another power mode shows", "quil-lte-core", "lte-band", "CLtePuschTxDockWidget",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"bbBackoff":"5.5"}}}}})",
         "the value \"5.5\" of cmdIf.request.group1.memberValue.bbBackoff is for a box the page hides while txPowerMode is \"Mode 0\" (its box is hidden",
         nullptr},
        {"the BB backoff once its power mode shows it", "quil-lte-core", "lte-band", "CLtePuschTxDockWidget",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"txPowerMode":"Mode 1","bbBackoff":"5.5"}}}}})", nullptr, "QuilCore_LTE_StartPuschTx"},
        {"the second AFC DAC while AFC1 is selected", "quil-lte-core", "lte-band", "CLteAfcDockWidget",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"afcdac2":"1234"}}}}})",
         "the value \"1234\" of cmdIf.request.group1.memberValue.afcdac2 is for a box the page disables while afcSelect is \"AFC1\"", nullptr},
        {"the second AFC DAC once AFC2 is selected", "quil-lte-core", "lte-band", "CLteAfcDockWidget",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"afcSelect":"AFC2","afcdac2":"1234"}}}}})", nullptr,
         "QuilCore_LTE_AfcControlTest 0 md=0;req=01012c4c0000d204"},
        // A table's row the page turns off is judged as a box it disables: the secondary
        // carrier's frequencies of LTE RSSI V1 while CA is off.
        {"a secondary carrier's frequency cell while CA is off", "quil-lte-core", "lte-ca", "CLteRssiDockWidgetV1",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"enableCA":"false"}},"group5":{"memberValue":{"dlFreq":["18100"]}}}}})",
         "the value \"18100\" of cmdIf.request.group5.memberValue.dlFreq[0] is for a cell the page disables while enableCA is \"false\" "
         "(its row is disabled): a person cannot set it",
         nullptr},
        {"the cell as the page shows it there", "quil-lte-core", "lte-ca", "CLteRssiDockWidgetV1",
         R"({"cmdIf":{"request":{"group5":{"memberValue":{"dlFreq":["18425"]}}}}})", nullptr, "QuilCore_LTE_StartRssi 0 md=0;req=0101"},
        {"the same cell once CA is on", "quil-lte-core", "lte-ca", "CLteRssiDockWidgetV1",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"enableCA":"true"}},"group5":{"memberValue":{"dlFreq":["18100"]}}}}})", nullptr,
         "QuilCore_LTE_StartRssiCaMode 0 md=0;req=0100010098530000"},
        {"a second tone bandwidth in the normal PA mode", "quil-lte-core", "lte-ca-v5", "CLteSingleToneTxDockWidgetV5",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"txBw1":"50 RB"}}}}})",
         "the value \"50 RB\" of cmdIf.request.group1.memberValue.txBw1 is for a box the page disables while routePathType is \"Normal\"",
         nullptr},
        {"Sync-Free on a handset without it", "quil-nr-core", "nr-v7", "CNrRsrpNormalDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"syncFreeEnable":"true"}}}}})",
         "the value \"true\" of cmdIf.request.group1.memberValue.syncFreeEnable is for a box the page disables (its box is disabled)", nullptr},
        {"Sync-Free of the forced page on world-mode", "quil-nr-core", "world-mode", "CNrRsrpForceDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"syncFreeEnable":"true"}}}}})",
         "the value \"true\" of cmdIf.request.group1.memberValue.syncFreeEnable is for a box the page disables", nullptr},
        // A TX power of one decimal: the box holds 127.9 and -128.0 (0x7fe6 and 0x8000 in 1/256 dB).
        {"a TX power a hundredth past its maximum", "quil-nr-core", "nr-v7", "CNrPuschTxForcedDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"txPowerValue":"127.94"}}}}})", nullptr,
         "QuilCore_NR_StartPuschTx 0 md=0;req=010000000100010030c11d000000000088130000000001000000000002000000e67f0000"},
        {"a TX power a hundredth below its minimum", "quil-nr-core", "nr-v7", "CNrPuschTxForcedDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"txPowerValue":"-128.04"}}}}})", nullptr,
         "QuilCore_NR_StartPuschTx 0 md=0;req=010000000100010030c11d00000000008813000000000100000000000200000000800000"},
        {"a TX power that rounds past its maximum", "quil-nr-core", "nr-v7", "CNrPuschTxForcedDockWidgetV7",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"txPowerValue":"127.96"}}}}})",
         "the value \"127.96\" of cmdIf.request.group1.memberValue.txPowerValue is outside its limits -128 to 127.9", nullptr},
        // An RF gain's record ends at 1023.96875 (1/32 dB in 16 bits): its box's end, taken as
        // the window takes it, and refused past it with that end.
        {"an RF gain at its record's largest word", "quil-lte-core", "lte-ca-v5", "CLteContRxDockWidgetV5",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"forcedMode":"true"}},"group5":{"memberValue":{"rfGainP0M":"1023.96875"}}}}})",
         nullptr, "QuilCore_LTE_StartContRxV5 0 md=0;req="},
        {"an RF gain past its record's largest word", "quil-lte-core", "lte-ca-v5", "CLteContRxDockWidgetV5",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"forcedMode":"true"}},"group5":{"memberValue":{"rfGainP0M":"1023.97"}}}}})",
         "the value \"1023.97\" of cmdIf.request.group5.memberValue.rfGainP0M is outside its limits -1024 to 1023.96875", nullptr},
        // Parts no model part of the page holds: what they carry would be dropped.
        {"a value inside a member's property", "quil-lte-core", "lte-band", "Temperature ADC",
         tadc(R"({"memberProperty":{"count":{"memberValue":"5"}}})"),
         "cmdIf.request.group1.memberProperty.count.memberValue is no part of the page's model on this handset (its parts there: caption, ",
         nullptr},
        {"a value beside a member's trait", "quil-lte-core", "lte-band", "Temperature ADC", tadc(R"({"memberProperty":{"count":{"value":"5"}}})"),
         "cmdIf.request.group1.memberProperty.count.value is no part of the page's model on this handset", nullptr},
        {"a member property the page has not", "quil-lte-core", "lte-band", "Temperature ADC", tadc(R"({"memberProperty":{"cnt":{}}})"),
         "cmdIf.request.group1.memberProperty.cnt is no member of the page's model on this handset (its members there: count)", nullptr},
        {"instances on a page without them", "quil-lte-core", "lte-band", "Temperature ADC", tadc(R"({"instanceProperty":{"count":"5"}})"),
         "cmdIf.request.group1.instanceProperty is no part of the page's model on this handset", nullptr},
        {"a misspelt interface beside a good one", "quil-lte-core", "lte-band", "Temperature ADC",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"count":"5"}}}},"cmdIff":{"request":{}}})",
         "cmdIff is no part of the page's model on this handset (its parts there: calDataIf, cmdIf, modelName, modelVersion)", nullptr},
        {"a short calibration interface beside a good one", "quil-lte-core", "lte-band", "Temperature ADC",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"count":"5"}}}},"calData":{}})", "calData is no part of the page's model on this handset",
         nullptr},
    };
    ExpectRequestCases(cases);
}

// A person who names a value gets that value, whatever a fresh page shows: on Continuous RX V5 the
// forced route's choices give the calibration type another entry, and "Partial-On Path 0" (what a
// fresh page shows) still measures path 0 alone (singlePath 1, pathIndex 0), as the window sends
// it set in the same order. A table's row of another shape than the page's is refused with its
// path and the shape: one text for the RSSI page's row of frequencies, more cells than its
// columns, more cells than the channel count whose columns the page offers (LTE's and WCDMA's
// first RSSI pages); a list of one cell is sent, and as many cells as the count.
TEST(CoreToolRequestTest, EachValueIsTakenAsGivenAndOfTheShapeThePageGivesIt)
{
    const QByteArray forced = R"({"cmdIf":{"request":{"group1":{"memberValue":{"forcedMode":"true","band":"41",)"
                              R"("routeType":"(Band 41) Type 2","route":"500","calType":"%1","freq":"25930"}}}}})";
    const auto calType = [&forced](const char* type) { return QString::fromUtf8(forced).arg(QLatin1String(type)).toUtf8(); };
    const auto rssi = [](const QByteArray& row) {
        return QByteArray(R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"3","channelNumber":"1"}},"group2":{"memberValue":{"dlFrequency":)") +
               row + "}}}}}";
    };
    QByteArray manyCells = "[";
    for (int i = 0; i < 10000; ++i)
        manyCells += i == 0 ? "\"18683\"" : ",\"18683\"";
    manyCells += "]";
    const SRequestCase cases[] = {
        {"path 0 as a fresh page shows it, after the forced route's choices", "quil-lte-core", "lte-ca-v5", "Continuous RX",
         calType("Partial-On Path 0"), nullptr, "QuilCore_LTE_StartContRxV5 0 md=0;req=0100000000000000f40101000101"},
        {"path 1 after the same choices", "quil-lte-core", "lte-ca-v5", "Continuous RX", calType("Partial-On Path 1"), nullptr,
         "QuilCore_LTE_StartContRxV5 0 md=0;req=0100000000000000f40101010101"},
        {"one text for the row of frequencies", "quil-lte-core", "lte-band", "CLteRssiDockWidget", rssi(R"("18682")"),
         "the value \"18682\" of cmdIf.request.group2.memberValue.dlFrequency is one text, where the page shows a table row of 36 cells", nullptr},
        {"more cells than the table's columns", "quil-lte-core", "lte-band", "CLteRssiDockWidget", rssi(manyCells),
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 10000 cells, more than the 36 columns of the page's table", nullptr},
        {"a row of one cell", "quil-lte-core", "lte-band", "CLteRssiDockWidget", rssi(R"(["18683"])"), nullptr,
         "QuilCore_LTE_StartRssi 0 md=0;req=01030100fb48"},
        {"more cells than the channel count, whose columns the page turns off", "quil-lte-core", "lte-band", "CLteRssiDockWidget",
         rssi(R"(["18683","18700"])"),
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 2 cells, where the page offers 1: "
         "cmdIf.request.group1.memberValue.channelNumber is 1 (the cells past it are disabled and never sent)",
         nullptr},
        {"more cells than WCDMA RSSI's channel count", "quil-wcdma-core", "wcdma-dpd-v2", "CWcdmaRssiDockWidget",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"channelNumber":"1"}},"group2":{"memberValue":{"dlFrequency":["10700","10710"]}}}}})",
         "the value of cmdIf.request.group2.memberValue.dlFrequency has 2 cells, where the page offers 1: "
         "cmdIf.request.group1.memberValue.channelNumber is 1 (the cells past it are disabled and never sent)",
         nullptr},
        {"two cells for a channel count of two", "quil-lte-core", "lte-band", "CLteRssiDockWidget",
         R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"3","channelNumber":"2"}},"group2":{"memberValue":{"dlFrequency":["18683","18700"]}}}}})",
         nullptr, "QuilCore_LTE_StartRssi 0 md=0;req=01030200fb480c49"},
    };
    ExpectRequestCases(cases);
}

// A request file that cannot be read says why; a models folder that names nothing is refused, and
// one that holds no model is told.
TEST(CoreToolRequestTest, AFileOrFolderThatCannotServeSaysWhy)
{
    CProgramRun files(QStringLiteral("quil-lte-core"));
    const QString request = files.WriteFile(QStringLiteral("request.json"), QStringLiteral(R"({"cmdIf":{}})"));
    const QString unreadable = files.WriteFile(QStringLiteral("locked.json"), QStringLiteral(R"({"cmdIf":{}})"));
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    const bool asRoot = QFile(unreadable).open(QIODevice::ReadOnly);
    QDir().mkpath(files.Path(QStringLiteral("empty")));
    struct SCase {
        const char* what;
        QStringList args;
        int exit;
        QString said;
    };
    const QString missing = files.Path(QStringLiteral("missing.json"));
    const QList<SCase> cases = {
        {"a missing request", {QStringLiteral("test"), QStringLiteral("AFC Control"), missing}, 2,
         QStringLiteral("cannot read %1: No such file or directory").arg(missing)},
        {"an unreadable request", {QStringLiteral("test"), QStringLiteral("AFC Control"), unreadable}, 2,
         QStringLiteral("cannot read %1: Permission denied").arg(unreadable)},
        {"a models folder that is not there",
         {QStringLiteral("--models"), files.Path(QStringLiteral("nothing")), QStringLiteral("test"), QStringLiteral("AFC Control"), request}, 2,
         QStringLiteral("the models folder \"%1\" is refused: there is no such folder").arg(files.Path(QStringLiteral("nothing")))},
        {"a models folder that is a file", {QStringLiteral("--models"), request, QStringLiteral("model"), QStringLiteral("AFC Control")}, 2,
         QStringLiteral("the models folder \"%1\" is refused: it is not a folder").arg(request)},
        {"a models folder named empty", {QStringLiteral("--models="), QStringLiteral("model"), QStringLiteral("AFC Control")}, 2,
         QStringLiteral("the models folder \"\" is refused: it names no folder")},
        {"a models folder without a model",
         {QStringLiteral("--models"), files.Path(QStringLiteral("empty")), QStringLiteral("model"), QStringLiteral("AFC Control")}, 0,
         QStringLiteral("warning: the models folder \"%1\" holds no page model (*.json)").arg(files.Path(QStringLiteral("empty")))},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (asRoot && c.said.contains(QLatin1String("Permission denied")))
            continue;
        CProgramRun run(QStringLiteral("quil-lte-core"));
        const QStringList args = QStringList{QStringLiteral("--profile"), ProfilePath("lte-v7")} + c.args;
        EXPECT_EQ(run.Run(args), c.exit) << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains(c.said)) << run.ErrorOutput().toStdString();
    }
}

}  // namespace
