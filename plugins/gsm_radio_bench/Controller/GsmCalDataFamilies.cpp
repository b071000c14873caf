/*
 * Builds the records that tell the calibration pages how to move GSM data: a name, plus callbacks
 * that pick a core, list its item names and pass a page's model string in and out. GsmAfcFamily
 * chooses between two cores, RampFamily stays with the GSM core, and ApcFamily is a RampFamily
 * with a second item. The public functions choose names, items and member functions; Afc also adds
 * a check and InterSlotRamp a refusal. The callbacks capture item numbers and functions but no
 * core pointer, and fetch the singletons when they run.
 */
#include "Controller/GsmCalDataFamilies.h"

#include <functional>

#include "Controller/CGsmBenchCore.h"
#include "capability/CGsmCapability.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"

namespace gsm_families {

namespace {

constexpr int kGsmRatIndex = 0;
// This and the item numbers below go to CGsmBenchCore::GetCalItemName, so they must agree with
// that core's item numbering. kGsmRatIndex above goes to the AFC relay instead.
constexpr int kGsmAfcItem = 0;
constexpr int kRxPathLossItem = 2;
constexpr int kTxIqItem = 4;
constexpr int kGmskLevelRampItem = 5;
constexpr int kEpskLevelRampItem = 6;
constexpr int kInterslotItem = 8;
constexpr int kTxRollbackItem = 13;

// Both callables are used on the GSM core's branch alone. With the general core chosen, set and
// get are bypassed and the relay moves the page, so there two families built here transfer the
// same data whatever functions they were given.
CRadioBenchCore::SCalDataFamily GsmAfcFamily(const QString& name, std::function<void(const std::string&)> set,
                                             std::string (CGsmBenchCore::*get)(const std::string&))
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = name;
    // The capability is queried on each call, so the choice follows the target connected at that
    // moment. The return type is spelled out because the two returns have different pointer types,
    // which a lambda cannot deduce.
    family.core = []() -> IRfCoreCalDataOperation* {
        if (CMmrfCapability().IsMmrfAfcSupported())
            return CGeneralCore::GetInstance();
        return CGsmBenchCore::GetInstance();
    };
    // Here and in the two relays the branch is recognised by comparing the core passed in with the
    // general core's singleton, not by asking the capability again. Item name, set and get
    // therefore agree with each other as long as the caller passes the same core to each.
    family.items = [](IRfCoreCalDataOperation* core) {
        return QStringList{core == CGeneralCore::GetInstance()
                               ? CGeneralCore::GetCalItemName(CGeneralCore::kMmrfAfcItem)
                               : CGsmBenchCore::GetCalItemName(kGsmAfcItem)};
    };
    family.setData = [set](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            CGeneralCoreAfcRelay().SetAfcCalibrationData(page, kGsmRatIndex);
        else
            set(page);
    };
    family.getData = [get](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            return CGeneralCoreAfcRelay().GetAfcCalibrationData(page, kGsmRatIndex);
        // The member pointer belongs to CGsmBenchCore, while core is only known as the interface,
        // so the call goes through the singleton.
        return (CGsmBenchCore::GetInstance()->*get)(page);
    };
    return family;
}

// A family of one item of the GSM core's own, moved by one page.
CRadioBenchCore::SCalDataFamily RampFamily(const QString& name, int item,
                                           void (CGsmBenchCore::*set)(const std::string&),
                                           std::string (CGsmBenchCore::*get)(const std::string&))
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = name;
    family.core = []() -> IRfCoreCalDataOperation* { return CGsmBenchCore::GetInstance(); };
    // The item number is captured by value because the callback outlives this call. The core
    // argument is ignored here and below: this family has a single possible core.
    family.items = [item](IRfCoreCalDataOperation*) { return QStringList{CGsmBenchCore::GetCalItemName(item)}; };
    family.setData = [set](IRfCoreCalDataOperation*, const std::string& page) { (CGsmBenchCore::GetInstance()->*set)(page); };
    family.getData = [get](IRfCoreCalDataOperation*, const std::string& page) {
        return (CGsmBenchCore::GetInstance()->*get)(page);
    };
    return family;
}

// An APC page's level and ramp item, then "TX IQ" (its battery thresholds).
CRadioBenchCore::SCalDataFamily ApcFamily(const QString& name, int item, void (CGsmBenchCore::*set)(const std::string&),
                                          std::string (CGsmBenchCore::*get)(const std::string&))
{
    // Only the item list is replaced. Set and get stay the single pair given, so one call with one
    // page has to serve both items. For the GMSK page the list is item 5, then item 4.
    CRadioBenchCore::SCalDataFamily family = RampFamily(name, item, set, get);
    family.items = [item](IRfCoreCalDataOperation*) {
        return QStringList{CGsmBenchCore::GetCalItemName(item), CGsmBenchCore::GetCalItemName(kTxIqItem)};
    };
    return family;
}

}  // namespace

// The slope check is the only thing added to the common AFC family. CrystalAfc leaves checkData
// unset.
CRadioBenchCore::SCalDataFamily Afc()
{
    // The GSM core's set refuses such a slope too; the check refuses it before anything is stored.
    CRadioBenchCore::SCalDataFamily family = GsmAfcFamily(
        QStringLiteral("GSM AFC"),
        [](const std::string& page) { CGsmBenchCore::GetInstance()->SetAfcCalibrationData(page); },
        &CGsmBenchCore::GetAfcCalibrationData);
    // The slope text the page was shown of the held word is that word, of the item the page's
    // data goes to: the multi-RAT record's where the handset keeps one.
    family.checkData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        // The held slope must come from the core the page will be written to, since the two cores
        // keep separate records. Taking it from the other one would compare the page's text with a
        // word it was never shown.
        const QString held = core == CGeneralCore::GetInstance()
                                 ? CGeneralCoreAfcRelay::SlopeText(CGeneralCore::GetInstance()->GetMmrfAfcItem().GetSlopeInv())
                                 : CGsmBenchCore::GetInstance()->HeldAfcSlopeText();
        const CGsmBenchCore::SResult check = CGsmBenchCore::CheckAfcCalibrationData(page, held);
        // The check's code and message are passed on unchanged, under the family's own name.
        return SEachItemOperationResult{QStringLiteral("GSM AFC"), check.code, check.message};
    };
    return family;
}

// The two crystal functions are reached on the GSM core only; with the multi-RAT item, the relay
// calls are the same as those for Afc.
CRadioBenchCore::SCalDataFamily CrystalAfc()
{
    return GsmAfcFamily(
        QStringLiteral("GSM Crystal AFC"),
        [](const std::string& page) { CGsmBenchCore::GetInstance()->SetCrystalAfcCalibrationData(page); },
        &CGsmBenchCore::GetCrystalAfcCalibrationData);
}

// GmskApc names the same item 5 but has its own set and get, so the two pages reach one item
// through different page models. Items 6 and EpskApc pair up in the same way.
CRadioBenchCore::SCalDataFamily GmskRamp()
{
    return RampFamily(QStringLiteral("GSM GMSK Ramp"), kGmskLevelRampItem, &CGsmBenchCore::SetGmskRampCalibrationData,
                      &CGsmBenchCore::GetGmskRampCalibrationData);
}

CRadioBenchCore::SCalDataFamily EpskRamp()
{
    return RampFamily(QStringLiteral("GSM EPSK Ramp"), kEpskLevelRampItem, &CGsmBenchCore::SetEpskRampCalibrationData,
                      &CGsmBenchCore::GetEpskRampCalibrationData);
}

CRadioBenchCore::SCalDataFamily InterSlotRamp()
{
    CRadioBenchCore::SCalDataFamily family =
        RampFamily(QStringLiteral("GSM Inter Slot Ramp"), kInterslotItem, &CGsmBenchCore::SetInterSlotRampCalibrationData,
                   &CGsmBenchCore::GetInterSlotRampCalibrationData);
    // The page's ramps live in the EPSK inter-slot item (also where the plain inter-slot flag is
    // set): without EPSK no transfer has anything of the page's to move (an Import of the plain
    // item's file would end in the page's "not support legacy flow" error).
    family.refusal = [](CRadioBenchCore::ECalTransfer) {
        // An empty string means that nothing is refused. The kind of transfer is not looked at, so
        // the answer is the same for each of them.
        return CGsmCapability().IsEpskSupported()
                   ? QString()
                   : QStringLiteral("The inter-slot ramps of this page live in the EPSK inter-slot item, which this "
                                    "handset does not have.");
    };
    return family;
}

CRadioBenchCore::SCalDataFamily RxPathloss()
{
    return RampFamily(QStringLiteral("GSM RX Path Loss"), kRxPathLossItem, &CGsmBenchCore::SetPathlossCalibrationData,
                      &CGsmBenchCore::GetPathlossCalibrationData);
}

CRadioBenchCore::SCalDataFamily GmskApc()
{
    return ApcFamily(QStringLiteral("GSM GMSK APC"), kGmskLevelRampItem, &CGsmBenchCore::SetGmskApcCalibrationData,
                     &CGsmBenchCore::GetGmskApcCalibrationData);
}

CRadioBenchCore::SCalDataFamily EpskApc()
{
    return ApcFamily(QStringLiteral("GSM EPSK APC"), kEpskLevelRampItem, &CGsmBenchCore::SetEpskApcCalibrationData,
                     &CGsmBenchCore::GetEpskApcCalibrationData);
}

CRadioBenchCore::SCalDataFamily TxRollback()
{
    return RampFamily(QStringLiteral("GSM TX Rollback"), kTxRollbackItem, &CGsmBenchCore::SetTxRollbackCalibrationData,
                      &CGsmBenchCore::GetTxRollbackCalibrationData);
}

}  // namespace gsm_families
