#pragma once
// The plain value records a calibration run travels in between a front end and the calibration
// controller: the selection the front end hands over, the offer the controller collects from
// the target, and the progress of an iterative run. Qt containers inside share their data
// implicitly, so copies are cheap and independent.
#include <cstdint>

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// The modem connection on which a category is calibrated.
enum ERootConnectionType : std::int32_t {
    ERootConnectionType_MD1 = 0,     // the first modem (a target with one modem image)
    ERootConnectionType_MD1SW1 = 1,  // the first modem, first of its two images
    ERootConnectionType_MD1SW2 = 2,  // the first modem, second of its two images
    ERootConnectionType_MD3 = 3,     // the third modem
    ERootConnectionType_PerItem = 4, // category table only: items go to connections one by one
    ERootConnectionType_None = 5,    // no usable connection; also the table's end row
};

// ---- Selection (front end -> controller)

struct SCheckedItemInfoFromUI {
    QString m_name;
    bool m_hasSetting = false;
    QString m_setting;  // e.g. the connection "GSM" or "LTE" of "Co-VLM"
};

struct SOptionNodeInfoFromUI {
    QStringList m_parents;  // ancestors from the item downwards; element 0 is the item
    QString m_name;
    bool m_hasSetting = false;
    QString m_setting;
};

struct SEachRootInfoFromUI {
    QString m_rootName;  // the category's name as in CalLibCategoryTable
    // The chosen method ("FHC", "Traditional", "List Mode"); "None" means no method. An empty
    // text counts as a method other than "FHC".
    QString m_rootMode;
    QVector<SCheckedItemInfoFromUI> m_checkedItems;
    QVector<SOptionNodeInfoFromUI> m_checkedOptions;  // in tree order
};

struct SMdDbFileInfoFromUI {
    // "MD DB file(" + connection text + ")-" + "Auto loading" or "From file..."
    QString m_label;
    std::int32_t m_source = 0;  // 0 loaded from the target, 1 read from m_path
    QString m_path;             // empty for automatic loading
};

struct SFileInfoFromUI {
    QString m_cfgFilePath;
    QString m_iniFilePath;
    QString m_resultFolderPath;  // without a trailing separator
    QString m_resultFileName;    // base name, without extension
    QString m_apDbFilePath;
    QString m_logFolderPath;     // the front end's log folder
    QVector<SMdDbFileInfoFromUI> m_mdDbFiles;
    bool m_isBackupCalData = false;
    std::int32_t m_increaseBarcodeOnSuccess = 0;
    std::int32_t m_increaseBarcodeOnFailure = 0;
};

struct SCalTestInfoFromUI {
    QVector<SEachRootInfoFromUI> m_calRoots;
    QVector<SEachRootInfoFromUI> m_testRoots;
    QString m_tester;     // as offered by the instrument library
    QString m_spareText;  // carried from record to record unchanged
    bool m_isTesterReset = false;
    bool m_isTwoPort = false;
    bool m_spareFlag = false;  // carried along unchanged
    SFileInfoFromUI m_fileInfo;
    bool m_isStopWhenFailed = false;
};

// ---- Offer (controller -> front end)

struct SCalItemNodeInfo {
    QString m_name;
    bool m_hasSetting = false;  // true exactly when m_settings is not empty
    QStringList m_settings;     // the default first
};

struct SOptionNodeInfo {
    QStringList m_parents;  // path of ancestor names; element 0 is the item
    QString m_name;
    bool m_hasSetting = false;  // true exactly when m_settings is not empty
    QStringList m_settings;
};

struct SAllItemByRoot {
    QString m_rootName;
    bool m_hasItems = false;
    QVector<SCalItemNodeInfo> m_items;
    QVector<SOptionNodeInfo> m_options;
    QStringList m_modes;  // the default first
};

struct SCalTestInfo {
    bool m_isValid = false;
    QVector<SAllItemByRoot> m_calRoots;
    QVector<SAllItemByRoot> m_testRoots;
    QStringList m_instruments;
    bool m_isTwoPortSupported = false;
    bool m_isCoVlmApDbNeeded = false;
    bool m_isCollected = false;
    bool m_isTargetDbSupported = false;
    QStringList m_connectionNames;
    QString m_message;
};

// ---- Progress of an iterative run

struct SRuntimeIterationInfo {
    std::int32_t m_iterationCount = 0;
    std::int32_t m_successCount = 0;
    std::int32_t m_failedCount = 0;
    QString m_resultFileName;
};

// ---- Rows of the calibration library's category and item tables

struct SCalLibCategory {
    std::int32_t m_id;
    char m_name[64];
    std::int32_t m_isDbNeeded;          // 1: calibrating the category needs the modem database
    std::int32_t m_rootConnectionType;  // ERootConnectionType
};

struct SCalLibItem {
    std::int32_t m_id;
    char m_name[64];
};

Q_DECLARE_METATYPE(SRuntimeIterationInfo)
Q_DECLARE_METATYPE(SCalTestInfo)
Q_DECLARE_METATYPE(SCalTestInfoFromUI)
