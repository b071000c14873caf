#pragma once
// Fixed names of the calibration-data items of every RAT, the item categories, the texts of the
// small enumerations of the connection settings and the calibration selection, and the single
// option words the calibration configuration and exported item files use. Every table is
// constant; names are compared exactly (case and blanks count, e.g. "Mipi PA " keeps its blank).
#include <QString>

#include <cstdint>
#include <utility>

struct SCalItemInfo {
    QString m_itemName;
    std::int32_t m_itemId;  // index within its list, from 0
    QString m_description;  // empty in every entry
};

// Indexes every per-category array of the calibration-data code.
enum ECalItemCategory {
    ECalItemCategory_General = 0,
    ECalItemCategory_Gsm = 1,
    ECalItemCategory_Tdscdma = 2,
    ECalItemCategory_Wcdma = 3,
    ECalItemCategory_Lte = 4,
    ECalItemCategory_C2k = 5,
    ECalItemCategory_Nr = 6,
    ECalItemCategory_Error = 7,
};
constexpr int kCalItemCategoryCount = 7;  // real categories; ECalItemCategory_Error follows them

// Per-RAT item lists. Each list ends with one error entry whose id equals the number of real
// items (k<Rat>CalItemCount); its name is shown where an item index has no item, and it is
// never entered into a name-to-id map. k<Rat>CalItemListSize counts the error entry too.
constexpr int kGeneralCalItemCount = 6;
constexpr int kGsmCalItemCount = 14;
constexpr int kTdscdmaCalItemCount = 5;
constexpr int kWcdmaCalItemCount = 10;
constexpr int kLteCalItemCount = 11;
constexpr int kC2kCalItemCount = 9;
constexpr int kNrCalItemCount = 4;

constexpr int kGeneralCalItemListSize = kGeneralCalItemCount + 1;
constexpr int kGsmCalItemListSize = kGsmCalItemCount + 1;
constexpr int kTdscdmaCalItemListSize = kTdscdmaCalItemCount + 1;
constexpr int kWcdmaCalItemListSize = kWcdmaCalItemCount + 1;
constexpr int kLteCalItemListSize = kLteCalItemCount + 1;
constexpr int kC2kCalItemListSize = kC2kCalItemCount + 1;
constexpr int kNrCalItemListSize = kNrCalItemCount + 1;

extern const SCalItemInfo GeneralCalItemList[kGeneralCalItemListSize];
extern const SCalItemInfo GsmCalItemList[kGsmCalItemListSize];
extern const SCalItemInfo TdscdmaCalItemList[kTdscdmaCalItemListSize];
extern const SCalItemInfo WcdmaCalItemList[kWcdmaCalItemListSize];
extern const SCalItemInfo LteCalItemList[kLteCalItemListSize];
extern const SCalItemInfo C2kCalItemList[kC2kCalItemListSize];
extern const SCalItemInfo NrCalItemList[kNrCalItemListSize];

// One category's list: m_items[0 .. m_itemCount - 1] are the real items and m_items[m_itemCount]
// is the error entry. The error category (and any value outside 0..6) gives a null list.
struct SCalItemListView {
    const SCalItemInfo* m_items;
    int m_itemCount;
};
SCalItemListView CalItemListOf(int category);

// Pairs of a category name and its ECalItemCategory value, in value order; the last is the
// error category "Error Item".
constexpr int kCalItemCategoryNameCount = kCalItemCategoryCount + 1;
extern const std::pair<QString, std::int32_t> CalItemCategoryNames[kCalItemCategoryNameCount];

// Enumeration texts, indexed by the setting's integer value.
extern const QString PlatformTypeNames[10];  // platform type 5 ends with one blank
extern const QString BaudRateNames[7];
extern const QString MdLogModeNames[3];
extern const QString ApLogModeNames[2];

// Calibration and test methods (text, value). The fifth pair repeats "Traditional" with the
// value 4, one past the last method.
constexpr int kCalMethodNameCount = 5;
extern const std::pair<QString, std::int32_t> CalMethodNames[kCalMethodNameCount];

// Supply voltages of the WCDMA power-control item: "0.9V" with index 0 up to "3.4V" with 25 in
// steps of 0.1 V (a list from 1.5 V upwards starts at index 6).
constexpr int kVpaVoltageTextCount = 26;
extern const std::pair<const char*, std::int32_t> VpaVoltageTexts[kVpaVoltageTextCount];

// Single option words, by the text each constant holds:
//   kCrystalText "Crystal", kTcvcxoText "TCVCXO"            reference clock kinds of the AFC items
//   kGsmText "GSM", kGmskText "GMSK", kEpskText "EPSK"       RAT and modulation words
//   kRxdCheckText "RXD Check",
//   kRxdCalAndCheckText "RXD Cal. && Check"                  WCDMA receive-diversity options
//   kDcOffsetCalText "DC offset Cal.", kTxCompText "TX comp."  GSM calibration options
//   kTwoPortMainPathText "2-port Enable MainPath",
//   kTwoPortDivPathText "2-port Enable DivPath"              two-port options
//   kMd1Text "MD1", kMd1Sw1Text "MD1, SW1",
//   kMd1Sw2Text "MD1, SW2"                                   connection texts of calibration rounds
//   kSubBandText "Sub-band"                                  sub-band option
//   kModemDbInconsistentText
//     " Modem DB version is inconsistent with SW version"    (begins with one blank)
//   kRadioCalRunnerSettingsText "RadioCalRunnerSettings",
//   kTwoPortCalTestingText "2-Port calibration / testing",
//   kTesterEquipmentText "Tester Equipment",
//   kTesterResetText "Tester Reset"                          words of the exported calibration file
//   kCheckText "Check", kOptionText "Option"                 same file; narrow texts
extern const QString kCrystalText;
extern const QString kTcvcxoText;
extern const QString kGsmText;
extern const QString kGmskText;
extern const QString kEpskText;
extern const QString kRxdCheckText;
extern const QString kRxdCalAndCheckText;
extern const QString kDcOffsetCalText;
extern const QString kTxCompText;
extern const QString kTwoPortMainPathText;
extern const QString kTwoPortDivPathText;
extern const QString kMd1Text;
extern const QString kMd1Sw1Text;
extern const QString kMd1Sw2Text;
extern const QString kSubBandText;
extern const QString kModemDbInconsistentText;
extern const QString kRadioCalRunnerSettingsText;
extern const QString kTwoPortCalTestingText;
extern const QString kTesterEquipmentText;
extern const QString kTesterResetText;
constexpr const char kCheckText[] = "Check";
constexpr const char kOptionText[] = "Option";
