#include "Controller/CBenchTunerCtrl.h"

#include "calibration/CalLibTables.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "BenchTunerLogging.h"

#include <QDateTime>
#include <QDebug>

#include <cstring>

namespace {

// The record's byte of each tuning item id (the flag index plus 64).
const struct {
    int id;
    int flag;
} kItemFlags[] = {
    {1, QUIL_BT_ET_LTE_GC_AND_DELAY_SEARCH},   {2, QUIL_BT_ET_LTE_PA_BIAS_TUNING},
    {3, QUIL_BT_ET_LTE_GC_SEARCH},             {4, QUIL_BT_ET_LTE_PATH_DELAY_SEARCH},
    {5, QUIL_BT_ET_LTE_RF_GAIN_INDEX_SEARCH},  {6, QUIL_BT_ET_NR_GC_SEARCH},
    {7, QUIL_BT_ET_NR_PATH_DELAY_SEARCH},      {8, QUIL_BT_ET_NR_PA_BIAS_TUNING},
    {21, QUIL_BT_DPD_LTE_PATH_DELAY_SEARCH},   {22, QUIL_BT_DPD_WCDMA_PATH_DELAY_SEARCH},
    {23, QUIL_BT_DPD_C2K_PATH_DELAY_SEARCH},   {24, QUIL_BT_DPD_LTE_PA_BIAS_TUNING},
    {25, QUIL_BT_DPD_NR_PA_BIAS_TUNING},       {41, QUIL_BT_APT_LTE_PA_BIAS_TUNING},
    {61, QUIL_BT_TPUT_WCDMA_TUNING},           {81, QUIL_BT_GSM_CRYSTAL_AFC_SWEEP},
    {82, QUIL_BT_GSM_SATURATE_AND_NOISE_FLOOR}, {101, QUIL_BT_LTE_CRYSTAL_AFC_SWEEP},
};

constexpr int kEtCategory = 8;
constexpr int kDpdCategory = 9;
constexpr int kAptCategory = 10;
constexpr int kTPutCategory = 11;
constexpr int kGsmTuningCategory = 12;
constexpr int kLteTuningCategory = 13;

// RATs 4 and 5 of the multi-RAT masks are the two LTE RATs.
constexpr unsigned kLteRatA = 4;
constexpr unsigned kLteRatB = 5;

// The category builders: each sets the byte of every selected item its category knows.
void BuildCategoryCmd(const SEachRootInfoFromUI& root, SBenchTunerCommand& cmd, const char* label, int firstId,
                      int lastId)
{
    const int category = CalLibCategoryByName(root.m_rootName).m_id;
    for (const SCheckedItemInfoFromUI& item : root.m_checkedItems) {
        const SCalLibTuningItem* row = CBenchTunerShareLibCtrl::GetTuningItemByName(item.m_name, category);
        qCDebug(lcBenchTunerFlow).noquote() << QString::fromLatin1(label) + QString::fromUtf8(row->m_name) + QLatin1Char(' ') +
                                  QString::number(row->m_id);
        if (row->m_id < firstId || row->m_id > lastId)
            continue;
        const int flag = CBenchTunerCtrl::FlagOfItem(row->m_id);
        if (flag >= 0)
            cmd.m_cfg.tuning_flags[flag] = 1;
    }
}

void AddItem(SAllItemByRoot& root, int id)
{
    root.m_hasItems = true;
    SCalItemNodeInfo item;
    item.m_name = QString::fromUtf8(CBenchTunerShareLibCtrl::GetTuningItemById(id)->m_name);
    root.m_items << item;
}

SAllItemByRoot MakeCategoryInfo(int category)
{
    SAllItemByRoot root;
    root.m_rootName = CalLibCategoryName(category);
    return root;
}

}  // namespace

QUILCalibrationLibrary_BenchTuner_Request SBenchTunerCommand::Request() const
{
    QUILCalibrationLibrary_BenchTuner_Request request{};
    request.cfg = m_cfg;
    request.paths.cfg_path = m_cfgPath.c_str();
    request.paths.ini_path = m_iniPath.c_str();
    request.paths.log_path = m_logPath.c_str();
    request.paths.output_path = m_outputPath.c_str();
    request.paths.cal_result_path = m_resultPath.c_str();
    return request;
}

CBenchTunerCtrl::CBenchTunerCtrl()
{
    qRegisterMetaType<STuningInfo>("STuningInfo");
    qRegisterMetaType<SEachItemOperationResult>("SEachItemOperationResult");
    SetStatusTarget(this);
}

CBenchTunerCtrl* CBenchTunerCtrl::GetInstance()
{
    static CBenchTunerCtrl instance;
    return &instance;
}

int CBenchTunerCtrl::FlagOfItem(int id)
{
    for (const auto& entry : kItemFlags)
        if (entry.id == id)
            return entry.flag;
    return -1;
}

SBenchTunerCommand CBenchTunerCtrl::BuildCmd(STuningInfoFromUI info)
{
    SBenchTunerCommand cmd;
    std::memset(&cmd.m_cfg, 0, sizeof(cmd.m_cfg));
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("BuildCmd ------- ");
    BuildFileConfigCmd(info.m_fileInfo, cmd);
    BuildTesterCmd(STesterInfoFromUI{info.m_tester, info.m_powerSupply, info.m_spareFlag1, info.m_spareFlag2,
                                     info.m_isMultiportTuning},
                   cmd);
    using TBuilder = void (*)(SEachRootInfoFromUI, SBenchTunerCommand&);
    const struct {
        int category;
        TBuilder build;
    } builders[] = {{kEtCategory, &BuildEtCmd},        {kDpdCategory, &BuildDpdCmd},
                    {kAptCategory, &BuildAptCalCmd},   {kTPutCategory, &BuildTPutCalCmd},
                    {kGsmTuningCategory, &BuildGsmSweepCmd}, {kLteTuningCategory, &BuildLteSweepCmd}};
    for (const SEachRootInfoFromUI& root : info.m_roots) {
        qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("BuildCmd ------- ") + QStringLiteral(" root: ") + root.m_rootName;
        for (const auto& builder : builders) {
            if (root.m_rootName == CalLibCategoryName(builder.category)) {
                builder.build(root, cmd);
                break;
            }
        }
    }
    return cmd;
}

void CBenchTunerCtrl::BuildFileConfigCmd(SFileInfoFromUI info, SBenchTunerCommand& cmd)
{
    // The library takes "\" between the result folder and the file name; the rest keeps "/".
    const QString base = info.m_resultFolderPath + QLatin1Char('\\') + info.m_resultFileName;
    cmd.m_cfgPath = info.m_cfgFilePath.toStdU16String();
    cmd.m_iniPath = info.m_iniFilePath.toStdU16String();
    cmd.m_resultPath = info.m_resultFolderPath.toStdU16String();
    cmd.m_logPath = (base + QStringLiteral(".log")).toStdU16String();
    cmd.m_outputPath = (base + QStringLiteral(".cal")).toStdU16String();
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("Build file ------- ");
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      cfg_path: ") + info.m_cfgFilePath;
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      ini_path: ") + info.m_iniFilePath;
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      cal_result_path: ") + info.m_resultFolderPath;
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      log_path: ") + QString::fromStdU16String(cmd.m_logPath);
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      output_path: ") + QString::fromStdU16String(cmd.m_outputPath);
}

void CBenchTunerCtrl::BuildTesterCmd(STesterInfoFromUI info, SBenchTunerCommand& cmd)
{
    const int tester = GetTesterFromString(info.m_tester);
    for (std::int32_t& slot : cmd.m_cfg.tester)
        slot = tester;
    cmd.m_cfg.powerSupply = GetPowerSupplyFromString(info.m_powerSupply);
    cmd.m_cfg.tuning_flags[QUIL_BT_MULTIPORT_TUNING] = info.m_isMultiportTuning ? 1 : 0;
    cmd.m_cfg.resetTester = 1;
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("Build tester cmd ------- ");
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      tester: ") + GetTesterName(cmd.m_cfg.tester[0]);
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      resetTester: true(in QUIL tool, it's alway true.)");
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("      powerSupply: ") + info.m_powerSupply;
}

void CBenchTunerCtrl::BuildEtCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd)
{
    BuildCategoryCmd(root, cmd, "    Et test checked item: ", 1, 8);
}

void CBenchTunerCtrl::BuildDpdCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd)
{
    BuildCategoryCmd(root, cmd, "    Dpd checked item: ", 21, 25);
}

void CBenchTunerCtrl::BuildAptCalCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd)
{
    BuildCategoryCmd(root, cmd, "    Apt checked item: ", 41, 41);
}

void CBenchTunerCtrl::BuildTPutCalCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd)
{
    BuildCategoryCmd(root, cmd, "    T-Put checked item: ", 61, 61);
}

void CBenchTunerCtrl::BuildGsmSweepCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd)
{
    BuildCategoryCmd(root, cmd, "    Crystal AFC Sweep checked item: ", 81, 82);
}

void CBenchTunerCtrl::BuildLteSweepCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd)
{
    BuildCategoryCmd(root, cmd, "    Crystal AFC Sweep checked item: ", 101, 101);
}

bool CBenchTunerCtrl::IsNeedIniFile(STuningInfoFromUI info)
{
    for (const SEachRootInfoFromUI& root : info.m_roots) {
        const int category = CalLibCategoryByName(root.m_rootName).m_id;
        for (const SCheckedItemInfoFromUI& item : root.m_checkedItems)
            if (GetTuningItemByName(item.m_name, category)->m_needsIniFile != 0)
                return true;
    }
    return false;
}

SEachItemOperationResult CBenchTunerCtrl::StartFlow(STuningInfoFromUI info)
{
    ClearLastLibError();
    SEachItemOperationResult result;
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("====================== StartFlow ============================== ");
    ClearStopRequest();
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("<<< Build Command >>>");
    bool isBuilt = false;
    SBenchTunerCommand cmd;
    if (!IsStopByUser()) {
        cmd = BuildCmd(info);
        isBuilt = true;
    }
    if (!IsStopByUser()) {
        qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("<<< Run ShareLib to start flow >>>");
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Start tuning flow..."), true);
        UpdateFlowStatus(QStringLiteral("Start tuning flow..."));
        // The target records the calibration-data integrity around the log's header only.
        CCalDataIntegritySentry sentry;
        const QString header = QStringLiteral("\n\n") + QString(92, QLatin1Char('*')) + QLatin1Char('\n') +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz ")) +
                               QStringLiteral("ID (Result file name) = ") + info.m_fileInfo.m_resultFileName +
                               QLatin1Char('\n');
        UpdateShareLibResultLog(cmd.LogPath(), header);
    }
    if (!IsStopByUser())
        result = BenchTunerStart(cmd.Request(), &CShareLibCtrl::RuntimeStatusCallback);
    if (IsStopByUser()) {
        if (isBuilt)
            UpdateShareLibResultLog(cmd.LogPath(), QStringLiteral("Calibration is terminated by user"));
        result.m_resultCode = EQuilAppStatusCode_General_StoppedByUser;
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("General: Calibration is terminated by user"), false);
    }
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("====================== Start Done ============================== ");
    return result;
}

STuningInfo CBenchTunerCtrl::GetInfo()
{
    QMutexLocker lock(&m_infoLock);
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CNrCapability::Reset();
    CWcdmaCapability::Reset();
    CC2kCapability::Reset();
    m_tuningInfo = STuningInfo();
    qCDebug(lcBenchTunerFlow).noquote() << QStringLiteral("bench tuner get info..");
    UpdateFlowStatus(QStringLiteral("Wait the init flow: collect the tuning items..."));
    m_tuningInfo.m_testers = GetSupportInstrument(false);

    m_tuningInfo.m_roots << CollectEtItems() << CollectDpdItems();

    SAllItemByRoot apt = MakeCategoryInfo(kAptCategory);
    if (m_lteCapability.GetCapabilityStatus().ok && m_lteCapability.GetCapabilityVersion() == 2 &&
        (m_mmrfCapability.IsRatInWord96(kLteRatB) || m_mmrfCapability.IsRatInWord96(kLteRatA)))
        AddItem(apt, 41);
    m_tuningInfo.m_roots << apt;

    SAllItemByRoot tput = MakeCategoryInfo(kTPutCategory);
    if (m_wcdmaCapability.GetCapabilityStatus().ok && m_wcdmaCapability.IsExtCapByte92Set() &&
        (m_wcdmaCapability.IsRxPathLossVersion1() || m_wcdmaCapability.IsRxPathLossVersion2()))
        AddItem(tput, 61);
    m_tuningInfo.m_roots << tput;

    m_tuningInfo.m_roots << CollectGsmTuningItems();

    SAllItemByRoot lteTuning = MakeCategoryInfo(kLteTuningCategory);
    if (m_lteCapability.GetCapabilityStatus().ok)
        AddItem(lteTuning, 101);
    m_tuningInfo.m_roots << lteTuning;

    m_tuningInfo.m_isValid = true;
    return m_tuningInfo;
}

SAllItemByRoot CBenchTunerCtrl::CollectEtItems()
{
    SAllItemByRoot et = MakeCategoryInfo(kEtCategory);
    if (m_lteCapability.GetCapabilityStatus().ok) {
        const int e = m_lteCapability.GetEtVersion();
        const int v = m_lteCapability.GetCapabilityVersion();
        if (e == 0) {
            if (m_lteCapability.IsEtVersion0() ||
                (m_mmrfCapability.GetCapabilityStatus().ok &&
                 (m_mmrfCapability.IsRatInWord36(kLteRatB) || m_mmrfCapability.IsRatInWord36(kLteRatA))))
                AddItem(et, 1);
        } else {
            if (e == 1 && v == 2) {
                AddItem(et, 1);
                AddItem(et, 2);
            }
            if (e == 3 && v == 4) {
                AddItem(et, 3);
                AddItem(et, 4);
                AddItem(et, 5);
            }
            if (m_lteCapability.IsCapOffset232Version(e))
                AddItem(et, 2);
            if (e == 4 && v == 5) {
                AddItem(et, 3);
                AddItem(et, 4);
            }
        }
    }
    if (m_nrCapability.GetCapabilityStatus().ok && m_nrCapability.GetEtVersion() == 1 &&
        m_nrCapability.GetCapWord3() == 1) {
        AddItem(et, 6);
        AddItem(et, 7);
    }
    return et;
}

SAllItemByRoot CBenchTunerCtrl::CollectDpdItems()
{
    SAllItemByRoot dpd = MakeCategoryInfo(kDpdCategory);
    if (m_lteCapability.GetCapabilityStatus().ok) {
        const int d = m_lteCapability.GetDpdVersion();
        const int v = m_lteCapability.GetCapabilityVersion();
        if (d == 0) {
            if (m_mmrfCapability.GetCapabilityStatus().ok &&
                (m_mmrfCapability.IsRatInWord28(kLteRatB) || m_mmrfCapability.IsRatInWord28(kLteRatA)))
                AddItem(dpd, 21);
        } else if ((d == 1 && v == 2) || (d == 2 && v == 3) || (d == 3 && v == 4)) {
            AddItem(dpd, 21);
        }
    }
    if (m_nrCapability.GetCapabilityStatus().ok) {
        // Read as the target's NR DPD generation is known; no NR DPD tuning is offered yet.
        (void)m_nrCapability.GetDpdVersion();
        (void)m_nrCapability.GetCapWord3();
    }
    if (m_wcdmaCapability.GetCapabilityStatus().ok &&
        (m_wcdmaCapability.IsDpdVersion1() || m_wcdmaCapability.IsDpdVersion2() || m_wcdmaCapability.IsDpdVersion3()))
        AddItem(dpd, 22);
    if (m_c2kCapability.GetCapabilityStatus().ok && m_c2kCapability.IsCapabilityV1() &&
        m_c2kCapability.IsDpdProfileSupported())
        AddItem(dpd, 23);
    return dpd;
}

SAllItemByRoot CBenchTunerCtrl::CollectGsmTuningItems()
{
    SAllItemByRoot gsm = MakeCategoryInfo(kGsmTuningCategory);
    if (m_gsmCapability.GetMsCapabilityStatus().ok) {
        if (m_gsmCapability.IsRxLossTlfSupported())
            AddItem(gsm, 81);
        if (m_gsmCapability.IsV5Supported())
            AddItem(gsm, 82);
    }
    return gsm;
}
