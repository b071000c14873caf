#include "cli/CArgModemActionItem.h"

#include <QRegularExpression>
#include <QStringList>

CArgModemActionItem::CArgModemActionItem(const QString& sectionName) : CArgCommon(sectionName) {}

void CArgModemActionItem::Reset()
{
    softWareType = 0;
    db.clear();
    calibrationFilePath.clear();
    outputCalibrationDataFilePath.clear();
    imei.clear();
    importNvramFilePath.clear();
    exportNvramFilePath.clear();
    dumpRamDiskFilePath.clear();
    meid.clear();
    unitTestList.clear();
    writeNvram = false;
    readNvram = false;
}

bool CArgModemActionItem::Read(TIniFile* ini, const QString& dir)
{
    softWareType = ReadNumber(ini, "SoftWareType", 0);
    db = ReadText(ini, "DB");
    calibrationFilePath = ResolvePath(ReadText(ini, "CalibrationFilePath"), dir);
    outputCalibrationDataFilePath =
        ResolvePath(ReadText(ini, "OutputCalibrationDataFilePath"), dir, EPathUse::Write);
    imei = ReadText(ini, "IMEI");
    meid = ReadText(ini, "MEID");
    importNvramFilePath = ResolvePath(ReadText(ini, "ImportNvramFilePath"), dir);
    exportNvramFilePath = ResolvePath(ReadText(ini, "ExportNvramFilePath"), dir, EPathUse::Write);
    readNvram = ReadFlag(ini, "ReadNvram", false);
    writeNvram = ReadFlag(ini, "WriteNvram", false);
    dumpRamDiskFilePath = ResolvePath(ReadText(ini, "DumpRamDiskFilePath"), dir, EPathUse::Write);
    unitTestList = ReadText(ini, "UnitTestList");
    return true;
}

bool CArgModemActionItem::Check()
{
    bool ok = true;
    if (db.isEmpty()) {
        PrintRuleError("%1: DB file path can't be empty");
        ok = false;
    }
    static const QRegularExpression meidPattern("^[0-9A-Fa-f]{14,15}$");
    if (!meid.isEmpty() && !meidPattern.match(meid).hasMatch()) {
        PrintRuleError("%1: Invalid MEID, should be 14~15 characters in [0-9,A-F,a-f]");
        ok = false;
    }
    if (!imei.isEmpty()) {
        for (const QString& part : imei.split(',')) {
            const int length = part.trimmed().length();
            if (length != 14 && length != 15) {
                PrintRuleError("%1: Invalid IMEI List. Each IMEI should be 14~15 characters");
                ok = false;
                break;
            }
        }
    }
    if (!unitTestList.isEmpty()) {
        for (const QString& part : unitTestList.split(',')) {
            bool converted = false;
            part.toUInt(&converted, 10);
            if (!converted) {
                PrintRuleError("%1: Invalid Unit Test List. Each Unit Test should be unsigned interger");
                ok = false;
                break;
            }
        }
    }
    if (writeNvram && importNvramFilePath.isEmpty()) {
        PrintRuleError("%1: ImportNvramFilePath must be assigned when WriteNvram is true");
        ok = false;
    }
    if (readNvram && exportNvramFilePath.isEmpty()) {
        PrintRuleError("%1: ExportNvramFilePath must be assigned when ReadNvram is true");
        ok = false;
    }
    if (readNvram && !writeNvram && importNvramFilePath.isEmpty()) {
        PrintRuleError("%1: ImportNvramFilePath must be assigned when only ReadNvram is true");
        ok = false;
    }
    return ok;
}
