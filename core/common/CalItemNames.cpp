#include "common/CalItemNames.h"

#define QUIL_ITEM(id, name) {QStringLiteral(name), id, QString()}

const SCalItemInfo GeneralCalItemList[kGeneralCalItemListSize] = {
    QUIL_ITEM(0, "IMEI"),
    QUIL_ITEM(1, "Barcode"),
    QUIL_ITEM(2, "GPS Co-Clock"),
    QUIL_ITEM(3, "MultiRat Tadc"),
    QUIL_ITEM(4, "MMRF AFC"),
    QUIL_ITEM(5, "MMRF Self Cal"),
    QUIL_ITEM(6, "Error General Cal data"),
};

const SCalItemInfo GsmCalItemList[kGsmCalItemListSize] = {
    QUIL_ITEM(0, "AFC"),
    QUIL_ITEM(1, "DCXO LPM"),
    QUIL_ITEM(2, "RX Path Loss"),
    QUIL_ITEM(3, "W Coefficient"),
    QUIL_ITEM(4, "TX IQ"),
    QUIL_ITEM(5, "GMSK Level, Ramp"),
    QUIL_ITEM(6, "EPSK Level, Ramp"),
    QUIL_ITEM(7, "Gain RF"),
    QUIL_ITEM(8, "Interslot"),
    QUIL_ITEM(9, "GMSK, Open loop TXPC"),
    QUIL_ITEM(10, "EPSK, Open loop TXPC"),
    QUIL_ITEM(11, "Temperature ADC"),
    QUIL_ITEM(12, "Self Cal"),
    QUIL_ITEM(13, "TX Rollback"),
    QUIL_ITEM(14, "Error Gsm Cal data"),
};

const SCalItemInfo TdscdmaCalItemList[kTdscdmaCalItemListSize] = {
    QUIL_ITEM(0, "AFC"),
    QUIL_ITEM(1, "RX Path Loss"),
    QUIL_ITEM(2, "TPC"),
    QUIL_ITEM(3, "Temperature ADC"),
    QUIL_ITEM(4, "Self Cal"),
    QUIL_ITEM(5, "Error Tdscdma Cal data"),
};

const SCalItemInfo WcdmaCalItemList[kWcdmaCalItemListSize] = {
    QUIL_ITEM(0, "AFC"),
    QUIL_ITEM(1, "RX Path Loss"),
    QUIL_ITEM(2, "RX Diversity Path Loss"),
    QUIL_ITEM(3, "TPC"),
    QUIL_ITEM(4, "PA Drift Compensation"),
    QUIL_ITEM(5, "PRACH Tx Temperature Compensation"),
    QUIL_ITEM(6, "Temperature ADC"),
    QUIL_ITEM(7, "Self Cal"),
    QUIL_ITEM(8, "DPD"),
    QUIL_ITEM(9, "Mipi TPA Profile"),
    QUIL_ITEM(10, "Error Wcdma Cal data"),
};

const SCalItemInfo LteCalItemList[kLteCalItemListSize] = {
    QUIL_ITEM(0, "AFC"),
    QUIL_ITEM(1, "RX Path Loss"),
    QUIL_ITEM(2, "POC"),
    QUIL_ITEM(3, "TPC"),
    QUIL_ITEM(4, "ET"),
    QUIL_ITEM(5, "DPD"),
    QUIL_ITEM(6, "DPD PA Profile"),
    QUIL_ITEM(7, "CIM3"),
    QUIL_ITEM(8, "Temperature ADC"),
    QUIL_ITEM(9, "Self Cal"),
    QUIL_ITEM(10, "Mipi PA "),
    QUIL_ITEM(11, "Error Lte Cal data"),
};

const SCalItemInfo C2kCalItemList[kC2kCalItemListSize] = {
    QUIL_ITEM(0, "AFC"),
    QUIL_ITEM(1, "RX Path Loss"),
    QUIL_ITEM(2, "RX Diversity Path Loss"),
    QUIL_ITEM(3, "TPC"),
    QUIL_ITEM(4, "DPD Profile"),
    QUIL_ITEM(5, "Temperature ADC"),
    QUIL_ITEM(6, "Self Cal"),
    QUIL_ITEM(7, "MEID"),
    QUIL_ITEM(8, "MIPI"),
    QUIL_ITEM(9, "Error C2K Cal data"),
};

// The NR list really does close with the general list's error text.
const SCalItemInfo NrCalItemList[kNrCalItemListSize] = {
    QUIL_ITEM(0, "RX PathLoss"),
    QUIL_ITEM(1, "APT Profile"),
    QUIL_ITEM(2, "DPD"),
    QUIL_ITEM(3, "ET"),
    QUIL_ITEM(4, "Error General Cal data"),
};

#undef QUIL_ITEM

SCalItemListView CalItemListOf(int category)
{
    switch (category) {
    case ECalItemCategory_General: return {GeneralCalItemList, kGeneralCalItemCount};
    case ECalItemCategory_Gsm: return {GsmCalItemList, kGsmCalItemCount};
    case ECalItemCategory_Tdscdma: return {TdscdmaCalItemList, kTdscdmaCalItemCount};
    case ECalItemCategory_Wcdma: return {WcdmaCalItemList, kWcdmaCalItemCount};
    case ECalItemCategory_Lte: return {LteCalItemList, kLteCalItemCount};
    case ECalItemCategory_C2k: return {C2kCalItemList, kC2kCalItemCount};
    case ECalItemCategory_Nr: return {NrCalItemList, kNrCalItemCount};
    default: return {nullptr, 0};
    }
}

const std::pair<QString, std::int32_t> CalItemCategoryNames[kCalItemCategoryNameCount] = {
    {QStringLiteral("General Item"), ECalItemCategory_General},
    {QStringLiteral("GSM Item"), ECalItemCategory_Gsm},
    {QStringLiteral("TDSCDMA Item"), ECalItemCategory_Tdscdma},
    {QStringLiteral("WCDMA Item"), ECalItemCategory_Wcdma},
    {QStringLiteral("LTE Item"), ECalItemCategory_Lte},
    {QStringLiteral("C2K Item"), ECalItemCategory_C2k},
    {QStringLiteral("NR Item"), ECalItemCategory_Nr},
    {QStringLiteral("Error Item"), ECalItemCategory_Error},
};

const QString PlatformTypeNames[10] = {
    QStringLiteral("SmartPhone"),
    QStringLiteral("Modem Only"),
    QStringLiteral("Dummy AP"),
    QStringLiteral("VX9 Simulator"),
    QStringLiteral("TouchWiz platform"),
    QStringLiteral("Goolge Experience Device platform "),
    QStringLiteral("DUT in QUIL Mode"),
    QStringLiteral("Android Test Mode"),
    QStringLiteral("Thin Modem"),
    QStringLiteral("Unsupported Platform Type"),
};

const QString BaudRateNames[7] = {
    QStringLiteral("Auto"),   QStringLiteral("57600"),  QStringLiteral("115200"), QStringLiteral("230400"),
    QStringLiteral("460800"), QStringLiteral("921600"), QStringLiteral("1500000"),
};

const QString MdLogModeNames[3] = {
    QStringLiteral("OZT/Lurvex"),
    QStringLiteral("DumpFile"),
    QStringLiteral("SDCARD"),
};

const QString ApLogModeNames[2] = {
    QStringLiteral("WYX"),
    QStringLiteral("DumpFile"),
};

const std::pair<QString, std::int32_t> CalMethodNames[kCalMethodNameCount] = {
    {QStringLiteral("None"), 0},
    {QStringLiteral("Traditional"), 1},
    {QStringLiteral("FHC"), 2},
    {QStringLiteral("List Mode"), 3},
    {QStringLiteral("Traditional"), 4},
};

// Written out rather than computed so the texts exist before main and never depend on the
// formatting locale.
const std::pair<const char*, std::int32_t> VpaVoltageTexts[kVpaVoltageTextCount] = {
    {"0.9V", 0},  {"1.0V", 1},  {"1.1V", 2},  {"1.2V", 3},  {"1.3V", 4},  {"1.4V", 5},  {"1.5V", 6},
    {"1.6V", 7},  {"1.7V", 8},  {"1.8V", 9},  {"1.9V", 10}, {"2.0V", 11}, {"2.1V", 12}, {"2.2V", 13},
    {"2.3V", 14}, {"2.4V", 15}, {"2.5V", 16}, {"2.6V", 17}, {"2.7V", 18}, {"2.8V", 19}, {"2.9V", 20},
    {"3.0V", 21}, {"3.1V", 22}, {"3.2V", 23}, {"3.3V", 24}, {"3.4V", 25},
};

const QString kCrystalText = QStringLiteral("Crystal");
const QString kTcvcxoText = QStringLiteral("TCVCXO");
const QString kGsmText = QStringLiteral("GSM");
const QString kGmskText = QStringLiteral("GMSK");
const QString kEpskText = QStringLiteral("EPSK");
const QString kRxdCheckText = QStringLiteral("RXD Check");
const QString kRxdCalAndCheckText = QStringLiteral("RXD Cal. && Check");
const QString kDcOffsetCalText = QStringLiteral("DC offset Cal.");
const QString kTxCompText = QStringLiteral("TX comp.");
const QString kTwoPortMainPathText = QStringLiteral("2-port Enable MainPath");
const QString kTwoPortDivPathText = QStringLiteral("2-port Enable DivPath");
const QString kMd1Text = QStringLiteral("MD1");
const QString kMd1Sw1Text = QStringLiteral("MD1, SW1");
const QString kMd1Sw2Text = QStringLiteral("MD1, SW2");
const QString kSubBandText = QStringLiteral("Sub-band");
const QString kModemDbInconsistentText = QStringLiteral(" Modem DB version is inconsistent with SW version");
const QString kRadioCalRunnerSettingsText = QStringLiteral("RadioCalRunnerSettings");
const QString kTwoPortCalTestingText = QStringLiteral("2-Port calibration / testing");
const QString kTesterEquipmentText = QStringLiteral("Tester Equipment");
const QString kTesterResetText = QStringLiteral("Tester Reset");
