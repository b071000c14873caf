#include "calibration/CCalibrationCtrl.h"

#include <cstring>

#include "calibration/CalLibTables.h"

namespace {

template <typename Row, int N>
Row& EndRow(Row (&table)[N])
{
    return table[N - 1];
}

QString TableRowName(const char* name)
{
    return QString::fromUtf8(name, static_cast<int>(strnlen(name, 64)));
}

// The ids a name look-up tries for a category, in increasing order; an empty range (first >
// last) means the category has no items in that table.
struct SIdBlock {
    int first;
    int last;
};

SIdBlock CalItemBlock(int categoryId)
{
    switch (categoryId) {
    case ECalLibCategory_Gsm:
        return {20, 27};
    case ECalLibCategory_Wcdma:
        return {40, 42};
    case ECalLibCategory_Tdscdma:
        return {60, 62};
    case ECalLibCategory_C2k:
        return {80, 84};
    case ECalLibCategory_Lte:
        return {100, 102};
    case ECalLibCategory_Nr:
        return {120, 123};
    default:
        return {0, 3};
    }
}

SIdBlock TestItemBlock(int categoryId)
{
    switch (categoryId) {
    case ECalLibCategory_Gsm:
        return {20, 25};
    case ECalLibCategory_Wcdma:
        return {40, 47};
    case ECalLibCategory_Tdscdma:
        return {60, 64};
    case ECalLibCategory_C2k:
        return {80, 84};
    case ECalLibCategory_Lte:
        return {100, 104};
    case ECalLibCategory_Nr:
        return {120, 124};
    default:
        return {1, 0};
    }
}

template <int N>
const SCalLibItem& ItemById(const SCalLibItem (&table)[N], int id)
{
    for (const SCalLibItem& row : table)
        if (row.m_id == id)
            return row;
    return table[N - 1];
}

template <int N>
const SCalLibItem& ItemByName(const SCalLibItem (&table)[N], const QString& name, SIdBlock block)
{
    for (int id = block.first; id <= block.last; ++id) {
        const SCalLibItem& row = ItemById(table, id);
        if (TableRowName(row.m_name) == name)
            return row;
    }
    return table[N - 1];
}

}  // namespace

CCalibrationCtrl* CCalibrationCtrl::GetInstance()
{
    static CCalibrationCtrl instance;
    return &instance;
}

CCalibrationCtrl::CCalibrationCtrl()
{
    SetStatusTarget(this);
}

CCalibrationCtrl::~CCalibrationCtrl()
{
    ClearStatusTarget(this);
}

// ---- Table look-ups

SCalLibCategory& CCalibrationCtrl::GetCategoryById(int id)
{
    for (SCalLibCategory& row : CalLibCategoryTable)
        if (row.m_id == id)
            return row;
    return EndRow(CalLibCategoryTable);
}

SCalLibCategory& CCalibrationCtrl::GetCategoryByName(const QString& name)
{
    for (SCalLibCategory& row : CalLibCategoryTable)
        if (TableRowName(row.m_name) == name)
            return row;
    return EndRow(CalLibCategoryTable);
}

QString CCalibrationCtrl::GetCategoryName(int id)
{
    if (id >= 0 && id < kCalLibCategoryEndId)
        return TableRowName(GetCategoryById(id).m_name);
    return QStringLiteral("Not Root Name");
}

const SCalLibItem& CCalibrationCtrl::GetCalItemById(int id)
{
    return ItemById(CalLibCalItemTable, id);
}

const SCalLibItem& CCalibrationCtrl::GetTestItemById(int id)
{
    return ItemById(CalLibTestItemTable, id);
}

const SCalLibItem& CCalibrationCtrl::GetCalItemByName(const QString& name, int categoryId)
{
    return ItemByName(CalLibCalItemTable, name, CalItemBlock(categoryId));
}

const SCalLibItem& CCalibrationCtrl::GetTestItemByName(const QString& name, int categoryId)
{
    return ItemByName(CalLibTestItemTable, name, TestItemBlock(categoryId));
}

QString CCalibrationCtrl::ListToString(const QStringList& list)
{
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
