#pragma once
// The setting file of the console's parameter-update tests: a USB smart phone, logs in the run's
// folder, the modem database loaded from the target, then the step under test.
#include <QString>

inline QString SettingFile(const QString& step, const QString& logFolder = QStringLiteral("logs"))
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = " + logFolder + "\n[Modem0Action1]\nDB = Load from target\n" +
           step;
}
