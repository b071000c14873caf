// The checks of a selection before it runs, and the cutting of a selection into rounds, one per
// connection: CCalibrationCtrl's round selection.
#include <QDebug>
#include "calibration/CalibrationLogging.h"

#include "calibration/CCalibrationCtrl.h"
#include "calibration/CalLibTables.h"
#include "calibration/CalibrationSelectionNames.h"

namespace {

const QString kCoVlm = QStringLiteral("Co-VLM");
const QString kTemperatureAdc = QStringLiteral("Temperature ADC");
const QString kLte = QStringLiteral("LTE");

QString XtalName()
{
    return CCalibrationCtrl::GetCategoryName(ECalLibCategory_Xtal);
}

QString CommonName()
{
    return CCalibrationCtrl::GetCategoryName(ECalLibCategory_MultiRatCommon);
}

bool IsCrystalOrCommon(const QString& name)
{
    return name == XtalName() || name == CommonName();
}

// Whether a category's connection puts it into the round on type.
bool BelongsToRound(int connection, ERootConnectionType type, bool includeSw1, bool includeSw2)
{
    return connection == type || (connection == ERootConnectionType_MD1SW1 && includeSw1) ||
           (connection == ERootConnectionType_MD1SW2 && includeSw2);
}

}  // namespace

bool CCalibrationCtrl::CheckSelectionSupport(const SCalTestInfoFromUI info)
{
    const int tester = GetTesterFromString(info.m_tester);
    for (const SEachRootInfoFromUI& root : info.m_calRoots) {
        if (!IsCrystalOrCommon(root.m_rootName) && !IsRatSupportedByTester(tester, root.m_rootName)) {
            emit Signal_CalibrationRuntimeStatusUpdate(
                QStringLiteral("Check: current instrument does not support ") + root.m_rootName, false);
            return false;
        }
        if (root.m_rootName != XtalName())
            continue;
        // The AFC options are named after the RATs they calibrate.
        for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions) {
            if (!IsCrystalOrCommon(option.m_name) && !IsRatSupportedByTester(tester, option.m_name)) {
                emit Signal_CalibrationRuntimeStatusUpdate(
                    QStringLiteral("Check: current instrument does not support ") + option.m_name, false);
                return false;
            }
        }
        for (const SCheckedItemInfoFromUI& item : root.m_checkedItems) {
            if (item.m_name == kCoVlm && m_initInfo.m_isCoVlmApDbNeeded && item.m_setting != kLte &&
                info.m_fileInfo.m_apDbFilePath.isEmpty()) {
                emit Signal_CalibrationRuntimeStatusUpdate(
                    QStringLiteral("Check: It need to config AP DB file path for Co-VLM item. "), false);
                return false;
            }
        }
    }
    for (const SEachRootInfoFromUI& root : info.m_testRoots) {
        if (!IsCrystalOrCommon(root.m_rootName) && !IsRatSupportedByTester(tester, root.m_rootName)) {
            emit Signal_CalibrationRuntimeStatusUpdate(
                QStringLiteral("Failed: current instrument does not support ") + root.m_rootName, false);
            return false;
        }
    }
    return true;
}

void CCalibrationCtrl::CheckIndependentRuns(const SCalTestInfoFromUI info, bool& runAfc, bool& runTadc)
{
    runAfc = false;
    runTadc = false;
    for (const SEachRootInfoFromUI& root : info.m_calRoots) {
        if (root.m_rootName != XtalName())
            continue;
        for (const SCheckedItemInfoFromUI& item : root.m_checkedItems) {
            if (item.m_name != kAfcItemText)
                continue;
            int afcOptions = 0;
            for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions)
                if (!option.m_parents.isEmpty() && option.m_parents.first() == kAfcItemText)
                    ++afcOptions;
            if (afcOptions == 1)
                runAfc = true;
        }
    }
    // The temperature ADC goes first on its own only when the AFC does too.
    for (const SEachRootInfoFromUI& root : info.m_calRoots) {
        if (root.m_rootName != CommonName())
            continue;
        for (const SCheckedItemInfoFromUI& item : root.m_checkedItems)
            if (item.m_name == kTemperatureAdc && runAfc)
                runTadc = true;
    }
}

SCalTestInfoFromUI CCalibrationCtrl::ExtractThisRoundItems(const SCalTestInfoFromUI info, ERootConnectionType type)
{
    SCalTestInfoFromUI round;
    bool includeSw1 = false;
    bool includeSw2 = false;
    // A round on MD1 also takes everything of the first image, or, when the selection has
    // nothing for the first image, everything of the second.
    if (type == ERootConnectionType_MD1) {
        if (IsContainConnectionType(info.m_calRoots, ERootConnectionType_MD1SW1) ||
            IsContainConnectionType(info.m_testRoots, ERootConnectionType_MD1SW1))
            includeSw1 = true;
        else if (IsContainConnectionType(info.m_calRoots, ERootConnectionType_MD1SW2) ||
                 IsContainConnectionType(info.m_testRoots, ERootConnectionType_MD1SW2))
            includeSw2 = true;
    }

    m_pendingSelection.m_calRoots.clear();
    m_pendingSelection.m_testRoots.clear();

    for (const SEachRootInfoFromUI& root : info.m_calRoots) {
        const int connection = GetCategoryByName(root.m_rootName).m_rootConnectionType;
        if (BelongsToRound(connection, type, includeSw1, includeSw2)) {
            qCDebug(lcCalibration).noquote() << QStringLiteral("    Add cal item -> ") + root.m_rootName;
            round.m_calRoots << root;
        } else if (connection == ERootConnectionType_PerItem) {
            qCDebug(lcCalibration).noquote() << QStringLiteral("    Extract xtal item -> ") + root.m_rootName;
            SEachRootInfoFromUI thisPart;
            SEachRootInfoFromUI laterPart;
            ExtractXtalItems(root, type, includeSw1, includeSw2, thisPart, laterPart);
            if (!thisPart.m_checkedItems.isEmpty())
                round.m_calRoots << thisPart;
            if (!laterPart.m_checkedItems.isEmpty())
                m_pendingSelection.m_calRoots << laterPart;
        } else {
            qCDebug(lcCalibration).noquote() << QStringLiteral("    Next -> ") + root.m_rootName;
            m_pendingSelection.m_calRoots << root;
        }
    }
    for (const SEachRootInfoFromUI& root : info.m_testRoots) {
        const int connection = GetCategoryByName(root.m_rootName).m_rootConnectionType;
        if (BelongsToRound(connection, type, includeSw1, includeSw2)) {
            qCDebug(lcCalibration).noquote() << QStringLiteral("    Add test item -> ") + root.m_rootName;
            round.m_testRoots << root;
        } else {
            qCDebug(lcCalibration).noquote() << QStringLiteral("    Next -> ") + root.m_rootName;
            m_pendingSelection.m_testRoots << root;
        }
    }

    round.m_fileInfo = info.m_fileInfo;
    round.m_tester = info.m_tester;
    round.m_spareText = info.m_spareText;
    round.m_isTesterReset = info.m_isTesterReset;
    round.m_isTwoPort = info.m_isTwoPort;
    round.m_spareFlag = info.m_spareFlag;
    return round;
}

void CCalibrationCtrl::ExtractXtalItems(const SEachRootInfoFromUI root, const ERootConnectionType type,
                                        const bool includeSw1, const bool includeSw2, SEachRootInfoFromUI& thisPart,
                                        SEachRootInfoFromUI& laterPart)
{
    thisPart = root;
    laterPart = root;
    thisPart.m_checkedItems.clear();
    thisPart.m_checkedOptions.clear();
    laterPart.m_checkedItems.clear();
    laterPart.m_checkedOptions.clear();

    for (const SCheckedItemInfoFromUI& item : root.m_checkedItems) {
        if (item.m_name == kCoVlm) {
            // Co-VLM cannot run on the C2K modem.
            if (type == ERootConnectionType_MD3) {
                qCDebug(lcCalibration).noquote() << QStringLiteral("        Next -> ") + item.m_name;
                laterPart.m_checkedItems << item;
            } else {
                qCDebug(lcCalibration).noquote() << QStringLiteral("        Add Xtal item -> ") + item.m_name;
                thisPart.m_checkedItems << item;
            }
        } else if (item.m_name == kAfcItemText) {
            for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions) {
                if (option.m_parents.isEmpty() || option.m_parents.first() != item.m_name)
                    continue;
                const int connection = GetCategoryByName(option.m_name).m_rootConnectionType;
                if (BelongsToRound(connection, type, includeSw1, includeSw2)) {
                    qCDebug(lcCalibration).noquote() << QStringLiteral("        Add Xtal item -> ") + item.m_name +
                                              QLatin1Char(' ') + option.m_name;
                    thisPart.m_checkedOptions << option;
                } else {
                    qCDebug(lcCalibration).noquote() << QStringLiteral("        Next round for Xtal item -> ") + item.m_name +
                                              QLatin1Char(' ') + option.m_name;
                    laterPart.m_checkedOptions << option;
                }
            }
            if (!thisPart.m_checkedOptions.isEmpty())
                thisPart.m_checkedItems << item;
            if (!laterPart.m_checkedOptions.isEmpty())
                laterPart.m_checkedItems << item;
        }
        // Any other item (the temperature ADC) belongs to the common root's rounds.
    }
}
