/*
 * Loads and validates the settings of a calibration run through the helpers of CArgCommon. Read
 * records whether the section exists and fills the members only then; Check afterwards demands
 * five non-empty texts. An absent section passes both, so isSectionPresent, not the return value,
 * tells whether a run was asked for.
 */
#include "cli/CArgCalibration.h"

#include "common/TIniFile.h"

CArgCalibration::CArgCalibration() : CArgCommon("RadioCalRunner") {}

void CArgCalibration::Reset()
{
    isSectionPresent = false;
    cfgFilePath.clear();
    iniFilePath.clear();
    resultFolderPath.clear();
    resultFileName = "0";
    calTestExportedFilePath.clear();
    apDbPath.clear();
    md1DbPath.clear();
    stopWhenFailed = false;
    backupCalData = true;
    increaseBarCodeWhenSuccess = 1;
    increaseBarCodeWhenFailed = 1;
}

bool CArgCalibration::Read(TIniFile* ini, const QString& dir)
{
    // Returning early leaves the other members untouched, so a reused object keeps its old values
    // unless Reset ran first.
    isSectionPresent = ini->SectionExists(m_sectionName.toUtf8().constData());
    if (!isSectionPresent)
        return true;
    cfgFilePath = ResolvePath(ReadText(ini, "CfgFilePath"), dir);
    iniFilePath = ResolvePath(ReadText(ini, "IniFilePath"), dir);
    resultFolderPath = ReadText(ini, "ResultFolderPath");
    // No default is passed here: a present section without this key gives an empty name, which
    // Check reports, and not the "0" set by Reset.
    resultFileName = ReadText(ini, "ResultFileName");
    calTestExportedFilePath = ResolvePath(ReadText(ini, "CalTestExportedFilePath"), dir);
    backupCalData = ReadFlag(ini, "BackupCalData", true);
    increaseBarCodeWhenSuccess = ReadNumber(ini, "IncreaseBarCodeWhenSuccess", 1);
    increaseBarCodeWhenFailed = ReadNumber(ini, "IncreaseBarCodeWhenFailed", 1);
    apDbPath = ReadText(ini, "ApDbPath");
    md1DbPath = ReadText(ini, "Md1DbPath");
    stopWhenFailed = ReadFlag(ini, "StopWhenFailed", false);
    return true;
}

bool CArgCalibration::Check()
{
    if (!isSectionPresent)
        return true;
    bool ok = true;
    const struct {
        const QString& value;
        const char* message;
    } rules[] = {
        {cfgFilePath, "%1: The CFG file can't be empty."},
        {iniFilePath, "%1: The INI file can't be empty."},
        {resultFolderPath, "%1: The CAL result folder can't be empty."},
        {resultFileName, "%1: The CAL result file name can't be empty."},
        {calTestExportedFilePath, "%1: The calibration/test item exported file can't be empty."},
    };
    // The loop goes on after a failure, so two empty fields give two error lines in one pass.
    for (const auto& rule : rules) {
        if (rule.value.isEmpty()) {
            PrintRuleError(rule.message);
            ok = false;
        }
    }
    return ok;
}
