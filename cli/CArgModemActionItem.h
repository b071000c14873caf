#pragma once
#include "cli/CArgCommon.h"

// One step on one modem: section "Modem<n>Action<m>".
class CArgModemActionItem : public CArgCommon {
public:
    explicit CArgModemActionItem(const QString& sectionName);
    void Reset() override;
    bool Check() override;
    bool Read(TIniFile* ini, const QString& settingFileDir) override;

    static constexpr const char* kLoadFromTarget = "Load from target";

    int softWareType = 0;
    QString db;
    QString calibrationFilePath;
    QString outputCalibrationDataFilePath;
    QString imei;
    QString importNvramFilePath;
    QString exportNvramFilePath;
    QString dumpRamDiskFilePath;
    QString meid;
    QString unitTestList;
    bool writeNvram = false;
    bool readNvram = false;
};
