// What the connected target and the testers offer for calibration: roots, items, options and
// methods per capability, the testers, the connections, and the switching through modems and
// modem images with the category rows it writes.
#include <QSignalSpy>

#include "testsupport/CalFlowFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

const SAllItemByRoot* FindRoot(const QVector<SAllItemByRoot>& roots, const QString& name)
{
    for (const SAllItemByRoot& root : roots)
        if (root.m_rootName == name)
            return &root;
    return nullptr;
}

QStringList Names(const QVector<SAllItemByRoot>& roots)
{
    QStringList names;
    for (const SAllItemByRoot& root : roots)
        names << root.m_rootName;
    return names;
}

QStringList Items(const SAllItemByRoot* root)
{
    QStringList names;
    if (root != nullptr)
        for (const SCalItemNodeInfo& item : root->m_items)
            names << item.m_name;
    return names;
}

// "parent>option" per offered option.
QStringList Options(const SAllItemByRoot* root)
{
    QStringList names;
    if (root != nullptr)
        for (const SOptionNodeInfo& option : root->m_options)
            names << option.m_parents.join('/') + ">" + option.m_name;
    return names;
}

class CalItemCollectionTest : public CCalFlowTestBase {};

}  // namespace

TEST_F(CalItemCollectionTest, SingleModemTargetOffersItsRatsInOnePass)
{
    ConnectWith();
    CLogCapture log;
    QSignalSpy flow(m_ctrl, &CShareLibCtrl::Signal_FlowStatusUpdate);
    QSignalSpy switched(m_ctrl, &CShareLibCtrl::Signal_SwitchConnectionDone);
    const SCalTestInfo info = m_ctrl->GetInfo();

    EXPECT_TRUE(info.m_isValid);
    EXPECT_TRUE(info.m_isCollected);
    EXPECT_TRUE(info.m_isTargetDbSupported);
    EXPECT_EQ(info.m_connectionNames, QStringList{"MD1"});
    EXPECT_EQ(info.m_message, "");
    ASSERT_EQ(info.m_instruments.size(), 3);
    EXPECT_TRUE(info.m_instruments.at(0).startsWith("QSIM Radio Tester 1  ( Support: GSM |WCDMA |"));
    EXPECT_EQ(info.m_instruments.at(2), "QSIM Custom Tester");
    EXPECT_EQ(switched.size(), 0);
    ASSERT_EQ(flow.size(), 1);
    EXPECT_EQ(flow.at(0).at(0).toString(), "Wait the init flow: collect the calibration and testing items...");
    EXPECT_TRUE(log.Has("InfoCollection type: 0"));

    // The common root first, the crystal root where the first AFC option created it, then the
    // RATs of the modem in collection order.
    EXPECT_EQ(Names(info.m_calRoots), QStringList({"Multi-RAT Common item", "X-tal item", "GSM", "WCDMA", "LTE"}));
    EXPECT_EQ(Names(info.m_testRoots), QStringList({"GSM", "WCDMA", "LTE"}));
    for (const SAllItemByRoot& root : info.m_calRoots + info.m_testRoots)
        EXPECT_TRUE(root.m_hasItems) << root.m_rootName.toStdString();

    EXPECT_EQ(Items(FindRoot(info.m_calRoots, "Multi-RAT Common item")), QStringList{"Temperature ADC"});
    const SAllItemByRoot* xtal = FindRoot(info.m_calRoots, "X-tal item");
    EXPECT_EQ(Items(xtal), QStringList({"AFC", "Co-VLM"}));
    EXPECT_EQ(Options(xtal), QStringList({"AFC>GSM", "AFC>WCDMA", "AFC>LTE"}));
    ASSERT_NE(xtal, nullptr);
    EXPECT_EQ(xtal->m_options.at(0).m_settings, QStringList({"Crystal", "TCVCXO"}));
    EXPECT_EQ(xtal->m_items.at(1).m_settings, QStringList({"GSM", "LTE"}));  // GPS co-clock version reported
    EXPECT_FALSE(info.m_isCoVlmApDbNeeded);

    const SAllItemByRoot* gsm = FindRoot(info.m_calRoots, "GSM");
    EXPECT_EQ(Items(gsm), QStringList({"Path Loss", "W Coefficient", "TX PCL", "TX IQ", "TRX Offset"}));
    EXPECT_EQ(Options(gsm), QStringList({"TX PCL>GMSK", "TX PCL>EPSK", "TX PCL>DC offset Cal.", "TX PCL>TX comp."}));
    EXPECT_EQ(gsm->m_modes, QStringList({"FHC", "Traditional"}));
    const SAllItemByRoot* gsmTest = FindRoot(info.m_testRoots, "GSM");
    EXPECT_EQ(Items(gsmTest), QStringList({"GMSK TX", "EPSK TX", "BER", "TAS TX", "TAS RX"}));
    EXPECT_EQ(gsmTest->m_modes, QStringList({"List Mode", "Traditional"}));

    const SAllItemByRoot* wcdma = FindRoot(info.m_calRoots, "WCDMA");
    EXPECT_EQ(Items(wcdma), QStringList({"Path Loss", "TPC"}));
    EXPECT_EQ(Options(wcdma), QStringList({"Path Loss>RXD Check", "TPC>Sub-band"}));
    EXPECT_EQ(Items(FindRoot(info.m_testRoots, "WCDMA")),
              QStringList({"TX", "BER", "TX on/off test", "HSDPA NSFT", "HSUPA NSFT", "TAS TX", "TAS RX"}));

    const SAllItemByRoot* lte = FindRoot(info.m_calRoots, "LTE");
    EXPECT_EQ(Items(lte), QStringList({"Path Loss", "TPC"}));
    EXPECT_EQ(Options(lte), QStringList({"Path Loss>2-port Enable MainPath", "Path Loss>2-port Enable DivPath",
                                         "TPC>Sub-band"}));
    const SAllItemByRoot* lteTest = FindRoot(info.m_testRoots, "LTE");
    EXPECT_EQ(Items(lteTest), QStringList({"TX", "RX"}));
    EXPECT_EQ(lteTest->m_modes, QStringList({"List Mode", "Traditional"}));
    EXPECT_TRUE(info.m_isTwoPortSupported);

    // The rows the flow reads later.
    EXPECT_EQ(GetRow(ECalLibCategory_Gsm).m_isDbNeeded, 1);
    EXPECT_EQ(GetRow(ECalLibCategory_Wcdma).m_isDbNeeded, 1);
    EXPECT_EQ(GetRow(ECalLibCategory_Lte).m_isDbNeeded, 0);
    EXPECT_EQ(GetRow(ECalLibCategory_MultiRatCommon).m_isDbNeeded, 0);  // the multi-RAT ADC is there
    EXPECT_EQ(m_ctrl->GetLastInfo().m_calRoots.size(), 5);
}

TEST_F(CalItemCollectionTest, OfferFollowsTheCapabilities)
{
    const struct {
        const char* what;
        const char* profile;
        const char* root;  // "cal:<name>" or "test:<name>"
        QStringList items;
        QStringList options;
        QStringList modes;
    } cases[] = {
        {"older GSM target, RF chip 0x1000000C",
         "[Functions]\nUnsupported = QUIL_Rf_QueryMSCapabilityEx3_r\n[Capability.GSM]\nRfId = 0x1000000C\n"
         "Features = EPSK, FHC, NSFT, Tadc\n",
         "cal:GSM", {"Path Loss", "W Coefficient", "TX PCL", "TRX Offset"},
         {"TX PCL>GMSK", "TX PCL>EPSK", "TX PCL>DC offset Cal.", "TX PCL>TX comp."}, {"FHC", "Traditional"}},
        {"older GSM target, RF chip 0x10000006",
         "[Functions]\nUnsupported = QUIL_Rf_QueryMSCapabilityEx3_r\n[Capability.GSM]\nRfId = 0x10000006\n"
         "Features = EPSK, NSFT\n",
         "cal:GSM", {"Path Loss", "W Coefficient", "TX FB DAC", "TX PCL", "TX IQ", "TX slope skew", "TRX Offset"},
         {"TX PCL>GMSK", "TX PCL>EPSK", "TX PCL>DC offset Cal.", "TX PCL>TX comp."}, {"Traditional"}},
        {"GSM with only some calibrations", "[Capability.GSM]\nFeatures = AFC, TxFbDac, TxSlopeSkew\n", "cal:GSM",
         {"TX FB DAC", "TX slope skew"}, {}, {"Traditional"}},
        {"GSM tests without NSFT or TAS", "[Capability.GSM]\nFeatures = FHC\n[Capability.MMRF]\nFeatures = none\n",
         "test:GSM", {}, {}, {"Traditional"}},
        {"older GSM tests without EPSK",
         "[Functions]\nUnsupported = QUIL_Rf_QueryMSCapabilityEx3_r\n[Capability.GSM]\nFeatures = NSFT\n", "test:GSM",
         {"GMSK TX", "BER", "TAS TX", "TAS RX"}, {}, {"Traditional"}},
        {"WCDMA without diversity or NSFT", "[Capability.WCDMA]\nFeatures = Crystal\n", "cal:WCDMA",
         {"Path Loss", "TPC"}, {"TPC>Sub-band"}, {"FHC", "Traditional"}},
        {"WCDMA tests without NSFT or list mode", "[Capability.WCDMA]\nFeatures = Crystal\n", "test:WCDMA",
         {"TX", "BER", "TX on/off test", "TAS TX", "TAS RX"}, {}, {"Traditional"}},
        {"LTE band information version 3", "[Capability.LTE]\nBandInfoVersion = 3\n", "test:LTE", {"TX", "RX"}, {},
         {"List Mode"}},
        {"LTE TAS from word 40", "[Capability.MMRF]\nWord40Rats = LTE, NR\n", "test:LTE",
         {"TX", "RX", "TAS TX", "TAS RX"}, {}, {"List Mode", "Traditional"}},
        {"NR with SRS", "[Modem0]\nRats = GSM, LTE, NR\n[Capability.MMRF]\nFeatures = Offset152, Tas\n", "cal:NR",
         {"Path Loss", "TPC", "SRS"}, {"TPC>Sub-band"}, {"FHC"}},
        {"NR tests", "[Modem0]\nRats = LTE, NR\n", "test:NR", {"TX", "RX", "TAS TX", "TAS RX"}, {}, {"Traditional"}},
        {"TD-SCDMA", "[Modem0]\nRats = GSM, TDSCDMA\n[Capability.TDSCDMA]\nOptionFlags = 0x10\n", "test:TDSCDMA",
         {"TX", "RX", "TAS TX", "TAS RX"}, {}, {"Traditional"}},
        {"TD-SCDMA calibration", "[Modem0]\nRats = GSM, TDSCDMA\n", "cal:TDSCDMA", {"Path Loss", "TPC"},
         {"TPC>Sub-band"}, {"FHC", "Traditional"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        quilsim::Reset();
        CConnectionCtrl::ResetCapabilityCaches();
        ConnectWith(c.profile);
        const SCalTestInfo info = m_ctrl->GetInfo();
        ASSERT_TRUE(info.m_isValid);
        const QString root = QString::fromLatin1(c.root);
        const QString name = root.section(':', 1);
        const SAllItemByRoot* found =
            FindRoot(root.startsWith("cal:") ? info.m_calRoots : info.m_testRoots, name);
        ASSERT_NE(found, nullptr) << Names(info.m_calRoots).join(", ").toStdString();
        EXPECT_EQ(Items(found), c.items);
        EXPECT_EQ(Options(found), c.options);
        EXPECT_EQ(found->m_modes, c.modes);
    }
}

TEST_F(CalItemCollectionTest, TestersOfTheInstrumentLibrary)
{
    ConnectWith("[Testers]\nTester0 = Bench Box\nTester0Rats = GSM, LTE:test\nTester3 = Idle box\nTester3Rats = none\n"
                "Tester16 = Manual bench\n");
    const SCalTestInfo info = m_ctrl->GetInfo();
    // A tester that serves no RAT is not offered; tester 16 always is, by its name alone.
    EXPECT_EQ(info.m_instruments, QStringList({"Bench Box  ( Support: GSM |LTE | )", "Manual bench"}));
}

TEST_F(CalItemCollectionTest, CrystalChoicesAndCoVlmFollowTheTarget)
{
    ConnectWith("[Capability.GSM]\nFeatures = AFC, PathLoss\n[Capability.WCDMA]\nFeatures = RxDiversity\n"
                "[Capability.MMRF]\nGpsCoClockVersion = none\n[Capability.LTE]\nFeatures = Offset68\n");
    const SCalTestInfo info = m_ctrl->GetInfo();
    const SAllItemByRoot* xtal = FindRoot(info.m_calRoots, "X-tal item");
    ASSERT_NE(xtal, nullptr);
    ASSERT_EQ(Options(xtal), QStringList({"AFC>GSM", "AFC>WCDMA", "AFC>LTE"}));
    // Neither GSM nor WCDMA reports a crystal: TCVCXO comes first; LTE always offers the crystal first.
    EXPECT_EQ(xtal->m_options.at(0).m_settings, QStringList({"TCVCXO", "Crystal"}));
    EXPECT_EQ(xtal->m_options.at(1).m_settings, QStringList({"TCVCXO", "Crystal"}));
    EXPECT_EQ(xtal->m_options.at(2).m_settings, QStringList({"Crystal", "TCVCXO"}));
    // Exactly one AFC item however many RATs add options; Co-VLM without a connection choice.
    EXPECT_EQ(Items(xtal), QStringList({"AFC", "Co-VLM"}));
    EXPECT_FALSE(xtal->m_items.at(1).m_hasSetting);
    EXPECT_TRUE(info.m_isCoVlmApDbNeeded);
}

TEST_F(CalItemCollectionTest, TwoImagesAreCollectedOneAfterTheOther)
{
    ConnectWith(kTwoImageProfile);
    CLogCapture log;
    QSignalSpy flow(m_ctrl, &CShareLibCtrl::Signal_FlowStatusUpdate);
    QSignalSpy switched(m_ctrl, &CShareLibCtrl::Signal_SwitchConnectionDone);
    const SCalTestInfo info = m_ctrl->GetInfo();

    ASSERT_TRUE(info.m_isValid);
    EXPECT_EQ(info.m_connectionNames, QStringList({"MD1, SW1", "MD1, SW2"}));
    EXPECT_TRUE(log.Has("GetInfo()  It need to switch MD/MD img to get more calibration info"));
    EXPECT_TRUE(log.Has("GetInfo()  It has already fetched at first round"));
    EXPECT_TRUE(log.Has("GetInfo()  Switch Modem tpye, mdIdx:0, mdTypeIdx 1"));
    EXPECT_TRUE(log.Has("InfoCollection type: 1"));
    EXPECT_TRUE(log.Has("InfoCollection type: 2"));
    ASSERT_EQ(flow.size(), 3);
    EXPECT_EQ(flow.at(1).at(0).toString(), "Wait the init flow: switch to MD1,SW2 for collecting items...");
    EXPECT_EQ(flow.at(2).at(0).toString(), "Wait the init flow: switch back to MD1,SW1...");
    EXPECT_EQ(switched.size(), 2);
    EXPECT_EQ(quilsim::CallCount("QuilConn_SwitchModemType"), 2);
    // Back on the image the target was on, where the rounds expect it.
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1SW1);

    // What the first pass collected is not collected again.
    EXPECT_EQ(Names(info.m_calRoots), QStringList({"Multi-RAT Common item", "X-tal item", "GSM", "WCDMA", "LTE"}));
    EXPECT_EQ(Names(info.m_testRoots), QStringList({"GSM", "WCDMA", "LTE"}));
    EXPECT_EQ(Items(FindRoot(info.m_calRoots, "X-tal item")), QStringList({"AFC", "Co-VLM"}));
    // WCDMA was found on the first image; GSM and LTE keep MD1.
    EXPECT_EQ(GetRow(ECalLibCategory_Wcdma).m_rootConnectionType, ERootConnectionType_MD1SW1);
    EXPECT_EQ(GetRow(ECalLibCategory_Gsm).m_rootConnectionType, ERootConnectionType_MD1);
    EXPECT_EQ(GetRow(ECalLibCategory_Lte).m_rootConnectionType, ERootConnectionType_MD1);
}

TEST_F(CalItemCollectionTest, C2kModemIsCollectedOnItsOwnConnection)
{
    ConnectWith(kC2kThirdModemProfile);
    QSignalSpy switched(m_ctrl, &CShareLibCtrl::Signal_SwitchConnectionDone);
    const SCalTestInfo info = m_ctrl->GetInfo();
    ASSERT_TRUE(info.m_isValid) << info.m_message.toStdString();
    EXPECT_EQ(switched.size(), 3);  // to MD2, then to MD3, then back to MD1
    EXPECT_EQ(quilsim::CallCount("QuilConn_SwitchModem"), 3);
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1);

    const SAllItemByRoot* c2k = FindRoot(info.m_calRoots, "C2K");
    ASSERT_NE(c2k, nullptr) << Names(info.m_calRoots).join(", ").toStdString();
    // Capability structure version 1: no "Tadc"; receive diversity: the diversity path loss.
    EXPECT_EQ(Items(c2k), QStringList({"Main Path Loss", "Diversity Path Loss && Check", "TPC"}));
    EXPECT_EQ(c2k->m_modes, QStringList({"FHC", "Traditional"}));
    // The multi-RAT record, and with it TAS, is not reported on a C2K modem.
    EXPECT_EQ(Items(FindRoot(info.m_testRoots, "C2K")), QStringList({"TX", "FER"}));
    EXPECT_TRUE(Options(FindRoot(info.m_calRoots, "X-tal item")).contains("AFC>C2K"));
    EXPECT_EQ(GetRow(ECalLibCategory_C2k).m_rootConnectionType, ERootConnectionType_MD3);
    // The modem-2 pass is of no usable connection and collects nothing.
    EXPECT_EQ(Names(info.m_calRoots).count("GSM"), 1);
}

TEST_F(CalItemCollectionTest, FailedSwitchEndsTheCollection)
{
    ConnectWith("[Target]\nModems = 3\n");
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QuilConn_SwitchModem=5", &error)) << error;
    QSignalSpy flow(m_ctrl, &CShareLibCtrl::Signal_FlowStatusUpdate);
    QSignalSpy switched(m_ctrl, &CShareLibCtrl::Signal_SwitchConnectionDone);
    const SCalTestInfo info = m_ctrl->GetInfo();
    EXPECT_FALSE(info.m_isValid);
    EXPECT_EQ(info.m_message, "Switch to MD2 failed.");
    ASSERT_GE(flow.size(), 1);
    EXPECT_EQ(flow.last().at(0).toString(), "Switch to MD2failed");
    EXPECT_EQ(switched.size(), 1);
    // What the first pass found stays in the offer.
    EXPECT_TRUE(Names(info.m_calRoots).contains("GSM"));
}
