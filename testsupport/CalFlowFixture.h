#pragma once
// Ground of the collection, round and flow tests: selection builders, status capture, and a
// fixture that keeps the category table's written fields as each test found them (the
// collection writes them for the life of the process).
#include <cstring>

#include <QSignalSpy>
#include <QVector>

#include "calibration/CCalibrationCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "calibration/CalLibTables.h"
#include "calibration/tests/CCalibrationTestBase.h"

// A target whose first modem has two images.
inline constexpr char kTwoImageProfile[] = "[Modem0]\nImages = 2\n";
// A C2K modem at index 2 beside two others.
inline constexpr char kC2kThirdModemProfile[] = "[Target]\nModems = 3\n[Modem2]\nServiceType = 3\n";

inline SCheckedItemInfoFromUI CalItem(const QString& name, const QString& setting = QString())
{
    SCheckedItemInfoFromUI item;
    item.m_name = name;
    item.m_hasSetting = !setting.isEmpty();
    item.m_setting = setting;
    return item;
}

inline SOptionNodeInfoFromUI CalOption(const QString& parent, const QString& name, const QString& setting = QString())
{
    SOptionNodeInfoFromUI option;
    option.m_parents = QStringList{parent};
    option.m_name = name;
    option.m_hasSetting = !setting.isEmpty();
    option.m_setting = setting;
    return option;
}

inline SEachRootInfoFromUI CalRoot(const QString& name, const QString& mode, const QStringList& items,
                                   const QVector<SOptionNodeInfoFromUI>& options = {})
{
    SEachRootInfoFromUI root;
    root.m_rootName = name;
    root.m_rootMode = mode;
    for (const QString& item : items)
        root.m_checkedItems << CalItem(item);
    root.m_checkedOptions = options;
    return root;
}

inline QStringList RootNames(const QVector<SEachRootInfoFromUI>& roots)
{
    QStringList names;
    for (const SEachRootInfoFromUI& root : roots)
        names << root.m_rootName;
    return names;
}

inline QStringList ItemNames(const SEachRootInfoFromUI& root)
{
    QStringList names;
    for (const SCheckedItemInfoFromUI& item : root.m_checkedItems)
        names << item.m_name;
    return names;
}

inline QStringList OptionNames(const SEachRootInfoFromUI& root)
{
    QStringList names;
    for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions)
        names << option.m_name;
    return names;
}

// The status lines of a spy on Signal_CalibrationRuntimeStatusUpdate, errors marked "E:".
inline QStringList StatusLines(const QSignalSpy& spy)
{
    QStringList lines;
    for (const QList<QVariant>& args : spy)
        lines << (args.at(1).toBool() ? QString() : QString::fromUtf8("E:")) + args.at(0).toString();
    return lines;
}

class CCalFlowTestBase : public CCalibrationTestBase {
protected:
    void SetUp() override
    {
        CCalibrationTestBase::SetUp();
        std::memcpy(m_categories, CalLibCategoryTable, sizeof(m_categories));
        m_ctrl = CCalibrationCtrl::GetInstance();
        m_ctrl->ClearStopRequest();
        m_ctrl->SetTwoPortFlag(false);
        m_ctrl->SetConnDataModel(CConnectionDataModel::GetInstance());
        m_ctrl->SetPendingSelection(SCalTestInfoFromUI());
        // The tool log stays where the test runner's messages go unless a test turns it on.
        CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.isToolLogEnabled = false;
    }
    void TearDown() override
    {
        m_ctrl->ClearStopRequest();
        std::memcpy(CalLibCategoryTable, m_categories, sizeof(m_categories));
        CCalibrationTestBase::TearDown();
    }

    static void SetConnection(int categoryId, ERootConnectionType type)
    {
        GetRow(categoryId).m_rootConnectionType = type;
    }
    static void SetDbNeeded(int categoryId, bool needed) { GetRow(categoryId).m_isDbNeeded = needed ? 1 : 0; }
    static SCalLibCategory& GetRow(int categoryId) { return CCalibrationCtrl::GetCategoryById(categoryId); }

    // LTE path loss calibrated and LTE TX tested with the first tester, results "SN0001".
    SCalTestInfoFromUI LteSelection()
    {
        SCalTestInfoFromUI info;
        info.m_calRoots << CalRoot("LTE", "FHC", {"Path Loss"});
        info.m_testRoots << CalRoot("LTE", "List Mode", {"TX"});
        info.m_tester = "QSIM Radio Tester 1";
        info.m_fileInfo = ExistingFiles();
        info.m_fileInfo.m_increaseBarcodeOnSuccess = 1;
        info.m_fileInfo.m_increaseBarcodeOnFailure = 1;
        return info;
    }

    CCalibrationCtrl* m_ctrl = nullptr;

private:
    SCalLibCategory m_categories[kCalLibCategoryCount];
};
