// What the connected target and the instrument library offer for calibration: CCalibrationCtrl's
// item and option collection.
#include <bitset>
#include "calibration/CalibrationLogging.h"

#include <QDebug>

#include "cores/CC2kCore.h"
#include "common/ModemServiceType.h"
#include "calibration/CCalibrationCtrl.h"
#include "connection/CConnectionCtrl.h"
#include "cores/CGsmCore.h"
#include "cores/CLteCore.h"
#include "cores/CNrCore.h"
#include "cores/CTdscdmaCore.h"
#include "cores/CWcdmaCore.h"
#include "calibration/CalLibTables.h"
#include "calibration/CalibrationSelectionNames.h"
#include "QuilApp.h"

namespace {

// The modem index at which a target keeps its C2K modem beside the others.
constexpr int kC2kModemIndex = 2;

// One flag per collector; a collector whose flag is set does not run again in the same GetInfo.
enum ECollector {
    // The values are bit positions in g_collectedFlags, so they must stay distinct and below
    // eCollectorCount, which sizes the bitset; std::bitset throws on test() or set() beyond its
    // size.
    eCollectGsm = 0,
    eCollectLte = 1,
    eCollectWcdma = 2,
    eCollectTdscdma = 3,
    eCollectC2k = 4,
    eCollectCommon = 5,
    eCollectXtal = 6,
    eCollectNr = 7,
    eCollectorCount = 8,
};

// Shared by every collector at file scope. GetInfo clears the flags once per run and not per
// modem, so a category found on the first modem is not offered a second time by a later one.
std::bitset<eCollectorCount> g_collectedFlags;

// The crystal choices of the last GSM, WCDMA, TD-SCDMA or LTE calibration collector; the C2K
// collector offers whatever they left, as the target reports no choice of its own for C2K.
QStringList g_crystalChoices;

// Both lists hold the same two texts and differ in order alone. BuildXCalCmd compares the chosen
// text with "Crystal", so a changed spelling here would turn the crystal flag to 0.
const QStringList kCrystalFirst = {QStringLiteral("Crystal"), QStringLiteral("TCVCXO")};
const QStringList kTcvcxoFirst = {QStringLiteral("TCVCXO"), QStringLiteral("Crystal")};

// The configuration builders look for this exact text among the checked options; the two spellings
// have to change together.
const QString kSubBand = QStringLiteral("Sub-band");

QString CalItemName(int id)
{
    return QString::fromUtf8(CCalibrationCtrl::GetCalItemById(id).m_name);
}

// Calibration and test items live in separate tables whose ids overlap: 21 is the GSM path loss in
// the calibration table and the GMSK transmit test in the test table. Taking the wrong lookup
// gives a valid-looking but wrong name.
QString TestItemName(int id)
{
    return QString::fromUtf8(CCalibrationCtrl::GetTestItemById(id).m_name);
}

// Appends without looking for a duplicate, so a caller that can run more than once for the same
// root has to check first, as AddAfcOption does.
void AddItem(SAllItemByRoot& root, const QString& name)
{
    root.m_items << CCalibrationCtrl::MakeCalItem(name, QStringList());
}

// Options are kept in one flat list per root and tied to their item by its name alone. The text
// passed as item must therefore be the very name given to AddItem.
void AddOption(SAllItemByRoot& root, const QString& item, const QString& option)
{
    root.m_options << CCalibrationCtrl::MakeTestItem(QStringList{item}, option, QStringList());
}

// The option carries the RAT's category name, because the AFC item sits in the crystal root and
// not in the RAT's own. BuildXCalCmd reads that name back to decide whose AFC flags to set.
SOptionNodeInfo AfcOption(int categoryId, const QStringList& choices)
{
    return CCalibrationCtrl::MakeTestItem(QStringList{kAfcItemText}, CCalibrationCtrl::GetCategoryName(categoryId),
                                          choices);
}

// The RAT cores, in the order their reset actions run.
QVector<IRfCoreCalDataOperation*> RatCores()
{
    return {CGsmCore::GetInstance(), CLteCore::GetInstance(),     CWcdmaCore::GetInstance(),
            CTdscdmaCore::GetInstance(), CC2kCore::GetInstance(), CNrCore::GetInstance()};
}

// Has to come before each InfoCollection: once at the start of GetInfo and again after every
// successful switch in its loop, when another modem or image is answering.
void ResetRatCores()
{
    for (IRfCoreCalDataOperation* core : RatCores())
        core->TriggerResetAction();
}

bool IsRatSupported(IRfCoreCalDataOperation* core)
{
    return core->GetRatSupportStatus().m_status == ERatSupportStatus_Supported;
}

}  // namespace

// Asks about the active modem, so the answer changes as GetInfo switches. It is 0 when the call
// leaves serviceType unwritten.
int CCalibrationCtrl::ActiveModemServiceType() const
{
    int serviceType = 0;
    QuilConn_GetMdSrv(CConnectionCtrl::GetConnectionContext(), m_connCtrl.GetMdActiveIdx(), &serviceType);
    return serviceType;
}

// m_hasItems is set before any item exists, so a root whose capability checks all fail still
// carries it.
SAllItemByRoot CCalibrationCtrl::NewOfferRoot(int categoryId)
{
    SAllItemByRoot root = MakeCategoryInfo(GetCategoryName(categoryId));
    root.m_hasItems = true;
    return root;
}

// Finds the crystal root by name or appends it, which lets several RAT collectors share one root
// whichever runs first. The reference points into m_calRoots: do not hold it across another append
// to that list, which may move the elements.
SAllItemByRoot& CCalibrationCtrl::XtalOfferRoot()
{
    const QString name = GetCategoryName(ECalLibCategory_Xtal);
    for (SAllItemByRoot& root : m_initInfo.m_calRoots)
        if (root.m_rootName == name)
            return root;
    m_initInfo.m_calRoots << NewOfferRoot(ECalLibCategory_Xtal);
    return m_initInfo.m_calRoots.last();
}

// Collects on the active modem and image first, then visits the remaining pairs, merging
// everything into m_initInfo, and finally goes back to the starting pair. m_isValid is set at the
// very end, so a failed switch returns what was gathered so far with a message and without that
// mark.
SCalTestInfo CCalibrationCtrl::GetInfo()
{
    ResetRatCores();
    // Collectors raise this flag and none lowers it, so it ends up as "some RAT on some modem can
    // use two ports". It has to start false for each run.
    m_isTwoPortSupported = false;
    m_initInfo = SCalTestInfo();
    g_collectedFlags.reset();

    m_initInfo.m_isCollected = true;
    m_initInfo.m_isTargetDbSupported = m_modemDbCtrl.IsGetTargetDbSupported();
    const bool multiImage = m_connCtrl.IsMdMultiMdTypeSupported();
    m_initInfo.m_connectionNames = multiImage ? QStringList{QStringLiteral("MD1, SW1"), QStringLiteral("MD1, SW2")}
                                              : QStringList{QStringLiteral("MD1")};
    m_initInfo.m_instruments = GetSupportInstrument(true);

    UpdateFlowStatus(QStringLiteral("Wait the init flow: collect the calibration and testing items..."));
    InfoCollection(GetCurrentRootConnectionType());

    if (m_connCtrl.IsMdMultiSupported() || multiImage) {
        qCDebug(lcCalibration, "GetInfo()  It need to switch MD/MD img to get more calibration info");
        const int firstModem = m_connCtrl.GetMdActiveIdx();
        const int firstImage = m_connCtrl.GetMdActiveMdTypeIdx();
        // Follows the modem reached by the last switch, to choose between an image switch and a
        // modem switch. With two modems of two images each, starting at (0,0): (0,0) is skipped,
        // (0,1) is an image switch, (1,0) a modem switch that moves current to 1, and (1,1) an
        // image switch again.
        int current = firstModem;
        const int modems = m_connCtrl.GetMdNum();
        for (int n = 0; n < modems; ++n) {
            // n is a running number, while md is the index that the active modem is reported with;
            // the comparisons and switches below need md.
            const int md = m_connCtrl.GetMdChIdx(n);
            const int images = m_connCtrl.GetMdNumMdType(md);
            for (int image = 0; image < images; ++image) {
                QString label;
                int result = 0;
                if (md == firstModem && image == firstImage) {
                    qCDebug(lcCalibration, "GetInfo()  It has already fetched at first round");
                    continue;
                }
                if (md == current) {
                    qCDebug(lcCalibration).noquote()
                        << QStringLiteral("GetInfo()  Switch Modem tpye, mdIdx:%1, mdTypeIdx %2").arg(md).arg(image);
                    // Labels count from one while the indexes count from zero: md 0 with image 1
                    // reads "MD1,SW2".
                    label = QStringLiteral("MD%1,SW%2").arg(md + 1).arg(image + 1);
                    UpdateFlowStatus(QStringLiteral("Wait the init flow: switch to ") + label +
                                     QStringLiteral(" for collecting items..."));
                    result = m_connCtrl.SwitchMdTypeInternal(md, image);
                } else {
                    current = md;
                    qCDebug(lcCalibration).noquote() << QStringLiteral("GetInfo()  Switch Modem, mdIdx%1").arg(md);
                    label = QStringLiteral("MD%1").arg(md + 1);
                    UpdateFlowStatus(QStringLiteral("Wait the init flow: switch to ") + label +
                                     QStringLiteral(" for collecting items..."));
                    result = m_connCtrl.SwitchMdInternal(md);
                }
                // Sent before the result is looked at, so listeners hear of a failed switch as
                // well.
                emit Signal_SwitchConnectionDone();
                if (result != 0) {
                    UpdateFlowStatus(QStringLiteral("Switch to ") + label + QStringLiteral("failed"));
                    // The message is stored before the attempt to go back, and ReturnToModem does
                    // not touch it, so the caller sees the switch that failed first, whatever
                    // happens on the way back.
                    m_initInfo.m_message = QStringLiteral("Switch to ") + label + QStringLiteral(" failed.");
                    ReturnToModem(firstModem, firstImage);
                    return m_initInfo;
                }
                ResetRatCores();
                InfoCollection(GetCurrentRootConnectionType());
            }
        }
        // The rounds decide their switches from where the target is; it must be where the user
        // left it, not on the last modem visited here.
        if (!ReturnToModem(firstModem, firstImage)) {
            m_initInfo.m_message = QStringLiteral("Switch back to MD%1,SW%2 failed.").arg(firstModem + 1).arg(firstImage + 1);
            return m_initInfo;
        }
    }

    m_initInfo.m_isTwoPortSupported = m_isTwoPortSupported;
    m_initInfo.m_isValid = true;
    return m_initInfo;
}

// Returns true without a switch or a signal when the target is already there. Otherwise a
// multi-image target is switched by modem and image together, and any other by modem alone. The
// caller sets m_message; this method reports through the flow status and its return value.
bool CCalibrationCtrl::ReturnToModem(int modem, int image)
{
    if (m_connCtrl.GetMdActiveIdx() == modem && m_connCtrl.GetMdActiveMdTypeIdx() == image)
        return true;
    const QString label = QStringLiteral("MD%1,SW%2").arg(modem + 1).arg(image + 1);
    qCDebug(lcCalibration).noquote() << QStringLiteral("GetInfo()  Switch back to ") + label;
    UpdateFlowStatus(QStringLiteral("Wait the init flow: switch back to ") + label + QStringLiteral("..."));
    const int result = m_connCtrl.IsMdMultiMdTypeSupported() ? m_connCtrl.SwitchMdTypeInternal(modem, image)
                                                             : m_connCtrl.SwitchMdInternal(modem);
    emit Signal_SwitchConnectionDone();
    if (result != 0)
        UpdateFlowStatus(QStringLiteral("Switch back to ") + label + QStringLiteral(" failed"));
    return result == 0;
}

// Runs one collection pass for the modem that is active now. The shared temperature item comes
// first, then the RATs, then the remaining crystal item. With no root connection nothing is
// collected and no flag is set, so a later pass can still do the work.
void CCalibrationCtrl::InfoCollection(ERootConnectionType type)
{
    qCDebug(lcCalibration).noquote() << QStringLiteral("InfoCollection type: %1").arg(static_cast<int>(type));
    if (type == ERootConnectionType_None)
        return;
    CollectCommonItems();

    // One row binds a RAT's core, its collected flag, its category and its two collectors. The
    // member function pointers let the loop below treat all RATs alike.
    struct SRat {
        IRfCoreCalDataOperation* core;
        int flag;
        int categoryId;
        SAllItemByRoot (CCalibrationCtrl::*collectCal)();
        SAllItemByRoot (CCalibrationCtrl::*collectTest)();
    };
    // The order matters: C2K must stay last, because its AFC option reuses g_crystalChoices as the
    // earlier collectors left it. If WCDMA, LTE and C2K are collected in one pass, LTE writes the
    // choices last and C2K offers "Crystal" first.
    const SRat rats[] = {
        {CGsmCore::GetInstance(), eCollectGsm, ECalLibCategory_Gsm, &CCalibrationCtrl::CollectGsmCalItems,
         &CCalibrationCtrl::CollectGsmTestItems},
        {CWcdmaCore::GetInstance(), eCollectWcdma, ECalLibCategory_Wcdma, &CCalibrationCtrl::CollectWcdmaCalItems,
         &CCalibrationCtrl::CollectWcdmaTestItems},
        {CTdscdmaCore::GetInstance(), eCollectTdscdma, ECalLibCategory_Tdscdma,
         &CCalibrationCtrl::CollectTdscdmaCalItems, &CCalibrationCtrl::CollectTdscdmaTestItems},
        {CLteCore::GetInstance(), eCollectLte, ECalLibCategory_Lte, &CCalibrationCtrl::CollectLteCalItems,
         &CCalibrationCtrl::CollectLteTestItems},
        {CNrCore::GetInstance(), eCollectNr, ECalLibCategory_Nr, &CCalibrationCtrl::CollectNrCalItems,
         &CCalibrationCtrl::CollectNrTestItems},
        {CC2kCore::GetInstance(), eCollectC2k, ECalLibCategory_C2k, &CCalibrationCtrl::CollectC2kCalItems,
         &CCalibrationCtrl::CollectC2kTestItems},
    };
    for (const SRat& rat : rats) {
        // A RAT that this modem lacks keeps its flag clear, so a modem visited later can still
        // contribute it.
        if (!IsRatSupported(rat.core) || g_collectedFlags.test(rat.flag))
            continue;
        g_collectedFlags.set(rat.flag);
        // The collector may itself append the crystal root to m_calRoots before its own root is
        // appended. A first pass with GSM thus gives the crystal root ahead of the GSM root.
        m_initInfo.m_calRoots << (this->*rat.collectCal)();
        m_initInfo.m_testRoots << (this->*rat.collectTest)();

        // The row is a reference, so these writes change the category entry itself and outlast
        // this pass.
        SCalLibCategory& row = GetCategoryById(rat.categoryId);
        switch (rat.categoryId) {
        case ECalLibCategory_Gsm:
            row.m_rootConnectionType = ERootConnectionType_MD1;
            row.m_isDbNeeded = 1;
            break;
        // Reached through MD1, WCDMA keeps the connection type its row already holds; another type
        // replaces it. TD-SCDMA below follows the same rule.
        case ECalLibCategory_Wcdma:
            if (type != ERootConnectionType_MD1)
                row.m_rootConnectionType = type;
            row.m_isDbNeeded = 1;
            break;
        case ECalLibCategory_Tdscdma:
            if (type != ERootConnectionType_MD1)
                row.m_rootConnectionType = type;
            row.m_isDbNeeded = CWcdmaCore::GetInstance()->CheckCalibrationCapability() ? 1 : 0;
            break;
        // C2K takes over the connection type of this pass unconditionally, MD1 included.
        case ECalLibCategory_C2k:
            row.m_rootConnectionType = type;
            row.m_isDbNeeded = 0;
            break;
        default:  // LTE, NR
            row.m_rootConnectionType = ERootConnectionType_MD1;
            row.m_isDbNeeded = 0;
            break;
        }
    }
    CollectXtalItems();
}

// Offers the temperature ADC item at most once per GetInfo. The flag is set after both early
// exits, so a C2K modem or a modem without the ADC does not use up the attempt for the next one.
void CCalibrationCtrl::CollectCommonItems()
{
    if (m_connCtrl.IsC2kModemActive() || g_collectedFlags.test(eCollectCommon))
        return;
    // Any single sign is enough: a nonzero RF id of GSM, WCDMA or TD-SCDMA, or one of the three
    // GSM capability bits.
    const bool hasTadc = m_gsmCapability.GetRfId() != 0 || m_gsmCapability.IsTadcSupported() ||
                         m_gsmCapability.IsTadcExSupported() || m_gsmCapability.IsCapOffset32Set() ||
                         m_wcdmaCapability.GetRfId() != 0 || m_tdscdmaCapability.GetRfId() != 0;
    if (!hasTadc)
        return;
    g_collectedFlags.set(eCollectCommon);

    const QString name = GetCategoryName(ECalLibCategory_MultiRatCommon);
    SAllItemByRoot* common = nullptr;
    for (SAllItemByRoot& root : m_initInfo.m_calRoots)
        if (root.m_rootName == name)
            common = &root;
    if (common == nullptr) {
        m_initInfo.m_calRoots << NewOfferRoot(ECalLibCategory_MultiRatCommon);
        // Taken after the append, since growing the list may move its elements.
        common = &m_initInfo.m_calRoots.last();
    }
    AddItem(*common, CalItemName(ECalLibItem_TemperatureAdc));
    // Without the multi-RAT temperature ADC the per-RAT one needs the modem database.
    if (!m_mmrfCapability.IsMultiRatTadcSupported())
        GetCategoryById(ECalLibCategory_MultiRatCommon).m_isDbNeeded = 1;
}

// Each RAT adds its own option, but the AFC item they hang from must appear once. GSM followed by
// LTE gives one AFC item with two options.
void CCalibrationCtrl::AddAfcOption(const SOptionNodeInfo& option)
{
    SAllItemByRoot& xtal = XtalOfferRoot();
    bool hasAfc = false;
    for (const SCalItemNodeInfo& item : xtal.m_items)
        hasAfc = hasAfc || item.m_name == kAfcItemText;
    if (!hasAfc)
        AddItem(xtal, kAfcItemText);
    xtal.m_options << option;
}

void CCalibrationCtrl::CollectXtalItems()
{
    // The flag stays clear on a modem that runs the C2K service, leaving the item to another
    // modem.
    if (ActiveModemServiceType() == EModemServiceType_C2k || g_collectedFlags.test(eCollectXtal))
        return;
    g_collectedFlags.set(eCollectXtal);
    m_initInfo.m_isCoVlmApDbNeeded = !m_lteCapability.IsGpsCoClockSupported();
    // BuildXCalCmd recognises exactly these two texts and stores 0 for GSM and 1 for LTE. An empty
    // list offers no choice.
    const QStringList settings = m_mmrfCapability.HasGpsCoClockVersion()
                                     ? QStringList{QStringLiteral("GSM"), QStringLiteral("LTE")}
                                     : QStringList();
    XtalOfferRoot().m_items << MakeCalItem(CalItemName(ECalLibItem_CoVlm), settings);
}

// ---- GSM

SAllItemByRoot CCalibrationCtrl::CollectGsmCalItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Gsm);
    m_gsmCapability.QueryMsCapability();
    if (m_gsmCapability.IsFhcSupported())
        root.m_modes << kCalMethodFhcText;
    root.m_modes << kCalMethodTraditionalText;
    g_crystalChoices = m_gsmCapability.IsCrystalSupported() ? kCrystalFirst : kTcvcxoFirst;

    auto item = [](int id) { return CalItemName(id); };
    const QString txPcl = item(24);
    // The four option texts are matched literally by BuildGsmCalCmd. They carry the whole meaning
    // of this item, which sets no flag by itself.
    auto addTxPcl = [&] {
        AddItem(root, txPcl);
        for (const char* option : {"GMSK", "EPSK", "DC offset Cal.", "TX comp."})
            AddOption(root, txPcl, QString::fromLatin1(option));
    };

    // These targets report a capability for each item, so the offer follows those answers alone
    // and the RF chip rules further down are not reached.
    if (m_gsmCapability.IsEx3Available()) {
        if (m_gsmCapability.IsAfcCalSupported())
            AddAfcOption(AfcOption(ECalLibCategory_Gsm, g_crystalChoices));
        // Two-port use is tied to path loss here: it is raised only when that item is offered and
        // V5 is supported.
        if (m_gsmCapability.IsPathLossCalSupported()) {
            AddItem(root, item(21));
            if (m_gsmCapability.IsV5Supported())
                m_isTwoPortSupported = true;
        }
        if (m_gsmCapability.IsWCoefficientSupported())
            AddItem(root, item(22));
        if (m_gsmCapability.IsTxFbDacCalSupported())
            AddItem(root, item(23));
        if (m_gsmCapability.IsTxPclCalSupported())
            addTxPcl();
        if (m_gsmCapability.IsTxIqCalSupported())
            AddItem(root, item(25));
        if (m_gsmCapability.IsTxSlopeSkewCalSupported())
            AddItem(root, item(26));
        if (m_gsmCapability.IsTrxOffsetCalSupported())
            AddItem(root, item(27));
        return root;
    }

    // Older targets: what they offer follows from the RF chip.
    const std::uint32_t rfId = m_gsmCapability.GetRfId();
    // Chip 0x10000006 gets all of items 21 to 27; 0x1000000A gets 21, 22, 24 and 27; a chip not
    // named here gets 21, 22, 24, 25 and 27. The AFC option does not depend on the chip.
    AddAfcOption(AfcOption(ECalLibCategory_Gsm, g_crystalChoices));
    AddItem(root, item(21));
    if (m_gsmCapability.IsV5Supported())
        m_isTwoPortSupported = true;
    AddItem(root, item(22));
    if (rfId == 0x10000006u)
        AddItem(root, item(23));
    addTxPcl();
    if (rfId != 0x1000000Au && rfId != 0x1000000Cu && rfId != 0x1000000Du)
        AddItem(root, item(25));
    if (rfId == 0x10000006u)
        AddItem(root, item(26));
    AddItem(root, item(27));
    return root;
}

SAllItemByRoot CCalibrationCtrl::CollectGsmTestItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Gsm);
    m_gsmCapability.QueryMsCapability();
    if (m_gsmCapability.IsListModeSupported())
        root.m_modes << kCalMethodListModeText;
    root.m_modes << kCalMethodTraditionalText;
    // The TAS items below stand outside this block, so a target without NSFT can still offer them.
    if (m_gsmCapability.IsNsftSupported()) {
        AddItem(root, TestItemName(21));
        if (m_gsmCapability.IsEx3Available() || m_gsmCapability.IsEpskSupported())
            AddItem(root, TestItemName(22));
        AddItem(root, TestItemName(23));
    }
    if (m_mmrfCapability.IsTasSupported()) {
        AddItem(root, TestItemName(24));
        AddItem(root, TestItemName(25));
    }
    return root;
}

// ---- WCDMA

SAllItemByRoot CCalibrationCtrl::CollectWcdmaCalItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Wcdma);
    root.m_modes << kCalMethodFhcText << kCalMethodTraditionalText;
    g_crystalChoices = m_wcdmaCapability.IsCrystalSupported() ? kCrystalFirst : kTcvcxoFirst;
    AddAfcOption(AfcOption(ECalLibCategory_Wcdma, g_crystalChoices));
    const QString pathLoss = CalItemName(41);
    AddItem(root, pathLoss);
    // Receive diversity does two things: it raises the two-port flag and adds an option below path
    // loss.
    if (m_wcdmaCapability.IsRxDiversitySupported()) {
        m_isTwoPortSupported = true;
        AddOption(root, pathLoss, QStringLiteral("RXD Check"));
    }
    AddItem(root, CalItemName(42));
    AddOption(root, CalItemName(42), kSubBand);
    return root;
}

SAllItemByRoot CCalibrationCtrl::CollectWcdmaTestItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Wcdma);
    if (m_wcdmaCapability.IsListModeSupported())
        root.m_modes << kCalMethodListModeText;
    root.m_modes << kCalMethodTraditionalText;
    // These three are offered whatever the target reports; the capability checks below can raise
    // the count to seven.
    for (int id : {41, 42, 43})
        AddItem(root, TestItemName(id));
    if (m_wcdmaCapability.IsHsdpaNsftSupported())
        AddItem(root, TestItemName(44));
    if (m_wcdmaCapability.IsHsupaNsftSupported())
        AddItem(root, TestItemName(45));
    if (m_mmrfCapability.IsTasSupported()) {
        AddItem(root, TestItemName(46));
        AddItem(root, TestItemName(47));
    }
    return root;
}

// ---- TD-SCDMA

SAllItemByRoot CCalibrationCtrl::CollectTdscdmaCalItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Tdscdma);
    root.m_modes << kCalMethodFhcText << kCalMethodTraditionalText;
    // No capability is asked for TD-SCDMA. The assignment also matters to C2K, which reads the
    // shared list later.
    g_crystalChoices = kCrystalFirst;
    AddAfcOption(AfcOption(ECalLibCategory_Tdscdma, g_crystalChoices));
    AddItem(root, CalItemName(61));
    AddItem(root, CalItemName(62));
    AddOption(root, CalItemName(62), kSubBand);
    return root;
}

SAllItemByRoot CCalibrationCtrl::CollectTdscdmaTestItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Tdscdma);
    if (m_tdscdmaCapability.IsListModeSupported())
        root.m_modes << kCalMethodListModeText;
    root.m_modes << kCalMethodTraditionalText;
    AddItem(root, TestItemName(61));
    AddItem(root, TestItemName(62));
    if (m_mmrfCapability.IsTasSupported()) {
        AddItem(root, TestItemName(63));
        AddItem(root, TestItemName(64));
    }
    return root;
}

// ---- LTE

SAllItemByRoot CCalibrationCtrl::CollectLteCalItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Lte);
    root.m_modes << kCalMethodFhcText << kCalMethodTraditionalText;
    g_crystalChoices = kCrystalFirst;
    AddAfcOption(AfcOption(ECalLibCategory_Lte, g_crystalChoices));
    const QString pathLoss = CalItemName(101);
    AddItem(root, pathLoss);
    // LTE raises two-port support without a check, so any run that collects LTE reports it.
    m_isTwoPortSupported = true;
    AddOption(root, pathLoss, QStringLiteral("2-port Enable MainPath"));
    AddOption(root, pathLoss, QStringLiteral("2-port Enable DivPath"));
    AddItem(root, CalItemName(102));
    AddOption(root, CalItemName(102), kSubBand);
    return root;
}

SAllItemByRoot CCalibrationCtrl::CollectLteTestItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Lte);
    const int version = m_lteCapability.GetCapabilityVersion();
    root.m_modes << kCalMethodListModeText;
    // List mode is offered for every version and the traditional method for these two alone.
    if (version == 4 || version == 5)
        root.m_modes << kCalMethodTraditionalText;
    AddItem(root, TestItemName(101));
    AddItem(root, TestItemName(102));
    // LTE decides its TAS items by this word, where the other RATs ask IsTasSupported.
    if (m_mmrfCapability.IsRatInWord40(4) || m_mmrfCapability.IsRatInWord40(5)) {
        AddItem(root, TestItemName(103));
        AddItem(root, TestItemName(104));
    }
    return root;
}

// ---- NR

SAllItemByRoot CCalibrationCtrl::CollectNrCalItems()
{
    // NR adds no AFC option and leaves g_crystalChoices alone, so C2K after NR still sees the
    // choices of the RAT before it.
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Nr);
    root.m_modes << kCalMethodFhcText;
    AddItem(root, CalItemName(121));
    AddItem(root, CalItemName(122));
    AddOption(root, CalItemName(122), kSubBand);
    if (m_mmrfCapability.IsCapOffset152Set())
        AddItem(root, CalItemName(123));
    return root;
}

SAllItemByRoot CCalibrationCtrl::CollectNrTestItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_Nr);
    root.m_modes << kCalMethodTraditionalText;
    AddItem(root, TestItemName(121));
    AddItem(root, TestItemName(122));
    if (m_mmrfCapability.IsTasSupported()) {
        AddItem(root, TestItemName(123));
        AddItem(root, TestItemName(124));
    }
    return root;
}

// ---- C2K

SAllItemByRoot CCalibrationCtrl::CollectC2kCalItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_C2k);
    root.m_modes << kCalMethodFhcText << kCalMethodTraditionalText;
    // Asks about the fixed C2K index and not the active modem, so the AFC option depends on what
    // runs there even while another modem is active.
    int serviceType = 0;
    QuilConn_GetMdSrv(CConnectionCtrl::GetConnectionContext(), kC2kModemIndex, &serviceType);
    if (serviceType == EModemServiceType_C2k)
        AddAfcOption(AfcOption(ECalLibCategory_C2k, g_crystalChoices));
    if (!m_c2kCapability.IsCapabilityV1())
        AddItem(root, CalItemName(81));
    AddItem(root, CalItemName(82));
    // Diversity adds an item of its own here, the diversity path loss, where WCDMA adds an option
    // to its path loss item.
    if (m_c2kCapability.IsRxDiversitySupported()) {
        m_isTwoPortSupported = true;
        AddItem(root, CalItemName(83));
    }
    AddItem(root, CalItemName(84));
    AddOption(root, CalItemName(84), kSubBand);
    return root;
}

SAllItemByRoot CCalibrationCtrl::CollectC2kTestItems()
{
    SAllItemByRoot root = NewOfferRoot(ECalLibCategory_C2k);
    root.m_modes << kCalMethodListModeText << kCalMethodTraditionalText;
    AddItem(root, TestItemName(81));
    AddItem(root, TestItemName(82));
    if (m_mmrfCapability.IsTasSupported()) {
        AddItem(root, TestItemName(83));
        AddItem(root, TestItemName(84));
    }
    return root;
}
