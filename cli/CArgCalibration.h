/*
 * Settings of one calibration run, filled by Read and validated by Check.
 */
#pragma once
#include "cli/CArgCommon.h"

// Section "RadioCalRunner": an optional calibration run.
class CArgCalibration : public CArgCommon {
public:
    CArgCalibration();
    void Reset() override;
    bool Check() override;
    bool Read(TIniFile* ini, const QString& settingFileDir) override;

    // While this is false, Check succeeds whatever the other fields hold, and Read has left them
    // as they were.
    bool isSectionPresent = false;
    QString cfgFilePath;
    QString iniFilePath;
    QString resultFolderPath;
    QString resultFileName = "0";
    QString calTestExportedFilePath;
    QString apDbPath;
    QString md1DbPath;
    bool stopWhenFailed = false;
    bool backupCalData = true;
    int increaseBarCodeWhenSuccess = 1;
    int increaseBarCodeWhenFailed = 1;
};
