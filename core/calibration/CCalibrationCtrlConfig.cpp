// The calibration library's configuration of one round: CCalibrationCtrl's builders.
#include <algorithm>
#include "calibration/CalibrationLogging.h"
#include <cstring>
#include <initializer_list>

#include <QDebug>

#include "calibration/CCalibrationCtrl.h"
#include "calibration/CalLibTables.h"
#include "calibration/CalibrationSelectionNames.h"

namespace {

using Record = QUILCalibrationLibrary_COMMON_CFG_TW;
using RecordFlag = std::uint8_t Record::*;

// The root mode that stands for no chosen method. SetCalMethod compares with it to leave the
// method flag alone.
const QString kNoMethod = QStringLiteral("None");

// An item id and the flag it sets.
struct SItemFlag {
    // An id may appear in several entries, and each one is applied; this is how one checked item
    // sets more than one flag.
    int id;
    RecordFlag flag;
};

// An option below an item and the flag it sets: to 1, or to the value of another flag.
struct SOptionFlag {
    int itemId;
    // Compared whole and case-sensitively with the checked option's name, so it must equal the
    // text the collectors offer.
    const char* option;
    RecordFlag flag;
    RecordFlag copyOf;  // null: set to 1
};

// The length is bounded by the array, so a name that fills it without a terminator is not read
// past its end.
QString ItemRowName(const SCalLibItem& row)
{
    return QString::fromUtf8(row.m_name, static_cast<int>(strnlen(row.m_name, sizeof(row.m_name))));
}

void Log(const QString& text)
{
    qCDebug(lcCalibration).noquote() << text;
}

// The items of a root in order: each is logged and sets its flag; the options an item owns are
// those whose parents' text holds the item's name anywhere.
void BuildItems(const SEachRootInfoFromUI& root, SCalLibConfig& config, bool fromTestTable, const QString& logPrefix,
                std::initializer_list<SItemFlag> items, std::initializer_list<SOptionFlag> options)
{
    // Item names are looked up within the root's own category, which keeps RATs that use the same
    // item name apart.
    const int categoryId = CCalibrationCtrl::GetCategoryByName(root.m_rootName).m_id;
    for (const SCheckedItemInfoFromUI& checked : root.m_checkedItems) {
        // The ids of the two tables overlap, so the table has to match the id list the caller
        // passes: 41 is WCDMA path loss in one and a WCDMA transmit test in the other.
        const SCalLibItem& row = fromTestTable ? CCalibrationCtrl::GetTestItemByName(checked.m_name, categoryId)
                                               : CCalibrationCtrl::GetCalItemByName(checked.m_name, categoryId);
        const QString rowName = ItemRowName(row);
        Log(logPrefix + rowName + QLatin1Char(' ') + QString::number(row.m_id));
        // The loop does not stop at the first match. An id without an entry, such as GSM item 24,
        // is logged and sets nothing here.
        for (const SItemFlag& item : items)
            if (item.id == row.m_id)
                config.m_record.*item.flag = 1;

        // Spares the scan of the checked options when no entry belongs to this item.
        bool hasOptions = false;
        for (const SOptionFlag& option : options)
            hasOptions = hasOptions || option.itemId == row.m_id;
        if (!hasOptions)
            continue;
        for (const SOptionNodeInfoFromUI& checkedOption : root.m_checkedOptions) {
            if (!CCalibrationCtrl::ListToString(checkedOption.m_parents).contains(rowName))
                continue;
            Log(QStringLiteral("        option item ") + checkedOption.m_name);
            for (const SOptionFlag& option : options) {
                if (option.itemId != row.m_id || checkedOption.m_name != QLatin1String(option.option))
                    continue;
                // A copied flag is read at this moment, so the caller has to write its source
                // before calling BuildItems. With lte_two_port at 0, a checked "2-port Enable
                // MainPath" stores 0; with 1 it stores 1.
                config.m_record.*option.flag = option.copyOf ? config.m_record.*option.copyOf : 1;
            }
        }
    }
}

// A calibration method flag: written only when a method was chosen.
void SetCalMethod(const SEachRootInfoFromUI& root, SCalLibConfig& config, RecordFlag fhcFlag)
{
    // Three outcomes: FHC writes 1, another method writes 0, and "None" keeps what the record
    // already holds. For GSM that may be the value BuildXCalCmd wrote.
    if (root.m_rootMode != kNoMethod)
        config.m_record.*fhcFlag = root.m_rootMode == kCalMethodFhcText ? 1 : 0;
}

}  // namespace

// Turns the user's selection into one library record: paths and tester first, then the calibration
// roots, then the test roots, each in the order given. Roots are told apart by their category
// name, and a name that matches none adds nothing. Some fields are written by both a calibration
// and a test builder, in which case the later write stands.
SCalLibConfig CCalibrationCtrl::BuildCmd(const SCalTestInfoFromUI info)
{
    SCalLibConfig config;
    // Has to come first: the builders mostly write flags for what is checked and leave the others
    // as they find them.
    config.Clear();
    Log(QStringLiteral("BuildCmd ------- "));
    BuildFileConfigCmd(info.m_fileInfo, config);
    BuildTesterCmd(info.m_tester, info.m_isTesterReset, config);

    for (const SEachRootInfoFromUI& root : info.m_calRoots) {
        Log(QStringLiteral("BuildCmd ------- ") + QStringLiteral(" root: ") + root.m_rootName);
        if (root.m_rootName == GetCategoryName(ECalLibCategory_MultiRatCommon))
            BuildMultiRatCommonCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Gsm))
            BuildGsmCalCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Wcdma))
            BuildWcdmaCalCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Tdscdma))
            BuildTdscdmaCalCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Lte))
            BuildLteCalCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Nr))
            BuildNrCalCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_C2k))
            BuildC2kCalCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Xtal))
            BuildXCalCmd(root, config);
    }
    // A crystal test root adds nothing: the crystal items are calibrations only.
    for (const SEachRootInfoFromUI& root : info.m_testRoots) {
        // The common root uses the same builder as among the calibrations, so it reads the
        // calibration table and sets the same flags.
        if (root.m_rootName == GetCategoryName(ECalLibCategory_MultiRatCommon))
            BuildMultiRatCommonCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Gsm))
            BuildGsmTestCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Wcdma))
            BuildWcdmaTestCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Tdscdma))
            BuildTdscdmaTestCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Lte))
            BuildLteTestCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_Nr))
            BuildNrTestCmd(root, config);
        else if (root.m_rootName == GetCategoryName(ECalLibCategory_C2k))
            BuildC2kTestCmd(root, config);
    }
    return config;
}

// Fills the record's paths; the log and output files share one base name. Folder "D:/out" and file
// "run1" give "D:/out\run1.log" and "D:/out\run1.cal".
void CCalibrationCtrl::BuildFileConfigCmd(const SFileInfoFromUI info, SCalLibConfig& config)
{
    // The library takes "\" between the result folder and the file name, whatever the folder's
    // own separators.
    const QString base = info.m_resultFolderPath + QLatin1Char('\\') + info.m_resultFileName;
    config.SetPath(SCalLibConfig::ePathCfg, info.m_cfgFilePath);
    config.SetPath(SCalLibConfig::ePathIni, info.m_iniFilePath);
    config.SetPath(SCalLibConfig::ePathLog, base + QStringLiteral(".log"));
    config.SetPath(SCalLibConfig::ePathOutput, base + QStringLiteral(".cal"));
    config.SetPath(SCalLibConfig::ePathResult, info.m_resultFolderPath);
    config.SetPath(SCalLibConfig::ePathSpDb, info.m_apDbFilePath);

    // Cleared before the search, so the path stays empty when no entry fits the current
    // connection.
    config.ClearPath(SCalLibConfig::ePathMdDb);
    const ERootConnectionType current = GetCurrentRootConnectionType();
    for (const SMdDbFileInfoFromUI& entry : info.m_mdDbFiles) {
        // The selection may hold a modem database per connection type; the first one whose label
        // maps to the current type is taken. The connection must therefore already be on the modem
        // this round is for.
        if (GetRootConnectionTypeByName(entry.m_label) == current) {
            config.SetPath(SCalLibConfig::ePathMdDb, entry.m_path);
            break;
        }
    }

    Log(QStringLiteral("Build file ------- "));
    // The log reads the paths back from the record, so it shows what was stored and not what was
    // asked for.
    Log(QStringLiteral("      cfg_path: ") + config.Path(SCalLibConfig::ePathCfg));
    Log(QStringLiteral("      ini_path: ") + config.Path(SCalLibConfig::ePathIni));
    Log(QStringLiteral("      cal_result_path: ") + config.Path(SCalLibConfig::ePathResult));
    Log(QStringLiteral("      log_path: ") + config.Path(SCalLibConfig::ePathLog));
    Log(QStringLiteral("      output_path: ") + config.Path(SCalLibConfig::ePathOutput));
    Log(QStringLiteral("      sp_nvram_database_path: ") + config.Path(SCalLibConfig::ePathSpDb));
    Log(QStringLiteral("      md_nvram_database_path: ") + config.Path(SCalLibConfig::ePathMdDb));
}

// One tester serves the whole round, so all six slots receive the same index and the log can name
// it from slot 0. The two-port state is logged here but written to the record by the RAT builders.
void CCalibrationCtrl::BuildTesterCmd(const QString tester, const bool isReset, SCalLibConfig& config)
{
    const int index = GetTesterFromString(tester);
    for (int slot : {0, 1, 2, 3, 5, 4})
        config.m_record.tester_index[slot] = index;
    config.m_record.tester_reset = isReset ? 1 : 0;

    Log(QStringLiteral("Build tester cmd ------- "));
    Log(QStringLiteral("      tester: ") + GetTesterName(config.m_record.tester_index[0]));
    Log(QStringLiteral("      reset flag: ") + QString::number(config.m_record.tester_reset));
    Log(QStringLiteral("      2-port flag: ") + QString::number(m_isTwoPort ? 1 : 0));
}

void CCalibrationCtrl::BuildMultiRatCommonCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    // One checked item switches on four flags, one per RAT. C2K is not among them; it has a
    // temperature item of its own, id 81, in BuildC2kCalCmd.
    BuildItems(root, config, false, QStringLiteral("    MultiRatCommon checked item: "),
               {{ECalLibItem_TemperatureAdc, &Record::gsm_tadc},
                {ECalLibItem_TemperatureAdc, &Record::wcdma_tadc},
                {ECalLibItem_TemperatureAdc, &Record::tdscdma_tadc},
                {ECalLibItem_TemperatureAdc, &Record::lte_tadc}},
               {});
}

// Does not go through BuildItems, because here a setting on the item or option matters as well as
// its being checked, and the option's name selects the RAT.
void CCalibrationCtrl::BuildXCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    Record& record = config.m_record;
    const int categoryId = GetCategoryByName(root.m_rootName).m_id;
    for (const SCheckedItemInfoFromUI& checked : root.m_checkedItems) {
        const SCalLibItem& row = GetCalItemByName(checked.m_name, categoryId);
        Log(QStringLiteral("   XCal checked item: ") + ItemRowName(row) + QLatin1Char(' ') + QString::number(row.m_id));
        if (row.m_id == ECalLibItem_CoVlm) {
            // The item is switched on even without a setting. The connection is then left as it
            // was, as it also is for a text other than the two below.
            record.co_vlm = 1;
            if (checked.m_hasSetting) {
                Log(QStringLiteral("      Co-Vlm way: ") + checked.m_setting);
                if (checked.m_setting == QLatin1String("GSM"))
                    record.co_vlm_connection = 0;
                else if (checked.m_setting == QLatin1String("LTE"))
                    record.co_vlm_connection = 1;
            }
        } else if (row.m_id == ECalLibItem_Afc) {
            // Unlike the RAT roots, an AFC option belongs to the item only as its direct child.
            for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions) {
                if (option.m_parents.isEmpty() || option.m_parents.first() != checked.m_name)
                    continue;
                Log(QStringLiteral("      AFC checked item: ") + option.m_name);
                // The conditional applies to the whole test, so the value is 1 only if a setting
                // is present and reads "Crystal". "TCVCXO" and a missing setting both give 0.
                const std::uint8_t crystal =
                    option.m_hasSetting && option.m_setting == QLatin1String("Crystal") ? 1 : 0;
                if (option.m_name == GetCategoryName(ECalLibCategory_Gsm)) {
                    // Taken from the AFC item's setting and written as 0 or 1 in either case.
                    // BuildGsmCalCmd writes the same field when a method was chosen, so of the two
                    // roots the later one in m_calRoots decides.
                    record.gsm_fhc = checked.m_setting == kCalMethodFhcText ? 1 : 0;
                    record.gsm_afc = 1;
                    record.gsm_afc_crystal = crystal;
                } else if (option.m_name == GetCategoryName(ECalLibCategory_Wcdma)) {
                    record.wcdma_afc = 1;
                    record.wcdma_afc_crystal = crystal;
                } else if (option.m_name == GetCategoryName(ECalLibCategory_Tdscdma)) {
                    record.tdscdma_afc = 1;
                    record.tdscdma_afc_crystal = crystal;
                } else if (option.m_name == GetCategoryName(ECalLibCategory_Lte)) {
                    // NR has no branch in this chain, which agrees with the collection:
                    // CollectNrCalItems offers no AFC option.
                    record.lte_afc = 1;
                    record.lte_afc_crystal = crystal;
                } else if (option.m_name == GetCategoryName(ECalLibCategory_C2k)) {
                    record.c2k_afc = 1;
                    record.c2k_afc_crystal = crystal;
                }
            }
        }
    }
}

// The reserved and fixed fields are written for any GSM calibration root, whatever is checked. The
// two-port flag is touched for V5 targets alone, the same condition under which the GSM collector
// reports two-port support.
void CCalibrationCtrl::BuildGsmCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    Record& record = config.m_record;
    SetCalMethod(root, config, &Record::gsm_fhc);
    record.gsm_reserved83 = 0;
    const std::uint8_t fixed[4] = {0, 1, 1, 0};
    std::copy(fixed, fixed + 4, record.gsm_cal_fixed);
    record.gsm_reserved97 = 0;
    if (m_gsmCapability.IsV5Supported())
        record.gsm_two_port = m_isTwoPort ? 1 : 0;
    // "TX PCL" has no flag of its own: its options say what to calibrate. "TX slope skew" has
    // none at all.
    BuildItems(root, config, false, QStringLiteral("    Gsm calibration checked item: "),
               {{21, &Record::gsm_path_loss},
                {22, &Record::gsm_w_coefficient},
                {23, &Record::gsm_tx_fb_dac},
                {25, &Record::gsm_tx_iq},
                {27, &Record::gsm_trx_offset}},
               {{24, "GMSK", &Record::gsm_tx_pcl_gmsk, nullptr},
                {24, "EPSK", &Record::gsm_tx_pcl_epsk, nullptr},
                {24, "DC offset Cal.", &Record::gsm_tx_pcl_dc_offset, nullptr},
                {24, "TX comp.", &Record::gsm_tx_pcl_tx_comp, nullptr}});
}

void CCalibrationCtrl::BuildGsmTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    Record& record = config.m_record;
    // Everything but list mode gives 0, an unchosen method included. This differs from
    // SetCalMethod, which leaves its flag alone in that case.
    record.gsm_test_list_mode = root.m_rootMode == kCalMethodListModeText ? 1 : 0;
    // The calibration builder writes this same field. Both take it from m_isTwoPort under the same
    // condition, so the order of the roots does not change the result.
    if (m_gsmCapability.IsV5Supported())
        record.gsm_two_port = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, true, QStringLiteral("    Gsm test checked item: "),
               {{21, &Record::gsm_test_gmsk_tx},
                {22, &Record::gsm_test_epsk_tx},
                {23, &Record::gsm_test_ber},
                {24, &Record::gsm_test_tas_tx},
                {25, &Record::gsm_test_tas_rx}},
               {});
}

// With path loss and "RXD Check" checked, wcdma_path_loss and wcdma_rxd_check both become 1. The
// option counts only together with its item, because BuildItems looks at options while handling a
// checked item.
void CCalibrationCtrl::BuildWcdmaCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    SetCalMethod(root, config, &Record::wcdma_fhc);
    if (m_wcdmaCapability.IsRxDiversitySupported())
        config.m_record.wcdma_two_port = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, false, QStringLiteral("    Wcdma calibration checked item: "),
               {{41, &Record::wcdma_path_loss}, {42, &Record::wcdma_tpc}},
               {{41, "RXD Check", &Record::wcdma_rxd_check, nullptr},
                {42, "Sub-band", &Record::wcdma_tpc_sub_band, nullptr}});
}

void CCalibrationCtrl::BuildWcdmaTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    config.m_record.wcdma_test_list_mode = root.m_rootMode == kCalMethodListModeText ? 1 : 0;
    // The same condition as in the calibration builder, which writes this field too; keep the two
    // alike.
    if (m_wcdmaCapability.IsRxDiversitySupported())
        config.m_record.wcdma_two_port = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, true, QStringLiteral("    Wcdma testing checked item: "),
               {{41, &Record::wcdma_test_tx},
                {42, &Record::wcdma_test_ber},
                {43, &Record::wcdma_test_tx_on_off},
                {44, &Record::wcdma_test_hsdpa_nsft},
                {45, &Record::wcdma_test_hsupa_nsft},
                {46, &Record::wcdma_test_tas_tx},
                {47, &Record::wcdma_test_tas_rx}},
               {});
}

// There is no two-port field to fill here, and the TD-SCDMA collector does not raise two-port
// support either.
void CCalibrationCtrl::BuildTdscdmaCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    SetCalMethod(root, config, &Record::tdscdma_fhc);
    BuildItems(root, config, false, QStringLiteral("    Tdscdma calibration checked item: "),
               {{61, &Record::tdscdma_path_loss}, {62, &Record::tdscdma_tpc}},
               {{62, "Sub-band", &Record::tdscdma_tpc_sub_band, nullptr}});
}

void CCalibrationCtrl::BuildTdscdmaTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    config.m_record.tdscdma_test_list_mode = root.m_rootMode == kCalMethodListModeText ? 1 : 0;
    BuildItems(root, config, true, QStringLiteral("    Tdscdma testing checked item: "),
               {{61, &Record::tdscdma_test_tx},
                {62, &Record::tdscdma_test_rx},
                {63, &Record::tdscdma_test_tas_tx},
                {64, &Record::tdscdma_test_tas_rx}},
               {});
}

void CCalibrationCtrl::BuildLteCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    SetCalMethod(root, config, &Record::lte_fhc);
    // Must be written before BuildItems, which copies lte_two_port into the two path flags. Moved
    // below it, the options would copy the earlier value.
    config.m_record.lte_two_port = m_isTwoPort ? 1 : 0;
    config.m_record.lte_two_port_copy = m_isTwoPort ? 1 : 0;
    // The two path options copy the two-port flag rather than switch themselves on.
    BuildItems(root, config, false, QStringLiteral("    Build Lte calibration checked item: "),
               {{101, &Record::lte_path_loss}, {102, &Record::lte_tpc}},
               {{101, "2-port Enable MainPath", &Record::lte_two_port_main_path, &Record::lte_two_port},
                {101, "2-port Enable DivPath", &Record::lte_two_port_div_path, &Record::lte_two_port},
                {102, "Sub-band", &Record::lte_tpc_sub_band, nullptr}});
}

void CCalibrationCtrl::BuildLteTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    // The flag has the opposite sense to those of GSM, WCDMA, TD-SCDMA and C2K: traditional gives
    // 1 here and list mode gives 0.
    config.m_record.lte_test_traditional = root.m_rootMode == kCalMethodTraditionalText ? 1 : 0;
    config.m_record.lte_two_port = m_isTwoPort ? 1 : 0;
    config.m_record.lte_two_port_copy = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, true, QStringLiteral("    Lte testing checked item: "),
               {{101, &Record::lte_test_tx},
                {102, &Record::lte_test_rx},
                {103, &Record::lte_test_tas_tx},
                {104, &Record::lte_test_tas_rx}},
               {});
}

// No method flag is written, as FHC is the one method NR calibration offers. The two-port flag is
// set without a capability check.
void CCalibrationCtrl::BuildNrCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    config.m_record.nr_two_port = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, false, QStringLiteral("    Build Nr calibration checked item: "),
               {{121, &Record::nr_path_loss}, {122, &Record::nr_tpc}, {123, &Record::nr_srs}},
               {{122, "Sub-band", &Record::nr_tpc_sub_band, nullptr}});
}

void CCalibrationCtrl::BuildNrTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    config.m_record.nr_test_traditional = root.m_rootMode == kCalMethodTraditionalText ? 1 : 0;
    // NR keeps separate two-port fields for calibration and test, where GSM, WCDMA, LTE and C2K
    // share one between both builders.
    config.m_record.nr_test_two_port = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, true, QStringLiteral("    Nr testing checked item: "),
               {{121, &Record::nr_test_tx},
                {122, &Record::nr_test_rx},
                {123, &Record::nr_test_tas_tx},
                {124, &Record::nr_test_tas_rx}},
               {});
}

// Main and diversity path loss are separate items with separate flags, so either can be calibrated
// alone. The two-port flag is left alone on targets without receive diversity.
void CCalibrationCtrl::BuildC2kCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    SetCalMethod(root, config, &Record::c2k_fhc);
    if (m_c2kCapability.IsRxDiversitySupported())
        config.m_record.c2k_two_port = m_isTwoPort ? 1 : 0;
    BuildItems(root, config, false, QStringLiteral("    C2k calibration checked item: "),
               {{81, &Record::c2k_tadc},
                {82, &Record::c2k_main_path_loss},
                {83, &Record::c2k_div_path_loss},
                {84, &Record::c2k_tpc}},
               {{84, "Sub-band", &Record::c2k_tpc_sub_band, nullptr}});
}

void CCalibrationCtrl::BuildC2kTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config)
{
    config.m_record.c2k_test_list_mode = root.m_rootMode == kCalMethodListModeText ? 1 : 0;
    if (m_c2kCapability.IsRxDiversitySupported())
        config.m_record.c2k_two_port = m_isTwoPort ? 1 : 0;
    // The ids repeat those of the calibration builder with other meanings: 81 is the temperature
    // ADC there and the transmit test here, so the test table has to be selected.
    BuildItems(root, config, true, QStringLiteral("    C2k testing checked item: "),
               {{81, &Record::c2k_test_tx},
                {82, &Record::c2k_test_fer},
                {83, &Record::c2k_test_tas_tx},
                {84, &Record::c2k_test_tas_rx}},
               {});
}
