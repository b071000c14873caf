/*
 * Holds the category and item tables and answers look-ups by scanning them. An id is sought in the
 * whole table, while an item name is sought only among the ids of its category's block, each id
 * being resolved to its row first. A miss is not an error but a reference to the last row, so a
 * caller detects it by comparing the row's id with 14 for categories or 140 for items. Category
 * rows are handed out writable and shared by the whole process, so a change made through one
 * reference is seen by every later look-up.
 */
#include "calibration/CalLibTables.h"

#include <cstring>

// The rows start with no database needed. Order does not matter to the look-ups except for the
// "End" row, which must stay last because a miss returns the last element.
SCalLibCategory CalLibCategoryTable[kCalLibCategoryCount] = {
    {0, "Multi-RAT Common item", 0, ERootConnectionType_MD1},
    {1, "X-tal item", 0, ERootConnectionType_PerItem},
    {2, "GSM", 0, ERootConnectionType_MD1},
    {3, "WCDMA", 0, ERootConnectionType_MD1},
    {4, "TDSCDMA", 0, ERootConnectionType_MD1},
    {5, "C2K", 0, ERootConnectionType_MD1},
    {6, "LTE", 0, ERootConnectionType_MD1},
    {7, "NR", 0, ERootConnectionType_MD1},
    {8, "ET", 0, ERootConnectionType_MD1},
    {9, "DPD", 0, ERootConnectionType_MD1},
    {10, "APT", 0, ERootConnectionType_MD1},
    {11, "T-Put", 0, ERootConnectionType_MD1},
    {12, "GSM Tuning", 0, ERootConnectionType_MD1},
    {13, "LTE Tuning", 0, ERootConnectionType_MD1},
    {kCalLibCategoryEndId, "End", 0, ERootConnectionType_None},
};

// Ids of the RAT blocks lie in blocks of twenty; names repeat across blocks, so a name is only
// meaningful within its category's block.
const SCalLibItem CalLibCalItemTable[kCalLibCalItemCount] = {
    {1, "Temperature ADC"},
    {2, "Co-VLM"},
    {3, "AFC"},
    {21, "Path Loss"},
    {22, "W Coefficient"},
    {23, "TX FB DAC"},
    {24, "TX PCL"},
    {25, "TX IQ"},
    {26, "TX slope skew"},
    {27, "TRX Offset"},
    {41, "Path Loss"},
    {42, "TPC"},
    {61, "Path Loss"},
    {62, "TPC"},
    {81, "Tadc"},
    {82, "Main Path Loss"},
    {83, "Diversity Path Loss && Check"},
    {84, "TPC"},
    {101, "Path Loss"},
    {102, "TPC"},
    {121, "Path Loss"},
    {122, "TPC"},
    {123, "SRS"},
    {kCalLibItemEndId, "End"},
};

// Ids overlap with the calibration table: 21 is "Path Loss" there and "GMSK TX" here, so an id has
// a meaning only together with its table.
const SCalLibItem CalLibTestItemTable[kCalLibTestItemCount] = {
    {21, "GMSK TX"},
    {22, "EPSK TX"},
    {23, "BER"},
    {24, "TAS TX"},
    {25, "TAS RX"},
    {41, "TX"},
    {42, "BER"},
    {43, "TX on/off test"},
    {44, "HSDPA NSFT"},
    {45, "HSUPA NSFT"},
    {46, "TAS TX"},
    {47, "TAS RX"},
    {61, "TX"},
    {62, "RX"},
    {63, "TAS TX"},
    {64, "TAS RX"},
    {81, "TX"},
    {82, "FER"},
    {83, "TAS TX"},
    {84, "TAS RX"},
    {101, "TX"},
    {102, "RX"},
    {103, "TAS TX"},
    {104, "TAS RX"},
    {121, "TX"},
    {122, "RX"},
    {123, "TAS TX"},
    {124, "TAS RX"},
    {kCalLibItemEndId, "End"},
};

namespace {

template <typename Row, int N>
Row& EndRow(Row (&table)[N])
{
    return table[N - 1];
}

QString TableRowName(const char* name)
{
    // The length is capped at the 64 bytes of the name field, so a name that filled it without a
    // terminator would not be read past its end.
    return QString::fromUtf8(name, static_cast<int>(strnlen(name, 64)));
}

// The ids a name look-up tries for a category, in increasing order; an empty range (first >
// last) means the category has no items in that table.
struct SIdBlock {
    int first;
    int last;
};

// Blocks start at the multiple of twenty, one below the first real item; that id has no row and
// merely costs a miss. Any category without a case of its own, "DPD" for example, searches the
// common ids 0 to 3.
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
    // "TPC" for LTE tries 100 (no row, so "End"), 101 ("Path Loss") and then matches 102; for
    // WCDMA the same name gives 42. An empty block skips the loop and yields the "End" row.
    for (int id = block.first; id <= block.last; ++id) {
        const SCalLibItem& row = ItemById(table, id);
        if (TableRowName(row.m_name) == name)
            return row;
    }
    return table[N - 1];
}

}  // namespace

// ---- Table look-ups

SCalLibCategory& CalLibCategoryById(int id)
{
    for (SCalLibCategory& row : CalLibCategoryTable)
        if (row.m_id == id)
            return row;
    return EndRow(CalLibCategoryTable);
}

SCalLibCategory& CalLibCategoryByName(const QString& name)
{
    for (SCalLibCategory& row : CalLibCategoryTable)
        if (TableRowName(row.m_name) == name)
            return row;
    return EndRow(CalLibCategoryTable);
}

QString CalLibCategoryName(int id)
{
    // The range check keeps out id 14, which does have a row, so "End" is not shown as a category
    // name.
    if (id >= 0 && id < kCalLibCategoryEndId)
        return TableRowName(CalLibCategoryById(id).m_name);
    return QStringLiteral("Not Root Name");
}

const SCalLibItem& CalLibCalItemById(int id)
{
    return ItemById(CalLibCalItemTable, id);
}

const SCalLibItem& CalLibTestItemById(int id)
{
    return ItemById(CalLibTestItemTable, id);
}

const SCalLibItem& CalLibCalItemByName(const QString& name, int categoryId)
{
    return ItemByName(CalLibCalItemTable, name, CalItemBlock(categoryId));
}

const SCalLibItem& CalLibTestItemByName(const QString& name, int categoryId)
{
    return ItemByName(CalLibTestItemTable, name, TestItemBlock(categoryId));
}
