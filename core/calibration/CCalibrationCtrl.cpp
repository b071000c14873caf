/*
 * Creates the one controller object, registers it as status target for as long as it lives, and
 * provides static helpers that touch none of its members. The look-ups forward to the functions of
 * CalLibTables.h, and the Make functions fill the records an offer is put together from.
 */
#include "calibration/CCalibrationCtrl.h"

#include "calibration/CalLibTables.h"


CCalibrationCtrl* CCalibrationCtrl::GetInstance()
{
    static CCalibrationCtrl instance;
    return &instance;
}

CCalibrationCtrl::CCalibrationCtrl()
{
    // Happens at the first GetInstance() call, not at program start.
    SetStatusTarget(this);
}

CCalibrationCtrl::~CCalibrationCtrl()
{
    // Runs at process exit, when the static object is destroyed; a target left set would dangle.
    ClearStatusTarget(this);
}

// ---- Table look-ups

SCalLibCategory& CCalibrationCtrl::GetCategoryById(int id)
{
    // The reference is not const, unlike the items': a write through it changes the row later
    // callers get.
    return CalLibCategoryById(id);
}

SCalLibCategory& CCalibrationCtrl::GetCategoryByName(const QString& name)
{
    return CalLibCategoryByName(name);
}

QString CCalibrationCtrl::GetCategoryName(int id)
{
    return CalLibCategoryName(id);
}

const SCalLibItem& CCalibrationCtrl::GetCalItemById(int id)
{
    return CalLibCalItemById(id);
}

const SCalLibItem& CCalibrationCtrl::GetTestItemById(int id)
{
    return CalLibTestItemById(id);
}

const SCalLibItem& CCalibrationCtrl::GetCalItemByName(const QString& name, int categoryId)
{
    return CalLibCalItemByName(name, categoryId);
}

const SCalLibItem& CCalibrationCtrl::GetTestItemByName(const QString& name, int categoryId)
{
    return CalLibTestItemByName(name, categoryId);
}

QString CCalibrationCtrl::ListToString(const QStringList& list)
{
    // The opening brings its own space and each element adds one behind it, so the closing bracket
    // needs none.
    QString text = QStringLiteral("[ ");
    for (const QString& element : list)
        text += element + QLatin1Char(' ');
    return text + QLatin1Char(']');
}

// ---- Entries of the offer

SAllItemByRoot CCalibrationCtrl::MakeCategoryInfo(const QString& name)
{
    SAllItemByRoot root;
    root.m_rootName = name;
    return root;
}

SCalItemNodeInfo CCalibrationCtrl::MakeCalItem(const QString& name, const QStringList& settings)
{
    SCalItemNodeInfo item;
    item.m_name = name;
    // Derived once here; changing m_settings later does not update the flag.
    item.m_hasSetting = !settings.isEmpty();
    item.m_settings = settings;
    return item;
}

SOptionNodeInfo CCalibrationCtrl::MakeTestItem(const QStringList& parents, const QString& name,
                                               const QStringList& settings)
{
    SOptionNodeInfo option;
    option.m_parents = parents;
    option.m_name = name;
    option.m_hasSetting = !settings.isEmpty();
    option.m_settings = settings;
    return option;
}
