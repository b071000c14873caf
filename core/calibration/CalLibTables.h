#pragma once
// The calibration library's category table and its calibration and test item tables: the
// numeric ids by which the library's configuration names categories and items. Each table ends
// with its "End" row, which every failed look-up returns.
//
// The category rows' m_isDbNeeded and m_rootConnectionType are written by the item collection
// and keep their values for the life of the process; nothing else changes the tables.
#include "calibration/CalibrationRecords.h"

constexpr int kCalLibCategoryCount = 15;  // ids 0 .. 13 and the "End" row
constexpr int kCalLibCategoryEndId = 14;
constexpr int kCalLibCalItemCount = 24;
constexpr int kCalLibTestItemCount = 29;
constexpr int kCalLibItemEndId = 140;

// Category ids.
enum ECalLibCategoryId : int {
    ECalLibCategory_MultiRatCommon = 0,
    ECalLibCategory_Xtal = 1,
    ECalLibCategory_Gsm = 2,
    ECalLibCategory_Wcdma = 3,
    ECalLibCategory_Tdscdma = 4,
    ECalLibCategory_C2k = 5,
    ECalLibCategory_Lte = 6,
    ECalLibCategory_Nr = 7,
};

// Calibration item ids of the common and crystal block.
enum ECalLibCommonItemId : int {
    ECalLibItem_TemperatureAdc = 1,
    ECalLibItem_CoVlm = 2,
    ECalLibItem_Afc = 3,
};

extern SCalLibCategory CalLibCategoryTable[kCalLibCategoryCount];
extern const SCalLibItem CalLibCalItemTable[kCalLibCalItemCount];
extern const SCalLibItem CalLibTestItemTable[kCalLibTestItemCount];

// Table look-ups. Each answers the table row itself; failed look-ups answer the table's "End"
// row. Names compare case-sensitively.
SCalLibCategory& CalLibCategoryById(int id);
SCalLibCategory& CalLibCategoryByName(const QString& name);
// The name of categories 0 .. 13; "Not Root Name" for any other id.
QString CalLibCategoryName(int id);
const SCalLibItem& CalLibCalItemById(int id);
const SCalLibItem& CalLibTestItemById(int id);
// The row of that name within the category's block of ids.
const SCalLibItem& CalLibCalItemByName(const QString& name, int categoryId);
const SCalLibItem& CalLibTestItemByName(const QString& name, int categoryId);
